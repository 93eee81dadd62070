#pragma once

#include "lists/widgets/VisorReporte.h"
#include "shared/ReceptorControlSaldos.h"
#include "shared/SentenciaLista.h"

class QLineEdit;

// Administración > Reportes > Control de Saldos (Almacén/GAM): un control de saldos guardado
// con sus diferencias, su error y su valor. "&Nuevo" lo elige en la lista de controles
// (FrmOtrLisAdm); la ventana del control lo abre con F5 ya cargado. "&Imprimir" lo lleva a
// la plantilla de su tipo.
//
// Los estados, la barra y "&Cancelar" son los del visor (VisorReporte).
class FrmAdmRe1 : public VisorReporte, public ReceptorControlSaldos {
    Q_OBJECT

public:
    explicit FrmAdmRe1(const QString& codigo);

    void CargarControlSaldos(int numero, const QString& tipoTexto, const QString& responsable,
                             const QString& representante, const QString& observacion, const QString& fecha,
                             int tipo) override;

protected:
    void Buscar() override;
    void Nuevo() override;
    void Imprimir() override;
    void AlReiniciar() override;
    QString AyudaReporte(int fila, int columna) const override;
    void DescribirGrilla() override;

private:
    void Cargar();
    void IniciarGrillaReporte();
    void CargarFilasControl(bool buscar);
    void CalcularResumenControl();
    void ColorearTextosReporte(quint32 color);

    QLineEdit* txtNro_;
    QLineEdit* txtObs_;
    QLineEdit* txtTot_;
    int numero_ = 0;
    int tipo_ = 0;
    SentenciaLista consulta_;
};
