#pragma once

#include <QString>

// Lo que ofrece la ventana de reportes de los puntos de información a las listas de los
// reportes por fuente (IMM-F y CPT-F): la lista la busca por el código de la fuente elegida
// (VentanaActual) y le pasa la fila elegida. FinId es 1, o 2 con el programa de la fuente P
// (PrgId; 0 en las demás).
class ReceptorReportesFuente {
public:
    virtual ~ReceptorReportesFuente() = default;
    // El IMM de un punto: IMMId (IMMPId en la fuente P), el número y el nombre del mes, el
    // punto, la fuente como texto, los tres conteos y el representante.
    virtual void CargarImf(int id, int nroMes, const QString& punto, const QString& mes, const QString& fuente,
                           int registrados, int reportados, int consolidados, const QString& representante,
                           int idFuente, int idPrograma) = 0;
    // El CPT de un punto: CPTId (CPTPId en la fuente P), el número y el texto del trimestre,
    // y además los niveles máximo y mínimo guardados con él.
    virtual void CargarCpf(int id, int nroTrimestre, const QString& punto, const QString& trimestre,
                           const QString& fuente, int registrados, int reportados, int consolidados,
                           const QString& nivelMaximo, const QString& nivelMinimo, const QString& representante,
                           int idFuente, int idPrograma) = 0;
};
