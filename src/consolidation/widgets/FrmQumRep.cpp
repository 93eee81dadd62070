#include "consolidation/widgets/FrmQumRep.h"

#include "consolidation/ReportesConsolidados.h"
#include "consolidation/VisorConsolidado.h"
#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "export/widgets/ExportarGrilla.h"
#include "lists/widgets/BajadaDocumentos.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Programa.h"
#include "shared/ValoresConteo.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresReporteMensual.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

const RegistroVentana registroFrmQumRep({"QumRepImm", "QumRepRaa", "QumRepCpt", "QumRepIfv", "QumRepImf", "QumRepCpf"},
                                        [](const QString& codigo) { return new FrmQumRep(codigo); });

const QString kImmQumRep = QStringLiteral("QumRepImm");
const QString kRaaQumRep = QStringLiteral("QumRepRaa");
const QString kCptQumRep = QStringLiteral("QumRepCpt");
const QString kIfvQumRep = QStringLiteral("QumRepIfv");
const QString kImfQumRep = QStringLiteral("QumRepImf");
const QString kCpfQumRep = QStringLiteral("QumRepCpf");

// F5 de las ventanas de consolidación: abre el visor (si está registrado) en estado directo.
[[maybe_unused]] const bool cargadoresFrmQumRep = [] {
    RegistrarCargadorImm([](const ImmGuardado& d) {
        auto* visor = AbrirReporteReceptor<ReceptorConsolidado>(kImmQumRep);
        if (!visor) return;
        ImpresionDirecta = true;
        visor->CargarImm(d.immcId, d.mes, d.nombreMes, int(d.registrados), int(d.reportados), int(d.consolidados));
    });
    RegistrarCargadorCpt([](const CptGuardado& d) {
        auto* visor = AbrirReporteReceptor<ReceptorConsolidado>(kCptQumRep);
        if (!visor) return;
        ImpresionDirecta = true;
        visor->CargarCpt(d.cptcId, d.trimestre, int(d.registrados), int(d.reportados), int(d.consolidados), d.maximo,
                         d.minimo);
    });
    return true;
}();

// El título y la imagen de cada código; el IFVC además por el nivel de consolidación (sin
// nivel conocido, el título sin imagen).
struct ModoQumRep {
    const char* codigo;
    int nivelDesde;  // 0: cualquier nivel
    int nivelHasta;
    const char* titulo;
    const char* imagen;
};
const ModoQumRep kModosQumRep[] = {
    {"QumRepImm", 0, 0, "IMM Consolidado (IMMC)", "QumRepImm.jpg"},
    {"QumRepRaa", 0, 0, "RAA Consolidado (RAAC)", "QumRepRaa.jpg"},
    {"QumRepCpt", 0, 0, "CPT Consolidado (CPTC)", "QumRepCpt.jpg"},
    {"QumRepIfv", 1, 3, "IFV Consolidado (IFVC)", "QumRepIfvLot.jpg"},
    {"QumRepIfv", 4, 6, "IFV Consolidado (IFVC)", "QumRepIfvFch.jpg"},
    {"QumRepIfv", 0, 0, "IFV Consolidado (IFVC)", ""},
    {"QumRepImf", 0, 0, "IMMC por F. / Reposición (IMMC-F)", "QumRepImf.jpg"},
    {"QumRepCpf", 0, 0, "CPTC por F. / Reposición (CPTC-F)", "QumRepCpf.jpg"},
};

// El código de la familia de un código angostado a una fuente; los demás quedan igual.
QString FamiliaQumRep(const QString& codigo)
{
    const CodigoFuenteConsolidado* fuente = CodigoFuenteConsolidadoDe(codigo);
    return fuente ? QString::fromLatin1(fuente->familia) : codigo;
}

// Un código angostado a una fuente sigue en el modo de su familia.
const ModoQumRep* ModoDeQumRep(const QString& codigo)
{
    const QString familia = FamiliaQumRep(codigo);
    for (const ModoQumRep& modo : kModosQumRep) {
        if (familia != QLatin1String(modo.codigo)) continue;
        if (modo.nivelDesde == 0 || (NivelConsolidacion >= modo.nivelDesde && NivelConsolidacion <= modo.nivelHasta))
            return &modo;
    }
    return nullptr;
}

const QStringList kColumnasSumQumRep = {"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
                                        "Clasificaciones (Sum)"};
const QStringList kColumnasPreQumRep = {"Código", "Prestación", "Nº de Prestaciones", "Costo Unitario",
                                        "Clasificaciones (Pre)"};
