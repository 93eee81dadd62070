/*
 * Follows the supervision monitor from opening to printing over a small database that some tests
 * extend with their own rows. The result takes two forms: choosing a single unit gives four
 * columns and shows its supervisor, while leaving the unit open gives a list with the place
 * columns and no supervisor. The tests move between both forms and check the grid, the colours and
 * their legend, the messages and the cells of the workbook. As in the other monitors, the choices
 * come before CmdGenerar, and changing one disables printing.
 */
#include "ApoyoSupervisiones.h"

#include "monitoring/widgets/FrmMonSup.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shell/FrmMdi.h"

#include "support/EntornoPrueba.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// Adds to the supervision fixture the ways of opening this monitor and generating with it; the
// helpers depend on ventana, which AbrirMonitor sets.
class FrmMonSupPrueba : public SupervisionesPrueba {
protected:
    void AbrirMonitor()
    {
        PulsarAtajo(Qt::Key_U);
        ventana = mdi->findChild<FrmMonSup*>();
        ASSERT_NE(ventana, nullptr);
        Pulsar("CmdNuevo");
    }
    // La supervisión logística de todos los trimestres de un establecimiento.
    void GenerarLogisticaDelHospital()
    {
        AbrirMonitor();
        Elegir("CboIns", "Establecimiento de Salud (ES)");
        Elegir("CboMon", "Supervicion Logística");
        // The places go from the department down to the establishment; reaching a single unit is
        // what gives the four column form.
        Elegir("CboDep", "Chuquisaca");
        Elegir("CboCoo", "Red Norte");
        Elegir("CboMun", "Sucre");
        Elegir("CboEst", "Hospital Santa Bárbara (0001)");
        Elegir("CboTri", "Todos");
        Pulsar("CmdGenerar");
    }
    Grilla* Vfx() const { return Control<Grilla>("VfxSup"); }
    QPushButton* Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
    // Tells the forms of the result apart: empty for a list, "0" for a unit without supervisions,
    // and otherwise the supervisor's data.
    QString Supervisor() const { return Control<QLineEdit>("TxtRes")->text(); }
    // Chooses no place or question, so it lists the whole class unless the test left such a filter
    // chosen.
    void Generar(const QString& institucion, const QString& monitoreo)
    {
        Elegir("CboIns", institucion);
        Elegir("CboMon", monitoreo);
        Elegir("CboTri", "Todos");
        Pulsar("CmdGenerar");
    }
};

TEST_F(FrmMonSupPrueba, ElPerfilDeLaEtapaDecideSiCtrlUAbre)
{
    PulsarAtajo(Qt::Key_U, 5);
    EXPECT_EQ(mdi->findChild<FrmMonSup*>(), nullptr);
    mdi.reset();
    PulsarAtajo(Qt::Key_U, 12);
    ASSERT_NE(mdi->findChild<FrmMonSup*>(), nullptr);
    EXPECT_EQ(mdi->findChild<FrmMonSup*>()->windowTitle(), "Monitorear > Supervisión Automática");
}

// Las líneas del menú de la grilla al pulsar con el botón derecho, con las de su submenú.
QStringList LineasMenuGrilla(Grilla* vfx)
{
    QStringList lineas;
    // The reader must be queued before the click, because the click does not return while the menu
    // is open. The timer fires inside the menu's own event loop, copies the lines and closes the
    // menu, which lets mouseClick return; lineas is still alive then, so capturing it by reference
    // works.
    QTimer::singleShot(0, [&lineas] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu open the list stays empty.
        if (!menu) return;
        for (QAction* accion : menu->actions()) {
            // Separators have no text and are left out. Submenus are read one level deep, which is
            // enough to reach the lines of the legend.
            if (!accion->text().isEmpty()) lineas << accion->text();
            if (accion->menu())
                for (QAction* linea : accion->menu()->actions()) lineas << linea->text();
        }
        menu->close();
    });
    QTest::mouseClick(vfx->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    return lineas;
}

