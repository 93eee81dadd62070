/*
 * Exercises the monthly report entry window end to end: a fixture seeds the database, opens the
 * window under a code, drives its buttons, pickers and keys, and then reads back the grid, the
 * boxes, the focus, the message texts and the stored rows. The code passed on opening decides
 * whether the window registers a new report, modifies the latest one or, when unknown, refuses to
 * save. Answers to the window's questions are queued before the click or key that raises them, so
 * that order matters in each test. One test also swaps the factory of the report window and has to
 * put it back, because that registration outlives the test.
 */
#include "PruebaImmDatos.h"

#include "PruebaVentanaInforme.h"
#include "contacts/widgets/FrmOtrLisRep.h"
#include "lists/widgets/FrmOtrLisPun.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/InformesMensuales.h"
#include "points/widgets/FrmQumPunRegImm.h"
#include "points/widgets/FrmQumPunRep.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Colores.h"
#include "shared/ReceptorInformesPunto.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/Ventanas.h"
#include "support/GrillaALaVista.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Shared by the test where the database rejects the save and the one with an unknown window code,
// since both must end in this same message.
const QString kTextoACErrorImm =
    QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");

// El reporte de los puntos en lugar del verdadero: anota lo que recibe.
QString reporteImmCargado;
// It records the call in a global string because the object deletes itself right after receiving
// the data, so a test could not query the widget later.
struct ReporteDoble : QWidget, ReceptorInformesPunto {
    void CargarImmInd(int id, const QString& punto, const QString& mes, const QString& envio, int registrados,
                      int reportados, int consolidados, const QString& representante) override
    {
        // Each arg call fills the lowest markers still free, so the calls must follow the
        // parameter order. A saved June report reads "6|C.S. NORTE (101)|junio|Registro
        // Manual|1|1|1|" followed by the representative.
        reporteImmCargado = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                                .arg(id)
                                .arg(punto, mes, envio)
                                .arg(registrados)
                                .arg(reportados)
                                .arg(consolidados)
                                .arg(representante);
        deleteLater();
    }
};

// Fixture for the tests below. Row 0 of the grid holds the headings, so Filas() equal to 1 means
// no supplies and the first supply sits in row 1.
class VentanaImm : public VentanaInformePrueba<BaseImm, FrmQumPunRegImm> {
protected:
    // The grid and month pointers are looked up again on each opening, because some tests delete
    // the window and open another within a loop. Controls must not be used through these pointers
    // before this call.
    void Abrir(const QString& codigo)
    {
        AbrirVentana(codigo);
        grilla = Control<Grilla>("VfxImm");
        mes = Control<QComboBox>("CboMes");
    }
    // T is the picker window that the button opens, and the text is searched in the given column
    // of its list. A failed choice is reported as a test failure but does not stop the test, so
    // later checks may fail as a consequence.
    template <class T>
    void ElegirCon(QPushButton* boton, int columna, const QString& texto)
    {
        EXPECT_TRUE(Elegir<T>(boton, columna, texto));
    }
    void ElegirPunto(const QString& codigo) { ElegirCon<FrmOtrLisPun>(Boton("CmdPunto"), 1, codigo); }
    // Representatives are found by id in column 0, while points and supplies are found by their
    // code in column 1.
    void ElegirRepresentante(int id) { ElegirCon<FrmOtrLisRep>(Boton("CmdRepresentante"), 0, QString::number(id)); }
    void ElegirSuministro(const QString& codigo) { ElegirCon<FrmOtrLisSel>(Boton("CmdSuministro"), 1, codigo); }

    // Both column limits are included. With only a start column the row is read through to SfmT,
    // the total of the final balance, so Fila(1, SfmS) gives the three final balances and their
    // total.
    QStringList Fila(int fila, int desde = ColRegImm::SelId, int hasta = ColRegImm::SfmT) const
    {
        QStringList celdas;
        for (int c = desde; c <= hasta; ++c) celdas << grilla->Texto(fila, c);
        return celdas;
    }
    // Starts at row 1 to leave out the headings, so an empty grid yields an empty list.
    QStringList Columna(int columna) const
    {
        QStringList textos;
        for (int fila = 1; fila < grilla->Filas(); ++fila) textos << grilla->Texto(fila, columna);
        return textos;
    }
    QStringList CajasSim() const
    {
        return {Control("TxtSIMS")->text(), Control("TxtSIMP")->text(), Control("TxtSIMV")->text()};
    }
    // Nuevo, punto y representante.
    void Empezar(const QString& punto, int representante = 1)
    {
        // Nuevo has to come first, since the point button is disabled while the window is in its
        // reset state.
        Clic(Boton("CmdNuevo"));
        ElegirPunto(punto);
        ElegirRepresentante(representante);
    }
    // The reset state: only Nuevo can start work, the month list is empty and the grid has not
    // even its columns. In this state Cancelar closes the window, whereas after Nuevo it first
    // returns here.
    bool Reiniciada() const
    {
        return Boton("CmdNuevo")->isEnabled() && !Boton("CmdPunto")->isEnabled() && mes->count() == 0 &&
               grilla->Columnas() == 0 && !Boton("CmdAceptar")->isEnabled();
    }
    // El informe de mayo del punto 1: M1 con saldos finales 7/0/1 e I1 con 5/-3/0.
    void InformeMayo()
    {
        // M1 starts at 10/0/1 and consumes 3 in S, giving 10 - 3 = 7, so 7/0/1. I1 starts at 5/0/0
        // and consumes 3 in P, giving 0 - 3 = -3, so 5/-3/0. These become the initial balances of
        // June.
        Informe(5, 1, 5);
        Linea(5, 1, {10, 0, 1, 0, 0, 0, 3});
        Linea(5, 4, {5, 0, 0, 0, 0, 0, 0, 3});
    }

