/*
 * Shows a saved monthly warehouse report in a grid and lets the user search, print and open the
 * documents behind a figure. Two families share the window, and codigo_ decides the columns, the
 * query and the print template: IMMA by source in one grid, and IMMA-F for one source with hidden
 * cost columns. A load resets the grid, notes the report id and month, and then queries. The query
 * stays in consultaReporte_, so printing follows the last load or search. filaTotales_ tells
 * whether the last row is a totals row, and it must be cleared whenever the grid is rebuilt.
 */
#include "warehouse/widgets/FrmQumAlmRep.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "lists/widgets/BajadaDocumentos.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresReporteMensual.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"
#include "warehouse/widgets/ListaDocumentosAlmacen.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Both report codes open the same class, and the code received here is what later separates their
// behaviour. The literals are repeated because kImm and kImf are declared further down.
const RegistroVentana registroFrmQumAlmRep({"QumAlmRepImm", "QumAlmRepImf"},
                                           [](const QString& codigo) { return new FrmQumAlmRep(codigo); });

const QString kImm = QStringLiteral("QumAlmRepImm");
// Family code, held only until a source is chosen. Nuevo replaces it with one of four source codes
// and AlReiniciar puts it back, so a loaded IMMA-F is recognised with EsCodigoFuenteImf and not by
// comparing with kImf.
const QString kImf = QStringLiteral("QumAlmRepImf");

// Titles and widths are matched by position with ColRepImm, so the three must change together. The
// adjustments alternate AP and AN for each source, unlike the other families, whose columns are
// consecutive; AyudaReporte depends on this.
const QStringList kTitulosImm = {"Código",  "Suministro", "Forma F./Pres.", "Con./Unid.", "SIM-S",   "SIM-P",
                                 "SIM-V",   "SIM-T",      "RM-S",           "RM-P",       "RM-V",    "RM-T",
                                 "DM-S",    "DM-P",       "DM-V",           "DM-T",       "AP(+)-S", "AN(-)-S",
                                 "AP(+)-P", "AN(-)-P",    "AP(+)-V",        "AN(-)-V",    "SFM-S",   "SFM-P",
                                 "SFM-V",   "SFM-T",      "SelId",          "SdoMin"};
// The last two columns have width 0 but still carry data: SelId identifies the supply when its
// documents are opened, and SdoMin is the threshold for the orange colour.
const QList<int> kAnchosImmAlmRep = {900, 1800, 1700, 1700, 800, 800, 800, 800, 800, 800, 800, 800, 800, 800,
                                     800, 800,  800,  800,  800, 800, 800, 800, 800, 800, 800, 800, 0,   0};
const QStringList kTitulosImf = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "C./Unitario", "SIM",
                                 "Costo",  "RM",         "Costo",          "DM",         "Costo",       "AP(+)",
                                 "Costo",  "AN(-)",      "Costo",          "SFM",        "Costo",       "SelId"};
// The unit cost, the six cost columns and SelId start with width 0, so a fresh grid shows
// quantities only.
const QList<int> kAnchosImf = {900, 5050, 2000, 2000, 0, 800, 0, 800, 0, 800, 0, 800, 0, 800, 0, 800, 0, 0};

const QStringList kColumnasImm = {"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
                                  "Clasificaciones (Sum)"};
const QStringList kColumnasImf = {"Código",
                                  "Suministro",
                                  "Suministro Esencial",
                                  "Suministro NO Esencial",
                                  "Costo Unitario",
                                  "Clasificaciones (Sum)"};

