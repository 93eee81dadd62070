#include "shared/ValoresDocumentos.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
int MesSeleccionado;
int FuenteSeleccionada;
QString ListaDocumentos;
QString CodigoSuministroLista;
QString DescripcionSuministroLista;
bool ImpresionDirecta;

void ReiniciarValoresDocumentos()
{
    MesSeleccionado = 0;
    FuenteSeleccionada = 0;
    ListaDocumentos.clear();
    CodigoSuministroLista.clear();
    DescripcionSuministroLista.clear();
    ImpresionDirecta = false;
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresDocumentosIniciados = (ReiniciarValoresDocumentos(), true);
}  // namespace
