#include "points/ConsolidacionPendiente.h"
#include "points/GuardarImportacion.h"

#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"

namespace {

constexpr int kGestionGuardar = 2024;
constexpr int kPunto = 8;

// Una línea de suministro de la grilla: clase, código, SelId local y nombre.
QStringList Suministro(int clase, const QString& codigo, int selId)
{
    QStringList fila{QString::number(clase), codigo};
    for (int i = 0; i < 15; ++i) fila << QString::number(i);
    return fila << "0" << QString::number(selId) << codigo << "TABLETA"
                << "10 mg";
}

class GuardarImportacionPrueba : public PruebaQuma {
protected:
    GuardarImportacionPrueba()
    {
        CrearBasePrincipal();
        BaseDatos& bd = Local();
        Transaccion transaccion(bd);
        GestionActual = kGestionGuardar;
        EtapaActual = 6;
        Insertar(bd, "TblGestion", {{"GesId", 3}, {"GesNro", kGestionGuardar}});
        Insertar(bd, "TblPuntos",
                 {{"PunId", kPunto},
                  {"PunCod", "PI-08"},
                  {"PunNom", "SAN JOSE"},
                  {"PunCla", "C.S."},
                  {"PunTno", "URBANO"},
                  {"PunEnv", "Archivo de Consolidación"},
                  {"PunMax", "4.5"},
                  {"PunMin", "1.5"},
                  {"PunNiv", "PRIMER NIVEL"},
                  {"PunAct", 1}});
        // Una supervisión local ya guardada: las del archivo se corren a partir de 21.
        Insertar(bd, "TblSupervisiones",
                 {{"SupId", 20},
                  {"PunId", 0},
                  {"InsId", 1},
                  {"InsCod", "X"},
                  {"SupNro", 1},
                  {"SupTri", "Primero"},
                  {"SupGes", kGestionGuardar},
                  {"RepId", 0}});
        // Una importación pendiente cualquiera, para ver que el guardado la vacía.
        GuardarConteosConsolidacion(bd, {5, 4, 3}, {7, 6, 5});
        Insertar(bd, "TblConsolidacionPun",
                 {{"PunId", kPunto},
                  {"PunCod", "PI-08"},
                  {"PunNro", 6},
                  {"PunGes", kGestionGuardar},
                  {"PunMes", "junio"}});
        Insertar(bd, "TblConsolidacionImm", {{"SumCod", "A1"}, {"SelNom", "x"}, {"SelFof", "x"}, {"SelCon", "x"}});
        transaccion.Confirmar();

        datos.puntoId = kPunto;
        datos.codigoPunto = "PI-08";
        datos.mes = 6;
        datos.mesTexto = "junio";
        datos.gestion = kGestionGuardar;
        datos.registrados = "9";
        datos.reportados = "8";
        datos.consolidados = "7";
        tablas.representante = 5;
        tablas.conteosRaa = {5, 4, 3};
        tablas.conteosIfv = {7, 6, 5};
    }
    ~GuardarImportacionPrueba() override { CerrarBaseDatos(); }

    BaseDatos& Local()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }
    QStringList Filas(std::string_view sql) { return LeerFilas(Local(), sql); }
    QString Guardar() { return GuardarImportacion(Local(), datos, "C.S. SAN JOSE", tablas); }

    DatosImportacion datos;
    TablasImportacion tablas;
};

