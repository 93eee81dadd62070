/*
 * Tests the viewer of a single saved document: an entry, a positive or negative adjustment, or a
 * distribution. The fixture saves one of each, and Cargar opens a fresh viewer with a class code
 * and an id. The parameterised test compares the screen with the expected case, then prints and
 * reads the exported workbook back. The remaining tests cover documents that cannot be loaded and
 * the ways of closing, after which the global TotalRegistros must hold the caller's count again.
 */
#include "ApoyoFrmDisRep.h"

#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/ValoresConsulta.h"
#include "warehouse/widgets/FrmOtrMov.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// El visor de un documento guardado: cada clase con su cabecera, sus líneas, el total, la
// observación y su impresión.
class VisorMovimiento : public DistribucionesPrueba {
protected:
    VisorMovimiento()
    {
        // Supply, lot and quantity. At the lots' unit costs these give 2 x 1.50 = 3.00 and 1 x
        // 1,000.00, hence the total of 1,003.00.
        const QList<Linea> lineas{{1, 1, 2}, {3, 3, 1}};
        Entrada({.id = 6,
                 .numero = "DOC-6",
                 .representante = 2,
                 .programa = 4,
                 .observacion = "Revisado",
                 .lineas = lineas});
        // Saved without a programme, representative or observation, so the viewer has to show a
        // blank programme row, the default representative and an empty note.
        Positivo({.id = 2, .numero = "D-2", .tipo = 21, .lineas = {{2, 2, 4}}});
        Negativo({.id = 4, .tipo = 41, .fuente = 3, .lineas = {{1, 1, 3}}});
        GuardarDistribucion7();
    }

    void Cargar(const char* codigo, int id)
    {
        // Replaces the viewer of an earlier call, which is destroyed here, so pointers to its
        // controls must not be kept across calls. The document is loaded before the window is
        // shown.
        visor = std::make_unique<FrmOtrMov>();
        visor->CargarVentana(QString::fromLatin1(codigo), id);
        visor->show();
        QApplication::setActiveWindow(visor.get());
        ProcesarEventos();
    }
    // Looked up on each call and not stored, because the viewer changes with every Cargar.
    Grilla* Grid(const char* nombre) const { return visor->findChild<Grilla*>(nombre); }
    QString Texto(const char* caja) const { return visor->findChild<QLineEdit*>(caja)->text(); }
    void Imprimir() { QTest::mouseClick(visor->findChild<QPushButton*>("CmdImprimir"), Qt::LeftButton); }

    std::unique_ptr<FrmOtrMov> visor;
};

struct CasoVisor {
    const char* codigo;
    int id;
    const char* titulo;
    const char* documento;
    QStringList cabecera;
    QStringList lineas;  // código, lote, cantidad, costo unitario y total
    const char* total;
    const char* observacion;
    // Written as "cell=text". An entry with nothing after the sign expects a blank cell.
    QStringList celdas;  // lo impreso
};