TEST_F(FrmMonSupPrueba, ElErrorSeColoreaYLaLeyendaSigueAMonitorear)
{
    // Los bordes de las bandas, en el segundo trimestre del establecimiento 0001.
    EscribirGuionBase(ConexionActual(),
                      "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES (2, 'E1', 1001, '20.00'), "
                      "(2, 'E1', 1001, '-20.01'), (2, 'E1', 1001, '50.00'), (2, 'E1', 1001, '-50.01'), (2, 'E1', 1001, "
                      "'00'), "
                      "(2, 'E1', 1001, '0.00');");
    AbrirMonitor();
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());  // tras "&Nuevo" rechaza la grilla vacía
    Generar("Establecimiento de Salud (ES)", "Porcentaje de Error");
    Grilla* vfx = Vfx();
    // Titles and eight answers: 25.50 from the first quarter, the six just inserted and the "0"
    // the second quarter already had.
    ASSERT_EQ(vfx->Filas(), 9);
    EXPECT_EQ(vfx->Columnas(), 9);
    EXPECT_EQ(vfx->Texto(0, 6), " Suministro");
    EXPECT_EQ(Fila(vfx, 1).mid(5), (QStringList{"E1", "Amoxicilina 500 mg", "1ºT", "25.50"}));
    EXPECT_EQ(vfx->ColorFondoCelda(1, 0), kColorNaranja);
    EXPECT_TRUE(Supervisor().isEmpty());
    EXPECT_TRUE(LineasMenuGrilla(vfx).contains("Rojo (0/00): (Saldo Físico 0/Saldo Sistema 0)"));

    Elegir("CboTri", "segundo trimestre");
    Pulsar("CmdGenerar");
    // The answer text is the key, so "0", "00" and "0.00" stay three separate entries although
    // their numeric value is the same.
    std::map<QString, quint32> colores;
    for (int fila = 1; fila < vfx->Filas(); ++fila) colores[vfx->Texto(fila, 8)] = vfx->ColorFondoCelda(fila, 0);
    // The bands ignore the sign and include their upper edge: 20.00 is still yellow, -20.01 is
    // orange, 50.00 is still orange and -50.01 is red. Zero depends on how it is written: "0" and
    // "00" are red, while "0.00" keeps the value 0, with no colour of its own.
    const std::map<QString, quint32> esperados =
        {{"0", kColorRojo},         {"00", kColorRojo},       {"0.00", 0u},          {"20.00", kColorAmarilloClaro},
         {"-20.01", kColorNaranja}, {"50.00", kColorNaranja}, {"-50.01", kColorRojo}};
    EXPECT_EQ(colores, esperados);

    // La leyenda sale con lo que Monitorear muestra al pulsar, no con lo generado.
    Elegir("CboMon", "Indicadores");
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    const QStringList lineas = LineasMenuGrilla(vfx);
    // The grid still holds the seven answers of the second quarter, titles not counted, since
    // choosing another monitoring does not generate.
    EXPECT_TRUE(lineas.contains("Número de Filas: 7"));
    EXPECT_FALSE(lineas.contains("Blanco: (Sin Error)"));
}

