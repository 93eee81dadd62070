#include "shell/FrmMdi.h"

#include "shared/BackUp.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresComputadora.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shell/AparienciaVentanas.h"
#include "shell/ArbolMenu.h"
#include "shell/Ingreso.h"
#include "shell/Ventanas.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QShortcutEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace {

FrmMdi* principal = nullptr;

// Si la principal quedó maximizada, para abrirla así en el próximo ingreso. Se guarda junto al
// programa, como sus bases; sin permiso para escribir allí, la principal abre en su tamaño.
QString ArchivoVentana() { return RutaPrograma(QStringLiteral("ventana.ini")); }
constexpr const char* kClaveMaximizada = "Principal/Maximizada";

bool MaximizadaGuardada()
{
    return QSettings(ArchivoVentana(), QSettings::IniFormat).value(QLatin1String(kClaveMaximizada), false).toBool();
}

void GuardarMaximizada(bool maximizada)
{
    QSettings ajustes(ArchivoVentana(), QSettings::IniFormat);
    ajustes.setValue(QLatin1String(kClaveMaximizada), maximizada);
}

// Los nueve menús que Desactivar apaga, en su orden; "Ayuda" queda como está.
const char* const kMenusDesactivados[] = {"MnuSel", "MnuPro", "MnuAdq", "MnuAlm", "MnuDis",
                                          "MnuQum", "MnuMon", "MnuAdm", "MnuSal"};

// Las ventanas de "Ayuda" se registran con el nombre de su opción sin "Mnu".
QString CodigoAyuda(const QString& entrada) { return entrada.mid(3); }

// La entrada y los menús que la contienen, de adentro hacia afuera.
QStringList CaminoEntrada(const QString& nombre)
{
    QStringList camino;
    for (QString actual = nombre; !actual.isEmpty(); actual = PadreEntrada(actual)) camino << actual;
    return camino;
}

// El marco de una ventana hija: se va cuando la ventana se descarga sola.
class MarcoHija : public QMdiSubWindow {
public:
    explicit MarcoHija(QWidget* ventana)
    {
        setWidget(ventana);
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_DeleteOnClose);
        conexion_ = connect(ventana, &QObject::destroyed, this, &QWidget::close);
    }
    // Al irse el marco primero, la ventana se destruye con él sin volver a cerrarlo.
    ~MarcoHija() override { disconnect(conexion_); }

private:
    QMetaObject::Connection conexion_;
};

// Un título que trae escrita la tecla de su reporte ("Informe ...     Shift+ M") la
// muestra en la columna de los atajos y con el nombre de las teclas de los demás atajos
// ("Mayús+M"). Es sólo texto: esas teclas no abren nada.
QString TextoAccionMenu(const QString& titulo)
{
    static const QRegularExpression kTeclaEscrita(
        QStringLiteral("^(.*\\S)\\s{2,}((?:Ctrl|Shift|Alt)\\+(?:\\s*(?:Ctrl|Shift|Alt)\\+)*\\s*\\S+)$"));
    const QRegularExpressionMatch tecla = kTeclaEscrita.match(titulo);
    if (!tecla.hasMatch()) return titulo;
    const QKeySequence atajo(tecla.captured(2).remove(QLatin1Char(' ')));
    return tecla.captured(1) + QLatin1Char('\t') + atajo.toString(QKeySequence::NativeText);
}

// Lo que Qt hace con Alt+letra dentro de una ventana: pulsa el botón que la lleva o
// lleva el foco al campo del rótulo que la lleva.
void PulsarMnemonico(QWidget* ventana, const QKeySequence& tecla)
{
    const auto alcanzable = [](const QWidget* control) { return control->isVisible() && control->isEnabled(); };
    for (QAbstractButton* boton : ventana->findChildren<QAbstractButton*>())
        if (alcanzable(boton) && boton->shortcut() == tecla) {
            boton->click();
            return;
        }
    for (const QLabel* rotulo : ventana->findChildren<QLabel*>())
        if (rotulo->buddy() && alcanzable(rotulo->buddy()) && QKeySequence::mnemonic(rotulo->text()) == tecla) {
            rotulo->buddy()->setFocus(Qt::ShortcutFocusReason);
            return;
        }
}

}  // namespace

