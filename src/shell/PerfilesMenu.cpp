/*
 * Holds the fixed tables behind the main window's menu: which window codes can be favourites, the
 * menu path each one shows, and which key triggers which entry. A favourite travels as a short
 * code, and the functions here turn it into a menu entry name or a readable path, and a path back
 * into its code. Paths for prestaciones are finished with the shared source names at the time of
 * the call, so the same code can give a different text if those names change. Nothing here keeps
 * state of its own; the key and code tables are handed out as read-only views.
 */
#include "shell/PerfilesMenu.h"

#include "shared/ValoresIngreso.h"

#include <Qt>

namespace {

// Codes that EntradaFavorita accepts, apart from AdmRegErr, which it handles separately. This is
// not the same set as kVentanasFavoritas: DisRepDis is only here and AdmRegErr is only there. A
// new favourite normally needs a row in both, one to be opened and the other to have a path.
const char* const kFavoritos[] = {
    "SelMedEse",    "SelMedNoe",    "SelInsEse",    "SelInsNoe",    "SelReaEse",    "SelReaNoe",    "SelPrePre",
    "SelPrePrp",    "SelRepSum",    "SelRepPre",    "SelRepPrp",    "SelGra",       "AlmIni",       "AlmRepEnt",
    "AlmRepPos",    "AlmRepNeg",    "AlmRepIni",    "AlmRepGmoEnt", "AlmRepGmoPos", "AlmRepGmoNeg", "AlmRepGmoDis",
    "AlmRepPmoEnt", "AlmRepPmoPos", "AlmRepPmoNeg", "AlmRepPmoDis", "AlmRepGcoEnt", "AlmRepGcoPos", "AlmRepGcoNeg",
    "AlmRepGcoDis", "AlmRepSdo",    "AlmRepLot",    "AlmRepCos",    "AlmRepVid",    "AlmRepDis",    "AlmRepInv",
    "AlmRepVen",    "AlmRepPro",    "AlmRepRec",    "AlmRepRep",    "AlmGra",       "AlmCubMov",    "DisRepDis",
    "QumRepMed",    "QumRepMov",    "AdmRegMed",    "AdmRegIns",    "AdmRegRea",    "AdmHerCon",    "AdmClaSum",
    "AdmClaPre",    "AdmClaEst",    "AdmModImm",    "AdmModRaa",    "AdmModUsu",    "AdmModPun",    "AdmModRep",
    "AdmModPro",    "AdmModRec",    "AdmModClaSum", "AdmModClaPre", "AdmModClaEst", "AdmModSum",    "AdmModLot",
    "AdmEliMov",    "AdmEliArc",    "AdmRefMed",    "AdmRefIns",    "AdmRefRea",    "AdmRefPrs",    "AdmRefPrp",
    "AdmRefDia",    "AdmRefEst",    "AdmRefMun",    "AdmRefCoo",    "AdmRefEqu",
};

// Las ventanas favoritas: código, ruta del menú (a la que se agrega el nombre de la fuente
// cuando la tiene) y lugar en la lista que se ofrece (0: se convierte pero no se ofrece).
enum class FuenteFavorita { Ninguna, FuenteS, FuenteP };
// One row per code. The places above 0 run from 2 to 67 without gaps or repeats, since place 1
// belongs to the "Ninguna" choice. A new offered window needs its own place, and one above 67 also
// needs a larger list in RutasVentanasOfrecidas.
struct VentanaFavorita {
    const char* codigo;
    const char* ruta;
    FuenteFavorita fuente;
    int lugar;
};
// clang-format off
const VentanaFavorita kVentanasFavoritas[] = {
    {"SelMedEse", "Seleccion > Medicamentos > Medicamentos Esenciales", FuenteFavorita::Ninguna, 2},
    {"SelMedNoe", "Seleccion > Medicamentos > Medicamentos NO Esenciales", FuenteFavorita::Ninguna, 3},
    {"SelInsEse", "Seleccion > Insumos > Insumos Esenciales", FuenteFavorita::Ninguna, 4},
    {"SelInsNoe", "Seleccion > Insumos > Insumos NO Esenciales", FuenteFavorita::Ninguna, 5},
    {"SelReaEse", "Seleccion > Reactivos > Reactivos Esenciales", FuenteFavorita::Ninguna, 6},
    {"SelReaNoe", "Seleccion > Reactivos > Reactivos NO Esenciales", FuenteFavorita::Ninguna, 7},
    {"SelPrePre", "Seleccion > Prestaciones > Prestaciones ", FuenteFavorita::FuenteS, 8},
    {"SelPrePrp", "Seleccion > Prestaciones > Prestaciones ", FuenteFavorita::FuenteP, 9},
    {"SelRepSum", "Seleccion > Reportes > Lista de Selección de Suministros", FuenteFavorita::Ninguna, 10},
    {"SelRepPre", "Seleccion > Reportes > Lista de Selección de Prestaciones ", FuenteFavorita::FuenteS, 11},
    {"SelRepPrp", "Seleccion > Reportes > Lista de Selección de Prestaciones ", FuenteFavorita::FuenteP, 12},
    {"SelGra", "Seleccion > Gráficas", FuenteFavorita::Ninguna, 13},
    {"AlmIni", "Almacenamiento > Inventario Físico Inicial", FuenteFavorita::Ninguna, 14},
    {"AlmRepEnt", "Almacenamiento > Reportes > Entradas", FuenteFavorita::Ninguna, 15},
    {"AlmRepPos", "Almacenamiento > Reportes > Ajustes Positivos", FuenteFavorita::Ninguna, 16},
    {"AlmRepNeg", "Almacenamiento > Reportes > Ajustes Negativos", FuenteFavorita::Ninguna, 17},
    {"AlmRepIni", "Almacenamiento > Reportes > Inventario Físico Inicial", FuenteFavorita::Ninguna, 18},
    {"AlmRepGmoEnt", "Almacenamiento > Reportes > Gestión de Movimientos > Entradas", FuenteFavorita::Ninguna, 19},
    {"AlmRepGmoPos", "Almacenamiento > Reportes > Gestión de Movimientos > Ajustes Positivos", FuenteFavorita::Ninguna, 20},
    {"AlmRepGmoNeg", "Almacenamiento > Reportes > Gestión de Movimientos > Ajustes Negativos", FuenteFavorita::Ninguna, 21},
    {"AlmRepGmoDis", "Almacenamiento > Reportes > Gestión de Movimientos > Distribuciones", FuenteFavorita::Ninguna, 22},
    {"AlmRepGcoEnt", "Almacenamiento > Reportes > Gestión de Costos > Entradas", FuenteFavorita::Ninguna, 0},
    {"AlmRepGcoPos", "Almacenamiento > Reportes > Gestión de Costos > Ajustes Positivos", FuenteFavorita::Ninguna, 0},
    {"AlmRepGcoNeg", "Almacenamiento > Reportes > Gestión de Costos > Ajustes Negativos", FuenteFavorita::Ninguna, 0},
    {"AlmRepGcoDis", "Almacenamiento > Reportes > Gestión de Costos > Distribuciones", FuenteFavorita::Ninguna, 0},
    {"AlmRepPmoEnt", "Almacenamiento > Reportes > Periodo de Movimientos > Entradas", FuenteFavorita::Ninguna, 0},
    {"AlmRepPmoPos", "Almacenamiento > Reportes > Periodo de Movimientos > Ajustes Positivos", FuenteFavorita::Ninguna, 0},
    {"AlmRepPmoNeg", "Almacenamiento > Reportes > Periodo de Movimientos > Ajustes Negativos", FuenteFavorita::Ninguna, 0},
    {"AlmRepPmoDis", "Almacenamiento > Reportes > Periodo de Movimientos > Distribuciones", FuenteFavorita::Ninguna, 0},
    {"AlmRepSdo", "Almacenamiento > Reportes > Saldos", FuenteFavorita::Ninguna, 23},
    {"AlmRepLot", "Almacenamiento > Reportes > Lotes", FuenteFavorita::Ninguna, 24},
    {"AlmRepCos", "Almacenamiento > Reportes > Costos", FuenteFavorita::Ninguna, 25},
    {"AlmRepVid", "Almacenamiento > Reportes > Vida Útil", FuenteFavorita::Ninguna, 26},
    {"AlmRepDis", "Almacenamiento > Reportes > Disponibilidad", FuenteFavorita::Ninguna, 27},
    {"AlmRepInv", "Almacenamiento > Reportes > Inventario Físico", FuenteFavorita::Ninguna, 28},
    {"AlmRepVen", "Almacenamiento > Reportes > Fechas de Vencimiento", FuenteFavorita::Ninguna, 29},
    {"AlmRepPro", "Almacenamiento > Reportes > Proveedores", FuenteFavorita::Ninguna, 30},
    {"AlmRepRec", "Almacenamiento > Reportes > Receptores", FuenteFavorita::Ninguna, 31},
    {"AlmRepRep", "Almacenamiento > Reportes > Representantes", FuenteFavorita::Ninguna, 32},
    {"AlmGra", "Almacenamiento > Gráficas", FuenteFavorita::Ninguna, 33},
    {"AlmCubMov", "Almacenamiento > Cubo Dinamico > Movimiento de Suministros", FuenteFavorita::Ninguna, 34},
    {"QumRepMed", "QUMA > Reportes > Meses de Existencia Disponible (MED)", FuenteFavorita::Ninguna, 35},
    {"QumRepMov", "QUMA > Reportes > Movimiento de Suministros", FuenteFavorita::Ninguna, 36},
    {"AdmRegMed", "Administración > Registros > Medicamentos NO Esenciales", FuenteFavorita::Ninguna, 37},
    {"AdmRegIns", "Administración > Registros > Insumos NO Esenciales", FuenteFavorita::Ninguna, 38},
    {"AdmRegRea", "Administración > Registros > Reactivos NO Esenciales", FuenteFavorita::Ninguna, 39},
    {"AdmRegErr", "Administración > Registros > Errores y Sugerencias", FuenteFavorita::Ninguna, 40},
    {"AdmHerCon", "Administración > Herramientas > Configuraciones", FuenteFavorita::Ninguna, 41},
    {"AdmClaSum", "Administración > Clasificaciones > Suministros", FuenteFavorita::Ninguna, 56},
    {"AdmClaPre", "Administración > Clasificaciones > Prestaciones", FuenteFavorita::Ninguna, 57},
    {"AdmClaEst", "Administración > Clasificaciones > Establecimientos de Salud", FuenteFavorita::Ninguna, 0},
    {"AdmModImm", "Administración > Modificaciones > Informe Mensual de Movimiento (IMM)", FuenteFavorita::Ninguna, 42},
    {"AdmModRaa", "Administración > Modificaciones > Reporte de Prestaciones Establecidas (RAA)", FuenteFavorita::Ninguna, 43},
    {"AdmModUsu", "Administración > Modificaciones > Usuarios", FuenteFavorita::Ninguna, 44},
    {"AdmModPun", "Administración > Modificaciones > Puntos de Información (PI)", FuenteFavorita::Ninguna, 45},
    {"AdmModRep", "Administración > Modificaciones > Representantes", FuenteFavorita::Ninguna, 46},
    {"AdmModPro", "Administración > Modificaciones > Proveedores", FuenteFavorita::Ninguna, 47},
    {"AdmModRec", "Administración > Modificaciones > Receptores", FuenteFavorita::Ninguna, 48},
    {"AdmModSum", "Administración > Modificaciones > Suministros", FuenteFavorita::Ninguna, 49},
    {"AdmModLot", "Administración > Modificaciones > Lotes", FuenteFavorita::Ninguna, 50},
    {"AdmModClaSum", "Administración > Modificaciones > Clasificaciones > Suministros", FuenteFavorita::Ninguna, 51},
    {"AdmModClaPre", "Administración > Modificaciones > Clasificaciones > Prestaciones", FuenteFavorita::Ninguna, 52},
    {"AdmModClaEst", "Administración > Modificaciones > Clasificaciones > Establecimientos de Salud", FuenteFavorita::Ninguna, 53},
    {"AdmEliMov", "Administración > Eliminaciones > Movimiento de Suministros", FuenteFavorita::Ninguna, 54},
    {"AdmEliArc", "Administración > Eliminaciones > Archivo de Consolidación", FuenteFavorita::Ninguna, 55},
    {"AdmRefMed", "Administración > Referencias > Lista de Medicamentos Esenciales", FuenteFavorita::Ninguna, 58},
    {"AdmRefIns", "Administración > Referencias > Lista de Insumos Esenciales", FuenteFavorita::Ninguna, 59},
    {"AdmRefRea", "Administración > Referencias > Lista de Reactivos Esenciales", FuenteFavorita::Ninguna, 60},
    {"AdmRefPrs", "Administración > Referencias > Lista de Prestaciones ", FuenteFavorita::FuenteS, 61},
    {"AdmRefPrp", "Administración > Referencias > Lista de Prestaciones ", FuenteFavorita::FuenteP, 62},
    {"AdmRefDia", "Administración > Referencias > Lista de Diagnósticos", FuenteFavorita::Ninguna, 63},
    {"AdmRefEst", "Administración > Referencias > Lista de Establecimientos de Salud", FuenteFavorita::Ninguna, 64},
    {"AdmRefMun", "Administración > Referencias > Lista de Municipios", FuenteFavorita::Ninguna, 65},
    {"AdmRefCoo", "Administración > Referencias > Lista de Coordinaciones de Red", FuenteFavorita::Ninguna, 66},
    {"AdmRefEqu", "Administración > Referencias > Lista de Equivalencias", FuenteFavorita::Ninguna, 67},
};
// clang-format on

QString RutaFavorita(const VentanaFavorita& favorita)
{
    // The paths contain accented letters, so they are read as UTF-8; the codes are plain ASCII and
    // can be compared as Latin-1. Rows with a source end in a space, so the name can be appended
    // directly.
    QString ruta = QString::fromUtf8(favorita.ruta);
    if (favorita.fuente == FuenteFavorita::FuenteS) ruta += NombreFuenteS;
    if (favorita.fuente == FuenteFavorita::FuenteP) ruta += NombreFuenteP;
    return ruta;
}

// Modifier states used in kTeclas. Shift is 1 and Ctrl is 2, so both together are 3; -1 cannot be
// such a sum and marks keys whose modifiers do not matter. The exact state tells apart rows with
// the same letter: M with 1 is MnuQumPunRegImm, while M with 3 is MnuQumAlmImm.
constexpr int kCualquiera = -1;
constexpr int kMayus = 1;
constexpr int kCtrl = 2;
constexpr int kCtrlMayus = 3;

using enum AccionTecla;

// Primero las teclas de función (con cualquier estado), luego letras y Supr con su estado exacto.
const TeclaPrincipal kTeclas[] = {
    {Qt::Key_F1, kCualquiera, Entrada, "MnuAyuMod", 0},
    {Qt::Key_F2, kCualquiera, Favorito, "", 1},
    {Qt::Key_F3, kCualquiera, Favorito, "", 2},
    {Qt::Key_F4, kCualquiera, Favorito, "", 3},
    {Qt::Key_F5, kCualquiera, Favorito, "", 4},
    {Qt::Key_F6, kCualquiera, Favorito, "", 5},
    {Qt::Key_F7, kCualquiera, Favorito, "", 6},
    {Qt::Key_F11, kCualquiera, Entrada, "MnuAdmAce", 0},
    {Qt::Key_F12, kCualquiera, EntradaSiempre, "MnuAdmRepAdm", 0},
    {Qt::Key_H, kCtrlMayus, Entrada, "MnuProRepCon", 0},
    {Qt::Key_Q, kCtrlMayus, Entrada, "MnuAdqRepCot", 0},
    {Qt::Key_D, kCtrlMayus, Entrada, "MnuDisRepDis", 0},
    {Qt::Key_W, kCtrl, Entrada, "MnuQumPunImp", 0},
    {Qt::Key_M, kMayus, Entrada, "MnuQumPunRegImm", 0},
    {Qt::Key_Y, kMayus, Entrada, "MnuQumPunRegRaa", 0},
    {Qt::Key_T, kMayus, Entrada, "MnuQumPunCpt", 0},
    {Qt::Key_I, kMayus, Entrada, "MnuQumPunRepImm", 0},
    {Qt::Key_R, kMayus, Entrada, "MnuQumPunRepRaa", 0},
    {Qt::Key_C, kMayus, Entrada, "MnuQumPunRepCpt", 0},
    {Qt::Key_F, kMayus, Entrada, "MnuQumPunRepIfv", 0},
    {Qt::Key_U, kMayus, Entrada, "MnuQumPunRepInf", 0},
    {Qt::Key_P, kMayus, Entrada, "MnuQumPunRepPun", 0},
    {Qt::Key_S, kMayus, Entrada, "MnuQumPunRepUso", 0},
    {Qt::Key_I, kCtrlMayus, Entrada, "MnuQumAlmRepImm", 0},
    {Qt::Key_M, kCtrlMayus, Entrada, "MnuQumAlmImm", 0},
    {Qt::Key_Delete, kCtrlMayus, Terminar, "", 0},
};

}  // namespace

