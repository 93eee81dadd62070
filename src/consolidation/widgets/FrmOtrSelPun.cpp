/*
 * Builds the dialog that picks which information points go into a consolidation. The code received
 * selects a query, whose points for the current year and period fill the left grid; the buttons
 * copy rows to the right grid or take them out of it, and the left one stays complete. Opening
 * clears the marks of an earlier choice, and accepting marks the right-hand points in one
 * transaction before running the callback, which gets no list: the marks are the result. reposo_
 * decides whether cancelling closes the dialog or first empties the choice.
 */
#include "consolidation/widgets/FrmOtrSelPun.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Selecciones.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/ToolTips.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both grids share these four columns: the Id given by the query, PunId, code and name. The first
// two have width 0 but still carry data, and column 1 is what identifies a point when looking for
// repeats and when marking.
const QStringList kTitulos = {"ImmId", "PunId", "Código PI", "Punto de Información"};
const QList<int> kAnchos = {0, 0, 900, 5220};
const QString kSinPuntos = QStringLiteral("No hay puntos de información (PI) reportados.");

// codigo is matched against the dialog's code. Each sql must return four columns in grid order and
// take two parameters, first the year and then the month or trimester.
struct Origen {
    const char* codigo;
    const char* titulo;
    const char* sql;
};

// Los puntos activos con un reporte del período de la gestión actual; el almacén (punto
// 0) entra como cualquier otro.
const Origen kOrigenes[] = {
    {"QumImm", "Puntos de Información (PI), Reportados (IMM)",
     "SELECT a.IMMId AS Id, b.PunId AS Pun, b.PunCod AS Cod, b.PunCla || ' ' || b.PunNom AS Nom "
     "FROM TblIMMs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId "
     "WHERE b.PunAct = 1 AND a.IMMGes = ? AND a.IMMNro = ? ORDER BY b.PunCla, b.PunNom"},
    {"QumRaa", "Puntos de Información (PI), Reportados (RAA)",
     "SELECT DISTINCT b.PunId AS Id, b.PunId AS Pun, b.PunCod AS Cod, b.PunCla || ' ' || b.PunNom AS Nom "
     "FROM TblRAAs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId "
     "WHERE b.PunAct = 1 AND a.RAAGes = ? AND a.RAANro = ? ORDER BY 4"},
    {"QumCpt", "Puntos de Información (PI), Generados (CPT)",
     "SELECT a.CPTId AS Id, b.PunId AS Pun, b.PunCod AS Cod, b.PunCla || ' ' || b.PunNom AS Nom "
     "FROM TblCPTs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId "
     "WHERE b.PunAct = 1 AND a.CPTGes = ? AND a.CPTNro = ? ORDER BY b.PunCla, b.PunNom"},
};

// The object name matters beyond display: connectSlotsByName uses it to find the matching clicked
// slot.
QPushButton* CrearBoton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda)
{
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    ToolTipBoton(boton, ayuda);
    return boton;
}

// Row 0 is the title row, so a grid with 6 rows holds 5 points.
int FilasDatos(const Grilla* lista) { return lista->Filas() - 1; }

}  // namespace

