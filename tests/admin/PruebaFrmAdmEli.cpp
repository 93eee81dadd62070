#include "ApoyoFrmAdmEli.h"

#include "admin/Eliminaciones.h"
#include "database/Filas.h"
#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/AlPedirClave.h"
#include "support/ArchivosHostiles.h"

#include <QApplication>
#include <QTest>

namespace {

const QString kEliMovHecho = "El movimiento se eliminó correctamente.";
const QString kEliMovIntermedio = "No se puede eliminar movimientos intermendios.";
const QString kEliMovAbril = "Antes de eliminar el movimiento debe eliminar el (IMMA) de abril.";

// Lo que queda del documento en el libro y en su encabezado.
QString RestoDocumento(BaseDatos& bd, const char* columna, const char* cabecera, int id)
{
    const auto contar = [&](const std::string& tabla) {
        return bd.Valor("SELECT count(*) FROM " + tabla + " WHERE " + columna + " = ?", {id}).toString();
    };
    return contar("TblMovimiento") + '/' + contar(cabecera);
}

}  // namespace

TEST_F(EliminacionPrueba, LosDosModosSeAbrenDesdeElMenuSoloEnLasEtapasDeSuPerfil)
{
    struct Caso {
        int etapa;
        bool movimientos;
        bool archivos;
    };
    for (const Caso& caso : {Caso{6, false, false}, Caso{8, true, false}, Caso{9, true, true}, Caso{12, false, false},
                             Caso{13, true, true}}) {
        Etapa(caso.etapa);
        EXPECT_EQ(AbrirEliminaciones("AdmEliMov"), caso.movimientos) << caso.etapa;
        if (eli) {
            EXPECT_EQ(eli->windowTitle(), "Administración > Eliminaciones > Movimiento de Suministros");
            Clic(BotonEli("CmdCancelar"));
            Descargar();
        }
        EXPECT_EQ(AbrirEliminaciones("AdmEliArc"), caso.archivos) << caso.etapa;
        if (eli) {
            EXPECT_EQ(eli->windowTitle(), "Administración > Eliminaciones > Archivos de Consolidación (AC)");
            EXPECT_FALSE(BotonEli("CmdEliminar")->isEnabled());
            EXPECT_TRUE(BotonEli("CmdNuevo")->isEnabled());
            EXPECT_EQ(Lista()->Filas(), 0);
            Clic(BotonEli("CmdCancelar"));
            Descargar();
        }
        EXPECT_TRUE(servicios.Textos().isEmpty());
    }
}

TEST_F(EliminacionPrueba, LaListaEsUnaFilaPorDocumentoYCancelarLaVaciaAntesDeCerrar)
{
    LibroConDocumentos();
    ASSERT_TRUE(AbrirEliminaciones("AdmEliMov"));
    // Sin contraseña la ventana sigue vacía.
    {
        AlPedirClave cancelada(QString{});
        Clic(BotonEli("CmdNuevo"));
        EXPECT_TRUE(cancelada.Atendida());
        EXPECT_EQ(Lista()->Filas(), 0);
    }
    NuevoConClave();
    ASSERT_EQ(Lista()->Filas(), 5);
    EXPECT_EQ(FilaVisible(1), "01/04/2026|Salidas|Ajuste Negativo|Vencimiento|VEN|TGN MAL|1");
    EXPECT_EQ(FilaVisible(2), "20/03/2026|Salidas|Distribución|Distribución|DIS|TGN MAL|1");
    EXPECT_EQ(FilaVisible(3), "05/03/2026|Entradas|Ajuste Positivo|Donación|DON|TGN MAL|AP-7");
    EXPECT_EQ(FilaVisible(4), "10/02/2026|Entradas|Entrada|Entrada|ENT|TGN MAL|F-100");
    EXPECT_EQ(Lista()->Texto(4, 0), "1");
    EXPECT_TRUE(BotonEli("CmdEliminar")->isEnabled());
    EXPECT_FALSE(BotonEli("CmdNuevo")->isEnabled());

    Clic(BotonEli("CmdCancelar"));
    EXPECT_EQ(Lista()->Filas(), 0);
    EXPECT_FALSE(Lista()->isEnabled());
    EXPECT_FALSE(BotonEli("CmdEliminar")->isEnabled());
    EXPECT_TRUE(BotonEli("CmdNuevo")->isEnabled());
    EXPECT_TRUE(servicios.Textos().isEmpty());
    Clic(BotonEli("CmdCancelar"));
    Descargar();
    EXPECT_EQ(eli, nullptr);
}

