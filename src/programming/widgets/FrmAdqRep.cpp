/*
 * Presents one saved request with its header and lines, and exports it to one of two report
 * templates. The base class holds the window's state and calls back for what is particular to this
 * document: the line grid, its query, the total column and the printing. CargarCotizaciones fills
 * the header by position, and Imprimir later reads the same positions back. The print path first
 * takes the user's menu choice into compra_, which then decides template, first row and report
 * key.
 */
#include "programming/widgets/FrmAdqRep.h"

#include "export/DisenosExportacion.h"
#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "programming/ReportesProgramacion.h"
#include "programming/widgets/FrmOtrLisAdq.h"
#include "shared/Colores.h"
#include "shared/Programa.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/Ventanas.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kCodigoAdqRep = QStringLiteral("AdqRepCot");

const RegistroVentana registroFrmAdqRep({"AdqRepCot"}, [](const QString& codigo) { return new FrmAdqRep(codigo); });

constexpr int kFilasCabeceraAdqRep = 8;
// Each template starts its lines at its own row, so these two values must change together with the
// template files.
constexpr int kFilaInicialCotizacion = 15;
constexpr int kFilaInicialCompra = 13;

}  // namespace

FrmAdqRep::FrmAdqRep(const QString& codigo)
    : VentanaDocumentoGuardado({.nombre = "FrmAdqRep",
                                .filasCabecera = kFilasCabeceraAdqRep,
                                .ayudaImprimir = QStringLiteral("IM1"),
                                .columnasBusqueda = ColumnasBusquedaCotizacion(),
                                .tresCajas = TresCajasLineasReporte,
                                .sinLineas = QStringLiteral("No hay suministros solicitados."),
                                .documento = false,
                                .observacion = false}),
      inscripcion_({kCodigoAdqRep}, this)
{
    // Called from the constructor, this virtual call runs the version of this class, even if a
    // further derived class overrides it.
    CargarVentana(codigo);
}

void FrmAdqRep::CargarVentana(const QString& codigo)
{
    codigo_ = codigo;
    setWindowTitle(QStringLiteral("Adquisición > Reportes > Solicitud de Cotización"));
    // El título se lee en la franja; una imagen que falta no es un error.
    MostrarTituloVentana(picTit_, this, RutaPrograma(QStringLiteral("\\Imagenes\\AdqRepCot.jpg")));
    VolverInicial();
}

void FrmAdqRep::CargarCotizaciones(int numero, const QString& fuente, const QString& programa, const QString& punto,
                                   const QString& fecha, const QString& tipo, const QString& lista,
                                   const QString& solicitados, const QString& clasificacion)
{
    // The order of these pairs is a contract: Imprimir reads them by index from 0, for example 3
    // for the date and 6 for the requested supplies. Inserting a row in the middle would shift the
    // printed data. An empty classification is shown as "0".
    Mostrar(kCodigoAdqRep, numero, QString(),
            {{"F. / Reposición:", fuente},
             {"Programa de Salud:", programa},
             {"Punto de Información:", punto},
             {"Fecha:", fecha},
             {"Tipo de solicitud:", tipo},
             {"Lista de Suministros:", lista},
             {"Suministros Solicitados:", solicitados},
             {"Clasificación:", clasificacion.isEmpty() ? QStringLiteral("0") : clasificacion}},
            0);
}

void FrmAdqRep::IniciarGrillaLineas()
{
    IniciarGrilla(vfxRep_, kColumnasCotizacion, TitulosLineasCotizacion());
    AnchoColumnas(vfxRep_, kColumnasCotizacion, AnchosLineasCotizacion());
}

SentenciaLista FrmAdqRep::SentenciaLineas(const BarraBusqueda& busqueda) const
{
    return SentenciaLineasCotizacion(Documento(), busqueda);
}

int FrmAdqRep::ColumnaTotal() const { return kColumnaTotalCotizacion; }

void FrmAdqRep::PulsarImprimir()
{
    if (ValidarGrillaVacia(vfxRep_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    {
        // The inner block destroys the menu before any printing starts; the choice outlives it in
        // CodigoOpcionMenu.
        FrmOtrMnuFij menus;
        menus.MostrarSobreBoton(QStringLiteral("MnuSol"), cmdImprimir_);
    }
    if (CodigoOpcionMenu == QLatin1String("Cotizacion") || CodigoOpcionMenu == QLatin1String("Compra")) {
        // Must be set before ImprimirLineas, because Imprimir takes no argument and learns the
        // chosen format from this field.
        compra_ = CodigoOpcionMenu == QLatin1String("Compra");
        ImprimirLineas();
        return;
    }
    // El menú cerrado sin elegir no imprime nada.
    FijarColorFondo(cmdImprimir_, kColorAmarillo);
    cmdImprimir_->setFocus();
}

void FrmAdqRep::Imprimir()
{
    ParametrosReporte parametros;
    parametros[0] = txtNro_->text();
    // Source and program share one report parameter, separated by a space.
    parametros[1] = Cabecera(0) + QLatin1Char(' ') + Cabecera(1);
    parametros[2] = Cabecera(3);
    parametros[3] = Cabecera(2);
    parametros[4] = Cabecera(4);
    parametros[5] = TipoSolicitudReporte(Cabecera(4), Cabecera(6));
    parametros[6] = txtTot_->text();
    const SentenciaLista& lineas = SentenciaCargada();
    // With compra_ true the export uses AdqRepCom.zok from row 13; otherwise AdqRepCot.zok from
    // row 15. The parameters are passed as a pointer to a local, valid only until this method
    // returns.
    ExportarReporte(lineas.sql, lineas.valores,
                    {.Plantilla = compra_ ? QStringLiteral("\\Reportes\\AdqRepCom.zok")
                                          : QStringLiteral("\\Reportes\\AdqRepCot.zok"),
                     .FilaInicial = compra_ ? kFilaInicialCompra : kFilaInicialCotizacion,
                     .ClaveReporte = compra_ ? QStringLiteral("AdqRepCom") : kCodigoAdqRep,
                     .Parametros = &parametros});
}

void FrmAdqRep::AbrirLista()
{
    FrmOtrLisAdq lista;
    lista.Ejecutar();
}
