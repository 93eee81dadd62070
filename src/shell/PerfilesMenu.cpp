#include "shell/PerfilesMenu.h"

#include <QHash>
#include <Qt>

#include <array>
#include <bitset>
#include <stdexcept>

namespace {

// La tabla de perfiles; las filas van en el orden de la primera etapa en que abren.
// clang-format off
const std::vector<FilaPerfil> kTablaPerfiles = {
    {"B,A,1-16", {"MnuAdm", "MnuAdmAce", "MnuSal"}},
    {"B,1-15", {"MnuAdmReg"}},
    {"1,2", {"MnuAdmRegNiv"}},
    {"A,1-16", {"MnuAdmHer"}},
    {"A,1-15", {"MnuAdmHerBac"}},
    {"A,1-11,13-15", {"MnuAdmAct", "MnuAdmActPar", "MnuAdmActMed", "MnuAdmActIns", "MnuAdmActRea", "MnuAdmActPre", "MnuAdmActPrp", "MnuAdmActDia", "MnuAdmActRed", "MnuAdmActEqu", "MnuAdmActSup"}},
    {"2-15", {"MnuAdmRegAdm"}},
    {"2-16", {"MnuAdmRef", "MnuAdmRefMed", "MnuAdmRefIns", "MnuAdmRefRea", "MnuAdmRefPrs", "MnuAdmRefPrp", "MnuAdmRefDia", "MnuAdmRefPrg", "MnuAdmRefEst", "MnuAdmRefMun", "MnuAdmRefCoo", "MnuAdmRefEqu"}},
    {"B,3-15", {"MnuAdmRegUsu"}},
    {"4-11,13-15", {"MnuAdmRegPun"}},
    {"4-16", {"MnuAdmRep", "MnuAdmRepAdm"}},
    {"5-16", {"MnuSel", "MnuQum", "MnuQumPun", "MnuAdmRepPun", "MnuAdmRepPrg", "MnuAdmRepSum"}},
    {"5-11,13-15", {"MnuSelMed", "MnuSelMedEse", "MnuSelMedNoe", "MnuSelIns", "MnuSelInsEse", "MnuSelInsNoe", "MnuSelRea", "MnuSelReaEse", "MnuSelReaNoe", "MnuSelPre", "MnuSelPrePrs", "MnuSelPrePrp", "MnuSelPrg", "MnuAdmRegPrg", "MnuAdmRegMed", "MnuAdmRegIns", "MnuAdmRegRea", "MnuAdmModPun", "MnuAdmModPrg"}},
    {"5-15", {"MnuQumPunImp", "MnuAdmMod", "MnuAdmModUsu"}},
    {"B,5-16", {"MnuMon"}},
    {"5-11,13-16", {"MnuAdmHerCon"}},
    {"6-16", {"MnuSelRep", "MnuSelRepSum", "MnuSelRepPrs", "MnuSelRepPrp", "MnuSelRepPrg", "MnuSelGra", "MnuAdq", "MnuAdqRep", "MnuAdqRepCot", "MnuAdqRepCua", "MnuAdqRepAct", "MnuAlm", "MnuAdmRepMod", "MnuAdmRepSal"}},
    {"6-15", {"MnuAdqCot", "MnuAdqCua", "MnuAdqAdj", "MnuQumPunReg", "MnuQumPunRegImm", "MnuQumPunRegRaa"}},
    {"6-11,13-15", {"MnuAlmEnt", "MnuAlmPos"}},
    {"6-8", {"MnuAlmIni"}},
    {"7-11,13-15", {"MnuAlmNeg", "MnuDisDis", "MnuDisPro", "MnuAdmModRep", "MnuAdmModPro", "MnuAdmModSum", "MnuAdmModLot", "MnuAdmEliMov"}},
    {"7-16", {"MnuAlmRep", "MnuAlmRepEnt", "MnuAlmRepPos", "MnuAlmRepIni", "MnuAlmRepGmo", "MnuAlmRepGmoEnt", "MnuAlmRepGmoPos", "MnuAlmRepGco", "MnuAlmRepGcoEnt", "MnuAlmRepGcoPos", "MnuAlmRepPmo", "MnuAlmRepPmoEnt", "MnuAlmRepPmoPos", "MnuAlmRepSdo", "MnuAlmRepLot", "MnuAlmRepCos", "MnuAlmRepInv", "MnuAlmRepVen", "MnuAlmRepPro", "MnuAlmRepRep", "MnuAlmGra", "MnuAlmCub", "MnuAlmCubMov", "MnuDis", "MnuQumRep", "MnuQumRepKar"}},
    {"7-15", {"MnuAdmCla", "MnuAdmClaSum", "MnuAdmClaPre", "MnuAdmClaEst", "MnuAdmEli"}},
    {"8-16", {"MnuAlmRepNeg", "MnuAlmRepGmoNeg", "MnuAlmRepGmoDis", "MnuAlmRepGcoNeg", "MnuAlmRepGcoDis", "MnuAlmRepPmoNeg", "MnuAlmRepPmoDis", "MnuAlmRepVid", "MnuAlmRepDis", "MnuAlmRepRec", "MnuDisRep", "MnuDisRepDis", "MnuDisRepPro", "MnuQumAlm"}},
    {"8-11,13-15", {"MnuQumAlmImm", "MnuAdmModRec"}},
    {"8-11,13-16", {"MnuAdmHerSal"}},
    {"8-15", {"MnuAdmModCla", "MnuAdmModClaSum", "MnuAdmModClaPre", "MnuAdmModClaEst"}},
    {"9-12,14-16", {"MnuQumPunRep", "MnuQumPunRepImm", "MnuQumPunRepRaa", "MnuQumPunRepIfv", "MnuQumPunRepInf", "MnuQumPunRepPun", "MnuQumPunRepUso", "MnuQumPunRepDis", "MnuQumAlmRep", "MnuQumAlmRepImm", "MnuQumAlmRepImf", "MnuMonSup", "MnuMonSum", "MnuMonPun"}},
    {"9-16", {"MnuQumPunRepImf"}},
    {"9-12,14,15", {"MnuQumImm", "MnuQumRaa"}},
    {"9-11,13-15", {"MnuAdmModImm", "MnuAdmModRaa", "MnuAdmEliArc"}},
    {"10-12,14,15", {"MnuQumPunCpt"}},
    {"10-12,14-16", {"MnuQumPunRepCpt", "MnuQumRepImm", "MnuQumRepRaa", "MnuQumRepIfv", "MnuQumRepImf", "MnuQumRepMed", "MnuQumRepMov"}},
    {"10-16", {"MnuQumPunRepCpf", "MnuAdmHerExp"}},
    {"10-12,15", {"MnuQumCpt"}},
    {"11-16", {"MnuPro", "MnuProRep", "MnuProRepCon"}},
    {"11-15", {"MnuProCon"}},
    {"11,12,15,16", {"MnuQumRepCpt"}},
    {"11,12,14-16", {"MnuQumRepCpf"}},
    {"12", {"MnuAdmHerGes"}},
    {"12-16", {"MnuAdmRepGes"}},
    {"13-15", {"MnuAdmHerCer"}},
};
// clang-format on

const char* const kRestriccionSoloAlmacen[] = {
    "MnuPro",          "MnuProCon",       "MnuProRep",       "MnuProRepCon",    "MnuAdq",          "MnuAdqCot",
    "MnuAdqCua",       "MnuAdqAdj",       "MnuAdqRep",       "MnuAdqRepCot",    "MnuAdqRepCua",    "MnuAdqRepAct",
    "MnuQumPun",       "MnuQumPunImp",    "MnuQumPunReg",    "MnuQumPunRegImm", "MnuQumPunRegRaa", "MnuQumPunCpt",
    "MnuQumPunRep",    "MnuQumPunRepImm", "MnuQumPunRepRaa", "MnuQumPunRepCpt", "MnuQumPunRepImf", "MnuQumPunRepCpf",
    "MnuQumPunRepIfv", "MnuQumPunRepInf", "MnuQumPunRepPun", "MnuQumPunRepUso", "MnuQumPunRepDis", "MnuQumImm",
    "MnuQumRaa",       "MnuQumCpt",       "MnuQumRepImm",    "MnuQumRepRaa",    "MnuQumRepCpt",    "MnuQumRepIfv",
    "MnuQumRepImf",    "MnuQumRepCpf",    "MnuQumRepMed",    "MnuQumRepMov",    "MnuMon",          "MnuMonSup",
    "MnuMonSum",       "MnuMonPun",       "MnuAdmClaEst",    "MnuAdmModImm",    "MnuAdmModRaa",    "MnuAdmModClaEst",
    "MnuAdmEliArc",
};

const char* const kRestriccionSoloConsolidacion[] = {
    "MnuAdq",          "MnuAdqCot",       "MnuAdqCua",       "MnuAdqAdj",       "MnuAdqRep",       "MnuAdqRepCot",
    "MnuAdqRepCua",    "MnuAdqRepAct",    "MnuAlm",          "MnuAlmEnt",       "MnuAlmPos",       "MnuAlmNeg",
    "MnuAlmIni",       "MnuAlmRep",       "MnuAlmRepEnt",    "MnuAlmRepPos",    "MnuAlmRepNeg",    "MnuAlmRepIni",
    "MnuAlmRepGmo",    "MnuAlmRepGmoEnt", "MnuAlmRepGmoPos", "MnuAlmRepGmoNeg", "MnuAlmRepGmoDis", "MnuAlmRepGcoEnt",
    "MnuAlmRepGcoPos", "MnuAlmRepGcoNeg", "MnuAlmRepGcoDis", "MnuAlmRepSdo",    "MnuAlmRepLot",    "MnuAlmRepCos",
    "MnuAlmRepVid",    "MnuAlmRepDis",    "MnuAlmRepInv",    "MnuAlmRepVen",    "MnuAlmRepPro",    "MnuAlmRepRec",
    "MnuAlmRepRep",    "MnuAlmGra",       "MnuAlmCub",       "MnuAlmCubMov",    "MnuDis",          "MnuDisDis",
    "MnuDisPro",       "MnuDisRep",       "MnuDisRepDis",    "MnuDisRepPro",    "MnuQumAlm",       "MnuQumAlmImm",
    "MnuQumAlmRep",    "MnuQumAlmRepImm", "MnuQumAlmRepImf", "MnuQumRepKar",    "MnuAdmRegPrg",    "MnuAdmModPrg",
    "MnuAdmModPro",    "MnuAdmModRec",    "MnuAdmModSum",    "MnuAdmModLot",    "MnuAdmEliMov",    "MnuAdmRepPrg",
};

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

using Conjunto = std::bitset<kCantidadPerfiles>;

// "B,A,1-11,13-15" -> los perfiles que nombra.
Conjunto LeerPerfiles(const char* texto)
{
    Conjunto conjunto;
    for (const QString& parte : QString::fromLatin1(texto).split(',')) {
        if (parte == QLatin1String("B")) {
            conjunto.set(int(Perfil::Bloqueado));
        } else if (parte == QLatin1String("A")) {
            conjunto.set(int(Perfil::Actualizacion));
        } else {
            const QStringList extremos = parte.split('-');
            const int desde = extremos.first().toInt();
            const int hasta = extremos.last().toInt();
            if (desde < 1 || hasta > 16 || desde > hasta) throw std::logic_error("tabla de perfiles mal escrita");
            for (int etapa = desde; etapa <= hasta; ++etapa) conjunto.set(int(Perfil::Primera) + etapa - 1);
        }
    }
    return conjunto;
}

}  // namespace