const QStringList kColumnasFuenteQumRep = {"Código",
                                           "Suministro",
                                           "Suministro Esencial",
                                           "Suministro NO Esencial",
                                           "Costo Unitario",
                                           "Clasificaciones (Sum)"};
const QStringList kColumnasIfvQumRep =
    {"Código", "Suministro", "Suministro Esencial",  "Suministro NO Esencial", "Nº de Lote", "Fecha de Vencimiento",
     "Costo",  "Cantidad",   "Clasificaciones (Sum)"};

QStringList TitulosImmcQumRep()
{
    QStringList titulos = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid."};
    for (const char* cantidad : {"SIM", "RM", "CM"})
        for (const char* fuente : {"S", "P", "V", "T"})
            titulos << QStringLiteral("%1-%2").arg(QLatin1String(cantidad), QLatin1String(fuente));
    for (const char* fuente : {"S", "P", "V"})
        titulos << QStringLiteral("AP(+)-%1").arg(QLatin1String(fuente))
                << QStringLiteral("AN(-)-%1").arg(QLatin1String(fuente));
    for (const char* fuente : {"S", "P", "V", "T"}) titulos << QStringLiteral("SFM-%1").arg(QLatin1String(fuente));
    return titulos << "SelId";
}

QList<int> AnchosImmcQumRep()
{
    QList<int> anchos = {900, 1800, 1700, 1700};
    for (int i = ColImmPunto::SmS; i < ColImmPunto::SelId; ++i) anchos << 800;
    return anchos << 0;
}

const QStringList kTitulosRaacQumRep = {"Nº",          "Código",   "Prestación",     "Col",  "Nro de P.",
                                        "C./Unitario", "C./Total", "C./Suministros", "PreId"};
const QList<int> kAnchosRaacQumRep = {500, 900, 9950, 0, 900, 1000, 1500, 0, 0};

const QStringList kTitulosIfvcQumRep = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "Nº de Lote",
                                        "G",      "N",          "Fecha Vto.",     "C./Unit.",   "Cantidad"};
// Con los lotes (niveles 1 a 3) o por fecha de vencimiento (4 a 6: sin las columnas del lote).
const QList<int> kAnchosIfvcLotesQumRep = {840, 4010, 2500, 2400, 1400, 300, 300, 1000, 800, 1200};
const QList<int> kAnchosIfvcFechasQumRep = {840, 5510, 3400, 3000, 0, 0, 0, 1000, 800, 1200};

const QString kSinSuministrosQumRep = QStringLiteral("No hay suministros con esa búsqueda.");

QString ConteoQumRep(int conteo) { return QString::number(conteo); }

// Cómo imprime cada reporte (por la familia del código): la clave, su plantilla, la primera
// fila de datos y si protege la hoja; la casilla de opciones (-1: no cuenta, 0 desmarcada,
// 1 marcada) y los niveles de consolidación (el IFVC; 0: cualquiera). Los totales de la
// última fila de la grilla van a los elementos desde primerTotal.
struct ImpresionQumRep {
    const char* familia;
    int opcion;
    int nivelDesde = 0;
    int nivelHasta = 0;
    const char* clave;
    const char* plantilla;
    int filaInicial;
    bool proteger;
    int primerTotal = 0;
    std::vector<int> totales = {};
    bool grilla = false;  // se exporta la grilla (sin su fila de totales), no la consulta
};
const std::vector<int> kTotalesRaaQumRep = {ColRaaPunto::Atenciones, ColRaaPunto::CostoTotal,
                                            ColRaaPunto::CostoSuministros};
