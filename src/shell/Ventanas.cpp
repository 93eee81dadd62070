/*
 * Joins option codes with the factories that build their windows, and forwards calls to the main
 * window that inscribed itself. Static RegistroVentana objects fill the map before main;
 * CrearVentana later looks a code up and runs its factory, and the functions that show windows
 * build on it. Without a main window the forwarding functions do nothing or fall back to a simple
 * action of their own, such as closing the widget directly.
 */
#include "shell/Ventanas.h"

#include "shared/Errores.h"
#include "shared/ValoresVentanaPrincipal.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace {

struct Registro {
    FabricaVentana fabrica;
    FormaVentana forma = FormaVentana::Hija;
};

// Los registros estáticos corren antes de main y en cualquier orden: el mapa nace al
// primer uso.
QHash<QString, Registro>& Registros()
{
    static QHash<QString, Registro> registros;
    return registros;
}

// Not owned. The main window must inscribe nullptr when it goes, because the functions below call
// through this pointer whenever it is not null.
VentanaPrincipal* principalInscrita = nullptr;

QHash<QString, MenuEmergente>& Menus()
{
    static QHash<QString, MenuEmergente> menus;
    return menus;
}

}  // namespace

FabricaVentana RegistrarVentana(const QString& codigo, FabricaVentana fabrica, FormaVentana forma)
{
    // An unregistered code yields a default Registro, whose factory is empty, so the caller can
    // hand the result back to this function and restore the earlier state, even "no window".
    FabricaVentana anterior = Registros().value(codigo).fabrica;
    if (fabrica) Registros().insert(codigo, {std::move(fabrica), forma});
    else Registros().remove(codigo);
    return anterior;
}

bool ExisteVentana(const QString& codigo) { return Registros().contains(codigo); }

QStringList CodigosRegistrados()
{
    QStringList codigos = Registros().keys();
    codigos.sort();
    return codigos;
}

// An unregistered code answers Hija, the default of Registro; ExisteVentana tells the two cases
// apart.
FormaVentana FormaDeVentana(const QString& codigo) { return Registros().value(codigo).forma; }

QWidget* CrearVentana(const QString& codigo)
{
    const auto it = Registros().constFind(codigo);
    if (it == Registros().cend()) return nullptr;
    // Muchas ventanas leen la base al armarse: un error se avisa y la ventana no se abre.
    QWidget* ventana = nullptr;
    EjecutarOperacion([&] { ventana = it->fabrica(codigo); });
    return ventana;
}

QWidget* MostrarVentanaIndependiente(const QString& codigo, QWidget* duenia)
{
    // QPointer turns null when its window is deleted, so an entry left behind by a closed window
    // counts as not open.
    static QHash<QString, QPointer<QWidget>> abiertas;
    if (QWidget* anterior = abiertas.value(codigo)) {
        // Una ventana que guarda lo que el usuario lleva (la página de la ayuda, un reporte a
        // medio escribir) sólo vuelve al frente.
        if (anterior->isVisible() && anterior->property(kSoloAlFrente).toBool()) {
            anterior->raise();
            anterior->activateWindow();
            return anterior;
        }
        // The old window goes before the new one is built; if building then fails, neither remains
        // open.
        anterior->close();
    }
    QWidget* ventana = CrearVentana(codigo);
    if (!ventana) return nullptr;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    // Qt::Window keeps it a top-level window although it has an owner. setParent hides the widget,
    // so show has to come after it.
    ventana->setParent(duenia, ventana->windowFlags() | Qt::Window);
    ventana->show();
    ventana->activateWindow();
    abiertas.insert(codigo, ventana);
    return ventana;
}

RegistroVentana::RegistroVentana(std::initializer_list<const char*> codigos, FabricaVentana fabrica, FormaVentana forma)
{
    // Each code gets its own copy of the same factory, which tells them apart by the code it
    // receives.
    for (const char* codigo : codigos) RegistrarVentana(QString::fromLatin1(codigo), fabrica, forma);
}

void RegistrarMenuEmergente(const QString& nombre, MenuEmergente menu)
{
    if (menu) Menus().insert(nombre, std::move(menu));
    else Menus().remove(nombre);
}

bool MostrarMenuEmergente(const QString& nombre, QWidget* ventana, const QPoint& posicion)
{
    const auto it = Menus().constFind(nombre);
    if (it == Menus().cend()) return false;
    (*it)(ventana, posicion);
    return true;
}

void InscribirVentanaPrincipal(VentanaPrincipal* ventana) { principalInscrita = ventana; }

void Desactivar()
{
    if (VentanaPrincipal* mdi = principalInscrita) mdi->Desactivar();
}

void AplicarPerfilMenu()
{
    if (VentanaPrincipal* mdi = principalInscrita) mdi->AplicarPerfilMenu();
    else VentanaActual = QStringLiteral("Mdi");
}

void Actualizacion()
{
    if (VentanaPrincipal* mdi = principalInscrita) mdi->Actualizacion();
}

bool AbrirVentanaOpcion(const QString& codigo)
{
    VentanaPrincipal* mdi = principalInscrita;
    return mdi && mdi->AbrirVentanaOpcion(codigo);
}

void CerrarVentana(QWidget* ventana)
{
    if (VentanaPrincipal* mdi = principalInscrita) mdi->CerrarVentana(ventana, true);
    else if (ventana) ventana->close();
}

void CerrarVentanaSinPerfil(QWidget* ventana)
{
    if (VentanaPrincipal* mdi = principalInscrita) mdi->CerrarVentana(ventana, false);
    else if (ventana) ventana->close();
}

void ActualizarTituloPrincipal()
{
    if (VentanaPrincipal* mdi = principalInscrita) mdi->ActualizarTitulo();
}

QWidget* MostrarVentanaReporte(const QString& codigo)
{
    if (!ExisteVentana(codigo)) return nullptr;
    // The main window decides how to show it; the lines below serve only when there is none.
    if (principalInscrita) return principalInscrita->MostrarVentana(codigo);
    QWidget* reporte = CrearVentana(codigo);
    if (!reporte) return nullptr;
    reporte->setAttribute(Qt::WA_DeleteOnClose);
    reporte->show();
    return reporte;
}
