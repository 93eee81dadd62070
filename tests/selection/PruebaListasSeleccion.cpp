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
        ConexionActual().Ejecutar("UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 6");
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
    const struct {
        int dato;
        const char* marcados;
    } casos[] = {{.dato = 1, .marcados = "1"},
                 {.dato = 0, .marcados = "1"},
                 {.dato = 101, .marcados = "2,3"},
                 {.dato = 0, .marcados = "2,3"}};
    for (const auto& caso : casos) {
        MarcarGrupoSeleccion(ConexionActual(), "SUM", caso.dato);
        EXPECT_EQ(Marcados(), caso.marcados) << caso.dato;
    }
}

TEST_F(MarcasSeleccion, UnaFallaAlMarcarNoDejaLaListaSinSusMarcas)
{
    ConexionActual().Ejecutar("DROP TABLE TblClasificacion");
    EXPECT_THROW(MarcarGrupoSeleccion(ConexionActual(), "SUM", 1), ErrorBaseDatos);
    EXPECT_EQ(Marcados(), "6");
    EXPECT_FALSE(ConexionActual().EnTransaccion());
}
