#pragma once

#include "points/widgets/ListaReportesFuente.h"

// "Lista de Reportes (IMM-F)": los IMM de los puntos de la gestión para la fuente elegida
// (los IMM por programa en la fuente P).
//
//     FrmOtrLisImf lista(VentanaActual);
//     lista.Ejecutar();  // modal; lo elegido ya llegó al visor al volver
class FrmOtrLisImf : public ListaReportesFuente {
    Q_OBJECT

public:
    explicit FrmOtrLisImf(const QString& codigo);
};
