/*
 * Walks the user through a series of read-only views of a consolidation file and reports whether
 * they were all approved. The constructor builds the controls and loads the first view; each
 * confirmed approval raises contadorAprobaciones_, and AvanzarAprobacion uses that count to load
 * the next view or to accept the dialog. CargarVista picks the query, grid layout and loader from
 * a table. MesSeleccionado sets both the number of views and the highlighted column. Rejecting, or
 * pressing Esc in the grid, leaves aprobado_ false, which is what Aprobar returns.
 */
#include "points/widgets/FrmOtrVal.h"

#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/Grilla.h"
#include "points/ArchivoConsolidacion.h"
#include "points/ComprobacionArchivo.h"
#include "points/ResumenPuntos.h"
#include "points/widgets/MatrizPuntos.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace {

// Background of the column for the month or quarter being approved; see ResaltarPeriodo.
constexpr quint32 kColorPeriodo = 0x66FFFF;
// Reads temp.LineasAprobacion, so ContarLineasAprobacion must have run on the same connection
// first. The CASE has no ELSE: a month without an IMM gives NULL and not 0, which lets the grid
// tell nothing reported from zero lines. The text is built on the first call and kept.
const std::string& SqlSum()
{
    // Sobre las líneas ya contadas por IMM (ContarLineasAprobacion).
    static const std::string sql = CruzadaPuntos(
        "SELECT c.PunId AS PunId, %s FROM temp.LineasAprobacion AS l JOIN TblIMMs AS c ON c.IMMId = l.IMMId "
        "WHERE c.IMMGes = ? GROUP BY c.PunId",
        "SUM(CASE WHEN c.IMMNro = %d THEN l.Lineas END)", 12, "SUM");
    return sql;
}

// Las vistas de recepción son las del resumen de los puntos, para la gestión actual.
const std::string& SqlImm() { return SqlRecepcion(TipoRecepcion::Imm); }
// These small functions fix the argument of SqlRecepcion, so that they fit the Vista::sql pointer,
// which takes none.
const std::string& SqlCpt() { return SqlRecepcion(TipoRecepcion::Cpt); }
const std::string& SqlSup() { return SqlRecepcion(TipoRecepcion::Supervision); }

// The months that close a quarter; they add the CPT and SUP views to the approval.
bool MesTrimestral(int mes) { return mes == 3 || mes == 6 || mes == 9 || mes == 12; }

// Follows the three fixed columns of the monthly views, so month 1 falls in column 3.
const QStringList kMeses = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

}  // namespace

// Keeps a reference to the file and not a copy, so the file must outlive the dialog. The controls
// come first because connectSlotsByName looks for existing children by object name, and
// CargarVista writes to the boxes and the grid.
FrmOtrVal::FrmOtrVal(const ArchivoConsolidacion& archivo, QWidget* dueno) : QDialog(dueno), archivo_(archivo)
{
    CrearControles();
    QMetaObject::connectSlotsByName(this);
    contadorAprobaciones_ = 0;
    txtApr_->setText(QStringLiteral("0/%1").arg(VistasPorAprobar()));
    CargarVista(QStringLiteral("IMM"));
    // Los anchos de la vista de meses vienen en twips de la letra original: la ventana
    // crece lo que haga falta para que se vean los doce meses sin desplazarse, sin pasar del
    // ancho de la principal (los nombres ceden y se leen enteros en su ayuda).
    const QMargins margenes = layout()->contentsMargins();
    // Measured after CargarVista, when the header already has the column widths of the first view.
    const int ancho = vfxInf_->horizontalHeader()->length() + 2 * vfxInf_->frameWidth() +
                      vfxInf_->verticalScrollBar()->sizeHint().width() + margenes.left() + margenes.right();
    // The wider of 950 and the measured width is taken, then cut to the limit. With a limit of
    // 1280, a measure of 1020 gives 1020 and one of 900 gives 950; with a limit of 900, both give
    // 900.
    setFixedSize(std::min(std::max(950, ancho), FrmMdi::AnchoMaximoVentana(this)), 550);
}

// The result of exec is not used: aprobado_ is set just before accept, on the last approval, and
// stays false on any other way out.
bool FrmOtrVal::Aprobar(const ArchivoConsolidacion& archivo, QWidget* dueno)
{
    FrmOtrVal ventana(archivo, dueno);
    ventana.exec();
    return ventana.Aprobado();
}

