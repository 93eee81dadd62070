// Capturas del informe mensual de movimiento (IMM) manual de un punto de información.

#include "Capturas.h"

#include "points/widgets/FrmQumPunRegImm.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Un punto con su informe de mayo de tres suministros: la ventana con junio a medio
// registrar (una fila tomada para corregir) y después de guardar.
void CapturarRegistroImm(FrmMdi* principal, Capturas& capturas)
{
    // The database is opened first because the connection taken on the next line is used for the
    // inserts that follow.
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    bd.Ejecutar(
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, "
        "PunSts, PunAct) VALUES (901, 0, '20901', 'VILLA ADELA', '3', '1.5', 'C.S.', 'PRIMER NIVEL', "
        "'CENTRO DE SALUD', 'Registro Manual', 1, 1)");
    bd.Ejecutar(
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepSts, RepAct) "
        "VALUES (901, 'ROSA', 'QUISPE', 'MAMANI', '3344556', '02', 1, 1)");
    const char* const suministros[][4] = {{"9901", "AMOXICILINA", "CAPSULA", "500 mg"},
                                          {"9902", "PARACETAMOL", "TABLETA", "500 mg"},
                                          {"9903", "SALES DE REHIDRATACION ORAL", "SOBRE", "27.9 g"}};
    // The first text of each row serves twice: as a number it is SelId, and with an M in front it
    // is SelCod, so "9901" gives 9901 and M9901.
    for (const auto& s : suministros)
        bd.Ejecutar(
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, "
            "SelDis, SelCla, SelAct) VALUES (?, 1, ?, ?, ?, ?, '0', 10, 0, 0, 0, 1)",
            {QString::fromLatin1(s[0]).toInt(), QStringLiteral("M") + QString::fromLatin1(s[0]),
             QString::fromUtf8(s[1]), QString::fromUtf8(s[2]), QString::fromUtf8(s[3])});
    // Una clave libre en la cabecera y en las líneas: otras capturas dejan las suyas.
    const int idImm = bd.Valor(
                            "SELECT max(coalesce((SELECT max(IMMId) FROM TblIMMs), 0), coalesce((SELECT max(IMMId) "
                            "FROM TblIMM), 0)) + 1")
                          .toInt();
    // The header hangs from point and representative 901, inserted above. idImm is one more than
    // the highest key in either table, so it is 1 when both are empty.
    bd.Ejecutar(
        "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId) "
        "VALUES (?, 901, 5, 'mayo', ?, 1, 1, 1, 'Registro Manual', 901)",
        {idImm, GestionActual});
    // Each row holds SelId and then IMMSMS, IMMSMP and IMMSMV; the twelve remaining quantities go
    // in as 0. Supply 9901 thus gets 120, 40 and 0.
    const int lineas[][4] = {{9901, 120, 40, 0}, {9902, 300, 0, 25}, {9903, 80, 10, 0}};
    for (const auto& l : lineas)
        bd.Ejecutar(
            "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, "
            "IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
            "VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
            {idImm, l[0], l[1], l[2], l[3]});
    // The stage is set before the menu profile is applied and the window opened, so both steps run
    // with stage 9.
    EtapaActual = 9;
    principal->AplicarPerfilMenu();
    // The cast gives null both when no window comes back and when it is of another class; the
    // capture then ends without saving an image, though the rows stay inserted.
    auto* ventana = qobject_cast<FrmQumPunRegImm*>(AbrirVentana(principal, "QumPunRegImm"));
    if (!ventana) return;
    capturas.Guardar(principal, "FrmQumPunRegImm-inicial");
    Pulsar(ventana, "CmdNuevo");
    // The point and the representative are loaded by direct calls, with no selection window in
    // between. The ids must match the rows inserted above; the texts are passed already composed.
    ventana->CargarPunto(901, QStringLiteral("C.S. VILLA ADELA (20901)"), QStringLiteral("20901"));
    ventana->CargarRepresentante(901, QStringLiteral("ROSA QUISPE MAMANI, 3344556 LPZ"), 1);
    // Las tres filas de mayo se completan una tras otra: Enter en la grilla, las cantidades y Agregar.
    auto* grilla = ventana->findChild<QWidget*>(QStringLiteral("VfxImm"));
    // Qt gives keyboard focus only inside the active window, so the main window is activated
    // before the grid asks for focus.
    QApplication::setActiveWindow(principal);
    const char* const recibidos[] = {"50", "100", "20"};
    for (int i = 0; i < 3; ++i) {
        // Focus returns to the grid on each turn, because the previous one ended in the text boxes
        // and the button.
        grilla->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key before returning, so the event can live on the stack and the
        // grid has handled Enter by the time the quantities are written.
        QCoreApplication::sendEvent(grilla, &enter);
        Poner(ventana, "TxtRMS", QString::fromLatin1(recibidos[i]));
        Poner(ventana, "TxtCMS", QStringLiteral("35"));
        // The third row stops before CmdAgregar, with 20, 35 and 4 written, so the image shows a
        // row still being edited.
        if (i == 2) {
            Poner(ventana, "TxtCMP", QStringLiteral("4"));
            Procesar();
            capturas.Guardar(principal, "FrmQumPunRegImm-registrando");
        }
        Pulsar(ventana, "CmdAgregar");
    }
    Procesar();
    capturas.Guardar(principal, "FrmQumPunRegImm-completo");
    // Accepting comes after the "completo" image, which therefore shows the three rows before they
    // are saved.
    Pulsar(ventana, "CmdAceptar");
    Procesar();
    capturas.Guardar(principal, "FrmQumPunRegImm-guardado");
    Cerrar(principal, ventana);
}

// The lambda splits the environment into the two arguments the function takes. As a
// namespace-scope object, it is built at program start and needs no call here.
const RegistroCaptura capturaRegistroImm(90, "RegistroImm",
                                         [](const EntornoCaptura& e) { CapturarRegistroImm(e.principal, e.capturas); });

}  // namespace
