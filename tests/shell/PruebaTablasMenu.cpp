/*
 * Checks the fixed tables behind the menu: the tree of entries, the entries each profile enables,
 * the restrictions by type, and the favourites with their codes and routes. The work is done on
 * sets of entry names: Gobernadas() is the full set ruled by profiles, Etapa(n) the part enabled
 * at a stage, and differences between stages are set subtractions. Exact counts go with the
 * comparisons, so adding or removing an entry means updating them here. The route test also
 * changes the shared source names and resets them at its end.
 */
#include "VentanasPrueba.h"

#include "shared/ValoresCompartidos.h"
#include "shared/ValoresIngreso.h"
#include "shell/ArbolMenu.h"
#include "shell/PerfilesMenu.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

// Las tablas del menú contra lo que el sistema dice de ellas en palabras: cuentas,
// nombres y las diferencias entre perfiles.
namespace {

// A set drops repeated names without notice, so the lists written by hand below are also checked
// by size.
QSet<QString> Conjunto(const QStringList& nombres) { return QSet<QString>(nombres.begin(), nombres.end()); }

QSet<QString> Gobernadas()
{
    // Built from the tree itself, so the profile and restriction tables are measured against the
    // entries that exist.
    QSet<QString> todas;
    for (const EntradaMenu& e : ArbolMenu())
        if (EsEntradaGobernada(e)) todas.insert(QString::fromLatin1(e.nombre));
    return todas;
}

// The underscore keeps the function from hiding the enum Perfil that it takes as a parameter.
const QSet<QString>& Perfil_(Perfil p) { return EntradasHabilitadas(p); }
// The stage must be from 0 to 16: PerfilEtapa gives an empty result outside that range and it is
// dereferenced here directly.
const QSet<QString>& Etapa(int etapa) { return EntradasHabilitadas(*PerfilEtapa(etapa)); }

}  // namespace

TEST(ArbolMenu, TieneSusEntradasCodigosYAtajos)
{
    int codigos = 0, atajos = 0, separadores = 0, ocultas = 0;
    QSet<QString> nombres, vistos;
    for (const EntradaMenu& e : ArbolMenu()) {
        const QString nombre = QString::fromLatin1(e.nombre);
        // Names have to be unique because profiles, restrictions and favourites refer to entries
        // by name alone.
        EXPECT_FALSE(nombres.contains(nombre)) << e.nombre;
        nombres.insert(nombre);
        // An entry without a code holds an empty string, so looking at its first character is
        // enough; the same goes for the shortcut.
        if (*e.codigo) {
            ++codigos;
            EXPECT_FALSE(vistos.contains(e.codigo)) << e.codigo;
            vistos.insert(e.codigo);
            // Compares addresses: the search must return the very entry of the table, not another
            // with the same code.
            EXPECT_EQ(BuscarEntradaCodigo(e.codigo), &e);
        }
        if (*e.atajo) ++atajos;
        if (e.tipo == TipoEntrada::Separador) ++separadores;
        if (e.oculta) ++ocultas;
        // Cada nombre extiende el de su padre.
        const QString padre = PadreEntrada(nombre);
        // Only first level entries lack a parent, and all of them do. For those the check below
        // passes by itself, since every text starts with the empty one.
        EXPECT_EQ(padre.isEmpty(), e.nivel == 1) << e.nombre;
        EXPECT_TRUE(nombre.startsWith(padre)) << e.nombre;
    }
    EXPECT_EQ(ArbolMenu().size(), 223u);
    EXPECT_EQ(codigos, 145);
    EXPECT_EQ(atajos, 23);
    EXPECT_EQ(ocultas, 4);
    EXPECT_EQ(Gobernadas().size(), 188);
}

