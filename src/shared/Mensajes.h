#pragma once

#include <QString>

// Las cuatro cajas de mensaje del sistema. Un mensaje igual a un código corto de su
// propia caja ("ACGuardar", "ACError", ...) se muestra con el texto fijo del código.
// Ninguna espera al usuario con una transacción de escritura abierta: pedida así, es un
// defecto que se avisa (AvisarDefecto) y sube como error sin mostrarse; la transacción se
// deshace y quien lo atrapa (EjecutarOperacion) muestra el error de sistema.
void MostrarInformacion(const QString& mensaje);
void MostrarAdvertencia(const QString& mensaje);
void MostrarError(const QString& mensaje);
// tipo "Inf", "Exc", "Que" o "Cri" elige el ícono; cualquier otro, el de pregunta.
bool Preguntar(const QString& mensaje, const QString& tipo);
