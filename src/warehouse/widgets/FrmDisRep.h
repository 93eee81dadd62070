#pragma once

#include "lists/widgets/VentanaDocumentoGuardado.h"
#include "shared/ReceptorDistribucion.h"

// Distribución > Reportes > Distribución: muestra una distribución guardada (cabecera
// VfxCab con fuente, programa, punto, representante y fecha; líneas VfxRep por suministro
// y lote), busca entre sus líneas e imprime. "&Imprimir" abre el menú "Distribución":
// "Imprimir" imprime en su plantilla y "Archivo de Distribución" es el archivo que lleva la
// distribución a quien la recibe. Los estados y F5 son los de VentanaDocumentoGuardado.
class FrmDisRep : public VentanaDocumentoGuardado, public ReceptorDistribucion {
    Q_OBJECT

public:
    explicit FrmDisRep(const QString& codigo);

    // Desde la lista de reportes o desde F5 de la ventana de distribución (con
    // ImpresionDirecta en true: toma el código "DisRepDis" y guarda el de quien la abrió).
    void CargarDistribucion(int numero, const QString& documento, const QString& fuente, const QString& programa,
                            const QString& punto, const QString& representante, const QString& fecha,
                            int observacion) override;

    // F5 de la ventana de distribución: abre esta ventana para que quien llama, con
    // ImpresionDirecta en true, le pase la distribución. nullptr sin ventana.
    static ReceptorDistribucion* AbrirDirecta();

protected:
    void CargarVentana(const QString& codigo) override;
    void IniciarGrillaLineas() override;
    SentenciaLista SentenciaLineas(const BarraBusqueda& busqueda) const override;
    int ColumnaTotal() const override;
    void Imprimir() override;
    void AbrirLista() override;
    void PulsarImprimir() override;

private:
    // "Archivo de Distribución": el archivo que lleva la distribución a quien la recibe.
    void ExportarArchivo();
    // Tras exportar sólo "&Cancelar" sirve: la ventana muestra lo exportado, bloqueada.
    void QuedarExportado();

    InscripcionReceptor<ReceptorDistribucion> inscripcion_{{QStringLiteral("DisRepDis")}, this};
};
