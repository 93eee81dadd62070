#include "points/ConsolidacionPendiente.h"
#include "points/RevisionNoEsenciales.h"

#include "database/Esquema.h"
#include "database/EsquemaArchivo.h"
#include "shared/Conexion.h"
#include "shared/Selecciones.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"

#include <deque>

namespace {

QStringList Fila(int clase, const QString& codigo, const QString& nombre, int selId = 0)
{
    QStringList fila{QString::number(clase), codigo};
    for (int i = 0; i < 15; ++i) fila << QString::number(i);
    return fila << "0" << QString::number(selId) << nombre << "FRASCO"
                << "1 L";
}

QStringList ColumnaRevision(const TablaTrabajo& tabla, int columna)
{
    QStringList valores;
    for (const QStringList& fila : tabla) valores << fila.value(columna);
    return valores;
}

class RevisionPrueba : public PruebaQuma {
protected:
    RevisionPrueba() { CrearBasePrincipal(); }
    ~RevisionPrueba() override { CerrarBaseDatos(); }

    BaseDatos& Local()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }
    QStringList Filas(std::string_view sql) { return LeerFilas(Local(), sql); }
    // Las filas de la grilla también en la tabla pendiente, como las deja la lectura.
    void Pendientes(const TablaTrabajo& imm)
    {
        Transaccion transaccion(Local());
        for (const QStringList& fila : imm)
            Insertar(Local(), "TblConsolidacionImm",
                     {{"SumTip", fila[0].toInt()},
                      {"SumCod", fila[1]},
                      {"SelId", fila[18].toInt()},
                      {"SelNom", fila[19]},
                      {"SelFof", fila[20]},
                      {"SelCon", fila[21]}});
        transaccion.Confirmar();
    }
};