std::optional<Perfil> PerfilEtapa(int etapa)
{
    if (etapa == 0) return Perfil::Bloqueado;
    if (etapa >= 1 && etapa <= 16) return Perfil(int(Perfil::Primera) + etapa - 1);
    return std::nullopt;
}

QString TituloPerfil(Perfil perfil, const QString& nombreUsuario)
{
    if (int(perfil) < int(Perfil::Cuarta)) return QStringLiteral("QUMA");
    return QStringLiteral("QUMA - [Usuario:") + nombreUsuario + QLatin1Char(']');
}

std::span<const FilaPerfil> TablaPerfiles() { return kTablaPerfiles; }

const QSet<QString>& EntradasHabilitadas(Perfil perfil)
{
    static const std::array<QSet<QString>, kCantidadPerfiles> habilitadas = [] {
        std::array<QSet<QString>, kCantidadPerfiles> h;
        for (const FilaPerfil& fila : kTablaPerfiles) {
            const Conjunto conjunto = LeerPerfiles(fila.perfiles);
            for (int p = 0; p < kCantidadPerfiles; ++p)
                if (conjunto.test(p))
                    for (const char* entrada : fila.entradas) h[p].insert(QString::fromLatin1(entrada));
        }
        return h;
    }();
    return habilitadas[int(perfil)];
}

std::span<const char* const> EntradasRestringidas(int tipoManejo)
{
    if (tipoManejo == 1) return kRestriccionSoloAlmacen;
    if (tipoManejo == 2) return kRestriccionSoloConsolidacion;
    return {};
}

std::span<const char* const> CodigosFavoritos() { return kFavoritos; }

QString EntradaFavorita(const QString& codigo)
{
    for (const char* favorito : kFavoritos) {
        if (codigo != QLatin1String(favorito)) continue;
        // La ventana de modificación de usuarios guarda estos dos con otro texto.
        if (codigo == QLatin1String("SelPrePre")) return QStringLiteral("MnuSelPrePrs");
        if (codigo == QLatin1String("SelRepPre")) return QStringLiteral("MnuSelRepPrs");
        return QStringLiteral("Mnu") + codigo;
    }
    // La ventana de modificación de usuarios también ofrece el registro de errores.
    if (codigo == QLatin1String("AdmRegErr")) return QStringLiteral("MnuAyuRep");
    return QString();
}

std::span<const TeclaPrincipal> TeclasPrincipales() { return kTeclas; }
