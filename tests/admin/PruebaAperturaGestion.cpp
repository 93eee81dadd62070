#include "ApoyoAperturaGestion.h"

#include "admin/AperturaGestion.h"
#include "admin/GestionesCerradas.h"
#include "shared/AdelantoProgreso.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/disco/CapaArchivosMotor.h"
#include "shared/disco/PasoArchivos.h"
#include "support/ArchivosHostiles.h"
#include "support/EscriturasSistema.h"
#include "support/ProgresoCachePrincipal.h"
#include "support/TestigoDisco.h"
#include "warehouse/InformeAlmacen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/uio.h>

namespace {

// La apertura entera sin ventana: lo que corre Aceptar después de las preguntas y el Back Up.
class Apertura : public AperturaPrueba {
protected:
    ResultadoApertura Abrir2027()
    {
        ResultadoApertura resultado = ResultadoApertura::NoAbierta;
        EXPECT_TRUE(EjecutarOperacion([&] {
            const auto apertura = PrepararApertura();
            ASSERT_TRUE(apertura.has_value());
            resultado = AbrirGestionSiguiente(*apertura);
        }));
        return resultado;
    }

    QByteArray Contenido(const QString& relativa) const
    {
        QFile archivo(Ruta(relativa));
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    }

    QStringList Huella(const QString& relativa = QStringLiteral("bdQuma.mdb"))
    {
        CerrarBaseDatos();
        return HuellaTablas(Ruta(relativa));
    }

    // Una fila por cada caso de año de los reportes que el borrado recorta.
    void SembrarReportesPorAnio(BaseDatos& bd)
    {
        int id = 1;
        // IMMA e IMMAP: noviembre y diciembre de 2024 a 2026, y un encabezado sin gestión.
        for (int gesId : {2, 3, 4})
            for (int mes : {11, 12}) {
                Insertar(bd, "TblIMMAs", {{"IMMAId", id}, {"IMMANro", mes}, {"GesId", gesId}});
                Insertar(bd, "TblIMMA", {{"IMMAId", id}, {"SelId", 1}});
                Insertar(bd, "TblIMMAPs", {{"IMMAPId", id}, {"IMMAPNro", mes}, {"GesId", gesId}, {"PrgId", 0}});
                Insertar(bd, "TblIMMAP", {{"IMMAPId", id}, {"SelId", 1}});
                ++id;
            }
        Insertar(bd, "TblIMMAs", {{"IMMAId", 99}, {"IMMANro", 1}, {"GesId", 99}});
        Insertar(bd, "TblIMMA", {{"IMMAId", 98}, {"SelId", 1}});
        // IMM e IMMP de los puntos: noviembre y diciembre de 2025 y 2026, y enero de 2027.
        for (auto [anio, mes] : {std::pair{2025, 11}, {2025, 12}, {2026, 11}, {2026, 12}, {2027, 1}}) {
            Insertar(bd, "TblIMMs", {{"IMMId", id}, {"PunId", 1}, {"IMMNro", mes}, {"IMMGes", anio}});
            Insertar(bd, "TblIMM", {{"IMMId", id}, {"SelId", 1}});
            Insertar(bd, "TblIMMPs", {{"IMMPId", id}, {"PunId", 1}, {"IMMPNro", mes}, {"IMMPGes", anio}, {"PrgId", 0}});
            Insertar(bd, "TblIMMP", {{"IMMPId", id}, {"SelId", 1}});
            ++id;
        }
        // Los pedidos trimestrales del cuarto trimestre de 2023 a 2026.
        for (auto [gesId, anio] : {std::pair{1, 2023}, {2, 2024}, {3, 2025}, {4, 2026}}) {
            Insertar(bd, "TblCPTCs", {{"CPTCId", id}, {"CPTCNro", 4}, {"GesId", gesId}});
            Insertar(bd, "TblCPTC", {{"CPTCId", id}, {"SelId", 1}});
            Insertar(bd, "TblCPTCPs", {{"CPTCPId", id}, {"CPTCPNro", 4}, {"GesId", gesId}, {"PrgId", 0}});
            Insertar(bd, "TblCPTCP", {{"CPTCPId", id}, {"SelId", 1}});
            Insertar(bd, "TblCPTs", {{"CPTId", id}, {"PunId", 1}, {"CPTNro", 4}, {"CPTGes", anio}});
            Insertar(bd, "TblCPT", {{"CPTId", id}, {"SelId", 1}});
            Insertar(bd, "TblCPTPs", {{"CPTPId", id}, {"PunId", 1}, {"CPTPNro", 4}, {"CPTPGes", anio}, {"PrgId", 0}});
            Insertar(bd, "TblCPTP", {{"CPTPId", id}, {"SelId", 1}});
            ++id;
        }
    }
};

TEST_F(Apertura, ElBorradoDejaDiciembreLosPedidosDeDosAniosYLasFilasQueSeNombran)
{
    SembrarReportesFinAnio();
    {
        auto bd = Abrir();
        SembrarReportesPorAnio(*bd);
        for (const char* tabla : {"TblModificaciones", "TblErrores",       "TblIMMC",         "TblIMMCP",
                                  "TblIMMCPs",         "TblRAAC",          "TblRAA",          "TblRAAs",
                                  "TblIFVC",           "TblIFVCs",         "TblIFV",          "TblIFVs",
                                  "TblCotizacion",     "TblCotizaciones",  "TblProgramacion", "TblProgramaciones",
                                  "TblSupervision",    "TblSupervisiones", "TblMonitorear",   "TblReportados"})
            Insertar(*bd, tabla, {});
        Insertar(*bd, "TblEntradas", {{"EntId", 3}});
        Insertar(*bd, "TblNegativos", {{"NegId", 2}});
        Insertar(*bd, "TblSalidas", {{"SalId", 5}});
        Insertar(*bd, "TblObservaciones", {{"ObsId", 4}});
        for (int tipo : {1, 2, 3}) {
            Insertar(*bd, "TblSaldos", {{"SalId", tipo}, {"SalTip", tipo}, {"RepId", 8}});
            Insertar(*bd, "TblSaldo", {{"SalId", tipo}, {"SelId", 1}});
        }
        // Representantes: 5 inactivo suelto, 6 inactivo del IMM de diciembre, 7 activo,
        // 8 inactivo del control del punto de partida, 0 inactivo.
        for (auto [rep, activo] : {std::pair{5, 0}, {6, 0}, {7, 1}, {8, 0}})
            Insertar(*bd, "TblRepresentantes", {{"RepId", rep}, {"RepAct", activo}});
        // Las filas 0 que trae la base, inactivas: quedan igual.
        bd->EjecutarGuion(
            "UPDATE TblRepresentantes SET RepAct = 0 WHERE RepId = 0; UPDATE TblProveedores SET ProAct = 0 WHERE ProId "
            "= 0; UPDATE TblReceptores SET RecAct = 0 WHERE RecId = 0;");
        bd->Ejecutar("UPDATE TblIMMs SET RepId = 6 WHERE IMMGes = 2026 AND IMMNro = 12");
        for (auto [pro, activo, tipo] : {std::tuple{5, 0, 1}, {6, 0, 2}, {7, 1, 1}})
            Insertar(*bd, "TblProveedores", {{"ProId", pro}, {"ProAct", activo}, {"ProTip", tipo}});
        for (auto [rec, activo] : {std::pair{5, 0}, {7, 1}})
            Insertar(*bd, "TblReceptores", {{"RecId", rec}, {"RecAct", activo}});
        // Programas: 5 local inactivo suelto, 6 local inactivo del IMMAP de diciembre, 7 de
        // la actualización inactivo, 8 local activo, 9 local inactivo con saldo en el libro.
        for (auto [prg, activo, tipo] : {std::tuple{5, 0, 1}, {6, 0, 1}, {7, 0, 2}, {8, 1, 1}, {9, 0, 1}})
            Insertar(*bd, "TblProgramas", {{"PrgId", prg}, {"PrgAct", activo}, {"PrgTip", tipo}});
        bd->Ejecutar("UPDATE TblIMMAPs SET PrgId = 6 WHERE IMMAPId = 6");
    }
    SembrarSuministro(1);
    SembrarLote(1, QStringLiteral("L1"), QStringLiteral("1.00"));
    SembrarMovimiento(1, 1, 12, 2, 9, QDate(2026, 5, 5));

    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);

    struct Caso {
        const char* tabla;
        const char* condicion;
        int filas;
    };
    const Caso casos[] = {
        // Diciembre de 2026 y el encabezado sin gestión; la línea sin encabezado también queda.
        {"TblIMMAs", "1", 2},
        {"TblIMMAs", "GesId = 4 AND IMMANro = 12", 1},
        {"TblIMMA", "1", 2},
        {"TblIMMA", "IMMAId IN (6, 98)", 2},
        {"TblIMMAPs", "GesId = 4 AND IMMAPNro = 12", 1},
        {"TblIMMAP", "1", 1},
        // El IMM de diciembre de cada punto y el de un año posterior, cualquiera sea su mes.
        {"TblIMMs", "1", 2},
        {"TblIMMs", "IMMGes = 2026 AND IMMNro = 12", 1},
        {"TblIMM", "1", 2},
        {"TblIMMPs", "1", 2},
        {"TblIMMP", "1", 2},
        // Los pedidos desde 2024 (dos años antes de 2026).
        {"TblCPTCs", "1", 4},
        {"TblCPTCs", "GesId = 1", 0},
        {"TblCPTC", "1", 3},
        {"TblCPTs", "CPTGes >= 2024", 3},
        {"TblCPTs", "1", 3},
        {"TblCPT", "1", 3},
        {"TblCPTCPs", "1", 3},
        {"TblCPTCP", "1", 3},
        {"TblCPTPs", "1", 3},
        {"TblCPTP", "1", 3},
        // El IMMC y el RAAC de diciembre se van; el CPTC del cuarto trimestre queda.
        {"TblIMMCs", "1", 0},
        {"TblRAACs", "1", 0},
        {"TblCPTCs", "CPTCId = 901", 1},
        {"TblModificaciones", "1", 0},
        {"TblErrores", "1", 0},
        {"TblIMMC", "1", 0},
        {"TblIMMCP", "1", 0},
        {"TblIMMCPs", "1", 0},
        {"TblRAA", "1", 0},
        {"TblRAAs", "1", 0},
        {"TblIFVC", "1", 0},
        {"TblIFV", "1", 0},
        {"TblCotizacion", "1", 0},
        {"TblProgramaciones", "1", 0},
        {"TblSupervision", "1", 0},
        {"TblSupervisiones", "1", 0},
        {"TblMonitorear", "1", 0},
        {"TblReportados", "1", 0},
        {"TblEntradas", "EntId > 0", 0},
        {"TblNegativos", "NegId > 0", 0},
        {"TblSalidas", "SalId > 0", 0},
        {"TblObservaciones", "ObsId > 0", 0},
        {"TblEntradas", "EntId = 0", 1},
        // El control del punto de partida queda con sus líneas.
        {"TblSaldos", "1", 1},
        {"TblSaldos", "SalTip = 1", 1},
        {"TblSaldo", "SalId = 1", 1},
        {"TblSaldo", "1", 1},
        {"TblRepresentantes", "RepId IN (0, 6, 7, 8)", 4},
        {"TblRepresentantes", "1", 4},
        {"TblProveedores", "ProId IN (0, 6, 7)", 3},
        {"TblProveedores", "1", 3},
        {"TblReceptores", "RecId IN (0, 7)", 2},
        {"TblReceptores", "1", 2},
        {"TblProgramas", "PrgId IN (6, 7, 8, 9)", 4},
        {"TblProgramas", "PrgId = 5", 0},
        // La gestión cerrada, la nueva y la etapa.
        {"TblGestion", "GesId = 4 AND GesAct = 0 AND GesDir = '\\bdQuma_2026.mdb'", 1},
        {"TblGestion", "GesId = 5 AND GesNro = 2027 AND GesAct = 1 AND GesDir = '0' AND GesFch = '2026-12-13'", 1},
        {"TblRestriccion", "RstCod = 13 AND RstFch = '2026-12-13'", 1},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Filas(caso.tabla, caso.condicion), caso.filas) << caso.tabla << " WHERE " << caso.condicion;
    EXPECT_EQ(GestionActual, 2027);
    EXPECT_EQ(EtapaActual, 13);
    EXPECT_EQ(Valor("SELECT AdmUlt FROM TblAdministrativos").toString(), "2026-12-13");
}

