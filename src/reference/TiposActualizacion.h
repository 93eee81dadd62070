#pragma once

#include <QString>

#include <vector>

// Las diez clases de actualización de los catálogos de referencia: una fila por clase con
// todo lo que la ventana, el examen y la aplicación de un archivo necesitan de ella.

// Cómo pasa el texto de una celda retenida a su campo.
enum class ConversionCelda {
    Texto,      // tal como está
    Recortado,  // sin blancos al principio ni al final
    Entero,
    Fecha,  // "dd/mm/yyyy" a fecha
};

// Qué se hace con las filas retenidas de una tabla al aplicar.
enum class Escritura {
    Copiar,    // se agregan todas a la tabla recién vaciada
    PorClave,  // cambia por clave la primera fila que la tiene y agrega la que falta; nunca borra
    // Como PorClave, pero los tipos de distribución (clase 3) no se tocan, salvo el 30,
    // que vuelve a sus valores fijos.
    Movimientos,
    // Las listas de los parámetros: antes de quitar, cada fila toma en su tercera columna
    // la fecha en que la lista se cargó aquí por última vez; después se copian.
    Listas,
};

// Las filas que se quitan antes de escribir.
enum class Filtro {
    Ninguno,
    FuenteUnoSinPrograma,  // FinId = 1 y PrgId = 0
    FuenteDosPrograma,     // FinId = 2 y el programa elegido
};

struct CampoActualizacion {
    const char* nombre;  // campo del archivo; "" es una columna vacía
    ConversionCelda conversion = ConversionCelda::Texto;
};

// Una tabla del archivo que se retiene (las antiguas grillas ocultas VfxRe1 a VfxRe8) y
// cómo se escribe en la base. Las tablas de una clase van en su orden de lectura.
struct TablaActualizacion {
    const char* tabla;                       // tabla del archivo de actualización
    std::vector<CampoActualizacion> campos;  // en el orden de las columnas retenidas
    const char* quitar = nullptr;            // DELETE previo; nullptr si no se quita nada
    Filtro filtro = Filtro::Ninguno;         // valores que recibe quitar
    Escritura escritura = Escritura::Copiar;
    const char* agregar = nullptr;     // INSERT de la fila entera, en el orden de campos
    const char* actualizar = nullptr;  // PorClave y Movimientos: columnas 2 en adelante y la clave
    // Fecha (aaaammdd) hasta la que el archivo no trae nivel de atención: su último campo
    // se lee como "0". 0 si la tabla no tiene esa regla.
    int umbralNivel = 0;
    bool soloDepartamento = false;  // sólo las filas del departamento de la institución
    // Sin filas retenidas aquí la actualización no puede aplicarse (la primera tabla de una
    // clase siempre lo es).
    bool necesaria = false;
};

// La lista esencial de una clase de suministro, con la que se concilian los seleccionados.
struct ListaEsencial {
    int clase;              // SelTip: 1 a 3
    const char* sinLista;   // seleccionados de la clase cuyo código ya no está en la lista
    const char* registrar;  // una fila del registro de no esenciales, con los textos enteros
};

struct TipoActualizacion {
    const char* codigo;       // código de opción: "AdmActMed"
    const char* titulo;       // lo que sigue a "Administración > Actualizaciones > "
    const char* imagen;       // imagen del título, relativa a la carpeta del programa
    const char* aviso;        // texto de LblTex
    const char* tablaPrueba;  // la tabla y el campo que prueban la clase del archivo
    const char* campoPrueba;
    int codigoArchivo;             // ActCod que debe traer el archivo; 0: el programa elegido
    int idLista;                   // ActId de la lista en TblActualizaciones; 0: el programa elegido
    const char* faltaInformacion;  // final de "El archivo seleccionado no contiene información de "
    const char* sinArchivo;        // avisos y pregunta de "&Aceptar"
    const char* sinDatos;
    const char* pregunta;
    std::vector<TablaActualizacion> tablas;   // en el orden de lectura
    const char* tablaConteo;                  // la tabla cuyas filas se muestran en TxtNro
    bool compararFecha;                       // el archivo debe traer la fecha que la lista necesita
    bool programa = false;                    // prestaciones de un programa de salud (fuente 2)
    const ListaEsencial* esencial = nullptr;  // los seleccionados que se concilian con la lista nueva
};

// La clase de ese código de opción; nullptr si el código no es de actualización.
const TipoActualizacion* BuscarTipoActualizacion(const QString& codigo);
const std::vector<TipoActualizacion>& TiposActualizacionReferencia();

// Título de la ventana: "Administración > Actualizaciones > ..." con los nombres de las
// fuentes y, para un programa, su sigla.
QString TituloActualizacion(const TipoActualizacion& tipo, const QString& siglaPrograma = QString());
// Imagen del título; la de prestaciones depende del nombre de la fuente 1.
QString ImagenActualizacion(const TipoActualizacion& tipo);
// "Abrir Archivo de Actualización (...)".
QString TituloDialogoActualizacion(const TipoActualizacion& tipo, const QString& siglaPrograma = QString());
