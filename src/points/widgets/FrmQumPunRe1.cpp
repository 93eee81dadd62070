/*
 * Shows a matrix of information points in one of four modes, fixed by the option code that opens
 * the window. A static table turns that code into its mode; a code outside the table gives a null
 * mode, and the main operations then return at once. Nuevo fills the criteria and draws an empty
 * grid, and choosing a criterion leads to Buscar, which redraws the grid in the shape of the mode
 * and loads it. The statement built on the way stays in consultaReporte_, so printing relies on an
 * earlier search: two modes run that statement again and the other two export the grid as it
 * stands.
 */
#include "points/widgets/FrmQumPunRe1.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "export/widgets/ExportarGrilla.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/widgets/MatrizPuntos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// The four option codes open the same class, and the code handed to the constructor is what tells
// them apart. A code added here also needs its row in kModosResumen, or the window opens without a
// mode.
const RegistroVentana registroFrmQumPunRe1({"QumPunRepInf", "QumPunRepPun", "QumPunRepUso", "QumPunRepDis"},
                                           [](const QString& codigo) { return new FrmQumPunRe1(codigo); });

}  // namespace

// Un modo de la ventana: el final del título, la imagen, los elementos de CboCol y los fijos
// de CboBus (vacío: los llena la carga) y dónde va el foco después de "&Nuevo".
struct FrmQumPunRe1::Modo {
    const char* codigo;
    ModoResumen modo;
    const char* titulo;
    // Bare file name; the constructor puts the image folder in front of it.
    const char* imagen;
    QStringList columnas;
    QStringList criterios;
    FocoResumen foco;
};

namespace {

using ModoResumen = FrmQumPunRe1::ModoResumen;
using FocoResumen = FrmQumPunRe1::FocoResumen;

// Rows are found by their code, so their order is free. The texts of columnas and criterios are
// more than labels: the current texts of both combos are passed on to build the queries of the
// Puntos and Uso modes, so rewording one can change what is asked for.
const FrmQumPunRe1::Modo kModosResumen[] = {
    {"QumPunRepInf",
     ModoResumen::Informacion,
     "Información Importada (AC) / Registrada (RM)",
     "QumPunRepInf.jpg",
     {"Importados (AC) / Registrados (RM)"},
     {},
     FocoResumen::Criterio},
    {"QumPunRepPun",
     ModoResumen::Puntos,
     "Puntos de Información (Reg/Rep/Con)",
     "QumPunRepPun.jpg",
     {"Puntos de Información"},
     {"Registrados (Reg)", "Reportados (Rep)", "Consolidados (Con)"},
     FocoResumen::Criterio},
    {"QumPunRepUso",
     ModoResumen::Uso,
     "Uso de Suministros (Ese/NoE/Tod)",
     "QumPunRepUso.jpg",
     {"Suministros", "Medicamentos", "Insumos", "Reactivos"},
     {"Esenciales", "NO Esenciales", "Todos"},
     FocoResumen::Tipo},
    {"QumPunRepDis",
     ModoResumen::Disponibilidad,
     "Disponibilidad de Suministros",
     "QumPunRepDis.jpg",
     {"Clasificaciones (Sum)"},
     {},
     FocoResumen::Ninguno},
};

// Returns a pointer into the static table, valid for the whole run, or null when no row has that
// code. Nuevo, Buscar and Imprimir test for that null before doing anything.
const FrmQumPunRe1::Modo* ModoResumenDe(const QString& codigo)
{
    for (const FrmQumPunRe1::Modo& modo : kModosResumen)
        if (codigo == QLatin1String(modo.codigo)) return &modo;
    return nullptr;
}

const QStringList kMesesResumen = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
// Three fixed columns come before the periods. With twelve months they make the 15 columns, and
// with four quarters the 7, that the grid and loading calls below state as plain numbers.
const QStringList kPuntoResumen = {"Código", "Punto de Información", "Envio de Inf."};
constexpr int kAnchoSuministroDisponibilidad = 800;  // twips de cada columna de suministro

}  // namespace

