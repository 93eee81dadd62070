/*
 * Shows the reference catalogues in the common list window, supplying the hooks that VentanaLista
 * calls. The code given on opening picks a row of kTipos, and lista_ holds the definition in use:
 * fixed from the start for plain catalogues, chosen in CargarNueva for the two kinds of
 * prestaciones. The first load and the searches both go through CorrerLista, and Exportar reports
 * the statement last loaded. A null lista_ means there is nothing to search or export.
 */
#include "reference/widgets/FrmAdmRef.h"

#include "export/Exportar.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Errores.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Los once catálogos: título tras "Administración > Referencias > ", imagen y plantilla.
// Las prestaciones (fuente 1 o 2) toman su título, su imagen y su plantilla de la fuente y
// de la lista elegida.
struct TipoReferencia {
    // Compared exactly with the code that opens the window.
    const char* codigo;
    const char* titulo;
    // Null when the constructor picks the image by the name of the source.
    const char* imagen;
    // Null for sources 1 and 2, whose template name Exportar puts together.
    const char* plantilla;
    // Read only when fuente is 0; with the other sources CargarNueva decides between the plain and
    // the related list.
    const DefinicionLista* lista;
    int fuente;  // 0: no es una lista de prestaciones
};

namespace {

// These codes and those of kTipos must match: one missing from the table would open a window
// without a type, where Nuevo does nothing.
const RegistroVentana registroFrmAdmRef({"AdmRefMed", "AdmRefIns", "AdmRefRea", "AdmRefPrs", "AdmRefPrp", "AdmRefDia",
                                         "AdmRefPrg", "AdmRefEst", "AdmRefMun", "AdmRefCoo", "AdmRefEqu"},
                                        [](const QString& codigo) { return new FrmAdmRef(codigo); });

// The titles of the two prestaciones rows end in a space because Titulo appends the source name to
// them.
const TipoReferencia kTipos[] = {
    {"AdmRefMed", "Lista de Medicamentos Esenciales", "\\Imagenes\\AdmRefMed.jpg", "\\Reportes\\AdmRefMed.zok",
     &kListaMedicamentos, 0},
    {"AdmRefIns", "Lista de Insumos Esenciales", "\\Imagenes\\AdmRefIns.jpg", "\\Reportes\\AdmRefIns.zok",
     &kListaInsumos, 0},
    {"AdmRefRea", "Lista de Reactivos Esenciales", "\\Imagenes\\AdmRefRea.jpg", "\\Reportes\\AdmRefRea.zok",
     &kListaReactivos, 0},
    {"AdmRefPrs", "Lista de Prestaciones ", nullptr, nullptr, &kListaPrestaciones, 1},
    {"AdmRefPrp", "Lista de Prestaciones ", "\\Imagenes\\AdmRefPrp.jpg", nullptr, &kListaPrestaciones, 2},
    {"AdmRefDia", "Lista de Diagnósticos", "\\Imagenes\\AdmRefDia.jpg", "\\Reportes\\AdmRefDia.zok",
     &kListaDiagnosticos, 0},
    {"AdmRefPrg", "Lista de Programas de Salud", "\\Imagenes\\AdmRefPrg.jpg", "\\Reportes\\AdmRefPrg.zok",
     &kListaProgramas, 0},
    {"AdmRefEst", "Lista de Establecimientos de Salud", "\\Imagenes\\AdmRefEst.jpg", "\\Reportes\\AdmRefEst.zok",
     &kListaEstablecimientos, 0},
    {"AdmRefMun", "Lista de Municipios", "\\Imagenes\\AdmRefMun.jpg", "\\Reportes\\AdmRefMun.zok", &kListaMunicipios,
     0},
    {"AdmRefCoo", "Lista de Coordinaciones de Red", "\\Imagenes\\AdmRefCoo.jpg", "\\Reportes\\AdmRefCoo.zok",
     &kListaCoordinaciones, 0},
    {"AdmRefEqu", "Lista de Equivalencias", "\\Imagenes\\AdmRefEqu.jpg", "\\Reportes\\AdmRefEqu.zok",
     &kListaEquivalencias, 0},
};

const TipoReferencia* BuscarTipo(const QString& codigo)
{
    for (const TipoReferencia& tipo : kTipos)
        if (codigo == QLatin1String(tipo.codigo)) return &tipo;
    return nullptr;
}

const QString kTitulo = QStringLiteral("Administración > Referencias");

}  // namespace

// The true asks the base for the group combo and the grouping box, so this class can use cboBus_
// without testing it. An unknown code leaves tipo_ null and the window opens with the general
// title.
FrmAdmRef::FrmAdmRef(const QString& codigo)
    : VentanaLista(QStringLiteral("FrmAdmRef"), QStringLiteral("VfxRef"), true),
      tipo_(BuscarTipo(codigo))
{
    if (tipo_ && tipo_->fuente == 0) lista_ = tipo_->lista;
    setWindowTitle(Titulo());
    if (tipo_ && tipo_->fuente == 1) {
        // La imagen de la fuente S sigue su nombre exacto.
        if (NombreFuenteS == QStringLiteral("Ley Nº 475")) FijarImagen(QStringLiteral("\\Imagenes\\AdmRefPrsL475.jpg"));
        else if (NombreFuenteS == QStringLiteral("SUS")) FijarImagen(QStringLiteral("\\Imagenes\\AdmRefPrsSUS.jpg"));
        else FijarImagen(QStringLiteral("\\Imagenes\\AdmRefPrs.jpg"));
    } else if (tipo_) {
        FijarImagen(QString::fromLatin1(tipo_->imagen));
    }
    connect(grilla_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(tecla); });
}