TEST_F(FrmMonSupPrueba, UnaUnidadMuestraSuSupervisorYSeImprimeConSuClave)
{
    GenerarLogisticaDelHospital();
    Grilla* vfx = Vfx();
    // The place columns are dropped because the whole grid belongs to one unit; a list has nine
    // columns.
    EXPECT_EQ(vfx->Columnas(), 4);
    ASSERT_EQ(vfx->Filas(), 4);
    EXPECT_EQ(Fila(vfx, 1), (QStringList{"L1", "Tarjetas al día", "1ºT", "Sí"}));
    // An answer left empty still takes up its row.
    EXPECT_EQ(Fila(vfx, 3), (QStringList{"L2", "Días sin stock", "2ºT", ""}));
    // The data are joined with commas, and an empty one keeps its place, which is why two commas
    // appear together.
    EXPECT_EQ(Supervisor(), "Ana Pérez Rojas, 123 CH, Bioquímica, , 777");

    Pulsar("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("B8"), "Hospital Santa Bárbara (0001)");
    EXPECT_EQ(libro.Texto("B10"), "Ana Pérez Rojas, 123 CH, Bioquímica, , 777");
    EXPECT_EQ(libro.Texto("B11"), "Todos");
    EXPECT_EQ(libro.Texto("A14"), "L1");
    EXPECT_EQ(libro.Texto("D14"), "Sí");
    EXPECT_EQ(libro.Texto("E14"), "2");  // el orden de la pregunta
    EXPECT_EQ(libro.Texto("A16"), "L2");
    // The three answers take rows 14 to 16, so the row after them must be empty.
    EXPECT_FALSE(libro.TieneValor("A17"));
    // The layout puts the user in B17, with room for two rows of data; the third moves it to B18.
    EXPECT_EQ(libro.Texto("B18"), "Luis Choque Flores");  // baja con la fila de más

    // Una lista deja de mostrar al supervisor, y su impresión es la de la clase.
    Elegir("CboEst", "Centro Sur (0004)");
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    // Clearing the establishment leaves the municipality as the most precise place, which turns
    // the result into a list.
    Combo("CboEst")->setCurrentIndex(-1);
    Pulsar("CmdGenerar");
    EXPECT_TRUE(Supervisor().isEmpty());
    EXPECT_EQ(Vfx()->Columnas(), 9);
    Pulsar("CmdImprimir");
    const LectorXlsx lista = UltimoLibro();
    EXPECT_EQ(lista.Texto("G8"), "Supervicion Logística");
    EXPECT_EQ(lista.Texto("B9"), "Chuquisaca, Red Norte, Sucre");
    EXPECT_EQ(lista.Texto("H9"), "Todos");
    EXPECT_EQ(lista.Texto("D12"), "0001");
    EXPECT_EQ(lista.Texto("J12"), "2");
}

// Cada ancho de "MonSupAgr": la cabecera en las columnas de su clase, los datos desde la
// fila 12 y quien imprime debajo de ellos.
TEST_F(FrmMonSupPrueba, CadaListaSeImprimeConLaClaveDeSuClase)
{
    // Adds a supervision of institution 4 with an error answer, for the rural municipality case of
    // the table.
    EscribirGuionBase(ConexionActual(),
                      "INSERT INTO TblSupervisiones (SupId, InsId, InsCod, SupNro, SupTri, SupGes, RepId) VALUES "
                      "(8, 4, '0101', 1, 'primer trimestre', 2026, 1);"
                      "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES (8, 'E1', 1001, '5.00');");
    struct Caso {
        const char* institucion;
        const char* monitoreo;
        const char* clasificacion;  // la celda de la clasificación; el trimestre debajo
        const char* monitoreoCelda;
        int filas;
        const char* primera;  // la celda del código de la pregunta en la fila 12
        const char* codigo;
    };
    const Caso casos[] = {
        {"Establecimiento de Salud (ES)", "Supervicion Logística", "H3", "G8", 3, "F12", "L1"},
        {"Coordinación de Red Urbana (CRU)", "Supervicion Logística", "G3", "F8", 2, "E12", "L2"},
        {"Municipio Urbano (MUU)", "Porcentaje de Error", "F3", "E8", 2, "D12", "E1"},
        {"Municipio Rural (MUR)", "Porcentaje de Error", "G3", "F8", 2, "E12", "E1"},
        {"Coordinación de Red Rural (CRR)", "Supervicion Logística", "F3", "E8", 1, "D12", "L2"},
        {"Servicio Departamental (SEDES)", "Indicadores", "E3", "D8", 1, "C12", "I1"},
    };
    AbrirMonitor();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.institucion);
        Generar(caso.institucion, caso.monitoreo);
        ASSERT_EQ(Vfx()->Filas(), caso.filas + 1);
        Pulsar("CmdImprimir");
        const LectorXlsx libro = UltimoLibro();
        // No classification was chosen, so its cell has to stay without a value.
        EXPECT_FALSE(libro.TieneValor(caso.clasificacion));
        // The quarter shares the column letter of the classification and sits in row 9: "H3" gives
        // "H9" and "E3" gives "E9".
        const QString trimestre = QString::fromLatin1(caso.clasificacion).left(1) + "9";
        EXPECT_EQ(libro.Texto(trimestre), "Todos");
        EXPECT_EQ(libro.Texto(caso.monitoreoCelda), caso.monitoreo);
        EXPECT_EQ(libro.Texto("B8"), caso.institucion);
        // With no place chosen, the three empty names still leave their two separators.
        EXPECT_EQ(libro.Texto("B9"), ", , ");
        EXPECT_EQ(libro.Texto(caso.primera), caso.codigo);
        // B15 suits two rows and moves with the rest: three rows give 15 + 3 - 2, which is B16.
        // Lists of a single row are left out of this check.
        if (caso.filas >= 2) {
            EXPECT_EQ(libro.Texto(QStringLiteral("B%1").arg(15 + caso.filas - 2)), "Luis Choque Flores");
        }
    }
}

