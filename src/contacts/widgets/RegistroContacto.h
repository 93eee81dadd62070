#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>
#include <vector>

class Grilla;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// La base de las ventanas de registro de contactos (representantes, receptores,
// proveedores): un diálogo modal sobre su selector, en modo "Nuevo" o "Modificar" toda su
// vida, con la franja del título (PicTit), la lista de nombres parecidos (VfxSim, una
// columna sin títulos), los campos del contacto y "&Aceptar" y "&Cancelar".
//
// Contrato con la ventana derivada:
// - Su constructor crea sus campos, los pone en Campos() (una rejilla bajo la lista de
//   parecidos), da su orden con FijarCampos (Tab y Enter pasan al siguiente; Enter en el
//   último va a "&Aceptar"), los llena (en modificar, con el contacto) y termina con Abrir().
// - "&Aceptar" guarda en este orden: la lista de parecidos toma el aspecto del modo, los
//   campos se ponen blancos y "&Aceptar" pierde el amarillo; Comprobar() (recorta y revisa
//   en orden; false tras su propio aviso, que deja el campo coloreado y con el foco);
//   Pregunta() ("Que"; con No, "&Aceptar" amarillo con el foco); con la ventana ocupada y
//   la base abierta, Guardar() devuelve el identificador guardado (en una transacción);
//   los campos celestes, la lista guardada, "ACGuardar" o "ACModificar", y la ventana se
//   cierra. Un error de la base muestra "ACError" y la ventana sigue como estaba.
// - Ejecutar() la muestra modal y devuelve el identificador guardado, o nada si se canceló;
//   el selector carga entonces ese contacto (CargarNuevoRegistro).
class RegistroContacto : public QDialog {
    Q_OBJECT

public:
    std::optional<int> Ejecutar();

protected:
    // titulo e imagen según el modo: "Registrar Representante" / "OtrRegRep.jpg", ...
    RegistroContacto(const QString& nombre, bool nuevo, const QString& titulo, const QString& imagen);

    virtual bool Comprobar() = 0;
    virtual QString Pregunta() const = 0;
    virtual int Guardar() = 0;

    QGridLayout* Campos() const { return campos_; }
    // Una caja de texto del registro con su nombre de control y su largo.
    QLineEdit* Caja(const char* nombre, int largo);
    void FijarCampos(std::vector<QWidget*> campos);
    void Abrir();
    void Colorear(quint32 color);

    // La lista de parecidos con esas líneas (vacía: una fila en blanco).
    void MostrarSimilares(const QStringList& lineas);
    // La primera línea de la lista tiene texto.
    bool HaySimilares() const;
    // El rechazo de un campo: amarillo y con el foco.
    static void Senalar(QWidget* campo);
    // "&Aceptar" amarillo y con el foco.
    void SenalarAceptar();

    const bool nuevo_;
    Grilla* vfxSim_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;

    void keyPressEvent(QKeyEvent* evento) override;

private slots:
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

private:
    void AspectoLista();

    QLabel* picTit_;
    QGridLayout* campos_;
    std::vector<QWidget*> orden_;
    std::optional<int> guardado_;
};
