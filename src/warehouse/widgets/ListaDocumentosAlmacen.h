#pragma once

// El menú de la grilla del IMMA (MenuGrilla 11 a 16): las cuatro familias de columnas que
// bajan a los documentos con doble clic.
void DescribirBajadaImm();
