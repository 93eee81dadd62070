/*
 * Runs the window that consolidates one month: the user picks a month and points, GenerarIMMC
 * fills the grids and Aceptar leads to the save. The grids are the store between those two steps:
 * the visible one holds the supplies, two hidden ones hold the programme and lot rows, and Guardar
 * reads all three back. Checks run before each step, so a rejected month or a declined question
 * leaves the data as it was. With TipoManejoInformacion 2 and month 12, the save also closes the
 * year and needs a backup first.
 */
#include "consolidation/widgets/FrmQumImm.h"

#include "consolidation/ConsolidacionMensual.h"
#include "consolidation/VisorConsolidado.h"
#include "database/Respaldos.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Conteos.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/ValoresIngreso.h"
#include "shared/copias/ArchivosEnEspera.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

const RegistroVentana registroFrmQumImm({"QumImm"}, [](const QString& codigo) { return new FrmQumImm(codigo); });

// The position in this list is the column number used by the check boxes and AyudaGrilla. SIM, RM,
// CM and SFM take four columns each, ending in a total; the adjustments go in plus and minus pairs
// and have no total.
const QStringList kTitulosImm = {"SelId",   "Código",  "Suministro", "Forma F./Pres.", "Con./Unid.",
                                 "SIM-S",   "SIM-P",   "SIM-V",      "SIM-T",          "RM-S",
                                 "RM-P",    "RM-V",    "RM-T",       "CM-S",           "CM-P",
                                 "CM-V",    "CM-T",    "AP(+)-S",    "AN(-)-S",        "AP(+)-P",
                                 "AN(-)-P", "AP(+)-V", "AN(-)-V",    "SFM-S",          "SFM-P",
                                 "SFM-V",   "SFM-T",   "Tip"};
// One width per title, 28 in all; the zeros keep SelId and Tip out of sight while their values
// stay in the rows.
const QList<int> kAnchosImm = {0,   900, 1800, 1700, 1700, 800, 800, 800, 800, 800, 800, 800, 800, 800,
                               800, 800, 800,  800,  800,  800, 800, 800, 800, 800, 800, 800, 800, 0};

}  // namespace

FrmQumImm::FrmQumImm(const QString& codigo)
    : VentanaConsolidacion(codigo, QStringLiteral("QUMA > IMM Consolidado (IMMC)"), "CboMes", QStringLiteral("Mes:"),
                           "VfxImm", QStringLiteral("Generar informacion de movimiento de suministros consolidado."))
{
    setObjectName(QStringLiteral("FrmQumImm"));
    vfx_->FijarColumnasALaVista(3);  // la clave oculta, el código y el nombre
    // These two grids are never read by the user: they carry the programme and lot rows from
    // GenerarIMMC to Guardar.
    vfxImp_ = CrearGrillaOculta("VfxImp");
    vfxInv_ = CrearGrillaOculta("VfxInv");
    const auto fuente = [](const QString& nombre) {
        return QStringLiteral("Mostrar/Ocultar Columnas (Movimientos ") + nombre + QStringLiteral(").");
    };
    // Each source box takes its column from every group plus its adjustment pair: S has 17 and 18,
    // P has 19 and 20, V has 21 and 22. T has only four columns because adjustments have no total.
    CrearCasillas({
        {"ChkNom", "Nom", {2}, 1700, "Mostrar/Ocultar Columna (Suministro)."},
        {"ChkFof", "For", {3}, 1700, "Mostrar/Ocultar Columna (Forma Farmacéutica/Presentación)."},
        {"ChkCon", "Con", {4}, 1700, "Mostrar/Ocultar Columna (Concentración/Unidad de Manejo)."},
        {"ChkSum", "S", {5, 9, 13, 17, 18, 23}, 800, fuente(NombreFuenteS)},
        {"ChkPro", "P", {6, 10, 14, 19, 20, 24}, 800, fuente(NombreFuenteP)},
        {"ChkVen", "V", {7, 11, 15, 21, 22, 25}, 800, fuente(NombreFuenteV)},
        {"ChkTot", "T", {8, 12, 16, 26}, 800, "Mostrar/Ocultar Columnas (Movimientos TOTAL)."},
    });
    // Comes last because IniciarGrillas and VaciarGrillas use the hidden grids, which must exist
    // by then. A virtual call made from the base constructor would not reach this class's
    // overrides.
    Reiniciar();
}

