/*
 * Answers the password dialog from an application-wide event filter that acts on its first Show
 * event only. The filter queues the typing and returns, so the work runs inside the dialog's own
 * event loop.
 */
#include "support/AlPedirClave.h"

#include "shell/FrmOtrLog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

AlPedirClave::AlPedirClave(QStringList claves, std::function<void()> antes)
    : claves_(std::move(claves)),
      antes_(std::move(antes))
{
    qApp->installEventFilter(this);
}

AlPedirClave::AlPedirClave(const QString& clave) : AlPedirClave(clave.isEmpty() ? QStringList() : QStringList{clave}) {}

AlPedirClave::~AlPedirClave() { qApp->removeEventFilter(this); }

bool AlPedirClave::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* dialogo = qobject_cast<FrmOtrLog*>(objeto);
    if (!dialogo || evento->type() != QEvent::Show || atendida_) return false;
    atendida_ = true;
    // The dialog is the context object, so the queued call is dropped if the dialog is destroyed
    // first.
    QMetaObject::invokeMethod(
        dialogo,
        [this, dialogo = QPointer<FrmOtrLog>(dialogo)] {
            usuario_ = dialogo->findChild<QLineEdit*>("TxtUsu")->text();
            if (antes_) antes_();
            for (const QString& clave : claves_) {
                // An accepted password closes the dialog, and the remaining ones must then not be
                // typed.
                if (!dialogo || !dialogo->isVisible()) return;
                auto* caja = dialogo->findChild<QLineEdit*>("TxtCon");
                caja->clear();
                QTest::keyClicks(caja, clave);
                QTest::mouseClick(dialogo->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
            }
            if (dialogo && dialogo->isVisible())
                QTest::mouseClick(dialogo->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
        },
        Qt::QueuedConnection);
    // The event is only observed; the dialog still receives it.
    return false;
}