TEST(ArbolMenu, ElCodigoEsElNombreSinMnuSalvoTres)
{
    for (const EntradaMenu& e : ArbolMenu()) {
        if (!*e.codigo) continue;
        const QString nombre = QString::fromLatin1(e.nombre);
        const QString codigo = QString::fromLatin1(e.codigo);
        // By the general rule MnuAdmHerGes would have the code AdmHerGes. Code that derives one
        // from the other must allow for these three exceptions.
        if (nombre == "MnuAdmHerGes") EXPECT_EQ(codigo, "AdmHerGesAbr");
        else if (nombre == "MnuAdmHerCer") EXPECT_EQ(codigo, "AdmHerGesCer");
        else if (nombre == "MnuAdmRepSal") EXPECT_EQ(codigo, "AdmRe1Sal");
        else EXPECT_EQ("Mnu" + codigo, nombre);
    }
}

TEST(TablaPerfiles, CadaEntradaGobernadaTieneUnaFila)
{
    QStringList enFilas;
    for (const FilaPerfil& fila : TablaPerfiles())
        for (const char* e : fila.entradas) enFilas << QString::fromLatin1(e);
    // Counted on the list, where repeats are kept: 188 names here and the same set as the 188
    // governed entries mean that none is missing and none appears twice.
    EXPECT_EQ(enFilas.size(), 188);
    EXPECT_EQ(Conjunto(enFilas), Gobernadas());
}

TEST(TablaPerfiles, BloqueadoYActualizacion)
{
    // The containers are listed together with their options: MnuAdmRegUsu comes with MnuAdm and
    // MnuAdmReg.
    EXPECT_EQ(Perfil_(Perfil::Bloqueado),
              Conjunto({"MnuMon", "MnuAdm", "MnuAdmReg", "MnuAdmRegUsu", "MnuAdmAce", "MnuSal"}));
    EXPECT_EQ(Perfil_(Perfil::Actualizacion),
              Conjunto({"MnuAdm", "MnuAdmHer", "MnuAdmHerBac", "MnuAdmAct", "MnuAdmActPar", "MnuAdmActMed",
                        "MnuAdmActIns", "MnuAdmActRea", "MnuAdmActPre", "MnuAdmActPrp", "MnuAdmActDia", "MnuAdmActRed",
                        "MnuAdmActEqu", "MnuAdmActSup", "MnuAdmAce", "MnuSal"}));
    EXPECT_EQ(PerfilEtapa(0), Perfil::Bloqueado);
    EXPECT_EQ(PerfilEtapa(16), Perfil::DecimaSexta);
    // Stages run from 0 to 16; anything else gives no profile, and the caller has to check for
    // that before using it.
    EXPECT_FALSE(PerfilEtapa(17));
    EXPECT_FALSE(PerfilEtapa(-1));
}

TEST(TablaPerfiles, LasEtapasUnoAOnceSoloAgreganSalvoNivelEInventario)
{
    for (int etapa = 2; etapa <= 11; ++etapa) {
        // What the previous stage had and this one no longer has; it must be empty once the
        // permitted losses are taken out.
        QSet<QString> perdidas = Etapa(etapa - 1) - Etapa(etapa);
        // The loop would forgive this loss at any step; the two checks after it pin it to the
        // passage from stage 2 to stage 3.
        perdidas.remove("MnuAdmRegNiv");
        if (etapa == 9) perdidas.remove("MnuAlmIni");
        EXPECT_TRUE(perdidas.isEmpty()) << etapa;
    }
    EXPECT_TRUE(Etapa(2).contains("MnuAdmRegNiv"));
    EXPECT_FALSE(Etapa(3).contains("MnuAdmRegNiv"));
    // Stage 11 is the fullest so far: of the 188 governed entries it lacks these five, so it
    // enables 183. The later stages are described from it.
    EXPECT_EQ(Gobernadas() - Etapa(11),
              Conjunto({"MnuAlmIni", "MnuAdmRegNiv", "MnuAdmHerGes", "MnuAdmHerCer", "MnuAdmRepGes"}));
}

