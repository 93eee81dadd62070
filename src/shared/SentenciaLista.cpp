#include "shared/SentenciaLista.h"

#include "shared/BaseDatos.h"
#include "shared/Colacion.h"

namespace {

// Se lee un cuarto más que los primeros: los empates con la última de ellas casi siempre
// caben, y cada fila de más en el tope encarece el orden.
int FilasCorte(int primeros) { return primeros + primeros / 4 + 1; }

// Los campos de la lista separados por las comas de afuera (no las de una función ni las
// de un texto), cada uno sin su alias.
QStringList ExpresionesCampos(const QString& campos)
{
    QStringList expresiones;
    int parentesis = 0;
    QChar comilla;
    qsizetype desde = 0;
    const auto agregar = [&](qsizetype hasta) {
        QString campo = campos.mid(desde, hasta - desde).trimmed();
        const qsizetype alias = campo.lastIndexOf(QStringLiteral(" AS "), -1, Qt::CaseInsensitive);
        if (alias > 0 && !campo.mid(alias + 4).contains(QLatin1Char(')'))) campo = campo.left(alias).trimmed();
        expresiones << campo;
    };
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const QChar c = campos[i];
        if (!comilla.isNull()) {
            if (c == comilla) comilla = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            comilla = c;
        } else if (c == QLatin1Char('(')) {
            ++parentesis;
        } else if (c == QLatin1Char(')')) {
            --parentesis;
        } else if (c == QLatin1Char(',') && parentesis == 0) {
            agregar(i);
            desde = i + 1;
        }
    }
    agregar(campos.size());
    return expresiones;
}

// Si dos valores de una clave del orden pueden empatar. Ante la duda se dice que sí: eso
// sólo lleva a la sentencia completa, que da siempre lo mismo.
bool PuedenEmpatar(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    const bool numeroA = a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double;
    const bool numeroB = b.typeId() == QMetaType::LongLong || b.typeId() == QMetaType::Double;
    if (numeroA || numeroB) return numeroA && numeroB && a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString x = a.toString();
        const QString y = b.toString();
        return CompararES(x, y) == 0 || x.compare(y, Qt::CaseInsensitive) == 0;
    }
    return true;
}

QString Columna(int i) { return QStringLiteral("qCorte.qC%1").arg(i); }

// La fila va antes que el corte en la clave i: los nulos van primero en orden ascendente
// y al final en descendente, como los ordena el motor.
QString Antes(const ClaveOrden& clave, int i)
{
    const QString& k = clave.expresion;
    const QString c = Columna(i);
    if (clave.descendente) return QStringLiteral("(%1 IS NOT NULL AND (%2 IS NULL OR %1 > %2))").arg(k, c);
    return QStringLiteral("(%2 IS NOT NULL AND (%1 IS NULL OR %1 < %2))").arg(k, c);
}

}  // namespace

ConstructorLista::ConstructorLista(QString campos, QString tablas, QVariantList valoresTablas)
    : campos_(std::move(campos)),
      tablas_(std::move(tablas)),
      valoresTablas_(std::move(valoresTablas))
{}

ConstructorLista& ConstructorLista::Distinta()
{
    distinta_ = true;
    return *this;
}

ConstructorLista& ConstructorLista::Tablas(const QString& masTablas)
{
    tablas_ += masTablas;
    return *this;
}

ConstructorLista& ConstructorLista::Donde(const QString& condicion, const QVariantList& valores)
{
    condiciones_ << condicion;
    valoresCondiciones_ << valores;
    return *this;
}

ConstructorLista& ConstructorLista::Parecido(const QString& campo, const QString& patron)
{
    return Donde(campo + QStringLiteral(" LIKE ? ESCAPE '\\'"), {patron});
}

ConstructorLista& ConstructorLista::Ordenar(std::vector<ClaveOrden> claves)
{
    orden_ = std::move(claves);
    return *this;
}

ConstructorLista& ConstructorLista::Agrupar(const QString& campos)
{
    grupo_ = campos;
    return *this;
}

ConstructorLista& ConstructorLista::Tener(const QString& condicion, const QVariantList& valores)
{
    tener_ << condicion;
    valoresTener_ << valores;
    return *this;
}

ConstructorLista& ConstructorLista::Primeros(int cantidad)
{
    primeros_ = cantidad;
    return *this;
}

// Las tablas van siempre justo antes de las condiciones: sus valores, también.
QString ConstructorLista::Condiciones(QVariantList& valores) const
{
    valores << valoresTablas_ << valoresCondiciones_;
    return condiciones_.join(QStringLiteral(" AND "));
}

QString ConstructorLista::Orden() const
{
    QStringList claves;
    for (const ClaveOrden& clave : orden_)
        claves << (clave.descendente ? clave.expresion + QStringLiteral(" DESC") : clave.expresion);
    return claves.join(QStringLiteral(", "));
}

