// Capturas de la programación: una programación por consumo histórico generada, con
// incrementos, guardada, y la gráfica del consumo de un suministro; una solicitud de
// cotización con el análisis de un suministro, su gráfica y guardada; las listas de las
// guardadas y sus reportes.

#include "Capturas.h"

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/widgets/Combos.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// The event lives on the stack because sendEvent delivers it before returning and takes no
// ownership. It carries a key code but no text, so it suits controls that react to the key itself,
// such as Return, Escape or O on the grid, and not typing into a field. Pending events are
// processed before returning, so the next step finds the result of the key.
void TeclaProgramacion(QWidget* control, int tecla)
{
    QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(control, &evento);
    Procesar();
}

// The combo is found by its object name and must exist in the window. findText compares the whole
// text, case included, and yields -1 when no entry matches, and that -1 is what ElegirEnCombo then
// receives.
void ElegirProgramacion(QWidget* ventana, const char* combo, const QString& texto)
{
    auto* c = ventana->findChild<QComboBox*>(QLatin1String(combo));
    ElegirEnCombo(c, c->findText(texto));
}

// Los suministros 9701 a 9706 con los pedidos de un punto nuevo en las cuatro últimas
// gestiones de consumo: dos de la gestión anterior y los cuatro trimestres de la última.
void PrepararProgramacion(int anio)
{
    BaseDatos& bd = ConexionActual();
    // Nothing stays in the database unless Confirmar is reached at the end. PrepararCotizacion
    // calls this method with its own transaction already open, so the two nest there.
    Transaccion muestra(bd);
    bd.Ejecutar(
        "INSERT INTO TblPuntos (PunId, PunCod, PunNom, PunCla, PunSts, PunAct) "
        "VALUES (9701, 'P9701', 'SAN ROQUE', 'C.S.', 1, 1)");
    const char* nombres[] = {"AMOXICILINA",  "PARACETAMOL", "GASA ESTERIL", "SALES DE REHIDRATACION ORAL",
                             "COTRIMOXAZOL", "ZINC"};
    const char* formas[] = {"CAPSULA", "TABLETA", "SOBRE", "SOBRE", "SUSPENSION", "TABLETA"};
    const char* concentraciones[] = {"500 mg", "500 mg", "10 cm x 10 cm", "27.9 g", "200 mg + 40 mg/5 mL", "20 mg"};
    // The same number serves as SelId and IfvId, which gives each supply its own IFV header with a
    // single lot. The lot cost is built as text from i: i = 0 gives 1.00, i = 1 gives 2.25, i = 3
    // gives 4.75 and i = 4 gives 5.00, because the cents wrap at 100 and are padded to two digits.
    for (int i = 0; i < 6; ++i) {
        const int sel = 9701 + i;
        bd.Ejecutar(
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelCla, SelAct) "
            "VALUES (?, 1, ?, ?, ?, ?, '0', 0, 1)",
            {sel, QStringLiteral("P%1").arg(sel), nombres[i], formas[i], concentraciones[i]});
        bd.Ejecutar("INSERT INTO TblIFVs (IfvId, PunId, IfvNro, IfvMes, IfvGes) VALUES (?, 9701, 1, 'enero', ?)",
                    {sel, anio});
        bd.Ejecutar("INSERT INTO TblIFV (IfvId, SelId, LotNro, LotVto, LotCos) VALUES (?, ?, 'L1', '2027-06-30', ?)",
                    {sel, sel, QStringLiteral("%1.%2").arg(i + 1).arg(25 * i % 100, 2, 10, QLatin1Char('0'))});
    }
    // Incremented before use, so the keys run from 9701 to 9706: 9701 and 9702 for quarters 3 and
    // 4 of the previous year, 9703 to 9706 for the four quarters of anio.
    int clave = 9700;
    for (int gestion : {anio - 1, anio}) {
        for (int trimestre = gestion == anio ? 1 : 3; trimestre <= 4; ++trimestre) {
            ++clave;
            bd.Ejecutar("INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTGes) VALUES (?, 9701, ?, ?)",
                        {clave, trimestre, gestion});
            for (int i = 0; i < 6; ++i) {
                if (i == 5) continue;  // el zinc no se consumió
                // The monthly figures start from 12, 24, 36, 48 or 60 and add a small remainder
                // that depends on the key, so they vary but repeat on every run. For key 9701 and
                // i = 0 they are 12 + 2, 12 + 2 and 12 + 8, that is 14, 14 and 20. The fourth
                // supply gets 0 in the third month of quarter 2.
                const int base = (i + 1) * 12;
                bd.Ejecutar(
                    "INSERT INTO TblCPT (CPTId, SelId, CPTCS1, CPTCS2, CPTCS3, CPTCP1, CPTCP2, CPTCP3, CPTCV1, "
                    "CPTCV2, CPTCV3) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0)",
                    {clave, 9701 + i, base + (clave * 7 + i) % 9, base + (clave * 5 + i) % 13,
                     i == 3 && trimestre == 2 ? 0 : base + (clave * 3 + i) % 11});
            }
        }
    }
    muestra.Confirmar();
}