TEST_F(GuardarImportacionPrueba, ElMesQuedaEnLosReportesDelPuntoYLaImportacionPendienteSeVacia)
{
    {
        Transaccion transaccion(Local());
        Insertar(Local(), "TblIMMPs",
                 {{"IMMPId", 40},
                  {"PunId", 1},
                  {"PrgId", 1},
                  {"IMMPNro", 1},
                  {"IMMPMes", "enero"},
                  {"IMMPGes", kGestionGuardar}});
        transaccion.Confirmar();
    }
    {
        Transaccion transaccion(Local());
        Insertar(Local(), "TblRAAs",
                 {{"RAAId", 10},
                  {"PunId", 1},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"RAANro", 1},
                  {"RAAMes", "enero"},
                  {"RAAGes", kGestionGuardar},
                  {"RAATip", "Registro Manual"}});
        transaccion.Confirmar();
    }
    tablas.imm = {Suministro(1, "A1", 11), Suministro(2, "B1", 0), Suministro(4, "N1", 12)};
    tablas.imp = {{"A1", "7", "1", "2", "3", "4", "5", "11"},
                  {"B1", "7", "1", "2", "3", "4", "5", "0"},  // sin suministro local: no se escribe
                  {"A1", "9", "6", "7", "8", "9", "10", "11"}};
    // Las fuentes 1 y 3 llevan ambas el programa 0 y van seguidas: cada una con su RAA.
    tablas.raa = {{"P1", "1", "0", "2", "1.5", "3", "0", "31", "PARTO"},
                  {"P2", "1", "0", "1", "2", "2", "0", "32", "CONSULTA"},
                  {"P1", "3", "0", "4", "1.5", "6", "0", "33", "PARTO"},
                  {"P1", "2", "7", "1", "2.25", "2.25", "0", "34", "PARTO"}};
    tablas.inv = {{"11", "A1", "L1", "1", "0", "31/01/2026", "2.50", "40"},
                  {"0", "B1", "L2", "1", "0", "31/01/2026", "1.00", "9"}};
    tablas.rdo = {{"3", "PI-08", "1", "6", "junio", "2024", "5", "02/07/2024"}};
    tablas.sus = {{"7", "1", "PI-08", "2", "Segundo", "2024", "5"},
                  {"8", "2", "PI-09", "2", "Segundo", "2024", "6"},
                  {"10", "2", "PI-10", "2", "Segundo", "2024", "6"}};
    tablas.sup = {{"7", "Q1", "1", "Si"}, {"10", "Q2", "2", "No"}};
    tablas.mon = {{"8", "A1", "L1", "31/01/2026", "2.5", "10", "3", "4"}};

    EXPECT_EQ(Guardar(), "");

    EXPECT_EQ(Filas("SELECT IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId FROM TblIMMs"),
              QStringList({"1 8 6 junio 2024 9 8 7 Archivo de Consolidación 5"}));
    EXPECT_EQ(Filas("SELECT IMMId, SelId, IMMSMS, IMMANV FROM TblIMM ORDER BY SelId"),
              QStringList({"1 11 0 14", "1 12 0 14"}));
    EXPECT_EQ(Filas("SELECT IMMPId, PrgId, IMMPReg FROM TblIMMPs WHERE IMMPId > 40 ORDER BY IMMPId"),
              QStringList({"41 7 9", "42 9 9"}));
    EXPECT_EQ(Filas("SELECT IMMPId, SelId, IMMPSM, IMMPAN FROM TblIMMP ORDER BY IMMPId"),
              QStringList({"41 11 1 5", "42 11 6 10"}));
    EXPECT_EQ(Filas("SELECT RAAId, FinId, PrgId, RAAReg, RAARep, RAACon, RAATip FROM TblRAAs WHERE RAAId > 10 "
                    "ORDER BY RAAId"),
              QStringList({"11 1 0 5 4 3 Archivo de Consolidación", "12 3 0 5 4 3 Archivo de Consolidación",
                           "13 2 7 5 4 3 Archivo de Consolidación"}));
    EXPECT_EQ(Filas("SELECT RAAId, PreId, RAANro, RAACos, RAASum FROM TblRAA ORDER BY RAAId, PreId"),
              QStringList({"11 31 2 1.5 3.00", "11 32 1 2 2.00", "12 33 4 1.5 6.00", "13 34 1 2.25 2.25"}));
    EXPECT_EQ(Filas("SELECT IfvId, PunId, IfvNro, IfvReg, IfvRep, IfvCon, RepId FROM TblIFVs"),
              QStringList({"1 8 6 7 6 5 5"}));
    EXPECT_EQ(Filas("SELECT SelId, LotNro, LotVto, LotCos, LotSdo FROM TblIFV"),
              QStringList({"11 L1 2026-01-31 2.50 40"}));
    EXPECT_EQ(Filas("SELECT PunId, InsId, RepId, RdoFch FROM TblReportados"), QStringList({"8 3 5 2024-07-02"}));
    // Las supervisiones 7, 8 y 10 pasan a 21, 22 y 24; respuestas y lotes las siguen.
    EXPECT_EQ(Filas("SELECT SupId, PunId, InsCod FROM TblSupervisiones WHERE SupId > 20 ORDER BY SupId"),
              QStringList({"21 8 PI-08", "22 8 PI-09", "24 8 PI-10"}));
    EXPECT_EQ(Filas("SELECT SupId, PtaCod FROM TblSupervision ORDER BY SupId"), QStringList({"21 Q1", "24 Q2"}));
    EXPECT_EQ(Filas("SELECT SupId, SumCod FROM TblMonitorear"), QStringList({"22 A1"}));
    // Las grillas llevan las claves nuevas.
    EXPECT_EQ(tablas.imp[2][0], "42");
    EXPECT_EQ(tablas.raa[2][0], "12");
    EXPECT_EQ(tablas.sus[2][0], "24");

    for (const char* tabla : {"TblConsolidacionPun", "TblConsolidacionImm", "TblConsolidacionCnt"})
        EXPECT_EQ(Filas(std::string("SELECT count(*) FROM ") + tabla), QStringList({"0"})) << tabla;
    EXPECT_EQ(Filas("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"), QStringList({"9"}));
    EXPECT_EQ(EtapaActual, 9);
    EXPECT_EQ(Filas("SELECT AdmUlt FROM TblAdministrativos"), QStringList({"2026-12-13"}));
}

