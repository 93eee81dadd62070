#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <string_view>

// El registro de los puntos de información (TblPuntos): lo que se puede elegir según el
// nivel de consolidación, la tabla de la estructura de redes de salud donde se busca el
// código, las sentencias de la lista y las sugerencias, y el guardado de un punto nuevo.
// Todo trabaja sobre ConexionActual(), que el llamador ya abrió.

// Clases, tipos, niveles de atención y envíos que se ofrecen en un nivel, en su orden,
// con los niveles de abastecimiento propuestos.
struct OpcionesPunto {
    QStringList clases;
    QStringList tipos;
    QStringList nivelesAtencion;
    QStringList envios;
    QString maximo;
    QString minimo;
};
// Las del nivel 1 a 6; nada para otro nivel (los combos quedan vacíos).
const OpcionesPunto* OpcionesPuntoNivel(int nivel);

// La tabla de referencia donde se busca el código de un punto. Las sentencias son textos
// fijos de esta lista: ni la tabla ni el campo salen nunca de un texto escrito.
struct TablaCodigo {
    const char* tabla;
    const char* campo;
    // Un valor: el código completo; true si la tabla lo tiene.
    std::string_view existe;
    // Tres valores: los dos extremos del rango de códigos y el tope; una columna:
    // "Código: ...,  Nombre: ...".
    std::string_view sugerencias;
};
// Por nivel y clase; nada fuera de los niveles 1 a 6.
std::optional<TablaCodigo> TablaCodigoPunto(int nivel, const QString& clase);

// PunTip desde el texto del tipo; establecimiento, brigada, laboratorio y cualquier otro
// texto valen 0.
int TipoPunto(const QString& tipo);

// Una sentencia con sus valores enlazados, para los cargadores de grillas.
struct SentenciaPuntos {
    std::string sql;
    QVariantList valores;
};

// La lista de puntos: nueve columnas, títulos y anchos en twips.
const QStringList& TitulosPuntos();
const QList<int>& AnchosPuntos();
constexpr int kColumnasPuntos = 9;
constexpr int kColumnaActivo = 8;

// Todos los puntos registrados (nunca el punto 0), por envío, clase y nombre.
SentenciaPuntos ListaPuntos();
// Los que se parecen al punto que se escribe: nombre que empieza con sus primeros 7
// caracteres y código que empieza con sus primeros 6, por código. Texto literal.
SentenciaPuntos BuscarPuntos(const QString& nombre, const QString& codigo);
constexpr int kLargoBusquedaNombre = 7;
constexpr int kLargoBusquedaCodigo = 6;

// A lo sumo 50 líneas de la tabla de referencia cuyo código empieza con el escrito, en el
// orden de los códigos.
constexpr int kMaximoSugerencias = 50;
SentenciaPuntos SugerenciasCodigo(const TablaCodigo& tabla, const QString& codigo);

// true si alguna fila de TblPuntos (el punto 0 y los inactivos también) tiene el código.
bool ExisteCodigoPunto(const QString& codigo);
// true si el código está en la tabla de referencia.
bool ExisteCodigoReferencia(const TablaCodigo& tabla, const QString& codigo);

struct PuntoNuevo {
    QString codigo;
    QString nombre;
    QString maximo;
    QString minimo;
    QString clase;
    QString nivelAtencion;
    QString tipo;
    QString envio;
};
// Agrega el punto activo y sin marca de consolidación con la clave más alta + 1, pasa de
// la etapa 4 a la 5 y sella el último uso, todo en una transacción. Devuelve su PunId.
// Un error deshace todo, EtapaActual incluida, y sube al llamador.
int RegistrarPunto(const PuntoNuevo& punto);
