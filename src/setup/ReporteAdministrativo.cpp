/*
 * Gathers the data of the administrative report as texts keyed by box name, and arranges those
 * texts as print parameters. LeerReporteAdministrativo first reloads the shared entry data, then
 * fills the map from those variables, from the counters and from a few queries of its own.
 * ParametrosReporteAdministrativo works on that map alone and does not touch the database.
 * UsuariosActivos returns a statement for the caller to run, and CodigoEnRedesSalud is a separate
 * check of the institution's code.
 */
#include "setup/ReporteAdministrativo.h"

#include "export/ParametrosReporte.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Conteos.h"
#include "shared/DatosIngreso.h"
#include "shared/Fechas.h"
#include "shared/Saldos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <array>
#include <utility>

namespace {

// Un apellido que falta (Null) no debe dejar en blanco la línea entera.
const char* const kResponsable =
    "SELECT ifnull(b.ResNom, '') || ' ' || ifnull(b.ResApe, '') || ' ' || ifnull(b.ResApm, '') AS Res, "
    "b.ResIde AS Ide, c.DepSgs AS Exp, d.CarNom AS Car "
    "FROM TblAdministrativos AS a, TblResponsables AS b, TblDepartamentos AS c, TblCargos AS d "
    "WHERE a.ResId = b.ResId AND b.DepCod = c.DepCod AND b.CarId = d.CarId "
    "ORDER BY a.rowid LIMIT 1";

const char* const kPrimeraCuenta = "SELECT a.UsuId AS Id, a.UsuFch AS Fch FROM TblUsuarios AS a WHERE a.UsuId = ?";

// The latest movement is the one with the highest MovId, not the latest date. The join drops a
// movement whose MvsId has no row in TblMovimientos.
const char* const kUltimoMovimiento =
    "SELECT a.MovId AS Id, b.MvsCla AS Cla, b.MvsTip AS Tip, a.MovFch AS Fch "
    "FROM TblMovimiento AS a, TblMovimientos AS b "
    "WHERE a.MvsId = b.MvsId "
    "ORDER BY a.MovId DESC LIMIT 1";

// Each part has its own ifnull, since one null joined with || would blank the whole line. That
// does not save an account without a matching person, department, position or profession: the
// joins leave it out.
const char* const kUsuariosActivos =
    "SELECT a.UsuId AS UsuId, "
    "ifnull(b.DsrNom, '') || ' ' || ifnull(b.DsrApe, '') || ' ' || ifnull(b.DsrApm, '') || ', ' || "
    "ifnull(b.DsrIde, '') || ' ' || ifnull(c.DepSgs, '') || ',  ' || ifnull(e.PrfNom, '') || ',  ' || "
    "ifnull(d.CarNom, '') || ' - (' || ifnull(a.UsuNom, '') || ')' AS Usuario "
    "FROM TblUsuarios AS a, TblDispensadores AS b, TblDepartamentos AS c, TblCargos AS d, TblProfesiones AS e "
    "WHERE a.DsrId = b.DsrId AND b.DepCod = c.DepCod AND b.CarId = d.CarId AND b.PrfId = e.PrfId "
    "AND a.UsuId > ? AND a.UsuAct = ? "
    "ORDER BY a.UsuId";

QString TextoManejo(int tipo)
{
    switch (tipo) {
    case 0: return QStringLiteral("Información de ALMACÉN y CONSOLIDACIÓN");
    case 1: return QStringLiteral("Información solo de ALMACÉN");
    case 2: return QStringLiteral("Información solo de CONSOLIDACIÓN");
    // An unknown value gives an empty box rather than a wrong description.
    default: return QString();
    }
}

QString TextoNivel(int nivel)
{
    // Same order as the level table in NivelesConsolidacion.cpp; level 4 reads index 3, CRR.
    static const std::array<const char*, 6> siglas = {"CRU", "MUU", "MUR", "CRR", "SEDES", "SNS"};
    return nivel >= 1 && nivel <= 6 ? QString::fromLatin1(siglas[size_t(nivel - 1)]) : QString();
}

// The line has the form "name surnames, identity issued, position". With no row it returns before
// adding the separators, so the box is empty instead of showing loose commas.
QString Responsable()
{
    Consulta fila(ConexionActual(), kResponsable);
    if (!fila.Siguiente()) return QString();
    return fila.Texto("Res") + QStringLiteral(", ") + fila.Texto("Ide") + QLatin1Char(' ') + fila.Texto("Exp") +
           QStringLiteral(", ") + fila.Texto("Car");
}

// El tiempo desde que se registró la primera cuenta hasta el último uso.
QString Funcionamiento()
{
    // The stage goes from 3 to 4 when RegistrarUsuario stores an account, so up to stage 3 there
    // is no running time to measure.
    if (EtapaActual <= 3) return QStringLiteral("0");
    Consulta fila(ConexionActual(), kPrimeraCuenta, {1});
    if (!fila.Siguiente()) return QString();
    const QDate registro = fila.Fecha("Fch");
    // An account without a readable date leaves the box empty, because there is no start to count
    // from.
    if (!registro.isValid()) return QString();
    // Counts up to the last recorded use, not to today, and adds the starting date in parentheses.
    return CalcularTiempoTranscurrido(registro, FechaUltimoIngreso) + QStringLiteral(" (") + FechaTexto(registro) +
           QLatin1Char(')');
}

QString UltimoMovimientoTexto()
{
    Consulta fila(ConexionActual(), kUltimoMovimiento);
    if (!fila.Siguiente()) return QString();
    return fila.Texto("Id") + QStringLiteral(", ") + fila.Texto("Cla") + QStringLiteral(" (") + fila.Texto("Tip") +
           QStringLiteral("), ") + FechaTexto(fila.Fecha("Fch"));
}

QString Numero(int n) { return QString::number(n); }

}  // namespace