const ImpresionQumRep kImpresionesQumRep[] = {
    {.familia = "QumRepImm",
     .opcion = -1,
     .clave = "QumRepImm",
     .plantilla = "QumRepImm",
     .filaInicial = 12,
     .proteger = true},
    {.familia = "QumRepRaa",
     .opcion = 0,
     .clave = "QumRepRaa",
     .plantilla = "QumRepRaa",
     .filaInicial = 12,
     .proteger = true,
     .primerTotal = 6,
     .totales = kTotalesRaaQumRep,
     .grilla = true},
    {.familia = "QumRepRaa",
     .opcion = 1,
     .clave = "QumRepRaaSum",
     .plantilla = "QumRepRpsSum",
     .filaInicial = 12,
     .proteger = true,
     .primerTotal = 6,
     .totales = kTotalesRaaQumRep,
     .grilla = true},
    {.familia = "QumRepCpt",
     .opcion = -1,
     .clave = "QumRepCpt",
     .plantilla = "QumRepCpt",
     .filaInicial = 14,
     .proteger = true},
    {.familia = "QumRepIfv",
     .opcion = -1,
     .nivelDesde = 1,
     .nivelHasta = 3,
     .clave = "QumRepIfvLot",
     .plantilla = "QumRepIfvLot",
     .filaInicial = 10,
     .proteger = false},
    {.familia = "QumRepIfv",
     .opcion = -1,
     .nivelDesde = 4,
     .nivelHasta = 6,
     .clave = "QumRepIfvFch",
     .plantilla = "QumRepIfvFch",
     .filaInicial = 10,
     .proteger = false},
    {.familia = "QumRepImf",
     .opcion = 0,
     .clave = "QumRepImf",
     .plantilla = "QumRepImf",
     .filaInicial = 15,
     .proteger = true},
    {.familia = "QumRepImf",
     .opcion = 1,
     .clave = "QumRepImfVal",
     .plantilla = "QumRepImfVal",
     .filaInicial = 14,
     .proteger = false,
     .primerTotal = 6,
     .totales = {kValoresImfFuente.begin(), kValoresImfFuente.end()}},
    {.familia = "QumRepCpf",
     .opcion = 0,
     .clave = "QumRepCpf",
     .plantilla = "QumRepCpf",
     .filaInicial = 15,
     .proteger = true},
    {.familia = "QumRepCpf",
     .opcion = 1,
     .clave = "QumRepCpfVal",
     .plantilla = "QumRepCpfVal",
     .filaInicial = 16,
     .proteger = false,
     .primerTotal = 9,
     .totales = {kValoresCpfFuente.begin(), kValoresCpfFuente.end()}},
};

const ImpresionQumRep* ImpresionDeQumRep(const QString& familia, bool opcion)
{
    for (const ImpresionQumRep& impresion : kImpresionesQumRep) {
        if (familia != QLatin1String(impresion.familia)) continue;
        if (impresion.opcion >= 0 && impresion.opcion != int(opcion)) continue;
        if (impresion.nivelDesde == 0 ||
            (NivelConsolidacion >= impresion.nivelDesde && NivelConsolidacion <= impresion.nivelHasta))
            return &impresion;
    }
    return nullptr;
}

// La fila de la cabecera que lleva cada parámetro del reporte desde el 1, por
// posición (kPeriodoQumRep: "De: " inicio " a: " fin, de las filas 4 y 5).
constexpr int kPeriodoQumRep = -1;
struct CabeceraImpresaQumRep {
    const char* familia;
    std::vector<int> filas;
};
const CabeceraImpresaQumRep kCabecerasImpresasQumRep[] = {
    {"QumRepImm", {0, 1, 2, 3}}, {"QumRepRaa", {0, 1, 2, 3, 4}}, {"QumRepCpt", {0, 3, 4, 5}},
    {"QumRepIfv", {0, 1, 2, 3}}, {"QumRepImf", {0, 1, 2, 3, 4}}, {"QumRepCpf", {0, 1, 2, 3, kPeriodoQumRep, 6, 7, 8}},
};

// El aviso de una carga sin filas: la búsqueda, o el reporte guardado sin líneas (el programa
// de la fuente 2 del IMMC-F tiene el suyo).
QString AvisoVacioFuenteQumRep(const CodigoFuenteConsolidado& fuente, bool buscar)
{
    if (buscar) return kSinSuministrosQumRep;
    if (fuente.cptc) return QStringLiteral("El (CPTC-F) se guardó sin el registro de suministros.");
    if (fuente.fuente == FuenteInforme::P) return QStringLiteral("El (IMMC-F) no se guardó correctamente.");
    return QStringLiteral("El (IMMC-F) se guardó sin el registro de suministros.");
}

// Los parámetros desde el 1 con los valores de la cabecera; sin trimestre conocido, el periodo
// va vacío.
void LlenarCabeceraImpresaQumRep(const QString& familia, const Grilla& cabecera, ParametrosReporte& parametros)
{
    const auto valor = [&cabecera](int fila) { return cabecera.Texto(fila, 1); };
    const QString periodo = valor(4).isEmpty() && valor(5).isEmpty()
                                ? QString()
                                : QStringLiteral("De: ") + valor(4) + QStringLiteral(" a: ") + valor(5);
    for (const CabeceraImpresaQumRep& impresa : kCabecerasImpresasQumRep) {
        if (familia != QLatin1String(impresa.familia)) continue;
        for (size_t i = 0; i < impresa.filas.size(); ++i)
            parametros[i + 1] = impresa.filas[i] == kPeriodoQumRep ? periodo : valor(impresa.filas[i]);
    }
}

}  // namespace

