#pragma once

#include <QString>

// Lo que ofrece el visor de reportes de los puntos de información a la ventana que le pasa
// un CPT recién guardado para mostrarlo (F5 en el pedido trimestral). La ventana que llama
// lo busca por el código de opción del visor: mientras no se registre, F5 no hace nada.
class ReceptorCpt {
public:
    virtual ~ReceptorCpt() = default;
    // El CPT de un punto: su clave, el punto, el trimestre ("primer trimestre" ...), los
    // puntos registrados, reportados y consolidados, los meses máximo y mínimo como textos
    // y el representante.
    virtual void CargarCptInd(int idCpt, const QString& punto, const QString& trimestre, int registrados,
                              int reportados, int consolidados, const QString& maximo, const QString& minimo,
                              const QString& representante) = 0;
};
