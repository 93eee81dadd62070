#pragma once

#include "points/InformesPunto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

// El reporte de atenciones agrupadas (RAA) que un punto de información de registro manual
// entrega cada mes por fuente (y, con la segunda fuente, por programa de salud): las
// prestaciones que dio, cuántas y a qué costo. Qué mes le toca, las líneas de un RAA
// guardado, y el guardado y la corrección. Todo trabaja sobre ConexionActual(), que el
// llamador ya abrió, con la gestión GestionActual.

// Columnas de la grilla del reporte (VfxRaa): una fila por prestación y, debajo, la de totales.
namespace ColRaa {
enum : int {
    PreId,
    Codigo,
    Prestacion,
    Cantidad,
    CostoUnitario,     // el del catálogo; "0" si el costo se escribió
    CostoSuministros,  // el escrito; "0" si el catálogo dio el costo
    CostoTotal,        // cantidad por costo, sólo a la vista
    Tipo,              // TipCod del catálogo; nadie lo lee
    Total
};
}  // namespace ColRaa

const QStringList& TitulosRaa();
const QList<int>& AnchosRaa();
// La ayuda sobre el título de cada columna; vacía para las ocultas sin ayuda.
QString AyudaTituloRaa(int columna);

// El último RAA de un punto, fuente y programa en una gestión: el de clave más alta (no el
// de mes más alto). Sin RAA, todo 0.
struct UltimoRaa {
    int mes = 0;
    int id = 0;
    int representante = 0;
};
UltimoRaa BuscarUltimoRaa(int punto, int fuente, int programa, int gestion);

// Lo que resulta de elegir un punto en la ventana del RAA.
struct DecisionPuntoRaa {
    enum class Caso {
        MesFijado,        // registro: el mes que toca queda fijo
        GestionCompleta,  // registro: el punto ya tiene diciembre; ningún mes
        Modificar,        // corrección: el último RAA, su mes fijo
        SinInformes,      // corrección: nada que corregir
        Rechazado         // el RAAC del mes ya existe: la ventana vuelve a empezar
    };
    Caso caso = Caso::Rechazado;
    int mes = 0;    // el mes fijado
    int idRaa = 0;  // el último RAA del punto, fuente y programa en la gestión (0 ninguno)
    int representante = 0;
    QString aviso;  // la advertencia que se muestra; vacía si no hay
};
// Las reglas del mes: en registro el siguiente al último RAA, enero tras uno de la gestión
// anterior o el mes elegido sin ninguno, salvo que exista el RAAC de ese mes (de cualquier
// fuente); en corrección el último RAA sin RAAC de su mes. mesElegido es el de la lista
// (1 a 12); textoPunto va en los avisos.
DecisionPuntoRaa DecidirPuntoRaa(bool modificacion, int punto, int fuente, int programa, int mesElegido,
                                 const QString& textoPunto);

// Las filas de la grilla de un RAA guardado (las ocho columnas), por nombre de la
// prestación: sólo las prestaciones elegidas y de catálogo de esa fuente y programa. El
// costo unitario y el total, como se muestra el dinero.
std::vector<QStringList> LineasRaa(int idRaa, int fuente, int programa);

// El TipCod del catálogo de una prestación de esa fuente y programa; vacío si no está.
QString TipoPrestacionCatalogo(const QString& codigo, int fuente, int programa);

// El total de una línea tal como se muestra: la cantidad por el costo (cada uno leído como
// se muestra, con o sin miles), como TextoMoneda.
QString TotalLineaRaa(const QString& cantidad, const QString& costo);

// Una línea del reporte como se guarda en TblRAA.
struct LineaRaa {
    qint64 prestacion = 0;
    qint64 cantidad = 0;
    QString costo;        // RAACos: el número del costo del catálogo en escritura simple, o "0"
    QString suministros;  // RAASum: el escrito con el patrón "0.00"
};
// La línea de una fila de la grilla; nada para la fila de totales (sin PreId).
std::optional<LineaRaa> LineaRaaDeFila(const QStringList& fila);

struct InformeAtenciones {
    int punto = 0;
    int fuente = 0;
    int programa = 0;  // 0 salvo con la segunda fuente
    int mes = 0;
    QString mesTexto;
    int representante = 0;
    int idRaa = 0;  // en la corrección, el RAA que se reescribe
    std::vector<LineaRaa> lineas;
};

// Guarda un RAA nuevo en una transacción: la cabecera ("Registro Manual", 1, 1, 1, la
// gestión actual) y todas sus líneas. Devuelve el RAAId nuevo, leído dentro de la transacción.
int GuardarRAA(const InformeAtenciones& informe);
// Corrige un RAA en una transacción: el representante de la cabecera (nada más de ella) y
// sus líneas, reescritas. Un RAA que ya no existe es un error de la base.
void ModificarRAA(const InformeAtenciones& informe);
