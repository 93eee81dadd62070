#include "points/widgets/FrmQumPunRep.h"

#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/ReportesPuntos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/Ventanas.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

namespace {

const RegistroVentana registroFrmQumPunRep({"QumPunRepImm", "QumPunRepRaa"},
                                           [](const QString& codigo) { return new FrmQumPunRep(codigo); });

const QString kImmPunRep = QStringLiteral("QumPunRepImm");
const QString kRaaPunRep = QStringLiteral("QumPunRepRaa");
const QString kIndividualPunRep = QStringLiteral("Individual");
const QString kAgrupadoPunRep = QStringLiteral("Agrupado");
const QString kAgruparPunRep = QStringLiteral("Agrupar");

// Los modos de la ventana por su código de opción (el IFV además por el nivel de
// consolidación): el final del título, la imagen y si "&Nuevo" ofrece las fuentes en vez
// del menú "Reporte".
struct ModoPunRep {
    const char* codigo;
    int nivelDesde;  // 0: cualquier nivel
    int nivelHasta;
    const char* titulo;
    const char* imagen;
    bool fuentes;
};
const ModoPunRep kModosPunRep[] = {
    {"QumPunRepImm", 0, 0, "Informe Mensual de Movimiento (IMM)", "QumPunRepImm.jpg", false},
    {"QumPunRepRaa", 0, 0, "Reporte de Atenciones Agrupadas (RAA)", "QumPunRepRaa.jpg", false},
    {"QumPunRepCpt", 0, 0, "Consolidado de Pedido Trimestral (CPT)", "QumPunRepCpt.jpg", false},
    {"QumPunRepIfv", 1, 4, "Inventario Físico Valorizado (IFV)", "QumPunRepIfvLot.jpg", false},
    {"QumPunRepIfv", 5, 6, "Inventario por Fecha de Vencimiento (IFV)", "QumPunRepIfvFch.jpg", false},
    {"QumPunRepImf", 0, 0, "IMM por F. / Reposición (IMM-F)", "QumPunRepImf.jpg", true},
    {"QumPunRepCpf", 0, 0, "CPT por F. / Reposición (CPT-F)", "QumPunRepCpf.jpg", true},
};

const ModoPunRep* ModoDePunRep(const QString& codigo)
{
    for (const ModoPunRep& modo : kModosPunRep) {
        if (codigo != QLatin1String(modo.codigo)) continue;
        if (modo.nivelDesde == 0 || (NivelConsolidacion >= modo.nivelDesde && NivelConsolidacion <= modo.nivelHasta))
            return &modo;
    }
    return nullptr;
}

const QStringList kColumnasSumPunRep = {"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
                                        "Clasificaciones (Sum)"};
const QStringList kColumnasPrePunRep = {"Código", "Prestación", "Nº de Prestaciones", "Costo Unitario",
                                        "Clasificaciones (Pre)"};

// Las 28 columnas del IMM de un punto; el agrupado antepone las tres del punto.
QStringList TitulosImmPunRep(bool agrupado)
{
    QStringList titulos;
    if (agrupado)
        titulos << "Código"
                << "Punto de Información"
                << "Envio de Inf.";
    titulos << "Código"
            << "Suministro"
            << "Forma F./Pres."
            << "Con./Unid.";
    for (const char* cantidad : {"SIM", "RM", "CM"})
        for (const char* fuente : {"S", "P", "V", "T"})
            titulos << QStringLiteral("%1-%2").arg(QLatin1String(cantidad), QLatin1String(fuente));
    for (const char* fuente : {"S", "P", "V"})
        titulos << QStringLiteral("AP(+)-%1").arg(QLatin1String(fuente))
                << QStringLiteral("AN(-)-%1").arg(QLatin1String(fuente));
    for (const char* fuente : {"S", "P", "V", "T"}) titulos << QStringLiteral("SFM-%1").arg(QLatin1String(fuente));
    titulos << "SelId"
            << "SelSal";
    return titulos;
}

QList<int> AnchosImmPunRep(bool agrupado)
{
    QList<int> anchos;
    if (agrupado) anchos << 700 << 2850 << 1100;
    anchos << 900 << 1800 << 1700 << 1700;
    for (int i = 0; i < 22; ++i) anchos << 800;
    anchos << 0 << 0;
    return anchos;
}

constexpr int kAnchoPrestacionPunRep = 10100;
const QStringList kTitulosRaaPunRep = {"Nº",          "Código",   "Prestación",     "Col",  "Nro de P.",
                                       "C./Unitario", "C./Total", "C./Suministros", "PreId"};
const QList<int> kAnchosRaaPunRep = {750, 900, kAnchoPrestacionPunRep, 0, 1000, 1000, 1000, 0, 0};
const QStringList kTitulosRaaAgrPunRep = {"Código",         "Punto de Información",
                                          "Envio de Inf.",  "Código",
                                          "Prestación",     "Nro de P.",
                                          "C./Unitario",    "C./Total",
                                          "C./Suministros", "PreId"};
const QList<int> kAnchosRaaAgrPunRep = {700, 3500, 1490, 900, 4800, 850, 1000, 1500, 0, 0};

const QString kSinSuministrosPunRep = QStringLiteral("No hay suministros con esa búsqueda.");
const QString kSinPrestacionesPunRep = QStringLiteral("No hay prestaciones con esa búsqueda.");

}  // namespace

