// Capturas de la selección de prestaciones y programas.

#include "Capturas.h"

#include "platform/widgets/Grilla.h"
#include "selection/widgets/FrmOtrLisPre.h"
#include "selection/widgets/FrmOtrSelPre.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// La selección de prestaciones S (trabajando y aceptada), P (programa elegido en su menú)
// y de programas de salud.
void CapturarPrestaciones(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (901, 'CONSULTA EXTERNA', 'CE'), "
        "(902, 'LABORATORIO', 'LAB'), (903, 'ODONTOLOGIA', 'ODO');"
        "INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (901, 'AMBULATORIO', 'AMB'), (902, 'INTERNACION', 'INT');"
        "INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (901, 'Primer Nivel', 'I'), (902, 'Segundo Nivel', "
        "'II');"
        "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, NivCod) VALUES "
        "('C01', 1, 0, 'CONSULTA PRENATAL', '0', 901, 901, 901), ('C02', 1, 0, 'CONTROL POST PARTO', '0', 901, 901, "
        "901), "
        "('C03', 1, 0, 'CONSULTA DEL NIÑO MENOR DE 5 AÑOS', '0', 901, 901, 901), "
        "('L01', 1, 0, 'HEMOGRAMA COMPLETO', '0', 902, 901, 902), ('L02', 1, 0, 'GLUCEMIA', '0', 902, 901, 901), "
        "('O01', 1, 0, 'EXODONCIA SIMPLE', '0', 903, 901, 901), ('P01', 1, 0, 'PARTO VAGINAL', '0', 901, 902, 902), "
        "('T01', 2, 905, 'TRATAMIENTO ACORTADO ESTRICTAMENTE SUPERVISADO', '0', 901, 901, 901), "
        "('T02', 2, 905, 'BACILOSCOPIA DE ESPUTO', '0', 902, 901, 901);"
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES "
        "(905, 'PROGRAMA NACIONAL DE CONTROL DE TUBERCULOSIS', 'PNCT', 3, 1), "
        "(906, 'PROGRAMA NACIONAL DE MALARIA', 'PNM', 3, 0), (907, 'PROGRAMA AMPLIADO DE INMUNIZACION', 'PAI', 2, 0);"
        "INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES ('C01', 'A0110', 1, 0);");
    CargarVisibilidadPrestacionesP();
    principal->AplicarPerfilMenu();
    const auto agregar = [principal](QWidget* ventana, std::initializer_list<int> filas) {
        // Los diálogos de las capturas anteriores pudieron dejar sin ventana activa.
        QApplication::setActiveWindow(principal);
        auto* catalogo = ventana->findChild<Grilla*>("VfxPre");
        for (int fila : filas) {
            catalogo->FijarFila(fila);
            catalogo->setFocus();
            Procesar();
            ventana->findChild<QPushButton*>("CmdAgregar")->click();
        }
        ventana->findChild<Grilla*>("VfxSel")->setFocus();
        Procesar();
    };
    if (QWidget* ventana = AbrirVentana(principal, "SelPrePrs")) {
        Pulsar(ventana, "CmdNuevo");
        agregar(ventana, {1, 3});
        capturas.Guardar(principal, "FrmSelPre-SelPrePrs");
        Pulsar(ventana, "CmdAceptar");
        capturas.Guardar(principal, "FrmSelPre-SelPrePrs-aceptada");
        Cerrar(principal, ventana);
    }
    if (QWidget* ventana = AbrirVentana(principal, "SelPrePrp")) {
        // El menú de los programas espera al usuario: se elige el primero con el teclado.
        QTimer::singleShot(0, [] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                for (int tecla : {int(Qt::Key_Down), int(Qt::Key_Return)}) {
                    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier);
                    QApplication::sendEvent(menu, &pulsada);
                }
            }
        });
        Pulsar(ventana, "CmdNuevo");
        agregar(ventana, {2});
        capturas.Guardar(principal, "FrmSelPre-SelPrePrp");
        Cerrar(principal, ventana);
    }
    if (QWidget* ventana = AbrirVentana(principal, "SelPrg")) {
        Pulsar(ventana, "CmdNuevo");
        ventana->findChild<Grilla*>("VfxPre")->setFocus();
        Procesar();
        capturas.Guardar(principal, "FrmSelPre-SelPrg");
        Cerrar(principal, ventana);
    }
    // La selección modal de cada fuente y el selector de prestaciones del reporte RAA.
    for (int fuente : {1, 2}) {
        QApplication::setActiveWindow(principal);
        FuenteSeleccionada = fuente;
        ProgramaSeleccionado = fuente == 2 ? 905 : 0;
        FrmOtrSelPre modal;
        modal.show();
        Procesar();
        capturas.Guardar(&modal, fuente == 2 ? "FrmOtrSelPre-P" : "FrmOtrSelPre-S");
    }
    {
        VentanaActual = QStringLiteral("QumPunRegRaa");
        FuenteSeleccionada = 1;
        ProgramaSeleccionado = 0;
        FrmOtrLisPre selector;
        selector.show();
        Procesar();
        selector.findChild<Grilla*>(QStringLiteral("VfxLis"))->setFocus();
        Procesar();
        capturas.Guardar(&selector, "FrmOtrLisPre");
    }
}

const RegistroCaptura capturaPrestaciones(70, "Prestaciones", [](const EntornoCaptura& e) {
    CapturarPrestaciones(e.principal, e.capturas);
});

}  // namespace
