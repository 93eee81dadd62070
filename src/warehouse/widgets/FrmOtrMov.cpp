/*
 * Shows one saved warehouse document and prints it. CargarVentana must follow construction: it
 * turns the code into a class, reads the header, then the lines, and appends the totals row. The
 * grids and boxes are also the source for printing: Imprimir takes the header values back from the
 * cells by position and reuses the query kept in consulta_. The flag encontrado_ links both
 * halves, since without a header there are no lines to read and nothing to print.
 */
#include "warehouse/widgets/FrmOtrMov.h"

#include "export/ParametrosReporte.h"
#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Modificaciones.h"
#include "shared/Programa.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/Ventanas.h"
#include "warehouse/Distribuciones.h"
#include "warehouse/widgets/ExportarDocumento.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The code "OtrMov" just creates the empty window; which document it shows is decided later by
// CargarVentana.
const RegistroVentana registroFrmOtrMov({"OtrMov"}, [](const QString&) { return new FrmOtrMov; });

// Columns run from 0 to 8, so the total is in the last one. Both constants must change together
// with TitulosLineas and AnchosLineas.
constexpr int kColumnasDetalleMovimiento = 9;
constexpr int kColumnaTotalMovimiento = 8;

// Makes a read-only, disabled box. The object name is needed by whatever looks the control up by
// name.
QLineEdit* CajaMovimiento(const char* nombre)
{
    auto* caja = new QLineEdit;
    caja->setObjectName(QLatin1String(nombre));
    caja->setReadOnly(true);
    caja->setEnabled(false);
    return caja;
}

}  // namespace

// TotalRegistros is copied here too, so done() has a valid value to give back even if the window
// is closed without loading a document.
FrmOtrMov::FrmOtrMov() : registrosGuardados_(TotalRegistros)
{
    setObjectName(QStringLiteral("FrmOtrMov"));
    setWindowTitle(QStringLiteral("Movimiento"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    CrearControles();
    QMetaObject::connectSlotsByName(this);
}

void FrmOtrMov::CrearControles()
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this);

    txtDoc_ = CajaMovimiento("TxtDoc");
    txtNro_ = CajaMovimiento("TxtNro");
    txtObs_ = CajaMovimiento("TxtObs");
    for (QLineEdit* caja : {txtDoc_, txtNro_}) {
        caja->setAlignment(Qt::AlignCenter);
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")) + 16);
    }

    vfxCab_ = new Grilla;
    vfxCab_->setObjectName(QStringLiteral("VfxCab"));
    vfxSum_ = new Grilla;
    vfxSum_->setObjectName(QStringLiteral("VfxSum"));
    // La fila actual sólo se marca mientras la grilla tiene el foco.
    for (Grilla* grilla : {vfxCab_, vfxSum_}) grilla->FijarModoResaltado(Grilla::Resaltado::ConFoco);

    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    // Enter pasa de la cabecera a las líneas y de las líneas a "&Cancelar".
    PrepararListaRegistrados(vfxCab_, vfxSum_);
    PrepararListaRegistrados(vfxSum_, cmdCancelar_, [] {
        MenuGrilla[3] = QStringLiteral("UnColor");
        MenuGrilla[4] = QStringLiteral("Azul: (Totales)");
    });
    // Escape is handled from the grids' own key signal, and reject() leads to done(), which
    // restores the shared count.
    for (Grilla* grilla : {vfxCab_, vfxSum_}) {
        connect(grilla, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_Escape) reject();
        });
    }

    auto* numeros = new QHBoxLayout;
    numeros->addStretch(1);
    numeros->addWidget(new QLabel(QStringLiteral("Nº Doc.:")));
    numeros->addWidget(txtDoc_);
    numeros->addSpacing(12);
    numeros->addWidget(new QLabel(QStringLiteral("Nº:")));
    numeros->addWidget(txtNro_);

    auto* pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Observación:")));
    pie->addWidget(txtObs_, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdImprimir_);
    botones->addWidget(cmdCancelar_);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(numeros);
    disposicion->addWidget(vfxCab_);
    disposicion->addWidget(vfxSum_, 1);
    disposicion->addLayout(pie);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    setFixedSize(1060, 620);
}

