#pragma once

#include "shared/Receptores.h"

#include <QString>

// Lo que recibe la ventana de un documento guardado del almacén ("AlmRepEnt", "AlmRepPos",
// "AlmRepNeg") de su lista de reportes (FrmOtrLisAlm) o de F5 en la ventana que acaba de
// guardarlo: el documento con los datos de su cabecera, que muestra tal como llegan. Un
// ajuste negativo no tiene número de documento propio: se pasa su número en ese lugar.
class ReceptorDocumentoAlmacen {
public:
    virtual ~ReceptorDocumentoAlmacen() = default;
    virtual void CargarEntrada(int id, const QString& documento, const QString& fuente, const QString& programa,
                               const QString& proveedor, const QString& representante, const QString& fecha,
                               int observacion) = 0;
    virtual void CargarPositivo(int id, const QString& documento, const QString& fuente, const QString& programa,
                                const QString& tipo, const QString& proveedor, const QString& representante,
                                const QString& fecha, int observacion) = 0;
    virtual void CargarNegativo(int id, const QString& documento, const QString& fuente, const QString& programa,
                                const QString& tipo, const QString& receptor, const QString& representante,
                                const QString& fecha, int observacion) = 0;
};