// Profiles ordered before Cuarta get the bare title; from Cuarta on, the user is added, so "user1"
// gives "QUMA - [Usuario:user1]". The comparison uses the numeric value of the enumerators, so
// reordering Perfil changes who sees the name.
QString TituloPerfil(Perfil perfil, const QString& nombreUsuario)
{
    if (int(perfil) < int(Perfil::Cuarta)) return QStringLiteral("QUMA");
    return QStringLiteral("QUMA - [Usuario:") + nombreUsuario + QLatin1Char(']');
}

// The view points at a static table, so it stays valid for the whole run and callers need not copy
// it.
std::span<const char* const> CodigosFavoritos() { return kFavoritos; }

// Turns a code into the name of its menu entry by putting "Mnu" in front: "AlmRepSdo" becomes
// "MnuAlmRepSdo". The code must first be found in kFavoritos, so an unknown text never yields an
// invented entry name. The comparison is case-sensitive.
QString EntradaFavorita(const QString& codigo)
{
    for (const char* favorito : kFavoritos) {
        if (codigo != QLatin1String(favorito)) continue;
        // La ventana de modificación de usuarios guarda estos dos con otro texto.
        if (codigo == QLatin1String("SelPrePre")) return QStringLiteral("MnuSelPrePrs");
        // These exceptions have to come before the general rule, which would otherwise give
        // "MnuSelRepPre" for this code.
        if (codigo == QLatin1String("SelRepPre")) return QStringLiteral("MnuSelRepPrs");
        return QStringLiteral("Mnu") + codigo;
    }
    // La ventana de modificación de usuarios también ofrece el registro de errores.
    if (codigo == QLatin1String("AdmRegErr")) return QStringLiteral("MnuAyuRep");
    // A null string tells the caller there is no entry to open; the "0" that stands for no
    // favourite also ends here.
    return QString();
}

