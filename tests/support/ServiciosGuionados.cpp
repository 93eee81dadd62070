/*
 * Stands in for the message, progress, file and desktop services with one object that answers from
 * queues filled beforehand. Each request is recorded first, then answered with the front entry of
 * its queue, which is consumed. Running out of answers or paths marks the test as failed but still
 * returns a value, so the code under test goes on.
 */
#include "support/ServiciosGuionados.h"

#include <gtest/gtest.h>

// The destructor installs nulls instead of restoring what was there before, so the lifetimes of
// two instances should not overlap.
ServiciosGuionados::ServiciosGuionados() { Servicios::Instalar(this, this, this, this); }

ServiciosGuionados::~ServiciosGuionados() { Servicios::Instalar(nullptr, nullptr, nullptr, nullptr); }

void ServiciosGuionados::Responder(std::initializer_list<bool> respuestas)
{
    // Appends, so answers queued by successive calls are used in call order.
    respuestas_.insert(respuestas_.end(), respuestas);
}

void ServiciosGuionados::ElegirArchivos(std::initializer_list<QString> rutas) { rutas_.insert(rutas_.end(), rutas); }

QStringList ServiciosGuionados::Textos() const
{
    QStringList textos;
    for (const auto& m : mensajes_) textos << m.texto;
    return textos;
}

QString ServiciosGuionados::UltimoTexto() const { return mensajes_.empty() ? QString() : mensajes_.back().texto; }

void ServiciosGuionados::Mostrar(IconoMensaje icono, const QString& texto)
{
    mensajes_.push_back({icono, texto, false});
    // Runs after the message is stored, so the callback can already read it through UltimoTexto.
    if (alMostrar_) alMostrar_();
}

bool ServiciosGuionados::Preguntar(IconoMensaje icono, const QString& texto)
{
    mensajes_.push_back({icono, texto, true});
    if (alPreguntar_) alPreguntar_();
    // Checked after the callback, which may therefore still queue the answer to this very
    // question.
    if (respuestas_.empty()) {
        ADD_FAILURE() << "Pregunta sin respuesta preparada: " << texto.toStdString();
        return false;
    }
    const bool respuesta = respuestas_.front();
    respuestas_.pop_front();
    return respuesta;
}

void ServiciosGuionados::Iniciar(const QString& titulo, int total)
{
    progresos_.emplace_back(titulo, total);
    progresoAbierto_ = true;
}

void ServiciosGuionados::Avanzar(int) {}

void ServiciosGuionados::Terminar() { progresoAbierto_ = false; }

QString ServiciosGuionados::SiguienteRuta(const QString& titulo)
{
    titulosDialogos_ << titulo;
    if (rutas_.empty()) {
        ADD_FAILURE() << "Diálogo de archivo sin ruta preparada: " << titulo.toStdString();
        return QString();
    }
    QString ruta = rutas_.front();
    rutas_.pop_front();
    return ruta;
}

QString ServiciosGuionados::ElegirArchivoAbrir(const QString& titulo, const QString&, const QString&)
{
    return SiguienteRuta(titulo);
}

QString ServiciosGuionados::ElegirArchivoGuardar(const QString& titulo, const QString&, const QString&)
{
    return SiguienteRuta(titulo);
}

QString ServiciosGuionados::ElegirCarpeta(const QString& titulo, const QString&) { return SiguienteRuta(titulo); }

void ServiciosGuionados::AbrirArchivo(const QString& ruta, const std::function<void()>& siNoAbre)
{
    abiertos_ << ruta;
    // The path is recorded even when opening is set to fail; the caller's fallback then runs
    // synchronously.
    if (!escritorioDisponible_) siNoAbre();
}

// The function must not return, so it throws; the test has to catch ProgramaTerminado around the
// call.
void ServiciosGuionados::TerminarPrograma() { throw ProgramaTerminado{}; }