FrmQumPunRep::FrmQumPunRep(const QString& codigo)
    : VisorReporte(codigo, "FrmQumPunRep", 2),
      inscripcion_({codigo}, this)
{
    Cargar();
}

// La carga de la ventana: título e imagen por el modo; un código que la tabla no conoce
// deja el título de siempre y ninguna imagen.
void FrmQumPunRep::Cargar()
{
    QString titulo = QStringLiteral("QUMA > Puntos de Información (PI) > Reportes");
    QString imagen;
    if (const ModoPunRep* modo = ModoDePunRep(codigo_)) {
        titulo += QStringLiteral(" > ") + QString::fromUtf8(modo->titulo);
        imagen = QStringLiteral("\\Imagenes\\") + QLatin1String(modo->imagen);
    }
    CargarMarco(titulo, imagen);
}

FrmQumPunRep::Vista FrmQumPunRep::VistaActual() const
{
    const bool individual = tipoReporte_ == kIndividualPunRep;
    if (!individual && tipoReporte_ != kAgrupadoPunRep) return Vista::Ninguna;
    if (codigo_ == kImmPunRep) return individual ? Vista::ImmInd : Vista::ImmAgr;
    if (codigo_ == kRaaPunRep) return individual ? Vista::RaaInd : Vista::RaaAgr;
    return Vista::Ninguna;
}

// --- Carga de un reporte --------------------------------------------------------------

void FrmQumPunRep::CargarImmInd(int idImm, const QString& punto, const QString& mes, const QString& envio,
                                int registrados, int reportados, int consolidados, const QString& representante)
{
    if (AbrirDirecto(kImmPunRep)) Cargar();
    EmpezarCargaPunto(kImmPunRep, kIndividualPunRep, idImm);
    EscribirCabecera({{QStringLiteral("Punto de Información:"), punto},
                      {QStringLiteral("Representante:"), representante},
                      {QStringLiteral("Mes Reportado:"), mes},
                      {QStringLiteral("Envío de Información:"), envio},
                      {QStringLiteral("P./Inf. Registrados:"), QString::number(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), QString::number(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), QString::number(consolidados)}});
    TerminarCarga(kColumnasSumPunRep);
    // En el IMM de un punto "Opciones" no hace nada: no se muestra.
    chkOpt_->hide();
}

void FrmQumPunRep::CargarImmAgr(int nroMes, const QString& mes, int reportados)
{
    EmpezarCargaPunto(kImmPunRep, kAgrupadoPunRep, nroMes);
    EscribirCabecera({{QStringLiteral("Mes Reportado:"), mes},
                      {QStringLiteral("Puntos de Inf. Reportados:"), QString::number(reportados)}});
    TerminarCarga(kColumnasSumPunRep);
    MostrarOpcion(kAgruparPunRep);
}

void FrmQumPunRep::CargarRaaInd(int idRaa, const QString& punto, const QString& mes, const QString& fuente,
                                const QString& envio, int registrados, int reportados, int consolidados,
                                const QString& representante, const QString& nivel, int idFuente, int idPrograma)
{
    if (AbrirDirecto(kRaaPunRep)) Cargar();
    EmpezarCargaPunto(kRaaPunRep, kIndividualPunRep, idRaa);
    fuenteReporte_ = idFuente;
    programaReporte_ = idPrograma;
    EscribirCabecera({{QStringLiteral("Punto de Información:"), punto},
                      {QStringLiteral("Fuente de Reposición:"), fuente},
                      {QStringLiteral("Representante:"), representante},
                      {QStringLiteral("Nivel de Atención:"), nivel},
                      {QStringLiteral("Mes Reportado:"), mes},
                      {QStringLiteral("Envío de Información:"), envio},
                      {QStringLiteral("P./Inf. Registrados:"), QString::number(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), QString::number(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), QString::number(consolidados)},
                      {QStringLiteral("Nº de prestaciones:"), QString()},
                      {QStringLiteral("Nº de atenciones:"), QString()}});
    TerminarCarga(kColumnasPrePunRep);
    MostrarOpcion(QStringLiteral("Costo de uso de Suministros"));
}

