// Capturas de los puntos de información: su registro y su selector, el pedido trimestral,
// la importación y la aprobación de archivos de consolidación, la consolidación de no
// esenciales y los informes manuales (IMM y RAA).

#include "Capturas.h"

#include "database/ArchivosBaseDatos.h"
#include "lists/widgets/FrmOtrLisPun.h"
#include "platform/widgets/Grilla.h"
#include "points/ArchivoConsolidacion.h"
#include "points/widgets/FrmOtrCon.h"
#include "points/widgets/FrmOtrLisCpf.h"
#include "points/widgets/FrmOtrLisImf.h"
#include "points/widgets/FrmOtrLisRpu.h"
#include "points/widgets/FrmOtrVal.h"
#include "points/widgets/FrmQumPunImp.h"
#include "points/widgets/FrmQumPunRe1.h"
#include "points/widgets/FrmQumPunRegImm.h"
#include "points/widgets/FrmQumPunRegRaa.h"
#include "points/widgets/FrmQumPunRep.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/ReceptorPunto.h"
#include "shared/ReceptorRepresentante.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

// El registro de puntos de información (etapa 4) sobre los ejemplos: escribiendo un punto,
// con los puntos parecidos y las sugerencias del código, y guardado.
void CapturarPuntos(const EntornoCaptura& e)
{
    // The window comes back null when it could not be opened, and the capture then ends without
    // saving images.
    QWidget* puntos = AbrirEnEtapa(e.principal, 4, QStringLiteral("AdmRegPun"));
    if (!puntos) return;
    e.capturas.Guardar(e.principal, "FrmAdmRegPun-inicial");
    Pulsar(puntos, "CmdNuevo");
    Poner(puntos, "CboCla", QStringLiteral("C.S."));
    // Name and code are first typed incomplete, so that the window has something to compare with
    // and to suggest. After the capture they are replaced by the full name and by 800101, which
    // extends the typed 8001, and that is what gets saved.
    Teclear(puntos->findChild<QLineEdit*>(QStringLiteral("TxtNom")), QStringLiteral("PEDRO"));
    Poner(puntos, "CboTip", QStringLiteral("Establecimiento de Salud"));
    Poner(puntos, "CboNiv", QStringLiteral("Primer Nivel"));
    Poner(puntos, "CboEnv", QStringLiteral("Registro Manual"));
    Teclear(puntos->findChild<QLineEdit*>(QStringLiteral("TxtCod")), QStringLiteral("8001"));
    e.capturas.Guardar(e.principal, "FrmAdmRegPun-escribiendo");
    Poner(puntos, "TxtNom", QStringLiteral("PEDRO IGNACIO MUIBA ANEXO"));
    Poner(puntos, "TxtCod", QStringLiteral("800101"));
    Pulsar(puntos, "CmdAceptar");
    e.capturas.Guardar(e.principal, "FrmAdmRegPun-guardado");
    Cerrar(e.principal, puntos);
}

// La lista de puntos de la que una ventana toma un punto: como la ve la distribución
// (sólo activos) y la modificación de puntos (todos, con la columna de activos).
void CapturarListaPuntos(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    // Point 92 is the one with PunAct at 0. It is what tells the two captures apart, since it
    // belongs in the list of AdmModPun and not in that of DisDis.
    EscribirGuionMuestra(R"(
INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, PunSts, PunAct)
  VALUES (91, 0, '800201', 'SAN JUAN DE DIOS', '4', '2', 'H', 'Segundo Nivel', 'Hospital', 'Registro Manual', 0, 1),
  (92, 0, '800305', 'VILLA VIRGINIA', '3.5', '1.5', 'P.S.', 'Primer Nivel', 'Establecimiento de Salud',
   'Archivo de Consolidación', 0, 0),
  (93, 0, '030101', 'ALALAY', '3', '1', 'C.S.', 'Primer Nivel', 'Establecimiento de Salud',
   'Archivo de Consolidación', 0, 1);
)");
    for (const char* codigo : {"DisDis", "AdmModPun"}) {
        // The same list class serves both windows and takes its mode from the code it receives. It
        // is shown without blocking, so Procesar has to run before the capture for the list to be
        // painted.
        FrmOtrLisPun lista(QString::fromLatin1(codigo));
        lista.show();
        Procesar();
        e.capturas.Guardar(&lista, QStringLiteral("FrmOtrLisPun-%1").arg(QLatin1String(codigo)));
    }
}

// Un punto con sus IMM de abril a junio: el pedido generado, con los colores de sus meses
// de existencia, y guardado.
void CapturarPedidoTrimestral(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    // Groups the point, the representative, the supplies and the three IMM in one transaction: if
    // an insertion fails before Confirmar, no half-built point remains for the window to read.
    Transaccion muestra(bd);
    bd.EjecutarGuion(
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, PunSts, "
        "PunAct) VALUES (9501, 0, '800411', 'CIUDAD SATELITE', '3', '1.5', 'C.S.', 'Primer Nivel', "
        "'Establecimiento de Salud', 'Registro Manual', 0, 1);"
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES "
        "(9501, 'MARIA', 'QUISPE', 'MAMANI', 1, 1);"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelAct) VALUES "
        "(9501, 1, 'M9501', 'AMOXICILINA', 'CAPSULA', '500 MG', '0', 1), "
        "(9502, 1, 'M9502', 'CEFALEXINA', 'CAPSULA', '500 MG', '0', 1), "
        "(9503, 1, 'M9503', 'IBUPROFENO', 'TABLETA', '400 MG', '0', 1), "
        "(9504, 1, 'M9504', 'METRONIDAZOL', 'TABLETA', '500 MG', '0', 1), "
        "(9505, 1, 'M9505', 'SALES DE REHIDRATACION ORAL', 'SOBRE', '27.9 G', '0', 1), "
        "(9506, 2, 'I9506', 'JERINGA DESCARTABLE', 'CON AGUJA 21G', '5 ML', '0', 1);");
    // Saldo inicial y consumo de S y P por suministro, en los tres meses.
    struct Linea {
        int selId;
        int inicialS, consumoS, inicialP, consumoP;
    };
    // The lines cover different cases: consumption in both S and P, in S alone, in P alone (9504),
    // a balance without consumption (9505) and no balance at all (9506).
    const Linea lineas[] = {{9501, 400, 60, 120, 20}, {9502, 95, 25, 0, 0}, {9503, 200, 15, 50, 5},
                            {9504, 0, 0, 40, 10},     {9505, 90, 0, 0, 0},  {9506, 0, 0, 0, 0}};
    for (int mes : {4, 5, 6}) {
        // The keys come from the month: 9504, 9505 and 9506 for April, May and June. The year is
        // the global GestionActual, which must already have its value when this capture runs.
        const int immId = 9500 + mes;
        bd.Ejecutar(
            "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId) "
            "VALUES (?, 9501, ?, 'mes', ?, 3, 3, 2, 'Registro Manual', 9501)",
            {immId, mes, GestionActual});
        // The opening balance falls by one month of consumption at a time. For 9501, S opens at
        // 400, 340 and 280 and P at 120, 100 and 80. Supply 9503 records no S consumption in May,
        // against 15 in April and June.
        for (const Linea& l : lineas)
            bd.Ejecutar(
                "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, "
                "IMMCMP, IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
                "VALUES (?, ?, ?, ?, 0, 0, 0, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0)",
                {immId, l.selId, l.inicialS - (mes - 4) * l.consumoS, l.inicialP - (mes - 4) * l.consumoP,
                 mes == 5 && l.selId == 9503 ? 0 : l.consumoS, l.consumoP});
    }
    muestra.Confirmar();
    // NivelConsolidacion is a global shared with the rest of the program. Its value is kept and 1
    // is set before the window opens, so that the window is built under that level.
    const int nivel = NivelConsolidacion;
    NivelConsolidacion = 1;
    QWidget* ventana = AbrirEnEtapa(e.principal, 11, QStringLiteral("QumPunCpt"));
    if (!ventana) return;
    e.capturas.Guardar(e.principal, "FrmQumPunCpt-inicial");
    Pulsar(ventana, "CmdNuevo");
    // Lo que entregan la lista de puntos y la de representantes.
    if (ReceptorPunto* punto = ReceptoresPunto::Buscar(QStringLiteral("QumPunCpt")))
        punto->CargarPuntoCpt(9501, QStringLiteral("C.S. CIUDAD SATELITE (800411)"), QStringLiteral("3"),
                              QStringLiteral("1.5"));
    if (ReceptorRepresentante* representante = ReceptoresRepresentante::Buscar(QStringLiteral("QumPunCpt")))
        representante->CargarRepresentante(9501, QStringLiteral("MARIA QUISPE MAMANI, 4567891 LP"), 1);
    // Index 1 is the second entry, in keeping with the IMM prepared for months 4 to 6. It has to
    // be chosen before CmdGenerar, which works on the selected quarter.
    if (auto* trimestre = ventana->findChild<QComboBox*>(QStringLiteral("CboTri"))) trimestre->setCurrentIndex(1);
    Pulsar(ventana, "CmdGenerar");
    e.capturas.Guardar(e.principal, "FrmQumPunCpt-generado");
    // A la derecha, el código y el nombre siguen junto a las cifras de su fila.
    DesplazarGrilla(ventana, "VfxCpt", true);
    e.capturas.Guardar(e.principal, "FrmQumPunCpt-generado-derecha");
    // The grid goes back to the left so that the capture of the saved order shows the same columns
    // as the first one.
    DesplazarGrilla(ventana, "VfxCpt", false);
    Pulsar(ventana, "CmdAceptar");
    e.capturas.Guardar(e.principal, "FrmQumPunCpt-guardado");
    Cerrar(e.principal, ventana);
    // The level goes back after the window has been closed, so the window works under level 1 for
    // its whole life.
    NivelConsolidacion = nivel;
}

