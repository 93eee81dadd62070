#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

class Grilla;
class QLayout;
class QPushButton;
class QWidget;

// Lo que comparten las ventanas que exportan e importan el archivo de consolidación (AC):
// la grilla de indicadores del archivo y la disposición de la ventana alrededor de ella.

// La grilla exportable, con su menú propio, la fila resaltada al tomar el foco y el texto
// de la celda en la ayuda al pasar el ratón.
void PrepararGrillaIndicadores(Grilla* grilla);
// Las tres columnas (el número oculto, el indicador con el título dado y la respuesta)
// sin filas de datos.
void IniciarColumnasIndicadores(Grilla* grilla, const QString& titulo);
// Una fila por indicador, numeradas desde 1, con la respuesta vacía.
void AgregarFilasIndicadores(Grilla* grilla, const QStringList& indicadores);
// La ventana de arriba abajo: la franja con el título (una sola vez), los datos, la
// grilla (que toma el alto que sobra) y los botones a la derecha.
void DisponerVentanaIndicadores(QWidget* ventana, QLayout* datos, Grilla* grilla,
                                std::initializer_list<QPushButton*> botones);
