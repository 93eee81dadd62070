/*
 * Lets a test act inside a modal dialog: an application-wide filter catches its first Show and
 * queues the test's callback, which then runs in the dialog's own event loop. The helper must
 * outlive that queued call, because the call uses its members.
 */
#include "ApoyoFrmOtrSelPun.h"

#include "consolidation/widgets/FrmOtrSelPun.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

AlElegirPuntos::AlElegirPuntos(std::function<void(FrmOtrSelPun*)> usar) : usar_(std::move(usar))
{
    qApp->installEventFilter(this);
}

AlElegirPuntos::~AlElegirPuntos() { qApp->removeEventFilter(this); }

bool AlElegirPuntos::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* dialogo = qobject_cast<FrmOtrSelPun*>(objeto);
    if (!dialogo || evento->type() != QEvent::Show || atendida_) return false;
    atendida_ = true;
    // Queued so that the dialog finishes showing first. The QPointer turns null if the callback
    // destroys the dialog, which ends the closing loop.
    QMetaObject::invokeMethod(
        dialogo,
        [this, dialogo = QPointer<FrmOtrSelPun>(dialogo)] {
            QApplication::setActiveWindow(dialogo);
            if (usar_) usar_(dialogo);
            for (int vez = 0; vez < 2 && dialogo && dialogo->isVisible(); ++vez)
                PulsarEnDialogo(dialogo, "CmdCancelar");
        },
        Qt::QueuedConnection);
    // Returning false lets the dialog receive its Show event as usual.
    return false;
}

void PulsarEnDialogo(FrmOtrSelPun* dialogo, const char* boton)
{
    QTest::mouseClick(dialogo->findChild<QPushButton*>(boton), Qt::LeftButton);
}