// La institución recibe como red de nivel 4 el archivo de consolidación del punto "red", que
// se agrega a sus puntos; devuelve el nivel que tenía, para volver a él.
int RecibirComoRed(int red, const QString& codigo, const QString& nombre)
{
    AbrirBaseDatos();
    BaseDatos& local = ConexionActual();
    // Read before the UPDATE below; afterwards it would be 4 and the caller could not go back. The
    // UPDATE has no WHERE, so TblAdministrativos is treated as a table with a single row.
    const int nivel = local.Valor("SELECT AdmNiv FROM TblAdministrativos").toInt();
    Transaccion muestra(local);
    local.Ejecutar("UPDATE TblAdministrativos SET AdmNiv = 4");
    local.Ejecutar(
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, "
        "PunEnv, PunSts, PunAct) VALUES (?, 0, ?, ?, '4', '2', 'Red', 'Primer Nivel', "
        "'Red de Salud', 'Archivo de Consolidación', 0, 1)",
        {red, codigo, nombre});
    muestra.Confirmar();
    // The database is left closed and the changes confirmed, so whatever the caller opens next
    // reads the new level and the new point.
    CerrarBaseDatos();
    return nivel;
}

// Undoes the change of level made by RecibirComoRed, not the point it added. It opens the database
// and leaves it open, and both callers close it afterwards.
void VolverAlNivel(int nivel)
{
    AbrirBaseDatos();
    EscribirMuestra([nivel](BaseDatos& bd) { bd.Ejecutar("UPDATE TblAdministrativos SET AdmNiv = ?", {nivel}); });
}

