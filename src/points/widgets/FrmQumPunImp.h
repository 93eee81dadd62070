#pragma once

#include "points/ArchivoConsolidacion.h"
#include "points/ComprobacionArchivo.h"
#include "shared/ReceptorPunto.h"

#include <QWidget>

#include <functional>

class Grilla;
class QLineEdit;
class QPushButton;

// QUMA > Puntos de Información > Importar Archivo de Consolidación (AC): toma un punto de
// información, lee su archivo de consolidación del mes, ata sus no esenciales y guarda el
// mes como reportes del punto. Lo leído y no guardado queda pendiente en la base: "&Nuevo"
// ofrece continuarlo o eliminarlo antes de empezar otro.
class FrmQumPunImp : public QWidget, public ReceptorPunto {
    Q_OBJECT

public:
    FrmQumPunImp();

    // El punto elegido en la lista de puntos: id, código, clase y nombre, tipo.
    void CargarPunto(int id, const QString& codigo, const QString& nombre, const QString& tipo);
    void CargarPuntoImportacion(int id, const QString& codigo, const QString& claseNombre, const QString& tipo) override
    {
        CargarPunto(id, codigo, claseNombre, tipo);
    }
    // Lee el archivo ya preparado y comprobado: comprobados trae lo que dejaron las
    // comprobaciones (origen, nivel del que envía, mes, su nombre, gestión y cuentas).
    // Después repasa los no esenciales. false si el archivo se rechazó por dañado (ya avisó).
    bool ImportarInformacion(const ArchivoConsolidacion& archivo, const DatosImportacion& comprobados);
    // Lo que las comprobaciones fijaron pasa a los datos de la importación y a la cabecera.
    void FijarComprobados(const DatosImportacion& comprobados);
    // Consolida lo leído antes de la aprobación; false como en ImportarInformacion, con
    // avisoDanado como aviso.
    bool ImportarLeido(TablasImportacion leidas, const QString& avisoDanado);
    // Lo común a las dos: la importación con la ventana ocupada, y después los no esenciales
    // o elegir otro archivo; false si importar rechazó el archivo por dañado.
    bool Importar(const std::function<bool()>& importar);
    void PermitirOtroArchivo();

private slots:
    void on_CmdArchivo_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

private:
    void CrearControles();
    void ColorearCabeceraImportacion(quint32 color);
    void LimpiarCabeceraImportacion();
    void IniciarGrillaIndicadores();
    void CargarIndicadoresImportacion();
    void RevisarNoEsenciales(bool reanudacion);
    void ContinuarConsolidacion();
    void EliminarConsolidacion(const QString& titulo);
    void DejarSinPunto();
    void MenuIndicadores(const QPoint& posicion);
    void TeclaIndicadores(int tecla);
    // Un archivo rechazado: su aviso (si lo tiene), la copia descartada y el botón para
    // elegir otro (o "&Cancelar" si con otro archivo no se arreglaría).
    void RechazarArchivo(const VeredictoArchivo& aviso, bool soloCancelar);

    // Lo que la cabecera mostraba y lo fijado de la importación antes de elegir un archivo: uno
    // dañado no deja a la vista nada suyo.
    struct CabeceraAnterior {
        QStringList textos;
        DatosImportacion datos;
        QString origen;
        int mesSeleccionado = 0;
    };
    CabeceraAnterior GuardarCabecera() const;
    void ReponerCabecera(const CabeceraAnterior& anterior);

    InscripcionReceptor<ReceptorPunto> inscripcion_{{QStringLiteral("QumPunImp")}, this};
    // La copia privada del archivo elegido: la leen las comprobaciones, la aprobación y la lectura.
    ArchivoConsolidacion archivo_;
    DatosImportacion datos_;
    TablasImportacion tablas_;
    QString nombrePunto_;
    QString sistemaOrigen_;
    bool ventanaInicial_ = true;

    QLineEdit* txtCod_;
    QLineEdit* txtTip_;
    QLineEdit* txtNom_;
    QLineEdit* txtArc_;
    QLineEdit* txtPun_;
    QLineEdit* txtMes_;
    QLineEdit* txtGes_;
    QLineEdit* txtReg_;
    QLineEdit* txtRep_;
    QLineEdit* txtCon_;
    QPushButton* cmdArchivo_;
    Grilla* vfxArc_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
};
