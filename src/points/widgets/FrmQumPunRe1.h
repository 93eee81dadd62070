#pragma once

#include "lists/widgets/VisorReporte.h"
#include "points/ResumenPuntos.h"

// QUMA > Puntos de Información (PI) > Reportes: una matriz de todos los puntos en la gestión
// actual. El código de opción elige el modo: los reportes recibidos por mes o trimestre
// ("QumPunRepInf"), los puntos que sus IMM declaran registrados, reportados o consolidados
// ("QumPunRepPun"), los suministros de una clase que reportan ("QumPunRepUso") y la
// disponibilidad de los suministros de una clasificación ("QumPunRepDis"). El criterio se
// elige en CboBus y la matriz se arma en ese momento; "?" la vuelve a armar.
// Los estados, la barra y "&Cancelar" son los del visor (VisorReporte); no hay cabecera.
class FrmQumPunRe1 : public VisorReporte {
    Q_OBJECT

public:
    explicit FrmQumPunRe1(const QString& codigo);

    // La última consulta armada, la que imprimen las dos matrices de cuentas.
    const SentenciaMatriz& ConsultaReporte() const { return consultaReporte_; }
    const PeriodoDisponibilidad& Periodo() const { return periodo_; }

    enum class ModoResumen { Informacion, Puntos, Uso, Disponibilidad };
    enum class FocoResumen { Criterio, Tipo, Ninguno };
    struct Modo;

protected:
    void Buscar() override;
    void Nuevo() override;
    void Imprimir() override;
    bool ColumnaConCombo(const QString& columna) const override;
    QString AyudaReporte(int fila, int columna) const override;

private:
    void IniciarGrillaMeses();
    void IniciarGrillaTrimestres();
    void IniciarGrillaSuministros();
    void CargarInformacion();
    void CargarConteoPuntos();
    void CargarUsoSuministros();
    void CargarDisponibilidad();
    void EnfocarModo();

    const Modo* modo_;
    SentenciaMatriz consultaReporte_;
    PeriodoDisponibilidad periodo_;
};
