#include "lists/widgets/BajadaDocumentos.h"

#include "shared/ReceptorMovimiento.h"
#include "shared/ValoresCompartidos.h"
#include "shell/Ventanas.h"

#include <QDialog>
#include <QWidget>

namespace {

// Las dos ventanas de la bajada son diálogos; otra ventana registrada bajo el código se
// muestra modal y se borra al cerrarse.
void MostrarBajadaModal(QWidget* ventana)
{
    if (auto* dialogo = qobject_cast<QDialog*>(ventana)) {
        dialogo->exec();
        delete dialogo;
    } else if (ventana) {
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->setWindowModality(Qt::ApplicationModal);
        ventana->show();
    }
}

}  // namespace

void MostrarListaDocumentos(const QString& lista, int fuente, int programa)
{
    static const QString kListaDocumentos = QStringLiteral("OtrLisDoc");
    ListaDocumentos = lista;
    FuenteSeleccionada = fuente;
    ProgramaSeleccionado = programa;
    if (!ExisteVentana(kListaDocumentos)) return;
    MostrarBajadaModal(CrearVentana(kListaDocumentos));
}

void MostrarDocumentoMovimiento(const QString& codigo, int id)
{
    QWidget* ventana = CrearVentana(QStringLiteral("OtrMov"));
    auto* visor = dynamic_cast<ReceptorMovimiento*>(ventana);
    if (!visor) {
        delete ventana;
        return;
    }
    visor->CargarVentana(codigo, id);
    MostrarBajadaModal(ventana);
}
