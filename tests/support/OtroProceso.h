#pragma once

#include <QString>

// Otra copia del programa, en otro proceso, sobre la base principal de esa ruta. Escribe sin
// esperar un bloqueo: si la base está tomada, falla en el acto y la prueba que la corre
// también.

// Registra la etapa en una fila nueva de TblRestriccion, como otra sesión que avanzó.
void OtroProcesoRegistraEtapa(const QString& ruta, int etapa);
// Agrega una observación: la base no estaba tomada para escribir.
void OtroProcesoEscribeEnSeguida(const QString& ruta);
