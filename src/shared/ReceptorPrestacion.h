#pragma once

#include "shared/Receptores.h"

#include <QString>
#include <QtGlobal>

// Lo que recibe del selector de prestaciones (FrmOtrLisPre) la ventana del reporte de
// atenciones agrupadas que lo abrió, inscrita con "QumPunRegRaa" (registro) o "AdmModRaa"
// (modificación). El selector ya se ocultó al llamar y se descarga al volver.
//
// Los argumentos salen de la fila elegida: id el PreId de TblPrestacion, el código, el
// nombre del catálogo y el costo del catálogo tal como se muestra (texto, "." decimal).
class ReceptorPrestacion {
public:
    virtual ~ReceptorPrestacion() = default;
    virtual void CargarPrestacion(qint64 id, const QString& codigo, const QString& nombre, const QString& costo) = 0;
};

using ReceptoresPrestacion = ReceptoresRegistrados<ReceptorPrestacion>;
