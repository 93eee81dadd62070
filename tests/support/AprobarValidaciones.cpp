/*
 * Clicks CmdAprobar on one visible FrmOtrVal per timer tick and counts it, so approvals only
 * advance while an event loop runs.
 */
#include "support/AprobarValidaciones.h"

#include "points/widgets/FrmOtrVal.h"
#include "support/UsuarioSimulado.h"

#include <QPushButton>
#include <QTest>

AprobarValidaciones::AprobarValidaciones(ServiciosGuionados& servicios)
{
    QObject::connect(&reloj_, &QTimer::timeout, [this, &servicios] {
        for (FrmOtrVal* vista : VentanasDeClase<FrmOtrVal>()) {
            if (!vista->isVisible()) continue;
            ++aprobadas_;
            // Queued first, so the answer is ready if the click asks.
            servicios.Responder({true});
            QTest::mouseClick(vista->findChild<QPushButton*>("CmdAprobar"), Qt::LeftButton);
            return;
        }
    });
    reloj_.start(0);
}
