#pragma once

#include "admin/Modificaciones.h"
#include "shared/ReceptorPunto.h"

#include <QString>
#include <QWidget>

#include <optional>

class Grilla;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class SelectorFecha;

// Administración > Modificaciones: corrige un registro guardado fila por fila. "&Nuevo"
// carga el registro (la cuenta del usuario que ingresó, o el punto que se elige en la
// lista de puntos); cada fila se toma en la línea del editor, se cambia y se escribe de
// vuelta con CmdAgregar; "&Aceptar" guarda todas las filas juntas y deja una fila en el
// registro de modificaciones.
class FrmAdmMod : public QWidget, public ReceptorPunto {
    Q_OBJECT

public:
    explicit FrmAdmMod(const QString& codigo);

    // Los cargadores: dejan en la grilla las filas del registro.
    void CargarUsuarios();
    using ReceptorPunto::CargarPunto;
    void CargarPunto(int id) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdAgregar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();

private:
    void CrearControles();
    void ConectarEventos();
    bool EsUsuario() const;

    // --- La grilla y la línea del editor.
    void IniciarGrillaModificacion();
    void MostrarFilas(const FilasModificacion& filas);
    FilasModificacion LeerFilas() const;
    void LimpiarEditor();
    void ColorearEditor(quint32 color);
    void HabilitarEditor(bool habilitado);
    bool FilaTomada() const;
    void EditarRegistro();
    void PrepararCajaTexto(const QString& palabra, int fila);
    void CargarComboRegistro(const QString& palabra);
    void CancelarEdicion();
    void SoltarFila();
    void VolverInicial();
    void MenuDeGrilla(const QPoint& posicion);

    // --- Lo propio de cada registro al escribir una fila y al guardar.
    bool ComprobarFila(int fila);
    bool ComprobarFilaUsuario(int fila);
    bool ComprobarFilaPunto(int fila);
    void EscribirFila(int fila);
    bool ComprobarRegistro();
    bool ComprobarClaves();
    bool ComprobarNiveles();
    ResultadoModificacion Guardar();
    void RechazarGuardado(ResultadoModificacion resultado);
    void MostrarGuardado();

    const QString codigo_;
    InscripcionReceptor<ReceptorPunto> inscripcionPunto_;
    QLabel* picTit_;
    QLineEdit* txtReg_;
    QComboBox* cboReg_;
    SelectorFecha* dtpReg_;
    QStackedLayout* editores_;
    QPushButton* cmdAgregar_;
    Grilla* vfxMod_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    int idRegistro_ = 0;
    bool estadoInicial_ = true;
    // Lo cargado que no va en la grilla: la persona de la cuenta y su nombre, el código del punto.
    std::optional<int> idDispensador_;
    QString usuarioCargado_;
    QString codigoAnterior_;
    // Las contraseñas escritas viven sólo aquí, nunca en una celda (F5 exporta la grilla).
    QString contrasenaActual_;
    QString contrasenaNueva_;
    QString contrasenaConfirmacion_;
};
