#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Lo que el sistema pide al escritorio: cajas de mensaje, la ventana de progreso,
// los diálogos de archivo, abrir un archivo con su programa y terminar el programa.
// El programa instala las versiones de Qt; las pruebas, unas guionadas.

enum class IconoMensaje { Informacion, Exclamacion, Pregunta, Critico };

class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;
    // Caja modal con el título "QUMA" y un solo botón Aceptar.
    virtual void Mostrar(IconoMensaje icono, const QString& texto) = 0;
    // Caja modal con Sí y No, Sí por defecto; true sólo si responde Sí.
    virtual bool Preguntar(IconoMensaje icono, const QString& texto) = 0;
};

class ServicioProgreso {
public:
    virtual ~ServicioProgreso() = default;
    // total 0: progreso sin medida conocida.
    virtual void Iniciar(const QString& titulo, int total) = 0;
    virtual void Avanzar(int hecho) = 0;
    virtual void Terminar() = 0;
    // Un mensaje va a mostrarse: la ventana de progreso no queda detrás de él. Si el trabajo
    // sigue, vuelve con su próximo avance. Un progreso sin ventana no tiene nada que apartar.
    virtual void Apartar() {}
};

class ServicioArchivos {
public:
    virtual ~ServicioArchivos() = default;
    // filtro con la forma "Descripción (*.ext)|*.ext"; vacío si el usuario cancela.
    virtual QString ElegirArchivoAbrir(const QString& titulo, const QString& filtro, const QString& carpeta) = 0;
    // No pregunta si reemplaza un archivo existente: esa pregunta es de quien guarda.
    virtual QString ElegirArchivoGuardar(const QString& titulo, const QString& filtro,
                                         const QString& rutaPropuesta) = 0;
    virtual QString ElegirCarpeta(const QString& titulo, const QString& carpeta) = 0;
};

class ServicioEscritorio {
public:
    virtual ~ServicioEscritorio() = default;
    // Abre el archivo con el programa que el escritorio le asigna. Si nada lo abre llama a
    // siNoAbre, en el momento o cuando el escritorio lo informe: el programa no lo espera.
    virtual void AbrirArchivo(const QString& ruta, const std::function<void()>& siNoAbre) = 0;
    // Termina el programa; no vuelve. Uno que no sale del proceso (el de las pruebas) lanza
    // ProgramaTerminado, que sube por todo, también por la red de los manejadores de eventos.
    [[noreturn]] virtual void TerminarPrograma() = 0;
};

// El programa terminó sin salir del proceso (las pruebas lo atrapan donde el real saldría).
struct ProgramaTerminado {};

// La ventana de progreso de un trabajo largo: se abre al crearla, avanza por pasos y se
// cierra al salir del trabajo, también ante un error.
class ProgresoEnCurso {
public:
    ProgresoEnCurso(const QString& titulo, int pasos);  // pasos 0: sin medida conocida
    ~ProgresoEnCurso();
    ProgresoEnCurso(const ProgresoEnCurso&) = delete;
    ProgresoEnCurso& operator=(const ProgresoEnCurso&) = delete;
    void Avanzar();  // un paso más
    void AvanzarHasta(int hecho);
    void Cerrar();

private:
    int hecho_ = 0;
    bool abierto_ = true;
};

namespace Servicios {

ServicioMensajes& Mensajes();
ServicioProgreso& Progreso();
ServicioArchivos& Archivos();
ServicioEscritorio& Escritorio();

// Termina el programa por el servicio instalado.
[[noreturn]] void TerminarPrograma();

// El dueño de los servicios es quien los instala (main o la prueba).
void Instalar(ServicioMensajes* mensajes, ServicioProgreso* progreso, ServicioArchivos* archivos,
              ServicioEscritorio* escritorio);

}  // namespace Servicios
