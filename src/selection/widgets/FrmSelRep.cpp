#include "selection/widgets/FrmSelRep.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Cada lista de la ventana: el código de opción y la palabra que deja su menú, lo que
// lista, el título y la imagen que pone "&Nuevo" (nulos: quedan los de la apertura; con
// programa, el título lleva la fuente P y la sigla), la plantilla y la clave del reporte.
struct ListaReporteSeleccion {
    const char* codigo;
    const char* eleccion;  // nulo: la lista no se elige en un menú
    const DefinicionLista* lista;
    int fuente;  // 0: no son prestaciones
    const char* titulo;
    const char* imagen;
    const char* plantilla;
    const char* clave;
};

namespace {

const RegistroVentana registroFrmSelRep({"SelRepSum", "SelRepPrs", "SelRepPrp", "SelRepPrg"},
                                        [](const QString& codigo) { return new FrmSelRep(codigo); });

const QString kTituloSelRep = QStringLiteral("Selección > Reportes");

// Los dos títulos de la fuente P se escriben así, con "Seleción" y "de de".
const ListaReporteSeleccion kListas[] = {
    {"SelRepSum", "Suministros", &kListaSelSuministros, 0, "Lista de Selección de Suministros",
     "\\Imagenes\\SelRepSum.jpg", "\\Reportes\\SelRepSum.zok", "SelRep"},
    {"SelRepSum", "Medicamentos", &kListaSelMedicamentos, 0, "Lista de Selección de Medicamentos",
     "\\Imagenes\\SelRepMed.jpg", "\\Reportes\\SelRepMed.zok", "SelRep"},
    {"SelRepSum", "Insumos", &kListaSelInsumos, 0, "Lista de Selección de Insumos", "\\Imagenes\\SelRepIns.jpg",
     "\\Reportes\\SelRepIns.zok", "SelRep"},
    {"SelRepSum", "Reactivos", &kListaSelReactivos, 0, "Lista de Selección de Reactivos", "\\Imagenes\\SelRepRea.jpg",
     "\\Reportes\\SelRepRea.zok", "SelRep"},
    {"SelRepPrs", "Pre", &kListaSelPrestaciones, 1, nullptr, nullptr, "\\Reportes\\SelRepPre.zok", "SelRep"},
    {"SelRepPrs", "Rel", &kListaSelRelacionadas, 1, nullptr, nullptr, "\\Reportes\\SelRepPreRel.zok", "SelRepRel"},
    {"SelRepPrp", "Pre", &kListaSelPrestaciones, 2, "Lista de Seleción de Prestaciones ", nullptr,
     "\\Reportes\\SelRepPrp.zok", "SelRep"},
    {"SelRepPrp", "Rel", &kListaSelRelacionadas, 2, "Lista de de Selección de Prestaciones ", nullptr,
     "\\Reportes\\SelRepPrpRel.zok", "SelRepRel"},
    {"SelRepPrg", nullptr, &kListaSelProgramas, 0, nullptr, nullptr, "\\Reportes\\SelRepPrg.zok", "SelRep"},
};

const ListaReporteSeleccion* BuscarLista(const QString& codigo, const QString& eleccion)
{
    for (const ListaReporteSeleccion& lista : kListas) {
        if (codigo != QLatin1String(lista.codigo)) continue;
        if (!lista.eleccion || eleccion == QLatin1String(lista.eleccion)) return &lista;
    }
    return nullptr;
}

// El título y la imagen de la apertura.
struct Apertura {
    QString titulo;
    QString imagen;
};

Apertura AperturaDe(const QString& codigo)
{
    const QString lista = kTituloSelRep + QStringLiteral(" > Lista de Selección de ");
    if (codigo == QLatin1String("SelRepSum"))
        return {lista + QStringLiteral("Suministros"), QStringLiteral("\\Imagenes\\SelRepSum.jpg")};
    if (codigo == QLatin1String("SelRepPrs")) {
        // La imagen de la fuente S sigue su nombre exacto.
        QString imagen = QStringLiteral("\\Imagenes\\SelRepPrs.jpg");
        if (NombreFuenteS == QStringLiteral("Ley Nº 475")) imagen = QStringLiteral("\\Imagenes\\SelRepPrsL475.jpg");
        else if (NombreFuenteS == QStringLiteral("SUS")) imagen = QStringLiteral("\\Imagenes\\SelRepPrsSUS.jpg");
        return {lista + QStringLiteral("Prestaciones ") + NombreFuenteS, imagen};
    }
    if (codigo == QLatin1String("SelRepPrp"))
        return {lista + QStringLiteral("Prestaciones ") + NombreFuenteP, QStringLiteral("\\Imagenes\\SelRepPrp.jpg")};
    if (codigo == QLatin1String("SelRepPrg"))
        return {lista + QStringLiteral("Programas de Salud"), QStringLiteral("\\Imagenes\\SelRepPrg.jpg")};
    return {kTituloSelRep, QString()};
}

}  // namespace

