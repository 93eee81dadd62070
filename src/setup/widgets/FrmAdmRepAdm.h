#pragma once

#include "setup/ReporteAdministrativo.h"

#include <QMap>
#include <QString>
#include <QWidget>

class Grilla;
class QLineEdit;
class QPushButton;

// Administración > Reportes > Datos Administrativos: quién es la instalación, cuánto tiene
// registrado, sus datos técnicos y sus usuarios activos, en pantalla y en un libro de
// Excel. No escribe nada en la base. Se abre también con F12 en cualquier etapa.
class FrmAdmRepAdm : public QWidget {
    Q_OBJECT

public:
    FrmAdmRepAdm();

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdCancelar_clicked();

private:
    void CrearControles();
    void FijarCajas(quint32 color);
    void Nuevo();
    void Reiniciar();
    QMap<QString, QString> TextosCajas() const;

    QMap<QString, QLineEdit*> cajas_;  // las 38, por su nombre
    Grilla* vfxAdm_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdCancelar_;
    bool reiniciada_ = true;              // recién abierta o reiniciada: Cancelar cierra
    SentenciaUsuariosActivos sentencia_;  // la de la lista, que la impresión vuelve a correr
};
