/*
 * Tests the modification windows for representatives, suppliers, receivers, health programs,
 * supplies and lots over one set of seeded rows. Each test opens a window by its option code,
 * loads a record from a list or menu, edits grid rows and accepts, then reads the record and the
 * last TblModificaciones entry back with SQL. An edit passes two gates: "CmdAgregar" moves it from
 * the editor to the grid, and Aceptar moves the grid to the database. Checks on Valor therefore
 * concern the first gate, and checks on stored rows the second. Messages pile up in servicios, so
 * tests that compare the whole list clear it first.
 */
#include "ApoyoFrmAdmMod.h"

#include "database/Filas.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Colores.h"
#include "shell/Ventanas.h"
#include "support/ArchivosHostiles.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

const QString kGuardadasRegistro = "Las modificaciones se guardaron correctamente.";
const QString kSaldoProgramaRegistro =
    "No puede inactivar un programa de salud mientras tenga saldos a favor o en contra.\n"
    "Regularice estos saldos para poder inactivar el programa.";

// The SQL must hold a single placeholder, which receives the id. The number of columns comes from
// the query, so each test picks its own, and an id with no row gives an empty list.
QStringList FilaGuardadaRegistro(BaseDatos& bd, const QString& sql, qint64 id)
{
    Consulta fila(bd, sql.toStdString(), {id});
    QStringList valores;
    if (fila.Siguiente())
        for (int columna = 0; columna < fila.Columnas(); ++columna) valores << fila.Texto(columna);
    return valores;
}

// The highest ModId is the latest entry, which matters in tests that save several times. In SQLite
// joining with NULL gives NULL, so a missing part would spoil the whole text and fail the
// comparison.
QString UltimaModificacionRegistro(BaseDatos& bd)
{
    return bd
        .Valor("SELECT ModNom || '|' || ModTip || '|' || ModNro FROM TblModificaciones ORDER BY ModId DESC LIMIT 1")
        .toString();
}

}  // namespace

// Contactos, programas, un suministro con un lote y sus filas del libro, en la etapa 8.
class RegistrosModificacion : public ModificacionPrueba {
protected:
    RegistrosModificacion()
    {
        // The odd values are deliberate. Representative 2 has a place and a profession outside the
        // lists and a NULL post, receiver 1 has state 5 instead of 0 or 1, and program 20 has
        // PrgTip 3 so that the menu should leave it out. Movement 1 gives program 10 a balance of
        // 5, which blocks its inactivation until a test removes it.
        EscribirGuionBase(
            Base(),
            "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, PrfId, "
            "CarId, RepSts, RepAct) VALUES (1, 'ANA', 'PEREZ', 'ROJAS', '123', '07', '700', 'ana@x.bo', 1, 2, 1, 1), "
            "(2, 'ROSA', 'VACA', 'ARCE', '456', '99', '701', 'rosa@x.bo', 9, NULL, 0, 0);"
            "INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip) VALUES "
            "(1, 'FARMACORP', 'AV. 1', '111', '112', 'f@x.bo', 0, 0, 1), (2, 'SISTEMA', '0', '0', '0', '0', 1, 1, 0);"
            "INSERT INTO TblReceptores (RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct) VALUES "
            "(1, 'HOSPITAL SUR', 'C. 2', '222', '223', 'h@x.bo', 5, 0);"
            "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (10, 'MALARIA', 'MAL', 1, 1), "
            "(11, 'CHAGAS', 'CHA', 1, 1), (20, 'SUMI', 'SUMI', 3, 1);"
            "INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelFof, SelCon, SelCos, SelSal, SelDis, SelTip, SelAct) "
            "VALUES (5, 'M01', 'PARACETAMOL', 'TABLETA', '500 MG', '0.5', 10, 0, 1, 1), "
            "(6, 'M02', 'IBUPROFENO', 'TABLETA', '400 MG', '1.2', 0, 0, 1, 1);"
            "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotGen, LotNac, LotAct) VALUES "
            "(7, 'L-1', '2027-03-31', '0.5', 1, 0, 1);"
            "INSERT INTO TblMovimiento (MovId, SelId, LotId, PrgId, FinId, MovEnt, MovPos, MovSal, MovNeg) VALUES "
            "(1, 5, 7, 10, 1, 5, 0, 0, 0);");
        // The six windows all open at stage 8. A test that needs another stage calls Etapa again
        // before opening.
        Etapa(8);
    }

