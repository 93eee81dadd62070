#pragma once

// Datos de escala nacional para los bancos de medida: una base de la versión 12 con un
// libro de movimientos de un año, sus lotes, los suministros elegidos y los informes
// mensuales del almacén (IMMA e IMMA por programa) sacados del mismo libro.
//
// La base generada se guarda en la carpeta temporal con un nombre que depende de los
// parámetros y del esquema, y se reusa mientras ninguno cambie: generar un millón de
// filas cifradas toma su tiempo. Los bancos sólo la leen.
//
// En el tamaño mínimo de los bancos (TamanoBanco.h) cada conjunto sale reducido (Minimo).

#include "database/ActualizarEsquema.h"
#include "database/ArchivosBaseDatos.h"
#include "database/CrearBaseDatos.h"
#include "database/Esquema.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"

#include "TamanoBanco.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QString>
#include <QVariantList>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace generador {

struct ParametrosLibro {
    int suministros = 2000;
    int filas = 1'000'000;
    int anio = 2021;  // la gestión del libro
    int meses = 12;   // meses con movimientos, desde enero
    int lotesPorSuministro = 5;
    int programas = 4;         // programas de la fuente 2
    int mesesConInforme = 11;  // IMMA guardados (de enero en adelante)
    unsigned semilla = 20210101;
    // Filas seguidas del libro que comparten el número de documento (cada clase de
    // documento toma las suyas): 50 da unos 20.000 documentos de cada clase en 1.000.000.
    int lineasPorDocumento = 20;
};

