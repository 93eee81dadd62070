/*
 * Shows one stock balance control as a report: a numbered heading, a summary table, a grid of
 * supplies, and a foot with the observation and the total. CargarControlSaldos is the way in for
 * data; it keeps the control's number and type, runs the query and derives the summary from the
 * grid. A search rebuilds the grid from the same stored number, and printing reuses whichever
 * query ran last. The text boxes are white while a control is loaded and button-shadow coloured
 * otherwise.
 */
#include "admin/widgets/FrmAdmRe1.h"

#include "admin/ControlSaldos.h"
#include "admin/widgets/FrmOtrLisAdm.h"
#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shell/Ventanas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Built during static initialisation, before any window exists. The code given here has to equal
// kCodigoReporteSaldos, because searching, printing and the grid legend do nothing under any other
// code.
const RegistroVentana registroFrmAdmRe1({"AdmRe1Sal"}, [](const QString& codigo) { return new FrmAdmRe1(codigo); });

const QString kCodigoReporteSaldos = QStringLiteral("AdmRe1Sal");
// Ten headings that run parallel to the ten widths below and to ColumnaReporteSaldos: kRepCosto =
// 4 is "C./Pro." and kRepError = 9 is "(%) Error". Moving or adding a column means changing all
// three together.
const QStringList kTitulosReporteSaldos = {"Código",
                                           "Suministro",
                                           "Forma F./Presentación",
                                           "Consentración/Unidad",
                                           "C./Pro.",
                                           "Saldo Sis.",
                                           "Saldo Fís.",
                                           "Ajustes",
                                           "C./Total",
                                           "(%) Error"};
// Más angostas que las del diseño en nombre, forma y concentración: así "(%) Error" se ve
// entera en la ventana principal.
const QList<int> kAnchosReporteSaldos = {900, 3400, 2000, 2000, 850, 900, 900, 800, 1000, 800};
// Choices for the search bar, not grid headings: index 2 is "Suministro Esencial" here but the
// pharmaceutical form in the grid.
const QStringList kColumnasReporteSaldos = {"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
                                            "Costo Promedio"};

// Columnas de la grilla del reporte que leen el resumen y el total.
enum ColumnaReporteSaldos { kRepCosto = 4, kRepSistema, kRepFisico, kRepAjuste, kRepValor, kRepError };
// Filas de la cabecera con el resumen.
enum FilaCabeceraSaldos { kCabError = 4, kCabAjustes, kCabCosto };

}  // namespace

FrmAdmRe1::FrmAdmRe1(const QString& codigo) : VisorReporte(codigo, "FrmAdmRe1", 7)
{
    // The three boxes must exist before the closing call to Cargar, which colours them.
    txtNro_ = CrearCajaDato("TxtNro");
    txtObs_ = CrearCajaDato("TxtObs");
    txtObs_->setAlignment(Qt::AlignLeft);
    txtTot_ = CrearCajaDato("TxtTot");
    txtTot_->setAlignment(Qt::AlignRight);
    txtNro_->setMaximumWidth(vfxRep_->PixelesAncho(1950));
    txtTot_->setMaximumWidth(vfxRep_->PixelesAncho(2260));
    // Relies on the base class having already installed a QVBoxLayout; with another kind of layout
    // the cast gives null and the insertions below would fail.
    auto* disposicion = qobject_cast<QVBoxLayout*>(layout());
    auto* numero = new QHBoxLayout;
    numero->addStretch(1);
    numero->addWidget(CrearRotulo(QStringLiteral("Nº:"), txtNro_));
    numero->addWidget(txtNro_);
    disposicion->insertLayout(1, numero);
    auto* pie = new QHBoxLayout;
    pie->addWidget(CrearRotulo(QStringLiteral("Observación:"), txtObs_));
    pie->addWidget(txtObs_, 1);
    pie->addWidget(CrearRotulo(QStringLiteral("Total:"), txtTot_));
    pie->addWidget(txtTot_);
    // Goes in just ahead of the last item. With four items in the layout, count() - 1 is 3, so the
    // foot takes position 3 and the old last item moves to 4.
    disposicion->insertLayout(disposicion->count() - 1, pie);
    resize(1100, 680);
    Cargar();
}

