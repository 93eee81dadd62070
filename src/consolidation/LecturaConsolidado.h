#pragma once

#include "shared/BaseDatos.h"
#include "shared/Decimales.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <sqlcipher/sqlite3.h>

#include <array>
#include <initializer_list>
#include <vector>

// Lo que comparten las generaciones y los guardados de los consolidados (IMMC, CPTC,
// RAAC): la lectura directa de millones de líneas, la suma de las partes leídas en
// paralelo y la lectura de las celdas de la grilla al guardar.

// Una lectura de millones de filas: la sentencia del motor tal cual, sin alias ni QString
// por celda (lo que cuesta más que la lectura misma en el millón de líneas de un período).
class LecturaDirecta {
public:
    LecturaDirecta(BaseDatos& bd, const char* sql, std::initializer_list<qint64> valores) : bd_(bd)
    {
        Revisar(sqlite3_prepare_v2(bd.Manejador(), sql, -1, &sentencia_, nullptr));
        int i = 0;
        for (qint64 valor : valores) Revisar(sqlite3_bind_int64(sentencia_, ++i, valor));
    }
    ~LecturaDirecta() { sqlite3_finalize(sentencia_); }
    LecturaDirecta(const LecturaDirecta&) = delete;
    LecturaDirecta& operator=(const LecturaDirecta&) = delete;

    bool Siguiente()
    {
        const int codigo = sqlite3_step(sentencia_);
        if (codigo == SQLITE_DONE) return false;
        if (codigo != SQLITE_ROW) Revisar(codigo);
        return true;
    }
    // Los enteros de las primeras columnas (nulo es 0, como en las sumas del motor).
    void Enteros(qint64* destino, int columnas) const
    {
        for (int i = 0; i < columnas; ++i) destino[i] = sqlite3_column_int64(sentencia_, i);
    }
    qint64 Entero(int columna) const { return sqlite3_column_int64(sentencia_, columna); }
    double Decimal(int columna) const { return sqlite3_column_double(sentencia_, columna); }
    bool EsNulo(int columna) const { return sqlite3_column_type(sentencia_, columna) == SQLITE_NULL; }
    // El texto en UTF-8, válido hasta la fila siguiente.
    QByteArrayView Texto(int columna) const
    {
        const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(sentencia_, columna));
        return QByteArrayView(texto, texto ? sqlite3_column_bytes(sentencia_, columna) : 0);
    }

private:
    void Revisar(int codigo) const
    {
        if (codigo != SQLITE_OK && codigo != SQLITE_ROW)
            throw ErrorBaseDatos(codigo, QString::fromUtf8(sqlite3_errmsg(bd_.Manejador())));
    }

    BaseDatos& bd_;
    sqlite3_stmt* sentencia_ = nullptr;
};

// Los suministros en el orden de las grillas de los consolidados: por clase y nombre.
inline constexpr const char* kSeleccionOrdenada =
    "SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelTip FROM TblSeleccion AS a "
    "ORDER BY a.SelTip, a.SelNom";

// Las líneas de un período se leen en este número de partes de los puntos, siempre el mismo.
constexpr int kPartesConsolidado = 4;

// Suma las sumas de cada parte, en el orden de las partes.
template <class Sumas, class Sumar>
Sumas Juntar(std::vector<Sumas> partes, Sumar sumar)
{
    Sumas total = std::move(partes.front());
    for (size_t i = 1; i < partes.size(); ++i)
        for (auto& [clave, valor] : partes[i]) {
            auto [lugar, nuevo] = total.try_emplace(clave, std::move(valor));
            if (!nuevo) sumar(lugar->second, valor);
        }
    return total;
}

template <size_t N>
void SumarArreglo(std::array<qint64, N>& suma, const std::array<qint64, N>& otra)
{
    for (size_t i = 0; i < N; ++i) suma[i] += otra[i];
}

inline QString Celda(const QStringList& fila, int columna) { return columna < fila.size() ? fila[columna] : QString(); }

inline qint64 EnteroCelda(const QString& texto) { return static_cast<qint64>(ValorTexto(texto)); }

// El texto que se compara para saltar una fila al guardar: todas sus celdas "0", una tras
// otra (una celda vacía o "00" no es un cero más).
inline bool TodoCeros(const QStringList& fila, int desde, int hasta)
{
    QString unidas;
    for (int i = desde; i <= hasta && i < fila.size(); ++i) unidas += fila[i];
    return unidas == QString(hasta - desde + 1, QLatin1Char('0'));
}
