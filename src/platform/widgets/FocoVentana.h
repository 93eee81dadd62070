#pragma once

class QWidget;

// El foco vuelve a la ventana después de algo que se lo quitó (un mensaje, un trabajo que
// la deshabilitó): sin él dentro, sus teclas Alt+letra no llegan. Vuelve al control foco o
// al último que lo tuvo en ella; si se apagó mientras tanto (el botón que se apaga al
// guardar), al que le sigue en el orden del tabulador; si la ventana lo perdió, a su primer
// control. Con el foco ya dentro de la ventana no hace nada.
void DevolverFoco(QWidget* ventana, QWidget* foco);
