#pragma once

#include <QString>

#include <optional>

// La eliminación del reporte más nuevo de la gestión desde la lista de reportes guardados:
// el IMMA del almacén, el IMMC, el RAAC (todas las filas del mes) y el CPTC. Trabaja sobre
// ConexionActual() y GestionActual.

enum class ReporteEliminable { Imma, Immc, Raac, Cptc };

// El reporte que la tecla Supr elimina en la lista de ese código; nada en las demás.
std::optional<ReporteEliminable> ReporteEliminableDe(const QString& codigo);

// Las dos preguntas y el aviso final; la etiqueta del período se agrega a las preguntas.
struct TextosEliminacion {
    QString pregunta;      // "Que"
    QString confirmacion;  // "Exc"
    QString exito;
};
TextosEliminacion TextosEliminacionReporte(ReporteEliminable clase);

// Los controles del IMMA del mes: vacío si puede eliminarse, o la advertencia (la del
// IMMC antes que la del CPTC del trimestre).
QString RevisarEliminacionImma(int mes, const QString& etiqueta);

// La fila 1 de la lista, ya leída: la clave, el número del mes o trimestre, su etiqueta
// y cuántos reportes mostraba la lista antes de eliminar.
struct ReporteElegido {
    ReporteEliminable clase = ReporteEliminable::Imma;
    int id = 0;
    int periodo = 0;
    QString etiqueta{};
    int listados = 0;
};

// Elimina el reporte en una sola transacción, con los controles del IMMA otra vez dentro
// y la vuelta de la etapa del diciembre; devuelve true. Un control que lo niega sube con su
// advertencia como OperacionRechazada y un error de la base como ErrorBaseDatos: todo se
// deshace, también la etapa en memoria, y sigue hasta quien lo atrape.
bool EliminarReporte(const ReporteElegido& reporte);
