/*
 * Stores a warehouse entry in the database. GuardarEntrada hands GuardarDocumentoAlmacen two
 * callbacks, one that refuses a number already taken and one that writes. The writing is done by
 * EscribirIngreso, which receives the header statement, the ledger class and the movement as
 * arguments, so that other incoming documents can share it. It writes the observation, then the
 * header, the ledger rows and finally the valuation costs.
 */
#include "warehouse/Entradas.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Costos.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Lotes.h"
#include "shared/Mensajes.h"
#include "shared/Modificaciones.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresObservacion.h"
#include "warehouse/Libro.h"

namespace {

const char* const kUltimaEntrada = "SELECT a.EntId AS Id FROM TblEntradas AS a ORDER BY 1 DESC LIMIT 1";
const char* const kExisteEntrada = "SELECT 1 FROM TblEntradas AS a WHERE a.EntId = ?";
const char* const kAgregarCabeceraEntrada =
    "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (?, ?, ?, ?, ?)";

constexpr int kMovimientoEntrada = 10;

}  // namespace

void ExigirNumeroEntradaLibre(int numero) { ExigirNumeroLibre(ConexionActual(), kExisteEntrada, numero); }

// Nothing reserves the number, so two sessions can be offered the same one; GuardarEntrada checks
// it again when saving. With 41 as the highest EntId the result is 42.
int NumeroEntradaSiguiente() { return ConsultarId(kUltimaEntrada) + 1; }

void EscribirIngreso(BaseDatos& bd, const char* cabecera, const DatosEntrada& documento, DocumentoLibro clase,
                     int movimiento)
{
    // Must come before the header insert, whose last value is the IdObservacion left by this call.
    GuardarObservacion(documento.observacion);
    bd.Ejecutar(cabecera,
                {documento.numero, documento.proveedor, documento.representante, documento.documento, IdObservacion});
    EscritorLibro libro(bd, {.clase = clase,
                             .numero = documento.numero,
                             .movimiento = movimiento,
                             .fuente = documento.fuente,
                             .programa = documento.programa,
                             .fecha = documento.fecha,
                             .usuario = UsuarioActual});
    std::vector<CostoValoracion> costos;
    for (const LineaEntrada& linea : documento.lineas) {
        // The ledger row needs the key of its lot, so the lot is found or created first.
        const int lote = BuscarOAgregarLote(bd, linea.suministro, linea.lote, linea.generico, linea.nacional,
                                            linea.vencimiento, linea.costo);
        libro.Escribir({linea.suministro, lote, linea.cantidad, linea.costo, linea.costoValor});
        if (linea.valorizar) costos.push_back({linea.suministro, linea.costo});
    }
    // En el orden de la grilla: la última línea marcada de un suministro deja su costo.
    GuardarCostosSeleccion(bd, costos);
}

bool GuardarEntrada(const DatosEntrada& entrada)
{
    return GuardarDocumentoAlmacen(
        entrada.fecha, [&] { ExigirNumeroEntradaLibre(entrada.numero); },
        [&](BaseDatos& bd) {
            EscribirIngreso(bd, kAgregarCabeceraEntrada, entrada, DocumentoLibro::Entrada, kMovimientoEntrada);
        });
}
