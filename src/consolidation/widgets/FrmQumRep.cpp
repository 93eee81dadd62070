#include "consolidation/widgets/FrmQumRep.h"

#include "consolidation/ReportesConsolidados.h"
#include "consolidation/VisorConsolidado.h"
#include "lists/widgets/BajadaDocumentos.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shell/Ventanas.h"

#include <QCheckBox>

namespace {

const RegistroVentana registroFrmQumRep({"QumRepImm", "QumRepRaa", "QumRepCpt", "QumRepIfv"},
                                        [](const QString& codigo) { return new FrmQumRep(codigo); });

const QString kImmQumRep = QStringLiteral("QumRepImm");
const QString kRaaQumRep = QStringLiteral("QumRepRaa");
const QString kCptQumRep = QStringLiteral("QumRepCpt");
const QString kIfvQumRep = QStringLiteral("QumRepIfv");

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
};

const ModoQumRep* ModoDeQumRep(const QString& codigo)
{
    for (const ModoQumRep& modo : kModosQumRep) {
        if (codigo != QLatin1String(modo.codigo)) continue;
        if (modo.nivelDesde == 0 || (NivelConsolidacion >= modo.nivelDesde && NivelConsolidacion <= modo.nivelHasta))
            return &modo;
    }
    return nullptr;
}

const QStringList kColumnasSumQumRep = {"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
                                        "Clasificaciones (Sum)"};
const QStringList kColumnasPreQumRep = {"Código", "Prestación", "Nº de Prestaciones", "Costo Unitario",
                                        "Clasificaciones (Pre)"};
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
    } else if (codigo_ == kIfvQumRep) {
        ::IniciarGrilla(vfxRep_, ColIfvPunto::Total, kTitulosIfvcQumRep);
        // Fuera de los niveles 1 a 6, los títulos sin anchos.
        if (NivelConsolidacion >= 1 && NivelConsolidacion <= 3)
            AnchoColumnas(vfxRep_, ColIfvPunto::Total, kAnchosIfvcLotesQumRep);
        else if (NivelConsolidacion >= 4 && NivelConsolidacion <= 6)
            AnchoColumnas(vfxRep_, ColIfvPunto::Total, kAnchosIfvcFechasQumRep);
    }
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
    }
}

// --- Búsqueda, opciones y grilla ------------------------------------------------------

void FrmQumRep::Buscar()
{
    EjecutarOperacion([this] {
        if (!ModoDeQumRep(codigo_)) return;
        AbrirBaseDatos();
        IniciarGrilla();
        Consultar(true);
    });
}

void FrmQumRep::AlMarcarOpcion()
{
    if (codigo_ != kRaaQumRep) return;
    const bool marcada = chkOpt_->isChecked();
    vfxRep_->FijarAnchoColumna(ColRaaPunto::CostoSuministros, marcada ? 1500 : 0);
    vfxRep_->FijarAnchoColumna(ColRaaPunto::Prestacion, marcada ? 5080 : 6580);
}

QString FrmQumRep::AyudaReporte(int fila, int columna) const
{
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
    for (const LeyendaQumRep& leyenda : kLeyendasQumRep) {
        if (codigo_ != QLatin1String(leyenda.codigo)) continue;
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
    ParametrosReporte[0] = vfxRep_->Texto(fila, ColImmPunto::Codigo);
    ParametrosReporte[1] =
        QStringList{vfxRep_->Texto(fila, ColImmPunto::Suministro), vfxRep_->Texto(fila, ColImmPunto::Forma),
                    vfxRep_->Texto(fila, ColImmPunto::Concentracion)}
            .join(QStringLiteral(", "));
    if (columna <= ColImmPunto::Concentracion || ValorTexto(vfxRep_->Texto(fila, columna)) <= 0) return;
    ParametroSeleccion = vfxRep_->Texto(0, columna);
    // Mientras la lista de documentos no se registre, no se abre nada.
    MostrarListaDocumentos(QStringLiteral("MovimientosIMMC"), 0, 0);
}

// --- Nuevo e Imprimir -----------------------------------------------------------------

void FrmQumRep::Nuevo()
{
    if (!ModoDeQumRep(codigo_)) return;
    FrmOtrLisRsi lista(this, this);
    lista.Ejecutar();
}

void FrmQumRep::Imprimir()
{
    // La impresión de los consolidados llega con su propio trabajo; hasta entonces
    // "&Imprimir" sólo comprueba que haya filas.
}
