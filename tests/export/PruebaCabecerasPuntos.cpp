/*
 * Checks the header layouts of the point reports as plain data, without producing a workbook. The
 * layout found for a key is walked in order and flattened into strings such as "V3=P0", which are
 * compared with a table of expected lists. To make the source of a value visible, the fixture
 * loads the shared globals and the parameters with markers before a case runs and puts the globals
 * back when it ends. A separate test reads the template files from the resources and confirms that
 * they have the first data row and the cells that their layouts write.
 */
#include "export/DisenosExportacion.h"
#include "export/ParametrosReporte.h"
#include "export/Plantilla.h"
#include "shared/ValoresConteo.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresReporteMensual.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Cada parámetro dice su número y cada valor compartido su nombre corto; las fechas del
// período son las del segundo trimestre.
class CabecerasPuntos : public ::testing::Test {
protected:
    // The period dates are copied in the initialiser list because the body overwrites them; the
    // destructor depends on this copy.
    CabecerasPuntos() : fechas_{FechaInicio, FechaFin}
    {
        // Must run before the markers are assigned below, or the markers themselves would be saved
        // as the original values.
        for (QString* variable : Variables()) guardados_.push_back(*variable);
        for (size_t i = 0; i < ParametrosReporte::kLugares; ++i) parametros_[i] = QString("P%1").arg(i);
        // Matched to Variables() by position. "Hospital" lands in ClaseInstitucion and "del Norte"
        // in NombreInstitucion, so an expected "Hospital del Norte" proves that the layout joins
        // class and name.
        const QStringList textos = {"DEP", "RED", "MUN", "Hospital", "del Norte", "RES",
                                    "DIS", "MES", "REG", "REP",      "CON"};
        for (qsizetype i = 0; i < textos.size(); ++i) *Variables()[size_t(i)] = textos[i];
        FechaInicio = QDate(2026, 4, 1);
        FechaFin = QDate(2026, 6, 30);
    }
    ~CabecerasPuntos() override
    {
        // These globals outlive the fixture, so without this the markers would leak into later
        // tests of the same process.
        for (size_t i = 0; i < guardados_.size(); ++i) *Variables()[i] = guardados_[i];
        FechaInicio = fechas_[0];
        FechaFin = fechas_[1];
    }

    // The order is a contract: the marker texts and guardados_ are both indexed by it. A variable
    // added here needs its text at the same position in the constructor, and that list must never
    // be longer than this one.
    static std::vector<QString*> Variables()
    {
        return {&DepartamentoInstitucion, &RedInstitucion,    &MunicipioInstitucion, &ClaseInstitucion,
                &NombreInstitucion,       &NombreResponsable, &NombreDispensador,    &MesReportado,
                &PuntosRegistrados,       &PuntosReportados,  &PuntosConsolidados};
    }

    // Las celdas del diseño en su orden de escritura: "V3=P0"; una fecha, "E7=2026-04-01".
    QStringList Celdas(const QString& clave) const
    {
        const DisenoCabecera* diseno = BuscarDisenoReporte(clave);
        // An unknown key gives a one-element list, so the comparison fails with a readable text
        // instead of dereferencing null.
        if (!diseno) return {"sin diseño"};
        QStringList celdas;
        for (const EscrituraCelda& celda : *diseno) {
            // The expected names are absolute positions, so a cell placed relative to the data
            // would make them meaningless; it is reported as a failure here.
            EXPECT_FALSE(celda.relativaDatos);
            const QVariant valor = celda.valor(ContextoCabecera{.parametros = &parametros_});
            // A date gets an explicit ISO format, so 1 April 2026 in E7 becomes "E7=2026-04-01";
            // other values use their ordinary text.
            const QString texto =
                valor.typeId() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate) : valor.toString();
            // Row and column count from zero: row 2, column 21 is V3.
            celdas << NombreCelda(celda.fila, celda.columna) + "=" + texto;
        }
        return celdas;
    }

private:
    ParametrosReporte parametros_;
    std::vector<QString> guardados_;
    std::array<QDate, 2> fechas_;
};