QMap<QString, QString> LeerReporteAdministrativo()
{
    // Has to come first: the boxes below copy shared variables such as NombreInstitucion and
    // FechaUltimoIngreso, and would otherwise show the values of an earlier load.
    CargarDatosAdministrativos();
    QMap<QString, QString> c;
    c["TxtRes"] = Responsable();

    c["TxtIns"] = ClaseInstitucion + QLatin1Char(' ') + NombreInstitucion;
    c["TxtCod"] = CodigoInstitucion;
    c["TxtPai"] = PaisInstitucion;
    c["TxtDep"] = DepartamentoInstitucion;
    c["TxtCoo"] = RedInstitucion;
    c["TxtMun"] = MunicipioInstitucion;
    c["TxtDir"] = DireccionInstitucion;
    c["TxtTel"] = TelefonoInstitucion;
    c["TxtMax"] = NivelMaximo;
    c["TxtMin"] = NivelMinimo;
    c["TxtMjo"] = TextoManejo(TipoManejoInformacion);
    c["TxtNiv"] = TextoNivel(NivelConsolidacion);
    c["TxtFch"] = FechaTexto(FechaUltimoIngreso);
    c["TxtHor"] = HoraUltimoIngreso;

    // In these four groups the final 1 is the total, 2 the essential items and 3 the non-essential
    // ones.
    c["TxtSu1"] = Numero(ContarSeleccion());
    c["TxtSu2"] = Numero(ContarSeleccionEsenciales());
    c["TxtSu3"] = Numero(ContarSeleccionNoEsenciales());
    c["TxtMe1"] = Numero(ContarSeleccionMedicamentos());
    c["TxtMe2"] = Numero(ContarMedicamentosEsenciales());
    c["TxtMe3"] = Numero(ContarMedicamentosNoEsenciales());
    c["TxtIn1"] = Numero(ContarSeleccionInsumos());
    c["TxtIn2"] = Numero(ContarInsumosEsenciales());
    c["TxtIn3"] = Numero(ContarInsumosNoEsenciales());
    c["TxtRe1"] = Numero(ContarSeleccionReactivos());
    c["TxtRe2"] = Numero(ContarReactivosEsenciales());
    c["TxtRe3"] = Numero(ContarReactivosNoEsenciales());
    c["TxtPre"] = Numero(ContarPrestaciones(true, 0, 0));
    c["TxtPun"] = Numero(ContarPuntosEnvio(true, QString()));
    // The texts must be equal to those offered as kDosEnvios in Puntos.cpp, which are the ones
    // saved in PunEnv.
    c["TxtPir"] = Numero(ContarPuntosEnvio(false, QStringLiteral("Registro Manual")));
    c["TxtPia"] = Numero(ContarPuntosEnvio(false, QStringLiteral("Archivo de Consolidación")));
    c["TxtPro"] = Numero(ContarProveedores());
    c["TxtRep"] = Numero(ContarRepresentantes());
    c["TxtGes"] = Numero(GestionActual);
    c["TxtCer"] = Numero(ContarGestionesCerradas());

    // Uses EtapaActual and FechaUltimoIngreso, so it too depends on the reload above.
    c["TxtFun"] = Funcionamiento();
    c["TxtKar"] = FechaTexto(UltimaFechaMovimiento(ConexionActual()));
    c["TxtMov"] = UltimoMovimientoTexto();
    return c;
}