// ---------------------------------------------------------------- marco

void FrmQumImm::CargarPeriodos(QComboBox* combo) { CargarComboMeses(combo); }

void FrmQumImm::IniciarGrillas()
{
    IniciarGrilla(vfx_, 28, kTitulosImm);
    AnchoColumnas(vfx_, 28, kAnchosImm);
    IniciarGrilla(vfxImp_, 7, {"SelId", "PrgId", "SIM", "RM", "CM", "AP(+)", "AN(-)"});
    IniciarGrilla(vfxInv_, 7, {"SelId", "LotNro", "Gen", "Nac", "LotVto", "LotCos", "LotSdo"});
}

void FrmQumImm::VaciarGrillas()
{
    // The three grids are emptied together, so a save cannot join supplies from one run with
    // programmes or lots from another.
    for (Grilla* grilla : {vfx_, vfxImp_, vfxInv_}) VaciarGrilla(grilla, false);
}

void FrmQumImm::ContarPeriodo(int periodo)
{
    // The registered count does not depend on the month; only the reported count does. Guardar
    // later reads both numbers from these boxes.
    txtReg_->setText(QString::number(ContarPuntosActivos(true)));
    txtRep_->setText(QString::number(ContarIMMPuntos(periodo)));
}

QString FrmQumImm::AyudaGrilla(int fila, int columna) const
{
    // Row 0 holds the titles. A data row is described by its code, name, form and concentration;
    // any other row falls through to the help for the column.
    if (fila >= 1 && fila < vfx_->Filas()) {
        QStringList partes;
        for (int c = 1; c <= 4; ++c) partes << vfx_->Texto(fila, c);
        return partes.join(QStringLiteral(", "));
    }
    const QString fuentes[3] = {NombreFuenteS, NombreFuenteP, NombreFuenteV};
    // The offset inside the group picks the source, and 3 is the total. Column 11 with a group
    // starting at 9 gives 2, the V source of what was received.
    const auto grupo = [&](const QString& prefijo, int primera) -> QString {
        const int i = columna - primera;
        return prefijo + (i == 3 ? QStringLiteral("TOTAL") : fuentes[i]);
    };
    if (columna >= 5 && columna <= 8) return grupo(QStringLiteral("Saldo Inicio del Mes "), 5);
    if (columna >= 9 && columna <= 12) return grupo(QStringLiteral("Recibido en el Mes "), 9);
    if (columna >= 13 && columna <= 16) return grupo(QStringLiteral("Consumo del Mes "), 13);
    // Here the parity gives the sign and the half gives the source. Column 20 gives i = 3: odd, so
    // negative, and 3 / 2 = 1, the P source.
    if (columna >= 17 && columna <= 22) {
        const int i = columna - 17;
        return (i % 2 == 0 ? QStringLiteral("Ajuste Positivo (+) ") : QStringLiteral("Ajuste Negativo (-) ")) +
               fuentes[i / 2];
    }
    if (columna >= 23 && columna <= 26) return grupo(QStringLiteral("Saldo Final del Mes "), 23);
    return QString();
}

// ---------------------------------------------------------------- generar

void FrmQumImm::Generar()
{
    GenerarConEleccion(
        QStringLiteral("Seleccione el mes a reportar."), [this] { return ComprobarGenerar(); },
        [this] { GenerarIMMC(); });
}

