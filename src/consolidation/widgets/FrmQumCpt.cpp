/*
 * Drives the window of the consolidated trimester request: it checks the chosen trimester,
 * generates the supplies into a visible grid and the programme rows into a hidden one, and saves
 * both by reading them back from the grids. generado_ links those steps: generating sets it, while
 * emptying the grids or saving clears it, and without it nothing is written. Between accepting and
 * saving, a gate may look for an automatic supervision and open it in a window of its own; this
 * window is disabled meanwhile, so the data under supervision stays the data to be saved.
 */
#include "consolidation/widgets/FrmQumCpt.h"

#include "consolidation/ConsolidacionTrimestral.h"
#include "consolidation/VisorConsolidado.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Conteos.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Registered while the program starts; the function builds a new window for the code it is given.
const RegistroVentana registroFrmQumCpt({"QumCpt"}, [](const QString& codigo) { return new FrmQumCpt(codigo); });

// Los títulos tal como se guardan, con sus blancos.
const QStringList kTitulosCpt = {"SelId",     "Código",   "Suministro", "Forma F./Pres.", " Con./Unid.", "SFP  S",
                                 "  SFP  P",  "  SFP  V", "    SFP  T", "    CS-1",       "   CS-2",     "   CS-3",
                                 "  CPM-S",   "   CP-1",  "   CP-2",    "   CP-3",        "  CPM-P",     "   CV-1",
                                 "   CV-2",   "   CV-3",  "  CPM-V",    "  CPM-T",        "  MED",       "  CM  S",
                                 "  CM  P",   "  CM  V",  "     CM  T", "   CS  S",       "   CS  P",    "   CS  V",
                                 "     CS  T"};
// Widths by position, one for each of the 31 titles. Column 0 is the hidden key and 1 to 4
// describe the supply; 5 to 8 are final balances, 9 to 20 hold three months and a mean for each of
// S, P and V, 21 is the total mean, 22 is MED, 23 to 26 are maximum quantities and 27 to 30
// quantities to request. Other methods use these numbers directly, so moving a column means
// changing them too.
const QList<int> kAnchosCpt = {0,   700, 1700, 1700, 1300, 800, 800, 800, 800, 800, 800,  800, 800, 800,  800, 800,
                               800, 800, 800,  800,  800,  800, 800, 800, 800, 800, 1000, 800, 800, 1000, 1000};

}  // namespace

FrmQumCpt::FrmQumCpt(const QString& codigo)
    : VentanaConsolidacion(codigo, QStringLiteral("QUMA > Consolidado de Pedido Trimestral Consolidado (CPTC)"),
                           "CboTri", QStringLiteral("Trimestre:"), "VfxCpt",
                           QStringLiteral("Generar informacion de pedido de suministros consolidado.")),
      inscripcion_({codigo}, this)
{
    setObjectName(QStringLiteral("FrmQumCpt"));
    txtMax_ = AgregarCaja("TxtMax", QStringLiteral("Nivel Máximo:"));
    txtMin_ = AgregarCaja("TxtMin", QStringLiteral("Nivel Mínimo:"));
    vfx_->FijarColumnasALaVista(3);  // la clave oculta, el código y el nombre
    // Holds the programme rows out of sight: GenerarCPTC fills it and GuardarReportesCPTC saves it
    // with the visible grid.
    vfxCpp_ = CrearGrillaOculta("VfxCpp");
    const auto fuente = [](const QString& nombre) {
        return QStringLiteral("Mostrar/Ocultar Columnas (Movimientos ") + nombre + QStringLiteral(")");
    };
    // Each box lists the columns it shows or hides and their width. A source box gathers its
    // columns from several blocks: S takes 5 for the balance, 9 to 12 for consumption, 23 for the
    // maximum and 27 for the request. The total box gives one width per column, in the same order
    // as its list.
    CrearCasillas({
        {"ChkNom", "Nom", {2}, 2300, "Mostrar/Ocultar Columna (Nombre Genérico)"},
        {"ChkFof", "For", {3}, 1700, "Mostrar/Ocultar Columna (Forma Farmacéutica)"},
        {"ChkCon", "Con", {4}, 1300, "Mostrar/Ocultar Columna (Concentración)"},
        {"ChkSus", "S", {5, 9, 10, 11, 12, 23, 27}, 800, fuente(NombreFuenteS)},
        {"ChkPro", "P", {6, 13, 14, 15, 16, 24, 28}, 800, fuente(NombreFuenteP)},
        {"ChkVen", "V", {7, 17, 18, 19, 20, 25, 29}, 800, fuente(NombreFuenteV)},
        {"ChkTot",
         "T",
         {8, 21, 22, 26, 30},
         800,
         "Mostrar/Ocultar Columnas (Movimientos TOTAL)",
         {1000, 800, 800, 1000, 1000}},
    });
    Reiniciar();
}