    // Elige el programa de ese texto en el menú de programas de "&Nuevo".
    void NuevoPrograma(const QString& sigla, QStringList* ofrecidos = nullptr)
    {
        // The choice is queued before the click because an open menu can run its own event loop
        // and hold Clic until it closes. The zero timer then fires with the menu on screen. The
        // ASSERTs inside leave the lambda, not the calling test.
        QTimer::singleShot(0, [sigla, ofrecidos] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* elegida = nullptr;
            for (QAction* opcion : menu->actions()) {
                // Hidden actions are neither collected nor chosen, so ofrecidos holds what a user
                // would see, in menu order.
                if (!opcion->isVisible()) continue;
                if (ofrecidos) *ofrecidos << opcion->text();
                if (opcion->text() == sigla) elegida = opcion;
            }
            ASSERT_NE(elegida, nullptr);
            menu->setActiveAction(elegida);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        Clic(Boton("CmdNuevo"));
        // Runs what the click left pending, so the choice has taken effect before the caller reads
        // the grid. It also keeps the ofrecidos pointer from being used after this method returns.
        QApplication::processEvents();
    }

    // Joins label and value for each row after row 0. The limit comes from the grid itself, so an
    // extra or missing row makes the comparison fail too.
    QStringList Rotulos() const
    {
        QStringList rotulos;
        for (int fila = 1; fila < Filas()->Filas(); ++fila) rotulos << Filas()->Texto(fila, 0) + "|" + Valor(fila);
        return rotulos;
    }
};

TEST_F(RegistrosModificacion, LasSeisClasesSeAbrenSoloEnSusEtapas)
{
    struct Caso {
        const char* codigo;
        int abre;
        int cierra;
        const char* titulo;
    };
    // Stages are not a simple threshold: AdmModPro and AdmModLot open at stage 8 in other tests,
    // yet here both must refuse 12 and open again at 13 and 15.
    const Caso casos[] = {
        {"AdmModRep", 7, 6, "Administración > Modificaciones > Representantes"},
        {"AdmModPro", 13, 12, "Administración > Modificaciones > Proveedores"},
        {"AdmModRec", 8, 7, "Administración > Modificaciones > Receptores"},
        {"AdmModPrg", 5, 4, "Administración > Modificaciones > Programas de Salud"},
        {"AdmModSum", 7, 6, "Administración > Modificaciones > Suministros"},
        {"AdmModLot", 15, 12, "Administración > Modificaciones > Lotes"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        Etapa(caso.cierra);
        EXPECT_FALSE(AbrirVentanaOpcion(caso.codigo));
        Etapa(caso.abre);
        Abrir(caso.codigo);
        EXPECT_EQ(ventana->windowTitle(), caso.titulo);
        Clic(Boton("CmdCancelar"));
        // Cancelling has to destroy the window and not just hide it, so the pointer must be null
        // before the next class is opened.
        Descargar();
        EXPECT_EQ(ventana, nullptr);
    }
}

TEST_F(RegistrosModificacion, ElRepresentanteSinLugarNiProfesionSeListaYSeCorrige)
{
    Abrir("AdmModRep");
    NuevoDesdeLista("2");
    EXPECT_EQ(Rotulos(),
              QStringList(
                  {"Nombres:|ROSA", "Apellido Paterno:|VACA", "Apellido Materno:|ARCE", "Documento de Identidad:|456",
                   "Expedido en:|", "Teléfono/Celular:|701", "Correo Electrónico:|rosa@x.bo", "Profesión:|", "Cargo:|",
                   "Los datos del representante están:|INCOMPLETOS", "El registro del representante está:|INACTIVO"}));
    // The text is blank because no place has key 99, but the row still carries the stored key.
    EXPECT_EQ(Codigo(5), "99");
    // El lugar, la profesión y el cargo se guardan por su clave; el texto mostrado no.
    CambiarLista(5, "SC");
    CambiarLista(8, "ENFERMERA");
    CambiarLista(11, "ACTIVO");
    CambiarLista(10, "COMPLETOS");
    CambiarTexto(1, "rosa maria");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasRegistro);
    // The post was never edited, so it must still be NULL. ifnull turns that into 'nulo', which
    // cannot be confused with an empty text or a 0. "SC" is stored as 07 and "ENFERMERA" as 2.
    EXPECT_EQ(FilaGuardadaRegistro(Base(),
                                   "SELECT RepNom, RepApe, DepCod, PrfId, ifnull(CarId, 'nulo'), RepSts, RepAct "
                                   "FROM TblRepresentantes WHERE RepId = ?",
                                   2),
              QStringList({"ROSA MARIA", "VACA", "07", "2", "nulo", "1", "1"}));
    EXPECT_EQ(UltimaModificacionRegistro(Base()), "Representantes|Modificación|2");
}

TEST_F(RegistrosModificacion, ProveedorYReceptorSeReactivanDesdeSuLista)
{
    struct Caso {
        const char* codigo;
        const char* clave;
        const char* sql;
        QStringList rotulos;
        const char* registro;
    };
    // Both windows share the row layout that the loop relies on: 3 is the telephone and 7 the
    // active state. Both queries also keep the same order for their first seven columns.
    const Caso casos[] = {
        {"AdmModPro",
         "1",
         "SELECT ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip FROM TblProveedores WHERE ProId = ?",
         {"Nombre:|FARMACORP", "Dirección:|AV. 1", "Teléfono:|111", "Teléfono Fax:|112", "Correo Electrónico:|f@x.bo",
          "Los datos de proveedor están:|INCOMPLETOS", "El registro del proveedor está:|INACTIVO"},
         "Proveedores|Modificación|1"},
        {"AdmModRec",
         "1",
         "SELECT RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct FROM TblReceptores WHERE RecId = ?",
         {"Nombre:|HOSPITAL SUR", "Dirección:|C. 2", "Teléfono:|222", "Teléfono Fax:|223", "Correo Electrónico:|h@x.bo",
          "Los datos de receptor están:|COMPLETOS", "El registro del receptor está:|INACTIVO"},
         "Receptores|Modificación|1"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        Abrir(caso.codigo);
        NuevoDesdeLista(caso.clave);
        EXPECT_EQ(Rotulos(), caso.rotulos);
        CambiarLista(7, "ACTIVO");
        CambiarTexto(3, "333");
        Aceptar();
        EXPECT_EQ(servicios.UltimoTexto(), kGuardadasRegistro);
        const QStringList guardado = FilaGuardadaRegistro(Base(), caso.sql, 1);
        // mid gives a shorter list when columns are missing, so a record that was not found fails
        // the comparison instead of reading out of range.
        EXPECT_EQ(guardado.mid(2, 1), QStringList{"333"});
        // El estado distinto de 0 vuelve como 1; el tipo del proveedor no se toca.
        EXPECT_EQ(guardado.mid(5, 2), QStringList({caso.codigo == QString("AdmModPro") ? "0" : "1", "1"}));
        // Only the supplier query has an eighth column. The comparison goes through QString
        // because comparing two char pointers would compare addresses and not text.
        if (caso.codigo == QString("AdmModPro")) {
            EXPECT_EQ(guardado.value(7), "1");
        }
        EXPECT_EQ(UltimaModificacionRegistro(Base()), caso.registro);
        Cerrar();
    }
}

TEST_F(RegistrosModificacion, ElProgramaSeInactivaSoloSinSaldoYPierdeSusImmap)
{
    // CHA: +5 en un suministro y -5 en otro suman 0, pero cada suministro tiene saldo.
    Transaccion transaccion(Base());
    // Movement 2 brings 5 units of supply 5 in, and movement 3 takes 5 units of supply 6 out. A
    // check that added up the whole program would get 5 - 5 = 0 and let it through.
    for (const auto& [movimiento, suministro, entrada, salida] : {std::tuple{2, 5, 5, 0}, std::tuple{3, 6, 0, 5}})
        InsertarFila(Base(), "TblMovimiento",
                     {{"MovId", movimiento},
                      {"SelId", suministro},
                      {"LotId", 7},
                      {"PrgId", 11},
                      {"FinId", 1},
                      {"MovEnt", entrada},
                      {"MovPos", 0},
                      {"MovSal", salida},
                      {"MovNeg", 0}});
    transaccion.Confirmar();
    // Headers 1 and 2 belong to program 10 and header 3 to program 11, each with one detail row.
    // Inactivating program 11 must remove header 3 with its detail and leave two details behind.
    EscribirGuionBase(Base(),
                      "INSERT INTO TblIMMAPs (IMMAPId, PrgId, IMMAPNro, IMMAPMes) VALUES (1, 10, 1, 'ENERO'), (2, 10, "
                      "2, 'FEBRERO'), "
                      "(3, 11, 1, 'ENERO');"
                      "INSERT INTO TblIMMAP (IMMAPId, SelId) VALUES (1, 5), (2, 5), (3, 5);");
    Etapa(5);
    Abrir("AdmModPrg");
    QStringList ofrecidos;
    NuevoPrograma("CHA", &ofrecidos);
    // The menu is sorted by initials, and SUMI is absent although it is active.
    EXPECT_EQ(ofrecidos, QStringList({"CHA", "MAL"}));
    EXPECT_EQ(Rotulos(),
              QStringList({"Nombre:|CHAGAS", "Siglas:|CHA", "El registro del programa de salud está:|ACTIVO"}));
    CambiarLista(3, "INACTIVO");
    const QStringList antes = HuellaTablas(Base());
    servicios.Limpiar();
    Aceptar();
    // Comparing the whole list proves that the balance warning is the only message, with no saved
    // notice after it.
    EXPECT_EQ(servicios.Textos(), QStringList{kSaldoProgramaRegistro});
    EXPECT_EQ(HuellaTablas(Base()), antes);

    // Con el libro en 0 por suministro se inactiva y se borran sus IMMA por programa.
    EscribirBase(Base(), "UPDATE TblMovimiento SET MovSal = 5 WHERE MovId = 2");
    EscribirBase(Base(), "DELETE FROM TblMovimiento WHERE MovId = 3");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasRegistro);
    EXPECT_EQ(Base().Valor("SELECT PrgAct FROM TblProgramas WHERE PrgId = 11").toInt(), 0);
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblIMMAPs WHERE PrgId = 11").toInt(), 0);
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblIMMAP").toInt(), 2);
    EXPECT_EQ(UltimaModificacionRegistro(Base()), "Programas de Salud|Modificación|11");
}

TEST_F(RegistrosModificacion, ElProgramaSinLibroSeInactivaConTodosSusMeses)
{
    // Without this, movement 1 would leave program 10 with a balance of 5 and the inactivation
    // would be refused.
    EscribirBase(Base(), "DELETE FROM TblMovimiento");
    // Months 1 and 12 cover both ends of the year, and month 12 has two details, so deleting just
    // one month or one detail would show.
    EscribirGuionBase(Base(),
                      "INSERT INTO TblIMMAPs (IMMAPId, PrgId, IMMAPNro, IMMAPMes) VALUES (1, 10, 1, 'ENERO'), (2, 10, "
                      "12, "
                      "'DICIEMBRE');"
                      "INSERT INTO TblIMMAP (IMMAPId, SelId) VALUES (1, 5), (2, 5), (2, 6);");
    // Más de 25 programas: sólo los primeros 25 por sigla.
    for (int i = 0; i < 30; ++i)
        EscribirBase(Base(),
                     "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, 'P', ?, 1, 1)",
                     {100 + i, QString("Z%1").arg(i, 2, 10, QChar('0'))});
    Abrir("AdmModPrg");
    QStringList ofrecidos;
    NuevoPrograma("MAL", &ofrecidos);
    // CHA and MAL sort first, which leaves 23 places for Z00 to Z22. The two-digit padding makes
    // text order match number order.
    EXPECT_EQ(ofrecidos.size(), 25);
    EXPECT_EQ(ofrecidos.last(), "Z22");
    CambiarLista(3, "INACTIVO");
    CambiarTexto(1, "malaria y dengue");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasRegistro);
    EXPECT_EQ(FilaGuardadaRegistro(Base(), "SELECT PrgNom, PrgSgs, PrgAct, PrgTip FROM TblProgramas WHERE PrgId = ?",
                                   10),
              QStringList({"MALARIA Y DENGUE", "MAL", "0", "1"}));
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblIMMAPs").toInt() +
                  Base().Valor("SELECT count(*) FROM TblIMMAP").toInt(),
              0);
}

