/*
 * Lists the saved clasificaciones for the window that was current when the list was built,
 * delivers the chosen one and deletes on request. The copied window code decides two things: which
 * type the query is limited to, and which method of the receiver gets the choice. The receiver is
 * looked up by that same code at the moment of delivery, so it has to be registered before the
 * list is opened. Elegir wraps the whole use in one modal call.
 */
#include "admin/widgets/FrmOtrLisCla.h"

#include "admin/Clasificaciones.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/FamiliaListas.h"
#include "shared/Mensajes.h"
#include "shared/ReceptorClasificacion.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/GrillaApariencia.h"

#include <QComboBox>
#include <QPushButton>

namespace {

const QStringList kTitulosListaClasificaciones = {QStringLiteral("Nº"), QStringLiteral("Nombre"),
                                                  QStringLiteral("Siglas"), QStringLiteral("Clasificados")};
const QList<int> kAnchosListaClasificaciones = {500, 3500, 1700, 1050};

// Las clasificaciones de la clase del código; otro código las lista todas.
int TipoListaClasificaciones(const QString& codigo)
{
    // The type is used only if the code has a class and is also one of the modifying codes. The
    // pointer is tested first because an unknown code has no class to read tipo from.
    const ClaseClasificacion* clase = ClaseClasificacionDeCodigo(codigo);
    return clase && CodigoModificaClasificacion(codigo) ? clase->tipo : 0;
}

}  // namespace

FrmOtrLisCla::FrmOtrLisCla()
    : VentanaEleccion(QStringLiteral("FrmOtrLisCla"), QStringLiteral("Lista de Clasificaciones"),
                      {"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, "VfxLis"),
      codigo_(VentanaActual)
{
    // Enter en la caja busca siempre.
    barra_->SinTecleo();
    setMinimumWidth(560);
    Abrir();
}

void FrmOtrLisCla::Elegir()
{
    // The list lives on the stack for the length of this call, so a receiver must copy what it is
    // given and keep no pointer to the window.
    FrmOtrLisCla lista;
    lista.Ejecutar();
}

void FrmOtrLisCla::LlenarColumnas() { barra_->LlenarColumnas(ColumnasLista(QStringLiteral("FrmOtrLisCla"))); }

void FrmOtrLisCla::Cargar(bool buscar)
{
    VaciarGrilla(grilla_, false);
    IniciarGrilla(grilla_, kTitulosListaClasificaciones);
    AnchoColumnas(grilla_, kAnchosListaClasificaciones);
    // The column travels as the position in the combo, so the order of the entries from
    // LlenarColumnas must agree with what SentenciaListaClasificaciones expects. Qt gives -1 when
    // no entry is current.
    const BusquedaClasificaciones busqueda{buscar, barra_->Combo()->currentIndex(), barra_->Texto()};
    barra_->Cargar(grilla_, SentenciaListaClasificaciones(TipoListaClasificaciones(codigo_), busqueda),
                   int(kTitulosListaClasificaciones.size()),
                   buscar ? QStringLiteral("No hay clasificaciones con esa búsqueda.")
                          : QStringLiteral("No hay clasificaciones registradas."),
                   false);
}

void FrmOtrLisCla::Entregar(int fila)
{
    ReceptorClasificacion* receptor = ReceptoresClasificacion::Buscar(codigo_);
    if (!receptor) return;
    const int numero = grilla_->Texto(fila, 0).toInt();
    const QString nombre = grilla_->Texto(fila, 1);
    const QString siglas = grilla_->Texto(fila, 2);
    // Each code has its own entry in the receiver. A registered receiver under a fourth code would
    // get no call.
    if (codigo_ == QLatin1String("AdmModClaSum")) receptor->CargarSumunistros(numero, nombre, siglas);
    else if (codigo_ == QLatin1String("AdmModClaPre")) receptor->CargarPrestaciones(numero, nombre, siglas);
    else if (codigo_ == QLatin1String("AdmModClaEst")) receptor->CargarEstablecimientos(numero, nombre, siglas);
}

// Los miembros y la cabecera se borran juntos; las marcas de los miembros quedan como estaban.
bool FrmOtrLisCla::Quitar(int fila)
{
    const QString nombre = grilla_->Texto(fila, 1);
    if (!Preguntar(QStringLiteral("¿Desea eliminar la clasificación: (%1)?").arg(nombre), QStringLiteral("Exc")) ||
        !Preguntar(QStringLiteral("¿Esta totalmente seguro que desea eliminar la clasificación: (%1)?").arg(nombre),
                   QStringLiteral("Exc")))
        return false;
    AbrirBaseDatos();
    EliminarClasificacion(ConexionActual(), grilla_->Texto(fila, 0).toInt());
    return true;
}

void FrmOtrLisCla::AlQuitar()
{
    MostrarInformacion(QStringLiteral("La clasificación se eliminó correctamente."));
    // With two rows or more the user can go on in the grid. Below that the choice is forgotten and
    // the focus moves to the cancel button, so that no deleted row stays as the chosen one.
    if (grilla_->Filas() >= 2) {
        grilla_->setFocus();
        return;
    }
    Reducir();
    OlvidarEleccion();
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}
