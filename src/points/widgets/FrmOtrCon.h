#pragma once

#include "points/RevisionNoEsenciales.h"

#include <QDialog>

class BusquedaEnPausa;
class Grilla;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Consolidación de Suministros NO Esenciales": la ventana modal en que el usuario ata un
// suministro no esencial reportado a uno de la selección local de su clase (con hasta tres
// confirmaciones si los textos difieren), lo registra si falta, quita uno de la lista o
// cancela todo el repaso. Lo que decide vuelve en su respuesta; cerrada de otro modo
// (Esc, la cruz) no cambia nada.
class FrmOtrCon : public QDialog {
    Q_OBJECT

public:
    explicit FrmOtrCon(const ConsultaNoEsencial& consulta);

    // Muestra la ventana de modo modal y devuelve lo que el usuario decidió.
    static RespuestaNoEsencial Consultar(const ConsultaNoEsencial& consulta);
    const RespuestaNoEsencial& Respuesta() const { return respuesta_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdAceptar_clicked();
    void on_CmdRegistrar_clicked();
    void on_CmdCancelar_clicked();
    void on_CmdBuscar_clicked();
    void on_CboCol_activated(int indice);
    void on_ChkBus_clicked(bool marcada);

private:
    void CrearControles();
    void IniciarListaNoEsenciales();
    void Buscar(bool cargaInicial = false);
    void ElegirModo(int indice);
    void TeclaBusqueda(int tecla);
    void TeclaLista(int tecla);
    void QuitarDeLaLista();
    void BusquedaAutomatica();
    void Predeterminado(QPushButton* boton);
    void FocoBusqueda();
    bool NombresVisibles() const;

    ConsultaNoEsencial consulta_;
    RespuestaNoEsencial respuesta_;
    bool buscarAlEscribir_ = false;
    BusquedaEnPausa* pausa_ = nullptr;
    QLineEdit* txtNom_;
    QLineEdit* txtFof_;
    QLineEdit* txtCon_;
    QLineEdit* txtNro_;
    QComboBox* cboCol_;
    QLineEdit* txtBus_;
    QLineEdit* txtBu1_;
    QLineEdit* txtBu2_;
    QLineEdit* txtBu3_;
    QCheckBox* chkBus_;
    QPushButton* cmdBuscar_;
    Grilla* vfxSum_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdRegistrar_;
    QPushButton* cmdCancelar_;
};