TEST_F(GuardarImportacionPrueba, SinAtencionesNiLotesQuedanSusEncabezadosSolos)
{
    tablas.imm = {Suministro(1, "A1", 11)};
    EXPECT_EQ(Guardar(), "");
    EXPECT_EQ(Filas("SELECT FinId, PrgId, RAAReg, RAARep, RAACon FROM TblRAAs"), QStringList({"1 0 1 1 1"}));
    EXPECT_EQ(Filas("SELECT count(*) FROM TblRAA"), QStringList({"0"}));
    EXPECT_EQ(Filas("SELECT IfvReg FROM TblIFVs"), QStringList({"7"}));
    EXPECT_EQ(Filas("SELECT count(*) FROM TblIFV"), QStringList({"0"}));
    EXPECT_EQ(Filas("SELECT count(*) FROM TblIMMPs"), QStringList({"0"}));
    EXPECT_EQ(Filas("SELECT count(*) FROM TblSupervisiones"), QStringList({"1"}));  // sin trimestre: nada
}

TEST_F(GuardarImportacionPrueba, LasSupervisionesSeCorrenDesdeLaMayorLocal)
{
    struct Caso {
        std::vector<int> delArchivo;
        QStringList guardadas;
    };
    const Caso casos[] = {
        {{7, 8, 10}, {"21", "22", "24"}},
        {{30, 31}, {"21", "22"}},
        {{21}, {"21"}},
    };
    for (const Caso& caso : casos) {
        EscribirBase(Local(), "DELETE FROM TblSupervisiones WHERE SupId > 20");
        EscribirBase(Local(), "DELETE FROM TblIMMs");
        tablas.sus.clear();
        for (int id : caso.delArchivo)
            tablas.sus.push_back({QString::number(id), "1", "PI-08", "2", "Segundo", "2024", "5"});
        EXPECT_EQ(Guardar(), "");
        EXPECT_EQ(Filas("SELECT SupId FROM TblSupervisiones WHERE SupId > 20 ORDER BY SupId"), caso.guardadas);
    }
}

