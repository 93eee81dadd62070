/*
 * Writes and searches the selection tables for supplies, services and programs, and the registers
 * of non-essential items, through SQL held mostly in constants at the top. Each function binds its
 * values and runs on the connection it receives; none opens or commits a transaction, so the
 * caller's transaction decides whether a group of writes survives. The two bulk loaders share one
 * routine that reads catalogue relations, skips codes already selected and numbers the rest. The
 * two id searches share another, which also leaves the id found in the global IdSeleccionado.
 */
#include "shared/Selecciones.h"

#include "shared/ValoresIngreso.h"

#include <stdexcept>

namespace {

// Six values are bound, in column order, and the rest are fixed: SelCos '0', SelPor 10, SelAct 1
// and zeros. Both AgregarSeleccion and AgregarRelacionados use this text, so a change in the
// placeholders must reach both value lists.
const char* const kAgregarSeleccion =
    "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, "
    "SelCla, SelAct) VALUES (?, ?, ?, ?, ?, ?, '0', 10, 0, 0, 0, 1)";
const char* const kAgregarPrestacion =
    "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) VALUES (?, ?, ?, ?, ?, 0, 1)";

// Los registros de no esenciales, por clase 4, 5 y 6.
struct RegistroNoEsencial {
    const char* agregar;
    const char* contar;
    // The numbered parameter ?1 appears twice, so a single bound code serves both tables.
    const char* ocupado;  // el código ya está en el registro o en la selección
    const char* prefijo;
};
// Position carries the class: NoEsencial subtracts 4 to index here, so class 5 gives entry 1,
// TblInsumosNoe. Reordering the entries would send items to another register.
const RegistroNoEsencial kNoEsenciales[] = {
    {"INSERT INTO TblMedicamentosNoe (MedCod, MedNom, MedFof, MedCon) VALUES (?, ?, ?, ?)",
     "SELECT count(*) AS Nro FROM TblMedicamentosNoe",
     "SELECT EXISTS (SELECT 1 FROM TblMedicamentosNoe WHERE MedCod = ?1) "
     "OR EXISTS (SELECT 1 FROM TblSeleccion WHERE SelCod = ?1)",
     "OM"},
    {"INSERT INTO TblInsumosNoe (InsCod, InsNom, InsFof, InsCon) VALUES (?, ?, ?, ?)",
     "SELECT count(*) AS Nro FROM TblInsumosNoe",
     "SELECT EXISTS (SELECT 1 FROM TblInsumosNoe WHERE InsCod = ?1) "
     "OR EXISTS (SELECT 1 FROM TblSeleccion WHERE SelCod = ?1)",
     "OI"},
    {"INSERT INTO TblReactivosNoe (ReaCod, ReaNom, ReaFof, ReaCon) VALUES (?, ?, ?, ?)",
     "SELECT count(*) AS Nro FROM TblReactivosNoe",
     "SELECT EXISTS (SELECT 1 FROM TblReactivosNoe WHERE ReaCod = ?1) "
     "OR EXISTS (SELECT 1 FROM TblSeleccion WHERE SelCod = ?1)",
     "OR"},
};
const RegistroNoEsencial* NoEsencial(int clase)
{
    return clase >= 4 && clase <= 6 ? &kNoEsenciales[clase - 4] : nullptr;
}

// The inner join drops relations whose code is absent from TblMedicamentos, and the order by code
// decides which new supply gets the lower SelId.
const char* const kMedicamentosRelacionados =
    "SELECT b.MedCod AS Cod, b.MedNom AS Nom, b.MedFof AS Fof, b.MedCon AS Con "
    "FROM TblRelPreMed AS a JOIN TblMedicamentos AS b ON b.MedCod = a.MedCod WHERE a.PreCod = ? ORDER BY b.MedCod";
const char* const kInsumosRelacionados =
    "SELECT b.InsCod AS Cod, b.InsNom AS Nom, b.InsFof AS Fof, b.InsCon AS Con "
    "FROM TblRelPreIns AS a JOIN TblInsumos AS b ON b.InsCod = a.InsCod WHERE a.PreCod = ? ORDER BY b.InsCod";
const char* const kSeleccionMayor = "SELECT max(a.SelId) AS Id FROM TblSeleccion AS a";
const char* const kBuscarSeleccion = "SELECT a.SelId AS Id FROM TblSeleccion AS a WHERE a.SelCod = ? LIMIT 1";
// PreAct is not filtered, so a deselected service is found too. The EXISTS compares the code
// alone, whatever program the catalogue gives it.
const char* const kBuscarPrestacion =
    "SELECT a.PreId AS Id FROM TblPrestacion AS a WHERE a.PreCod = ? AND a.FinId = ? AND a.PrgId = ? "
    "AND EXISTS (SELECT 1 FROM TblPrestaciones AS b WHERE b.PreCod = a.PreCod) LIMIT 1";
const char* const kPrestacionesPrograma = "SELECT 1 FROM TblPrestacion AS a WHERE a.PrgId = ? AND a.PreAct = 1 LIMIT 1";
const char* const kPrestacionesCatalogo = "SELECT 1 FROM TblPrestaciones AS a WHERE a.PrgId = ? LIMIT 1";

// Leídos por código: cada uno recibe siempre la misma clave.
std::optional<int> AgregarRelacionados(BaseDatos& bd, const char* relacionados, int clase,
                                       const QString& codigoPrestacion)
{
    Consulta leidos(bd, relacionados, {codigoPrestacion});
    // No related rows gives an empty result, distinct from 0, which means that there were related
    // codes and all were already in the list. This step also loads the first row, hence the
    // do-while below.
    if (!leidos.Siguiente()) return std::nullopt;
    // La clave mayor se lee dentro de la transacción del llamador: nadie más numera mientras tanto.
    int contador = bd.Valor(kSeleccionMayor).toInt();
    // Both statements are prepared once and rebound for each code. With a highest SelId of 40 and
    // three related codes, one already listed, the new rows get 41 and 42 and the result is 2.
    Consulta buscar(bd, kBuscarSeleccion);
    Consulta agregar(bd, kAgregarSeleccion);
    int agregados = 0;
    do {
        // Un código que ya está en la lista, activo o no, no se agrega ni se reactiva.
        buscar.Enlazar({leidos.Texto("Cod")});
        // In a do-while, continue jumps to the condition, so the next related row is still read.
        // The counter has not moved yet, so a skipped code leaves no gap in the numbering.
        if (buscar.Siguiente()) continue;
        agregar.Enlazar(
            {++contador, clase, leidos.Texto("Cod"), leidos.Texto("Nom"), leidos.Texto("Fof"), leidos.Texto("Con")});
        agregar.Ejecutar();
        ++agregados;
    } while (leidos.Siguiente());
    return agregados;
}

// IdSeleccionado is assigned after the validity check, so a failed search keeps the earlier id;
// callers must look at the returned optional, not at the global.
std::optional<int> Buscar(BaseDatos& bd, const char* sql, const QVariantList& valores)
{
    const QVariant id = bd.Valor(sql, valores);
    if (!id.isValid()) return std::nullopt;
    IdSeleccionado = id.toInt();
    return IdSeleccionado;
}

}  // namespace