FrmQumPunRe1::FrmQumPunRe1(const QString& codigo)
    : VisorReporte(codigo, "FrmQumPunRe1", 1),
      modo_(ModoResumenDe(codigo))
{
    vfxCab_->hide();
    // Los criterios de estos modos son largos: el combo se ajusta a su texto.
    cboCol_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QString titulo = QStringLiteral("QUMA > Puntos de Información (PI) > Reportes");
    QString imagen;
    // Without a mode the window keeps the general title and passes an empty image name.
    if (modo_) {
        titulo += QStringLiteral(" > ") + QString::fromUtf8(modo_->titulo);
        imagen = QStringLiteral("\\Imagenes\\") + QLatin1String(modo_->imagen);
    }
    CargarMarco(titulo, imagen);
    // Otro tipo de suministro deja la matriz vacía hasta que se elija la clase.
    connect(barra_, &BarraLista::columnaElegida, this, [this] {
        // Disponibilidad is left out because its grid has supply columns instead of months; the
        // monthly layout would replace it with the wrong shape.
        if (!SinReporte() && modo_ && modo_->modo != ModoResumen::Disponibilidad) IniciarGrillaMeses();
    });
}

bool FrmQumPunRe1::ColumnaConCombo(const QString& columna) const
{
    // The second combo goes with the columns listed for the mode. Disponibilidad is answered with
    // false here even though it has a column of its own.
    return modo_ && modo_->modo != ModoResumen::Disponibilidad && modo_->columnas.contains(columna);
}

// La ayuda de una celda de datos es su texto (los nombres largos no caben en su columna).
QString FrmQumPunRe1::AyudaReporte(int fila, int columna) const
{
    // Row 0 holds the titles, so it gets no help text, and neither does a position outside the
    // columns.
    return fila >= 1 && columna >= 0 ? vfxRep_->Texto(fila, columna) : QString();
}

// --- Capas de la grilla ---------------------------------------------------------------

void FrmQumPunRe1::IniciarGrillaMeses()
{
    // Three point columns and twelve months of 540 add up to 14740 in width, close to the 14750 of
    // the quarterly layout, so both matrices take up nearly the same space.
    VaciarGrilla(vfxRep_, true);
    IniciarGrilla(vfxRep_, 15, kPuntoResumen + kMesesResumen);
    QList<int> anchos{700, 5460, 2100};
    for (int mes = 0; mes < 12; ++mes) anchos << 540;
    AnchoColumnas(vfxRep_, 15, anchos);
}

void FrmQumPunRe1::IniciarGrillaTrimestres()
{
    // Four period columns instead of twelve leave room to spare, and the name column takes it:
    // 9800 here against 5460 in the monthly layout.
    VaciarGrilla(vfxRep_, true);
    IniciarGrilla(vfxRep_, 7, kPuntoResumen + QStringList{"  1T", "  2T", "  3T", "  4T"});
    AnchoColumnas(vfxRep_, 7, {700, 9800, 2090, 540, 540, 540, 540});
}

void FrmQumPunRe1::IniciarGrillaSuministros()
{
    // PunId goes first with width 0, so it is present but hidden. It moves the supplies to column
    // 4, the offset that CargarDisponibilidad uses when it writes their codes.
    VaciarGrilla(vfxRep_, true);
    QStringList titulos = QStringList{"PunId"} + kPuntoResumen;
    // Las columnas de suministros se muestran al recibir su suministro: sin él serían
    // columnas vacías sin título.
    QList<int> anchos{0, 700, 2850, 1100};
    for (int i = 0; i < kMaximoSuministrosDisponibilidad; ++i) {
        titulos << QString();
        anchos << 0;
    }
    IniciarGrilla(vfxRep_, int(titulos.size()), titulos);
    AnchoColumnas(vfxRep_, int(anchos.size()), anchos);
}

// --- "&Nuevo" y los criterios ---------------------------------------------------------

void FrmQumPunRe1::Nuevo()
{
    if (!modo_) return;
    FijarColorFondo(cmdNuevo_, kColorCaraBoton);
    // The columns are filled before the database block because choosing the first one prepares
    // CboBus. The block then puts the criteria of the mode into that combo.
    EmpezarCarga();
    // Elegir la primera columna muestra CboBus (y llena las clasificaciones con su conexión).
    barra_->LlenarColumnas(modo_->columnas, 0);
    const bool hecho = EjecutarOperacion([this] {
        AbrirBaseDatos();
        if (modo_->modo == ModoResumen::Informacion) {
            cboBus_->clear();
            // Each entry carries its report encoded as item data; CargarInformacion and Imprimir
            // decode that data instead of interpreting the visible text.
            for (const ReporteRecepcion& reporte : ReportesRecepcion(ConexionActual()))
                AgregarItemCombo(cboBus_, reporte.texto, EtiquetaRecepcion(reporte));
            // A combo box selects the first item added to an empty list, so the selection is
            // removed: Buscar reads index -1 as no criterion chosen yet.
            cboBus_->setCurrentIndex(-1);
        } else if (!modo_->criterios.isEmpty()) {
            CargarComboLista(cboBus_, int(modo_->criterios.size()), modo_->criterios, -1);
        }
        if (modo_->modo == ModoResumen::Disponibilidad) {
            IniciarGrillaSuministros();
            vfxRep_->FijarAvisoSinFilas(QStringLiteral("Seleccionar la clasificación."));
            periodo_ = LeerPeriodoDisponibilidad(ConexionActual(), periodo_.trimestre);
        } else {
            IniciarGrillaMeses();
        }
    });
    // Runs whether or not the operation succeeded, so a failed load does not leave the connection
    // open. After a failure the report is not enabled and the focus stays where it was.
    CerrarBaseDatos();
    if (!hecho) return;
    HabilitarReporte();
    // Disponibilidad has FocoResumen::Ninguno and falls through both tests, so its focus is not
    // moved here.
    if (modo_->foco == FocoResumen::Criterio) cboBus_->setFocus();
    else if (modo_->foco == FocoResumen::Tipo) cboCol_->setFocus();
}