void FrmAdmRe1::Cargar()
{
    if (codigo_ == kCodigoReporteSaldos)
        CargarMarco(QStringLiteral("Administración > Reportes > Control de Saldos (Almacén/GAM)"),
                    QStringLiteral("\\Imagenes\\AdmRepSal.jpg"));
    else CargarMarco(QStringLiteral("Administración > Reportes"), QString());
    ColorearTextosReporte(kColorSombraBoton);
}

void FrmAdmRe1::ColorearTextosReporte(quint32 color)
{
    for (QLineEdit* caja : {txtNro_, txtObs_, txtTot_}) FijarColorFondo(caja, color);
}

// --- Carga de un control ------------------------------------------------------------------

void FrmAdmRe1::CargarControlSaldos(int numero, const QString& tipoTexto, const QString& responsable,
                                    const QString& representante, const QString& observacion, const QString& fecha,
                                    int tipo)
{
    // Has to come before the data, since Cargar puts the boxes back to their unloaded colour; they
    // turn white at the end of this method.
    if (AbrirDirecto(kCodigoReporteSaldos)) Cargar();
    EmpezarCarga();
    IniciarGrillaReporte();
    for (QLineEdit* caja : {txtNro_, txtObs_, txtTot_}) caja->clear();
    // Set before the query is built, because CargarFilasControl reads numero_ now and again on
    // every later search. tipo_ is kept for Imprimir, which picks the template by it.
    numero_ = numero;
    tipo_ = tipo;
    txtNro_->setText(QString::number(numero));
    txtObs_->setText(observacion);
    // The order of the pairs fixes the row numbers in FilaCabeceraSaldos: the fifth pair is row 4,
    // kCabError. The last three start at 0 and are overwritten once the grid has rows.
    EscribirCabecera({{QStringLiteral("Tipo de control de saldos:"), tipoTexto},
                      {QStringLiteral("Responsable (FIM):"), responsable},
                      {QStringLiteral("Representante (GAM):"), representante},
                      {QStringLiteral("Fecha:"), fecha},
                      {QStringLiteral("(%) de Error:"), QStringLiteral("0")},
                      {QStringLiteral("Ajustes:"), QStringLiteral("0")},
                      {QStringLiteral("Costo:"), QStringLiteral("0")}});
    barra_->LlenarColumnas(kColumnasReporteSaldos, 1);
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        CargarFilasControl(false);
    });
    // Row 0 holds the headings, so a control without supplies has one row and its summary stays at
    // 0.
    if (vfxRep_->Filas() > 1) CalcularResumenControl();
    HabilitarReporte();
    ColorearTextosReporte(kColorBlanco);
}

void FrmAdmRe1::IniciarGrillaReporte()
{
    IniciarGrilla(vfxRep_, int(kTitulosReporteSaldos.size()), kTitulosReporteSaldos);
    AnchoColumnas(vfxRep_, int(kAnchosReporteSaldos.size()), kAnchosReporteSaldos);
}

// With buscar false the query covers the whole control; with true it adds the search bar's
// criteria. The sentence is kept in consulta_ for printing. Colouring and total come after the
// load because both work on the grid's cells, so the total covers just the rows shown.
void FrmAdmRe1::CargarFilasControl(bool buscar)
{
    consulta_ = SentenciaReporteControlSaldos(numero_, buscar ? std::optional(Busqueda()) : std::nullopt);
    barra_->Cargar(vfxRep_, consulta_, int(kTitulosReporteSaldos.size()),
                   buscar ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("No hay suministros registrados."),
                   true);
    ColorearSignoGrilla(vfxRep_, kRepAjuste);
    txtTot_->setText(TotalColumnaTexto(vfxRep_, kRepValor));
}

