/*
 * Drives the movement cube window through its menu, filters and buttons and checks what the pivot
 * view and the exported workbook contain. The fixture adds one classification to the shared
 * ledger; Generar then walks the window from menu to generated cube, and TotalCantidad reads the
 * figure that the tests compare before and after filtering, moving fields or exporting. The window
 * goes from idle to filtering, then to generated and finally to exported, and what Cancelar does
 * depends on that state. File dialogs and messages go through the simulated services, so replies
 * must be queued before the click that needs them.
 */
#include "ApoyoAnalisisExistencias.h"
#include "ApoyoCuboMovimientos.h"

#include "database/Filas.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shell/FrmMdi.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/LibroCubo.h"
#include "warehouse/widgets/VistaCubo.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>

namespace {

// El cubo abierto desde el menú del almacén, con el libro de LibroCuboMovimientos y una
// clasificación de suministros que sólo tiene a S-2.
class CuboVentana : public LibroCuboMovimientos<AnalisisExistencias> {
protected:
    // Supply 22 is the sole member of classification 1. The SEG cases rest on it: the negative
    // adjustment still totals 2, while the positive one has no movements left.
    CuboVentana()
    {
        // The two rows go in together and are there once Confirmar has run, before a test opens
        // the window and fills its classification list.
        Transaccion transaccion(bd());
        InsertarFila(bd(), "TblClasificaciones",
                     {{"ClaId", 1}, {"ClaTip", 1}, {"ClaNom", "SEGUNDO"}, {"ClaSgs", "SEG"}});
        InsertarFila(bd(), "TblClasificacion", {{"ClaId", 1}, {"SelId", 22}, {"PreId", 0}, {"EstCod", "0"}});
        transaccion.Confirmar();
    }