struct CasoCabeceraPunto {
    const char* clave;
    QStringList celdas;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. It makes a failing case show its key instead of a dump of bytes.
void PrintTo(const CasoCabeceraPunto& caso, std::ostream* salida) { *salida << caso.clave; }

// Joins the fixture with the parameter interface, so the markers are set up and undone again
// around each key.
class CabeceraPunto : public CabecerasPuntos, public ::testing::WithParamInterface<CasoCabeceraPunto> {};

// Has to be defined before the table: objects of one source file are initialised in order, and the
// table copies this list while it is being built.
const QStringList kCeldasIfvLot = {"H3=P0",  "B5=DEP",  "E5=MUN",  "B6=RED",  "E6=P1",  "B7=P2",
                                   "E7=MES", "B15=REG", "D15=REP", "I15=CON", "B17=DIS"};
const QStringList kCeldasIfvAgr = {"K3=P0",  "C5=DEP", "H5=MUN",  "C6=RED", "H6=Hospital del Norte",
                                   "C7=RES", "H7=MES", "B13=DIS", "F13=P1"};

// Inside a case the order is the order of writing, not that of the parameter numbers: QumPunRepImf
// starts with C5=P4 and goes on with J5=P0.
const CasoCabeceraPunto kCabecerasPuntos[] = {
    {.clave = "QumPunRepImm",
     .celdas = {"V3=P0", "D5=DEP", "L5=MUN", "V5=P1", "D6=P2", "L6=RED", "V6=P3", "F17=P4", "L17=P5", "S17=P6",
                "C19=DIS"}},
    {.clave = "QumPunRepImmAgr",
     .celdas = {"W3=P0", "C5=DEP", "M5=MUN", "W5=Hospital del Norte", "C6=RES", "M6=RED", "W6=MES", "C15=DIS",
                "M15=P1"}},
    {.clave = "QumPunRepRaaAgr",
     .celdas = {"G3=P0", "B5=DEP", "F5=MUN", "B6=RED", "F6=Hospital del Norte", "B7=P1", "F7=RES", "B8=MES", "B15=DIS",
                "H15=P2"}},
    {.clave = "QumPunRepCpt",
     .celdas = {"Y3=P0", "D5=DEP", "O5=MUN", "Y5=P1", "D6=P2", "O6=RED", "Y6=P4", "E7=2026-04-01", "I7=2026-06-30",
                "O7=P3", "Y7=P5", "F19=P6", "N19=P7", "W19=P8", "J21=DIS"}},
    {.clave = "QumPunRepCptAgr",
     .celdas = {"Z3=P0", "C5=DEP", "O5=MUN", "Z5=Hospital del Norte", "C6=RES", "O6=RED", "Z6=P3", "C7=P5", "G7=P6",
                "O7=P1", "Z7=P4", "E19=DIS", "Q19=P2"}},
    {.clave = "QumPunRepImf",
     .celdas = {"C5=P4", "J5=P0", "C7=DEP", "J7=MUN", "C8=P1", "J8=RED", "C9=P2", "J9=P3", "J18=P5", "J19=P6", "J20=P7",
                "B22=DIS"}},
    {.clave = "QumPunRepImfVal",
     .celdas = {"D5=P4", "O5=P0", "D7=DEP", "I7=MUN", "O7=P1", "D8=P2", "I8=RED", "O8=P3", "G16=P8", "I16=P9",
                "K16=P10", "M16=P11", "O16=P12", "Q16=P13", "I20=P5", "K20=P6", "M20=P7", "C22=DIS"}},
    {.clave = "QumPunRepCpf",
     .celdas = {"C5=P4", "N5=P0", "C7=DEP", "H7=MUN", "S7=P5", "C8=P1", "H8=RED", "S8=P6", "C9=P2", "H9=P7", "Q9=P3",
                "C20=P8", "H20=P9", "N20=P10", "D22=DIS"}},
    {.clave = "QumPunRepCpfVal",
     .celdas = {"D5=P4",   "Q5=P0",   "D7=DEP", "J7=MUN",  "Q7=P1",   "D8=P2",   "J8=RED",  "Q8=P5",
                "D9=P7",   "J9=P3",   "Q9=P6",  "G18=P11", "I18=P12", "K18=P13", "M18=P14", "O18=P15",
                "R18=P16", "T18=P17", "E22=P8", "J22=P9",  "O22=P10", "E24=DIS"}},
    {.clave = "QumPunRepIfvLot", .celdas = kCeldasIfvLot},
    {.clave = "QumPunRepIfvFch",
     .celdas = {"H3=P0", "B5=DEP", "H5=MUN", "B6=RED", "H6=P1", "B7=P2", "H7=MES", "B15=REG", "D15=REP", "I15=CON",
                "B17=DIS"}},
    {.clave = "QumPunRepIfvLotAgr", .celdas = kCeldasIfvAgr},
    {.clave = "QumPunRepIfvFchAgr", .celdas = kCeldasIfvAgr},
    // El consolidado: la institución y los valores de la cabecera del IFVC.
    {.clave = "QumRepIfvLot",
     .celdas = {"H3=P0", "B5=DEP", "E5=MUN", "B6=RED", "E6=Hospital del Norte", "B7=RES", "E7=P1", "B15=P2", "D15=P3",
                "I15=P4", "B17=DIS"}},
    {.clave = "QumRepIfvFch",
     .celdas = {"H3=P0", "B5=DEP", "H5=MUN", "B6=RED", "H6=Hospital del Norte", "B7=RES", "H7=P1", "B15=P2", "D15=P3",
                "I15=P4", "B17=DIS"}},
    {.clave = "QumPunRepPun",
     .celdas = {"B5=DEP", "F5=RED", "B6=MUN", "F6=Hospital del Norte", "B7=RES", "F7=P0", "B15=DIS"}},
};

}  // namespace

