/*
 * Drives both ends of a distribution file through the real windows: the report that exports it and
 * the warehouse entry that imports it. The helpers queue the simulated user's file choice, menu
 * option and answers before the click that needs them, then the tests check messages, controls and
 * database rows. One pointer, vista, holds the window in use, so a test must show the report or
 * open the entry before using the controls. Locale, institution code and rejected lines are varied
 * around that same path.
 */
#include "PruebaArchivoDistribucionApoyo.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresEtapa.h"
#include "shell/FrmMdi.h"
#include "support/ArchivosHostiles.h"
#include "support/LocaleCambiado.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/ArchivoDistribucion.h"
#include "warehouse/widgets/FrmAlmEnt.h"
#include "warehouse/widgets/FrmDisRep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Las dos puntas del archivo como las maneja el usuario: la ventana del reporte de la
// distribución que lo exporta y la entrada del almacén que lo lee.
class VentanasArchivo : public ArchivoDistribucionPrueba, protected ManejoDocumento {
protected:
    // Follows vista, which MostrarDistribucion8 points at the report and AbrirEntrada at the
    // entry.
    QWidget* Vista() const override { return vista.data(); }
    template <class T = QLineEdit>
    T* En(const char* nombre) const
    {
        // A wrong name is reported as a test failure that shows the name, since findChild itself
        // just returns null.
        T* control = vista->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }

    // --- El reporte de la distribución 8, mostrado desde la lista.
    void MostrarDistribucion8()
    {
        vista = AbrirVentana();
        ASSERT_NE(vista.data(), nullptr);
        qobject_cast<FrmDisRep*>(vista.data())
            ->CargarDistribucion(8, "8", "SUMI", "ITS", "P.S. ÑUÑOA", "MARÍA QUISPE ", "05/03/2026", 0);
        ProcesarEventos();
    }
    // "&Imprimir" > "Archivo de Distribución", con el archivo que elige el diálogo.
    void ExportarArchivo(const QString& ruta, std::initializer_list<bool> respuestas = {})
    {
        // File, answers and menu option are all set up before the click, because the menu and
        // dialogs run while the click is being handled.
        servicios.Limpiar();
        servicios.ElegirArchivos({ruta});
        servicios.Responder(respuestas);
        AlAbrirMenuOpcion("Archivo de Distribución");
        Clic("CmdImprimir");
        QApplication::setActiveWindow(mdi.get());
        ProcesarEventos();
        // A menu that never opened or an answer nobody asked for means the export took another
        // path, so both counts must end at zero.
        EXPECT_EQ(MenusSinAbrir(), 0);
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    }

    // --- La entrada del almacén.
    void AbrirEntrada()
    {
        // The main window is created once and reused if the test already has it.
        if (!mdi) AbrirPrincipal();
        ASSERT_TRUE(mdi->EjecutarEntrada("MnuAlmEnt"));
        vista = mdi->findChild<FrmAlmEnt*>();
        ASSERT_NE(vista.data(), nullptr);
        QApplication::setActiveWindow(mdi.get());
        ProcesarEventos();
    }
    // Gives null while vista is empty or holds the report, which lets a test ask whether the entry
    // is open yet.
    FrmAlmEnt* Entrada() const { return qobject_cast<FrmAlmEnt*>(vista.data()); }
    Grilla* Grid() const { return En<Grilla>("VfxEnt"); }
    // "&Nuevo" > "Archivo de Distribución" con el archivo que elige el diálogo.
    void NuevoDesdeArchivo(const QString& ruta)
    {
        servicios.Limpiar();
        servicios.ElegirArchivos({ruta});
        AlAbrirMenuOpcion("Archivo de Distribución");
        Clic("CmdNuevo");
        QApplication::setActiveWindow(mdi.get());
        ProcesarEventos();
    }
    QStringList Linea(int fila, std::initializer_list<int> columnas) const
    {
        // Takes the chosen columns in the order given, so a row can be compared as one joined
        // string.
        QStringList celdas;
        for (int c : columnas) celdas << Grid()->Texto(fila, c);
        return celdas;
    }
    // The text is appended to the query as it stands, so it may carry a condition too, as in
    // "TblEntradas WHERE EntId > 0".
    static int Contar(const char* tabla) { return bd().Valor(std::string("SELECT count(*) FROM ") + tabla).toInt(); }

