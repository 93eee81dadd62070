#include "lists/widgets/FrmOtrLisPun.h"

#include "platform/widgets/Grilla.h"
#include "points/PuntosInformacion.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"

#include <QCheckBox>
#include <QComboBox>

#include <memory>

namespace {

constexpr int kTwipsPorPixelLista = 15;

}  // namespace

FrmOtrLisPun::FrmOtrLisPun(const QString& codigo)
    : VentanaEleccion(QStringLiteral("FrmOtrLisPun"), QString::fromUtf8("Lista de Puntos de Información (PI)"),
                      {"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, "VfxLis"),
      codigo_(codigo)
{
    chkBus_->setText(QString::fromUtf8("Búsqueda automática"));
    barra_->Combo()->setMinimumContentsLength(18);
    // "Punto de Información" muestra las tres cajas (nombre, tipo, envío); "Código", una.
    barra_->FijarTresCajas([](const QString& entrada) { return entrada == kBuscarPunto; });
    // Las nueve columnas a la vista con sus anchos de siempre, con la barra de desplazamiento
    // vertical; sin escalarlos por la letra, la lista cabe dentro de la ventana principal (la
    // grilla recorta las descripciones antes que los códigos).
    grilla_->setMinimumSize(13800 / kTwipsPorPixelLista + 24, 320);
    Abrir();
}

void FrmOtrLisPun::LlenarColumnas() { barra_->LlenarColumnas({kBuscarCodigo, kBuscarPunto}, 1); }

void FrmOtrLisPun::Cargar(bool buscar)
{
    IniciarGrilla(grilla_, kColumnasListaPuntos, TitulosListaPuntos());
    AnchoColumnas(grilla_, kColumnasListaPuntos, AnchosListaPuntos(codigo_));
    BusquedaPuntos busqueda;
    busqueda.buscar = buscar;
    busqueda.columna = barra_->Columna();
    busqueda.codigo = barra_->Texto();
    busqueda.punto = barra_->Textos();
    barra_->Cargar(grilla_, SentenciaListaPuntos(codigo_, busqueda), kColumnasListaPuntos,
                   buscar ? kSinPuntosBusqueda : kSinPuntosActivos, false);
    if (ListaConActivos(codigo_)) MarcarColumnaGrilla(grilla_, kPunActivo);
}

void FrmOtrLisPun::Entregar(int fila)
{
    QStringList celdas;
    for (int columna = 0; columna < kColumnasListaPuntos; ++columna) celdas << grilla_->Texto(fila, columna);
    EntregarPunto(codigo_, LeerPuntoElegido(celdas));
}

void FrmOtrLisPun::Elegir(const QString& codigo)
{
    // Se descarga en cada salida: la próxima vez carga todo de nuevo.
    auto lista = std::make_unique<FrmOtrLisPun>(codigo);
    lista->Ejecutar();
}
