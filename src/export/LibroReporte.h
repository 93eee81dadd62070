#pragma once

#include "export/Plantilla.h"
#include "shared/LocaleNumericoC.h"

#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// El libro no se pudo escribir (carpeta sin permiso, disco lleno...).
class ErrorLibro : public ErrorExportacion {
public:
    using ErrorExportacion::ErrorExportacion;
};

// Escribe un libro .xlsx a partir de una plantilla, con el contrato de siempre: las celdas
// de la cabecera se escriben sobre la plantilla, las filas de datos empiezan en la primera
// fila de datos y lo que está debajo de las dos filas con formato baja con las filas
// agregadas (o sube una fila cuando hay un solo dato). Las filas se escriben en orden y en
// memoria constante: sólo la fila en curso vive en memoria.
class LibroReporte {
public:
    enum class Modo {
        MoverFilas,  // reportes y grillas: las filas de datos empujan lo de abajo
        Fijo         // gráficas: los datos caen en su lugar y nada se mueve
    };

    // filaInicial desde 0. En MoverFilas debe ser la de la plantilla.
    LibroReporte(const Plantilla& plantilla, const QString& destino, int filaInicial, Modo modo);
    ~LibroReporte();
    LibroReporte(const LibroReporte&) = delete;
    LibroReporte& operator=(const LibroReporte&) = delete;

    // Una celda de la cabecera, en las coordenadas de la plantilla: un texto o una fecha
    // (QDate). Se escriben todas antes de la primera fila de datos.
    void EscribirCabecera(int fila, int columna, const QVariant& valor);
    // Quita el formato de las columnas desde 'columnas' en adelante, desde la fila de arriba
    // de los datos: una grilla angosta no deja columnas vacías con formato.
    void RecortarColumnas(int columnas);
    // Una celda de datos en su lugar (modo Fijo), con el tipo de su columna.
    void EscribirDato(int fila, int columna, const QVariant& valor);
    // Oculta una columna de la hoja (desde 0) al terminar: una gráfica no dibuja lo que está
    // en una columna oculta.
    void OcultarColumna(int columna);
    // La fila de datos siguiente (modo MoverFilas), desde la columna A; un valor nulo deja
    // la celda con su formato.
    void AgregarFila(const std::vector<QVariant>& valores);

    // Escribe lo que falta y cierra el archivo; lanza ErrorLibro si no se pudo.
    // claveProteccion vacía: la hoja queda sin proteger.
    void Terminar(bool proteger, const QString& claveProteccion);

private:
    struct Celda {
        QVariant valor;
        lxw_format* formato = nullptr;
        bool esDato = false;
        TipoValor tipo = TipoValor::Texto;
        bool tipado = false;  // la columna de datos declara su tipo
    };
    using Fila = std::map<int, Celda>;

    // La letra con que una celda ajusta su texto.
    struct Letra {
        double tamano = 0;
        bool negrita = false;
    };
    static Letra LetraDe(const Formato& formato);

    lxw_format* FormatoNombrado(const QString& nombre) const;
    lxw_format* FormatoDatos(int columna, const ColumnaDatos& datos);
    lxw_format* FormatoFecha(lxw_format* base);
    Celda CeldaDato(int columna, const QVariant& valor, lxw_format* formatoPlantilla) const;
    int FilasArea() const;
    int FilaSalida(int filaPlantilla) const;
    void EscribirHastaDatos();
    void EscribirFilaPlantilla(int filaPlantilla);
    void EscribirFilaDatos(int indice, Fila fila, bool ultima);
    void EscribirCelda(int fila, int columna, const Celda& celda);
    const Fila& FilaVacia();
    double AltoAjustado(const Fila& fila) const;
    double AnchoColumnaHoja(int columna) const;
    std::set<int> FilasConContenido() const;
    void ConfigurarHoja();
    void ConfigurarColumnas();
    void InsertarGraficas();
    bool SerieVacia(const SerieGrafica& serie) const;
    void ConfigurarImpresion();
    void AjustarAncho();
    int UltimaColumnaUsada() const;

    // libxlsxwriter escribe los números con el printf de C: del libro nuevo al cerrado o
    // descartado, con el punto decimal.
    LocaleNumericoC numerosC_;
    const Plantilla& plantilla_;
    QString destino_;
    int filaInicial_;
    Modo modo_;
    lxw_workbook* libro_ = nullptr;
    lxw_worksheet* hoja_ = nullptr;
    std::map<QString, lxw_format*> formatos_;
    std::map<QString, lxw_format*> variantes_;      // los de los datos que la plantilla no trae
    std::map<const lxw_format*, Letra> ajustados_;  // formatos que ajustan el texto, con su letra
    std::map<int, lxw_format*> formatosDatos_;      // el de las celdas de datos, por columna
    std::map<lxw_format*, lxw_format*> formatosFecha_;
    lxw_format* fechaSinFormato_ = nullptr;
    std::map<int, ColumnaDatos> columnasDatos_;
    std::set<int> columnasOcultas_;
    std::vector<RangoCombinado> combinadas_;  // los de la plantilla, recortados con las columnas
    std::map<int, Fila> filasPlantilla_;      // celdas fijas y de cabecera, por fila de la plantilla
    std::optional<Fila> filaPendiente_;       // la última fila de datos espera saber si es la última
    std::optional<Fila> filaVacia_;
    int filasDatos_ = 0;
    bool cabeceraEscrita_ = false;
    bool terminado_ = false;
};
