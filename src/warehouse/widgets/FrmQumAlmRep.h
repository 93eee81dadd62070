#pragma once

#include "lists/widgets/VisorReporte.h"
#include "shared/Receptores.h"
#include "shared/SentenciaLista.h"
#include "warehouse/ReportesAlmacen.h"

#include <optional>

// QUMA > Almacén > Reportes: el visor de los informes mensuales del almacén guardados en
// la gestión. Con "QumAlmRepImm" muestra el IMMA con las tres fuentes lado a lado; con
// "QumAlmRepImf" el IMMA-F de una fuente, de un programa de la fuente 2 o de todas
// sumadas, con sus valores ("Valorizado"). "&Nuevo" elige el informe en la lista de
// guardados (FrmOtrLisRsi), que lo carga con CargarImm o CargarImf; la barra de búsqueda
// angosta las líneas y "&Imprimir" las lleva a Excel con la misma consulta.
//
// Los estados y la barra son los del visor (VisorReporte). Abierta con F5 desde la ventana
// del IMMA, su primer "&Cancelar" la cierra y devuelve VentanaActual a esa ventana.
class FrmQumAlmRep : public VisorReporte, public ReceptorImm, public ReceptorImf {
    Q_OBJECT

public:
    explicit FrmQumAlmRep(const QString& codigo);

    void CargarImm(int id, int mes, const QString& mesTexto) override;
    void CargarImf(int id, int mes, const QString& mesTexto, const QString& fuenteTexto, int fuente,
                   int programa) override;

    // La consulta de las líneas que se ven, la que imprime "&Imprimir".
    const SentenciaLista& ConsultaReporte() const { return consultaReporte_; }

protected:
    void Buscar() override;
    void Nuevo() override;
    void Imprimir() override;
    void AlMarcarOpcion() override;
    void AlReiniciar() override;
    QString AyudaReporte(int fila, int columna) const override;
    void DescribirGrilla() override;

private:
    void Cargar();
    void EmpezarCarga(int id, int mes, const QString& mesTexto, bool imm);
    void IniciarGrillaIMMA();
    void IniciarGrillaIMMAF();
    void ConsultarIMMA(bool buscar);
    void ConsultarIMMAF(bool buscar);
    void MostrarDocumentos(int columna);

    int idReporte_ = 0;
    int fuenteReporte_ = 0;
    int programaReporte_ = 0;
    int mesReporte_ = 0;
    SentenciaLista consultaReporte_;
};