TEST_F(EliminacionPrueba, CadaClaseDeDocumentoSaleConSuLibroYSuEncabezadoDelMasNuevoAlMasViejo)
{
    LibroConDocumentos();
    ASSERT_TRUE(AbrirEliminaciones("AdmEliMov"));
    NuevoConClave();
    struct Caso {
        const char* columna;
        const char* cabecera;
        int id;
        QString pregunta;
        QString seguro;
        const char* lotes;  // LotId y LotAct después
    };
    const Caso casos[] = {
        {"NegId", "TblNegativos", 1,
         "¿Desea eliminar el Nº Doc. (1) de: Ajuste Negativo por Vencimiento de fecha 01/04/2026?",
         "¿Esta totalmente seguro que desea eliminar el Nº Doc. (1)?", "1 1|2 0|3 1"},
        // La distribución devuelve todo el lote 2: vuelve a estar activo.
        {"SalId", "TblSalidas", 1,
         "¿Desea eliminar el Nº Doc. (1) de: Distribución por Distribución de fecha 20/03/2026?",
         "¿Esta totalmente seguro que desea eliminar el Nº Doc. (1)?", "1 1|2 1|3 1"},
        {"PosId", "TblPositivos", 2,
         "¿Desea eliminar el Nº Doc. (AP-7) de: Ajuste Positivo por Donación de fecha 05/03/2026?",
         "¿Esta totalmente seguro que desea eliminar el Nº Doc. (AP-7)?", "1 1|2 1|3 1"},
        // Los lotes que creó la entrada quedan.
        {"EntId", "TblEntradas", 1, "¿Desea eliminar el Nº Doc. (F-100) de: Entrada por Entrada de fecha 10/02/2026?",
         "¿Esta totalmente seguro que desea eliminar el Nº Doc. (F-100)?", "1 1|2 1|3 1"},
    };
    int filas = 5;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cabecera);
        ASSERT_NE(RestoDocumento(Base(), caso.columna, caso.cabecera, caso.id), "0/0");
        servicios.Limpiar();
        SuprimirFila(1, {true, true});
        EXPECT_EQ(servicios.Textos(), QStringList({caso.pregunta, caso.seguro, kEliMovHecho}));
        EXPECT_EQ(RestoDocumento(Base(), caso.columna, caso.cabecera, caso.id), "0/0");
        EXPECT_EQ(Leer("SELECT LotId, LotAct FROM TblLotes WHERE LotId > 0 ORDER BY LotId").join('|'), caso.lotes);
        EXPECT_EQ(Lista()->Filas(), --filas);
    }
    // Queda el inventario inicial, que nunca se lista.
    EXPECT_EQ(Leer("SELECT MovId FROM TblMovimiento"), QStringList({"1"}));
    EXPECT_EQ(Leer("SELECT PosId FROM TblPositivos ORDER BY PosId"), QStringList({"0", "1"}));
    const QString hoy = FechaIso(Hoy());
    EXPECT_EQ(Leer("SELECT ModNom, ModTip, ModNro, date(ModFch), UsuId FROM TblModificaciones ORDER BY ModId"),
              QStringList({"Ajustes Negativos Eliminación 1 " + hoy + " 1", "Distribución Eliminación 1 " + hoy + " 1",
                           "Ajustes Positivos Eliminación 2 " + hoy + " 1", "Entradas Eliminación 1 " + hoy + " 1"}));
    EXPECT_EQ(Leer("SELECT date(AdmUlt) FROM TblAdministrativos"), QStringList({hoy}));
    // Sin documentos, "&Cancelar" espera amarillo y con el foco.
    EXPECT_TRUE(BotonEli("CmdCancelar")->hasFocus());
    EXPECT_EQ(ColorFondo(BotonEli("CmdCancelar")), kColorAmarillo);
    servicios.Limpiar();
    Clic(BotonEli("CmdEliminar"));
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay movimientos para eliminar."}));

    // La lista de modificaciones muestra las eliminaciones.
    Clic(BotonEli("CmdCancelar"));
    Clic(BotonEli("CmdCancelar"));
    Descargar();
    ASSERT_TRUE(AbrirVentanaOpcion("AdmRepMod"));
    QWidget* lista = mdi->findChild<QWidget*>("FrmAdmRep");
    ASSERT_NE(lista, nullptr);
    Clic(lista->findChild<QPushButton*>("CmdNuevo"));
    auto* registro = lista->findChild<Grilla*>("VfxRep");
    ASSERT_NE(registro, nullptr);
    ASSERT_EQ(registro->Filas(), 5);
    QStringList areas;
    for (int fila = 1; fila < registro->Filas(); ++fila) areas << registro->Texto(fila, 1);
    EXPECT_TRUE(areas.contains("Distribución"));
    EXPECT_TRUE(areas.contains("Entradas"));
}

TEST_F(EliminacionPrueba, LaFilaDosYUnNoEnCualquierPreguntaNoEliminanNada)
{
    LibroConDocumentos();
    ASSERT_TRUE(AbrirEliminaciones("AdmEliMov"));
    NuevoConClave();
    const QStringList antes = HuellaTablas(Base());

    SuprimirFila(2);
    EXPECT_EQ(servicios.Textos(), QStringList({kEliMovIntermedio}));
    const auto responder = [this](std::initializer_list<bool> respuestas) {
        servicios.Limpiar();
        SuprimirFila(1, respuestas);
        EXPECT_EQ(servicios.Textos().size(), qsizetype(respuestas.size()));
        EXPECT_EQ(Lista()->ColorSeleccion(), kColorGrisClaro);
        EXPECT_TRUE(Lista()->hasFocus());
    };
    responder({false});
    responder({true, false});
    EXPECT_EQ(HuellaTablas(Base()), antes);
    EXPECT_EQ(Lista()->Filas(), 5);
}