// Las líneas del IMM y del IMMP que quedan vuelven a su tabla con su rowid y todos sus
// valores; la línea sin encabezado y la de clave nula también quedan, y los índices siguen.
TEST_F(Apertura, LasLineasQueQuedanConservanSuClaveSusValoresYLosIndices)
{
    SembrarReportesFinAnio();
    const auto lineas = [this] {
        QStringList filas;
        auto bd = Abrir();
        for (const char* sql :
             {"SELECT rowid, * FROM TblIMM ORDER BY rowid", "SELECT rowid, * FROM TblIMMP ORDER BY rowid",
              "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name"}) {
            Consulta consulta(*bd, sql);
            while (consulta.Siguiente()) {
                QStringList valores;
                for (int i = 0; i < consulta.Columnas(); ++i) valores << consulta.Valor(i).toString();
                filas << valores.join(QLatin1Char('|'));
            }
        }
        return filas;
    };
    {
        auto bd = Abrir();
        // Noviembre (se va) y diciembre (queda) de 2026, con las líneas salteadas.
        for (auto [id, mes] : {std::pair{10, 11}, {20, 12}}) {
            Insertar(*bd, "TblIMMs", {{"IMMId", id}, {"PunId", 1}, {"IMMNro", mes}, {"IMMGes", 2026}});
            Insertar(*bd, "TblIMMPs",
                     {{"IMMPId", id}, {"PunId", 1}, {"IMMPNro", mes}, {"IMMPGes", 2026}, {"PrgId", 0}});
        }
        for (int i = 0; i < 6; ++i) {
            const QVariant id = i == 5 ? QVariant() : QVariant(i < 2 ? 10 : i < 4 ? 20 : 30);
            bd->Ejecutar("INSERT INTO TblIMM (rowid, IMMId, SelId, IMMSMS) VALUES (?, ?, ?, ?)",
                         {100 + 7 * i, id, i, 5 * i});
            bd->Ejecutar("INSERT INTO TblIMMP (rowid, IMMPId, SelId) VALUES (?, ?, ?)", {300 + 3 * i, id, i});
        }
    }
    const QStringList antes = lineas();

    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);

    QStringList esperadas = antes;
    // Se van las dos líneas de noviembre de cada tabla: rowid 100 y 107, 300 y 303.
    for (const QString& fila : antes)
        if (fila.startsWith(QLatin1String("100|")) || fila.startsWith(QLatin1String("107|")) ||
            fila.startsWith(QLatin1String("300|")) || fila.startsWith(QLatin1String("303|")))
            esperadas.removeOne(fila);
    EXPECT_EQ(lineas(), esperadas);
    EXPECT_EQ(Valor("PRAGMA integrity_check").toString(), "ok");
}

// Los índices de las tablas que la apertura recorta se rehacen con las sentencias del
// esquema del programa: el texto que la base guarda de un índice nunca se ejecuta, aunque
// lleve otra sentencia detrás.
TEST_F(Apertura, LosIndicesSeRehacenConLasSentenciasDelPrograma)
{
    SembrarReportesFinAnio();
    CerrarBaseDatos();
    Abrir()->EjecutarGuion(
        "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || '; DELETE FROM TblPuntos' "
        "WHERE name = 'IdxTblIMM_IMMId_SelId'");
    const int puntos = Valor("SELECT count(*) FROM TblPuntos").toInt();
    ASSERT_GT(puntos, 0);

    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);

    EXPECT_EQ(Valor("SELECT count(*) FROM TblPuntos").toInt(), puntos);
    EXPECT_EQ(Valor("SELECT sql FROM sqlite_master WHERE name = 'IdxTblIMM_IMMId_SelId'").toString(),
              "CREATE INDEX IdxTblIMM_IMMId_SelId ON TblIMM (IMMId, SelId)");
}

TEST_F(Apertura, LosContadoresDeLaGestionCerradaSonLosDelAnio)
{
    SembrarReportesFinAnio();
    SembrarSuministro(1);
    SembrarSuministro(2, false);
    Insertar("TblSeleccion", {{"SelId", 3}, {"SelTip", 5}, {"SelAct", 1}});
    Insertar("TblEntradas", {{"EntId", 1}});
    Insertar("TblEntradas", {{"EntId", 2}});
    Insertar("TblPositivos", {{"PosId", 1}});
    Insertar("TblSalidas", {{"SalId", 1}});
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    EXPECT_EQ(Valor("SELECT GesMee || ',' || GesInn || ',' || GesEnt || ',' || GesPos || ',' || GesNeg || ',' || "
                    "GesDis || ',' || GesDia || ',' || GesAte FROM TblGestion WHERE GesId = 4")
                  .toString(),
              "1,1,2,1,0,1,0,0");
    EXPECT_EQ(Valor("SELECT GesMee + GesPos + GesAte FROM TblGestion WHERE GesId = 5").toInt(), 0);
}

TEST_F(Apertura, ElInventarioDeAperturaLlevaUnaFilaPorLoteFuenteYPrograma)
{
    SembrarReportesFinAnio();
    for (int sel : {7, 8, 9}) SembrarSuministro(sel);
    SembrarSuministro(10, false);
    // El 7 con dos lotes (el ejemplo: 30 a 2.50 y 20 a 3.00).
    SembrarLote(11, QStringLiteral("A"), QStringLiteral("2.50"));
    SembrarLote(12, QStringLiteral("B"), QStringLiteral("3,00"));
    SembrarMovimiento(7, 11, 30, 1, 0, QDate(2026, 3, 1));
    SembrarMovimiento(7, 12, 20, 1, 0, QDate(2026, 3, 2));
    // El 8 con un lote en dos fuentes y dos programas; lo del 31 de diciembre cuenta.
    for (int prg : {3, 4}) Insertar("TblProgramas", {{"PrgId", prg}, {"PrgAct", 1}, {"PrgTip", 2}});
    SembrarLote(13, QStringLiteral("C"), QStringLiteral("1.00"));
    SembrarMovimiento(8, 13, 10, 1, 0, QDate(2026, 2, 1));
    SembrarMovimiento(8, 13, 5, 2, 3, QDate(2026, 2, 1));
    SembrarMovimiento(8, 13, 7, 2, 4, QDateTime(QDate(2026, 12, 31), QTime(18, 0)));
    SembrarMovimiento(8, 13, 4, 3, 0, QDate(2026, 6, 1));
    // El 9: un lote en 0 y uno positivo al 31 de diciembre que después queda en 0.
    SembrarLote(14, QStringLiteral("D"), QStringLiteral("1.00"));
    SembrarMovimiento(9, 14, 10, 1, 0, QDate(2026, 4, 1));
    SembrarMovimiento(9, 14, -10, 1, 0, QDate(2026, 5, 1));
    SembrarLote(16, QStringLiteral("F"), QStringLiteral("1.00"));
    SembrarMovimiento(9, 16, 8, 1, 0, QDate(2026, 7, 1));
    SembrarMovimiento(9, 16, -8, 1, 0, QDate(2027, 1, 2));
    // El 10 ya no está elegido, sin nada que pasar.
    SembrarLote(17, QStringLiteral("G"), QStringLiteral("1.00"));
    SembrarMovimiento(10, 17, 5, 1, 0, QDate(2026, 3, 1));
    SembrarMovimiento(10, 17, -5, 1, 0, QDate(2026, 9, 1));
    // El IMMA de diciembre con el saldo de cada fuente del 8.
    Insertar("TblIMMAs", {{"IMMAId", 1}, {"IMMANro", 12}, {"GesId", 4}});
    Insertar("TblIMMA", {{"IMMAId", 1}, {"SelId", 8}, {"IMMASMS", 10}, {"IMMASMP", 12}, {"IMMASMV", 4}});
    for (auto [id, prg, saldo] : {std::tuple{1, 3, 5}, {2, 4, 7}}) {
        Insertar("TblIMMAPs", {{"IMMAPId", id}, {"IMMAPNro", 12}, {"GesId", 4}, {"PrgId", prg}});
        Insertar("TblIMMAP", {{"IMMAPId", id}, {"SelId", 8}, {"IMMAPSM", saldo}});
    }
    UsuarioActual = 3;

    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);

    auto bd = Abrir();
    QStringList filas;
    Consulta libro(*bd,
                   "SELECT a.MovId || ' ' || a.SelId || ' ' || b.LotNro || ' ' || a.FinId || '/' || a.PrgId || ' ' || "
                   "a.MovPos || ' ' || a.MovSdo || ' ' || a.MovCos || ' ' || a.MovVal AS F FROM TblMovimiento AS a "
                   "JOIN TblLotes AS b ON b.LotId = a.LotId ORDER BY a.MovId");
    while (libro.Siguiente()) filas << libro.Texto("F");
    EXPECT_EQ(filas, (QStringList{"1 7 A 1/0 30 30 2.50 75", "2 7 B 1/0 20 50 3.00 150", "3 8 C 1/0 10 10 1.00 10",
                                  "4 8 C 2/3 5 15 1.00 15", "5 8 C 2/4 7 22 1.00 22", "6 8 C 3/0 4 26 1.00 26"}));
    EXPECT_EQ(bd->Valor("SELECT count(*) FROM TblMovimiento WHERE MvsId = 20 AND PosId = 1 AND EntId = 0 AND "
                        "MovFch = '2026-12-31' AND UsuId = 3")
                  .toInt(),
              6);
    // Los lotes nuevos, numerados en orden y activos, con sus marcas; el del 8 es uno solo.
    EXPECT_EQ(bd->Valor("SELECT group_concat(LotId || LotNro || LotAct || LotGen || LotNac, ',') FROM "
                        "(SELECT * FROM TblLotes WHERE LotId > 0 ORDER BY LotId)")
                  .toString(),
              "1A110,2B110,3C110");
    EXPECT_EQ(bd->Valor("SELECT PosDoc || ProId || RepId || ObsId FROM TblPositivos WHERE PosId = 1").toString(),
              "1000");

    // El IMMA de enero empieza con el saldo de diciembre de cada fuente y cuadra con el libro.
    AbrirBaseDatos();
    const InformeAlmacen enero = GenerarInformeAlmacen(ConexionActual(), 1);
    CerrarBaseDatos();
    bool visto = false;
    for (const QStringList& fila : enero.imm) {
        if (fila[ColImm::SelId] != QLatin1String("8")) continue;
        visto = true;
        EXPECT_EQ(fila.mid(ColImm::SimS, 3), (QStringList{"10", "12", "4"}));
        EXPECT_EQ(fila[ColImm::SfmT], fila[ColImm::SdoKar]);
    }
    EXPECT_TRUE(visto);
}

// Un lote nuevo por suministro, número y costo (sin distinguir mayúsculas, sí los acentos) y
// mes de vencimiento, como los junta la búsqueda de lotes del almacén.
TEST_F(Apertura, ElInventarioJuntaLosLotesIgualesDeCadaSuministro)
{
    SembrarReportesFinAnio();
    for (int sel : {7, 8}) SembrarSuministro(sel);
    SembrarLote(11, QStringLiteral("a1"), QStringLiteral("1.00"), {2028, 6, 10});
    SembrarLote(12, QStringLiteral("A1"), QStringLiteral("1.00"), {2028, 6, 30});
    SembrarLote(13, QStringLiteral("Á1"), QStringLiteral("1.00"), {2028, 6, 30});
    SembrarLote(14, QStringLiteral("A1"), QStringLiteral("2.00"), {2028, 6, 30});
    SembrarLote(15, QStringLiteral("A1"), QStringLiteral("1.00"), {2028, 7, 31});
    for (int lote : {11, 12, 13, 14, 15}) SembrarMovimiento(7, lote, 10, 1, 0, QDate(2026, 3, 1));
    SembrarMovimiento(8, 12, 5, 1, 0, QDate(2026, 3, 1));

    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);

    EXPECT_EQ(Valor("SELECT group_concat(SelId || ':' || LotId, ',') FROM (SELECT * FROM TblMovimiento ORDER BY MovId)")
                  .toString(),
              "7:1,7:1,7:2,7:3,7:4,8:5");
    EXPECT_EQ(Valor("SELECT group_concat(LotId || ' ' || LotNro || ' ' || LotCos || ' ' || LotVto, ',') FROM "
                    "(SELECT * FROM TblLotes WHERE LotId > 0 ORDER BY LotId)")
                  .toString(),
              QStringLiteral("1 a1 1.00 2028-06-30,2 Á1 1.00 2028-06-30,3 A1 2.00 2028-06-30,4 A1 1.00 2028-07-31,"
                             "5 A1 1.00 2028-06-30"));
}