// El archivo de junio de una red de nivel 2: esenciales y no esenciales de las tres clases.
QString CrearArchivoRed(int gestion)
{
    const QString ruta = QDir(CarpetaPrograma()).filePath(QStringLiteral("captura-punto.con"));
    // A file left by an interrupted run would bring its old tables and rows with it, so the path
    // is cleared before the file is created.
    QFile::remove(ruta);
    auto bd = CrearArchivoConsolidacion(ruta, OrigenConsolidacion::Quma);
    bd->Ejecutar("INSERT INTO TblGestion (GesId, GesNro) VALUES (1, ?)", {gestion});
    // Month 6 and the counts 12, 11 and 11 are repeated by CapturarImportacion when it fills
    // DatosImportacion. If they change here, they have to change there too.
    bd->Ejecutar(
        "INSERT INTO TblIMMCs (IMMCId, GesId, IMMCNro, IMMCMes, IMMCReg, IMMCRep, IMMCCon, UsuId) "
        "VALUES (1, 1, 6, 'junio', 12, 11, 11, 0)");
    // The first column is SelTip. Types 1 to 3 are the essential supplies and 4 to 6 the three
    // non-essential classes, so each type has at least one row to import.
    const char* const suministros[][4] = {
        {"1", "M0105", "AMOXICILINA", "CAPSULA"},     {"1", "M0210", "PARACETAMOL", "TABLETA"},
        {"2", "I0030", "ALGODON", "PAQUETE"},         {"3", "R0012", "REACTIVO VDRL", "FRASCO"},
        {"4", "X0001", "ACEITE DE RICINO", "FRASCO"}, {"4", "X0002", "VASELINA", "POMO"},
        {"5", "X0003", "GASA ESTERIL", "SOBRE"},      {"6", "X0004", "TIRA REACTIVA", "CAJA"},
    };
    int id = 0;
    for (const auto& s : suministros) {
        // The keys run from 1 to 8 in the order of the table. The supplies share the same movement
        // in S: 100 of balance, 50 received and 30 consumed, which leaves 120.
        ++id;
        bd->Ejecutar(
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) "
            "VALUES (?, ?, ?, ?, ?, '1 u', 1)",
            {id, QString::fromLatin1(s[0]).toInt(), s[1], s[2], s[3]});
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

// La importación del archivo de una red: la ventana al abrirse, con el punto elegido, con
// la información importada y guardada.
void CapturarImportacion(const EntornoCaptura& e)
{
    const int gestion = Hoy().year();
    // The file, the global year and the import data must agree, so the three take the same value.
    GestionActual = gestion;
    // Runs before the window is opened, because both the level and point 97 have to be in the
    // database by then.
    const int nivel = RecibirComoRed(97, QStringLiteral("030120"), QStringLiteral("CERCADO"));
    const QString ruta = CrearArchivoRed(gestion);

    // qobject_cast gives null both when the window did not open and when it is of another class.
    // In either case the restoring steps at the end still run.
    auto* ventana = qobject_cast<FrmQumPunImp*>(AbrirVentana(e.principal, "QumPunImp"));
    if (ventana) {
        e.capturas.Guardar(e.principal, "FrmQumPunImp-inicial");
        // Hands over the point directly, as its selection list would. Key and code must be those
        // passed to RecibirComoRed, and the name is the class Red followed by the point name.
        ventana->CargarPunto(97, "030120", "Red CERCADO", "Red de Salud");
        Procesar();
        e.capturas.Guardar(e.principal, "FrmQumPunImp-punto");
        ArchivoConsolidacion archivo;
        // If the file cannot be prepared, there are no captures of the import or the saving, but
        // the window is still closed and the level restored.
        if (archivo.Preparar(ruta)) {
            DatosImportacion d;
            d.origen = archivo.Origen();
            // The sender is of level 2 and the institution was raised to level 4, so the file
            // arrives from a lower level.
            d.nivelEmisor = 2;
            d.mes = 6;
            d.mesTexto = NombreMes(6);
            d.gestion = gestion;
            d.registrados = "12";
            d.reportados = "11";
            d.consolidados = "11";
            // The prepared file and its data are passed straight to the window, without going
            // through the file choice. The capture is taken before CmdAceptar, while the
            // information is imported but not yet saved.
            ventana->ImportarInformacion(archivo, d);
            Procesar();
            e.capturas.Guardar(e.principal, "FrmQumPunImp-importado");
            Pulsar(ventana, "CmdAceptar");
            e.capturas.Guardar(e.principal, "FrmQumPunImp-guardado");
        }
        Cerrar(e.principal, ventana);
    }
    // The order matters: the level needs the database open, which VolverAlNivel takes care of, and
    // the file is deleted once archivo, local to the block above, has been destroyed.
    VolverAlNivel(nivel);
    CerrarBaseDatos();
    QFile::remove(ruta);
}

// La consolidación de no esenciales de cada clase, sobre unos medicamentos no esenciales
// elegidos para que la lista muestre algo.
void CapturarConsolidacionNoEsenciales(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    // Two names share the word ACEITE and the third does not. The second matches the first case
    // below in name, form and the 1 u concentration, so the search has both an equal and a similar
    // supply to offer.
    EscribirGuionMuestra(R"(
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
    // Class 4 has the samples inserted above. For class 6 nothing is inserted here, so its list
    // shows whatever the database already holds.
    const Caso casos[] = {
        {4, "ACEITE DE RICINO", "FRASCO", "FrmOtrCon-medicamentos"},
        {6, "TIRA REACTIVA GLUCOSA", "CAJA", "FrmOtrCon-reactivos"},
    };
    for (const Caso& caso : casos) {
        // A new query is built in each pass, so no field of the previous class carries over to the
        // next window.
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
        // The focus goes to the search field before the capture, and the second Procesar lets the
        // window repaint with it.
        if (auto* nombre = ventana.findChild<QLineEdit*>(QStringLiteral("TxtBu1"))) nombre->setFocus();
        Procesar();
        e.capturas.Guardar(&ventana, QString::fromLatin1(caso.captura));
    }
}

// Un municipio que envía la gestión hasta junio: cuatro puntos con sus IMM, CPT y
// supervisiones, y uno activo que no reportó.
QString CrearArchivoMunicipio(int gestion)
{
    const QString ruta = QDir(CarpetaPrograma()).filePath(QStringLiteral("captura-municipio.con"));
    QFile::remove(ruta);
    auto bd = CrearArchivoConsolidacion(ruta, OrigenConsolidacion::Quma);
    // The sender identifies itself as 030120, level 2, with today as its last date.
    // CapturarAprobacion relies on that code being different from the one of the point chosen in
    // the import window.
    bd->Ejecutar("INSERT INTO TblAdministrativos (AdmCod, AdmNiv, AdmUlt, AdmHra) VALUES ('030120', 2, ?, '08:00:00')",
                 {FechaIso(Hoy())});
    bd->Ejecutar("INSERT INTO TblGestion (GesId, GesNro) VALUES (1, ?)", {gestion});
    // The fifth point is active but receives no IMM, CPT or supervision further on, because the
    // loops below stop at 4. It is the one that did not report.
    const char* const puntos[][4] = {
        {"1", "030101", "C.S.", "VILLA ADELA"}, {"2", "030102", "C.S.", "SENKATA"},
        {"3", "030103", "P.S.", "RIO SECO"},    {"4", "030104", "Hosp.", "CORAZON DE JESUS"},
        {"5", "030105", "P.S.", "BELLA VISTA"},
    };
    for (const auto& p : puntos)
        bd->Ejecutar(
            "INSERT INTO TblPuntos (PunId, PunCod, PunCla, PunNom, PunEnv, PunAct) "
            "VALUES (?, ?, ?, ?, 'Archivo de Consolidación', 1)",
            {QString::fromLatin1(p[0]).toInt(), p[1], p[2], p[3]});
    bd->Ejecutar("INSERT INTO TblSeleccion (SelId, SelTip, SelCod) VALUES (1, 1, 'M1'), (2, 2, 'I1'), (3, 4, 'X1')");
    int imm = 0;
    for (int punto = 1; punto <= 4; ++punto)
        for (int mes = 1; mes <= 6 - (punto == 3 ? 2 : 0); ++mes) {
            ++imm;
            bd->Ejecutar("INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMGes, IMMCon) VALUES (?, ?, ?, ?, ?)",
                         {imm, punto, mes, gestion, punto == 4 ? 3 : 1});
            // The number of lines rotates with the key: IMM 1 has 2 lines, IMM 2 has 3 and IMM 3
            // has 1. It stays within the three supplies inserted above.
            for (int sel = 1; sel <= 1 + (imm % 3); ++sel)
                bd->Ejecutar("INSERT INTO TblIMM (IMMId, SelId) VALUES (?, ?)", {imm, sel});
        }
    for (int punto = 1; punto <= 4; ++punto)
        for (int trimestre = 1; trimestre <= (punto == 3 ? 1 : 2); ++trimestre)
            bd->Ejecutar("INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTGes) VALUES (?, ?, ?, ?)",
                         {punto * 10 + trimestre, punto, trimestre, gestion});
    // Points 1 and 2 are supervised in the second quarter and point 4 in the first, while points 3
    // and 5 have no supervision.
    bd->Ejecutar(
        "INSERT INTO TblSupervisiones (SupId, PunId, InsCod, SupNro, SupTri, SupGes) VALUES "
        "(1, 1, '030101', 2, 'Segundo', ?), (2, 2, '030102', 2, 'Segundo', ?), (3, 4, '030104', 1, 'Primer', ?)",
        {gestion, gestion, gestion});
    return ruta;
}

// La elección del archivo de consolidación: uno rechazado en la ventana de importación y las
// vistas de la ventana de aprobación.
void CapturarAprobacion(const EntornoCaptura& e)
{
    const int gestion = Hoy().year();
    GestionActual = gestion;
    // The same file serves both halves of the capture, the rejection and the approval, so it is
    // deleted at the very end.
    const QString ruta = CrearArchivoMunicipio(gestion);

    // Un archivo de otro punto: la ventana lo rechaza y deja "..." listo para otro.
    const int nivel = RecibirComoRed(96, QStringLiteral("030199"), QStringLiteral("EL ALTO"));
    if (auto* ventana = qobject_cast<FrmQumPunImp*>(AbrirVentana(e.principal, "QumPunImp"))) {
        ventana->CargarPunto(96, "030199", "Red EL ALTO", "Red de Salud");
        // This file service answers the choice with ruta, so pressing the button opens no dialog.
        // The other three services stay as they were.
        ArchivoElegido archivos(ruta);
        Servicios::Instalar(&e.mensajes, &e.progreso, &archivos, &e.escritorio);
        Pulsar(ventana, "CmdArchivo");
        // The installed service points to the local archivos, so the usual services must be back
        // before this block ends.
        e.RestablecerServicios();
        Procesar();
        e.capturas.Guardar(e.principal, "FrmQumPunImp-rechazado");
        Cerrar(e.principal, ventana);
    }
    VolverAlNivel(nivel);
    // Uses the database that VolverAlNivel left open. Point 96 is removed so that it does not
    // appear in the lists of later captures, and then the database is closed.
    EscribirGuionMuestra("DELETE FROM TblPuntos WHERE PunId = 96");
    CerrarBaseDatos();

    // Las vistas de junio: cada "&Aprobar" (la consola responde Sí) pasa a la siguiente.
    ArchivoConsolidacion archivo;
    if (archivo.Preparar(ruta)) {
        // The month is a global and is set before FrmOtrVal is constructed, so that its first view
        // already belongs to June.
        MesSeleccionado = 6;
        FrmOtrVal ventana(archivo);
        ventana.show();
        Procesar();
        e.capturas.Guardar(&ventana, "FrmOtrVal-imm");
        Pulsar(&ventana, "CmdAprobar");
        Procesar();
        e.capturas.Guardar(&ventana, "FrmOtrVal-puntos");
        // Two presses in a row: the first leaves the view of points and the second passes over an
        // intermediate view that is not captured, to reach the CPT one.
        Pulsar(&ventana, "CmdAprobar");
        Pulsar(&ventana, "CmdAprobar");
        Procesar();
        e.capturas.Guardar(&ventana, "FrmOtrVal-cpt");
    }
    // Called whether or not Preparar succeeded. Here archivo is still alive, unlike in the import
    // capture, so it is discarded before its file is deleted.
    archivo.Descartar();
    QFile::remove(ruta);
}

// Tras la última fila de un informe manual: la ventana completa y guardada.
void CapturarInformeCompletoYGuardado(const EntornoCaptura& e, QWidget* ventana, const QString& nombre)
{
    // Shared by the IMM and RAA registers, which differ only in the prefix of the capture names.
    // The events of the last CmdAgregar are processed first, so that the capture shows its row
    // already added.
    Procesar();
    e.capturas.Guardar(e.principal, nombre + "-completo");
    Pulsar(ventana, "CmdAceptar");
    Procesar();
    e.capturas.Guardar(e.principal, nombre + "-guardado");
    Cerrar(e.principal, ventana);
}

// Un punto con su informe de junio de tres suministros: la ventana con julio a medio
// registrar (una fila tomada para corregir) y después de guardar. Julio, porque las capturas
// anteriores ya consolidaron el primer semestre y el sistema no deja registrar en él.
void CapturarRegistroImm(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion muestra(bd);
    bd.Ejecutar(
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, "
        "PunSts, PunAct) VALUES (901, 0, '20901', 'VILLA ADELA', '3', '1.5', 'C.S.', 'PRIMER NIVEL', "
        "'CENTRO DE SALUD', 'Registro Manual', 1, 1)");
    bd.Ejecutar(
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepSts, RepAct) "
        "VALUES (901, 'ROSA', 'QUISPE', 'MAMANI', '3344556', '02', 1, 1)");
    // The first column is the key, and the supply code is the same number preceded by M, as in
    // M9901.
    const char* const suministros[][4] = {{"9901", "AMOXICILINA", "CAPSULA", "500 mg"},
                                          {"9902", "PARACETAMOL", "TABLETA", "500 mg"},
                                          {"9903", "SALES DE REHIDRATACION ORAL", "SOBRE", "27.9 g"}};
    for (const auto& s : suministros)
        bd.Ejecutar(
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, "
            "SelDis, SelCla, SelAct) VALUES (?, 1, ?, ?, ?, ?, '0', 10, 0, 0, 0, 1)",
            {QString::fromLatin1(s[0]).toInt(), QStringLiteral("M") + QString::fromLatin1(s[0]),
             QString::fromUtf8(s[1]), QString::fromUtf8(s[2]), QString::fromUtf8(s[3])});
    // Una clave libre en la cabecera y en las líneas: otras capturas dejan las suyas.
    const int idImm = bd.Valor(
                            "SELECT max(coalesce((SELECT max(IMMId) FROM TblIMMs), 0), coalesce((SELECT max(IMMId) "
                            "FROM TblIMM), 0)) + 1")
                          .toInt();
    // The key is one more than the highest IMMId of headers and lines together. With headers up to
    // 9506 and lines up to 9701 it would be 9702, and with both tables empty it would be 1.
    // Looking at both keeps loose lines of another capture from joining this report.
    bd.Ejecutar(
        "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId) "
        "VALUES (?, 901, 6, 'junio', ?, 1, 1, 1, 'Registro Manual', 901)",
        {idImm, GestionActual});
    // Each row holds the supply and its balances in S, P and V. Receipts and consumption stay at
    // 0, so June ends with the same amounts it started with.
    const int lineas[][4] = {{9901, 120, 40, 0}, {9902, 300, 0, 25}, {9903, 80, 10, 0}};
    for (const auto& l : lineas)
        bd.Ejecutar(
            "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, "
            "IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
            "VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
            {idImm, l[0], l[1], l[2], l[3]});
    muestra.Confirmar();
    auto* ventana = qobject_cast<FrmQumPunRegImm*>(AbrirEnEtapa(e.principal, 9, QStringLiteral("QumPunRegImm")));
    if (!ventana) return;
    e.capturas.Guardar(e.principal, "FrmQumPunRegImm-inicial");
    Pulsar(ventana, "CmdNuevo");
    // Point and representative are handed over directly with the keys inserted above, after
    // CmdNuevo has prepared the window to receive them.
    ventana->CargarPunto(901, QStringLiteral("C.S. VILLA ADELA (20901)"), QStringLiteral("20901"));
    ventana->CargarRepresentante(901, QStringLiteral("ROSA QUISPE MAMANI, 3344556 LPZ"), 1);
    // Las tres filas de mayo se completan una tras otra: Enter en la grilla, las cantidades y Agregar.
    auto* grilla = ventana->findChild<QWidget*>(QStringLiteral("VfxImm"));
    // Qt gives the keyboard focus to a widget only while its window is active. Without this, the
    // setFocus calls on the grid would not take effect until the window was activated.
    QApplication::setActiveWindow(e.principal);
    const char* const recibidos[] = {"50", "100", "20"};
    // For each row the focus returns to the grid, Enter takes the current row, the quantities are
    // written and CmdAgregar confirms them. The consumption of 35 fits in the S balance of the
    // three supplies, the lowest being 80.
    for (int i = 0; i < 3; ++i) {
        grilla->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(grilla, &enter);
        Poner(ventana, "TxtRMS", QString::fromLatin1(recibidos[i]));
        Poner(ventana, "TxtCMS", QStringLiteral("35"));
        // The third row also consumes 4 in P, out of a balance of 10, and is captured before
        // CmdAgregar, so the image shows a row still being registered.
        if (i == 2) {
            Poner(ventana, "TxtCMP", QStringLiteral("4"));
            Procesar();
            e.capturas.Guardar(e.principal, "FrmQumPunRegImm-registrando");
        }
        Pulsar(ventana, "CmdAgregar");
    }
    DesplazarGrilla(ventana, "VfxImm", true);
    e.capturas.Guardar(e.principal, "FrmQumPunRegImm-derecha");
    // Returns to the first columns before the captures of the complete and the saved report.
    DesplazarGrilla(ventana, "VfxImm", false);
    CapturarInformeCompletoYGuardado(e, ventana, QStringLiteral("FrmQumPunRegImm"));
}

// Un punto sin RAA de la primera fuente: la ventana con cuatro prestaciones y su fila de
// totales, una en registro, y después de guardar.
void CapturarRegistroRaa(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion muestra(bd);
    // Source 1 is inserted only if it is missing, because other captures or the base data may
    // already have it. The window chooses it later by that same key.
    bd.Ejecutar(
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 1, 'S.U.S.', 'S' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 1)");
    bd.Ejecutar(
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, "
        "PunSts, PunAct) VALUES (902, 0, '20902', 'SENKATA', '3', '1.5', 'C.S.', 'PRIMER NIVEL', "
        "'CENTRO DE SALUD', 'Registro Manual', 1, 1)");
    bd.Ejecutar(
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepSts, RepAct) "
        "VALUES (902, 'JUAN', 'CONDORI', 'LIMACHI', '4455667', '02', 1, 1)");
    struct Prestacion {
        int id;
        const char* codigo;
        const char* nombre;
        const char* costo;
    };
    // The costs are kept as text, with and without decimals. The third is 0, which is why its unit
    // value is written by hand when it is registered.
    const Prestacion prestaciones[] = {{9801, "P9801", "CONSULTA EXTERNA DEL MENOR DE CINCO AÑOS", "12.50"},
                                       {9802, "P9802", "CONTROL PRENATAL", "18"},
                                       {9803, "P9803", "CURACION DE HERIDAS", "0"},
                                       {9804, "P9804", "ATENCION DEL PARTO VAGINAL", "350"}};
    // Each service goes into two tables joined by PreCod: TblPrestaciones holds the cost, and
    // TblPrestacion the PreId that CargarPrestacion receives.
    for (const Prestacion& p : prestaciones) {
        bd.Ejecutar(
            "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod) "
            "VALUES (?, 1, 0, ?, ?, 1, 1)",
            {QString::fromLatin1(p.codigo), QString::fromUtf8(p.nombre), QString::fromLatin1(p.costo)});
        bd.Ejecutar(
            "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
            "VALUES (?, ?, ?, 1, 0, 0, 1)",
            {p.id, QString::fromLatin1(p.codigo), QString::fromUtf8(p.nombre)});
    }
    // El punto no tiene RAA de la fuente: el mes elegido queda.
    bd.Ejecutar("DELETE FROM TblRAAs WHERE PunId = 902");
    muestra.Confirmar();
    auto* ventana = qobject_cast<FrmQumPunRegRaa*>(AbrirEnEtapa(e.principal, 9, QStringLiteral("QumPunRegRaa")));
    if (!ventana) return;
    e.capturas.Guardar(e.principal, "FrmQumPunRegRaa-inicial");
    Pulsar(ventana, "CmdNuevo");
    auto* fuente = ventana->findChild<QComboBox*>(QStringLiteral("CboFin"));
    // The source is found by its key and not by its name, which depends on the database. Source
    // and month are set before the point is loaded, and the month index 3 is the fourth entry.
    fuente->setCurrentIndex(fuente->findData(1));
    ventana->findChild<QComboBox*>(QStringLiteral("CboMes"))->setCurrentIndex(3);
    ventana->CargarPuntoRaa(902, QStringLiteral("C.S. SENKATA (20902)"), QStringLiteral("20902"),
                            QStringLiteral("PRIMER NIVEL"));
    ventana->CargarRepresentante(902, QStringLiteral("JUAN CONDORI LIMACHI, 4455667 LPZ"), 1);
    const char* const cantidades[] = {"145", "62", "30"};
    // The first three services are loaded, given a quantity and added one after another: 145, 62
    // and 30. The third also receives the unit value 4.75, since its own cost is 0.
    for (int i = 0; i < 3; ++i) {
        const Prestacion& p = prestaciones[i];
        ventana->CargarPrestacion(p.id, QString::fromLatin1(p.codigo), QString::fromUtf8(p.nombre),
                                  QString::fromLatin1(p.costo));
        Poner(ventana, "TxtCan", QString::fromLatin1(cantidades[i]));
        if (i == 2) Poner(ventana, "TxtUni", QStringLiteral("4.75"));
        Pulsar(ventana, "CmdAgregar");
    }
    // The fourth service stays loaded with its quantity of 4 during the capture, so the image
    // shows three rows with their totals and one in progress. It is added afterwards, and the
    // complete report then has four.
    const Prestacion& parto = prestaciones[3];
    ventana->CargarPrestacion(parto.id, QString::fromLatin1(parto.codigo), QString::fromUtf8(parto.nombre),
                              QString::fromLatin1(parto.costo));
    Poner(ventana, "TxtCan", QStringLiteral("4"));
    Procesar();
    e.capturas.Guardar(e.principal, "FrmQumPunRegRaa-registrando");
    Pulsar(ventana, "CmdAgregar");
    CapturarInformeCompletoYGuardado(e, ventana, QStringLiteral("FrmQumPunRegRaa"));
}