// Las familias de columnas que bajan a los documentos del mes: la lista y, en el IMMA, la
// fuente de cada columna (0 todas).
struct Bajada {
    // Grid column that triggers the entry; it is compared with the double-clicked column.
    int columna;
    const char* lista;
    int fuente;
};
// The opening and final balance columns have no entry, so a double click on them opens nothing.
// Each column appears once, because the search stops at the first match.
const Bajada kBajadasImm[] = {
    {ColRepImm::RmS, "ListaEntradasPorSuministroMes", 1},
    {ColRepImm::RmP, "ListaEntradasPorSuministroMes", 2},
    {ColRepImm::RmV, "ListaEntradasPorSuministroMes", 3},
    {ColRepImm::RmT, "ListaEntradasPorSuministroMes", 0},
    {ColRepImm::DmS, "ListaDitribucionesPorSuministroMes", 1},
    {ColRepImm::DmP, "ListaDitribucionesPorSuministroMes", 2},
    {ColRepImm::DmV, "ListaDitribucionesPorSuministroMes", 3},
    {ColRepImm::DmT, "ListaDitribucionesPorSuministroMes", 0},
    {ColRepImm::ApS, "ListaPositivosPorSuministroMes", 1},
    {ColRepImm::ApP, "ListaPositivosPorSuministroMes", 2},
    {ColRepImm::ApV, "ListaPositivosPorSuministroMes", 3},
    {ColRepImm::AnS, "ListaNegativosPorSuministroMes", 1},
    {ColRepImm::AnP, "ListaNegativosPorSuministroMes", 2},
    {ColRepImm::AnV, "ListaNegativosPorSuministroMes", 3},
};
// The zeros here are not used as a filter: for IMMA-F, MostrarDocumentos passes the source and
// program the report was loaded with.
const Bajada kBajadasImf[] = {
    {ColRepImf::Rm, "ListaEntradasPorSuministroMes", 0},
    {ColRepImf::Dm, "ListaDitribucionesPorSuministroMes", 0},
    {ColRepImf::Ap, "ListaPositivosPorSuministroMes", 0},
    {ColRepImf::An, "ListaNegativosPorSuministroMes", 0},
};

}  // namespace

FrmQumAlmRep::FrmQumAlmRep(const QString& codigo) : VisorReporte(codigo, "FrmQumAlmRep", 2)
{
    // Los dos reportes empiezan por el código y el nombre del suministro.
    vfxRep_->FijarColumnasALaVista(ColRepImm::Suministro + 1);
    // Only the column is taken from the signal; MostrarDocumentos reads the row from the grid's
    // current row.
    connect(vfxRep_, &Grilla::cellDoubleClicked, this,
            [this](int, int columna) { EjecutarOperacion([this, columna] { MostrarDocumentos(columna); }); });
    Cargar();
}

// La carga de la ventana: título e imagen por el código.
void FrmQumAlmRep::Cargar()
{
    // Any code other than the two family codes keeps the general title and an empty image path.
    QString titulo = QStringLiteral("QUMA > Almacén > Reportes");
    QString imagen;
    if (codigo_ == kImm) {
        titulo += QStringLiteral(" > IMM de Almacén (IMMA)");
        imagen = QStringLiteral("\\Imagenes\\QumAlmRepImm.jpg");
    } else if (codigo_ == kImf) {
        titulo += QStringLiteral(" > IMMA por F. / Reposición (IMMA-F)");
        imagen = QStringLiteral("\\Imagenes\\QumAlmRepImf.jpg");
    }
    CargarMarco(titulo, imagen);
}

// --- Carga de un informe -----------------------------------------------------------------

void FrmQumAlmRep::CargarImm(int id, int mes, const QString& mesTexto)
{
    if (AbrirDirecto(kImm)) Cargar();
    // Must come before the query, which filters by the idReporte_ stored here and fills the grid
    // prepared here.
    EmpezarCarga(id, mes, mesTexto, true);
    barra_->LlenarColumnas(kColumnasImm, 1);
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        ConsultarIMMA(false);
    });
    HabilitarReporte();
}

// codigo_ must already be a source code on entry, because ConsultarIMMAF picks its statement by
// it; with any other code the grid keeps only its titles.
void FrmQumAlmRep::CargarImf(int id, int mes, const QString& mesTexto, const QString& fuenteTexto, int fuente,
                             int programa)
{
    EmpezarCarga(id, mes, mesTexto, false);
    fuenteReporte_ = fuente;
    programaReporte_ = programa;
    // This has to be the second header row: Imprimir reads the source name back from cell (1, 1),
    // just as it reads the month from (0, 1).
    vfxCab_->AgregarFila({QStringLiteral("F. / Reposición:"), fuenteTexto});
    barra_->LlenarColumnas(kColumnasImf, 1);
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        ConsultarIMMAF(false);
    });
    HabilitarReporte();
    chkOpt_->setText(QStringLiteral("Valorizado"));
    chkOpt_->show();
}

// Lo común de las dos cargas: las grillas en blanco, el mes en la cabecera y la barra vacía.
void FrmQumAlmRep::EmpezarCarga(int id, int mes, const QString& mesTexto, bool imm)
{
    // The qualified name is needed because this class's own EmpezarCarga, with four parameters,
    // hides the base one.
    VisorReporte::EmpezarCarga();
    if (imm) IniciarGrillaIMMA();
    else IniciarGrillaIMMAF();
    idReporte_ = id;
    mesReporte_ = mes;
    // The month is kept twice: MesSeleccionado is shared with other windows, while mesReporte_ is
    // this report's own copy, used to restore the shared one before opening documents.
    MesSeleccionado = mes;
    vfxCab_->FijarTexto(0, 0, QStringLiteral("Mes Reportado:"));
    vfxCab_->FijarTexto(0, 1, mesTexto);
}

