#pragma once

class QFont;
class QWidget;

// Lo común de las ventanas pequeñas del sistema (contraseña, herramientas, ayuda).

// La letra de sus botones y cajas: "MS Sans Serif" 8.25 en negrita.
QFont LetraNegrita();
// La franja negra de un píxel a lo ancho de arriba de la ventana (PicSho).
QWidget* CrearFranjaSuperior(QWidget* ventana);
// Centra la ventana sobre "sobre", o en la pantalla si no se da.
void CentrarVentana(QWidget* ventana, const QWidget* sobre = nullptr);
