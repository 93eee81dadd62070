// Capturas del pedido trimestral (CPT) de un punto de información.

#include "Capturas.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ReceptorPunto.h"
#include "shared/ReceptorRepresentante.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"

#include <QComboBox>

namespace {

// Un punto con sus IMM de abril a junio: el pedido generado, con los colores de sus meses
// de existencia, y guardado.
void CapturarPedidoTrimestral(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    // The point, the representative and the supplies share the 95xx range, which makes these rows
    // easy to tell from others. Points and supplies are separate tables, so 9501 can repeat.
    bd.EjecutarGuion(
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, PunSts, "
        "PunAct) VALUES (9501, 0, '800411', 'CIUDAD SATELITE', '3', '1.5', 'C.S.', 'Primer Nivel', "
        "'Establecimiento de Salud', 'Registro Manual', 0, 1);"
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES "
        "(9501, 'MARIA', 'QUISPE', 'MAMANI', 1, 1);"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelAct) VALUES "
        "(9501, 1, 'M9501', 'AMOXICILINA', 'CAPSULA', '500 MG', '0', 1), "
        "(9502, 1, 'M9502', 'CEFALEXINA', 'CAPSULA', '500 MG', '0', 1), "
        "(9503, 1, 'M9503', 'IBUPROFENO', 'TABLETA', '400 MG', '0', 1), "
        "(9504, 1, 'M9504', 'METRONIDAZOL', 'TABLETA', '500 MG', '0', 1), "
        "(9505, 1, 'M9505', 'SALES DE REHIDRATACION ORAL', 'SOBRE', '27.9 G', '0', 1), "
        "(9506, 2, 'I9506', 'JERINGA DESCARTABLE', 'CON AGUJA 21G', '5 ML', '0', 1);");
    // Saldo inicial y consumo de S y P por suministro, en los tres meses.
    struct Linea {
        int selId;
        int inicialS, consumoS, inicialP, consumoP;
    };
    // Each supply is a different case: 9501 uses both S and P, 9502 only S, 9504 only P, 9505 has
    // stock but no consumption, and 9506 has nothing at all.
    const Linea lineas[] = {{9501, 400, 60, 120, 20}, {9502, 95, 25, 0, 0}, {9503, 200, 15, 50, 5},
                            {9504, 0, 0, 40, 10},     {9505, 90, 0, 0, 0},  {9506, 0, 0, 0, 0}};
    for (int mes : {4, 5, 6}) {
        // April, May and June give ids 9504, 9505 and 9506.
        const int immId = 9500 + mes;
        bd.Ejecutar(
            "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId) "
            "VALUES (?, 9501, ?, 'mes', ?, 3, 3, 2, 'Registro Manual', 9501)",
            {immId, mes, GestionActual});
        // Each month opens with what the earlier ones left: 9501 starts April with 400 in S, May
        // with 340 and June with 280. Supply 9503 has its May consumption in S written as 0, yet
        // its opening balances still go down by 15 a month: 200, 185 and 170.
        for (const Linea& l : lineas)
            bd.Ejecutar(
                "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, "
                "IMMCMP, IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
                "VALUES (?, ?, ?, ?, 0, 0, 0, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0)",
                {immId, l.selId, l.inicialS - (mes - 4) * l.consumoS, l.inicialP - (mes - 4) * l.consumoP,
                 mes == 5 && l.selId == 9503 ? 0 : l.consumoS, l.consumoP});
    }
    // Kept so that it can be restored after the window is closed.
    const int nivel = NivelConsolidacion;
    NivelConsolidacion = 1;
    EtapaActual = 11;
    principal->AplicarPerfilMenu();
    QWidget* ventana = AbrirVentana(principal, "QumPunCpt");
    // Nothing can be pressed or pictured without the window.
    if (!ventana) return;
    capturas.Guardar(principal, "FrmQumPunCpt-inicial");
    Pulsar(ventana, "CmdNuevo");
    // Lo que entregan la lista de puntos y la de representantes.
    if (ReceptorPunto* punto = ReceptoresPunto::Buscar(QStringLiteral("QumPunCpt")))
        punto->CargarPuntoCpt(9501, QStringLiteral("C.S. CIUDAD SATELITE (800411)"), QStringLiteral("3"),
                              QStringLiteral("1.5"));
    // Receivers are found by the window's key, and the data goes in directly, without opening the
    // lists. If none is registered under that key, the step is skipped.
    if (ReceptorRepresentante* representante = ReceptoresRepresentante::Buscar(QStringLiteral("QumPunCpt")))
        representante->CargarRepresentante(9501, QStringLiteral("MARIA QUISPE MAMANI, 4567891 LP"), 1);
    // Index 1 is the second entry, the quarter of the April to June IMMs inserted above. It must
    // be chosen before generating.
    if (auto* trimestre = ventana->findChild<QComboBox*>(QStringLiteral("CboTri"))) trimestre->setCurrentIndex(1);
    Pulsar(ventana, "CmdGenerar");
    capturas.Guardar(principal, "FrmQumPunCpt-generado");
    // Saving comes after the picture of the generated order, so both states are shown.
    Pulsar(ventana, "CmdAceptar");
    capturas.Guardar(principal, "FrmQumPunCpt-guardado");
    Cerrar(principal, ventana);
    NivelConsolidacion = nivel;
}

const RegistroCaptura capturaPedidoTrimestral(60, "PedidoTrimestral", [](const EntornoCaptura& e) {
    CapturarPedidoTrimestral(e.principal, e.capturas);
});

}  // namespace
