// Capturas de la ventana del inventario físico inicial: con tres lotes escritos de dos
// fuentes y guardada, con la lista de los inventarios debajo.

#include "Capturas.h"

#include "platform/widgets/SelectorFecha.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"
#include "warehouse/widgets/FrmAlmIni.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>

namespace {

struct LoteCaptura {
    const char* cantidad;
    int fuente;  // posición en la lista: 0 S, 1 P, 2 V
    const char* lote;
    QDate vencimiento;
    const char* costo;
};

// Elige en el combo de la fila como el usuario: al tomar el foco se llena su lista.
void ElegirEnFila(QWidget* ventana, const QString& nombre, int posicion)
{
    auto* combo = ventana->findChild<QComboBox*>(nombre);
    if (!combo || !combo->isEnabled()) return;
    combo->setFocus();
    Procesar();
    combo->setCurrentIndex(posicion);
}

void CapturarInventario(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    const int gestion = GestionActual;
    GestionActual = 2026;
    FijarAhora(QDateTime(QDate(2026, 2, 10), QTime(11, 40)));
    // Dos suministros nuevos, sin movimientos ni costo valorizado.
    ConexionActual().EjecutarGuion(
        "DELETE FROM TblSeleccion WHERE SelId IN (9101, 9102);"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, "
        "SelCla, SelAct) VALUES (9101, 1, 'M-9101', 'AMOXICILINA', 'CAPSULA', '500 MG', '0', 10, 0, 0, 0, 1), "
        "(9102, 1, 'M-9102', 'IBUPROFENO', 'TABLETA', '400 MG', '0', 10, 0, 0, 0, 1);");
    EtapaActual = 6;
    principal->AplicarPerfilMenu();
    auto* ventana = qobject_cast<FrmAlmIni*>(AbrirVentana(principal, "AlmIni"));
    if (ventana) {
        // Las listas de las filas se llenan al tomar el foco, y sólo la ventana activa lo da.
        QApplication::setActiveWindow(principal);
        Pulsar(ventana, "CmdNuevo");
        ventana->CargarSuministro(9101, QStringLiteral("M-9101"), QStringLiteral("AMOXICILINA, CAPSULA, 500 MG"));
        const LoteCaptura lotes[] = {
            {"1200", 0, "AMX-2291", {2028, 2, 1}, "0.45"},
            {"300", 1, "AMX-2304", {2027, 11, 1}, "0.52"},
            {"80", 0, "AMX-1980", {2026, 9, 1}, "0.40"},
        };
        for (int k = 1; k <= 3; ++k) {
            const LoteCaptura& lote = lotes[k - 1];
            const QString n = QString::number(k);
            if (auto* marca = ventana->findChild<QCheckBox*>("Chk" + n); marca && !marca->isChecked())
                marca->setChecked(true);
            Poner(ventana, ("TxtCa" + n).toLatin1().constData(), QString::fromLatin1(lote.cantidad));
            ElegirEnFila(ventana, "CboFi" + n, lote.fuente);
            ElegirEnFila(ventana, "CboPr" + n, 0);
            Poner(ventana, ("TxtLo" + n).toLatin1().constData(), QString::fromLatin1(lote.lote));
            ElegirEnFila(ventana, "CboGe" + n, 0);
            ElegirEnFila(ventana, "CboNa" + n, k == 2 ? 1 : 0);
            if (auto* vence = ventana->findChild<SelectorFecha*>("DtpVt" + n)) vence->FijarFecha(lote.vencimiento);
            Poner(ventana, ("TxtCo" + n).toLatin1().constData(), QString::fromLatin1(lote.costo));
        }
        capturas.Guardar(principal, "FrmAlmIni-preparada");

        Pulsar(ventana, "CmdAceptar");
        capturas.Guardar(principal, "FrmAlmIni-guardada");

        // Otro suministro, con la lista y su búsqueda a mano.
        Pulsar(ventana, "CmdNuevo");
        ventana->CargarSuministro(9102, QStringLiteral("M-9102"), QStringLiteral("IBUPROFENO, TABLETA, 400 MG"));
        Poner(ventana, "TxtCa1", QStringLiteral("500"));
        capturas.Guardar(principal, "FrmAlmIni-lista");
        Pulsar(ventana, "CmdCancelar");
        Pulsar(ventana, "CmdCancelar");
        Procesar();
    }
    FijarAhora({});
    GestionActual = gestion;
    principal->AplicarPerfilMenu();
}

const RegistroCaptura capturaInventario(86, "FrmAlmIni",
                                        [](const EntornoCaptura& e) { CapturarInventario(e.principal, e.capturas); });

}  // namespace
