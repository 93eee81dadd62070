#pragma once

// Una selección pequeña para los reportes de la selección: suministros de las seis clases
// (uno quitado, costos "1.5", "1.50" y "1.55"), prestaciones de la fuente S y de dos
// programas de la fuente P con sus relacionados (y una relación de otro esquema),
// programas de salud de todos los tipos, clasificaciones y grupos de monitoreo.
void CargarSeleccionReportes();
// Muchas filas: 'reactivos' reactivos y 'prestaciones' prestaciones S, cada una con un
// medicamento y un insumo relacionados.
void CargarSeleccionGrande(int reactivos, int prestaciones);