TEST_F(Apertura, SinLotesQuedaSoloLaCabeceraDelInventario)
{
    SembrarReportesFinAnio();
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    EXPECT_EQ(Filas("TblPositivos", "PosId = 1"), 1);
    EXPECT_EQ(Filas("TblMovimiento"), 0);
    EXPECT_EQ(Filas("TblLotes", "LotId > 0"), 0);
}

TEST_F(Apertura, LaGestionCerradaYLaCopiaDeRespaldoSonLaBaseDeAntes)
{
    SembrarReportesFinAnio();
    SembrarSuministro(1);
    SembrarLote(1, QStringLiteral("L1"), QStringLiteral("1.00"));
    SembrarMovimiento(1, 1, 12, 1, 0, QDate(2026, 5, 5));
    EscribirArchivo("bdQuma_2026.mdb", "un archivo viejo con ese nombre");
    // La preparación ya dejó el estado de los lotes: lo de antes es lo que sigue a ella.
    AbrirBaseDatos();
    const auto apertura = PrepararApertura();
    ASSERT_TRUE(apertura.has_value());
    const QStringList antes = Huella();
    EXPECT_EQ(AbrirGestionSiguiente(*apertura), ResultadoApertura::Abierta);
    EXPECT_EQ(Huella("bdQuma_2026.mdb"), antes);
    EXPECT_EQ(Huella("bdRespaldo.mdb"), antes);
    EXPECT_EQ(Abrir("bdQuma_2026.mdb")->Valor("SELECT GesAct FROM TblGestion WHERE GesId = 4").toInt(), 1);
    EXPECT_NE(Huella(), antes);
    EXPECT_FALSE(QFile::exists(Ruta("bdQumaTem.mdb")));
    ASSERT_FALSE(servicios.Progresos().empty());
    EXPECT_EQ(servicios.Progresos().back().first, "Abriendo Gestión 2027...");
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
}

// Un progreso que falla con un error de la base en un paso dado.
class ProgresoQueFalla : public ServicioProgreso {
public:
    explicit ProgresoQueFalla(int paso) : paso_(paso) {}
    void Iniciar(const QString& titulo, int) override { abriendo_ = titulo.startsWith("Abriendo"); }
    void Avanzar(int hecho) override
    {
        if (abriendo_ && hecho == paso_) throw ErrorBaseDatos(10, QStringLiteral("falla inyectada"));
    }
    void Terminar() override {}

private:
    int paso_;
    bool abriendo_ = false;
};

// Otra sesión que guarda justo después de la copia de respaldo, mientras se comprueba y
// antes de que la apertura tome la base.
class ProgresoQueGuardaTrasElRespaldo : public ServicioProgreso {
public:
    explicit ProgresoQueGuardaTrasElRespaldo(QString carpeta) : carpeta_(std::move(carpeta)) {}
    void Iniciar(const QString& titulo, int) override { abriendo_ = titulo.startsWith("Abriendo"); }
    void Avanzar(int) override
    {
        const QFileInfo temporal(carpeta_ + "/bdRespaldo.mdb.quma-tmp");
        if (!abriendo_ || guardado_ || !temporal.exists() ||
            temporal.size() != QFileInfo(carpeta_ + "/bdQuma.mdb").size())
            return;
        // Antes de escribir: lo que lee esta conexión también mueve el progreso.
        guardado_ = true;
        auto otra = BaseDatos::Abrir(carpeta_ + "/bdQuma.mdb", Configuracion::ClaveBaseDatos());
        otra->Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (990, 'de la otra sesión')");
    }
    void Terminar() override {}
    bool Guardado() const { return guardado_; }

private:
    QString carpeta_;
    bool abriendo_ = false;
    bool guardado_ = false;
};

// El archivo de la gestión cerrada es la copia de respaldo recién comprobada, byte a byte,
// si nadie guardó nada entre las dos.
TEST_F(Apertura, LaGestionCerradaEsLaCopiaDeRespaldoSiNadieGuardoEntreLasDos)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(3000);
    const QStringList antes = Huella();
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    EXPECT_EQ(Contenido("bdQuma_2026.mdb"), Contenido("bdRespaldo.mdb"));
    EXPECT_EQ(Huella("bdQuma_2026.mdb"), antes);
}

// La copia de respaldo y el archivo de la gestión cerrada llegan al disco con su nombre antes
// de que la apertura termine: primero el contenido de cada copia, después su carpeta con el
// nombre ya puesto. Un corte de luz no deja el archivo viejo con ese nombre.
TEST_F(Apertura, LasCopiasLleganAlDiscoConSuNombreAntesDeTerminar)
{
    SembrarReportesFinAnio();
    EscribirArchivo("bdQuma_2026.mdb", "un archivo viejo con ese nombre");
    EscribirArchivo("bdRespaldo.mdb", "una copia vieja");
    TestigoDisco testigo({Ruta("bdRespaldo.mdb"), Ruta("bdQuma_2026.mdb")});
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    EXPECT_TRUE(testigo.QuedoEnDisco(Ruta("bdRespaldo.mdb")));
    EXPECT_TRUE(testigo.QuedoEnDisco(Ruta("bdQuma_2026.mdb")));
}

// Si otra sesión guardó después de la copia de respaldo, se copia la base tomada por el
// motor y el guardado queda en la gestión cerrada.
TEST_F(Apertura, UnGuardadoDeOtraSesionTrasElRespaldoQuedaEnLaGestionCerrada)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(3000);
    ProgresoQueGuardaTrasElRespaldo otra(carpeta.path());
    Servicios::Instalar(&servicios, &otra, &servicios, &servicios);
    const std::unique_ptr<void, std::function<void(void*)>> reponer(&otra, [this](void*) {
        Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);
    });
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    ASSERT_TRUE(otra.Guardado());
    EXPECT_NE(Contenido("bdQuma_2026.mdb"), Contenido("bdRespaldo.mdb"));
    auto cerrada = BaseDatos::Abrir(Ruta("bdQuma_2026.mdb"), Configuracion::ClaveBaseDatos());
    EXPECT_EQ(cerrada->Valor("SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 990").toString(), "de la otra sesión");
    EXPECT_EQ(cerrada->Valor("PRAGMA quick_check").toString(), "ok");
}

TEST_F(Apertura, UnaFallaAntesDeConfirmarDejaLaBaseComoEstaba)
{
    SembrarReportesFinAnio();
    SembrarSuministro(1);
    SembrarLote(1, QStringLiteral("L1"), QStringLiteral("1.00"));
    SembrarMovimiento(1, 1, 12, 1, 0, QDate(2026, 5, 5));
    Insertar("TblIMMs", {{"IMMId", 1}, {"IMMNro", 3}, {"IMMGes", 2026}});
    AbrirBaseDatos();
    const auto apertura = PrepararApertura();
    ASSERT_TRUE(apertura.has_value());
    const QStringList antes = Huella();
    // Pasos de la copia de respaldo y de la transacción, mientras otro hilo revisa esa copia y
    // hace de ella el archivo de la gestión cerrada.
    for (int paso : {1, 2, 5, 13, 60, 159, 160, 161, 165, 170, 200, 250}) {
        SCOPED_TRACE(testing::Message() << "falla en el paso " << paso);
        ProgresoQueFalla falla(paso);
        Servicios::Instalar(&servicios, &falla, &servicios, &servicios);
        servicios.Limpiar();
        EXPECT_FALSE(EjecutarOperacion([&] { AbrirGestionSiguiente(*apertura); }));
        Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);
        EXPECT_EQ(servicios.Textos(),
                  QStringList{"Error de sistema, por favor cancele la ventana y vuelva a intentarlo."});
        EXPECT_EQ(Huella(), antes);
        EXPECT_EQ(EtapaActual, 12);
        EXPECT_EQ(GestionActual, 2026);
    }
}

// La copia de respaldo de una base dañada se revisa mientras corren los borrados: con la
// página dañada en una tabla que los borrados leen o en una que no, la gestión no se abre,
// nada cambia y se avisa por qué.
TEST_F(Apertura, UnaBaseDanadaNoAbreLaGestionNiCambiaNada)
{
    SembrarReportesFinAnio();
    Insertar("TblObservaciones", {{"ObsId", 1}, {"ObsTxt", "una observación"}});
    EscribirArchivo("bdRespaldo.mdb", "la copia de respaldo de ayer");
    CerrarBaseDatos();
    const QByteArray sana = Contenido("bdQuma.mdb");
    for (const char* tabla : {"TblObservaciones", "TblUsuarios"}) {
        SCOPED_TRACE(tabla);
        const int pagina = Abrir()->Valor("SELECT rootpage FROM sqlite_master WHERE name = ?", {tabla}).toInt();
        ASSERT_GT(pagina, 1);
        std::optional<AperturaPreparada> apertura;
        ASSERT_TRUE(EjecutarOperacion([&] { apertura = PrepararApertura(); }));
        ASSERT_TRUE(apertura.has_value());
        CerrarBaseDatos();
        QByteArray danada = Contenido("bdQuma.mdb");
        danada[(pagina - 1) * 1024 + 600] = char(danada[(pagina - 1) * 1024 + 600] ^ 0x5a);
        EscribirArchivo("bdQuma.mdb", danada);
        servicios.Limpiar();
        ResultadoApertura resultado = ResultadoApertura::Abierta;
        EXPECT_TRUE(EjecutarOperacion([&] { resultado = AbrirGestionSiguiente(*apertura); }));
        EXPECT_EQ(resultado, ResultadoApertura::NoAbierta);
        EXPECT_EQ(servicios.Textos(),
                  (QStringList{"No se actualizó la copia de respaldo \"bdRespaldo.mdb\": la base de datos del Sistema "
                               "QUMA no pasó la revisión.",
                               "No se abrió la gestión 2027: la información del Sistema QUMA no cambió."}));
        CerrarBaseDatos();
        EXPECT_EQ(Contenido("bdQuma.mdb"), danada);
        EXPECT_EQ(Contenido("bdRespaldo.mdb"), "la copia de respaldo de ayer");
        EXPECT_FALSE(QFile::exists(Ruta("bdQuma_2026.mdb")));
        EXPECT_EQ(GestionActual, 2026);
        EscribirArchivo("bdQuma.mdb", sana);
    }
}

TEST_F(Apertura, UnaCopiaQueNoSePuedeEscribirNoCambiaNada)
{
    SembrarReportesFinAnio();
    EscribirArchivo("bdRespaldo.mdb", "la copia de respaldo de ayer");
    const QStringList antes = Huella();
    struct Caso {
        const char* trabajo;  // el archivo de trabajo de la copia, ocupado por una carpeta
        bool respaldoCambia;
    };
    for (const Caso caso : {Caso{"bdRespaldo.mdb.quma-tmp", false}, Caso{"bdQuma_2026.mdb.quma-tmp", true}}) {
        SCOPED_TRACE(caso.trabajo);
        QDir().mkpath(Ruta(caso.trabajo) + "/ocupada");
        servicios.Limpiar();
        EXPECT_EQ(Abrir2027(), ResultadoApertura::NoAbierta);
        ASSERT_EQ(servicios.Textos().size(), 2);
        EXPECT_TRUE(servicios.Textos()[0].startsWith("No se pudo copiar el archivo"));
        EXPECT_EQ(servicios.Textos()[1], "No se abrió la gestión 2027: la información del Sistema QUMA no cambió.");
        EXPECT_EQ(Huella(), antes);
        EXPECT_FALSE(QFile::exists(Ruta("bdQuma_2026.mdb")));
        EXPECT_EQ(QFile(Ruta("bdRespaldo.mdb")).size() != 28, caso.respaldoCambia);
        EXPECT_EQ(GestionActual, 2026);
        QDir(Ruta(caso.trabajo)).removeRecursively();
    }
}

