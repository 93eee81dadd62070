/*
 * Replaces the factory of every menu code with one that builds a bare test window, and puts the
 * former factories and forms back on destruction. Each test window copies the global current code
 * when it is built, so that global must be set before a window is created.
 */
#include "VentanasPrueba.h"

#include "shared/ValoresVentanaPrincipal.h"
#include "shell/ArbolMenu.h"
#include "shell/Ingreso.h"

VentanaPrueba::VentanaPrueba() : codigo(VentanaActual)
{
    setObjectName(QStringLiteral("VentanaPrueba"));
    setFocusPolicy(Qt::StrongFocus);
}

VentanasDePrueba::VentanasDePrueba()
{
    QStringList codigos = {QStringLiteral("AyuMod"), QStringLiteral("AyuRep")};
    for (const EntradaMenu& entrada : ArbolMenu())
        if (*entrada.codigo) codigos << QString::fromLatin1(entrada.codigo);
    for (const QString& codigo : codigos) {
        const FormaVentana forma =
            codigo.startsWith(QLatin1String("Ayu")) ? FormaVentana::Independiente : FormaVentana::Hija;
        // Read before registering, since the registration below sets a new form for the same code.
        const FormaVentana formaAnterior = FormaDeVentana(codigo);
        anteriores_.insert(codigo, {RegistrarVentana(
                                        codigo, [](const QString&) { return new VentanaPrueba; }, forma),
                                    formaAnterior});
    }
}

VentanasDePrueba::~VentanasDePrueba()
{
    for (auto it = anteriores_.cbegin(); it != anteriores_.cend(); ++it)
        RegistrarVentana(it.key(), it->first, it->second);
}

void VentanasDePrueba::Quitar(const QString& codigo) { RegistrarVentana(codigo, {}); }
