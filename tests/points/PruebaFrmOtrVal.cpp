/*
 * Drives the approval window FrmOtrVal over a small consolidation file and checks what its views
 * show, how the count of approved views advances and what closes the window. The fixture
 * constructor writes the file and prepares archivo with it, Abrir sets the global month and builds
 * the window, and Aprobar answers one question and moves on to the next view. The expected rows
 * and totals follow from the rows written in the constructor, so a change there has to be carried
 * into the texts of the tests.
 */
#include "PruebaComprobacionArchivoDatos.h"

#include "points/ArchivoConsolidacion.h"
#include "points/widgets/FrmOtrVal.h"

#include "platform/widgets/Grilla.h"
#include "shared/Casillas.h"
#include "shared/ValoresDocumentos.h"
#include "shell/FrmMdi.h"
#include "support/BasesAntiguas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kLlena(kMarcaLlena);
const QString kVacia(kMarcaVacia);

// Lo que reporta un municipio: NORTE con IMM de enero a mayo (mayo con dos suministros
// válidos y uno de clase 7), OESTE inactivo con febrero, SUR activo sin reportes y otro
// punto activo con el código de NORTE; el almacén propio (PunId 0) nunca aparece.
class AprobacionPrueba : public PruebaArchivoAC {
protected:
    AprobacionPrueba()
    {
        const QString ruta = ArchivoQuma("municipio.con", 2, {5}, [](ArchivoConsolidacionPrueba& a) {
            const auto punto = [&](int id, const char* codigo, const char* clase, const char* nombre, int activo) {
                a.Fila("TblPuntos", {{"PunId", id},
                                     {"PunCod", codigo},
                                     {"PunCla", clase},
                                     {"PunNom", nombre},
                                     {"PunEnv", "Manual"},
                                     {"PunAct", activo}});
            };
            punto(0, "0", "ALM.", "ALMACEN", 1);
            punto(1, "101", "C.S.", "NORTE", 1);
            punto(2, "102", "P.S.", "SUR", 1);
            punto(3, "103", "C.S.", "OESTE", 0);
            // Has code 101, like NORTE, and no data of its own. No expected view lists it: a point
            // whose code already has a row does not get another.
            punto(5, "101", "P.S.", "NORTE II", 1);
            for (int mes = 1; mes <= 5; ++mes)
                a.Fila("TblIMMs",
                       {{"IMMId", mes}, {"PunId", 1}, {"IMMNro", mes}, {"IMMGes", kGestionAC}, {"IMMCon", mes}});
            // OESTE adds 1 in February, which with the 2 of NORTE makes the total of 3 expected in
            // the second view.
            a.Fila("TblIMMs", {{"IMMId", 9}, {"PunId", 3}, {"IMMNro", 2}, {"IMMGes", kGestionAC}, {"IMMCon", 1}});
            // Belongs to the year before kGestionAC, so SUR must still come out with twelve empty
            // boxes.
            a.Fila("TblIMMs", {{"IMMId", 10}, {"PunId", 2}, {"IMMNro", 1}, {"IMMGes", kGestionAC - 1}, {"IMMCon", 1}});
            a.Suministro(2, 4, "N1", "ACEITE");
            a.Suministro(3, 7, "X1", "OTRO");
            // Three supplies hang from the May header, but the one of class 7 does not count, so
            // the third view must show 2.
            for (int selId : {1, 2, 3}) a.Fila("TblIMM", {{"IMMId", 5}, {"SelId", selId}});
            for (int trimestre : {1, 2})
                a.Fila("TblCPTs", {{"CPTId", trimestre}, {"PunId", 1}, {"CPTNro", trimestre}, {"CPTGes", kGestionAC}});
            for (int id : {1, 2})
                a.Fila("TblSupervisiones", {{"SupId", id},
                                            {"PunId", 1},
                                            {"InsCod", "101"},
                                            {"SupNro", 2},
                                            {"SupTri", "Segundo"},
                                            {"SupGes", kGestionAC}});
        });
        // ASSERT_TRUE cannot be used in a constructor because it returns from the function; a
        // failure here is recorded and the test goes on.
        EXPECT_TRUE(archivo.Preparar(ruta));
    }
    ~AprobacionPrueba() override { ventana.reset(); }

