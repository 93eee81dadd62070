#pragma once

#include <QColor>
#include <QtGlobal>

class QWidget;

// El único lugar donde un color del sistema (azul-verde-rojo, o un color de Windows con
// el bit alto: shared/Colores.h) se vuelve un color de Qt.
QColor ColorQt(quint32 color);

// Color de fondo de un campo (caja de texto, combo, botón) como número del sistema. Se
// guarda en el campo y se pinta con su paleta; el campo devuelve el número que recibió.
// Sin color fijado: la cara de botón para un botón y blanco para los demás.
void FijarColorFondo(QWidget* campo, quint32 color);
quint32 ColorFondo(const QWidget* campo);
