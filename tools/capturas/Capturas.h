#pragma once

// Lo que comparten las capturas de pantalla de todas las áreas: la carpeta de salida, los
// servicios de consola que responden por el usuario y los gestos sobre las ventanas.
//
// Cada área pone sus capturas en un archivo propio (CapturasAlmacen.cpp, ...) y las inscribe
// con RegistroCaptura; quma_capturas las corre después de las generales, en orden. Así dos
// áreas que agregan capturas no tocan el mismo archivo.

#include "platform/widgets/ServiciosQt.h"
#include "shared/Servicios.h"

#include <QDir>
#include <QPixmap>
#include <QString>

#include <functional>
#include <string_view>

class BaseDatos;
class FrmMdi;
class ProgresoVentana;
class QWidget;

// Responde Sí a todo y escribe los mensajes en la consola.
class MensajesConsola : public ServicioMensajes {
public:
    void Mostrar(IconoMensaje, const QString& texto) override;
    bool Preguntar(IconoMensaje, const QString& texto) override;
};

class EscritorioCaptura : public EscritorioQt {
public:
    void AbrirArchivo(const QString& ruta, const std::function<void()>& siNoAbre) override;
    [[noreturn]] void TerminarPrograma() override;
};

// Los archivos se guardan sin diálogo en la carpeta del programa, con el nombre propuesto.
class ArchivosFijos : public ArchivosQt {
public:
    explicit ArchivosFijos(QString extension) : extension_(std::move(extension)) {}
    QString ElegirArchivoGuardar(const QString&, const QString&, const QString& propuesta) override;

private:
    QString extension_;
};

// El diálogo de abrir devuelve siempre el archivo que preparó la captura.
class ArchivoElegido : public ArchivosQt {
public:
    explicit ArchivoElegido(QString ruta) : ruta_(std::move(ruta)) {}
    QString ElegirArchivoAbrir(const QString&, const QString&, const QString&) override { return ruta_; }

private:
    QString ruta_;
};

bool PantallaReal();

// Deja que el sistema de ventanas dibuje: en una pantalla real el gestor de ventanas
// necesita un momento para poner el marco.
void Procesar();

class Capturas {
public:
    explicit Capturas(const QDir& salida) : salida_(salida) {}

    void Guardar(QWidget* control, const QString& nombre);
    void GuardarPantalla(const QString& nombre);
    // Captura el diálogo modal que abre "abrir" y lo cierra con "cerrar".
    void GuardarDialogo(const QString& nombre, const std::function<void()>& abrir,
                        const std::function<void(QWidget*)>& cerrar);
    bool Bien() const { return bien_; }
    const QDir& Salida() const { return salida_; }

private:
    void Escribir(const QPixmap& imagen, const QString& nombre);

    QDir salida_;
    bool bien_ = true;
};

QWidget* AbrirVentana(FrmMdi* principal, const QString& codigo);
// La etapa decide qué opciones del menú están abiertas: se fija antes de abrir la ventana.
QWidget* AbrirEnEtapa(FrmMdi* principal, int etapa, const QString& codigo);
// Las capturas ponen la etapa sólo en memoria, sin guardarla: como el perfil bloqueado del
// ingreso, no hay etapa leída de la base que otra sesión pueda haber cambiado, y los
// guardados de las capturas no se rechazan por eso.
void FijarEtapaCaptura(int etapa);
void Pulsar(QWidget* ventana, const char* boton);
void Cerrar(FrmMdi* principal, QWidget* ventana);
void Poner(QWidget* ventana, const char* campo, const QString& texto);
// "&Nuevo" y el primer período del combo, elegido como lo hace el usuario.
void NuevoConPrimerPeriodo(QWidget* ventana, const char* combo);
// Tecla por tecla, como el usuario (las ventanas buscan mientras se escribe).
void Teclear(QWidget* control, const QString& texto);
// Lleva la grilla de la ventana a la derecha o a la izquierda, como el usuario con la barra.
void DesplazarGrilla(QWidget* ventana, const char* grilla, bool aLaDerecha);

// La ventana principal, la salida y los servicios instalados durante las capturas; una
// captura que cambia un servicio lo devuelve con RestablecerServicios.
struct EntornoCaptura {
    FrmMdi* principal;
    Capturas& capturas;
    MensajesConsola& mensajes;
    ProgresoVentana& progreso;
    EscritorioCaptura& escritorio;
    ArchivosQt& archivos;

    void RestablecerServicios() const;
};

// Los datos de muestra se escriben en la base de la sesión como todo guardado del programa:
// en una transacción que comprueba la etapa. "escribir" recibe la conexión actual.
void EscribirMuestra(const std::function<void(BaseDatos&)>& escribir);
void EscribirGuionMuestra(std::string_view sql);

// Inscribe una captura de área. Corren por "orden" creciente (y por nombre a igual orden)
// sobre la misma base, así que una captura pone las filas que necesita y no cuenta con las
// de otra salvo que vaya después a propósito.
class RegistroCaptura {
public:
    using Funcion = void (*)(const EntornoCaptura&);
    RegistroCaptura(int orden, const char* nombre, Funcion funcion);

    static void CorrerTodas(const EntornoCaptura& entorno);
};
