#include "shared/BaseDatos.h"
#include "shared/Errores.h"
#include "support/EntornoPrueba.h"

#include <sqlcipher/sqlite3.h>

#include <QPushButton>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace {

const QString kErrorSistemaRed = "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.";

class RedEventos : public PruebaQuma {
protected:
    RedEventos()
    {
        // La red avisa como defecto lo que atrapa: aquí se espera.
        FijarAvisoDefecto([this](const QString& defecto) { defectos << defecto; });
        QObject::connect(&boton, &QPushButton::clicked, [this] {
            ++pulsado;
            if (lanzar) lanzar();
        });
    }
    ~RedEventos() override { FijarAvisoDefecto(FallarPorDefecto); }

    QPushButton boton;
    int pulsado = 0;
    std::function<void()> lanzar;
    QStringList defectos;
};

// Lo que escapa de un manejador de eventos sin pasar por EjecutarOperacion no sale del bucle de
// eventos: se avisa como defecto del programa, se muestra el error de sistema y la ventana
// sigue usable (el mismo botón responde otra vez).
TEST_F(RedEventos, LoQueEscapaDeUnManejadorSeAvisaComoDefectoYLaVentanaSigue)
{
    const struct {
        const char* nombre;
        std::function<void()> lanzar;
    } casos[] = {
        {"un error de la base", [] { throw ErrorBaseDatos(SQLITE_IOERR, "disco"); }},
        {"un guardado con falla del disco",
         [] {
             throw GuardadoConFallaDisco{.codigo = SQLITE_IOERR_DIR_FSYNC,
                                         .mensaje = {},
                                         .archivo = {},
                                         .borrado = false};
         }},
        {"un rechazo", [] { Rechazar(IconoMensaje::Informacion, "no"); }},
        {"una excepción cualquiera", [] { throw std::runtime_error("falla"); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        servicios.Limpiar();
        defectos.clear();
        lanzar = caso.lanzar;
        const int antes = pulsado;
        QTest::mouseClick(&boton, Qt::LeftButton);
        EXPECT_EQ(servicios.Textos(), QStringList{kErrorSistemaRed});
        ASSERT_EQ(defectos.size(), 1);
        EXPECT_TRUE(defectos[0].startsWith("excepción fuera de EjecutarOperacion")) << defectos[0].toStdString();
        lanzar = nullptr;
        QTest::mouseClick(&boton, Qt::LeftButton);
        EXPECT_EQ(pulsado, antes + 2);
        EXPECT_EQ(servicios.Textos().size(), 1);
    }
}

// El fin del programa (el de las pruebas no sale del proceso) pasa la red, como el programa
// que termina.
TEST_F(RedEventos, ElFinDelProgramaPasaLaRed)
{
    lanzar = [] { throw ProgramaTerminado{}; };
    EXPECT_THROW(QTest::mouseClick(&boton, Qt::LeftButton), ProgramaTerminado);
    EXPECT_TRUE(defectos.isEmpty());
    EXPECT_TRUE(servicios.Mensajes().empty());
}

}  // namespace