    // Both belong to the open window and dangle once it is deleted, until Abrir fills them again.
    Grilla* grilla = nullptr;
    QComboBox* mes = nullptr;
};

TEST_F(VentanaImm, AbreReiniciadaYNuevoLaPrepara)
{
    Abrir("QumPunRegImm");
    EXPECT_EQ(ventana->windowTitle(),
              "QUMA > Puntos de Información (PI) > Registro Manual de Información > Informe Mensual de Movimiento "
              "(IMM)");
    EXPECT_TRUE(Reiniciada());
    EXPECT_FALSE(Control("TxtRMS")->isEnabled());
    EXPECT_EQ(ColorFondo(Control("TxtPun")), kColorSombraBoton);

    // Nuevo fills the twelve months without selecting one and creates the grid columns, but
    // Agregar and the initial balance boxes stay disabled until a supply is being entered.
    Clic(Boton("CmdNuevo"));
    EXPECT_EQ(mes->count(), 12);
    EXPECT_EQ(mes->itemText(0), "enero");
    EXPECT_EQ(mes->currentIndex(), -1);
    ASSERT_EQ(grilla->Columnas(), ColRegImm::Total);
    EXPECT_EQ(grilla->Texto(0, ColRegImm::SfmT), " SFM-T");
    EXPECT_EQ(grilla->AnchoColumna(ColRegImm::SelId), 0);
    EXPECT_EQ(grilla->AnchoColumna(ColRegImm::Suministro), 1800);
    for (const char* nombre : {"CmdPunto", "CmdRepresentante", "CmdSuministro", "CmdAceptar"})
        EXPECT_TRUE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    EXPECT_FALSE(Control("TxtSIMS")->isEnabled());

    // La casilla del nombre lo oculta y lo devuelve con 1700.
    Clic(Control<QCheckBox>("ChkNom"));
    EXPECT_EQ(grilla->AnchoColumna(ColRegImm::Suministro), 0);
    Clic(Control<QCheckBox>("ChkNom"));
    EXPECT_EQ(grilla->AnchoColumna(ColRegImm::Suministro), 1700);
    // Hiding the totals sets their columns to width 0 and must leave the S, P and V columns as
    // they were, which CmS at 800 confirms.
    Clic(Control<QCheckBox>("ChkTot"));
    EXPECT_EQ(grilla->AnchoColumna(ColRegImm::CmT), 0);
    EXPECT_EQ(grilla->AnchoColumna(ColRegImm::SfmT), 0);
    EXPECT_EQ(grilla->AnchoColumna(ColRegImm::CmS), 800);

    // Sin filas Cancelar reinicia sin preguntar; reiniciada, cierra.
    Clic(Boton("CmdCancelar"));
    EXPECT_TRUE(Reiniciada());
    Clic(Boton("CmdCancelar"));
    // Closing may either destroy the window or just hide it, so both outcomes count as closed. The
    // null check has to come first.
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

// El mes que sigue al último informe, sus filas completadas una tras otra con Enter, y el guardado.
TEST_F(VentanaImm, MesSiguienteCompletadoConEnterYGuardado)
{
    InformeMayo();
    Etapa(7);
    Abrir("QumPunRegImm");
    Clic(Boton("CmdNuevo"));
    ElegirPunto("101");
    EXPECT_EQ(Control("TxtPun")->text(), "C.S. NORTE (101)");
    // The last report is from May, so June is chosen by the window and the month is locked.
    EXPECT_EQ(mes->currentText(), "junio");
    EXPECT_FALSE(mes->isEnabled());
    EXPECT_EQ(Foco(), "CmdRepresentante");
    ASSERT_EQ(grilla->Filas(), 3);
    // The row arrives with the final balance of May as its initial balance, 7 + 0 + 1 = 8 in
    // total, and with RmS blank. That blank is how a row still without movements looks.
    EXPECT_EQ(Fila(1, ColRegImm::Codigo, ColRegImm::RmS),
              QStringList({"M1", "SUMINISTRO M1", "TAB", "1 mg", "7", "0", "1", "8", ""}));
    EXPECT_EQ(Fila(2, ColRegImm::SimS, ColRegImm::SimT), QStringList({"5", "-3", "0", "2"}));
    ElegirRepresentante(2);
    EXPECT_EQ(Control("TxtRep")->text(), "LUIS MAMANI QUISPE, 456 CB");

    // Saving is refused while rows brought from the previous month have no movements, so they must
    // be completed or removed first.
    Clic(Boton("CmdAceptar"));
    EXPECT_EQ(servicios.UltimoTexto(), "Hay suministros sin registrar datos.");

    // Enter en la grilla toma la fila; sin escribir nada el saldo final sigue vacío.
    grilla->setFocus();
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), "TxtRMS");
    EXPECT_EQ(CajasSim(), QStringList({"7", "0", "1"}));
    // The initial balance comes from the May report, so it is shown but cannot be edited.
    EXPECT_FALSE(Control("TxtSIMS")->isEnabled());
    EXPECT_EQ(grilla->ColorSeleccion(), kColorAmarillo);
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(servicios.UltimoTexto(), "Registrar los movimientos de realizados.");
    EXPECT_EQ(Foco(), "TxtRMS");

    // The final balance is initial plus RM minus CM: 7 + 4 - 2 = 9 in S. With P at 0 and V at 1
    // the total is 9 + 0 + 1 = 10.
    Teclear(Control("TxtRMS"), "4");
    Escribir("TxtCMS", "2");
    EXPECT_EQ(Control("TxtSFMS")->text(), "9");
    EXPECT_EQ(Control("TxtSFMT")->text(), "10");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), "CmdAgregar");
    // The first Enter moved the focus to Agregar and this one presses it, which stores the row and
    // moves the grid on to row 2, ready for the next Enter.
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), "VfxImm");
    EXPECT_EQ(grilla->Fila(), 2);
    // Adding turns the boxes left empty into 0, so the 22 cells are filled: total 8 + 4 - 2 = 10
    // closes the row.
    EXPECT_EQ(Fila(1, ColRegImm::SimS), QStringList({"7", "0", "1", "8", "4", "0", "0", "4", "2", "0", "0",
                                                     "2", "0", "0", "0", "0", "0", "0", "9", "0", "1", "10"}));

    Tecla(Qt::Key_Return);
    Escribir("TxtRMP", "3");
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grilla->Fila(), 2);  // la última fila corregida queda actual
    // I1 started at 5/-3/0, so receiving 3 in P clears the negative balance: -3 + 3 = 0, and the
    // total goes from 2 to 5.
    EXPECT_EQ(Fila(2, ColRegImm::SfmS), QStringList({"5", "0", "0", "5"}));

    // The answer must be queued before the click, because the question is asked while the click is
    // being handled.
    servicios.Responder({true});
    Clic(Boton("CmdAceptar"));
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 2),
              QStringList({"¿Desea guardar los registros del (IMM) de junio?\nC.S. NORTE (101).",
                           "El (IMM) de junio se guardó correctamente."}));
    EXPECT_EQ(Filas("SELECT IMMId, PunId, IMMNro, IMMMes, IMMTip, RepId FROM TblIMMs WHERE IMMId = 6"),
              QStringList({"6|1|6|junio|Registro Manual|2"}));
    // Each line starts with the supply id, 1 for M1 and 4 for I1, and carries the fifteen entered
    // or inherited quantities. The totals and the final balances do not appear in it.
    EXPECT_EQ(LineasGuardadas(6), QStringList({"1|7|0|1|4|0|0|2|0|0|0|0|0|0|0|0", "4|5|-3|0|0|3|0|0|0|0|0|0|0|0|0|0"}));
    EXPECT_EQ(Filas("SELECT PunId, InsId, InsCod, RdoNro, RepId FROM TblReportados"), QStringList({"1|1|101|6|2"}));
    EXPECT_EQ(Entero("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"), 9);

    // After saving, the window keeps showing the report in light blue with Aceptar disabled, so
    // the same report cannot be saved twice, and one Cancelar is enough to close.
    EXPECT_EQ(grilla->ColorSeleccion(), kColorCeleste);
    EXPECT_EQ(ColorFondo(Control("TxtPun")), kColorCeleste);
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    EXPECT_EQ(Foco(), "CmdNuevo");
    Clic(Boton("CmdCancelar"));
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

