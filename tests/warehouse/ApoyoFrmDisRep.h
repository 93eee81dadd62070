#pragma once

#include "ApoyoFrmAlmRep.h"

class FrmDisRep;

// Las distribuciones guardadas a mano sobre la base de los documentos del almacén: puntos
// 1 "C.S. VILLA ADELA" y 2 "P.S. ÑUÑOA", y la plantilla de la distribución. En un
// Documento, parte es el punto y cada línea lleva su costo del libro.
class DistribucionesPrueba : public DocumentosAlmacenPrueba {
protected:
    DistribucionesPrueba();

    void Distribucion(const Documento& documento);
    // n distribuciones de una línea numeradas 1 a n, al punto 1.
    void Distribuciones(int cantidad);
    // La distribución 7: cuatro líneas de tres clases, con observación.
    void GuardarDistribucion7();
    // La ventana de "Distribución > Reportes > Distribución" abierta desde el menú.
    FrmDisRep* AbrirVentana();
};