// La fila que ocupa el último lugar de los primeros: sus claves del orden. Sin esa fila
// (la lista tiene menos filas) la subconsulta no da nada y no se corta.
QString ConstructorLista::Corte(QVariantList& valores) const
{
    QString sql = QStringLiteral("SELECT ");
    if (distinta_) sql += QStringLiteral("DISTINCT ") + campos_ + QStringLiteral(", ");
    sql += QStringLiteral("1 AS qHay");
    for (size_t i = 0; i < orden_.size(); ++i)
        sql += QStringLiteral(", ") + orden_[i].expresion + QStringLiteral(" AS qC") + QString::number(i);
    sql += QStringLiteral(" FROM ") + tablas_;
    const QString donde = Condiciones(valores);
    if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde;
    // Agrupada, el corte es el del grupo: las claves del orden son las del grupo.
    if (!grupo_.isEmpty()) sql += QStringLiteral(" GROUP BY ") + grupo_;
    if (!orden_.empty()) sql += QStringLiteral(" ORDER BY ") + Orden();
    return sql + QStringLiteral(" LIMIT 1 OFFSET ") + QString::number(primeros_ - 1);
}

SentenciaLista ConstructorLista::Sentencia() const
{
    SentenciaLista sentencia;
    QString& sql = sentencia.sql;
    sql = QStringLiteral("SELECT ") + (distinta_ ? QStringLiteral("DISTINCT ") : QString()) + campos_ +
          QStringLiteral(" FROM ");
    if (primeros_ > 0) {
        // El corte va una sola vez por delante de las tablas: una fila siempre (nula si la
        // lista tiene menos filas), leída por cada fila sin volver a recorrerla.
        QString columnas = QStringLiteral("max(q.qHay) AS qHay");
        for (size_t i = 0; i < orden_.size(); ++i) columnas += QStringLiteral(", max(q.qC%1) AS qC%1").arg(i);
        sql += QStringLiteral("(SELECT ") + columnas + QStringLiteral(" FROM (") + Corte(sentencia.valores) +
               QStringLiteral(") AS q) AS qCorte CROSS JOIN ");
    }
    sql += tablas_;
    QString donde = Condiciones(sentencia.valores);
    if (primeros_ > 0) {
        // Hasta el corte inclusive: antes en la primera clave, o igual en ella y antes en
        // la siguiente, ... o igual en todas (los empates con el último de los primeros).
        QString hastaCorte;
        for (int i = int(orden_.size()) - 1; i >= 0; --i) {
            const QString igual = QStringLiteral("%1 IS %2").arg(orden_[size_t(i)].expresion, Columna(i));
            hastaCorte =
                hastaCorte.isEmpty()
                    ? QStringLiteral("(%1 OR %2)").arg(Antes(orden_[size_t(i)], i), igual)
                    : QStringLiteral("(%1 OR (%2 AND %3))").arg(Antes(orden_[size_t(i)], i), igual, hastaCorte);
        }
        QString corte = hastaCorte.isEmpty() ? QStringLiteral("qCorte.qHay IS NULL")
                                             : QStringLiteral("(qCorte.qHay IS NULL OR %1)").arg(hastaCorte);
        // Casi todas las filas quedan después del corte en la primera clave: este filtro
        // previo las descarta con una sola comparación, antes de la condición completa.
        if (!orden_.empty()) {
            const QString& k = orden_.front().expresion;
            corte = (orden_.front().descendente
                         ? QStringLiteral("(qCorte.qHay IS NULL OR qCorte.qC0 IS NULL OR %1 >= qCorte.qC0)")
                         : QStringLiteral("(qCorte.qHay IS NULL OR %1 IS NULL OR %1 <= qCorte.qC0)"))
                        .arg(k) +
                    QStringLiteral(" AND ") + corte;
        }
        donde = donde.isEmpty() ? corte : donde + QStringLiteral(" AND ") + corte;
    }
    if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde;
    if (!grupo_.isEmpty()) sql += QStringLiteral(" GROUP BY ") + grupo_;
    if (!tener_.isEmpty()) {
        sql += QStringLiteral(" HAVING ") + tener_.join(QStringLiteral(" AND "));
        sentencia.valores << valoresTener_;
    }
    if (!orden_.empty()) sql += QStringLiteral(" ORDER BY ") + Orden();
    if (primeros_ > 0 && !orden_.empty()) sentencia.corte = Cortada(sentencia);
    return sentencia;
}

