/*
 * Runs the selection and marking operations against a test database and reads the tables back with
 * SQL. Test rows go in first, mostly as direct inserts; the operation then runs inside
 * EnTransaccion, and the assertions compare keys, joined column text or counts. One fixture covers
 * adding to the lists, searching, changing states and deleting reports by program; the other
 * covers the marks set by classification and monitoring. Searches also write the shared
 * IdSeleccionado, so the order of calls inside a test matters.
 */
#include "LibroPrueba.h"

#include "database/Filas.h"
#include "shared/Marcas.h"
#include "shared/Selecciones.h"
#include "shared/ValoresIngreso.h"
#include "support/FilasPrueba.h"

namespace {

class Selecciones : public LibroPrueba {
protected:
    // The name is built from the code, so M1 becomes "Nombre M1" and an expected row shows which
    // catalogue entry it came from. The catalogue cost is 1 while the tests expect a cost of 0 in
    // the list, which proves that the cost is not carried over.
    void Medicamento(const QString& codigo)
    {
        InsertarFilaBase(bd(), "TblMedicamentos",
                         {{"MedCod", codigo},
                          {"MedNom", "Nombre " + codigo},
                          {"MedFof", "TAB"},
                          {"MedCon", "5 mg"},
                          {"MedCos", "1"}});
    }
    void Relacion(const QString& prestacion, const QString& medicamento, int fuente)
    {
        InsertarFilaBase(bd(), "TblRelPreMed",
                         {{"PreCod", prestacion}, {"MedCod", medicamento}, {"FinId", fuente}, {"PrgId", 0}});
    }
    // Reads one list row as a single text. The first six columns are separated by '|', but the
    // last five are run together, so the "100001" in the expected texts holds SelPor, SelSal,
    // SelDis, SelCla and SelAct in that order, ending in the active state. A NULL in any column
    // would make the whole text NULL.
    QString Fila(int selId)
    {
        return Texto(
            "SELECT SelTip || '|' || SelCod || '|' || SelNom || '|' || SelFof || '|' || SelCon || '|' || "
            "SelCos || '|' || SelPor || SelSal || SelDis || SelCla || SelAct FROM TblSeleccion "
            "WHERE SelId = ?",
            {selId});
    }
};

TEST_F(Selecciones, AgregarSuministroYPrestacionConSusValoresIniciales)
{
    EnTransaccion(bd(), [&] { return AgregarSeleccion(bd(), 1, 3, "R01", "Reactivo", "FR", "1 L"); });
    EXPECT_EQ(Fila(1), "3|R01|Reactivo|FR|1 L|0|100001");
    EnTransaccion(bd(), [&] { return AgregarPrestacion(bd(), 1, "P01", "Consulta", 2, 4); });
    // The digits "2401" are source 2 and program 4, as passed in, followed by the initial values:
    // PreCla 0 and PreAct 1.
    EXPECT_EQ(Texto("SELECT PreCod || PreNom || FinId || PrgId || PreCla || PreAct FROM TblPrestacion "
                    "WHERE PreId = 1"),
              "P01Consulta2401");
}

TEST_F(Selecciones, NoEsencialesConCodigoPropioYTextosCortados)
{
    EXPECT_EQ(CodigoNuevoNoEsencial(bd(), 6), "OR1");
    // Fourteen codes, OM1 to OM14, take the number past one digit. The next must be OM15; picking
    // the highest code as text would stop at OM9 and give OM10, which is already used.
    for (int i = 0; i < 14; ++i)
        EnTransaccion(bd(), [&] { return AgregarNoEsencial(bd(), 4, "OM" + QString::number(i + 1), "N", "F", "C"); });
    EXPECT_EQ(CodigoNuevoNoEsencial(bd(), 4), "OM15");
    EXPECT_EQ(CodigoNuevoNoEsencial(bd(), 5), "OI1");
    // A type without a prefix of its own gets an empty code, not an error.
    EXPECT_EQ(CodigoNuevoNoEsencial(bd(), 2), "");
    // Each text is longer than its limit: the code has 12 letters and keeps 10, the name goes from
    // 90 to 80, and the other two from 60 and 55 to 50.
    EnTransaccion(bd(), [&] {
        return AgregarNoEsencial(bd(), 5, "ABCDEFGHIJKL", QString(90, 'n'), QString(60, 'f'), QString(55, 'c'));
    });
    EXPECT_EQ(Texto("SELECT InsCod || '|' || length(InsNom) || '|' || length(InsFof) || '|' || length(InsCon) "
                    "FROM TblInsumosNoe"),
              "ABCDEFGHIJ|80|50|50");
    // Unlike the code lookup, adding with a type that is not accepted throws, and EnTransaccion
    // lets the exception through to the caller.
    EXPECT_THROW(EnTransaccion(bd(), [&] { return AgregarNoEsencial(bd(), 1, "X", "N", "F", "C"); }),
                 std::invalid_argument);
}

TEST_F(Selecciones, MedicamentosDeUnaPrestacionQueFaltanEnLaLista)
{
    Medicamento("M1");
    Medicamento("M2");
    Medicamento("M3");
    Relacion("P01", "M1", 1);
    Relacion("P01", "M2", 1);
    Relacion("P01", "M3", 1);
    Relacion("P01", "M3", 2);         // el mismo medicamento en otra fuente: una sola fila
    Relacion("P01", "M404", 1);       // no está en el catálogo: no se lee
    Suministro(7, 1, "M2", 0, 0, 0);  // ya está en la lista, inactivo: se deja como está
    // Only M1 and M3 count as added: M2 is already listed and M404 has no catalogue row. Key 7 is
    // the highest in use, so the new rows take 8 and 9.
    EXPECT_EQ(EnTransaccion(bd(), [&] { return AgregarMedicamentosPrestacion(bd(), "P01"); }), 2);
    EXPECT_EQ(Fila(8), "1|M1|Nombre M1|TAB|5 mg|0|100001");
    EXPECT_EQ(Fila(9), "1|M3|Nombre M3|TAB|5 mg|0|100001");
    EXPECT_EQ(Entero("SELECT SelAct FROM TblSeleccion WHERE SelId = 7"), 0);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblSeleccion WHERE SelId > 0"), 3);

    // Todos ya en la lista: no agrega nada. Sin relacionados: ninguna cuenta. Nunca avisan.
    EXPECT_EQ(EnTransaccion(bd(), [&] { return AgregarMedicamentosPrestacion(bd(), "P01"); }), 0);
    EXPECT_EQ(EnTransaccion(bd(), [&] { return AgregarInsumosPrestacion(bd(), "P01"); }), std::nullopt);
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(Selecciones, InsumosDeUnaPrestacion)
{
    InsertarFilaBase(bd(), "TblInsumos",
                     {{"InsCod", "I1"}, {"InsNom", "Jeringa"}, {"InsFof", "U"}, {"InsCon", "5 ml"}});
    InsertarFilaBase(bd(), "TblRelPreIns", {{"PreCod", "P01"}, {"InsCod", "I1"}, {"FinId", 1}, {"PrgId", 0}});
    Suministro(20, 1, "M20", 1, 0, 0);  // la clave mayor de la lista, leída al guardar
    EXPECT_EQ(EnTransaccion(bd(), [&] { return AgregarInsumosPrestacion(bd(), "P01"); }), 1);
    // The new key is 20 + 1. Supplies are stored with type 2, where medicines get type 1.
    EXPECT_EQ(Fila(21), "2|I1|Jeringa|U|5 ml|0|100001");
}

TEST_F(Selecciones, BusquedasYEstados)
{
    Suministro(3, 1, "M003", 0, 0, 0);
    // An arbitrary value that shows whether a search wrote to IdSeleccionado: a miss must leave 55
    // in place, and a hit replaces it with the key found.
    IdSeleccionado = 55;
    EXPECT_EQ(BuscarSeleccionCodigo(bd(), "M999"), std::nullopt);
    EXPECT_EQ(IdSeleccionado, 55);
    EXPECT_EQ(BuscarSeleccionCodigo(bd(), "m003"), 3);  // inactivo, y sin distinguir mayúsculas
    EXPECT_EQ(IdSeleccionado, 3);

    EnTransaccion(bd(), [&] { return AgregarPrestacion(bd(), 1, "P01", "Consulta", 2, 4); });
    EnTransaccion(bd(), [&] { return AgregarPrestacion(bd(), 2, "P02", "Control", 2, 4); });
    // Only P01 goes into the catalogue, so P02 is in the institution's list without a catalogue
    // entry behind it.
    InsertarFilaBase(bd(), "TblPrestaciones",
                     {{"PreCod", "P01"}, {"PreNom", "Consulta"}, {"PreCos", "5"}, {"PrgId", 4}});
    EXPECT_EQ(BuscarPrestacion(bd(), "P01", 2, 4), 1);
    // The code alone is not enough: P01 is listed under source 2 and program 4, so asking for
    // source 1 and program 0 finds nothing.
    EXPECT_EQ(BuscarPrestacion(bd(), "P01", 1, 0), std::nullopt);
    EXPECT_EQ(BuscarPrestacion(bd(), "P02", 2, 4), std::nullopt);  // ya no está en el catálogo
    // Still the key of the one hit above; the two misses after it did not change it.
    EXPECT_EQ(IdSeleccionado, 1);

    EXPECT_TRUE(ExistenPrestacionesPrograma(bd(), 4));
    EXPECT_TRUE(ExistenPrestacionesCatalogo(bd(), 4));
    EXPECT_FALSE(ExistenPrestacionesCatalogo(bd(), 5));
    EnTransaccion(bd(), [&] { return GuardarEstadoPrestacion(bd(), 1, 0); });
    // Both rows of program 4 are now inactive but still in the table, so the check below turns
    // false because it looks at active rows only.
    EnTransaccion(bd(), [&] { return GuardarEstadoPrestacion(bd(), 2, 0); });
    EXPECT_FALSE(ExistenPrestacionesPrograma(bd(), 4));

    EnTransaccion(bd(), [&] { return GuardarEstadoSeleccion(bd(), 3, 1); });
    EXPECT_EQ(Entero("SELECT SelAct FROM TblSeleccion WHERE SelId = 3"), 1);
    InsertarFilaBase(bd(), "TblProgramas",
                     {{"PrgId", 4}, {"PrgNom", "P"}, {"PrgSgs", "P"}, {"PrgTip", 1}, {"PrgAct", 1}});
    EnTransaccion(bd(), [&] { return GuardarEstadoPrograma(bd(), 4, 0); });
    EXPECT_EQ(Entero("SELECT PrgAct FROM TblProgramas WHERE PrgId = 4"), 0);
}

TEST_F(Selecciones, PuntosEInformesPorPrograma)
{
    EscribirBase(bd(), "UPDATE TblPuntos SET PunSts = 1");
    EnTransaccion(bd(), [&] { return LimpiarEstadoPuntos(bd()); });
    EXPECT_EQ(Entero("SELECT count(*) FROM TblPuntos WHERE PunSts <> 0"), 0);

    // Reports 1 and 2 belong to program 4 and report 3 to program 5, each with one line, so
    // deleting program 4 must leave just report 3.
    InformePrograma(1, 1, 1, 4);
    LineaInformePrograma(1, 1, 5, 0);
    InformePrograma(2, 1, 2, 4);
    LineaInformePrograma(2, 1, 5, 0);
    InformePrograma(3, 1, 1, 5);
    LineaInformePrograma(3, 1, 5, 0);
    // The lines go before their reports, so no line is left pointing to a report that has been
    // deleted.
    EnTransaccion(bd(), [&] { return EliminarIMMAPDetalle(bd(), 4); });
    EnTransaccion(bd(), [&] { return EliminarIMMAPPrograma(bd(), 4); });
    EXPECT_EQ(Entero("SELECT group_concat(IMMAPId) FROM TblIMMAPs"), 3);
    EXPECT_EQ(Entero("SELECT group_concat(IMMAPId) FROM TblIMMAP"), 3);
    EnTransaccion(bd(), [&] { return EliminarIMMAPDetalle(bd(), 9); });  // sin informes: nada cambia
    EnTransaccion(bd(), [&] { return EliminarIMMAPPrograma(bd(), 9); });
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMAP"), 1);
}

class Marcas : public LibroPrueba {
protected:
    QString Marcados(const char* sql) { return Texto(sql); }
};

TEST_F(Marcas, ClasificacionesYMonitoreo)
{
    for (int id = 1; id <= 3; ++id) Suministro(id, 1, "M00" + QString::number(id));
    EnTransaccion(bd(), [&] { return AgregarPrestacion(bd(), 1, "P01", "A", 1, 0); });
    EnTransaccion(bd(),
                  [&] { return AgregarPrestacion(bd(), 2, "P01", "A", 2, 4); });  // el mismo código en otra fuente
    EnTransaccion(bd(), [&] { return AgregarPrestacion(bd(), 3, "P02", "B", 1, 0); });
    for (const char* cod : {"E1", "E2"})
        InsertarFilaBase(bd(), "TblEstablecimientos",
                         {{"EstCod", cod},
                          {"MunCod", "0"},
                          {"RedCod", "0"},
                          {"EstNom", "E"},
                          {"EstAre", "0"},
                          {"EstTip", "0"},
                          {"EstCla", 0}});
    // Adds one member to a classification. A member fills in a supply, a service or an
    // establishment and leaves the other two at 0 or "0", which is how one table serves the three
    // kinds.
    auto miembro = [&](int claId, int sel, int pre, const char* est) {
        InsertarFilaBase(bd(), "TblClasificacion", {{"ClaId", claId}, {"SelId", sel}, {"PreId", pre}, {"EstCod", est}});
    };
    miembro(3, 1, 0, "0");
    miembro(3, 3, 0, "0");
    miembro(4, 2, 0, "0");
    miembro(5, 0, 3, "0");
    miembro(6, 0, 0, "E2");
    const char* suministros = "SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1";

    // Classification 4 holds supply 2 and classification 3 holds supplies 1 and 3. Marking adds to
    // what is already marked, so a caller that wants just one classification has to clear first,
    // as done further down.
    EnTransaccion(bd(), [&] { return MarcarClasificacion(bd(), 4, "SUM"); });
    EnTransaccion(bd(), [&] { return MarcarClasificacion(bd(), 3, "SUM"); });  // no limpia: quedan los de la 4
    EXPECT_EQ(Marcados(suministros), "1,2,3");
    EnTransaccion(bd(), [&] { return LimpiarClasificaciones(bd(), "SUM"); });
    EnTransaccion(bd(), [&] { return MarcarClasificacion(bd(), 3, "SUM"); });
    EXPECT_EQ(Marcados(suministros), "1,3");

    EnTransaccion(bd(), [&] { return MarcarClasificacion(bd(), 5, "PRE"); });
    EXPECT_EQ(Marcados("SELECT group_concat(PreId) FROM TblPrestacion WHERE PreCla = 1"), "3");
    EnTransaccion(bd(), [&] { return MarcarClasificacion(bd(), 6, "EST"); });
    EXPECT_EQ(Marcados("SELECT group_concat(EstCod) FROM TblEstablecimientos WHERE EstCla = 1"), "E2");
    // Clearing works by type: the establishment marks go, while supplies 1 and 3 keep theirs.
    EnTransaccion(bd(), [&] { return LimpiarClasificaciones(bd(), "EST"); });  // sólo establecimientos
    EXPECT_EQ(Marcados("SELECT count(*) FROM TblEstablecimientos WHERE EstCla = 1"), "0");
    EXPECT_EQ(Marcados(suministros), "1,3");

    // Monitoreo: los códigos que la institución no eligió se saltan; de una prestación
    // elegida en dos fuentes se marca sólo la primera fila.
    for (const char* cod : {"M002", "M404", "P01"})
        InsertarFilaBase(bd(), "TblMonitoreo", {{"MonId", 101}, {"MonCod", cod}});
    EnTransaccion(bd(), [&] { return LimpiarClasificaciones(bd(), "SUM"); });
    EnTransaccion(bd(), [&] { return LimpiarClasificaciones(bd(), "PRE"); });
    // The same code list serves both types. As supplies only M002 matches, which is row 2; as
    // services only P01 does, in rows 1 and 2, of which row 1 gets the mark.
    EnTransaccion(bd(), [&] { return MarcarMonitoreo(bd(), 101, "SUM"); });
    EnTransaccion(bd(), [&] { return MarcarMonitoreo(bd(), 101, "PRE"); });
    EXPECT_EQ(Marcados(suministros), "2");
    EXPECT_EQ(Marcados("SELECT group_concat(PreId) FROM TblPrestacion WHERE PreCla = 1"), "1");
    EnTransaccion(bd(), [&] { return MarcarMonitoreo(bd(), 101, "DIA"); });  // tipo sin marca: nada cambia
    EnTransaccion(bd(), [&] { return MarcarClasificacion(bd(), 3, "XYZ"); });
    EXPECT_EQ(Marcados(suministros), "2");
}

}  // namespace