// Rebuilding the grid drops any totals row, so the flag goes with it; left set, MostrarDocumentos
// would ignore the last supply.
void FrmQumAlmRep::IniciarGrillaIMMA()
{
    IniciarGrilla(vfxRep_, ColRepImm::Total, kTitulosImm);
    AnchoColumnas(vfxRep_, ColRepImm::Total, kAnchosImmAlmRep);
    filaTotales_ = false;
}

// Also returns the cost columns to width 0, so whoever calls it on a loaded report has to clear
// the Valorizado box too, as Buscar does.
void FrmQumAlmRep::IniciarGrillaIMMAF()
{
    IniciarGrilla(vfxRep_, ColRepImf::Total, kTitulosImf);
    AnchoColumnas(vfxRep_, ColRepImf::Total, kAnchosImf);
    filaTotales_ = false;
}

void FrmQumAlmRep::ConsultarIMMA(bool buscar)
{
    AnotarClasificacion(buscar);
    // Without a search the whole report is requested. The statement and its values are kept
    // together because Imprimir hands both to the export.
    consultaReporte_ = ::ConsultaIMMA(idReporte_, buscar ? std::optional(Busqueda()) : std::nullopt);
    // An empty result means different things: with a search nothing matched, without one the saved
    // report has no supplies. Hence the two messages.
    barra_->Cargar(vfxRep_, consultaReporte_, ColRepImm::Total,
                   buscar ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("El (IMM) no se guardó correctamente."),
                   true);
    // Rojo sin saldo final; naranja por debajo del saldo mínimo del suministro.
    ColorearMayorGrilla(vfxRep_, ColRepImm::SfmT, ColRepImm::SaldoMinimo);
}

void FrmQumAlmRep::ConsultarIMMAF(bool buscar)
{
    AnotarClasificacion(buscar);
    const std::optional<SentenciaLista> consulta =
        ::ConsultaIMMAF(codigo_, idReporte_, buscar ? std::optional(Busqueda()) : std::nullopt);
    // Un código que no es de una fuente no consulta nada: la grilla queda con sus títulos.
    if (!consulta) return;
    // Stored only once a statement exists; the early return above leaves the previous one
    // untouched.
    consultaReporte_ = *consulta;
    barra_->Cargar(vfxRep_, consultaReporte_, ColRepImf::Total,
                   buscar ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("El (IMMA-F) se guardó sin el registro de suministros."),
                   true);
    // Los valores se muestran como el dinero ("1,234.50"); un costo vacío deja el valor vacío.
    FormatearValores(kColumnasCostoImf);
}

// Repeats the load of the current report with the search applied, on a rebuilt grid. While no
// source has been chosen for IMMA-F, neither branch applies and nothing happens.
void FrmQumAlmRep::Buscar()
{
    EjecutarOperacion([this] {
        if (codigo_ == kImm) {
            AbrirBaseDatos();
            IniciarGrillaIMMA();
            ConsultarIMMA(true);
        } else if (EsCodigoFuenteImf(codigo_)) {
            // Cleared before the grid is rebuilt, since the new grid starts without visible costs
            // or a totals row and the box must agree with it.
            chkOpt_->setChecked(false);
            AbrirBaseDatos();
            IniciarGrillaIMMAF();
            ConsultarIMMAF(true);
        }
    });
}

// --- Valorizado -----------------------------------------------------------------------

void FrmQumAlmRep::AlMarcarOpcion()
{
    // IMMA has no cost columns, so the option has an effect only with a source code.
    if (EsCodigoFuenteImf(codigo_)) MostrarValorizado(ColRepImf::CostoUnitario, kColumnasCostoImf);
}

// --- Impresión ------------------------------------------------------------------------

