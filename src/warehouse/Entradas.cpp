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
#include "shared/ValoresCompartidos.h"
#include "warehouse/Libro.h"

namespace {

const char* const kUltimaEntrada = "SELECT a.EntId AS Id FROM TblEntradas AS a ORDER BY 1 DESC LIMIT 1";
const char* const kExisteEntrada = "SELECT 1 FROM TblEntradas AS a WHERE a.EntId = ?";
const char* const kAgregarCabecera =
    "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (?, ?, ?, ?, ?)";

constexpr int kMovimientoEntrada = 10;

}  // namespace

bool EntradaGuardada(int numero) { return NumeroDocumentoGuardado(ConexionActual(), kExisteEntrada, numero); }

int NumeroEntradaSiguiente() { return ConsultarId(kUltimaEntrada) + 1; }

bool GuardarEntrada(const DatosEntrada& entrada)
{
    BaseDatos& bd = ConexionActual();
    GuardaEtapa etapa;
    Transaccion transaccion(bd);
    // Lo que la ventana ya miró se mira otra vez con la base tomada: otra copia del
    // programa pudo escribir entre tanto.
    if (NegarFechaDocumento(bd, entrada.fecha)) return false;
    if (EntradaGuardada(entrada.numero)) return false;

    GuardarObservacion(entrada.observacion);
    bd.Ejecutar(kAgregarCabecera,
                {entrada.numero, entrada.proveedor, entrada.representante, entrada.documento, IdObservacion});

    EscritorLibro libro(bd, {.clase = DocumentoLibro::Entrada,
                             .numero = entrada.numero,
                             .movimiento = kMovimientoEntrada,
                             .fuente = entrada.fuente,
                             .programa = entrada.programa,
                             .fecha = entrada.fecha,
                             .usuario = UsuarioActual});
    std::vector<CostoSuministro> costos;
    for (const LineaEntrada& linea : entrada.lineas) {
        const int lote = BuscarOAgregarLote(bd, linea.suministro, linea.lote, linea.generico, linea.nacional,
                                            linea.vencimiento, linea.costo);
        libro.Escribir({linea.suministro, lote, linea.cantidad, linea.costo, linea.costoValor});
        if (linea.valorizar) costos.push_back({linea.suministro, linea.costo});
    }
    // En el orden de la grilla: la última línea marcada de un suministro deja su costo.
    GuardarCostosSeleccion(bd, costos);

    if (EtapaActual == 6) RegistrarEtapa(7);
    if (EtapaActual == 9) RegistrarEtapa(10);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    etapa.Confirmar();
    return true;
}
