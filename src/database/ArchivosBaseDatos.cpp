/*
 * Defines the schemas of the database files exchanged or kept apart from the main base, and
 * creates those files. Armado composes a schema from version 12 fields and hand-written ones; the
 * finished schemas are built on first use and handed out by reference. CrearArchivoBaseDatos is
 * the common way to create a file, and the small CrearArchivo functions only choose its schema.
 * CrearArchivoCompleto adds a temporary name, a check and a rename for files that must appear
 * whole or not at all.
 */
#include "database/ArchivosBaseDatos.h"

#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Temporales.h"
#include "shared/copias/CopiaArchivo.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <map>
#include <stdexcept>

namespace {

using enum TipoCampo;

// Arma el esquema de un archivo que reusa tablas de la base principal, con sólo los
// campos que ese archivo lleva y en su orden. Nada es obligatorio en ellos: vienen de
// otra instalación o de otro sistema, y quien los lee los revisa.
class Armado {
public:
    // Los campos nombrados de una tabla de la versión 12 (todos si no se nombra
    // ninguno), con otro nombre de tabla si se da.
    Armado& Copiar(const char* tabla, std::initializer_list<const char*> nombres = {}, const char* comoTabla = nullptr)
    {
        // Works on a copy of the definition, so changing the table name or the required flag does
        // not touch the version 12 schema itself.
        const auto agregar = [&](const DefinicionCampo& definicion) {
            DefinicionCampo copia = definicion;
            if (comoTabla) copia.tabla = comoTabla;
            copia.requerido = false;
            campos_.push_back(copia);
        };
        // An empty list means the whole table, in the order of the version 12 schema. With names,
        // the order of the list decides the order of the columns.
        if (nombres.size() == 0) {
            for (const DefinicionCampo& definicion : EsquemaVersion12().Campos(QLatin1StringView(tabla)))
                agregar(definicion);
            return *this;
        }
        for (const char* nombre : nombres) {
            const DefinicionCampo* definicion =
                EsquemaVersion12().Campo(QLatin1StringView(tabla), QLatin1StringView(nombre));
            // A misspelled name is a programming error, so it stops the construction with the
            // table and field in the message. As schemas are built on first use, it shows up then
            // and not at start.
            if (!definicion) throw std::logic_error(std::string("campo desconocido: ") + tabla + "." + nombre);
            agregar(*definicion);
        }
        return *this;
    }

    // Takes the definitions exactly as written. Unlike Copiar it does not clear the required flag,
    // so the callers mark each field Opcional themselves.
    Armado& Agregar(std::initializer_list<DefinicionCampo> campos)
    {
        campos_.insert(campos_.end(), campos);
        return *this;
    }