// Both checks return an empty text when all is well. The month goes first and its rejection points
// at the period; the installation check marks the generate button instead.
bool FrmQumImm::ComprobarGenerar()
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    const QString mes = ComprobarMesIMMC(bd, Periodo());
    if (!mes.isEmpty()) {
        RechazarPeriodo(mes);
        return false;
    }
    const QString aviso = ComprobarInstalacionIMMC(bd, Periodo(), TipoManejoInformacion, cbo_->currentText());
    if (!aviso.isEmpty()) {
        MostrarAdvertencia(aviso);
        // The yellow stays until GenerarIMMC or Aceptar paints the button in its normal colour
        // again.
        FijarColorFondo(cmdGenerar_, kColorAmarillo);
        cmdGenerar_->setFocus();
        return false;
    }
    return true;
}

void FrmQumImm::GenerarIMMC()
{
    EjecutarOperacion([this] {
        // El progreso se cierra al salir, también si la generación se detiene.
        ProgresoEnCurso progreso(QStringLiteral("Generando..."), 3);
        AbrirBaseDatos();
        FijarColorFondo(cmdGenerar_, kColorCaraBoton);
        // Counted at this point because the choice of points has just marked them; the box then
        // feeds the save.
        txtCon_->setText(QString::number(ContarPuntosEstado()));
        progreso.Avanzar();
        ConsolidadoMensual c =
            GenerarConsolidadoMensual(ConexionActual(), Periodo(), NivelConsolidacion, TipoManejoInformacion);
        progreso.Avanzar();
        // The rows are handed over to the grids, so c must not be used for them afterwards.
        vfx_->AgregarFilas(std::move(c.suministros));
        vfxImp_->AgregarFilas(std::move(c.programas));
        // Without a level the run ends before the lots are added and before QuedarGenerada, so the
        // window is not marked as generated. The progress is closed first so that it is not open
        // behind the message.
        if (!c.nivelDefinido) {
            progreso.Cerrar();
            MostrarAdvertencia(QStringLiteral("El Sistema QUMA no tiene definido el nivel de consolidación."));
            return;
        }
        vfxInv_->AgregarFilas(std::move(c.lotes));
        progreso.Cerrar();
        // Filas includes the title row, so 1 means no data. The window still counts as generated,
        // and ComprobarAceptar is what refuses to save the empty result.
        if (vfx_->Filas() < 2) MostrarAdvertencia(QStringLiteral("No hay puntos de información (PI) reportados."));
        QuedarGenerada();
    });
}

// ---------------------------------------------------------------- guardar

