/*
 * Passes each event to Qt inside EntregarConRed; the answer stays false if Qt's notify does not
 * finish.
 */
#include "shell/AplicacionQuma.h"

#include "shared/Errores.h"

AplicacionQuma::AplicacionQuma(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacionQuma::notify(QObject* receptor, QEvent* evento)
{
    bool atendido = false;
    EntregarConRed([&] { atendido = QApplication::notify(receptor, evento); });
    return atendido;
}
