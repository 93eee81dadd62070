#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class Grilla;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLineEdit;
class QPushButton;

// El marco que comparten las ventanas de consolidación (IMMC, RAAC, CPTC): el combo del
// período, los tres conteos, "&Generar", la grilla de resultado con sus casillas de
// columnas y "&Aceptar", "&Nuevo", "&Cancelar", con los estados inicial, abierta, generada
// y guardada. Cada ventana pone sus grillas, sus conteos, su generación y su guardado.
class VentanaConsolidacion : public QWidget {
    Q_OBJECT

public:
    // Una casilla que muestra u oculta columnas de la grilla de resultado.
    struct CasillaColumnas {
        const char* nombre;  // ChkNom ...
        QString titulo;
        QList<int> columnas;
        int ancho;  // twips al mostrarla
        QString ayuda;
        QList<int> anchos = {};  // por columna, cuando no todas vuelven al mismo ancho
    };

protected:
    // rotuloCombo: el rótulo del combo del período ("Mes:", "Trimestre:").
    VentanaConsolidacion(const QString& codigo, const QString& titulo, const char* nombreCombo,
                         const QString& rotuloCombo, const char* nombreGrilla, const QString& ayudaGenerar);

    // Agrega una caja de sólo lectura con su rótulo junto al combo; se vacía y se colorea con
    // los conteos. Una vez, en el constructor.
    QLineEdit* AgregarCaja(const char* nombre, const QString& rotulo);
    // Arma las casillas (debajo de la grilla, a la izquierda); una vez, en el constructor.
    void CrearCasillas(const std::vector<CasillaColumnas>& casillas);

    // Lo que cada ventana pone.
    virtual void CargarPeriodos(QComboBox* combo) = 0;                 // "&Nuevo"
    virtual void IniciarGrillas() = 0;                                 // títulos y anchos de todas sus grillas
    virtual void VaciarGrillas() = 0;                                  // sin filas ni columnas
    virtual void ContarPeriodo(int periodo) = 0;                       // TxtReg y TxtRep del período elegido
    virtual void Generar() = 0;                                        // "&Generar"
    virtual void Aceptar() = 0;                                        // "&Aceptar"
    virtual void AbrirGuardado() {}                                    // F5 sobre el documento guardado
    virtual void CompletarNuevo() {}                                   // al final de "&Nuevo"
    virtual bool RecargaDatosAdministrativos() const { return true; }  // en "&Nuevo"
    virtual void LeyendaGrilla() {}                                    // entradas 3 y siguientes de MenuGrilla
    virtual QString AyudaGrilla(int fila, int columna) const;

    // Estado inicial: todo vacío y gris, sólo "&Nuevo" y "&Cancelar". La ventana lo llama al
    // final de su constructor, cuando ya tiene sus grillas.
    void Reiniciar();
    // Estados a los que llevan la generación y el guardado.
    void QuedarGenerada();
    void QuedarGuardada();
    // "&Generar": el período elegido (si no, el aviso sinPeriodo), las comprobaciones de la
    // ventana y la elección de puntos, cuyo "&Aceptar" corre la generación.
    void GenerarConEleccion(const QString& sinPeriodo, const std::function<bool()>& comprobar,
                            std::function<void()> generar);
    // Un período que no corresponde: el aviso, el combo amarillo y sin período, los conteos
    // en "0" y el foco en el combo.
    void RechazarPeriodo(const QString& mensaje);
    // Las comprobaciones de "&Aceptar" comunes a las tres ventanas, en su orden: el período
    // elegido, registrados, reportados, la generación hecha y las dos preguntas de puntos
    // de menos. sinGenerar es el aviso de la generación que falta. false si alguna para.
    bool ComprobarAceptarComun(const QString& sinPeriodo, const QString& sinGenerar);
    // "&Aceptar" amarillo y con el foco, tras un No.
    void EnfocarAceptar();
    // Una grilla de trabajo que la ventana no muestra.
    Grilla* CrearGrillaOculta(const char* nombre);
    // Los textos de las filas de datos de una grilla.
    static std::vector<QStringList> FilasDe(const Grilla* grilla);
    // El número con que empieza el texto de una caja.
    static qint64 NumeroCaja(const QLineEdit* caja);
    // Después de mostrar la elección de puntos la ventana ya no está en reposo.
    void SalirReposo() { reposo_ = false; }
    // El período elegido en el combo (dato del elemento), 0 si ninguno.
    int Periodo() const;

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

    QString codigo_;
    QComboBox* cbo_;
    QLineEdit* txtReg_;
    QLineEdit* txtRep_;
    QLineEdit* txtCon_;
    QPushButton* cmdGenerar_;
    Grilla* vfx_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
    std::vector<QCheckBox*> casillas_;
    QGridLayout* rejilla_;

private slots:
    void on_CmdGenerar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();

private:
    void Nuevo();
    void AlElegirPeriodo();
    void MenuDeGrilla(const QPoint& posicion);
    void ColorearCajas(quint32 color);

    bool reposo_ = true;
    std::vector<QLineEdit*> cajasPropias_;  // las que agrega cada ventana
    QVBoxLayout* cabecera_;                 // la línea del combo y la de las cajas propias
    QHBoxLayout* propias_ = nullptr;
};
