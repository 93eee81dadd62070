#pragma once

#include <QString>

// Ajustes que reemplazan los secretos incorporados. Se leen del archivo opcional
// "quma.ini" al lado del programa; sin él valen los valores de siempre.
// El programa nunca escribe ese archivo.
namespace Configuracion {

QString ClaveBaseDatos();       // clave de todo archivo de base de datos
int EsperaBloqueoMs();          // cuánto esperar a un archivo ocupado por otro programa
QString UsuarioInicial();       // cuenta del primer ingreso de una base nueva
QString ClaveInicial();         // su contraseña (se guarda cifrada en la base)
QString ClaveProteccionHoja();  // clave con que se protege la hoja de un reporte exportado
QString UsuarioReportes();      // el par fijo del modo de sólo reportes (sin cuenta)
QString ClaveReportes();

// Lee un ajuste; las demás áreas añaden aquí sus funciones con su valor por defecto.
QString Leer(const QString& clave, const QString& porDefecto);

}  // namespace Configuracion
