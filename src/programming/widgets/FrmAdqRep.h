#pragma once

#include "lists/widgets/VentanaDocumentoGuardado.h"
#include "shared/ReceptorCotizacion.h"
#include "shared/Receptores.h"

// Adquisición > Reportes > Solicitud de Cotización: muestra una solicitud guardada
// (cabecera VfxCab y líneas VfxRep), busca entre sus líneas y la imprime como solicitud de
// cotización ("AdqRepCot") o de compra ("AdqRepCom"), según se elija en el menú de
// "&Imprimir". "&Nuevo" abre la lista de las solicitudes guardadas; la solicitud recién
// guardada llega con F5. Los estados y F5 son los de VentanaDocumentoGuardado.
class FrmAdqRep : public VentanaDocumentoGuardado, public ReceptorCotizacion {
    Q_OBJECT

public:
    explicit FrmAdqRep(const QString& codigo);

    void CargarCotizaciones(int numero, const QString& fuente, const QString& programa, const QString& punto,
                            const QString& fecha, const QString& tipo, const QString& lista, const QString& solicitados,
                            const QString& clasificacion) override;

protected:
    void CargarVentana(const QString& codigo) override;
    void IniciarGrillaLineas() override;
    SentenciaLista SentenciaLineas(const BarraBusqueda& busqueda) const override;
    int ColumnaTotal() const override;
    void Imprimir() override;
    void AbrirLista() override;
    void PulsarImprimir() override;

private:
    bool compra_ = false;  // la impresión elegida en el menú de "&Imprimir"
    InscripcionReceptor<ReceptorCotizacion> inscripcion_;
};
