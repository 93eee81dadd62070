// El saldo corrido (MovSdo) que escribe un guardado del almacén sigue siendo la suma de todo
// el libro del suministro cuando la conexión ya lo recordaba de un guardado anterior y entre
// ambos el libro cambió por otro camino.
#include "ApoyoFrmAdmEli.h"

#include "admin/Eliminaciones.h"
#include "admin/Herramientas.h"
#include "database/Filas.h"
#include "database/RepararLotesNegativos.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/Entradas.h"
#include "warehouse/Libro.h"

#include <QDateTime>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

class SaldoRecordadoPrueba : public EliminacionPrueba {
protected:
    SaldoRecordadoPrueba()
    {
        LibroConDocumentos();
        // Abril se abre con el IMMA de marzo.
        EscribirBase(Base(), "INSERT INTO TblIMMAs (IMMAId, IMMANro, GesId) VALUES (3, 3, 1)");
        FijarAhora(QDateTime(QDate(2026, 4, 10), QTime(9, 0)));
        EtapaActual = 9;
        UsuarioActual = 1;
    }
    ~SaldoRecordadoPrueba() override { FijarAhora({}); }

    // Guarda una entrada de una línea y devuelve el MovSdo de su fila.
    static int GuardarUna(int suministro, int cantidad)
    {
        BaseDatos& bd = ConexionActual();
        const int numero = NumeroEntradaSiguiente();
        const DatosEntrada entrada{.numero = numero,
                                   .proveedor = 0,
                                   .representante = 0,
                                   .documento = QStringLiteral("F-%1").arg(numero),
                                   .fuente = 1,
                                   .programa = 0,
                                   .fecha = QDate(2026, 4, 10),
                                   .observacion = {},
                                   .lineas = {{.suministro = suministro,
                                               .lote = QStringLiteral("R-%1").arg(numero),
                                               .generico = QStringLiteral("SI"),
                                               .nacional = QStringLiteral("NO"),
                                               .vencimiento = QDate(2028, 1, 31),
                                               .cantidad = cantidad,
                                               .costo = QStringLiteral("1.00"),
                                               .valorizar = false,
                                               .costoValor = QStringLiteral("1.00")}}};
        EXPECT_TRUE(GuardarEntrada(entrada));
        return bd.Valor("SELECT MovSdo FROM TblMovimiento WHERE EntId = ?", {numero}).toInt();
    }
    // La suma del libro del suministro, leída de nuevo.
    static int Suma(int suministro)
    {
        return ConexionActual()
            .Valor("SELECT sum(MovEnt + MovPos - MovSal - MovNeg) FROM TblMovimiento WHERE SelId = ?", {suministro})
            .toInt();
    }
};

struct CaminoLibro {
    const char* nombre;
    std::function<void()> cambiar;
    int suministro;              // el que se guarda antes y después del cambio
    std::optional<int> antes{};  // su saldo justo antes del segundo guardado, si se sabe
};

void PrintTo(const CaminoLibro& camino, std::ostream* salida) { *salida << camino.nombre; }

class SaldoRecordadoTrasCamino : public SaldoRecordadoPrueba, public ::testing::WithParamInterface<CaminoLibro> {};

TEST_P(SaldoRecordadoTrasCamino, ElGuardadoSiguienteEscribeLaSumaDelLibro)
{
    const CaminoLibro& camino = GetParam();
    // El primer guardado deja recordado el saldo del suministro en la conexión.
    const int primero = GuardarUna(camino.suministro, 5);
    EXPECT_EQ(primero, Suma(camino.suministro));

    camino.cambiar();
    const int antes = Suma(camino.suministro);
    if (camino.antes) {
        ASSERT_EQ(antes, *camino.antes);
    }

    EXPECT_EQ(GuardarUna(camino.suministro, 7), antes + 7);
    EXPECT_EQ(Suma(camino.suministro), antes + 7);
}

