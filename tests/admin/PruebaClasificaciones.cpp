/*
 * Checks the classified-item lists and the marking behind them against a small database seeded by
 * the fixture. Searches are turned into an SQL statement by SentenciaClasificados, run over the
 * current connection, and compared by the keys that come back. The remaining checks cover the row
 * limit, the count, the numbering of new classifications and the marks that a stored group leaves
 * on its table. Each test first writes the marks it depends on with EscribirBase or
 * EscribirGuionBase, so the expected values only make sense together with those statements.
 */
#include "ApoyoFrmAdmCla.h"

#include "admin/Clasificaciones.h"
#include "shared/Conexion.h"
#include "shared/FamiliaListas.h"
#include "shared/Marcas.h"

#include <array>

namespace {

// Keeps the keys in the order the rows arrive, so a comparison with the joined text fixes the sort
// order too: "2,1" and "1,2" are different results. No rows gives an empty list, which joins to
// "".
QStringList ClavesListaClasificados(const SentenciaLista& sentencia)
{
    QStringList claves;
    LecturaLista lectura(ConexionActual(), sentencia);
    while (lectura.Siguiente()) claves << lectura.Valor(0).toString();
    return claves;
}

}  // namespace

TEST_F(ClasificacionPrueba, CadaColumnaDeBusquedaConSuCoincidencia)
{
    // The one mark on SelId 3 is what makes the "Clasificados" case return just "3".
    EscribirBase(Base(), "UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 3");
    // The same column and text can give different keys depending on automatica: "C./Val." with
    // "1.5" finds only 2 when it is false, and 1 and 2 when it is true. The "%" case expects no
    // keys, so the sign must not act as a wildcard.
    const struct {
        const char* codigo;
        const char* entrada;
        const char* texto;
        std::array<const char*, 3> partes;
        bool automatica;
        const char* claves;
    } casos[] = {
        {"AdmClaSum", "Código", "M0", {"", "", ""}, false, "1,2"},
        // Un campo vacío (nulo) no coincide ni con la caja vacía.
        {"AdmClaSum", "Suministro", "", {"A", "", ""}, false, "1"},
        {"AdmClaSum", "Suministro Esencial", "", {"", "", ""}, false, "1,2"},
        {"AdmClaSum", "Suministro NO Esencial", "", {"J", "", ""}, false, "3"},
        {"AdmClaSum", "C./Val.", "1.5", {"", "", ""}, false, "2"},
        {"AdmClaSum", "C./Val.", "1.5", {"", "", ""}, true, "1,2"},
        {"AdmClaSum", "Clasificados", "", {"", "", ""}, false, "3"},
        {"AdmClaSum", "Código", "%", {"", "", ""}, false, ""},
        {"AdmModClaPre", "Código", "P0", {"", "", ""}, false, "2,1"},
        {"AdmModClaPre", "Prestación", "", {"C", "CIR", ""}, false, "2"},
        {"AdmModClaPre", "F. / Reposición", "SSP", {"", "", ""}, false, "3"},
        {"AdmModClaPre", "Programa de Salud", "PA", {"", "", ""}, false, "3"},
        {"AdmClaEst", "Código", "2", {"", "", ""}, false, "201,200"},
        {"AdmClaEst", "ES/MU/CR", "", {"NORTE", "", ""}, false, "201,200"},
        {"AdmClaEst", "ES/MU/CR", "", {"NORTE", "LA", "RED"}, false, "200"},
        {"AdmClaEst", "ES/MU/CR", "", {"", "PAZ", ""}, false, ""},
        {"AdmClaEst", "Establecimiento", "SALUD", {"", "", ""}, false, "201,100"},
        {"AdmClaEst", "Municipio", "EL", {"", "", ""}, false, "201"},
        {"AdmClaEst", "Coordinación de Red", "RED N", {"", "", ""}, false, "100"},
        {"AdmClaEst", "Departamento", "SANTA", {"", "", ""}, false, "100"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.codigo) + " " + caso.entrada + " " + caso.texto + caso.partes[0]);
        const ClaseClasificacion* clase = ClaseClasificacionDeCodigo(caso.codigo);
        // A null here ends the whole test, not just this case, because the pointer is dereferenced
        // right after.
        ASSERT_NE(clase, nullptr);
        const EntradaColumna* entrada =
            EntradaLista(ColumnasLista(QString::fromLatin1(clase->columnas)), QString::fromUtf8(caso.entrada));
        ASSERT_NE(entrada, nullptr);
        // The values go in by position, so a change in the field order of BusquedaClasificados has
        // to be repeated here.
        const BusquedaClasificados busqueda{false,
                                            true,
                                            entrada,
                                            QString::fromUtf8(caso.texto),
                                            {QString::fromUtf8(caso.partes[0]), QString::fromUtf8(caso.partes[1]),
                                             QString::fromUtf8(caso.partes[2])},
                                            caso.automatica};
        Base();
        EXPECT_EQ(ClavesListaClasificados(SentenciaClasificados(*clase, busqueda)).join(','), caso.claves);
    }
}

