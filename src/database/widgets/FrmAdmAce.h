#pragma once

#include <QDate>
#include <QWidget>

class Grilla;
class QLineEdit;
class QPushButton;

// "Administración > Acerca del Sistema QUMA": la versión del programa guardada en la
// base, la versión de la base y la fecha de publicación del instalador, con la lista de
// actualizaciones aplicadas y las que faltan. "&Nuevo" carga los datos y repara lo
// guardado (y ofrece corregir los lotes con saldo negativo).
//
// Con ExisteVersionSistema verdadero al abrirse (el ingreso encontró una base de la
// versión 10 u 11 y el usuario aceptó actualizarla) la carga actualiza la base y muestra
// el resultado de una vez.
class FrmAdmAce : public QWidget {
    Q_OBJECT

public:
    explicit FrmAdmAce(QWidget* padre = nullptr);
    ~FrmAdmAce() override;

    // La fecha y hora de publicación del instalador de esta compilación y la resolución
    // para la que están hechas las ventanas.
    static const QString kFechaPublicacion;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdCancelar_clicked();

private:
    enum class Estado { Inicial, Cargada };

    void CrearControles();
    void CargarNormal();
    void CargarActualizacion();
    void Nuevo();
    void Imprimir();
    void BuscarLotesNegativos();

    void ColorearVersiones(quint32 color);
    void LimpiarVersiones();
    void MostrarVersiones();
    void IniciarGrillaActualizaciones();
    void IniciarGrillaLotes();
    void CargarActualizacionSistema();
    void CargarActualizaciones();
    QDate FechaLista(int fila, int columna) const;
    void MarcarActualizacionSistema();
    void MarcarActualizacionesPendientes();
    void QuedarCargada();
    void MenuDeLista(const QPoint& posicion);

    QLineEdit* txtVer_;
    QLineEdit* txtBas_;
    QLineEdit* txtFch_;
    Grilla* vfxAct_;
    Grilla* vfxLot_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
    Estado estado_ = Estado::Inicial;
};
