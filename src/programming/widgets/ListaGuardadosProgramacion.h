#pragma once

#include "lists/widgets/ListaDocumentosGuardados.h"
#include "programming/ReportesProgramacion.h"

// Lo común de las listas de las programaciones y de las solicitudes de cotización
// guardadas: las 50 de número más alto (también al buscar), su búsqueda, F5 y la
// eliminación con Supr tras dos preguntas, que una gestión cerrada o el modo de sólo
// reportes rechazan. La derivada entrega la fila elegida a su reporte.
class ListaGuardadosProgramacion : public ListaDocumentosGuardados {
    Q_OBJECT

protected:
    ListaGuardadosProgramacion(const QString& nombre, ClaseGuardado clase);

    void LlenarColumnas() override;
    void Cargar(bool buscar) override;
    bool QuitaFilas() const override { return true; }
    bool PuedeQuitar(int fila) override;
    bool Quitar(int fila) override;
    void AlQuitar() override;
    bool MenuExporta() const override { return true; }

    // El número de la fila y el texto de una de sus columnas.
    int Numero(int fila) const;
    QString Celda(int fila, int columna) const;

private:
    ClaseGuardado clase_;
};
