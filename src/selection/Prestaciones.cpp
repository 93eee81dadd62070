/*
 * Builds the list queries for the services and health programmes an institution picks from its
 * catalogue, and carries out adding and removing those picks. The query functions name their
 * tables and joins, let AplicarBusqueda turn the search bar into conditions or a row cap, and
 * return the ordered sentence without running it. The functions that write each open one
 * Transaccion, test their rules inside it when adding, write, stamp the last use and only then
 * confirm. Adding a pick can also move the shared stage from 5 to 6, and programme changes refresh
 * the visibility of the P services once the transaction is closed.
 */
#include "selection/Prestaciones.h"

#include "shared/BaseDatos.h"
#include "shared/Conteos.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/FamiliaListas.h"
#include "shared/Saldos.h"
#include "shared/Selecciones.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

namespace {

constexpr int kPrimerosPrestaciones = 50;

// Los campos que compara cada entrada de la barra en una lista: la caja única o las tres.
struct CamposBusqueda {
    // Compared by text with the chosen entry in AplicarBusqueda, so both must be spelled alike,
    // accents included; an entry that matches no row of the table adds no condition.
    const char* entrada;
    // Each name goes to Parecido as a column, so its alias must exist in the FROM of the query
    // that uses the table. Names left out are null pointers, so an entry with three boxes needs
    // all three filled in.
    std::array<const char*, 3> campos;  // el primero para la caja única
};

// El catálogo nombra a, b, c, d (prestaciones, grupos, tipos, niveles); la selección pone
// delante TblPrestacion como a y corre las demás una letra.
constexpr CamposBusqueda kCamposCatalogo[] = {{"Código", {"a.PreCod"}},
                                              {"Prestación", {"a.PreNom", "b.GruNom", "c.TipNom"}},
                                              {"Nivel", {"d.NivSgs"}}};
constexpr CamposBusqueda kCamposSeleccion[] = {{"Código", {"a.PreCod"}},
                                               {"Prestación", {"b.PreNom", "c.GruNom", "d.TipNom"}},
                                               {"Nivel", {"e.NivSgs"}}};
// Serves SentenciaListaPrestaciones, which does not join TblNiveles, so there is no level entry
// here and adding one would need that join. A cost search compares the stored b.PreCos, not the
// costounitario result shown in the grid.
constexpr CamposBusqueda kCamposSelector[] = {{"Código", {"a.PreCod"}},
                                              {"Prestación", {"b.PreNom", "c.GruNom", "d.TipNom"}},
                                              {"Costo", {"b.PreCos"}}};
// Both programme queries read TblProgramas AS a, so one table serves the catalogue and the
// selection.
constexpr CamposBusqueda kCamposProgramas[] = {{"Código", {"a.PrgId"}},
                                               {"Programa", {"a.PrgNom"}},
                                               {"Siglas", {"a.PrgSgs"}}};

// Taking the array by reference keeps its length N, so tables of any size can be passed. It must
// run on a list whose FROM already defines the aliases used in campos.
template <size_t N>
void AplicarBusqueda(ConstructorLista& lista, const BusquedaPrestaciones& busqueda, const CamposBusqueda (&campos)[N],
                     bool limitar)
{
    // The cap belongs to the plain load only: once buscar is set, this function adds no limit,
    // even if the entry turns out to be null or unknown.
    if (!busqueda.buscar) {
        if (limitar) lista.Primeros(kPrimerosPrestaciones);
        return;
    }
    if (!busqueda.entrada) return;
    for (const CamposBusqueda& c : campos) {
        // Both texts are decoded as UTF-8 because entries such as "Código" have accents, and they
        // are compared by content, not by pointer.
        if (QString::fromUtf8(c.entrada) != QString::fromUtf8(busqueda.entrada->texto)) continue;
        const auto patron = [&](const QString& texto) {
            return PatronEntrada(busqueda.entrada->coincidencia, texto, busqueda.automatica);
        };
        // Las tres cajas se comparan todas, también una vacía (el campo sólo debe tener valor).
        if (busqueda.entrada->cajas == CajasEntrada::Tres) {
            // The boxes and the columns share one order: partes[0] goes with the service name,
            // partes[1] with the group and partes[2] with the type.
            for (size_t i = 0; i < 3; ++i) lista.Parecido(QLatin1String(c.campos[i]), patron(busqueda.partes[i]));
        } else {
            lista.Parecido(QLatin1String(c.campos[0]), patron(busqueda.texto));
        }
    }
}

// The code alone does not identify a pick: the same code may be active under another source or
// programme, so all three values are compared.
const char* const kActiva =
    "SELECT 1 FROM TblPrestacion AS a WHERE a.PreCod = ? AND a.FinId = ? AND a.PrgId = ? AND a.PreAct = 1 LIMIT 1";
// Inactive rows count too, so the number of a removed service is not handed out again while its
// row exists.
const char* const kSiguientePrestacion = "SELECT max(a.PreId) AS Id FROM TblPrestacion AS a";
const char* const kProgramaActivo = "SELECT a.PrgAct AS Act FROM TblProgramas AS a WHERE a.PrgId = ?";
// Debajo de este PrgId los registros de TblActualizaciones son de las listas fijas.
constexpr int kPrimerProgramaActualizado = 99;

// PrgTip > 1 leaves out the type 1 programmes, which are held to their own limit through
// ContarProgramas.
const char* const kProgramasElegidos =
    "SELECT count(*) AS Nro FROM TblProgramas AS a WHERE a.PrgTip > 1 AND a.PrgAct = 1";

}  // namespace