// With source 1 named SUS the result is "Administración > Referencias > Lista de Prestaciones
// SUS".
QString FrmAdmRef::Titulo() const
{
    if (!tipo_) return kTitulo;
    QString titulo = kTitulo + QStringLiteral(" > ") + QString::fromUtf8(tipo_->titulo);
    if (tipo_->fuente == 1) titulo += NombreFuenteS;
    if (tipo_->fuente == 2) titulo += NombreFuenteP;
    return titulo;
}

// Needs tipo_ not null, which holds because lista_ is only set when there is a type. Plain
// catalogues, with source 0, pass 1 like source 1. Grouping is applied again after each load,
// because the rows are new.
void FrmAdmRef::CorrerLista(const DefinicionLista& lista, bool buscar)
{
    const int fuente = tipo_->fuente == 2 ? 2 : 1;
    Cargar(lista.listar(Barra(buscar), {.fuente = fuente, .programa = programa_}));
    AplicarAgrupacion();
}

FrmAdmRef::ResultadoNuevo FrmAdmRef::CargarNueva()
{
    if (!tipo_) return ResultadoNuevo::Ninguna;
    if (tipo_->fuente != 0) {
        // La fuente P elige antes el programa; sin programas o sin elegir, nada cambia.
        // La elección queda en la ventana: otro menú que se abra después no la cambia.
        const QString elegida = ElegirListaPrestaciones(cmdNuevo_, tipo_->fuente == 2);
        // Cleared before the answer is looked at: if the user picks nothing, Buscar and Exportar
        // find no list and do nothing, instead of using an earlier choice.
        lista_ = nullptr;
        if (elegida == QLatin1String("Pre")) lista_ = &kListaPrestaciones;
        else if (elegida == QLatin1String("Rel")) lista_ = &kListaPrestacionesRelacionadas;
        else return ResultadoNuevo::Abortada;
        if (tipo_->fuente == 2) {
            programa_ = ProgramaSeleccionado;
            // Built from Titulo() and not from the current title, so choosing several programmes
            // in turn doesn't pile up their initials.
            setWindowTitle(Titulo() + QStringLiteral(" - ") + SiglaProgramaSeleccionado);
        }
    }
    // The columns go in before the query because Barra reads the selected one from the combo.
    LlenarColumnas(lista_->Entradas(tipo_->fuente != 2), lista_->entradaInicial);
    VaciarGrilla(grilla_, true);
    CorrerLista(*lista_, false);
    if (lista_ == &kListaPrestacionesRelacionadas) MostrarAgrupar();
    return ResultadoNuevo::Cargada;
}

void FrmAdmRef::Buscar()
{
    if (lista_) CorrerLista(*lista_, true);
}

// Uses the statement already loaded instead of reading the bar again, so text typed since the last
// search doesn't alter the report.
void FrmAdmRef::Exportar()
{
    const DefinicionLista* lista = lista_;
    if (!lista) return;
    QString plantilla;
    if (tipo_->fuente == 0) {
        plantilla = QString::fromLatin1(tipo_->plantilla);
    } else {
        const bool relacionadas = lista == &kListaPrestacionesRelacionadas;
        // Source 1 with the related list gives \Reportes\AdmRefPreRel.zok; source 2 with the plain
        // one gives \Reportes\AdmRefPrp.zok.
        plantilla = QStringLiteral("\\Reportes\\") + (tipo_->fuente == 1 ? "AdmRefPre" : "AdmRefPrp") +
                    (relacionadas ? "Rel" : "") + QStringLiteral(".zok");
    }
    ExportarReporte(SentenciaCargada().sql, SentenciaCargada().valores,
                    {.Plantilla = plantilla, .FilaInicial = 6, .ClaveReporte = "AdmRef"});
}

// TipoMonitoreo returns 0 for ordinary columns, which the base handles, hiding the combo again.
// Type 1 loads the monitoring groups and any other the classifications; picking one of them starts
// the search from the base class.
void FrmAdmRef::ElegirColumna(const QString& entrada)
{
    const int tipo = TipoMonitoreo(entrada);
    if (tipo == 0) {
        VentanaLista::ElegirColumna(entrada);
        return;
    }
    // Los grupos de monitoreo (y las clasificaciones de las prestaciones) en lugar de las cajas.
    for (QLineEdit* caja : {txtBus_, txtBu1_, txtBu2_, txtBu3_}) caja->hide();
    cboBus_->show();
    EjecutarOperacion([this, tipo] {
        if (tipo == 1) CargarComboMonitoreos(cboBus_, tipo, true);
        else CargarComboClasificaciones(cboBus_, tipo, true);
    });
}

bool FrmAdmRef::TresCajas(const QString& entrada) const { return EntradaTresCajas(entrada); }

// Las teclas de la grilla sólo con su fila elegida (selección gris).
void FrmAdmRef::TeclaGrilla(int tecla)
{
    // The selection colour serves as the state: grey is set when the grid takes the focus and
    // removed when the search bar does.
    if (grilla_->ColorSeleccion() != kColorGrisClaro) return;
    // F2 returns to the visible text box; when the group combo is in its place, the key does
    // nothing.
    if (tecla == Qt::Key_F2) {
        if (txtBus_->isVisibleTo(this)) txtBus_->setFocus();
        else if (txtBu1_->isVisibleTo(this)) txtBu1_->setFocus();
    } else if (EsEnter(tecla) && cmdImprimir_->isEnabled()) {
        cmdImprimir_->setFocus();
    }
}
