/*
 * Prints the consolidated reports from their viewer and reads back the workbooks produced,
 * comparing single cells with expected texts. ImpresionConsolidados copies the templates and seeds
 * the institution, the prices and the person who prints; Cargar then loads a report and Imprimir
 * returns the path of the workbook that was opened. A parameterised test covers the combinations
 * of report, values and consolidation level, and the remaining tests look at searches, repeated
 * prints, empty results and database errors. The grid on screen is the source of the printed rows,
 * so several tests also check what printing leaves in it.
 */
#include "ApoyoVisorConsolidados.h"

#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/InformesFuente.h"
#include "shared/ValoresIngreso.h"
#include "support/LectorXlsx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Los consolidados de VisorConsolidados impresos con las plantillas del programa, la
// institución de La Paz (sus niveles 4.5 y 1.5, nivel de consolidación 2) y quien imprime.
class ImpresionConsolidados : public VisorConsolidados {
protected:
    ImpresionConsolidados()
    {
        // QUMA_RECURSOS has to be a string literal defined by the build, as it is joined to
        // "/Reportes" at compile time.
        const QDir recursos(QStringLiteral(QUMA_RECURSOS "/Reportes"));
        // QFile::copy does not create directories, so the destination must exist first. It does
        // not overwrite either, so a template already there would fail the expectation.
        QDir().mkpath(Ruta("Reportes"));
        for (const QString& plantilla : recursos.entryList({"QumRep*.zok"}, QDir::Files))
            EXPECT_TRUE(QFile::copy(recursos.filePath(plantilla), Ruta("Reportes/" + plantilla)));
        // The three SelCos prices feed the valued reports: M1 with 14 units at 1.5 gives the 21
        // expected in QumRepImfVal. User 0 is linked to person 5, whose name is printed at the
        // foot, and the levels 4.5 and 1.5 differ on purpose from the 6 and 2 stored with the
        // CPTC.
        EscribirGuionBase(
            bd(),
            "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('02', 'La Paz', 'LPZ');"
            "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'Ana', 'Mamani', 'Quispe');"
            "UPDATE TblAdministrativos SET DepCod = '02', AdmRed = 'Red Norte', AdmMun = 'El Alto', "
            "AdmCla = 'Hospital', AdmIns = 'del Norte', ResId = 1, AdmNiv = 2, AdmMax = '4.5', AdmMin = '1.5';"
            "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrSts) "
            "VALUES (5, 'Luis', 'Choque', 'Flores', 1);"
            "UPDATE TblUsuarios SET DsrId = 5 WHERE UsuId = 0;"
            "UPDATE TblSeleccion SET SelCos = '1.5' WHERE SelId = 1;"
            "UPDATE TblSeleccion SET SelCos = '2.50' WHERE SelId = 2;"
            "UPDATE TblSeleccion SET SelCos = '10' WHERE SelId = 3;");
    }

    // Abre el visor en el código y carga su reporte; un código angostado entra como lo deja el
    // menú de las fuentes.
    void Cargar(const QString& codigo)
    {
        AbrirVisor(codigo);
        // The exact codes are compared before the prefix: QumRepImm also starts with "QumRepIm"
        // and would otherwise be loaded through CargarImf. The 12, 9, 9 passed in the last two
        // branches are the figures the cases look for at the foot of the sheet.
        if (codigo == "QumRepImm") Imm();
        else if (codigo == "QumRepRaa") Raa();
        else if (codigo == "QumRepCpt") Cpt();
        else if (codigo == "QumRepIfv") Ifv();
        else if (codigo.startsWith("QumRepIm")) ventana->CargarImf(1, 3, "marzo", "SUS", 12, 9, 9, 1, 0);
        else ventana->CargarCpf(1, 2, "segundo trimestre", "SUS", 12, 9, 9, "6", "2", 1, 0);
    }
    // "&Imprimir"; el libro que se abrió, o vacío.
    QString Imprimir()
    {
        // Cleared first so that the messages and files read afterwards belong to this print.
        servicios.Limpiar();
        Clic(Boton("CmdImprimir"));
        // Lets the viewer finish its pending work before the list of opened files is read.
        ProcesarVisorConsolidado();
        return servicios.ArchivosAbiertos().isEmpty() ? QString() : servicios.ArchivosAbiertos().last();
    }
};