TEST_F(RegistrosModificacion, ElCostoYLosLimitesDelSuministro)
{
    Abrir("AdmModSum");
    NuevoDesdeLista("5");
    EXPECT_EQ(Rotulos(), QStringList({"Suministro:|M01, PARACETAMOL, TABLETA, 500 MG", "Costo:|0.5", "Saldo Mínimo:|10",
                                      "Distribución Máxima:|0"}));
    // La fila del suministro sólo se muestra.
    Tomar(1);
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());

    struct Caso {
        const char* costo;
        const char* motivo;  // vacío: se acepta
    };
    // Each refused case breaks one rule of form. The decimal limit is tested from both sides:
    // 1.123456 has six decimals and is refused, while 12.12345 has five and passes. "0.0" comes
    // last because it is the cost that the final save expects to find.
    const Caso casos[] = {
        {"0",
         "(No puede registrar el (0) al comienzo del número sin registrar el punto decimal despues de este).\n\n"
         "NOTA:\nSi desea registrar costo (0), por favor registre (0.0)."},
        {"05",
         "(No puede registrar el (0) al comienzo del número sin registrar el punto decimal despues de este).\n\n"
         "NOTA:\nSi desea registrar costo (0), por favor registre (0.0)."},
        {".5", "(No puede registrar el punto decimal al comienzo del número)."},
        {"1.2.3", "(No puede registrar más de un punto decimal)."},
        {"5.", "(No puede registrar el punto decimal al final del número)."},
        {"1.123456", "(No puede registrar más de 5 dígitos decimales)."},
        {"12.12345", ""},
        {"0.0", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.costo);
        servicios.Limpiar();
        // Read in each round because accepted costs change it. The cases before 12.12345 must
        // leave the original 0.5 in the grid.
        const QString antes = Valor(2);
        CambiarTexto(2, caso.costo);
        if (QString(caso.motivo).isEmpty()) {
            EXPECT_TRUE(servicios.Textos().isEmpty());
            EXPECT_EQ(Valor(2), caso.costo);
            continue;
        }
        EXPECT_EQ(servicios.Textos(), QStringList{QString("El costo registrado es incorrecto.\n") + caso.motivo});
        EXPECT_EQ(Valor(2), antes);
        // A refused cost stays in the editor, marked red, while the grid keeps its earlier value.
        // Escape then drops the text before the next case.
        EXPECT_EQ(ColorFondo(Control("TxtReg")), kColorRojo);
        QTest::keyClick(Control("TxtReg"), Qt::Key_Escape);
    }
    // Un límite que no cabe en un entero de 32 bits no llega a la grilla.
    servicios.Limpiar();
    // One more than the largest signed 32-bit integer. The largest itself, 2147483647, is accepted
    // a few lines below and reaches the database.
    CambiarTexto(3, "2147483648");
    EXPECT_EQ(servicios.Textos(), QStringList{"El número registrado es muy grande, el máximo es 2147483647."});
    EXPECT_EQ(Valor(3), "10");
    QTest::keyClick(Control("TxtReg"), Qt::Key_Escape);
    CambiarTexto(3, "2147483647");
    CambiarTexto(4, "250");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasRegistro);
    // The cost comes back exactly as typed, "0.0", and is not shortened to "0".
    EXPECT_EQ(FilaGuardadaRegistro(Base(), "SELECT SelCos, SelSal, SelDis FROM TblSeleccion WHERE SelId = ?", 5),
              QStringList({"0.0", "2147483647", "250"}));
    EXPECT_EQ(UltimaModificacionRegistro(Base()), "Suministros|Modificación|5");
}