void FrmQumAlmRep::Imprimir()
{
    AbrirBaseDatos();
    // The shared month, and further down the source and the point counts, are filled in before
    // ExportarReporte is called.
    MesReportado = vfxCab_->Texto(0, 1);
    if (codigo_ == kImm) {
        // The export receives the statement, not the grid cells, so a filtered grid prints
        // filtered.
        ExportarReporte(consultaReporte_.sql, consultaReporte_.valores,
                        {.Plantilla = "\\Reportes\\QumAlmRepImm.zok",
                         .FilaInicial = 12,
                         .ClaveReporte = kImm,
                         .ProtegerHoja = true});
        return;
    }
    if (!EsCodigoFuenteImf(codigo_)) return;
    FuenteReportada = vfxCab_->Texto(1, 1);
    PuntosRegistrados = PuntosReportados = PuntosConsolidados = QStringLiteral("1");
    if (chkOpt_->isChecked()) {
        // Los totales de los valores son los de la fila de totales que se ve.
        const int ultima = vfxRep_->Filas() - 1;
        ParametrosReporte parametros;
        // Parameters are numbered from 1 while the column list starts at 0: the total of
        // kColumnasCostoImf[0] becomes parameter 1. They are copied as the text shown, already
        // formatted.
        for (size_t i = 0; i < kColumnasCostoImf.size(); ++i)
            parametros[i + 1] = vfxRep_->Texto(ultima, kColumnasCostoImf[i]);
        ExportarReporte(consultaReporte_.sql, consultaReporte_.valores,
                        {.Plantilla = "\\Reportes\\QumAlmRepImfVal.zok",
                         .FilaInicial = 14,
                         .ClaveReporte = "QumAlmRepImfVal",
                         .ProtegerHoja = true,
                         .Parametros = &parametros});
    } else {
        ExportarReporte(consultaReporte_.sql, consultaReporte_.valores,
                        {.Plantilla = "\\Reportes\\QumAlmRepImf.zok",
                         .FilaInicial = 15,
                         .ClaveReporte = kImf,
                         .ProtegerHoja = true});
    }
}

// --- Nuevo y Cancelar -----------------------------------------------------------------

void FrmQumAlmRep::Nuevo()
{
    // IMMA-F needs a source before its list can open. A report already loaded holds a source code,
    // so it falls to the plain return below until AlReiniciar restores the family code.
    if (codigo_ == kImf) {
        int fuente = 0;
        if (!EjecutarOperacion([this, &fuente] { fuente = ElegirFuente(cmdNuevo_); })) return;
        static const char* const kCodigos[] = {"QumAlmRepIms", "QumAlmRepImp", "QumAlmRepImv", "QumAlmRepImo"};
        // Anything outside 1 to 4 counts as no choice: codigo_ is left as it was and the focus
        // goes back to the button.
        if (fuente < 1 || fuente > 4) {
            FijarColorFondo(cmdNuevo_, kColorAmarillo);
            cmdNuevo_->setFocus();
            return;
        }
        // The source is 1-based and the table 0-based: source 3 takes kCodigos[2], "QumAlmRepImv".
        // Both codigo_ and VentanaActual must be set before the list opens.
        codigo_ = QString::fromLatin1(kCodigos[fuente - 1]);
        VentanaActual = codigo_;
    } else if (codigo_ != kImm) {
        return;
    }
    FrmOtrLisRsi lista(this, this);
    lista.Ejecutar();
    // Al cancelar, la lista devolvió el código de la familia.
    if (codigo_ != kImm) codigo_ = VentanaActual;
}

// Going back to the family code makes the next Nuevo ask for the source again. Emptying
// consultaReporte_ keeps the discarded report's statement from lingering.
void FrmQumAlmRep::AlReiniciar()
{
    if (EsCodigoFuenteImf(codigo_)) {
        codigo_ = kImf;
        VentanaActual = kImf;
    }
    chkOpt_->setChecked(false);
    filaTotales_ = false;
    consultaReporte_ = SentenciaLista();
}

// --- Grillas --------------------------------------------------------------------------

void FrmQumAlmRep::MostrarDocumentos(int columna)
{
    const int fila = vfxRep_->Fila();
    // Row 0 holds the titles, so fewer than two rows means there is no supply to open.
    if (vfxRep_->Filas() < 2 || fila < 1 || fila >= vfxRep_->Filas()) return;
    // La fila de totales del valorizado no es de ningún suministro.
    if (filaTotales_ && fila == vfxRep_->Filas() - 1) return;
    const bool imm = codigo_ == kImm;
    if (!imm && !EsCodigoFuenteImf(codigo_)) return;
    // ColRepImm::Codigo serves both reports because both begin with the code and name; SelId sits
    // in a different column in each, so it is chosen by report.
    const SuministroBajada suministro = SuministroDeFila(*vfxRep_, fila, ColRepImm::Codigo);
    IdSeleccionado = int(ValorTexto(vfxRep_->Texto(fila, imm ? int(ColRepImm::SelId) : int(ColRepImf::SelId))));
    MesSeleccionado = mesReporte_;
    // A generic lambda because the two tables are arrays of different lengths, and therefore
    // different types.
    const auto bajar = [&](const auto& bajadas, int fuente, int programa) {
        for (const Bajada& bajada : bajadas) {
            if (bajada.columna != columna) continue;
            // An empty or zero figure has no documents to list. For example, 25 in DM-P opens the
            // distributions list with source 2, while 0 in the same cell opens nothing.
            if (ValorTexto(vfxRep_->Texto(fila, columna)) <= 0) return;
            MostrarListaDocumentos(QString::fromLatin1(bajada.lista), imm ? bajada.fuente : fuente, programa,
                                   suministro);
            return;
        }
    };
    if (imm) bajar(kBajadasImm, 0, 0);
    else bajar(kBajadasImf, fuenteReporte_, programaReporte_);
}

