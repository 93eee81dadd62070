#pragma once

#include "contacts/Contactos.h"
#include "contacts/widgets/RegistroContacto.h"

#include <optional>

class QComboBox;
class QLineEdit;

// La base de los registros de receptores y de proveedores: nombre, dirección, teléfono,
// fax, correo y cómo se registraron los datos. "Nuevo" lista mientras se escribe el
// nombre los registrados (activos o no) que empiezan igual, sólo para informar; el
// guardado rechaza un nombre que otro ya tiene (en modificar, sólo si el nombre cambió).
// Lo que cambia entre ellos es dato de su Descripcion.
class RegistroContactoDireccion : public RegistroContacto {
    Q_OBJECT

public:
    struct Descripcion {
        const char* ventana;   // "FrmOtrRegRec"
        const char* singular;  // "receptor", en los mensajes
        const char* titulo;    // "Receptor": "Registrar Receptor" / "Modificar Receptor"
        const char* imagen;    // "Rec": OtrRegRec.jpg / OtrModRec.jpg
        const char* rotuloTelefono;
        int largoCorreo;
        std::optional<DatosContacto> (*leer)(int id);
        QStringList (*similares)(const QString& nombre);
        bool (*existe)(const QString& nombre);
        int (*guardar)(const DatosContacto& datos);
        void (*modificar)(int id, const DatosContacto& datos);
    };

protected:
    // id: el contacto a modificar (en "Nuevo" no cuenta).
    RegistroContactoDireccion(const Descripcion& descripcion, bool nuevo, int id);

    bool Comprobar() override;
    QString Pregunta() const override;
    int Guardar() override;

private:
    DatosContacto Datos() const;

    const Descripcion& descripcion_;
    int id_;
    QString nombreLeido_;  // en modificar, el nombre como se cargó
    QLineEdit* txtNom_;
    QLineEdit* txtDir_;
    QLineEdit* txtTel_;
    QLineEdit* txtFax_;
    QLineEdit* txtCor_;
    QComboBox* cboDat_;
};