    // QPointer turns null when the widget is destroyed, so isNull tells whether the window was
    // really closed.
    QPointer<QWidget> vista;
};

// The search narrows what the grid shows, not what is exported. The file is read back to prove it
// holds the four lines while the grid showed one.
TEST_F(VentanasArchivo, ElReporteExportaTodasLasLineasAunqueLaBusquedaLasAcorteYQuedaSoloConCancelar)
{
    GuardarDistribucion8();
    MostrarDistribucion8();
    Buscar("Código", {"m-002"});
    // Row 0 is the heading, so two rows mean a single match.
    ASSERT_EQ(Lineas()->Filas(), 2);

    ExportarArchivo(Ruta("envio.dis"));
    EXPECT_EQ(servicios.TitulosDialogos(), QStringList{"Exportar Archivo de Distribución (*.dis)"});
    EXPECT_EQ(servicios.Textos(), QStringList{"El archivo de distribución se exporto correctamente."});
    DatosDistribucion leido;
    ASSERT_TRUE(LeerArchivoDistribucion(Ruta("envio.dis"), "20102", leido));
    EXPECT_EQ(leido.lineas.size(), 4u);
    // La ventana muestra todas las líneas, gris, y la búsqueda conserva su texto.
    EXPECT_EQ(Lineas()->Filas(), 5);
    // The total covers the four lines again: 6.00 + 21.25 + 2000.00 + 0.75.
    EXPECT_EQ(Caja("TxtTot")->text(), "2,028.00");
    EXPECT_EQ(Caja("TxtBus")->text(), "M-002");
    EXPECT_FALSE(Caja("TxtBus")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>("ChkBus")->isEnabled());
    EXPECT_FALSE(Lineas()->isEnabled());
    EXPECT_EQ(ColorFondo(Caja("TxtNro")), kColorSombraBoton);
    for (const char* boton : {"CmdImprimir", "CmdNuevo", "CmdBuscar"}) EXPECT_FALSE(Boton(boton)->isEnabled()) << boton;
    EXPECT_TRUE(Boton("CmdCancelar")->hasFocus());
    EXPECT_EQ(ColorFondo(Boton("CmdCancelar")), kColorAmarillo);

    // El primer "&Cancelar" vacía la ventana y deja "&Nuevo"; no la cierra.
    Clic("CmdCancelar");
    ASSERT_FALSE(vista.isNull());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(Caja("TxtNro")->text(), "");
}

// An empty path stands for a cancelled dialog, which leaves no message and returns the focus to
// the print button.
TEST_F(VentanasArchivo, CancelarONoReemplazarDejanElReporteComoEstaba)
{
    GuardarDistribucion8();
    MostrarDistribucion8();
    ExportarArchivo("");
    EXPECT_TRUE(Boton("CmdImprimir")->hasFocus());
    EXPECT_EQ(ColorFondo(Boton("CmdImprimir")), kColorAmarillo);
    EXPECT_TRUE(servicios.Mensajes().empty());

    // The file must exist beforehand so that the export asks about replacing it. The answer is no,
    // and reading the old content back proves nothing was written over it.
    EscribirArchivo("envio.dis", "el anterior");
    ExportarArchivo(Ruta("envio.dis"), {false});
    EXPECT_EQ(servicios.Mensajes().size(), 1u);
    QFile anterior(Ruta("envio.dis"));
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), "el anterior");
    for (const char* boton : {"CmdImprimir", "CmdCancelar"}) EXPECT_TRUE(Boton(boton)->isEnabled()) << boton;
    EXPECT_TRUE(Lineas()->isEnabled());
    EXPECT_EQ(ColorFondo(Caja("TxtNro")), kColorBlanco);
}