// Printed lines begin at row 12 and the total comes right after them: row 14 with two lines, 13
// with one, 16 with four. In the distribution, the ledger's 2.125 would give 21.25 for the ten
// units and 2,028.00 overall; the lot's 2.25 gives 22.50 and 2,029.25. L12 and L15 must be blank
// because the table ends at column I.
const CasoVisor kCasosVisor[] = {
    {.codigo = "OtrMovEnt",
     .id = 6,
     .titulo = "Entradas",
     .documento = "DOC-6",
     .cabecera = {"F. / Reposición:|SUS", "Programa:|ITS", "Fecha:|05/03/2026", "Proveedor:|DROGUERÍA ÑANDÚ",
                  "Representante:|MARÍA QUISPE"},
     .lineas = {"M-002|L-100|2|1.50|3.00", "I-001|X_9|1|1,000.00|1,000.00"},
     .total = "1,003.00",
     .observacion = "Revisado",
     .celdas = {"G5=DOC-6", "G6=SUS", "G7=ITS", "D7=05/03/2026", "B9=DROGUERÍA ÑANDÚ", "E9=MARÍA QUISPE", "A12=M-002",
                "I14=1,003.00", "B16=Revisado", "B18=Luis Choque Flores"}},
    {.codigo = "OtrMovPos",
     .id = 2,
     .titulo = "Ajustes Positivos",
     .documento = "D-2",
     .cabecera = {"F. / Reposición:|SUS", "Programa:|", "Tipo de Ajuste:|Donación", "Fecha:|05/03/2026",
                  "Proveedor:|DROGUERÍA ÑANDÚ", "Representante:|JUAN PÉREZ GÓMEZ"},
     .lineas = {"M-001|L-200|4|2.25|9.00"},
     .total = "9.00",
     .observacion = "",
     .celdas = {"G3=D-2", "G5=Donación", "D7=05/03/2026", "B9=DROGUERÍA ÑANDÚ", "E9=JUAN PÉREZ GÓMEZ", "I13=9.00",
                "B17=Luis Choque Flores"}},
    {.codigo = "OtrMovNeg",
     .id = 4,
     .titulo = "Ajustes Negativos",
     .documento = "4",
     .cabecera = {"F. / Reposición:|VENTA", "Programa:|", "Tipo de Ajuste:|Vencimiento", "Fecha:|05/03/2026",
                  "Receptor:|HOSPITAL DEL SUR", "Representante:|JUAN PÉREZ GÓMEZ"},
     .lineas = {"M-002|L-100|3|1.50|4.50"},
     .total = "4.50",
     .observacion = "",
     .celdas = {"G3=4", "G5=Vencimiento", "G6=VENTA", "B9=HOSPITAL DEL SUR", "I13=4.50"}},
    // La distribución muestra e imprime nueve columnas con el costo del lote, como los
    // demás documentos: la línea del lote L-200 quedó en el libro a 2.125, el lote vale 2.25.
    {.codigo = "OtrMovDis",
     .id = 7,
     .titulo = "Distribuciones",
     .documento = "7",
     .cabecera = {"F. / Reposición:|SUS", "Programa:|ITS", "Fecha:|05/03/2026", "Punto de Información:|P.S. ÑUÑOA",
                  "Representante:|MARÍA QUISPE"},
     .lineas = {"M-001|L-100|4|1.50|6.00", "M-002|L-200|10|2.25|22.50", "I-001|X_9|2|1,000.00|2,000.00",
                "N-001|L-300|3|0.25|0.75"},
     .total = "2,029.25",
     .observacion = "Entregado en mano",
     .celdas = {"G5=7", "G6=SUS", "G7=ITS", "B9=P.S. ÑUÑOA", "F9=MARÍA QUISPE", "D7=05/03/2026", "A11=Código",
                "I11=C./Total", "H13=2.25", "I13=22.5", "L12=", "L15=", "I16=2,029.25", "B18=Entregado en mano",
                "B20=Luis Choque Flores"}},
};

class VisorMovimientoPorClase : public VisorMovimiento, public ::testing::WithParamInterface<CasoVisor> {};

TEST_P(VisorMovimientoPorClase, MuestraCabeceraLineasTotalYObservacionEImprimeEnSuPlantilla)
{
    const CasoVisor& caso = GetParam();
    Cargar(caso.codigo, caso.id);
    EXPECT_EQ(visor->windowTitle(), caso.titulo);
    EXPECT_EQ(Texto("TxtDoc"), caso.documento);
    EXPECT_EQ(Texto("TxtNro"), QString::number(caso.id));
    EXPECT_EQ(Texto("TxtObs"), caso.observacion);
    EXPECT_EQ(Filas(Grid("VfxCab"), 2), caso.cabecera);
    Grilla* lineas = Grid("VfxSum");
    // Fatal on purpose: the checks below read columns by number and mean nothing with another
    // layout.
    ASSERT_EQ(lineas->Columnas(), 9);
    QStringList filas;
    // Skips the title row and the last one, which is the totals row checked separately below.
    for (int f = 1; f < lineas->Filas() - 1; ++f)
        filas << QStringList{lineas->Texto(f, 0), lineas->Texto(f, 4), lineas->Texto(f, 6), lineas->Texto(f, 7),
                             lineas->Texto(f, 8)}
                     .join('|');
    EXPECT_EQ(filas, caso.lineas);
    const int totales = lineas->Filas() - 1;
    EXPECT_EQ(lineas->Texto(totales, 8), caso.total);
    EXPECT_EQ(lineas->Texto(totales, 0), "");
    EXPECT_EQ(lineas->ColorFondoCelda(totales, 3), kColorAzulTotales);
    EXPECT_TRUE(lineas->NegritaCelda(totales, 8));

    Imprimir();
    const LectorXlsx libro = UltimoLibro();
    ASSERT_TRUE(libro.Abierto());
    // The text after the first "=" is taken whole, so an expected value could itself contain that
    // sign.
    for (const QString& celda : caso.celdas)
        EXPECT_EQ(libro.Texto(celda.section('=', 0, 0)), celda.section('=', 1)) << celda.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Clases, VisorMovimientoPorClase, ::testing::ValuesIn(kCasosVisor),
                         [](const auto& info) { return std::string(info.param.codigo); });

