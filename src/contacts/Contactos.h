#pragma once

#include "shared/SentenciaLista.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Lo común de los contactos de los documentos del almacén que tienen nombre, dirección,
// teléfono, fax y correo: los receptores (TblReceptores, Receptores.h) y los proveedores
// (TblProveedores, Proveedores.h). Sus selectores listan, entregan e inactivan igual y sus
// ventanas de registro guardan los mismos seis datos; cada uno pone sus códigos de opción,
// su orden y su regla de claves. Todo corre sobre ConexionActual(), que el llamador abrió;
// los textos van siempre enlazados y son literales (un % no es comodín).

// Filas que un selector de contactos muestra a lo sumo, también al buscar.
constexpr int kFilasListaContactos = 50;

// Lo escrito en la barra de búsqueda de un selector de contactos.
struct BusquedaContacto {
    bool buscar = false;
    QString columna;                // la entrada del combo
    QString texto;                  // la caja única
    std::array<QString, 3> partes;  // las tres cajas
};

// Los datos que la ventana de registro escribe.
struct DatosContacto {
    QString nombre;
    QString direccion;
    QString telefono;
    QString fax;
    QString correo;
    int estado = 0;  // 0 "INCOMPLETOS", 1 "COMPLETOS"

    bool operator==(const DatosContacto&) const = default;
};

// La fila elegida en el selector: lo que recibe la ventana que lo abrió.
struct ContactoElegido {
    int id = 0;
    QString nombre;
    int estado = 0;
};

// Una tabla de contactos: sus campos se llaman con el prefijo (RecId, RecNom, ...).
struct TablaContacto {
    const char* tabla;          // "TblReceptores"
    const char* prefijo;        // "Rec"
    const char* entradaNombre;  // la entrada del combo que busca por nombre, dirección y teléfono
    bool conTipo;               // la tabla tiene el tipo (ProTip) y la lista lo muestra al final
};

// La primera columna de las primeras filas de la lista (las listas de nombres parecidos).
QStringList PrimerasLineas(const ConstructorLista& lista, int cantidad);

// La lista de la tabla: clave, nombre, dirección, teléfono, correo, estado, activo y, con
// tipo, el tipo; con las condiciones de la búsqueda (la entrada del nombre compara el
// comienzo de nombre, dirección y teléfono con las tres cajas; "Correo Electrónico" el del
// correo con la caja única). El llamador agrega sus condiciones, su orden y el límite.
ConstructorLista ListaContactos(const TablaContacto& tabla, const BusquedaContacto& busqueda);
// El contacto recién guardado, solo, con los mismos campos.
SentenciaLista SentenciaContactoGuardado(const TablaContacto& tabla, int id);

// Los datos guardados del contacto; nada si no está.
std::optional<DatosContacto> LeerContacto(const TablaContacto& tabla, int id);
// Si alguna fila, activa o no y de cualquier tipo, tiene ese nombre (sin distinguir
// mayúsculas). Sobre la base principal, con su propia conexión.
bool ExisteNombreContacto(const TablaContacto& tabla, const QString& nombre);
// Hasta 20 nombres, activos o no, que empiezan como el escrito; sólo informa.
QStringList ListarContactosSimilares(const TablaContacto& tabla, const QString& nombre);

// Guarda un contacto nuevo, activo (y, con tipo, de tipo 1), con la clave que da
// siguiente() leída dentro de la misma transacción, y la marca de último uso; devuelve la
// clave. Un error deshace todo.
int GuardarContacto(const TablaContacto& tabla, const DatosContacto& datos, int (*siguiente)());
// Reescribe los datos del contacto y lo deja activo (el tipo no se toca); con la marca de
// último uso, en una transacción.
void ModificarContacto(const TablaContacto& tabla, int id, const DatosContacto& datos);
// Lo deja inactivo; nada más.
void InactivarContacto(const TablaContacto& tabla, int id);
