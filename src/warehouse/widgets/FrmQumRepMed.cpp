/*
 * Works out how many months the stock of each supply will last and shows the result in a coloured
 * grid that can be exported. "&Nuevo" fills and unlocks the combos; Generar turns them into a
 * PedidoMed, loads the supplies, hands their rows to CalcularMesesExistencia and puts the
 * completed rows back in the grid. mesReporte_, set by Generar, is shared with printing, where 0
 * stands for a year without a report. After generating, the combos are locked until cancel, so the
 * choices printed in the heading are those that produced the grid.
 */
#include "warehouse/widgets/FrmQumRepMed.h"

#include "export/ParametrosReporte.h"
#include "export/widgets/ExportarGrilla.h"
#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"
#include "warehouse/MesesExistencia.h"
#include "warehouse/widgets/ReportesExistencias.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const RegistroVentana registroFrmQumRepMed({"QumRepMed"}, [](const QString&) { return new FrmQumRepMed; });

// Gives 32 titles: 6 fixed ones, 24 months and the two results. AnchosMed must keep the same count
// and order, as both are applied over the ColMed columns.
QStringList TitulosMed()
{
    QStringList titulos = {"SelId", "Código", "Suministro", "Forma Farm./Present.", "Concent./Unidad de M.", "Saldo"};
    for (int mes = 1; mes <= 24; ++mes) titulos << QStringLiteral("Mes %1").arg(mes);
    titulos << QStringLiteral("CPM") << QStringLiteral("MED");
    return titulos;
}

QList<int> AnchosMed()
{
    QList<int> anchos = {0, 900, 2300, 1700, 2000, 1000};
    // The month columns start hidden with width 0; IniciarGrillaMed opens as many as were
    // requested.
    for (int mes = 1; mes <= 24; ++mes) anchos << 0;
    anchos << 800 << 800;
    return anchos;
}

// Un nivel que falta vale el de siempre.
QString NivelMed(const QString& nivel, const char* porDefecto)
{
    // Text made of blanks also counts as missing. The trimming serves the test alone; a level that
    // is present is returned as it came.
    return nivel.trimmed().isEmpty() ? QString::fromLatin1(porDefecto) : nivel;
}

}  // namespace

FrmQumRepMed::FrmQumRepMed()
{
    setObjectName(QStringLiteral("FrmQumRepMed"));
    setWindowTitle(QStringLiteral("QUMA > Reportes > Meses de Existencia Disponible (MED)"));

    cboFue_ = CrearCombo("CboFue");
    cboPun_ = CrearCombo("CboPun");
    cboMes_ = CrearCombo("CboMes");
    cboCla_ = CrearCombo("CboCla");
    cmdGenerar_ = CrearBotonAyuda("CmdGenerar", QStringLiteral("&Generar"),
                                  QStringLiteral("Generar información de meses de existencia disponible."));
    vfxMed_ = CrearControl<Grilla>("VfxMed");
    vfxMed_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxMed_->setMouseTracking(true);
    vfxMed_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("AC1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* elecciones = CrearEleccionesExistencias(cboFue_, cboPun_, cboMes_, QStringLiteral("Meses de Consumo:"),
                                                  cboCla_, cmdGenerar_);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    for (QPushButton* boton : {cmdNuevo_, cmdImprimir_, cmdCancelar_}) pie->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(CrearTituloRegistro(QStringLiteral("Meses de Existencia Disponible (MED)")), 0,
                           Qt::AlignHCenter);
    disposicion->addLayout(elecciones);
    disposicion->addWidget(vfxMed_, 1);
    disposicion->addLayout(pie);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    EnterPasaAlHabilitado(cboFue_, {cboPun_, cboMes_});
    EnterPasaAlHabilitado(cboPun_, {cboMes_});
    EnterPasaAlHabilitado(cboMes_, {cboCla_, cmdGenerar_});
    EnterPasaAlHabilitado(cboCla_, {cmdGenerar_});
    // The classification is the one combo whose change has a handler here, which is why the code
    // that fills or clears it blocks its signals.
    connect(cboCla_, &QComboBox::currentIndexChanged, this,
            [this](int posicion) { MarcarClasificacionExistencias(cboCla_, posicion); });
    connect(vfxMed_, &QWidget::customContextMenuRequested, this, &FrmQumRepMed::MenuDeGrilla);
    connect(vfxMed_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxMed_); });
    connect(vfxMed_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla) && vfxMed_->ColorSeleccion() == kColorGrisClaro && cmdImprimir_->isEnabled())
            cmdImprimir_->setFocus();
    });
    connect(vfxMed_, &Grilla::mouseMoved, this,
            [this](int fila, int) { AyudaFilaExistencias(vfxMed_, fila, ColMed::Codigo, ColMed::Concentracion); });

    // Links the on_..._clicked slots by object name, so it has to follow the creation and
    // placement of the buttons.
    QMetaObject::connectSlotsByName(this);
    VolverInicial();
    GrillaBloqueadaSimple(vfxMed_);
}