// ---------------------------------------------------------------- marco

void FrmQumCpt::CargarPeriodos(QComboBox* combo)
{
    CargarComboLista(combo, 4, {NombreTrimestre(1), NombreTrimestre(2), NombreTrimestre(3), NombreTrimestre(4)}, -1);
}

void FrmQumCpt::IniciarGrillas()
{
    IniciarGrilla(vfx_, 31, kTitulosCpt);
    AnchoColumnas(vfx_, 31, kAnchosCpt);
    IniciarGrilla(vfxCpp_, 9, {"SelId", "PrgId", "SFPP", "CP-1", "CP-2", "CP-3", "CPM-P", "MED", "CM-P"});
    AnchoColumnas(vfxCpp_, 9, QList<int>(9, 1000));
}

void FrmQumCpt::VaciarGrillas()
{
    for (Grilla* grilla : {vfx_, vfxCpp_}) VaciarGrilla(grilla, false);
    generado_ = false;
}

void FrmQumCpt::CompletarNuevo()
{
    // Sin niveles guardados valen los de siempre: con un máximo vacío toda CM sería 0.
    txtMax_->setText(NivelMaximo.isEmpty() ? QStringLiteral("4.5") : NivelMaximo);
    txtMin_->setText(NivelMinimo.isEmpty() ? QStringLiteral("1.5") : NivelMinimo);
}

void FrmQumCpt::ContarPeriodo(int periodo)
{
    txtReg_->setText(QString::number(ContarPuntosActivos(true)));
    txtRep_->setText(QString::number(ContarCPTPuntos(periodo)));
}

void FrmQumCpt::LeyendaGrilla()
{
    MenuGrilla[3] = QStringLiteral("TresColores");
    MenuGrilla[4] = QStringLiteral("Blanco: (MED Adecuado)");
    MenuGrilla[5] = QStringLiteral("Amarillo: (MED Sobre el Nivel Máximo)");
    MenuGrilla[6] = QStringLiteral("Naranja: (MED Bajo el Nivel Mínimo)");
}

QString FrmQumCpt::AyudaGrilla(int fila, int columna) const
{
    if (fila >= 1 && fila < vfx_->Filas()) {
        QStringList partes;
        for (int c = 1; c <= 4; ++c) partes << vfx_->Texto(fila, c);
        return partes.join(QStringLiteral(", "));
    }
    const QString fuentes[3] = {NombreFuenteS, NombreFuenteP, NombreFuenteV};
    if (columna >= 5 && columna <= 7) return QStringLiteral("Saldo Final del Periodo ") + fuentes[columna - 5];
    if (columna == 8) return QStringLiteral("Saldo Final del Periodo TOTAL");
    if (columna >= 9 && columna <= 20) {
        // Each source takes four columns, three months and a mean. Column 14 gives (14 - 9) / 4 =
        // 1 and remainder 1, so source P, IMM-2; column 16 gives 1 and remainder 3, the mean of P.
        const int fuente = (columna - 9) / 4;
        const int mes = (columna - 9) % 4;
        if (mes == 3) return QStringLiteral("Consumo Promedio Mensual ") + fuentes[fuente];
        return QStringLiteral("Consumo ") + fuentes[fuente] + QStringLiteral(" (IMM-%1)").arg(mes + 1);
    }
    if (columna == 21) return QStringLiteral("Consumo Promedio Mensual TOTAL");
    if (columna == 22) return QStringLiteral("Meses de Existencia Disponble");
    if (columna >= 23 && columna <= 25) return QStringLiteral("Cantidad Máxima ") + fuentes[columna - 23];
    if (columna == 26) return QStringLiteral("Cantidad Máxima TOTAL");
    if (columna >= 27 && columna <= 29) return QStringLiteral("Cantidad a Solicitar ") + fuentes[columna - 27];
    if (columna == 30) return QStringLiteral("Cantidad a Solicitar TOTAL");
    return QString();
}

