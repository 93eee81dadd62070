#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// La carpeta del programa: todo lo que el sistema guarda vive a su lado.
QString CarpetaPrograma();
// Las pruebas apuntan la carpeta a una carpeta temporal.
void FijarCarpetaPrograma(const QString& carpeta);
// La base principal, en la carpeta del programa.
constexpr const char* kArchivoBaseDatos = "bdQuma.mdb";
// Ruta de un archivo de la carpeta del programa ("bdQuma.mdb", "Reportes/AdmRef.zok").
QString RutaPrograma(const QString& relativa);

// "Hoy" del sistema; las pruebas lo fijan.
QDate Hoy();
QDateTime Ahora();
void FijarAhora(const QDateTime& momento);  // un momento nulo vuelve al reloj real

// La versión de este programa: mayor, menor y revisión unidas por "." ("12.4.4").
QString VersionPrograma();
