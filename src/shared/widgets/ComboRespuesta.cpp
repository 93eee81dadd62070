/*
 * Opening the list raises a flag; a key or wheel event lowers it before the base class acts, so a
 * key that opens the list raises it again through showPopup.
 */
#include "shared/widgets/ComboRespuesta.h"

#include <QKeyEvent>
#include <QWheelEvent>

void ComboRespuesta::showPopup()
{
    desplegada_ = true;
    QComboBox::showPopup();
}

void ComboRespuesta::keyPressEvent(QKeyEvent* evento)
{
    desplegada_ = false;
    QComboBox::keyPressEvent(evento);
}

void ComboRespuesta::wheelEvent(QWheelEvent* evento)
{
    desplegada_ = false;
    QComboBox::wheelEvent(evento);
}