FrmOtrSelPun::FrmOtrSelPun(const QString& codigo, int periodo, std::function<void()> generar, QWidget* padre)
    : QDialog(padre),
      codigo_(codigo),
      periodo_(periodo),
      generar_(std::move(generar))
{
    setObjectName(QStringLiteral("FrmOtrSelPun"));
    setWindowTitle(QStringLiteral("Puntos de Información (PI)"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    vfxRep_ = new Grilla(this);
    vfxRep_->setObjectName(QStringLiteral("VfxRep"));
    vfxCon_ = new Grilla(this);
    vfxCon_->setObjectName(QStringLiteral("VfxCon"));
    cmdTodos_ = CrearBoton(this, "CmdTodos", QStringLiteral("&Todos >>"),
                           QStringLiteral("Agregar todos los puntos de información (PI)."));
    cmdAgregar_ = CrearBoton(this, "CmdAgregar", QStringLiteral("Agregar >>"),
                             QStringLiteral("Agregar el punto de información (PI) seleccionado."));
    cmdQuitar_ = CrearBoton(this, "CmdQuitar", QStringLiteral("<< Quitar"),
                            QStringLiteral("Quitar el punto de información (PI) seleccionado."));
    cmdAceptar_ = CrearBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"),
                             QStringLiteral("Registrar los puntos de información (PI) a consolidar."));
    cmdCancelar_ = CrearBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    txtNro_ = new QLineEdit(this);
    txtNro_->setObjectName(QStringLiteral("TxtNro"));
    txtNro_->setReadOnly(true);
    txtNro_->setEnabled(false);
    txtNro_->setAlignment(Qt::AlignCenter);
    txtNro_->setFixedWidth(cmdAgregar_->sizeHint().width());
    cmdAgregar_->setEnabled(false);
    cmdQuitar_->setEnabled(false);

    auto* medio = new QVBoxLayout;
    medio->addStretch(1);
    // The list type is spelled out because buttons and text box have different pointer types,
    // which a bare braced list cannot deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{cmdTodos_, cmdAgregar_, txtNro_, cmdQuitar_})
        medio->addWidget(control);
    medio->addStretch(1);
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(vfxRep_, 0, 0);
    rejilla->addLayout(medio, 0, 1);
    rejilla->addWidget(vfxCon_, 0, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdCancelar_);
    rejilla->addLayout(botones, 1, 0, 1, 3);

    // Las dos listas y los botones del medio caben en el ancho de la principal: los nombres
    // largos ceden y se leen enteros en su ayuda.
    const int margenes = rejilla->contentsMargins().left() + rejilla->contentsMargins().right() +
                         2 * std::max(0, rejilla->horizontalSpacing());
    // What is left after the middle column and the margins is split between the two lists: with a
    // maximum of 1000, a middle of 120 and margins of 40, each may take (1000 - 120 - 40) / 2 =
    // 420 pixels.
    const int maximo = (FrmMdi::AnchoMaximoVentana(this) - medio->sizeHint().width() - margenes) / 2;
    for (Grilla* lista : {vfxRep_, vfxCon_}) {
        PrepararLista(lista);
        lista->setMinimumWidth(std::min(lista->PixelesAncho(900 + 5220) + 24, maximo));
        lista->setMinimumHeight(320);
    }
    PrepararCampos(this);
    // Needs the children created and named already; a button added after this call would get no
    // automatic slot.
    QMetaObject::connectSlotsByName(this);
    // The result is ignored, so a failed load still leaves a dialog that can be closed: reposo_
    // starts as true.
    EjecutarOperacion([this] { Cargar(); });
    MostrarCantidad();
    setFixedSize(sizeHint());
    // El padre es una ventana hija de la principal: su geometría es relativa a ella.
    CentrarVentana(this, padre ? padre->window() : nullptr);
}

void FrmOtrSelPun::PrepararLista(Grilla* lista)
{
    IniciarGrilla(lista, 4, kTitulos);
    AnchoColumnas(lista, 4, kAnchos);
    lista->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    lista->FijarExportable(true);
    connect(lista, &Grilla::focusIn, this, [this, lista] { AlEntrarLista(lista); });
    connect(lista, &Grilla::mouseMoved, this, [lista](int fila, int) {
        if (FilasDatos(lista) < 1) return;
        lista->setToolTip(fila >= 1 && fila < lista->Filas()
                              ? lista->Texto(fila, 2) + QStringLiteral(", ") + lista->Texto(fila, 3)
                              : QString());
    });
    connect(lista, &Grilla::mouseDown, this, [lista](Qt::MouseButton boton, int, int) {
        if (boton != Qt::RightButton) return;
        OrigenMenu = QStringLiteral("Grilla");
        // MenuGrilla is shared with other windows, so the entries left by the previous menu are
        // cleared before filling these.
        MenuGrilla.fill(QString());
        MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(FilasDatos(lista));
        MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(lista->Columnas() - 1);
        MenuGrilla[10] = QStringLiteral("Exportar");
        MostrarMenuGrilla(QCursor::pos());
    });
}

void FrmOtrSelPun::Cargar()
{
    AbrirBaseDatos();
    // A code that matches no entry leaves the left list empty and the title given by the
    // constructor.
    for (const Origen& origen : kOrigenes) {
        if (codigo_ != QLatin1String(origen.codigo)) continue;
        setWindowTitle(QString::fromUtf8(origen.titulo));
        CargarGrilla(vfxRep_, origen.sql, {GestionActual, periodo_}, 4, kSinPuntos, false);
    }
    // La elección anterior, de cualquier consolidación, no cuenta para esta.
    BaseDatos& bd = ConexionActual();
    // The reset is committed on opening, not on accepting, so cancelling later leaves no point
    // marked.
    Transaccion transaccion(bd);
    LimpiarEstadoPuntos(bd);
    transaccion.Confirmar();
    reposo_ = true;
}

bool FrmOtrSelPun::BuscarRepetidos(const QString& identificador) const
{
    for (int fila = 1; fila < vfxCon_->Filas(); ++fila)
        if (vfxCon_->Texto(fila, 1) == identificador) return true;
    return false;
}

void FrmOtrSelPun::AlEntrarLista(Grilla* lista)
{
    ResaltarFila(lista);
    // The focused list decides which button works: the left one enables Agregar and the right one
    // Quitar, and the opposite button is disabled.
    QPushButton* propio = lista == vfxRep_ ? cmdAgregar_ : cmdQuitar_;
    QPushButton* otro = lista == vfxRep_ ? cmdQuitar_ : cmdAgregar_;
    if (FilasDatos(lista) >= 1 && lista->Fila() >= 1) {
        propio->setEnabled(true);
        propio->setDefault(true);
        FijarColorFondo(propio, kColorAmarillo);
        otro->setEnabled(false);
    } else {
        cmdAgregar_->setEnabled(false);
        cmdQuitar_->setEnabled(false);
    }
}

void FrmOtrSelPun::MostrarCantidad() { txtNro_->setText(QString::number(std::max(0, FilasDatos(vfxCon_)))); }

void FrmOtrSelPun::on_CmdTodos_clicked()
{
    for (int fila = 1; fila < vfxRep_->Filas(); ++fila) {
        // Points already chosen are skipped, so with 2 of 5 on the right only the other 3 are
        // appended, and a second press adds nothing.
        if (BuscarRepetidos(vfxRep_->Texto(fila, 1))) continue;
        QStringList textos;
        for (int columna = 0; columna < 4; ++columna) textos << vfxRep_->Texto(fila, columna);
        vfxCon_->AgregarFila(textos);
    }
    MostrarCantidad();
    GrillaHabilitadaSimple(vfxRep_);
    GrillaHabilitadaSimple(vfxCon_);
    reposo_ = false;
    cmdAgregar_->setEnabled(false);
    cmdQuitar_->setEnabled(false);
    cmdAceptar_->setFocus();
}

void FrmOtrSelPun::on_CmdAgregar_clicked()
{
    const int fila = vfxRep_->Fila();
    if (fila < 1 || fila >= vfxRep_->Filas()) return;
    if (BuscarRepetidos(vfxRep_->Texto(fila, 1))) {
        MostrarAdvertencia(QStringLiteral("Este punto de información (PI) ya fue seleccionado."));
        return;
    }
    QStringList textos;
    for (int columna = 0; columna < 4; ++columna) textos << vfxRep_->Texto(fila, columna);
    vfxCon_->AgregarFila(textos);
    MostrarCantidad();
    reposo_ = false;
    cmdQuitar_->setEnabled(false);
    // Returning the focus to the left list lets AlEntrarLista prepare the button for the next
    // point.
    vfxRep_->setFocus();
}

void FrmOtrSelPun::on_CmdQuitar_clicked()
{
    if (FilasDatos(vfxCon_) < 1) return;
    const int fila = vfxCon_->Fila();
    // The point is only taken out of the right list; the left one kept its row, so it can be added
    // again.
    if (fila >= 1 && fila < vfxCon_->Filas()) vfxCon_->QuitarFila(fila);
    MostrarCantidad();
    cmdQuitar_->setEnabled(false);
    cmdAgregar_->setEnabled(false);
    vfxCon_->setFocus();
}

void FrmOtrSelPun::FocoEnTodos()
{
    for (QPushButton* boton : {cmdAgregar_, cmdQuitar_, cmdAceptar_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    cmdTodos_->setFocus();
    FijarColorFondo(cmdTodos_, kColorAmarillo);
}

// Writes 1 for the chosen points and never 0: it relies on Cargar having cleared the previous
// marks. One transaction covers them all, so a failed update does not leave half the choice
// marked.
bool FrmOtrSelPun::MarcarElegidos()
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    for (int fila = 1; fila < vfxCon_->Filas(); ++fila)
        bd.Ejecutar("UPDATE TblPuntos SET PunSts = 1 WHERE PunId = ?", {vfxCon_->Texto(fila, 1).toInt()});
    transaccion.Confirmar();
    return true;
}

void FrmOtrSelPun::on_CmdAceptar_clicked()
{
    const int elegidos = FilasDatos(vfxCon_);
    if (elegidos < 1) {
        MostrarAdvertencia(QStringLiteral("Seleccione los puntos de información (PI) que desea consolidar."));
        return;
    }
    // A partial choice needs two yes answers, and a no to the first skips the second. Choosing 3
    // of 8 asks; choosing 8 of 8 goes straight on.
    if (elegidos < FilasDatos(vfxRep_)) {
        const QString cuantos = QString::number(elegidos);
        if (!Preguntar(QStringLiteral("Esta seguro que desea consolidar información solo ") + cuantos +
                           QStringLiteral(" puntos de información (PI)."),
                       QStringLiteral("Que")) ||
            !Preguntar(QStringLiteral("Esta totalmente seguro que desea consolidar información solo ") + cuantos +
                           QStringLiteral(" puntos de información (PI)."),
                       QStringLiteral("Exc"))) {
            FocoEnTodos();
            return;
        }
    }
    // Hidden before marking, so the dialog is out of the way while the generation runs; a failed
    // marking brings it back with the choice intact.
    hide();
    if (!EjecutarOperacion([this] { MarcarElegidos(); })) {
        show();
        return;
    }
    // The marks are already committed here, and done comes after, so the callback has returned
    // when the dialog reports Accepted. An empty callback is allowed.
    if (generar_) generar_();
    done(QDialog::Accepted);
}

// Works in two steps: with an untouched choice it closes; otherwise it empties the right list,
// returns to rest and stays open, so a second press closes.
void FrmOtrSelPun::on_CmdCancelar_clicked()
{
    if (reposo_) {
        // done is called directly because reject is overridden to come back to this method.
        done(QDialog::Rejected);
        return;
    }
    IniciarGrilla(vfxCon_, 4, kTitulos);
    AnchoColumnas(vfxCon_, 4, kAnchos);
    MostrarCantidad();
    GrillaHabilitadaSimple(vfxRep_);
    GrillaHabilitadaSimple(vfxCon_);
    reposo_ = true;
    cmdAgregar_->setEnabled(false);
    cmdQuitar_->setEnabled(false);
    cmdTodos_->setEnabled(true);
}

// Escape hace lo mismo que "&Cancelar".
void FrmOtrSelPun::reject() { on_CmdCancelar_clicked(); }

void FrmOtrSelPun::mousePressEvent(QMouseEvent* evento)
{
    // Other buttons keep the usual dialog handling; OrigenMenu records that this menu was opened
    // from the background and not from a grid.
    if (evento->button() != Qt::RightButton) return QDialog::mousePressEvent(evento);
    OrigenMenu = QStringLiteral("Fondo");
    MostrarMenuEmergente(QStringLiteral("MnuDer"), this, evento->globalPosition().toPoint());
}
