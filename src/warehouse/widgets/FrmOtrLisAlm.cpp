#include "warehouse/widgets/FrmOtrLisAlm.h"

#include "platform/widgets/Grilla.h"
#include "shared/ReceptorDocumentoAlmacen.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/GrillaApariencia.h"

#include <QCheckBox>
#include <QScrollBar>

FrmOtrLisAlm::FrmOtrLisAlm(const QString& codigo)
    : VentanaEleccion(QStringLiteral("FrmOtrLisAlm"),
                      QString::fromUtf8(DatosClase(ClaseDeCodigo(codigo).value_or(ClaseDocumento::Entrada)).tituloLista),
                      {"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, "VfxLis"),
      codigo_(codigo),
      clase_(ClaseDeCodigo(codigo).value_or(ClaseDocumento::Entrada))
{
    FijarImagen(QString::fromLatin1(DatosClase(clase_).imagenLista));
    barra_->FijarTresCajas(TresCajasLista);
    Abrir();
    // La lista se ve entera: Ejecutar ajusta el tamaño, que no baja de este mínimo.
    int ancho = 0;
    for (int columna = 0; columna < grilla_->Columnas(); ++columna) ancho += grilla_->columnWidth(columna);
    setMinimumSize(ancho + grilla_->verticalScrollBar()->sizeHint().width() + 4 * grilla_->frameWidth() + 40, 460);
    // La ventana que recibe el documento toma el camino de una elección, no el de F5.
    ImpresionDirecta = false;
}

void FrmOtrLisAlm::LlenarColumnas() { barra_->LlenarColumnas(ColumnasBusquedaLista(clase_), kColumnaInicialLista); }

void FrmOtrLisAlm::Cargar(bool buscar)
{
    const int columnas = ColumnasLista(clase_);
    IniciarGrilla(grilla_, columnas, TitulosLista(clase_));
    AnchoColumnas(grilla_, columnas, AnchosLista(clase_));
    BarraBusqueda busqueda;
    busqueda.buscar = buscar;
    busqueda.columna = barra_->Columna();
    busqueda.caja = barra_->Texto();
    busqueda.cajas = barra_->Textos();
    busqueda.automatica = chkBus_->isChecked();
    const DatosClaseDocumento& datos = DatosClase(clase_);
    barra_->Cargar(grilla_, SentenciaListaDocumentos(clase_, busqueda), columnas,
                   QString::fromUtf8(buscar ? datos.sinBusqueda : datos.sinGuardados), false);
}

void FrmOtrLisAlm::Entregar(int fila)
{
    auto* receptor = ReceptoresRegistrados<ReceptorDocumentoAlmacen>::Buscar(codigo_);
    if (!receptor) return;
    const auto celda = [this, fila](int columna) { return grilla_->Texto(fila, columna); };
    const auto numero = [&celda](int columna) { return celda(columna).toInt(); };
    switch (clase_) {
    case ClaseDocumento::Entrada:
        receptor->CargarEntrada(numero(0), celda(1), celda(2), celda(3), celda(4), celda(5), celda(6), numero(7));
        break;
    case ClaseDocumento::Positivo:
        receptor->CargarPositivo(numero(0), celda(1), celda(2), celda(3), celda(4), celda(5), celda(6), celda(7),
                                  numero(8));
        break;
    case ClaseDocumento::Negativo:
        receptor->CargarNegativo(numero(0), celda(1), celda(2), celda(3), celda(4), celda(5), celda(6), celda(7),
                                  numero(8));
        break;
    }
}
