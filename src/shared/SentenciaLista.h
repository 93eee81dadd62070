#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BaseDatos;
class Consulta;

// La lectura corta de los primeros de una lista: ordenada y cortada en algunas filas más de
// las que se muestran, con las claves del orden que no son campos en las últimas columnas.
struct CorteLista {
    QString sql;
    QVariantList valores;
    int filas = 0;     // las que lee como mucho
    int primeros = 0;  // las que se muestran, más sus empates
    int campos = 0;    // las columnas de la lista; después van las claves agregadas
    int agregadas = 0;
    std::vector<int> columnasClaves;  // dónde se lee cada clave del orden
    // La sentencia completa de la que sale: si el llamador la cambia, el corte ya no vale.
    QString completa;
    QVariantList valoresCompletos;
};

// La sentencia de una lista con sus valores enlazados: la que llena la grilla y la que
// la impresión vuelve a correr tal cual.
struct SentenciaLista {
    QString sql;
    QVariantList valores;
    std::optional<CorteLista> corte{};  // sólo con Primeros
};

// Lee las filas de una lista. Con los primeros de una lista basta casi siempre una sola
// lectura ordenada (la corta); sólo cuando los empates con la última de las primeras
// llenan todo lo leído se corre la sentencia completa.
class LecturaLista {
public:
    LecturaLista(BaseDatos& bd, std::string_view sql, const QVariantList& valores);
    LecturaLista(BaseDatos& bd, const SentenciaLista& sentencia);
    ~LecturaLista();
    LecturaLista(const LecturaLista&) = delete;
    LecturaLista& operator=(const LecturaLista&) = delete;

    bool Siguiente();
    int Columnas() const;
    QVariant Valor(int indice) const;

private:
    bool LeerCorte(BaseDatos& bd, const CorteLista& corte);

    std::string sql_;
    std::unique_ptr<Consulta> consulta_;
    std::vector<QVariantList> filas_;
    size_t fila_ = 0;  // la siguiente; la actual es la anterior
    int columnas_ = 0;
};

struct ClaveOrden {
    QString expresion;
    bool descendente = false;
};

// Arma la sentencia de una lista desde textos fijos; todo valor va enlazado.
class ConstructorLista {
public:
    // Los campos y las tablas sin las palabras SELECT y FROM; una subconsulta entre las
    // tablas lleva sus valores enlazados, que van antes que los de las condiciones.
    ConstructorLista(QString campos, QString tablas, QVariantList valoresTablas = {});

    ConstructorLista& Distinta();
    ConstructorLista& Tablas(const QString& masTablas);  // ", TblMonitoreo AS c"
    ConstructorLista& Donde(const QString& condicion, const QVariantList& valores = {});
    // "campo LIKE ? ESCAPE '\'" con el patrón ya armado (Patron* abajo).
    ConstructorLista& Parecido(const QString& campo, const QString& patron);
    ConstructorLista& Ordenar(std::vector<ClaveOrden> claves);
    // "GROUP BY campos", entre las condiciones y el orden; con Primeros, las claves del orden
    // deben ser las mismas en todo el grupo.
    ConstructorLista& Agrupar(const QString& campos);
    // "HAVING condición" tras el grupo; sus valores van después de los de las condiciones.
    ConstructorLista& Tener(const QString& condicion, const QVariantList& valores = {});
    // Los primeros en el orden de la lista y, como el "Top" del motor de siempre, también
    // las filas que empatan con la última de ellas en todas las claves del orden.
    ConstructorLista& Primeros(int cantidad);

    SentenciaLista Sentencia() const;
    // Una parte de una unión, sin orden propio; con Primeros, sólo los primeros de esta
    // parte en su orden (sin empates).
    SentenciaLista Parte() const;

private:
    QString Condiciones(QVariantList& valores) const;
    QString Orden() const;
    QString Corte(QVariantList& valores) const;
    CorteLista Cortada(const SentenciaLista& completa) const;

    QString campos_;
    QString tablas_;
    QVariantList valoresTablas_;
    bool distinta_ = false;
    QStringList condiciones_;
    QVariantList valoresCondiciones_;
    std::vector<ClaveOrden> orden_;
    QString grupo_;
    QStringList tener_;
    QVariantList valoresTener_;
    int primeros_ = 0;
};

// "parte UNION ALL parte ... ORDER BY <orden>", el orden por número de columna.
SentenciaLista UnirPartes(const std::vector<SentenciaLista>& partes, const std::vector<int>& columnasOrden);

// Patrones de búsqueda: el texto escrito es literal (un % o un _ no son comodines).
QString PatronInicio(const QString& texto);    // empieza con el texto
QString PatronContiene(const QString& texto);  // lo contiene en cualquier lugar
QString PatronExacto(const QString& texto);    // es el texto (sin distinguir mayúsculas)