TEST_F(ClasificacionPrueba, PrimerosCincuentaYMarcadosSinLimite)
{
    const ClaseClasificacion& clase = *ClaseClasificacionDeCodigo("AdmClaSum");
    EscribirBase(Base(), "UPDATE TblSeleccion SET SelCla = 1 WHERE SelId > 100 OR SelId = 4");
    BusquedaClasificados busqueda;
    // The default search stops at 50 rows although more match; the marked-only search below
    // returns 60, past that limit.
    EXPECT_EQ(ClavesListaClasificados(SentenciaClasificados(clase, busqueda)).size(), 50);
    // Los marcados son los que la lista ofrece: el 4 está inactivo.
    busqueda.soloClasificados = true;
    EXPECT_EQ(ClavesListaClasificados(SentenciaClasificados(clase, busqueda)).size(), 60);
    // The count must agree with the marked list, so the inactive 4 is left out here as well.
    EXPECT_EQ(ContarClasificados(Base(), clase), 60);
    EXPECT_EQ(SiguienteClasificacion(Base()), 1);
    // El mayor de cualquier clase más uno; el número de la mayor borrada vuelve a usarse.
    EscribirBase(Base(),
                 "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (4, 2, 'A', 'A'), "
                 "(5, 5, 'B', 'B')");
    // The numbers 4 and 5 belong to different ClaTip values, yet 5 + 1 = 6 is next; the free
    // numbers 1 to 3 are not filled in.
    EXPECT_EQ(SiguienteClasificacion(Base()), 6);
    EliminarClasificacion(Base(), 5);
    EXPECT_EQ(SiguienteClasificacion(Base()), 5);
}

TEST_F(ClasificacionPrueba, UnMiembroQueYaNoExisteNoMarcaNadaNiFalla)
{
    // Group 3 holds '999', which has no establishment, and '100', which does. Marks are planted
    // beforehand on 201 and on SelId 2 to see which ones survive.
    EscribirGuionBase(Base(),
                      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (3, 5, 'RED', 'RED');"
                      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (3, 0, 0, '999'), (3, 0, 0, "
                      "'100');"
                      "UPDATE TblEstablecimientos SET EstCla = 1 WHERE EstCod = '201';"
                      "UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 2;");
    MarcarGrupoSeleccion(Base(), "EST", 3, ElementoMarca::Clasificacion);
    // Only 100 remains: marking the group replaces the earlier mark on 201 instead of adding to
    // it, and 999 contributes nothing.
    EXPECT_EQ(Marcas("TblEstablecimientos", "EstCod", "EstCla"), "100");
    // Las marcas de las otras clases no cambian.
    EXPECT_EQ(Marcas("TblSeleccion", "SelId", "SelCla"), "2");
}
