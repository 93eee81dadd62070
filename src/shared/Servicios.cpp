/*
 * Keeps the desktop services as four borrowed pointers that Instalar sets and each accessor checks
 * on use, so installation must come before any message, progress or file request.
 */
#include "shared/Servicios.h"

#include <cstdlib>
#include <stdexcept>

namespace {
ServicioMensajes* mensajes = nullptr;
ServicioProgreso* progreso = nullptr;
ServicioArchivos* archivos = nullptr;
ServicioEscritorio* escritorio = nullptr;

template <class T>
T& Requerir(T* servicio)
{
    if (!servicio) throw std::logic_error("servicios del escritorio no instalados");
    return *servicio;
}
}  // namespace

ProgresoEnCurso::ProgresoEnCurso(const QString& titulo, int pasos) { Servicios::Progreso().Iniciar(titulo, pasos); }

ProgresoEnCurso::~ProgresoEnCurso() { Cerrar(); }

void ProgresoEnCurso::Avanzar() { AvanzarHasta(hecho_ + 1); }

void ProgresoEnCurso::AvanzarHasta(int hecho)
{
    // The count moves even after Cerrar, but the service is then no longer told.
    hecho_ = hecho;
    if (abierto_) Servicios::Progreso().Avanzar(hecho_);
}

void ProgresoEnCurso::Cerrar()
{
    // An explicit Cerrar followed by the destructor calls Terminar once, because the flag is
    // already false the second time.
    if (abierto_) Servicios::Progreso().Terminar();
    abierto_ = false;
}

namespace Servicios {

ServicioMensajes& Mensajes() { return Requerir(mensajes); }
ServicioProgreso& Progreso() { return Requerir(progreso); }
ServicioArchivos& Archivos() { return Requerir(archivos); }
ServicioEscritorio& Escritorio() { return Requerir(escritorio); }

void TerminarPrograma()
{
    Escritorio().TerminarPrograma();
    std::abort();  // el servicio nunca vuelve
}

void Instalar(ServicioMensajes* m, ServicioProgreso* p, ServicioArchivos* a, ServicioEscritorio* e)
{
    // A null is accepted here and surfaces as logic_error only when its accessor is called.
    mensajes = m;
    progreso = p;
    archivos = a;
    escritorio = e;
}

}  // namespace Servicios