struct CasoImpresion {
    // Not unique among the cases: QumRepRaa and QumRepIfv appear twice and differ in the values
    // option or the level.
    const char* codigo;
    bool valorizado;
    // Assigned to the global NivelConsolidacion before loading. For QumRepIfv, level 3 leads to
    // the QumRepIfvLot template and level 4 to QumRepIfvFch.
    int nivel;
    const char* plantilla;
    // Sheet row, counted from 1, where the first data row of the grid must land.
    int filaInicial;
    bool protegida;
    // Split at the equals sign, so the expected text cannot contain one. With nothing after the
    // sign, as in "V3=", the cell must be empty.
    QStringList celdas;  // "celda=texto"
};

class ImpresionCadaClave : public ImpresionConsolidados, public ::testing::WithParamInterface<CasoImpresion> {};

TEST_P(ImpresionCadaClave, ImprimeConSuPlantillaSuCabeceraYSusFilas)
{
    const CasoImpresion& caso = GetParam();
    // Set before Cargar, so that the report is loaded and printed under the level of the case.
    NivelConsolidacion = caso.nivel;
    Cargar(caso.codigo);
    // Switched on after loading. It may change the template as well as the columns: QumRepRaa with
    // values is printed with QumRepRpsSum.
    if (caso.valorizado) Clic(chkOpt);
    const QString ruta = Imprimir();
    // Without a workbook there is nothing to read; the messages shown to the user are added to
    // explain the failure.
    ASSERT_FALSE(ruta.isEmpty()) << servicios.Textos().join('|').toStdString();
    // The underscore matters: without it a file made from QumRepImfVal would also match QumRepImf.
    EXPECT_TRUE(QFileInfo(ruta).fileName().startsWith(QString::fromLatin1(caso.plantilla) + "_"));
    const LectorXlsx libro(ruta);
    ASSERT_TRUE(libro.Abierto());
    EXPECT_EQ(libro.Protegida(), caso.protegida);
    // La primera fila de datos es la primera de la grilla.
    EXPECT_EQ(libro.Texto("A" + QString::number(caso.filaInicial)), rep->Texto(1, 0));
    for (const QString& celda : caso.celdas) {
        const QStringList partes = celda.split('=');
        EXPECT_EQ(libro.Texto(partes[0]), partes[1]) << celda.toStdString();
    }
}

// V3 is where the classification goes, and it is empty because these cases load the report without
// filtering by one.
const QStringList kInstitucionImm =
    {"V3=", "D5=La Paz", "L5=El Alto", "V5=Hospital del Norte", "D6=Ana Mamani Quispe", "L6=Red Norte"};