// Leaves the combos empty and locked, with "&Nuevo" as the way forward. It also forgets
// mesReporte_, so no month from an earlier result survives.
void FrmQumRepMed::VolverInicial()
{
    for (QComboBox* combo : {cboFue_, cboPun_, cboMes_, cboCla_}) {
        // Without the blocker, clearing cboCla_ would call MarcarClasificacionExistencias in the
        // middle of the reset.
        const QSignalBlocker quieto(combo);
        combo->clear();
        FijarColorFondo(combo, kColorSombraBoton);
        combo->setEnabled(false);
    }
    VaciarGrilla(vfxMed_, false);
    vfxMed_->setEnabled(false);
    estadoInicial_ = true;
    mesReporte_ = 0;
    cmdGenerar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// Prepares a new request. The grid itself stays disabled until Generar has put a result in it.
void FrmQumRepMed::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] {
        for (QComboBox* combo : {cboFue_, cboPun_, cboMes_, cboCla_}) {
            const QSignalBlocker quieto(combo);
            combo->clear();
        }
        AbrirBaseDatos();
        {
            const QSignalBlocker quieto(cboCla_);
            LlenarCombosExistencias(cboFue_, cboPun_, cboCla_);
        }
        // The limit of 24 matches the month columns of TitulosMed and AnchosMed; a higher one
        // would make IniciarGrillaMed write over the supply columns.
        CargarComboNumeros(cboMes_, 1, 24, QStringLiteral("mes"), QStringLiteral("meses"), false);
        for (QComboBox* combo : {cboFue_, cboPun_, cboMes_, cboCla_}) {
            FijarColorFondo(combo, kColorBlanco);
            combo->setEnabled(true);
        }
        GrillaHabilitadaSimple(vfxMed_);
        estadoInicial_ = false;
        cmdGenerar_->setEnabled(true);
        // Printing is enabled before anything has been generated; ValidarGrillaVacia in
        // on_CmdImprimir_clicked deals with the empty grid.
        cmdImprimir_->setEnabled(true);
        cmdNuevo_->setEnabled(false);
        PrepararComboClasificacion(cboCla_);
        cboFue_->setFocus();
    });
}

void FrmQumRepMed::on_CmdGenerar_clicked()
{
    EjecutarOperacion([this] { Generar(); });
}

void FrmQumRepMed::IniciarGrillaMed(int meses)
{
    VaciarGrilla(vfxMed_, true);
    IniciarGrilla(vfxMed_, ColMed::Total, TitulosMed());
    AnchoColumnas(vfxMed_, ColMed::Total, AnchosMed());
    // La ventana de meses: "Mes 1" el más antiguo, el más nuevo en la última columna de meses.
    for (int c = 1; c <= meses; ++c) {
        // Columns are filled backwards from the one before CPM. With 3 months, c = 1 writes "Mes
        // 3" next to CPM and c = 3 writes "Mes 1" two columns to its left; the other 21 keep width
        // 0. This needs the months to sit directly before ColMed::Cpm.
        vfxMed_->FijarTexto(0, ColMed::Cpm - c, QStringLiteral(" Mes %1").arg(meses + 1 - c));
        vfxMed_->FijarAnchoColumna(ColMed::Cpm - c, 800);
    }
}

