#include "shared/PerfilesEtapa.h"

#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"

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

constexpr const char* kInventarioInicial = "MnuAlmIni";

// Una base sin etapa todavía es la del primer arranque: su menú es el de las actualizaciones.
std::optional<Perfil> PerfilEtapaGuardada(int etapa) { return etapa == 0 ? Perfil::Actualizacion : PerfilEtapa(etapa); }

}  // namespace

std::optional<Perfil> PerfilEtapa(int etapa)
{
    if (etapa == 0) return Perfil::Bloqueado;
    if (etapa >= 1 && etapa <= 16) return Perfil(int(Perfil::Primera) + etapa - 1);
    return std::nullopt;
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

bool EntradaHabilitadaPerfil(Perfil perfil, const QString& entrada)
{
    for (const char* restringida : EntradasRestringidas(TipoManejoInformacion))
        if (entrada == QLatin1String(restringida)) return false;
    if (TipoManejoInformacion == 0 && InventarioInicialHabilitado && entrada == QLatin1String(kInventarioInicial))
        return true;
    return EntradasHabilitadas(perfil).contains(entrada);
}

bool CaminoHabilitadoEtapa(const QStringList& camino, int etapaGuardada)
{
    if (camino.isEmpty()) return true;
    const std::optional<Perfil> perfil = PerfilEtapaGuardada(etapaGuardada);
    if (!perfil) return false;
    for (const QString& entrada : camino)
        if (!EntradaHabilitadaPerfil(*perfil, entrada)) return false;
    return true;
}
