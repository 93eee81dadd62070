#pragma once

#include <QString>

// Lo que ofrece la ventana de reportes de solicitudes de cotización a la ventana de
// solicitud que le pasa una solicitud recién guardada (F5). La ventana que llama la busca
// por el código de opción del reporte: mientras no se registre, F5 no hace nada.
class ReceptorCotizacion {
public:
    virtual ~ReceptorCotizacion() = default;
    // Los textos que muestra la ventana guardada: el número, la fuente, el programa, el
    // punto, la fecha "dd/mm/yyyy", el tipo, la lista, los solicitados ("12/140") y la
    // clasificación.
    virtual void CargarCotizaciones(int numero, const QString& fuente, const QString& programa, const QString& punto,
                                    const QString& fecha, const QString& tipo, const QString& lista,
                                    const QString& solicitados, const QString& clasificacion) = 0;
};