// Gives the readable path for a code. "0" means no favourite and is shown as "Ninguno"; a code
// without a row gives "0", which is not a path, so callers can tell the two cases apart. Rows with
// place 0 are converted as well, even though they are not offered for choosing.
QString ObtenerRutaVentana(const QString& codigo)
{
    if (codigo == QLatin1String("0")) return QStringLiteral("Ninguno");
    for (const VentanaFavorita& favorita : kVentanasFavoritas)
        if (codigo == QLatin1String(favorita.codigo)) return RutaFavorita(favorita);
    return QStringLiteral("0");
}

// The reverse of ObtenerRutaVentana: it rebuilds each path and looks for an exact match. Since the
// source names are part of the text, a path made under other names no longer matches and gives
// "0". "Ninguno" and "Ninguna" match no row either, so both become "0", the code for no favourite.
QString ObtenerCodigoVentana(const QString& ruta)
{
    // El primero que coincide: con las dos fuentes de igual nombre, el de la fuente S.
    for (const VentanaFavorita& favorita : kVentanasFavoritas)
        if (ruta == RutaFavorita(favorita)) return QString::fromLatin1(favorita.codigo);
    return QStringLiteral("0");
}

// Builds the choices in the order of the places, which differs from the order of the table:
// AdmClaSum comes before AdmModImm there, but has place 56 against 42.
QStringList RutasVentanasOfrecidas()
{
    // Sized for indexes 0 to 67, so that each place can be used directly as an index. All
    // positions exist from the start, which lets the loop assign them in any order.
    QStringList rutas(68);
    rutas[1] = QStringLiteral("Ninguna");
    // Rows with place 0 are skipped; without the check they would all be written to the unused
    // position 0.
    for (const VentanaFavorita& favorita : kVentanasFavoritas)
        if (favorita.lugar > 0) rutas[favorita.lugar] = RutaFavorita(favorita);
    // Drops position 0, leaving 67 entries. Each result index is therefore one less than its
    // place: "Ninguna" is at 0 and SelMedEse, with place 2, is at 1.
    return rutas.mid(1);
}

// Returns the rows in table order, with the same lifetime as the program. Favorito rows carry a
// number from 1 to 6 instead of an entry name, F2 being 1 and F7 being 6, so the window they open
// depends on the user's favourites and not on this table.
std::span<const TeclaPrincipal> TeclasPrincipales() { return kTeclas; }