SentenciaLista SentenciaCatalogoPrestaciones(int fuente, int programa, const BusquedaPrestaciones& busqueda)
{
    ConstructorLista lista(QStringLiteral("a.PreCod AS Cod, a.PreNom AS Nom, b.GruNom AS Gru, c.TipNom AS Tip, "
                                          "d.NivSgs AS Niv"),
                           QStringLiteral("TblPrestaciones AS a, TblGrupos AS b, TblTipos AS c, TblNiveles AS d"));
    // These are inner joins, so a service whose group, type or level code has no match does not
    // appear in the list.
    lista.Donde(QStringLiteral("a.GruCod = b.GruCod AND a.TipCod = c.TipCod AND a.NivCod = d.NivCod"))
        .Donde(QStringLiteral("a.FinId = ? AND a.PrgId = ?"), {fuente, programa});
    AplicarBusqueda(lista, busqueda, kCamposCatalogo, true);
    lista.Ordenar({{QStringLiteral("a.PreNom")}});
    return lista.Sentencia();
}

SentenciaLista SentenciaSeleccionPrestaciones(int fuente, int programa, const BusquedaPrestaciones& busqueda)
{
    ConstructorLista lista(QStringLiteral("a.PreId AS Id, a.PreCod AS Cod, b.PreNom AS Nom, c.GruNom AS Gru, "
                                          "d.TipNom AS Tip, e.NivSgs AS Niv"),
                           QStringLiteral("TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d, "
                                          "TblNiveles AS e"));
    lista.Donde(QStringLiteral("a.PreAct = 1 AND a.FinId = ? AND a.PrgId = ?"), {fuente, programa})
        .Donde(QStringLiteral("b.PreCod = a.PreCod AND b.FinId = a.FinId AND b.PrgId = a.PrgId"))
        .Donde(QStringLiteral("b.GruCod = c.GruCod AND b.TipCod = d.TipCod AND b.NivCod = e.NivCod"));
    AplicarBusqueda(lista, busqueda, kCamposSeleccion, true);
    lista.Ordenar({{QStringLiteral("b.PreNom")}});
    return lista.Sentencia();
}

SentenciaLista SentenciaListaPrestaciones(int fuente, int programa, const BusquedaPrestaciones& busqueda)
{
    ConstructorLista lista(QStringLiteral(
                               "a.PreId AS Id, a.PreCod AS Cod, b.PreNom AS Nom, costounitario(b.PreCos) AS Cos, "
                               "c.GruNom AS Gru, d.TipNom AS Tip"),
                           QStringLiteral("TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d"));
    lista.Donde(QStringLiteral("a.PreAct = 1 AND a.PreCod = b.PreCod AND b.GruCod = c.GruCod AND b.TipCod = d.TipCod"))
        .Donde(QStringLiteral("a.FinId = ? AND b.FinId = ?"), {fuente, fuente})
        .Donde(QStringLiteral("a.PrgId = ? AND b.PrgId = ?"), {programa, programa});
    // Passing false leaves the cap to the next line, which applies it to searches as well as to
    // the plain load.
    AplicarBusqueda(lista, busqueda, kCamposSelector, false);
    lista.Primeros(kPrimerosPrestaciones);
    lista.Ordenar({{QStringLiteral("b.PreNom")}});
    return lista.Sentencia();
}