// Runs the whole calculation. The checks return before the grid is touched, and the closing
// messages wait until the progress object has gone out of scope.
void FrmQumRepMed::Generar()
{
    for (QComboBox* combo : {cboFue_, cboPun_, cboMes_, cboCla_}) FijarColorFondo(combo, kColorBlanco);
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    // The || stops at the first empty combo, so one message appears at a time. The classification
    // is not checked because it is optional.
    if (ValidarComboVacio(cboFue_, QStringLiteral("Seleccionar la fuente de reposición.")) ||
        ValidarComboVacio(cboPun_, QStringLiteral("Seleccionar el punto de información.")) ||
        ValidarComboVacio(cboMes_, QStringLiteral("Seleccionar los meses de consumo.")))
        return;
    const PedidoMed pedido{.fuente = DatoCombo(cboFue_),
                           .punto = DatoCombo(cboPun_),
                           .todos = cboPun_->currentText() == QLatin1String("TODOS"),
                           .meses = DatoCombo(cboMes_)};
    {
        // The total of 8 covers the three advances made in this block plus those made through the
        // callback given to CalcularMesesExistencia. Adding or removing a step means adjusting it.
        ProgresoEnCurso progreso(QStringLiteral("Generando..."), 8);
        IniciarGrillaMed(pedido.meses);
        AbrirBaseDatos();
        mesReporte_ = MesReporteMed(ConexionActual(), pedido);
        // Loads just the first five columns, from SelId to Concentracion; the flag says whether a
        // classification was chosen. The balance, months and results are still to be calculated.
        CargarGrilla(vfxMed_, SentenciaSuministrosMed(!cboCla_->currentText().isEmpty()), 5, QString(), true);
        progreso.Avanzar();
        std::vector<QStringList> filas;
        filas.reserve(size_t(vfxMed_->Filas()));
        // Starts at 1 to skip the header. The rows leave here with five cells, and
        // CalcularMesesExistencia has to extend them, since the check below reads the CPM cell.
        for (int fila = 1; fila < vfxMed_->Filas(); ++fila) {
            QStringList celdas;
            for (int columna = ColMed::SelId; columna <= ColMed::Concentracion; ++columna)
                celdas << vfxMed_->Texto(fila, columna);
            filas.push_back(std::move(celdas));
        }
        CalcularMesesExistencia(ConexionActual(), pedido, mesReporte_, filas, [&progreso] { progreso.Avanzar(); });
        // Sin informe de la gestión ni consumos de las anteriores, cada fila sería sólo ceros.
        if (mesReporte_ == 0 &&
            std::all_of(filas.begin(), filas.end(), [](const QStringList& f) { return f[ColMed::Cpm] == u'0'; }))
            filas.clear();
        // Cuts the grid back to its header so that the completed rows replace the five-column ones
        // instead of being added below them.
        vfxMed_->FijarFilas(1);
        vfxMed_->AgregarFilas(std::move(filas));
        progreso.Avanzar();
        // The limits fall back to 4.5 and 1.5 months when no level is configured. According to the
        // legend in MenuDeGrilla, a supply with 6 months is then over the maximum and one with 1
        // month is under the minimum.
        ColorearMesesLimites(vfxMed_, ColMed::Med, NivelMed(NivelMaximo, "4.5"), NivelMed(NivelMinimo, "1.5"));
        progreso.Avanzar();
    }
    GrillaHabilitadaSimple(vfxMed_);
    // Locking the choices keeps them in step with the result, because printing reads its heading
    // from these combos. Another request goes through cancel and "&Nuevo".
    for (QComboBox* combo : {cboFue_, cboPun_, cboMes_, cboCla_}) combo->setEnabled(false);
    cmdGenerar_->setEnabled(false);
    cmdNuevo_->setEnabled(false);
    cmdImprimir_->setEnabled(true);
    vfxMed_->setEnabled(true);
    vfxMed_->setFocus();
    // Sin informe de la gestión los saldos no se conocen: se dice qué informe falta.
    if (mesReporte_ == 0) MostrarInformacion(TextoSinInformeMed(pedido));
    else AvisarSinRegistrosFiltros(vfxMed_);
}

void FrmQumRepMed::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    MenuGrilla.fill(QString());
    // There is no totals row in this grid, so without the header the count is the number of
    // supplies shown.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxMed_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxMed_->Columnas() - 1);
    // Positions 4 to 7 carry the colour legend. The texts are fixed, so they have to be kept in
    // agreement with the colouring applied in Generar.
    MenuGrilla[3] = QStringLiteral("CuatroColores");
    MenuGrilla[4] = QStringLiteral("Blanco: (MED Adecuado)");
    MenuGrilla[5] = QStringLiteral("Amarillo: (MED Sobre el Nivel Máximo)");
    MenuGrilla[6] = QStringLiteral("Naranja: (MED Bajo el Nivel Mínimo)");
    MenuGrilla[7] = QStringLiteral("Rojo: (Sin saldo y Sin consumo)");
    MostrarMenuGrilla(vfxMed_->viewport()->mapToGlobal(posicion));
}

void FrmQumRepMed::on_CmdImprimir_clicked()
{
    for (QPushButton* boton : {cmdGenerar_, cmdNuevo_, cmdCancelar_}) FijarColorFondo(boton, kColorCaraBoton);
    if (ValidarGrillaVacia(vfxMed_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    EjecutarOperacion([this] {
        {
            VentanaOcupada ocupada(this);
            cmdNuevo_->setEnabled(false);
            ParametrosReporte parametros;
            parametros[0] = cboCla_->currentText();
            parametros[1] = cboFue_->currentText();
            parametros[2] = cboPun_->currentText();
            parametros[3] = TextoPeriodoMed(cboMes_->currentText(), mesReporte_);
            // The month titles follow the four heading values: the first month goes to position 4
            // and the 24th to position 27. Hidden months are included, so the positions do not
            // depend on how many were requested.
            for (int columna = ColMed::PrimerMes; columna <= ColMed::UltimoMes; ++columna)
                parametros[size_t(4 + columna - ColMed::PrimerMes)] = TituloMesMed(columna, mesReporte_);
            AbrirBaseDatos();
            // Exports the grid and not a query, because the months, CPM and MED were calculated in
            // memory. parametros is passed by pointer and has to stay alive until the call
            // returns.
            ExportarGrilla(*vfxMed_, {.Plantilla = QStringLiteral("\\Reportes\\QumRepMed.zok"),
                                      .FilaInicial = 10,
                                      .ClaveReporte = QStringLiteral("QumRepMed"),
                                      .Parametros = &parametros});
        }
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        cmdImprimir_->setFocus();
    });
}

void FrmQumRepMed::on_CmdCancelar_clicked()
{
    // The first cancel discards the result and locks the choices; a second one, already in the
    // initial state, closes the window.
    if (estadoInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    VolverInicial();
    for (QPushButton* boton : {cmdGenerar_, cmdImprimir_, cmdNuevo_}) FijarColorFondo(boton, kColorCaraBoton);
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
}
