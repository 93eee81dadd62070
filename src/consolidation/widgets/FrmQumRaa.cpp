/*
 * Consolidates one month of services for the chosen points and saves the result. GenerarRAAC keeps
 * the generated rows in filas_ and puts a display version in the grid; Guardar sends filas_ and
 * never reads the grid back. Both are filled and emptied together, so what is saved matches what
 * is on screen. A month without rows can still be saved, after a different question.
 */
#include "consolidation/widgets/FrmQumRaa.h"

#include "consolidation/ConsolidacionRAA.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Conteos.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const RegistroVentana registroFrmQumRaa({"QumRaa"}, [](const QString& codigo) { return new FrmQumRaa(codigo); });

// The three leading ids and the last cost column have zero width in kAnchosRaa, so they travel in
// the rows without being seen. The positions are the ones used by the check boxes and AyudaGrilla.
const QStringList kTitulosRaa = {"FinId",      "PrgId",     "PreId",       "F. / Reposición", "Código",
                                 "Prestación", "Nro de P.", "C./Unitario", "C./Total",        "C./Suministros"};
const QList<int> kAnchosRaa = {0, 0, 0, 2000, 900, 8330, 1000, 1000, 1500, 0};

}  // namespace

FrmQumRaa::FrmQumRaa(const QString& codigo)
    : VentanaConsolidacion(codigo, QStringLiteral("QUMA > RAA Consolidado (RAAC)"), "CboMes", QStringLiteral("Mes:"),
                           "VfxRaa", QStringLiteral("Generar información de prestaciones establecidas consolidado."))
{
    setObjectName(QStringLiteral("FrmQumRaa"));
    // Each box governs a single column; column 3, the replenishment source, has none.
    CrearCasillas({
        {"ChkCod", "Cod", {4}, 900, "COD"},
        {"ChkPre", "Pre", {5}, 6000, "PRE"},
        {"ChkNro", "Nro", {6}, 1020, "NPR"},
        {"ChkCos", "C./Uni", {7}, 1000, "UNI"},
        {"ChkTot", "C./Tot", {8}, 1900, "CTO"},
    });
    // Runs from this constructor because a virtual call from the base one would not reach the
    // overrides below.
    Reiniciar();
}

// ---------------------------------------------------------------- marco

void FrmQumRaa::CargarPeriodos(QComboBox* combo) { CargarComboMeses(combo); }

void FrmQumRaa::IniciarGrillas()
{
    IniciarGrilla(vfx_, 10, kTitulosRaa);
    AnchoColumnas(vfx_, 10, kAnchosRaa);
}

void FrmQumRaa::VaciarGrillas()
{
    VaciarGrilla(vfx_, false);
    // Without this, the rows of an earlier run would remain available to Guardar after the grid
    // was emptied.
    filas_.clear();
}

// Los registrados no cuentan el almacén: el almacén no reporta atenciones.
void FrmQumRaa::ContarPeriodo(int periodo)
{
    txtReg_->setText(QString::number(ContarPuntosActivos(false)));
    txtRep_->setText(QString::number(ContarRAAPuntos(periodo)));
}

QString FrmQumRaa::AyudaGrilla(int fila, int columna) const
{
    // Data rows show the code and name of the service; the title row goes on to the text for its
    // column.
    if (fila >= 1 && fila < vfx_->Filas()) return vfx_->Texto(fila, 4) + QStringLiteral(", ") + vfx_->Texto(fila, 5);
    switch (columna) {
    case 3: return QStringLiteral("Fuente de Reposición.");
    case 4: return QStringLiteral("Código prestación.");
    case 5: return QStringLiteral("Nombre prestación.");
    case 6: return QStringLiteral("Número de prestaciones.");
    case 7: return QStringLiteral("Costo unitario.");
    case 8: return QStringLiteral("Costo total.");
    default: return QString();
    }
}

// ---------------------------------------------------------------- generar

void FrmQumRaa::Generar()
{
    GenerarConEleccion(
        QStringLiteral("Seleccione el mes a reportar."), [this] { return ComprobarGenerar(); },
        [this] { GenerarRAAC(); });
}