// Rows below the data move with their number. QumRepImm reserves two data rows, so its three push
// the foot from row 17 to 18. The dates of QumRepCpt are Excel serial numbers: 45383 is 1 April
// 2024 and 45473 is 30 June 2024, the limits of the second quarter. The other quarterly reports
// print the same limits as text.
INSTANTIATE_TEST_SUITE_P(
    Claves, ImpresionCadaClave,
    ::testing::Values(
        // Tres filas: lo de abajo baja una fila.
        CasoImpresion{"QumRepImm", false, 2, "QumRepImm", 12, true,
                      kInstitucionImm + QStringList{"V6=marzo", "A12=M1", "A14=I1", "Z12=14", "F18=12", "L18=9",
                                                    "S18=9", "C20=Luis Choque Flores"}},
        // Siete filas: cinco más; los niveles guardados con el CPTC, el periodo como fechas.
        // El RAAC sale de la grilla sin su fila de totales, que va a la cabecera.
        CasoImpresion{"QumRepRaa",
                      false,
                      2,
                      "QumRepRaa",
                      12,
                      true,
                      {"F3=", "C5=La Paz", "E5=El Alto", "C6=Red Norte", "E6=Hospital del Norte", "C7=S SUS",
                       "E7=marzo", "C8=Ana Mamani Quispe", "B12=A10", "G12=1350", "B14=A12", "A15=TOTALES:", "E15=303",
                       "G15=2,053.25", "C17=Luis Choque Flores", "E17=12", "E19=9", "E21=9"}},
        CasoImpresion{"QumRepRaa",
                      true,
                      2,
                      "QumRepRpsSum",
                      12,
                      true,
                      {"G3=", "H12=12", "E15=303", "G15=2,053.25", "H15=715.25", "C17=Luis Choque Flores"}},
        CasoImpresion{"QumRepCpt",
                      false,
                      2,
                      "QumRepCpt",
                      14,
                      true,
                      {"Y3=", "D5=La Paz", "O5=El Alto", "Y5=Hospital del Norte", "D6=Ana Mamani Quispe",
                       "O6=Red Norte", "Y6=6", "Y7=2", "E7=45383", "I7=45473", "O7=segundo trimestre", "A14=M1",
                       "V14=6.2", "AD14=0", "F24=12", "N24=9", "W24=9", "J26=Luis Choque Flores"}},
        CasoImpresion{"QumRepIfv",
                      false,
                      3,
                      "QumRepIfvLot",
                      10,
                      false,
                      {"H3=", "B5=La Paz", "E5=El Alto", "B6=Red Norte", "E6=Hospital del Norte",
                       "B7=Ana Mamani Quispe", "E7=marzo", "E10=L8", "B22=12", "D22=9", "I22=9",
                       "B24=Luis Choque Flores"}},
        CasoImpresion{"QumRepIfv",
                      false,
                      4,
                      "QumRepIfvFch",
                      10,
                      false,
                      {"H5=El Alto", "H6=Hospital del Norte", "H7=marzo", "B22=12", "I22=9"}},
        CasoImpresion{"QumRepIms",
                      false,
                      2,
                      "QumRepImf",
                      15,
                      true,
                      {"C5=SUS", "J5=", "C7=La Paz", "J7=El Alto", "C8=Hospital del Norte", "J8=Red Norte",
                       "C9=Ana Mamani Quispe", "J9=marzo", "A15=M1", "P15=11", "J19=12", "J20=9", "J21=9",
                       "B23=Luis Choque Flores"}},
        CasoImpresion{"QumRepImo",
                      true,
                      2,
                      "QumRepImfVal",
                      14,
                      false,
                      {"D5=SUS", "O5=", "D7=La Paz", "I7=El Alto", "O7=Hospital del Norte", "D8=Ana Mamani Quispe",
                       "I8=Red Norte", "O8=marzo", "A14=M1", "F14=14", "G14=21", "G17=41.00", "I17=25.00", "Q17=58.50",
                       "I21=12", "K21=9", "M21=9", "C23=Luis Choque Flores"}},
        CasoImpresion{"QumRepCps",
                      false,
                      2,
                      "QumRepCpf",
                      15,
                      true,
                      {"C5=SUS", "N5=", "C7=La Paz", "H7=El Alto", "S7=6", "C8=Hospital del Norte", "H8=Red Norte",
                       "S8=2", "C9=Ana Mamani Quispe", "H9=De: 01/04/2024 a: 30/06/2024", "Q9=segundo trimestre",
                       "A15=M1", "P15=6.2", "S15=-3", "C25=12", "H25=9", "N25=9", "D27=Luis Choque Flores"}},
        CasoImpresion{"QumRepCpo",
                      true,
                      2,
                      "QumRepCpfVal",
                      16,
                      false,
                      {"D5=SUS",
                       "Q5=",
                       "D7=La Paz",
                       "J7=El Alto",
                       "Q7=Hospital del Norte",
                       "D8=Ana Mamani Quispe",
                       "J8=Red Norte",
                       "Q8=6",
                       "D9=De: 01/04/2024 a: 30/06/2024",
                       "J9=segundo trimestre",
                       "Q9=2",
                       "A16=M1",
                       "F16=9",
                       "G16=13.5",
                       "G23=26.00",
                       "R23=126.00",
                       "T23=100.00",
                       "E27=12",
                       "J27=9",
                       "O27=9",
                       "E29=Luis Choque Flores"}}),
    [](const ::testing::TestParamInfo<CasoImpresion>& info) {
        // Named after the template because codes repeat, while each template appears once here.
        // GoogleTest requires unique names made of letters, digits and underscores.
        return std::string(info.param.plantilla) + (info.param.valorizado ? "Valorizado" : "");
    });

