#pragma once

// Datos de escala nacional para los bancos de medida: una base de la versión 12 con un
// libro de movimientos de un año, sus lotes, los suministros elegidos y los informes
// mensuales del almacén (IMMA e IMMA por programa) sacados del mismo libro.
//
// La base generada se guarda en la carpeta temporal con un nombre que depende de los
// parámetros y del esquema, y se reusa mientras ninguno cambie: generar un millón de
// filas cifradas toma su tiempo. Los bancos sólo la leen.

#include "database/CrearBaseDatos.h"
#include "database/Esquema.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QVariantList>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace generador {

struct ParametrosLibro {
    int suministros = 2000;
    int filas = 1'000'000;
    int anio = 2021;               // la gestión del libro
    int meses = 12;                // meses con movimientos, desde enero
    int lotesPorSuministro = 5;
    int programas = 4;             // programas de la fuente 2
    int mesesConInforme = 11;      // IMMA guardados (de enero en adelante)
    unsigned semilla = 20210101;
};

// Clave del lote k (0 ...) del suministro.
inline int LoteDe(const ParametrosLibro& p, int selId, int k) { return (selId - 1) * p.lotesPorSuministro + k + 1; }

namespace detalle {

inline QString Huella(const ParametrosLibro& p)
{
    // El esquema entra en la huella: otro índice u otra tabla genera otra base.
    QCryptographicHash huella(QCryptographicHash::Sha1);
    const Esquema& esquema = EsquemaVersion12();
    for (const char* tabla : esquema.Tablas()) {
        huella.addData(QByteArray::fromStdString(esquema.SqlCrearTabla(tabla)));
        for (const std::string& indice : esquema.SqlCrearIndices(tabla)) huella.addData(QByteArray::fromStdString(indice));
    }
    const QString texto = QStringLiteral("%1-%2-%3-%4-%5-%6-%7-%8-v2")
                              .arg(p.suministros)
                              .arg(p.filas)
                              .arg(p.anio)
                              .arg(p.meses)
                              .arg(p.lotesPorSuministro)
                              .arg(p.programas)
                              .arg(p.mesesConInforme)
                              .arg(p.semilla);
    huella.addData(texto.toUtf8());
    return QString::fromLatin1(huella.result().toHex().left(16));
}

// Suma de una columna del IMMA: la cantidad de la fuente y del tipo, en el mes o antes de él.
inline std::string Columna(const char* cantidad, int fuente, const char* cuando)
{
    return std::string("sum(CASE WHEN a.FinId = ") + std::to_string(fuente) + " AND " + cuando + " THEN " + cantidad +
           " ELSE 0 END)";
}

inline void Generar(const QString& ruta, const ParametrosLibro& p)
{
    CrearBaseDatos(ruta);
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    bd->EjecutarGuion("PRAGMA cache_size = -131072;");
    Transaccion transaccion(*bd);

    bd->Ejecutar("INSERT INTO TblGestion (GesId, GesNro, GesDir, GesAct) VALUES (1, ?, '0', 0), (2, ?, '0', 1)",
                 {p.anio - 1, p.anio});
    for (int prg = 1; prg <= p.programas; ++prg)
        bd->Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, ?, ?, 1, 1)",
                     {prg, QStringLiteral("Programa %1").arg(prg), QStringLiteral("PRG%1").arg(prg)});

    std::mt19937 azar(p.semilla);
    {
        Consulta suministro(*bd,
                            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, "
                            "SelSal, SelDis, SelCla, SelAct) VALUES (?, ?, ?, ?, 'TAB', '500 mg', ?, 10, ?, 0, 0, 1)");
        Consulta lote(*bd,
                      "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
                      "VALUES (?, ?, ?, ?, 1, 1, 0)");
        std::uniform_int_distribution<int> meses(6, 36);
        std::uniform_int_distribution<int> centavos(10, 5000);
        for (int sel = 1; sel <= p.suministros; ++sel) {
            const int clase = 1 + (sel % 3);
            suministro.Enlazar({sel, clase, QStringLiteral("S%1").arg(sel, 5, 10, QLatin1Char('0')),
                                QStringLiteral("Suministro %1").arg(sel),
                                QString::number(centavos(azar) / 100.0, 'f', 2), 50});
            suministro.Ejecutar();
            for (int k = 0; k < p.lotesPorSuministro; ++k) {
                const QDate vence = QDate(p.anio, 1, 1).addMonths(meses(azar));
                lote.Enlazar({LoteDe(p, sel, k), QStringLiteral("L%1-%2").arg(sel).arg(k),
                              QDate(vence.year(), vence.month(), vence.daysInMonth()),
                              QString::number(centavos(azar) / 100.0, 'f', 2)});
                lote.Ejecutar();
            }
        }
    }

    // Los índices del libro se hacen al final: cargar sin ellos es mucho más rápido.
    std::vector<std::string> indices;
    {
        Consulta nombres(*bd, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'TblMovimiento'");
        while (nombres.Siguiente()) indices.push_back(nombres.Texto(0).toStdString());
    }
    for (const std::string& indice : indices) bd->EjecutarGuion("DROP INDEX " + indice);

    {
        Consulta fila(*bd,
                      "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                      "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1.00', '1.00', ?, 0, ?, 0)");
        std::uniform_int_distribution<int> suministro(1, p.suministros);
        std::uniform_int_distribution<int> tipo(0, 99);
        std::uniform_int_distribution<int> fuente(0, 9);
        std::uniform_int_distribution<int> programa(1, std::max(1, p.programas));
        std::uniform_int_distribution<int> lote(0, p.lotesPorSuministro - 1);
        std::uniform_int_distribution<int> grande(100, 1000);
        std::uniform_int_distribution<int> chica(1, 100);
        std::vector<qint64> saldos(size_t(p.suministros) + 1, 0);
        const QDate inicio(p.anio, 1, 1);
        const qint64 dias = inicio.daysTo(inicio.addMonths(p.meses));
        int documento = 0;
        for (int i = 0; i < p.filas; ++i) {
            const int sel = suministro(azar);
            const int t = tipo(azar);
            // 15 % entradas, 8 % ajustes positivos, 70 % distribuciones, 7 % ajustes negativos.
            const int clase = t < 15 ? 0 : t < 23 ? 1 : t < 93 ? 2 : 3;
            const int cantidad = clase == 0 ? grande(azar) : chica(azar);
            const int f = fuente(azar);
            const int fin = f < 6 ? 1 : f < 9 ? 2 : 3;
            const int prg = fin == 2 && p.programas > 0 ? programa(azar) : 0;
            saldos[size_t(sel)] += clase < 2 ? cantidad : -cantidad;
            if (i % 20 == 0) ++documento;  // unas veinte líneas por documento
            const int mvs[] = {10, 21, 30, 41};
            fila.Enlazar({i + 1, mvs[clase], sel, fin, prg, clase == 0 ? documento : 0, clase == 1 ? documento : 0,
                          clase == 2 ? documento : 0, clase == 3 ? documento : 0, clase == 0 ? cantidad : 0,
                          clase == 1 ? cantidad : 0, clase == 2 ? cantidad : 0, clase == 3 ? cantidad : 0,
                          qlonglong(saldos[size_t(sel)]), LoteDe(p, sel, lote(azar)),
                          inicio.addDays(qint64(i) * dias / p.filas)});
            fila.Ejecutar();
        }
    }
    for (const std::string& sql : EsquemaVersion12().SqlCrearIndices("TblMovimiento")) bd->EjecutarGuion(sql);

    // Diciembre de la gestión anterior, sin saldos: el libro empieza el año en cero.
    bd->Ejecutar("INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (1, 12, 'diciembre', 1)");
    bd->Ejecutar("INSERT INTO TblIMMA (IMMAId, SelId, IMMASMS, IMMASMP, IMMASMV, IMMARMS, IMMARMP, IMMARMV, "
                 "IMMACMS, IMMACMP, IMMACMV, IMMAAPS, IMMAAPP, IMMAAPV, IMMAANS, IMMAANP, IMMAANV) "
                 "SELECT 1, SelId, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM TblSeleccion WHERE SelId > 0");
    for (int prg = 1; prg <= p.programas; ++prg) {
        bd->Ejecutar("INSERT INTO TblIMMAPs (IMMAPId, PrgId, IMMAPNro, IMMAPMes, GesId) VALUES (?, ?, 12, 'diciembre', 1)",
                     {prg, prg});
        bd->Ejecutar("INSERT INTO TblIMMAP (IMMAPId, SelId, IMMAPSM, IMMAPRM, IMMAPCM, IMMAPAP, IMMAPAN) "
                     "SELECT ?, SelId, 0, 0, 0, 0, 0 FROM TblSeleccion WHERE SelId > 0",
                     {prg});
    }
    // Informes del almacén de cada mes cerrado, sumados del libro como los guardaría el sistema.
    const char* neto = "(a.MovEnt + a.MovPos - a.MovSal - a.MovNeg)";
    for (int mes = 1; mes <= p.mesesConInforme; ++mes) {
        const QDate desde(p.anio, mes, 1);
        const QDate hasta = desde.addMonths(1);
        bd->Ejecutar("INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (?, ?, ?, 2)",
                     {mes + 1, mes, QStringLiteral("mes %1").arg(mes)});
        std::string sql = "INSERT INTO TblIMMA (IMMAId, SelId, IMMASMS, IMMASMP, IMMASMV, IMMARMS, IMMARMP, IMMARMV, "
                          "IMMACMS, IMMACMP, IMMACMV, IMMAAPS, IMMAAPP, IMMAAPV, IMMAANS, IMMAANP, IMMAANV) "
                          "SELECT ?3, a.SelId";
        const char* antes = "a.MovFch < ?1";
        const char* enMes = "a.MovFch >= ?1";
        for (const char* cantidad : {neto, "a.MovEnt", "a.MovSal", "a.MovPos", "a.MovNeg"})
            for (int fin = 1; fin <= 3; ++fin)
                sql += ", " + Columna(cantidad, fin, cantidad == neto ? antes : enMes);
        sql += " FROM TblMovimiento AS a WHERE a.MovFch < ?2 GROUP BY a.SelId";
        bd->Ejecutar(sql, {desde, hasta, mes + 1});
        for (int prg = 1; prg <= p.programas; ++prg) {
            const int id = mes * p.programas + prg;
            bd->Ejecutar("INSERT INTO TblIMMAPs (IMMAPId, PrgId, IMMAPNro, IMMAPMes, GesId) VALUES (?, ?, ?, ?, 2)",
                         {id, prg, mes, QStringLiteral("mes %1").arg(mes)});
            bd->Ejecutar("INSERT INTO TblIMMAP (IMMAPId, SelId, IMMAPSM, IMMAPRM, IMMAPCM, IMMAPAP, IMMAPAN) "
                         "SELECT ?3, a.SelId, "
                         "sum(CASE WHEN a.MovFch < ?1 THEN a.MovEnt + a.MovPos - a.MovSal - a.MovNeg ELSE 0 END), "
                         "sum(CASE WHEN a.MovFch >= ?1 THEN a.MovEnt ELSE 0 END), "
                         "sum(CASE WHEN a.MovFch >= ?1 THEN a.MovSal ELSE 0 END), "
                         "sum(CASE WHEN a.MovFch >= ?1 THEN a.MovPos ELSE 0 END), "
                         "sum(CASE WHEN a.MovFch >= ?1 THEN a.MovNeg ELSE 0 END) "
                         "FROM TblMovimiento AS a WHERE a.FinId = 2 AND a.PrgId = ?4 AND a.MovFch < ?2 "
                         "GROUP BY a.SelId",
                         {desde, hasta, id, prg});
        }
    }
    transaccion.Confirmar();
}

}  // namespace detalle

// La carpeta de programa con la base generada (bdQuma.mdb), creada la primera vez.
inline QString CarpetaLibro(const ParametrosLibro& p = {})
{
    const QString carpeta = QDir(QDir::tempPath()).filePath("quma_bench/libro-" + detalle::Huella(p));
    const QString ruta = QDir(carpeta).filePath(kArchivoBaseDatos);
    if (!QFile::exists(ruta)) {
        QDir().mkpath(carpeta);
        const QString temporal = ruta + ".generando";
        QFile::remove(temporal);
        std::fprintf(stderr, "Generando %d filas del libro en %s ...\n", p.filas, qPrintable(carpeta));
        detalle::Generar(temporal, p);
        QFile::rename(temporal, ruta);
    }
    return carpeta;
}

}  // namespace generador