// Goes the whole way: export, change the receiving database, import, save, and import the same
// file again.
TEST_F(VentanasArchivo, LaEntradaLeeElArchivoDeOtraInstalacionYSeGuarda)
{
    GuardarDistribucion8();
    Exportar(8, Ruta("envio.dis"));
    // La institución que recibe: su código es el del punto; su zinc tiene otro código y su
    // jeringa un costo valorado más alto que el del archivo.
    SerInstitucion("20102");
    // Changed after the export, so the file still carries the old code. The line must nevertheless
    // find its item and show the local code N-777.
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCod = 'N-777' WHERE SelId = 4");
    // The file brings 1000.00 for this item. Saving must leave the higher 1500 in place, as
    // checked at the end.
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '1500' WHERE SelId = 3");
    EtapaActual = 8;
    AbrirEntrada();
    NuevoDesdeArchivo(Ruta("envio.dis"));
    EXPECT_EQ(servicios.TitulosDialogos(), QStringList{"Abrir Archivo de Distribución"});
    EXPECT_TRUE(servicios.Mensajes().empty()) << servicios.UltimoTexto().toStdString();

    EXPECT_EQ(En("TxtDoc")->text(), "8");
    EXPECT_EQ(En("TxtNro")->text(), "1");
    EXPECT_EQ(En<QComboBox>("CboFin")->currentText(), "SUMI");
    EXPECT_EQ(En<QComboBox>("CboPrg")->currentText(), "ITS");
    EXPECT_EQ(En<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 3, 10));
    EXPECT_EQ(En("TxtObs")->text(), "");
    ASSERT_EQ(Grid()->Filas(), 5);
    // Rows are expected as items 2, 1, 3, 4, although the distribution was saved as 4, 3, 1, 2.
    // The amount is quantity by cost, for example 10 x 2.125 = 21.25.
    const QStringList esperadas = {"2|M-001|AMOXICILINA, CAPSULA, 500 mg|L-100|31/03/2027|4|1.50|6.00|1",
                                   "1|M-002|PARACETAMOL, TABLETA, 500 mg|L-200|30/06/2027|10|2.125|21.25|1",
                                   "3|I-001|JERINGA, DESCARTABLE, 5 ml|X_9|28/02/2028|2|1,000.00|2,000.00|0",
                                   "4|N-777|ZINC, JARABE, 20 mg|L-300|31/10/2027|3|0.25|0.75|0"};
    for (int fila = 1; fila <= 4; ++fila) {
        EXPECT_EQ(Linea(fila, {0, 1, 2, 3, 6, 7, 8, 9, 10}).join('|'), esperadas[fila - 1]);
        // Column 10 decides the background of the name cell: rows 1 and 2 hold 1 and are coloured,
        // rows 3 and 4 hold 0 and expect no colour.
        const bool azul = Grid()->Texto(fila, 10) == "1";
        EXPECT_EQ(Grid()->ColorFondoCelda(fila, 2), azul ? 0xC07000u : 0u) << fila;
    }
    EXPECT_EQ(En("TxtTot")->text(), "2,028.00");
    EXPECT_TRUE(Boton("CmdProveedor")->hasFocus());
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());

    // The import leaves the focus on the supplier button, so supplier and representative are
    // loaded here before accepting.
    Entrada()->CargarProveedor(1, "DROGUERÍA ÑANDÚ", 1);
    Entrada()->CargarRepresentante(2, "MARÍA QUISPE", 1);
    servicios.Limpiar();
    servicios.Responder({true, true});
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "La entrada Nº Doc: 8 se guardó correctamente.");
    EXPECT_EQ(bd().Valor("SELECT EntDoc FROM TblEntradas WHERE EntId = 1").toString(), "8");
    // Source 2 and programme 4 come from the file's header and must reach the movement of each of
    // the four lines.
    EXPECT_EQ(bd().Valor("SELECT count(*) FROM TblMovimiento WHERE EntId = 1 AND FinId = 2 AND PrgId = 4").toInt(), 4);
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), "2.125");
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 3").toString(), "1500");

    // El mismo archivo otra vez duplicaría lo recibido: se pregunta, y No deja la entrada guardada.
    servicios.Responder({false});
    NuevoDesdeArchivo(Ruta("envio.dis"));
    EXPECT_EQ(servicios.Textos(), QStringList{"La distribución Nº Doc: 8 ya se registró en la entrada Nº 1.\n¿Desea "
                                              "registrarla otra vez?"});
    EXPECT_EQ(En("TxtNro")->text(), "1");
    EXPECT_EQ(ColorFondo(En("TxtDoc")), kColorCeleste);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    // Still one entry, so answering no added nothing.
    EXPECT_EQ(Contar("TblEntradas WHERE EntId > 0"), 1);
}

