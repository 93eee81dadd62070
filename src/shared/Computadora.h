#pragma once

#include <QString>

// Lo que el programa necesita saber de la computadora donde corre. No guarda nada en la
// base de datos; deja sus datos en los valores compartidos (ValoresComputadora.h).
// Orden de uso: NombreComputadora, ConectarRegistro y, sólo si dio 0, los lectores.

QString NombreComputadora();
// 0 si se puede leer la información de esa computadora (sólo la propia); si no, avisa
// "No se pudo conectar con el registro de su computadora." y devuelve 1.
int ConectarRegistro(const QString& nombreComputadora);
// TipoSistemaOperativo: "NT", "9x", o el número sin clasificar tras avisar que hay
// que registrarlo a mano. Fuera de Windows el sistema es de la familia actual ("NT").
void DetectarSistemaOperativo();
// WindowsPosteriorXP: la versión es posterior a Windows XP (fuera de Windows, true).
void DetectarVersionWindows();
// NombreSistemaOperativo y NombreProcesador; 1 si no se pudo leer ninguno de los dos.
int LeerSistemaProcesador();
// Velocidad del procesador "0.00 GHz" (MHz / 1000); vacía si no se sabe.
QString LeerVelocidadProcesador();
// Memoria instalada "0.00 GB"; "0.00 GB" si no se sabe.
QString LeerMemoria();

// Partes de lo anterior, a la vista para probarlas:
// el número de una versión de Windows: "5.1" -> "5.10" -> 510; "4.10.1998" -> 410; "" -> 0.
int NumeroVersionWindows(const QString& version);
// Clasifica la versión en TipoSistemaOperativo, con el aviso si no se puede.
void ClasificarSistemaOperativo(const QString& version);
QString FormatearVelocidadProcesador(int megahercios);
QString FormatearMemoria(qint64 bytes);