    // Moves the field list out, which leaves this Armado spent: it should not be filled or
    // finished again.
    Esquema Terminar() { return Esquema(std::move(campos_), {}); }

private:
    // Fields accumulate in call order. A table may receive them from several calls, as
    // TblProveedores does with six copied fields and then DepCod.
    std::vector<DefinicionCampo> campos_;
};

// Puts TblActualizacion at the head of every update schema. It returns the same object it
// received, so the calls can be chained on it.
Armado& ConEncabezado(Armado& armado)
{
    return armado.Agregar({{"TblActualizacion", "ActCod", Entero, 0, Opcional},
                           {"TblActualizacion", "ActNom", Texto, 83, Opcional},
                           {"TblActualizacion", "ActFch", FechaHora, 0, Opcional}});
}

// Shared by AdmActPre and AdmActPrp, which must agree on these columns. The two differ in that
// only AdmActPre also carries TblGrupos and TblTipos.
Armado& ConPrestaciones(Armado& armado)
{
    return armado.Copiar("TblPrestaciones", {"PreCod", "PreTip", "FinId", "PrgId", "PreNom", "PreCos", "PreSts",
                                             "PreSbs", "GruCod", "TipCod", "NivCod"});
}

std::map<QString, Esquema> ArmarActualizaciones()
{
    std::map<QString, Esquema> tipos;
    // Finishes the Armado and files the schema under its type. emplace keeps the first entry when
    // a key repeats, so a duplicated type would be ignored without notice.
    const auto agregar = [&](const char* tipo, Armado& armado) { tipos.emplace(tipo, armado.Terminar()); };
    {
        Armado a;
        // TblProfesiones is declared by hand here with the columns ProId and ProNom instead of
        // being copied. DepCod in TblProveedores is also written by hand, so it comes after the
        // copied columns.
        ConEncabezado(a)
            .Copiar("TblMovimientos")
            .Copiar("TblFinanciamiento")
            .Copiar("TblProgramas", {"PrgId", "PrgNom", "PrgSgs", "PrgTip"})
            .Copiar("TblActualizaciones", {"ActId", "ActNom", "ActAct"})
            .Copiar("TblCargos")
            .Agregar(
                {{"TblProfesiones", "ProId", Entero, 0, Opcional}, {"TblProfesiones", "ProNom", Texto, 50, Opcional}})
            .Copiar("TblNiveles")
            .Copiar("TblProveedores", {"ProId", "ProNom", "ProDir", "ProTel", "ProFax", "ProCor"})
            .Agregar({{"TblProveedores", "DepCod", Texto, 10, Opcional}});
        agregar("AdmActPar", a);
    }
    // Three types with the same form: the heading plus one complete catalogue table.
    for (const auto& [tipo, tabla] : {std::pair{"AdmActMed", "TblMedicamentos"}, std::pair{"AdmActIns", "TblInsumos"},
                                      std::pair{"AdmActRea", "TblReactivos"}}) {
        Armado a;
        ConEncabezado(a).Copiar(tabla);
        agregar(tipo, a);
    }
    {
        Armado a;
        ConPrestaciones(ConEncabezado(a))
            .Copiar("TblGrupos")
            .Copiar("TblTipos")
            .Copiar("TblRelPreMed")
            .Copiar("TblRelPreIns");
        agregar("AdmActPre", a);
    }
    {
        Armado a;
        ConPrestaciones(ConEncabezado(a)).Copiar("TblRelPreMed").Copiar("TblRelPreIns");
        agregar("AdmActPrp", a);
    }
    {
        Armado a;
        // The empty list copies all the fields of TblDiagnostico, but the file names the table
        // TblDiagnosticos. Readers of the file have to use the plural name.
        ConEncabezado(a).Copiar("TblDiagnostico", {}, "TblDiagnosticos");
        agregar("AdmActDia", a);
    }
    {
        Armado a;
        ConEncabezado(a)
            .Copiar("TblEstablecimientos", {"EstCod", "MunCod", "RedCod", "EstNom", "EstAre", "EstNiv", "EstTip"})
            .Copiar("TblMunicipios")
            .Copiar("TblProvincias")
            .Copiar("TblDepartamentos")
            .Copiar("TblRedes");
        agregar("AdmActRed", a);
    }
    {
        Armado a;
        ConEncabezado(a).Copiar("TblEquivalencias");
        agregar("AdmActEqu", a);
    }
    {
        Armado a;
        ConEncabezado(a)
            .Copiar("TblPreguntas", {"PtaId", "PtaCod", "PtaTip", "PtaOrd", "PtaNom", "InsId", "RtaTip"})
            .Copiar("TblRespuestas")
            .Copiar("TblMonitoreos")
            .Copiar("TblMonitoreo")
            .Copiar("TblInstituciones");
        agregar("AdmActSup", a);
    }
    return tipos;
}

const std::map<QString, Esquema>& Actualizaciones()
{
    // Built once, on the first call, and kept until the program ends, so references into the map
    // stay valid. If the construction throws, the next call tries again.
    static const std::map<QString, Esquema> tipos = ArmarActualizaciones();
    return tipos;
}

// Reports file problems with the same exception type as database errors, using SQLITE_CANTOPEN
// even where no SQLite call failed. A caller can then handle both with one catch.
[[noreturn]] void FallarArchivo(const QString& mensaje) { throw ErrorBaseDatos(SQLITE_CANTOPEN, mensaje); }

}  // namespace