TEST(TablaPerfiles, EtapasDoceAQuinceSonLaOnceConSusCambios)
{
    const QSet<QString> once = Etapa(11);
    const QSet<QString> quitadasDoce = Conjunto(
        {"MnuSelMed",    "MnuSelMedEse", "MnuSelMedNoe", "MnuSelIns",    "MnuSelInsEse", "MnuSelInsNoe", "MnuSelRea",
         "MnuSelReaEse", "MnuSelReaNoe", "MnuSelPre",    "MnuSelPrePrs", "MnuSelPrePrp", "MnuSelPrg",    "MnuAlmEnt",
         "MnuAlmPos",    "MnuAlmNeg",    "MnuDisDis",    "MnuDisPro",    "MnuQumAlmImm", "MnuAdmRegPun", "MnuAdmRegPrg",
         "MnuAdmRegMed", "MnuAdmRegIns", "MnuAdmRegRea", "MnuAdmHerSal", "MnuAdmHerCon", "MnuAdmAct",    "MnuAdmActPar",
         "MnuAdmActMed", "MnuAdmActIns", "MnuAdmActRea", "MnuAdmActPre", "MnuAdmActPrp", "MnuAdmActDia", "MnuAdmActRed",
         "MnuAdmActEqu", "MnuAdmActSup", "MnuAdmModImm", "MnuAdmModRaa", "MnuAdmModPun", "MnuAdmModRep", "MnuAdmModPrg",
         "MnuAdmModPro", "MnuAdmModRec", "MnuAdmModSum", "MnuAdmModLot", "MnuAdmEliMov", "MnuAdmEliArc"});
    // Stops here if a name was repeated or dropped in the list above, before a wrong set is used
    // in the comparison.
    ASSERT_EQ(quitadasDoce.size(), 48);
    // Besides losing the 48, this stage gains MnuAdmHerGes, which neither stage 11 nor stages 13
    // to 15 have; those have MnuAdmHerCer in its place.
    EXPECT_EQ(Etapa(12), (once - quitadasDoce) + Conjunto({"MnuAdmHerGes", "MnuAdmRepGes"}));

    const QSet<QString> quitadasTrece =
        Conjunto({"MnuQumPunCpt",    "MnuQumPunRep",    "MnuQumPunRepImm", "MnuQumPunRepRaa", "MnuQumPunRepCpt",
                  "MnuQumPunRepIfv", "MnuQumPunRepInf", "MnuQumPunRepPun", "MnuQumPunRepUso", "MnuQumPunRepDis",
                  "MnuQumAlmRep",    "MnuQumAlmRepImm", "MnuQumAlmRepImf", "MnuQumImm",       "MnuQumRaa",
                  "MnuQumCpt",       "MnuQumRepImm",    "MnuQumRepRaa",    "MnuQumRepCpt",    "MnuQumRepIfv",
                  "MnuQumRepImf",    "MnuQumRepCpf",    "MnuQumRepMed",    "MnuQumRepMov",    "MnuMonSup",
                  "MnuMonSum",       "MnuMonPun"});
    ASSERT_EQ(quitadasTrece.size(), 27);
    const QSet<QString> cerradas = Conjunto({"MnuAdmHerCer", "MnuAdmRepGes"});
    EXPECT_EQ(Etapa(13), (once - quitadasTrece) + cerradas);
    // The 27 entries removed at stage 13 come back here except for these two.
    EXPECT_EQ(Etapa(14), (once - Conjunto({"MnuQumCpt", "MnuQumRepCpt"})) + cerradas);
    // Everything from stage 11 plus two entries it lacked: 183 + 2 = 185.
    EXPECT_EQ(Etapa(15), once + cerradas);
}