FrmMdi::FrmMdi()
{
    setObjectName(QStringLiteral("FrmMdi"));
    FijarTitulo(QStringLiteral("QUMA"));
    // Se minimiza, se maximiza y cambia de tamaño; las ventanas hijas guardan el suyo.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    auto* central = new QWidget(this);
    auto* disposicion = new QVBoxLayout(central);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);

    // Una franja de un punto que guarda el foco mientras no hay ventana abierta y atiende
    // las teclas de la ventana principal.
    picSho_ = new QWidget(central);
    picSho_->setObjectName(QStringLiteral("PicSho"));
    picSho_->setFixedHeight(1);
    picSho_->setFocusPolicy(Qt::StrongFocus);
    picSho_->installEventFilter(this);
    disposicion->addWidget(picSho_);

    area_ = new QMdiArea(central);
    area_->setObjectName(QStringLiteral("AreaVentanas"));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QString fondo = RutaPrograma(QStringLiteral("Imagenes/FrmMdi.jpg"));
    if (QFileInfo::exists(fondo)) {
        area_->setBackground(QPixmap(fondo));
    } else {
        QLinearGradient degradado(0, 0, 0, 700);
        degradado.setColorAt(0, QColor(236, 240, 246));
        degradado.setColorAt(1, QColor(196, 208, 224));
        area_->setBackground(degradado);
    }
    area_->viewport()->installEventFilter(this);
    menuBar()->installEventFilter(this);
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* hija) {
        if (hija && hija->widget()) hijaActiva_ = hija->widget();
        SeguirHijaActiva();
        ActualizarTitulo();
    });
    disposicion->addWidget(area_);
    setCentralWidget(central);

    // Abre en 15450 x 10350 twips después de Windows XP, 15330 x 10280 antes; más chica no
    // muestra entera a una ventana hija.
    resize(TamanoDisenio());
    setMinimumSize(TamanoDisenio());
    // Abre maximizada si así se dejó al salir la vez anterior.
    maximizada_ = MaximizadaGuardada();
    if (maximizada_) setWindowState(windowState() | Qt::WindowMaximized);

    CrearMenus();
    EstiloMenus();
    // Nada se alcanza antes de que el ingreso aplique un perfil.
    Desactivar();
    DeshabilitarVentanasFaltantes();
    principal = this;
    InscribirVentanaPrincipal(this);
}

FrmMdi::~FrmMdi()
{
    destruyendo_ = true;
    // Las hijas se van mientras los datos de la principal siguen enteros: al irse avisan
    // (la activación de otra, su marco destruido) y esos avisos leen el título y los marcos.
    QMdiArea* area = std::exchange(area_, nullptr);
    disconnect(area, nullptr, this, nullptr);
    area->viewport()->removeEventFilter(this);
    delete takeCentralWidget();
    if (principal == this) {
        principal = nullptr;
        InscribirVentanaPrincipal(nullptr);
    }
}

FrmMdi* FrmMdi::Principal() { return principal; }

void FrmMdi::CrearMenus()
{
    std::array<QMenu*, 5> menus{};  // el submenú abierto de cada nivel
    for (const EntradaMenu& entrada : ArbolMenu()) {
        const QString nombre = QString::fromLatin1(entrada.nombre);
        const QString titulo = TextoAccionMenu(QString::fromUtf8(entrada.titulo));
        QMenu* padre = entrada.nivel > 1 ? menus[entrada.nivel - 1] : nullptr;
        QAction* accion = nullptr;
        if (entrada.tipo == TipoEntrada::Submenu) {
            QMenu* menu = padre ? padre->addMenu(titulo) : menuBar()->addMenu(titulo);
            menu->setObjectName(nombre);
            menus[entrada.nivel] = menu;
            accion = menu->menuAction();
        } else if (entrada.tipo == TipoEntrada::Separador) {
            accion = padre->addSeparator();
        } else {
            accion = padre ? padre->addAction(titulo) : menuBar()->addAction(titulo);
            if (*entrada.atajo) accion->setShortcut(QKeySequence(QString::fromLatin1(entrada.atajo)));
            connect(accion, &QAction::triggered, this, [this, nombre] { EjecutarEntrada(nombre); });
        }
        accion->setObjectName(nombre);
        if (entrada.oculta) accion->setVisible(false);
        acciones_.insert(nombre, accion);
        habilitadas_.insert(nombre, true);
    }
}

