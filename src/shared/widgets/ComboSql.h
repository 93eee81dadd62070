#pragma once

#include <QVariant>

#include <string_view>

class QComboBox;

// Llena un combo con las filas de una consulta sobre ConexionActual(): el campo de texto
// de cada fila es el elemento y el campo de identificador (entero) su dato, que el
// elemento guarda también como texto (CodigoCombo). Después
// elige el índice dado (-1: ninguno).
void CargarComboSql(QComboBox* combo, std::string_view campoId, std::string_view campoTexto, std::string_view sql,
                    const QVariantList& valores, int indice);