TEST(RevisionNoEsenciales, ElModoDependeDelNivelYDelOrigen)
{
    struct Caso {
        int nivel;
        QString origen;
        bool automatica;
    };
    const Caso casos[] = {
        {1, kSistemaDuvor, false}, {2, kSistemaDuvor, false}, {2, kSistemaQuma, true},  {2, kSistemaPeva, false},
        {3, kSistemaDuvor, false}, {4, kSistemaQuma, true},   {5, kSistemaDuvor, true}, {6, QString(), true},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(RevisionAutomatica(caso.nivel, caso.origen), caso.automatica) << caso.nivel;
}

TEST_F(RevisionPrueba, ElPasoAutomaticoAtaCadaNoEsencialYLoGuarda)
{
    BaseDatos& bd = Local();
    Transaccion transaccion(bd);
    Insertar(bd, "TblSeleccion",
             {{"SelId", 30},
              {"SelTip", 6},
              {"SelCod", "OR1"},
              {"SelNom", "REACTIVO A"},
              {"SelFof", "FRASCO"},
              {"SelCon", "1 L"},
              {"SelAct", 0}});
    AgregarNoEsencial(bd, 5, "OI9", "GASA", "FRASCO", "1 L");
    transaccion.Confirmar();
    TablaTrabajo imm = {Fila(1, "A1", "ESENCIAL", 3), Fila(6, "R1", "REACTIVO A"),   Fila(5, "I1", "GASA"),
                        Fila(4, "M1", "ACEITE'S"),    Fila(4, "M2", "YA ATADO", 12), Fila(7, "X1", "SIN CLASE")};
    Pendientes(imm);

    ConsolidarFilasAutomatico(Local(), imm);

    // El elegido inactivo se reactiva; el registrado se elige con su código; el nuevo se
    // registra con el código siguiente de su clase.
    EXPECT_EQ(ColumnaRevision(imm, 18), QStringList({"3", "30", "31", "32", "12", "0"}));
    EXPECT_EQ(Filas("SELECT SelId, SelTip, SelCod, SelNom, SelAct FROM TblSeleccion WHERE SelId >= 30 ORDER BY SelId"),
              QStringList({"30 6 OR1 REACTIVO A 1", "31 5 OI9 GASA 1", "32 4 OM1 ACEITE'S 1"}));
    EXPECT_EQ(Filas("SELECT MedCod, MedNom FROM TblMedicamentosNoe"), QStringList({"OM1 ACEITE'S"}));
    EXPECT_EQ(Filas("SELECT SumCod, SelId FROM TblConsolidacionImm ORDER BY rowid"),
              QStringList({"A1 3", "R1 30", "I1 31", "M1 32", "M2 12", "X1 0"}));
}

TEST_F(RevisionPrueba, UnFalloEnElPasoAutomaticoNoAtaNada)
{
    TablaTrabajo imm = {Fila(4, "M1", "ACEITE"), Fila(4, "M2", "ALCOHOL")};
    Pendientes(imm);
    EscribirBase(Local(), "DROP TABLE TblMedicamentosNoe");
    const QStringList antes = ContenidoBase(Local());
    EXPECT_ANY_THROW(ConsolidarFilasAutomatico(Local(), imm));
    EXPECT_EQ(ContenidoBase(Local()), antes);
    EXPECT_EQ(ColumnaRevision(imm, 18), QStringList({"0", "0"}));
}

// A mano: cada atadura se guarda enseguida; una repetida se anula o queda pendiente; el
// usuario sale sólo atando todo o cancelando, y lo atado antes de cancelar queda.
TEST_F(RevisionPrueba, ElRepasoAManoGuardaCadaAtaduraYSePuedeCancelar)
{
    TablasImportacion t;
    t.imm = {Fila(4, "M1", "UNO"), Fila(4, "M2", "DOS"), Fila(5, "I1", "TRES"), Fila(4, "M3", "CUATRO"),
             Fila(6, "R1", "CINCO")};
    t.inv = {{"0", "M2", "L1", "1", "0", "01/01/2027", "1.00", "4"}};
    Pendientes(t.imm);
    QStringList ofrecidas;
    std::deque<RespuestaNoEsencial> respuestas;
    const auto aceptar = [](int id) {
        RespuestaNoEsencial r;
        r.ConsolidacionAceptada = true;
        r.IdSeleccionado = id;
        r.NombreSuministro = "LOCAL";
        r.FormaSuministro = "F";
        r.PuntosConsolidados = "C";
        return r;
    };
    RespuestaNoEsencial cancelar;
    cancelar.ConsolidacionCancelada = true;
    respuestas = {aceptar(40), aceptar(41), RespuestaNoEsencial{}, cancelar};
    const auto consultar = [&](const ConsultaNoEsencial& c) {
        ofrecidas << c.NombreSuministro + " " + c.ObservacionAuxiliar;
        RespuestaNoEsencial r = respuestas.front();
        respuestas.pop_front();
        return r;
    };
    EXPECT_FALSE(RevisarNoEsenciales(t, false, false, "junio", consultar));
    EXPECT_EQ(ofrecidas, QStringList({"UNO 3 / 3", "DOS 2 / 3", "TRES 1 / 1", "CUATRO 1 / 3"}));
    EXPECT_EQ(Filas("SELECT SumCod, SelId FROM TblConsolidacionImm ORDER BY rowid"),
              QStringList({"M1 40", "M2 41", "I1 0", "M3 0", "R1 0"}));
    EXPECT_EQ(servicios.Textos(), QStringList({"Suministros NO Esenciales a consolidar:\n\n(3) Medicamentos NO "
                                               "Esenciales\n\n(1) Insumos NO Esenciales\n\n(1) Reactivos NO "
                                               "Esenciales"}));

    // La continuación ofrece sólo lo que falta; elegir otra vez el 40 se anula (Sí) y
    // después todo se ata.
    servicios.Limpiar();
    ofrecidas.clear();
    respuestas = {aceptar(42), aceptar(40), aceptar(43), aceptar(44), aceptar(40), aceptar(45)};
    servicios.Responder({true});
    EXPECT_TRUE(RevisarNoEsenciales(t, false, true, "junio", consultar));
    EXPECT_EQ(ofrecidas, QStringList({"TRES 1 / 1", "CUATRO 1 / 3", "CINCO 1 / 1", "UNO 2 / 3", "CUATRO 1 / 3"}));
    EXPECT_EQ(servicios.Textos(),
              QStringList({"Suministros NO Esenciales que faltan consolidar:\n\n(1) Medicamentos NO Esenciales\n\n"
                           "(1) Insumos NO Esenciales\n\n(1) Reactivos NO Esenciales",
                           "El medicamento (LOCAL, F, C) ya fue consolidado anteriormente.\n\n¿Desea anular la "
                           "consolidacion de este medicamento?",
                           "La consolidación de (LOCAL, F, C) se anuló correctamente."}));
    EXPECT_EQ(ColumnaRevision(t.imm, 18), QStringList({"44", "41", "42", "40", "43"}));
    EXPECT_EQ(Filas("SELECT SelId FROM TblConsolidacionImm ORDER BY rowid"),
              QStringList({"44", "41", "42", "40", "43"}));
    EXPECT_EQ(t.inv[0][0], "41");  // el lote toma el SelId de su suministro
    EXPECT_TRUE(respuestas.size() == 1u);
}

TEST_F(RevisionPrueba, LosIndicadoresCuentanLoQueTraeElArchivo)
{
    TablasImportacion t;
    t.imm = {Fila(1, "A1", "A", 3), Fila(1, "A2", "B", 4), Fila(3, "C1", "C", 5), Fila(4, "M1", "D", 9),
             Fila(6, "R1", "E", 0)};
    t.inv = {{"0", "A1", "L1", "1", "0", "01/01/2027", "1", "4"}, {"0", "Z9", "L2", "1", "0", "01/01/2027", "1", "4"}};
    t.imp = {{"A1", "7", "1", "2", "3", "4", "5", "0"},
             {"A2", "7", "1", "2", "3", "4", "5", "0"},
             {"A1", "9", "1", "2", "3", "4", "5", "0"}};
    // Fuentes 1 y 3 con el programa 0, seguidas: dos RAA.
    t.raa = {{"P1", "1", "0"}, {"P2", "1", "0"}, {"P1", "3", "0"}, {"P1", "2", "7"}};
    t.sus = {{"7"}};
    t.err = {{"x"}, {"y"}};
    PropagarSeleccion(t);
    EXPECT_EQ(ColumnaRevision(t.inv, 0), QStringList({"3", "0"}));  // sin suministro: queda como estaba
    EXPECT_EQ(ColumnaRevision(t.imp, 7), QStringList({"3", "4", "3"}));
    const auto cantidades = IndicadoresImportacion(t);
    EXPECT_EQ(std::vector<int>(cantidades.begin(), cantidades.end()),
              (std::vector<int>{3, 2, 2, 1, 0, 0, 1, 1, 2, 2, 3, 1, 2}));
    EXPECT_EQ(ContarNoEsencialesPendientes(t.imm, 6), 1);
    EXPECT_EQ(ContarNoEsencialesPendientes(t.imm, 4), 0);
    EXPECT_EQ(ContarSuministrosImportados(t.imm, "Otra"), 0);
}

// La continuación recarga en el orden en que se guardó, con las cuentas del que envía.
TEST_F(RevisionPrueba, LaImportacionPendienteSeRecargaComoSeGuardo)
{
    TablasImportacion t;
    t.imm = {Fila(4, "M2", "BETA"), Fila(1, "A1", "ZETA", 0), Fila(4, "M1", "ALFA")};
    t.imp = {{"A1", "9", "1", "2", "3", "4", "5", "0"},
             {"M1", "7", "1", "2", "3", "4", "5", "0"},
             {"M2", "9", "1", "2", "3", "4", "5", "0"}};
    t.raa = {{"P2", "1", "0", "1", "2", "2", "", "", "X"},
             {"P1", "3", "0", "1", "2", "2", "", "", "Y"},
             {"P0", "1", "0", "1", "2", "2", "", "", "Z"}};
    t.inv = {{"0", "M2", "L9", "1", "0", "31/03/2027", "2.5", "3"},
             {"0", "A1", "L1", "0", "1", "01/02/2027", "1", "5"}};
    t.sus = {{"9", "1", "PI", "2", "Segundo", "2024", "", "N", "A", "B", "0", "LP", "1", "1", "0", "0"},
             {"4", "1", "PI", "2", "Segundo", "2024", "", "N", "A", "B", "0", "LP", "1", "1", "0", "0"}};
    t.mon = {{"9", "A1", "L1", "31/03/2027", "2.5", "10", "3", "4"}};
    t.responsable.fill("0");
    t.conteosRaa = {5, 4, 3};
    t.conteosIfv = {0, 0, 0};
    DatosImportacion d;
    d.puntoId = 8;
    d.codigoPunto = "PI-08";
    d.mes = 6;
    d.gestion = 2024;
    d.mesTexto = "junio";
    // Una base anterior a la tabla de cuentas: la importación la crea.
    EscribirBase(Local(), "DROP TABLE TblConsolidacionCnt");
    EXPECT_TRUE(DiferenciasEsquema(Local(), EsquemaVersion12()).isEmpty());
    ConsolidarImportacion(Local(), d, t);

    TablasImportacion leidas;
    CargarTablasPendientes(Local(), leidas);
    EXPECT_EQ(ColumnaRevision(leidas.imm, 19), QStringList({"ZETA", "ALFA", "BETA"}));  // por clase y nombre
    EXPECT_EQ(ColumnaRevision(leidas.imp, 0), QStringList({"M1", "A1", "M2"}));         // por programa
    EXPECT_EQ(ColumnaRevision(leidas.raa, 0), QStringList({"P2", "P1", "P0"}));
    EXPECT_EQ(leidas.inv[0], QStringList({"0", "M2", "L9", "1", "0", "31/03/2027", "2.50", "3"}));
    EXPECT_EQ(ColumnaRevision(leidas.sus, 0), QStringList({"9", "4"}));
    EXPECT_EQ(leidas.mon[0][3], "31/03/2027");
    EXPECT_TRUE(leidas.err.empty());
    EXPECT_EQ(leidas.conteosRaa, (std::array<int, 3>{5, 4, 3}));
    EXPECT_EQ(leidas.conteosIfv, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(leidas.representante, t.representante);

    // Sin cuentas guardadas (una importación anterior a ellas): 1, 1, 1.
    EscribirBase(Local(), "DELETE FROM TblConsolidacionCnt");
    CargarTablasPendientes(Local(), leidas);
    EXPECT_EQ(leidas.conteosRaa, (std::array<int, 3>{1, 1, 1}));

    bool puntoExiste = true;
    EXPECT_FALSE(LeerEncabezadoPendiente(Local(), puntoExiste).has_value());
    EXPECT_FALSE(puntoExiste);
    {
        Transaccion transaccion(Local());
        Insertar(Local(), "TblPuntos",
                 {{"PunId", 8}, {"PunCod", "PI-08"}, {"PunCla", "C.S."}, {"PunNom", "SUR"}, {"PunTno", "URBANO"}});
        transaccion.Confirmar();
    }
    const auto encabezado = LeerEncabezadoPendiente(Local(), puntoExiste);
    ASSERT_TRUE(encabezado.has_value());
    EXPECT_EQ(encabezado->nombrePunto, "C.S. SUR");
    EXPECT_EQ(encabezado->datos.mes, 6);
    EXPECT_EQ(encabezado->datos.mesTexto, "junio");
}

}  // namespace