// ---------------------------------------------------------------- generar

void FrmQumCpt::Generar()
{
    GenerarConEleccion(
        QStringLiteral("Seleccione el trimestre a consolidar."), [this] { return ComprobarGenerar(); },
        [this] { GenerarCPTC(); });
}

bool FrmQumCpt::ComprobarGenerar()
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    // Three outcomes: a complete trimester warns and moves to Cancelar, a denied one is handed to
    // RechazarPeriodo, and any other goes on to the installation check.
    const ReglaTrimestre regla = ComprobarTrimestreCPTC(bd, Periodo());
    if (regla.resultado == ReglaTrimestre::Resultado::Completo) {
        MostrarAdvertencia(regla.mensaje);
        cmdCancelar_->setFocus();
        return false;
    }
    if (regla.resultado == ReglaTrimestre::Resultado::Negado) {
        RechazarPeriodo(regla.mensaje);
        return false;
    }
    // The check takes the last month of the trimester: 3 * 2 = 6 for the second, 12 for the
    // fourth. An empty text means nothing prevents generating.
    const QString aviso =
        ComprobarInstalacionConsolidado(bd, 3 * Periodo(), TipoManejoInformacion, cbo_->currentText());
    if (!aviso.isEmpty()) {
        MostrarAdvertencia(aviso);
        FijarColorFondo(cmdGenerar_, kColorAmarillo);
        cmdGenerar_->setFocus();
        return false;
    }
    return true;
}

void FrmQumCpt::GenerarCPTC()
{
    EjecutarOperacion([this] {
        // El progreso se cierra al salir, también si la generación se detiene.
        ProgresoEnCurso progreso(QStringLiteral("Generando..."), 3);
        AbrirBaseDatos();
        FijarColorFondo(cmdGenerar_, kColorCaraBoton);
        txtCon_->setText(QString::number(ContarPuntosEstado()));
        progreso.Avanzar();
        ConsolidadoTrimestral c =
            GenerarConsolidadoTrimestral(ConexionActual(), Periodo(), TipoManejoInformacion, txtMax_->text());
        progreso.Avanzar();
        // Taken before the rows are moved into the grid, since the content of c.suministros cannot
        // be relied on afterwards.
        const bool sinSuministros = c.suministros.empty();
        vfx_->AgregarFilas(std::move(c.suministros));
        vfxCpp_->AgregarFilas(std::move(c.programas));
        // Leaves before generado_ is set, so an empty result cannot be saved.
        if (sinSuministros) {
            progreso.Cerrar();
            MostrarAdvertencia(QStringLiteral("No hay puntos de información (PI) reportados."));
            return;
        }
        // Column 22 is MED, coloured against the two levels of the window only for consolidation
        // levels 1 to 3.
        if (NivelConsolidacion >= 1 && NivelConsolidacion <= 3)
            ColorearMesesLimites(vfx_, 22, txtMax_->text(), txtMin_->text());
        progreso.Cerrar();
        // Reached only when everything above finished; an error leaves the lambda before this
        // line.
        generado_ = true;
        QuedarGenerada();
    });
}

// ---------------------------------------------------------------- guardar

