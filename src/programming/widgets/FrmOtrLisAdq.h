#pragma once

#include "programming/widgets/ListaGuardadosProgramacion.h"

// La lista de las solicitudes de cotización guardadas; la elegida va al receptor inscrito
// con "AdqRepCot" (shared/ReceptorCotizacion.h).
//
//     FrmOtrLisAdq lista;
//     lista.Ejecutar();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisAdq : public ListaGuardadosProgramacion {
    Q_OBJECT

public:
    FrmOtrLisAdq();

protected:
    void Entregar(int fila) override;
};
