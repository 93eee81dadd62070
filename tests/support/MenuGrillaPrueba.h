#pragma once

#include <QString>
#include <QStringList>

class Grilla;

// Las opciones visibles del menú que abre el clic derecho sobre una fila de la grilla; si
// se da "elegir", la opción de ese texto se elige.
QStringList OpcionesMenuGrilla(Grilla* grilla, const QString& elegir = {}, int fila = 1);
// La ayuda (tool-tip) que se ve al dejar el ratón sobre las filas de la grilla.
QString AyudaVistaGrilla(Grilla* grilla);
