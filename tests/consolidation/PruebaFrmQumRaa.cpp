/*
 * Drives the FrmQumRaa window through its widgets over a small database and checks both what it
 * shows and what it stores. The fixture writes points, services and March reports first and then
 * opens the window, so the tests share one starting state. A typical test presses CmdNuevo, picks
 * a month, presses CmdGenerar, handles the point selection dialog, and then presses CmdAceptar and
 * reads the tables back. Replies to the window's questions have to be given to servicios.Responder
 * before the press that raises them.
 */
#include "ApoyoConsolidacionRAA.h"
#include "ApoyoFrmOtrSelPun.h"

#include "consolidation/widgets/FrmOtrSelPun.h"
#include "consolidation/widgets/FrmQumRaa.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/widgets/Combos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class PruebaFrmQumRaa : public PruebaConsolidacionRAA {
protected:
    PruebaFrmQumRaa()
    {
        EscribirBase(bd(), "UPDATE TblAdministrativos SET AdmTip = 2, AdmNiv = 1");
        Punto(0, true, false);  // el almacén no cuenta entre los registrados
        Punto(1, true, false);
        Punto(2, true, false);
        Punto(3, true, false);
        Programa(4, "PAI");
        Prestacion(1, "P01", "Consulta", 1, 0, "12.50");
        Prestacion(3, "P03", "Vacuna", 2, 4, "2.5");
        // Points 1 and 2 both report service 1 under source 1, point 2 also reports service 3
        // under source 2 and programme 4, and point 3 reports nothing. That gives 3 registered
        // points and 2 reported ones.
        Raa(1, 1, 1, 0, 3);
        LineaRaa(1, 1, 3, "1.25");
        Raa(2, 2, 1, 0, 3);
        LineaRaa(2, 1, 4, "2.5");
        Raa(3, 2, 2, 4, 3);
        LineaRaa(3, 3, 10, "0.10");
        ventana = new FrmQumRaa("QumRaa");
        ventana->show();
        // Qt gives keyboard focus to widgets of the active window, and the tests send keys and
        // look at the focus.
        QApplication::setActiveWindow(ventana);
    }
    // The QPointer turns null once the window has been destroyed, as can happen after CmdCancelar,
    // so this never deletes it twice.
    ~PruebaFrmQumRaa() override { delete ventana.data(); }

    template <typename T>
    T* Control(const char* nombre)
    {
        return ventana->findChild<T*>(nombre);
    }
    void Pulsar(const char* boton) { QTest::mouseClick(Control<QPushButton>(boton), Qt::LeftButton); }
    // This name hides the base class's Raa, which the constructor calls with five arguments; the
    // using-declaration below brings that overload back.
    Grilla* Raa() { return Control<Grilla>("VfxRaa"); }
    QString Caja(const char* nombre) { return Control<QLineEdit>(nombre)->text(); }

    void ElegirMes(int mes)
    {
        auto* combo = Control<QComboBox>("CboMes");
        combo->setFocus();
        // The limit of twelve presses ends the loop when the month is not in the combo, instead of
        // hanging the test.
        for (int vez = 0; vez < 12 && DatoCombo(combo) != mes; ++vez) QTest::keyClick(combo, Qt::Key_Down);
    }
    void Generar(int mes, std::function<void(FrmOtrSelPun*)> usar)
    {
        Pulsar("CmdNuevo");
        ElegirMes(mes);
        // Has to exist before the click, because the dialog is opened and handled while CmdGenerar
        // is still being processed.
        AlElegirPuntos eleccion(std::move(usar));
        Pulsar("CmdGenerar");
    }
    static void Todos(FrmOtrSelPun* d)
    {
        PulsarEnDialogo(d, "CmdTodos");
        PulsarEnDialogo(d, "CmdAceptar");
    }
    QString Texto(const char* sql) { return bd().Valor(sql).toString(); }

    using PruebaConsolidacionRAA::Raa;
    QPointer<FrmQumRaa> ventana;
};