void CapturarProgramacion(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    // The sample data and the choice in CboAno both use this year, so the generated programming
    // finds the consumption just inserted.
    const int anio = ConexionActual().Valor("SELECT max(GesNro) FROM TblGestion").toInt();
    PrepararProgramacion(anio);
    QWidget* ventana = AbrirEnEtapa(e.principal, 11, "ProCon");
    if (!ventana) return;
    Pulsar(ventana, "CmdNuevo");
    // The first source is taken by position, whatever its name. The point below is chosen as
    // PunCla and PunNom joined by a space, so its text must follow the inserted row.
    ElegirProgramacion(ventana, "CboFin", ventana->findChild<QComboBox*>("CboFin")->itemText(0));
    ElegirProgramacion(ventana, "CboPun", QStringLiteral("C.S. SAN ROQUE"));
    ElegirProgramacion(ventana, "CboAno", QString::number(anio));
    ElegirProgramacion(ventana, "CboPer", QStringLiteral("julio - junio"));
    e.capturas.Guardar(e.principal, "FrmProCon-filtros");
    Pulsar(ventana, "CmdGenerar");
    auto* grilla = ventana->findChild<Grilla*>("VfxCon");
    auto* incremento = ventana->findChild<QComboBox*>("CboInc");
    // Incrementos de 10 % y 25 % en las dos primeras filas, con una observación.
    for (int fila : {1, 2}) {
        grilla->setFocus();
        grilla->FijarFila(fila);
        TeclaProgramacion(grilla, Qt::Key_Return);
        // Going by the percentages above, the index is the percentage plus one: 11 for 10 % and 26
        // for 25 %. A change in the entries of CboInc would shift both.
        incremento->setCurrentIndex(fila == 1 ? 11 : 26);
        TeclaProgramacion(incremento, Qt::Key_Return);
    }
    grilla->FijarFila(1);
    TeclaProgramacion(grilla, Qt::Key_O);
    if (auto* observacion = ventana->findChild<QWidget*>("TxtObs")) {
        Teclear(observacion, QStringLiteral("ENTREGA TRIMESTRAL"));
        TeclaProgramacion(observacion, Qt::Key_Return);
    }
    // Row 3 is opened just to capture the increment being chosen. It gets Escape instead of
    // Return, and the generated grid is captured after that.
    grilla->FijarFila(3);
    TeclaProgramacion(grilla, Qt::Key_Return);
    e.capturas.Guardar(e.principal, "FrmProCon-incremento");
    TeclaProgramacion(incremento, Qt::Key_Escape);
    e.capturas.Guardar(e.principal, "FrmProCon-generada");
    // The first function opens the chart by emitting the double-click signal on row 1, without a
    // mouse event, and the second receives the open dialog and closes it with its own button.
    e.capturas.GuardarDialogo(
        "FrmOtrGra",
        [grilla] {
            grilla->FijarFila(1);
            emit grilla->cellDoubleClicked(1, 2);
        },
        [](QWidget* grafica) { grafica->findChild<QPushButton*>("CmdCancelar")->click(); });
    Pulsar(ventana, "CmdAceptar");
    e.capturas.Guardar(e.principal, "FrmProCon-guardada");
    Pulsar(ventana, "CmdCancelar");
    Cerrar(e.principal, ventana);
}

// The object registers the capture when it is constructed, during static initialization. The
// numbers 300, 301 and 302 follow the dependency between the three: the last one reads what the
// first two saved.
const RegistroCaptura capturaProgramacion(300, "Programacion", CapturarProgramacion);

// Los pedidos de la programación con su CPM y un informe mensual del punto con saldo.
void PrepararCotizacion(int anio)
{
    BaseDatos& bd = ConexionActual();
    Transaccion muestra(bd);
    // Lets this capture run alone or after the programming one: the shared rows are created when
    // point 9701 is missing, and are not inserted twice when it is there.
    if (bd.Valor("SELECT count(*) FROM TblPuntos WHERE PunId = 9701").toInt() == 0) PrepararProgramacion(anio);
    // Adding 2 before the integer division by 3 rounds the average up: 14 + 14 + 20 = 48 gives 50
    // / 3 = 16, while a sum of 49 would give 51 / 3 = 17.
    bd.Ejecutar("UPDATE TblCPT SET CPTCPMS = (CPTCS1 + CPTCS2 + CPTCS3 + 2) / 3 WHERE SelId BETWEEN 9701 AND 9706");
    bd.Ejecutar("INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes) VALUES (9701, 9701, 1, 'enero', ?)",
                {anio});
    // The balances are 40, 95, 150, 160, 215 and 270 in IMMSMS, plus a fixed 5 in IMMSMV.
    for (int i = 0; i < 6; ++i)
        bd.Ejecutar(
            "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, IMMCMV, "
            "IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) VALUES (9701, ?, ?, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0)",
            {9701 + i, (i + 1) * 40 + 15 * (i % 3)});
    muestra.Confirmar();
}

void CapturarCotizacion(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    const int anio = ConexionActual().Valor("SELECT max(GesNro) FROM TblGestion").toInt();
    PrepararCotizacion(anio);
    QWidget* ventana = AbrirEnEtapa(e.principal, 6, "AdqCot");
    if (!ventana) return;
    Pulsar(ventana, "CmdNuevo");
    ElegirProgramacion(ventana, "CboFin", ventana->findChild<QComboBox*>("CboFin")->itemText(0));
    ElegirProgramacion(ventana, "CboPun", QStringLiteral("C.S. SAN ROQUE"));
    ElegirProgramacion(ventana, "CboTip", QStringLiteral("Trimestral"));
    ElegirProgramacion(ventana, "CboSum", QStringLiteral("Lista (CPT)"));
    Pulsar(ventana, "CmdGenerar");
    auto* grilla = ventana->findChild<Grilla*>("VfxCot");
    // Cantidades en las dos primeras filas; la tercera queda en análisis.
    for (int fila : {1, 2, 3}) {
        grilla->setFocus();
        grilla->FijarFila(fila);
        TeclaProgramacion(grilla, Qt::Key_Return);
        // Rows 1 and 2 go on to receive 150 and 300 and are added. Row 3 stops here with its
        // analysis open, and its 240 is typed after the loop, so that both the analysis and the
        // chart are captured before CmdAgregar.
        if (fila == 3) break;
        auto* cantidad = ventana->findChild<QWidget*>("TxtCan");
        Teclear(cantidad, QString::number(fila * 150));
        TeclaProgramacion(cantidad, Qt::Key_Return);
        Pulsar(ventana, "CmdAgregar");
    }
    Teclear(ventana->findChild<QWidget*>("TxtCan"), QStringLiteral("240"));
    e.capturas.Guardar(e.principal, "FrmAdqCot-analisis");
    auto* panel = ventana->findChild<Grilla*>("VfxDat");
    e.capturas.GuardarDialogo(
        "FrmAdqCot-grafica", [panel] { emit panel->cellDoubleClicked(1, 1); },
        [](QWidget* grafica) { grafica->findChild<QPushButton*>("CmdCancelar")->click(); });
    Pulsar(ventana, "CmdAgregar");
    Pulsar(ventana, "CmdAceptar");
    e.capturas.Guardar(e.principal, "FrmAdqCot-guardada");
    // Guardada, "&Cancelar" la cerraría: la cierra la ventana principal.
    Cerrar(e.principal, ventana);
}

const RegistroCaptura capturaCotizacion(301, "Cotizacion", CapturarCotizacion);

// Abre la ventana de reportes, captura su lista de "&Nuevo" y elige en ella la primera fila.
void CapturarReporteGuardado(const EntornoCaptura& e, int etapa, const QString& codigo, const QString& lista)
{
    QWidget* ventana = AbrirEnEtapa(e.principal, etapa, codigo);
    if (!ventana) return;
    // Choosing the row with Return is what ends the dialog, so no button is pressed here. Row 0 is
    // the header, hence row 1.
    e.capturas.GuardarDialogo(
        lista, [ventana] { Pulsar(ventana, "CmdNuevo"); },
        [](QWidget* dialogo) {
            auto* grilla = dialogo->findChild<Grilla*>("VfxLis");
            grilla->setFocus();
            grilla->FijarFila(1);
            TeclaProgramacion(grilla, Qt::Key_Return);
        });
    // The capture name is built from the first three letters of the code: ProRepCon gives
    // FrmProRep and AdqRepCot gives FrmAdqRep.
    e.capturas.Guardar(e.principal, "Frm" + codigo.left(3) + "Rep");
    // No Cerrar follows, unlike in the two captures above: leaving the window rests on these two
    // presses.
    Pulsar(ventana, "CmdCancelar");
    Pulsar(ventana, "CmdCancelar");
}

// Las guardadas por las dos capturas de arriba, con una búsqueda entre sus líneas.
void CapturarReportesProgramacion(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    // With nothing saved the list would have no first row to choose, so the whole capture is
    // skipped.
    if (ConexionActual().Valor("SELECT count(*) FROM TblProgramaciones").toInt() == 0) return;
    CapturarReporteGuardado(e, 11, QStringLiteral("ProRepCon"), QStringLiteral("FrmOtrLisPgs"));
    CapturarReporteGuardado(e, 6, QStringLiteral("AdqRepCot"), QStringLiteral("FrmOtrLisAdq"));
}

const RegistroCaptura capturaReportesProgramacion(302, "ReportesProgramacion", CapturarReportesProgramacion);

}  // namespace