const Esquema& EsquemaDistribucion()
{
    // Written entirely by hand, so changes to the version 12 schema do not reach this file format.
    // EntCos is text, not a number, and whoever reads it has to convert it.
    static const Esquema esquema({{"TblDistribucion", "DisDoc", Entero, 0, Opcional},
                                  {"TblDistribucion", "FinId", Entero, 0, Opcional},
                                  {"TblDistribucion", "PrgId", Entero, 0, Opcional},
                                  {"TblDistribucion", "DisFch", FechaHora, 0, Opcional},
                                  {"TblDistribucion", "DisCod", Texto, 20, Opcional},
                                  {"TblDistribucion", "DisObs", Texto, 250, Opcional},
                                  {"TblEntrada", "EntCod", Texto, 20, Opcional},
                                  {"TblEntrada", "EntLot", Texto, 20, Opcional},
                                  {"TblEntrada", "EntGen", Texto, 2, Opcional},
                                  {"TblEntrada", "EntNac", Texto, 2, Opcional},
                                  {"TblEntrada", "EntVto", FechaHora, 0, Opcional},
                                  {"TblEntrada", "EntCan", Entero, 0, Opcional},
                                  {"TblEntrada", "EntCos", Texto, 20, Opcional},
                                  {"TblEntrada", "SelTip", Entero, 0, Opcional},
                                  {"TblEntrada", "SelNom", Texto, 250, Opcional},
                                  {"TblEntrada", "SelFof", Texto, 100, Opcional},
                                  {"TblEntrada", "SelCon", Texto, 100, Opcional}},
                                 {});
    return esquema;
}