// These constants register the captures when they are constructed, during static initialization.
// The numbers need not be unique, since 60 appears twice, but they do express an order.
const RegistroCaptura capturaPuntos(20, "Puntos", CapturarPuntos);
const RegistroCaptura capturaListaPuntos(30, "ListaPuntos", CapturarListaPuntos);
const RegistroCaptura capturaPedidoTrimestral(60, "PedidoTrimestral", CapturarPedidoTrimestral);
const RegistroCaptura capturaImportacion(60, "ImportacionConsolidacion", CapturarImportacion);
const RegistroCaptura capturaConsolidacionNoEsenciales(61, "ConsolidacionNoEsenciales",
                                                       CapturarConsolidacionNoEsenciales);
const RegistroCaptura capturaAprobacion(62, "AprobacionArchivo", CapturarAprobacion);
// The number 90 places this capture after the consolidations 60 to 62, in keeping with its choice
// of July. Moving it before them would change which months the window accepts.
const RegistroCaptura capturaRegistroImm(90, "RegistroImm", CapturarRegistroImm);
const RegistroCaptura capturaRegistroRaa(91, "RegistroRaa", CapturarRegistroRaa);

// Los reportes de los puntos sobre ejemplos propios: el IMM de un punto, el IMM agrupado
// del mes con la leyenda de colores de su grilla y el RAA de un punto con sus totales.
void CapturarReportesPuntos(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    // Points 1 and 2 and source 1 are used but not inserted, so the database must already have
    // them. Both IMM are of January, so they can be grouped: the first supply has 120 + 300 = 420
    // of balance in S, 200 received and 180 + 120 = 300 consumed, which leaves 320.
    EscribirGuionMuestra(R"(
INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, SelAct)
VALUES (9951, 1, 'M0101', 'PARACETAMOL', 'TABLETA', '500 mg', '0.15', 10, 50, 0, 0, 1),
  (9952, 1, 'M0210', 'AMOXICILINA', 'CÁPSULA', '500 mg', '0.40', 10, 30, 0, 0, 1),
  (9953, 1, 'M0350', 'SALES DE REHIDRATACIÓN ORAL', 'SOBRE', '27.9 g', '1.20', 10, 0, 0, 0, 1),
  (9954, 4, 'I0120', 'JERINGA DESCARTABLE', 'UNIDAD', '5 ml', '0.80', 10, 20, 0, 0, 1);
INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId)
VALUES (9951, 1, 1, 'enero', 2026, 1, 1, 1, 'Registro Manual', 0),
  (9952, 2, 1, 'enero', 2026, 1, 1, 1, 'Archivo de Consolidación', 0);
INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, IMMCMV,
  IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV)
VALUES (9951, 9951, 120, 20, 0, 200, 0, 0, 180, 10, 0, 0, 0, 0, 0, 0, 0),
  (9951, 9952, 40, 0, 0, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0),
  (9951, 9953, 10, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0),
  (9951, 9954, 60, 0, 0, 50, 0, 0, 30, 0, 0, 2, 0, 0, 0, 0, 0),
  (9952, 9951, 300, 0, 0, 0, 0, 0, 120, 0, 0, 0, 0, 0, 0, 0, 0),
  (9952, 9952, 15, 0, 0, 30, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0),
  (9952, 9953, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (9952, 9954, 80, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod)
VALUES ('Q991', 1, 0, 'CONSULTA EXTERNA DE MEDICINA GENERAL', '15', 1, 1),
  ('Q992', 1, 0, 'CURACIÓN DE HERIDAS', '0', 1, 1),
  ('Q993', 1, 0, 'ATENCIÓN DE PARTO VAGINAL', '850', 1, 1);
INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct)
VALUES (9951, 'Q991', 'CONSULTA EXTERNA DE MEDICINA GENERAL', 1, 0, 0, 1),
  (9952, 'Q992', 'CURACIÓN DE HERIDAS', 1, 0, 0, 1), (9953, 'Q993', 'ATENCIÓN DE PARTO VAGINAL', 1, 0, 0, 1);