// Desplazada a la derecha, la grilla del IMM deja el código y el nombre de cada suministro
// junto a sus cifras.
TEST_F(VentanaImm, ElSuministroQuedaALaVistaAlDesplazarse)
{
    InformeMayo();
    Etapa(7);
    Abrir("QumPunRegImm");
    Clic(Boton("CmdNuevo"));
    ElegirPunto("101");
    ASSERT_EQ(grilla->Filas(), 3);
    EXPECT_TRUE(SiguenALaVista(grilla, ColRegImm::Suministro + 1));
}

// Both obstacles are present, a consolidated report for June and a consolidated order for the
// second quarter, which contains June. Only the first is named in the message, which fixes the
// order of the two checks.
TEST_F(VentanaImm, ElIMMCDelMesSeRechazaAntesQueElCPTCYReiniciaLaVentana)
{
    InformeMayo();
    Consolidado(6);
    PedidoConsolidado(2);
    Abrir("QumPunRegImm");
    Clic(Boton("CmdNuevo"));
    ElegirPunto("101");
    EXPECT_EQ(servicios.UltimoTexto(),
              "Antes de registrar el (IMM) de junio del C.S. NORTE (101) debe eliminar el (IMMC) de junio.");
    EXPECT_TRUE(Reiniciada());
    EXPECT_TRUE(Control("TxtPun")->text().isEmpty());
    Clic(Boton("CmdCancelar"));
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

// With December of 2026 already registered there is no next month. The point stays loaded, but the
// month is empty and locked, so asking for a supply only repeats that a month is needed.
TEST_F(VentanaImm, GestionCompletaDejaElPuntoSinMes)
{
    Informe(12, 1, 12);
    Abrir("QumPunRegImm");
    Empezar("101");
    // The first text is checked rather than the last one, because Empezar goes on to choose the
    // representative after this notice.
    EXPECT_EQ(servicios.Textos().first(),
              "Este punto de información ya registro todos los (IMM) correspondientes a la gestión 2026.");
    EXPECT_EQ(Control("TxtPun")->text(), "C.S. NORTE (101)");
    EXPECT_EQ(mes->currentIndex(), -1);
    EXPECT_FALSE(mes->isEnabled());
    Clic(Boton("CmdSuministro"));
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccione el mes a reportar.");
    EXPECT_EQ(ColorFondo(mes), kColorAmarillo);
}

// Enero después de un informe de la gestión anterior: las dos preguntas deciden las filas.
TEST_F(VentanaImm, EneroTrasLaGestionAnteriorSegunLasRespuestas)
{
    // The line starts with 4 in S and receives 1, so December of 2025 closes at 5/0/0 and that is
    // the balance expected in January.
    Informe(3, 1, 12, 2025);
    Linea(3, 2, {4, 0, 0, 1});
    struct Caso {
        bool nuevo;   // primera pregunta: registrar un IMM nuevo
        bool cargar;  // segunda: cargar los saldos de la gestión anterior
        // Counts the heading row too: 1 means no supplies were loaded and 2 means one was.
        int filas;
    };
    for (const Caso& caso : {Caso{true, false, 1}, Caso{false, true, 2}, Caso{false, false, 1}}) {
        Abrir("QumPunRegImm");
        Clic(Boton("CmdNuevo"));
        // A Yes to the first question ends the dialogue, while a No leads to the second one.
        // Queueing exactly the answers needed lets the check for zero pending answers prove how
        // many questions were asked.
        if (caso.nuevo) servicios.Responder({true});
        else servicios.Responder({false, caso.cargar});
        ElegirPunto("101");
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
        EXPECT_EQ(mes->currentText(), "enero");
        EXPECT_FALSE(mes->isEnabled());
        EXPECT_EQ(grilla->Filas(), caso.filas);
        if (caso.filas == 2) {
            EXPECT_EQ(Fila(1, ColRegImm::SimS, ColRegImm::RmS), QStringList({"5", "0", "0", "5", ""}));
        }
        // Con o sin filas, el saldo inicial de un suministro sale del último informe de 2025.
        if (caso.filas == 1) {
            ElegirRepresentante(1);
            ElegirSuministro("M2");
            EXPECT_EQ(CajasSim(), QStringList({"5", "0", "0"}));
            EXPECT_FALSE(Control("TxtSIMS")->isEnabled());
            EXPECT_EQ(Foco(), "TxtCMS");
        }
        // Each case needs a fresh window. Deleting this one leaves the grid and month pointers
        // stale until Abrir runs at the top of the next turn.
        delete ventana.data();
    }
}

// Un punto sin ningún informe: mes libre, saldos iniciales en 0 que se escriben, y la
// corrección con el mes libre abre también el saldo inicial.
TEST_F(VentanaImm, PuntoSinInformesEligeElMesYEscribeElSaldoInicial)
{
    Abrir("QumPunRegImm");
    Clic(Boton("CmdNuevo"));
    // No to a new report and Yes to loading balances: the point has nothing to load, so the window
    // says so and leaves an empty grid with the month free.
    servicios.Responder({false, true});
    ElegirPunto("103");
    EXPECT_EQ(servicios.UltimoTexto(), "Ese (IMM) no tiene suministros registrados.");
    EXPECT_TRUE(mes->isEnabled());
    EXPECT_EQ(mes->currentIndex(), -1);
    EXPECT_EQ(grilla->Filas(), 1);
    ElegirRepresentante(1);
    EXPECT_EQ(Foco(), "CboMes");
    Clic(Boton("CmdSuministro"));
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccione el mes a reportar.");
    EXPECT_EQ(Foco(), "CboMes");
    // The list starts at index 0 with enero, so index 3 is abril.
    mes->setCurrentIndex(3);

    ElegirSuministro("M3");
    EXPECT_EQ(CajasSim(), QStringList({"0", "0", "0"}));
    EXPECT_TRUE(Control("TxtSIMS")->isEnabled());
    EXPECT_EQ(Foco(), "TxtSIMS");
    EXPECT_EQ(Control("TxtSFMS")->text(), "0");
    Tecla(Qt::Key_Return);  // el saldo final ya está: Enter va a Agregar
    EXPECT_EQ(Foco(), "CmdAgregar");

    // Saldos 5, -3 y 0: el total 2 pasa y la fila guarda el -3.
    Escribir("TxtSIMS", "5");
    Escribir("TxtCMP", "3");
    EXPECT_EQ(Control("TxtSFMP")->text(), "-3");
    Escribir("TxtCMV", "x9");  // sólo dígitos
    EXPECT_EQ(Control("TxtCMV")->text(), "9");
    // The total is 5 - 3 - 9 = -7. A negative part alone is accepted, but a negative total is
    // refused: the row is not added and the focus returns to the first initial balance box.
    EXPECT_EQ(Control("TxtSFMT")->text(), "-7");
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(servicios.UltimoTexto(), "El saldo final del mes no puede ser un valor negativo.");
    EXPECT_EQ(ColorFondo(Control("TxtSFMT")), kColorAmarillo);
    EXPECT_EQ(Foco(), "TxtSIMS");
    EXPECT_EQ(grilla->Filas(), 1);
    // Emptying the box counts as 0, so the total goes back to 5 - 3 = 2 and the row can be added.
    Escribir("TxtCMV", "");
    Clic(Boton("CmdAgregar"));
    ASSERT_EQ(grilla->Filas(), 2);
    EXPECT_EQ(Fila(1, ColRegImm::SfmS), QStringList({"5", "-3", "0", "2"}));
    EXPECT_EQ(Foco(), "CmdSuministro");
    EXPECT_FALSE(Control("TxtCMS")->isEnabled());
    // Agregada la fila, los totales quedan en blanco y cada uno bajo su columna.
    for (const auto& [total, arriba] : {std::pair{"TxtSIMT", "TxtSIMV"}, std::pair{"TxtRMT", "TxtRMV"},
                                        std::pair{"TxtCMT", "TxtCMV"}, std::pair{"TxtSFMT", "TxtSFMV"}}) {
        EXPECT_EQ(Control(total)->text(), "") << total;
        EXPECT_EQ(Control(total)->geometry().left(), Control(arriba)->geometry().left()) << total;
        EXPECT_EQ(Control(total)->width(), Control(arriba)->width()) << total;
    }

    // El mes libre: corregir abre el saldo inicial y lleva el foco ahí.
    grilla->setFocus();
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(Control("TxtSIMS")->isEnabled());
    EXPECT_EQ(Foco(), "TxtSIMS");
}

// Changing the point discards the rows and the locked month of the former one, but keeps the
// representative already chosen.
TEST_F(VentanaImm, OtroPuntoReemplazaFilasYMes)
{
    InformeMayo();
    Abrir("QumPunRegImm");
    Empezar("101");
    ASSERT_EQ(grilla->Filas(), 3);
    EXPECT_FALSE(mes->isEnabled());
    servicios.Responder({true});
    ElegirPunto("103");
    EXPECT_EQ(Control("TxtPun")->text(), "C.S. ESTE (103)");
    EXPECT_EQ(grilla->Filas(), 1);
    EXPECT_TRUE(mes->isEnabled());
    EXPECT_EQ(mes->currentIndex(), -1);
    EXPECT_EQ(Control("TxtRep")->text(), "ANA PEREZ ROJAS, 123 LP");
}

TEST_F(VentanaImm, SuministroRepetidoSaldosFijosOLibresYFlechas)
{
    InformeMayo();
    Abrir("QumPunRegImm");
    Empezar("101");
    servicios.Limpiar();
    // A supply already in the grid is refused before any entry opens, so Agregar stays disabled
    // and the focus goes back to the supply button.
    ElegirSuministro("M1");
    EXPECT_EQ(servicios.UltimoTexto(), "Este suministro ya fue registrado.");
    EXPECT_EQ(Foco(), "CmdSuministro");
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());

    ElegirSuministro("M2");  // no está en mayo: 0 y se escribe
    EXPECT_EQ(CajasSim(), QStringList({"0", "0", "0"}));
    EXPECT_TRUE(Control("TxtSIMP")->isEnabled());
    EXPECT_EQ(Control("TxtSel")->text(), "SUMINISTRO M2, TAB, 1 mg");

    // Las flechas: con el saldo inicial abierto Derecha desde AN llega a SIM.
    struct Movida {
        const char* desde;
        int tecla;
        const char* hasta;
    };
    // Left and Right move between groups within the same S, P or V line, and Up and Down move
    // within a group. The ends wrap around: Up from S lands on V, and Down from V lands on S.
    const Movida abiertas[] = {{"TxtANS", Qt::Key_Right, "TxtSIMS"},
                               {"TxtRMP", Qt::Key_Left, "TxtSIMP"},
                               {"TxtCMS", Qt::Key_Up, "TxtCMV"},
                               {"TxtCMV", Qt::Key_Down, "TxtCMS"},
                               {"TxtAPP", Qt::Key_Right, "TxtANP"}};
    for (const Movida& m : abiertas) {
        Control(m.desde)->setFocus();
        Tecla(m.tecla);
        EXPECT_EQ(Foco(), m.hasta) << m.desde;
    }
    Tecla(Qt::Key_Escape);  // abandona la entrada: foco al botón
    EXPECT_EQ(Foco(), "CmdSuministro");
    EXPECT_TRUE(Control("TxtSIMS")->text().isEmpty());

    ElegirSuministro("M3");
    Escribir("TxtSIMS", "2");
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Return);
    ASSERT_EQ(grilla->Filas(), 4);

    // Un suministro que vuelve a elegirse tras quitarlo toma otra vez el saldo de mayo, fijo.
    grilla->setFocus();
    // Row 2 is I1, between M1 and the newly added M3. Removing it leaves M1 and M3 in their order.
    grilla->FijarFila(2);
    servicios.Responder({true});
    Tecla(Qt::Key_Delete);
    EXPECT_EQ(servicios.UltimoTexto(), "¿Desea eliminar (SUMINISTRO I1) de la grilla?");
    EXPECT_EQ(Columna(ColRegImm::Codigo), QStringList({"M1", "M3"}));
    ElegirSuministro("I1");
    EXPECT_EQ(CajasSim(), QStringList({"5", "-3", "0"}));
    EXPECT_FALSE(Control("TxtSIMS")->isEnabled());
    EXPECT_EQ(ColorFondo(Control("TxtSIMS")), kColorSombraBoton);
    EXPECT_EQ(Foco(), "TxtCMS");
    // With the initial balance locked, the wrap skips its disabled boxes: Right from AN goes on to
    // RM, and Left from RM goes back to AN.
    const Movida cerradas[] = {{"TxtANS", Qt::Key_Right, "TxtRMS"}, {"TxtRMV", Qt::Key_Left, "TxtANV"}};
    for (const Movida& m : cerradas) {
        Control(m.desde)->setFocus();
        Tecla(m.tecla);
        EXPECT_EQ(Foco(), m.hasta) << m.desde;
    }

    // Un No a la pregunta de quitar deja la fila y vacía las cajas; un Sí la quita.
    Tecla(Qt::Key_Escape);
    grilla->setFocus();
    grilla->FijarFila(1);
    Tecla(Qt::Key_Return);  // la fila tomada: Supr en una caja la quita
    Control("TxtRMS")->setFocus();
    servicios.Responder({false});
    Tecla(Qt::Key_Delete);
    EXPECT_EQ(Columna(ColRegImm::Codigo), QStringList({"M1", "M3"}));
    EXPECT_TRUE(Control("TxtSIMS")->text().isEmpty());
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    // Light grey means no row is taken and yellow marks a row under correction, so the colour
    // shows that answering No also abandoned the correction.
    EXPECT_EQ(grilla->ColorSeleccion(), kColorGrisClaro);
    grilla->FijarFila(1);
    servicios.Responder({true});
    Tecla(Qt::Key_Delete);
    EXPECT_EQ(Columna(ColRegImm::Codigo), QStringList({"M3"}));

    // Guardar con una entrada abierta, y con una fila en corrección.
    ElegirSuministro("I1");
    // Aceptar distinguishes a new entry from a correction through two different messages. Both
    // block the save and put the focus on Agregar, and Escape drops the open entry.
    Clic(Boton("CmdAceptar"));
    EXPECT_EQ(servicios.UltimoTexto(),
              "¡Hay un suministro en proceso de registro de datos!\n\nRegistre los datos y "
              "presiones el botón agregar o presione (ESCAPE) para cancelarlo.");
    EXPECT_EQ(Foco(), "CmdAgregar");
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(Foco(), "CmdSuministro");
    grilla->setFocus();
    Tecla(Qt::Key_Return);
    Clic(Boton("CmdAceptar"));
    EXPECT_EQ(servicios.UltimoTexto(),
              "¡Hay un suministro en proceso de corrección de datos!\n\nPresione el botón "
              "agregar para correjir los datos o presione (ESCAPE) para cancelarlo.");
    EXPECT_EQ(Foco(), "CmdAgregar");
    // Entrar a la grilla abandona la corrección: la fila queda como estaba.
    grilla->setFocus();
    EXPECT_EQ(grilla->ColorSeleccion(), kColorGrisClaro);
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    EXPECT_EQ(Fila(1, ColRegImm::SfmS), QStringList({"2", "0", "0", "2"}));
}

