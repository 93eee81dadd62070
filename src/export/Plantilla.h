#pragma once

#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

// Una plantilla de reporte o de gráfica: un archivo JSON nuestro ("Reportes/<nombre>.zok",
// "Graficas/<nombre>.zok") que describe la hoja "QUMA" antes de llenarla. El formato
// está explicado en resources/Reportes/README.md.

// Una exportación que no se pudo hacer por la plantilla o por el libro; el usuario ve el
// aviso de siempre y el detalle queda en la salida de diagnóstico.
class ErrorExportacion : public std::runtime_error {
public:
    explicit ErrorExportacion(const QString& mensaje);
};

// Una plantilla que no se puede leer o que no tiene sentido.
class ErrorPlantilla : public ErrorExportacion {
public:
    using ErrorExportacion::ErrorExportacion;
};

// Fila y columna desde 0, como las usa el escritor del libro.
struct PosicionCelda {
    int fila = 0;
    int columna = 0;
    bool operator<(const PosicionCelda& otra) const
    {
        return fila != otra.fila ? fila < otra.fila : columna < otra.columna;
    }
    bool operator==(const PosicionCelda&) const = default;
};

// "D3" -> fila 2, columna 3; nada si el texto no es una celda.
std::optional<PosicionCelda> LeerCelda(const QString& texto);
// "AD" -> 29; -1 si no es una columna.
int LeerColumna(const QString& texto);
QString NombreColumna(int columna);          // 29 -> "AD"
QString NombreCelda(int fila, int columna);  // (2, 3) -> "D3"

struct Formato {
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    QString fuente;
    double tamano = 0;     // 0: el de siempre
    QString color;         // "#RRGGBB"
    QString relleno;       // "#RRGGBB"
    QString alineacion;    // izquierda, centro, derecha, justificar, centrarSeleccion
    QString vertical;      // arriba, centro, abajo
    bool ajustar = false;  // ajustar el texto a la celda
    bool reducir = false;  // achicar la letra hasta que el texto quepa en la celda
    int rotacion = 0;
    int borde = 0;           // 0 sin borde, 1 fino, 2 mediano, 5 grueso...
    int bordeSuperior = -1;  // -1: el de "borde"
    int bordeInferior = -1;
    int bordeIzquierdo = -1;
    int bordeDerecho = -1;
    QString numero;         // formato de número o fecha ("0.00", "dd/mm/yyyy")
    bool bloqueada = true;  // false: editable aunque la hoja esté protegida
};

enum class TipoValor { Texto, Entero, Decimal, Fecha };

struct CeldaFija {
    PosicionCelda posicion;
    QVariant valor;   // QString, double o nulo (celda sólo con formato)
    QString formato;  // nombre en "formatos"; vacío sin formato
};

struct RangoCombinado {
    int filaDesde, columnaDesde, filaHasta, columnaHasta;
    QString formato;
};

struct AnchoColumnas {
    int desde, hasta;
    double ancho;
    bool oculta = false;
};

struct ColumnaDatos {
    TipoValor tipo = TipoValor::Texto;
    QString formato;
};

struct SerieGrafica {
    QString nombre;  // texto fijo
    std::optional<PosicionCelda> celdaNombre;
    RangoCombinado categorias{};  // sin formato
    RangoCombinado valores{};
    bool conCategorias = false;
};

struct Grafica {
    QString tipo;  // columna, columnaApilada, barra, linea, circular, area
    PosicionCelda ancla;
    int ancho = 480;  // píxeles
    int alto = 288;
    QString titulo;
    QString tituloX;
    QString tituloY;
    QString leyenda;  // derecha, abajo, arriba, izquierda, ninguna
    std::vector<SerieGrafica> series;
};

struct Impresion {
    bool horizontal = false;
    int papel = 0;             // código de papel de Excel; 0 el de la impresora
    bool ajustarAncho = true;  // una lista impresa cabe a lo ancho de la hoja
    int filaTituloDesde = -1, filaTituloHasta = -1;
    // Las que se repiten en cada página cuando la hoja no cabe a lo ancho de una.
    int columnaTituloDesde = -1, columnaTituloHasta = -1;
    QString encabezado;
    QString pie;
    bool centrarHorizontal = false;
    std::optional<double> margenIzquierdo, margenDerecho, margenSuperior, margenInferior;
};

struct Plantilla {
    QString nombre;  // el nombre del archivo sin extensión ("OtrRep")
    QString hoja = QStringLiteral("QUMA");
    std::map<QString, Formato> formatos;
    std::vector<AnchoColumnas> columnas;
    std::map<int, double> altos;  // alto de fila en puntos, por fila
    std::vector<CeldaFija> celdas;
    std::vector<RangoCombinado> combinadas;
    int filaInicial = -1;  // primera fila de datos (desde 0); -1 si la plantilla no tiene filas de datos
    double altoDatos = 0;
    std::map<int, ColumnaDatos> columnasDatos;  // por columna
    bool cuadricula = true;
    Impresion impresion;
    std::vector<Grafica> graficas;
};

// Lee una plantilla; lanza ErrorPlantilla si falta, no es JSON o no respeta el formato.
Plantilla LeerPlantilla(const QString& ruta);
// La misma lectura sobre un texto JSON (nombre: el que tendría el archivo).
Plantilla LeerPlantillaTexto(const QByteArray& json, const QString& nombre);