    // The month has to be set before the window is built, because it decides the views and the
    // highlighted column: 6 closes a quarter and gives five views, 7 gives three.
    void Abrir(int mes)
    {
        MesSeleccionado = mes;
        ventana = std::make_unique<FrmOtrVal>(archivo);
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
    }
    Grilla* Vista() { return ventana->findChild<Grilla*>("VfxInf"); }
    QString Titulo() { return ventana->findChild<QLineEdit*>("TxtInf")->text(); }
    QString Cuenta() { return ventana->findChild<QLineEdit*>("TxtApr")->text(); }
    // Las filas de la vista, cada una con sus celdas unidas por "|".
    QStringList Celdas()
    {
        QStringList filas;
        for (int fila = 0; fila < Vista()->Filas(); ++fila) {
            QStringList celdas;
            for (int columna = 0; columna < Vista()->Columnas(); ++columna)
                celdas << Vista()->Texto(fila, columna).trimmed();
            filas << celdas.join('|');
        }
        return filas;
    }
    // The answer is queued first because the question is asked inside the click, before mouseClick
    // returns.
    void Aprobar()
    {
        servicios.Responder({true});
        QTest::mouseClick(ventana->findChild<QPushButton*>("CmdAprobar"), Qt::LeftButton);
    }
    // Builds the expected text of a row of boxes. The first argument already holds the three text
    // columns joined by "|"; with 5 and 12 it is followed by five full marks and seven empty ones.
    QString Marcas(const QString& primera, int llenas, int total)
    {
        QStringList celdas{primera};
        for (int i = 0; i < total; ++i) celdas << (i < llenas ? kLlena : kVacia);
        return celdas.join('|');
    }

    ArchivoConsolidacion archivo;
    std::unique_ptr<FrmOtrVal> ventana;
};

