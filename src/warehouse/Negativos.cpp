/*
 * Saves a negative adjustment on the current connection as one transaction: repeat the checks,
 * store the observation, write the header, write one ledger row per line, close emptied lots,
 * commit. The number and balance checks can also be called on their own before saving.
 * GuardarNegativo repeats them because what they read can change until its transaction starts.
 */
#include "warehouse/Negativos.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Guardas.h"
#include "shared/Mensajes.h"
#include "shared/Modificaciones.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresObservacion.h"
#include "warehouse/Libro.h"
#include "warehouse/SalidasLotes.h"

namespace {

const char* const kUltimoNegativo = "SELECT a.NegId AS Id FROM TblNegativos AS a ORDER BY 1 DESC LIMIT 1";
const char* const kExisteNegativo = "SELECT 1 FROM TblNegativos AS a WHERE a.NegId = ?";
const char* const kAgregarCabeceraNegativo =
    "INSERT INTO TblNegativos (NegId, RecId, RepId, ObsId) VALUES (?, ?, ?, ?)";

// Keeps one entry per grid line, so a lot used by two lines appears twice; CerrarLotesAgotados
// reduces them to distinct lots.
std::vector<LineaSalidaLote> LineasLotes(const std::vector<LineaNegativo>& lineas)
{
    std::vector<LineaSalidaLote> lotes;
    lotes.reserve(lineas.size());
    for (const LineaNegativo& linea : lineas)
        lotes.push_back({.selId = linea.suministro, .lotId = linea.lote, .cantidad = linea.cantidad});
    return lotes;
}

}  // namespace

// Nothing reserves the number in the table, so two sessions can be offered the same one; the check
// inside GuardarNegativo settles it.
int NumeroNegativoSiguiente() { return ConsultarId(kUltimoNegativo) + 1; }

void ExigirNumeroNegativoLibre(int numero) { ExigirNumeroLibre(ConexionActual(), kExisteNegativo, numero); }

void ExigirSaldosNegativo(const std::vector<LineaNegativo>& lineas)
{
    ExigirSaldosLotes(ConexionActual(), LineasLotes(lineas));
}

bool GuardarNegativo(const DatosNegativo& negativo)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    GuardaEtapa etapa;
    // Lo que la ventana ya miró se mira otra vez con la base tomada: otra copia del
    // programa pudo escribir entre tanto.
    ExigirFechaDocumento(bd, negativo.fecha);
    ExigirNumeroNegativoLibre(negativo.numero);
    const std::vector<LineaSalidaLote> lotes = LineasLotes(negativo.lineas);
    ExigirSaldosLotes(bd, lotes);

    // Goes before the header insert, which takes the observation's key from the global
    // IdObservacion.
    GuardarObservacion(negativo.observacion);
    bd.Ejecutar(kAgregarCabeceraNegativo, {negativo.numero, negativo.receptor, negativo.representante, IdObservacion});

    EscritorLibro libro(bd, {.clase = DocumentoLibro::Negativo,
                             .numero = negativo.numero,
                             .movimiento = negativo.tipo,
                             .fuente = negativo.fuente,
                             .programa = negativo.programa,
                             .fecha = negativo.fecha,
                             .usuario = UsuarioActual});
    // El saldo que queda se valora al costo del lote de donde sale la línea.
    for (const LineaNegativo& linea : negativo.lineas)
        libro.Escribir({linea.suministro, linea.lote, linea.cantidad, linea.costo, linea.costo});
    // Has to follow the ledger rows, because the balance is summed from them: a lot holding 10
    // with lines of 4 and 6 reaches 0 only once both are written.
    CerrarLotesAgotados(bd, lotes);

    if (EtapaActual == 7) RegistrarEtapa(8);
    GuardarUltimoIngreso();
    // The database commits first; if that throws, the stage guard is still unconfirmed and puts
    // the in-memory stage back.
    transaccion.Confirmar();
    etapa.Confirmar();
    return true;
}