FrmSelRep::FrmSelRep(const QString& codigo)
    : VentanaLista(QStringLiteral("FrmSelRep"), QStringLiteral("VfxRep"), true),
      codigo_(codigo)
{
    const Apertura apertura = AperturaDe(codigo_);
    setWindowTitle(apertura.titulo);
    if (!apertura.imagen.isEmpty()) FijarImagen(apertura.imagen);
    // La casilla de búsqueda automática de esta ventana no lleva título.
    chkBus_->setText(QString());
    // "Prestaciones Relacionadas" y "Clasificaciones (Sum)" se leen enteras.
    cboCol_->setMinimumContentsLength(26);
    connect(grilla_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(tecla); });
}

FrmSelRep::ResultadoNuevo FrmSelRep::CargarNueva()
{
    QString eleccion;
    if (codigo_ == QLatin1String("SelRepSum")) {
        FrmOtrMnuFij menus;
        menus.MostrarSobreBoton(QStringLiteral("MnuNoe"), cmdNuevo_);
        eleccion = CodigoOpcionMenu;
    } else if (codigo_ == QLatin1String("SelRepPrs") || codigo_ == QLatin1String("SelRepPrp")) {
        // La fuente P elige antes el programa; sin programas no hay menú ni mensaje.
        eleccion = ElegirListaPrestaciones(cmdNuevo_, codigo_ == QLatin1String("SelRepPrp"));
    } else if (codigo_ != QLatin1String("SelRepPrg")) {
        return ResultadoNuevo::Ninguna;
    }
    const ListaReporteSeleccion* lista = BuscarLista(codigo_, eleccion);
    if (!lista) return ResultadoNuevo::Abortada;

    lista_ = lista;
    esquema_ = {.fuente = lista->fuente == 2 ? 2 : 1, .programa = lista->fuente == 2 ? ProgramaSeleccionado : 0};
    sigla_ = lista->fuente == 2 ? SiglaProgramaSeleccionado : QString();
    if (lista->titulo) {
        QString titulo = kTituloSelRep + QStringLiteral(" > ") + QString::fromUtf8(lista->titulo);
        if (lista->fuente == 2) titulo += NombreFuenteP + QStringLiteral(" (") + sigla_ + QStringLiteral(")");
        setWindowTitle(titulo);
    }
    if (lista->imagen) FijarImagen(QString::fromLatin1(lista->imagen));

    LlenarColumnas(lista->lista->Entradas(), lista->lista->entradaInicial);
    VaciarGrilla(grilla_, true);
    CorrerLista(false);
    if (lista->lista == &kListaSelRelacionadas) MostrarAgrupar();
    return ResultadoNuevo::Cargada;
}

void FrmSelRep::CorrerLista(bool buscar)
{
    Cargar(lista_->lista->listar(Barra(buscar), esquema_));
    AplicarAgrupacion();
}

void FrmSelRep::Buscar()
{
    if (lista_) CorrerLista(true);
}

void FrmSelRep::MarcarGrupo()
{
    if (!lista_) return;
    const int tipo = TipoClasificacionesSeleccion(cboCol_->currentText());
    if (tipo == 0) return;
    MarcarGrupoSeleccion(ConexionActual(), tipo == 1 ? QStringLiteral("SUM") : QStringLiteral("PRE"),
                         DatoCombo(cboBus_), ElementoCombo(cboBus_));
}

void FrmSelRep::Exportar()
{
    if (!lista_) return;
    ParametrosReporte parametros;
    parametros[0] = cboBus_->isVisibleTo(this) ? cboBus_->currentText() : QString();
    parametros[1] = sigla_;
    // La sentencia de la última carga, con su límite: la hoja muestra lo que mostró la grilla.
    ExportarReporte(SentenciaCargada().sql, SentenciaCargada().valores,
                    {.Plantilla = QString::fromLatin1(lista_->plantilla),
                     .FilaInicial = 10,
                     .ClaveReporte = QString::fromLatin1(lista_->clave),
                     .Parametros = &parametros});
}

void FrmSelRep::ElegirColumna(const QString& entrada)
{
    const int tipo = TipoClasificacionesSeleccion(entrada);
    if (tipo == 0) {
        VentanaLista::ElegirColumna(entrada);
        return;
    }
    // Las clasificaciones y los grupos de monitoreo en lugar de las cajas; elegir la
    // columna no busca.
    for (QLineEdit* caja : {txtBus_, txtBu1_, txtBu2_, txtBu3_}) caja->hide();
    cboBus_->show();
    EjecutarOperacion([this, tipo] { CargarComboClasificaciones(cboBus_, tipo, true); });
}

bool FrmSelRep::TresCajas(const QString& entrada) const { return EntradaTresCajasSeleccion(entrada); }

// F2 vuelve a la búsqueda y Enter pasa a "&Imprimir", tenga o no la grilla su fila gris.
void FrmSelRep::TeclaGrilla(int tecla)
{
    if (tecla == Qt::Key_F2) FocoCajaBusqueda();
    else if (EsEnter(tecla) && cmdImprimir_->isEnabled()) cmdImprimir_->setFocus();
}
