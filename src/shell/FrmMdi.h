#pragma once

#include "shell/PerfilesMenu.h"
#include "shell/Ventanas.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QShortcutEvent;

// La ventana principal: el marco cuyo menú abre las ventanas de las áreas
// como hijas. Nunca se cierra: el programa termina por Salir o por Ctrl+Mayús+Supr.
class FrmMdi : public QMainWindow, public VentanaPrincipal {
    Q_OBJECT

public:
    FrmMdi();
    ~FrmMdi() override;

    // La ventana principal del programa, o nullptr mientras no existe.
    static FrmMdi* Principal();

    // Título "QUMA" y los nueve menús principales (todos menos "Ayuda") deshabilitados.
    void Desactivar() override;
    // VentanaActual := "Mdi" y el perfil de EtapaActual; una etapa fuera de 0 a 16 sólo
    // muestra "ACError".
    void AplicarPerfilMenu() override;
    // Un perfil: título, las 188 entradas gobernadas con los ajustes del tipo de manejo
    // (EntradaHabilitadaPerfil) y los títulos.
    void AplicarPerfil(Perfil perfil);
    void Actualizacion() override { AplicarPerfil(Perfil::Actualizacion); }

    // Corre la acción de una entrada (clic, acelerador, tecla, favorito o menú emergente)
    // sólo si el perfil la deja alcanzar (aunqueApagada: también si no); true si la corrió.
    bool EjecutarEntrada(const QString& nombre, bool aunqueApagada = false);
    bool AbrirVentanaOpcion(const QString& codigo) override;
    // Habilitada y visible, con todos sus menús padres habilitados.
    bool EntradaAlcanzable(const QString& nombre) const;
    // El estado habilitado que el perfil y los ajustes dejaron (también en una oculta).
    bool EntradaHabilitada(const QString& nombre) const { return habilitadas_.value(nombre); }
    void AbrirVentanaFavorita(const QString& codigo);

    // Muestra la ventana de un código sin Desactivar ni perfil (el ingreso la usa para la
    // ventana "Acerca de" al actualizar una base). nullptr si el código no tiene ventana.
    QWidget* MostrarVentana(const QString& codigo) override;
    // Sin aplicarPerfil, la ventana se va sin que se aplique el perfil por ella.
    void CerrarVentana(QWidget* ventana, bool aplicarPerfil = true) override;
    // El título del perfil o de Desactivar, seguido de " - [título]" de la ventana hija
    // activa, como las ventanas hijas maximizadas de siempre.
    void ActualizarTitulo() override;

    QWidget* PicSho() const { return picSho_; }
    // El tamaño con que abre la principal y el de diseño de sus ventanas hijas.
    static QSize TamanoDisenio();
    // El ancho que el contenido de una ventana propia no pasa: con su marco, cabe en el
    // ancho de diseño de la principal.
    static int AnchoMaximoVentana(const QWidget* ventana);
    QSize TamanoHija() const;
    QMdiArea* AreaVentanas() const { return area_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    // Maximizarla o devolverla a su tamaño queda guardado para el próximo ingreso.
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Abre la ventana de un código; un error al cargarla se avisa ("ACError") sin salir del
    // manejador del menú. true si quedó abierta.
    bool AbrirVentanaProtegida(const QString& codigo);
    // Lo que guarda una ventana hija va por el camino del menú de su propia opción (la
    // entrada y los menús que la contienen); la que no tiene opción, por el de la ventana
    // activa al abrirla. Dura lo que la ventana.
    void AnotarCamino(QWidget* ventana, const QString& codigo);
    // Los guardados van por el camino de la hija activa (CaminoVentanaAbierta); sin hija,
    // por ninguno.
    void SeguirHijaActiva();
    void CrearMenus();
    void EstiloMenus();
    QAction* Accion(const QString& nombre) const;
    void Habilitar(const QString& nombre, bool habilitada);
    void AjustarTitulosMenu();
    void DeshabilitarVentanasFaltantes();
    // Alt+letra de un menú principal apagado es de la ventana hija activa ("&Aceptar" con
    // "&Almacenamiento" apagado): la barra no se la queda. true si era de un menú apagado.
    bool CederAtajoMenuApagado(const QShortcutEvent& atajo);
    const TeclaPrincipal* TeclaDe(const class QKeyEvent* tecla) const;
    void AtenderTecla(const TeclaPrincipal& tecla);
    void Salir();
    // La ventana que abrió a la que se cerró (F5 en un documento), si sigue abierta,
    // recupera el foco; si no, la franja de la principal.
    void VentanaCerrada(int perfilesAlAbrir, QWidget* llamadora);
    // Activa la ventana hija y le da el foco (al control que lo tenía); false si ya no está.
    bool DevolverFoco(QWidget* ventana);
    void FijarTitulo(const QString& titulo);

    QWidget* picSho_ = nullptr;
    QSet<const QObject*> sinPerfil_;  // marcos de hijas que se cierran sin aplicar el perfil
    QMdiArea* area_ = nullptr;
    QHash<QString, QAction*> acciones_;  // cada entrada; la de un submenú es su menuAction
    // Qt apaga las acciones ocultas: el estado de cada entrada se guarda aparte.
    QHash<QString, bool> habilitadas_;
    int perfilesAplicados_ = 0;
    QString titulo_;
    QPointer<QWidget> hijaActiva_;
    QHash<const QObject*, QStringList> caminos_;  // el camino del menú de cada hija abierta
    bool centrada_ = false;
    bool maximizada_ = false;  // el estado que quedó guardado
    bool destruyendo_ = false;
};