TEST_F(RegistrosModificacion, ElEditorDelVencimientoAbreEnElDelLoteYTeclearloLoCambia)
{
    EscribirBase(Base(), "UPDATE TblLotes SET LotVto = '2027-03-31' WHERE LotId = 7");
    Abrir("AdmModLot");
    NuevoDesdeLista("7");
    Tomar(2);
    auto* fecha = Control<SelectorFecha>("DtpReg");
    EXPECT_EQ(fecha->Texto(), "31/03/2027");
    // Sin tocarlo, "&Agregar" deja el mismo vencimiento.
    servicios.Limpiar();
    Clic(Boton("CmdAgregar"));
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
    EXPECT_EQ(Valor(2), "31/03/2027");
    // Tecleado, queda el fin del mes tecleado.
    Tomar(2);
    // QTest sends keys straight to the widget it is given, so focus is checked apart to prove that
    // a user could type at once after taking the row.
    ASSERT_TRUE(fecha->hasFocus());
    // The digits are read as 15/06/2028, and the grid moves the day to the end of June.
    QTest::keyClicks(fecha, "15062028");
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(Valor(2), "30/06/2028");
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
}

// El vencimiento se teclea como lo escribe un usuario, con o sin barras y con día y mes de uno
// o dos dígitos; sólo una fecha que no existe se rechaza y deja el vencimiento que tenía. Cada
// caso parte del vencimiento que dejó el anterior (28/02/2027, 29/02/2028, 30/04/2027...), sobre
// el que Qt acortaría el día tecleado: cuenta lo tecleado.
TEST_F(RegistrosModificacion, ElVencimientoTecleadoConBarrasQuedaAFinDeSuMes)
{
    struct Caso {
        const char* teclas;
        const char* valor;  // el de la grilla tras "&Agregar"; vacío: se rechaza
    };
    // The order is part of the test, since a refused case leaves the earlier date in place for the
    // next one. 5/3/2027 is 5 March and becomes 31/03/2027. 29/02 is refused for 2027 and accepted
    // for 2028, a leap year.
    const Caso casos[] = {
        {"28/02/2027", "28/02/2027"}, {"15/01/2026", "31/01/2026"}, {"01/12/2028", "31/12/2028"},
        {"5/3/2027", "31/03/2027"},   {"1/12/2028", "31/12/2028"},  {"28022027", "28/02/2027"},
        {"31/04/2028", ""},           {"29/02/2027", ""},           {"30/02/2027", ""},
        {"31/04/2027", ""},           {"29/02/2028", "29/02/2028"}, {"30/04/2027", "30/04/2027"},
        {"31/04/2027", ""},           {"31/05/2027", "31/05/2027"},
    };
    EscribirBase(Base(), "UPDATE TblLotes SET LotVto = '2027-03-31' WHERE LotId = 7");
    Abrir("AdmModLot");
    NuevoDesdeLista("7");
    auto* fecha = Control<SelectorFecha>("DtpReg");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.teclas);
        // Kept so that a refused date can be shown to leave the grid as the previous case left it.
        const QString antes = Valor(2);
        Tomar(2);
        ASSERT_TRUE(fecha->hasFocus());
        servicios.Limpiar();
        // El usuario deja de teclear cuando aparece el aviso.
        for (const char* tecla = caso.teclas; *tecla && servicios.Textos().isEmpty(); ++tecla)
            QTest::keyClicks(fecha, QString(QChar(*tecla)));
        // Enter lleva a "&Agregar".
        if (servicios.Textos().isEmpty()) QTest::keyClick(fecha, Qt::Key_Return);
        // An empty text has the terminator as its first character, so this is false for the cases
        // that must be refused.
        if (*caso.valor) {
            Clic(Boton("CmdAgregar"));
            EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
            EXPECT_EQ(Valor(2), caso.valor);
        } else {
            // The warning may come on a keystroke or on Enter, but it must come exactly once.
            EXPECT_EQ(servicios.Textos(), QStringList{"La fecha registrada es incorrecta."})
                << fecha->Texto().toStdString();
            QTest::keyClick(fecha, Qt::Key_Escape);
            EXPECT_EQ(Valor(2), antes);
        }
    }
}