TEST_F(AprobacionPrueba, LasCincoVistasDeUnMesDeTrimestre)
{
    Abrir(6);
    EXPECT_EQ(ventana->windowTitle(), "Validar Información Reportada");
    EXPECT_LE(ventana->width(), FrmMdi::TamanoDisenio().width());
    EXPECT_EQ(Titulo(), "Informe Mensual de Movimiento (IMM)");
    EXPECT_EQ(Cuenta(), "0/5");
    // Points with data come first and the active ones without reports are added after them, which
    // is why 103 stands before 102.
    EXPECT_EQ(Celdas(),
              QStringList({"Código|Punto de Información|Envio de Información|Ene|Feb|Mar|Abr|May|Jun|Jul|Ago|"
                           "Sep|Oct|Nov|Dic",
                           Marcas("101|C.S. NORTE|Manual", 5, 12),
                           "103|C.S. OESTE|Manual|" + kVacia + '|' + kLlena + '|' + QStringList(10, kVacia).join('|'),
                           Marcas("102|P.S. SUR|Manual", 0, 12)}));
    // Junio resaltado, también en el punto agregado; la fila de títulos en negrita.
    for (int fila = 1; fila <= 3; ++fila) EXPECT_EQ(Vista()->ColorFondoCelda(fila, 8), 0x66FFFFu) << fila;
    // Three text columns come before the months and columns count from 0, so May is 3 + 5 - 1 = 7
    // and June is 8.
    EXPECT_NE(Vista()->ColorFondoCelda(1, 7), 0x66FFFFu);
    EXPECT_TRUE(Vista()->NegritaCelda(0, 8));

    Aprobar();
    EXPECT_EQ(servicios.Textos().value(0),
              "Informe Mensual de Movimiento (IMM)\n\n¿Desea aprobar la información reportada?");
    EXPECT_EQ(Titulo(), "Número de Puntos de Información (PI) Consolidados");
    EXPECT_EQ(Cuenta(), "1/5");
    // The rows show IMMCon and the last one adds them up by month: January 1, February 2 + 1 = 3.
    // Months without data are blank in the rows of the points but 0 in the totals, and SUR is not
    // added here.
    EXPECT_EQ(Celdas().mid(1), QStringList({"101|C.S. NORTE|Manual|1|2|3|4|5|||||||",
                                            "103|C.S. OESTE|Manual||1||||||||||", "|||1|3|3|4|5|0|0|0|0|0|0|0"}));
    // Los totales, blanco sobre azul, también en la columna resaltada.
    EXPECT_EQ(Vista()->ColorFondoCelda(3, 8), 0xC07000u);
    EXPECT_EQ(Vista()->ColorTextoCelda(3, 8), 0xFFFFFFu);
    EXPECT_EQ(Vista()->ColorFondoCelda(2, 8), 0x66FFFFu);

    Aprobar();
    EXPECT_EQ(Cuenta(), "2/5");
    // This view has no totals row, and OESTE is missing because its header has no supplies.
    EXPECT_EQ(Celdas().mid(1), QStringList({"101|C.S. NORTE|Manual|||||2|||||||"}));

    // Drops the earlier questions, so that value(0) below is the one asked for this view.
    servicios.Limpiar();
    Aprobar();
    EXPECT_EQ(servicios.Textos().value(0).toStdString(),
              "Número de Suministros Reportados\n\n¿Desea aprobar la información reportada?");
    EXPECT_EQ(Titulo(), "Consolidado de Pedido Trimestral (CPT)");
    EXPECT_EQ(Cuenta(), "3/5");
    // OESTE, inactivo y sin CPT, no se agrega; SUR sí, con cuatro casillas vacías.
    EXPECT_EQ(Celdas(), QStringList({"Código|Punto de Información|Envio de Información|1T|2T|3T|4T",
                                     Marcas("101|C.S. NORTE|Manual", 2, 4), Marcas("102|P.S. SUR|Manual", 0, 4)}));
    EXPECT_EQ(Vista()->ColorFondoCelda(2, 4), 0x66FFFFu);

    Aprobar();
    EXPECT_EQ(Titulo(), "Número de Supervisiones Reportadas");
    // Both supervisions belong to the second quarter, so they are counted together under 2T.
    EXPECT_EQ(Celdas().mid(1), QStringList({"101|C.S. NORTE|Manual||2||", "|||0|2|0|0"}));

    Aprobar();
    EXPECT_EQ(Cuenta(), "5/5");
    EXPECT_TRUE(ventana->Aprobado());
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(AprobacionPrueba, UnMesComunTieneTresVistasConSuMesResaltado)
{
    Abrir(7);
    // July does not close a quarter, so the CPT and supervision views are left out and three
    // remain.
    EXPECT_EQ(Cuenta(), "0/3");
    EXPECT_EQ(Vista()->ColorFondoCelda(1, 9), 0x66FFFFu);
    Aprobar();
    Aprobar();
    EXPECT_EQ(Cuenta(), "2/3");
    EXPECT_TRUE(ventana->isVisible());
    // Answering No must leave both the count and the view as they were; the same view is then
    // approved.
    servicios.Responder({false});
    QTest::mouseClick(ventana->findChild<QPushButton*>("CmdAprobar"), Qt::LeftButton);
    EXPECT_EQ(Cuenta(), "2/3");
    EXPECT_EQ(Titulo(), "Número de Suministros Reportados");
    Aprobar();
    EXPECT_EQ(Cuenta(), "3/3");
    EXPECT_TRUE(ventana->Aprobado());
}

// Esc en la grilla cierra sin preguntar y sin aprobar; Enter lleva el foco a "&Aprobar".
TEST_F(AprobacionPrueba, EnterYEscEnLaGrilla)
{
    Abrir(5);
    Vista()->setFocus();
    QTest::keyClick(Vista(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ventana->findChild<QPushButton*>("CmdAprobar"));
    // Enter moved the focus to the button, so it goes back to the grid before Esc is tried there.
    Vista()->setFocus();
    QTest::keyClick(Vista(), Qt::Key_Escape);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_FALSE(ventana->Aprobado());
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

}  // namespace