// El título de la ventana, el más largo del programa, se lee entero en su franja en el ancho
// con que el programa la muestra, en sus dos modos.
TEST_F(VentanaImm, ElTituloSeLeeEnteroEnSuFranja)
{
    for (const char* codigo : {"QumPunRegImm", "AdmModImm"}) {
        Abrir(codigo);
        ventana->resize(1030, 690);
        // The new size reaches the child widgets only once the pending layout events run, so
        // measuring before this call could use the old width of the title strip.
        QApplication::processEvents();
        auto* franja = Control<QLabel>("PicTit");
        ASSERT_NE(franja, nullptr);
        EXPECT_EQ(franja->text(), ventana->windowTitle()) << codigo;
        EXPECT_LE(franja->fontMetrics().horizontalAdvance(franja->text()), franja->contentsRect().width()) << codigo;
        delete ventana.data();
    }
}

// Modification works on the latest report of the point, here June, which lies in the second
// quarter. An order for that quarter blocks it, and a point without reports is refused too; both
// refusals reset the window.
TEST_F(VentanaImm, ModificacionRechazadaPorElCPTDelTrimestreYSinInformes)
{
    Informe(5, 1, 6);
    Linea(5, 1, {1});
    Pedido(1, 2);
    Abrir("AdmModImm");
    EXPECT_EQ(ventana->windowTitle(), "Administración > Modificaciones > Informe Mensual de Movimiento (IMM)");
    Clic(Boton("CmdNuevo"));
    ElegirPunto("101");
    EXPECT_EQ(servicios.UltimoTexto(),
              "Antes de modificar el (IMM) de junio debe eliminar el (CPT) del segundo trimestre del C.S. NORTE "
              "(101).");
    EXPECT_TRUE(Reiniciada());

    Clic(Boton("CmdNuevo"));
    ElegirPunto("102");
    EXPECT_EQ(servicios.UltimoTexto(), "Este punto de información no tiene (IMM) registrados.");
    EXPECT_TRUE(Reiniciada());
}

