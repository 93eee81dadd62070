/*
 * Saving the institution's registration and answering the lookups around it both happen here. A
 * save passes through one transaction that touches the responsible person, the institution and its
 * warehouse, and only after the commit are the values in memory reloaded. The stage is also held
 * in memory, so it is restored separately when a save fails. The code lookups share one choice of
 * table by level, while the computer reading only returns values and leaves storing them to the
 * caller.
 */
#include "setup/DatosAdministrativos.h"

#include "setup/NivelesConsolidacion.h"
#include "shared/BaseDatos.h"
#include "shared/Colacion.h"
#include "shared/Computadora.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Mensajes.h"
#include "shared/Modificaciones.h"
#include "shared/ValoresComputadora.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <stdexcept>

namespace {

// Limits the update to one row even if the table held more. LeerComputadoraGuardada uses the same
// rowid order, so it reads the row that was written.
constexpr const char* kPrimeraFila = "(SELECT rowid FROM TblAdministrativos ORDER BY rowid LIMIT 1)";
constexpr const char* kPuntoCero = "(SELECT rowid FROM TblPuntos WHERE PunId = 0 ORDER BY rowid LIMIT 1)";

// La tabla de redes donde se buscan los códigos de cada nivel.
struct TablaRedes {
    const char* existe;     // una fila con ese código
    const char* similares;  // los 50 primeros que empiezan así
};

// Levels 1 and 4 look in networks, 2 and 3 in municipalities, and 5 in departments. Null means the
// level has no table, which CodigosSimilares turns into no result and CodigoRegistradoRedes into
// acceptance. The tables are static, so the returned pointer stays valid.
const TablaRedes* TablaDelNivel(int nivel)
{
    // The LIKE here takes a backslash as its escape character, so the bound prefix must be escaped
    // before the wildcard is added.
    static const TablaRedes
        kRedes{"SELECT a.RedCod FROM TblRedes AS a WHERE a.RedCod = ? LIMIT 1",
               "SELECT 'Código: ' || a.RedCod || ',  Nombre: ' || a.RedNom AS Sim FROM TblRedes AS a "
               "WHERE a.RedCod LIKE ? ESCAPE '\\' LIMIT 50"};
    static const TablaRedes
        kMunicipios{"SELECT a.MunCod FROM TblMunicipios AS a WHERE a.MunCod = ? LIMIT 1",
                    "SELECT 'Código: ' || a.MunCod || ',  Nombre: ' || a.MunNom AS Sim FROM TblMunicipios AS a "
                    "WHERE a.MunCod LIKE ? ESCAPE '\\' LIMIT 50"};
    static const TablaRedes
        kDepartamentos{"SELECT a.DepCod FROM TblDepartamentos AS a WHERE a.DepCod = ? LIMIT 1",
                       "SELECT 'Código: ' || a.DepCod || ',  Nombre: ' || a.DepNom AS Sim FROM TblDepartamentos AS a "
                       "WHERE a.DepCod LIKE ? ESCAPE '\\' LIMIT 50"};
    switch (nivel) {
    case 1:
    case 4: return &kRedes;
    case 2:
    case 3: return &kMunicipios;
    case 5: return &kDepartamentos;
    default: return nullptr;
    }
}

// Both existence checks run before the first write, because an UPDATE that matches no row would
// pass without an error. Leaving by an exception skips Confirmar, so the inserted person does not
// remain without an institution pointing to it.
void GuardarEnTransaccion(const DatosAdministrativos& d)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // La institución y su almacén vienen con la base y sólo se actualizan: sin ellos el
    // registro quedaría a medias.
    if (!ExisteRegistro("SELECT a.AdmCod FROM TblAdministrativos AS a LIMIT 1"))
        throw std::runtime_error("la base no tiene la fila de la institución");
    if (!ExisteRegistro("SELECT a.PunId FROM TblPuntos AS a WHERE a.PunId = 0 LIMIT 1"))
        throw std::runtime_error("la base no tiene el punto de información 0");

    // If the highest ResId is 7, the new person gets 8. Being the highest also makes this person
    // the first candidate in LeerResponsableActual, which sorts by ResId downwards.
    const int responsable = ConsultarId("SELECT a.ResId AS Id FROM TblResponsables AS a ORDER BY 1 DESC LIMIT 1") + 1;
    const ResponsableInstitucion& r = d.responsable;
    bd.Ejecutar(
        "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm, ResIde, DepCod, PrfId, CarId, ResCel, "
        "ResCor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {responsable, r.nombres, r.paterno, r.materno, r.documento, r.expedido, r.profesion, r.cargo, r.celular,
         r.correo});
    // The person is inserted first so that ResId points to an existing row. Only the constant
    // subquery is joined to the SQL text; the values entered are bound as parameters.
    bd.Ejecutar(std::string("UPDATE TblAdministrativos SET AdmCod = ?, AdmTip = ?, AdmPai = 'BOLIVIA', DepCod = ?, "
                            "AdmRed = ?, AdmMun = ?, AdmCla = ?, AdmIns = ?, AdmDir = ?, AdmTel = ?, AdmMax = ?, "
                            "AdmMin = ?, AdmCpu = ?, AdmRam = ?, AdmWin = ?, ResId = ? WHERE rowid = ") +
                    kPrimeraFila,
                {d.codigo, d.tipo, d.departamento, d.red, d.municipio, d.clase, d.institucion, d.direccion, d.telefono,
                 d.maximo, d.minimo, d.cpu, d.ram, d.sistema, responsable});

    // The warehouse repeats the institution's code and limits. Type 2 stores PunAct 0, while types
    // 0 and 1 store 1.
    bd.Ejecutar(std::string("UPDATE TblPuntos SET PunCod = ?, PunMax = ?, PunMin = ?, PunNiv = 'Sin Nivel', "
                            "PunTno = 'Almacén', PunAct = ? WHERE rowid = ") +
                    kPuntoCero,
                {d.codigo, d.maximo, d.minimo, d.tipo == 2 ? 0 : 1});
    // Fuera de los seis niveles el nombre y la sigla del almacén quedan como estaban.
    if (const NivelInstitucion* nivel = DatosNivel(d.nivel))
        bd.Ejecutar(std::string("UPDATE TblPuntos SET PunNom = ?, PunCla = ? WHERE rowid = ") + kPuntoCero,
                    {nivel->nombreAlmacen, nivel->siglaAlmacen});

    // Saving again at a later stage must not move the installation back, so only stage 2 advances.
    if (EtapaActual == 2) RegistrarEtapa(3);
    // This compares with the type in memory from before the save, which is why the reload waits
    // until the transaction is over. With 0 in memory and 1 being saved, one modification is
    // recorded; with equal values, none.
    if (d.tipo != TipoManejoInformacion)
        RegistrarModificacion(SiguienteModificacion(), QStringLiteral("Manejo de Información"),
                              QStringLiteral("Modificación"), 0);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
}

}  // namespace

