/*
 * Common base of the saved-report lists: a derived window supplies titles, widths and query, and
 * this code fills the grid and sizes the window around it. The constructor does not open the list,
 * so the derived class has to call AbrirLista itself. That method measures the columns only after
 * Abrir.
 */
#include "lists/widgets/ListaDocumentosGuardados.h"

#include "platform/widgets/Grilla.h"
#include "shared/ValoresDocumentos.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/LeerBarra.h"
#include "shell/FrmMdi.h"

#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

ListaDocumentosGuardados::ListaDocumentosGuardados(const QString& nombre, const QString& titulo, const QString& imagen,
                                                   bool (*tresCajas)(const QString& columna))
    : VentanaEleccion(nombre, titulo, {"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, "VfxLis")
{
    FijarImagen(imagen);
    if (tresCajas) barra_->FijarTresCajas(tresCajas);
}

void ListaDocumentosGuardados::AbrirLista()
{
    Abrir();
    // La lista se ve entera: Ejecutar ajusta el tamaño, que no baja de este mínimo. Nunca más
    // ancha que la principal: las descripciones ceden y se leen enteras en su ayuda.
    int ancho = 0;
    for (int columna = 0; columna < grilla_->Columnas(); ++columna) ancho += grilla_->columnWidth(columna);
    // Columns adding up to 900, a scroll bar of 17 and a frame of 1 give 900 + 17 + 4 + 40 = 961
    // pixels, before the cap below.
    ancho += grilla_->verticalScrollBar()->sizeHint().width() + 4 * grilla_->frameWidth() + 40;
    setMinimumSize(std::min(ancho, FrmMdi::AnchoMaximoVentana(this)), 460);
    ImpresionDirecta = false;
}

void ListaDocumentosGuardados::CargarDocumentos(const QStringList& titulos, const QList<int>& anchos,
                                                const SentenciaLista& sentencia, bool buscar,
                                                const QString& sinGuardados, const QString& sinBusqueda)
{
    const int columnas = int(titulos.size());
    IniciarGrilla(grilla_, columnas, titulos);
    AnchoColumnas(grilla_, columnas, anchos);
    // The column count comes from titulos, so anchos and the query's columns must match it.
    barra_->Cargar(grilla_, sentencia, columnas, buscar ? sinBusqueda : sinGuardados, false);
}

BarraBusqueda ListaDocumentosGuardados::Busqueda(bool buscar) const { return LeerBarra(*barra_, buscar); }
