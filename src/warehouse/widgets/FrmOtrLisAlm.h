#pragma once

#include "lists/widgets/ListaDocumentosGuardados.h"
#include "warehouse/DocumentosAlmacen.h"

// La lista de reportes: los últimos documentos guardados de una clase (entradas, ajustes
// positivos o ajustes negativos, por el código de opción de la ventana que la abre), con
// su búsqueda; la fila elegida va al receptor de ese código (shared/ReceptorDocumentoAlmacen.h)
// por el Cargar de la clase.
//
//     FrmOtrLisAlm lista(codigo);
//     lista.Ejecutar();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisAlm : public ListaDocumentosGuardados {
    Q_OBJECT

public:
    explicit FrmOtrLisAlm(const QString& codigo);

protected:
    void LlenarColumnas() override;
    void Cargar(bool buscar) override;
    void Entregar(int fila) override;

private:
    QString codigo_;
    ClaseDocumento clase_;
};