// Undoing the transaction does not restore a variable in memory. If the stage went from 2 to 3 and
// a later statement failed, EtapaActual returns to 2 to agree with the database, and the error
// still reaches the caller.
void GuardarDatosAdministrativos(const DatosAdministrativos& datos)
{
    const int etapaAnterior = EtapaActual;
    try {
        GuardarEnTransaccion(datos);
    } catch (...) {
        EtapaActual = etapaAnterior;
        throw;
    }
    CargarDatosAdministrativos();
}

// The joins drop people whose department, profession or position has no match; the highest ResId
// among the remaining rows is returned.
std::optional<ResponsableMostrado> LeerResponsableActual()
{
    static const char* const kSql =
        "SELECT a.ResNom AS Nom, a.ResApe AS Ape, a.ResApm AS Apm, a.ResIde AS Ide, b.DepSgs AS Exp, "
        "c.PrfNom AS Pro, d.CarNom AS Car, a.ResCel AS Cel, a.ResCor AS Cor "
        "FROM TblResponsables AS a, TblDepartamentos AS b, TblProfesiones AS c, TblCargos AS d "
        "WHERE a.DepCod = b.DepCod AND a.PrfId = c.PrfId AND a.CarId = d.CarId "
        "ORDER BY a.ResId DESC LIMIT 1";
    Consulta fila(ConexionActual(), kSql);
    if (!fila.Siguiente()) return std::nullopt;
    return ResponsableMostrado{fila.Texto("Nom"), fila.Texto("Ape"), fila.Texto("Apm"),
                               fila.Texto("Ide"), fila.Texto("Exp"), fila.Texto("Pro"),
                               fila.Texto("Car"), fila.Texto("Cel"), fila.Texto("Cor")};
}

DatosComputadora LeerComputadoraGuardada()
{
    Consulta fila(ConexionActual(),
                  "SELECT a.AdmCpu AS Cpu, a.AdmRam AS Ram, a.AdmWin AS Win "
                  "FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1");
    if (!fila.Siguiente()) return {};
    return {fila.Texto("Cpu"), fila.Texto("Ram"), fila.Texto("Win")};
}

// The percent sign is added after escaping, so it alone acts as a wildcard: "01" becomes "01%",
// while a percent sign typed by the user is matched literally. An empty list means the table has
// no match, unlike nullopt, which means there is no table.
std::optional<QStringList> CodigosSimilares(int nivel, const QString& inicio)
{
    const TablaRedes* tabla = TablaDelNivel(nivel);
    if (!tabla) return std::nullopt;
    Consulta filas(ConexionActual(), tabla->similares, {EscaparLike(inicio) + QLatin1Char('%')});
    QStringList similares;
    while (filas.Siguiente()) similares << filas.Texto("Sim");
    return similares;
}

// A level without a table, such as 6, returns true before any query is made.
bool CodigoRegistradoRedes(int nivel, const QString& codigo)
{
    const TablaRedes* tabla = TablaDelNivel(nivel);
    return !tabla || ExisteRegistro(tabla->existe, {codigo}, true);
}

// "Cargar" returns before the comparison and the question; any other mode goes through both.
std::optional<DatosComputadora> CargarDatosComputadora(const QString& modo, const DatosComputadora& mostrados)
{
    if (ConectarRegistro(NombreComputadora()) != 0) return std::nullopt;
    DetectarSistemaOperativo();
    if (LeerSistemaProcesador() != 0) {
        MostrarAdvertencia(
            QStringLiteral("El Sistema QUMA no tiene permisos suficientes para acceder a la "
                           "información de su computadora (CPU, RAM y SO)."));
        return std::nullopt;
    }
    // The processor and system names come from shared variables, so this must stay after the calls
    // above. Trimming keeps stray outer spaces from counting as a change, since the comparison
    // below is exact for all three texts.
    const DatosComputadora leidos{NombreProcesador.trimmed() + QStringLiteral(" (") + LeerVelocidadProcesador() +
                                      QLatin1Char(')'),
                                  LeerMemoria(), NombreSistemaOperativo.trimmed()};
    if (modo == QLatin1String("Cargar")) return leidos;
    if (leidos == mostrados) return std::nullopt;
    if (!Preguntar(QStringLiteral("Las propiedades de su computadora (CPU, RAM y SO) han cambiado.\n"
                                  "¿Desea actualizar estos datos?"),
                   QStringLiteral("Que")))
        return std::nullopt;
    return leidos;
}