// March gives 5 views and April gives 3. The progress text and the end of the approval both use
// this number.
int FrmOtrVal::VistasPorAprobar() const { return MesTrimestral(MesSeleccionado) ? 5 : 3; }

void FrmOtrVal::CrearControles()
{
    setObjectName(QStringLiteral("FrmOtrVal"));
    setModal(true);
    setWindowTitle(QStringLiteral("Validar Información Reportada"));
    // The flags are given in full, so the title bar has a close button but none to minimise or
    // maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    txtInf_ = CrearCajaDato("TxtInf", this);
    txtInf_->setAlignment(Qt::AlignLeft);
    txtApr_ = CrearCajaDato("TxtApr", this);
    for (QLineEdit* caja : {txtInf_, txtApr_}) {
        QFont letra = caja->font();
        letra.setBold(true);
        caja->setFont(letra);
    }
    vfxInf_ = CrearControl<Grilla>("VfxInf", this);
    cmdAprobar_ = CrearBoton("CmdAprobar", QStringLiteral("&Aprobar"), this);
    cmdRechazar_ = CrearBoton("CmdRechazar", QStringLiteral("&Rechazar"), this);
    // Enter en la grilla lleva el foco a "&Aprobar"; no aprueba por sí solo.
    for (QPushButton* boton : {cmdAprobar_, cmdRechazar_}) boton->setAutoDefault(false);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(txtInf_, 1);
    arriba->addWidget(txtApr_);
    txtApr_->setFixedWidth(90);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAprobar_);
    botones->addWidget(cmdRechazar_);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(arriba);
    disposicion->addWidget(vfxInf_, 1);
    disposicion->addLayout(botones);
    // 14250 × 8250 twips, sin cambiar de tamaño.
    setFixedSize(950, 550);

    PrepararCampos(this);
    ToolTipBoton(cmdAprobar_, QStringLiteral("Aprobar la información reportada."));
    ToolTipBoton(cmdRechazar_, QStringLiteral("Rechazar la información reportada."));

    // F5 exporta la grilla con el título de la ventana; Enter lleva el foco a "&Aprobar".
    PrepararListaRegistrados(vfxInf_, cmdAprobar_);
    connect(vfxInf_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Esc cierra sin preguntar y sin importar.
        if (tecla == Qt::Key_Escape) reject();
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        EjecutarOperacion([&] {
            AbrirBaseDatos();
            MostrarMenuDerecho(this, mapToGlobal(posicion));
        });
        // Placed after the operation and outside its lambda, so the connection opened for the menu
        // is not held while the dialog waits for the user.
        CerrarBaseDatos();
    });
}

// --- Vistas -----------------------------------------------------------------------

