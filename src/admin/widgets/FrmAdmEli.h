#pragma once

#include "admin/Eliminaciones.h"

#include <QString>
#include <QWidget>

class Grilla;
class QLabel;
class QPushButton;

// Administración > Eliminaciones: con "AdmEliMov" quita el documento más nuevo del almacén
// con sus filas del libro; con "AdmEliArc", el mes más nuevo que un punto importó de un
// archivo de consolidación (AC). La ventana queda vacía hasta que "&Nuevo" confirma la
// contraseña; la lista se vuelve a armar sólo después de cada eliminación.
class FrmAdmEli : public QWidget {
    Q_OBJECT

public:
    explicit FrmAdmEli(const QString& codigo);

    // La ventana de contraseña las llama con la contraseña confirmada.
    void CargarMovimiento();
    void CargarArchivo();

private slots:
    void on_CmdEliminar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();

private:
    bool EsMovimiento() const;
    bool EsArchivo() const;
    void CrearControles();
    void ConectarEventos();
    void AspectoInicial();
    void HabilitarEliminacion();
    void IniciarGrillaMovimientos();
    void IniciarGrillaArchivos();
    void MostrarMovimientos();
    void MostrarArchivos();
    void PedirEliminacion();
    void PedirEliminacionMovimiento();
    void PedirEliminacionArchivo();
    void EliminarMovimientoFila();
    void EliminarArchivoFila();
    bool ConfirmarEliminacion(const QString& primera, const QString& segunda);
    void TerminarEliminacion(const QString& mensaje);
    void VolverAFilaGris();
    int EnteroCelda(int fila, int columna) const;
    ClaveDocumentoAlmacen ClaveMovimientoFila() const;
    ClaveArchivoImportado ClaveArchivoFila(int fila) const;
    void MenuDeGrilla(const QPoint& posicion);

    const QString codigo_;
    QLabel* picTit_;
    Grilla* vfxEli_;
    QPushButton* cmdEliminar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
    bool estadoInicial_ = true;
};
