// Capturas de la importación de un archivo de consolidación y de la ventana de
// consolidación de no esenciales.

#include "Capturas.h"

#include "database/ArchivosBaseDatos.h"
#include "points/widgets/FrmOtrCon.h"
#include "points/widgets/FrmQumPunImp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

// El archivo de junio de una red de nivel 2: esenciales y no esenciales de las tres clases.
QString CrearArchivo(int gestion)
{
    const QString ruta = QDir(CarpetaPrograma()).filePath(QStringLiteral("captura-punto.con"));
    // A leftover file would already hold the ids inserted below, so it is deleted first.
    QFile::remove(ruta);
    auto bd = CrearArchivoConsolidacion(ruta, OrigenConsolidacion::Quma);
    bd->Ejecutar("INSERT INTO TblGestion (GesId, GesNro) VALUES (1, ?)", {gestion});
    // Month 6 with the counts 12, 11 and 11: the import data filled in by hand further down
    // repeats these values and must change with them.
    bd->Ejecutar(
        "INSERT INTO TblIMMCs (IMMCId, GesId, IMMCNro, IMMCMes, IMMCReg, IMMCRep, IMMCCon, UsuId) "
        "VALUES (1, 1, 6, 'junio', 12, 11, 11, 0)");
    // The first column is the supply type, kept as text so that all columns share one array, and
    // converted to a number on insertion. Types 4, 5 and 6 are the three non-essential classes.
    const char* const suministros[][4] = {
        {"1", "M0105", "AMOXICILINA", "CAPSULA"},     {"1", "M0210", "PARACETAMOL", "TABLETA"},
        {"2", "I0030", "ALGODON", "PAQUETE"},         {"3", "R0012", "REACTIVO VDRL", "FRASCO"},
        {"4", "X0001", "ACEITE DE RICINO", "FRASCO"}, {"4", "X0002", "VASELINA", "POMO"},
        {"5", "X0003", "GASA ESTERIL", "SOBRE"},      {"6", "X0004", "TIRA REACTIVA", "CAJA"},
    };
    int id = 0;
    for (const auto& s : suministros) {
        // Ids follow the order of the table, from 1 to 8, and link each supply to its row in
        // TblIMMC.
        ++id;
        bd->Ejecutar(
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) "
            "VALUES (?, ?, ?, ?, ?, '1 u', 1)",
            {id, QString::fromLatin1(s[0]).toInt(), s[1], s[2], s[3]});
        // All supplies carry the same amounts, 100, 50 and 30 in the three S columns that are
        // filled, and 0 elsewhere.
        bd->Ejecutar(
            "INSERT INTO TblIMMC (IMMCId, SelId, IMMCSMS, IMMCSMP, IMMCSMV, IMMCRMS, IMMCRMP, IMMCRMV, "
            "IMMCCMS, IMMCCMP, IMMCCMV, IMMCAPS, IMMCAPP, IMMCAPV, IMMCANS, IMMCANP, IMMCANV) "
            "VALUES (1, ?, 100, 0, 0, 50, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0)",
            {id});
    }
    bd->Ejecutar(
        "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApM, ResIde, DepCod, PrfId, CarId, ResCel, "
        "ResCor) VALUES (1, 'ROSA', 'QUISPE', 'MAMANI', '4444', 'LP', 0, 0, '0', '0')");
    return ruta;
}

