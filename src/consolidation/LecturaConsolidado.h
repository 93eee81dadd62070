#pragma once

#include "shared/BaseDatos.h"
#include "shared/Consultas.h"
#include "shared/Decimales.h"
#include "shared/LecturaEnPartes.h"
#include "shared/ValoresIngreso.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Lo que comparten las generaciones y los guardados de los consolidados (IMMC, CPTC,
// RAAC): la lectura directa de millones de líneas, su suma por suministro o por programa
// en las partes leídas en paralelo y la lectura de las celdas de la grilla al guardar.

// Una lectura de millones de filas: la sentencia del motor tal cual, sin alias ni QString
// por celda (lo que cuesta más que la lectura misma en el millón de líneas de un período).
// Avanza por Consulta, que revisa lo que la sentencia escribe como cualquier otra.
class LecturaDirecta {
public:
    LecturaDirecta(BaseDatos& bd, const char* sql, std::initializer_list<qint64> valores) : consulta_(bd, sql)
    {
        QVariantList enlazados;
        for (qint64 valor : valores) enlazados << valor;
        consulta_.Enlazar(enlazados);
    }

    bool Siguiente() { return consulta_.Siguiente(); }
    // Los enteros de las primeras columnas (nulo es 0, como en las sumas del motor).
    void Enteros(qint64* destino, int columnas) const
    {
        for (int i = 0; i < columnas; ++i) destino[i] = sqlite3_column_int64(Sentencia(), i);
    }
    qint64 Entero(int columna) const { return sqlite3_column_int64(Sentencia(), columna); }
    double Decimal(int columna) const { return sqlite3_column_double(Sentencia(), columna); }
    bool EsNulo(int columna) const { return sqlite3_column_type(Sentencia(), columna) == SQLITE_NULL; }
    // El texto en UTF-8, válido hasta la fila siguiente.
    QByteArrayView Texto(int columna) const
    {
        const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(Sentencia(), columna));
        return QByteArrayView(texto, texto ? sqlite3_column_bytes(Sentencia(), columna) : 0);
    }

private:
    sqlite3_stmt* Sentencia() const { return consulta_.Sentencia(); }

    Consulta consulta_;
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