// Elegir un criterio (o "?") arma la matriz del modo; la disponibilidad ya marcó la clasificación.
void FrmQumPunRe1::Buscar()
{
    if (!modo_ || SinReporte()) return;
    // With no criterion the three period modes go back to an empty monthly grid and send the user
    // to the type combo, while Disponibilidad keeps what it is showing.
    if (cboBus_->currentIndex() < 0) {
        if (modo_->modo == ModoResumen::Disponibilidad) return;
        IniciarGrillaMeses();
        cboCol_->setFocus();
        return;
    }
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        switch (modo_->modo) {
        case ModoResumen::Informacion: CargarInformacion(); break;
        case ModoResumen::Puntos: CargarConteoPuntos(); break;
        case ModoResumen::Uso: CargarUsoSuministros(); break;
        case ModoResumen::Disponibilidad: CargarDisponibilidad(); break;
        }
    });
    CerrarBaseDatos();
}

void FrmQumPunRe1::CargarInformacion()
{
    // The chosen entry decides the shape before the query is built: a quarterly reception uses 7
    // columns and any other 15. The grid and the loader must receive the same count.
    ReporteRecepcion reporte = LeerEtiquetaRecepcion(DatoCombo(cboBus_));
    const bool trimestral = RecepcionTrimestral(reporte.tipo);
    if (trimestral) IniciarGrillaTrimestres();
    else IniciarGrillaMeses();
    const int columnas = trimestral ? 7 : 15;
    consultaReporte_ = SentenciaRecepcion(reporte, GestionActual);
    // Supervision is loaded as figures and closed with totals, up to the last column index: 14 by
    // month or 6 by quarter. The other receptions are loaded as marks, and the points without a
    // report are added after them.
    if (reporte.tipo == TipoRecepcion::Supervision) {
        CargarGrillaNulos(vfxRep_, consultaReporte_.sql, consultaReporte_.valores, columnas, QString(), true);
        AgregarTotalesMatriz(vfxRep_, columnas - 1);
        return;
    }
    CargarGrillaMarcas(vfxRep_, consultaReporte_.sql, consultaReporte_.valores, columnas, QString());
    AgregarPuntosSinReporte(vfxRep_, columnas - 1);
}

void FrmQumPunRe1::CargarConteoPuntos()
{
    IniciarGrillaMeses();
    consultaReporte_ = SentenciaConteoPuntos(cboBus_->currentText(), GestionActual);
    // An empty statement means there is nothing to run for that criterion; the grid stays with its
    // titles and no totals are added.
    if (consultaReporte_.sql.empty()) return;
    CargarGrillaNulos(vfxRep_, consultaReporte_.sql, consultaReporte_.valores, 15,
                      QStringLiteral("No hay Puntos de Información (Reg)."), true);
    AgregarTotalesMatriz(vfxRep_, 14);
}

void FrmQumPunRe1::CargarUsoSuministros()
{
    IniciarGrillaMeses();
    // Both combos together decide the classes, for example Medicamentos with Esenciales, and the
    // same list goes to the statement for printing and to the one that fills the grid.
    const std::vector<int> clases = ClasesUsoSuministros(cboCol_->currentText(), cboBus_->currentText());
    // La grilla se arma de las líneas contadas en paralelo; la impresión corre la sentencia entera.
    consultaReporte_ = SentenciaUsoSuministros(clases, GestionActual);
    const SentenciaMatriz contadas = LeerUsoSuministros(ConexionActual(), clases, GestionActual);
    CargarGrillaNulos(vfxRep_, contadas.sql, contadas.valores, 15, QStringLiteral("No hay suministros utilizados."),
                      true);
}