// Anota cada aviso con si la conexión principal tenía en ese momento una transacción abierta:
// un aviso que espera al usuario con la base tomada deja a la otra copia del programa sin guardar.
class AvisosConTransaccion : public ServicioMensajes {
public:
    explicit AvisosConTransaccion(ServicioMensajes& real) : real_(real) {}
    void Mostrar(IconoMensaje icono, const QString& texto) override
    {
        Anotar(texto);
        real_.Mostrar(icono, texto);
    }
    bool Preguntar(IconoMensaje icono, const QString& texto) override
    {
        Anotar(texto);
        return real_.Preguntar(icono, texto);
    }
    QStringList conTransaccion;

private:
    void Anotar(const QString& texto)
    {
        try {
            if (!sqlite3_get_autocommit(ConexionActual().Manejador())) conTransaccion << texto;
        } catch (const std::logic_error&) {
            // Sin conexión abierta no hay transacción.
        }
    }
    ServicioMensajes& real_;
};

// Lo que la apertura rechaza ya con la base tomada (la gestión que otra sesión cerró, la
// copia de la gestión cerrada que falla) se avisa después de deshacer su transacción.
TEST_F(Apertura, LosRechazosSeAvisanSinLaBaseTomada)
{
    SembrarReportesFinAnio();
    AvisosConTransaccion avisos(servicios);
    Servicios::Instalar(&avisos, &servicios, &servicios, &servicios);
    const std::unique_ptr<void, std::function<void(void*)>> reponer(&avisos, [this](void*) {
        Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);
    });

    QDir().mkpath(Ruta("bdQuma_2026.mdb.quma-tmp/ocupada"));
    const QStringList antes = Huella();
    servicios.Limpiar();
    EXPECT_EQ(Abrir2027(), ResultadoApertura::NoAbierta);
    ASSERT_EQ(servicios.Textos().size(), 2);
    EXPECT_TRUE(servicios.Textos()[0].startsWith("No se pudo copiar el archivo"));
    EXPECT_EQ(servicios.Textos()[1], "No se abrió la gestión 2027: la información del Sistema QUMA no cambió.");
    EXPECT_EQ(avisos.conTransaccion, QStringList());
    EXPECT_EQ(Huella(), antes);
    QDir(Ruta("bdQuma_2026.mdb.quma-tmp")).removeRecursively();

    // Otra sesión cierra la gestión después de preparada la apertura.
    AbrirBaseDatos();
    const auto apertura = PrepararApertura();
    ASSERT_TRUE(apertura.has_value());
    Abrir()->Ejecutar("UPDATE TblGestion SET GesAct = 0 WHERE GesId = 4");
    const QStringList cerrada = Huella();
    servicios.Limpiar();
    EXPECT_TRUE(EjecutarOperacion([&] { EXPECT_EQ(AbrirGestionSiguiente(*apertura), ResultadoApertura::NoAbierta); }));
    EXPECT_EQ(servicios.Textos(), QStringList{"La gestión 2026 ya está cerrada."});
    EXPECT_EQ(avisos.conTransaccion, QStringList());
    EXPECT_EQ(Huella(), cerrada);
    EXPECT_FALSE(QFile::exists(Ruta("bdQuma_2026.mdb")));
}

// La capa de archivos que cuenta el avance de la apertura envuelve la de omisión que había al
// empezar y la deja de nuevo al terminar, aunque otra apertura anterior encontrara otra.
TEST_F(Apertura, AlTerminarDejaLaCapaDeArchivosQueEncontro)
{
    SembrarReportesFinAnio();
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    sqlite3_vfs* anticipada = sqlite3_vfs_find(nullptr);
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    EXPECT_EQ(sqlite3_vfs_find(nullptr), anticipada);

    CapaArchivosMotor::UsarLaDeSiempre();
    sqlite3_vfs* deSiempre = sqlite3_vfs_find(nullptr);
    ASSERT_NE(deSiempre, anticipada);
    CerrarBaseDatos();
    AbrirBaseDatos();
    const auto apertura = PrepararApertura();
    ASSERT_TRUE(apertura.has_value());
    EXPECT_TRUE(EjecutarOperacion([&] { AbrirGestionSiguiente(*apertura); }));
    EXPECT_EQ(sqlite3_vfs_find(nullptr), deSiempre);
    CerrarBaseDatos();
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
}