void FrmMdi::EstiloMenus()
{
    // Los colores del menú de siempre: fondo rosado claro, elegido en amarillo, también
    // cuando la opción está deshabilitada.
    menuBar()->setStyleSheet(
        QStringLiteral("QMenuBar { background: palette(button); }"
                       "QMenuBar::item { padding: 3px 8px; background: transparent; color: black; }"
                       "QMenuBar::item:selected { background: rgb(255, 255, 0); }"
                       "QMenuBar::item:disabled { color: palette(mid); }") +
        EstiloMenusDesplegables());
}

QAction* FrmMdi::Accion(const QString& nombre) const { return acciones_.value(nombre); }

void FrmMdi::Habilitar(const QString& nombre, bool habilitada)
{
    habilitadas_[nombre] = habilitada;
    Accion(nombre)->setEnabled(habilitada);
}

void FrmMdi::Desactivar()
{
    FijarTitulo(QStringLiteral("QUMA"));
    for (const char* menu : kMenusDesactivados) Habilitar(QString::fromLatin1(menu), false);
}

void FrmMdi::AplicarPerfilMenu()
{
    VentanaActual = QStringLiteral("Mdi");
    const std::optional<Perfil> perfil = PerfilEtapa(EtapaActual);
    if (!perfil) {
        MostrarError(QStringLiteral("ACError"));
        return;
    }
    AplicarPerfil(*perfil);
}

void FrmMdi::AplicarPerfil(Perfil perfil)
{
    FijarTitulo(TituloPerfil(perfil, NombreUsuario));
    // Con los ajustes del tipo de manejo de información: la misma regla con que cada guardado
    // mira la etapa guardada.
    for (const EntradaMenu& entrada : ArbolMenu()) {
        if (!EsEntradaGobernada(entrada)) continue;
        const QString nombre = QString::fromLatin1(entrada.nombre);
        Habilitar(nombre, EntradaHabilitadaPerfil(perfil, nombre));
    }
    AjustarTitulosMenu();
    DeshabilitarVentanasFaltantes();
    // Mostrar una acción oculta puede cambiar su estado en Qt: se vuelve a poner el guardado.
    for (auto it = habilitadas_.cbegin(); it != habilitadas_.cend(); ++it) Accion(it.key())->setEnabled(*it);
    ++perfilesAplicados_;
}

void FrmMdi::AjustarTitulosMenu()
{
    const QString prestaciones = QStringLiteral("Prestaciones ");
    const QString seleccion = QStringLiteral("Lista de Selección de Prestaciones ");
    const QString lista = QStringLiteral("Lista de Prestaciones ");
    Accion("MnuSelPrePrs")->setText(prestaciones + NombreFuenteS);
    Accion("MnuSelPrePrp")->setText(prestaciones + NombreFuenteP);
    Accion("MnuSelPrePrp")->setVisible(PrestacionesPVisibles);
    Accion("MnuSelRepPrs")->setText(seleccion + NombreFuenteS);
    Accion("MnuSelRepPrp")->setText(seleccion + NombreFuenteP);
    Accion("MnuSelRepPrp")->setVisible(PrestacionesPVisibles);
    if (NivelConsolidacion >= 1 && NivelConsolidacion <= 3)
        Accion("MnuQumPunRepIfv")
            ->setText(TextoAccionMenu(QStringLiteral("Inventario Físico Valorizado (IFV)") + QString(27, ' ') +
                                      QStringLiteral("Shift+F")));
    else if (NivelConsolidacion >= 4 && NivelConsolidacion <= 6)
        Accion("MnuQumPunRepIfv")
            ->setText(TextoAccionMenu(QStringLiteral("Inventario por Fecha de Vencimiento (IFV)") + QString(12, ' ') +
                                      QStringLiteral("Shift+F")));
    Accion("MnuAdmActPre")->setText(prestaciones + NombreFuenteS);
    Accion("MnuAdmActPrp")->setText(prestaciones + NombreFuenteP);
    Accion("MnuAdmActPrp")->setVisible(PrestacionesPVisibles);
    Accion("MnuAdmHerGes")->setText(QStringLiteral("Abrir Gestión ") + QString::number(GestionActual + 1));
    Accion("MnuAdmRefPrs")->setText(lista + NombreFuenteS);
    Accion("MnuAdmRefPrp")->setText(lista + NombreFuenteP);
    Accion("MnuAdmRefPrp")->setVisible(PrestacionesPVisibles);
}

