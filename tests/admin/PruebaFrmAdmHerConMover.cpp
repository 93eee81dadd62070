/*
 * Checks moving the data of one health program to another, from refused choices to the finished
 * move. Elegir unlocks the window and sets origin and destination; the tests then queue a Back Up
 * path and yes/no answers and press CmdMover. The tool goes through its checks, four questions,
 * the file dialog and the Back Up, then asks whether to go on before writing. Tests that stop
 * along the way compare table fingerprints to show that the database did not change.
 */
#include "ApoyoFrmAdmHerCon.h"

#include "database/Respaldos.h"
#include "shared/ValoresIngreso.h"
#include "support/ArchivosHostiles.h"

#include <QFile>
#include <QFileInfo>

// Mover los datos de un programa de salud a otro: las comprobaciones con sus notas, las
// preguntas, el Back Up obligatorio y el cambio en una sola transacción.

namespace {

// The two notes belong to different refusals: TBC, taken as it stands, gets the one about removing
// the program, and MAL with a zero balance gets the one about inactivating it. The double spaces
// count in the comparison.
const QString kNotaQuitarMov =
    QStringLiteral("Si  desea quitar este programa de salud debe ir a: Selección > Programas de Salud.");
const QString kNotaInactivarMov = QStringLiteral(
    "Si  desea inactivar este programa de salud debe ir a: Administración > Modificaciones  > Programas de Salud.");

}  // namespace

// Starts each test with the window open but still locked, and gives it a fixed institution code
// and Back Up path.
class HerramientasMover : public HerramientasPrueba {
protected:
    HerramientasMover()
    {
        CodigoInstitucion = QStringLiteral("0101");
        // EXPECT is used because the ASSERT macros return from the function on failure, which a
        // constructor does not allow.
        EXPECT_TRUE(AbrirHerramientas());
    }

    // The order matters: the lists are empty until the window is unlocked, and the destination
    // list is enabled by choosing an origin.
    void Elegir(const QString& origen, const QString& destino)
    {
        NuevoConClave();
        ElegirEn("CboPro", origen);
        ElegirEn("CboPrd", destino);
    }

    QString Respaldo() const { return Ruta(QStringLiteral("AntesMover.qum")); }
};