// El libro del fixture: el suministro 1 suma 100 (inventario 100 + entrada 50 − distribución
// 50) y el 2 suma 23; el primer guardado suma 5 a uno de ellos.
INSTANTIATE_TEST_SUITE_P(
    Caminos, SaldoRecordadoTrasCamino,
    ::testing::Values(
        CaminoLibro{.nombre = "SinCambios", .cambiar = [] {}, .suministro = 1, .antes = 105},
        // La eliminación de un documento más viejo que la última fila del suministro.
        CaminoLibro{.nombre = "EliminarDocumentoAnterior",
                    .cambiar =
                        [] {
                            // Sólo el documento más nuevo se elimina: primero la entrada recién
                            // guardada, después el ajuste negativo 1, más viejo que ella.
                            ASSERT_EQ(EliminarMovimiento({.entrada = NumeroEntradaSiguiente() - 1}), QString());
                            ASSERT_EQ(EliminarMovimiento({.negativo = 1}), QString());
                        },
                    .suministro = 2,
                    .antes = 25},
        CaminoLibro{.nombre = "FilaConFechaAnterior",
                    .cambiar =
                        [] {
                            Transaccion transaccion(ConexionActual());
                            InsertarFila(ConexionActual(), "TblMovimiento",
                                         {{"MovId", 900},
                                          {"MvsId", 41},
                                          {"SelId", 1},
                                          {"FinId", 1},
                                          {"PrgId", 0},
                                          {"EntId", 0},
                                          {"PosId", 0},
                                          {"SalId", 0},
                                          {"NegId", 1},
                                          {"MovEnt", 0},
                                          {"MovPos", 0},
                                          {"MovSal", 0},
                                          {"MovNeg", 4},
                                          {"MovSdo", 0},
                                          {"LotId", 1},
                                          {"MovFch", "2026-01-05"},
                                          {"UsuId", 1}});
                            transaccion.Confirmar();
                        },
                    .suministro = 1,
                    .antes = 101},
        // Una fila nueva toma el rowid de la última que se quitó: no cuenta como ya sumada.
        CaminoLibro{.nombre = "QuitarUltimaYAgregarOtra",
                    .cambiar =
                        [] {
                            ASSERT_EQ(EliminarMovimiento({.entrada = NumeroEntradaSiguiente() - 1}), QString());
                            EscribirBase(ConexionActual(),
                                         "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, "
                                         "SalId, "
                                         "NegId, MovEnt, MovPos, MovSal, MovNeg, MovSdo, LotId, MovFch, UsuId) VALUES "
                                         "(902, 10, 1, 1, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 1, '2026-04-10', 1)");
                        },
                    .suministro = 1,
                    .antes = 109},
        // Lo agregado después del último guardado y quitado antes del siguiente no resta.
        CaminoLibro{.nombre = "FilaAgregadaYQuitada",
                    .cambiar =
                        [] {
                            BaseDatos& bd = ConexionActual();
                            EscribirBase(bd,
                                         "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, "
                                         "SalId, "
                                         "NegId, MovEnt, MovPos, MovSal, MovNeg, MovSdo, LotId, MovFch, UsuId) VALUES "
                                         "(903, 10, 1, 1, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 1, '2026-04-10', 1)");
                            EscribirBase(bd, "DELETE FROM TblMovimiento WHERE MovId = 903");
                        },
                    .suministro = 1,
                    .antes = 105},
        CaminoLibro{.nombre = "TransferirSuministro",
                    .cambiar = [] { ASSERT_EQ(TransferirMovimientosSuministro(2, 3), QString()); },
                    .suministro = 2,
                    .antes = 0},
        CaminoLibro{.nombre = "RepararLoteNegativo",
                    .cambiar =
                        [] {
                            // Una distribución deja el lote 1 en −20; la reparación lo lleva a 0
                            // con un ajuste positivo y saca lo mismo de otro lote del suministro.
                            BaseDatos& bd = ConexionActual();
                            Transaccion transaccion(bd);
                            InsertarFila(bd, "TblMovimiento",
                                         {{"MovId", 901},
                                          {"MvsId", 30},
                                          {"SelId", 1},
                                          {"FinId", 1},
                                          {"PrgId", 0},
                                          {"EntId", 0},
                                          {"PosId", 0},
                                          {"SalId", 1},
                                          {"NegId", 0},
                                          {"MovEnt", 0},
                                          {"MovPos", 0},
                                          {"MovSal", 120},
                                          {"MovNeg", 0},
                                          {"MovSdo", 0},
                                          {"LotId", 1},
                                          {"MovFch", "2026-04-10"},
                                          {"UsuId", 1}});
                            transaccion.Confirmar();
                            std::vector<LoteNegativo> lotes = CargarLotesNegativos(bd);
                            ASSERT_FALSE(lotes.empty());
                            CorregirLotesNegativos(bd, lotes, 1);
                        },
                    .suministro = 1},
        CaminoLibro{.nombre = "GuardadoDeshecho",
                    .cambiar =
                        [] {
                            BaseDatos& bd = ConexionActual();
                            Transaccion transaccion(bd);
                            EscritorLibro libro(bd, {.clase = DocumentoLibro::Entrada,
                                                     .numero = 800,
                                                     .movimiento = 10,
                                                     .fuente = 1,
                                                     .programa = 0,
                                                     .fecha = QDate(2026, 4, 10),
                                                     .usuario = 1});
                            libro.Escribir(
                                {.suministro = 1, .lote = 1, .cantidad = 40, .costo = "1", .costoValor = "1"});
                            // Sin confirmar: la transacción se deshace con lo recordado en ella.
                        },
                    .suministro = 1,
                    .antes = 105},
        CaminoLibro{.nombre = "OtraConexionConfirma",
                    .cambiar =
                        [] {
                            const QString ruta = ConexionActual().Ruta();
                            const auto otra = BaseDatos::Abrir(ruta, ConexionActual().Clave());
                            otra->Ejecutar("DELETE FROM TblMovimiento WHERE SalId = 1 AND SelId = 1");
                        },
                    .suministro = 1,
                    .antes = 155}),
    [](const ::testing::TestParamInfo<CaminoLibro>& info) { return std::string(info.param.nombre); });

}  // namespace
