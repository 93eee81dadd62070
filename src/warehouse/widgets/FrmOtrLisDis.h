#pragma once

#include "lists/widgets/ListaDocumentosGuardados.h"

// La lista de reportes de las distribuciones: las últimas guardadas, con su búsqueda; la
// fila elegida va al receptor del código que la abrió (shared/ReceptorDistribucion.h).
// Sólo carga, busca y entrega con el código "DisRepDis".
//
//     FrmOtrLisDis lista(codigo);
//     lista.Ejecutar();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisDis : public ListaDocumentosGuardados {
    Q_OBJECT

public:
    explicit FrmOtrLisDis(const QString& codigo);

protected:
    void LlenarColumnas() override;
    void Cargar(bool buscar) override;
    void Entregar(int fila) override;

private:
    bool Distribucion() const;

    QString codigo_;
};
