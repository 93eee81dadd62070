/*
 * Checks that the message boxes swap short codes for full sentences, and that each box or question
 * type carries the right icon. Nothing is displayed: the functions under test leave their messages
 * in servicios, which the tests clear before each case and then read back.
 */
#include "shared/Mensajes.h"
#include "support/EntornoPrueba.h"

namespace {

using MensajesPrueba = PruebaQuma;

TEST_F(MensajesPrueba, LosCodigosSoloValenEnSuPropiaCaja)
{
    struct Caso {
        void (*mostrar)(const QString&);
        QString mensaje;
        IconoMensaje icono;
        QString mostrado;
    };
    // A code is translated only by its own box and only with exact case. "ACGuardar" becomes a
    // sentence in MostrarInformacion but comes out unchanged from MostrarError, and so does
    // "acguardar" from MostrarInformacion. Other text passes through with its line breaks.
    const Caso casos[] = {
        {MostrarInformacion, "ACGuardar", IconoMensaje::Informacion, "Los registros se guardaron correctamente."},
        {MostrarInformacion, "ACModificar", IconoMensaje::Informacion, "Los registros se modificaron correctamente."},
        {MostrarInformacion, "acguardar", IconoMensaje::Informacion, "acguardar"},
        {MostrarInformacion, "ACError", IconoMensaje::Informacion, "ACError"},
        {MostrarAdvertencia, "ACLista", IconoMensaje::Exclamacion, "Seleccionar el registro de la lista."},
        {MostrarAdvertencia, "ACListaMod", IconoMensaje::Exclamacion, "Seleccionar el registro que desea modificar."},
        {MostrarAdvertencia, "NoReg", IconoMensaje::Exclamacion, "No hay movimientos registrados."},
        {MostrarAdvertencia, "ACError", IconoMensaje::Exclamacion, "ACError"},
        {MostrarError, "ACError", IconoMensaje::Critico,
         "Error de sistema, por favor cancele la ventana y vuelva a intentarlo."},
        {MostrarError, "ACGuardar", IconoMensaje::Critico, "ACGuardar"},
        {MostrarError, "Uno\n\nDos", IconoMensaje::Critico, "Uno\n\nDos"},
    };
    for (const Caso& caso : casos) {
        servicios.Limpiar();
        caso.mostrar(caso.mensaje);
        // ASSERT rather than EXPECT, because the checks below index element 0 and need it to
        // exist.
        ASSERT_EQ(servicios.Mensajes().size(), 1u);
        EXPECT_EQ(servicios.Mensajes()[0].icono, caso.icono) << caso.mensaje.toStdString();
        EXPECT_EQ(servicios.Mensajes()[0].texto, caso.mostrado);
        EXPECT_FALSE(servicios.Mensajes()[0].pregunta);
    }
}

TEST_F(MensajesPrueba, PreguntarEligeElIconoPorTipoYDevuelveLaRespuesta)
{
    // Types are matched with exact case, and an empty or unknown one falls back to the question
    // icon: "Cri" is critical, "cri" is not.
    const std::pair<QString, IconoMensaje> casos[] = {
        {"Inf", IconoMensaje::Informacion}, {"Exc", IconoMensaje::Exclamacion}, {"Que", IconoMensaje::Pregunta},
        {"Cri", IconoMensaje::Critico},     {"", IconoMensaje::Pregunta},       {"cri", IconoMensaje::Pregunta},
    };
    for (const auto& [tipo, icono] : casos) {
        servicios.Limpiar();
        // The answers are queued and used up in order, so the first question returns true and the
        // second false.
        servicios.Responder({true, false});
        EXPECT_TRUE(Preguntar("¿Seguro?", tipo));
        EXPECT_FALSE(Preguntar("¿Seguro?", tipo));
        EXPECT_EQ(servicios.Mensajes()[0].icono, icono) << tipo.toStdString();
        EXPECT_TRUE(servicios.Mensajes()[0].pregunta);
        EXPECT_EQ(servicios.Mensajes()[0].texto, "¿Seguro?");
    }
}

}  // namespace