void FrmQumCpt::Aceptar()
{
    FijarColorFondo(cbo_, kColorBlanco);
    for (QPushButton* boton : {cmdGenerar_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    if (!ComprobarAceptarComun(QStringLiteral("Seleccione el trimestre a consolidar."),
                               QStringLiteral("No se puede guardar el (CPTC) del ") + cbo_->currentText() +
                                   QStringLiteral(" sin generar esta información.")))
        return;
    if (vfx_->Filas() < 2) {
        MostrarAdvertencia(QStringLiteral("No hay suministros consolidados."));
        return;
    }
    PuertaSupervision();
}

// Desde 2014 el CPTC se guarda detrás de la supervisión automática del trimestre o del
// siguiente.
void FrmQumCpt::PuertaSupervision()
{
    if (!SupervisionNecesaria(GestionActual, TipoManejoInformacion, NivelConsolidacion)) {
        GuardarReportesCPTC();
        return;
    }
    const int trimestre = Periodo();
    int siguiente = 0;
    int actual = 0;
    const bool leido = EjecutarOperacion([&] {
        AbrirBaseDatos();
        // The fourth trimester has no following one to ask about. When a later supervision exists
        // the current one is not even looked up, and the save goes on without supervision
        // questions: trimester 2 with a supervision in 3 goes directly to GuardarReportesCPTC.
        if (trimestre < 4) siguiente = ExisteSupervisionTrimestre(ConexionActual(), trimestre + 1);
        if (siguiente == 0) actual = ExisteSupervisionTrimestre(ConexionActual(), trimestre);
    });
    // An identifier of 0 means no supervision, so after a failed read the zeros would pass for
    // missing ones; the method stops instead.
    if (!leido) return;
    if (siguiente != 0) {
        GuardarReportesCPTC();
        return;
    }
    IdSeleccionado = actual;
    if (actual != 0) {
        // Only the answers no, yes, yes lead to deleting. A yes to the first question, or a no to
        // either of the other two, keeps the supervision and goes on to save.
        if (Preguntar(QStringLiteral("Ya se encuentra registrada una SUPERVISIÓN AUTOMÁTICA para este trimestre.\n"
                                     "¿Desea conservarla y guardar el (CPTC) directamente?"),
                      QStringLiteral("Exc")) ||
            !Preguntar(QStringLiteral("¿Desea ELIMINAR la supervisión automática y registrarla nuevamente?"),
                       QStringLiteral("Exc")) ||
            !Preguntar(QStringLiteral("¿Esta seguro que desea ELIMINAR la supervisión automática y registrarla "
                                      "nuevamente?"),
                       QStringLiteral("Cri"))) {
            GuardarReportesCPTC();
            return;
        }
        const bool eliminada = EjecutarOperacion([&] {
            AbrirBaseDatos();
            EliminarSupervision(ConexionActual(), actual);
        });
        if (!eliminada) return;
        MostrarInformacion(QStringLiteral("La supervisión se eliminó correctamente."));
        AbrirSupervision();
        return;
    }
    // Both answers must be yes; otherwise the focus returns to Aceptar and the (CPTC) stays
    // generated but unsaved.
    if (Preguntar(QStringLiteral("Antes de guardar el (CPTC) del ") + cbo_->currentText() +
                      QStringLiteral(" es necesario iniciar el proceso de SUPERVISIÓN AUTOMÁTICA trimestral.\n"
                                     "¿Desea iniciar la supervisión automática?"),
                  QStringLiteral("Exc")) &&
        Preguntar(QStringLiteral("El proceso de SUPERVISIÓN AUTOMÁTICA trimestral puede durar entre 10 y 20 minutos.\n"
                                 "¿Desea iniciar la supervisión automática ahora?"),
                  QStringLiteral("Exc"))) {
        AbrirSupervision();
        return;
    }
    EnfocarAceptar();
}

// La supervisión no es modal: mientras está abierta esta ventana queda deshabilitada, así
// nadie reinicia el CPTC que la supervisión lee y que después se guarda.
void FrmQumCpt::AbrirSupervision()
{
    QWidget* duenia = window() != this ? window() : nullptr;
    QWidget* supervision = MostrarVentanaIndependiente(QStringLiteral("OtrSup"), duenia);
    if (!supervision) {
        MostrarAdvertencia(QStringLiteral("El Sistema QUMA no tiene disponible la SUPERVISIÓN AUTOMÁTICA; "
                                          "no se puede guardar el (CPTC) del ") +
                           cbo_->currentText() + QStringLiteral("."));
        EnfocarAceptar();
        return;
    }
    // Stored before the filter is installed, because eventFilter recognises the supervision by
    // this pointer.
    supervision_ = supervision;
    setEnabled(false);
    supervision->installEventFilter(this);
    // Covers a supervision destroyed without a hide event reaching the filter. With this window as
    // context, Qt drops the connection if this window is destroyed first.
    connect(supervision, &QObject::destroyed, this, [this] { setEnabled(true); });
}

bool FrmQumCpt::eventFilter(QObject* objeto, QEvent* evento)
{
    // A spontaneous hide comes from the window system, as when minimising, and the supervision is
    // still open then; only a hide made by the program enables this window again. The event still
    // goes to the base.
    if (objeto == supervision_ && evento->type() == QEvent::Hide && !evento->spontaneous()) setEnabled(true);
    return VentanaConsolidacion::eventFilter(objeto, evento);
}

int FrmQumCpt::TrimestreSupervisado() const { return Periodo(); }

QString FrmQumCpt::TextoTrimestreSupervisado() const { return cbo_->currentText(); }

// Reads the visible grid at each call; the supervision takes these rows as filasCPTC for its
// existence indicators.
std::vector<QStringList> FrmQumCpt::FilasCPTC() const { return FilasDe(vfx_); }

void FrmQumCpt::GuardarReportesCPTC()
{
    // AbrirSupervision may have left the window disabled, and the focus changes below need it
    // enabled.
    setEnabled(true);
    if (!generado_) return;  // reiniciada o ya guardada: no hay nada que guardar
    const QString trimestre = cbo_->currentText();
    if (!Preguntar(QStringLiteral("¿Desea guardar el (CPTC) del ") + trimestre + QStringLiteral("?"),
                   QStringLiteral("Que"))) {
        EnfocarAceptar();
        return;
    }
    // Stays 0 if the operation fails, which is how the code below tells a failed save; generado_
    // is then still true and the user can try again.
    int id = 0;
    {
        VentanaOcupada ocupada(this);
        EjecutarOperacion([&] {
            AbrirBaseDatos();
            PedidoGuardadoCPTC pedido;
            pedido.trimestre = Periodo();
            pedido.nombreTrimestre = trimestre;
            pedido.maximo = txtMax_->text();
            pedido.minimo = txtMin_->text();
            pedido.ventana = {NumeroCaja(txtReg_), NumeroCaja(txtRep_), NumeroCaja(txtCon_)};
            pedido.filas.suministros = FilasDe(vfx_);
            pedido.filas.programas = FilasDe(vfxCpp_);
            id = GuardarConsolidadoTrimestral(ConexionActual(), pedido);
        });
    }
    if (id == 0) return;
    cptcId_ = id;
    // From here on the same data cannot be saved twice; another generation is needed first.
    generado_ = false;
    LimpiarColoresGrilla(vfx_);
    QuedarGuardada();
    MostrarInformacion(QStringLiteral("El (CPTC) del ") + trimestre + QStringLiteral(" se guardó correctamente."));
    cmdNuevo_->setFocus();
}

void FrmQumCpt::AbrirGuardado()
{
    // The order follows the fields of CptGuardado: identifier, trimester, the three counts,
    // maximum and minimum. With no viewer registered the false result is ignored and nothing
    // happens.
    CargarCptGuardado({cptcId_, cbo_->currentText(), NumeroCaja(txtReg_), NumeroCaja(txtRep_), NumeroCaja(txtCon_),
                       txtMax_->text(), txtMin_->text()});
}
