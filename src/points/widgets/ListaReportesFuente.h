#pragma once

#include "lists/widgets/ListaDocumentosGuardados.h"

struct CodigoFuentePunto;

// Lo común de las listas de los reportes de un punto por fuente (FrmOtrLisImf y
// FrmOtrLisCpf): el código de la fuente (uno de los ocho de points/ReportesFuentePuntos.h,
// en VentanaActual) elige las filas, el texto de la columna "F. / Reposición" y las
// columnas de búsqueda. "&Aceptar" pasa la fila al receptor del código
// (shared/ReceptorReportesFuente.h); "&Cancelar", Esc y el cierre devuelven VentanaActual
// al código de la familia.
class ListaReportesFuente : public ListaDocumentosGuardados {
    Q_OBJECT

public:
    void reject() override;

protected:
    ListaReportesFuente(const char* nombre, const QString& titulo, const QString& codigo);

    void LlenarColumnas() override;
    void Cargar(bool buscar) override;
    void Entregar(int fila) override;
    bool MenuExporta() const override { return true; }
    // Sin reportes de la fuente la carga ya lo dijo: la lista no se abre vacía.
    bool AbreSinFilas() const override { return false; }

private:
    QString codigo_;
    const CodigoFuentePunto* fuente_;
};