TEST(TablaPerfiles, LaEtapaDieciseisSoloDejaReportes)
{
    const QSet<QString> quitadas = Etapa(15) - Etapa(16);
    // From the 185 of stage 15, taking away 74 and adding none leaves 111.
    EXPECT_EQ(quitadas.size(), 74);
    EXPECT_TRUE((Etapa(16) - Etapa(15)).isEmpty());
    for (const char* e : {"MnuAlmEnt", "MnuQumPunImp", "MnuQumImm", "MnuAdmRegUsu", "MnuAdmHerBac"})
        EXPECT_FALSE(Etapa(16).contains(e)) << e;
    for (const char* e : {"MnuAdmHerExp", "MnuAdmHerSal", "MnuAdmHerCon", "MnuAlmRepSdo", "MnuQumRepKar",
                          "MnuQumPunRepImf", "MnuAdmRepGes", "MnuMonSup", "MnuAdmAce", "MnuSal"})
        EXPECT_TRUE(Etapa(16).contains(e)) << e;
}

TEST(TablaPerfiles, TitulosDeLaVentanaPrincipal)
{
    // The user name is passed in but does not appear at stage 3; at stage 4 it does.
    EXPECT_EQ(TituloPerfil(*PerfilEtapa(3), "ANA"), "QUMA");
    EXPECT_EQ(TituloPerfil(Perfil::Actualizacion, "ANA"), "QUMA");
    EXPECT_EQ(TituloPerfil(*PerfilEtapa(4), "ANA"), "QUMA - [Usuario:ANA]");
    // An empty user still shows its label, with nothing after the colon.
    EXPECT_EQ(TituloPerfil(*PerfilEtapa(16), ""), "QUMA - [Usuario:]");
}

TEST(Restricciones, SoloAlmacenYSoloConsolidacion)
{
    EXPECT_EQ(EntradasRestringidas(1).size(), 49u);
    EXPECT_EQ(EntradasRestringidas(2).size(), 60u);
    // Types without a list of their own restrict nothing, so they give an empty list and not an
    // error.
    EXPECT_TRUE(EntradasRestringidas(0).empty());
    EXPECT_TRUE(EntradasRestringidas(3).empty());
    // A name that is not a governed entry, such as a misspelt one, would restrict nothing and go
    // unnoticed.
    for (int tipo : {1, 2})
        for (const char* e : EntradasRestringidas(tipo)) EXPECT_TRUE(Gobernadas().contains(e)) << e;
}

TEST(Favoritos, CadaCodigoAbreSuOpcion)
{
    EXPECT_EQ(CodigosFavoritos().size(), 75u);
    for (const char* codigo : CodigosFavoritos()) {
        // Two steps: the code gives an entry name and the name gives the entry, so a code tied to
        // a name that is not in the tree is caught here.
        const EntradaMenu* e = BuscarEntradaMenu(EntradaFavorita(codigo));
        ASSERT_NE(e, nullptr) << codigo;
        EXPECT_EQ(e->tipo, TipoEntrada::Ventana) << codigo;
    }
    // Putting "Mnu" before the code is not enough for favourites: SelPrePre leads to MnuSelPrePrs
    // and AdmRegErr to MnuAyuRep.
    EXPECT_EQ(EntradaFavorita("SelPrePre"), "MnuSelPrePrs");
    EXPECT_EQ(EntradaFavorita("SelRepPre"), "MnuSelRepPrs");
    EXPECT_EQ(EntradaFavorita("AlmRepSdo"), "MnuAlmRepSdo");
    EXPECT_EQ(EntradaFavorita("AdmRegErr"), "MnuAyuRep");
    // The comparison respects capitals, and the name of an entry without its "Mnu" is not accepted
    // as a favourite unless it is listed: SelPrePrs gives nothing.
    for (const char* nada : {"", "0", "almrepsdo", "SelPrePrs", "AlmEnt"}) EXPECT_EQ(EntradaFavorita(nada), "") << nada;
}

