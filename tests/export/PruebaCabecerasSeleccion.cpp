/*
 * Checks which value goes to which header cell for the selection, programming and purchase report
 * keys, again without a workbook. The fixture replaces the institution globals and the parameters
 * with markers, and Celdas() turns a layout into a list of "cell=value" texts that the
 * parameterised test compares with its table. Two smaller tests cover empty parameters and the
 * text that describes the type of a request.
 */
#include "export/DisenosExportacion.h"
#include "export/ParametrosReporte.h"
#include "export/Plantilla.h"
#include "shared/ValoresIngreso.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Un contexto falso: cada parámetro dice su número y cada dato de la institución su nombre.
class CabecerasSeleccion : public ::testing::Test {
protected:
    // The globals are saved in the initialiser list, before the body replaces them. The destructor
    // restores them by index, so its array must keep this same order.
    CabecerasSeleccion()
        : guardados_{DepartamentoInstitucion, RedInstitucion,    MunicipioInstitucion, ClaseInstitucion,
                     NombreInstitucion,       NombreResponsable, NombreDispensador}
    {
        for (size_t i = 0; i < ParametrosReporte::kLugares; ++i) parametros_[i] = QString("P%1").arg(i);
        DepartamentoInstitucion = "DEP";
        RedInstitucion = "RED";
        MunicipioInstitucion = "MUN";
        ClaseInstitucion = "Hospital";
        NombreInstitucion = "del Norte";
        NombreResponsable = "RES";
        NombreDispensador = "DIS";
    }
    ~CabecerasSeleccion() override
    {
        QString* variables[] = {&DepartamentoInstitucion, &RedInstitucion,    &MunicipioInstitucion, &ClaseInstitucion,
                                &NombreInstitucion,       &NombreResponsable, &NombreDispensador};
        for (size_t i = 0; i < std::size(variables); ++i) *variables[i] = guardados_[i];
    }

    // Las celdas del diseño en su orden de escritura: "D3=P0".
    QStringList Celdas(const QString& clave) const
    {
        const DisenoCabecera* diseno = BuscarDisenoReporte(clave);
        if (!diseno) return {"sin diseño"};
        QStringList celdas;
        for (const EscrituraCelda& celda : *diseno) {
            EXPECT_FALSE(celda.relativaDatos);
            // Asking for the value here reads the globals and parameters as they are now, which
            // lets a test change parametros_ and then call Celdas().
            celdas << NombreCelda(celda.fila, celda.columna) + "=" +
                          celda.valor(ContextoCabecera{.parametros = &parametros_}).toString();
        }
        return celdas;
    }

    // Protected rather than private because a TEST_F body is a derived class and one of them
    // clears entries directly.
    ParametrosReporte parametros_;

private:
    std::array<QString, 7> guardados_;
};

struct CasoCabecera {
    const char* clave;
    QStringList celdas;
};

void PrintTo(const CasoCabecera& caso, std::ostream* salida) { *salida << caso.clave; }

class CabeceraClave : public CabecerasSeleccion, public ::testing::WithParamInterface<CasoCabecera> {};

// Cells appear in writing order, and parameter numbers need not follow it: ProRepCon puts P1 in W3
// and P0 further down in W8.
const CasoCabecera kCabeceras[] = {
    {.clave = "SelRep",
     .celdas = {"D3=P0", "B5=DEP", "D5=RED", "B6=MUN", "D6=Hospital del Norte", "B7=RES", "D7=P1", "B13=DIS"}},
    {.clave = "SelRepRel",
     .celdas = {"G3=P0", "B5=DEP", "F5=RED", "B6=MUN", "F6=Hospital del Norte", "B7=RES", "F7=P1", "B13=DIS"}},
    {.clave = "ProRepCon",
     .celdas = {"W3=P1", "C5=DEP", "J5=MUN", "V5=Hospital del Norte", "C6=RES", "J6=RED", "V6=P4", "C8=P2", "F8=P3",
                "K8=P6", "Q8=P5", "W8=P0", "V15=P7", "E19=DIS"}},
    {.clave = "AdqRepCot",
     .celdas = {"L3=P0", "B5=DEP", "H5=MUN", "B6=RED", "H6=Hospital del Norte", "B7=RES", "H7=P3", "B8=P1", "H8=P2",
                "B9=P4", "H9=P5", "G17=P6", "B20=DIS"}},
    {.clave = "AdqRepCom",
     .celdas = {"G3=P0", "B5=DEP", "E5=MUN", "B6=RED", "E6=Hospital del Norte", "B7=RES", "E7=P3", "B8=P1", "E8=P2",
                "B9=P4", "E9=P5", "G15=P6", "B19=DIS"}},
};

}  // namespace

TEST_P(CabeceraClave, CadaCeldaRecibeSuValorEnOrden) { EXPECT_EQ(Celdas(GetParam().clave), GetParam().celdas); }

INSTANTIATE_TEST_SUITE_P(Claves, CabeceraClave, ::testing::ValuesIn(kCabeceras));

// An empty parameter does not drop its cell from the layout; the cell stays in its place with
// empty text.
TEST_F(CabecerasSeleccion, UnValorVacioEscribeUnaCeldaVacia)
{
    parametros_[0].clear();
    parametros_[1].clear();
    EXPECT_EQ(Celdas("SelRep").mid(0, 1), QStringList({"D3="}));
    // Index 6 is the seventh cell of SelRepRel, F7, which takes parameter 1.
    EXPECT_EQ(Celdas("SelRepRel").value(6), "F7=");
}

// A supplies value of "0" means nothing is added; other text follows the type after a comma, as in
// "Compra Directa, Esenciales".
TEST(TipoSolicitud, SuministrosSolicitadosSeAgreganSalvoCero)
{
    const struct {
        const char* tipo;
        const char* suministros;
        const char* impreso;
    } casos[] = {
        {.tipo = "Compra Directa", .suministros = "0", .impreso = "Compra Directa"},
        {.tipo = "Compra Directa", .suministros = "Esenciales", .impreso = "Compra Directa, Esenciales"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TipoSolicitudReporte(QString::fromUtf8(caso.tipo), QString::fromUtf8(caso.suministros)),
                  QString::fromUtf8(caso.impreso))
            << caso.suministros;
}