TEST_F(Apertura, UnDestinoQueNoEsUnArchivoComunSeRechazaAntesDeEscribir)
{
    SembrarReportesFinAnio();
    const QByteArray kOtro = "un archivo fuera de la gestión";
    EscribirArchivo("otro.mdb", kOtro);
    const QStringList antes = Huella();
    struct Caso {
        const char* nombre;
        const char* ruta;
        std::function<void(const QString&)> crear;
    };
    const Caso casos[] = {
        {"carpeta", "bdQuma_2026.mdb", [](const QString& ruta) { QDir().mkpath(ruta); }},
        {"tubería", "bdQuma_2026.mdb", [](const QString& ruta) { ::mkfifo(QFile::encodeName(ruta), 0600); }},
        {"enlace", "bdQuma_2026.mdb", [this](const QString& ruta) { QFile::link(Ruta("otro.mdb"), ruta); }},
        {"copia de respaldo en carpeta", "bdRespaldo.mdb", [](const QString& ruta) { QDir().mkpath(ruta); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.crear(Ruta(caso.ruta));
        servicios.Limpiar();
        AbrirBaseDatos();
        const auto apertura = PrepararApertura();
        ASSERT_TRUE(apertura.has_value());
        EXPECT_FALSE(ComprobarApertura(*apertura));
        EXPECT_EQ(AbrirGestionSiguiente(*apertura), ResultadoApertura::NoAbierta);
        const QString aviso = QStringLiteral(
                                  "No se puede abrir la gestión 2027: \"%1\" no es un archivo común.\nQuítelo de la "
                                  "carpeta del Sistema QUMA y vuelva a intentarlo.")
                                  .arg(QDir::toNativeSeparators(Ruta(caso.ruta)));
        EXPECT_EQ(servicios.Textos(), (QStringList{aviso, aviso}));
        EXPECT_EQ(Huella(), antes);
        EXPECT_EQ(Contenido("otro.mdb"), kOtro);
        if (QLatin1String(caso.ruta) != QLatin1String("bdRespaldo.mdb")) {
            EXPECT_FALSE(QFile::exists(Ruta("bdRespaldo.mdb")));
        }
        std::filesystem::remove_all(QFile::encodeName(Ruta(caso.ruta)).toStdString());
    }
}

TEST(RutaArchivoGestion, SoloElNombreDeUnaGestionEnLaCarpetaDelPrograma)
{
    FijarCarpetaPrograma(QStringLiteral("/programa"));
    EXPECT_EQ(DireccionGestion(2019), "\\bdQuma_2019.mdb");
    EXPECT_EQ(RutaArchivoGestion(QStringLiteral("\\bdQuma_2019.mdb")), "/programa/bdQuma_2019.mdb");
    for (const char* direccion :
         {"", "0", "bdQuma_2019.mdb", "/bdQuma_2019.mdb", "\\..\\bdQuma_2019.mdb", "\\bdQuma_2019.mdb\\..",
          "/tmp/bdQuma_2019.mdb", "C:\\bdQuma_2019.mdb", "\\Seguridad\\bdQuma_2019.mdb", "\\bdQuma_19.mdb",
          "\\bdQuma_20190.mdb", "\\bdQuma_2019.mdb\n", "\\bdQuma_..19.mdb"})
        EXPECT_EQ(RutaArchivoGestion(QString::fromLatin1(direccion)), QString()) << direccion;
    FijarCarpetaPrograma(QString());
}

TEST_F(Apertura, UnaCompactacionFallidaDejaLaGestionNuevaEntera)
{
    SembrarReportesFinAnio();
    QDir().mkpath(Ruta("bdQumaTem.mdb/ocupada"));
    EXPECT_EQ(Abrir2027(), ResultadoApertura::AbiertaSinCompactar);
    EXPECT_EQ(Filas("TblGestion", "GesNro = 2027 AND GesAct = 1"), 1);
    EXPECT_EQ(Filas("TblRestriccion", "RstCod = 13"), 1);
    EXPECT_EQ(GestionActual, 2027);
    EXPECT_EQ(EtapaActual, 13);
    EXPECT_EQ(Abrir()->Valor("PRAGMA integrity_check").toString(), "ok");
}

// Dos instancias del almacén sobre la misma base: una abrió 2027 y la otra, que todavía
// muestra la etapa 12, intenta abrir la gestión otra vez. No se cierra 2027 ni se abre 2028.
TEST_F(Apertura, OtraSesionQueSigueEnLaEtapa12NoAbreOtraVez)
{
    SembrarReportesFinAnio();
    TipoManejoInformacion = 1;
    AbrirBaseDatos();
    CargarEtapa();
    // Esta sesión preparó la apertura en la etapa 12; otra la abrió después.
    const auto apertura = PrepararApertura();
    ASSERT_TRUE(apertura.has_value());
    ASSERT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    EtapaActual = 12;
    GestionActual = 2026;
    AbrirBaseDatos();
    const QStringList antes = Huella();
    const QByteArray respaldo = Contenido("bdRespaldo.mdb");
    servicios.Limpiar();

    EXPECT_FALSE(ComprobarApertura(*apertura));
    EXPECT_EQ(AbrirGestionSiguiente(*apertura), ResultadoApertura::NoAbierta);
    // Preparar otra vez tampoco escribe: el estado de los lotes se niega con la etapa vencida.
    EXPECT_FALSE(EjecutarOperacion([] { PrepararApertura(); }));
    EXPECT_EQ(servicios.Textos(),
              QStringList(3,
                          "Otra sesión del Sistema QUMA cambió la etapa mientras esta ventana estaba abierta.\n"
                          "No se guardó nada: ingrese nuevamente al Sistema QUMA."));
    EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Informacion);
    EXPECT_EQ(Huella(), antes);
    EXPECT_EQ(Contenido("bdRespaldo.mdb"), respaldo);
    EXPECT_FALSE(QFile::exists(Ruta("bdQuma_2027.mdb")));
    EXPECT_EQ(Filas("TblRestriccion", "RstCod = 13"), 1);
}

// Con una gestión cerrada abierta (sólo lectura) ni la apertura ni la eliminación tocan su
// archivo, aunque se las llame sin pasar por el menú.
TEST_F(Apertura, ConUnaGestionCerradaAbiertaNoSeAbreNiSeEliminaSuArchivo)
{
    SembrarReportesFinAnio();
    AbrirBaseDatos();
    const auto apertura = PrepararApertura();
    ASSERT_TRUE(apertura.has_value());
    CerrarBaseDatos();
    ASSERT_TRUE(QFile::copy(Ruta("bdQuma.mdb"), Ruta("bdQuma_2026.mdb")));
    const QByteArray cerrada = Contenido("bdQuma_2026.mdb");
    const QStringList antes = Huella();
    GestionCerradaAbierta = true;
    BaseDatosGestion = QStringLiteral("\\bdQuma_2026.mdb;");
    EtapaActual = 16;
    AbrirBaseDatos();
    servicios.Limpiar();

    EXPECT_EQ(AbrirGestionSiguiente(*apertura), ResultadoApertura::NoAbierta);
    EXPECT_EQ(EliminarArchivoGestion(2026), ResultadoGestionCerrada::NoHecho);
    EXPECT_EQ(servicios.Textos(), QStringList(2, MensajeSoloLectura()));
    EXPECT_EQ(Contenido("bdQuma_2026.mdb"), cerrada);
    EXPECT_EQ(Huella(), antes);
    EXPECT_FALSE(QFile::exists(Ruta("bdRespaldo.mdb")));
}

// Un libro con filas de otro tipo cambiaría lo que pasa a la gestión nueva: la apertura no
// se prepara, nombra la primera fila así y no cambia nada.
TEST_F(Apertura, UnLibroConFilasDeOtroTipoNoSeAbre)
{
    SembrarReportesFinAnio();
    SembrarSuministro(7);
    SembrarLote(11, QStringLiteral("A"), QStringLiteral("2.50"));
    SembrarMovimiento(7, 11, 30, 1, 0, QDate(2026, 3, 1));
    SembrarMovimiento(7, 11, 5, 1, 0, QDate(2026, 4, 1));
    SembrarMovimiento(7, 11, 2, 1, 0, QDate(2026, 5, 1));
    SembrarSuministro(8);
    SembrarLote(12, QStringLiteral("B"), QStringLiteral("1.00"));
    constexpr const char* kLibroSano =
        "UPDATE TblMovimiento SET MovEnt = MovId, MovNeg = 0, LotId = 11, SelId = 7, MovFch = '2026-04-01', "
        "FinId = 1, PrgId = 0; UPDATE TblSeleccion SET SelAct = 1 WHERE SelId = 7; "
        "DELETE FROM TblLotes WHERE LotNro = 'DUP'; "
        "UPDATE TblLotes SET LotVto = '2028-06-30', LotCos = '2.50' WHERE LotId = 11";
    const struct {
        const char* nombre;
        const char* sql;
        int nombrado;
    } casos[] = {
        {"cantidad con letras", "UPDATE TblMovimiento SET MovEnt = '12abc' WHERE MovId = 2", 2},
        {"cantidad decimal", "UPDATE TblMovimiento SET MovEnt = 1.5 WHERE MovId = 2", 2},
        {"cantidad negativa", "UPDATE TblMovimiento SET MovEnt = -4 WHERE MovId = 3", 3},
        {"sin lote", "UPDATE TblMovimiento SET LotId = NULL WHERE MovId = 2", 2},
        {"sin suministro", "UPDATE TblMovimiento SET SelId = NULL WHERE MovId = 3", 3},
        {"fecha que no existe", "UPDATE TblMovimiento SET MovFch = '2026-02-30' WHERE MovId = 2", 2},
        {"fecha en otra forma", "UPDATE TblMovimiento SET MovFch = '01/04/2026' WHERE MovId = 3", 3},
        {"fecha como número", "UPDATE TblMovimiento SET MovFch = 20260401 WHERE MovId = 2", 2},
        {"fuente con letras", "UPDATE TblMovimiento SET FinId = 'uno' WHERE MovId = 3", 3},
        {"fecha con un espacio delante", "UPDATE TblMovimiento SET MovFch = ' 2027-02-01' WHERE MovId = 2", 2},
        {"fecha con un espacio detrás", "UPDATE TblMovimiento SET MovFch = '2026-04-01 ' WHERE MovId = 3", 3},
        {"fecha con una hora a medias", "UPDATE TblMovimiento SET MovFch = '2026-04-01 10:00' WHERE MovId = 2", 2},
        {"fecha con una hora que no existe", "UPDATE TblMovimiento SET MovFch = '2026-04-01 25:00:00' WHERE MovId = 3",
         3},
        {"lote que no existe", "UPDATE TblMovimiento SET LotId = 99 WHERE MovId = 3", 3},
        {"lote negativo", "UPDATE TblMovimiento SET LotId = -1 WHERE MovId = 2", 2},
        {"lote que no existe en una fila sin cantidad",
         "UPDATE TblMovimiento SET LotId = 99, MovEnt = 0 WHERE MovId = 3", 3},
        {"lote que no existe antes de otra fila dañada",
         "UPDATE TblMovimiento SET MovFch = ' 2026-04-01' WHERE MovId = 3; UPDATE TblMovimiento "
         "SET LotId = 99 WHERE MovId = 2",
         2},
        {"la primera de dos",
         "UPDATE TblMovimiento SET MovEnt = 'x' WHERE MovId = 3; UPDATE TblMovimiento "
         "SET LotId = NULL WHERE MovId = 2",
         2},
        // Filas que el inventario de apertura dejaría fuera sin aviso: lo que toma de cada
        // suministro, lote, fuente y programa tiene que ser lo que el libro lleva.
        {"fecha después de la gestión, con hora",
         "UPDATE TblMovimiento SET MovFch = '2027-02-01 00:00:00' WHERE MovId = 2", 2},
        {"suministro negativo", "UPDATE TblMovimiento SET SelId = -1 WHERE MovId = 2", 2},
        {"suministro 0", "UPDATE TblMovimiento SET SelId = 0 WHERE MovId = 3", 3},
        {"suministro que no existe", "UPDATE TblMovimiento SET SelId = 99 WHERE MovId = 2", 2},
        {"dos cantidades enormes", "UPDATE TblMovimiento SET MovEnt = 9e18 WHERE MovId IN (2, 3)", 2},
        {"un saldo que no cabe en la fila de apertura",
         "UPDATE TblMovimiento SET LotId = 12, MovEnt = 2147483647 WHERE MovId > 1", 2},
        {"saldos que juntos no caben en el saldo del suministro",
         "UPDATE TblMovimiento SET LotId = 12, MovEnt = 2147483646 WHERE MovId = 2", 2},
        // Daños que la revisión no nombra: igual cambiarían lo que pasa.
        {"suministro con un estado que no es 0 ni 1", "UPDATE TblSeleccion SET SelAct = 2 WHERE SelId = 7", 1},
        {"un lote que otro suministro deja en cero",
         "UPDATE TblMovimiento SET SelId = 8, MovEnt = 0, MovNeg = 3 WHERE MovId = 3", 1},
        // Un lote o un suministro que guarda un saldo distinto de cero, o un valor que el
        // inventario no lleva tal como está: la selección no quita un suministro con saldo ni
        // una salida deja un lote en negativo, así que sólo vienen de datos dañados.
        {"un lote con saldo negativo",
         "UPDATE TblMovimiento SET MovEnt = 30 WHERE MovId = 1; UPDATE TblMovimiento SET MovEnt = 5 WHERE MovId = 2; "
         "UPDATE TblMovimiento SET MovEnt = 0, MovNeg = 40 WHERE MovId = 3",
         1},
        {"un suministro quitado de la selección que todavía tiene saldo",
         "UPDATE TblMovimiento SET MovEnt = 4; UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 7", 1},
        {"un vencimiento que no es fecha", "UPDATE TblLotes SET LotVto = '2026-13-45' WHERE LotId = 11", 1},
        {"un vencimiento vacío", "UPDATE TblLotes SET LotVto = NULL WHERE LotId = 11", 1},
        {"un vencimiento con una hora a medias", "UPDATE TblLotes SET LotVto = '2028-06-30 10:00' WHERE LotId = 11", 1},
        {"un lote repetido",
         "INSERT INTO TblLotes SELECT LotId, 'DUP', '2030-01-31', LotCos, LotAct, LotGen, LotNac FROM TblLotes "
         "WHERE LotId = 11",
         1},
        {"un costo con letras", "UPDATE TblLotes SET LotCos = 'abc' WHERE LotId = 11", 1},
        {"un costo negativo", "UPDATE TblLotes SET LotCos = '-2.50' WHERE LotId = 11", 1},
        {"un costo vacío", "UPDATE TblLotes SET LotCos = NULL WHERE LotId = 11", 1},
        {"una fuente que no existe", "UPDATE TblMovimiento SET FinId = 9 WHERE MovId = 2", 2},
        {"un programa que no existe", "UPDATE TblMovimiento SET PrgId = 9 WHERE MovId = 3", 3},
        // Un lote que queda en 0 no pasa, pero sus filas igual tienen que ser las que escribe el
        // programa: +1 y -1 en el lote 11, y la tercera fila en otro lote.
        {"un lote en cero con una fila de un programa que no existe",
         "UPDATE TblMovimiento SET MovEnt = 0, MovNeg = 1, PrgId = 9 WHERE MovId = 2; "
         "UPDATE TblMovimiento SET LotId = 12 WHERE MovId = 3",
         2},
        {"un lote en cero repetido",
         "UPDATE TblMovimiento SET MovEnt = 0, MovNeg = 1 WHERE MovId = 2; "
         "UPDATE TblMovimiento SET LotId = 12 WHERE MovId = 3; "
         "INSERT INTO TblLotes SELECT LotId, 'DUP', '2030-01-31', LotCos, LotAct, LotGen, LotNac FROM TblLotes "
         "WHERE LotId = 11",
         1},
        {"un lote en cero con un costo con letras",
         "UPDATE TblMovimiento SET MovEnt = 0, MovNeg = 1 WHERE MovId = 2; "
         "UPDATE TblMovimiento SET LotId = 12 WHERE MovId = 3; UPDATE TblLotes SET LotCos = 'abc' WHERE LotId = 11",
         1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Abrir()->EjecutarGuion(std::string(kLibroSano) + "; " + caso.sql);
        const QStringList antes = Huella();
        servicios.Limpiar();
        AbrirBaseDatos();
        EXPECT_FALSE(PrepararApertura().has_value());
        EXPECT_EQ(servicios.Textos(),
                  QStringList{QStringLiteral("No se puede abrir la gestión 2027: el movimiento de kardex %1 tiene "
                                             "datos dañados.\nNo se realizó ningún cambio.")
                                  .arg(caso.nombrado)});
        EXPECT_EQ(Huella(), antes);
    }
    // Sano, con la fecha y la hora guardadas, se prepara con lo que lleva el libro.
    Abrir()->EjecutarGuion(std::string(kLibroSano) +
                           "; UPDATE TblMovimiento SET MovFch = '2026-12-31 23:59:59' "
                           "WHERE MovId = 3");
    servicios.Limpiar();
    AbrirBaseDatos();
    const auto apertura = PrepararApertura();
    ASSERT_TRUE(apertura.has_value());
    ASSERT_EQ(apertura->lotes.size(), 1u);
    EXPECT_EQ(apertura->lotes[0].saldo, 6);
    // Un lote que salió entero por otra fuente no tiene nada que pasar, aunque cada fuente
    // por separado no quede en 0: se prepara sin él y sin aviso.
    Abrir()->EjecutarGuion(std::string(kLibroSano) +
                           "; UPDATE TblMovimiento SET MovEnt = 0, MovNeg = 3, FinId = 2 WHERE MovId = 3");
    servicios.Limpiar();
    AbrirBaseDatos();
    const auto sinSaldo = PrepararApertura();
    ASSERT_TRUE(sinSaldo.has_value());
    EXPECT_TRUE(sinSaldo->lotes.empty());
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
}

// Un lote pasa con su saldo exacto al 31 de diciembre: lo que un grupo de fuente y programa
// debe (una salida que tomó el lote por otra fuente) lo paga el mismo programa en otra fuente,
// después el grupo mayor (a igual saldo, la menor fuente y programa); sólo pasa lo positivo.
TEST_F(Apertura, LoQueUnaFuenteDebeLoPagaOtraDelMismoLote)
{
    SembrarSuministro(7);
    SembrarLote(11, QStringLiteral("A"), QStringLiteral("2.50"));
    struct Grupo {
        int fuente;
        int programa;
        qint64 cantidad;
    };
    const struct {
        const char* nombre;
        std::vector<Grupo> libro;
        QStringList pasan;  // fuente/programa saldo
    } casos[] = {
        {.nombre = "una salida por otra fuente", .libro = {{1, 0, 727}, {2, 0, -10}}, .pasan = {"1/0 717"}},
        {.nombre = "el mismo programa paga antes que el mayor",
         .libro = {{1, 0, 10}, {1, 3, 5}, {2, 3, -3}},
         .pasan = {"1/0 10", "1/3 2"}},
        {.nombre = "lo que el mismo programa no alcanza lo paga el mayor",
         .libro = {{1, 3, 2}, {1, 0, 10}, {1, 4, 6}, {2, 3, -5}},
         .pasan = {"1/0 7", "1/4 6"}},
        {.nombre = "a igual saldo paga la menor fuente",
         .libro = {{3, 0, 6}, {1, 0, 6}, {2, 4, -4}},
         .pasan = {"1/0 2", "3/0 6"}},
        {.nombre = "una deuda que pagan varios", .libro = {{1, 0, 3}, {1, 5, 4}, {2, 7, -6}}, .pasan = {"1/0 1"}},
        {.nombre = "dos deudas en el mismo lote", .libro = {{1, 0, 10}, {2, 0, -3}, {3, 0, -4}}, .pasan = {"1/0 3"}},
        {.nombre = "grupos que se anulan", .libro = {{1, 0, 5}, {2, 0, -5}}, .pasan = {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Abrir()->Ejecutar("DELETE FROM TblMovimiento");
        for (const Grupo& grupo : caso.libro)
            SembrarMovimiento(7, 11, grupo.cantidad, grupo.fuente, grupo.programa, QDate(2026, 3, 1));
        servicios.Limpiar();
        AbrirBaseDatos();
        const auto apertura = PrepararApertura();
        ASSERT_TRUE(apertura.has_value());
        EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
        QStringList pasan;
        for (const SaldoLoteApertura& lote : apertura->lotes) {
            EXPECT_EQ(lote.lote, 11);
            pasan << QStringLiteral("%1/%2 %3").arg(lote.fuente).arg(lote.programa).arg(lote.saldo);
        }
        EXPECT_EQ(pasan, caso.pasan);
    }
}

// Antes de confirmar, la apertura mide lo que escribió por suministro y lote contra los saldos
// leídos: lo que el inventario no llevara tal cual deshace todo y nombra el suministro.
TEST_F(Apertura, LoEscritoQueNoEsElSaldoDelCierreNoSeConfirma)
{
    SembrarReportesFinAnio();
    for (int sel : {7, 8}) SembrarSuministro(sel);
    SembrarLote(11, QStringLiteral("A"), QStringLiteral("2.50"));
    SembrarLote(12, QStringLiteral("B"), QStringLiteral("1.00"));
    SembrarLote(13, QStringLiteral("C"), QStringLiteral("1.00"));
    SembrarMovimiento(7, 11, 727, 1, 0, QDate(2026, 3, 1));
    SembrarMovimiento(7, 11, -10, 2, 0, QDate(2026, 4, 1));
    SembrarMovimiento(7, 12, 20, 1, 0, QDate(2026, 3, 1));
    SembrarMovimiento(8, 13, 5, 3, 0, QDate(2026, 3, 1));
    AbrirBaseDatos();
    const auto apertura = PrepararApertura();
    ASSERT_TRUE(apertura.has_value());
    ASSERT_EQ(apertura->lotes.size(), 3u);
    const QStringList antes = Huella();
    const struct {
        const char* nombre;
        std::function<void(std::vector<SaldoLoteApertura>&)> cambiar;
        const char* suministro;
    } casos[] = {
        {.nombre = "una unidad de más", .cambiar = [](auto& lotes) { ++lotes[0].saldo; }, .suministro = "S7"},
        {.nombre = "una unidad de un lote a otro del suministro",
         .cambiar =
             [](auto& lotes) {
                 ++lotes[0].saldo;
                 --lotes[1].saldo;
             },
         .suministro = "S7"},
        {.nombre = "un lote que no pasa", .cambiar = [](auto& lotes) { lotes.pop_back(); }, .suministro = "S8"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        AperturaPreparada cambiada = *apertura;
        caso.cambiar(cambiada.lotes);
        servicios.Limpiar();
        EXPECT_TRUE(
            EjecutarOperacion([&] { EXPECT_EQ(AbrirGestionSiguiente(cambiada), ResultadoApertura::NoAbierta); }));
        EXPECT_EQ(servicios.Textos(),
                  QStringList{QStringLiteral("No se puede abrir la gestión 2027: el suministro %1 tiene datos "
                                             "dañados.\nNo se realizó ningún cambio.")
                                  .arg(caso.suministro)});
        EXPECT_EQ(Huella(), antes);
        EXPECT_EQ(EtapaActual, 12);
        EXPECT_EQ(GestionActual, 2026);
    }
    // Lo preparado pasa tal cual: cada suministro y cada lote con su saldo del cierre.
    servicios.Limpiar();
    EXPECT_TRUE(EjecutarOperacion([&] { EXPECT_EQ(AbrirGestionSiguiente(*apertura), ResultadoApertura::Abierta); }));
    EXPECT_EQ(Valor("SELECT group_concat(F, ',') FROM (SELECT a.SelId || ' ' || b.LotNro || ' ' || a.FinId || ' ' "
                    "|| a.MovPos || ' ' || a.MovSdo AS F FROM TblMovimiento AS a JOIN TblLotes AS b ON b.LotId = "
                    "a.LotId ORDER BY a.MovId)")
                  .toString(),
              "7 A 1 717 717,7 B 1 20 737,8 C 3 5 5");
}

// Otra copia del programa que pasa las existencias del suministro 7 al 8 (como Transferir en
// Configuraciones) en el último paso de la barra "Cargando...": la preparación ya leyó el
// libro y guardó el estado de los lotes, pero todavía no terminó.
class ProgresoQueTransfiereAlPreparar : public ServicioProgreso {
public:
    explicit ProgresoQueTransfiereAlPreparar(QString carpeta) : carpeta_(std::move(carpeta)) {}
    void Iniciar(const QString& titulo, int total) override
    {
        cargando_ = titulo == "Cargando...";
        total_ = total;
    }
    void Avanzar(int hecho) override
    {
        if (!cargando_ || hecho < total_ || transfirio_) return;
        transfirio_ = true;
        auto otra = BaseDatos::Abrir(carpeta_ + "/bdQuma.mdb", Configuracion::ClaveBaseDatos());
        Transaccion transaccion(*otra);
        otra->Ejecutar("UPDATE TblMovimiento SET SelId = 8 WHERE SelId = 7");
        otra->Ejecutar("UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 7");
        transaccion.Confirmar();
    }
    void Terminar() override {}
    bool Transfirio() const { return transfirio_; }

private:
    QString carpeta_;
    bool cargando_ = false;
    int total_ = 0;
    bool transfirio_ = false;
};

// Lo que otra copia confirma mientras la preparación termina no queda fuera: la marca de la
// base que deja la preparación ya no vale y la apertura lee el libro otra vez con la base
// tomada.
TEST_F(Apertura, LoQueOtraCopiaGuardaMientrasSePreparaPasaALaGestionNueva)
{
    SembrarReportesFinAnio();
    for (int sel : {7, 8}) SembrarSuministro(sel);
    SembrarLote(11, QStringLiteral("A"), QStringLiteral("2.50"));
    SembrarLote(12, QStringLiteral("B"), QStringLiteral("1.00"));
    SembrarMovimiento(7, 11, 20, 1, 0, QDate(2026, 3, 1));
    SembrarMovimiento(7, 12, 40, 1, 0, QDate(2026, 4, 1));
    ProgresoQueTransfiereAlPreparar otra(carpeta.path());
    Servicios::Instalar(&servicios, &otra, &servicios, &servicios);
    const std::unique_ptr<void, std::function<void(void*)>> reponer(&otra, [this](void*) {
        Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);
    });
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    ASSERT_TRUE(otra.Transfirio());
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
    EXPECT_EQ(InventarioEscrito(), "8 A 20,8 B 40");
}

// Una fila que la apertura no llevaría, guardada por otra copia después de la preparación, se
// ve con la base tomada: la gestión no se abre, nada cambia y se avisa la fila después de
// deshacer la transacción.
TEST_F(Apertura, UnaFilaDanadaQueOtraCopiaGuardaTrasPrepararNoSeAbre)
{
    SembrarReportesFinAnio();
    SembrarSuministro(7);
    SembrarLote(11, QStringLiteral("A"), QStringLiteral("2.50"));
    SembrarMovimiento(7, 11, 20, 1, 0, QDate(2026, 3, 1));
    SembrarMovimiento(7, 11, 5, 1, 0, QDate(2026, 4, 1));
    AvisosConTransaccion avisos(servicios);
    Servicios::Instalar(&avisos, &servicios, &servicios, &servicios);
    const std::unique_ptr<void, std::function<void(void*)>> reponer(&avisos, [this](void*) {
        Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);
    });
    AbrirBaseDatos();
    const auto apertura = PrepararApertura();
    ASSERT_TRUE(apertura.has_value());
    Abrir()->Ejecutar("UPDATE TblMovimiento SET PrgId = 9 WHERE MovId = 2");
    const QStringList antes = Huella();
    servicios.Limpiar();
    EXPECT_TRUE(EjecutarOperacion([&] { EXPECT_EQ(AbrirGestionSiguiente(*apertura), ResultadoApertura::NoAbierta); }));
    EXPECT_EQ(servicios.Textos(), QStringList{"No se puede abrir la gestión 2027: el movimiento de kardex 2 tiene "
                                              "datos dañados.\nNo se realizó ningún cambio."});
    EXPECT_EQ(avisos.conTransaccion, QStringList());
    EXPECT_EQ(Huella(), antes);
    EXPECT_EQ(EtapaActual, 12);
}

TEST_F(Apertura, UnaGestionYaCerradaNoSePrepara)
{
    Abrir()->Ejecutar("UPDATE TblGestion SET GesAct = 0 WHERE GesId = 4");
    AbrirBaseDatos();
    EXPECT_FALSE(PrepararApertura().has_value());
    EXPECT_EQ(servicios.Textos(), QStringList{"La gestión 2026 ya está cerrada."});
}

// Anota cada paso de la ventana "Abriendo Gestión" con lo que la apertura tenía hecho en
// ese momento: el diario de la base principal, que existe mientras una transacción (la de
// la apertura o la de la compactación) la cambia, y el archivo de la gestión cerrada, que
// queda antes de confirmar la de la apertura.
class ProgresoPorFases : public ServicioProgreso {
public:
    explicit ProgresoPorFases(QString carpeta) : carpeta_(std::move(carpeta)) {}
    void Iniciar(const QString& titulo, int total) override
    {
        abriendo_ = titulo.startsWith("Abriendo");
        if (abriendo_) total_ = total;
    }
    void Avanzar(int hecho) override
    {
        if (!abriendo_) return;
        const bool cerrada = QFile::exists(carpeta_ + "/bdQuma_2026.mdb");
        const bool diario = QFile::exists(carpeta_ + "/bdQuma.mdb-journal");
        if (diario && fase_ == Fase::Copias) fase_ = Fase::Transaccion;
        else if (cerrada && !diario && fase_ == Fase::Transaccion) fase_ = Fase::Compactacion;
        pasos_.push_back({hecho, fase_});
    }
    void Terminar() override { abriendo_ = false; }

    enum class Fase { Copias, Transaccion, Compactacion };
    int Total() const { return total_; }
    const std::vector<std::pair<int, Fase>>& Pasos() const { return pasos_; }
    int PasosEn(Fase fase) const
    {
        return int(std::count_if(pasos_.begin(), pasos_.end(), [&](const auto& paso) { return paso.second == fase; }));
    }

private:
    QString carpeta_;
    bool abriendo_ = false;
    int total_ = 0;
    Fase fase_ = Fase::Copias;
    std::vector<std::pair<int, Fase>> pasos_;
};

// La barra se mueve por el trabajo hecho dentro de cada parte larga (las copias de la base,
// la transacción que vacía el libro y los reportes, la compactación), de a un paso y sin
// saltos; no sólo cuando una parte termina.
TEST_F(Apertura, ElProgresoAvanzaDentroDeCadaParteLargaDeAUnPaso)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(48000);
    ProgresoPorFases progreso(carpeta.path());
    Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);

    ASSERT_FALSE(progreso.Pasos().empty());
    for (size_t i = 0; i < progreso.Pasos().size(); ++i) ASSERT_EQ(progreso.Pasos()[i].first, int(i) + 1) << i;
    EXPECT_EQ(progreso.Pasos().back().first, progreso.Total());
    // Cada parte larga se lleva muchos pasos, y al menos una vigésima parte de la barra.
    using Fase = ProgresoPorFases::Fase;
    for (const Fase fase : {Fase::Copias, Fase::Transaccion, Fase::Compactacion}) {
        SCOPED_TRACE(int(fase));
        EXPECT_GE(progreso.PasosEn(fase), 20);
        EXPECT_GE(progreso.PasosEn(fase) * 20, progreso.Total());
    }
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
}

// Además anota los pasos de la compactación que llegan mientras existe el diario de la base:
// la copia ya armada se pone en lugar, la última parte de su trabajo.
class ProgresoPuestaEnLugar : public ProgresoPorFases {
public:
    explicit ProgresoPuestaEnLugar(const QString& carpeta)
        : ProgresoPorFases(carpeta),
          diario_(carpeta + "/bdQuma.mdb-journal")
    {}
    void Avanzar(int hecho) override
    {
        ProgresoPorFases::Avanzar(hecho);
        if (!Pasos().empty() && Pasos().back().second == Fase::Compactacion && QFile::exists(diario_))
            enLugar_.push_back(hecho);
    }
    const std::vector<int>& EnLugar() const { return enLugar_; }

private:
    QString diario_;
    std::vector<int> enLugar_;
};

// La barra de la compactación no se acaba mientras arma la copia: la puesta en lugar, que
// lee, guarda en el diario y escribe cada página, todavía tiene su parte de la barra.
TEST_F(Apertura, LaCompactacionPoneSuCopiaEnLugarConBarraPorDelante)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(48000);
    ProgresoPuestaEnLugar progreso(carpeta.path());
    Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);

    ASSERT_FALSE(progreso.EnLugar().empty());
    EXPECT_LE(progreso.EnLugar().front() * 20, progreso.Total() * 19);
    EXPECT_GE(int(progreso.EnLugar().size()) * 20, progreso.Total());
}

