#pragma once

#include "lists/widgets/VentanaDocumentoGuardado.h"
#include "shared/ReceptorProgramacion.h"
#include "shared/Receptores.h"

// Programación > Reportes > Consumo Histórico: muestra una programación guardada (cabecera
// VfxCab y líneas VfxRep), busca entre sus líneas y la imprime en "ProRepCon". "&Nuevo"
// abre la lista de las programaciones guardadas; la programación recién guardada llega con
// F5. Los estados y F5 son los de VentanaDocumentoGuardado.
class FrmProRep : public VentanaDocumentoGuardado, public ReceptorProgramacion {
    Q_OBJECT

public:
    explicit FrmProRep(const QString& codigo);

    void CargarProgramaciones(int numero, const QString& fuente, const QString& programa, const QString& punto,
                              const QString& periodo, const QString& programados, const QString& clasificacion,
                              const QString& fecha) override;

protected:
    void CargarVentana(const QString& codigo) override;
    void IniciarGrillaLineas() override;
    SentenciaLista SentenciaLineas(const BarraBusqueda& busqueda) const override;
    int ColumnaTotal() const override;
    void Imprimir() override;
    void AbrirLista() override;

private:
    // La lista entrega al receptor inscrito con el código de la ventana.
    InscripcionReceptor<ReceptorProgramacion> inscripcion_;
};
