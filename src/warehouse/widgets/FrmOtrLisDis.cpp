/*
 * Lists the saved distributions and hands the chosen one to the window that asked for it. The
 * whole class depends on the option code: with "DisRepDis" it fills the search bar, runs the query
 * and delivers, and with another code the window stays empty under a general title.
 */
#include "warehouse/widgets/FrmOtrLisDis.h"

#include "platform/widgets/Grilla.h"
#include "shared/ReceptorDistribucion.h"
#include "shared/widgets/BarraLista.h"
#include "warehouse/Distribuciones.h"
#include "warehouse/DocumentosAlmacen.h"

namespace {

const QString kDistribucion = QStringLiteral("DisRepDis");

}  // namespace

FrmOtrLisDis::FrmOtrLisDis(const QString& codigo)
    : ListaDocumentosGuardados(QStringLiteral("FrmOtrLisDis"),
                               codigo == kDistribucion ? QStringLiteral("Lista de Reportes (Distribución)")
                                                       : QStringLiteral("Lista de Reportes"),
                               codigo == kDistribucion ? QStringLiteral("\\Imagenes\\OtrLisDisDis.jpg") : QString(),
                               TresCajasLista),
      codigo_(codigo)
{
    // The base class has finished its constructor and codigo_ is set, so overrides reached from
    // here can already test the code.
    AbrirLista();
}

bool FrmOtrLisDis::Distribucion() const { return codigo_ == kDistribucion; }

void FrmOtrLisDis::LlenarColumnas()
{
    if (Distribucion())
        barra_->LlenarColumnas(ColumnasBusquedaListaDistribuciones(), kColumnaInicialListaDistribuciones);
}

void FrmOtrLisDis::Cargar(bool buscar)
{
    // Without this return, another code would be shown the distributions under the wrong title.
    if (!Distribucion()) return;
    CargarDocumentos(TitulosListaDistribuciones(), AnchosListaDistribuciones(),
                     SentenciaListaDistribuciones(Busqueda(buscar)), buscar,
                     QStringLiteral("No hay distribuciones externas registradas."),
                     QStringLiteral("No hay distribuciones externas con esa búsqueda."));
}

void FrmOtrLisDis::Entregar(int fila)
{
    auto* receptor = ReceptoresRegistrados<ReceptorDistribucion>::Buscar(codigo_);
    // Both conditions are needed: a receiver may be registered under the code and still not be
    // asking for a distribution.
    if (!Distribucion() || !receptor) return;
    const auto celda = [this, fila](int columna) { return grilla_->Texto(fila, columna); };
    // Columns 0 and 7 travel as integers and the six between them as text, in the order of
    // CargarDistribucion's parameters. Changing the column order of the query means changing these
    // indexes as well.
    receptor->CargarDistribucion(celda(0).toInt(), celda(1), celda(2), celda(3), celda(4), celda(5), celda(6),
                                 celda(7).toInt());
}
