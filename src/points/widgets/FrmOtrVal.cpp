#include "points/widgets/FrmOtrVal.h"

#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/Grilla.h"
#include "points/ArchivoConsolidacion.h"
#include "points/ComprobacionArchivo.h"
#include "shared/Casillas.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"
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

constexpr quint32 kColorPeriodo = 0x66FFFF;
constexpr quint32 kColorTotales = 0xC07000;
constexpr quint32 kColorTextoTotales = 0xFFFFFF;

// Una vista cruzada: las filas de la tabla de la gestión se agrupan primero por su PunId
// (enteros, rápido aunque el archivo sea nacional) con una columna por período armada por
// agregación condicional (nula si el punto no tiene nada ese período); después se unen a
// los puntos y se agrupan por sus textos, como la vista los muestra.
// interna: "SELECT <PunId> AS PunId, %s FROM ... WHERE ... GROUP BY <PunId>" con %s los períodos;
// celda: la expresión de un período, con %d el número; externa: MAX o SUM.
std::string Cruzada(const std::string& interna, const std::string& celda, int periodos, const char* externa)
{
    std::string columnas, totales;
    for (int p = 1; p <= periodos; ++p) {
        std::string una = celda;
        for (size_t i = una.find("%d"); i != std::string::npos; i = una.find("%d"))
            una.replace(i, 2, std::to_string(p));
        columnas += (p > 1 ? ", " : "") + una + " AS P" + std::to_string(p);
        totales += std::string(", ") + externa + "(x.P" + std::to_string(p) + ")";
    }
    std::string sql = interna;
    sql.replace(sql.find("%s"), 2, columnas);
    return "SELECT b.PunCod, COALESCE(b.PunCla, '') || ' ' || COALESCE(b.PunNom, ''), COALESCE(b.PunEnv, '')" +
           totales + " FROM (" + sql +
           ") AS x JOIN TblPuntos AS b ON b.PunId = x.PunId "
           "GROUP BY b.PunCod, b.PunCla, b.PunNom, b.PunEnv ORDER BY b.PunCla, b.PunNom";
}

const std::string& SqlImm()
{
    static const std::string sql =
        Cruzada("SELECT a.PunId AS PunId, %s FROM TblIMMs AS a WHERE a.IMMGes = ? GROUP BY a.PunId",
                "MAX(CASE WHEN a.IMMNro = %d THEN %d END)", 12, "MAX");
    return sql;
}
const std::string& SqlPun()
{
    static const std::string sql =
        Cruzada("SELECT a.PunId AS PunId, %s FROM TblIMMs AS a WHERE a.IMMGes = ? GROUP BY a.PunId",
                "SUM(CASE WHEN a.IMMNro = %d THEN a.IMMCon END)", 12, "SUM");
    return sql;
}
const std::string& SqlSum()
{
    // Sobre las líneas ya contadas por IMM (ContarLineasAprobacion).
    static const std::string sql = Cruzada(
        "SELECT c.PunId AS PunId, %s FROM temp.LineasAprobacion AS l JOIN TblIMMs AS c ON c.IMMId = l.IMMId "
        "WHERE c.IMMGes = ? GROUP BY c.PunId",
        "SUM(CASE WHEN c.IMMNro = %d THEN l.Lineas END)", 12, "SUM");
    return sql;
}
const std::string& SqlCpt()
{
    static const std::string sql =
        Cruzada("SELECT a.PunId AS PunId, %s FROM TblCPTs AS a WHERE a.CPTGes = ? GROUP BY a.PunId",
                "MAX(CASE WHEN a.CPTNro = %d THEN %d END)", 4, "MAX");
    return sql;
}
const std::string& SqlSup()
{
    static const std::string sql =
        Cruzada("SELECT a.PunId AS PunId, %s FROM TblSupervisiones AS a WHERE a.SupGes = ? GROUP BY a.PunId",
                "SUM(CASE WHEN a.SupNro = %d THEN 1 END)", 4, "SUM");
    return sql;
}

bool MesTrimestral(int mes) { return mes == 3 || mes == 6 || mes == 9 || mes == 12; }

const QStringList kMeses = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

}  // namespace

FrmOtrVal::FrmOtrVal(const ArchivoConsolidacion& archivo, QWidget* dueno) : QDialog(dueno), archivo_(archivo)
{
    CrearControles();
    QMetaObject::connectSlotsByName(this);
    contadorAprobaciones_ = 0;
    txtApr_->setText(QStringLiteral("0/%1").arg(VistasPorAprobar()));
    CargarVista(QStringLiteral("IMM"));
    // Los anchos de la vista de meses vienen en twips de la letra original: la ventana
    // crece lo que haga falta para que se vean los doce meses sin desplazarse.
    const QMargins margenes = layout()->contentsMargins();
    const int ancho = vfxInf_->horizontalHeader()->length() + 2 * vfxInf_->frameWidth() +
                      vfxInf_->verticalScrollBar()->sizeHint().width() + margenes.left() + margenes.right();
    setFixedSize(std::max(950, ancho), 550);
}

bool FrmOtrVal::Aprobar(const ArchivoConsolidacion& archivo, QWidget* dueno)
{
    FrmOtrVal ventana(archivo, dueno);
    ventana.exec();
    return ventana.Aprobado();
}

int FrmOtrVal::VistasPorAprobar() const { return MesTrimestral(MesSeleccionado) ? 5 : 3; }

