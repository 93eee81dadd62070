/*
 * Builds the local database and the consolidation files for the tests of point imports. The
 * constructor stores one point, its institution and two updates; the file builders write the same
 * point code and updates, so a plain file agrees with the database and a test spoils just the part
 * it wants refused. The helpers that write locally close the connection afterwards, and Local()
 * opens it again.
 */
#include "PruebaComprobacionArchivoDatos.h"

#include "database/Esquema.h"
#include "shared/Conexion.h"
#include "shared/Fechas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/BasesAntiguas.h"

#include <QFile>

namespace {

// Leaves updates 1 and 12 as the sole rows, locally and in the files. The constructor calls this
// with its own Transaccion still open, so the one here is then nested.
void Actualizaciones(BaseDatos& bd)
{
    Transaccion transaccion(bd);
    bd.Ejecutar("DELETE FROM TblActualizaciones");
    Insertar(bd, "TblActualizaciones",
             {{"ActId", 1}, {"ActNom", "Actualización de Medicamentos"}, {"ActFch", QDate(2024, 3, 1)}, {"ActAct", 1}});
    Insertar(bd, "TblActualizaciones",
             {{"ActId", 12}, {"ActNom", "Actualización de Insumos"}, {"ActFch", QDate(2024, 6, 1)}, {"ActAct", 1}});
    transaccion.Confirmar();
}

}  // namespace