// Un archivo escrito en una instalación con un locale se lee en otra con el otro: lleva lo
// mismo escrito en cualquiera de los dos, y cada costo e importe es el mismo al leerlo.
TEST_F(VentanasArchivo, LasCifrasDelArchivoNoDependenDelLocaleDeQuienLoEscribeNiDeQuienLoLee)
{
    // Costs with differing decimals expose a misread separator or a changed rounding: 2 x 2.34567
    // = 4.69134 shows as 4.69, and 10 x 0.045 as 0.45.
    Distribucion({.id = 8,
                  .parte = 2,
                  .representante = 2,
                  .fuente = 2,
                  .programa = 4,
                  .lineas = {{2, 1, 4, "0.75"}, {1, 2, 10, "0.045"}, {3, 3, 2, "2.34567"}, {4, 4, 3, "1234.5"}}});
    SerInstitucion("20102");
    std::map<std::string, QStringList> contenidos;
    const std::pair<const char*, const char*> pares[] = {{"C.UTF-8", "es_BO.UTF-8"}, {"es_BO.UTF-8", "C.UTF-8"}};
    for (const auto& [escribe, lee] : pares) {
        SCOPED_TRACE(std::string(escribe) + " > " + lee);
        const QString ruta = Ruta(QString("envio-%1.dis").arg(escribe));
        {
            // Lives just inside this block, so the writing locale is gone before the reading one
            // is set.
            const LocaleCambiado cambiado(escribe);
            Exportar(8, ruta);
        }
        contenidos[escribe] = HuellaTablas(ruta);
        const LocaleCambiado cambiado(lee);
        EtapaActual = 8;
        // The second turn reuses the entry window, which the cancel at the end of the first turn
        // leaves ready for a new file.
        if (!Entrada()) AbrirEntrada();
        NuevoDesdeArchivo(ruta);
        ASSERT_EQ(Grid()->Filas(), 5);
        QStringList lineas;
        for (int fila = 1; fila <= 4; ++fila) lineas << Linea(fila, {1, 7, 8, 9}).join('|');
        EXPECT_EQ(lineas, (QStringList{"M-001|4|0.75|3.00", "M-002|10|0.045|0.45", "I-001|2|2.34567|4.69",
                                       "N-001|3|1,234.50|3,703.50"}));
        // 3.00 + 0.45 + 4.69 + 3703.50 = 3711.64.
        EXPECT_EQ(En("TxtTot")->text(), "3,711.64");
        servicios.Responder({true});
        Clic("CmdCancelar");
    }
    // Compares table contents rather than file bytes.
    EXPECT_EQ(contenidos["C.UTF-8"], contenidos["es_BO.UTF-8"]);
}

// The receiving institution is 20101 and the distribution goes to 20102, so the reader must refuse
// it.
TEST_F(VentanasArchivo, UnArchivoRechazadoOUnDialogoCanceladoNoCambianLaVentana)
{
    SerInstitucion("20101");
    GuardarDistribucion8();
    Exportar(8, Ruta("envio.dis"));
    EtapaActual = 8;
    AbrirEntrada();
    // Counted after the distribution is saved, so a later difference could come only from the
    // import.
    const int movimientos = Contar("TblMovimiento");

    NuevoDesdeArchivo("");
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());

    NuevoDesdeArchivo(Ruta("envio.dis"));
    EXPECT_EQ(servicios.Textos(),
              QStringList{"El archivo de distribución no esta destinado a esta institución de salud.\n(envio.dis)."});
    EXPECT_EQ(En("TxtNro")->text(), "");
    EXPECT_EQ(En("TxtDoc")->text(), "");
    // At most the heading row may remain.
    EXPECT_LE(Grid()->Filas(), 1);
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(En("TxtDoc")), kColorSombraBoton);
    EXPECT_EQ(Contar("TblMovimiento"), movimientos);
}