// Anota cada paso de la ventana "Cargando..." con la sentencia que corría en ese momento en
// cualquier conexión que se abra mientras tanto (la preparación abre la suya): vacía entre
// sentencias y después de la última.
class ProgresoPorSentencia : public ServicioProgreso {
public:
    ProgresoPorSentencia()
    {
        enCurso_ = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Vigilar));
    }
    ~ProgresoPorSentencia() override
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Vigilar));
        enCurso_ = nullptr;
    }
    void Iniciar(const QString& titulo, int total) override
    {
        cargando_ = titulo == "Cargando...";
        if (cargando_) total_ = total;
    }
    void Avanzar(int hecho) override
    {
        if (cargando_) pasos_.push_back({hecho, sentencia_});
    }
    void Terminar() override { cargando_ = false; }

    int Total() const { return total_; }
    const std::vector<std::pair<int, QString>>& Pasos() const { return pasos_; }

private:
    static int Vigilar(sqlite3* db, const char**, const void*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &Trazar, nullptr);
        return SQLITE_OK;
    }
    static int Trazar(unsigned tipo, void*, void* sentencia, void*)
    {
        if (!enCurso_) return 0;
        if (tipo == SQLITE_TRACE_STMT)
            enCurso_->sentencia_ = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia)));
        else enCurso_->sentencia_.clear();
        return 0;
    }

    static inline ProgresoPorSentencia* enCurso_ = nullptr;
    bool cargando_ = false;
    int total_ = 0;
    QString sentencia_;
    std::vector<std::pair<int, QString>> pasos_;
};