void FrmOtrVal::CargarVista(const QString& codigo)
{
    // One row describes a view: marcas chooses the loader, trimestral the 7 or 15 columns, vacio
    // the text handed to the loader for an empty result, totales the final totals and sinReporte
    // the added points that sent nothing. The query is held as a function, so its text is not
    // asked for until the view is shown.
    struct Vista {
        const char* codigo;
        const char* titulo;
        const std::string& (*sql)();
        bool marcas;
        bool trimestral;
        const char* vacio;
        bool totales;
        bool sinReporte;
    };
    // The order here does not matter, since rows are found by code; the order of approval is in
    // AvanzarAprobacion.
    static const Vista kVistas[] = {
        {"IMM", "Informe Mensual de Movimiento (IMM)", SqlImm, true, false, "", false, true},
        {"PUN", "Número de Puntos de Información (PI) Consolidados", SqlConteoConsolidados, false, false,
         "No hay Puntos de Información (Reg).", true, false},
        {"SUM", "Número de Suministros Reportados", SqlSum, false, false, "No hay suministros utilizados.", false,
         false},
        {"CPT", "Consolidado de Pedido Trimestral (CPT)", SqlCpt, true, true, "", false, true},
        {"SUP", "Número de Supervisiones Reportadas", SqlSup, false, true, "", true, false},
    };
    const Vista* vista = nullptr;
    for (const Vista& una : kVistas)
        if (codigo == QLatin1String(una.codigo)) vista = &una;
    // An unknown code leaves the view on screen as it was.
    if (!vista) return;

    txtInf_->setText(QString::fromUtf8(vista->titulo));
    // Three fixed columns plus 4 quarters or 12 months.
    const int columnas = vista->trimestral ? 7 : 15;
    if (vista->trimestral) {
        IniciarGrilla(vfxInf_, columnas,
                      {QStringLiteral("Código"), QStringLiteral("Punto de Información"),
                       QStringLiteral("Envio de Información"), QStringLiteral("  1T"), QStringLiteral("  2T"),
                       QStringLiteral("  3T"), QStringLiteral("  4T")});
        // These widths add up to 13780, the same as the monthly ones (7300 + 12 × 540), so the
        // window size worked out for the first view also suits this one.
        AnchoColumnas(vfxInf_, columnas, {700, 8920, 2000, 540, 540, 540, 540});
    } else {
        IniciarGrilla(vfxInf_, columnas,
                      QStringList{QStringLiteral("Código"), QStringLiteral("Punto de Información"),
                                  QStringLiteral("Envio de Información")} +
                          kMeses);
        QList<int> anchos{700, 4600, 2000};
        for (int m = 0; m < 12; ++m) anchos << 540;
        AnchoColumnas(vfxInf_, columnas, anchos);
    }
    EjecutarOperacion([&] {
        archivo_.Abrir();
        // Fills the temporary table that SqlSum reads; it must come after Abrir and before the
        // query.
        if (codigo == QLatin1String("SUM")) ContarLineasAprobacion(ConexionActual());
        const QString vacio = QString::fromUtf8(vista->vacio);
        if (vista->marcas) CargarGrillaMarcas(vfxInf_, vista->sql(), {GestionActual}, columnas, vacio);
        else CargarGrillaNulos(vfxInf_, vista->sql(), {GestionActual}, columnas, vacio, true);
        if (vista->sinReporte) AgregarPuntosSinReporte(vfxInf_, columnas - 1);
    });
    // La vista se arma y la conexión se suelta antes de esperar al usuario.
    if (archivo_.Preparada()) CerrarBaseDatos(archivo_.Copia());
    // The fixed columns take 0 to 2. March is 3 + 2 = column 5 in a monthly view and 3 / 3 + 2 =
    // column 3 in a quarterly one; December gives 14 and 6. The division is exact because
    // quarterly views appear just in months that close a quarter.
    ResaltarPeriodo(vista->trimestral ? MesSeleccionado / 3 + 2 : MesSeleccionado + 2);
    if (vista->totales) AgregarTotalesMatriz(vfxInf_, columnas - 1);
    vfxInf_->horizontalScrollBar()->setValue(0);
}

void FrmOtrVal::ResaltarPeriodo(int columna)
{
    // Ignores the fixed columns and any index beyond the grid.
    if (columna < 3 || columna >= vfxInf_->Columnas()) return;
    ColorFondoColumna(vfxInf_, columna, kColorPeriodo, true);
    ColorTextoColumna(vfxInf_, columna, 0, true);
}

// --- Aprobar y rechazar -------------------------------------------------------------

void FrmOtrVal::on_CmdAprobar_clicked()
{
    if (!Preguntar(txtInf_->text() + "\n\n¿Desea aprobar la información reportada?", QStringLiteral("Que"))) return;
    // Counted after the question is answered with yes, so declining keeps the same view and the
    // same progress.
    ++contadorAprobaciones_;
    AvanzarAprobacion();
}

// The count of approvals is also the index of the next view: after the first one, index 1 loads
// PUN. In a month with 3 views the third approval closes the dialog, so CPT and SUP are not
// reached. Index 0 is the view that the constructor loads.
void FrmOtrVal::AvanzarAprobacion()
{
    static const char* const kSiguientes[] = {"IMM", "PUN", "SUM", "CPT", "SUP"};
    const int total = VistasPorAprobar();
    txtApr_->setText(QStringLiteral("%1/%2").arg(contadorAprobaciones_).arg(total));
    if (contadorAprobaciones_ >= total) {
        // La última aprobación cierra la ventana; quien la abrió hace la lectura.
        aprobado_ = true;
        accept();
        return;
    }
    CargarVista(QString::fromLatin1(kSiguientes[contadorAprobaciones_]));
}

// Takes two confirmations; a no to either one returns to the view with the approvals made so far.
void FrmOtrVal::on_CmdRechazar_clicked()
{
    if (!Preguntar(QStringLiteral("¿Desea rechazar la información reportada?"), QStringLiteral("Que"))) return;
    if (!Preguntar(QStringLiteral("¿Esta seguro que desea rechazar la información reportada?"), QStringLiteral("Exc")))
        return;
    reject();
}
