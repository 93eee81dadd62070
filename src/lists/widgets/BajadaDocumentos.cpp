/*
 * Opens the two drill-down windows of a report cell by their registered codes. The document list
 * takes its input from shared globals, written before the window is created; the movement viewer
 * is created first and then loaded through ReceptorMovimiento. Both end in MostrarBajadaModal,
 * which takes ownership.
 */
#include "lists/widgets/BajadaDocumentos.h"

#include "platform/widgets/Grilla.h"
#include "shared/ReceptorMovimiento.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresMenu.h"
#include "shell/Ventanas.h"

#include <QDialog>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <utility>

namespace {

// Las dos ventanas de la bajada son diálogos, que se borran al cerrarse (también si algo
// falla con el diálogo abierto); otra ventana registrada bajo el código se muestra modal y se
// borra al cerrarse.
void MostrarBajadaModal(std::unique_ptr<QWidget> ventana)
{
    if (auto* dialogo = qobject_cast<QDialog*>(ventana.get())) {
        dialogo->exec();
    } else if (ventana) {
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->setWindowModality(Qt::ApplicationModal);
        // show returns at once, so ownership is released; a unique_ptr still holding the window
        // would destroy it on return.
        ventana.release()->show();
    }
}

}  // namespace

void MostrarListaDocumentos(const QString& lista, int fuente, int programa, const SuministroBajada& suministro)
{
    static const QString kListaDocumentos = QStringLiteral("OtrLisDoc");
    ListaDocumentos = lista;
    FuenteSeleccionada = fuente;
    ProgramaSeleccionado = programa;
    CodigoSuministroLista = suministro.codigo;
    DescripcionSuministroLista = suministro.descripcion;
    if (!ExisteVentana(kListaDocumentos)) return;
    MostrarBajadaModal(std::unique_ptr<QWidget>(CrearVentana(kListaDocumentos)));
}

void MostrarDocumentoMovimiento(const QString& codigo, int id)
{
    std::unique_ptr<QWidget> ventana(CrearVentana(QStringLiteral("OtrMov")));
    auto* visor = dynamic_cast<ReceptorMovimiento*>(ventana.get());
    // Null covers both a window that was not created and one without the interface.
    if (!visor) return;
    visor->CargarVentana(codigo, id);
    MostrarBajadaModal(std::move(ventana));
}

SuministroBajada SuministroDeFila(const Grilla& grilla, int fila, int columnaCodigo)
{
    // With columnaCodigo 2 the code comes from column 2 and the description from 3, 4 and 5; an
    // empty cell keeps its separator, as in "a, , c".
    return {grilla.Texto(fila, columnaCodigo),
            QStringList{grilla.Texto(fila, columnaCodigo + 1), grilla.Texto(fila, columnaCodigo + 2),
                        grilla.Texto(fila, columnaCodigo + 3)}
                .join(QStringLiteral(", "))};
}
