#include "setup/EliminacionAlmacen.h"

#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/BorradoSeguro.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Conteos.h"
#include "shared/DatosIngreso.h"
#include "shared/EtapaVigente.h"
#include "shared/Modificaciones.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/Servicios.h"

#include <iterator>

namespace {

constexpr const char* kArchivoTrabajo = "bdQumaTem.mdb";

// En este orden; la fila 0 de encabezados y lotes es la que usan los movimientos sin documento.
constexpr const char* kBorrados[] = {
    "DELETE FROM TblMovimiento",
    "DELETE FROM TblEntradas WHERE EntId > 0",
    "DELETE FROM TblPositivos WHERE PosId > 0",
    "DELETE FROM TblNegativos WHERE NegId > 0",
    "DELETE FROM TblSalidas WHERE SalId > 0",
    "DELETE FROM TblLotes WHERE LotId > 0",
};

// Copia de respaldo, compactación, los borrados, el registro y la compactación final.
constexpr int kPasos = 3 + int(std::size(kBorrados)) + 1;

bool Compactar() { return CompactarBaseDatos(RutaBaseDatos(), RutaPrograma(kArchivoTrabajo)); }

}  // namespace

bool ExisteIMMAGestion(int gestion)
{
    return ExisteRegistro(
        "SELECT a.IMMANro AS Nro FROM TblIMMAs AS a, TblGestion AS b "
        "WHERE a.GesId = b.GesId AND b.GesNro = ? LIMIT 1",
        {gestion}, true);
}

int ContarMovimientosAlmacen() { return ConsultarNro("SELECT count(*) AS Nro FROM TblMovimiento AS a"); }

void CargarPeriodoMovimientos()
{
    CargarFechasRango("SELECT min(a.MovFch) AS Ini, max(a.MovFch) AS Fin FROM TblMovimiento AS a");
}

ResultadoEliminacion EliminarRegistrosAlmacen()
{
    // Otra sesión pudo cambiar la etapa mientras el usuario respondía: nada cambia, ni la
    // copia de respaldo.
    AbrirBaseDatos();
    ExigirEtapaVigente(ConexionActual());
    ProgresoEnCurso progreso(QStringLiteral("Eliminando Almacén..."), kPasos);
    // Sin la copia de respaldo al día no se borra: es la vuelta atrás más cercana.
    if (!ActualizarRespaldo()) return ResultadoEliminacion::NoEliminado;
    progreso.Avanzar();
    if (!Compactar()) return ResultadoEliminacion::NoEliminado;
    progreso.Avanzar();

    AbrirBaseDatos();
    {
        BaseDatos& bd = ConexionActual();
        // Los borrados recorren cada página una vez: con la cache del tamaño de la base, la
        // memoria del proceso crecería con el archivo sin ganar nada.
        const CacheMientras cache(bd, kCacheTrabajoKiB);
        const SinBorradoSeguro rapido(bd);
        // Sin los disparadores de los saldos recordados, el libro entero se vacía de una vez.
        OlvidarSaldosRecordados(bd);
        Transaccion transaccion(bd);
        for (const char* borrado : kBorrados) {
            bd.Ejecutar(borrado);
            progreso.Avanzar();
        }
        RegistrarModificacion(SiguienteModificacion(), QStringLiteral("Manejo de Información"),
                              QStringLiteral("Eliminación"), 0);
        GuardarUltimoIngreso();
        transaccion.Confirmar();
    }
    progreso.Avanzar();
    // Lo borrado ya está confirmado: una compactación fallida sólo deja la base más grande.
    const bool compactada = Compactar();
    progreso.Avanzar();
    return compactada ? ResultadoEliminacion::Eliminado : ResultadoEliminacion::EliminadoSinCompactar;
}