// Clears everything left by a former document before reading, so the same window can be loaded
// again. An unknown code leaves clase_ empty: the window opens with its general title, no header
// data and a totals row.
void FrmOtrMov::CargarVentana(const QString& codigo, int id)
{
    clase_ = ClaseDeVisor(codigo);
    id_ = id;
    encontrado_ = false;
    // A query left over from an earlier document must not reach Imprimir.
    consulta_ = {};
    if (clase_) {
        const DatosMovimiento& datos = DatosVisor(*clase_);
        setWindowTitle(QString::fromUtf8(datos.titulo));
        // Una imagen que falta no es un error: la franja se pinta sola.
        MostrarTituloVentana(picTit_, this, RutaPrograma(QString::fromLatin1(datos.imagen)));
    }
    for (QLineEdit* caja : {txtDoc_, txtNro_, txtObs_}) caja->clear();
    for (Grilla* grilla : {vfxCab_, vfxSum_}) {
        // The grids stay locked while they are emptied and filled, and are enabled again below
        // whether or not the reading succeeded.
        GrillaBloqueadaSimple(grilla);
        VaciarGrilla(grilla, true);
    }
    // One blank row holds the place of the header until the class and its number of rows are
    // known.
    IniciarGrillaCabecera(1);
    IniciarGrillaDetalle();
    // Taken before the queries of this load, so closing gives back the count that the calling
    // window had at this moment and not the one at construction.
    registrosGuardados_ = TotalRegistros;
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        if (!clase_) return;
        ConsultarCabecera();
        // The order matters: ConsultarCabecera sets encontrado_, and the lines are not requested
        // for a number that does not exist.
        if (encontrado_) ConsultarDetalle();
    });
    for (Grilla* grilla : {vfxCab_, vfxSum_}) GrillaHabilitadaSimple(grilla);
    // Runs outside the operation, so the totals row exists even when nothing was found. Imprimir
    // relies on it being the last row.
    TotalizarDetalle();
    // Se abre en las líneas: Enter pasa a "&Cancelar".
    vfxSum_->setFocus();
}

// Called twice on a normal load: first with one row as a placeholder, then with the real count.
// This grid has no title row, so its data starts at row 0.
void FrmOtrMov::IniciarGrillaCabecera(int filas)
{
    IniciarGrillaDosColumnas(vfxCab_, 3000, 9300);
    vfxCab_->FijarFilas(filas);
    // Se ven todas sus filas, ni una más: cinco o seis según la clase.
    vfxCab_->setFixedHeight(vfxCab_->verticalHeader()->defaultSectionSize() * std::max(filas, 5) +
                            2 * vfxCab_->frameWidth());
}

void FrmOtrMov::IniciarGrillaDetalle()
{
    IniciarGrilla(vfxSum_, kColumnasDetalleMovimiento, TitulosLineas());
    AnchoColumnas(vfxSum_, kColumnasDetalleMovimiento, AnchosLineas());
}

// Reads the header and lays it out as label and value pairs. If the number is not registered it
// informs the user and returns with encontrado_ still false, which stops both the lines and the
// printing.
void FrmOtrMov::ConsultarCabecera()
{
    const std::optional<CabeceraMovimiento> cabecera = LeerCabeceraMovimiento(*clase_, id_);
    if (!cabecera) {
        MostrarInformacion(QStringLiteral("No hay documento registrado con el Nº %1.").arg(id_));
        return;
    }
    encontrado_ = true;
    txtDoc_->setText(cabecera->documento);
    txtNro_->setText(QString::number(id_));
    struct Fila {
        const char* rotulo;
        QString valor;
    };
    std::vector<Fila> filas;
    // The order of these rows is a contract with Imprimir, which reads them by index. Adjustments
    // add the type as row 2, which pushes the date, the other party and the representative down by
    // one.
    switch (*clase_) {
    case ClaseMovimiento::Entrada:
        filas = {{"F. / Reposición:", cabecera->fuente},
                 {"Programa:", cabecera->programa},
                 {"Fecha:", cabecera->fecha},
                 {"Proveedor:", cabecera->parte},
                 {"Representante:", cabecera->representante}};
        break;
    case ClaseMovimiento::Distribucion:
        filas = {{"F. / Reposición:", cabecera->fuente},
                 {"Programa:", cabecera->programa},
                 {"Fecha:", cabecera->fecha},
                 {"Punto de Información:", cabecera->parte},
                 {"Representante:", cabecera->representante}};
        break;
    case ClaseMovimiento::Positivo:
    case ClaseMovimiento::Negativo:
        filas = {{"F. / Reposición:", cabecera->fuente},
                 {"Programa:", cabecera->programa},
                 {"Tipo de Ajuste:", cabecera->tipo},
                 {"Fecha:", cabecera->fecha},
                 {*clase_ == ClaseMovimiento::Positivo ? "Proveedor:" : "Receptor:", cabecera->parte},
                 {"Representante:", cabecera->representante}};
        break;
    }
    // Sized from the list itself, so the grid has exactly the rows about to be written.
    IniciarGrillaCabecera(int(filas.size()));
    for (int fila = 0; fila < int(filas.size()); ++fila) {
        vfxCab_->FijarTexto(fila, 0, QString::fromUtf8(filas[size_t(fila)].rotulo));
        vfxCab_->FijarTexto(fila, 1, filas[size_t(fila)].valor);
    }
    txtObs_->setText(TextoObservacion(cabecera->observacion));
}

