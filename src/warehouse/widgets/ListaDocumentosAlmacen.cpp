#include "warehouse/widgets/ListaDocumentosAlmacen.h"

#include "shared/ValoresCompartidos.h"
#include "shell/Ventanas.h"

#include <QDialog>
#include <QWidget>

void MostrarListaDocumentos(const QString& lista, int fuente, int programa)
{
    static const QString kListaDocumentos = QStringLiteral("OtrLisDoc");
    ListaDocumentos = lista;
    FuenteSeleccionada = fuente;
    ProgramaSeleccionado = programa;
    if (!ExisteVentana(kListaDocumentos)) return;
    QWidget* ventana = CrearVentana(kListaDocumentos);
    if (auto* dialogo = qobject_cast<QDialog*>(ventana)) {
        dialogo->exec();
        delete dialogo;
    } else if (ventana) {
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->setWindowModality(Qt::ApplicationModal);
        ventana->show();
    }
}

void DescribirBajadaImm()
{
    MenuGrilla[11] = QStringLiteral("DobleClic");
    MenuGrilla[12] = QStringLiteral("CuatroColumnas");
    MenuGrilla[13] = QStringLiteral("RM-S, P, V, T");
    MenuGrilla[14] = QStringLiteral("DM-S, P, V, T");
    MenuGrilla[15] = QStringLiteral("AP(+)-S, P, V");
    MenuGrilla[16] = QStringLiteral("AN(-)-S, P, V");
}
