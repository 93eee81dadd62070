#pragma once

#include "programming/widgets/ListaGuardadosProgramacion.h"

// La lista de las programaciones guardadas; la elegida va al receptor inscrito con
// "ProRepCon" (shared/ReceptorProgramacion.h).
//
//     FrmOtrLisPgs lista;
//     lista.Ejecutar();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisPgs : public ListaGuardadosProgramacion {
    Q_OBJECT

public:
    FrmOtrLisPgs();

protected:
    void Entregar(int fila) override;
};
