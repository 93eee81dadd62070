#pragma once

#include "shared/SentenciaLista.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// La lista de los reportes guardados en la gestión (FrmOtrLisRsi): cada código de opción
// con que un visor la abre dice el título, la imagen, las columnas de búsqueda, el diseño
// de la grilla, la consulta con sus dos avisos, cómo se abre el reporte elegido y a qué
// código de familia vuelve "&Cancelar". Los visores que la usan agregan aquí sus códigos.

struct ListaReportesGuardados {
    QString codigo;
    QString titulo;
    QString imagen;  // "\\Imagenes\\<nombre>.jpg", relativa a la carpeta del programa
    QStringList columnasBusqueda;
    QStringList titulos;    // las columnas de la grilla
    QList<int> anchos;      // twips; 0 la oculta
    QString avisoVacio;     // sin reportes de la clase en la gestión
    QString avisoBusqueda;  // la búsqueda no encontró nada
    QString familia;        // el código que "&Cancelar" devuelve a VentanaActual; vacío: el mismo
    // La sentencia de la lista: sin búsqueda (nullopt) o con la columna de CboCol y el texto.
    std::function<SentenciaLista(const std::optional<std::pair<QString, QString>>& busqueda)> consulta;
    // Abre la fila elegida (los textos de sus columnas) en el visor que abrió la lista.
    std::function<void(QObject* visor, const QStringList& fila)> abrir;
};

// nullptr: el código no tiene lista (se compara tal cual, con mayúsculas).
const ListaReportesGuardados* BuscarListaReportes(const QString& codigo);

// El código de la familia de un código angostado a una fuente ("QumRepIms" da "QumRepImf");
// cualquier otro código vuelve igual.
QString CodigoFamiliaReporte(const QString& codigo);

// Un código angostado sin lista propia (los de fuente de los puntos) declara su familia:
// su ayuda es la de ella.
void RegistrarFamiliaReporte(const char* codigo, const char* familia);
