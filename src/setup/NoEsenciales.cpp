/*
 * Lists, searches, checks and registers non-essential items of classes 4 to 6. DeClase turns the
 * class into a set of fixed SQL texts, which the other functions either hand back with their bound
 * values for a loader to run, or run themselves through ExisteRegistro. RegistrarNoEsencial does
 * not look for duplicates, so a caller that wants none asks ExisteNoEsencial and ExisteEsencial
 * first.
 */
#include "setup/NoEsenciales.h"

#include "shared/BaseDatos.h"
#include "shared/Colacion.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Selecciones.h"

#include <stdexcept>

namespace {

struct Sentencias {
    const char* primeros;
    const char* buscar;
    const char* existe;
    const char* existeEsencial;
};

// One entry per class, in the order 4, 5, 6; DeClase subtracts 4, so class 5 reads index 1,
// TblInsumosNoe. The four columns keep the same order in the three entries, so one grid can show
// whichever class is loaded.
const Sentencias kSentencias[] = {
    {"SELECT a.MedCod, a.MedNom, a.MedFof, a.MedCon FROM TblMedicamentosNoe AS a "
     "ORDER BY a.MedNom, a.MedFof, a.MedCon LIMIT 20",
     "SELECT a.MedCod, a.MedNom, a.MedFof, a.MedCon FROM TblMedicamentosNoe AS a "
     "WHERE a.MedNom LIKE ? ESCAPE '\\' AND a.MedFof LIKE ? ESCAPE '\\' AND a.MedCon LIKE ? ESCAPE '\\' "
     "ORDER BY a.MedNom, a.MedFof, a.MedCon LIMIT 50",
     "SELECT 1 FROM TblMedicamentosNoe AS a WHERE a.MedNom = ? AND a.MedFof = ? AND a.MedCon = ? LIMIT 1",
     "SELECT 1 FROM TblMedicamentos AS a WHERE a.MedNom = ? AND a.MedFof = ? AND a.MedCon = ? LIMIT 1"},
    {"SELECT a.InsCod, a.InsNom, a.InsFof, a.InsCon FROM TblInsumosNoe AS a "
     "ORDER BY a.InsNom, a.InsFof, a.InsCon LIMIT 20",
     "SELECT a.InsCod, a.InsNom, a.InsFof, a.InsCon FROM TblInsumosNoe AS a "
     "WHERE a.InsNom LIKE ? ESCAPE '\\' AND a.InsFof LIKE ? ESCAPE '\\' AND a.InsCon LIKE ? ESCAPE '\\' "
     "ORDER BY a.InsNom, a.InsFof, a.InsCon LIMIT 50",
     "SELECT 1 FROM TblInsumosNoe AS a WHERE a.InsNom = ? AND a.InsFof = ? AND a.InsCon = ? LIMIT 1",
     "SELECT 1 FROM TblInsumos AS a WHERE a.InsNom = ? AND a.InsFof = ? AND a.InsCon = ? LIMIT 1"},
    {"SELECT a.ReaCod, a.ReaNom, a.ReaFof, a.ReaCon FROM TblReactivosNoe AS a "
     "ORDER BY a.ReaNom, a.ReaFof, a.ReaCon LIMIT 20",
     "SELECT a.ReaCod, a.ReaNom, a.ReaFof, a.ReaCon FROM TblReactivosNoe AS a "
     "WHERE a.ReaNom LIKE ? ESCAPE '\\' AND a.ReaFof LIKE ? ESCAPE '\\' AND a.ReaCon LIKE ? ESCAPE '\\' "
     "ORDER BY a.ReaNom, a.ReaFof, a.ReaCon LIMIT 50",
     "SELECT 1 FROM TblReactivosNoe AS a WHERE a.ReaNom = ? AND a.ReaFof = ? AND a.ReaCon = ? LIMIT 1",
     "SELECT 1 FROM TblReactivos AS a WHERE a.ReaNom = ? AND a.ReaFof = ? AND a.ReaCon = ? LIMIT 1"},
};

const Sentencias& DeClase(int clase)
{
    // Checked before indexing, since 3 or 7 would read outside the table.
    if (clase < 4 || clase > 6) throw std::invalid_argument("Clase de no esencial fuera de 4 a 6.");
    return kSentencias[clase - 4];
}

// The text is cut before it is escaped, so the limit counts typed characters and cannot split an
// escape pair. The last % is added after escaping and stays a wildcard: a form "TAB" cut to 2
// searches for "TA%".
QString Comienzo(const QString& texto, int largo) { return EscaparLike(texto.left(largo)) + QLatin1Char('%'); }

}  // namespace

CargaNoEsenciales PrimerosNoEsenciales(int clase) { return {DeClase(clase).primeros, {}}; }

CargaNoEsenciales BuscarNoEsenciales(int clase, const QString& nombre, const QString& forma,
                                     const QString& concentracion)
{
    // The values follow the order of the three marks in the statement: name, form, concentration.
    return {DeClase(clase).buscar, {Comienzo(nombre, 7), Comienzo(forma, 2), Comienzo(concentracion, 2)}};
}

bool ExisteNoEsencial(int clase, const QString& nombre, const QString& forma, const QString& concentracion)
{
    return ExisteRegistro(DeClase(clase).existe, {nombre, forma, concentracion}, true);
}

bool ExisteEsencial(int clase, const QString& nombre, const QString& forma, const QString& concentracion)
{
    return ExisteRegistro(DeClase(clase).existeEsencial, {nombre, forma, concentracion}, true);
}

QString RegistrarNoEsencial(int clase, const QString& nombre, const QString& forma, const QString& concentracion)
{
    // Called only for its check: a wrong class throws here, before a transaction is opened or a
    // code is taken.
    DeClase(clase);
    BaseDatos& bd = ConexionActual();
    // El código se saca dentro de la transacción: nadie numera entre la cuenta y la fila.
    Transaccion transaccion(bd);
    const QString codigo = CodigoNuevoNoEsencial(bd, clase);
    AgregarNoEsencial(bd, clase, codigo, nombre, forma, concentracion);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return codigo;
}
