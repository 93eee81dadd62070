#pragma once

#include "lists/widgets/VisorReporte.h"
#include "shared/ReceptorInformesPunto.h"
#include "shared/Receptores.h"
#include "shared/SentenciaLista.h"

// QUMA > Puntos de Información (PI) > Reportes: un reporte de los puntos a la vez, de un
// punto ("Individual") o de todos los puntos de un periodo ("Agrupado"). El código de
// opción elige el título, la imagen y lo que ofrece "&Nuevo"; la vista vive en TipoReporte.
// "&Nuevo" elige la vista en el menú "Reporte" y abre la lista que la carga; la ventana de
// registro del IMM o del RAA la abre con F5 sobre lo que acaba de guardar (estado directo).
// Los estados, la barra y "&Cancelar" son los del visor (VisorReporte).
class FrmQumPunRep : public VisorReporte, public ReceptorInformesPunto {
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

    // La consulta de las filas que se ven, la que imprime "&Imprimir".
    const SentenciaLista& ConsultaReporte() const { return consultaReporte_; }
    // "Individual", "Agrupado" o lo que dejó el menú de "&Nuevo" ("0" sin elección).
    const QString& TipoReporte() const { return tipoReporte_; }

protected:
    void Buscar() override;
    void Nuevo() override;
    void Imprimir() override;
    void AlMarcarOpcion() override;
    QString AyudaReporte(int fila, int columna) const override;
    void DescribirGrilla() override;

private:
    enum class Vista { Ninguna, ImmInd, ImmAgr, RaaInd, RaaAgr };

    void Cargar();
    Vista VistaActual() const;
    void EmpezarCargaPunto(const QString& codigo, const QString& tipo, int id);
    void TerminarCarga(const QStringList& columnas);
    void IniciarGrilla();
    void Consultar(bool buscar);
    void ConsultarRaaInd(bool buscar);
    void MostrarOpcion(const QString& titulo);
    void AbrirListaIndividual();

    QString tipoReporte_;
    int idReporte_ = 0;
    int fuenteReporte_ = 0;
    int programaReporte_ = 0;
    SentenciaLista consultaReporte_;
    InscripcionReceptor<ReceptorInformesPunto> inscripcion_;
};