TEST(Favoritos, CadaRutaYCadaCodigoSeConviertenDeIdaYVuelta)
{
    // Set before asking for any route, because these names form part of the text of several of
    // them.
    NombreFuenteS = "SUMI";
    NombreFuenteP = "SSPAM";
    const QStringList ofrecidas = RutasVentanasOfrecidas();
    // The first of the 67 is "Ninguna", which leaves 66 windows.
    ASSERT_EQ(ofrecidas.size(), 67);
    EXPECT_EQ(ofrecidas.first(), "Ninguna");
    EXPECT_EQ(ofrecidas[1], "Seleccion > Medicamentos > Medicamentos Esenciales");
    EXPECT_EQ(ofrecidas.last(), "Administración > Referencias > Lista de Equivalencias");
    // No two routes may be equal, since the text of the route is all there is to find the code
    // again.
    EXPECT_EQ(Conjunto(ofrecidas).size(), 67);
    // Skips "Ninguna", whose code is precisely the "0" that the loop rejects.
    for (const QString& ruta : ofrecidas.mid(1)) {
        const QString codigo = ObtenerCodigoVentana(ruta);
        EXPECT_NE(codigo, "0") << ruta.toStdString();
        EXPECT_EQ(ObtenerRutaVentana(codigo), ruta);
    }
    // Los códigos de las teclas, menos la distribución, más el registro de errores; los
    // nueve que no se ofrecen también se convierten.
    int convertidos = 0;
    for (const char* codigo : CodigosFavoritos()) {
        // This code has no route, as checked further down, so it cannot make the round trip. The
        // QLatin1String makes the comparison look at the letters and not at the pointers.
        if (QLatin1String(codigo) == "DisRepDis") continue;
        EXPECT_EQ(ObtenerCodigoVentana(ObtenerRutaVentana(codigo)), codigo);
        if (!ofrecidas.contains(ObtenerRutaVentana(codigo))) ++convertidos;
    }
    EXPECT_EQ(convertidos, 9);

    struct Caso {
        const char* codigo;
        const char* ruta;
    };
    const Caso casos[] = {
        {.codigo = "SelPrePre", .ruta = "Seleccion > Prestaciones > Prestaciones SUMI"},
        {.codigo = "SelRepPrp", .ruta = "Seleccion > Reportes > Lista de Selección de Prestaciones SSPAM"},
        {.codigo = "AdmRefPrs", .ruta = "Administración > Referencias > Lista de Prestaciones SUMI"},
        {.codigo = "AdmRegErr", .ruta = "Administración > Registros > Errores y Sugerencias"},
        {.codigo = "AdmClaEst", .ruta = "Administración > Clasificaciones > Establecimientos de Salud"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(ObtenerRutaVentana(caso.codigo), caso.ruta);
        EXPECT_EQ(ObtenerCodigoVentana(caso.ruta), caso.codigo);
    }
    // The code "0" is written "Ninguno", while the offered list says "Ninguna"; both are read back
    // as "0".
    EXPECT_EQ(ObtenerRutaVentana("0"), "Ninguno");
    EXPECT_EQ(ObtenerCodigoVentana("Ninguna"), "0");
    for (const char* nada : {"", "AlmEnt", "almrepsdo", "DisRepDis"}) EXPECT_EQ(ObtenerRutaVentana(nada), "0") << nada;
    EXPECT_EQ(ObtenerCodigoVentana("Ninguno"), "0");
    // The route must match whole: one cut short within the source name is not taken for the
    // nearest one.
    EXPECT_EQ(ObtenerCodigoVentana("Seleccion > Prestaciones > Prestaciones S"), "0");

    // Con los dos nombres de fuente iguales, las rutas iguales dan el código de la fuente S.
    NombreFuenteP = "SUMI";
    EXPECT_EQ(ObtenerCodigoVentana("Seleccion > Prestaciones > Prestaciones SUMI"), "SelPrePre");
    // Here the round trip no longer holds for source P: the route of SelRepPrp now has this same
    // text and comes back as SelRepPre.
    EXPECT_EQ(ObtenerCodigoVentana("Seleccion > Reportes > Lista de Selección de Prestaciones SUMI"), "SelRepPre");
    EXPECT_EQ(ObtenerCodigoVentana("Administración > Referencias > Lista de Prestaciones SUMI"), "AdmRefPrs");
    // These tests have no fixture to restore the shared values, so without this the names set
    // above would reach the tests that run later in the same process.
    ReiniciarValoresCompartidos();
}
