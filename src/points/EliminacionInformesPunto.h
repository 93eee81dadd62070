#pragma once

#include "points/ListaReportesPunto.h"

#include <QString>

// La eliminación de un IMM, RAA o CPT de un punto tomado de su lista: sólo el último del
// punto en la gestión (el RAA, el último de su fuente y programa) y sólo mientras ningún
// consolidado (ni, para el IMM de fin de trimestre, el CPT del punto) se apoye en él.

struct InformePuntoElegido {
    ClaseListaPunto clase = ClaseListaPunto::Imm;
    int id = 0;
    QString codigoPunto;  // PunCod; sus filas de TblReportados se van con el IMM
    int punto = 0;        // PunId
    int periodo = 0;      // mes o trimestre
    QString periodoTexto;
    QString etiqueta;  // clase y nombre del punto
    int fuente = 0;    // sólo el RAA
    int programa = 0;
};

// Las siglas del reporte: "IMM", "RAA" o "CPT".
QString SiglaInformePunto(ClaseListaPunto clase);
// El período es el último del punto (sin mensaje si no lo es).
bool EsUltimoInformePunto(const InformePuntoElegido& informe);
// El aviso que impide eliminar (el consolidado o el CPT del trimestre); vacío si se puede.
QString RevisarEliminacionInformePunto(const InformePuntoElegido& informe);
// Todo en una transacción que vuelve a mirar lo de arriba (otra copia del programa pudo
// guardar entre tanto): false, sin cambiar nada, si ya no se puede.
bool EliminarInformePunto(const InformePuntoElegido& informe);