    VistaCubo* Cubo() const { return Control<VistaCubo>("CubRep"); }
    // El "Total General" de la cantidad; vacío sin movimientos.
    QString TotalCantidad() const
    {
        // The grand total is the last row, and its last two columns are quantity and value. That
        // is why this reads Columnas() - 2, while the test that moves fields reads Columnas() - 1
        // for the value.
        const ModeloCubo& cubo = Cubo()->Cubo();
        return cubo.Celda(cubo.Filas() - 1, cubo.Columnas() - 2).texto;
    }
    // Abre la ventana, elige los filtros (vacío: no elige) y genera.
    void Generar(const QString& fuente, const QString& programa, const QString& movimiento, const QString& tipo = {},
                 const QString& clasificacion = {})
    {
        // The order matters. The filters are disabled until CmdNuevo, the programme list is
        // enabled by the source "Programa", and the type list is filled by the kind of movement,
        // so each choice must follow the one it depends on.
        AbrirMenu("MnuAlmCubMov");
        Clic("CmdNuevo");
        if (!fuente.isEmpty()) Elegir("CboFin", fuente);
        if (!programa.isEmpty()) Elegir("CboPrg", programa);
        if (!movimiento.isEmpty()) Elegir("CboMov", movimiento);
        if (!tipo.isEmpty()) Elegir("CboTip", tipo);
        if (!clasificacion.isEmpty()) Elegir("CboCla", clasificacion);
        Clic("CmdGenerar");
    }
    // El centro de la celda del cubo en su área de dibujo.
    QPoint Centro(int fila, int columna) const
    {
        // visualRect gives viewport coordinates, so the mouse and drag events that use this point
        // have to be sent to the viewport and not to the view itself.
        return Cubo()->visualRect(Cubo()->model()->index(fila, columna)).center();
    }
};

// One row of the table below: the filters to choose, in the order Generar takes them, and the text
// expected in the grand total of the quantity.
struct CasoCubo {
    const char* fuente;
    const char* programa;
    const char* movimiento;
    const char* tipo;
    const char* clasificacion;
    const char* total;
};

TEST_F(CuboVentana, GeneraCadaClaseConSuFuenteTipoYClasificacion)
{
    AbrirMenu("MnuAlmCubMov");
    EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Cubo Dinamico > Movimiento de Suministros");
    for (const char* filtro : {"CboFin", "CboPrg", "CboMov", "CboTip", "CboCla"})
        EXPECT_FALSE(Combo(filtro)->isEnabled()) << filtro;
    EXPECT_FALSE(Boton("CmdGenerar")->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(Cubo()->isVisible());
    Clic("CmdNuevo");
    EXPECT_TRUE(Cubo()->isVisible());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    QStringList clases;
    for (int i = 0; i < Combo("CboMov")->count(); ++i) clases << Combo("CboMov")->itemText(i);
    EXPECT_EQ(clases, QStringList({"Entrada", "Ajuste Positivo", "Distribución", "Ajuste Negativo"}));
    // Two cancels are needed: the first leaves the filters and goes back to idle, the second
    // closes the window, so that the loop below can open it afresh from the menu.
    Clic("CmdCancelar");
    Clic("CmdCancelar");

    // The rows differ by one filter at a time where possible. For "Seguro" and "Ajuste Positivo",
    // the type "Inventario Físico Inicial" gives 5 and "Corrección de Lotes" gives nothing, which
    // shows that the type really narrows the result.
    const CasoCubo casos[] = {
        {"Seguro", "", "Entrada", "", "", "160"},
        {"Programa", "P1", "Entrada", "", "", "40"},
        {"Programa", "P2", "Entrada", "", "", ""},
        {"Venta", "", "Ajuste Positivo", "", "", "7"},
        {"Seguro", "", "Ajuste Positivo", "Inventario Físico Inicial", "", "5"},
        {"Seguro", "", "Ajuste Positivo", "Corrección de Lotes", "", ""},
        {"Seguro", "", "Distribución", "", "", "30"},
        {"Seguro", "", "Ajuste Negativo", "Corrección de Lotes", "", "2"},
        {"Seguro", "", "Ajuste Negativo", "", "SEG", "2"},
        {"Seguro", "", "Ajuste Positivo", "", "SEG", ""},
    };
    for (const CasoCubo& caso : casos) {
        SCOPED_TRACE(std::string(caso.fuente) + " " + caso.programa + " " + caso.movimiento + " " + caso.tipo + " " +
                     caso.clasificacion);
        Generar(caso.fuente, caso.programa, caso.movimiento, caso.tipo, caso.clasificacion);
        EXPECT_EQ(TotalCantidad(), caso.total);
        // Printing is enabled even for the combinations without movements: an empty cube still
        // counts as generated.
        EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
        EXPECT_FALSE(Combo("CboFin")->isEnabled());
        EXPECT_FALSE(Control<Grilla>("VfxCub")->isVisible());
        // Después de generar, Cancelar cierra la ventana.
        Clic("CmdCancelar");
        EXPECT_EQ(mdi->findChild<QWidget*>("FrmAlmCubMov"), nullptr);
    }
}

// The missing filters are reported one at a time, in the order source, programme, movement. The
// programme is asked for while the source is "Programa"; the type and the classification never
// stop the generation.
TEST_F(CuboVentana, FaltaElegirAvisaYLasListasSeEncadenan)
{
    AbrirMenu("MnuAlmCubMov");
    Clic("CmdNuevo");
    Clic("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar la fuente de reposición.");
    EXPECT_EQ(ColorFondo(Combo("CboFin")), kColorAmarillo);
    Elegir("CboFin", "Programa");
    EXPECT_TRUE(Combo("CboPrg")->isEnabled());
    Clic("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar el programa de salud.");
    Elegir("CboPrg", "P1");
    Clic("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar el tipo de movimiento.");
    // Otra fuente quita el programa; las entradas no tienen tipo y los ajustes lo ofrecen vacío.
    Elegir("CboFin", "Venta");
    EXPECT_FALSE(Combo("CboPrg")->isEnabled());
    EXPECT_EQ(Combo("CboPrg")->currentIndex(), -1);
    Elegir("CboMov", "Ajuste Negativo");
    EXPECT_TRUE(Combo("CboTip")->isEnabled());
    // The blank item closes the list, so a type already chosen can be taken back without starting
    // over.
    EXPECT_EQ(Combo("CboTip")->itemText(Combo("CboTip")->count() - 1), "");
    Elegir("CboMov", "Entrada");
    EXPECT_FALSE(Combo("CboTip")->isEnabled());
    EXPECT_EQ(Combo("CboTip")->count(), 0);
    // La clasificación marca sus suministros al elegirla.
    Elegir("CboCla", "SEG");
    // Choosing the classification writes its mark to TblSeleccion straight away, before anything
    // is generated.
    EXPECT_EQ(Entero("SELECT count(*) FROM TblSeleccion WHERE SelCla = 1 AND SelId = 22"), 1);
    Clic("CmdCancelar");
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Cubo()->isVisible());
    EXPECT_EQ(Combo("CboFin")->count(), 0);
    Clic("CmdCancelar");
    EXPECT_EQ(mdi->findChild<QWidget*>("FrmAlmCubMov"), nullptr);
}

TEST_F(CuboVentana, UnCampoSeMueveConSuMenuOArrastradoYLosTotalesNoCambian)
{
    Generar("Seguro", "", "Entrada");
    ASSERT_EQ(TotalCantidad(), "160");
    // Taken before any field moves. Pivoting only regroups the same movements, so both this value
    // and the quantity of 160 must come out the same after every move.
    const QString totalValor = Cubo()->Cubo().Celda(Cubo()->Cubo().Filas() - 1, Cubo()->Cubo().Columnas() - 1).texto;
    // El menú del nombre "Año" lo lleva a las filas.
    AlAbrirMenuOpcion("Mover a las filas");
    // The signal is emitted by hand at the cell that holds "Año". The menu option has to be set
    // beforehand, because the menu opens while the signal is being handled.
    emit Cubo()->customContextMenuRequested(Centro(0, 0));
    ProcesarAnalisis();
    // The menu adds the field at the end of the rows, behind "Suministros"; the drop further down
    // inserts it in front of the name it lands on.
    EXPECT_EQ(Cubo()->Cubo().CamposFilas(), std::vector<int>({kCuboSuministros, kCuboAnio}));
    EXPECT_EQ(TotalCantidad(), "160");
    // "Mes" soltado sobre el nombre "Suministros" va a las filas, delante de él.
    const ModeloCubo& cubo = Cubo()->Cubo();
    // The names of the row fields sit in the last heading row. Each column field that leaves makes
    // the heading shorter, so this is worked out after "Año" has moved.
    const int filaNombres = cubo.FilasEncabezado() - 1;
    QMimeData datos;
    datos.setData(VistaCubo::kTipoCampoArrastrado, QByteArray::number(kCuboMes));
    // Como en un arrastre: primero entra sobre la vista y después se suelta.
    QDragEnterEvent entrar(Centro(filaNombres, 0), Qt::MoveAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Cubo()->viewport(), &entrar);
    EXPECT_TRUE(entrar.isAccepted());
    QDropEvent soltar(Centro(filaNombres, 0), Qt::MoveAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Cubo()->viewport(), &soltar);
    ProcesarAnalisis();
    EXPECT_EQ(Cubo()->Cubo().CamposFilas(), std::vector<int>({kCuboMes, kCuboSuministros, kCuboAnio}));
    EXPECT_EQ(Cubo()->Cubo().CamposColumnas(), std::vector<int>({kCuboTrimestre, kCuboUnitario}));
    EXPECT_EQ(TotalCantidad(), "160");
    EXPECT_EQ(Cubo()->Cubo().Celda(Cubo()->Cubo().Filas() - 1, Cubo()->Cubo().Columnas() - 1).texto, totalValor);
}

TEST_F(CuboVentana, ExportaLaTablaPivoteadaYLosDatosYQuedaExportado)
{
    Generar("Seguro", "", "Entrada");
    // With "Año" in second place among the rows, three fields stay in the columns. They take sheet
    // rows 1 to 3, the row names go in row 4 and the data starts in row 5, which is where the
    // cells checked below come from.
    Cubo()->MoverCampo(kCuboAnio, EjeCubo::Filas, 1);
    const QString ruta = Ruta("cubo.xlsx");
    servicios.ElegirArchivos({ruta});
    Clic("CmdImprimir");
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
    EXPECT_EQ(servicios.TitulosDialogos().value(0), "Exportar Cubo Dinamico (*.xlsx)");
    ASSERT_EQ(servicios.ArchivosAbiertos(), QStringList({ruta}));
    // The export must leave no temporary file beside the finished workbook.
    EXPECT_FALSE(QFile::exists(ruta + ".quma-tmp"));
    const LectorXlsx libro(ruta);
    ASSERT_TRUE(libro.Abierto());
    EXPECT_EQ(libro.NombreHoja(), "QUMA");
    EXPECT_EQ(libro.Texto("A1"), "Trimestre");
    EXPECT_EQ(libro.Texto("A4"), "Suministros");
    EXPECT_EQ(libro.Texto("B4"), "Año");
    EXPECT_EQ(libro.Texto("A5"), "SUMINISTRO S-1, TAB, 1 mg");
    EXPECT_EQ(libro.Texto("B5"), "2026");
    EXPECT_EQ(libro.Texto("A6"), "Total SUMINISTRO S-1, TAB, 1 mg");
    EXPECT_EQ(libro.Texto("A7"), "Total General");
    const ModeloCubo& cubo = Cubo()->Cubo();
    // Turns the model position into a sheet address: the column counts from 0 and the row number
    // from 1. With 8 columns and 7 rows it gives 'A' + 6, so "G7". One letter is enough only while
    // that column is within A to Z.
    const QString total = QStringLiteral("%1%2").arg(QChar('A' + cubo.Columnas() - 2)).arg(cubo.Filas());
    EXPECT_EQ(libro.Numero(total), 160);
    // The heading spans both columns taken by the row fields, A for "Suministros" and B for "Año".
    EXPECT_TRUE(libro.Combinadas().contains("A1:B1"));
    const QString hoja = QString::fromUtf8(libro.Archivo("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(hoja.contains("- Page &amp;P of  &amp;N -")) << hoja.toStdString();
    EXPECT_TRUE(QString::fromUtf8(libro.Archivo("xl/workbook.xml")).contains("name=\"Datos\""));
    const QString datos = QString::fromUtf8(libro.Archivo("xl/worksheets/sheet2.xml"));
    // The space after the tag name keeps the count to row elements and leaves out other tags that
    // begin alike, such as rowBreaks.
    EXPECT_EQ(datos.count("<row "), 1 + 2);
    // Exportado: filtros vacíos y grises, sólo Cancelar, que cierra.
    EXPECT_EQ(Combo("CboFin")->count(), 0);
    EXPECT_EQ(ColorFondo(Combo("CboFin")), kColorSombraBoton);
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Cubo()->isVisible());
    Clic("CmdCancelar");
    EXPECT_EQ(mdi->findChild<QWidget*>("FrmAlmCubMov"), nullptr);
}

TEST_F(CuboVentana, CancelarNoReemplazarYUnDestinoSinPermisoDejanElCubo)
{
    Generar("Seguro", "", "Entrada");
    // What must hold after each attempt that writes nothing. It expects that no file has been
    // opened yet, so it cannot be called after the export that succeeds at the end.
    const auto sigueElCubo = [this] {
        EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
        EXPECT_TRUE(Cubo()->isVisible());
        EXPECT_TRUE(servicios.ArchivosAbiertos().isEmpty());
    };
    // The folder does not exist, so the file cannot be created. The message names just the file,
    // without its path.
    servicios.ElegirArchivos({Ruta("no/existe/cubo.xlsx")});
    Clic("CmdImprimir");
    EXPECT_TRUE(servicios.UltimoTexto().startsWith("No se pudo exportar el cubo dinámico.\n(cubo.xlsx)."))
        << servicios.UltimoTexto().toStdString();
    sigueElCubo();
    // Clears the failure message, otherwise the check for no texts after the next attempt would
    // find it.
    servicios.Limpiar();
    servicios.ElegirArchivos({""});
    Clic("CmdImprimir");
    EXPECT_TRUE(servicios.Textos().isEmpty());
    sigueElCubo();

    const QString ruta = Ruta("anterior.xlsx");
    EscribirArchivo("anterior.xlsx", "anterior");
    servicios.ElegirArchivos({ruta});
    servicios.Responder({false});
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(),
              "Exite un archivo de cubo dinamico con el mismo nombre.\n(anterior.xlsx)\n¿Desea remplazar el archivo "
              "existente?");
    QFile anterior(ruta);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), "anterior");
    anterior.close();
    sigueElCubo();
    servicios.ElegirArchivos({ruta});
    servicios.Responder({true});
    Clic("CmdImprimir");
    // No reply left over means that the question about replacing the file was asked again and took
    // the yes.
    EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    EXPECT_EQ(servicios.ArchivosAbiertos(), QStringList({ruta}));
    EXPECT_TRUE(LectorXlsx(ruta).Abierto());
}