TEST_F(FrmMonSupPrueba, UnaUnidadSinSupervisionesDaCeroYLaRedNoTomaLaDeOtraClase)
{
    AbrirMonitor();
    Elegir("CboIns", "Coordinación de Red Urbana (CRU)");
    Elegir("CboMon", "Supervicion Logística");
    Elegir("CboDep", "Chuquisaca");
    Elegir("CboCoo", "Red Sur");
    Elegir("CboTri", "Todos");
    servicios.Limpiar();
    Pulsar("CmdGenerar");
    // A unit with no supervision in the chosen class shows "0" and a grid with only its titles,
    // instead of borrowing rows from another class.
    EXPECT_EQ(Supervisor(), "0");
    EXPECT_EQ(Vfx()->Filas(), 1);
    // La grilla vacía lo dice.
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay registros con los filtros elegidos."});
    Elegir("CboCoo", "Red Norte");
    // Cleared again so that the empty list of messages speaks only for the second generation.
    servicios.Limpiar();
    Pulsar("CmdGenerar");
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Supervisor(), "Ana Pérez Rojas, 123 CH, Bioquímica, , 777");
    ASSERT_EQ(Vfx()->Filas(), 2);
    EXPECT_EQ(Vfx()->Texto(1, 3), "5");
}

TEST_F(FrmMonSupPrueba, LasPreguntasSeCarganAlEntrarSegunClaseYMonitoreo)
{
    AbrirMonitor();
    Elegir("CboIns", "Establecimiento de Salud (ES)");
    Elegir("CboMon", "Indicadores");
    // The questions are loaded when the list receives the focus, so it has to be entered before
    // its entries are read. They depend on both the institution and the monitoring chosen by then.
    Combo("CboPta")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Elementos("CboPta"), (QStringList{"(I1) Abastecimiento"}));
    Elegir("CboMon", "Porcentaje de Error");
    Elegir("CboPta", "(E1) Amoxicilina 500 mg");
    Elegir("CboTri", "segundo trimestre");
    Pulsar("CmdGenerar");
    // Question and quarter together leave a single answer below the titles.
    ASSERT_EQ(Vfx()->Filas(), 2);
    EXPECT_EQ(Vfx()->Texto(1, 8), "0");
}

// Las respuestas tecleadas no tienen opción: se ven aunque la lista de respuestas no traiga
// sus filas 1001 y 2001; una opción elegida sin su fila sigue sin salir.
TEST_F(FrmMonSupPrueba, LasRespuestasTecleadasSeVenSinSuFilaEnLaListaDeRespuestas)
{
    EscribirGuionBase(ConexionActual(), "DELETE FROM TblRespuestas WHERE RtaId IN (1001, 2001);");
    GenerarLogisticaDelHospital();
    // The same three answers as with the complete table: the missing rows must not remove them.
    ASSERT_EQ(Vfx()->Filas(), 4);
    EXPECT_EQ(Fila(Vfx(), 1), (QStringList{"L1", "Tarjetas al día", "1ºT", "Sí"}));
    EXPECT_EQ(Fila(Vfx(), 2), (QStringList{"L2", "Días sin stock", "1ºT", "3"}));
    EXPECT_EQ(Fila(Vfx(), 3), (QStringList{"L2", "Días sin stock", "2ºT", ""}));

    Combo("CboPta")->setFocus(Qt::TabFocusReason);
    Elegir("CboPta", "(L2) Días sin stock");
    Pulsar("CmdGenerar");
    ASSERT_EQ(Vfx()->Filas(), 3);
    EXPECT_EQ(Vfx()->Texto(1, 3), "3");

    struct Caso {
        const char* monitoreo;
        QStringList fila;
    };
    const Caso casos[] = {{"Indicadores", {"I1", "Abastecimiento", "1ºT", "80"}},
                          {"Datos Técnicos", {"T1", "Procesador", "1ºT", "Intel"}},
                          {"Porcentaje de Error", {"E1", "Amoxicilina 500 mg", "1ºT", "25.50"}}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.monitoreo);
        Elegir("CboMon", caso.monitoreo);
        // Clears the question of the previous choice; otherwise it would go on filtering a
        // monitoring it does not belong to.
        Combo("CboPta")->setCurrentIndex(-1);
        Pulsar("CmdGenerar");
        // Only the first answer is compared, so more rows are accepted, but row 1 must exist
        // before it is read.
        ASSERT_GE(Vfx()->Filas(), 2);
        EXPECT_EQ(Fila(Vfx(), 1), caso.fila);
    }
}

}  // namespace
