#pragma once

#include "contacts/Contactos.h"
#include "contacts/widgets/SelectorContactos.h"

#include <QList>
#include <QStringList>

// La base de los selectores de receptores y de proveedores: contactos con nombre,
// dirección, teléfono y correo, listados en siete u ocho columnas (la clave, los cuatro
// datos, el estado, el activo y, en los proveedores, el tipo), buscados por nombre,
// dirección y teléfono o por correo, entregados con la clave, el nombre tal cual y el
// estado, e inactivados con las dos preguntas. Todo lo que cambia entre ellos es dato de
// su Descripcion; el derivado agrega la ventana de registro (AbrirRegistro) y, si protege
// más filas que la 0, Necesario.
class SelectorContactoDireccion : public SelectorContactos {
    Q_OBJECT

public:
    struct Descripcion {
        const char* ventana;         // "FrmOtrLisRec": nombre del objeto y de su lista de búsqueda
        const char* titulo;          // "Lista de Receptores"
        const char* singular;        // "receptor", en los mensajes
        const char* plural;          // "receptores", en los avisos de la lista vacía
        const char* opcion;          // "Receptores", en Administración > Modificaciones
        const char* modificaciones;  // el código de la ventana de modificaciones ("AdmModRec")
        QStringList titulos;
        QList<int> anchos;
        QList<int> anchosModificaciones;  // bajo ese código, con la columna de activos
        SentenciaLista (*lista)(const QString& codigo, const BusquedaContacto& busqueda);
        SentenciaLista (*guardado)(int id);
        bool (*entregar)(const QString& codigo, const ContactoElegido& contacto);
        void (*inactivar)(int id);
    };

protected:
    // Termina de abrir el selector: carga la primera lista y, bajo el código de
    // modificaciones, deshabilita "&Registrar".
    explicit SelectorContactoDireccion(const Descripcion& descripcion);

    void Cargar(bool buscar) override;
    void Entregar(int fila) override;
    void CargarGuardado(int id) override;
    TextosInactivacion Textos(int fila) const override;
    QString Inactivado() const override;
    void Inactivar(int id) override;
    bool PuedeModificar(int fila) override;

    bool Modificaciones() const;

private:
    void IniciarGrillaContactos();
    QString Nombre(int fila) const;

    const Descripcion& descripcion_;
};