void FrmMdi::DeshabilitarVentanasFaltantes()
{
    // Una opción cuya ventana aún no existe en el programa queda deshabilitada.
    for (const EntradaMenu& entrada : ArbolMenu()) {
        const QString nombre = QString::fromLatin1(entrada.nombre);
        if (entrada.tipo == TipoEntrada::Ventana && !ExisteVentana(QString::fromLatin1(entrada.codigo)))
            Habilitar(nombre, false);
        else if (entrada.tipo == TipoEntrada::Ayuda) Habilitar(nombre, ExisteVentana(CodigoAyuda(nombre)));
    }
}

bool FrmMdi::EntradaAlcanzable(const QString& nombre) const
{
    // Ningún camino abre lo que el perfil apagó (atajo, tecla, favorito o menú emergente).
    for (const QString& actual : CaminoEntrada(nombre)) {
        const QAction* accion = Accion(actual);
        if (!accion || !EntradaHabilitada(actual) || !accion->isVisible()) return false;
    }
    return true;
}

bool FrmMdi::AbrirVentanaProtegida(const QString& codigo)
{
    // Una ventana que falla al cargarse avisa como cualquier operación y no tumba el programa.
    bool abierta = false;
    EjecutarOperacion([&] { abierta = MostrarVentana(codigo) != nullptr; });
    return abierta;
}

bool FrmMdi::EjecutarEntrada(const QString& nombre, bool aunqueApagada)
{
    const EntradaMenu* entrada = BuscarEntradaMenu(nombre);
    if (!entrada || (!aunqueApagada && !EntradaAlcanzable(nombre))) return false;
    switch (entrada->tipo) {
    case TipoEntrada::Ventana: {
        const QString codigo = QString::fromLatin1(entrada->codigo);
        Desactivar();
        VentanaActual = codigo;
        // La ventana "Acerca de" abierta desde el menú no actualiza la base.
        if (codigo == QLatin1String("AdmAce")) ExisteVersionSistema = false;
        if (AbrirVentanaProtegida(codigo)) return true;
        // La ventana no llegó a abrirse: los menús no quedan apagados.
        AplicarPerfilMenu();
        return false;
    }
    case TipoEntrada::Ayuda: return AbrirVentanaProtegida(CodigoAyuda(nombre));
    case TipoEntrada::Salir: Salir(); return true;
    case TipoEntrada::Submenu:
    case TipoEntrada::Separador:
    case TipoEntrada::Nada: break;
    }
    return false;
}

bool FrmMdi::AbrirVentanaOpcion(const QString& codigo)
{
    const EntradaMenu* entrada = BuscarEntradaCodigo(codigo);
    return entrada && EjecutarEntrada(QString::fromLatin1(entrada->nombre));
}

void FrmMdi::AbrirVentanaFavorita(const QString& codigo)
{
    const QString entrada = EntradaFavorita(codigo);
    if (!entrada.isEmpty()) EjecutarEntrada(entrada);
}

QWidget* FrmMdi::MostrarVentana(const QString& codigo)
{
    if (FormaDeVentana(codigo) == FormaVentana::Independiente) return MostrarVentanaIndependiente(codigo, this);
    QWidget* ventana = CrearVentana(codigo);
    if (!ventana) return nullptr;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    // Sin marco, el título de la hija se lee en su franja de título (PicTit), aunque la
    // ventana no la haya llenado.
    if (auto* franja = ventana->findChild<QLabel*>(QStringLiteral("PicTit"));
        franja && franja->text().isEmpty() && franja->pixmap().isNull())
        MostrarTituloVentana(franja, ventana);
    // La ventana que abrió ésta (F5 en un documento) recupera el foco si ésta se va sin
    // aplicar el perfil: sin el foco dentro de ella sus teclas Alt+letra no llegan.
    const QPointer<QWidget> llamadora = hijaActiva_;
    auto* hija = new MarcoHija(ventana);
    area_->addSubWindow(hija);
    AnotarCamino(ventana, codigo);
    hijaActiva_ = ventana;
    SeguirHijaActiva();
    connect(ventana, &QWidget::windowTitleChanged, this, &FrmMdi::ActualizarTitulo);
    ActualizarTitulo();
    const int perfilesAlAbrir = perfilesAplicados_;
    connect(hija, &QObject::destroyed, this, [this, perfilesAlAbrir, hija, llamadora] {
        // Sólo se compara el puntero: el marco ya no existe.
        if (sinPerfil_.remove(hija)) {
            if (destruyendo_) return;
            if (!DevolverFoco(llamadora)) picSho_->setFocus();
            ActualizarTitulo();
            return;
        }
        VentanaCerrada(perfilesAlAbrir, llamadora);
    });
    // En su tamaño de diseño, arriba a la izquierda, aunque la principal crezca.
    hija->setGeometry(QRect(QPoint(0, 0), TamanoHija()));
    hija->show();
    ventana->setFocus();
    return ventana;
}

