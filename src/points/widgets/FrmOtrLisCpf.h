#pragma once

#include "points/widgets/ListaReportesFuente.h"

// "Lista de Reportes (CPT-F)": los CPT de los puntos de la gestión para la fuente elegida
// (sin el del almacén) o, en la fuente P, los CPT por programa.
//
//     FrmOtrLisCpf lista(VentanaActual);
//     lista.Ejecutar();  // modal; lo elegido ya llegó al visor al volver
class FrmOtrLisCpf : public ListaReportesFuente {
    Q_OBJECT

public:
    explicit FrmOtrLisCpf(const QString& codigo);
};
