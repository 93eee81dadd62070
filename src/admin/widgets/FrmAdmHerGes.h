#pragma once

#include "admin/AperturaGestion.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class Grilla;
class QLabel;
class QLineEdit;
class QPushButton;

// Administración > Herramientas > Gestiones: la ventana de las gestiones. Con
// "AdmHerGesAbr" cierra la gestión actual y abre la siguiente: Nuevo pide la contraseña y
// prepara la gestión que se cierra y la que se abre; Aceptar revisa, pregunta, guarda el
// Back Up obligatorio y abre la gestión. Con "AdmHerGesCer" Nuevo lista las gestiones
// cerradas; Aceptar abre una para reportes, Supr elimina su archivo e Insert lo recupera
// de un Back Up. Cada modo tiene su rótulo, sus ayudas y su Aceptar; el modo lo da el
// código con que se abre.
class FrmAdmHerGes : public QWidget {
    Q_OBJECT

public:
    explicit FrmAdmHerGes(const QString& codigo);

    // La ventana de contraseña la llama con la contraseña confirmada.
    void AbrirGestion();
    void EliminarBaseDatos();

private slots:
    void on_CmdAceptar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();

private:
    void CrearControles();
    void CargarModo();
    void IniciarGrillaGestiones();
    void IniciarGrillaLotes();
    void LimpiarTextoGestion();
    void ColorearTextoGestion(quint32 color);
    void MostrarApertura(const AperturaPreparada& apertura);
    void AgregarFilaGestion(const FilaGestion& fila, const QString& direccion, const QString& estado);
    void AceptarApertura();
    bool PreguntarApertura(const QString& nueva);
    bool GuardarBackUpAntesAbrir(const QString& nueva);
    bool ContinuarApertura(const QString& nueva);
    void QuedarAbierta();
    void VaciarGrillasGestion();
    // El archivo guardado de la fila actual (la grilla lo muestra con las barras del sistema).
    QString DireccionFila() const;
    void AspectoInicial();
    void AspectoLista();
    void AspectoHecho();
    void DetenerEnAceptar();
    void CargarGestionesCerradas();
    void VerificarArchivoGestion();
    void AceptarGestionCerrada();
    void TeclaGestion(int tecla);
    void PedirEliminacion();
    void RecuperarGestion();
    int AnioFila() const;
    QString EstadoFila() const;
    void AnchoEstado(const QString& estado);
    void FijarEstadoFila(const QString& estado);
    void VolverAFilaGris();
    void AyudaGrilla(int fila, int columna);
    void MenuDeGestiones(const QPoint& posicion);

    QString codigo_;
    QLineEdit* txtGes_;
    Grilla* vfxGes_;
    Grilla* vfxInv_;
    QLabel* lblTex_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
    bool ventanaInicial_ = true;
    std::optional<AperturaPreparada> apertura_;
    QStringList direcciones_;  // GesDir de cada fila de datos, como se guarda
};
