#pragma once

#include "lists/widgets/VentanaDocumentoGuardado.h"
#include "shared/ReceptorDocumentoAlmacen.h"
#include "warehouse/DocumentosAlmacen.h"

#include <memory>
#include <optional>

// Almacenamiento > Reportes > Entradas, Ajustes Positivos o Ajustes Negativos: muestra un
// documento guardado (cabecera VfxCab y líneas VfxRep), busca entre sus líneas y lo
// imprime en la plantilla de su clase. Los estados y F5 son los de VentanaDocumentoGuardado.
class FrmAlmRep : public VentanaDocumentoGuardado, public ReceptorDocumentoAlmacen {
    Q_OBJECT

public:
    explicit FrmAlmRep(const QString& codigo);

    void CargarEntrada(int id, const QString& documento, const QString& fuente, const QString& programa,
                       const QString& proveedor, const QString& representante, const QString& fecha,
                       int observacion) override;
    void CargarPositivo(int id, const QString& documento, const QString& fuente, const QString& programa,
                        const QString& tipo, const QString& proveedor, const QString& representante,
                        const QString& fecha, int observacion) override;
    void CargarNegativo(int id, const QString& documento, const QString& fuente, const QString& programa,
                        const QString& tipo, const QString& receptor, const QString& representante,
                        const QString& fecha, int observacion) override;

    // F5 de la ventana que acaba de guardar un documento: abre esta ventana bajo ese código
    // para que quien llama, con ImpresionDirecta en true, le pase el documento con su
    // Cargar. nullptr sin ventana.
    static ReceptorDocumentoAlmacen* AbrirDirecta(const QString& codigo);

protected:
    void CargarVentana(const QString& codigo) override;
    void IniciarGrillaLineas() override;
    SentenciaLista SentenciaLineas(const BarraBusqueda& busqueda) const override;
    int ColumnaTotal() const override { return kColumnasLineas - 1; }
    void Imprimir() override;
    void AbrirLista() override;

private:
    void MostrarClase(ClaseDocumento clase, int id, const QString& documento, std::initializer_list<FilaCabecera> filas,
                      int observacion);

    std::optional<ClaseDocumento> clase_;
    // La lista de reportes entrega al receptor del código con que se ve la ventana.
    std::unique_ptr<InscripcionReceptor<ReceptorDocumentoAlmacen>> inscripcion_;
};
