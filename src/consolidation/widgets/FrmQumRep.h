#pragma once

#include "lists/widgets/VisorReporte.h"
#include "shared/Receptores.h"
#include "shared/SentenciaLista.h"

// QUMA > Reportes: un reporte consolidado guardado a la vez (IMMC, RAAC, CPTC, IFVC, o el IMMC
// y el CPTC por fuente de reposición: IMMC-F, CPTC-F), el del código de opción con que se
// abrió. "&Nuevo" abre la lista de los reportes guardados de esa clase (en los por fuente,
// después de elegir la fuente, que angosta el código), que carga el elegido; las ventanas de consolidación del IMMC y del CPTC la
// abren con F5 sobre lo que acaban de guardar (estado directo). Los estados, la barra y
// "&Cancelar" son los del visor (VisorReporte). Un doble clic en una cantidad del IMMC baja
// a los reportes de los puntos detrás de ella.
class FrmQumRep : public VisorReporte, public ReceptorConsolidado {
    Q_OBJECT

public:
    explicit FrmQumRep(const QString& codigo);

    void CargarImm(int id, int mes, const QString& mesTexto, int registrados, int reportados,
                   int consolidados) override;
    void CargarRaa(int id, const QString& mesTexto, const QString& fuenteTexto, int registrados, int reportados,
                   int consolidados, int fuente, int programa) override;
    void CargarCpt(int id, const QString& trimestreTexto, int registrados, int reportados, int consolidados,
                   const QString& nivelMaximo, const QString& nivelMinimo) override;
    void CargarIfv(int id, const QString& mesTexto, int registrados, int reportados, int consolidados) override;
    void CargarImf(int id, int mes, const QString& mesTexto, const QString& fuenteTexto, int registrados,
                   int reportados, int consolidados, int fuente, int programa) override;
    void CargarCpf(int id, int trimestre, const QString& trimestreTexto, const QString& fuenteTexto, int registrados,
                   int reportados, int consolidados, const QString& nivelMaximo, const QString& nivelMinimo, int fuente,
                   int programa) override;

    // La consulta de las filas que se ven, la que imprime "&Imprimir".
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
    void EmpezarCargaConsolidado(const QString& codigo, int id);
    void TerminarCarga(const QStringList& columnas);
    void TerminarCargaFuente();
    void IniciarGrilla();
    void Consultar(bool buscar);
    void ConsultarFuente(bool buscar);
    void MostrarDocumentos(int columna);

    int idReporte_ = 0;
    int fuenteReporte_ = 0;
    int programaReporte_ = 0;
    SentenciaLista consultaReporte_;
};