FrmQumRep::FrmQumRep(const QString& codigo) : VisorReporte(codigo, "FrmQumRep", 4)
{
    separadorLimpiaMarcas_ = true;
    connect(vfxRep_, &Grilla::cellDoubleClicked, this,
            [this](int, int columna) { EjecutarOperacion([this, columna] { MostrarDocumentos(columna); }); });
    Cargar();
}

// La carga de la ventana: título e imagen por el modo; un código que la tabla no conoce no
// pone ninguno.
void FrmQumRep::Cargar()
{
    QString titulo;
    QString imagen;
    if (const ModoQumRep* modo = ModoDeQumRep(codigo_)) {
        titulo = QStringLiteral("QUMA > Reportes > ") + QString::fromUtf8(modo->titulo);
        if (*modo->imagen) imagen = QStringLiteral("\\Imagenes\\") + QLatin1String(modo->imagen);
    }
    CargarMarco(titulo, imagen);
}

// --- Carga de un reporte --------------------------------------------------------------

void FrmQumRep::CargarImm(int id, int mes, const QString& mesTexto, int registrados, int reportados, int consolidados)
{
    if (AbrirDirecto(kImmQumRep)) Cargar();
    EmpezarCargaConsolidado(kImmQumRep, id);
    // La bajada a los documentos lista el mes del reporte.
    MesSeleccionado = mes;
    EscribirCabecera({{QStringLiteral("Mes Reportado:"), mesTexto},
                      {QStringLiteral("P./Inf. Registrados:"), ConteoQumRep(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), ConteoQumRep(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), ConteoQumRep(consolidados)}});
    TerminarCarga(kColumnasSumQumRep);
}

void FrmQumRep::CargarRaa(int id, const QString& mesTexto, const QString& fuenteTexto, int registrados, int reportados,
                          int consolidados, int fuente, int programa)
{
    if (AbrirDirecto(kRaaQumRep)) Cargar();
    EmpezarCargaConsolidado(kRaaQumRep, id);
    fuenteReporte_ = fuente;
    programaReporte_ = programa;
    EscribirCabecera({{QStringLiteral("Mes Reportado:"), mesTexto},
                      {QStringLiteral("Fuente de Reposición:"), fuenteTexto},
                      {QStringLiteral("P./Inf. Registrados:"), ConteoQumRep(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), ConteoQumRep(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), ConteoQumRep(consolidados)},
                      {QStringLiteral("Nº de prestaciones:"), QString()},
                      {QStringLiteral("Nº de atenciones:"), QString()}});
    TerminarCarga(kColumnasPreQumRep);
    chkOpt_->setText(QStringLiteral("Costo de uso de Suministros"));
    chkOpt_->show();
}

void FrmQumRep::CargarCpt(int id, const QString& trimestreTexto, int registrados, int reportados, int consolidados,
                          const QString& nivelMaximo, const QString& nivelMinimo)
{
    if (AbrirDirecto(kCptQumRep)) Cargar();
    EmpezarCargaConsolidado(kCptQumRep, id);
    std::vector<std::pair<QString, QString>> filas = {{QStringLiteral("Trimestre Reportado:"), trimestreTexto},
                                                      {QStringLiteral("Nivel Máximo:"), nivelMaximo},
                                                      {QStringLiteral("Nivel Mínimo:"), nivelMinimo},
                                                      {QStringLiteral("P./Inf. Registrados:"),
                                                       ConteoQumRep(registrados)},
                                                      {QStringLiteral("P./Inf. Reportados:"), ConteoQumRep(reportados)},
                                                      {QStringLiteral("P./Inf. Consolidados:"),
                                                       ConteoQumRep(consolidados)}};
    if (const auto periodo = PeriodoDeTrimestre(trimestreTexto, GestionActual)) {
        filas.emplace_back(QStringLiteral("Periodo Inicio:"), periodo->inicio);
        filas.emplace_back(QStringLiteral("Periodo Final:"), periodo->fin);
    }
    EscribirCabecera(filas);
    TerminarCarga(kColumnasSumQumRep);
}

