#pragma once

#include <QString>

class QComboBox;

// Los combos que se llenan desde las tablas: cada lista muestra las mismas filas en el
// mismo orden en todas las ventanas, con la clave de cada fila como dato del elemento, y
// queda sin elemento elegido. Las claves de texto de los lugares (departamento, red,
// municipio, establecimiento) van como su valor numérico; las ventanas que encadenan estas
// listas pasan ese número como texto decimal al siguiente llenado.
//
// conexionPropia: true abre la base principal antes de leer (Consultas.h); false lee
// sobre la conexión que el llamador ya abrió.
void CargarComboAjustesNegativos(QComboBox* combo, bool conexionPropia);
void CargarComboAjustesPositivos(QComboBox* combo, bool conexionPropia);  // sin el tipo 20 (inventario inicial)
void CargarComboPuntos(QComboBox* combo, bool conexionPropia);            // activos, sin el almacén propio
void CargarComboInstituciones(QComboBox* combo, bool conexionPropia);     // según NivelConsolidacion
void CargarComboDepartamentos(QComboBox* combo, bool conexionPropia);
void CargarComboRedes(QComboBox* combo, const QString& departamento, bool conexionPropia);  // "0": todas
void CargarComboMunicipios(QComboBox* combo, const QString& departamento, const QString& red, bool conexionPropia);
void CargarComboEstablecimientos(QComboBox* combo, const QString& municipio, bool conexionPropia);
// tipo: "Porcentaje de Error", "Supervicion Logística", "Indicadores", "Datos Técnicos";
// cualquier otro texto lista todas las preguntas.
void CargarComboPreguntas(QComboBox* combo, int tipoInstitucion, const QString& tipo, bool conexionPropia);
// Medicamentos e insumos de la lista de monitoreo 102 (todos con el dato 102: el código
// del suministro es el texto antes del primer blanco).
void CargarComboSuministrosMonitoreo(QComboBox* combo, bool conexionPropia);
void CargarComboProgramas(QComboBox* combo, bool conexionPropia);
void CargarComboFuentes(QComboBox* combo, bool conexionPropia);
void CargarComboProfesiones(QComboBox* combo, bool conexionPropia);
void CargarComboCargos(QComboBox* combo, bool conexionPropia);
// Los dos de departamentos por sigla llevan el código del departamento como texto
// ("01" sigue siendo "01"): lugar de expedición (la sigla) y servicio departamental (el nombre).
void CargarComboExpedido(QComboBox* combo, bool conexionPropia);
void CargarComboSedes(QComboBox* combo, bool conexionPropia);
// Las clasificaciones del tipo, un separador (sólo si hubo alguna) y las listas de monitoreo.
void CargarComboClasificaciones(QComboBox* combo, int tipo, bool conexionPropia);
void CargarComboMonitoreos(QComboBox* combo, int tipo, bool conexionPropia);
// Los lotes activos del suministro que tienen movimientos: el número en un combo (con la
// clave del lote como dato) y su vencimiento "dd/mm/yyyy" en el otro, en la misma
// posición; primero el que vence antes y, a igual vencimiento, el de mayor costo.
void CargarComboLotes(int suministro, QComboBox* lotes, QComboBox* vencimientos, bool conexionPropia);