TEST_F(VentanaImm, ModificacionQuitaYAgregaSuministros)
{
    InformeMayo();
    // Informe does not create the TblReportados row that a real save leaves, so it is inserted
    // here. The modification must replace its representative and date instead of adding a second
    // row.
    EscribirBase(bd(),
                 "INSERT INTO TblReportados (PunId, InsId, InsCod, RdoTip, RdoNro, RdoMes, RdoGes, RepId, RdoFch) "
                 "VALUES (1, 1, '101', 0, 5, 'mayo', 2026, 1, '2026-06-02')");
    Abrir("AdmModImm");
    Clic(Boton("CmdNuevo"));
    ElegirPunto("101");
    EXPECT_EQ(mes->currentText(), "mayo");
    EXPECT_FALSE(mes->isEnabled());
    // In modification mode the point is locked once loaded, and month, representative and rows
    // come from the stored report, so the user starts directly at the supplies.
    EXPECT_FALSE(Boton("CmdPunto")->isEnabled());
    EXPECT_EQ(Control("TxtRep")->text(), "ANA PEREZ ROJAS, 123 LP");
    EXPECT_EQ(Foco(), "CmdSuministro");
    ASSERT_EQ(grilla->Filas(), 3);
    // The full May line is recovered, not only its balances: 10 - 3 = 7 in S, and 11 - 3 = 8 in
    // total.
    EXPECT_EQ(Fila(1, ColRegImm::SimS), QStringList({"10", "0", "1", "11", "0", "0", "0", "0", "3", "0", "0",
                                                     "3",  "0", "0", "0",  "0", "0", "0", "7", "0", "1", "8"}));

    // Quita M1, agrega M3 y cambia el representante.
    grilla->setFocus();
    servicios.Responder({true});
    Tecla(Qt::Key_Delete);
    ElegirSuministro("M3");
    Escribir("TxtRMS", "6");
    Clic(Boton("CmdAgregar"));
    ElegirRepresentante(2);
    servicios.Responder({true});
    Clic(Boton("CmdAceptar"));
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 2),
              QStringList({"¿Desea guardar las modificaciones registradas en el (IMM) de mayo?\nC.S. NORTE (101).",
                           "El (IMM) de mayo se modifico correctamente."}));
    // M1 (id 1) is gone, M3 (id 3) appears with its 6 received, and I1 (id 4) keeps its line
    // untouched. The report keeps its id 5 and its number 5, so only the lines and the
    // representative change.
    EXPECT_EQ(LineasGuardadas(5), QStringList({"3|0|0|0|6|0|0|0|0|0|0|0|0|0|0|0", "4|5|0|0|0|0|0|0|3|0|0|0|0|0|0|0"}));
    EXPECT_EQ(Filas("SELECT IMMId, PunId, IMMNro, IMMGes, RepId FROM TblIMMs"), QStringList({"5|1|5|2026|2"}));
    EXPECT_EQ(Filas("SELECT InsCod, RepId, date(RdoFch) FROM TblReportados"), QStringList({"101|2|2026-12-13"}));
}

