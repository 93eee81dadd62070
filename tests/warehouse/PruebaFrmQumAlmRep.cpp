/*
 * Checks the viewer of saved monthly reports, both the whole-warehouse form and the one split by
 * source, from choosing a report to searching, costing, drilling into documents and printing.
 * VisorAlmacen saves a few small reports whose sums can be done by hand and opens the window on
 * them; VisorEnMenu puts the same window inside the main one. Menus and lists open in the middle
 * of a click, so what is to be done in them is arranged beforehand, and events are processed
 * afterwards so that closed windows are really gone. Printed workbooks are read back cell by cell.
 */
#include "ApoyoFrmQumAlmRep.h"

#include "database/Filas.h"
#include "export/Exportar.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresReporteMensual.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/AlMostrarse.h"
#include "support/GrillaALaVista.h"
#include "support/LectorXlsx.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/ReportesAlmacen.h"
#include "warehouse/widgets/FrmOtrLisDoc.h"
#include "warehouse/widgets/FrmQumAlmRep.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Handling an event can post another, such as a close that ends in deleteLater(), so the queue is
// run several times. processEvents() does not deliver DeferredDelete events at this level, hence
// the explicit second call.
void ProcesarInformes()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Lo que la lista de documentos recibe de la bajada: la ventana verdadera llega con su trabajo.
QStringList documentosPedidos;
struct ListaDocumentosFalsa : QWidget {
    ListaDocumentosFalsa()
    {
        // The request travels in program-wide variables, so they are copied at construction into
        // one text: list, source, program, supply id, month and supply code.
        documentosPedidos << QStringLiteral("%1|%2|%3|%4|%5|%6")
                                 .arg(ListaDocumentos)
                                 .arg(FuenteSeleccionada)
                                 .arg(ProgramaSeleccionado)
                                 .arg(IdSeleccionado)
                                 .arg(MesSeleccionado)
                                 .arg(CodigoSuministroLista);
        // The close waits for the next pass of the event loop, so whoever asked for the window can
        // finish creating and showing it first.
        QTimer::singleShot(0, this, &QWidget::close);
    }
};