// Con un vencimiento a medias en el selector, Alt+A no corre "&Aceptar" (ni su aviso ni su
// guardado): el usuario sigue en el selector con el aviso de la fecha y nada se guarda.
TEST_F(RegistrosModificacion, ElAtajoDeAceptarNoCorreConElVencimientoAMedias)
{
    EscribirBase(Base(), "UPDATE TblLotes SET LotVto = '2027-03-31' WHERE LotId = 7");
    Abrir("AdmModLot");
    NuevoDesdeLista("7");
    Tomar(2);
    auto* fecha = Control<SelectorFecha>("DtpReg");
    QTest::keyClicks(fecha, "15062028");
    Clic(Boton("CmdAgregar"));
    ASSERT_EQ(Valor(2), "30/06/2028");
    // If the button were disabled, the shortcut would do nothing for another reason and the test
    // would prove nothing.
    ASSERT_TRUE(Boton("CmdAceptar")->isEnabled());
    // Lo corrige y antes de terminar el año pulsa Alt+A.
    Tomar(2);
    ASSERT_TRUE(fecha->hasFocus());
    // Seven of the eight digits: the year stops at 202, so the date is incomplete when the
    // shortcut arrives.
    QTest::keyClicks(fecha, "3107202");
    servicios.Limpiar();
    QTest::keyClick(fecha, Qt::Key_A, Qt::AltModifier);
    // Qt hunde el botón de un atajo y lo pulsa al soltarlo: sin hundirse, no se pulsa.
    EXPECT_FALSE(Boton("CmdAceptar")->isDown());
    EXPECT_EQ(servicios.Textos(), QStringList{"La fecha registrada es incorrecta."});
    EXPECT_TRUE(fecha->hasFocus());
    // The grid already held 30/06/2028 from the first edit, so finding the old date here proves
    // that nothing was saved.
    EXPECT_EQ(FilaGuardadaRegistro(Base(), "SELECT date(LotVto) FROM TblLotes WHERE LotId = ?", 7),
              QStringList{"2027-03-31"});
}