// PunCla and PunNom together give the "C.S. SAN JOSE" of kNombreAC. AdmCt3 = 1 is the integral
// mode that Nivel can change later.
PruebaArchivoAC::PruebaArchivoAC()
{
    CrearBasePrincipal();
    BaseDatos& bd = Local();
    Transaccion transaccion(bd);
    Insertar(bd, "TblPuntos",
             {{"PunId", kPuntoAC},
              {"PunCod", kCodigoAC},
              {"PunNom", "SAN JOSE"},
              {"PunCla", "C.S."},
              {"PunTno", "URBANO"},
              {"PunEnv", "Archivo de Consolidación"},
              {"PunMax", "4.5"},
              {"PunMin", "1.5"},
              {"PunNiv", "PRIMER NIVEL"},
              {"PunAct", 1}});
    Insertar(bd, "TblDepartamentos", {{"DepCod", "LP"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LP"}});
    Insertar(bd, "TblGestion", {{"GesId", 3}, {"GesNro", kGestionAC}});
    bd.Ejecutar(
        "UPDATE TblAdministrativos SET AdmCod = '500', AdmCla = 'RED', AdmIns = 'CENTRAL', AdmNiv = 4, "
        "AdmCt3 = 1");
    Actualizaciones(bd);
    transaccion.Confirmar();
    CerrarBaseDatos();
    GestionActual = kGestionAC;
    EtapaActual = 9;
    VentanaActual = QStringLiteral("QumPunImp");
}

PruebaArchivoAC::~PruebaArchivoAC() { CerrarBaseDatos(); }

// Do not keep the reference past CerrarBaseDatos(), which Nivel and MesesLocales call before
// returning.
BaseDatos& PruebaArchivoAC::Local()
{
    AbrirBaseDatos();
    return ConexionActual();
}

void PruebaArchivoAC::Nivel(int nivel, int integral)
{
    EscribirBase(Local(), "UPDATE TblAdministrativos SET AdmNiv = ?, AdmCt3 = ?", {nivel, integral});
    CerrarBaseDatos();
}

// Month 4 gets IMMId 104, so asking twice for one month in a test would repeat the id.
void PruebaArchivoAC::MesesLocales(std::initializer_list<int> meses)
{
    BaseDatos& bd = Local();
    Transaccion transaccion(bd);
    for (int mes : meses)
        Insertar(bd, "TblIMMs",
                 {{"IMMId", 100 + mes},
                  {"PunId", kPuntoAC},
                  {"IMMNro", mes},
                  {"IMMMes", NombreMes(mes)},
                  {"IMMGes", kGestionAC},
                  {"IMMReg", 1},
                  {"IMMRep", 1},
                  {"IMMCon", 1}});
    transaccion.Confirmar();
    CerrarBaseDatos();
}

QString PruebaArchivoAC::ArchivoQuma(const QString& nombre, int nivelEmisor, const std::vector<int>& meses,
                                     const ExtraArchivo& extra)
{
    const QString ruta = Ruta(nombre);
    QFile::remove(ruta);
    ArchivoConsolidacionPrueba a(ruta, OrigenConsolidacion::Quma, kGestionAC);
    a.Bd().Ejecutar("UPDATE TblAdministrativos SET AdmCod = ?, AdmNiv = ?", {kCodigoAC, nivelEmisor});
    a.Responsable(1, QStringLiteral("ROSA"), QStringLiteral("4444"));
    a.Dispensador(1, QStringLiteral("JUAN"), QStringLiteral("123"));
    a.Suministro(1, 1, "A1", "PARACETAMOL");
    for (int mes : meses) {
        // The UPDATE adds no row, so the TblIMMCs row of the month must exist by then. Month 5
        // gets a line with 50.
        a.LineaImm(mes, 1, 10 * mes);
        a.Bd().Ejecutar("UPDATE TblIMMCs SET IMMCMes = ?, IMMCReg = 9, IMMCRep = 8, IMMCCon = 7 WHERE IMMCNro = ?",
                        {NombreMes(mes), mes});
    }
    Actualizaciones(a.Bd());
    // Runs last, so extra finds the file filled and can overwrite what was written above.
    if (extra) extra(a);
    return ruta;
}

QString PruebaArchivoAC::ArchivoDuvor(const QString& nombre, const std::vector<int>& meses, const ExtraArchivo& extra)
{
    const QString ruta = Ruta(nombre);
    QFile::remove(ruta);
    ArchivoConsolidacionPrueba a(ruta, OrigenConsolidacion::Duvor, kGestionAC);
    a.Bd().Ejecutar("UPDATE TblAdministrativos SET AdmCod = ?", {kCodigoAC});
    a.Responsable(1, QStringLiteral("ROSA"), QStringLiteral("4444"));
    a.Dispensador(1, QStringLiteral("JUAN"), QStringLiteral("123"));
    a.Suministro(1, 1, "A1", "PARACETAMOL");
    for (int mes : meses) a.LineaImm(mes, 1, 10 * mes);
    // Created first because Actualizaciones starts with a DELETE, which fails on a table that does
    // not exist.
    EsquemaVersion12().CrearTabla(a.Bd(), QStringLiteral("TblActualizaciones"));
    Actualizaciones(a.Bd());
    if (extra) extra(a);
    return ruta;
}

// Quarter 2 gives CPTCId 2 and SupId 42. The flags leave out one of the two proofs; without the
// supervision there is no representative either, since that one is added for its RepId 1.
void PruebaArchivoAC::TrimestreQuma(ArchivoConsolidacionPrueba& a, int trimestre, bool cptc, bool supervision)
{
    if (cptc) a.Fila("TblCPTCs", {{"CPTCId", trimestre}, {"CPTCNro", trimestre}, {"GesId", 1}});
    if (!supervision) return;
    a.Representante(1, QStringLiteral("ANA"), QStringLiteral("555"));
    a.Fila("TblSupervisiones", {{"SupId", 40 + trimestre},
                                {"PunId", 0},
                                {"InsId", 1},
                                {"InsCod", kCodigoAC},
                                {"SupNro", trimestre},
                                {"SupTri", "Trimestre"},
                                {"SupGes", kGestionAC},
                                {"RepId", 1}});
}

// The supervision row carries no PunId or RepId here, so no representative is added.
void PruebaArchivoAC::TrimestreDuvor(ArchivoConsolidacionPrueba& a, int trimestre, bool cpt, bool supervision)
{
    if (cpt) a.Fila("TblCPTs", {{"CPTId", trimestre}, {"CPTNro", trimestre}, {"GesId", 1}});
    if (supervision)
        a.Fila("TblSupervisiones",
               {{"SupId", 40 + trimestre}, {"GesId", 1}, {"DsrId", 1}, {"SupNro", trimestre}, {"SupTri", "Trimestre"}});
}