// La preparación recorre el libro en pocas sentencias largas (el estado de los lotes, la
// revisión del libro, los saldos al 31 de diciembre): la barra se mueve dentro de cada una,
// de a un paso, y por el trabajo hecho llega al menos a la mitad antes de que terminen.
TEST_F(Apertura, LaPreparacionAvanzaDentroDeLasSentenciasQueRecorrenElLibro)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(100);
    AbrirBaseDatos();
    ProgresoPorSentencia progreso;
    Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
    std::optional<AperturaPreparada> apertura;
    EXPECT_TRUE(EjecutarOperacion([&] { apertura = PrepararApertura(); }));
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);
    ASSERT_TRUE(apertura.has_value());

    ASSERT_FALSE(progreso.Pasos().empty());
    for (size_t i = 0; i < progreso.Pasos().size(); ++i) ASSERT_EQ(progreso.Pasos()[i].first, int(i) + 1) << i;
    EXPECT_EQ(progreso.Pasos().back().first, progreso.Total());
    std::map<QString, int> pasosLibro;
    for (const auto& [hecho, sentencia] : progreso.Pasos())
        if (sentencia.contains("TblMovimiento")) ++pasosLibro[sentencia];
    int enLibro = 0;
    int largas = 0;
    for (const auto& [sentencia, pasos] : pasosLibro) {
        if (pasos >= 20) ++largas;
        enLibro += pasos;
    }
    // Cada sentencia larga se lleva muchos pasos: la que inactiva los lotes sin saldo, las
    // dos revisiones del libro y los saldos.
    EXPECT_GE(largas, 4);
    EXPECT_GE(enLibro * 2, progreso.Total());
    // Lo estimado es lo que cuenta: si contara más, la barra llegaría a su último paso visible
    // con el libro todavía por leer y esperaría allí, quieta, al final.
    int ultimoLeyendo = 0;
    for (const auto& [hecho, sentencia] : progreso.Pasos())
        if (sentencia.contains("TblMovimiento")) ultimoLeyendo = std::max(ultimoLeyendo, hecho);
    EXPECT_LT(ultimoLeyendo, progreso.Total() - progreso.Total() / 100);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
}

// Con el equipo tan cargado que entre dos avisos pasa más que la espera (un reloj que salta
// un segundo cada vez que la barra lo mira), la barra de la preparación se adelanta a lo
// contado mientras recorre el libro: de a un paso, y sin llegar al final antes de terminar.
TEST_F(Apertura, ConElEquipoCargadoLaBarraSeAdelantaSinTerminarAntesDeTiempo)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(100);
    // El último paso que llegó mientras se recorría el libro, y el total.
    const auto preparar = [this] {
        ProgresoPorSentencia progreso;
        Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
        std::optional<AperturaPreparada> apertura;
        EXPECT_TRUE(EjecutarOperacion([&] { apertura = PrepararApertura(); }));
        Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);
        EXPECT_TRUE(apertura.has_value());
        for (size_t i = 0; i < progreso.Pasos().size(); ++i) EXPECT_EQ(progreso.Pasos()[i].first, int(i) + 1) << i;
        int leyendo = 0;
        for (const auto& [hecho, sentencia] : progreso.Pasos())
            if (sentencia.contains("TblMovimiento")) leyendo = std::max(leyendo, hecho);
        return std::pair{leyendo, progreso.Total()};
    };
    // La primera deja al día el estado de los lotes: las dos que se comparan cuentan lo mismo.
    preparar();
    const auto [quieto, total] = preparar();
    AdelantoProgreso::Momento ahora{};
    AdelantoProgreso::FijarReloj([&ahora] { return ahora += std::chrono::seconds(1); });
    const int cargado = preparar().first;
    EXPECT_GT(cargado, quieto);
    EXPECT_LT(cargado, total);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
}

// Dónde hace esperar un disco ocupado: al llevar el diario de la base al disco, o al leer una
// página de la base que el sistema no tiene en memoria.
enum class EsperaDisco { Diario, Lectura };

// Un disco que otro programa tiene ocupado: la primera vez que la ventana de la barra cuyo
// título empieza como el dado espera al disco por la base, esa espera no vuelve hasta que la
// barra miró su reloj veinte veces (o pasa mucho, y la prueba falla). El reloj de la barra
// corre sólo mientras tanto, un segundo cada vez que lo mira: lo contado no se mueve. Para
// leer, la capa de siempre del motor pasa por la llamada al sistema de la prueba, y la lectura
// que pide sólo lo que el sistema tiene en memoria (preadv2 con RWF_NOWAIT) no lo tiene.
class DiscoOcupado : public ServicioProgreso {
public:
    DiscoOcupado(const char* ventana, EsperaDisco espera) : ventana_(QString::fromUtf8(ventana)), espera_(espera)
    {
        enCurso_ = this;
        AdelantoProgreso::FijarReloj([this] { return Mirar(); });
        anterior_ = sqlite3_vfs_find(nullptr);
        capa_ = CapaDiscoOcupado::Sistema(anterior_, "quma-disco-ocupado", sizeof(ArchivoDiscoOcupado));
        sqlite3_vfs_register(&capa_, 1);
        if (espera_ == EsperaDisco::Lectura) {
            sqlite3_vfs* deSiempre = sqlite3_vfs_find("unix");
            leerDeSiempre_ = reinterpret_cast<Pread64>(deSiempre->xGetSystemCall(deSiempre, "pread64"));
            deSiempre->xSetSystemCall(deSiempre, "pread64", reinterpret_cast<sqlite3_syscall_ptr>(&LeerBase));
        }
    }
    ~DiscoOcupado() override
    {
        CerrarBaseDatos();
        if (leerDeSiempre_) {
            sqlite3_vfs* deSiempre = sqlite3_vfs_find("unix");
            deSiempre->xSetSystemCall(deSiempre, "pread64", nullptr);
        }
        sqlite3_vfs_unregister(&capa_);
        sqlite3_vfs_register(anterior_, 1);
        AdelantoProgreso::FijarReloj([] { return AdelantoProgreso::Momento{}; });
        enCurso_ = nullptr;
    }

    // La página de la base que la ventana lee no está en la memoria del sistema.
    static bool SinPaginaEnMemoria(int descriptor)
    {
        return enCurso_ && enCurso_->espera_ == EsperaDisco::Lectura && enCurso_->abriendo_ && EsBase(descriptor);
    }

    void Iniciar(const QString& titulo, int) override
    {
        const std::lock_guard guarda(candado_);
        paso_ = 0;
        abriendo_ = titulo.startsWith(ventana_);
    }
    void Avanzar(int hecho) override
    {
        const std::lock_guard guarda(candado_);
        paso_ = hecho;
    }
    void Terminar() override { abriendo_ = false; }

    // Los pasos de la barra al empezar y al terminar la espera, y si la barra miró su reloj
    // las veces pedidas mientras tanto.
    int Desde() const { return desde_; }
    int Hasta() const { return hasta_; }
    bool Miro() const { return miro_; }

private:
    using Pread64 = ssize_t (*)(int, void*, size_t, off64_t);

    static bool EsBase(int descriptor)
    {
        return QString::fromStdString(EscriturasSistema::Archivo(descriptor)).endsWith("/bdQuma.mdb");
    }
    static ssize_t LeerBase(int descriptor, void* datos, size_t largo, off64_t desde)
    {
        if (EsBase(descriptor)) enCurso_->Esperar();
        return enCurso_->leerDeSiempre_(descriptor, datos, largo, desde);
    }

    struct ArchivoDiscoOcupado {
        ArchivoPaso paso;
        bool diario;
    };
    struct CapaDiscoOcupado : PasoArchivos<CapaDiscoOcupado> {
        static int Sincronizar(sqlite3_file* f, int banderas)
        {
            if (reinterpret_cast<ArchivoDiscoOcupado*>(f)->diario && enCurso_ &&
                enCurso_->espera_ == EsperaDisco::Diario)
                enCurso_->Esperar();
            return PasoArchivos::Sincronizar(f, banderas);
        }
        static int Abrir(sqlite3_vfs* sistema, const char* nombre, sqlite3_file* f, int banderas, int* salida)
        {
            auto* archivo = reinterpret_cast<ArchivoDiscoOcupado*>(f);
            archivo->diario = nombre && QString::fromUtf8(nombre).endsWith("/bdQuma.mdb-journal");
            return AbrirReal(sistema, nombre, &archivo->paso, Desplazamiento(sizeof(ArchivoDiscoOcupado)), banderas,
                             salida);
        }
    };

    void Esperar()
    {
        std::unique_lock guarda(candado_);
        if (!abriendo_ || esperado_) return;
        esperado_ = true;
        desde_ = paso_;
        esperando_ = true;
        miro_ = mirado_.wait_for(guarda, std::chrono::seconds(10), [this] { return miradas_ >= kMiradas; });
        esperando_ = false;
        hasta_ = paso_;
    }
    AdelantoProgreso::Momento Mirar()
    {
        const std::lock_guard guarda(candado_);
        if (!esperando_) return ahora_;
        ++miradas_;
        mirado_.notify_all();
        return ahora_ += std::chrono::seconds(1);
    }

    static constexpr int kMiradas = 20;
    static inline DiscoOcupado* enCurso_ = nullptr;
    const QString ventana_;
    const EsperaDisco espera_;
    Pread64 leerDeSiempre_ = nullptr;
    sqlite3_vfs* anterior_ = nullptr;
    sqlite3_vfs capa_{};
    std::atomic<bool> abriendo_ = false;
    std::mutex candado_;
    std::condition_variable mirado_;
    AdelantoProgreso::Momento ahora_{};
    bool esperado_ = false;
    bool esperando_ = false;
    int miradas_ = 0;
    int paso_ = 0;
    int desde_ = 0;
    int hasta_ = 0;
    bool miro_ = false;
};

}  // namespace

// La lectura que pide sólo lo que el sistema tiene en memoria, sin la página que el disco
// ocupado hace esperar.
extern "C" ssize_t preadv2(int descriptor, const iovec* vector, int partes, off_t desde, int banderas)
{
    if (DiscoOcupado::SinPaginaEnMemoria(descriptor)) return errno = EAGAIN, -1;
    using LeerVector = ssize_t (*)(int, const iovec*, int, off_t, int);
    return reinterpret_cast<LeerVector>(dlsym(RTLD_NEXT, "preadv2"))(descriptor, vector, partes, desde, banderas);
}

