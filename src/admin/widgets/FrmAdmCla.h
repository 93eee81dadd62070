#pragma once

#include "shared/ReceptorClasificacion.h"

#include <QString>
#include <QWidget>

class BarraLista;
class Grilla;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ClaseClasificacion;

// Administración > Clasificaciones (crear) y Modificaciones > Clasificaciones (cambiar):
// nombre, siglas y los miembros de una clasificación de suministros, prestaciones o
// establecimientos. Cada clic en una fila escribe su marca en el momento; "&Aceptar" guarda
// como miembros los marcados que la lista muestra. La clasificación guardada llega de la
// lista de clasificaciones (FrmOtrLisCla) por los cargadores de su clase.
class FrmAdmCla : public QWidget, public ReceptorClasificacion {
    Q_OBJECT

public:
    explicit FrmAdmCla(const QString& codigo);

    // Con 0 preparan una clasificación nueva; con un número cargan la guardada.
    void CargarSumunistros(int numero, const QString& nombre, const QString& siglas) override;
    void CargarPrestaciones(int numero, const QString& nombre, const QString& siglas) override;
    void CargarEstablecimientos(int numero, const QString& nombre, const QString& siglas) override;

private slots:
    void on_CmdAceptar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();
    void on_ChkBus_toggled(bool marcada);

private:
    void CrearControles();
    void ConectarEventos();
    void CargarClasificacion(int numero, const QString& nombre, const QString& siglas);
    void IniciarGrillaClasificados();
    void CargarListaClasificados(bool soloClasificados, bool conBusqueda);
    void Buscar();
    void Marcar();
    bool ComprobarClasificacion();
    void AvisarSinClasificados();
    void Guardar();
    void Reiniciar();
    void Colorear(quint32 color);
    void Habilitar(bool habilitada);
    void MenuDeGrilla(const QPoint& posicion);

    const QString codigo_;
    const ClaseClasificacion& clase_;
    const bool modifica_;
    InscripcionReceptor<ReceptorClasificacion> inscripcion_;
    QLabel* picTit_;
    QLineEdit* txtNro_;
    QLineEdit* txtNom_;
    QLineEdit* txtSgs_;
    QCheckBox* chkBus_;
    BarraLista* barra_;
    Grilla* vfxCla_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    int numero_ = 0;
    bool nueva_ = true;
    bool reiniciada_ = true;  // recién abierta, guardada o reiniciada: "&Cancelar" cierra
    bool cargada_ = false;    // un cargador llenó la grilla en este "&Nuevo"
};