TEST_F(PruebaFrmQumRaa, GeneraYGuardaUnEncabezadoPorGrupo)
{
    Generar(3, Todos);
    EXPECT_EQ(Caja("TxtReg"), "3");
    EXPECT_EQ(Caja("TxtRep"), "2");
    EXPECT_EQ(Caja("TxtCon"), "2");
    // Row 0 holds the headings, so 3 rows mean two groups. Row 1 joins the lines of points 1 and 2
    // for service 1: 3 + 4 = 7, and 7 × 12.50 = 87.50.
    ASSERT_EQ(Raa()->Filas(), 3);
    EXPECT_EQ(Raa()->Texto(1, 3), "SUS");
    EXPECT_EQ(Raa()->Texto(1, 6), "7");
    // El total como el dinero de los demás reportes, no "87.5".
    EXPECT_EQ(Raa()->Texto(1, 8), "87.50");
    EXPECT_EQ(Raa()->Texto(2, 3), "PAI");
    EXPECT_EQ(Raa()->AnchoColumna(9), 0);
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdAceptar"));

    // Tres registrados y dos reportados: la pregunta de los reportados, y la del guardado.
    servicios.Responder({true, true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 3),
              QStringList({"Los puntos de información (PI) reportados no deben ser menor a los registrados.\n"
                           "¿Desea guardar esta consolidación de todas formas?",
                           "¿Desea guardar el (RAAC) de marzo?", "El (RAAC) de marzo se guardó correctamente."}));
    // The three counts are joined without separators, so 322 reads as 3 registered, 2 reported and
    // 2 consolidated.
    EXPECT_EQ(Texto("SELECT group_concat(RAACId || ':' || FinId || ':' || PrgId || ':' || RAACMes || ':' || RAACReg "
                    "|| RAACRep || RAACCon, ' ') FROM (SELECT * FROM TblRAACs ORDER BY RAACId)"),
              "1:1:0:marzo:322 2:2:4:marzo:322");
    // The supply cost is summed along with the number: 1.25 + 2.5 = 3.75 for service 1.
    EXPECT_EQ(Texto(
                  "SELECT group_concat(RAACId || ':' || PreId || ':' || RAACNro || ':' || RAACSum, ' ') FROM TblRAAC"),
              "1:1:7:3.75 2:3:10:0.10");
    EXPECT_EQ(Raa()->ColorSeleccion(), kColorCeleste);
    EXPECT_FALSE(Control<QCheckBox>("ChkCod")->isEnabled());

    Pulsar("CmdCancelar");  // guardada: un Cancelar cierra
    // A deleteLater is carried out when its DeferredDelete event is delivered, so the event is
    // flushed here; the check then accepts a window that is destroyed or just hidden.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

TEST_F(PruebaFrmQumRaa, UnPuntoNoElegidoNoSumaYUnNoDetieneElGuardado)
{
    servicios.Responder({true, true});  // las dos confirmaciones de una elección parcial
    Generar(3, [](FrmOtrSelPun* d) {
        d->findChild<Grilla*>("VfxRep")->setFocus();
        PulsarEnDialogo(d, "CmdAgregar");  // el primero de la lista: el punto 1
        PulsarEnDialogo(d, "CmdAceptar");
    });
    EXPECT_EQ(Caja("TxtCon"), "1");
    ASSERT_EQ(Raa()->Filas(), 2);
    // Point 1 alone contributes 3; the 4 of point 2 and its service 3 drop out, which also leaves
    // a single group.
    EXPECT_EQ(Raa()->Texto(1, 6), "3");

    // 1 consolidated against 2 reported raises the question, and the no must leave TblRAAs empty.
    servicios.Responder({false});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(),
              "Los puntos de información (PI) consolidados no deben ser menor a los reportados.\n"
              "¿Desea guardar esta consolidación de todas formas?");
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdAceptar"));
    EXPECT_EQ(Texto("SELECT count(*) FROM TblRAACs"), "0");
}

TEST_F(PruebaFrmQumRaa, SinPrestacionesGuardaElEncabezadoDeLaFuenteUno)
{
    // Reports 1 and 2 lose their lines, and report 3 moves to source 1 with programme 9, where its
    // service 3 yields no row. The three report headers remain, so the counts are still 3, 2 and
    // 2.
    EscribirGuionBase(
        bd(), "UPDATE TblRAAs SET FinId = 1, PrgId = 9 WHERE RAAId = 3; DELETE FROM TblRAA WHERE RAAId IN (1, 2);");
    Generar(3, Todos);
    EXPECT_EQ(Raa()->Filas(), 1);
    EXPECT_EQ(servicios.UltimoTexto(), "No hay prestaciones establecidas consolidadas el mes de marzo.");
    servicios.Responder({true, true});
    Pulsar("CmdAceptar");
    EXPECT_TRUE(
        servicios.Textos().contains("No hay prestaciones establecidas consolidadas el mes de marzo.\n"
                                    "¿Desea guardar el (RAAC) de todas formas?"));
    EXPECT_EQ(Texto(
                  "SELECT group_concat(RAACId || ':' || FinId || ':' || PrgId || ':' || RAACReg || RAACRep || RAACCon) "
                  "FROM TblRAACs"),
              "1:1:0:322");
    EXPECT_EQ(Texto("SELECT count(*) FROM TblRAAC"), "0");
}

TEST_F(PruebaFrmQumRaa, MesFueraDeTurnoYAceptarSinGenerar)
{
    Pulsar("CmdNuevo");
    ElegirMes(4);
    EXPECT_EQ(Caja("TxtReg"), "3");
    // A refused month is also cleared from the window, which is why the next CmdAceptar asks for a
    // month before it complains about missing data.
    Pulsar("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "El (RAAC) que corresponde generar es el (RAAC) del mes de marzo.");
    EXPECT_EQ(Control<QComboBox>("CboMes")->currentIndex(), -1);
    EXPECT_EQ(Caja("TxtReg"), "0");
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccione el mes a consolidar.");
    ElegirMes(3);
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "No se puede guardar el (RAAC) de marzo sin generar esta información.");

    // Sin F5: no abre nada ni cambia nada.
    QTest::keyClick(Control<QPushButton>("CmdCancelar"), Qt::Key_F5);
    EXPECT_TRUE(ventana->isVisible());
}

TEST_F(PruebaFrmQumRaa, LasCasillasOcultanSuColumna)
{
    Generar(3, Todos);
    const std::pair<const char*, int> casillas[] = {{"ChkCod", 4},
                                                    {"ChkPre", 5},
                                                    {"ChkNro", 6},
                                                    {"ChkCos", 7},
                                                    {"ChkTot", 8}};
    for (const auto& [nombre, columna] : casillas) {
        auto* casilla = Control<QCheckBox>(nombre);
        // The first click hides the column and the second brings it back, so each box ends as it
        // began and the next pair is tested from the same state.
        QTest::mouseClick(casilla, Qt::LeftButton);
        EXPECT_EQ(Raa()->AnchoColumna(columna), 0) << nombre;
        QTest::mouseClick(casilla, Qt::LeftButton);
        EXPECT_GT(Raa()->AnchoColumna(columna), 0) << nombre;
    }
}

}  // namespace