void FrmMdi::AnotarCamino(QWidget* ventana, const QString& codigo)
{
    // La que otra ventana abre con F5 también tiene su opción; la bajada a los documentos no.
    const EntradaMenu* entrada = BuscarEntradaCodigo(codigo);
    caminos_.insert(ventana, entrada ? CaminoEntrada(QString::fromLatin1(entrada->nombre)) : CaminoVentanaAbierta);
    connect(ventana, &QObject::destroyed, this, [this, ventana] {
        caminos_.remove(ventana);
        SeguirHijaActiva();
    });
}

void FrmMdi::SeguirHijaActiva() { CaminoVentanaAbierta = caminos_.value(hijaActiva_.data()); }

bool FrmMdi::DevolverFoco(QWidget* ventana)
{
    auto* marco = ventana ? qobject_cast<QMdiSubWindow*>(ventana->parentWidget()) : nullptr;
    if (!marco || !area_->subWindowList().contains(marco)) return false;
    area_->setActiveSubWindow(marco);
    hijaActiva_ = ventana;
    SeguirHijaActiva();
    // El control que tenía el foco al abrir la otra ventana, si sigue a mano.
    QWidget* foco = ventana->focusWidget();
    if (!foco || !foco->isVisible() || !foco->isEnabled()) foco = ventana;
    foco->setFocus(Qt::OtherFocusReason);
    return true;
}

void FrmMdi::CerrarVentana(QWidget* ventana, bool aplicarPerfil)
{
    if (!ventana) return;
    if (auto* hija = qobject_cast<QMdiSubWindow*>(ventana->parentWidget())) {
        if (!aplicarPerfil) sinPerfil_.insert(hija);
        hija->close();
    } else {
        ventana->close();
    }
}

void FrmMdi::VentanaCerrada(int perfilesAlAbrir, QWidget* llamadora)
{
    if (destruyendo_) return;
    // Una ventana que se fue sin aplicar el perfil no deja los menús apagados.
    if (perfilesAplicados_ == perfilesAlAbrir) AplicarPerfilMenu();
    if (!DevolverFoco(llamadora)) picSho_->setFocus();
    ActualizarTitulo();
}

void FrmMdi::FijarTitulo(const QString& titulo)
{
    titulo_ = titulo;
    ActualizarTitulo();
}

void FrmMdi::ActualizarTitulo()
{
    // Una ventana hija que se está yendo ya no cuenta.
    QWidget* hija = hijaActiva_;
    const bool abierta = area_ && hija && !hija->windowTitle().isEmpty() &&
                         area_->subWindowList().contains(qobject_cast<QMdiSubWindow*>(hija->parentWidget()));
    // Una gestión cerrada abierta para sus reportes se nombra mientras dure: sus cifras no
    // son las de la gestión en curso.
    const QString titulo = GestionCerradaAbierta
                               ? titulo_ + QStringLiteral(" - Gestión cerrada ") + QString::number(GestionActual)
                               : titulo_;
    setWindowTitle(abierta ? titulo + QStringLiteral(" - [") + hija->windowTitle() + QLatin1Char(']') : titulo);
}

const TeclaPrincipal* FrmMdi::TeclaDe(const QKeyEvent* tecla) const
{
    const Qt::KeyboardModifiers mod = tecla->modifiers();
    const int estado =
        (mod & Qt::ShiftModifier ? 1 : 0) | (mod & Qt::ControlModifier ? 2 : 0) | (mod & Qt::AltModifier ? 4 : 0);
    for (const TeclaPrincipal& t : TeclasPrincipales())
        if (t.tecla == tecla->key() && (t.estado < 0 || t.estado == estado)) return &t;
    return nullptr;
}