TEST_F(EliminacionPrueba, ElIMMADelMesLoDetieneHastaQueSeElimina)
{
    LibroConDocumentos();
    // El de abril de otra gestión no cuenta.
    EscribirGuionBase(
        Base(),
        "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesAct) VALUES (2, 2025, '0', '2025-01-02', 0);"
        "INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (1, 4, 'abril', 2), (2, 4, 'abril', 1);");
    ASSERT_TRUE(AbrirEliminaciones("AdmEliMov"));
    NuevoConClave();
    const QStringList antes = HuellaTablas(Base());
    SuprimirFila(1, {});
    EXPECT_EQ(servicios.Textos(), QStringList({kEliMovAbril}));
    EXPECT_EQ(Lista()->ColorSeleccion(), kColorGrisClaro);
    EXPECT_EQ(HuellaTablas(Base()), antes);

    EscribirBase(Base(), "DELETE FROM TblIMMAs WHERE IMMAId = 2");
    servicios.Limpiar();
    SuprimirFila(1, {true, true});
    EXPECT_EQ(servicios.UltimoTexto(), kEliMovHecho);
    EXPECT_EQ(Leer("SELECT count(*) FROM TblMovimiento WHERE NegId = 1"), QStringList({"0"}));
}

TEST_F(EliminacionPrueba, UnIMMAGuardadoMientrasPreguntaLaDetieneDentroDeLaTransaccion)
{
    LibroConDocumentos();
    ASSERT_TRUE(AbrirEliminaciones("AdmEliMov"));
    NuevoConClave();
    const QStringList antes = HuellaTablas(Base());
    servicios.AlPreguntar([] {
        EscribirBase(ConexionActual(),
                     "INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) SELECT 1, 4, 'abril', 1 "
                     "WHERE NOT EXISTS (SELECT 1 FROM TblIMMAs)");
    });
    SuprimirFila(1, {true, true});
    servicios.AlPreguntar({});
    EXPECT_EQ(servicios.UltimoTexto(), kEliMovAbril);
    EscribirBase(Base(), "DELETE FROM TblIMMAs");
    EXPECT_EQ(HuellaTablas(Base()), antes);
    EXPECT_EQ(Lista()->Filas(), 5);
}

TEST_F(EliminacionPrueba, UnFalloAMitadDeLaEliminacionDejaTodoComoEstaba)
{
    LibroConDocumentos();
    ASSERT_TRUE(AbrirEliminaciones("AdmEliMov"));
    NuevoConClave();
    const QStringList antes = HuellaTablas(Base());
    EscribirGuionBase(Base(),
                      "CREATE TEMP TRIGGER FallaEliminacionMovimiento BEFORE INSERT ON TblModificaciones BEGIN SELECT "
                      "RAISE(ABORT, "
                      "'falla'); END;");
    SuprimirFila(1, {true, true});
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EscribirGuionBase(Base(), "DROP TRIGGER FallaEliminacionMovimiento;");
    EXPECT_EQ(HuellaTablas(Base()), antes);
    EXPECT_TRUE(eli->isEnabled());
    EXPECT_EQ(Lista()->ColorSeleccion(), kColorGrisClaro);
}

TEST_F(EliminacionPrueba, UnDocumentoSinEncabezadoSeListaSinNumeroYSeElimina)
{
    LibroConDocumentos();
    Transaccion transaccion(Base());
    for (const auto& [movimiento, suministro, fuente, programa, lote] :
         {std::tuple{8, 2, 2, 7, 3}, std::tuple{9, 1, 1, 0, 1}})
        InsertarFila(Base(), "TblMovimiento",
                     {{"MovId", movimiento},
                      {"MvsId", 30},
                      {"SelId", suministro},
                      {"FinId", fuente},
                      {"PrgId", programa},
                      {"EntId", 0},
                      {"PosId", 0},
                      {"SalId", 5},
                      {"NegId", 0},
                      {"MovSal", 1},
                      {"LotId", lote},
                      {"MovFch", "2026-04-02"}});
    transaccion.Confirmar();
    AbrirBaseDatos();
    const std::vector<DocumentoEliminable> lista = ListarMovimientos();
    ASSERT_EQ(lista.size(), 5u);
    EXPECT_TRUE(lista[0].clave == (ClaveDocumentoAlmacen{.salida = 5}));
    EXPECT_EQ(lista[0].numero, "");
    EXPECT_EQ(lista[0].fuente, "SUMI ");
    // Otro documento que el primero no se elimina.
    EXPECT_EQ(EliminarMovimiento({.negativo = 1}), kEliMovIntermedio);
    EXPECT_EQ(EliminarMovimiento({.salida = 5}), "");
    EXPECT_EQ(Leer("SELECT count(*) FROM TblMovimiento WHERE SalId = 5"), QStringList({"0"}));
    EXPECT_EQ(Leer("SELECT ModNom, ModNro FROM TblModificaciones"), QStringList({"Distribución 5"}));
}