void FrmQumRep::CargarIfv(int id, const QString& mesTexto, int registrados, int reportados, int consolidados)
{
    // El IFVC no se abre directo: no mira ImpresionDirecta.
    EmpezarCargaConsolidado(kIfvQumRep, id);
    EscribirCabecera({{QStringLiteral("Mes Reportado:"), mesTexto},
                      {QStringLiteral("P./Inf. Registrados:"), ConteoQumRep(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), ConteoQumRep(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), ConteoQumRep(consolidados)}});
    TerminarCarga(kColumnasIfvQumRep);
}

// El IMMC-F y el CPTC-F: el código ya angostado por "&Nuevo" elige la fuente; la fuente y el
// programa de la fila de la lista no cambian la consulta.
void FrmQumRep::CargarImf(int id, int mes, const QString& mesTexto, const QString& fuenteTexto, int registrados,
                          int reportados, int consolidados, int, int)
{
    EmpezarCargaConsolidado(codigo_, id);
    MesSeleccionado = mes;
    EscribirCabecera({{QStringLiteral("Mes Reportado:"), mesTexto},
                      {QStringLiteral("F. / Reposición:"), fuenteTexto},
                      {QStringLiteral("P./Inf. Registrados:"), ConteoQumRep(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), ConteoQumRep(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), ConteoQumRep(consolidados)}});
    TerminarCargaFuente();
}

void FrmQumRep::CargarCpf(int id, int trimestre, const QString& trimestreTexto, const QString& fuenteTexto,
                          int registrados, int reportados, int consolidados, const QString& nivelMaximo,
                          const QString& nivelMinimo, int, int)
{
    EmpezarCargaConsolidado(codigo_, id);
    // El periodo sale del número del trimestre; fuera de 1 a 4 las filas quedan vacías, en su
    // lugar: la impresión lee la cabecera por posición.
    const PeriodoTrimestre periodo = PeriodoDeTrimestre(trimestre, GestionActual).value_or(PeriodoTrimestre());
    EscribirCabecera({{QStringLiteral("Trimestre Reportado:"), trimestreTexto},
                      {QStringLiteral("F. / Reposición:"), fuenteTexto},
                      {QStringLiteral("Nivel Máximo:"), nivelMaximo},
                      {QStringLiteral("Nivel Mínimo:"), nivelMinimo},
                      {QStringLiteral("Periodo Inicio:"), periodo.inicio},
                      {QStringLiteral("Periodo Final:"), periodo.fin},
                      {QStringLiteral("P./Inf. Registrados:"), ConteoQumRep(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), ConteoQumRep(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), ConteoQumRep(consolidados)}});
    TerminarCargaFuente();
}

// Los por fuente terminan con su barra y la casilla "Valorizado" a la vista, desmarcada.
void FrmQumRep::TerminarCargaFuente()
{
    TerminarCarga(kColumnasFuenteQumRep);
    chkOpt_->setText(QStringLiteral("Valorizado"));
    chkOpt_->show();
}

// Lo común de las cargas: la clave del reporte, las grillas en blanco y la grilla del
// reporte con sus columnas.
void FrmQumRep::EmpezarCargaConsolidado(const QString& codigo, int id)
{
    codigo_ = codigo;
    idReporte_ = id;
    EmpezarCarga();
    IniciarGrilla();
}

void FrmQumRep::TerminarCarga(const QStringList& columnas)
{
    barra_->LlenarColumnas(columnas, 1);
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        Consultar(false);
    });
    HabilitarReporte();
}

