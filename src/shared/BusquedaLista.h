#pragma once

#include "shared/Marcas.h"
#include "shared/SentenciaLista.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

// Los textos fijos de las listas llevan acentos: se escriben en UTF-8.
inline QString T(const char* texto) { return QString::fromUtf8(texto); }

// Filas de la primera carga de una lista (con las que empatan con la última).
constexpr int kPrimeros = 50;

// Lo que la barra de búsqueda de una ventana de listas le pasa a la lista.
struct BarraBusqueda {
    bool buscar = false;                              // false: la primera carga ("&Nuevo")
    QString columna;                                  // el texto elegido en CboCol, comparado tal cual
    QString caja;                                     // TxtBus
    std::array<QString, 3> cajas;                     // TxtBu1, TxtBu2, TxtBu3
    bool automatica = false;                          // ChkBus marcada
    int grupo = 0;                                    // dato del elemento elegido en CboBus (0 sin elegir)
    ElementoMarca elemento = ElementoMarca::Ninguno;  // qué es ese elemento
};

// Una lista lista para cargar: la forma de la grilla, la sentencia y cómo cargarla.
struct CargaLista {
    QStringList titulos;
    QList<int> anchos;  // twips
    int campos = 0;     // campos de la sentencia que se cargan
    SentenciaLista sentencia;
    QString mensajeVacio;
    bool preguntar = true;   // las preguntas de 2,000, 5,000... filas
    int columnaMarcas = -1;  // columna 1/0 que se muestra como casillas
};

// El esquema de las prestaciones que muestra una lista: fuente 1 y programa 0, o fuente 2
// y su programa. Las demás listas no lo usan.
struct EsquemaLista {
    int fuente = 1;
    int programa = 0;
};

// Una lista de una ventana de listas: las entradas de CboCol en su orden, la que se elige
// al cargar y cómo se carga.
struct DefinicionLista {
    QStringList entradas;
    QStringList entradasFuenteS{};  // se agregan sólo a las prestaciones de la fuente S
    int entradaInicial = 1;
    CargaLista (*listar)(const BarraBusqueda& barra, const EsquemaLista& esquema) = nullptr;

    QStringList Entradas(bool fuenteS = true) const { return fuenteS ? entradas + entradasFuenteS : entradas; }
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

// Los textos de las entradas, en su orden: las de CboCol.
QStringList TextosBusqueda(std::span<const EntradaBusqueda> entradas);
// Un campo que lee TxtBus.
EntradaBusqueda BusquedaUna(const char* texto, const QString& campo);
// Tres campos que leen TxtBu1, TxtBu2 y TxtBu3.
EntradaBusqueda BusquedaTres(const char* texto, const QString& uno, const QString& dos, const QString& tres);
// Día, mes y año de una fecha guardada, como números sin ceros a la izquierda, cada uno
// por su comienzo: el mes "1" es enero, octubre, noviembre y diciembre; "03" no es ninguno.
EntradaBusqueda BusquedaFecha(const char* texto, const char* campo);
// La parte ("%d", "%m" o "%Y") de la fecha guardada en campo, como número: "5" busca el
// día 5 y los días 50 a 59 (ninguno), como un número que empieza con 5.
QString ParteFechaBusqueda(const char* parte, const QString& campo);
// Los días ("yyyy-mm-dd", columna Dia) que encuentran las tres cajas de una fecha (día, mes
// y año, comparados como ParteFechaBusqueda), en los años que van de la primera a la última
// fecha de campo en tabla: con ellos la búsqueda lee sólo esos días del índice de la fecha.
// Nada si las cajas dejan más de unos pocos días de cada año: entonces los primeros
// documentos aparecen antes recorriéndolos en su orden.
std::optional<SentenciaLista> DiasFechaBusqueda(const std::array<QString, 3>& cajas, const char* tabla,
                                                const char* campo);

// Lo que cambia entre las cargas de las listas además de su forma y sus mensajes.
struct OpcionesCarga {
    bool preguntarAlBuscar = true;  // la primera carga pregunta siempre
    int columnaMarcas = -1;
};

// Una carga con su forma y su sentencia; el aviso vacío es sinResultado al buscar y
// sinDatos en la primera carga.
CargaLista ArmarCarga(QStringList titulos, QList<int> anchos, int campos, SentenciaLista sentencia,
                      const BarraBusqueda& barra, const QString& sinResultado, const QString& sinDatos,
                      OpcionesCarga opciones = {});

// La primera entrada cuyo texto es el de la columna elegida agrega sus condiciones; un
// texto que no es de ninguna no agrega nada. true si alguna coincidió.
bool AplicarBusqueda(ConstructorLista& lista, std::span<const EntradaBusqueda> entradas, const BarraBusqueda& barra);

// Una lista simple: al buscar, las condiciones de sus entradas; en la primera carga, los
// primeros 50 en su orden con los que empatan con el último.
SentenciaLista SentenciaBuscada(ConstructorLista& lista, std::span<const EntradaBusqueda> entradas,
                                const BarraBusqueda& barra, std::vector<ClaveOrden> orden);

// El aviso de una primera carga vacía de una lista de referencia.
QString MensajeSinActualizacion(const QString& lista);
