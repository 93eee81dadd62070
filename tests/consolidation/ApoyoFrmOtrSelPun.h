#pragma once

#include <QObject>

#include <functional>

class FrmOtrSelPun;

// Atiende la próxima elección de puntos (FrmOtrSelPun) cuando se muestra, como lo haría el
// usuario (exec no vuelve hasta que se cierra): corre "usar" con el diálogo abierto y, si
// después sigue abierto, lo cierra con "&Cancelar" (dos veces si hizo falta reiniciar).
class AlElegirPuntos : public QObject {
public:
    explicit AlElegirPuntos(std::function<void(FrmOtrSelPun*)> usar);
    ~AlElegirPuntos() override;
    bool Atendida() const { return atendida_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<void(FrmOtrSelPun*)> usar_;
    bool atendida_ = false;
};

// Pulsa un botón del diálogo por su nombre.
void PulsarEnDialogo(FrmOtrSelPun* dialogo, const char* boton);