void FrmQumRep::IniciarGrilla()
{
    if (codigo_ == kImmQumRep) {
        ::IniciarGrilla(vfxRep_, kColumnasImmc, TitulosImmcQumRep());
        AnchoColumnas(vfxRep_, kColumnasImmc, AnchosImmcQumRep());
    } else if (codigo_ == kRaaQumRep) {
        ::IniciarGrilla(vfxRep_, ColRaaPunto::Total, kTitulosRaacQumRep);
        AnchoColumnas(vfxRep_, ColRaaPunto::Total, kAnchosRaacQumRep);
    } else if (codigo_ == kCptQumRep) {
        ::IniciarGrilla(vfxRep_, ColCptPunto::Total, TitulosCptPunto());
        AnchoColumnas(vfxRep_, ColCptPunto::Total, AnchosCptPunto());
    } else if (const CodigoFuenteConsolidado* fuente = CodigoFuenteConsolidadoDe(codigo_)) {
        if (fuente->cptc) {
            ::IniciarGrilla(vfxRep_, ColCpfFuente::Total, TitulosCpfFuente());
            AnchoColumnas(vfxRep_, ColCpfFuente::Total, AnchosCpfFuente());
        } else {
            ::IniciarGrilla(vfxRep_, ColImfFuente::Total, TitulosImfFuente());
            AnchoColumnas(vfxRep_, ColImfFuente::Total, AnchosImfFuente());
        }
        filaTotales_ = false;
    } else if (codigo_ == kIfvQumRep) {
        ::IniciarGrilla(vfxRep_, ColIfvPunto::Total, kTitulosIfvcQumRep);
        // Fuera de los niveles 1 a 6, los títulos sin anchos.
        if (NivelConsolidacion >= 1 && NivelConsolidacion <= 3)
            AnchoColumnas(vfxRep_, ColIfvPunto::Total, kAnchosIfvcLotesQumRep);
        else if (NivelConsolidacion >= 4 && NivelConsolidacion <= 6)
            AnchoColumnas(vfxRep_, ColIfvPunto::Total, kAnchosIfvcFechasQumRep);
    }
    // Los reportes de suministros empiezan por su código y su nombre: quedan a la vista al
    // desplazar la grilla. El RAAC nombra prestaciones.
    vfxRep_->FijarColumnasALaVista(codigo_ == kRaaQumRep ? 0 : ColImmPunto::Suministro + 1);
}

void FrmQumRep::Consultar(bool buscar)
{
    const std::optional<BusquedaReporte> busqueda = buscar ? std::optional(Busqueda()) : std::nullopt;
    AnotarClasificacion(buscar);
    if (codigo_ == kImmQumRep) {
        consultaReporte_ = ConsultaImmc(idReporte_, busqueda);
        barra_->Cargar(vfxRep_, consultaReporte_, kColumnasImmc,
                       buscar ? kSinSuministrosQumRep : QStringLiteral("Este (IMMC) no se guardó correctamente."),
                       true);
    } else if (codigo_ == kRaaQumRep) {
        consultaReporte_ = ConsultaRaac(idReporte_, fuenteReporte_, programaReporte_, busqueda);
        barra_->Cargar(vfxRep_, consultaReporte_, ColRaaPunto::Total,
                       buscar ? QStringLiteral("No hay prestaciones con esa búsqueda.")
                              : QStringLiteral("Este (RAAC) se guardó sin prestaciones establecidas."),
                       true);
        CompletarRaa(5);
    } else if (codigo_ == kCptQumRep) {
        consultaReporte_ = ConsultaCptc(idReporte_, busqueda);
        barra_->Cargar(vfxRep_, consultaReporte_, ColCptPunto::Total,
                       buscar ? kSinSuministrosQumRep : QStringLiteral("El (CPTC) no se guardó correctamente."), true);
        // Contra los niveles de la institución de hoy, no los guardados con el CPTC.
        ColorearMesesGrilla(vfxRep_, ColCptPunto::Med);
    } else if (codigo_ == kIfvQumRep) {
        consultaReporte_ = ConsultaIfvc(idReporte_, busqueda);
        barra_->Cargar(vfxRep_, consultaReporte_, ColIfvPunto::Total,
                       buscar ? kSinSuministrosQumRep : QStringLiteral("El (IFVC) no se guardó correctamente."), true);
        // Desde el primer día del mes en que se mira, no del mes del reporte.
        const QDate hoy = Hoy();
        ColorearVencimientoGrilla(vfxRep_, ColIfvPunto::Vencimiento, QDate(hoy.year(), hoy.month(), 1));
    } else if (CodigoFuenteConsolidadoDe(codigo_)) {
        ConsultarFuente(buscar);
    }
}

void FrmQumRep::ConsultarFuente(bool buscar)
{
    const CodigoFuenteConsolidado& fuente = *CodigoFuenteConsolidadoDe(codigo_);
    consultaReporte_ = ConsultaFuenteConsolidado(fuente, idReporte_, buscar ? std::optional(Busqueda()) : std::nullopt);
    barra_->Cargar(vfxRep_, consultaReporte_, fuente.cptc ? int(ColCpfFuente::Total) : int(ColImfFuente::Total),
                   AvisoVacioFuenteQumRep(fuente, buscar), true);
    if (!fuente.cptc) {
        FormatearValores(kValoresImfFuente);
        return;
    }
    FormatearValores(kValoresCpfFuente);
    // Contra los niveles de la institución de hoy, no los guardados con el CPTC.
    ColorearMesesGrilla(vfxRep_, ColCpfFuente::Med);
}

