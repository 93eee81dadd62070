#pragma once

#include "admin/Modificaciones.h"
#include "shared/ReceptorLote.h"
#include "shared/ReceptorProveedor.h"
#include "shared/ReceptorPunto.h"
#include "shared/ReceptorReceptor.h"
#include "shared/ReceptorRepresentante.h"
#include "shared/ReceptorSuministro.h"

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
// carga el registro (la cuenta del usuario que ingresó, el programa que se elige en el menú
// de programas o lo que se elige en el selector de su clase); cada fila se toma en la línea del editor, se cambia y se escribe de
// vuelta con CmdAgregar; "&Aceptar" guarda todas las filas juntas y deja una fila en el
// registro de modificaciones.
class FrmAdmMod : public QWidget,
                  public ReceptorPunto,
                  public ReceptorRepresentante,
                  public ReceptorProveedor,
                  public ReceptorReceptor,
                  public ReceptorSuministro,
                  public ReceptorLote {
    Q_OBJECT

public:
    explicit FrmAdmMod(const QString& codigo);

    // Los cargadores: dejan en la grilla las filas del registro.
    void CargarUsuarios();
    using ReceptorPunto::CargarPunto;
    void CargarPunto(int id) override;
    using ReceptorRepresentante::CargarRepresentante;
    void CargarRepresentante(int id) override;
    using ReceptorProveedor::CargarProveedor;
    void CargarProveedor(int id) override;
    using ReceptorReceptor::CargarReceptor;
    void CargarReceptor(int id) override;
    using ReceptorSuministro::CargarSuministro;
    void CargarSuministro(qint64 id) override;
    void CargarLote(int id) override;
    void CargarPrograma(int id);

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
    bool EsClase(const char* codigo) const;
    void ElegirRegistro();
    bool CargarRegistro(qint64 id);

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
    bool ComprobarFilaRegistro(int fila);
    void EscribirFila(int fila);
    bool ComprobarRegistro();
    bool ComprobarClaves();
    bool ComprobarNiveles();
    bool ComprobarSaldoPrograma();
    ResultadoModificacion Guardar();
    void RechazarGuardado(ResultadoModificacion resultado);
    void MostrarGuardado();

    const QString codigo_;
    InscripcionReceptor<ReceptorPunto> inscripcionPunto_;
    InscripcionReceptor<ReceptorRepresentante> inscripcionRepresentante_;
    InscripcionReceptor<ReceptorProveedor> inscripcionProveedor_;
    InscripcionReceptor<ReceptorReceptor> inscripcionReceptor_;
    InscripcionReceptor<ReceptorSuministro> inscripcionSuministro_;
    InscripcionReceptor<ReceptorLote> inscripcionLote_;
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

    qint64 idRegistro_ = 0;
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