void FrmQumImm::Aceptar()
{
    // Clears the marks of an earlier rejection before checking again.
    FijarColorFondo(cbo_, kColorBlanco);
    for (QPushButton* boton : {cmdGenerar_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    if (!ComprobarAceptar()) return;
    // Both conditions are needed: type 2 with month 11 is an ordinary save. The null pointer is
    // what tells Guardar that the year stays open.
    if (TipoManejoInformacion != 2 || Periodo() != 12) return Guardar(nullptr);
    // El Back Up del cierre toma su nombre con el guardado: si éste no sigue, no queda.
    ArchivosEnEspera respaldo;
    // respaldo lives in this method so that it outlasts both calls; Guardar only borrows it.
    if (CerrarGestion(respaldo)) Guardar(&respaldo);
}

bool FrmQumImm::ComprobarAceptar()
{
    const QString mes = cbo_->currentText();
    if (!ComprobarAceptarComun(QStringLiteral("Seleccione el mes a consolidar."),
                               QStringLiteral("No se puede guardar el (IMMC) de ") + mes +
                                   QStringLiteral(" sin generar esta información.")))
        return false;
    // Comes before the question, so the user is not asked to confirm a save that has no supplies.
    if (vfx_->Filas() < 2) {
        MostrarAdvertencia(QStringLiteral("No hay suministros consolidados."));
        return false;
    }
    if (!Preguntar(QStringLiteral("¿Desea guardar el (IMMC) de ") + mes + QStringLiteral("?"), QStringLiteral("Que"))) {
        EnfocarAceptar();
        return false;
    }
    return true;
}

// Diciembre en una instalación sólo de consolidación: tres confirmaciones y un Back Up
// que tiene que quedar escrito; si no, no se guarda nada.
bool FrmQumImm::CerrarGestion(ArchivosEnEspera& respaldo)
{
    const QString anio = QString::number(GestionActual);
    // Each refusal leaves before any backup is requested, so answering no at any of the three
    // questions has nothing to undo.
    if (!Preguntar(QStringLiteral("¿Desea guardar el (IMMC) de ") + cbo_->currentText() +
                       QStringLiteral(" y cerrar la gestión ") + anio + QStringLiteral("?"),
                   QStringLiteral("Exc")))
        return false;
    if (!Preguntar(QStringLiteral("¿Esta totalmente seguro de cerrar la gestión ") + anio + QStringLiteral("?"),
                   QStringLiteral("Exc")))
        return false;
    if (!Preguntar(QStringLiteral("Antes de cerrar la gestión ") + anio +
                       QStringLiteral(" es necesario que guarde un Back Up del Sistema QUMA.\n"
                                      "¿Desea guardar un Back Up del Sistema QUMA?"),
                   QStringLiteral("Exc")))
        return false;
    PedidoRespaldo pedido(ClaseRespaldo::AntesCerrarGestion);
    pedido.espera = &respaldo;
    // Empty until alEmpezar fires, so the window becomes busy when the backup starts and not
    // before. The callback holds a reference to it, so it must outlive GuardarRespaldo; leaving
    // the method ends the busy state.
    std::optional<VentanaOcupada> ocupada;
    pedido.alEmpezar = [this, &ocupada] { ocupada.emplace(this); };
    // Starts as failed: if the operation stops before the assignment, the year is not closed.
    ResultadoRespaldo resultado = ResultadoRespaldo::Fallido;
    EjecutarOperacion([&] { resultado = GuardarRespaldo(pedido); });
    return resultado == ResultadoRespaldo::Guardado;
}

void FrmQumImm::Guardar(ArchivosEnEspera* respaldoCierre)
{
    int id = 0;
    {
        // The inner block ends the busy state before the messages below are shown.
        VentanaOcupada ocupada(this);
        EjecutarOperacion([&] {
            AbrirBaseDatos();
            PedidoGuardadoIMMC pedido;
            pedido.mes = Periodo();
            pedido.nombreMes = cbo_->currentText();
            pedido.ventana = {NumeroCaja(txtReg_), NumeroCaja(txtRep_), NumeroCaja(txtCon_)};
            // The saved rows are those in the grids, so a change to their columns also changes
            // what reaches the save.
            pedido.filas.suministros = FilasDe(vfx_);
            pedido.filas.programas = FilasDe(vfxImp_);
            pedido.filas.lotes = FilasDe(vfxInv_);
            // Both fields come from the same pointer, so closing the year and having a backup
            // cannot disagree.
            pedido.cerrarGestion = respaldoCierre != nullptr;
            pedido.respaldo = respaldoCierre;
            id = GuardarConsolidadoMensual(ConexionActual(), pedido);
        });
    }
    // Zero means that no save was completed: the window is not marked as saved and keeps its
    // earlier immcId_.
    if (id == 0) return;
    immcId_ = id;
    QuedarGuardada();
    // El Back Up recién está en su lugar con el guardado confirmado.
    if (respaldoCierre)
        MostrarInformacion(QStringLiteral("El Back Up antes de cerrar gestión ") + QString::number(GestionActual) +
                           QStringLiteral(" se guardó correctamente."));
    MostrarInformacion(QStringLiteral("El (IMMC) de ") + cbo_->currentText() +
                       QStringLiteral(" se guardó correctamente."));
    cmdNuevo_->setFocus();
}

void FrmQumImm::AbrirGuardado()
{
    // Uses the id left by the last successful save together with the current combo and boxes. The
    // loader registered by FrmQumRep receives these values and opens the report.
    CargarImmGuardado(
        {immcId_, Periodo(), cbo_->currentText(), NumeroCaja(txtReg_), NumeroCaja(txtRep_), NumeroCaja(txtCon_)});
}