CorteLista ConstructorLista::Cortada(const SentenciaLista& completa) const
{
    CorteLista corte;
    corte.filas = FilasCorte(primeros_);
    corte.primeros = primeros_;
    corte.completa = completa.sql;
    corte.valoresCompletos = completa.valores;
    QString& sql = corte.sql;
    sql = QStringLiteral("SELECT ") + (distinta_ ? QStringLiteral("DISTINCT ") : QString()) + campos_;
    // Una clave que ya es un campo se lee de él: una columna de más también cuesta al ordenar.
    const QStringList expresiones = ExpresionesCampos(campos_);
    corte.campos = int(expresiones.size());
    for (size_t i = 0; i < orden_.size(); ++i) {
        const qsizetype campo = expresiones.indexOf(orden_[i].expresion);
        if (campo >= 0) {
            corte.columnasClaves.push_back(int(campo));
            continue;
        }
        corte.columnasClaves.push_back(corte.campos + corte.agregadas++);
        sql += QStringLiteral(", ") + orden_[i].expresion + QStringLiteral(" AS qC") + QString::number(i);
    }
    sql += QStringLiteral(" FROM ") + tablas_;
    const QString donde = Condiciones(corte.valores);
    if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde;
    if (!grupo_.isEmpty()) sql += QStringLiteral(" GROUP BY ") + grupo_;
    sql += QStringLiteral(" ORDER BY ") + Orden() + QStringLiteral(" LIMIT ") + QString::number(corte.filas);
    return corte;
}

SentenciaLista ConstructorLista::Parte() const
{
    SentenciaLista parte;
    QString sql = QStringLiteral("SELECT ") + campos_ + QStringLiteral(" FROM ");
    sql += tablas_;
    const QString donde = Condiciones(parte.valores);
    if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde;
    if (primeros_ > 0) {
        if (!orden_.empty()) sql += QStringLiteral(" ORDER BY ") + Orden();
        sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(" LIMIT ") + QString::number(primeros_) +
              QLatin1Char(')');
    }
    parte.sql = sql;
    return parte;
}

SentenciaLista UnirPartes(const std::vector<SentenciaLista>& partes, const std::vector<int>& columnasOrden)
{
    SentenciaLista union_;
    QStringList textos;
    for (const SentenciaLista& parte : partes) {
        textos << parte.sql;
        union_.valores << parte.valores;
    }
    QStringList orden;
    for (int columna : columnasOrden) orden << QStringLiteral("%1 COLLATE ES").arg(columna);
    union_.sql =
        textos.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
    return union_;
}

QString PatronInicio(const QString& texto) { return EscaparLike(texto) + QLatin1Char('%'); }

QString PatronContiene(const QString& texto) { return QLatin1Char('%') + EscaparLike(texto) + QLatin1Char('%'); }

QString PatronExacto(const QString& texto) { return EscaparLike(texto); }

LecturaLista::LecturaLista(BaseDatos& bd, std::string_view sql, const QVariantList& valores)
    : sql_(sql),
      consulta_(std::make_unique<Consulta>(bd, sql_, valores))
{}

LecturaLista::LecturaLista(BaseDatos& bd, const SentenciaLista& sentencia)
{
    const std::optional<CorteLista>& corte = sentencia.corte;
    // El corte vale para la sentencia tal como salió; cambiada después, se lee completa.
    if (corte && corte->completa == sentencia.sql && corte->valoresCompletos == sentencia.valores &&
        LeerCorte(bd, *corte))
        return;
    filas_.clear();
    sql_ = sentencia.sql.toStdString();
    consulta_ = std::make_unique<Consulta>(bd, sql_, sentencia.valores);
}

LecturaLista::~LecturaLista() = default;

bool LecturaLista::LeerCorte(BaseDatos& bd, const CorteLista& corte)
{
    Consulta consulta(bd, corte.sql.toStdString(), corte.valores);
    const int todas = consulta.Columnas();
    // Campos que no se supieron separar: no se arriesga el corte.
    if (todas != corte.campos + corte.agregadas) return false;
    columnas_ = corte.campos;
    while (consulta.Siguiente()) {
        QVariantList fila;
        fila.reserve(todas);
        for (int i = 0; i < todas; ++i) fila << consulta.Valor(i);
        filas_.push_back(std::move(fila));
    }
    const auto empatan = [&](const QVariantList& a, const QVariantList& b) {
        for (int i : corte.columnasClaves)
            if (!PuedenEmpatar(a[i], b[i])) return false;
        return true;
    };
    size_t fin = filas_.size();
    if (fin > size_t(corte.primeros)) {
        // Quedan la última de las primeras y las que empatan con ella en todas las claves.
        const QVariantList& ultima = filas_[size_t(corte.primeros) - 1];
        fin = size_t(corte.primeros);
        while (fin < filas_.size() && empatan(filas_[fin], ultima)) ++fin;
        // Los empates llegan hasta el tope: puede haber más sin leer.
        if (fin == filas_.size() && filas_.size() == size_t(corte.filas)) return false;
    }
    filas_.resize(fin);
    return true;
}

bool LecturaLista::Siguiente()
{
    if (consulta_) return consulta_->Siguiente();
    if (fila_ >= filas_.size()) return false;
    ++fila_;
    return true;
}

int LecturaLista::Columnas() const { return consulta_ ? consulta_->Columnas() : columnas_; }

QVariant LecturaLista::Valor(int indice) const
{
    if (consulta_) return consulta_->Valor(indice);
    return filas_[fila_ - 1][indice];
}
