/*
 * Shows a saved distribution with its header and lines, and prints it or exports it as a
 * distribution file. VentanaDocumentoGuardado provides the window itself, and the code here
 * supplies what is particular to distributions: grid layout, line statement, total column and
 * export. A window that has just saved a document gets a receiver from AbrirDirecta and fills it
 * through CargarDistribucion. The header values keep the order given there, and Imprimir reads
 * them back by position.
 */
#include "warehouse/widgets/FrmDisRep.h"

#include "export/ParametrosReporte.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/Ventanas.h"
#include "warehouse/ArchivoDistribucion.h"
#include "warehouse/Distribuciones.h"
#include "warehouse/DocumentosAlmacen.h"
#include "warehouse/widgets/ExportarDocumento.h"
#include "warehouse/widgets/FrmOtrLisDis.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

const QString kCodigo = QStringLiteral("DisRepDis");

const RegistroVentana registroFrmDisRep({"DisRepDis"}, [](const QString& codigo) { return new FrmDisRep(codigo); });

// Must equal the number of label and value pairs in CargarDistribucion, which Imprimir reads as
// Cabecera(0) to Cabecera(4).
constexpr int kFilasCabeceraDisRep = 5;

}  // namespace

FrmDisRep::FrmDisRep(const QString& codigo)
    : VentanaDocumentoGuardado({.nombre = "FrmDisRep",
                                .filasCabecera = kFilasCabeceraDisRep,
                                .ayudaImprimir = QStringLiteral("Imprimir o Exportar Archivo de Distribución."),
                                .columnasBusqueda = ColumnasBusquedaLineas(),
                                .tresCajas = TresCajasLineas,
                                .sinLineas = QStringLiteral("No hay suministros registrados.")})
{
    setWindowTitle(QStringLiteral("Distribución > Reportes"));
    CargarVentana(codigo);
}

// With a code other than kCodigo the window keeps the general title set by the constructor, and
// Imprimir and AbrirLista return without doing anything. Either way it ends in the initial state.
void FrmDisRep::CargarVentana(const QString& codigo)
{
    codigo_ = codigo;
    if (codigo == kCodigo) {
        setWindowTitle(QStringLiteral("Distribución > Reportes > Distribución"));
        // El título se lee en la franja; una imagen que falta no es un error.
        MostrarTituloVentana(picTit_, this, RutaPrograma(QStringLiteral("\\Imagenes\\DisRepDis.jpg")));
    }
    VolverInicial();
}

// The order of the pairs is a contract with Imprimir: moving the representative from fourth place,
// for example, would put another value in Cabecera(3) and print it under the wrong heading.
void FrmDisRep::CargarDistribucion(int numero, const QString& documento, const QString& fuente, const QString& programa,
                                   const QString& punto, const QString& representante, const QString& fecha,
                                   int observacion)
{
    Mostrar(kCodigo, numero, documento,
            {{"F. / Reposición:", fuente},
             {"Programa:", programa},
             {"Punto de Información:", punto},
             {"Representante:", representante},
             {"Fecha:", fecha}},
            observacion);
}

void FrmDisRep::IniciarGrillaLineas()
{
    IniciarGrilla(vfxRep_, kColumnasLineasDistribucion, TitulosLineasDistribucion());
    AnchoColumnas(vfxRep_, kColumnasLineasDistribucion, AnchosLineasDistribucion());
}

// Combines the loaded document with the current search, so the same statement serves the full list
// and a filtered one.
SentenciaLista FrmDisRep::SentenciaLineas(const BarraBusqueda& busqueda) const
{
    return SentenciaLineasDistribucion(Documento(), busqueda);
}

int FrmDisRep::ColumnaTotal() const { return kColumnaTotalDistribucion; }

void FrmDisRep::PulsarImprimir()
{
    {
        // The menu leaves its choice in the shared CodigoOpcionMenu. The braces destroy the menu
        // object before printing or exporting begins.
        FrmOtrMnuFij menus;
        menus.MostrarSobreBoton(QStringLiteral("MnuDis"), cmdImprimir_);
    }
    if (CodigoOpcionMenu == QLatin1String("Imprimir")) {
        ImprimirLineas();
    } else if (CodigoOpcionMenu == QLatin1String("Archivo")) {
        ExportarArchivo();
    } else {
        // El menú cerrado sin elegir sólo señala "&Imprimir".
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        cmdImprimir_->setFocus();
    }
}