// Cinco suministros en los IMMA de enero (con su programa P4) y marzo y uno de febrero sin líneas.
class VisorAlmacen : public InformesGuardados {
protected:
    // The fifteen quantities of a line give the final balance as opening + received - issued +
    // positive adjustments - negative ones. For supply 1 that is 10 + 5 - 15 = 0. For supply 3 the
    // sources give 2, then 1 + 4 - 4 = 1, then 1 + 2 - 2 = 1, so 4 in total against a minimum of
    // 5, the last argument of Articulo. Costs are texts, and 1.5 and 1.50 must stay written
    // differently because a later search tells them apart.
    VisorAlmacen()
    {
        Articulo(1, 1, "M01", "AMOXICILINA", "1.5", 10);
        Articulo(2, 2, "I01", "JERINGA AMOX", "1.50", 3);
        Articulo(3, 4, "M02", "AMOXICILINA FORTE", "1.55", 5);
        Articulo(4, 1, "M03", QVariant(), "2", 0);
        Articulo(5, 3, "R01", "REACTIVO 100%_X", "1234.5", 0);
        Programa(4);
        Cabecera(1, 1, "enero");
        Cabecera(2, 2, "febrero");
        Cabecera(3, 3, "marzo");
        //                    SMS SMP SMV RMS RMP RMV CMS CMP CMV APS APP APV ANS ANP ANV
        Linea(1, 1, {10, 0, 0, 5, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0});  // saldo final 0: rojo
        Linea(1, 2, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});    // igual al mínimo: sin color
        Linea(1, 3, {2, 1, 1, 0, 4, 0, 0, 4, 0, 0, 0, 2, 0, 0, 2});    // 4 bajo el mínimo 5: naranja
        Linea(1, 4, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        Linea(1, 5, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        Linea(3, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        CabeceraPrograma(1, 1, "enero", 4);
        // The program's report has its own lines, with 9 and 7 as openings, which differ from the
        // 0 and 1 that column P of the warehouse report holds for the same supplies; a mix-up of
        // the two would show.
        LineaProgramaCompleta(1, 1, {9, 0, 0, 0, 0});
        LineaProgramaCompleta(1, 3, {7, 3, 2, 0, 0});
        FijarCarpetaPrograma(carpeta.path());
        QDir(carpeta.path()).mkpath("Reportes");
        // Printing fills a template taken from the program folder, which here is the test's own
        // folder, so the templates have to be copied into it first.
        for (const char* plantilla : {"QumAlmRepImm.zok", "QumAlmRepImf.zok", "QumAlmRepImfVal.zok"})
            EXPECT_TRUE(QFile::copy(QString(QUMA_RECURSOS) + "/Reportes/" + plantilla,
                                    Ruta(QStringLiteral("Reportes/") + plantilla)));
        BusquedaUsuario = 0;
        documentosPedidos.clear();
    }
    // A handler still waiting here means that a list or menu the test counted on did not open, so
    // leftovers count as a failure.
    ~VisorAlmacen() override
    {
        EXPECT_EQ(ListasSinAbrir(), 0);
        EXPECT_EQ(MenusSinAbrir(), 0);
        delete ventana.data();
        ProcesarInformes();
    }

    void Abrir(const QString& codigo)
    {
        VentanaActual = codigo;
        ventana = new FrmQumAlmRep(codigo);
        // Closing now destroys the window, which is what lets the tests detect it through the null
        // QPointer. The fixed size set next keeps the scrolling checks independent of the default
        // one.
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->resize(1200, 700);
        ventana->show();
        QApplication::setActiveWindow(ventana);
        TomarControles();
    }
    // Kept apart from Abrir because the tests that open the window through the main one need the
    // controls as well. These pointers are bare and go stale when the window is destroyed; ventana
    // is the one that turns null.
    void TomarControles()
    {
        cab = Control<Grilla>("VfxCab");
        rep = Control<Grilla>("VfxRep");
        col = Control<QComboBox>("CboCol");
        bus = Control<QComboBox>("CboBus");
        txtBus = Control<QLineEdit>("TxtBus");
        bu1 = Control<QLineEdit>("TxtBu1");
        bu2 = Control<QLineEdit>("TxtBu2");
        bu3 = Control<QLineEdit>("TxtBu3");
        chkBus = Control<QCheckBox>("ChkBus");
        chkOpt = Control<QCheckBox>("ChkOpt");
        buscar = Control<QPushButton>("CmdBuscar");
        imprimir = Control<QPushButton>("CmdImprimir");
        nuevo = Control<QPushButton>("CmdNuevo");
        cancelar = Control<QPushButton>("CmdCancelar");
    }
    template <class T>
    T* Control(const char* nombre) const
    {
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    // A click sent to a disabled button does nothing, which would look like a fault further on, so
    // the state is checked here. A failed ASSERT leaves this function but not the test that called
    // it.
    static void Clic(QWidget* control)
    {
        ASSERT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        QTest::mouseClick(control, Qt::LeftButton);
        ProcesarInformes();
    }

    // "&Nuevo", la fuente en su menú (vacía: IMMA) y la fila de la lista.
    void Elegir(int fila, const QString& fuente = QString())
    {
        // Menu and list are answered from inside the click that opens them, so their handlers go
        // in before it. Rows count from 1 with the newest report first: with the reports of the
        // set-up, 1 is March, 2 February and 3 January.
        if (!fuente.isEmpty()) AlAbrirMenuOpcion(fuente);
        AlAbrirLista([fila](FrmOtrLisRsi* lista) { AceptarFila(lista, fila); });
        Clic(nuevo);
    }
    // Una búsqueda tecleada: la columna, los textos de sus cajas y Enter.
    void Buscar(const QString& columna, const QStringList& textos)
    {
        col->setCurrentIndex(col->findText(columna));
        QLineEdit* cajas[] = {bu1, bu2, bu3};
        // One text means the single box and three mean the row of three, so the column picked has
        // to be one that shows those boxes. With automatic search on, typing alone can already
        // start searches before Enter is sent.
        QLineEdit* primera = textos.size() == 1 ? txtBus : bu1;
        for (int i = 0; i < textos.size(); ++i) {
            QLineEdit* caja = textos.size() == 1 ? txtBus : cajas[i];
            caja->setFocus();
            caja->clear();
            Teclear(caja, textos[i]);
        }
        QTest::keyClick(primera, Qt::Key_Return);
        ProcesarInformes();
    }
    QStringList Codigos() const { return Columna(rep, 0); }

    QPointer<FrmQumAlmRep> ventana;
    Grilla* cab = nullptr;
    Grilla* rep = nullptr;
    QComboBox* col = nullptr;
    QComboBox* bus = nullptr;
    QLineEdit* txtBus = nullptr;
    QLineEdit* bu1 = nullptr;
    QLineEdit* bu2 = nullptr;
    QLineEdit* bu3 = nullptr;
    QCheckBox* chkBus = nullptr;
    QCheckBox* chkOpt = nullptr;
    QPushButton* buscar = nullptr;
    QPushButton* imprimir = nullptr;
    QPushButton* nuevo = nullptr;
    QPushButton* cancelar = nullptr;
};

TEST_F(VisorAlmacen, ElIMMAElegidoEnLaListaMuestraSusLineasConColoresContraElSaldoMinimo)
{
    Abrir("QumAlmRepImm");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Almacén > Reportes > IMM de Almacén (IMMA)");
    EXPECT_FALSE(imprimir->isEnabled());
    EXPECT_FALSE(buscar->isEnabled());
    EXPECT_FALSE(col->isEnabled());
    EXPECT_FALSE(chkOpt->isVisibleTo(ventana));

    // La lista del IMMA: el más nuevo primero; se elige enero (fila 3).
    Elegir(3);
    EXPECT_EQ(cab->Texto(0, 0), "Mes Reportado:");
    EXPECT_EQ(cab->Texto(0, 1), "enero");
    EXPECT_EQ(rep->Columnas(), 28);
    // The expected order follows the second argument of Articulo (1, 1, 2, 3, 4) and then the
    // name, with the Null name of M03 ahead of AMOXICILINA. That is why M02, whose name starts
    // with AMOXICILINA too, comes last.
    EXPECT_EQ(Codigos(), QStringList({"M03", "M01", "I01", "R01", "M02"}));
    EXPECT_EQ(rep->Texto(5, ColRepImm::SfmP), "1");
    EXPECT_EQ(rep->Texto(5, ColRepImm::SfmV), "1");
    EXPECT_EQ(rep->Texto(5, ColRepImm::SfmT), "4");
    EXPECT_EQ(rep->Texto(5, ColRepImm::RmT), "4");
    EXPECT_EQ(rep->Texto(1, ColRepImm::Suministro), "");  // un nombre Null se ve vacío
    EXPECT_EQ(rep->AnchoColumna(ColRepImm::SelId), 0);
    EXPECT_EQ(rep->AnchoColumna(ColRepImm::SaldoMinimo), 0);
    // Rojo con saldo final 0 aunque tenga mínimo; naranja bajo el mínimo; nada en el mínimo.
    EXPECT_EQ(rep->ColorFondoCelda(2, 0), kColorRojo);
    // M02 has 4 against a minimum of 5. M01, checked just before, ends at 0 with a minimum of 10,
    // so both rules would fit it and red wins. I01 has exactly its 3, and M03 has 2 with a minimum
    // of 0.
    EXPECT_EQ(rep->ColorFondoCelda(5, 0), kColorNaranja);
    EXPECT_NE(rep->ColorFondoCelda(3, 0), kColorNaranja);
    EXPECT_NE(rep->ColorFondoCelda(3, 0), kColorRojo);
    EXPECT_NE(rep->ColorFondoCelda(1, 0), kColorRojo);
    EXPECT_EQ(col->currentText(), "Suministro");
    EXPECT_TRUE(bu1->isVisibleTo(ventana));
    EXPECT_FALSE(txtBus->isVisibleTo(ventana));
    EXPECT_TRUE(imprimir->isEnabled());
    EXPECT_FALSE(nuevo->isEnabled());
    EXPECT_EQ(VentanaActual, "QumAlmRepImm");

    // Cancelar vacía la ventana; el segundo la cierra.
    Clic(cancelar);
    EXPECT_EQ(rep->Filas(), 0);
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_FALSE(imprimir->isEnabled());
    Clic(cancelar);
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(VentanaActual, "Mdi");
}

// Desplazado a la derecha, el IMMA deja el código y el nombre de cada suministro junto a sus cifras.
TEST_F(VisorAlmacen, ElSuministroQuedaALaVistaAlDesplazarse)
{
    Abrir("QumAlmRepImm");
    Elegir(3);
    ASSERT_GT(rep->Filas(), 1);
    EXPECT_TRUE(SiguenALaVista(rep, ColRepImm::Suministro + 1));
}

TEST_F(VisorAlmacen, UnInformeSinLineasLoAvisa)
{
    Abrir("QumAlmRepImm");
    // Row 2 is February, saved as a header without lines. Printing stays enabled and answers with
    // a notice of its own.
    Elegir(2);
    EXPECT_EQ(servicios.UltimoTexto(), "El (IMM) no se guardó correctamente.");
    EXPECT_EQ(rep->Filas(), 1);
    EXPECT_TRUE(imprimir->isEnabled());
    servicios.Limpiar();
    Clic(imprimir);
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_TRUE(QDir(Ruta("Exportados")).isEmpty());
}

TEST_F(VisorAlmacen, LasBusquedasEmpiezanConElTextoLiteral)
{
    Abrir("QumAlmRepImm");
    Elegir(3);
    struct Caso {
        const char* columna;
        QStringList textos;
        QStringList codigos;
    };
    // The three boxes filter name, form and strength, matching from the beginning: "T" fits TAB
    // and "1 M" fits 1 mg, so letter case is ignored. % and _ stand for themselves; as a wildcard,
    // "%" alone would have returned the whole list instead of nothing. The essential and
    // non-essential columns split M01 from M02, although both names start with AMOX.
    const Caso casos[] = {
        {.columna = "Suministro", .textos = {"AMOX", "", ""}, .codigos = {"M01", "M02"}},  // no "JERINGA AMOX"
        // El nombre Null nunca coincide.
        {.columna = "Suministro", .textos = {"", "", ""}, .codigos = {"M01", "I01", "R01", "M02"}},
        {.columna = "Suministro Esencial", .textos = {"AMOX", "", ""}, .codigos = {"M01"}},
        {.columna = "Suministro NO Esencial", .textos = {"AMOX", "", ""}, .codigos = {"M02"}},
        {.columna = "Suministro", .textos = {"REACTIVO 100%_", "T", "1 M"}, .codigos = {"R01"}},
        {.columna = "Código", .textos = {"M0"}, .codigos = {"M03", "M01", "M02"}},
        {.columna = "Código", .textos = {"%"}, .codigos = {}},
    };
    for (const Caso& caso : casos) {
        servicios.Limpiar();
        Buscar(caso.columna, caso.textos);
        EXPECT_EQ(Codigos(), caso.codigos) << caso.columna << " " << caso.textos.join('|').toStdString();
        if (caso.codigos.isEmpty()) {
            EXPECT_EQ(servicios.UltimoTexto(), "No hay suministros con esa búsqueda.");
        }
    }
    // La búsqueda no cambia la cabecera.
    EXPECT_EQ(cab->Texto(0, 1), "enero");
}

TEST_F(VisorAlmacen, LaClasificacionMarcaSusSuministrosYLaImpresionLlevaSuNombre)
{
    EscribirBase(bd(),
                 "INSERT INTO TblClasificaciones (ClaId, ClaNom, ClaSgs, ClaTip) VALUES (1, 'ANTIBIOTICOS', "
                 "'ANTIBIOTICOS', 1)");
    // Supply 3 is M02, so that is the one row the filter should leave.
    EscribirBase(bd(), "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 3, 0, '')");
    Abrir("QumAlmRepImm");
    Elegir(3);
    col->setCurrentIndex(col->findText("Clasificaciones (Sum)"));
    EXPECT_TRUE(bus->isVisibleTo(ventana));
    EXPECT_FALSE(bu1->isVisibleTo(ventana));
    ASSERT_GE(bus->findText("ANTIBIOTICOS"), 0);
    bus->setCurrentIndex(bus->findText("ANTIBIOTICOS"));
    // setCurrentIndex() does not emit activated, which Qt keeps for choices made by the user, so
    // the signal is sent by hand.
    emit bus->activated(bus->currentIndex());
    ProcesarInformes();
    EXPECT_EQ(Codigos(), QStringList({"M02"}));
    // Las marcas quedan en la lista de suministros.
    EXPECT_EQ(Entero("SELECT count(*) FROM TblSeleccion WHERE SelCla = 1"), 1);

    Clic(imprimir);
    ASSERT_EQ(servicios.ArchivosAbiertos().size(), 1);
    LectorXlsx libro(servicios.ArchivosAbiertos().first());
    EXPECT_EQ(libro.Texto("V3"), "ANTIBIOTICOS");
    // Data starts at row 12 of this sheet; the empty A13 shows that the supplies filtered out were
    // not printed.
    EXPECT_EQ(libro.Texto("A12"), "M02");
    EXPECT_FALSE(libro.TieneValor("A13"));
}

TEST_F(VisorAlmacen, UnaClasificacionDeNumeroCienSigueSiendoClasificacion)
{
    EscribirBase(bd(),
                 "INSERT INTO TblClasificaciones (ClaId, ClaNom, ClaSgs, ClaTip) VALUES (100, 'CIEN', 'CIEN', 1)");
    EscribirBase(bd(), "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (100, 3, 0, '0')");
    Abrir("QumAlmRepImm");
    Elegir(3);
    col->setCurrentIndex(col->findText("Clasificaciones (Sum)"));
    ASSERT_GE(bus->findText("CIEN"), 0);
    bus->setCurrentIndex(bus->findText("CIEN"));
    emit bus->activated(bus->currentIndex());
    ProcesarInformes();
    EXPECT_EQ(Codigos(), QStringList({"M02"}));
    // group_concat joins the marked ids, so the result is 3 when M02 is the one supply marked; a
    // second mark would give a list such as 3,4.
    EXPECT_EQ(Entero("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1"), 3);
}

TEST_F(VisorAlmacen, LaClasificacionImpresaEsLaQueFiltroLaUltimaCargaNoLaQueMuestraLaBarra)
{
    EscribirBase(bd(),
                 "INSERT INTO TblClasificaciones (ClaId, ClaNom, ClaSgs, ClaTip) VALUES (1, 'ANTIBIOTICOS', "
                 "'ANTIBIOTICOS', 1)");
    EscribirBase(bd(), "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 3, 0, '')");
    Abrir("QumAlmRepImm");
    Elegir(3);
    col->setCurrentIndex(col->findText("Clasificaciones (Sum)"));
    bus->setCurrentIndex(bus->findText("ANTIBIOTICOS"));
    emit bus->activated(bus->currentIndex());
    ProcesarInformes();
    // Otra columna elegida sin buscar: las filas siguen filtradas por la clasificación.
    col->setCurrentIndex(col->findText("Código"));
    // Choosing a column runs no search, so the rows, and the classification name that belongs to
    // them, are still those of the last load.
    EXPECT_EQ(Codigos(), QStringList({"M02"}));
    Clic(imprimir);
    // Una búsqueda por otra columna ya no filtra por ella.
    Buscar("Código", {"M"});
    Clic(imprimir);
    ASSERT_EQ(servicios.ArchivosAbiertos().size(), 2);
    EXPECT_EQ(LectorXlsx(servicios.ArchivosAbiertos()[0]).Texto("V3"), "ANTIBIOTICOS");
    EXPECT_EQ(LectorXlsx(servicios.ArchivosAbiertos()[1]).Texto("V3"), "");
}

TEST_F(VisorAlmacen, LaBusquedaAutomaticaCorreAlTeclearYF2GuardaLaPreferencia)
{
    BusquedaUsuario = 1;
    Abrir("QumAlmRepImm");
    Elegir(3);
    EXPECT_TRUE(chkBus->isChecked());
    EXPECT_FALSE(buscar->isEnabled());
    bu1->setFocus();
    Teclear(bu1, "J");
    ProcesarInformes();
    EXPECT_EQ(Codigos(), QStringList({"I01"}));

    // F2 la apaga y se guarda para el usuario; después sólo Enter busca.
    QTest::keyClick(bu1, Qt::Key_F2);
    EXPECT_FALSE(chkBus->isChecked());
    EXPECT_TRUE(buscar->isEnabled());
    EXPECT_EQ(Entero("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0"), 0);
    // The box now holds "JX", which fits no name, yet the old result stays until Enter is pressed.
    Teclear(bu1, "X");
    ProcesarInformes();
    EXPECT_EQ(Codigos(), QStringList({"I01"}));
    QTest::keyClick(bu1, Qt::Key_Return);
    ProcesarInformes();
    EXPECT_TRUE(Codigos().isEmpty());
}

// --- IMMA-F ---------------------------------------------------------------------------

TEST_F(VisorAlmacen, CadaFuenteDelMenuMuestraSuIMMAF)
{
    struct Caso {
        int opcion;  // 1 a 3 las fuentes, 4 TODAS
        int fila;
        const char* codigo;
        QString fuente;
        QStringList codigos;
        QStringList iniciales;
        QStringList costosIniciales;
    };
    // Costs are the opening times the unit cost: for source 1, M01 gives 10 x 1.5 = 15.00 and M02
    // gives 2 x 1.55 = 3.10. For TODAS the three sources add up, so M02 opens with 2 + 1 + 1 = 4
    // and costs 6.20. The program case uses row 1 because a single report was saved for it, and
    // its M01 costs 9 x 1.5 = 13.50.
    const Caso casos[] = {
        {.opcion = 1,
         .fila = 3,
         .codigo = "QumAlmRepIms",
         .fuente = NombreFuenteS,
         .codigos = {"M03", "M01", "I01", "R01", "M02"},
         .iniciales = {"2", "10", "3", "0", "2"},
         .costosIniciales = {"4.00", "15.00", "4.50", "0.00", "3.10"}},
        // El programa muestra sus propias líneas, no la columna P del IMMA.
        {.opcion = 2,
         .fila = 1,
         .codigo = "QumAlmRepImp",
         .fuente = NombreFuenteP + " (P4)",
         .codigos = {"M01", "M02"},
         .iniciales = {"9", "7"},
         .costosIniciales = {"13.50", "10.85"}},
        {.opcion = 3,
         .fila = 3,
         .codigo = "QumAlmRepImv",
         .fuente = NombreFuenteV,
         .codigos = {"M03", "M01", "I01", "R01", "M02"},
         .iniciales = {"0", "0", "0", "1", "1"},
         .costosIniciales = {"0.00", "0.00", "0.00", "1,234.50", "1.55"}},
        {.opcion = 4,
         .fila = 3,
         .codigo = "QumAlmRepImo",
         .fuente = "TODAS",
         .codigos = {"M03", "M01", "I01", "R01", "M02"},
         .iniciales = {"2", "10", "3", "1", "4"},
         .costosIniciales = {"4.00", "15.00", "4.50", "1,234.50", "6.20"}},
    };
    Abrir("QumAlmRepImf");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Almacén > Reportes > IMMA por F. / Reposición (IMMA-F)");
    const QString opciones[] = {NombreFuenteS, NombreFuenteP, NombreFuenteV, "TODAS"};
    for (const Caso& caso : casos) {
        Elegir(caso.fila, opciones[caso.opcion - 1]);
        EXPECT_EQ(VentanaActual, caso.codigo);
        EXPECT_EQ(cab->Texto(1, 0), "F. / Reposición:");
        EXPECT_EQ(cab->Texto(1, 1), caso.fuente);
        EXPECT_EQ(rep->Columnas(), 18);
        EXPECT_EQ(Codigos(), caso.codigos) << caso.codigo;
        EXPECT_EQ(Columna(rep, ColRepImf::Sim), caso.iniciales) << caso.codigo;
        EXPECT_EQ(Columna(rep, ColRepImf::CostoSim), caso.costosIniciales) << caso.codigo;
        EXPECT_EQ(rep->AnchoColumna(ColRepImf::CostoSim), 0);
        EXPECT_TRUE(chkOpt->isVisibleTo(ventana));
        EXPECT_EQ(chkOpt->text(), "Valorizado");
        Clic(cancelar);
        // After Cancelar the code goes back to that of the family, so the same window can offer
        // the sources again in the next round.
        EXPECT_EQ(VentanaActual, "QumAlmRepImf");
    }
}

TEST_F(VisorAlmacen, ValorizadoMuestraLosCostosYSuFilaDeTotales)
{
    Abrir("QumAlmRepImf");
    Elegir(3, NombreFuenteV);
    // Taken before the box is ticked: it counts the heading plus five supplies, 6, and since rows
    // start at 0 it is also the index the totals row will get.
    const int filas = rep->Filas();
    Clic(chkOpt);
    EXPECT_EQ(rep->AnchoColumna(ColRepImf::CostoUnitario), 1000);
    for (int columna : kColumnasCostoImf) EXPECT_EQ(rep->AnchoColumna(columna), 1300);
    ASSERT_EQ(rep->Filas(), filas + 1);
    // R01 adds 1 x 1,234.50 and M02 adds 1 x 1.55; the other openings of source V are 0.
    EXPECT_EQ(rep->Texto(filas, ColRepImf::CostoSim), "1,236.05");
    EXPECT_EQ(rep->Texto(filas, ColRepImf::CostoRm), "0.00");
    EXPECT_EQ(rep->Texto(filas, ColRepImf::Codigo), "");
    EXPECT_EQ(rep->ColorFondoCelda(filas, 0), 0xC07000u);

    // Desmarcar quita la fila; una búsqueda también desmarca.
    Clic(chkOpt);
    EXPECT_EQ(rep->Filas(), filas);
    EXPECT_EQ(rep->AnchoColumna(ColRepImf::CostoSim), 0);
    Clic(chkOpt);
    Buscar("Código", {"R"});
    EXPECT_FALSE(chkOpt->isChecked());
    EXPECT_EQ(Codigos(), QStringList({"R01"}));
    EXPECT_EQ(rep->AnchoColumna(ColRepImf::CostoSim), 0);

    // Sin filas de datos los totales son 0.00.
    Buscar("Código", {"Z"});
    Clic(chkOpt);
    ASSERT_EQ(rep->Filas(), 2);
    EXPECT_EQ(rep->Texto(1, ColRepImf::CostoSfm), "0.00");
}

TEST_F(VisorAlmacen, ElCostoUnitarioSinBusquedaAutomaticaEsElTextoEntero)
{
    Abrir("QumAlmRepImf");
    Elegir(3, NombreFuenteS);
    // Unit costs are matched as written. Without automatic search the whole text must be equal, so
    // 1.5 finds M01 but not I01, whose 1.50 is the same amount; with it the beginning is enough,
    // and 1.5, 1.50 and 1.55 fit.
    Buscar("Costo Unitario", {"1.5"});
    EXPECT_EQ(Codigos(), QStringList({"M01"}));
    chkBus->setChecked(true);
    Buscar("Costo Unitario", {"1.5"});
    EXPECT_EQ(Codigos(), QStringList({"M01", "I01", "M02"}));
}

TEST_F(VisorAlmacen, LosValoresSonAlCostoUnitarioDeHoy)
{
    // The saved quantity is multiplied by the cost the supply has now, so the opening of 10 is
    // worth 10 x 3 = 30.00 and no longer the 15.00 it had at 1.5.
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '3' WHERE SelId = 1");
    Abrir("QumAlmRepImf");
    Elegir(3, NombreFuenteS);
    EXPECT_EQ(rep->Texto(2, ColRepImf::CostoSim), "30.00");
}

TEST_F(VisorAlmacen, UnIMMAFSinLineasLoAvisa)
{
    Cabecera(4, 4, "abril");
    Abrir("QumAlmRepImf");
    Elegir(1, "TODAS");
    EXPECT_EQ(servicios.UltimoTexto(), "El (IMMA-F) se guardó sin el registro de suministros.");
    EXPECT_EQ(rep->Filas(), 1);
}

TEST_F(VisorAlmacen, ElMenuSinEleccionYLaListaCanceladaDejanElCodigoDeLaFamilia)
{
    Abrir("QumAlmRepImf");
    AlAbrirMenuOpcion("");
    Clic(nuevo);
    EXPECT_EQ(VentanaActual, "QumAlmRepImf");
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_EQ(ColorFondo(nuevo), kColorAmarillo);

    AlAbrirMenuOpcion(NombreFuenteP);
    AlAbrirLista([](FrmOtrLisRsi* lista) {
        // While the list is open the code is already that of the chosen source; cancelling has to
        // bring the family's back, or the window would be left under a source with no report
        // loaded.
        EXPECT_EQ(VentanaActual, "QumAlmRepImp");
        QTest::mouseClick(lista->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    });
    Clic(nuevo);
    EXPECT_EQ(VentanaActual, "QumAlmRepImf");
    EXPECT_TRUE(nuevo->isEnabled());
    // "&Nuevo" sigue ofreciendo las fuentes.
    Elegir(2, NombreFuenteS);
    EXPECT_EQ(VentanaActual, "QumAlmRepIms");
}

// --- Bajada a los documentos ------------------------------------------------------------

TEST_F(VisorAlmacen, ElDobleClicEnUnaCantidadAbreLosDocumentosDeSuFuente)
{
    const FabricaVentana anterior =
        RegistrarVentana("OtrLisDoc", [](const QString&) { return new ListaDocumentosFalsa; });
    Abrir("QumAlmRepImm");
    Elegir(3);
    const auto dobleClic = [this](int fila, int columna) {
        // Emitting the signal does not move the current row as a real double click would, so the
        // row is set first.
        rep->FijarFila(fila);
        emit rep->cellDoubleClicked(fila, columna);
        ProcesarInformes();
    };
    dobleClic(2, ColRepImm::RmT);  // M01: recibido 5 de S
    dobleClic(2, ColRepImm::RmS);
    dobleClic(2, ColRepImm::RmP);   // 0: nada
    dobleClic(2, ColRepImm::SimS);  // saldo: nada
    dobleClic(5, ColRepImm::AnV);   // M02: ajuste negativo de V
    // The fields are list, source, program, supply id, month and code. Source 0 stands for the
    // total column, 1 for S and 3 for V; the month is 1 in the three because the report is
    // January's. The zero quantity and the opening balance leave no entry.
    EXPECT_EQ(documentosPedidos,
              QStringList({"ListaEntradasPorSuministroMes|0|0|1|1|M01", "ListaEntradasPorSuministroMes|1|0|1|1|M01",
                           "ListaNegativosPorSuministroMes|3|0|3|1|M02"}));
    EXPECT_EQ(DescripcionSuministroLista, "AMOXICILINA FORTE, TAB, 1 mg");

    // En el IMMA-F del programa, la fuente 2 y el programa del informe; nunca la fila de totales.
    Clic(cancelar);
    documentosPedidos.clear();
    Clic(cancelar);
    Abrir("QumAlmRepImf");
    Elegir(1, NombreFuenteP);
    Clic(chkOpt);
    // Row 2 is M02, the second and last line of the program's report, with 3 received; row 3
    // exists because Valorizado was ticked.
    dobleClic(2, ColRepImf::Rm);
    dobleClic(3, ColRepImf::Rm);  // la fila de totales
    EXPECT_EQ(documentosPedidos, QStringList({"ListaEntradasPorSuministroMes|2|4|3|1|M02"}));
    RegistrarVentana("OtrLisDoc", anterior);
}

TEST_F(VisorAlmacen, ElDobleClicAbreLaListaVerdaderaConLasEntradasDelMes)
{
    // Receipt 9, with document F-9, brings 5 of M01 from source 1 in January, the same 5 that the
    // saved report shows as received. Both rows go into the database in one transaction.
    Transaccion transaccion(bd());
    bd().Ejecutar("INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (9, 0, 0, 'F-9', 0)");
    InsertarFila(bd(), "TblMovimiento",
                 {{"MovId", 1},
                  {"MvsId", 10},
                  {"SelId", 1},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"EntId", 9},
                  {"PosId", 0},
                  {"SalId", 0},
                  {"NegId", 0},
                  {"MovEnt", 5},
                  {"MovPos", 0},
                  {"MovSal", 0},
                  {"MovNeg", 0},
                  {"MovSdo", 5},
                  {"MovCos", "1.5"},
                  {"MovVal", "7.5"},
                  {"LotId", 0},
                  {"MovRec", 0},
                  {"MovFch", "2026-01-10"},
                  {"UsuId", 0}});
    transaccion.Confirmar();
    Abrir("QumAlmRepImm");
    Elegir(3);
    QStringList visto;
    // The handler works on the real list when it appears; its parameter hides the fixture's member
    // of the same name. Reading from row 1 skips the heading, and the last row, with no document,
    // carries the total of 5.
    AlMostrarse<FrmOtrLisDoc> lista([&](FrmOtrLisDoc* ventana) {
        visto << ventana->findChild<QLineEdit*>("TxtCod")->text();
        auto* grilla = ventana->findChild<Grilla*>("VfxLis");
        for (int f = 1; f < grilla->Filas(); ++f) visto << grilla->Texto(f, 2) + "|" + grilla->Texto(f, 3);
    });
    rep->FijarFila(2);
    emit rep->cellDoubleClicked(2, ColRepImm::RmS);
    ProcesarInformes();
    EXPECT_TRUE(lista.Atendido());
    EXPECT_EQ(visto, QStringList({"M01", "F-9|5", "|5"}));
}

TEST_F(VisorAlmacen, LaAyudaDeLaCabeceraYDeLaGrilla)
{
    Abrir("QumAlmRepImf");
    Elegir(3, NombreFuenteS);
    emit cab->mouseMoved(0, 1);
    EXPECT_EQ(cab->toolTip(), "");
    emit cab->mouseMoved(1, 1);
    EXPECT_EQ(cab->toolTip(), NombreFuenteS);
    emit rep->mouseMoved(2, 3);
    EXPECT_EQ(rep->toolTip(), "AMOXICILINA, TAB, 1 mg, 1.50");
}

TEST_F(VisorAlmacen, ElMenuDeLaGrillaCuentaFilasYExplicaColoresYDobleClic)
{
    Abrir("QumAlmRepImm");
    Elegir(3);
    QStringList titulos;
    // Los títulos del menú y de sus submenús visibles.
    std::function<void(QMenu*)> leer = [&](QMenu* menu) {
        titulos << TitulosVisibles(menu);
        for (QAction* accion : menu->actions())
            if (accion->isVisible() && accion->menu()) leer(accion->menu());
    };
    AlAbrirMenuOpcion("", leer);
    emit rep->customContextMenuRequested(QPoint(5, 5));
    ProcesarInformes();
    const QString todo = titulos.join('|');
    // Five supplies without the heading, and below, one column fewer than the 28 the grid holds.
    EXPECT_TRUE(todo.contains("Número de Filas: 5")) << todo.toStdString();
    EXPECT_TRUE(todo.contains("Número de Columnas: 27")) << todo.toStdString();
    EXPECT_TRUE(todo.contains("Rojo: (Saldo Cero)")) << todo.toStdString();
    EXPECT_TRUE(todo.contains("RM-S, P, V, T")) << todo.toStdString();
    EXPECT_FALSE(todo.contains("Exportar")) << todo.toStdString();
}

// --- Impresión ------------------------------------------------------------------------

TEST_F(VisorAlmacen, ElIMMAImpresoLlevaLasMismasFilasQueLaGrillaBuscada)
{
    Abrir("QumAlmRepImm");
    Elegir(3);
    Buscar("Suministro", {"AMOX", "", ""});
    Clic(imprimir);
    ASSERT_EQ(servicios.ArchivosAbiertos().size(), 1);
    const QString ruta = servicios.ArchivosAbiertos().first();
    EXPECT_TRUE(QFileInfo(ruta).fileName().startsWith("QumAlmRepImm_"));
    LectorXlsx libro(ruta);
    ASSERT_TRUE(libro.Abierto());
    EXPECT_EQ(libro.Texto("V6"), "enero");
    // El mes va con su gestión: "enero" solo no dice de qué año es el informe.
    EXPECT_EQ(libro.Texto("T7"), "Gestión:");
    ASSERT_GT(GestionActual, 0);
    EXPECT_EQ(libro.Texto("V7"), QString::number(GestionActual));
    EXPECT_EQ(libro.Texto("V3"), "");
    EXPECT_EQ(libro.Texto("D5"), DepartamentoInstitucion);
    // Las 26 columnas caben en una hoja oficio apaisada y los nombres largos se ajustan a su celda.
    const QByteArray hoja = libro.Archivo("xl/worksheets/sheet1.xml");
    EXPECT_TRUE(hoja.contains("paperSize=\"5\"")) << hoja.toStdString();
    EXPECT_TRUE(libro.Formato("B12").ajustar);
    // The search left M01 and M02, and the same two fill rows 12 and 13. Z13 repeats the final
    // total of M02, 4.
    EXPECT_EQ(libro.Texto("A12"), "M01");
    EXPECT_EQ(libro.Texto("A13"), "M02");
    EXPECT_EQ(libro.Texto("Z13"), "4");
    EXPECT_FALSE(libro.TieneValor("A14"));
    EXPECT_EQ(libro.Texto("C17"), NombreDispensador);
    EXPECT_TRUE(libro.Protegida());
    EXPECT_EQ(ColorFondo(imprimir), kColorAmarillo);
    EXPECT_TRUE(ventana->isEnabled());
}

TEST_F(VisorAlmacen, ElIMMAFImpresoValorizadoLlevaLosTotalesDeLaFila)
{
    Abrir("QumAlmRepImf");
    Elegir(3, NombreFuenteV);
    Clic(imprimir);
    Clic(chkOpt);
    Clic(imprimir);
    ASSERT_EQ(servicios.ArchivosAbiertos().size(), 2);
    LectorXlsx simple(servicios.ArchivosAbiertos()[0]);
    EXPECT_TRUE(QFileInfo(servicios.ArchivosAbiertos()[0]).fileName().startsWith("QumAlmRepImf_"));
    EXPECT_EQ(simple.Texto("C5"), NombreFuenteV);
    EXPECT_EQ(simple.Texto("J9"), "enero");
    // Five supplies fill rows 15 to 19 here and 14 to 18 in the costed sheet, whose total comes
    // right after them in row 19.
    EXPECT_EQ(simple.Texto("A15"), "M03");
    EXPECT_EQ(simple.Texto("A19"), "M02");
    EXPECT_EQ(simple.Texto("C23"), NombreDispensador);  // C20 baja con las 5 filas

    LectorXlsx valorizado(servicios.ArchivosAbiertos()[1]);
    EXPECT_TRUE(QFileInfo(servicios.ArchivosAbiertos()[1]).fileName().startsWith("QumAlmRepImfVal_"));
    EXPECT_EQ(valorizado.Texto("D5"), NombreFuenteV);
    EXPECT_EQ(valorizado.Texto("O8"), "enero");
    EXPECT_EQ(valorizado.Texto("A14"), "M03");
    EXPECT_EQ(valorizado.Texto("A18"), "M02");
    EXPECT_EQ(valorizado.Texto("A19"), "COSTO TOTAL:");
    EXPECT_EQ(valorizado.Numero("F17"), 1.0);
    // R01 is the fourth supply, so it sits in row 14 + 3 = 17. These cells are read as numbers,
    // while the totals are compared as formatted text.
    EXPECT_EQ(valorizado.Numero("G17"), 1234.5);
    // Los totales de la fila 16 bajan a la 19 con las 5 filas.
    EXPECT_EQ(valorizado.Texto("G19"), "1,236.05");
    EXPECT_EQ(valorizado.Texto("Q19"), "1,236.05");
    EXPECT_EQ(PuntosRegistrados, "1");
}

TEST_F(VisorAlmacen, UnLibroQueNoSePuedeEscribirDaElAvisoDeSiempre)
{
    // A plain file takes the name of the output folder, so the workbook cannot be written. The
    // window must still come back enabled afterwards.
    EscribirArchivo("Exportados", "no es una carpeta");
    Abrir("QumAlmRepImm");
    Elegir(3);
    Clic(imprimir);
    EXPECT_EQ(servicios.UltimoTexto(),
              "No se puede imprimir este reporte, por que su computadora no tiene instalado Microsoft Office Excel.");
    EXPECT_TRUE(servicios.ArchivosAbiertos().isEmpty());
    EXPECT_TRUE(ventana->isEnabled());
}

// --- Desde el menú y con F5 -------------------------------------------------------------

class VisorEnMenu : public VisorAlmacen {
protected:
    // The stage is stored and loaded before the main window is built, and the profile is applied
    // last, once there are menus to apply it to.
    VisorEnMenu()
    {
        RegistrarEtapa(9);
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
        mdi->AplicarPerfilMenu();
    }
    // Derived destructors run first, so the main window goes, and any viewer still inside it,
    // before the base class looks at ventana; by then the QPointer is null and there is nothing
    // left to delete.
    ~VisorEnMenu() override
    {
        mdi.reset();
        ProcesarInformes();
    }
    void RegistrarEtapa(int etapa)
    {
        EscribirBase(bd(), "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, ?, '2026-12-01')", {etapa});
        CargarEtapa();
    }
    std::unique_ptr<FrmMdi> mdi;
};

TEST_F(VisorEnMenu, SeAbreDesdeSuMenuYCancelarAplicaElPerfil)
{
    ASSERT_TRUE(mdi->EjecutarEntrada("MnuQumAlmRepImm"));
    ventana = mdi->findChild<FrmQumAlmRep*>();
    ASSERT_FALSE(ventana.isNull());
    TomarControles();
    EXPECT_EQ(VentanaActual, "QumAlmRepImm");
    Elegir(1);
    EXPECT_EQ(cab->Texto(0, 1), "marzo");
    Clic(cancelar);
    // The first click emptied the window and this one closes it, which gives the menus back.
    Clic(cancelar);
    ProcesarInformes();
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_TRUE(mdi->EntradaAlcanzable("MnuQumAlmRepImf"));
}

TEST_F(VisorEnMenu, AbiertoConF5SuPrimerCancelarDevuelveLaVentanaSinAplicarElPerfil)
{
    // La ventana del IMMA está abierta y los menús apagados.
    Desactivar();
    VentanaActual = "QumAlmImm";
    ventana = qobject_cast<FrmQumAlmRep*>(mdi->MostrarVentana("QumAlmRepImm"));
    ASSERT_FALSE(ventana.isNull());
    TomarControles();
    // Plays the part of F5 in the report window: the flag is raised and the report is handed over
    // by id, month and name, without passing through the list.
    ImpresionDirecta = true;
    ventana->CargarImm(1, 1, "enero");
    EXPECT_EQ(VentanaActual, "QumAlmRepImm");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Almacén > Reportes > IMM de Almacén (IMMA)");
    EXPECT_EQ(rep->Filas(), 6);

    // One click is enough here, where a viewer opened from the menu needs two.
    Clic(cancelar);
    ProcesarInformes();
    EXPECT_TRUE(ventana.isNull());
    EXPECT_FALSE(ImpresionDirecta);
    EXPECT_EQ(VentanaActual, "QumAlmImm");
    // Still out of reach, because the menus were switched off at the start and closing this way
    // must not turn them on while the report window is the current one.
    EXPECT_FALSE(mdi->EntradaAlcanzable("MnuQumAlmRepImm"));
}

}  // namespace