namespace {

struct CasoDiscoOcupado {
    const char* ventana;
    EsperaDisco espera;
    int fin;  // el paso de 1000 donde termina la parte que espera al disco
};

class AperturaDiscoOcupado : public Apertura, public ::testing::WithParamInterface<CasoDiscoOcupado> {};

// Mientras el disco tarda en recibir el diario de una confirmación o en dar una página de la
// base, sin nada contado, la barra sigue su reloj: se adelanta, a lo sumo cuatro marcas, y no
// llega al fin de su parte antes de terminarla.
TEST_P(AperturaDiscoOcupado, LaBarraSigueSuRelojSinTerminarAntesDeTiempo)
{
    SembrarReportesFinAnio();
    // Un lote que se quedó sin saldo: la preparación lo marca inactivo y confirma.
    SembrarSuministro(901);
    SembrarLote(901, "SIN SALDO", "1");
    SembrarMovimiento(901, 901, 5, 1, 1, QDate(2026, 3, 2));
    SembrarMovimiento(901, 901, -5, 1, 1, QDate(2026, 4, 6));
    DiscoOcupado disco(GetParam().ventana, GetParam().espera);
    // La conexión de la sesión, abierta antes del clic.
    AbrirBaseDatos();
    Servicios::Instalar(&servicios, &disco, &servicios, &servicios);
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);

    EXPECT_TRUE(disco.Miro());
    EXPECT_GT(disco.Hasta(), disco.Desde());
    EXPECT_LE(disco.Hasta(), disco.Desde() + 40);
    EXPECT_LT(disco.Hasta(), GetParam().fin);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
}

const CasoDiscoOcupado kCasosDiscoOcupado[] = {
    // La preparación guarda el estado de los lotes.
    {"Cargando...", EsperaDisco::Diario, 1000},
    // La transacción de la apertura.
    {"Abriendo", EsperaDisco::Diario, 620},
    // La copia de respaldo lee la base.
    {"Abriendo", EsperaDisco::Lectura, 150},
};
INSTANTIATE_TEST_SUITE_P(Apertura, AperturaDiscoOcupado, ::testing::ValuesIn(kCasosDiscoOcupado));

// Anota cada paso de la ventana "Abriendo Gestión" con la sentencia que corría en ese momento
// en cualquier conexión que se abra mientras tanto en el hilo de la prueba (vacía entre
// sentencias). La barra de la transacción va con el más atrasado de los dos hilos: para que
// siga sólo lo que cuenta la apertura, por cargado que esté el equipo, la transacción no
// cambia nada hasta que el otro hilo dejó en su lugar el archivo de la gestión cerrada, lo
// último que hace.
class ProgresoPorSentenciaApertura : public ProgresoPorFases {
public:
    explicit ProgresoPorSentenciaApertura(const QString& carpeta)
        : ProgresoPorFases(carpeta),
          cerrada_(carpeta + "/bdQuma_2026.mdb")
    {
        enCurso_ = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Vigilar));
    }
    ~ProgresoPorSentenciaApertura() override
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Vigilar));
        enCurso_ = nullptr;
    }
    void Avanzar(int hecho) override
    {
        ProgresoPorFases::Avanzar(hecho);
        if (!Pasos().empty() && Pasos().back().first == hecho) {
            sentencias_.push_back(sentencia_);
            ultimas_.push_back(ultima_);
            filasLibroPorPaso_.push_back(filasLibro_);
        }
    }
    // Los pasos de la transacción y, de ellos, los que llegaron mientras corría una sentencia
    // que cumple la condición.
    int PasosTransaccion(const std::function<bool(const QString&)>& condicion = {}) const
    {
        return ContarTransaccion(sentencias_, condicion);
    }
    // Los pasos de la transacción que llegaron mientras corría la sentencia que cumple la
    // condición o después de ella, antes de empezar otra.
    int PasosTrasSentencia(const std::function<bool(const QString&)>& condicion) const
    {
        return ContarTransaccion(ultimas_, condicion);
    }
    // La transacción empezó a cambiar la base con el otro hilo ya terminado.
    bool EsperoOtroHilo() const { return esperado_; }
    // Las filas agregadas al libro: en total y hasta cada paso.
    int FilasLibro() const { return filasLibro_; }
    const std::vector<int>& FilasLibroPorPaso() const { return filasLibroPorPaso_; }

private:
    static int Trazar(unsigned tipo, void*, void* sentencia, void*)
    {
        // Las copias que corren en otro hilo no mueven la barra: sus sentencias no cuentan.
        if (!enCurso_ || std::this_thread::get_id() != enCurso_->hilo_) return 0;
        if (tipo == SQLITE_TRACE_STMT) {
            enCurso_->sentencia_ = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia)));
            enCurso_->ultima_ = enCurso_->sentencia_;
            if (enCurso_->sentencia_.startsWith("INSERT INTO TblMovimiento")) ++enCurso_->filasLibro_;
            if (enCurso_->sentencia_.startsWith("UPDATE TblGestion SET GesDir")) enCurso_->EsperarOtroHilo();
        } else {
            enCurso_->sentencia_.clear();
        }
        return 0;
    }
    int ContarTransaccion(const std::vector<QString>& sentencias,
                          const std::function<bool(const QString&)>& condicion) const
    {
        int pasos = 0;
        for (size_t i = 0; i < Pasos().size(); ++i)
            if (Pasos()[i].second == Fase::Transaccion && (!condicion || condicion(sentencias[i]))) ++pasos;
        return pasos;
    }
    static int Vigilar(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &Trazar, nullptr);
        return SQLITE_OK;
    }

    void EsperarOtroHilo()
    {
        for (int vez = 0; vez < kEsperasOtroHilo && !QFile::exists(cerrada_); ++vez)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        esperado_ = QFile::exists(cerrada_);
    }

    static constexpr int kEsperasOtroHilo = 120000;
    static inline ProgresoPorSentenciaApertura* enCurso_ = nullptr;
    const QString cerrada_;
    bool esperado_ = false;
    const std::thread::id hilo_ = std::this_thread::get_id();
    QString sentencia_;
    QString ultima_;
    std::vector<QString> sentencias_;
    std::vector<QString> ultimas_;
    int filasLibro_ = 0;
    std::vector<int> filasLibroPorPaso_;
};

// Las líneas del IMM que quedan se rehacen en la cache (la copia de las que quedan, su
// vuelta a la tabla, sus índices creados de nuevo): sin leer ni escribir archivos, la barra
// igual avanza por lo que el motor hace, de a un paso y con su parte de la transacción.
TEST_F(Apertura, LaBarraAvanzaMientrasSeRehacenLasLineasDelIMMEnLaCache)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(48000);
    ProgresoPorSentenciaApertura progreso(carpeta.path());
    Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);

    ASSERT_TRUE(progreso.EsperoOtroHilo());
    // Los pasos de las sentencias de la transacción: no los de la espera a las copias que
    // corren en otro hilo.
    const int transaccion = progreso.PasosTransaccion([](const QString& sentencia) { return !sentencia.isEmpty(); });
    const int rehechas = progreso.PasosTransaccion([](const QString& sentencia) {
        return sentencia.contains("qAperturaConservadas") || sentencia.startsWith("CREATE INDEX IdxTblIMM_");
    });
    // Quedan las 4.000 líneas de diciembre: al menos un paso por cada 200, y no menos de la
    // octava parte de los de la transacción.
    EXPECT_GE(rehechas * 200, 4000);
    EXPECT_GE(rehechas * 8, transaccion);
    for (size_t i = 1; i < progreso.Pasos().size(); ++i)
        ASSERT_EQ(progreso.Pasos()[i].first, progreso.Pasos()[i - 1].first + 1) << i;
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
}

// Las filas del inventario de apertura se arman en el programa, entre sentencias cortas que el
// motor apenas cuenta: la barra igual avanza mientras se guardan, con la parte de la
// transacción que les toca, y no se queda quieta hasta la confirmación.
TEST_F(Apertura, LaBarraAvanzaMientrasSeGuardaElInventarioDeApertura)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(3000);
    ProgresoPorSentenciaApertura progreso(carpeta.path());
    Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);

    ASSERT_TRUE(progreso.EsperoOtroHilo());
    // 2.000 lotes con saldo en tres fuentes: 6.000 filas del libro y sus lotes.
    const int inventario = progreso.PasosTrasSentencia([](const QString& sentencia) {
        return sentencia.startsWith("INSERT INTO TblMovimiento") || sentencia.startsWith("INSERT INTO TblLotes");
    });
    EXPECT_GE(inventario * 5, progreso.PasosTransaccion());
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
}

// El inventario de apertura se cuenta por sus filas, que se saben antes de guardarlo: lo que
// los borrados contaron de más (rehacer muchas líneas de diciembre) no le quita su parte de
// la barra, que lo recorre parejo hasta la última fila.
TEST_F(Apertura, LaBarraRecorreElInventarioDeAperturaHastaSuUltimaFila)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(3000);
    // Los IMM de diciembre de 100 puntos más, que quedan: rehacerlos cuenta mucho más de lo
    // que pesan en el archivo.
    Abrir()->EjecutarGuion(
        "WITH RECURSIVE n(i) AS (SELECT 13 UNION ALL SELECT i + 1 FROM n WHERE i < 112) "
        "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMGes) SELECT i, i, 12, 2026 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 39999) "
        "INSERT INTO TblIMM (IMMId, SelId) SELECT 13 + i / 400, i % 400 + 1 FROM n;");
    ProgresoPorSentenciaApertura progreso(carpeta.path());
    Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);

    // Los pasos que llegaron con parte del inventario guardado, y de ellos los de su última
    // décima parte.
    const int filas = progreso.FilasLibro();
    ASSERT_GE(filas, 6000);
    int inventario = 0;
    int ultimaDecima = 0;
    for (const int guardadas : progreso.FilasLibroPorPaso()) {
        if (guardadas == 0 || guardadas == filas) continue;
        ++inventario;
        if (guardadas * 10 >= filas * 9) ++ultimaDecima;
    }
    ASSERT_GE(inventario, 100);
    EXPECT_GE(ultimaDecima * 20, inventario);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
}

// Con el equipo tan cargado que entre dos avisos pasa más que la espera (un reloj que salta
// un segundo cada vez que la barra lo mira), la barra se adelanta de un tramo de la
// transacción al siguiente: mientras se guarda el inventario de apertura pasa al de la
// confirmación (el paso 590 de 1000), pero no termina la transacción (el 620) antes de
// confirmarla.
TEST_F(Apertura, ConElEquipoCargadoLaBarraPasaDeUnTramoAlSiguienteSinTerminarLaTransaccion)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(3000);
    ProgresoPorSentenciaApertura progreso(carpeta.path());
    Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
    AdelantoProgreso::Momento ahora{};
    AdelantoProgreso::FijarReloj([&ahora] { return ahora += std::chrono::seconds(1); });
    EXPECT_EQ(Abrir2027(), ResultadoApertura::Abierta);
    AdelantoProgreso::FijarReloj([] { return AdelantoProgreso::Momento{}; });
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);

    const int filas = progreso.FilasLibro();
    ASSERT_GT(filas, 0);
    int guardando = 0;
    for (size_t i = 0; i < progreso.FilasLibroPorPaso().size(); ++i) {
        const int guardadas = progreso.FilasLibroPorPaso()[i];
        if (guardadas > 0 && guardadas < filas) guardando = std::max(guardando, progreso.Pasos()[i].first);
    }
    EXPECT_GE(guardando, 590);
    EXPECT_LT(guardando, 620);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
}

// La preparación recorre el libro entero, tres veces: con la cache del tamaño de la base,
// la memoria del programa crecía con el libro. Lo recorre con la cache de trabajo, pese lo
// que pese.
TEST_F(Apertura, LaPreparacionRecorreElLibroSinGuardarloEnMemoria)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(100);
    // Filas gruesas: el libro pesa más del doble que la cache de trabajo.
    Abrir()->Ejecutar("UPDATE TblMovimiento SET MovVal = printf('%.2000c', '0')");
    ASSERT_GT(QFileInfo(Ruta("bdQuma.mdb")).size(), 2 * kCacheTrabajoKiB * 1024);
    AbrirBaseDatos();
    ProgresoCachePrincipal progreso;
    Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
    std::optional<AperturaPreparada> apertura;
    EXPECT_TRUE(EjecutarOperacion([&] { apertura = PrepararApertura(); }));
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);
    ASSERT_TRUE(apertura.has_value());

    EXPECT_GT(progreso.mayor, 0);
    EXPECT_LE(progreso.mayor, kCacheTrabajoKiB * 1024 * 3 / 2);
}

}  // namespace