void FrmMdi::AtenderTecla(const TeclaPrincipal& tecla)
{
    switch (tecla.accion) {
    case AccionTecla::Entrada: EjecutarEntrada(QString::fromLatin1(tecla.entrada)); break;
    case AccionTecla::EntradaSiempre: EjecutarEntrada(QString::fromLatin1(tecla.entrada), true); break;
    case AccionTecla::Favorito: {
        const QString& codigo = *VentanasFavoritas()[size_t(tecla.favorito - 1)];
        // F7 es también el atajo de "Reportar Error/Sugerencia": sin sexto favorito, abre el registro.
        if (tecla.favorito == 6 && EntradaFavorita(codigo).isEmpty()) EjecutarEntrada(QStringLiteral("MnuAyuRep"));
        else AbrirVentanaFavorita(codigo);
        break;
    }
    case AccionTecla::Terminar:
        // Termina en el acto: sin pregunta y sin copia de respaldo.
        Servicios::TerminarPrograma();
    }
}

bool FrmMdi::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == picSho_ && (evento->type() == QEvent::KeyPress || evento->type() == QEvent::ShortcutOverride)) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const TeclaPrincipal* atendida = TeclaDe(tecla);
        if (!atendida) return false;
        // Las teclas propias ganan a los atajos del menú (F1 y F7).
        if (evento->type() == QEvent::ShortcutOverride) {
            evento->accept();
            return true;
        }
        AtenderTecla(*atendida);
        return true;
    }
    if (objeto == menuBar() && evento->type() == QEvent::Shortcut)
        return CederAtajoMenuApagado(*static_cast<QShortcutEvent*>(evento));
    if (area_ && objeto == area_->viewport() && evento->type() == QEvent::MouseButtonPress) {
        auto* raton = static_cast<QMouseEvent*>(evento);
        if (raton->button() == Qt::RightButton) {
            MostrarMenuEmergente(QStringLiteral("MnuDer"), this, raton->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

bool FrmMdi::CederAtajoMenuApagado(const QShortcutEvent& atajo)
{
    const QList<QAction*> menus = menuBar()->actions();
    const bool deMenuApagado = std::any_of(menus.cbegin(), menus.cend(), [&](const QAction* menu) {
        return !menu->isEnabled() && QKeySequence::mnemonic(menu->text()) == atajo.key();
    });
    if (!deMenuApagado) return false;
    // Mientras el menú siga apagado la tecla es sólo de la ventana: Qt ya no la ve repetida.
    // Al volver a encenderse, la barra toma de nuevo todos sus atajos.
    menuBar()->setShortcutEnabled(atajo.shortcutId(), false);
    QMdiSubWindow* activa = area_ ? area_->activeSubWindow() : nullptr;
    if (activa && activa->widget()) PulsarMnemonico(activa->widget(), atajo.key());
    return true;
}

void FrmMdi::closeEvent(QCloseEvent* evento)
{
    // Ni la caja de cerrar, ni Alt+F4, ni el fin de sesión: se sale por "Salir".
    evento->ignore();
}

void FrmMdi::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() != QEvent::WindowStateChange) return;
    const bool maximizada = windowState() & Qt::WindowMaximized;
    if (maximizada == maximizada_) return;
    maximizada_ = maximizada;
    GuardarMaximizada(maximizada);
}

void FrmMdi::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    if (centrada_) return;
    centrada_ = true;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    if (const QScreen* pantalla = screen()) {
        const QRect disponible = pantalla->availableGeometry();
        move(disponible.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

QSize FrmMdi::TamanoDisenio() { return WindowsPosteriorXP ? QSize(1030, 690) : QSize(1022, 685); }

int FrmMdi::AnchoMaximoVentana(const QWidget* ventana)
{
    const QMargins borde = BordeVentana(ventana);
    return TamanoDisenio().width() - borde.left() - borde.right();
}

QSize FrmMdi::TamanoHija() const
{
    // El área de las ventanas cuando la principal tiene su tamaño de diseño.
    const int arriba = menuBar()->sizeHint().height() + picSho_->height();
    return QSize(TamanoDisenio().width(), TamanoDisenio().height() - arriba);
}

void FrmMdi::Salir()
{
    if (!Preguntar(QStringLiteral("¿Esta seguro que desea salir?"), QStringLiteral("Que"))) return;
    {
        // En una base grande la copia tarda segundos: se ve que el programa la guarda. Un
        // fallo ya avisó; la salida sigue con la copia de respaldo anterior.
        ProgresoEnCurso progreso(QStringLiteral("Guardando copia de respaldo..."), 0);
        EjecutarOperacion([] { ActualizarRespaldo(); });
    }
    Servicios::TerminarPrograma();
}
