/*
 * Supplies what is particular to a positive adjustment, its number rule, header insert and
 * movement type, and leaves the saving sequence to GuardarDocumentoAlmacen.
 */
#include "warehouse/Positivos.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"

#include <algorithm>

namespace {

const char* const kUltimoPositivo = "SELECT a.PosId AS Id FROM TblPositivos AS a ORDER BY 1 DESC LIMIT 1";
const char* const kExistePositivo = "SELECT 1 FROM TblPositivos AS a WHERE a.PosId = ?";
const char* const kAgregarCabeceraPositivo =
    "INSERT INTO TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) VALUES (?, ?, ?, ?, ?)";

// El documento 1 es el del inventario inicial.
constexpr int kPrimerPositivo = 2;

}  // namespace

void ExigirNumeroPositivoLibre(int numero) { ExigirNumeroLibre(ConexionActual(), kExistePositivo, numero); }

// The floor matters only while the table is empty, when 0 + 1 is raised to 2; a highest number of
// 7 gives 8.
int NumeroPositivoSiguiente() { return std::max(ConsultarId(kUltimoPositivo) + 1, kPrimerPositivo); }

bool GuardarPositivo(const DatosPositivo& ajuste)
{
    // Both lambdas hold ajuste by reference, so they are valid only during this call.
    return GuardarDocumentoAlmacen(
        ajuste.fecha, [&] { ExigirNumeroPositivoLibre(ajuste.numero); },
        [&](BaseDatos& bd) {
            EscribirIngreso(bd, kAgregarCabeceraPositivo, ajuste, DocumentoLibro::Positivo, ajuste.tipo);
        });
}
