#pragma once

#include <QString>

#include <vector>

// Las diez clases de actualización de los catálogos de referencia, tal como las muestra
// la ventana de actualizaciones y las trata el examen y la aplicación de un archivo.

// Una tabla del archivo que se lee en una de las ocho tablas retenidas (VfxRe1 a VfxRe8).
struct LecturaActualizacion {
    const char* tabla;                // tabla del archivo de actualización
    int grilla;                       // 1 a 8
    std::vector<const char*> campos;  // en el orden de las columnas; "" es una columna vacía
    // Fecha (aaaammdd) hasta la que el archivo no trae nivel de atención: su último campo
    // se lee como "0". 0 si la tabla no tiene esa regla.
    int umbralNivel = 0;
    // Sólo se leen las filas del departamento de la institución (proveedores).
    bool soloDepartamento = false;
};

struct TipoActualizacion {
    const char* codigo;            // código de opción: "AdmActMed"
    const char* titulo;            // lo que sigue a "Administración > Actualizaciones > "
    const char* imagen;            // imagen del título, relativa a la carpeta del programa
    const char* aviso;             // texto de LblTex
    const char* tablaPrueba;       // la tabla y el campo que prueban la clase del archivo
    const char* campoPrueba;
    int codigoArchivo;             // ActCod que debe traer el archivo; 0: el programa elegido
    int idLista;                   // ActId de la lista en TblActualizaciones; 0: el programa elegido
    const char* faltaInformacion;  // final de "El archivo seleccionado no contiene información de "
    const char* sinArchivo;        // avisos y pregunta de "&Aceptar"
    const char* sinDatos;
    const char* pregunta;
    std::vector<int> columnas;     // columnas de las tablas retenidas que prepara (VfxRe1, VfxRe2, ...)
    std::vector<LecturaActualizacion> lecturas;  // en el orden de lectura
    int grillaConteo;              // la tabla retenida cuyas filas se muestran en TxtNro
    bool compararFecha;            // el archivo debe traer la fecha que la lista necesita
    bool programa;                 // prestaciones de un programa de salud (fuente 2)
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
