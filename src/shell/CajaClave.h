#pragma once

class QLineEdit;

// Una caja de contraseña como las de siempre: muestra un "?" por carácter, pasa cada
// tecla a mayúscula y sólo deja A-Z, Ñ y dígitos (también al pegar), sin menú contextual.
void PrepararCajaClave(QLineEdit* caja);