INSERT INTO TblRAAs (RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, RAATip, RepId)
VALUES (9951, 1, 1, 0, 1, 'enero', 2026, 1, 1, 1, 'Registro Manual', 0);
INSERT INTO TblRAA (RAAId, PreId, RAANro, RAACos, RAASum)
VALUES (9951, 9951, 120, '15', '95.50'), (9951, 9952, 14, '0', '42.80'), (9951, 9953, 2, '850', '310.00');
)");
    // The script writes its reports in 2026, so the global year is set to match before the windows
    // open.
    GestionActual = 2026;
    if (auto* imm = qobject_cast<FrmQumPunRep*>(AbrirEnEtapa(e.principal, 9, QStringLiteral("QumPunRepImm")))) {
        imm->CargarImmInd(9951, QStringLiteral("C.S. PEDRO IGNACIO MUIBA (800102)"), QStringLiteral("enero"),
                          QStringLiteral("Registro Manual"), 1, 1, 1, QStringLiteral("ANA PEREZ ROJAS"));
        Procesar();
        e.capturas.Guardar(e.principal, "FrmQumPunRep-imm-individual");
        // Cancels the individual report without closing the window, which is then reused for the
        // grouped one.
        Pulsar(imm, "CmdCancelar");
        imm->CargarImmAgr(1, QStringLiteral("enero"), 2);
        Pulsar(imm, "ChkOpt");
        Procesar();
        e.capturas.Guardar(e.principal, "FrmQumPunRep-imm-agrupado");
        // La leyenda de colores: el menú de la grilla abierto.
        auto* grilla = imm->findChild<Grilla*>(QStringLiteral("VfxRep"));
        // The timer is armed before the menu is requested, because an open menu can hold control
        // until it closes and the lines below would come too late. After 300 ms the menu is
        // captured alone and on the screen, and then closed so that the capture can go on.
        QTimer::singleShot(300, [&e] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                e.capturas.Guardar(menu, "FrmQumPunRep-imm-leyenda");
                e.capturas.GuardarPantalla("FrmQumPunRep-imm-leyenda-pantalla");
                menu->close();
            }
        });
        // The signal is emitted directly, with a position inside the grid, in place of a right
        // click.
        emit grilla->customContextMenuRequested(QPoint(40, 40));
        Pulsar(imm, "CmdCancelar");
        Cerrar(e.principal, imm);
    }
    if (auto* raa = qobject_cast<FrmQumPunRep*>(AbrirEnEtapa(e.principal, 9, QStringLiteral("QumPunRepRaa")))) {
        raa->CargarRaaInd(9951, QStringLiteral("C.S. PEDRO IGNACIO MUIBA (800102)"), QStringLiteral("enero"),
                          QStringLiteral("S SUS"), QStringLiteral("Registro Manual"), 1, 1, 1,
                          QStringLiteral("ANA PEREZ ROJAS"), QStringLiteral("Primer Nivel"), 1, 0);
        // The three lines add up to 136 in RAANro (120 + 14 + 2) and to 448.30 in RAASum (95.50 +
        // 42.80 + 310.00), which helps to check the totals in the image.
        Pulsar(raa, "ChkOpt");
        Procesar();
        e.capturas.Guardar(e.principal, "FrmQumPunRep-raa-totales");
        Pulsar(raa, "CmdCancelar");
        Cerrar(e.principal, raa);
    }
}

const RegistroCaptura capturaReportesPuntos(92, "ReportesPuntos", CapturarReportesPuntos);

// El CPT coloreado por sus niveles, el IFV en sus cinco bandas (mirado el 20 de junio),
// el CPT-F valorizado y las dos listas de los reportes por fuente.
void CapturarReportesPuntosFuentes(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    // CPTMED is stock divided by average consumption, S and P together. The first supply has 320 /
    // 55 = 5.8, above the maximum of 4; the second 90 / 30 = 3.0, within the limits; the third 10
    // / 10 = 1.0, below the minimum of 2. The fourth has neither stock nor consumption and holds
    // 0, and the fifth has stock without consumption and holds 00. The quantities at the end are
    // the average times 4, such as 50 x 4 = 200.
    EscribirGuionMuestra(R"(
INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 1, 'SUS', 'S'
  WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 1);
INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 2, 'PROGRAMAS', 'P'
  WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 2);
INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 3, 'VENTAS', 'V'
  WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 3);
INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, PunSts, PunAct)
  VALUES (9961, 0, '800102', 'PEDRO IGNACIO MUIBA', '4', '2', 'C.S.', 'Primer Nivel', 'Establecimiento de Salud',
   'Registro Manual', 0, 1),
  (9962, 0, '800305', 'VILLA VIRGINIA', '3.5', '1.5', 'P.S.', 'Primer Nivel', 'Establecimiento de Salud',
   'Archivo de Consolidación', 0, 1);
INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct)
  VALUES (9961, 'ANA', 'PEREZ', 'ROJAS', 1, 1);
INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (9961, 'MALARIA', 'MAL', 2, 1);
INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, SelAct)
VALUES (9961, 1, 'M0101', 'PARACETAMOL', 'TABLETA', '500 mg', '0.15', 10, 50, 0, 0, 1),
  (9962, 1, 'M0210', 'AMOXICILINA', 'CÁPSULA', '500 mg', '0.40', 10, 30, 0, 0, 1),
  (9963, 1, 'M0350', 'SALES DE REHIDRATACIÓN ORAL', 'SOBRE', '27.9 g', '1.20', 10, 0, 0, 0, 1),
  (9964, 1, 'M0420', 'COTRIMOXAZOL', 'SUSPENSIÓN', '200 mg + 40 mg/5 ml', '2.10', 10, 0, 0, 0, 1),
  (9965, 4, 'I0120', 'JERINGA DESCARTABLE', 'UNIDAD', '5 ml', '0.80', 10, 20, 0, 0, 1);
INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, CPTMax, CPTMin, CPTReg, CPTRep, CPTCon, RepId)
VALUES (9961, 9961, 2, 'segundo trimestre', 2026, '4', '2', 1, 1, 1, 9961),
  (9962, 9962, 2, 'segundo trimestre', 2026, '4', '2', 1, 1, 1, 9961);
INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, CPTCP1, CPTCP2, CPTCP3,
  CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV)
VALUES (9961, 9961, 300, 20, 0, 50, 60, 40, 50, 5, 5, 5, 5, 0, 0, 0, 0, '5.8', 200, 20, 0),
  (9961, 9962, 90, 0, 0, 30, 30, 30, 30, 0, 0, 0, 0, 0, 0, 0, 0, '3.0', 120, 0, 0),
  (9961, 9963, 10, 0, 0, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, '1.0', 40, 0, 0),
  (9961, 9964, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', 0, 0, 0),
  (9961, 9965, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '00', 0, 0, 0),
  (9962, 9961, 100, 0, 0, 20, 20, 20, 20, 0, 0, 0, 0, 0, 0, 0, 0, '5.0', 80, 0, 0);
INSERT INTO TblCPTPs (CPTPId, PunId, PrgId, CPTPNro, CPTPTri, CPTPGes, CPTPMax, CPTPMin, CPTPReg, CPTPRep, CPTPCon,
  RepId) VALUES (9961, 9961, 9961, 2, 'segundo trimestre', 2026, '4', '2', 1, 1, 1, 9961);
INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId)
VALUES (9961, 9961, 5, 'mayo', 2026, 1, 1, 1, 'Registro Manual', 9961),
  (9962, 9962, 5, 'mayo', 2026, 1, 1, 1, 'Archivo de Consolidación', 9961);
INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, IMMCMV,
  IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV)
VALUES (9961, 9961, 120, 20, 0, 200, 0, 0, 180, 10, 0, 0, 0, 0, 0, 0, 0),
  (9961, 9962, 40, 0, 5, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0),
  (9961, 9965, 60, 0, 0, 50, 0, 0, 30, 0, 0, 2, 0, 0, 0, 0, 0);