const Esquema& EsquemaConsolidacionDuvor()
{
    // The lambda is called on the spot, so the whole schema is assembled once, on the first call.
    // Copied tables take their field types from version 12 and follow its changes, while the ones
    // added by hand keep the types written here. TblCPTs mixes both: CPTId and CPTNro are copied,
    // then GesId is added as its third column.
    static const Esquema esquema = [] {
        Armado a;
        a.Copiar("TblAdministrativos", {"AdmCod", "AdmNiv"})
            .Copiar("TblGestion", {"GesId", "GesNro"})
            .Copiar("TblSeleccion", {"SelId", "SelTip", "SelCod", "SelNom", "SelFof", "SelCon", "SelAct"})
            .Agregar({{"TblIMMs", "IMMId", Entero, 0, Opcional},
                      {"TblIMMs", "GesId", Entero, 0, Opcional},
                      {"TblIMMs", "IMMNro", Entero, 0, Opcional}})
            .Copiar("TblIMM")
            .Agregar({{"TblIMPs", "IMPId", Entero, 0, Opcional},
                      {"TblIMPs", "GesId", Entero, 0, Opcional},
                      {"TblIMPs", "PrgId", Entero, 0, Opcional},
                      {"TblIMPs", "IMPNro", Entero, 0, Opcional},
                      {"TblIMP", "IMPId", Entero, 0, Opcional},
                      {"TblIMP", "SelId", Entero, 0, Opcional},
                      {"TblIMP", "IMPSM", Entero, 0, Opcional},
                      {"TblIMP", "IMPRM", Entero, 0, Opcional},
                      {"TblIMP", "IMPCM", Entero, 0, Opcional},
                      {"TblIMP", "IMPAP", Entero, 0, Opcional},
                      {"TblIMP", "IMPAN", Entero, 0, Opcional}})
            .Copiar("TblProgramas", {"PrgId", "PrgTip"})
            .Agregar({{"TblSalidas", "SalId", Entero, 0, Opcional},
                      {"TblSalidas", "SalTip", Entero, 0, Opcional},
                      {"TblSalidas", "FinId", Entero, 0, Opcional},
                      {"TblSalidas", "PrgId", Entero, 0, Opcional},
                      {"TblSalidas", "SalFch", FechaHora, 0, Opcional},
                      {"TblRelSalPre", "SalId", Entero, 0, Opcional},
                      {"TblRelSalPre", "PreId", Entero, 0, Opcional},
                      {"TblRelSalPre", "RelNro", Entero, 0, Opcional},
                      {"TblRelSalPre", "RelCos", Texto, 20, Opcional}})
            .Copiar("TblPrestacion", {"PreId", "PreCod", "FinId", "PrgId"})
            .Copiar("TblPrestaciones", {"PreCod", "PreNom", "PreCos", "FinId", "PrgId"})
            .Copiar("TblMovimiento", {"MovId", "SelId", "LotId", "FinId", "PrgId", "UsuId", "MovFch", "MovEnt",
                                      "MovPos", "MovSal", "MovNeg"})
            .Copiar("TblLotes", {"LotId", "LotNro", "LotGen", "LotNac", "LotVto", "LotCos"})
            .Copiar("TblUsuarios", {"UsuId", "DsrId"})
            .Copiar("TblDispensadores",
                    {"DsrId", "DsrNom", "DsrApe", "DsrApm", "DsrIde", "DepCod", "PrfId", "CarId", "DsrCel", "DsrCor"})
            .Agregar({{"TblSupervisiones", "SupId", Entero, 0, Opcional},
                      {"TblSupervisiones", "GesId", Entero, 0, Opcional},
                      {"TblSupervisiones", "DsrId", Entero, 0, Opcional},
                      {"TblSupervisiones", "SupNro", Entero, 0, Opcional},
                      {"TblSupervisiones", "SupTri", Texto, 20, Opcional}})
            .Copiar("TblSupervision")
            .Copiar("TblMonitoreo")
            .Copiar("TblCPTs", {"CPTId", "CPTNro"})
            .Agregar({{"TblCPTs", "GesId", Entero, 0, Opcional}})
            .Copiar("TblCPT", {"CPTId", "SelId", "CPTCS1", "CPTCP1", "CPTCV1", "CPTCS2", "CPTCP2", "CPTCV2", "CPTCS3",
                               "CPTCP3", "CPTCV3"})
            .Copiar("TblErrores", {"ErrVen", "ErrNom", "ErrTip", "ErrSis", "ErrFch"})
            .Copiar("TblResponsables")
            .Agregar({{"TblMovimientoBot", "MvbId", Entero, 0, Opcional}});
        return a.Terminar();
    }();
    return esquema;
}

// The reference points into the static map, so it can be kept. An unknown type throws instead of
// returning an empty schema; the valid ones are those TiposActualizacion lists.
const Esquema& EsquemaActualizacion(const QString& tipo)
{
    const auto it = Actualizaciones().find(tipo);
    if (it == Actualizaciones().end())
        throw std::invalid_argument("tipo de actualización desconocido: " + tipo.toStdString());
    return it->second;
}

QStringList TiposActualizacion()
{
    // The map is ordered by key, so the types come out alphabetically and not in the order they
    // were defined: AdmActDia, AdmActEqu, AdmActIns and so on up to AdmActSup.
    QStringList tipos;
    for (const auto& [tipo, esquema] : Actualizaciones()) tipos << tipo;
    return tipos;
}