// En el modo de sólo reportes las marcas de la clasificación viven en la conexión: el cubo las
// usa y el archivo no cambia.
TEST_F(CuboVentana, EnSoloLecturaLaClasificacionMarcaEnMemoria)
{
    AbrirMenu("MnuAlmCubMov");
    Clic("CmdCancelar");
    EtapaActual = 16;
    // The menu profile has to be applied again after the stage changes, since Generar enters
    // through the menu.
    mdi->AplicarPerfilMenu();
    Generar("Seguro", "", "Ajuste Negativo", "", "SEG");
    EXPECT_EQ(TotalCantidad(), "2");
    EXPECT_TRUE(ConexionActual().SoloLectura());
    Clic("CmdCancelar");
    Generar("Seguro", "", "Ajuste Positivo", "", "SEG");
    EXPECT_EQ(TotalCantidad(), "");
    EXPECT_FALSE(servicios.Textos().contains("ACError"));
    // A second connection sees what is in the file, not the marks that live in the window's own
    // connection. It finds 0, whereas the same choice in the normal mode leaves the mark stored.
    auto archivo = BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
    EXPECT_EQ(archivo->Valor("SELECT count(*) FROM TblSeleccion WHERE SelCla = 1").toInt(), 0);
}

// Compares the end of the path only, because the folder in front of Exportados depends on the
// machine.
TEST(CuboVentanaNombre, ElNombrePropuestoLlevaLaFechaDeHoy)
{
    const QString ruta = RutaPropuestaCubo();
    EXPECT_TRUE(ruta.endsWith("/Exportados/Movimiento-Suministros_" + Hoy().toString("dd-MM-yyyy") + ".xlsx"))
        << ruta.toStdString();
}

}  // namespace