// Only the month is checked here; an empty text means that it can be generated.
bool FrmQumRaa::ComprobarGenerar()
{
    AbrirBaseDatos();
    const QString mes = ComprobarMesRAAC(ConexionActual(), Periodo());
    if (mes.isEmpty()) return true;
    RechazarPeriodo(mes);
    return false;
}

void FrmQumRaa::GenerarRAAC()
{
    // Set as the last step of the operation, so it stays false if anything stops it midway and the
    // window is then not marked as generated.
    bool generado = false;
    EjecutarOperacion([&] {
        ProgresoEnCurso progreso(QStringLiteral("Generando..."), 2);
        AbrirBaseDatos();
        FijarColorFondo(cmdGenerar_, kColorCaraBoton);
        txtCon_->setText(QString::number(ContarPuntosEstado()));
        progreso.Avanzar();
        // filas_ has to be assigned first, since the grid rows are built from it.
        filas_ = GenerarConsolidadoRAA(ConexionActual(), Periodo());
        vfx_->AgregarFilas(FilasRaacMostradas(filas_));
        progreso.Cerrar();
        generado = true;
    });
    if (!generado) return;
    QuedarGenerada();
    // One row is just the titles. This is information and not a warning because Aceptar allows an
    // empty month to be saved.
    if (vfx_->Filas() < 2)
        MostrarInformacion(QStringLiteral("No hay prestaciones establecidas consolidadas el mes de ") +
                           cbo_->currentText() + QStringLiteral("."));
    EnfocarAceptar();
}

// ---------------------------------------------------------------- guardar

void FrmQumRaa::Aceptar()
{
    // Removes the colours left by an earlier rejection, so that only a new one shows.
    FijarColorFondo(cbo_, kColorBlanco);
    for (QPushButton* boton : {cmdGenerar_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    const QString mes = cbo_->currentText();
    if (!ComprobarAceptarComun(QStringLiteral("Seleccione el mes a consolidar."),
                               QStringLiteral("No se puede guardar el (RAAC) de ") + mes +
                                   QStringLiteral(" sin generar esta información.")))
        return;
    // The row count includes the titles: 2 rows mean one service and the plain question, while 1
    // row means none and the question that warns about it. ComprobarAceptarComun has already run,
    // so neither is asked when that check fails.
    const bool guardar = vfx_->Filas() > 1
                             ? Preguntar(QStringLiteral("¿Desea guardar el (RAAC) de ") + mes + QStringLiteral("?"),
                                         QStringLiteral("Que"))
                             : Preguntar(QStringLiteral("No hay prestaciones establecidas consolidadas el mes de ") +
                                             mes + QStringLiteral(".\n¿Desea guardar el (RAAC) de todas formas?"),
                                         QStringLiteral("Exc"));
    // Declining keeps the generated rows, and the focus goes back so the user can accept later.
    if (!guardar) {
        EnfocarAceptar();
        return;
    }
    Guardar();
}

void FrmQumRaa::Guardar()
{
    // Stays at zero unless GuardarConsolidadoRAA returns an id, which is how a stopped operation
    // is told apart below.
    int id = 0;
    {
        // Limited to this block so that the window is no longer busy when the result is announced.
        VentanaOcupada ocupada(this);
        EjecutarOperacion([&] {
            AbrirBaseDatos();
            PedidoGuardadoRAAC pedido;
            pedido.mes = Periodo();
            pedido.nombreMes = cbo_->currentText();
            // The three counts are read from the boxes, so the save records the numbers the user
            // had in view and does not count again.
            pedido.ventana = {NumeroCaja(txtReg_), NumeroCaja(txtRep_), NumeroCaja(txtCon_)};
            pedido.filas = filas_;
            id = GuardarConsolidadoRAA(ConexionActual(), pedido);
        });
    }
    // Nothing is announced and the window is not marked as saved; filas_ is untouched, so the save
    // can be tried again.
    if (id == 0) return;
    QuedarGuardada();
    MostrarInformacion(QStringLiteral("El (RAAC) de ") + cbo_->currentText() +
                       QStringLiteral(" se guardó correctamente."));
    cmdNuevo_->setFocus();
}
