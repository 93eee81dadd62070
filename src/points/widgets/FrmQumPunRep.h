#pragma once

#include "lists/widgets/VisorReporte.h"
#include "shared/ReceptorCpt.h"
#include "shared/ReceptorInformesPunto.h"
#include "shared/ReceptorReportesFuente.h"
#include "shared/Receptores.h"
#include "shared/SentenciaLista.h"

// QUMA > Puntos de Información (PI) > Reportes: un reporte de los puntos a la vez, de un
// punto ("Individual") o de todos los puntos de un periodo ("Agrupado"). El código de
// opción elige el título, la imagen y lo que ofrece "&Nuevo"; la vista vive en TipoReporte.
// "&Nuevo" elige la vista en el menú "Reporte" y abre la lista que la carga; la ventana de
// registro del IMM, del RAA o del CPT la abre con F5 sobre lo que acaba de guardar (estado
// directo). En el IMM-F y el CPT-F "&Nuevo" elige la fuente en el menú "Fuentes", el código
// pasa al de la fuente mientras se ve el reporte y la lista de la fuente lo carga.
// Los estados, la barra y "&Cancelar" son los del visor (VisorReporte).
class FrmQumPunRep : public VisorReporte,
                     public ReceptorInformesPunto,
                     public ReceptorCpt,
                     public ReceptorReportesFuente {
    Q_OBJECT

public:
    explicit FrmQumPunRep(const QString& codigo);

    void CargarImmInd(int idImm, const QString& punto, const QString& mes, const QString& envio, int registrados,
                      int reportados, int consolidados, const QString& representante) override;
    void CargarImmAgr(int nroMes, const QString& mes, int reportados) override;
    void CargarRaaInd(int idRaa, const QString& punto, const QString& mes, const QString& fuente, const QString& envio,
                      int registrados, int reportados, int consolidados, const QString& representante,
                      const QString& nivel, int idFuente, int idPrograma) override;
    void CargarRaaAgr(int nroMes, const QString& mes, const QString& fuente, int idFuente, int idPrograma,
                      int reportados) override;
    void CargarCptInd(int idCpt, const QString& punto, const QString& trimestre, int registrados, int reportados,
                      int consolidados, const QString& maximo, const QString& minimo,
                      const QString& representante) override;
    void CargarCptAgr(int nro, const QString& trimestre, int reportados, const QString& nivelMaximo,
                      const QString& nivelMinimo) override;
    void CargarIfvInd(int idIfv, const QString& punto, const QString& mes, int registrados, int reportados,
                      int consolidados, const QString& representante) override;
    void CargarIfvAgr(int nro, const QString& mes, int reportados) override;
    void CargarImf(int id, int nroMes, const QString& punto, const QString& mes, const QString& fuente, int registrados,
                   int reportados, int consolidados, const QString& representante, int idFuente,
                   int idPrograma) override;
    void CargarCpf(int id, int nroTrimestre, const QString& punto, const QString& trimestre, const QString& fuente,
                   int registrados, int reportados, int consolidados, const QString& nivelMaximo,
                   const QString& nivelMinimo, const QString& representante, int idFuente, int idPrograma) override;

    // La consulta de las filas que se ven, la que imprime "&Imprimir".
    const SentenciaLista& ConsultaReporte() const { return consultaReporte_; }
    // "Individual", "Agrupado" o lo que dejó el menú de "&Nuevo" ("0" sin elección).
    const QString& TipoReporte() const { return tipoReporte_; }

    enum class Vista { Ninguna, ImmInd, ImmAgr, RaaInd, RaaAgr, CptInd, CptAgr, IfvInd, IfvAgr, Imf, Cpf };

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
    Vista VistaActual() const;
    void EmpezarCargaPunto(const QString& codigo, const QString& tipo, int id);
    void TerminarCarga(const QStringList& columnas);
    void IniciarGrilla();
    void IniciarGrillaPunRep(const QStringList& titulos, const QList<int>& anchos, bool agrupado);
    void Consultar(bool buscar);
    void ConsultarRaaInd(bool buscar);
    void ConsultarFuente(bool buscar);
    void ElegirFuenteReporte();
    void MostrarOpcion(const QString& titulo);
    void AbrirListaIndividual();

    QString tipoReporte_;
    int idReporte_ = 0;
    int fuenteReporte_ = 0;
    int programaReporte_ = 0;
    // Los niveles del CPT que se ve (los de la cabecera), con los que se colorea.
    QString nivelMaximo_;
    QString nivelMinimo_;
    SentenciaLista consultaReporte_;
    InscripcionReceptor<ReceptorInformesPunto> inscripcion_;
    InscripcionReceptor<ReceptorReportesFuente> inscripcionFuentes_;
};