TEST_F(VentanaImm, F5AbreElReporteDelInformeGuardado)
{
    // The call returns the factory that was registered before. It must be restored at the end, or
    // later tests would open the double instead of the real report.
    const FabricaVentana antes = RegistrarVentana("QumPunRepImm", [](const QString&) { return new ReporteDoble; });
    // The string is global and may hold data from an earlier run, which would spoil the check that
    // F5 loads nothing before saving.
    reporteImmCargado.clear();
    Informe(5, 1, 5);
    Linea(5, 1, {1});
    Abrir("QumPunRegImm");
    Empezar("101");
    Boton("CmdCancelar")->setFocus();
    Tecla(Qt::Key_F5);
    EXPECT_TRUE(reporteImmCargado.isEmpty());  // nada guardado todavía

    grilla->setFocus();
    Tecla(Qt::Key_Return);
    Escribir("TxtCMS", "1");
    Clic(Boton("CmdAgregar"));
    servicios.Responder({true});
    Clic(Boton("CmdAceptar"));
    Tecla(Qt::Key_F5);
    EXPECT_EQ(reporteImmCargado, "6|C.S. NORTE (101)|junio|Registro Manual|1|1|1|ANA PEREZ ROJAS, 123 LP");
    EXPECT_TRUE(ImpresionDirecta);
    // This test uses only non-fatal checks, so a failed one does not skip this restoration, nor
    // that of the global print flag that F5 left set.
    RegistrarVentana("QumPunRepImm", antes);
    ImpresionDirecta = false;
}