// --- Búsqueda, opciones y grilla ------------------------------------------------------

void FrmQumRep::Buscar()
{
    EjecutarOperacion([this] {
        if (!ModoDeQumRep(codigo_)) return;
        // Una búsqueda muestra siempre sólo las cantidades.
        if (CodigoFuenteConsolidadoDe(codigo_)) chkOpt_->setChecked(false);
        AbrirBaseDatos();
        IniciarGrilla();
        Consultar(true);
    });
}

void FrmQumRep::AlMarcarOpcion()
{
    if (const CodigoFuenteConsolidado* fuente = CodigoFuenteConsolidadoDe(codigo_)) {
        if (fuente->cptc) MostrarValorizado(ColCpfFuente::CostoUnitario, kValoresCpfFuente);
        else MostrarValorizado(ColImfFuente::CostoUnitario, kValoresImfFuente);
        return;
    }
    if (codigo_ != kRaaQumRep) return;
    const bool marcada = chkOpt_->isChecked();
    vfxRep_->FijarAnchoColumna(ColRaaPunto::CostoSuministros, marcada ? 1500 : 0);
    vfxRep_->FijarAnchoColumna(ColRaaPunto::Prestacion, marcada ? 5080 : 6580);
}

// Cancelar con un reporte por fuente a la vista devuelve el código de la familia.
void FrmQumRep::AlReiniciar()
{
    const CodigoFuenteConsolidado* fuente = CodigoFuenteConsolidadoDe(codigo_);
    if (!fuente) return;
    codigo_ = QString::fromLatin1(fuente->familia);
    VentanaActual = codigo_;
}

QString FrmQumRep::AyudaReporte(int fila, int columna) const
{
    if (const CodigoFuenteConsolidado* fuente = CodigoFuenteConsolidadoDe(codigo_)) {
        if (fila < 1 || fila >= vfxRep_->Filas())
            return fuente->cptc ? AyudaColumnaCpfFuente(columna) : AyudaColumnaImfFuente(columna);
        // El IMMC-F nombra el suministro desde su nombre hasta el costo unitario.
        const int primera = fuente->cptc ? int(ColCpfFuente::Codigo) : int(ColImfFuente::Suministro);
        QStringList partes;
        for (int c = primera; c < primera + 4; ++c) partes << vfxRep_->Texto(fila, c);
        return partes.join(QStringLiteral(", "));
    }
    const bool imm = codigo_ == kImmQumRep;
    if (!imm && codigo_ != kCptQumRep) return QString();
    if (fila >= 1 && fila < vfxRep_->Filas()) {
        QStringList partes;
        for (int c = 0; c < 4; ++c) partes << vfxRep_->Texto(fila, c);
        return partes.join(QStringLiteral(", "));
    }
    return imm ? AyudaColumnaImmPunto(columna, NombreFuenteS, NombreFuenteP, NombreFuenteV)
               : AyudaColumnaCptPunto(columna, NombreFuenteS, NombreFuenteP, NombreFuenteV);
}

void FrmQumRep::DescribirGrilla()
{
    struct LeyendaQumRep {
        const char* codigo;
        const char* clase;
        std::vector<const char*> lineas;
    };
    // La leyenda del IMMC nombra colores que su grilla no pinta: es la de siempre.
    static const LeyendaQumRep kLeyendasQumRep[] = {
        {"QumRepImm", "DosColores", {"Rojo: (Saldo Cero)", "Naranja: (Saldo Mínimo)"}},
        {"QumRepCpt",
         "CuatroColores",
         {"Blanco: (MED Adecuado)", "Amarillo: (MED Sobre el Nivel Máximo)", "Naranja: (MED Bajo el Nivel Mínimo)",
          "Rojo: (Sin Saldo o Consumo)"}},
        {"QumRepIfv",
         "CincoColores",
         {"Blanco: (Vencimiento Mayor a 1 Año)", "Verde: (Vencimiento de 7 a 12 Meses)",
          "Amarillo: (Vencimiento de 4 a 6 Meses)", "Naranja: (Vencimiento de 1 a 3 Meses)", "Rojo: (Vencido)"}},
    };
    const CodigoFuenteConsolidado* fuente = CodigoFuenteConsolidadoDe(codigo_);
    // El CPTC-F se colorea como el CPTC; el IMMC-F no tiene leyenda.
    const QString codigo = fuente ? (fuente->cptc ? kCptQumRep : QString()) : codigo_;
    for (const LeyendaQumRep& leyenda : kLeyendasQumRep) {
        if (codigo != QLatin1String(leyenda.codigo)) continue;
        MenuGrilla[3] = QString::fromLatin1(leyenda.clase);
        for (size_t i = 0; i < leyenda.lineas.size(); ++i) MenuGrilla[4 + i] = QString::fromUtf8(leyenda.lineas[i]);
    }
}

