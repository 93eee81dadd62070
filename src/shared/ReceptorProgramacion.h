#pragma once

#include <QString>

// Lo que ofrece la ventana de reportes de programaciones a la ventana de programación que
// le pasa una programación recién guardada (F5). La ventana que llama la busca por el
// código de opción del reporte: mientras no se registre, F5 no hace nada.
class ReceptorProgramacion {
public:
    virtual ~ReceptorProgramacion() = default;
    // Los textos que muestra la ventana guardada: el número, la fuente, el programa, el
    // punto, el período ("enero - diciembre, 2024"), los programados ("12/150"), la
    // clasificación y la fecha "dd/mm/yyyy".
    virtual void CargarProgramaciones(int numero, const QString& fuente, const QString& programa, const QString& punto,
                                      const QString& periodo, const QString& programados, const QString& clasificacion,
                                      const QString& fecha) = 0;
};
