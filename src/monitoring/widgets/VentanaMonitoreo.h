#pragma once

#include "monitoring/PanelMonitoreo.h"

#include <QString>
#include <QWidget>

#include <array>
#include <map>
#include <vector>

struct ParametrosReporte;

class Grilla;
class ProgresoEnCurso;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Las columnas que las casillas "Dep", "Coo", "Mun", "Cod" muestran u ocultan y las que
// "Agrupar" combina, para una clase de institución; -1: la casilla no hace nada.
struct ColumnasMonitoreo {
    int departamento = -1;
    int red = -1;
    int municipio = -1;
    int codigo = -1;
    int anchoMunicipio = 2200;
    std::vector<int> agrupar;
};

// Lo que distingue a una ventana de monitoreo de las otras.
struct DatosVentanaMonitoreo {
    QString titulo;
    const char* grilla;    // "VfxPun", "VfxSum"
    bool porMes;           // CboMes (meses y "Todos") en vez de CboTri (trimestres y "Todos")
    bool trazadores;       // CboSum, los suministros trazadores
    QString ayudaGenerar;  // la ayuda de "&Generar"
    // Adónde pasa el foco Enter en cada lista: al primero habilitado.
    std::map<QString, std::vector<const char*>> enter;
    std::array<ColumnasMonitoreo, 7> columnas;  // por clase de institución (0 sin columnas)
    bool preguntas = false;                     // CboPta (cargada al entrar) y TxtRes, la línea del supervisor
    bool imprimirTrasNuevo = false;             // "&Nuevo" deja "&Imprimir" habilitado (rechaza la grilla vacía)
};

// El marco de los monitores: el panel de filtros sobre la grilla, las casillas de columnas
// y los cuatro botones, con los estados inicial, eligiendo y generado. Cada monitor pone
// lo que su lista de CboMon tiene, su generación y su impresión.
class VentanaMonitoreo : public QWidget {
    Q_OBJECT

protected:
    explicit VentanaMonitoreo(DatosVentanaMonitoreo datos);

    // Lo que cada monitor pone.
    virtual void CompletarNuevo() = 0;        // listas sin base, en "&Nuevo"
    virtual void AlElegirInstitucion(int) {}  // tras el Click de CboIns
    virtual int ClaseColumnas() const;        // la clase cuyas columnas usan las casillas
    virtual bool ComprobarGenerar() = 0;      // los avisos de "&Generar"; false si para
    // Disposición y carga, con la base abierta. Si lo elegido no puede dar nada que imprimir
    // devuelve el porqué: la grilla queda vacía, "&Imprimir" deshabilitado y se avisa.
    virtual QString Generar(ProgresoEnCurso& progreso) = 0;
    virtual bool FilasParaImprimir() const;  // false: "No hay registros para imprimir."
    virtual void Imprimir() = 0;             // con la base abierta
    virtual void LeyendaGrilla() {}          // las líneas de la leyenda en MenuGrilla

    // Lo elegido en el panel, tal como lo leen las consultas.
    PanelMonitoreo Panel() const;
    // Títulos y anchos de la grilla, con las casillas y "Agrupar" vueltos a aplicar.
    void DisponerGrilla(const DisenoGrillaMonitoreo& diseno);
    // Los parámetros de la impresión con los textos de las listas del panel desde el 0.
    static ParametrosReporte ParametrosPanel(std::initializer_list<const QComboBox*> combos);

    QComboBox* cboIns_;
    QComboBox* cboMon_;
    QComboBox* cboDep_;
    QComboBox* cboCoo_;
    QComboBox* cboMun_;
    QComboBox* cboEst_;
    QComboBox* cboCla_;
    QComboBox* cboPer_;  // CboMes o CboTri
    QComboBox* cboSum_ = nullptr;
    QComboBox* cboPta_ = nullptr;
    QLineEdit* txtRes_ = nullptr;
    Grilla* vfx_;
    QPushButton* cmdGenerar_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private slots:
    void on_CmdGenerar_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();

private:
    QComboBox* CrearCombo(const char* nombre);
    QCheckBox* CrearCasilla(const char* nombre, const QString& titulo, const QString& ayuda);
    void ArmarPanel();
    void ConectarPanel();
    std::vector<QComboBox*> Listas() const;
    void ColorearFiltros(quint32 color);
    void HabilitarFiltros(bool habilitar);
    void HabilitarColumnas(bool habilitar);
    void LimpiarFiltros();
    void Reiniciar();
    void Nuevo();
    void AlElegirInstitucionPanel();
    void AlElegirClasificacion();
    void AlEntrarLugar(QComboBox* combo);
    void RecargarLugar(QComboBox* combo);
    void RecargarPreguntas();
    void PasarFoco(QComboBox* combo);
    void AplicarCasilla(QCheckBox* casilla);
    void AplicarAgrupar();
    void MenuDeGrilla();
    void AyudaFila(int fila);

    DatosVentanaMonitoreo datos_;
    QCheckBox* chkAgr_;
    QCheckBox* chkDep_;
    QCheckBox* chkCoo_;
    QCheckBox* chkMun_;
    QCheckBox* chkCod_;
    bool estadoInicial_ = true;
};