void AgregarSeleccion(BaseDatos& bd, int selId, int clase, const QString& codigo, const QString& nombre,
                      const QString& forma, const QString& concentracion)
{
    bd.Ejecutar(kAgregarSeleccion, {selId, clase, codigo, nombre, forma, concentracion});
}

void AgregarPrestacion(BaseDatos& bd, int preId, const QString& codigo, const QString& nombre, int fuente, int programa)
{
    bd.Ejecutar(kAgregarPrestacion, {preId, codigo, nombre, fuente, programa});
}

void AgregarNoEsencial(BaseDatos& bd, int clase, const QString& codigo, const QString& nombre, const QString& forma,
                       const QString& concentracion)
{
    const RegistroNoEsencial* registro = NoEsencial(clase);
    // Thrown before anything is written, whereas CodigoNuevoNoEsencial answers the same bad class
    // with an empty string.
    if (!registro) throw std::invalid_argument("Clase de no esencial fuera de 4 a 6.");
    bd.Ejecutar(registro->agregar, {codigo.left(10), nombre.left(80), forma.left(50), concentracion.left(50)});
}

QString CodigoNuevoNoEsencial(BaseDatos& bd, int clase)
{
    const RegistroNoEsencial* registro = NoEsencial(clase);
    if (!registro) return QString();
    // La cuenta más uno repite un código en cuanto falta una fila o alguna se numeró de
    // otro modo: se sigue subiendo hasta un número que nadie lleva.
    qint64 numero = bd.Valor(registro->contar).toLongLong();
    QString codigo;
    // The increment comes before the test: with 14 rows the first candidate is 15, and if that
    // code is taken the loop tries 16. The code is not reserved, so it stays free just until
    // someone inserts it.
    do codigo = QString::fromLatin1(registro->prefijo) + QString::number(++numero);
    while (bd.Valor(registro->ocupado, {codigo}).toInt() != 0);
    return codigo;
}