SentenciaLista SentenciaCatalogoProgramas(const BusquedaPrestaciones& busqueda)
{
    ConstructorLista lista(QStringLiteral("a.PrgId AS Cod, a.PrgNom AS Nom, a.PrgSgs AS Sgs, a.PrgTip AS Tip, "
                                          "a.PrgTip AS Tp2"),
                           QStringLiteral("TblProgramas AS a"));
    lista.Donde(QStringLiteral("a.PrgTip > 1"));
    AplicarBusqueda(lista, busqueda, kCamposProgramas, true);
    lista.Ordenar({{QStringLiteral("a.PrgNom")}});
    return lista.Sentencia();
}

SentenciaLista SentenciaSeleccionProgramas(const BusquedaPrestaciones& busqueda)
{
    ConstructorLista lista(QStringLiteral("a.PrgId AS Id, a.PrgId AS Cod, a.PrgNom AS Nom, a.PrgSgs AS Sgs, "
                                          "a.PrgTip AS Tip, a.PrgTip AS Tp2"),
                           QStringLiteral("TblProgramas AS a"));
    lista.Donde(QStringLiteral("a.PrgTip > 1 AND a.PrgAct = 1"));
    // Passing false here, with no later call to Primeros, is what keeps this list complete: every
    // active programme is returned on the plain load.
    AplicarBusqueda(lista, busqueda, kCamposProgramas, false);
    lista.Ordenar({{QStringLiteral("a.PrgNom")}});
    return lista.Sentencia();
}

PrestacionAgregada AgregarPrestacionSeleccion(BaseDatos& bd, int fuente, int programa, const QString& codigo,
                                              const QString& nombre, bool solaLaFila)
{
    Transaccion transaccion(bd);
    GuardaEtapa etapa;
    PrestacionAgregada agregada;
    // Returns the default result, Repetida with PreId 0, before anything is written and with both
    // guards unconfirmed.
    if (bd.Valor(kActiva, {codigo, fuente, programa}).isValid()) return agregada;

    agregada.resultado = ResultadoPrestacion::Reactivada;
    // The active case has already returned, so a row found here is a removed one, and it keeps its
    // PreId.
    if (const std::optional<int> quitada = BuscarPrestacion(bd, codigo, fuente, programa)) {
        // Sus relacionados ya se agregaron la primera vez: no se tocan.
        agregada.preId = *quitada;
        GuardarEstadoPrestacion(bd, agregada.preId, 1);
    } else {
        agregada.resultado = ResultadoPrestacion::Agregada;
        // On an empty table max gives NULL, which toInt turns into 0, so the first PreId is 1;
        // with a highest PreId of 41 the new one is 42. Reading it inside the transaction keeps
        // the read and the insert together.
        agregada.preId = bd.Valor(kSiguientePrestacion).toInt() + 1;
        AgregarPrestacion(bd, agregada.preId, codigo, nombre, fuente, programa);
        if (!solaLaFila) {
            agregada.medicamentos = AgregarMedicamentosPrestacion(bd, codigo);
            agregada.insumos = AgregarInsumosPrestacion(bd, codigo);
        }
    }
    // Only stage 5 advances; any other stage stays as it is. A reactivated service advances it
    // too, unless solaLaFila is set.
    if (!solaLaFila && EtapaActual == 5) RegistrarEtapa(6);
    GuardarUltimoIngreso();
    // The database is confirmed before the stage: if this call throws, the stage guard is still
    // unconfirmed and puts the value in memory back.
    transaccion.Confirmar();
    etapa.Confirmar();
    return agregada;
}

ResultadoPrograma AgregarProgramaSeleccion(BaseDatos& bd, int programa)
{
    {
        Transaccion transaccion(bd);
        GuardaEtapa etapa;
        // The order of the checks decides the answer: an active programme is reported as repeated
        // even when the single-programme rule or the limit would also refuse it.
        if (bd.Valor(kProgramaActivo, {programa}).toInt() == 1) return ResultadoPrograma::Repetido;
        // La consolidación por programa de salud admite un solo programa elegido.
        if (OpcionesConfiguracion[3] == 0 && bd.Valor(kProgramasElegidos).toInt() > 0)
            return ResultadoPrograma::SoloUno;
        // Reaching the limit already refuses: with 24 counted programmes the pick goes on, with 25
        // it stops here.
        if (ContarProgramas(QStringLiteral("Mod")) >= kLimiteProgramas) return ResultadoPrograma::Limite;
        GuardarEstadoPrograma(bd, programa, 1);
        if (EtapaActual == 5) RegistrarEtapa(6);
        GuardarUltimoIngreso();
        transaccion.Confirmar();
        etapa.Confirmar();
    }
    // Runs after the inner block has closed the transaction and the stage guard, and is skipped by
    // the early returns because they changed nothing.
    CargarVisibilidadPrestacionesP();
    return ResultadoPrograma::Agregado;
}