void FrmAdmRe1::CalcularResumenControl()
{
    std::vector<FilaReporteSaldos> filas;
    for (int fila = 1; fila < vfxRep_->Filas(); ++fila)
        filas.push_back({vfxRep_->Texto(fila, kRepCosto), vfxRep_->Texto(fila, kRepSistema),
                         vfxRep_->Texto(fila, kRepFisico), vfxRep_->Texto(fila, kRepAjuste),
                         vfxRep_->Texto(fila, kRepError)});
    // The :: is needed: inside the class the plain name finds this method, which takes no
    // arguments, and hides the free function.
    const ResumenControlSaldos resumen = ::CalcularResumenControl(filas);
    vfxCab_->FijarTexto(kCabError, 1, resumen.error);
    vfxCab_->FijarTexto(kCabAjustes, 1, resumen.ajustes);
    vfxCab_->FijarTexto(kCabCosto, 1, resumen.costo);
}

// Replaces the rows and the total but does not recalculate the summary, which goes on describing
// the control as it was loaded.
void FrmAdmRe1::Buscar()
{
    if (codigo_ != kCodigoReporteSaldos) return;
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        IniciarGrillaReporte();
        CargarFilasControl(true);
    });
}

// --- Impresión, nuevo y cancelar ------------------------------------------------------------

void FrmAdmRe1::Imprimir()
{
    if (codigo_ != kCodigoReporteSaldos) return;
    AbrirBaseDatos();
    ParametrosReporte parametros;
    parametros[0] = txtNro_->text();
    // Parameter 0 is the number, header rows 0 to 6 go to parameters 1 to 7 (kCabCosto = 6 lands
    // in 7), and the observation takes 8.
    for (int fila = 0; fila <= kCabCosto; ++fila) parametros[size_t(fila) + 1] = vfxCab_->Texto(fila, 1);
    parametros[8] = txtObs_->text();
    // Los tipos 1 y 2 van protegidos; cualquier otro código se imprime como el 3.
    const bool protegida = tipo_ == 1 || tipo_ == 2;
    // Type 2 gives AdmRepSal2.zok with the sheet protected; type 5 gives AdmRepSal3.zok without
    // protection.
    const QString plantilla = QStringLiteral("\\Reportes\\AdmRepSal%1.zok").arg(protegida ? tipo_ : 3);
    // After a search this is the filtered query, so the printout carries the rows found.
    ExportarReporte(consulta_.sql, consulta_.valores,
                    {.Plantilla = plantilla,
                     .FilaInicial = 12,
                     .ClaveReporte = "AdmRepSal",
                     .ProtegerHoja = protegida,
                     .Parametros = &parametros});
}

void FrmAdmRe1::Nuevo()
{
    if (codigo_ != kCodigoReporteSaldos) return;
    FrmOtrLisAdm lista(this);
    lista.Ejecutar();
}

// Returns the boxes to their unloaded look and empties consulta_, so the previous control's query
// is not kept. numero_ and tipo_ hold their values until the next load.
void FrmAdmRe1::AlReiniciar()
{
    for (QLineEdit* caja : {txtNro_, txtObs_, txtTot_}) caja->clear();
    ColorearTextosReporte(kColorSombraBoton);
    consulta_ = SentenciaLista();
}

// Gives the cell's own text, useful where a column is too narrow to show it; the heading row and
// negative positions give an empty string.
QString FrmAdmRe1::AyudaReporte(int fila, int columna) const
{
    return fila >= 1 && columna >= 0 ? vfxRep_->Texto(fila, columna) : QString();
}

// Fills entries 3 to 7, the "CuatroColores" entry followed by its four captions, and leaves 0 to 2
// as they were.
void FrmAdmRe1::DescribirGrilla()
{
    if (codigo_ != kCodigoReporteSaldos) return;
    MenuGrilla[3] = QStringLiteral("CuatroColores");
    MenuGrilla[4] = QStringLiteral("Blanco: (Saldos Iguales)");
    MenuGrilla[5] = QStringLiteral("Amarillo: (Exedente)");
    MenuGrilla[6] = QStringLiteral("Naranja: (Faltante)");
    MenuGrilla[7] = QStringLiteral("Azul: (Saldo Físico Registrado)");
}
