#pragma once

#include "database/Esquema.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// Las sentencias CREATE que un archivo guarda en sqlite_master, leídas en los términos del
// esquema. El motor arma cada tabla y cada índice del archivo con ese texto, y sólo ahí
// viven una restricción, una clave, un valor por omisión o una colación: comparar nombres
// de columnas no los ve. Nada de ese texto se ejecuta; se compara con lo que el esquema
// escribiría o se lee en piezas que el programa vuelve a escribir a su modo.

// Si dos sentencias dicen lo mismo: las mismas piezas en el mismo orden, sin blancos ni
// comentarios, los nombres con o sin comillas y sin distinguir mayúsculas (como el motor,
// sólo en las letras ASCII). Una palabra clave sólo iguala a la misma palabra sin comillas:
// el motor lee "NOT" "NULL" como parte del nombre del tipo, no como una restricción. Un
// literal se compara tal cual.
bool MismaSentencia(QStringView guardada, QStringView esperada);

// Un nombre como el motor lo compara: las mayúsculas ASCII en minúsculas, lo demás igual.
QString MinusculasSql(QStringView nombre);
bool MismoNombreSql(QStringView uno, QStringView otro);

// Una columna de una tabla guardada, con el tipo y la obligatoriedad que el esquema
// escribe (SqlCampo); el largo de un texto no vive en el motor.
struct ColumnaGuardada {
    QString nombre;
    TipoCampo tipo = TipoCampo::Entero;
    bool requerido = false;
};

struct TablaGuardada {
    QString nombre;
    std::vector<ColumnaGuardada> columnas;
};

// "CREATE TABLE t (c TIPO, ...)" con cada columna escrita como el esquema escribe las
// suyas: nada si lleva algo más (una restricción, una clave, un valor por omisión, otra
// colación u otro tipo, otra sentencia detrás).
std::optional<TablaGuardada> LeerTablaGuardada(QStringView sql);

struct IndiceGuardado {
    QString nombre;
    QString tabla;
    QStringList campos;
};

// "CREATE INDEX i ON t (c, ...)" sobre columnas simples: nada si es único, parcial, sobre
// expresiones, con orden o colación propios, o lleva otra sentencia detrás.
std::optional<IndiceGuardado> LeerIndiceGuardado(QStringView sql);
