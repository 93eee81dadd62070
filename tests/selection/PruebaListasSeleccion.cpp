/*
 * Checks which rows of TblSeleccion stay marked after MarcarGrupoSeleccion runs. The fixture
 * builds the main database, loads the selection and marks row 6, so every test starts from a known
 * mark; the marks are then read back as an ascending, comma-separated list of ids. One test chains
 * several replacements, the other forces a database error and expects the earlier state.
 */
#include "DatosFrmSelRep.h"

#include "selection/ListasSeleccion.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "support/EntornoPrueba.h"

namespace {

class MarcasSeleccion : public PruebaQuma {
protected:
    MarcasSeleccion()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        CargarSeleccionReportes();
        EscribirBase(ConexionActual(), "UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 6");
    }

    static QString Marcados()
    {
        return ConexionActual()
            .Valor("SELECT group_concat(SelId) FROM (SELECT SelId FROM TblSeleccion WHERE SelCla = 1 ORDER BY 1)")
            .toString();
    }
};

}  // namespace

TEST_F(MarcasSeleccion, ClasificacionYMonitoreoReemplazanLasMarcasYElSeparadorNoToca)
{
    // Una clasificación de número 100 o más sigue siendo una clasificación: lo dice el elemento.
    EscribirGuionBase(ConexionActual(),
                      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (100, 1, 'CIEN', 'CIEN');"
                      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (100, 4, 0, '0'), (100, 5, 0, "
                      "'0');");
    using E = ElementoMarca;
    // The cases run in order on one database, so each separator (Ninguno) expects what the case
    // before it left: group 101 marks "2,3" and the separator after it must still read "2,3".
    const struct {
        int dato;
        ElementoMarca elemento;
        const char* marcados;
    } casos[] = {{.dato = 1, .elemento = E::Clasificacion, .marcados = "1"},
                 {.dato = 0, .elemento = E::Ninguno, .marcados = "1"},
                 {.dato = 101, .elemento = E::Grupo, .marcados = "2,3"},
                 {.dato = 0, .elemento = E::Ninguno, .marcados = "2,3"},
                 {.dato = 100, .elemento = E::Clasificacion, .marcados = "4,5"},
                 {.dato = 2, .elemento = E::Clasificacion, .marcados = "2"}};
    for (const auto& caso : casos) {
        MarcarGrupoSeleccion(ConexionActual(), "SUM", caso.dato, caso.elemento);
        EXPECT_EQ(Marcados(), caso.marcados) << caso.dato;
    }
}

TEST_F(MarcasSeleccion, UnaFallaAlMarcarNoDejaLaListaSinSusMarcas)
{
    // With this table gone the marking throws; row 6 must keep its mark and no transaction may
    // stay open.
    EscribirBase(ConexionActual(), "DROP TABLE TblClasificacion");
    EXPECT_THROW(MarcarGrupoSeleccion(ConexionActual(), "SUM", 1, ElementoMarca::Clasificacion), ErrorBaseDatos);
    EXPECT_EQ(Marcados(), "6");
    EXPECT_FALSE(ConexionActual().EnTransaccion());
}
