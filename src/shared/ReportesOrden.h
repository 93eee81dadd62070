#pragma once

#include <QString>

// Existencia y orden de los reportes mensuales y trimestrales de la gestión actual
// (GestionActual), sobre ConexionActual(); conexionPropia como en Consultas.h.

// El CPT de un punto en ese trimestre.
bool ExisteCPT(int punto, int trimestre, bool conexionPropia = false);
// El período es el último reporte del punto en la gestión (false si el punto no tiene ninguno).
bool EsUltimoCPTPunto(int punto, int trimestre, bool conexionPropia = false);
bool EsUltimoRAAPunto(int punto, int mes, int fuente, int programa, bool conexionPropia = false);
bool EsUltimoIMMPunto(int punto, int mes, bool conexionPropia = false);
// Las consolidaciones de la gestión.
bool ExisteCPTC(int trimestre, bool conexionPropia = false);
bool ExisteRAAC(int mes, bool conexionPropia = false);
bool ExisteIMMC(int mes, bool conexionPropia = false);
// El reporte mensual del almacén; siempre trabaja sobre la base principal (AbrirBaseDatos).
bool ExisteIMMA(int mes);

// Líneas de la última CPTC (de cualquier gestión; su clave queda en IdConsultado):
// "Des" las de meses de existencia bajo NivelMinimo, "Sob" sobre NivelMaximo, otro
// código todas. Si falta un nivel, ambos pasan a "1.5" y "4.5" y así quedan.
int ContarSuministrosCPTC(const QString& codigo);