void FrmQumPunRep::CargarRaaAgr(int nroMes, const QString& mes, const QString& fuente, int idFuente, int idPrograma,
                                int reportados)
{
    EmpezarCargaPunto(kRaaPunRep, kAgrupadoPunRep, nroMes);
    fuenteReporte_ = idFuente;
    programaReporte_ = idPrograma;
    EscribirCabecera({{QStringLiteral("Mes Reportado:"), mes},
                      {QStringLiteral("Fuente de Reposición:"), fuente},
                      {QStringLiteral("Puntos de Inf. Reportados:"), QString::number(reportados)}});
    TerminarCarga(kColumnasPrePunRep);
    MostrarOpcion(kAgruparPunRep);
}

// Lo común de las cargas: la vista (también cuando la carga no viene de "&Nuevo"), la
// clave del reporte, las grillas en blanco y la grilla del reporte con sus columnas.
void FrmQumPunRep::EmpezarCargaPunto(const QString& codigo, const QString& tipo, int id)
{
    codigo_ = codigo;
    tipoReporte_ = tipo;
    idReporte_ = id;
    EmpezarCarga();
    IniciarGrilla();
}

void FrmQumPunRep::TerminarCarga(const QStringList& columnas)
{
    barra_->LlenarColumnas(columnas, 1);
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        Consultar(false);
    });
    HabilitarReporte();
}

void FrmQumPunRep::MostrarOpcion(const QString& titulo)
{
    chkOpt_->setText(titulo);
    chkOpt_->show();
}

void FrmQumPunRep::IniciarGrilla()
{
    switch (VistaActual()) {
    case Vista::ImmInd:
    case Vista::ImmAgr: {
        const bool agrupado = VistaActual() == Vista::ImmAgr;
        const QStringList titulos = TitulosImmPunRep(agrupado);
        ::IniciarGrilla(vfxRep_, int(titulos.size()), titulos);
        AnchoColumnas(vfxRep_, int(titulos.size()), AnchosImmPunRep(agrupado));
        break;
    }
    case Vista::RaaInd:
        ::IniciarGrilla(vfxRep_, ColRaaPunto::Total, kTitulosRaaPunRep);
        AnchoColumnas(vfxRep_, ColRaaPunto::Total, kAnchosRaaPunRep);
        break;
    case Vista::RaaAgr:
        ::IniciarGrilla(vfxRep_, ColRaaPuntos::Total, kTitulosRaaAgrPunRep);
        AnchoColumnas(vfxRep_, ColRaaPuntos::Total, kAnchosRaaAgrPunRep);
        break;
    case Vista::Ninguna: break;
    }
}

void FrmQumPunRep::Consultar(bool buscar)
{
    const std::optional<BusquedaReporte> busqueda = buscar ? std::optional(Busqueda()) : std::nullopt;
    AnotarClasificacion(buscar);
    switch (VistaActual()) {
    case Vista::ImmInd:
        consultaReporte_ = ConsultaImmPunto(idReporte_, busqueda);
        barra_->Cargar(vfxRep_, consultaReporte_, ColImmPunto::Total,
                       buscar ? kSinSuministrosPunRep : QStringLiteral("Este (IMM) no se guardó correctamente."), true);
        // Rojo sin saldo final; naranja por debajo del saldo mínimo del suministro.
        ColorearMayorGrilla(vfxRep_, ColImmPunto::SfT, ColImmPunto::SelSal);
        break;
    case Vista::ImmAgr:
        consultaReporte_ = ConsultaImmPuntos(idReporte_, GestionActual, busqueda);
        barra_->Cargar(vfxRep_, consultaReporte_, ColImmPuntos::Total,
                       buscar ? kSinSuministrosPunRep : QStringLiteral("Los (IMM) no se guardaron correctamente."),
                       true);
        ColorearMayorGrilla(vfxRep_, ColImmPuntos::Desplazamiento + ColImmPunto::SfT,
                            ColImmPuntos::Desplazamiento + ColImmPunto::SelSal);
        break;
    case Vista::RaaInd: ConsultarRaaInd(buscar); break;
    case Vista::RaaAgr:
        consultaReporte_ = ConsultaRaaPuntos(idReporte_, GestionActual, fuenteReporte_, programaReporte_, busqueda);
        barra_->Cargar(vfxRep_, consultaReporte_, ColRaaPuntos::Total,
                       buscar ? kSinPrestacionesPunRep : QStringLiteral("Los (RAA) no se guardaron correctamente."),
                       true);
        break;
    case Vista::Ninguna: break;
    }
}

// El RAA de un punto: numerado, costeado, contado en la cabecera y con su fila de totales,
// también cuando no trae filas o el usuario cortó la carga.
void FrmQumPunRep::ConsultarRaaInd(bool buscar)
{
    consultaReporte_ = ConsultaRaaPunto(idReporte_, fuenteReporte_, programaReporte_,
                                        buscar ? std::optional(Busqueda()) : std::nullopt);
    barra_->Cargar(vfxRep_, consultaReporte_, ColRaaPunto::Total,
                   buscar ? kSinPrestacionesPunRep
                          : QStringLiteral("Este (RAA) se guardó sin prestaciones establecidas."),
                   true);
    CompletarRaa(9);
}