void FrmOtrVal::CrearControles()
{
    setObjectName(QStringLiteral("FrmOtrVal"));
    setModal(true);
    setWindowTitle(QStringLiteral("Validar Información Reportada"));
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
        CerrarBaseDatos();
    });
}

// --- Vistas -----------------------------------------------------------------------

void FrmOtrVal::CargarVista(const QString& codigo)
{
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
    static const Vista kVistas[] = {
        {"IMM", "Informe Mensual de Movimiento (IMM)", SqlImm, true, false, "", false, true},
        {"PUN", "Número de Puntos de Información (PI) Consolidados", SqlPun, false, false,
         "No hay Puntos de Información (Reg).", true, false},
        {"SUM", "Número de Suministros Reportados", SqlSum, false, false, "No hay suministros utilizados.", false,
         false},
        {"CPT", "Consolidado de Pedido Trimestral (CPT)", SqlCpt, true, true, "", false, true},
        {"SUP", "Número de Supervisiones Reportadas", SqlSup, false, true, "", true, false},
    };
    const Vista* vista = nullptr;
    for (const Vista& una : kVistas)
        if (codigo == QLatin1String(una.codigo)) vista = &una;
    if (!vista) return;

    txtInf_->setText(QString::fromUtf8(vista->titulo));
    const int columnas = vista->trimestral ? 7 : 15;
    if (vista->trimestral) {
        IniciarGrilla(vfxInf_, columnas,
                      {QStringLiteral("Código"), QStringLiteral("Punto de Información"),
                       QStringLiteral("Envio de Información"), QStringLiteral("  1T"), QStringLiteral("  2T"),
                       QStringLiteral("  3T"), QStringLiteral("  4T")});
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
        if (codigo == QLatin1String("SUM")) ContarLineasAprobacion(ConexionActual());
        const QString vacio = QString::fromUtf8(vista->vacio);
        if (vista->marcas) CargarGrillaMarcas(vfxInf_, vista->sql(), {GestionActual}, columnas, vacio);
        else CargarGrillaNulos(vfxInf_, vista->sql(), {GestionActual}, columnas, vacio, true);
        if (vista->sinReporte) AgregarPuntosSinReporte(columnas - 1);
    });
    // La vista se arma y la conexión se suelta antes de esperar al usuario.
    if (archivo_.Preparada()) CerrarBaseDatos(archivo_.Copia());
    ResaltarPeriodo(vista->trimestral ? MesSeleccionado / 3 + 2 : MesSeleccionado + 2);
    if (vista->totales) AgregarTotales(columnas - 1);
    vfxInf_->horizontalScrollBar()->setValue(0);
}

void FrmOtrVal::AgregarPuntosSinReporte(int ultimaColumna)
{
    const int conDatos = vfxInf_->Filas() - 1;
    QSet<QString> codigos;
    for (int fila = 1; fila <= conDatos; ++fila) codigos.insert(vfxInf_->Texto(fila, 0));
    Consulta puntos(ConexionActual(),
                    "SELECT a.PunCod, COALESCE(a.PunCla, '') || ' ' || COALESCE(a.PunNom, ''), COALESCE(a.PunEnv, '') "
                    "FROM TblPuntos AS a WHERE a.PunAct = 1 AND a.PunId > 0");
    while (puntos.Siguiente()) {
        const QString codigo = puntos.EsNulo(0) ? QStringLiteral("0") : puntos.Texto(0);
        if (codigos.contains(codigo)) continue;
        QStringList fila{codigo, puntos.Texto(1), puntos.Texto(2)};
        for (int columna = 3; columna <= ultimaColumna; ++columna) fila << QString(kMarcaVacia);
        vfxInf_->AgregarFila(fila);
        const int nueva = vfxInf_->Filas() - 1;
        for (int columna = 3; columna <= ultimaColumna; ++columna) {
            vfxInf_->FijarTamanoFuenteCelda(nueva, columna, kTamanoMarca);
            vfxInf_->FijarAlineacionCelda(nueva, columna, Qt::AlignCenter);
        }
    }
}

void FrmOtrVal::ResaltarPeriodo(int columna)
{
    if (columna < 3 || columna >= vfxInf_->Columnas()) return;
    ColorFondoColumna(vfxInf_, columna, kColorPeriodo, true);
    ColorTextoColumna(vfxInf_, columna, 0, true);
}

void FrmOtrVal::AgregarTotales(int ultimaColumna)
{
    vfxInf_->AgregarFila();
    const int fila = vfxInf_->Filas() - 1;
    for (int columna = 3; columna <= ultimaColumna; ++columna)
        vfxInf_->FijarTexto(fila, columna, TotalColumna(vfxInf_, columna));
    ColorTextoFila(vfxInf_, fila, kColorTextoTotales);
    ColorFondoFila(vfxInf_, fila, kColorTotales, true);
}

// --- Aprobar y rechazar -------------------------------------------------------------

void FrmOtrVal::on_CmdAprobar_clicked()
{
    if (!Preguntar(txtInf_->text() + "\n\n¿Desea aprobar la información reportada?", QStringLiteral("Que"))) return;
    ++contadorAprobaciones_;
    AvanzarAprobacion();
}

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

void FrmOtrVal::on_CmdRechazar_clicked()
{
    if (!Preguntar(QStringLiteral("¿Desea rechazar la información reportada?"), QStringLiteral("Que"))) return;
    if (!Preguntar(QStringLiteral("¿Esta seguro que desea rechazar la información reportada?"), QStringLiteral("Exc")))
        return;
    reject();
}