// El doble clic en una cantidad positiva del IMMC lista los reportes de los puntos detrás de
// ella: el suministro de la fila, el mes del reporte y la columna por su título.
void FrmQumRep::MostrarDocumentos(int columna)
{
    const int fila = vfxRep_->Fila();
    if (codigo_ != kImmQumRep || fila < 1 || fila >= vfxRep_->Filas()) return;
    IdSeleccionado = int(ValorTexto(vfxRep_->Texto(fila, ColImmPunto::SelId)));
    if (columna <= ColImmPunto::Concentracion || ValorTexto(vfxRep_->Texto(fila, columna)) <= 0) return;
    const SuministroBajada suministro = SuministroDeFila(*vfxRep_, fila, ColImmPunto::Codigo);
    ParametroSeleccion = vfxRep_->Texto(0, columna);
    // Mientras la lista de documentos no se registre, no se abre nada.
    MostrarListaDocumentos(QStringLiteral("MovimientosIMMC"), 0, 0, suministro);
}

// --- Nuevo e Imprimir -----------------------------------------------------------------

void FrmQumRep::Nuevo()
{
    if (!ModoDeQumRep(codigo_)) return;
    const bool porFuente = codigo_ == kImfQumRep || codigo_ == kCpfQumRep;
    if (porFuente) {
        int opcion = 0;
        if (!EjecutarOperacion([this, &opcion] { opcion = ElegirFuente(cmdNuevo_); })) return;
        const QString codigo = CodigoDeFuenteConsolidado(codigo_, opcion);
        if (codigo.isEmpty()) {
            FijarColorFondo(cmdNuevo_, kColorAmarillo);
            cmdNuevo_->setFocus();
            return;
        }
        codigo_ = codigo;
        VentanaActual = codigo;
    }
    FrmOtrLisRsi lista(this, this);
    lista.Ejecutar();
    // Cancelada, la lista devolvió el código de la familia.
    if (porFuente) codigo_ = VentanaActual;
}

void FrmQumRep::Imprimir()
{
    const QString familia = FamiliaQumRep(codigo_);
    const ImpresionQumRep* impresion = ImpresionDeQumRep(familia, chkOpt_->isChecked());
    if (!impresion) return;
    // Los colores de los meses de existencia se van de la pantalla y no vuelven.
    if (familia == kCptQumRep || familia == kCpfQumRep) LimpiarColoresGrilla(vfxRep_);
    // La clasificación es la que filtró la carga de la grilla, no la que muestre la barra.
    ParametrosReporte parametros;
    parametros[0] = ClasificacionReportada;
    LlenarCabeceraImpresaQumRep(familia, *vfxCab_, parametros);
    const int totales = vfxRep_->Filas() - 1;
    for (size_t i = 0; i < impresion->totales.size(); ++i)
        parametros[size_t(impresion->primerTotal) + i] = vfxRep_->Texto(totales, impresion->totales[i]);
    if (familia == kCptQumRep) {
        // Los niveles y el periodo guardados con el CPTC: la recarga de la institución no los toca.
        NivelMaximoReportado = vfxCab_->Texto(1, 1);
        NivelMinimoReportado = vfxCab_->Texto(2, 1);
        FechaInicio = QDate::fromString(vfxCab_->Texto(6, 1), QStringLiteral("dd/MM/yyyy"));
        FechaFin = QDate::fromString(vfxCab_->Texto(7, 1), QStringLiteral("dd/MM/yyyy"));
    }
    AbrirBaseDatos();
    const OpcionesExportacion opciones =
        {.Plantilla = QStringLiteral("\\Reportes\\%1.zok").arg(QLatin1String(impresion->plantilla)),
         .FilaInicial = impresion->filaInicial,
         .ClaveReporte = QLatin1String(impresion->clave),
         .ProtegerHoja = impresion->proteger,
         .Parametros = &parametros};
    // Los totales de la grilla ya van en la cabecera: se exportan sólo las filas de datos.
    if (impresion->grilla) ExportarGrilla(*vfxRep_, vfxRep_->Filas() - 2, opciones);
    else ExportarReporte(consultaReporte_.sql, consultaReporte_.valores, opciones);
}
