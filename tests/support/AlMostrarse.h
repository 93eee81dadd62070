#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

// Atiende el próximo diálogo de la clase T cuando se muestra, como lo haría el usuario
// (exec no vuelve hasta que se cierra): corre "usar" con el diálogo abierto y, si después
// sigue abierto, lo cierra con "&Cancelar".
template <class T>
class AlMostrarse : public QObject {
public:
    explicit AlMostrarse(std::function<void(T*)> usar) : usar_(std::move(usar)) { qApp->installEventFilter(this); }
    ~AlMostrarse() override { qApp->removeEventFilter(this); }
    bool Atendido() const { return atendido_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* dialogo = qobject_cast<T*>(objeto);
        if (!dialogo || evento->type() != QEvent::Show || atendido_) return false;
        atendido_ = true;
        QMetaObject::invokeMethod(
            dialogo,
            [this, dialogo = QPointer<T>(dialogo)] {
                QApplication::setActiveWindow(dialogo);
                usar_(dialogo);
                if (dialogo && dialogo->isVisible())
                    QTest::mouseClick(dialogo->template findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(T*)> usar_;
    bool atendido_ = false;
};
