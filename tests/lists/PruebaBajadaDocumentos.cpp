#include "lists/widgets/BajadaDocumentos.h"

#include "shared/ReceptorMovimiento.h"
#include "shared/Servicios.h"
#include "shell/Ventanas.h"
#include "support/EntornoPrueba.h"

#include <QDialog>
#include <QPointer>

#include <stdexcept>

namespace {

// Un visor que falla al cargar su documento o al mostrarse.
class VisorQueFalla : public QDialog, public ReceptorMovimiento {
public:
    explicit VisorQueFalla(bool fallaAlCargar) : fallaAlCargar_(fallaAlCargar) { ultimo = this; }
    void CargarVentana(const QString&, int) override
    {
        if (fallaAlCargar_) throw std::runtime_error("el documento no se pudo leer");
    }
    static inline QPointer<QDialog> ultimo;

protected:
    // Sólo el fin del programa pasa la red de los eventos: lo demás no sale de showEvent.
    void showEvent(QShowEvent*) override { throw ProgramaTerminado{}; }

private:
    bool fallaAlCargar_;
};

// Pone una fábrica bajo un código (de ventana hija, como las dos de la bajada) mientras dura y
// devuelve después la que había.
class FabricaPrestada {
public:
    FabricaPrestada(const QString& codigo, FabricaVentana fabrica)
        : codigo_(codigo),
          anterior_(RegistrarVentana(codigo, std::move(fabrica)))
    {}
    ~FabricaPrestada() { RegistrarVentana(codigo_, anterior_); }

private:
    QString codigo_;
    FabricaVentana anterior_;
};

using BajadaDocumentos = PruebaQuma;

}  // namespace

// La ventana de la bajada no queda viva cuando cargarla o mostrarla falla.
TEST_F(BajadaDocumentos, LaVentanaQueFallaNoQuedaViva)
{
    const struct {
        const char* caso;
        const char* codigo;
        bool fallaAlCargar;
        void (*bajar)();
    } casos[] = {
        {"el visor no carga su documento", "OtrMov", true, [] { MostrarDocumentoMovimiento("OtrMovEnt", 1); }},
        {"el visor no se muestra", "OtrMov", false, [] { MostrarDocumentoMovimiento("OtrMovEnt", 1); }},
        {"la lista no se muestra", "OtrLisDoc", false, [] { MostrarListaDocumentos("ListaEntradas", 1, 0); }},
    };
    for (const auto& caso : casos) {
        const bool falla = caso.fallaAlCargar;
        const FabricaPrestada prestada(caso.codigo, [falla](const QString&) { return new VisorQueFalla(falla); });
        VisorQueFalla::ultimo = nullptr;
        if (falla) {
            EXPECT_THROW(caso.bajar(), std::runtime_error) << caso.caso;
        } else {
            EXPECT_THROW(caso.bajar(), ProgramaTerminado) << caso.caso;
        }
        EXPECT_TRUE(VisorQueFalla::ultimo.isNull()) << caso.caso;
    }
}
