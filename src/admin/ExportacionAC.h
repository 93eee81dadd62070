#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// El archivo de consolidación (AC) del mes: lo que llevará (estados e indicadores) y su
// escritura. El AC es una copia completa de la base que el nivel superior importa; se
// escribe completo en un archivo de trabajo junto al destino, se comprueba y sólo
// entonces toma el nombre elegido.

constexpr const char* kTituloExportacionAC = "Exportar Archivo de Consolidación (AC)";
constexpr const char* kFiltroExportacionAC = "Exportar Archivo de Consolidación (*.con)|*.con";

// Los tres estados de los reportes del mes, como los muestran sus cajas.
constexpr const char* kEstadoGenerado = "Generado";
constexpr const char* kEstadoFalta = "Falta Generar";
constexpr const char* kEstadoNoNecesita = "No necesita";

struct EstadosExportacion {
    QString imm;  // el IMMC del mes
    QString rep;  // el RAAC del mes
    QString cpt;  // el CPTC del trimestre en los meses 3, 6, 9 y 12; "No necesita" en los demás
};

// Sobre ConexionActual(), con GestionActual.
EstadosExportacion EstadosMes(int mes);

// Las líneas del IMMC del mes por clase de suministro: "SumEse", "SumNoe", "MedEse",
// "MedNoe", "InsEse", "InsNoe", "ReaEse", "ReaNoe"; otra clave cuenta todas.
int ContarSuministrosIMMC(const QString& clave, int mes);
int ContarPrestacionesRAAC(int mes);
// Los puntos que representan los reportes recibidos del mes (suma de su conteo).
int ContarReportadosIMM(int mes);
int ContarReportadosRAA(int mes);
int ContarReportadosIFV(int mes);
// Los puntos que cuenta cada consolidación del mes cuando se generó; 0 sin ella.
int ConsolidadosIMMC(int mes);
int ConsolidadosRAAC(int mes);
int ConsolidadosIFVC(int mes);

constexpr int kFilasIndicadores = 15;
// Las quince respuestas de la grilla de indicadores, en el orden de sus filas.
std::array<int, kFilasIndicadores> IndicadoresMes(int mes);
// Los rótulos de las quince filas (la fila 9 lleva el nombre de la fuente 1, NombreFuenteS).
QStringList RotulosIndicadores();

// Si el código PI está en las tablas de la red de salud de su nivel (siempre en el 6 y en
// niveles desconocidos); sobre su propia conexión.
bool CodigoRegistradoEnRedes(int nivel, const QString& codigo);

// El nombre que se propone: año-mes_NIVEL-código, sin extensión y sin caracteres que no
// valen en un nombre de archivo (GestionActual, NivelConsolidacion, CodigoInstitucion).
QString NombreArchivoConsolidacion(int mes);

enum class ResultadoExportacionAC {
    Exportado,      // el archivo quedó escrito, comprobado y con su nombre
    Cancelado,      // el usuario canceló el diálogo
    NoReemplazado,  // no quiso reemplazar el archivo existente
    Fallido,        // algo falló y ya se avisó; no quedó ningún archivo a medias
};

// Pide el archivo, pregunta antes de reemplazar uno existente, rechaza las bases del
// propio sistema y escribe el AC del mes: la base principal (o la gestión cerrada
// abierta) copiada por el motor, con las contraseñas vacías y la fecha y hora de la
// exportación. alEmpezar corre cuando empieza el trabajo largo. No muestra el mensaje de
// éxito: es de la ventana.
ResultadoExportacionAC ExportarArchivoConsolidacion(int mes, const std::function<void()>& alEmpezar = {});