// Los parámetros tal cual o, en el tamaño mínimo, con pocas filas (aplicarlo dos veces no
// cambia nada).
inline ParametrosLibro Minimo(ParametrosLibro p)
{
    p.filas = Tamano(p.filas, 20'000);
    return p;
}

// Clave del lote k (0 ...) del suministro.
inline int LoteDe(const ParametrosLibro& p, int selId, int k) { return (selId - 1) * p.lotesPorSuministro + k + 1; }

namespace detalle {

// El archivo de un conjunto de datos, generado sólo si falta: en un temporal al lado
// (partiendo de una copia de `base`, si se da) que se renombra cuando está completo, así
// un banco cortado a medias no deja un archivo que los siguientes tomarían por bueno.
// Los bancos que corren a la vez (las pruebas) lo generan una sola vez: el primero toma el
// candado y los demás lo esperan.
template <typename Generador>
void GenerarSiFalta(const QString& ruta, const QString& base, const QString& aviso, Generador generar)
{
    if (QFile::exists(ruta)) return;
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QLockFile candado(ruta + ".candado");
    candado.setStaleLockTime(0);
    candado.lock();
    if (QFile::exists(ruta)) return;
    const QString temporal = ruta + ".generando";
    QFile::remove(temporal);
    if (!base.isEmpty()) QFile::copy(base, temporal);
    std::fprintf(stderr, "%s\n", qPrintable(aviso));
    generar(temporal);
    QFile::rename(temporal, ruta);
}

inline QString Huella(const ParametrosLibro& p)
{
    // El esquema entra en la huella: otro índice u otra tabla genera otra base.
    QCryptographicHash huella(QCryptographicHash::Sha1);
    const Esquema& esquema = EsquemaVersion12();
    for (const char* tabla : esquema.Tablas()) {
        huella.addData(QByteArray::fromStdString(esquema.SqlCrearTabla(tabla)));
        for (const std::string& indice : esquema.SqlCrearIndices(tabla))
            huella.addData(QByteArray::fromStdString(indice));
    }
    const QString texto = QStringLiteral("%1-%2-%3-%4-%5-%6-%7-%8-%9-v5")
                              .arg(p.suministros)
                              .arg(p.filas)
                              .arg(p.anio)
                              .arg(p.meses)
                              .arg(p.lotesPorSuministro)
                              .arg(p.programas)
                              .arg(p.mesesConInforme)
                              .arg(p.semilla)
                              .arg(p.lineasPorDocumento);
    huella.addData(texto.toUtf8());
    return QString::fromLatin1(huella.result().toHex().left(16));
}

// Suma de una columna del IMMA: la cantidad de la fuente y del tipo, en el mes o antes de él.
inline std::string Columna(const char* cantidad, int fuente, const char* cuando)
{
    return std::string("sum(CASE WHEN a.FinId = ") + std::to_string(fuente) + " AND " + cuando + " THEN " + cantidad +
           " ELSE 0 END)";
}

// Las cabeceras de los documentos del libro (entradas, ajustes positivos y negativos) con
// sus proveedores, receptores y representantes, y las fuentes y los tipos que usan sus
// filas: lo que unen las listas de documentos guardados.
inline void AgregarCabecerasDocumentos(BaseDatos& bd)
{
    bd.Ejecutar(
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUS', 'S'), (2, 'SUMI', 'P'), "
        "(3, 'VENTA', 'V')");
    bd.Ejecutar(
        "INSERT INTO TblMovimientos (MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom) VALUES "
        "(21, 'Donación', 'DON', 2, 'Ajuste Positivo', 1, 'Entradas'), "
        "(41, 'Vencimiento', 'VEN', 4, 'Ajuste Negativo', 2, 'Salidas')");
    Consulta proveedor(bd,
                       "INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, "
                       "ProTip) VALUES (?, ?, '0', '0', '0', '0', 1, 1, 1)");
    Consulta receptor(bd,
                      "INSERT INTO TblReceptores (RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct) "
                      "VALUES (?, ?, '0', '0', '0', '0', 1, 1)");
    Consulta representante(bd,
                           "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) "
                           "VALUES (?, ?, ?, ?, 1, 1)");
    for (int i = 1; i <= 100; ++i) {
        proveedor.Enlazar({i, QStringLiteral("PROVEEDOR %1").arg(i)});
        proveedor.Ejecutar();
        receptor.Enlazar({i, QStringLiteral("RECEPTOR %1").arg(i)});
        receptor.Ejecutar();
        // Uno de cada diez sin segundo apellido.
        representante.Enlazar({i, QStringLiteral("NOMBRE%1").arg(i), QStringLiteral("APELLIDO%1").arg(i % 17),
                               i % 10 == 0 ? QVariant() : QVariant(QStringLiteral("MATERNO%1").arg(i % 13))});
        representante.Ejecutar();
    }
    bd.Ejecutar(
        "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) SELECT DISTINCT EntId, EntId % 100 + 1, "
        "EntId % 97 + 1, 'FAC-' || EntId, 0 FROM TblMovimiento WHERE EntId > 0");
    bd.Ejecutar(
        "INSERT INTO TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) SELECT DISTINCT PosId, PosId % 100 + 1, "
        "PosId % 97 + 1, 'DON-' || PosId, 0 FROM TblMovimiento WHERE PosId > 0");
    bd.Ejecutar(
        "INSERT INTO TblNegativos (NegId, RecId, RepId, ObsId) SELECT DISTINCT NegId, NegId % 100 + 1, "
        "NegId % 97 + 1, 0 FROM TblMovimiento WHERE NegId > 0");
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
        std::vector<qint64> saldosLotes(size_t(p.suministros) * size_t(p.lotesPorSuministro) + 1, 0);
        const QDate inicio(p.anio, 1, 1);
        const qint64 dias = inicio.daysTo(inicio.addMonths(p.meses));
        // Como los guarda el sistema: las filas de un documento llevan su clase, fuente,
        // programa y fecha.
        int documento = 0;
        int clase = 0, fin = 1, prg = 0;
        QDate fecha;
        for (int i = 0; i < p.filas; ++i) {
            if (i % p.lineasPorDocumento == 0) {
                ++documento;
                const int t = tipo(azar);
                // 15 % entradas, 8 % ajustes positivos, 70 % distribuciones, 7 % ajustes negativos.
                clase = t < 15 ? 0 : t < 23 ? 1 : t < 93 ? 2 : 3;
                const int f = fuente(azar);
                fin = f < 6 ? 1 : f < 9 ? 2 : 3;
                prg = fin == 2 && p.programas > 0 ? programa(azar) : 0;
                fecha = inicio.addDays(qint64(i) * dias / p.filas);
            }
            const int sel = suministro(azar);
            int cantidad = clase == 0 ? grande(azar) : chica(azar);
            const int lotId = LoteDe(p, sel, lote(azar));
            // Como el sistema, que no deja salir de un lote más de lo que tiene (de cualquier
            // fuente): ningún lote queda en negativo.
            if (clase >= 2) cantidad = int(std::min<qint64>(cantidad, saldosLotes[size_t(lotId)]));
            saldosLotes[size_t(lotId)] += clase < 2 ? cantidad : -cantidad;
            saldos[size_t(sel)] += clase < 2 ? cantidad : -cantidad;
            const int mvs[] = {10, 21, 30, 41};
            fila.Enlazar({i + 1, mvs[clase], sel, fin, prg, clase == 0 ? documento : 0, clase == 1 ? documento : 0,
                          clase == 2 ? documento : 0, clase == 3 ? documento : 0, clase == 0 ? cantidad : 0,
                          clase == 1 ? cantidad : 0, clase == 2 ? cantidad : 0, clase == 3 ? cantidad : 0,
                          qlonglong(saldos[size_t(sel)]), lotId, fecha});
            fila.Ejecutar();
        }
    }
    for (const std::string& sql : EsquemaVersion12().SqlCrearIndices("TblMovimiento")) bd->EjecutarGuion(sql);
    AgregarCabecerasDocumentos(*bd);

    // Diciembre de la gestión anterior, sin saldos: el libro empieza el año en cero.
    bd->Ejecutar("INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (1, 12, 'diciembre', 1)");
    bd->Ejecutar(
        "INSERT INTO TblIMMA (IMMAId, SelId, IMMASMS, IMMASMP, IMMASMV, IMMARMS, IMMARMP, IMMARMV, "
        "IMMACMS, IMMACMP, IMMACMV, IMMAAPS, IMMAAPP, IMMAAPV, IMMAANS, IMMAANP, IMMAANV) "
        "SELECT 1, SelId, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM TblSeleccion WHERE SelId > 0");
    for (int prg = 1; prg <= p.programas; ++prg) {
        bd->Ejecutar(
            "INSERT INTO TblIMMAPs (IMMAPId, PrgId, IMMAPNro, IMMAPMes, GesId) VALUES (?, ?, 12, 'diciembre', 1)",
            {prg, prg});
        bd->Ejecutar(
            "INSERT INTO TblIMMAP (IMMAPId, SelId, IMMAPSM, IMMAPRM, IMMAPCM, IMMAPAP, IMMAPAN) "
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
        std::string sql =
            "INSERT INTO TblIMMA (IMMAId, SelId, IMMASMS, IMMASMP, IMMASMV, IMMARMS, IMMARMP, IMMARMV, "
            "IMMACMS, IMMACMP, IMMACMV, IMMAAPS, IMMAAPP, IMMAAPV, IMMAANS, IMMAANP, IMMAANV) "
            "SELECT ?3, a.SelId";
        const char* antes = "a.MovFch < ?1";
        const char* enMes = "a.MovFch >= ?1";
        for (const char* cantidad : {neto, "a.MovEnt", "a.MovSal", "a.MovPos", "a.MovNeg"})
            for (int fin = 1; fin <= 3; ++fin) sql += ", " + Columna(cantidad, fin, cantidad == neto ? antes : enMes);
        sql += " FROM TblMovimiento AS a WHERE a.MovFch < ?2 GROUP BY a.SelId";
        bd->Ejecutar(sql, {desde, hasta, mes + 1});
        for (int prg = 1; prg <= p.programas; ++prg) {
            const int id = mes * p.programas + prg;
            bd->Ejecutar("INSERT INTO TblIMMAPs (IMMAPId, PrgId, IMMAPNro, IMMAPMes, GesId) VALUES (?, ?, ?, ?, 2)",
                         {id, prg, mes, QStringLiteral("mes %1").arg(mes)});
            bd->Ejecutar(
                "INSERT INTO TblIMMAP (IMMAPId, SelId, IMMAPSM, IMMAPRM, IMMAPCM, IMMAPAP, IMMAPAN) "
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
inline QString CarpetaLibro(const ParametrosLibro& pedido = {})
{
    const ParametrosLibro p = Minimo(pedido);
    const QString carpeta = QDir(QDir::tempPath()).filePath("quma_bench/libro-" + detalle::Huella(p));
    const QString ruta = QDir(carpeta).filePath(kArchivoBaseDatos);
    detalle::GenerarSiFalta(ruta, QString(),
                            QStringLiteral("Generando %1 filas del libro en %2 ...").arg(p.filas).arg(carpeta),
                            [&](const QString& temporal) { detalle::Generar(temporal, p); });
    return carpeta;
}

// --- El libro con un año de pedidos trimestrales consolidados ---

namespace detalle {

// Los cuatro CPTC de la gestión del libro con una línea por suministro: consumos de los
// tres meses por fuente, algunos en cero (no cuentan en el promedio) y algunos suministros
// sin consumo alguno.
inline void AgregarConsumosCPTC(const QString& ruta, const ParametrosLibro& p)
{
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    Transaccion transaccion(*bd);
    const int gestion = bd->Valor("SELECT GesId FROM TblGestion WHERE GesNro = ?", {p.anio}).toInt();
    const char* trimestres = "WITH RECURSIVE t(tri) AS (SELECT 1 UNION ALL SELECT tri + 1 FROM t WHERE tri < 4) ";
    bd->Ejecutar(std::string(trimestres) +
                     "INSERT INTO TblCPTCs (CPTCId, CPTCNro, CPTCTri, CPTCReg, CPTCRep, CPTCCon, CPTCMax, CPTCMin, "
                     "GesId) SELECT tri, tri, 'trimestre ' || tri, 1, 1, 1, '4.5', '1.5', ? FROM t",
                 {gestion});
    bd->Ejecutar(
        "INSERT INTO TblCPTC (CPTCId, SelId, CPTCCS1, CPTCCS2, CPTCCS3, CPTCCP1, CPTCCP2, CPTCCP3, CPTCCV1, "
        "CPTCCV2, CPTCCV3) SELECT h.CPTCId, s.SelId, (h.CPTCId * 7 + s.SelId) % 300, s.SelId % 120, "
        "(s.SelId + h.CPTCId) % 90, s.SelId % 40, 0, h.CPTCId % 3, 0, s.SelId % 11, 0 "
        "FROM TblCPTCs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0 AND s.SelId % 50 <> 0");
    transaccion.Confirmar();
}

}  // namespace detalle

// La carpeta del libro con los CPTC de su gestión, creada la primera vez a partir de la del
// libro.
inline QString CarpetaLibroConsumos(const ParametrosLibro& p = {})
{
    const QString libro = CarpetaLibro(p);
    const QString carpeta = libro + QStringLiteral("-cptc-v1");
    const QString ruta = QDir(carpeta).filePath(kArchivoBaseDatos);
    detalle::GenerarSiFalta(ruta, QDir(libro).filePath(kArchivoBaseDatos),
                            QStringLiteral("Agregando un año de CPTC en %1 ...").arg(carpeta),
                            [&](const QString& temporal) { detalle::AgregarConsumosCPTC(temporal, p); });
    return carpeta;
}

// --- Archivos de consolidación (*.con) de escala nacional ---

// El de una instalación de este sistema que consolidó sus puntos durante un año: los IMM de
// cada punto y mes, y sus propios consolidados (IMMC, IMMCP, IFVC, RAAC, CPTC), reportados,
// supervisiones con respuestas y monitoreo.
struct ParametrosConsolidacionQuma {
    int puntos = 500;
    int suministros = 2000;      // esenciales (clases 1 a 3)
    int noEsenciales = 500;      // clases 4 a 6
    int lineasPorImm = 200;      // líneas del IMM de cada punto y mes
    int lotesPorSuministro = 3;  // lotes del IFVC de cada mes
    int prestaciones = 300;      // por fuente
    int programas = 4;
    int anio = 2021;
    unsigned semilla = 20210202;
};

// El de DUVOR: un año de dispensaciones y un libro de movimientos.
struct ParametrosConsolidacionDuvor {
    int suministros = 2000;
    int filas = 1'000'000;  // movimientos del libro
    int lotesPorSuministro = 5;
    int dispensaciones = 120'000;  // documentos del año, con una prestación cada uno
    int prestaciones = 300;
    int programas = 4;  // de clase 3
    int trazadores = 50;
    int anio = 2021;
    unsigned semilla = 20210303;
};

inline ParametrosConsolidacionQuma Minimo(ParametrosConsolidacionQuma p)
{
    p.puntos = Tamano(p.puntos, 10);
    p.prestaciones = Tamano(p.prestaciones, 30);
    return p;
}

inline ParametrosConsolidacionDuvor Minimo(ParametrosConsolidacionDuvor p)
{
    p.filas = Tamano(p.filas, 20'000);
    p.dispensaciones = Tamano(p.dispensaciones, 2'400);
    p.prestaciones = Tamano(p.prestaciones, 30);
    return p;
}

namespace detalle {

inline QString HuellaEsquema(const Esquema& esquema, const QString& parametros)
{
    QCryptographicHash huella(QCryptographicHash::Sha1);
    for (const char* tabla : esquema.Tablas()) huella.addData(QByteArray::fromStdString(esquema.SqlCrearTabla(tabla)));
    huella.addData(parametros.toUtf8());
    return QString::fromLatin1(huella.result().toHex().left(16));
}

// Una sentencia preparada que se repite con otros valores.
struct Fila {
    Consulta consulta;
    Fila(BaseDatos& bd, std::string_view sql) : consulta(bd, sql) {}
    void operator()(const QVariantList& valores)
    {
        consulta.Enlazar(valores);
        consulta.Ejecutar();
    }
};

inline QString CodigoSuministro(int selId) { return QStringLiteral("S%1").arg(selId, 5, 10, QLatin1Char('0')); }

inline void GenerarConsolidacionQuma(const QString& ruta, const ParametrosConsolidacionQuma& p)
{
    auto bd = CrearArchivoConsolidacion(ruta, OrigenConsolidacion::Quma);
    bd->EjecutarGuion("PRAGMA cache_size = -131072;");
    Transaccion transaccion(*bd);
    std::mt19937 azar(p.semilla);
    std::uniform_int_distribution<int> cantidad(0, 500);
    const auto mesTexto = [](int mes) { return QStringLiteral("mes %1").arg(mes); };
    bd->Ejecutar("INSERT INTO TblAdministrativos (AdmCod, AdmNiv, AdmUlt, AdmHra) VALUES ('RED-01', 2, ?, '08:00:00')",
                 {QDate(p.anio, 12, 31)});
    bd->Ejecutar("INSERT INTO TblGestion (GesId, GesNro) VALUES (1, ?)", {p.anio});
    bd->Ejecutar("INSERT INTO TblUsuarios (UsuId, DsrId) VALUES (1, 1)");
    bd->Ejecutar(
        "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, CarId, DsrCel, "
        "DsrCor) VALUES (1, 'JUAN', 'PEREZ', 'ROJAS', '1234567', 'LP', 1, 1, '7000000', 'j@p.bo')");
    bd->Ejecutar(
        "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm, ResIde, DepCod, PrfId, CarId, ResCel, "
        "ResCor) VALUES (1, 'ROSA', 'MAMANI', 'QUISPE', '7654321', 'LP', 1, 1, '7111111', 'r@m.bo')");
    for (int prg = 1; prg <= p.programas; ++prg)
        bd->Ejecutar("INSERT INTO TblProgramas (PrgId, PrgTip) VALUES (?, 3)", {prg});
    // Las fuentes de los RAAC.
    bd->Ejecutar(
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUS', 'S'), (2, 'SUMI', 'P'), "
        "(3, 'VENTA', 'V')");
    {
        Fila punto(*bd, "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunAct) VALUES (?, 1, ?, ?, 1)");
        Fila representante(*bd,
                           "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, PrfId, "
                           "CarId, RepCel, RepCor, RepSts, RepAct) VALUES (?, ?, 'APE', 'APM', ?, 'LP', 1, 1, "
                           "'7', 'x@y.bo', 1, 1)");
        for (int pun = 0; pun <= p.puntos; ++pun) {
            punto({pun, QStringLiteral("PI-%1").arg(pun), QStringLiteral("Punto %1").arg(pun)});
            representante({pun + 1, QStringLiteral("Persona %1").arg(pun), QString::number(9'000'000 + pun)});
        }
    }
    const int total = p.suministros + p.noEsenciales;
    {
        Fila suministro(*bd,
                        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) "
                        "VALUES (?, ?, ?, ?, 'TAB', '500 mg', 1)");
        for (int sel = 1; sel <= total; ++sel)
            suministro({sel, sel <= p.suministros ? 1 + sel % 3 : 4 + sel % 3,
                        sel <= p.suministros ? CodigoSuministro(sel) : QStringLiteral("OX%1").arg(sel),
                        QStringLiteral("Suministro %1").arg(sel)});
        // Las prestaciones de cada una de las tres fuentes, como las nombran sus RAA.
        Fila prestacion(*bd,
                        "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) "
                        "VALUES (?, ?, ?, ?, 0, 1)");
        for (int fin = 1; fin <= 3; ++fin)
            for (int pre = 1; pre <= p.prestaciones; ++pre)
                prestacion({(fin - 1) * p.prestaciones + pre, QStringLiteral("P%1").arg(pre),
                            QStringLiteral("Prestación %1").arg(pre), fin});
    }
    // Los IMM de cada punto y mes.
    {
        Fila encabezado(*bd,
                        "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, "
                        "RepId) VALUES (?, ?, ?, ?, ?, 1, 1, 1, 'Archivo de Consolidación', ?)");
        std::string sql =
            "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, "
            "IMMCMP, IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) VALUES (?, ?";
        for (int i = 0; i < 15; ++i) sql += ", ?";
        Fila linea(*bd, sql + ")");
        std::uniform_int_distribution<int> inicio(1, std::max(1, total - p.lineasPorImm));
        int id = 0;
        for (int pun = 1; pun <= p.puntos; ++pun)
            for (int mes = 1; mes <= 12; ++mes) {
                encabezado({++id, pun, mes, mesTexto(mes), p.anio, pun + 1});
                const int primero = inicio(azar);
                for (int k = 0; k < p.lineasPorImm && primero + k <= total; ++k) {
                    QVariantList valores{id, primero + k};
                    for (int i = 0; i < 15; ++i) valores << cantidad(azar);
                    linea(valores);
                }
            }
    }
    // Los consolidados de cada mes.
    {
        std::string sql =
            "INSERT INTO TblIMMC (IMMCId, SelId, IMMCSMS, IMMCSMP, IMMCSMV, IMMCRMS, IMMCRMP, IMMCRMV, "
            "IMMCCMS, IMMCCMP, IMMCCMV, IMMCAPS, IMMCAPP, IMMCAPV, IMMCANS, IMMCANP, IMMCANV) VALUES (?, ?";
        for (int i = 0; i < 15; ++i) sql += ", ?";
        Fila immc(*bd, sql + ")");
        Fila immcs(*bd,
                   "INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCMes, IMMCReg, IMMCRep, IMMCCon, GesId, UsuId) "
                   "VALUES (?, ?, ?, ?, ?, ?, 1, 1)");
        Fila immcps(*bd, "INSERT INTO TblIMMCPs (IMMCPId, PrgId, IMMCPNro, IMMCPMes, GesId) VALUES (?, ?, ?, ?, 1)");
        Fila immcp(*bd,
                   "INSERT INTO TblIMMCP (IMMCPId, SelId, IMMCPSM, IMMCPRM, IMMCPCM, IMMCPAP, IMMCPAN) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)");
        Fila raacs(*bd,
                   "INSERT INTO TblRAACs (RAACId, FinId, PrgId, RAACNro, RAACMes, RAACReg, RAACRep, RAACCon, "
                   "GesId) VALUES (?, ?, 0, ?, ?, ?, ?, ?, 1)");
        Fila raac(*bd, "INSERT INTO TblRAAC (RAACId, PreId, RAACNro, RAACCos, RAACSum) VALUES (?, ?, ?, '12.50', ?)");
        Fila ifvcs(*bd,
                   "INSERT INTO TblIFVCs (IfvId, IfvNro, IfvMes, IfvReg, IfvRep, IfvCon, GesId) "
                   "VALUES (?, ?, ?, ?, ?, ?, 1)");
        Fila ifvc(*bd,
                  "INSERT INTO TblIFVC (IfvId, SelId, LotNro, LotGen, LotNac, LotVto, LotCos, LotSdo) "
                  "VALUES (?, ?, ?, 1, 0, ?, '3.25', ?)");
        Fila reportado(*bd,
                       "INSERT INTO TblReportados (PunId, InsId, InsCod, RdoTip, RdoNro, RdoMes, RdoGes, RepId, "
                       "RdoFch) VALUES (?, 1, ?, 1, ?, ?, ?, ?, ?)");
        for (int mes = 1; mes <= 12; ++mes) {
            immcs({mes, mes, mesTexto(mes), p.puntos, p.puntos, p.puntos});
            for (int sel = 1; sel <= total; ++sel) {
                QVariantList valores{mes, sel};
                for (int i = 0; i < 15; ++i) valores << cantidad(azar) * 10;
                immc(valores);
            }
            for (int prg = 1; prg <= p.programas; ++prg) {
                const int id = (mes - 1) * p.programas + prg;
                immcps({id, prg, mes, mesTexto(mes)});
                for (int sel = prg; sel <= p.suministros; sel += 10)
                    immcp({id, sel, cantidad(azar), cantidad(azar), cantidad(azar), 0, 0});
            }
            for (int fin = 1; fin <= 3; ++fin) {
                const int id = (mes - 1) * 3 + fin;
                raacs({id, fin, mes, mesTexto(mes), p.puntos, p.puntos, p.puntos});
                for (int pre = 1; pre <= p.prestaciones; ++pre) {
                    const int veces = cantidad(azar);
                    raac({id, (fin - 1) * p.prestaciones + pre, veces, QString::number(veces * 12.5, 'f', 2)});
                }
            }
            ifvcs({mes, mes, mesTexto(mes), p.puntos, p.puntos, p.puntos});
            for (int sel = 1; sel <= total; ++sel)
                for (int k = 0; k < p.lotesPorSuministro; ++k)
                    ifvc({mes, sel, QStringLiteral("L%1-%2").arg(sel).arg(k), QDate(p.anio + 1 + k, 6, 30),
                          cantidad(azar)});
            for (int pun = 1; pun <= p.puntos; ++pun)
                reportado({pun, QStringLiteral("PI-%1").arg(pun), mes, mesTexto(mes), p.anio, pun + 1,
                           QDate(p.anio, mes, 28)});
        }
    }
    // Trimestres: el pedido consolidado, una supervisión por punto con respuestas y monitoreo.
    {
        Fila cptcs(*bd,
                   "INSERT INTO TblCPTCs (CPTCId, CPTCNro, CPTCTri, CPTCReg, CPTCRep, CPTCCon, GesId) "
                   "VALUES (?, ?, ?, ?, ?, ?, 1)");
        Fila cptc(*bd,
                  "INSERT INTO TblCPTC (CPTCId, SelId, CPTCCS1, CPTCCS2, CPTCCS3, CPTCCP1, CPTCCP2, CPTCCP3, "
                  "CPTCCV1, CPTCCV2, CPTCCV3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Fila supervision(*bd,
                         "INSERT INTO TblSupervisiones (SupId, PunId, InsId, InsCod, SupNro, SupTri, SupGes, "
                         "RepId) VALUES (?, ?, 1, ?, ?, ?, ?, ?)");
        Fila respuesta(*bd, "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES (?, ?, 1, 'Si')");
        Fila monitoreo(*bd,
                       "INSERT INTO TblMonitorear (SupId, SumCod, LotNro, LotVto, LotCos, LotSdo, ConPro, ConMes) "
                       "VALUES (?, ?, 'L1', ?, '2.00', ?, ?, ?)");
        int sup = 0;
        for (int trimestre = 1; trimestre <= 4; ++trimestre) {
            const QString nombre = QStringLiteral("Trimestre %1").arg(trimestre);
            cptcs({trimestre, trimestre, nombre, p.puntos, p.puntos, p.puntos});
            for (int sel = 1; sel <= total; ++sel) {
                QVariantList valores{trimestre, sel};
                for (int i = 0; i < 9; ++i) valores << cantidad(azar);
                cptc(valores);
            }
            for (int pun = 0; pun <= p.puntos; ++pun) {
                ++sup;
                supervision({sup, pun, QStringLiteral("PI-%1").arg(pun), trimestre, nombre, p.anio, pun + 1});
                for (int pta = 1; pta <= 20; ++pta) respuesta({sup, QStringLiteral("Q%1").arg(pta)});
                for (int sel = 1; sel <= 30; ++sel)
                    monitoreo({sup, CodigoSuministro(sel), QDate(p.anio + 1, 6, 30), cantidad(azar), cantidad(azar),
                               cantidad(azar)});
            }
        }
    }
    {
        Fila error(*bd,
                   "INSERT INTO TblErrores (ErrId, ErrVen, ErrNom, ErrTip, ErrSis, ErrFch) "
                   "VALUES (?, 'Kardex', ?, 'Error', 'QUMA', ?)");
        for (int i = 1; i <= 120; ++i)
            error({i, QStringLiteral("Error número %1").arg(i), QDate(p.anio, 1 + i % 12, 5)});
    }
    transaccion.Confirmar();
}

inline void GenerarConsolidacionDuvor(const QString& ruta, const ParametrosConsolidacionDuvor& p)
{
    auto bd = CrearArchivoConsolidacion(ruta, OrigenConsolidacion::Duvor);
    bd->EjecutarGuion("PRAGMA cache_size = -131072;");
    Transaccion transaccion(*bd);
    std::mt19937 azar(p.semilla);
    std::uniform_int_distribution<int> cantidad(0, 500);
    bd->Ejecutar("INSERT INTO TblAdministrativos (AdmCod, AdmNiv) VALUES ('EST-01', 1)");
    bd->Ejecutar("INSERT INTO TblGestion (GesId, GesNro) VALUES (1, ?)", {p.anio});
    bd->Ejecutar("INSERT INTO TblUsuarios (UsuId, DsrId) VALUES (1, 1)");
    bd->Ejecutar(
        "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, CarId, DsrCel, "
        "DsrCor) VALUES (1, 'LUIS', 'PEREZ', 'ROJAS', '1234567', 'LP', 1, 1, '7000000', 'l@p.bo')");
    bd->Ejecutar(
        "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm, ResIde, DepCod, PrfId, CarId, ResCel, "
        "ResCor) VALUES (1, 'ROSA', 'MAMANI', 'QUISPE', '7654321', 'LP', 1, 1, '7111111', 'r@m.bo')");
    for (int prg = 1; prg <= p.programas; ++prg)
        bd->Ejecutar("INSERT INTO TblProgramas (PrgId, PrgTip) VALUES (?, 3)", {prg});
    {
        Fila suministro(*bd,
                        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) "
                        "VALUES (?, ?, ?, ?, 'TAB', '500 mg', 1)");
        Fila lote(*bd,
                  "INSERT INTO TblLotes (LotId, LotNro, LotGen, LotNac, LotVto, LotCos) VALUES (?, ?, 1, 0, ?, ?)");
        for (int sel = 1; sel <= p.suministros; ++sel) {
            suministro({sel, 1 + sel % 3, CodigoSuministro(sel), QStringLiteral("Suministro %1").arg(sel)});
            for (int k = 0; k < p.lotesPorSuministro; ++k)
                lote({(sel - 1) * p.lotesPorSuministro + k + 1, QStringLiteral("L%1-%2").arg(sel).arg(k),
                      QDate(p.anio + 1 + k % 3, 1 + k, 28),
                      QString::number(1 + (sel + k) % 90) + QStringLiteral(".50")});
        }
        Fila prestacion(*bd, "INSERT INTO TblPrestacion (PreId, PreCod, FinId, PrgId) VALUES (?, ?, ?, ?)");
        Fila catalogo(*bd, "INSERT INTO TblPrestaciones (PreCod, PreNom, PreCos, FinId, PrgId) VALUES (?, ?, ?, ?, ?)");
        int id = 0;
        for (int prg = 0; prg <= p.programas; ++prg)
            for (int pre = 1; pre <= p.prestaciones; ++pre) {
                const int fin = prg == 0 ? 1 : 2;
                prestacion({++id, QStringLiteral("P%1").arg(pre), fin, prg});
                catalogo({QStringLiteral("P%1").arg(pre), QStringLiteral("Prestación %1").arg(pre), "12.50", fin, prg});
            }
        Fila trazador(*bd, "INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (102, ?)");
        for (int sel = 1; sel <= p.trazadores; ++sel) trazador({CodigoSuministro(sel)});
    }
    const QDate inicio(p.anio, 1, 1);
    const qint64 dias = inicio.daysTo(inicio.addYears(1));
    {
        Fila fila(*bd,
                  "INSERT INTO TblMovimiento (MovId, SelId, LotId, FinId, PrgId, UsuId, MovFch, MovEnt, MovPos, "
                  "MovSal, MovNeg) VALUES (?, ?, ?, ?, ?, 1, ?, ?, 0, ?, 0)");
        std::uniform_int_distribution<int> suministro(1, p.suministros);
        std::uniform_int_distribution<int> lote(0, p.lotesPorSuministro - 1);
        std::uniform_int_distribution<int> tipo(0, 9);
        std::uniform_int_distribution<int> programa(1, std::max(1, p.programas));
        for (int i = 0; i < p.filas; ++i) {
            const int sel = suministro(azar);
            const bool entrada = tipo(azar) < 2;
            const int fin = tipo(azar) < 7 ? 1 : 2;
            fila({i + 1, sel, (sel - 1) * p.lotesPorSuministro + lote(azar) + 1, fin, fin == 2 ? programa(azar) : 0,
                  inicio.addDays(qint64(i) * dias / p.filas), entrada ? cantidad(azar) * 4 : 0,
                  entrada ? 0 : cantidad(azar) / 10});
        }
    }
    {
        Fila salida(*bd, "INSERT INTO TblSalidas (SalId, SalTip, FinId, PrgId, SalFch) VALUES (?, ?, ?, ?, ?)");
        Fila relacion(*bd, "INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) VALUES (?, ?, ?, ?)");
        std::uniform_int_distribution<int> clase(0, 8);
        std::uniform_int_distribution<int> prestacion(1, p.prestaciones);
        std::uniform_int_distribution<int> programa(0, p.programas);
        for (int i = 1; i <= p.dispensaciones; ++i) {
            const int prg = programa(azar);
            const int veces = 1 + cantidad(azar) % 3;
            salida({i, clase(azar), prg == 0 ? 1 : 2, prg, inicio.addDays(qint64(i) * dias / p.dispensaciones)});
            relacion({i, prg * p.prestaciones + prestacion(azar), veces, QString::number(veces * 12.5, 'f', 2)});
        }
    }
    {
        std::string sql =
            "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, "
            "IMMCMP, IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) VALUES (?, ?";
        for (int i = 0; i < 15; ++i) sql += ", ?";
        Fila imm(*bd, sql + ")");
        Fila imms(*bd, "INSERT INTO TblIMMs (IMMId, GesId, IMMNro) VALUES (?, 1, ?)");
        Fila imps(*bd, "INSERT INTO TblIMPs (IMPId, GesId, PrgId, IMPNro) VALUES (?, 1, ?, ?)");
        Fila imp(*bd,
                 "INSERT INTO TblIMP (IMPId, SelId, IMPSM, IMPRM, IMPCM, IMPAP, IMPAN) VALUES (?, ?, ?, ?, ?, 0, 0)");
        for (int mes = 1; mes <= 12; ++mes) {
            imms({mes, mes});
            for (int sel = 1; sel <= p.suministros; ++sel) {
                QVariantList valores{mes, sel};
                for (int i = 0; i < 15; ++i) valores << cantidad(azar);
                imm(valores);
            }
            for (int prg = 1; prg <= p.programas; ++prg) {
                const int id = (mes - 1) * p.programas + prg;
                imps({id, prg, mes});
                for (int sel = prg; sel <= p.suministros; sel += 10)
                    imp({id, sel, cantidad(azar), cantidad(azar), cantidad(azar)});
            }
        }
    }
    {
        Fila cpts(*bd, "INSERT INTO TblCPTs (CPTId, CPTNro, GesId) VALUES (?, ?, 1)");
        Fila cpt(*bd,
                 "INSERT INTO TblCPT (CPTId, SelId, CPTCS1, CPTCP1, CPTCV1, CPTCS2, CPTCP2, CPTCV2, CPTCS3, CPTCP3, "
                 "CPTCV3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Fila supervision(*bd,
                         "INSERT INTO TblSupervisiones (SupId, GesId, DsrId, SupNro, SupTri) VALUES (?, 1, 1, ?, ?)");
        Fila respuesta(*bd, "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES (?, ?, 1, 'Si')");
        for (int trimestre = 1; trimestre <= 4; ++trimestre) {
            cpts({trimestre, trimestre});
            for (int sel = 1; sel <= p.suministros; ++sel) {
                QVariantList valores{trimestre, sel};
                for (int i = 0; i < 9; ++i) valores << cantidad(azar);
                cpt(valores);
            }
            supervision({trimestre, trimestre, QStringLiteral("Trimestre %1").arg(trimestre)});
            for (int pta = 1; pta <= 20; ++pta) respuesta({trimestre, QStringLiteral("Q%1").arg(pta)});
        }
    }
    {
        Fila error(*bd,
                   "INSERT INTO TblErrores (ErrVen, ErrNom, ErrTip, ErrSis, ErrFch) "
                   "VALUES ('Kardex', ?, 'Error', 'DUVOR', ?)");
        for (int i = 1; i <= 120; ++i) error({QStringLiteral("Error número %1").arg(i), QDate(p.anio, 1 + i % 12, 5)});
    }
    // Los índices de los archivos DUVOR son los del esquema; el libro se agrupa por lote.
    transaccion.Confirmar();
}

// Genera el archivo la primera vez y lo guarda con un nombre que depende de los parámetros.
template <typename Generador>
QString ArchivoEnCache(const QString& nombre, const QString& huella, Generador generar)
{
    const QString carpeta = QDir(QDir::tempPath()).filePath("quma_bench/" + nombre + "-" + huella);
    const QString ruta = QDir(carpeta).filePath(nombre + ".con");
    GenerarSiFalta(ruta, QString(), QStringLiteral("Generando %1 ...").arg(ruta), generar);
    return ruta;
}

}  // namespace detalle

inline QString ArchivoConsolidacionQuma(const ParametrosConsolidacionQuma& pedido = {})
{
    const ParametrosConsolidacionQuma p = Minimo(pedido);
    const QString parametros = QStringLiteral("%1-%2-%3-%4-%5-%6-%7-%8-%9-v3")
                                   .arg(p.puntos)
                                   .arg(p.suministros)
                                   .arg(p.noEsenciales)
                                   .arg(p.lineasPorImm)
                                   .arg(p.lotesPorSuministro)
                                   .arg(p.prestaciones)
                                   .arg(p.programas)
                                   .arg(p.anio)
                                   .arg(p.semilla);
    return detalle::ArchivoEnCache(QStringLiteral("consolidacion-quma"),
                                   detalle::HuellaEsquema(EsquemaVersion12(), parametros),
                                   [&](const QString& ruta) { detalle::GenerarConsolidacionQuma(ruta, p); });
}

inline QString ArchivoConsolidacionDuvor(const ParametrosConsolidacionDuvor& pedido = {})
{
    const ParametrosConsolidacionDuvor p = Minimo(pedido);
    const QString parametros = QStringLiteral("%1-%2-%3-%4-%5-%6-%7-%8-%9-v1")
                                   .arg(p.suministros)
                                   .arg(p.filas)
                                   .arg(p.lotesPorSuministro)
                                   .arg(p.dispensaciones)
                                   .arg(p.prestaciones)
                                   .arg(p.programas)
                                   .arg(p.trazadores)
                                   .arg(p.anio)
                                   .arg(p.semilla);
    return detalle::ArchivoEnCache(QStringLiteral("consolidacion-duvor"),
                                   detalle::HuellaEsquema(EsquemaConsolidacionDuvor(), parametros),
                                   [&](const QString& ruta) { detalle::GenerarConsolidacionDuvor(ruta, p); });
}

// --- La carpeta de programa de un consolidador nacional ---

// El libro de arriba (con sus IMMA) más los reportes de sus puntos de información: 500
// puntos activos y elegidos además del almacén (punto 0), y de cada uno un año de IMM,
// IMMP (por programa) e IFV (un lote por suministro), RAA por fuente y mes, CPT y CPTP por
// trimestre. Los IMM llevan todos los suministros del libro; los IMMP, los de su programa.
struct ParametrosNacional {
    ParametrosLibro libro;
    int puntos = 500;
    int meses = 12;          // meses reportados, desde enero
    int prestaciones = 300;  // líneas de cada RAA
};

// El libro queda para CarpetaLibro, que lo reduce.
inline ParametrosNacional Minimo(ParametrosNacional p)
{
    p.puntos = Tamano(p.puntos, 10);
    p.prestaciones = Tamano(p.prestaciones, 30);
    return p;
}

namespace detalle {

// Lo que la supervisión automática lee de los catálogos: sus preguntas (conteos físicos de
// suministros nombrados y sorteados, preguntas logísticas de número y de opciones de las
// tres unidades), las opciones de respuesta y las listas de monitoreo 101, 102 y 104.
inline void AgregarReferenciaSupervision(BaseDatos& bd)
{
    Consulta pregunta(bd,
                      "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip, PtaCla) "
                      "VALUES (?, ?, 1, ?, ?, ?, ?, 0)");
    int id = 0;
    const auto agregar = [&](const QString& codigo, const QString& texto, int unidad, int tipo) {
        ++id;
        pregunta.Enlazar({id, codigo, id, texto, unidad, tipo});
        pregunta.Ejecutar();
    };
    for (int i = 1; i <= 10; ++i)
        agregar(QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0')),
                i % 2 ? QStringLiteral("S%1").arg(i * 150, 5, 10, QLatin1Char('0')) : QStringLiteral("Suministro"), 1,
                3);
    for (int unidad = 2; unidad <= 3; ++unidad)
        for (int i = 1; i <= 20; ++i)
            agregar(QStringLiteral("L%1%2").arg(unidad).arg(i, 2, 10, QLatin1Char('0')),
                    QStringLiteral("Pregunta logística %1 de la unidad %2").arg(i).arg(unidad), unidad,
                    i % 3 ? 1 : 4 + i % 2);
    bd.Ejecutar(
        "INSERT INTO TblRespuestas (RtaId, RtaTip, RtaOpc) VALUES (4001, 4, 'Sí'), (4002, 4, 'No'), "
        "(5001, 5, 'Siempre'), (5002, 5, 'A veces'), (5003, 5, 'Nunca')");
    // Cada lista con uno de cada cuarenta suministros del libro.
    for (int lista : {101, 102, 104})
        bd.Ejecutar(
            "INSERT INTO TblMonitoreo (MonId, MonCod) SELECT ?, a.SelCod FROM TblSeleccion AS a "
            "WHERE a.SelId > 0 AND a.SelId % 40 = ? % 40",
            {lista, lista});
}

// Las consolidaciones guardadas de la gestión: IMMC de enero a octubre con su parte por
// programa y su IFVC (un lote por fila de TblLotes), RAAC de enero a junio por fuente (la 2
// por programa) y CPTC de los trimestres 1 y 2 con su parte por programa. Quedan libres los
// períodos que guardan los bancos de la consolidación (noviembre, julio, el trimestre 3).
inline void AgregarConsolidacionesGuardadas(BaseDatos& bd, const ParametrosNacional& p)
{
    const int gestion = bd.Valor("SELECT GesId FROM TblGestion WHERE GesNro = ?", {p.libro.anio}).toInt();
    const int registrados = p.puntos + 1;
    const QString meses = QStringLiteral(
        "WITH RECURSIVE m(mes) AS (SELECT 1 UNION ALL SELECT mes + 1 FROM m "
        "WHERE mes < %1) ");
    const auto enMeses = [&](int hasta, const char* sql) {
        return (meses.arg(hasta) + QString::fromLatin1(sql)).toStdString();
    };
    bd.Ejecutar(enMeses(10,
                        "INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCMes, IMMCReg, IMMCRep, IMMCCon, GesId) "
                        "SELECT mes, mes, 'mes ' || mes, ?, ?, ?, ? FROM m"),
                {registrados, registrados, registrados, gestion});
    bd.Ejecutar(
        "INSERT INTO TblIMMC (IMMCId, SelId, IMMCSMS, IMMCSMP, IMMCSMV, IMMCRMS, IMMCRMP, IMMCRMV, IMMCCMS, "
        "IMMCCMP, IMMCCMV, IMMCAPS, IMMCAPP, IMMCAPV, IMMCANS, IMMCANP, IMMCANV) "
        "SELECT h.IMMCId, s.SelId, (h.IMMCId + s.SelId) % 900, s.SelId % 400, s.SelId % 70, s.SelId % 300, "
        "s.SelId % 110, 0, (h.IMMCId * 7 + s.SelId) % 250, s.SelId % 50, 0, (s.SelId % 13 = 0), 0, 0, "
        "(h.IMMCId % 17 = 0), 0, 0 FROM TblIMMCs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0");
    bd.Ejecutar(enMeses(10,
                        "INSERT INTO TblIMMCPs (IMMCPId, PrgId, IMMCPNro, IMMCPMes, IMMCPReg, IMMCPRep, "
                        "IMMCPCon, GesId) SELECT mes * 10 + g.PrgId, g.PrgId, mes, 'mes ' || mes, ?, ?, ?, ? "
                        "FROM m, TblProgramas AS g WHERE g.PrgId > 0"),
                {registrados, registrados, registrados, gestion});
    bd.Ejecutar(
        "INSERT INTO TblIMMCP (IMMCPId, SelId, IMMCPSM, IMMCPRM, IMMCPCM, IMMCPAP, IMMCPAN) "
        "SELECT h.IMMCPId, s.SelId, s.SelId % 200, h.IMMCPId % 90, s.SelId % 40, 0, 0 "
        "FROM TblIMMCPs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0 AND s.SelId % 4 = h.PrgId % 4");
    bd.Ejecutar(enMeses(10,
                        "INSERT INTO TblIFVCs (IfvId, IfvNro, IfvMes, IfvReg, IfvRep, IfvCon, GesId) "
                        "SELECT mes, mes, 'mes ' || mes, ?, ?, ?, ? FROM m"),
                {registrados, registrados, registrados, gestion});
    bd.Ejecutar(
        "INSERT INTO TblIFVC (IfvId, SelId, LotNro, LotGen, LotNac, LotVto, LotCos, LotSdo) "
        "SELECT h.IfvId, (l.LotId - 1) / ? + 1, l.LotNro, l.LotGen, l.LotNac, l.LotVto, l.LotCos, "
        "(h.IfvId + l.LotId) % 600 FROM TblIFVCs AS h CROSS JOIN TblLotes AS l WHERE l.LotId > 0",
        {p.libro.lotesPorSuministro});
    // RAAC: las fuentes 1 y 3 sin programa y la 2 con cada programa.
    bd.Ejecutar(enMeses(6,
                        "INSERT INTO TblRAACs (RAACId, RAACNro, RAACMes, RAACReg, RAACRep, RAACCon, GesId, FinId, "
                        "PrgId) SELECT mes * 100 + f.FinId * 10 + g.PrgId, mes, 'mes ' || mes, "
                        "?, ?, ?, ?, f.FinId, g.PrgId FROM m, TblFinanciamiento AS f, TblProgramas AS g "
                        "WHERE f.FinId BETWEEN 1 AND 3 AND (f.FinId = 2) = (g.PrgId > 0)"),
                {registrados, registrados, registrados, gestion});
    bd.Ejecutar(
        "INSERT INTO TblRAAC (RAACId, PreId, RAACNro, RAACCos, RAACSum) "
        "SELECT h.RAACId, r.PreId, (h.RAACId + r.PreId) % 400, '12.50', '0' "
        "FROM TblRAACs AS h CROSS JOIN TblPrestacion AS r WHERE r.PreId BETWEEN 1 AND ?",
        {p.prestaciones});
    const QString trimestres =
        QStringLiteral("WITH RECURSIVE t(tri) AS (SELECT 1 UNION ALL SELECT tri + 1 FROM t WHERE tri < 2) ");
    bd.Ejecutar((trimestres + QStringLiteral("INSERT INTO TblCPTCs (CPTCId, CPTCNro, CPTCTri, CPTCReg, CPTCRep, "
                                             "CPTCCon, CPTCMax, CPTCMin, GesId) SELECT tri, tri, 'trimestre ' || tri, "
                                             "?, ?, ?, '4.5', '1.5', ? FROM t"))
                    .toStdString(),
                {registrados, registrados, registrados, gestion});
    bd.Ejecutar(
        "INSERT INTO TblCPTC (CPTCId, SelId, CPTCSFPS, CPTCSFPP, CPTCSFPV, CPTCCS1, CPTCCS2, CPTCCS3, CPTCCP1, "
        "CPTCCP2, CPTCCP3, CPTCCV1, CPTCCV2, CPTCCV3, CPTCCPMS, CPTCCPMP, CPTCCPMV, CPTCMED, CPTCCMS, CPTCCMP, "
        "CPTCCMV) SELECT h.CPTCId, s.SelId, (h.CPTCId + s.SelId) % 900, s.SelId % 400, 0, s.SelId % 300, "
        "(h.CPTCId + s.SelId) % 250, s.SelId % 200, s.SelId % 90, 0, 0, 0, 0, 0, 250, 30, 0, '2.5', 750, 90, 0 "
        "FROM TblCPTCs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0");
    bd.Ejecutar((trimestres + QStringLiteral("INSERT INTO TblCPTCPs (CPTCPId, PrgId, CPTCPNro, CPTCPTri, CPTCPReg, "
                                             "CPTCPRep, CPTCPCon, CPTCPMax, CPTCPMin, GesId) SELECT tri * 10 + "
                                             "g.PrgId, g.PrgId, tri, 'trimestre ' || tri, ?, ?, ?, '4.5', '1.5', ? "
                                             "FROM t, TblProgramas AS g WHERE g.PrgId > 0"))
                    .toStdString(),
                {registrados, registrados, registrados, gestion});
    bd.Ejecutar(
        "INSERT INTO TblCPTCP (CPTCPId, SelId, CPTCPSFP, CPTCPCP1, CPTCPCP2, CPTCPCP3, CPTCPCPM, CPTCPMED, "
        "CPTCPCMP) SELECT h.CPTCPId, s.SelId, s.SelId % 200, h.CPTCPId % 90, s.SelId % 40, 0, 40, '1.5', 120 "
        "FROM TblCPTCPs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0 AND s.SelId % 4 = h.PrgId % 4");
}

inline void GenerarNacional(const QString& ruta, const ParametrosNacional& p)
{
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    bd->EjecutarGuion("PRAGMA cache_size = -262144;");
    Transaccion transaccion(*bd);
    const int anio = p.libro.anio;
    bd->Ejecutar("DELETE FROM TblPuntos");
    bd->Ejecutar(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO TblPuntos (PunId, PunCod, PunNom, PunCla, PunSts, PunAct) "
        "SELECT i, 'P' || i, 'Punto ' || i, 'C.S.', 1, 1 FROM n",
        {p.puntos});
    // La base nueva ya trae la prestación 0 ("ninguna"): cuentan las demás.
    if (bd->Valor("SELECT count(*) FROM TblPrestacion WHERE PreId > 0").toInt() == 0)
        bd->Ejecutar(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
            "SELECT i, 'PRE' || i, 'Prestación ' || i, 1 + i % 2, 0, 1, 1 FROM n",
            {p.prestaciones});
    // Las líneas de cada encabezado van juntas, como las escribe una importación (CROSS JOIN
    // deja el encabezado por fuera). Claves de los encabezados: (mes - 1) * 1000 + punto + 1;
    // las de programa y fuente, eso por 10 más el programa o la fuente.
    const QString meses = QStringLiteral(
                              "WITH RECURSIVE m(mes) AS (SELECT 1 UNION ALL SELECT mes + 1 FROM m "
                              "WHERE mes < %1) ")
                              .arg(p.meses);
    const auto conMeses = [&](const char* sql) { return (meses + QString::fromLatin1(sql)).toStdString(); };
    bd->Ejecutar(conMeses("INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon) "
                          "SELECT (mes - 1) * 1000 + p.PunId + 1, p.PunId, mes, 'mes ' || mes, ?, 1, 1, 1 "
                          "FROM m, TblPuntos AS p"),
                 {anio});
    bd->Ejecutar(
        "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, "
        "IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
        "SELECT h.IMMId, s.SelId, (h.IMMId + s.SelId) % 90, (h.IMMId * 3 + s.SelId) % 40, s.SelId % 7, "
        "(h.IMMId + s.SelId) % 30, s.SelId % 11, 0, (h.IMMId * 7 + s.SelId) % 25, s.SelId % 5, 0, "
        "(s.SelId % 13 = 0), 0, 0, (h.IMMId % 17 = 0), 0, 0 "
        "FROM TblIMMs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0");
    bd->Ejecutar(conMeses("INSERT INTO TblIMMPs (IMMPId, PunId, PrgId, IMMPNro, IMMPMes, IMMPGes, IMMPReg, IMMPRep, "
                          "IMMPCon) SELECT ((mes - 1) * 1000 + p.PunId + 1) * 10 + g.PrgId, p.PunId, g.PrgId, mes, "
                          "'mes ' || mes, ?, 1, 1, 1 FROM m, TblPuntos AS p, TblProgramas AS g"),
                 {anio});
    bd->Ejecutar(
        "INSERT INTO TblIMMP (IMMPId, SelId, IMMPSM, IMMPRM, IMMPCM, IMMPAP, IMMPAN) "
        "SELECT h.IMMPId, s.SelId, s.SelId % 20, h.IMMPId % 9, s.SelId % 4, 0, 0 "
        "FROM TblIMMPs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0 AND s.SelId % 4 = h.PrgId % 4");
    bd->Ejecutar(conMeses("INSERT INTO TblIFVs (IfvId, PunId, IfvNro, IfvMes, IfvGes, IfvReg, IfvRep, IfvCon) "
                          "SELECT (mes - 1) * 1000 + p.PunId + 1, p.PunId, mes, 'mes ' || mes, ?, 1, 1, 1 "
                          "FROM m, TblPuntos AS p"),
                 {anio});
    bd->Ejecutar(
        "INSERT INTO TblIFV (IfvId, SelId, LotNro, LotGen, LotNac, LotVto, LotCos, LotSdo) "
        "SELECT h.IfvId, s.SelId, 'L' || s.SelId || '-' || (h.IfvId % 3), 1, 0, "
        "'2026-0' || (1 + s.SelId % 9) || '-28', s.SelCos, (h.IfvId + s.SelId) % 60 "
        "FROM TblIFVs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0");
    // RAA: uno por punto, mes y fuente (1 y 2), con todas las prestaciones.
    bd->Ejecutar(conMeses("INSERT INTO TblRAAs (RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, "
                          "RAACon, RAATip) SELECT ((mes - 1) * 1000 + p.PunId + 1) * 10 + f.fin, p.PunId, f.fin, 0, "
                          "mes, 'mes ' || mes, ?, 1, 1, 1, 'Archivo de Consolidación' "
                          "FROM m, TblPuntos AS p, (SELECT 1 AS fin UNION ALL SELECT 2) AS f"),
                 {anio});
    bd->Ejecutar(
        "INSERT INTO TblRAA (RAAId, PreId, RAANro, RAACos, RAASum) "
        "SELECT h.RAAId, r.PreId, (h.RAAId + r.PreId) % 40, '12.50', '0' "
        "FROM TblRAAs AS h CROSS JOIN TblPrestacion AS r WHERE r.PreId BETWEEN 1 AND ?",
        {p.prestaciones});
    // CPT y CPTP: uno por punto y trimestre (y programa).
    const int trimestres = (p.meses + 2) / 3;
    bd->Ejecutar(
        "WITH RECURSIVE t(tri) AS (SELECT 1 UNION ALL SELECT tri + 1 FROM t WHERE tri < ?) "
        "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, CPTMax, CPTMin, CPTReg, CPTRep, CPTCon) "
        "SELECT (tri - 1) * 1000 + p.PunId + 1, p.PunId, tri, 'trimestre ' || tri, ?, '4', '2', 1, 1, 1 "
        "FROM t, TblPuntos AS p",
        {trimestres, anio});
    bd->Ejecutar(
        "INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, "
        "CPTCP1, CPTCP2, CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV) "
        "SELECT h.CPTId, s.SelId, (h.CPTId + s.SelId) % 90, s.SelId % 40, 0, s.SelId % 30, "
        "(h.CPTId + s.SelId) % 25, s.SelId % 20, 25, s.SelId % 9, 0, 0, 3, 0, 0, 0, 0, '2.5', 75, 9, 0 "
        "FROM TblCPTs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0");
    bd->Ejecutar(
        "WITH RECURSIVE t(tri) AS (SELECT 1 UNION ALL SELECT tri + 1 FROM t WHERE tri < ?) "
        "INSERT INTO TblCPTPs (CPTPId, PunId, PrgId, CPTPNro, CPTPTri, CPTPGes, CPTPMax, CPTPMin, CPTPReg, "
        "CPTPRep, CPTPCon) SELECT ((tri - 1) * 1000 + p.PunId + 1) * 10 + g.PrgId, p.PunId, g.PrgId, tri, "
        "'trimestre ' || tri, ?, '4', '2', 1, 1, 1 FROM t, TblPuntos AS p, TblProgramas AS g",
        {trimestres, anio});
    bd->Ejecutar(
        "INSERT INTO TblCPTP (CPTPId, SelId, CPTPSFP, CPTPCP1, CPTPCP2, CPTPCP3, CPTPCPM, CPTPMED, CPTPCMP) "
        "SELECT h.CPTPId, s.SelId, s.SelId % 20, h.CPTPId % 9, s.SelId % 4, 0, 4, '1.5', 12 "
        "FROM TblCPTPs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0 AND s.SelId % 4 = h.PrgId % 4");
    AgregarReferenciaSupervision(*bd);
    AgregarConsolidacionesGuardadas(*bd, p);
    transaccion.Confirmar();
}

}  // namespace detalle

// La carpeta de programa nacional, creada la primera vez a partir de la del libro.
inline QString CarpetaNacional(const ParametrosNacional& pedido = {})
{
    const ParametrosNacional p = Minimo(pedido);
    const QString libro = CarpetaLibro(p.libro);
    const QString carpeta =
        libro + QStringLiteral("-nacional-%1-%2-%3-v3").arg(p.puntos).arg(p.meses).arg(p.prestaciones);
    const QString ruta = QDir(carpeta).filePath(kArchivoBaseDatos);
    detalle::GenerarSiFalta(ruta, QDir(libro).filePath(kArchivoBaseDatos),
                            QStringLiteral("Generando los reportes de %1 puntos y %2 meses en %3 ...")
                                .arg(p.puntos)
                                .arg(p.meses)
                                .arg(carpeta),
                            [&](const QString& temporal) { detalle::GenerarNacional(temporal, p); });
    // Una base generada antes de un índice nuevo lo recibe aquí, una sola vez.
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    for (const char* tabla : EsquemaVersion12().Tablas()) IgualarIndicesVersion12(*bd, QString::fromLatin1(tabla));
    return carpeta;
}

// --- La carpeta nacional con la gestión anterior ---

namespace detalle {

// Una gestión anterior (1 la anterior, 2 la de antes) de los pedidos trimestrales: el CPT y
// el CPTP de cada punto y los CPTC y CPTCP consolidados de sus cuatro trimestres, con las
// mismas líneas que los de la gestión del libro. Sus claves siguen a las de la gestión
// (100.000 en adelante la anterior, 200.000 la de antes).
inline void AgregarPedidosAnteriores(const QString& ruta, const ParametrosNacional& p, int atras = 1)
{
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    bd->EjecutarGuion("PRAGMA cache_size = -262144;");
    Transaccion transaccion(*bd);
    const int anterior = p.libro.anio - atras;
    if (bd->Valor("SELECT GesId FROM TblGestion WHERE GesNro = ?", {anterior}).isNull())
        bd->Ejecutar(
            "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesAct) "
            "SELECT max(GesId) + 1, ?, '0', 0 FROM TblGestion",
            {anterior});
    const int gestion = bd->Valor("SELECT GesId FROM TblGestion WHERE GesNro = ?", {anterior}).toInt();
    const int base = 100000 * atras;
    const int baseConsolidada = 100 * atras;
    const char* trimestres = "WITH RECURSIVE t(tri) AS (SELECT 1 UNION ALL SELECT tri + 1 FROM t WHERE tri < 4) ";
    bd->Ejecutar(std::string(trimestres) +
                     "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, CPTMax, CPTMin, CPTReg, CPTRep, "
                     "CPTCon) SELECT ? + (tri - 1) * 1000 + p.PunId + 1, p.PunId, tri, 'trimestre ' || tri, ?, "
                     "'4', '2', 1, 1, 1 FROM t, TblPuntos AS p",
                 {base, anterior});
    bd->Ejecutar(
        "INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, "
        "CPTCP1, CPTCP2, CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV) "
        "SELECT h.CPTId, s.SelId, (h.CPTId + s.SelId) % 90, s.SelId % 40, 0, (h.CPTId + s.SelId) % 30, "
        "s.SelId % 25, (h.CPTId * 3 + s.SelId) % 20, 25, s.SelId % 9, 0, 0, 3, 0, 0, 0, 0, '2.5', 75, 9, 0 "
        "FROM TblCPTs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0 AND h.CPTGes = ?",
        {anterior});
    bd->Ejecutar(std::string(trimestres) +
                     "INSERT INTO TblCPTPs (CPTPId, PunId, PrgId, CPTPNro, CPTPTri, CPTPGes, CPTPMax, CPTPMin, "
                     "CPTPReg, CPTPRep, CPTPCon) SELECT (? + (tri - 1) * 1000 + p.PunId + 1) * 10 + g.PrgId, "
                     "p.PunId, g.PrgId, tri, 'trimestre ' || tri, ?, '4', '2', 1, 1, 1 "
                     "FROM t, TblPuntos AS p, TblProgramas AS g",
                 {base, anterior});
    bd->Ejecutar(
        "INSERT INTO TblCPTP (CPTPId, SelId, CPTPSFP, CPTPCP1, CPTPCP2, CPTPCP3, CPTPCPM, CPTPMED, CPTPCMP) "
        "SELECT h.CPTPId, s.SelId, s.SelId % 20, h.CPTPId % 9, s.SelId % 4, 1, 4, '1.5', 12 "
        "FROM TblCPTPs AS h CROSS JOIN TblSeleccion AS s "
        "WHERE s.SelId > 0 AND s.SelId % 4 = h.PrgId % 4 AND h.CPTPGes = ?",
        {anterior});
    const int registrados = p.puntos + 1;
    bd->Ejecutar(std::string(trimestres) +
                     "INSERT INTO TblCPTCs (CPTCId, CPTCNro, CPTCTri, CPTCReg, CPTCRep, CPTCCon, CPTCMax, CPTCMin, "
                     "GesId) SELECT ? + tri, tri, 'trimestre ' || tri, ?, ?, ?, '4.5', '1.5', ? FROM t",
                 {baseConsolidada, registrados, registrados, registrados, gestion});
    bd->Ejecutar(
        "INSERT INTO TblCPTC (CPTCId, SelId, CPTCSFPS, CPTCSFPP, CPTCSFPV, CPTCCS1, CPTCCS2, CPTCCS3, CPTCCP1, "
        "CPTCCP2, CPTCCP3, CPTCCV1, CPTCCV2, CPTCCV3, CPTCCPMS, CPTCCPMP, CPTCCPMV, CPTCMED, CPTCCMS, CPTCCMP, "
        "CPTCCMV) SELECT h.CPTCId, s.SelId, (h.CPTCId + s.SelId) % 900, s.SelId % 400, 0, s.SelId % 300, "
        "(h.CPTCId + s.SelId) % 250, s.SelId % 200, s.SelId % 90, 0, 0, 0, 0, 0, 250, 30, 0, '2.5', 750, 90, 0 "
        "FROM TblCPTCs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0 AND h.GesId = ?",
        {gestion});
    bd->Ejecutar(std::string(trimestres) +
                     "INSERT INTO TblCPTCPs (CPTCPId, PrgId, CPTCPNro, CPTCPTri, CPTCPReg, CPTCPRep, CPTCPCon, "
                     "CPTCPMax, CPTCPMin, GesId) SELECT (? + tri) * 10 + g.PrgId, g.PrgId, tri, 'trimestre ' || "
                     "tri, ?, ?, ?, '4.5', '1.5', ? FROM t, TblProgramas AS g WHERE g.PrgId > 0",
                 {baseConsolidada, registrados, registrados, registrados, gestion});
    bd->Ejecutar(
        "INSERT INTO TblCPTCP (CPTCPId, SelId, CPTCPSFP, CPTCPCP1, CPTCPCP2, CPTCPCP3, CPTCPCPM, CPTCPMED, "
        "CPTCPCMP) SELECT h.CPTCPId, s.SelId, s.SelId % 200, h.CPTCPId % 90, s.SelId % 40, 2, 40, '1.5', 120 "
        "FROM TblCPTCPs AS h CROSS JOIN TblSeleccion AS s "
        "WHERE s.SelId > 0 AND s.SelId % 4 = h.PrgId % 4 AND h.GesId = ?",
        {gestion});
    transaccion.Confirmar();
}

}  // namespace detalle

// La carpeta nacional más los pedidos trimestrales de la gestión anterior (CPT, CPTP, CPTC
// y CPTCP de sus cuatro trimestres), creada la primera vez a partir de la nacional: los
// períodos de doce meses que empiezan en el año anterior y las historias de consumo.
inline QString CarpetaNacionalAnterior(const ParametrosNacional& pedido = {})
{
    const ParametrosNacional p = Minimo(pedido);
    const QString nacional = CarpetaNacional(p);
    const QString carpeta = nacional + QStringLiteral("-anterior-v1");
    const QString ruta = QDir(carpeta).filePath(kArchivoBaseDatos);
    detalle::GenerarSiFalta(ruta, QDir(nacional).filePath(kArchivoBaseDatos),
                            QStringLiteral("Generando los pedidos de la gestión anterior en %1 ...").arg(carpeta),
                            [&](const QString& temporal) { detalle::AgregarPedidosAnteriores(temporal, p); });
    // Como la nacional: una copia hecha antes de un índice nuevo lo recibe aquí.
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    for (const char* tabla : EsquemaVersion12().Tablas()) IgualarIndicesVersion12(*bd, QString::fromLatin1(tabla));
    return carpeta;
}

// La nacional con los pedidos de las dos gestiones anteriores: las ventanas de hasta 24 meses
// de consumo que llegan a enero de dos gestiones atrás.
inline QString CarpetaNacionalDosAnteriores(const ParametrosNacional& pedido = {})
{
    const ParametrosNacional p = Minimo(pedido);
    const QString anterior = CarpetaNacionalAnterior(p);
    const QString carpeta = anterior + QStringLiteral("-dos-v1");
    const QString ruta = QDir(carpeta).filePath(kArchivoBaseDatos);
    detalle::GenerarSiFalta(ruta, QDir(anterior).filePath(kArchivoBaseDatos),
                            QStringLiteral("Generando los pedidos de dos gestiones atrás en %1 ...").arg(carpeta),
                            [&](const QString& temporal) { detalle::AgregarPedidosAnteriores(temporal, p, 2); });
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    for (const char* tabla : EsquemaVersion12().Tablas()) IgualarIndicesVersion12(*bd, QString::fromLatin1(tabla));
    return carpeta;
}

// --- Distribuciones guardadas ---

// Las cabeceras de las distribuciones del libro (sus filas de tipo 30: unas 20.000 con 50
// líneas por documento) con sus puntos de información, en una copia del libro.
struct ParametrosDistribuciones {
    ParametrosLibro libro{.lineasPorDocumento = 50};
    int puntos = 300;
};

inline ParametrosDistribuciones Minimo(ParametrosDistribuciones p)
{
    p.puntos = Tamano(p.puntos, 30);
    return p;
}

namespace detalle {

inline void GenerarDistribuciones(const QString& ruta, const ParametrosDistribuciones& p)
{
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    Transaccion transaccion(*bd);
    Consulta punto(*bd,
                   "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunCla, PunSts, PunAct) "
                   "VALUES (?, 1, ?, ?, ?, 1, 1)");
    const char* clases[] = {"C.S.", "P.S.", "HOSP."};
    for (int i = 1; i <= p.puntos; ++i) {
        punto.Enlazar({i, QStringLiteral("2%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("PUNTO %1").arg(i),
                       QString::fromLatin1(clases[i % 3])});
        punto.Ejecutar();
    }
    bd->Ejecutar(
        "INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) SELECT DISTINCT SalId, SalId % ?1 + 1, "
        "SalId % 97 + 1, 0 FROM TblMovimiento WHERE SalId > 0",
        {p.puntos});
    transaccion.Confirmar();
}

}  // namespace detalle

// La carpeta de programa con las distribuciones, creada la primera vez a partir de la del libro.
inline QString CarpetaDistribuciones(const ParametrosDistribuciones& pedido = {})
{
    const ParametrosDistribuciones p = Minimo(pedido);
    const QString libro = CarpetaLibro(p.libro);
    const QString carpeta = libro + QStringLiteral("-distribuciones-%1-v1").arg(p.puntos);
    const QString ruta = QDir(carpeta).filePath(kArchivoBaseDatos);
    detalle::GenerarSiFalta(ruta, QDir(libro).filePath(kArchivoBaseDatos),
                            QStringLiteral("Generando las distribuciones en %1 ...").arg(carpeta),
                            [&](const QString& temporal) { detalle::GenerarDistribuciones(temporal, p); });
    return carpeta;
}

// --- El monitoreo nacional ---

// La estructura de redes de salud de escala nacional (30,000 establecimientos en 2,000
// municipios y 2,000 redes de 9 departamentos), dos años de reportes mensuales de 2,000
// unidades de cada clase (los 9 SEDES, todos) y dos años de supervisiones trimestrales con
// respuestas y lotes de suministros trazadores de 500 unidades de las clases 1, 2 y 3.
struct ParametrosMonitoreo {
    int establecimientos = 30000;
    int municipios = 2000;  // también las redes
    int unidades = 2000;    // que reportan, de cada clase
    int meses = 24;
    int supervisadas = 500;  // de cada clase con supervisiones
    int trimestres = 8;
    int trazadores = 20;  // suministros del grupo 102, con dos lotes cada uno
};

inline ParametrosMonitoreo Minimo(ParametrosMonitoreo p)
{
    p.establecimientos = Tamano(p.establecimientos, 3'000);
    p.municipios = Tamano(p.municipios, 200);
    p.unidades = Tamano(p.unidades, 200);
    p.supervisadas = Tamano(p.supervisadas, 50);
    return p;
}

namespace detalle {

inline void GenerarMonitoreo(const QString& ruta, const ParametrosMonitoreo& p)
{
    CrearBaseDatos(ruta);
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    Transaccion transaccion(*bd);
    const auto serie = [](const char* sql) {
        return std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ") + sql;
    };
    const auto codigo = [](const char* campo, int ancho) {
        return QStringLiteral("substr('0000000000' || %1, -%2)").arg(QLatin1String(campo)).arg(ancho);
    };
    bd->Ejecutar(serie("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) SELECT substr('0' || i, -2), "
                       "'DEPARTAMENTO ' || i, 'D' || i FROM n"),
                 {9});
    bd->Ejecutar(serie("INSERT INTO TblProvincias (ProCod, DepCod, ProNom) SELECT substr('000' || i, -3), "
                       "substr('0' || ((i - 1) % 9 + 1), -2), 'PROVINCIA ' || i FROM n"),
                 {90});
    bd->Ejecutar(serie(("INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) SELECT " + codigo("i", 4) +
                        ", substr('000' || ((i - 1) % 90 + 1), -3), 'MUNICIPIO ' || i FROM n")
                           .toStdString()
                           .c_str()),
                 {p.municipios});
    bd->Ejecutar(serie(("INSERT INTO TblRedes (RedCod, DepCod, RedNom) SELECT " + codigo("i", 4) +
                        ", substr('0' || ((i - 1) % 90 % 9 + 1), -2), 'RED ' || i FROM n")
                           .toStdString()
                           .c_str()),
                 {p.municipios});
    // Cada establecimiento en el municipio y la red del mismo número: la red queda en el
    // departamento de su municipio.
    bd->Ejecutar(serie(("INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip, EstCla) "
                        "SELECT " +
                        codigo("i", 6) + ", " + codigo("((i - 1) % ?2 + 1)", 4) + ", " +
                        codigo("((i - 1) % ?2 + 1)", 4) + ", 'ESTABLECIMIENTO ' || i, 'U', 'CS', i % 2 FROM n")
                           .toStdString()
                           .c_str()),
                 {p.establecimientos, p.municipios});
    bd->Ejecutar(
        "INSERT INTO TblInstituciones (InsId, InsNom, InsSgs) VALUES (1, 'ESTABLECIMIENTO', 'ES'), (2, 'RED URBANA', "
        "'CRU'), (3, 'MUNICIPIO URBANO', 'MUU'), (4, 'MUNICIPIO RURAL', 'MUR'), (5, 'RED RURAL', 'CRR'), "
        "(6, 'SEDES', 'SEDES')");
    bd->Ejecutar(serie("INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepAct) SELECT i, "
                       "'NOMBRE ' || i, 'APELLIDO', 'MATERNO', 1 FROM n"),
                 {200});
    // Los reportes: cada clase con sus unidades (códigos de 6, 4, 4, 4, 4 y 2 cifras).
    const QString meses = QStringLiteral(
        "WITH RECURSIVE u(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM u WHERE i < ?1), "
        "m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < ?2 - 1) "
        "INSERT INTO TblReportados (InsId, InsCod, RdoTip, RdoNro, RdoMes, RdoGes, RdoFch, RepId) "
        "SELECT ?3, substr('000000' || i, -?4), (i + k) % 2, k % 12 + 1, 'mes ' || (k % 12 + 1), 2025 + k / 12, "
        "date('2025-02-05', '+' || k || ' months'), (i + k) % 200 + 1 FROM u, m");
    const int anchos[] = {6, 4, 4, 4, 4, 2};
    for (int clase = 1; clase <= 6; ++clase)
        bd->Ejecutar(meses.toStdString(), {clase == 6 ? 9 : p.unidades, p.meses, clase, anchos[clase - 1]});
    // Los trazadores, en la selección y en el grupo 102.
    bd->Ejecutar(serie("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct, SelCla) "
                       "SELECT i, 1, 'T' || substr('00' || i, -3), 'TRAZADOR ' || i, 'TABLETA', '500 mg', 1, 0 FROM n"),
                 {p.trazadores});
    bd->Ejecutar("INSERT INTO TblMonitoreo (MonId, MonCod) SELECT 102, SelCod FROM TblSeleccion WHERE SelId > 0");
    bd->Ejecutar(
        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) SELECT SelCod, SelNom, SelFof, SelCon "
        "FROM TblSeleccion WHERE SelId > 0");
    // Las supervisiones: de las clases 1, 2 y 3, cada trimestre de dos años.
    const char* trimestres[] = {"primer trimestre", "segundo trimestre", "tercer trimestre", "cuarto trimestre"};
    Consulta supervision(*bd,
                         "WITH RECURSIVE u(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM u WHERE i < ?1) "
                         "INSERT INTO TblSupervisiones (SupId, InsId, InsCod, SupNro, SupTri, SupGes, RepId) "
                         "SELECT ?2 + i, ?3, substr('000000' || i, -?4), ?5, ?6, ?7, i % 200 + 1 FROM u");
    int siguiente = 0;
    for (int clase = 1; clase <= 3; ++clase)
        for (int t = 0; t < p.trimestres; ++t) {
            supervision.Enlazar({p.supervisadas, siguiente, clase, anchos[clase - 1], t % 4 + 1,
                                 QString::fromLatin1(trimestres[t % 4]), 2025 + t / 4});
            supervision.Ejecutar();
            siguiente += p.supervisadas;
        }
    bd->Ejecutar(
        "INSERT INTO TblMonitorear (SupId, SumCod, LotNro, LotVto, LotCos, LotSdo, ConPro, ConMes) "
        "SELECT f.SupId, h.SelCod, 'L' || l.k || '-' || f.SupId, date('2027-01-31', '+' || l.k || ' months'), "
        "printf('%.2f', (h.SelId % 7) * 0.75), (f.SupId + h.SelId) % 500, h.SelId * 3, h.SelId * 2 "
        "FROM TblSupervisiones AS f, TblSeleccion AS h, (SELECT 1 AS k UNION ALL SELECT 2) AS l WHERE h.SelId > 0");
    bd->Ejecutar(
        "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) SELECT f.SupId, 'P' || l.k, 0, l.k * 3 "
        "FROM TblSupervisiones AS f, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
        "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 "
        "UNION ALL SELECT 10) AS l");
    transaccion.Confirmar();
}

}  // namespace detalle

// La carpeta de programa del monitoreo nacional, creada la primera vez.
inline QString CarpetaMonitoreo(const ParametrosMonitoreo& pedido = {})
{
    const ParametrosMonitoreo p = Minimo(pedido);
    const QString parametros = QStringLiteral("%1-%2-%3-%4-%5-%6-%7-v2")
                                   .arg(p.establecimientos)
                                   .arg(p.municipios)
                                   .arg(p.unidades)
                                   .arg(p.meses)
                                   .arg(p.supervisadas)
                                   .arg(p.trimestres)
                                   .arg(p.trazadores);
    const QString carpeta =
        QDir(QDir::tempPath())
            .filePath("quma_bench/monitoreo-" + detalle::HuellaEsquema(EsquemaVersion12(), parametros));
    const QString ruta = QDir(carpeta).filePath(kArchivoBaseDatos);
    detalle::GenerarSiFalta(ruta, QString(), QStringLiteral("Generando el monitoreo nacional en %1 ...").arg(carpeta),
                            [&](const QString& temporal) { detalle::GenerarMonitoreo(temporal, p); });
    return carpeta;
}

}  // namespace generador