TEST_F(VentanaImm, F5MuestraElInformeGuardadoYSuCancelarVuelveALaVentana)
{
    Informe(5, 1, 5);
    Linea(5, 1, {1});
    Abrir("QumPunRegImm");
    Empezar("101");
    grilla->setFocus();
    Tecla(Qt::Key_Return);
    Escribir("TxtCMS", "1");
    Clic(Boton("CmdAgregar"));
    servicios.Responder({true});
    Clic(Boton("CmdAceptar"));
    Tecla(Qt::Key_F5);
    const QList<FrmQumPunRep*> reportes = VentanasDeClase<FrmQumPunRep>();
    ASSERT_EQ(reportes.size(), 1);
    // A guarded pointer becomes null when the report is destroyed, which is what the check after
    // Cancelar relies on.
    QPointer<FrmQumPunRep> reporte = reportes.first();
    EXPECT_EQ(VentanaActual, "QumPunRepImm");
    EXPECT_EQ(reporte->TipoReporte(), "Individual");
    const auto* cabecera = reporte->findChild<Grilla*>("VfxCab");
    EXPECT_EQ(cabecera->Texto(0, 1), "C.S. NORTE (101)");
    EXPECT_EQ(cabecera->Texto(3, 1), "Registro Manual");
    EXPECT_EQ(cabecera->Texto(6, 1), "1");
    EXPECT_EQ(reporte->findChild<Grilla*>("VfxRep")->Texto(1, 0), "M1");
    EXPECT_FALSE(reporte->findChild<QPushButton*>("CmdNuevo")->isEnabled());

    QTest::mouseClick(reporte->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    // Deferred deletions wait for an event loop that the test does not return to, so they are
    // delivered by hand. Without this the report would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reporte.isNull());
    EXPECT_FALSE(ImpresionDirecta);
    EXPECT_EQ(VentanaActual, "QumPunRegImm");
    EXPECT_FALSE(ventana.isNull());
}

TEST_F(VentanaImm, UnFalloAlGuardarNoEscribeNadaYLaVentanaSigue)
{
    Informe(5, 1, 5);
    Linea(5, 1, {1});
    Etapa(6);
    Abrir("QumPunRegImm");
    Empezar("101");
    grilla->setFocus();
    Tecla(Qt::Key_Return);
    Escribir("TxtCMS", "1");
    Clic(Boton("CmdAgregar"));
    // The trigger aborts each insertion into TblIMM, so the save fails inside the database after
    // the user has confirmed it.
    EscribirGuionBase(bd(), "CREATE TRIGGER Falla BEFORE INSERT ON TblIMM BEGIN SELECT RAISE(ABORT, 'disco'); END;");
    servicios.Responder({true});
    Clic(Boton("CmdAceptar"));
    EXPECT_EQ(servicios.UltimoTexto(), kTextoACErrorImm);
    // The only report is the one seeded for May. Together with the empty TblReportados and the
    // unchanged 6 in TblRestriccion, it shows that a failed save leaves no partial data.
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMs"), 1);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblReportados"), 0);
    EXPECT_EQ(Entero("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"), 6);
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EXPECT_TRUE(ventana->isEnabled());

    EscribirGuionBase(bd(), "DROP TRIGGER Falla;");
    servicios.Responder({true});
    // The window kept the rows after the failure, so once the trigger is gone a second Aceptar
    // completes the save without typing anything again.
    Clic(Boton("CmdAceptar"));
    EXPECT_EQ(servicios.UltimoTexto(), "El (IMM) de junio se guardó correctamente.");
    EXPECT_EQ(Entero("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"), 9);
}

TEST_F(VentanaImm, UnCodigoDesconocidoNoGuarda)
{
    Informe(5, 1, 5);
    Linea(5, 1, {1});
    Abrir("QumPunRegOtro");
    // Ningún selector llama a este código: el punto y el representante llegan directo.
    Clic(Boton("CmdNuevo"));
    // The point goes in before the representative, as in Empezar, but through the window's own
    // loading methods.
    ventana->CargarPunto(1, "C.S. NORTE (101)", "101");
    ventana->CargarRepresentante(1, "ANA PEREZ ROJAS, 123 LP", 1);
    grilla->setFocus();
    Tecla(Qt::Key_Return);
    Escribir("TxtCMS", "1");
    Clic(Boton("CmdAgregar"));
    Clic(Boton("CmdAceptar"));
    EXPECT_EQ(servicios.UltimoTexto(), kTextoACErrorImm);
    // The seeded May report is still the only one, so the error message came without a new report
    // being stored.
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMs"), 1);
}

}  // namespace