// With data starting at row 14, one, two and three rows found put the totals at 15, 16 and 17, and
// the foot always four rows lower.
TEST_F(ImpresionConsolidados, LosTotalesYLoDeAbajoSeMuevenConUnaDosYMuchasFilas)
{
    struct Caso {
        const char* codigo;  // la búsqueda por código
        int filaTotales;
        // M1 contributes 21.00, the second row found by "M" adds nothing, and the third row of the
        // full list adds the remaining 20.00.
        const char* total;
    };
    Cargar("QumRepImo");
    for (const Caso caso : {Caso{"M1", 15, "21.00"}, Caso{"M", 16, "21.00"}, Caso{"", 17, "41.00"}}) {
        BuscarEn("Código", {caso.codigo});
        // Clicked again on every turn: the test counts on the search having left the option off,
        // since otherwise a second click would switch it off.
        Clic(chkOpt);
        const LectorXlsx libro(Imprimir());
        EXPECT_EQ(libro.Texto(QStringLiteral("G%1").arg(caso.filaTotales)), caso.total) << caso.codigo;
        EXPECT_EQ(libro.Texto(QStringLiteral("I%1").arg(caso.filaTotales + 4)), "12") << caso.codigo;
        // Sólo las filas de la búsqueda: ninguna fila de totales entre los datos.
        EXPECT_EQ(libro.Texto(QStringLiteral("A%1").arg(caso.filaTotales - 1)),
                  rep->Texto(rep->Filas() - 2, ColImfFuente::Codigo))
            << caso.codigo;
        EXPECT_EQ(rep->Texto(rep->Filas() - 1, ColImfFuente::ValorSim), caso.total);  // sigue en pantalla
    }
}

TEST_F(ImpresionConsolidados, UnImmcBuscadoImprimeSoloLoEncontradoYLaClasificacionDeSuCarga)
{
    // Classifies supplies 1 and 2, so that filtering by ANALG finds rows to print.
    EscribirGuionBase(bd(),
                      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'ANALGESICOS', "
                      "'ANALG');"
                      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 2, 0, '0');"
                      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 1, 0, '0');");
    Cargar("QumRepImm");
    BuscarEn("Código", {"M"});
    LectorXlsx libro(Imprimir());
    EXPECT_EQ(libro.Texto("A12"), "M1");
    EXPECT_EQ(libro.Texto("A13"), "M2");
    EXPECT_EQ(libro.Texto("F17"), "12");  // dos filas: nada se mueve
    // Searching by code is not a classification filter, so the header cell stays empty.
    EXPECT_EQ(libro.Texto("V3"), "");

    colRep->setCurrentIndex(colRep->findText("Clasificaciones (Sum)"));
    bus->setCurrentIndex(bus->findText("ANALG"));
    // setCurrentIndex does not emit activated, the signal Qt sends when a user picks an item, so
    // it is emitted by hand to start the search.
    emit bus->activated(bus->currentIndex());
    ProcesarVisorConsolidado();
    // The header carries the short ClaSgs and not the full name ANALGESICOS.
    EXPECT_EQ(LectorXlsx(Imprimir()).Texto("V3"), "ANALG");
    // Otra columna en la barra, sin buscar: la cabecera dice lo que filtró la grilla.
    colRep->setCurrentIndex(colRep->findText("Código"));
    EXPECT_EQ(LectorXlsx(Imprimir()).Texto("V3"), "ANALG");
}

