#pragma once

#include "contacts/widgets/RegistroContacto.h"

struct DatosRepresentante;
class QComboBox;
class QLineEdit;

// El registro de un representante, abierto sólo desde su selector (FrmOtrLisRep), modal
// sobre él. "Nuevo" muestra mientras se escribe los representantes (activos o no) cuyos
// nombres, apellidos o documento empiezan como lo escrito y no guarda mientras la lista
// muestre alguno; "Modificar" edita el representante id y lo deja activo. Guardado, se
// cierra y el selector lista ese representante, elegido.
class FrmOtrRegRep : public RegistroContacto {
    Q_OBJECT

public:
    FrmOtrRegRep(bool nuevo, int id);

protected:
    bool Comprobar() override;
    QString Pregunta() const override;
    int Guardar() override;

private:
    QComboBox* Combo(const char* nombre);
    void Llenar();
    void CargarDatosRepresentante();
    void ListarSimilares(int caja);
    DatosRepresentante Datos() const;
    QString NombreCompleto() const;

    int id_;
    QString documentoLeido_;  // en modificar, el número como se cargó
    QLineEdit* txtNom_;
    QLineEdit* txtApe_;
    QLineEdit* txtApm_;
    QLineEdit* txtIde_;
    QComboBox* cboExp_;
    QLineEdit* txtCel_;
    QLineEdit* txtCor_;
    QComboBox* cboPro_;
    QComboBox* cboCar_;
    QComboBox* cboDat_;
};
