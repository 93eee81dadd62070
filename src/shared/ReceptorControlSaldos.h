#pragma once

#include <QString>

// El reporte de un control de saldos guardado ("AdmRe1Sal"): lo llama la ventana del
// control con F5 y la lista de controles con "&Aceptar". Los textos son los que la ventana
// muestra; la fecha "dd/mm/yyyy"; la observación vacía si no la tiene.
class ReceptorControlSaldos {
public:
    virtual ~ReceptorControlSaldos() = default;
    virtual void CargarControlSaldos(int numero, const QString& tipoTexto, const QString& responsable,
                                     const QString& representante, const QString& observacion, const QString& fecha,
                                     int tipo) = 0;
};