TEST_F(ImpresionConsolidados, ElCptcImprimeSusNivelesGuardadosSinCambiarLosDeLaInstalacion)
{
    Cargar("QumRepCpt");
    // Makes sure there is a colour to lose; otherwise the check after printing would pass without
    // proving anything.
    ASSERT_NE(rep->ColorFondoCelda(1, 0), 0u);
    LectorXlsx libro(Imprimir());
    // The sheet shows the 6 and 2 kept with the CPTC, while the globals must still hold the 4.5
    // and 1.5 of the institution after printing.
    EXPECT_EQ(libro.Texto("Y6"), "6");
    EXPECT_EQ(libro.Texto("Y7"), "2");
    EXPECT_EQ(NivelMaximo, "4.5");
    EXPECT_EQ(NivelMinimo, "1.5");
    // Los colores de los meses se van de la pantalla; las filas y la cabecera quedan.
    for (int fila = 1; fila < rep->Filas(); ++fila) EXPECT_EQ(rep->ColorFondoCelda(fila, 0), 0u) << fila;
    // The header and seven data rows.
    EXPECT_EQ(rep->Filas(), 8);

    // Un trimestre escrito de otra forma no tiene periodo: se imprime igual, sin fechas.
    Cpt("Segundo Trimestre");
    LectorXlsx sinPeriodo(Imprimir());
    ASSERT_TRUE(sinPeriodo.Abierto());
    EXPECT_EQ(sinPeriodo.Texto("E7"), "");
    EXPECT_EQ(sinPeriodo.Texto("I7"), "");
    EXPECT_EQ(sinPeriodo.Texto("O7"), "Segundo Trimestre");
}

// The totals row leaves the printed data and goes to the header, so a second print would differ if
// the first one had altered the grid.
TEST_F(ImpresionConsolidados, DosImpresionesDelRaacSonIgualesYSinPrestacionesLlevaLosTotalesEnCero)
{
    Cargar("QumRepRaa");
    const LectorXlsx primera(Imprimir());
    const LectorXlsx segunda(Imprimir());
    // Rows 12 to 21 take in the three data rows, the totals at 15 and the foot down to its last
    // figure at 21.
    for (int fila = 12; fila <= 21; ++fila)
        for (const char* columna : {"A", "B", "C", "E", "F", "G", "H"}) {
            const QString celda = QString::fromLatin1(columna) + QString::number(fila);
            EXPECT_EQ(primera.Texto(celda), segunda.Texto(celda)) << celda.toStdString();
        }
    // La pantalla sigue con su fila de totales.
    ASSERT_EQ(rep->Filas(), 5);
    EXPECT_EQ(rep->Texto(4, 4), "303");

    // No code matches Z. The report is still printed, unlike QumRepImm, which refuses when it has
    // no rows.
    BuscarEn("Código", {"Z"});
    const LectorXlsx vacio(Imprimir());
    ASSERT_TRUE(vacio.Abierto());
    EXPECT_EQ(vacio.Texto("B12"), "");
    // Without data the two rows reserved by the template stay blank and the totals remain at row
    // 14, one above their place with three rows. The count is written as "0" and the amount with
    // two decimals.
    EXPECT_EQ(vacio.Texto("E14"), "0");
    EXPECT_EQ(vacio.Texto("G14"), "0.00");
}

TEST_F(ImpresionConsolidados, UnaInstitucionSinClaseEmpiezaConUnEspacio)
{
    // The printed name is class, space and institution: "Hospital" and "del Norte" give "Hospital
    // del Norte", so an empty class leaves the space in front.
    EscribirBase(bd(), "UPDATE TblAdministrativos SET AdmCla = ''");
    Cargar("QumRepIms");
    EXPECT_EQ(LectorXlsx(Imprimir()).Texto("C8"), " del Norte");
}

TEST_F(ImpresionConsolidados, SinFilasNoImprimeYUnErrorDeLaBaseNoDejaLibro)
{
    Cargar("QumRepImm");
    BuscarEn("Código", {"Z"});
    EXPECT_TRUE(Imprimir().isEmpty());
    // The user gets a message and no workbook is opened.
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");

    Cargar("QumRepCpo");
    AbrirBaseDatos();
    // Done after the report is loaded, so the failure happens while printing, when the table is
    // read again.
    EscribirBase(bd(), "ALTER TABLE TblCPTC RENAME TO TblCPTCAparte");
    EXPECT_TRUE(Imprimir().isEmpty());
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    // The error must not leave a partly written workbook in the export folder.
    EXPECT_TRUE(QDir(Ruta("Exportados")).entryList(QDir::Files).isEmpty());
    // Printing must give the window back after a failure, with a working way to cancel, as the
    // message asks the user to do.
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(Boton("CmdCancelar")->isEnabled());
}

}  // namespace