// Each round prepares the data, expects one refusal, and then undoes any of the preparations with
// the same two updates, so the cases do not depend on each other.
TEST_F(HerramientasMover, CadaComprobacionRechazaConSuMensajeSinEscribirNada)
{
    struct Caso {
        const char* preparar;
        QString origen;
        QString destino;
        QString mensaje;
    };
    // SELECT 1 stands for a case that needs no preparation. In the second case the output of row 3
    // goes from 10 to 70, 60 more, which uses up what MAL had left.
    const Caso casos[] = {
        {"SELECT 1", "TBC", "VIH",
         QStringLiteral("El programa de salud (TBC) no tiene información que pueda ser movida.\n\nNOTA:\n") +
             kNotaQuitarMov},
        // Lo que entró a MAL salió todo: su saldo es 0.
        {"UPDATE TblMovimiento SET MovSal = 70 WHERE MovId = 3", "MAL", "TBC",
         QStringLiteral("El programa de salud (MAL) no tiene información que pueda ser movida.\n\nNOTA:\n") +
             kNotaInactivarMov},
        // VIH suma 0 en el libro pero tiene un IMMAP: quedarían dos por mes.
        {"SELECT 1", "MAL", "VIH",
         QStringLiteral("El programa de salud (VIH) ya tiene información.\n\nNOTA:\nSi  desea mover información a este "
                        "programa de salud debe realizarlo mediante el uso de Ajustes Positivos y Negativos.")},
        {"UPDATE TblProgramas SET PrgSgs = 'MAL' WHERE PrgId = 101", "MAL", "MAL",
         QStringLiteral("El programa de salud de ORIGEN no puede ser igual al programa de salud de DESTINO.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje.toStdString());
        EscribirBase(Base(), caso.preparar);
        const QStringList antes = HuellaTablas(Base());
        Elegir(caso.origen, caso.destino);
        // Both programs now carry the same short name, so a choice by text cannot tell them apart
        // and the second is taken by position.
        if (caso.origen == caso.destino) Lista("CboPrd")->setCurrentIndex(1);  // el otro "MAL"
        servicios.Limpiar();
        ClicResponder("CmdMover", {});
        // A single message means that the check refused before any question was asked.
        EXPECT_EQ(servicios.Textos(), QStringList({caso.mensaje}));
        EXPECT_EQ(HuellaTablas(Base()), antes);
        // One Cancel locks the window again, which the next Elegir needs in order to press
        // CmdNuevo.
        Clic(BotonHer("CmdCancelar"));
        EscribirBase(Base(), "UPDATE TblMovimiento SET MovSal = 10 WHERE MovId = 3");
        EscribirBase(Base(), "UPDATE TblProgramas SET PrgSgs = 'TBC' WHERE PrgId = 101");
    }
}

TEST_F(HerramientasMover, CadaNoYElDialogoCanceladoTerminanSinEscribirNada)
{
    Elegir("MAL", "TBC");
    const QStringList antes = HuellaTablas(Base());
    // The No moves from the first to the fourth question. No dialog title may appear, because the
    // file dialog comes after the fourth Yes.
    for (const auto& respuestas :
         {std::initializer_list<bool>{false}, {true, false}, {true, true, false}, {true, true, true, false}}) {
        ClicResponder("CmdMover", respuestas);
        EXPECT_EQ(servicios.TitulosDialogos(), QStringList());
    }
    servicios.ElegirArchivos({QString()});
    servicios.Limpiar();
    ClicResponder("CmdMover", {true, true, true, true});
    EXPECT_EQ(servicios.TitulosDialogos().size(), 1);
    EXPECT_EQ(servicios.Textos().size(), 4);  // sólo las cuatro preguntas
    // Con el Back Up guardado, "cancelar el movimiento" también termina.
    servicios.ElegirArchivos({Respaldo()});
    // After the four Yes answers and the Back Up, the fifth answer declines to continue and the
    // sixth confirms the cancellation. The Back Up stays on disk although nothing was moved.
    ClicResponder("CmdMover", {true, true, true, true, false, true});
    EXPECT_TRUE(QFileInfo::exists(Respaldo()));
    EXPECT_EQ(HuellaTablas(Base()), antes);
    EXPECT_TRUE(BotonHer("CmdMover")->isEnabled());
    EXPECT_EQ(her->focusWidget(), BotonHer("CmdMover"));
}

// A plain file occupies the name that the path needs as a folder, so the Back Up cannot be written
// there.
TEST_F(HerramientasMover, UnBackUpQueNoSeEscribeNoDejaMover)
{
    Elegir("MAL", "TBC");
    EscribirArchivo(QStringLiteral("archivo"), "no es una carpeta");
    const QStringList antes = HuellaTablas(Base());
    servicios.ElegirArchivos({Ruta(QStringLiteral("archivo/AntesMover.qum"))});
    servicios.Limpiar();
    ClicResponder("CmdMover", {true, true, true, true});
    // All four answers were used, so the tool did reach the Back Up and was not stopped by an
    // earlier check.
    EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    EXPECT_FALSE(servicios.Textos().contains("El Back Up antes de mover información se guardó correctamente."));
    EXPECT_FALSE(servicios.Textos().contains("La información se movió correctamente."));
    EXPECT_EQ(HuellaTablas(Base()), antes);
    EXPECT_TRUE(BotonHer("CmdMover")->isEnabled());
}

// MAL, TBC and VIH are programs 100, 101 and 102. After the move MAL is inactive and gone from the
// list, and the window is ready for another choice.
TEST_F(HerramientasMover, MueveLaFuente2YLosIMMAPInactivaElOrigenYLoRegistra)
{
    Elegir("MAL", "TBC");
    servicios.ElegirArchivos({Respaldo()});
    // No y después No a la cancelación sigue moviendo.
    ClicResponder("CmdMover", {true, true, true, true, false, false});
    EXPECT_EQ(servicios.UltimoTexto(), "La información se movió correctamente.");
    EXPECT_TRUE(servicios.Textos().contains("El Back Up antes de mover información se guardó correctamente."));
    EXPECT_TRUE(QFileInfo::exists(Respaldo()));
    // Rows 1 and 3 end in TBC, while row 2 stays in MAL: not every movement of the origin is
    // carried over. Rows 4 and 5 belong to VIH and are left alone.
    EXPECT_EQ(Leer("SELECT MovId, PrgId FROM TblMovimiento WHERE MovId <= 5 ORDER BY MovId"),
              QStringList({"1 101", "2 100", "3 101", "4 102", "5 102"}));
    EXPECT_EQ(Leer("SELECT IMMAPId, PrgId FROM TblIMMAPs ORDER BY IMMAPId"), QStringList({"1 101", "2 102"}));
    EXPECT_EQ(Leer("SELECT PrgId FROM TblProgramas WHERE PrgAct = 1 ORDER BY PrgId"), QStringList({"101", "102"}));
    EXPECT_EQ(Leer("SELECT ModNom, ModTip, ModNro FROM TblModificaciones"),
              QStringList({"Mover Programa de Salud (MAL) a (TBC) 100"}));
    QStringList programas;
    for (int i = 0; i < Lista("CboPro")->count(); ++i) programas << Lista("CboPro")->itemText(i);
    EXPECT_EQ(programas, QStringList({"TBC", "VIH"}));
    EXPECT_EQ(Lista("CboPro")->currentIndex(), -1);
    EXPECT_FALSE(BotonHer("CmdMover")->isEnabled());
    EXPECT_FALSE(Lista("CboPrd")->isEnabled());

    // Un segundo movimiento pide su propio Back Up: no reemplazar el anterior termina ahí.
    ElegirEn("CboPro", "TBC");
    ElegirEn("CboPrd", "VIH");
    // VIH still has its IMMAP, which would get it refused as a destination; without that row the
    // move gets as far as the Back Up.
    EscribirBase(Base(), "DELETE FROM TblIMMAPs WHERE PrgId = 102");
    const QStringList antes = HuellaTablas(Base());
    servicios.ElegirArchivos({Respaldo()});
    // The path is the one already used, so the fifth question is whether to replace the file.
    ClicResponder("CmdMover", {true, true, true, true, false});
    EXPECT_EQ(HuellaTablas(Base()), antes);
}

TEST_F(HerramientasMover, ElNombrePropuestoLlevaElNivelYElCodigo)
{
    CodigoInstitucion = QStringLiteral("X");
    const PedidoRespaldo pedido(ClaseRespaldo::AntesMoverInformacion, QStringLiteral("A"), QStringLiteral("B"));
    // The same request gives both names, so the level is read when the name is built. Level 1 adds
    // CRU and the code, and level 6 adds SNS without a code.
    NivelConsolidacion = 1;
    EXPECT_EQ(NombreRespaldo(pedido), "AntesMoverInformacion_A-B_CRU-X");
    NivelConsolidacion = 6;
    EXPECT_EQ(NombreRespaldo(pedido), "AntesMoverInformacion_A-B_SNS");
}
