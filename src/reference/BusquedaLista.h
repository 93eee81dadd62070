#pragma once

#include "reference/SentenciaLista.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <span>

// Lo que la barra de búsqueda de una ventana de listas le pasa a la lista.
struct BarraBusqueda {
    bool buscar = false;              // false: la primera carga ("&Nuevo")
    QString columna;                  // el texto elegido en CboCol, comparado tal cual
    QString caja;                     // TxtBus
    std::array<QString, 3> cajas;     // TxtBu1, TxtBu2, TxtBu3
    bool automatica = false;          // ChkBus marcada
    int grupo = 0;                    // dato del elemento elegido en CboBus (0 sin elegir)
};

// Una lista lista para cargar: la forma de la grilla, la sentencia y cómo cargarla.
struct CargaLista {
    QStringList titulos;
    QList<int> anchos;         // twips
    int campos = 0;            // campos de la sentencia que se cargan
    SentenciaLista sentencia;
    QString mensajeVacio;
    bool preguntar = true;     // las preguntas de 2,000, 5,000... filas
    int columnaMarcas = -1;    // columna 1/0 que se muestra como casillas
};

// Cómo compara una entrada de búsqueda el texto de su caja.
enum class Comparacion {
    Inicio,    // empieza con el texto
    Contiene,  // lo contiene
    Exacta,    // es el texto
    Costo      // exacta, o empieza con el texto si la búsqueda automática está marcada
};

struct CampoBusqueda {
    QString campo;
    Comparacion comparacion = Comparacion::Inicio;
};

// Una entrada de CboCol: un campo lee TxtBus; tres campos leen TxtBu1, TxtBu2 y TxtBu3.
struct EntradaBusqueda {
    const char* texto;
    std::array<CampoBusqueda, 3> campos;
};

// La primera entrada cuyo texto es el de la columna elegida agrega sus condiciones; un
// texto que no es de ninguna no agrega nada. true si alguna coincidió.
bool AplicarBusqueda(ConstructorLista& lista, std::span<const EntradaBusqueda> entradas, const BarraBusqueda& barra);

// El aviso de una primera carga vacía de una lista de referencia.
QString MensajeSinActualizacion(const QString& lista);