void FrmDisRep::ExportarArchivo()
{
    // El archivo lleva siempre todas las líneas, y la ventana las muestra todas, busque lo que busque.
    DatosDistribucion datos;
    // Lines and file data are read in one operation; if either fails, the export is not started.
    if (!EjecutarOperacion([&] {
            AbrirBaseDatos();
            CargarTodasLasLineas();
            datos = LeerDatosDistribucion(Documento());
        }))
        return;
    // Empty at first: the busy state begins only when the exporter calls back, so a cancellation
    // before that point never shows it.
    std::optional<VentanaOcupada> ocupada;
    // Starting from the failed value means that an export broken off by an error ends in the last
    // case and not as exported.
    ResultadoArchivoDistribucion resultado = ResultadoArchivoDistribucion::Fallido;
    EjecutarOperacion([&] { resultado = ExportarArchivoDistribucion(datos, [&] { ocupada.emplace(this); }); });
    // Ends the busy state before the message and the focus changes below.
    ocupada.reset();
    switch (resultado) {
    case ResultadoArchivoDistribucion::Cancelado:
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        cmdImprimir_->setFocus();
        break;
    case ResultadoArchivoDistribucion::Exportado:
        // Locks the window before the message appears, leaving Cancel to receive the focus once it
        // is closed.
        QuedarExportado();
        MostrarInformacion(QStringLiteral("El archivo de distribución se exporto correctamente."));
        FijarColorFondo(cmdCancelar_, kColorAmarillo);
        cmdCancelar_->setFocus();
        break;
    case ResultadoArchivoDistribucion::NoReemplazado:
    case ResultadoArchivoDistribucion::Fallido: break;
    }
}

// State after a successful export: boxes and search bar turn grey, and both grids, the search
// controls, Print and New are disabled. Cancel is deliberately absent from the list, as it is the
// way out.
void FrmDisRep::QuedarExportado()
{
    for (QLineEdit* caja : {txtNro_, txtDoc_, txtObs_, txtTot_}) FijarColorFondo(caja, kColorSombraBoton);
    barra_->Colorear(kColorSombraBoton);
    for (Grilla* grilla : {vfxCab_, vfxRep_}) {
        GrillaBloqueadaSimple(grilla);
        grilla->setEnabled(false);
    }
    barra_->Habilitar(false);
    chkBus_->setEnabled(false);
    for (QPushButton* boton : {cmdBuscar_, cmdImprimir_, cmdNuevo_}) boton->setEnabled(false);
}

// Prints the statement that is currently loaded, so an active search also limits the printout.
// Header fields are taken by position: Cabecera(2), the information point, goes out as parte.
void FrmDisRep::Imprimir()
{
    if (codigo_ != kCodigo) return;
    // La distribución no lleva el número de otro documento ni un tipo.
    ExportarDistribucion(SentenciaCargada(), ParametrosDistribucion({.numero = QString(),
                                                                     .documento = txtNro_->text(),
                                                                     .fuente = Cabecera(0),
                                                                     .programa = Cabecera(1),
                                                                     .tipo = QString(),
                                                                     .parte = Cabecera(2),
                                                                     .representante = Cabecera(3),
                                                                     .fecha = Cabecera(4),
                                                                     .total = txtTot_->text(),
                                                                     .observacion = txtObs_->text()}));
}

void FrmDisRep::AbrirLista()
{
    if (codigo_ != kCodigo) return;
    FrmOtrLisDis lista(codigo_);
    lista.Ejecutar();
}

// The cast yields null when no window was opened or when it is not a distribution receiver, so the
// caller has to test the result, as FrmDisDis::MostrarGuardado does.
ReceptorDistribucion* FrmDisRep::AbrirDirecta()
{
    return dynamic_cast<ReceptorDistribucion*>(AbrirVentanaDirecta(kCodigo));
}