TEST_F(GuardarImportacionPrueba, LaEtapaAvanzaSoloDesdeSusEtapas)
{
    const std::pair<int, int> casos[] = {{5, 9}, {6, 9}, {8, 9}, {13, 14}, {9, 9}, {12, 12}, {14, 14}, {15, 15}};
    for (auto [antes, despues] : casos) {
        EscribirBase(Local(), "DELETE FROM TblIMMs");
        EtapaActual = antes;
        const QString filas = Filas("SELECT count(*) FROM TblRestriccion").value(0);
        EXPECT_EQ(Guardar(), "");
        EXPECT_EQ(EtapaActual, despues) << antes;
        const int agregadas = Filas("SELECT count(*) FROM TblRestriccion").value(0).toInt() - filas.toInt();
        EXPECT_EQ(agregadas, antes == despues ? 0 : 1) << antes;
    }
}

// Lo que pasó entre la lectura y el guardado se rechaza sin escribir nada.
TEST_F(GuardarImportacionPrueba, UnMesQueYaNoSePuedeGuardarSeRechazaSinEscribir)
{
    struct Caso {
        const char* nombre;
        const char* sql;
        QString aviso;
    };
    const Caso casos[] = {
        {"sin punto", "DELETE FROM TblPuntos WHERE PunId = 8", kPuntoPendienteNoExiste},
        {"IMMC del mes", "INSERT INTO TblIMMCs (IMMCId, GesId, IMMCNro) VALUES (1, 3, 6)",
         "Antes de importar el archivo de consolidación (AC) del C.S. SAN JOSE debe eliminar el (IMMC) de junio."},
        {"RAAC del mes", "INSERT INTO TblRAACs (RAACId, GesId, RAACNro, RAACMes) VALUES (1, 3, 6, 'junio')",
         "Antes de importar el archivo de consolidación (AC) del C.S. SAN JOSE debe eliminar el (RAAC) de junio."},
        {"CPTC del trimestre", "INSERT INTO TblCPTCs (CPTCId, GesId, CPTCNro) VALUES (1, 3, 2)",
         "Antes de importar el archivo de consolidación (AC) de junio debe eliminar el (CPTC) del segundo "
         "trimestre."},
        {"mes ya reportado",
         "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMTip) VALUES (4, 8, 6, 'junio', 2024, 'x')",
         "Este mes ya fue reportado."},
    };
    tablas.imm = {Suministro(1, "A1", 11)};
    tablas.sus = {{"7", "1", "PI-08", "2", "Segundo", "2024", "5"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EscribirGuionBase(Local(), caso.sql);
        const QStringList antes = ContenidoBase(Local());
        const TablasImportacion grillas = tablas;
        EXPECT_EQ(Guardar(), caso.aviso);
        EXPECT_EQ(ContenidoBase(Local()), antes);
        EXPECT_EQ(tablas.sus, grillas.sus);
        EXPECT_EQ(EtapaActual, 6);
        EscribirGuionBase(Local(),
                          "DELETE FROM TblIMMCs; DELETE FROM TblRAACs; DELETE FROM TblCPTCs; "
                          "DELETE FROM TblIMMs;");
        if (caso.aviso == kPuntoPendienteNoExiste) {
            Transaccion transaccion(Local());
            Insertar(Local(), "TblPuntos", {{"PunId", kPunto}, {"PunCod", "PI-08"}, {"PunAct", 1}});
            transaccion.Confirmar();
        }
    }
}

TEST_F(GuardarImportacionPrueba, UnFalloALaMitadNoDejaNadaEscrito)
{
    tablas.imm = {Suministro(1, "A1", 11)};
    tablas.sus = {{"7", "1", "PI-08", "2", "Segundo", "2024", "5"}};
    tablas.mon = {{"7", "A1", "L1", "31/01/2026", "2.5", "10", "3", "4"}};
    EscribirBase(Local(), "DROP TABLE TblMonitorear");
    const QStringList antes = ContenidoBase(Local());
    EXPECT_FALSE(EjecutarOperacion([&] { Guardar(); }));
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(ContenidoBase(Local()), antes);
    EXPECT_EQ(tablas.sus[0][0], "7");
    EXPECT_EQ(EtapaActual, 6);
}

}  // namespace