TEST_F(VisorMovimiento, UnDocumentoQueNoExisteAvisaYNoSeImprime)
{
    TotalRegistros = 33;
    // No entry has id 99. The viewer still opens, with a blank document and a grid whose one data
    // row is a total of 0.00.
    Cargar("OtrMovEnt", 99);
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay documento registrado con el Nº 99."}));
    EXPECT_EQ(Texto("TxtDoc"), "");
    EXPECT_EQ(Filas(Grid("VfxSum"), 9), QStringList({"||||||||0.00"}));
    Imprimir();
    // The message alone would not prove that printing stopped, so the number of exported workbooks
    // is checked too.
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_EQ(LibrosExportados(), 0);
    // Un código que no es de ningún visor deja el título de siempre y tampoco imprime.
    Cargar("OtrMovXxx", 6);
    EXPECT_EQ(visor->windowTitle(), "Movimiento");
    Imprimir();
    EXPECT_EQ(LibrosExportados(), 0);
}

TEST_F(VisorMovimiento, CerrarDeCualquierFormaDevuelveElConteoDeQuienLoAbrio)
{
    struct Cierre {
        const char* forma;
        std::function<void(FrmOtrMov*)> cerrar;
    };
    // Each function gets the viewer as an argument because it is created later, inside the loop.
    const Cierre cierres[] = {
        {"Cancelar",
         [](FrmOtrMov* v) { QTest::mouseClick(v->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton); }},
        {"Esc en las líneas", [](FrmOtrMov* v) { QTest::keyClick(v->findChild<Grilla*>("VfxSum"), Qt::Key_Escape); }},
        {"Esc en la cabecera", [](FrmOtrMov* v) { QTest::keyClick(v->findChild<Grilla*>("VfxCab"), Qt::Key_Escape); }},
        {"Enter en Cancelar",
         [](FrmOtrMov* v) { QTest::keyClick(v->findChild<QPushButton*>("CmdCancelar"), Qt::Key_Return); }},
    };
    for (const Cierre& cierre : cierres) {
        // Set again on each pass and before loading, since the viewer overwrites it with its own
        // number of lines, 4 for this distribution.
        TotalRegistros = 17;
        Cargar("OtrMovDis", 7);
        EXPECT_EQ(TotalRegistros, 4) << cierre.forma;  // las líneas cargadas
        // Converted to std::string to compare the text; two const char* would be compared as
        // addresses.
        if (std::string(cierre.forma) == "Enter en Cancelar") {
            // Enter pasa de la cabecera a las líneas y de las líneas a "&Cancelar".
            Grid("VfxCab")->setFocus();
            QTest::keyClick(Grid("VfxCab"), Qt::Key_Return);
            EXPECT_TRUE(Grid("VfxSum")->hasFocus());
            QTest::keyClick(Grid("VfxSum"), Qt::Key_Return);
            EXPECT_TRUE(visor->findChild<QPushButton*>("CmdCancelar")->hasFocus());
        }
        cierre.cerrar(visor.get());
        ProcesarEventos();
        // The unique_ptr still owns the closed window, so it can be asked whether it is visible.
        EXPECT_FALSE(visor->isVisible()) << cierre.forma;
        EXPECT_EQ(TotalRegistros, 17) << cierre.forma;
    }
}

}  // namespace