// Comparing whole lists also catches a missing, extra or reordered cell, not just a wrong value.
TEST_P(CabeceraPunto, CadaCeldaRecibeSuValorEnOrden) { EXPECT_EQ(Celdas(GetParam().clave), GetParam().celdas); }

INSTANTIATE_TEST_SUITE_P(Claves, CabeceraPunto, ::testing::ValuesIn(kCabecerasPuntos));

// Las 15 plantillas de los reportes de los puntos: su primera fila de datos es la de la
// ventana y tienen, con formato, cada celda que escribe su clave.
TEST(PlantillasPuntos, CadaPlantillaTieneLasCeldasDeSuClaveYSuPrimeraFila)
{
    // fila is the row as seen in the sheet, counted from one; grilla tells which of the two layout
    // lookups knows the key.
    const struct {
        const char* clave;
        int fila;
        bool grilla;
    } plantillas[] = {
        {"QumPunRepImm", 12, false},       {"QumPunRepImmAgr", 12, false}, {"QumPunRepRaaAgr", 12, false},
        {"QumPunRepCpt", 14, false},       {"QumPunRepCptAgr", 14, false}, {"QumPunRepImf", 15, false},
        {"QumPunRepImfVal", 14, false},    {"QumPunRepCpf", 15, false},    {"QumPunRepCpfVal", 16, false},
        {"QumPunRepIfvLot", 10, false},    {"QumPunRepIfvFch", 10, false}, {"QumPunRepIfvLotAgr", 10, false},
        {"QumPunRepIfvFchAgr", 10, false}, {"QumPunRepRaa", 12, true},     {"QumPunRepRaaSum", 12, true},
    };
    for (const auto& p : plantillas) {
        SCOPED_TRACE(p.clave);
        const Plantilla plantilla =
            LeerPlantilla(QStringLiteral(QUMA_RECURSOS "/Reportes/%1.zok").arg(QLatin1String(p.clave)));
        // The template keeps its first data row counted from zero, so sheet row 12 is stored as
        // 11.
        EXPECT_EQ(plantilla.filaInicial, p.fila - 1);
        // Both lookups lead to the same header type, so the check below serves grid keys and
        // report keys alike.
        const DisenoCabecera* diseno = p.grilla ? &BuscarDisenoGrilla(p.clave)->cabecera : BuscarDisenoReporte(p.clave);
        // The pointer is dereferenced below, so a missing layout has to end the test here rather
        // than merely be noted.
        ASSERT_TRUE(diseno);
        QStringList enPlantilla;
        for (const CeldaFija& celda : plantilla.celdas)
            enPlantilla << NombreCelda(celda.posicion.fila, celda.posicion.columna);
        // The check goes one way: a template may have cells that the layout does not write, but a
        // written cell absent from the template is a failure.
        for (const EscrituraCelda& celda : *diseno)
            EXPECT_TRUE(enPlantilla.contains(NombreCelda(celda.fila, celda.columna)))
                << NombreCelda(celda.fila, celda.columna).toStdString();
    }
}