// El número del período (mes o trimestre) del último consolidado guardado en la gestión
// actual si "clase" es el consolidado ("IMMC", "CPTC", "RAAC"), o el del primer reporte de
// los puntos si es el reporte ("IMM", "CPT", "RAA"); 0 sin ninguno o con otra clase. Las
// tablas y campos salen de los nombres fijos que da el código, nunca de "clase".
inline int NumeroPeriodoConsolidado(BaseDatos& bd, const QString& clase, const QString& consolidado,
                                    const QString& reporte)
{
    QString sql;
    if (clase == consolidado)
        sql = QStringLiteral(
                  "SELECT a.%1Nro FROM Tbl%1s AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                  "WHERE b.GesNro = ? ORDER BY a.%1Nro DESC LIMIT 1")
                  .arg(consolidado);
    else if (clase == reporte)
        sql = QStringLiteral(
                  "SELECT a.%1Nro FROM Tbl%1s AS a WHERE a.%1Ges = ? AND a.%1Nro IS NOT NULL ORDER BY a.%1Nro LIMIT 1")
                  .arg(reporte);
    else return 0;
    const QVariant valor = bd.Valor(sql.toStdString(), {GestionActual});
    return valor.isNull() ? 0 : valor.toInt();
}

// true si la gestión actual ya tiene guardado el consolidado "clase" ("IMMC", "CPTC",
// "RAAC", un nombre fijo del código) del período.
inline bool ConsolidadoGuardado(BaseDatos& bd, const QString& clase, int periodo)
{
    const QString sql = QStringLiteral(
                            "SELECT 1 FROM Tbl%1s AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                            "WHERE b.GesNro = ? AND a.%1Nro = ? LIMIT 1")
                            .arg(clase);
    return !bd.Valor(sql.toStdString(), {GestionActual, periodo}).isNull();
}

// true si el almacén (el punto 0) está entre los puntos elegidos para consolidar.
inline bool AlmacenElegido(BaseDatos& bd)
{
    return !bd.Valor("SELECT 1 FROM TblPuntos AS a WHERE a.PunId = 0 AND a.PunSts = 1 LIMIT 1").isNull();
}

// Las sumas de N importes por suministro de las líneas de un período.
template <size_t N>
using SumasSuministro = std::unordered_map<qint64, std::array<qint64, N>>;

// Lee una parte de las líneas del período con "sql", que da el suministro y N importes y
// toma la parte, las partes, la gestión y el período, y las suma por suministro.
template <size_t N>
SumasSuministro<N> LeerSumasSuministro(BaseDatos& bd, const char* sql, int gestion, int periodo, int parte, int partes)
{
    SumasSuministro<N> sumas;
    LecturaDirecta c(bd, sql, {partes, parte, gestion, periodo});
    qint64 linea[1 + N];
    while (c.Siguiente()) {
        c.Enteros(linea, 1 + N);
        auto& suma = sumas.try_emplace(linea[0]).first->second;
        for (size_t i = 0; i < N; ++i) suma[i] += linea[i + 1];
    }
    return sumas;
}

// Las sumas por suministro de todas las partes de los puntos.
template <size_t N>
SumasSuministro<N> SumarPorSuministro(LecturaEnPartes& lectura, const char* sql, int gestion, int periodo)
{
    return Juntar(lectura.Leer(kPartesConsolidado,
                               [=](BaseDatos& c, int parte, int partes) {
                                   return LeerSumasSuministro<N>(c, sql, gestion, periodo, parte, partes);
                               }),
                  SumarArreglo<N>);
}

// Una fila de la grilla por cada suministro con sumas, en el orden de la selección:
// fila(consulta, selId, suma) la arma con los textos del suministro que da la consulta.
template <class Sumas, class Fila>
std::vector<QStringList> FilasEnOrdenSeleccion(BaseDatos& bd, const Sumas& sumas, Fila fila)
{
    std::vector<QStringList> filas;
    filas.reserve(sumas.size());
    Consulta c(bd, kSeleccionOrdenada);
    while (c.Siguiente()) {
        const qint64 selId = c.Largo(0);
        const auto suma = sumas.find(selId);
        if (suma != sumas.end()) filas.push_back(fila(c, selId, suma->second));
    }
    return filas;
}

using ClavePrograma = std::pair<qint64, qint64>;  // programa, suministro
struct HashClavePrograma {
    size_t operator()(const ClavePrograma& c) const { return std::hash<qint64>()(c.first * 1000003 + c.second); }
};
template <size_t N>
using SumasPrograma = std::unordered_map<ClavePrograma, std::array<qint64, N>, HashClavePrograma>;

// Como LeerSumasSuministro, con "sql" que da el suministro, el programa y N importes; sólo
// cuentan los suministros de la selección.
template <size_t N>
SumasPrograma<N> LeerSumasPrograma(BaseDatos& bd, const char* sql, const std::unordered_set<qint64>& seleccion,
                                   int gestion, int periodo, int parte, int partes)
{
    SumasPrograma<N> sumas;
    LecturaDirecta c(bd, sql, {partes, parte, gestion, periodo});
    qint64 linea[2 + N];
    while (c.Siguiente()) {
        c.Enteros(linea, 2 + N);
        if (!seleccion.contains(linea[0])) continue;
        auto& suma = sumas.try_emplace({linea[1], linea[0]}).first->second;
        for (size_t i = 0; i < N; ++i) suma[i] += linea[i + 2];
    }
    return sumas;
}

// Las sumas por programa y suministro de todas las partes, con sus claves en el orden de la
// grilla: las filas de un programa quedan juntas.
template <size_t N>
struct SumasProgramaOrdenadas {
    SumasPrograma<N> sumas;
    std::vector<ClavePrograma> orden;
};

template <size_t N>
SumasProgramaOrdenadas<N> SumarPorPrograma(BaseDatos& bd, LecturaEnPartes& lectura, const char* sql, int gestion,
                                           int periodo)
{
    std::unordered_set<qint64> seleccion;
    {
        Consulta c(bd, "SELECT a.SelId FROM TblSeleccion AS a");
        while (c.Siguiente()) seleccion.insert(c.Largo(0));
    }
    SumasProgramaOrdenadas<N> resultado;
    resultado.sumas =
        Juntar(lectura.Leer(kPartesConsolidado,
                            [&seleccion, sql, gestion, periodo](BaseDatos& c, int parte, int partes) {
                                return LeerSumasPrograma<N>(c, sql, seleccion, gestion, periodo, parte, partes);
                            }),
               SumarArreglo<N>);
    resultado.orden.reserve(resultado.sumas.size());
    for (const auto& [clave, v] : resultado.sumas) resultado.orden.push_back(clave);
    std::sort(resultado.orden.begin(), resultado.orden.end());
    return resultado;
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