TEST_F(RegistrosModificacion, ElVencimientoDelLoteQuedaAFinDeMes)
{
    struct Caso {
        QDate elegida;
        const char* guardada;
    };
    // Covers a month of 30 days, February in a leap and in a common year, and a date already at
    // the end of its month, which must not move on to January.
    const Caso casos[] = {
        {QDate(2026, 4, 15), "2026-04-30"},
        {QDate(2028, 2, 3), "2028-02-29"},
        {QDate(2027, 2, 3), "2027-02-28"},
        {QDate(2026, 12, 31), "2026-12-31"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.guardada);
        // The round before saved another date and set LotNac to 1. Without this reset the labels
        // checked below would not match.
        EscribirBase(Base(), "UPDATE TblLotes SET LotVto = '2027-03-31', LotNac = 0 WHERE LotId = 7");
        Abrir("AdmModLot");
        NuevoDesdeLista("7");
        EXPECT_EQ(Rotulos(), QStringList({"Nº de Lote:|L-1", "Fecha de Vencimiento:|31/03/2027", "Costo:|0.5",
                                          "Genérico:|SI", "Nacional:|NO"}));
        // El selector de fecha parte del vencimiento que el lote tiene; vacío, no se escribe.
        Tomar(2);
        auto* fecha = Control<SelectorFecha>("DtpReg");
        EXPECT_EQ(fecha->Fecha(), QDate(2027, 3, 31));
        fecha->Vaciar();
        servicios.Limpiar();
        Clic(Boton("CmdAgregar"));
        EXPECT_EQ(servicios.Textos(), QStringList{"Seleccionar la modificación correspontiente."});
        // The refusal leaves the editor open, so the date can be set and added without taking the
        // row again.
        fecha->FijarFecha(caso.elegida);
        Clic(Boton("CmdAgregar"));
        CambiarLista(5, "SI");
        Aceptar();
        EXPECT_EQ(servicios.UltimoTexto(), kGuardadasRegistro);
        EXPECT_EQ(FilaGuardadaRegistro(Base(),
                                       "SELECT LotNro, date(LotVto), LotCos, LotGen, LotNac FROM TblLotes "
                                       "WHERE LotId = ?",
                                       7),
                  QStringList({"L-1", caso.guardada, "0.5", "1", "1"}));
        EXPECT_EQ(UltimaModificacionRegistro(Base()), "Lotes|Modificación|7");
        Cerrar();
    }
}