std::optional<int> AgregarMedicamentosPrestacion(BaseDatos& bd, const QString& codigoPrestacion)
{
    return AgregarRelacionados(bd, kMedicamentosRelacionados, 1, codigoPrestacion);
}

std::optional<int> AgregarInsumosPrestacion(BaseDatos& bd, const QString& codigoPrestacion)
{
    return AgregarRelacionados(bd, kInsumosRelacionados, 2, codigoPrestacion);
}

void GuardarEstadoSeleccion(BaseDatos& bd, int selId, int valor)
{
    bd.Ejecutar("UPDATE TblSeleccion SET SelAct = ? WHERE SelId = ?", {valor, selId});
}

void GuardarEstadoPrestacion(BaseDatos& bd, int preId, int valor)
{
    bd.Ejecutar("UPDATE TblPrestacion SET PreAct = ? WHERE PreId = ?", {valor, preId});
}

void GuardarEstadoPrograma(BaseDatos& bd, int prgId, int valor)
{
    bd.Ejecutar("UPDATE TblProgramas SET PrgAct = ? WHERE PrgId = ?", {valor, prgId});
}

std::optional<int> BuscarSeleccionCodigo(BaseDatos& bd, const QString& codigo)
{
    return Buscar(bd, kBuscarSeleccion, {codigo});
}

std::optional<int> BuscarPrestacion(BaseDatos& bd, const QString& codigo, int fuente, int programa)
{
    return Buscar(bd, kBuscarPrestacion, {codigo, fuente, programa});
}

bool ExistenPrestacionesPrograma(BaseDatos& bd, int programa)
{
    // The query returns a constant 1 per match, so a valid value means that a row exists; its
    // content is not looked at.
    return bd.Valor(kPrestacionesPrograma, {programa}).isValid();
}

bool ExistenPrestacionesCatalogo(BaseDatos& bd, int programa)
{
    return bd.Valor(kPrestacionesCatalogo, {programa}).isValid();
}

void LimpiarEstadoPuntos(BaseDatos& bd) { bd.Ejecutar("UPDATE TblPuntos SET PunSts = 0"); }

// Finds the lines through the headers in TblIMMAPs, so it must run before EliminarIMMAPPrograma.
// With the headers gone the subquery would be empty and the lines would stay behind.
void EliminarIMMAPDetalle(BaseDatos& bd, int programa)
{
    bd.Ejecutar("DELETE FROM TblIMMAP WHERE IMMAPId IN (SELECT a.IMMAPId FROM TblIMMAPs AS a WHERE a.PrgId = ?)",
                {programa});
}

void EliminarIMMAPPrograma(BaseDatos& bd, int programa)
{
    bd.Ejecutar("DELETE FROM TblIMMAPs WHERE PrgId = ?", {programa});
}
