#pragma once

#include <QtCore/qnamespace.h>

// Enter, del teclado principal o del numérico: las ventanas actúan igual con los dos.
inline bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }
