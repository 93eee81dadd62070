// Capturas de los monitores: los puntos de información y los suministros trazadores, cada
// uno al abrirse, eligiendo y generado.

#include "Capturas.h"

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"
#include "shell/FrmMdi.h"

#include <QComboBox>

namespace {

// Una geografía pequeña, reportes de cada clase y supervisiones con lotes de trazadores.
constexpr const char* kFilasCapturaMonitoreo =
    "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('01', 'CHUQUISACA', 'CH'), ('02', 'LA PAZ', 'LP');"
    "INSERT INTO TblProvincias (ProCod, DepCod, ProNom) VALUES ('011', '01', 'OROPEZA'), ('021', '02', 'OMASUYOS');"
    "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('010', '01', 'RED NORTE'), ('011', '01', 'RED SUR'), "
    "('020', '02', 'RED ESTE');"
    "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('0101', '011', 'SUCRE'), ('0102', '011', 'YOTALA'), "
    "('0201', '021', 'ACHACACHI');"
    "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip, EstCla) VALUES "
    "('0001', '0101', '010', 'HOSPITAL SANTA BÁRBARA', 'U', 'H', 0), "
    "('0002', '0101', '010', 'CENTRO LAJASTAMBO', 'U', 'C', 0), "
    "('0003', '0102', '010', 'PUESTO YOTALA', 'R', 'P', 0), ('0004', '0101', '011', 'CENTRO SUR', 'U', 'C', 0), "
    "('0005', '0201', '020', 'HOSPITAL ACHACACHI', 'R', 'H', 0);"
    "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepAct) VALUES "
    "(9901, 'ANA', 'PÉREZ', 'ROJAS', 1), (9902, 'LUIS', 'MAMANI', 'QUISPE', 1);"
    "INSERT INTO TblReportados (InsId, InsCod, RdoTip, RdoNro, RdoMes, RdoGes, RdoFch, RepId) VALUES "
    "(1, '0001', 1, 1, 'enero', 2026, '2026-02-05', 9901), (1, '0002', 0, 1, 'enero', 2026, '2026-02-06', 9902), "
    "(1, '0003', 1, 1, 'enero', 2026, '2026-02-07', 9901), (1, '0004', 1, 1, 'enero', 2026, '2026-02-07', 9902), "
    "(1, '0005', 1, 1, 'enero', 2026, '2026-02-08', 9901), (1, '0001', 1, 2, 'febrero', 2026, '2026-03-04', 9901), "
    "(1, '0002', 1, 2, 'febrero', 2026, '2026-03-05', 9902);"
    "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct, SelCla) VALUES "
    "(9001, 1, 'M-001', 'AMOXICILINA', 'CAPSULA', '500 mg', 1, 0), (9002, 1, 'M-002', 'PARACETAMOL', 'TABLETA', "
    "'500 mg', 1, 0);"
    "INSERT INTO TblSupervisiones (SupId, InsId, InsCod, SupNro, SupTri, SupGes, RepId) VALUES "
    "(901, 1, '0001', 1, 'primer trimestre', 2026, 901), (902, 1, '0002', 1, 'primer trimestre', 2026, 902), "
    "(903, 1, '0005', 1, 'primer trimestre', 2026, 901);"
    "INSERT INTO TblMonitorear (SupId, SumCod, LotNro, LotVto, LotCos, LotSdo, ConPro, ConMes) VALUES "
    "(901, 'M-001', 'L-100', '2027-03-31', '1.50', 120, 40, 35), (901, 'M-001', 'L-101', '2027-08-31', '1.60', 80, "
    "40, 35), (901, 'M-002', 'P-200', '2028-01-31', '0.25', 500, 150, 140), "
    "(902, 'M-001', 'L-100', '2027-03-31', '1.50', 60, 20, 18), (902, 'M-002', 'P-201', '2027-12-31', '0.30', 300, "
    "90, 95), (903, 'M-001', 'L-300', '2027-10-31', '1.45', 200, 70, 60);"
    "INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (102, 'M-001'), (102, 'M-002');"
    "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) SELECT 'M-001', 'AMOXICILINA', 'CAPSULA', '500 mg' "
    "WHERE NOT EXISTS (SELECT 1 FROM TblMedicamentos WHERE MedCod = 'M-001');"
    "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) SELECT 'M-002', 'PARACETAMOL', 'TABLETA', '500 mg' "
    "WHERE NOT EXISTS (SELECT 1 FROM TblMedicamentos WHERE MedCod = 'M-002');"
    "INSERT INTO TblInstituciones (InsId, InsNom, InsSgs) SELECT 1, 'Establecimiento de Salud', 'ES' "
    "WHERE NOT EXISTS (SELECT 1 FROM TblInstituciones WHERE InsId = 1);"
    "INSERT INTO TblInstituciones (InsId, InsNom, InsSgs) SELECT 2, 'Coordinación de Red Urbana', 'CRU' "
    "WHERE NOT EXISTS (SELECT 1 FROM TblInstituciones WHERE InsId = 2);";

// A negative position counts from the end of the list, which allows the last entry to be chosen
// without knowing how many there are. A combo that the window does not have is passed over
// silently.
void ElegirCaptura(QWidget* ventana, const char* combo, int posicion)
{
    if (auto* lista = ventana->findChild<QComboBox*>(QString::fromLatin1(combo))) {
        lista->setFocus();
        // With four entries, -1 becomes 4 - 1 = 3, the last. With an empty list it stays at -1,
        // which in Qt means no selection.
        lista->setCurrentIndex(posicion < 0 ? lista->count() + posicion : posicion);
    }
}

// Both monitors follow the same path and differ in the window code, the image prefix, the period
// combo and the position in CboMon. The prefix yields three images, for example FrmMonPun-inicial,
// FrmMonPun-eligiendo and FrmMonPun-generado.
void CapturarMonitor(const EntornoCaptura& e, const char* codigo, const char* nombre, const char* periodo,
                     int posicionMon)
{
    QWidget* monitor = AbrirEnEtapa(e.principal, 10, QString::fromLatin1(codigo));
    // Leaving here skips only this monitor; the caller goes on with the next one and still
    // restores the consolidation level.
    if (!monitor) return;
    const QString base = QString::fromLatin1(nombre);
    e.capturas.Guardar(e.principal, base + "-inicial");
    // CmdNuevo goes before the choices, so they are made on a record already started.
    Pulsar(monitor, "CmdNuevo");
    ElegirCaptura(monitor, "CboIns", 0);
    ElegirCaptura(monitor, "CboMon", posicionMon);
    ElegirCaptura(monitor, "CboDep", 0);
    // The period is the last entry of its list, whatever its length: a month in one monitor and a
    // quarter in the other.
    ElegirCaptura(monitor, periodo, -1);
    // The image is taken with everything chosen and before generating, so it differs from the next
    // one only by the result.
    e.capturas.Guardar(e.principal, base + "-eligiendo");
    Pulsar(monitor, "CmdGenerar");
    e.capturas.Guardar(e.principal, base + "-generado");
    Cerrar(e.principal, monitor);
}

void CapturarMonitoreo(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    // The rows are written once for both monitors. The five establishments report in January but
    // only 0001 and 0002 in February, so the months differ. Lot L-100 appears in supervisions 901
    // and 902, with balances of 120 and 60, so one lot is spread over two establishments.
    EscribirGuionMuestra(kFilasCapturaMonitoreo);
    // The level is a value shared with the rest of the program, so it is kept here and put back at
    // the end; otherwise the captures that run later would inherit the 6.
    const int nivel = NivelConsolidacion;
    NivelConsolidacion = 6;
    // Position 2 is the third entry of CboMon, and the period is a month.
    CapturarMonitor(e, "MonPun", "FrmMonPun", "CboMes", 2);
    // Here position 6 is the seventh entry, and the period is a quarter. Inserting or reordering
    // entries in CboMon changes what these two numbers choose.
    CapturarMonitor(e, "MonSum", "FrmMonSum", "CboTri", 6);
    NivelConsolidacion = nivel;
}

// The function already takes the whole environment, so it is passed directly, without a lambda.
const RegistroCaptura capturaMonitoreo(95, "Monitoreo", CapturarMonitoreo);

// El monitor de supervisiones sobre las supervisiones de arriba: errores de cada banda y
// las respuestas de logística de un establecimiento, con su supervisor.
constexpr const char* kFilasCapturaSupervision =
    "INSERT OR IGNORE INTO TblRespuestas (RtaId, RtaTip, RtaOpc) VALUES (1001, 1, 'Tecleada'), (9141, 4, 'SÍ'), "
    "(9142, 4, 'NO');"
    "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaNom, PtaTip, RtaTip, PtaOrd, InsId) VALUES "
    "(9101, 'M-001', 'AMOXICILINA 500 mg CAPSULA', 1, 3, 9001, 1), (9102, 'M-002', 'PARACETAMOL 500 mg TABLETA', 1, "
    "3, 9002, 1), (9103, 'L-01', '¿Las tarjetas de control de existencias están al día?', 1, 4, 9003, 1), "
    "(9104, 'L-02', 'Días sin existencias de algún trazador en el trimestre', 1, 1, 9004, 1);"
    "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES (901, 'M-001', 1001, '4.50'), "
    "(901, 'M-002', 1001, '0.00'), (902, 'M-001', 1001, '-35.20'), (902, 'M-002', 1001, '00'), "
    "(903, 'M-001', 1001, '62.75'), (903, 'M-002', 1001, '12.00'), (901, 'L-01', 9141, '0'), "
    "(901, 'L-02', 1001, '3');"
    "INSERT OR IGNORE INTO TblProfesiones (PrfId, PrfNom) VALUES (901, 'BIOQUÍMICA');"
    "INSERT OR IGNORE INTO TblCargos (CarId, CarNom) VALUES (901, 'RESPONSABLE DE FARMACIA');"
    "INSERT OR IGNORE INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, PrfId, CarId, RepCel, "
    "RepAct) VALUES (901, 'ANA', 'PÉREZ', 'ROJAS', '4455667', '01', 901, 901, '71234567', 1);";

// This capture adds only questions, answers and people; supervisions 901 to 903 and their
// establishments come from the script of CapturarMonitoreo, which must have run before on the same
// database.
void CapturarMonitoreoSupervision(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    // M-001 gets errors of 4.50, -35.20 and 62.75 in the three supervisions, so both signs and
    // several sizes appear. A listed answer is told by its RtaId, as 9141 for L-01, while a typed
    // one uses 1001 and keeps its value in RtaSup, as the 3 of L-02. Rows inserted with OR IGNORE
    // give way to those that already hold the key, such as a representative 901 left by another
    // capture.
    EscribirGuionMuestra(kFilasCapturaSupervision);
    const int nivel = NivelConsolidacion;
    // The same level as in the other monitors, set before opening the window and restored on
    // leaving.
    NivelConsolidacion = 6;
    if (QWidget* monitor = AbrirEnEtapa(e.principal, 10, QStringLiteral("MonSup"))) {
        e.capturas.Guardar(e.principal, "FrmMonSup-inicial");
        Pulsar(monitor, "CmdNuevo");
        // The first pass chooses only the institution, the first monitor and the last quarter,
        // without any place.
        ElegirCaptura(monitor, "CboIns", 0);
        ElegirCaptura(monitor, "CboMon", 0);
        ElegirCaptura(monitor, "CboTri", -1);
        Pulsar(monitor, "CmdGenerar");
        e.capturas.Guardar(e.principal, "FrmMonSup-error");
        // The second pass goes on in the same window without CmdNuevo, so the institution and the
        // quarter chosen before are not set again.
        ElegirCaptura(monitor, "CboMon", 1);
        // The places go from the widest to the narrowest, and the establishment is left for the
        // end because its position is counted on the list as it stands after these three.
        for (const char* lugar : {"CboDep", "CboCoo", "CboMun"}) ElegirCaptura(monitor, lugar, 0);
        // In the sample, SUCRE within RED NORTE has CENTRO LAJASTAMBO and HOSPITAL SANTA BÁRBARA,
        // so -1 gives index 1, the hospital. It has to be this one: its supervision, 901, is the
        // only one with answers to L-01 and L-02.
        ElegirCaptura(monitor, "CboEst", -1);  // el hospital 0001, el último por nombre
        Pulsar(monitor, "CmdGenerar");
        e.capturas.Guardar(e.principal, "FrmMonSup-unidad");
        Cerrar(e.principal, monitor);
    }
    // The level is restored outside the if, so it returns to its value even when the monitor did
    // not open.
    NivelConsolidacion = nivel;
}

// It builds on the rows of the "Monitoreo" capture registered above, so the two must keep that
// order.
const RegistroCaptura capturaMonitoreoSupervision(96, "MonitoreoSupervision", CapturarMonitoreoSupervision);

}  // namespace