INSERT INTO TblIMMPs (IMMPId, PunId, PrgId, IMMPNro, IMMPMes, IMMPGes, IMMPReg, IMMPRep, IMMPCon, RepId)
VALUES (9961, 9961, 9961, 5, 'mayo', 2026, 1, 1, 1, 9961);
INSERT INTO TblIFVs (IfvId, PunId, IfvNro, IfvMes, IfvGes, IfvReg, IfvRep, IfvCon, RepId)
VALUES (9961, 9961, 5, 'mayo', 2026, 1, 1, 1, 9961);
INSERT INTO TblIFV (IfvId, SelId, LotNro, LotGen, LotNac, LotVto, LotCos, LotSdo)
VALUES (9961, 9961, 'PA-2231', 1, 0, '2026-05-31 00:00:00', '0.15', 120),
  (9961, 9961, 'PA-2302', 1, 0, '2026-08-31 00:00:00', '0.15', 300),
  (9961, 9962, 'AM-1187', 0, 1, '2026-11-30 00:00:00', '0.40', 90),
  (9961, 9963, 'SR-0455', 1, 1, '2027-03-31 00:00:00', '1.20', 40),
  (9961, 9965, 'JE-7710', 0, 0, '2028-01-31 00:00:00', '0.80', 60);
)");
    GestionActual = 2026;
    // Called after the script, which guarantees sources 1 to 3. NombreFuenteS, passed to CargarCpf
    // further down, is one of these names.
    CargarNombresFuentes();
    const QString punto = QStringLiteral("C.S. PEDRO IGNACIO MUIBA (800102) ");
    if (auto* cpt = qobject_cast<FrmQumPunRep*>(AbrirEnEtapa(e.principal, 12, QStringLiteral("QumPunRepCpt")))) {
        cpt->CargarCptInd(9961, punto, QStringLiteral("segundo trimestre"), 1, 1, 1, QStringLiteral("4"),
                          QStringLiteral("2"), QStringLiteral("ANA PEREZ ROJAS"));
        Procesar();
        e.capturas.Guardar(e.principal, "FrmQumPunRep-cpt-individual");
        DesplazarGrilla(cpt, "VfxRep", true);
        e.capturas.Guardar(e.principal, "FrmQumPunRep-cpt-individual-derecha");
        Pulsar(cpt, "CmdCancelar");
        Cerrar(e.principal, cpt);
    }
    // The bands depend on the current date, so it is fixed before the window opens. Seen from 20
    // June 2026, the five lots expired 20 days ago or expire in 72, 163, 284 and 590 days, and the
    // image comes out the same whatever day it is taken.
    FijarAhora(QDateTime(QDate(2026, 6, 20), QTime(10, 0)));
    if (auto* ifv = qobject_cast<FrmQumPunRep*>(AbrirEnEtapa(e.principal, 12, QStringLiteral("QumPunRepIfv")))) {
        ifv->CargarIfvInd(9961, punto, QStringLiteral("mayo"), 1, 1, 1, QStringLiteral("ANA PEREZ ROJAS"));
        Procesar();
        e.capturas.Guardar(e.principal, "FrmQumPunRep-ifv-bandas");
        Pulsar(ifv, "CmdCancelar");
        Cerrar(e.principal, ifv);
    }
    // An empty QDateTime replaces the fixed moment, so that 20 June holds for the IFV and not for
    // the reports that follow.
    FijarAhora(QDateTime());
    if (auto* cpf = qobject_cast<FrmQumPunRep*>(AbrirEnEtapa(e.principal, 12, QStringLiteral("QumPunRepCpf")))) {
        // The window opens under QumPunRepCpf, but the report by source has its own code. It is
        // set after AbrirEnEtapa and before CargarCpf, so that the load runs under it.
        VentanaActual = QStringLiteral("QumPunRepCps");
        cpf->CargarCpf(9961, 2, QStringLiteral("C.S. PEDRO IGNACIO MUIBA"), QStringLiteral("segundo trimestre"),
                       NombreFuenteS, 1, 1, 1, QStringLiteral("4"), QStringLiteral("2"),
                       QStringLiteral("ANA PEREZ ROJAS"), 1, 0);
        Pulsar(cpf, "ChkOpt");
        Procesar();
        e.capturas.Guardar(e.principal, "FrmQumPunRep-cpf-valorizado");
        Pulsar(cpf, "CmdCancelar");
        Cerrar(e.principal, cpf);
    }
    if (auto* imf = qobject_cast<FrmQumPunRep*>(AbrirEnEtapa(e.principal, 12, QStringLiteral("QumPunRepImf")))) {
        // Same order as in the CPT-F: the window is opened with the general code and the variant,
        // here the one for TODAS, is set just before loading.
        VentanaActual = QStringLiteral("QumPunRepImo");
        imf->CargarImf(9961, 5, QStringLiteral("C.S. PEDRO IGNACIO MUIBA"), QStringLiteral("mayo"),
                       QStringLiteral("TODAS"), 1, 1, 1, QStringLiteral("ANA PEREZ ROJAS"), 1, 0);
        Procesar();
        e.capturas.Guardar(e.principal, "FrmQumPunRep-imf-todas");
        Pulsar(imf, "CmdCancelar");
        Cerrar(e.principal, imf);
    }
    {
        // The list receives the same code that is left in the global, so both agree on the
        // variant. The block destroys this list before the next one is created.
        VentanaActual = QStringLiteral("QumPunRepImp");
        FrmOtrLisImf lista(VentanaActual);
        lista.show();
        Procesar();
        e.capturas.Guardar(&lista, "FrmOtrLisImf-programa");
    }
    {
        VentanaActual = QStringLiteral("QumPunRepCps");
        FrmOtrLisCpf lista(VentanaActual);
        lista.show();
        Procesar();
        e.capturas.Guardar(&lista, "FrmOtrLisCpf-fuente");
    }
    // The lists and loads above changed the global by hand. It is left with the code of the main
    // window, so the next capture does not start under a report code.
    VentanaActual = QStringLiteral("Mdi");
}

const RegistroCaptura capturaReportesPuntosFuentes(93, "ReportesPuntosFuentes", CapturarReportesPuntosFuentes);

// La lista de los reportes de un punto en sus cuatro modos y una fila roja por eliminar.
void CapturarListaReportesPunto(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    // Point and representative are inserted only if their key is free. The IMM, RAA, CPT and IFV
    // share key 9971 in their own tables, so each of the four modes has at least one row to show.
    EscribirGuionMuestra(R"(
INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunCla, PunNiv) SELECT 9971, 1, '800171', 'SAN ROQUE', 'C.S.',
  'PRIMER NIVEL' WHERE NOT EXISTS (SELECT 1 FROM TblPuntos WHERE PunId = 9971);
INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm) SELECT 9971, 'MARIA', 'QUISPE', 'LIMA'
  WHERE NOT EXISTS (SELECT 1 FROM TblRepresentantes WHERE RepId = 9971);
INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId)
VALUES (9971, 9971, 4, 'abril', 2026, 1, 1, 1, 'Registro Manual', 9971);
INSERT INTO TblRAAs (RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, RAATip, RepId)
VALUES (9971, 9971, 1, 0, 4, 'abril', 2026, 1, 1, 1, 'Registro Manual', 9971);
INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, CPTMax, CPTMin, CPTReg, CPTRep, CPTCon, RepId)
VALUES (9971, 9971, 1, 'primer trimestre', 2026, '4', '2', 1, 1, 1, 9971);
INSERT INTO TblIFVs (IfvId, PunId, IfvNro, IfvMes, IfvGes, IfvReg, IfvRep, IfvCon, RepId)
VALUES (9971, 9971, 4, 'abril', 2026, 1, 1, 1, 9971);
)");
    GestionActual = 2026;
    CargarNombresFuentes();
    // Each pair joins the window code, which decides the mode of the list, with the name of its
    // capture.
    const char* const modos[][2] = {{"QumPunRepImm", "FrmOtrLisRpu-imm"},
                                    {"QumPunRepRaa", "FrmOtrLisRpu-raa"},
                                    {"QumPunRepCpt", "FrmOtrLisRpu-cpt"},
                                    {"QumPunRepIfv", "FrmOtrLisRpu-ifv"}};
    for (const auto& modo : modos) {
        // Set before the list is constructed and passed to it as well, so the global and the
        // argument name the same mode.
        VentanaActual = QString::fromLatin1(modo[0]);
        FrmOtrLisRpu lista(VentanaActual);
        lista.show();
        Procesar();
        e.capturas.Guardar(&lista, modo[1]);
        // The deletion is shown in the IMM mode alone, and the other modes end their pass here.
        if (VentanaActual != QLatin1String("QumPunRepImm")) continue;
        // Supr sobre el IMM: la fila roja debajo de la primera pregunta, que se contesta No.
        auto* grilla = lista.findChild<Grilla*>(QStringLiteral("VfxLis"));
        grilla->setFocus();
        Procesar();
        // The list may also hold reports from other captures, so the row is found by its text. Row
        // 0 is the header. The search does not stop at a match, so if several rows contain the
        // name the last one stays selected.
        for (int fila = 1; fila < grilla->Filas(); ++fila)
            for (int columna = 0; columna < grilla->Columnas(); ++columna)
                if (grilla->Texto(fila, columna).contains(QStringLiteral("SAN ROQUE"))) grilla->FijarFila(fila);
        Procesar();
        // The usual message service answers by itself, and a real dialog is needed here for the
        // question to be captured. As cajas is local, the services are restored before the pass
        // ends.
        MensajesQt cajas;
        Servicios::Instalar(&cajas, &e.progreso, &e.archivos, &e.escritorio);
        e.capturas.GuardarDialogo(
            "FrmOtrLisRpu-imm-pregunta",
            [&] {
                QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                QCoreApplication::sendEvent(grilla, &tecla);
            },
            [&](QWidget* dialogo) {
                // The list is captured from inside the callback, while the question is still open,
                // because that is when its row is red. The rejection is queued so that the dialog
                // closes after this function has returned.
                e.capturas.Guardar(&lista, QStringLiteral("FrmOtrLisRpu-imm-roja"));
                QMetaObject::invokeMethod(dialogo, "reject", Qt::QueuedConnection);
            });
        e.RestablecerServicios();
    }
    VentanaActual = QStringLiteral("Mdi");
}