// --- Búsqueda y opciones --------------------------------------------------------------

void FrmQumPunRep::Buscar()
{
    EjecutarOperacion([this] {
        if (VistaActual() == Vista::Ninguna) return;
        AbrirBaseDatos();
        IniciarGrilla();
        Consultar(true);
    });
}

void FrmQumPunRep::AlMarcarOpcion()
{
    const bool marcada = chkOpt_->isChecked();
    const auto agrupar = [this, marcada](std::initializer_list<int> columnas) {
        // Las filas seguidas con el mismo texto en esas columnas lo muestran una vez.
        vfxRep_->FijarCombinarCeldas(marcada);
        if (marcada)
            for (int columna : columnas) vfxRep_->FijarCombinarColumna(columna, true);
    };
    switch (VistaActual()) {
    case Vista::ImmAgr:
        agrupar({ColImmPuntos::Desplazamiento + ColImmPunto::Codigo,
                 ColImmPuntos::Desplazamiento + ColImmPunto::Suministro,
                 ColImmPuntos::Desplazamiento + ColImmPunto::Forma,
                 ColImmPuntos::Desplazamiento + ColImmPunto::Concentracion});
        break;
    case Vista::RaaAgr: agrupar({ColRaaPuntos::Codigo, ColRaaPuntos::Prestacion}); break;
    case Vista::RaaInd:
        // Desmarcada, la prestación vuelve al ancho con que se abrió el reporte.
        vfxRep_->FijarAnchoColumna(ColRaaPunto::CostoSuministros, marcada ? 1500 : 0);
        vfxRep_->FijarAnchoColumna(ColRaaPunto::Prestacion, marcada ? 5080 : kAnchoPrestacionPunRep);
        break;
    case Vista::ImmInd:
    case Vista::Ninguna: break;
    }
}

QString FrmQumPunRep::AyudaReporte(int fila, int columna) const
{
    if (codigo_ != kImmPunRep) return QString();
    if (fila >= 1 && fila < vfxRep_->Filas()) {
        QStringList partes;
        for (int c = 0; c < 4; ++c) partes << vfxRep_->Texto(fila, c);
        return partes.join(QStringLiteral(", "));
    }
    const int desplazamiento = VistaActual() == Vista::ImmAgr ? int(ColImmPuntos::Desplazamiento) : 0;
    return AyudaColumnaImmPunto(columna - desplazamiento, NombreFuenteS, NombreFuenteP, NombreFuenteV);
}

void FrmQumPunRep::DescribirGrilla()
{
    if (codigo_ != kImmPunRep) return;
    MenuGrilla[3] = QStringLiteral("DosColores");
    MenuGrilla[4] = QStringLiteral("Rojo: (Saldo Cero)");
    MenuGrilla[5] = QStringLiteral("Naranja: (Saldo Mínimo)");
}

// --- Nuevo e Imprimir -----------------------------------------------------------------

void FrmQumPunRep::Nuevo()
{
    const ModoPunRep* modo = ModoDePunRep(codigo_);
    // Los reportes por fuente eligen su fuente en su propio trabajo; otro código no ofrece nada.
    if (!modo || modo->fuentes) return;
    {
        FrmOtrMnuFij menus;
        menus.MostrarSobreBoton(QStringLiteral("MnuRet"), cmdNuevo_);
    }
    tipoReporte_ = CodigoOpcionMenu;
    if (tipoReporte_ == kIndividualPunRep) {
        AbrirListaIndividual();
    } else if (tipoReporte_ == kAgrupadoPunRep) {
        FrmOtrLisRsi lista(this, this);
        lista.Ejecutar();
    } else {
        FijarColorFondo(cmdNuevo_, kColorAmarillo);
        cmdNuevo_->setFocus();
    }
}

// La lista de los reportes de un punto se abre por su código: mientras no se registre,
// "Individual" no abre nada.
void FrmQumPunRep::AbrirListaIndividual()
{
    static const QString kListaReportesPunto = QStringLiteral("OtrLisRpu");
    if (!ExisteVentana(kListaReportesPunto)) return;
    QWidget* ventana = CrearVentana(kListaReportesPunto);
    if (auto* dialogo = qobject_cast<QDialog*>(ventana)) dialogo->exec();
    delete ventana;
}

void FrmQumPunRep::Imprimir()
{
    // La impresión de los reportes de los puntos llega con su propio trabajo; hasta
    // entonces "&Imprimir" sólo comprueba que haya filas.
}
