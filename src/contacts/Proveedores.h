#pragma once

#include "contacts/Contactos.h"

// Los proveedores (TblProveedores): de quienes el almacén recibe en las entradas y los
// ajustes positivos. Los de tipo 2 llegan con los datos de referencia con su propia clave;
// los de tipo 1 los registra el usuario. La fila 0 es "Sin Proveedor". Su lista en el
// selector (FrmOtrLisPro), su entrega a la ventana que lo abrió (ReceptorProveedor.h) y su
// registro (FrmOtrRegPro), sobre ConexionActual(), que el llamador abrió.

extern const TablaContacto kTablaProveedores;

// Los proveedores que el código de opción ofrece, con ocho campos (ProId, nombre,
// dirección, teléfono, correo, ProSts, ProAct, ProTip): primero los de la referencia (tipo
// descendente), luego por nombre, los primeros kFilasListaContactos también al buscar.
// "AlmEnt": activos sin la fila 0; "AlmPos": activos con la fila 0; "AdmModPro": los de
// tipo 1 sin la fila 0, activos o no; otro código: todos.
SentenciaLista SentenciaListaProveedores(const QString& codigo, const BusquedaContacto& busqueda);
// El proveedor recién guardado, solo, con los mismos ocho campos.
SentenciaLista SentenciaProveedorGuardado(int id);

// Si el selector registra proveedores con ese código (no bajo "AdmModPro").
bool RegistraProveedores(const QString& codigo);
// La fila 0 y los de la referencia (tipo 2) no se inactivan ni se modifican aquí.
bool ProveedorNecesario(int id, int tipo);

// Llama al receptor inscrito con el código con lo que ese código recibe: "AlmEnt" y
// "AlmPos" la clave, el nombre y el estado; "AdmModPro" sólo la clave. false si no llamó
// a nadie (un código fuera de la tabla o sin receptor).
bool EntregarProveedor(const QString& codigo, const ContactoElegido& proveedor);

std::optional<DatosContacto> LeerProveedor(int id);
// Si algún proveedor, de cualquier tipo, activo o no, ya tiene ese nombre (base principal).
bool ExisteNombreProveedor(const QString& nombre);
QStringList ListarProveedoresSimilares(const QString& nombre);

// La clave de un proveedor nuevo: la mayor de tipo 1 más uno (1 si no hay); si otra fila
// (de la referencia) ya la tiene, la siguiente libre por encima. Se lee dentro de la
// transacción del guardado.
int SiguienteProveedor();
// Guarda un proveedor nuevo de tipo 1, activo, con la marca de último uso; devuelve su ProId.
int GuardarProveedor(const DatosContacto& datos);
// Reescribe sus datos y lo deja activo; el tipo no cambia.
void ModificarProveedor(int id, const DatosContacto& datos);
void InactivarProveedor(int id);

// Vuelve la fila 0 a su estado de "Sin Proveedor" ("0" en dirección, teléfono, fax y
// correo; estado y activo 1) cuando su nombre ya no es ese, y la agrega si falta, con la
// marca del último uso, en una transacción. Una fila que conserva el nombre no se toca,
// aunque esté inactiva. true si escribió.
bool RestaurarSinProveedor();