const RegistroCaptura capturaListaReportesPunto(94, "ListaReportesPunto", CapturarListaReportesPunto);

// Las cuatro matrices del resumen de los puntos: recepción del IMM (con un punto sin
// reportes), supervisiones con totales, puntos registrados, uso de suministros y
// disponibilidad del trimestre de la última consolidación de CPT.
void CapturarResumenPuntos(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    // Point 9973 has no IMM and point 9972 lacks February, so the reception matrix has both a
    // whole gap and a partial one. The supervisions are two in the first quarter and one in the
    // second, a total of three. The CPT consolidation takes its GesId from the year 2026, and
    // nothing is inserted if that year is missing. Classification 99 groups the four supplies for
    // the availability view.
    EscribirGuionMuestra(R"(
INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, PunSts, PunAct)
  VALUES (9971, 0, '800410', 'SAN ANTONIO', '4', '2', 'C.S.', 'Primer Nivel', 'Establecimiento de Salud',
   'Registro Manual', 0, 1),
  (9972, 0, '800420', 'LOS OLIVOS', '3.5', '1.5', 'P.S.', 'Primer Nivel', 'Establecimiento de Salud',
   'Archivo de Consolidación', 0, 1),
  (9973, 0, '800430', 'EL CARMEN', '3.5', '1.5', 'P.S.', 'Primer Nivel', 'Establecimiento de Salud',
   'Registro Manual', 0, 1);
INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES (9971, 'ANA', 'PEREZ', 'ROJAS', 1, 1);
INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, SelAct)
VALUES (9971, 1, 'M0101', 'PARACETAMOL', 'TABLETA', '500 mg', '0.15', 10, 50, 0, 0, 1),
  (9972, 1, 'M0210', 'AMOXICILINA', 'CÁPSULA', '500 mg', '0.40', 10, 30, 0, 0, 1),
  (9973, 1, 'M0350', 'SALES DE REHIDRATACIÓN ORAL', 'SOBRE', '27.9 g', '1.20', 10, 0, 0, 0, 1),
  (9974, 5, 'I0120', 'JERINGA DESCARTABLE', 'UNIDAD', '5 ml', '0.80', 10, 20, 0, 0, 1);
INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId)
VALUES (9971, 9971, 1, 'enero', 2026, 3, 3, 2, 'Registro Manual', 9971),
  (9972, 9971, 2, 'febrero', 2026, 3, 2, 2, 'Registro Manual', 9971),
  (9973, 9971, 3, 'marzo', 2026, 3, 3, 3, 'Registro Manual', 9971),
  (9974, 9972, 1, 'enero', 2026, 1, 1, 1, 'Archivo de Consolidación', 9971),
  (9975, 9972, 3, 'marzo', 2026, 2, 1, 1, 'Archivo de Consolidación', 9971);
INSERT INTO TblIMM (IMMId, SelId, IMMSMS) VALUES (9971, 9971, 1), (9971, 9972, 1), (9971, 9974, 1),
  (9972, 9971, 1), (9973, 9973, 1), (9974, 9971, 1), (9974, 9972, 1), (9975, 9974, 1);
INSERT INTO TblSupervisiones (SupId, PunId, InsId, InsCod, SupNro, SupTri, SupGes, RepId)
VALUES (9971, 9971, 1, 'X', 1, 'primer trimestre', 2026, 9971), (9972, 9971, 1, 'X', 1, 'primer trimestre', 2026, 9971),
  (9973, 9972, 1, 'X', 2, 'segundo trimestre', 2026, 9971);
INSERT INTO TblCPTCs (CPTCId, CPTCNro, GesId) SELECT 9971, 1, GesId FROM TblGestion WHERE GesNro = 2026;
INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, CPTMax, CPTMin, CPTReg, CPTRep, CPTCon, RepId)
VALUES (9971, 9971, 1, 'primer trimestre', 2026, '4', '2', 1, 1, 1, 9971),
  (9972, 9972, 1, 'primer trimestre', 2026, '4', '2', 1, 1, 1, 9971);
INSERT INTO TblCPT (CPTId, SelId, CPTMED) VALUES (9971, 9971, '5.8'), (9971, 9972, '00'), (9971, 9973, '0'),
  (9972, 9971, '2.0'), (9972, 9974, '0.0');
INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (99, 1, 'BASICOS', 'BASICOS');
INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (99, 9971, 0, ''), (99, 9972, 0, ''),
  (99, 9973, 0, ''), (99, 9974, 0, '');
)");
    GestionActual = 2026;
    CargarNombresFuentes();
    // A null columna means that CboCol keeps its initial choice. The criterion is the exact text
    // of an entry of CboBus.
    struct Vista {
        const char* codigo;
        const char* columna;
        const char* criterio;
        const char* captura;
    };
    const Vista vistas[] = {
        {"QumPunRepInf", nullptr, "IMM", "FrmQumPunRe1-recepcion"},
        {"QumPunRepInf", nullptr, "Supervisión Automática", "FrmQumPunRe1-supervisiones"},
        {"QumPunRepPun", nullptr, "Registrados (Reg)", "FrmQumPunRe1-puntos"},
        {"QumPunRepUso", "Suministros", "Todos", "FrmQumPunRe1-uso"},
        {"QumPunRepDis", nullptr, "BASICOS", "FrmQumPunRe1-disponibilidad"},
    };
    for (const Vista& vista : vistas) {
        // Each view opens its own window and closes it at the end, even the two that share
        // QumPunRepInf, so the choices of one do not reach the next. A window that does not open
        // skips its view and not the rest.
        auto* resumen = qobject_cast<FrmQumPunRe1*>(AbrirEnEtapa(e.principal, 12, QString::fromUtf8(vista.codigo)));
        if (!resumen) continue;
        Pulsar(resumen, "CmdNuevo");
        Procesar();
        // La disponibilidad antes de elegir la clasificación dice qué falta.
        if (QString::fromUtf8(vista.codigo) == QLatin1String("QumPunRepDis"))
            e.capturas.Guardar(e.principal, QStringLiteral("FrmQumPunRe1-disponibilidad-sin-clasificacion"));
        // The column is chosen before the criterion, so that the text is looked up in CboBus as
        // the column leaves it.
        if (vista.columna) {
            auto* columna = resumen->findChild<QComboBox*>(QStringLiteral("CboCol"));
            columna->setCurrentIndex(columna->findText(QString::fromUtf8(vista.columna)));
        }
        auto* criterio = resumen->findChild<QComboBox*>(QStringLiteral("CboBus"));
        criterio->setCurrentIndex(criterio->findText(QString::fromUtf8(vista.criterio)));
        // In Qt, setCurrentIndex does not emit activated, which is reserved for a choice made by
        // the user. It is emitted by hand so that the window reacts as if the criterion had been
        // picked from the list.
        emit criterio->activated(criterio->currentIndex());
        Procesar();
        e.capturas.Guardar(e.principal, vista.captura);
        Pulsar(resumen, "CmdCancelar");
        Cerrar(e.principal, resumen);
    }
    // Opening the windows by their codes can leave the last one in the global, so it goes back to
    // that of the main window.
    VentanaActual = QStringLiteral("Mdi");
}

const RegistroCaptura capturaResumenPuntos(95, "ResumenPuntos", CapturarResumenPuntos);

}  // namespace