void CapturarImportacion(FrmMdi* principal, Capturas& capturas)
{
    const int gestion = Hoy().year();
    GestionActual = gestion;
    AbrirBaseDatos();
    BaseDatos& local = ConexionActual();
    // Read before the update below, so that the real level can be written back at the end.
    const int nivel = local.Valor("SELECT AdmNiv FROM TblAdministrativos").toInt();
    local.Ejecutar("UPDATE TblAdministrativos SET AdmNiv = 4");
    // The code 030120 is the one later passed to the window with point 97.
    local.Ejecutar(
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, "
        "PunEnv, PunSts, PunAct) VALUES (97, 0, '030120', 'CERCADO', '4', '2', 'Red', 'Primer Nivel', "
        "'Red de Salud', 'Archivo de Consolidación', 0, 1)");
    // The setup is closed before the file is created and the window opens.
    CerrarBaseDatos();
    const QString ruta = CrearArchivo(gestion);

    auto* ventana = qobject_cast<FrmQumPunImp*>(AbrirVentana(principal, "QumPunImp"));
    if (ventana) {
        capturas.Guardar(principal, "FrmQumPunImp-inicial");
        ventana->CargarPunto(97, "030120", "Red CERCADO", "Red de Salud");
        Procesar();
        capturas.Guardar(principal, "FrmQumPunImp-punto");
        // Declared outside the condition, so the prepared file stays alive until the import has
        // been accepted and pictured.
        ArchivoConsolidacion archivo;
        if (archivo.Preparar(ruta)) {
            // The data is filled in here and handed straight to the window, so neither the file
            // dialog nor the approval window takes part.
            DatosImportacion d;
            d.origen = archivo.Origen();
            d.nivelEmisor = 2;
            d.mes = 6;
            d.mesTexto = NombreMes(6);
            d.gestion = gestion;
            d.registrados = "12";
            d.reportados = "11";
            d.consolidados = "11";
            ventana->ImportarInformacion(archivo, d);
            Procesar();
            capturas.Guardar(principal, "FrmQumPunImp-importado");
            // Pressed only after the imported state has been pictured, since it saves the import.
            Pulsar(ventana, "CmdAceptar");
            capturas.Guardar(principal, "FrmQumPunImp-guardado");
        }
        Cerrar(principal, ventana);
    }
    // Runs whether or not the window opened, so the level is always written back.
    AbrirBaseDatos();
    ConexionActual().Ejecutar("UPDATE TblAdministrativos SET AdmNiv = ?", {nivel});
    CerrarBaseDatos();
    // By now the prepared archive has gone out of scope, and the file can be deleted.
    QFile::remove(ruta);
}

void CapturarConsolidacion(Capturas& capturas)
{
    // Unos medicamentos no esenciales elegidos, para que la lista muestre algo.
    AbrirBaseDatos();
    // Three supplies of type 4, the class of the first case below. The raw string lets the script
    // span several lines without escapes.
    ConexionActual().EjecutarGuion(R"(
INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, SelAct)
  VALUES (9101, 4, 'OM901', 'ACEITE DE ALMENDRAS', 'FRASCO', '60 ml', '0', 10, 0, 0, 0, 1),
  (9102, 4, 'OM902', 'ACEITE DE RICINO', 'FRASCO', '1 u', '0', 10, 0, 0, 0, 1),
  (9103, 4, 'OM903', 'AGUA OXIGENADA', 'FRASCO', '120 ml', '0', 10, 0, 0, 0, 1);
)");
    CerrarBaseDatos();
    struct Caso {
        int clase;
        const char* nombre;
        const char* forma;
        const char* captura;
    };
    // The first case names a supply that was just inserted, ACEITE DE RICINO. The second is of
    // type 6, for which this script inserts nothing.
    const Caso casos[] = {
        {4, "ACEITE DE RICINO", "FRASCO", "FrmOtrCon-medicamentos"},
        {6, "TIRA REACTIVA GLUCOSA", "CAJA", "FrmOtrCon-reactivos"},
    };
    for (const Caso& caso : casos) {
        // A new query and a new window for each case, so nothing carries over from one to the
        // next.
        ConsultaNoEsencial consulta;
        consulta.TipoNoEsencial = caso.clase;
        consulta.NombreSuministro = QString::fromUtf8(caso.nombre);
        consulta.FormaSuministro = QString::fromUtf8(caso.forma);
        consulta.PuntosConsolidados = QStringLiteral("1 u");
        consulta.ObservacionAuxiliar = QStringLiteral("2 / 5");
        consulta.mesTexto = QStringLiteral("junio");
        FrmOtrCon ventana(consulta);
        ventana.show();
        Procesar();
        // The focus goes to the search box before the picture, and the events are processed so
        // that it is already drawn.
        if (auto* nombre = ventana.findChild<QLineEdit*>(QStringLiteral("TxtBu1"))) nombre->setFocus();
        Procesar();
        capturas.Guardar(&ventana, QString::fromLatin1(caso.captura));
    }
}

const RegistroCaptura capturaImportacion(60, "ImportacionConsolidacion",
                                         [](const EntornoCaptura& e) { CapturarImportacion(e.principal, e.capturas); });
// A second, separate registration: this capture does not need the main window and receives only
// the capture store.
const RegistroCaptura capturaConsolidacion(61, "ConsolidacionNoEsenciales",
                                           [](const EntornoCaptura& e) { CapturarConsolidacion(e.capturas); });

}  // namespace