// Data rows describe the supply; the title row, or any row out of range, explains the column
// instead.
QString FrmQumAlmRep::AyudaReporte(int fila, int columna) const
{
    if (fila >= 1 && fila < vfxRep_->Filas()) {
        // Una fila de datos: el suministro (y en el IMMA-F su costo unitario).
        const int primera = codigo_ == kImm ? int(ColRepImm::Codigo) : int(ColRepImf::Suministro);
        QStringList partes;
        // Four consecutive columns from a different start: IMMA joins code, name, form and
        // concentration, while IMMA-F skips the code and so reaches the unit cost.
        for (int c = primera; c < primera + 4; ++c) partes << vfxRep_->Texto(fila, c);
        return partes.join(QStringLiteral(", "));
    }
    if (codigo_ == kImm) {
        const QString nombres[] = {NombreFuenteS, NombreFuenteP, NombreFuenteV, QStringLiteral("TOTAL")};
        // Tests columns primera, primera + paso and so on, and the matching position picks the
        // source name. Adjustments use step 2 because AP and AN alternate, and 3 columns because
        // they have no total: AN(-)-P is AnS + 2, so i = 1 gives NombreFuenteP.
        const auto familia = [&](int primera, int cantidad, const char* texto, int paso) -> QString {
            for (int i = 0; i < cantidad; ++i)
                if (columna == primera + i * paso) return QString::fromUtf8(texto) + nombres[i] + QStringLiteral(".");
            return QString();
        };
        // All six texts are built before the loop starts, but the families share no column, so at
        // most one is non-empty and their order does not matter.
        for (const QString& texto : {familia(ColRepImm::SimS, 4, "Saldo Inicio del Mes ", 1),
                                     familia(ColRepImm::RmS, 4, "Recibido en el Mes ", 1),
                                     familia(ColRepImm::DmS, 4, "Distribución del Mes ", 1),
                                     familia(ColRepImm::ApS, 3, "Ajuste Positivo (+) ", 2),
                                     familia(ColRepImm::AnS, 3, "Ajuste Negativo (-) ", 2),
                                     familia(ColRepImm::SfmS, 4, "Saldo Final del Mes ", 1)})
            if (!texto.isEmpty()) return texto;
        return QString();
    }
    switch (columna) {
    case ColRepImf::Sim: return QStringLiteral("Saldo Inicio del Mes.");
    case ColRepImf::Rm: return QStringLiteral("Recibido en el Mes.");
    case ColRepImf::Dm: return QStringLiteral("Distribución del Mes.");
    case ColRepImf::Ap: return QStringLiteral("Ajuste Positivo (+).");
    case ColRepImf::An: return QStringLiteral("Ajuste Negativo (-).");
    case ColRepImf::Sfm: return QStringLiteral("Saldo Final del Mes.");
    // The cost columns and the descriptive ones give no help text.
    default: return QString();
    }
}

// Fills fixed positions of the shared MenuGrilla. The colour texts must agree with the colouring
// done in ConsultarIMMA, and the four IMMA-F names with the columns in kBajadasImf.
void FrmQumAlmRep::DescribirGrilla()
{
    if (codigo_ == kImm) {
        MenuGrilla[3] = QStringLiteral("DosColores");
        MenuGrilla[4] = QStringLiteral("Rojo: (Saldo Cero)");
        MenuGrilla[5] = QStringLiteral("Naranja: (Saldo Mínimo)");
        DescribirBajadaImm();
    } else if (EsCodigoFuenteImf(codigo_)) {
        MenuGrilla[11] = QStringLiteral("DobleClic");
        MenuGrilla[12] = QStringLiteral("CuatroColumnas");
        MenuGrilla[13] = QStringLiteral("RM");
        MenuGrilla[14] = QStringLiteral("DM");
        MenuGrilla[15] = QStringLiteral("AP(+)");
        MenuGrilla[16] = QStringLiteral("AN(-)");
    }
}
