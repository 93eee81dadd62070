/*
 * Appends rows to the stock ledger and wraps the saving of a warehouse document in one
 * transaction. GuardarDocumentoAlmacen runs the checks and then the caller's writing step, which
 * can use an EscritorLibro to add rows. The writer numbers the rows itself and carries each
 * supply's running balance from one line to the next, so rows must be written in ledger order.
 */
#include "warehouse/Libro.h"

#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Guardas.h"
#include "shared/Saldos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

namespace {

const char* const kUltimoMovimiento = "SELECT ifnull(max(a.MovId), 0) AS Id FROM TblMovimiento AS a";
const char* const kAgregarFila =
    "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
    "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)";

// The enum value is used as an index, so its order must match both column groups of kAgregarFila:
// EntId, PosId, SalId, NegId and MovEnt, MovPos, MovSal, MovNeg.
int Posicion(DocumentoLibro clase) { return static_cast<int>(clase); }

bool Resta(DocumentoLibro clase) { return clase == DocumentoLibro::Salida || clase == DocumentoLibro::Negativo; }

QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

QString MensajeYaGuardado(int numero)
{
    return QStringLiteral(
               "¡El registro Nº %1 ya fue guardado!\n\nNo podrá guardar este registro, posiblemente esta "
               "utilizando múltiples sistemas abiertos que podrían generar datos duplicados.\n"
               "Por favor cancele la ventana y vuelva a intentarlo.")
        .arg(numero);
}

}  // namespace

// The highest MovId is read once, here. A second writer must be created after the first has
// written its rows, or both would hand out the same keys.
EscritorLibro::EscritorLibro(BaseDatos& bd, const CabeceraLibro& cabecera)
    : bd_(bd),
      cabecera_(cabecera),
      ultimo_(bd.Valor(kUltimoMovimiento).toInt()),
      recordados_(bd)
{}

qint64 EscritorLibro::Saldo(int suministro)
{
    auto encontrado = saldos_.find(suministro);
    // Only the first request for a supply goes to recordados_; later ones see the balance left by
    // Escribir.
    if (encontrado == saldos_.end()) encontrado = saldos_.insert(suministro, recordados_.Saldo(suministro));
    return encontrado.value();
}

void EscritorLibro::CambiarFuente(int fuente, int programa)
{
    cabecera_.fuente = fuente;
    cabecera_.programa = programa;
}

int EscritorLibro::Escribir(const LineaLibro& linea)
{
    // With a balance of 10, a Salida of 4 leaves 6; an Entrada of 4 leaves 14.
    const qint64 saldo = Saldo(linea.suministro) + (Resta(cabecera_.clase) ? -linea.cantidad : linea.cantidad);
    QVariantList claves{0, 0, 0, 0};
    QVariantList cantidades{0, 0, 0, 0};
    claves[Posicion(cabecera_.clase)] = cabecera_.numero;
    cantidades[Posicion(cabecera_.clase)] = linea.cantidad;
    ++ultimo_;
    QVariantList valores{ultimo_, cabecera_.movimiento, linea.suministro, cabecera_.fuente, cabecera_.programa};
    valores << claves << cantidades;
    // MovCos keeps the line's own cost, while MovVal prices the whole new balance at costoValor: 6
    // units at 2.5 give 15.
    valores << saldo << ConPunto(linea.costo) << ValorSaldo(saldo, linea.costoValor) << linea.lote << cabecera_.fecha
            << cabecera_.usuario;
    bd_.Ejecutar(kAgregarFila, valores);
    saldos_[linea.suministro] = saldo;
    return ultimo_;
}

QString ValorSaldo(qint64 saldo, const QString& costo)
{
    // Redondeado a 10 decimales: 3 × 1.1 se escribe "3.3", no con el error del binario.
    return TextoNumero(RedondearDecimales(double(saldo) * ValorTexto(ConPunto(costo)), 10));
}

void ExigirFechaDocumento(BaseDatos& bd, const QDate& fecha)
{
    // An invalid date has year 0, so it is refused here too.
    if (fecha.year() != GestionActual)
        Rechazar(IconoMensaje::Exclamacion,
                 QStringLiteral("La fecha no puede estar fuera de la gestión %1.").arg(GestionActual));
    ExigirFechaMovimiento(bd, fecha);
    ExigirMesAbierto(bd, fecha);
}

bool GuardarDocumentoAlmacen(const QDate& fecha, const std::function<void()>& exigirNumeroLibre,
                             const std::function<void(BaseDatos&)>& escribir)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    GuardaEtapa etapa;
    // Lo que la ventana ya miró se mira otra vez con la base tomada: otra copia del
    // programa pudo escribir entre tanto.
    ExigirFechaDocumento(bd, fecha);
    exigirNumeroLibre();
    escribir(bd);
    if (EtapaActual == 6) RegistrarEtapa(7);
    if (EtapaActual == 9) RegistrarEtapa(10);
    GuardarUltimoIngreso();
    // The database commits before the stage guard, so a failed commit still leaves the guard
    // unconfirmed.
    transaccion.Confirmar();
    etapa.Confirmar();
    return true;
}

void ExigirNumeroLibre(BaseDatos& bd, const char* consulta, int numero)
{
    // Any value returned by the query means the number is taken.
    if (bd.Valor(consulta, {numero}).isValid()) Rechazar(IconoMensaje::Critico, MensajeYaGuardado(numero));
}