// The values fill the two marks in order: UsuId > 0 leaves out account 0, and UsuAct = 1 keeps the
// active ones.
SentenciaUsuariosActivos UsuariosActivos() { return {kUsuariosActivos, {0, 1}}; }

bool CodigoEnRedesSalud(int nivel, const QString& codigo)
{
    const char* sql = nullptr;
    switch (nivel) {
    case 1:
    case 4: sql = "SELECT a.RedCod FROM TblRedes AS a WHERE a.RedCod = ?"; break;
    case 2:
    case 3: sql = "SELECT a.MunCod FROM TblMunicipios AS a WHERE a.MunCod = ?"; break;
    case 5: sql = "SELECT a.DepCod FROM TblDepartamentos AS a WHERE a.DepCod = ?"; break;
    // Returns before sql is used, so the null pointer never reaches ExisteRegistro. Level 6 ends
    // here.
    default: return true;
    }
    return ExisteRegistro(sql, {codigo}, true);
}

ParametrosReporte ParametrosReporteAdministrativo(const QMap<QString, QString>& cajas)
{
    // The position in this list is the parameter number, so an insertion shifts all that follow.
    // TxtPia comes before TxtPir here, the reverse of the order in which the map is filled.
    static const char* const orden[] = {"TxtMjo", "TxtNiv", "TxtSu1", "TxtSu2", "TxtSu3", "TxtMe1", "TxtMe2",
                                        "TxtMe3", "TxtIn1", "TxtIn2", "TxtIn3", "TxtRe1", "TxtRe2", "TxtRe3",
                                        "TxtPre", "TxtPun", "TxtPia", "TxtPir", "TxtPro", "TxtRep", "TxtGes",
                                        "TxtCer", "TxtFun", nullptr,  "TxtKar", "TxtMov"};
    ParametrosReporte parametros;
    // The null entry is tested before it is converted to a text. A box missing from the map gives
    // an empty parameter, as QMap::value returns a default text.
    for (size_t i = 0; i < std::size(orden); ++i)
        parametros[i] = orden[i] ? cajas.value(QString::fromLatin1(orden[i])) : QString();
    // Fills the place left by the null entry, which is position 23: the date and time of last use
    // share one parameter. It must follow the loop, which writes an empty text there.
    parametros[23] =
        cajas.value(QStringLiteral("TxtFch")) + QStringLiteral(", ") + cajas.value(QStringLiteral("TxtHor"));
    return parametros;
}
