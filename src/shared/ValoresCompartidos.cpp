#include "shared/ValoresCompartidos.h"

#include "shared/ValoresComputadora.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresConteo.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresKardex.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresObservacion.h"
#include "shared/ValoresReporteMensual.h"
#include "shared/ValoresSaldo.h"
#include "shared/ValoresVentanaPrincipal.h"

void ReiniciarValoresCompartidos()
{
    ReiniciarValoresConexion();
    ReiniciarValoresIngreso();
    ReiniciarValoresEtapa();
    ReiniciarValoresConsulta();
    ReiniciarValoresObservacion();
    ReiniciarValoresConteo();
    ReiniciarValoresComputadora();
    ReiniciarValoresSaldo();
    ReiniciarValoresVentanaPrincipal();
    ReiniciarValoresMenu();
    ReiniciarValoresDocumentos();
    ReiniciarValoresReporteMensual();
    ReiniciarValoresKardex();
}