TEST_F(VentanasArchivo, LasLineasSinSuministroSeNombranYNoEntran)
{
    SerInstitucion("20102");
    // Fields not named keep the defaults of LineaPrueba. The middle line is thus the usual M-002
    // with another lot, placed between two that match nothing, so skipping must work on both sides
    // of it.
    EscribirArchivoPrueba(Ruta("envio.dis"), CabeceraPrueba{.observacion = "LLEGA EN DOS CAJAS"},
                          {LineaPrueba{.codigo = "M-404", .nombre = "FALTANTE"}, LineaPrueba{.lote = "L-1"},
                           LineaPrueba{.codigo = "M-405", .clase = 7, .nombre = "OTRA CLASE"}});
    EtapaActual = 8;
    AbrirEntrada();
    NuevoDesdeArchivo(Ruta("envio.dis"));
    EXPECT_EQ(servicios.Textos(),
              QStringList{"Los siguientes suministros del archivo no están en la selección y no se cargaron:\n"
                          "M-404 - FALTANTE, TABLETA, 500 mg\nM-405 - OTRA CLASE, TABLETA, 500 mg"});
    ASSERT_EQ(Grid()->Filas(), 2);
    EXPECT_EQ(Grid()->Texto(1, 3), "L-1");
    EXPECT_EQ(En("TxtObs")->text(), "LLEGA EN DOS CAJAS");
    // The one loaded line gives 5 x 1.50 = 7.50; the skipped ones add nothing.
    EXPECT_EQ(En("TxtTot")->text(), "7.50");
}

// Reading accepts these files; the refusal comes on accepting the entry, with the faulty line
// brought into the editor so the user can correct it.
TEST_F(VentanasArchivo, UnaLineaDelArchivoQueElEditorRechazariaSeTomaEnElYNadaSeGuarda)
{
    struct Caso {
        const char* nombre;
        LineaPrueba mala;
        const char* mensaje;
    };
    // Each case spoils one value of an otherwise valid line. The repeated lot is wrong only
    // because the good line before it also uses L-1.
    const Caso casos[] = {
        {.nombre = "cantidad cero", .mala = {.lote = "L-2", .cantidad = 0}, .mensaje = "Registrar la cantidad."},
        {.nombre = "vencida",
         .mala = {.lote = "L-2", .vencimiento = "2026-02-28"},
         .mensaje = "La fecha de vencimiento esta expirada."},
        {.nombre = "costo con cero adelante",
         .mala = {.lote = "L-2", .costo = "01.5"},
         .mensaje = "El costo registrado es incorrecto.\n(No puede registrar el (0) al comienzo del número sin "
                    "registrar el punto decimal despues de este).\n\nNOTA:\nSi desea registrar costo (0), por favor "
                    "registre (0.0)."},
        {.nombre = "lote repetido", .mala = {.lote = "L-1"}, .mensaje = "El Nº de lote (L-1) ya fue registrado."},
        {.nombre = "marca que no es SI ni NO",
         .mala = {.lote = "L-2", .generico = "XX"},
         .mensaje = "Seleccionar si el suministro es genérico."},
    };
    SerInstitucion("20102");
    EtapaActual = 8;
    AbrirEntrada();
    const int entradas = Contar("TblEntradas");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The pointer difference is the index of the case, giving names from caso-0.dis to
        // caso-4.dis.
        const QString ruta = Ruta(QString("caso-%1.dis").arg(&caso - casos));
        EscribirArchivoPrueba(ruta, CabeceraPrueba{}, {LineaPrueba{.lote = "L-1"}, caso.mala});
        // From the second case on, the refused entry is still open and blocks a new one, so it is
        // cancelled first.
        if (!Boton("CmdNuevo")->isEnabled()) {
            servicios.Responder({true});
            Clic("CmdCancelar");
        }
        NuevoDesdeArchivo(ruta);
        // With supplier and representative filled in, the line is what is left to refuse.
        Entrada()->CargarProveedor(1, "DROGUERÍA ÑANDÚ", 1);
        Entrada()->CargarRepresentante(2, "MARÍA QUISPE", 1);
        servicios.Limpiar();
        Clic("CmdAceptar");
        EXPECT_EQ(servicios.Textos(), QStringList{caso.mensaje});
        // The good line is row 1 and the bad one row 2, so stopping at 2 shows the first passed.
        EXPECT_EQ(Grid()->Fila(), 2);
        EXPECT_EQ(En("TxtLot")->text(), caso.mala.lote.toString());
        EXPECT_TRUE(En("TxtLot")->isEnabled());
        EXPECT_EQ(Contar("TblEntradas"), entradas);
    }
}

}  // namespace
