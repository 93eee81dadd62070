#pragma once

#include "contacts/Contactos.h"

// Los receptores (TblReceptores): a quienes el almacén entrega en los ajustes negativos.
// La fila 0 es "Sin Receptor". Su lista en el selector (FrmOtrLisRec), su entrega a la
// ventana que lo abrió (ReceptorReceptor.h) y su registro (FrmOtrRegRec), sobre
// ConexionActual(), que el llamador abrió.

extern const TablaContacto kTablaReceptores;

// Los receptores que el código de opción ofrece, con siete campos (RecId, nombre,
// dirección, teléfono, correo, RecSts, RecAct), por nombre, los primeros
// kFilasListaContactos también al buscar. "AlmNeg": los activos, la fila 0 entre ellos;
// "AdmModRec": sin la fila 0, activos o no; otro código: todos.
SentenciaLista SentenciaListaReceptores(const QString& codigo, const BusquedaContacto& busqueda);
// El receptor recién guardado, solo, con los mismos siete campos.
SentenciaLista SentenciaReceptorGuardado(int id);

// Llama al receptor inscrito con el código con lo que ese código recibe: "AlmNeg" la
// clave, el nombre y el estado; "AdmModRec" sólo la clave. false si no llamó a nadie.
bool EntregarReceptor(const QString& codigo, const ContactoElegido& receptor);

std::optional<DatosContacto> LeerReceptor(int id);
// Si algún receptor, activo o no, ya tiene ese nombre (base principal, propia conexión).
bool ExisteNombreReceptor(const QString& nombre);
QStringList ListarReceptoresSimilares(const QString& nombre);

// La clave de un receptor nuevo: la mayor más uno (la fila 0 siempre está: el primero es
// el 1). Se lee dentro de la transacción del guardado.
int SiguienteReceptor();
// Guarda un receptor nuevo, activo, con la marca de último uso; devuelve su RecId.
int GuardarReceptor(const DatosContacto& datos);
// Reescribe sus datos y lo deja activo.
void ModificarReceptor(int id, const DatosContacto& datos);
void InactivarReceptor(int id);

// true si la fila 0 es "Sin Receptor" (el nombre sin distinguir mayúsculas).
bool ExisteSinReceptor();
// Deja la fila 0 como "Sin Receptor", activa y con sus datos en "0": la reescribe si alguien
// la cambió y la agrega si falta (el ajuste negativo la ofrece siempre). Con la marca de
// último uso, en su propia transacción.
void RestaurarSinReceptor();
