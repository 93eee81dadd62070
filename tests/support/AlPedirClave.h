#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

// Atiende la próxima ventana de contraseña (FrmOtrLog) cuando se muestra, como lo haría el
// usuario (exec no vuelve hasta que se cierra): escribe cada contraseña en orden y acepta;
// si después de la última el diálogo sigue abierto, o no se da ninguna, lo cancela. Con
// "antes", lo corre con el diálogo ya abierto, antes de escribir. Lo hace con lo pendiente
// del ciclo de eventos del diálogo, sin temporizadores.
class AlPedirClave : public QObject {
public:
    explicit AlPedirClave(QStringList claves, std::function<void()> antes = {});
    // Una sola contraseña; vacía, cancela.
    explicit AlPedirClave(const QString& clave);
    ~AlPedirClave() override;
    bool Atendida() const { return atendida_; }
    QString Usuario() const { return usuario_; }  // el nombre que mostró el diálogo

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QStringList claves_;
    std::function<void()> antes_;
    QString usuario_;
    bool atendida_ = false;
};