// Distributions have no ClaseDocumento, so an empty optional selects their own query, detailed by
// lot. The query is kept because printing runs the same one, and so prints the same lines that are
// shown.
void FrmOtrMov::ConsultarDetalle()
{
    const std::optional<ClaseDocumento> documento = ClaseDocumentoDeVisor(*clase_);
    consulta_ = documento ? SentenciaLineasDocumento(*documento, id_, {}) : SentenciaLineasDistribucionLote(id_);
    CargarGrilla(vfxSum_, consulta_, kColumnasDetalleMovimiento, QStringLiteral("No hay suministros registrados."),
                 true);
}

void FrmOtrMov::TotalizarDetalle()
{
    // The sum is an argument, so it is complete before the totals row is appended and cannot
    // include it.
    AgregarFilaTotales(vfxSum_, kColumnaTotalMovimiento, TotalColumnaTexto(vfxSum_, kColumnaTotalMovimiento));
}

void FrmOtrMov::on_CmdImprimir_clicked()
{
    // Sin documento sólo queda la fila de totales: no hay nada que imprimir.
    if (!encontrado_ || ValidarGrillaVacia(vfxSum_)) {
        if (!encontrado_) MostrarAdvertencia(QStringLiteral("No hay registros para imprimir."));
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    {
        // The inner block ends the busy state before the button is coloured and given the focus.
        VentanaOcupada ocupada(this);
        EjecutarOperacion([this] {
            AbrirBaseDatos();
            Imprimir();
        });
    }
    FijarColorFondo(cmdImprimir_, kColorAmarillo);
    cmdImprimir_->setFocus();
}

void FrmOtrMov::Imprimir()
{
    const auto cabecera = [this](int fila) { return vfxCab_->Texto(fila, 1); };
    // Six rows mean an adjustment and five mean an entry or distribution. For an adjustment the
    // cells are type 2, date 3, party 4 and representative 5; otherwise date 2, party 3,
    // representative 4 and an empty type.
    const bool ajuste = vfxCab_->Filas() > 5;
    // Los ajustes muestran el tipo antes de la fecha.
    const ImpresionDocumento valores{.numero = txtNro_->text(),
                                     .documento = txtDoc_->text(),
                                     .fuente = cabecera(0),
                                     .programa = cabecera(1),
                                     .tipo = ajuste ? cabecera(2) : QString(),
                                     .parte = cabecera(ajuste ? 4 : 3),
                                     .representante = cabecera(ajuste ? 5 : 4),
                                     .fecha = cabecera(ajuste ? 3 : 2),
                                     .total = vfxSum_->Texto(vfxSum_->Filas() - 1, kColumnaTotalMovimiento),
                                     .observacion = txtObs_->text()};
    // The same empty optional that chose the query in ConsultarDetalle chooses the export here, so
    // consulta_ and the template stay matched. Reading *clase_ is valid because encontrado_ was
    // true, which needs a class.
    if (const std::optional<ClaseDocumento> documento = ClaseDocumentoDeVisor(*clase_)) {
        ExportarDocumentoAlmacen(*documento, consulta_, ParametrosDocumento(*documento, valores));
    } else {
        ExportarDistribucion(consulta_, ParametrosDistribucion(valores));
    }
}

void FrmOtrMov::on_CmdCancelar_clicked() { reject(); }

// Enter no toca el botón por defecto del diálogo: en las grillas sólo pasa el foco, y un
// botón con el foco lo atiende él mismo.
void FrmOtrMov::keyPressEvent(QKeyEvent* evento)
{
    // Accepting the event ends it here, so QDialog does not press its default button.
    if (EsEnter(evento->key())) return evento->accept();
    QDialog::keyPressEvent(evento);
}

void FrmOtrMov::done(int resultado)
{
    // Every accept, reject or close of a QDialog ends in done(), which makes this the one place
    // needed to restore the count.
    TotalRegistros = registrosGuardados_;
    QDialog::done(resultado);
}
