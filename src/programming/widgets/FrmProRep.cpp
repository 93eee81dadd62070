/*
 * Shows one saved programming document and prints it. A caller hands the document over through
 * CargarProgramaciones, which passes its number and seven heading rows to Mostrar, while the
 * overrides supply the grid columns, the line query and the total column. Imprimir reads the
 * headings back by row index, so the row order in CargarProgramaciones and the indexes in Imprimir
 * have to change together.
 */
#include "programming/widgets/FrmProRep.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "platform/widgets/Grilla.h"
#include "programming/ReportesProgramacion.h"
#include "programming/widgets/FrmOtrLisPgs.h"
#include "shared/Programa.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shell/Ventanas.h"

#include <QLineEdit>

namespace {

const QString kCodigoProRep = QStringLiteral("ProRepCon");

// A namespace-scope object, so its constructor ties the window code to this factory during static
// initialisation, with no explicit call.
const RegistroVentana registroFrmProRep({"ProRepCon"}, [](const QString& codigo) { return new FrmProRep(codigo); });

// Matches the seven pairs passed to Mostrar, rows 0 to 6; adding a heading row means raising this
// too.
constexpr int kFilasCabeceraProRep = 7;
constexpr int kFilaInicialProRep = 13;

}  // namespace

FrmProRep::FrmProRep(const QString& codigo)
    : VentanaDocumentoGuardado({.nombre = "FrmProRep",
                                .filasCabecera = kFilasCabeceraProRep,
                                .ayudaImprimir = QStringLiteral("IM1"),
                                .columnasBusqueda = ColumnasBusquedaProgramacion(),
                                .tresCajas = TresCajasLineasReporte,
                                .sinLineas = QStringLiteral("No hay suministros programados."),
                                .documento = false,
                                .observacion = false}),
      inscripcion_({kCodigoProRep}, this)
{
    // Called from the constructor, so this class's own version runs even if a further derived
    // class overrides it.
    CargarVentana(codigo);
}

void FrmProRep::CargarVentana(const QString& codigo)
{
    codigo_ = codigo;
    setWindowTitle(QStringLiteral("Programación > Reportes > Consumo Histórico"));
    // El título se lee en la franja; una imagen que falta no es un error.
    MostrarTituloVentana(picTit_, this, RutaPrograma(QStringLiteral("\\Imagenes\\ProRepCon.jpg")));
    VolverInicial();
}

void FrmProRep::CargarProgramaciones(int numero, const QString& fuente, const QString& programa, const QString& punto,
                                     const QString& periodo, const QString& programados, const QString& clasificacion,
                                     const QString& fecha)
{
    // The rows follow the display order, not the parameter order: fecha arrives last but becomes
    // row 3.
    Mostrar(kCodigoProRep, numero, QString(),
            {{"F. / Reposición:", fuente},
             {"Programa de Salud", programa},
             {"Punto de Información", punto},
             {"Fecha:", fecha},
             {"Periodo:", periodo},
             {"Suministros Programados:", programados},
             {"Clasificación:", clasificacion}},
            0);
}

void FrmProRep::IniciarGrillaLineas()
{
    IniciarGrilla(vfxRep_, kColumnasProgramacion, TitulosLineasProgramacion());
    AnchoColumnas(vfxRep_, kColumnasProgramacion, AnchosLineasProgramacion());
}

SentenciaLista FrmProRep::SentenciaLineas(const BarraBusqueda& busqueda) const
{
    return SentenciaLineasProgramacion(Documento(), busqueda);
}

int FrmProRep::ColumnaTotal() const { return kColumnaCostoProgramacion; }

void FrmProRep::Imprimir()
{
    ParametrosReporte parametros;
    parametros[1] = txtNro_->text();
    // Heading rows 0 to 4 fill parameters 2 to 6, so the date in row 3 becomes parameter 5. Row 6,
    // the classification, goes to parameter 0, and row 5, the programmed supplies, is not sent.
    for (int fila = 0; fila < 5; ++fila) parametros[size_t(fila + 2)] = Cabecera(fila);
    parametros[0] = Cabecera(6);
    parametros[7] = txtTot_->text();
    const SentenciaLista& lineas = SentenciaCargada();
    ExportarReporte(lineas.sql, lineas.valores,
                    {.Plantilla = QStringLiteral("\\Reportes\\ProRepCon.zok"),
                     .FilaInicial = kFilaInicialProRep,
                     .ClaveReporte = kCodigoProRep,
                     .Parametros = &parametros});
}

void FrmProRep::AbrirLista()
{
    // Nothing is read back from Ejecutar; the chosen document arrives through
    // CargarProgramaciones.
    FrmOtrLisPgs lista;
    lista.Ejecutar();
}