// Creates the file with the configured key and all the tables of the schema, and returns the open
// connection, which the caller then owns. The file is written directly under ruta, so a failure
// after this function returns leaves it there.
std::unique_ptr<BaseDatos> CrearArchivoBaseDatos(const QString& ruta, const Esquema& esquema)
{
    // The guard below is armed only after this call succeeds. If creation itself fails, nothing at
    // ruta is deleted.
    auto bd = BaseDatos::Crear(ruta, Configuracion::ClaveBaseDatos());
    // Un archivo a medio hacer no queda: el archivo es nuevo, nadie más lo tenía.
    auto borrar = qScopeGuard([&] {
        // The connection has to be closed first, because Windows does not normally delete a file
        // that is still open.
        bd.reset();
        QFile::remove(ruta);
    });
    esquema.Crear(*bd);
    // From here on the file is complete and must survive the return.
    borrar.dismiss();
    return bd;
}

// Produces a finished file at ruta or throws. It builds everything under a temporary name, closes
// it, checks it, and only then gives it the final name. An empty llenar is allowed and yields a
// file with just its tables.
void CrearArchivoCompleto(const QString& ruta, const Esquema& esquema, const std::function<void(BaseDatos&)>& llenar)
{
    // An early exit that saves the work of filling a file that could not be placed. It does not
    // replace the check made by the rename, since the name may be taken in between.
    if (QFileInfo::exists(ruta)) FallarArchivo(QStringLiteral("El archivo ya existe: %1").arg(ruta));
    // Un corte a mitad de camino deja sólo un temporal que el próximo inicio borra.
    ArchivoTemporal temporal(RutaTemporal(ruta));
    const QString provisional = temporal.Ruta();
    {
        {
            // The inner block ends the connection before the check and the rename, which both need
            // the file closed. If llenar throws, bd is also destroyed before temporal, which was
            // declared earlier.
            auto bd = CrearArchivoBaseDatos(provisional, esquema);
            if (llenar) {
                Transaccion transaccion(*bd);
                llenar(*bd);
                // Reached only if llenar returns normally. All its rows are confirmed together, so
                // it need not open a transaction of its own.
                transaccion.Confirmar();
            }
        }
        // The check receives every table name of the schema, so it knows what the file is expected
        // to contain.
        QStringList tablas;
        for (const char* tabla : esquema.Tablas()) tablas << QString::fromLatin1(tabla);
        if (!ComprobarArchivoBaseDatos(provisional, tablas))
            FallarArchivo(QStringLiteral("El archivo nuevo no quedó sano: %1").arg(ruta));
        // Renombrar nunca pisa un archivo que apareció mientras tanto.
        QString motivo;
        if (!RenombrarEnDisco(provisional, ruta, DestinoNombre::Libre, motivo))
            FallarArchivo(QStringLiteral("No se pudo escribir el archivo: %1\n%2").arg(ruta, motivo));
        // Comes after the rename succeeded: the provisional path no longer holds the file, so
        // temporal gives it up. On the failure paths above it still owns that path.
        temporal.Soltar();
    }
}

std::unique_ptr<BaseDatos> CrearArchivoDistribucion(const QString& ruta)
{
    return CrearArchivoBaseDatos(ruta, EsquemaDistribucion());
}

// An unknown tipo throws while the schema is looked up, before any file is created.
std::unique_ptr<BaseDatos> CrearArchivoActualizacion(const QString& ruta, const QString& tipo)
{
    return CrearArchivoBaseDatos(ruta, EsquemaActualizacion(tipo));
}

std::unique_ptr<BaseDatos> CrearArchivoConsolidacion(const QString& ruta, OrigenConsolidacion origen)
{
    // Only the Duvor origin has a reduced schema; any other value gets the full version 12 one,
    // with its required fields as defined there.
    return CrearArchivoBaseDatos(ruta, origen == OrigenConsolidacion::Duvor ? EsquemaConsolidacionDuvor()
                                                                            : EsquemaVersion12());
}

std::unique_ptr<BaseDatos> CrearArchivoGestion(const QString& ruta)
{
    // A management file has the same structure as the main base, with no field relaxed as Armado
    // does. It comes back open and without rows added here.
    return CrearArchivoBaseDatos(ruta, EsquemaVersion12());
}
