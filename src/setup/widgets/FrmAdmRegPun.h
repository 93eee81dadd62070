#pragma once

#include <QList>
#include <QWidget>

class Grilla;
class QComboBox;
class QLineEdit;
class QPushButton;

// Administración > Registros > Puntos de Información (PI): registra, uno por vez, los
// puntos de información cuyos reportes consolida la institución, con las clases, tipos,
// niveles de abastecimiento y la comprobación del código que dicta el nivel de
// consolidación. Sólo agrega: la lista es de consulta. El primer punto guardado en la
// etapa 4 lleva la instalación a la etapa 5.
class FrmAdmRegPun : public QWidget {
    Q_OBJECT

public:
    FrmAdmRegPun();

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

private:
    // La búsqueda mientras se escribe el nombre o el código.
    void CambioNombre();
    void CambioCodigo();
    void CrearControles();
    void OrdenarEnter();
    void ConectarListas();

    void Nuevo();
    void Aceptar();
    // true si los datos pasan las comprobaciones y el usuario confirma el guardado.
    bool Comprobar();
    void Guardar();
    void Reiniciar();

    // La lista con sus nueve títulos y anchos, sin filas.
    void IniciarLista();
    void CargarLista();
    void BuscarLista();
    void Sugerir();
    void VaciarCampos();
    void ColorearCampos(quint32 color);
    void HabilitarCampos(bool habilitados);
    void TeclaLista(int tecla);

    QList<QWidget*> Campos() const;

    QComboBox* cboCla_;
    QLineEdit* txtNom_;
    QComboBox* cboTip_;
    QComboBox* cboNiv_;
    QComboBox* cboEnv_;
    QLineEdit* txtCod_;
    QLineEdit* txtMax_;
    QLineEdit* txtMin_;
    Grilla* vfxPun_;
    Grilla* vfxSim_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    int nivel_ = 0;           // nivel de consolidación leído en "&Nuevo"
    bool tecleado_ = false;   // una tecla en el nombre o el código: sólo entonces se busca
    bool reiniciado_ = true;  // inicial o guardada: "&Cancelar" cierra
};