QString AvisoMedicamentosAgregados(int cantidad)
{
    return QStringLiteral("Se agregaron (%1) medicamentos a la lista de selección.").arg(cantidad);
}

QString AvisoInsumosAgregados(int cantidad)
{
    return QStringLiteral("Se agregaron (%1) insumos a la lista de selección.").arg(cantidad);
}

QString ImagenSeleccionPrestaciones(const QString& codigo, const QString& nombreFuenteS)
{
    // The two window codes are settled first, so the name of source S matters only for the
    // remaining codes.
    if (codigo == QLatin1String("SelPrePrp")) return QStringLiteral("Imagenes/SelPrePrp.jpg");
    if (codigo == QLatin1String("SelPrg")) return QStringLiteral("Imagenes/SelPrg.jpg");
    // The ordinal sign is not ASCII, so the text is a QStringLiteral; QLatin1String would read its
    // UTF-8 bytes as separate characters and the comparison would fail.
    if (nombreFuenteS == QStringLiteral("Ley Nº 475")) return QStringLiteral("Imagenes/SelPrePrsL475.jpg");
    if (nombreFuenteS == QStringLiteral("SUS")) return QStringLiteral("Imagenes/SelPrePrsSUS.jpg");
    return QStringLiteral("Imagenes/SelPrePrs.jpg");
}

QString ImagenSeleccionModal(int fuente, const QString& nombreFuenteS)
{
    if (fuente == 2) return QStringLiteral("Imagenes/OtrSelPrePrp.jpg");
    if (nombreFuenteS == QStringLiteral("Ley Nº 475")) return QStringLiteral("Imagenes/OtrSelPrePrsL475.jpg");
    if (nombreFuenteS == QStringLiteral("SUS")) return QStringLiteral("Imagenes/OtrSelPrePrsSUS.jpg");
    return QStringLiteral("Imagenes/OtrSelPrePrs.jpg");
}

QString ImagenListaPrestaciones(int fuente)
{
    return fuente == 2 ? QStringLiteral("Imagenes/OtrLisPrePrp.jpg") : QStringLiteral("Imagenes/OtrLisPrePrs.jpg");
}

void QuitarPrestacionSeleccion(BaseDatos& bd, int preId)
{
    Transaccion transaccion(bd);
    // The row stays with its PreId, which is how AgregarPrestacionSeleccion can find and
    // reactivate it later.
    GuardarEstadoPrestacion(bd, preId, 0);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
}

BloqueoPrograma RevisarQuitaPrograma(BaseDatos& bd, int programa)
{
    // Only the first obstacle is reported: a programme with both stock and active services gives
    // Saldo. This check writes nothing and is separate from QuitarPrograma, so the caller has to
    // run it first.
    if (OpcionesConfiguracion[3] == 0) return BloqueoPrograma::Consolidacion;
    if (TieneSaldoPrograma(bd, programa)) return BloqueoPrograma::Saldo;
    if (ExistenPrestacionesPrograma(bd, programa)) return BloqueoPrograma::Prestaciones;
    return BloqueoPrograma::Ninguno;
}

void QuitarPrograma(BaseDatos& bd, int programa)
{
    {
        Transaccion transaccion(bd);
        GuardarEstadoPrograma(bd, programa, 0);
        // The limit is inclusive: programme 99 loses its update record, while 98 keeps it.
        if (programa >= kPrimerProgramaActualizado)
            bd.Ejecutar("DELETE FROM TblActualizaciones WHERE ActId = ?", {programa});
        // A table name cannot be a bound value, so it is joined in from this fixed list while the
        // programme is bound. FinId = 2 keeps the rows of source S out of the deletion.
        for (const char* tabla : {"TblRelPreMed", "TblRelPreIns", "TblPrestaciones"})
            bd.Ejecutar(std::string("DELETE FROM ") + tabla + " WHERE FinId = 2 AND PrgId = ?", {programa});
        EliminarIMMAPDetalle(bd, programa);
        EliminarIMMAPPrograma(bd, programa);
        GuardarUltimoIngreso();
        transaccion.Confirmar();
    }
    // Left outside the block so that the visibility is worked out from the confirmed state; an
    // error above skips it.
    CargarVisibilidadPrestacionesP();
}
