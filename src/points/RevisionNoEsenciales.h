#pragma once

#include "points/ArchivoConsolidacion.h"
#include "shared/BaseDatos.h"

#include <QString>

#include <array>
#include <functional>

// El repaso de los suministros no esenciales (clases 4 a 6) de una importación: cada uno
// se ata por nombre, forma y concentración a un suministro de la selección local, solo
// (automático) o por el usuario en la ventana de consolidación, antes de poder guardar el
// mes. Cada atadura se guarda enseguida en la tabla pendiente, así una importación
// cancelada sigue después donde quedó.

// Automático en los niveles 4 a 6 y, en el 2, con un archivo de este sistema; a mano en
// los demás casos.
bool RevisionAutomatica(int nivel, const QString& origen);

// Filas de la grilla de suministros que entran en la clave: "SumEse", "SumNoe", "MedEse",
// "MedNoe", "InsEse", "InsNoe", "ReaEse", "ReaNoe" (atadas o no); otra clave, 0.
int ContarSuministrosImportados(const TablaTrabajo& imm, const QString& clave);
// Filas de la clase todavía sin suministro local.
int ContarNoEsencialesPendientes(const TablaTrabajo& imm, int clase);

// El aviso con que empieza el repaso: la cabeza del modo y las cantidades de las tres
// clases (todas; en la reanudación, sólo las que faltan).
QString MensajeAperturaRevision(const TablaTrabajo& imm, bool automatica, bool reanudacion);

// Lo que la ventana de consolidación recibe de la fila y lo que devuelve.
struct ConsultaNoEsencial {
    int TipoNoEsencial = 0;  // 4, 5 o 6
    QString NombreSuministro, FormaSuministro, PuntosConsolidados;
    QString ObservacionAuxiliar;  // "pendientes / total" de la clase
    QString mesTexto;             // para el título de la ventana
};
struct RespuestaNoEsencial {
    bool ConsolidacionAceptada = false;
    bool ConsolidacionCancelada = false;
    int IdSeleccionado = 0;
    QString CodigoSuministro, NombreSuministro, FormaSuministro, PuntosConsolidados;
};
using ConsultarNoEsencial = std::function<RespuestaNoEsencial(const ConsultaNoEsencial&)>;

// Una pasada a mano por las filas pendientes; false si el usuario canceló el proceso.
// Cada atadura y cada anulación se guardan en la base principal en su transacción.
bool ConsolidarNoEsencialesManual(TablaTrabajo& imm, const QString& mesTexto, const ConsultarNoEsencial& consultar);

// Ata todas las filas pendientes en una pasada, en una transacción sobre la base local:
// al suministro elegido igual (reactivado si estaba fuera de la lista), o al registro de
// no esenciales igual agregado a la selección, o a uno nuevo registrado y agregado.
void ConsolidarFilasAutomatico(BaseDatos& local, TablaTrabajo& imm);

// Copia el SelId de cada suministro a sus lotes y a sus líneas por programa (por código).
void PropagarSeleccion(TablasImportacion& tablas);

// Las trece cantidades de la grilla de indicadores, en el orden de sus filas.
constexpr int kIndicadoresImportacion = 13;
std::array<int, kIndicadoresImportacion> IndicadoresImportacion(const TablasImportacion& tablas);

// El repaso entero: el aviso de apertura, las pasadas hasta que nada queda pendiente o el
// usuario cancela, y la propagación. false si se canceló (lo atado queda guardado).
bool RevisarNoEsenciales(TablasImportacion& tablas, bool automatica, bool reanudacion, const QString& mesTexto,
                         const ConsultarNoEsencial& consultar);

// --- La ventana de consolidación de no esenciales ---

// Los modos de búsqueda de la lista, en el orden de la lista de modos.
enum class BusquedaNoEsencial { Codigo = 0, Nombre = 1, Automatica = 2, Todos = 3 };
// Hasta 20 suministros elegidos activos de la clase (SelId, código, nombre, forma,
// concentración), por nombre, forma y concentración. Código: el código empieza con el
// texto; Nombre: cada texto empieza con el suyo (vacío, todo); Automatica: los tres
// iguales; Todos: sin condición. Los textos buscados son literales.
TablaTrabajo BuscarNoEsencialesElegidos(BaseDatos& bd, int clase, BusquedaNoEsencial modo, const QString& codigo,
                                        const QString& nombre, const QString& forma, const QString& concentracion);

// Registra el suministro reportado en el registro de su clase y en la selección, o lo
// vuelve a elegir si ya estaba registrado o fuera de la lista; pregunta antes y avisa
// después como la ventana. true si escribió algo.
bool RegistrarNoEsencialReportado(int clase, const QString& nombre, const QString& forma, const QString& concentracion);
