#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QPoint;
class QWidget;

// Lo que las ventanas de las áreas usan de la ventana principal: el registro que une cada
// código de opción con la ventana que abre, los menús emergentes que otra área construye
// y los procedimientos de siempre (Desactivar, AplicarPerfilMenu, Actualizacion).
//
// Registro de una ventana, en el .cpp de la ventana (fuera de toda función):
//
//     namespace {
//     const RegistroVentana registroVentanas.h({"AlmRepEnt", "AlmRepPos", "AlmRepNeg"},
//                                    [](const QString& codigo) { return new FrmAlmRep(codigo); });
//     }
//
// La fábrica recibe el código con que se abre la ventana (corre después de Desactivar, con
// VentanaActual ya escrito); la ventana guarda en sus miembros lo que la abrió en vez de
// volver a leer los valores compartidos, que cambian al abrirse otra ventana. Las dos ventanas de "Ayuda" se registran con "AyuMod" y "AyuRep"
// (el nombre de su opción sin "Mnu"), como independientes.
//
// Enlace: quma_ui es una biblioteca estática y el enlazador descartaría un .cpp al que nada
// llama; por eso el programa y las pruebas enlazan quma_ui entera (WHOLE_ARCHIVE en
// CMakeLists.txt y tests/CMakeLists.txt) y todo registro estático corre antes de main.

enum class FormaVentana {
    Hija,          // ventana hija de la ventana principal, a todo su espacio, sin marco
    Independiente  // ventana propia, no modal, centrada
};

using FabricaVentana = std::function<QWidget*(const QString& codigo)>;

// Une un código con su ventana; devuelve la fábrica que tenía antes (vacía si ninguna),
// así una prueba puede devolverla. Una fábrica vacía quita el código.
FabricaVentana RegistrarVentana(const QString& codigo, FabricaVentana fabrica, FormaVentana forma = FormaVentana::Hija);
bool ExisteVentana(const QString& codigo);
// Los códigos que tienen ventana, en orden alfabético.
QStringList CodigosRegistrados();
FormaVentana FormaDeVentana(const QString& codigo);
// Construye la ventana del código; no la muestra. nullptr si no está registrada o si armarla
// falló (EjecutarOperacion ya lo avisó).
QWidget* CrearVentana(const QString& codigo);
// Muestra la ventana independiente de un código sobre su ventana dueña; la que ya estaba
// abierta con ese código se descarga antes, así la nueva lee el VentanaActual de ahora.
// nullptr si el código no tiene ventana. Una ventana abierta con la propiedad
// kSoloAlFrente en true no se descarga: sólo vuelve al frente, tal como está.
QWidget* MostrarVentanaIndependiente(const QString& codigo, QWidget* duenia);
constexpr const char* kSoloAlFrente = "soloAlFrente";

struct RegistroVentana {
    RegistroVentana(std::initializer_list<const char*> codigos, FabricaVentana fabrica,
                    FormaVentana forma = FormaVentana::Hija);
};

// Menús emergentes que construye otra área: "MnuDer" (clic derecho en el fondo de la
// ventana principal) y "MnuIng" (clic derecho en el fondo de la ventana de ingreso).
// El menú se muestra en la posición de pantalla dada y vuelve cuando se cerró.
using MenuEmergente = std::function<void(QWidget* ventana, const QPoint& posicion)>;
void RegistrarMenuEmergente(const QString& nombre, MenuEmergente menu);
// false si nadie registró ese menú.
bool MostrarMenuEmergente(const QString& nombre, QWidget* ventana, const QPoint& posicion);

// Lo que estas funciones piden a la ventana principal, que se inscribe al crearse y se
// borra al irse: así el registro no depende de la ventana que lo usa.
class VentanaPrincipal {
public:
    virtual void Desactivar() = 0;
    virtual void AplicarPerfilMenu() = 0;
    virtual void Actualizacion() = 0;
    virtual bool AbrirVentanaOpcion(const QString& codigo) = 0;
    virtual QWidget* MostrarVentana(const QString& codigo) = 0;
    virtual void CerrarVentana(QWidget* ventana, bool aplicarPerfil) = 0;
    virtual void ActualizarTitulo() = 0;

protected:
    ~VentanaPrincipal() = default;
};
// nullptr cuando la principal se va.
void InscribirVentanaPrincipal(VentanaPrincipal* principal);

// Sobre la ventana principal, si existe (sin ella AplicarPerfilMenu sólo deja "Mdi").
void Desactivar();
void AplicarPerfilMenu();
void Actualizacion();
// Corre la opción del menú que guarda ese código, como un clic en ella, sólo si el perfil
// en vigor la deja alcanzar (habilitada con todos sus menús); true si la corrió.
bool AbrirVentanaOpcion(const QString& codigo);
// Descarga una ventana de área (la hija que la contiene) y devuelve el foco a PicSho.
// Quien la cierra aplica antes el perfil, como siempre.
void CerrarVentana(QWidget* ventana);
// Descarga una ventana de área sin que la principal aplique el perfil al irse: la que se
// abrió con F5 desde otra ventana abierta le devuelve VentanaActual y los menús siguen apagados.
void CerrarVentanaSinPerfil(QWidget* ventana);
// Vuelve a armar el título de la principal con lo que cambió (una gestión cerrada abierta).
void ActualizarTituloPrincipal();

// La ventana de reportes que una ventana abierta abre con F5 sobre lo que acaba de guardar:
// hija de la ventana principal o, sin ella, propia y borrada al cerrarse. nullptr (y nada
// abierto) mientras el código no tenga ventana.
QWidget* MostrarVentanaReporte(const QString& codigo);
// La misma, como el receptor que la ventana que llama usa; una ventana que no lo ofrece se
// descarga y se devuelve nullptr.
template <class Receptor>
Receptor* AbrirReporteReceptor(const QString& codigo)
{
    QWidget* reporte = MostrarVentanaReporte(codigo);
    auto* receptor = dynamic_cast<Receptor*>(reporte);
    if (reporte && !receptor) CerrarVentana(reporte);
    return receptor;
}