TEST_F(RegistrosModificacion, ElNumeroDeLoteFiltraLasTeclasYUnaFallaNoDejaNada)
{
    Abrir("AdmModLot");
    NuevoDesdeLista("7");
    Tomar(1);
    auto* caja = Control("TxtReg");
    caja->clear();
    Teclear(caja, "ab-12/Ñ x");
    // Lower-case letters are dropped and not turned into capitals, while the hyphen, digits,
    // slash, Ñ and space stay.
    EXPECT_EQ(caja->text(), "-12/Ñ ");
    Teclear(caja, "C123456789012345678");
    // The box already holds 6 characters and 19 more are typed, 25 in all. The limit of 20 keeps
    // the first 14 of the new ones, which gives the number checked at the end.
    EXPECT_EQ(caja->text().size(), 20);
    Clic(Boton("CmdAgregar"));
    CambiarTexto(3, "2.75");

    // Una falla al registrar la modificación deshace el lote.
    EscribirBase(Base(),
                 "CREATE TEMP TRIGGER FallaModificacionLote BEFORE INSERT ON TblModificaciones BEGIN SELECT "
                 "RAISE(ABORT, "
                 "'falla'); END");
    const QStringList antes = HuellaTablas(Base());
    servicios.Limpiar();
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(HuellaTablas(Base()), antes);
    // With the trigger gone, Aceptar is repeated without new edits: the grid must have kept the
    // number and the cost through the failure.
    EscribirBase(Base(), "DROP TRIGGER FallaModificacionLote");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasRegistro);
    EXPECT_EQ(FilaGuardadaRegistro(Base(), "SELECT LotNro, LotCos FROM TblLotes WHERE LotId = ?", 7),
              QStringList({"-12/Ñ C1234567890123", "2.75"}));
}