void FrmQumPunRe1::CargarDisponibilidad()
{
    IniciarGrillaSuministros();
    // Nuevo left a notice asking for a classification; it is removed now that one has been chosen.
    vfxRep_->FijarAvisoSinFilas(QString());
    const std::vector<SuministroMarcado> suministros = SuministrosMarcados(ConexionActual());
    if (suministros.empty()) {
        MostrarInformacion(
            QStringLiteral("Noy hay suministros registrados en la clasificación: (%1).").arg(cboBus_->currentText()));
        return;
    }
    // The title row receives the supply codes from column 4 on, so the third supply (k = 2) lands
    // in column 6. Giving the column a width is what makes it visible, and the limit keeps the
    // loop inside the columns that were created.
    for (size_t k = 0; k < suministros.size() && int(k) < kMaximoSuministrosDisponibilidad; ++k) {
        vfxRep_->FijarTexto(0, 4 + int(k), QStringLiteral(" ") + suministros[k].codigo);
        vfxRep_->FijarAnchoColumna(4 + int(k), kAnchoSuministroDisponibilidad);
    }
    consultaReporte_ = SentenciaDisponibilidad(suministros, periodo_);
    CargarGrillaNulos(vfxRep_, consultaReporte_.sql, consultaReporte_.valores, 4 + int(suministros.size()),
                      TextoSinRegistrosFiltros(), true);
}

// --- Impresión ------------------------------------------------------------------------

// Las matrices de casillas y la disponibilidad se imprimen de la grilla (con los puntos sin
// reporte); las dos de cuentas, de su consulta, sin la fila de totales.
void FrmQumPunRe1::Imprimir()
{
    if (!modo_) return;
    AbrirBaseDatos();
    // The period goes in brackets after the criterion: a GestionActual of 2020 gives " (2020)".
    const QString gestion = QStringLiteral(" (%1)").arg(GestionActual);
    ParametrosReporte parametros;
    switch (modo_->modo) {
    case ModoResumen::Informacion: {
        parametros[0] = cboBus_->currentText() + gestion;
        const TipoRecepcion tipo = LeerEtiquetaRecepcion(DatoCombo(cboBus_)).tipo;
        const bool trimestral = RecepcionTrimestral(tipo);
        // Supervision has its own template, while the report key depends just on the period, so it
        // shares the key of the quarterly or monthly matrix.
        ExportarGrilla(*vfxRep_, {.Plantilla = tipo == TipoRecepcion::Supervision
                                                   ? "\\Reportes\\QumPunRepInfSup.zok"
                                                   : (trimestral ? "\\Reportes\\QumPunRepInfTri.zok"
                                                                 : "\\Reportes\\QumPunRepInfMes.zok"),
                                  .FilaInicial = 10,
                                  .ClaveReporte = trimestral ? "QumPunRepInfTri" : "QumPunRepInfMes",
                                  .Parametros = &parametros});
        break;
    }
    case ModoResumen::Puntos:
    case ModoResumen::Uso: {
        const bool puntos = modo_->modo == ModoResumen::Puntos;
        // The heading joins both combos and the period, as in "Medicamentos Esenciales (2020)".
        parametros[0] = cboCol_->currentText() + QLatin1Char(' ') + cboBus_->currentText() + gestion;
        ExportarReporte(QString::fromStdString(consultaReporte_.sql), consultaReporte_.valores,
                        {.Plantilla = puntos ? "\\Reportes\\QumPunRepPun.zok" : "\\Reportes\\QumPunRepUso.zok",
                         .FilaInicial = 10,
                         .ClaveReporte = puntos ? "QumPunRepPun" : "QumPunRepUso",
                         .Parametros = &parametros});
        break;
    }
    case ModoResumen::Disponibilidad:
        // The heading uses the period that Nuevo read into periodo_, the same one the availability
        // query was built with, and not GestionActual.
        parametros[0] = QStringLiteral("%1 (Gestión: %2, Trimestre: %3)")
                            .arg(cboBus_->currentText())
                            .arg(periodo_.gestion)
                            .arg(periodo_.trimestre);
        ExportarGrilla(*vfxRep_, {.Plantilla = "\\Reportes\\QumPunRepDis.zok",
                                  .FilaInicial = 11,
                                  .ClaveReporte = "QumPunRepDis",
                                  .Parametros = &parametros});
        break;
    }
    CerrarBaseDatos();
}
