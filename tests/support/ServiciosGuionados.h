#pragma once

#include "shared/Servicios.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// Servicios del escritorio para las pruebas: responden de una cola y anotan todo lo
// que se mostró.
class ServiciosGuionados : public ServicioMensajes,
                           public ServicioProgreso,
                           public ServicioArchivos,
                           public ServicioEscritorio {
public:
    struct Mensaje {
        IconoMensaje icono;
        QString texto;
        bool pregunta;
    };

    ServiciosGuionados();
    ~ServiciosGuionados() override;

    // Respuestas a las próximas preguntas, en orden. Una pregunta sin respuesta en la
    // cola hace fallar la prueba y responde No.
    void Responder(std::initializer_list<bool> respuestas);
    // Corre en cada pregunta antes de responderla (para ver la ventana mientras pregunta).
    void AlPreguntar(std::function<void()> revisar) { alPreguntar_ = std::move(revisar); }
    // Corre en cada mensaje mientras se muestra (lo que pasa mientras espera al usuario).
    void AlMostrar(std::function<void()> revisar) { alMostrar_ = std::move(revisar); }
    // Rutas que devolverán los próximos diálogos de archivo ("" = cancelar).
    void ElegirArchivos(std::initializer_list<QString> rutas);
    // Si abrir archivos con el escritorio funciona.
    void FijarEscritorioDisponible(bool disponible) { escritorioDisponible_ = disponible; }

    const std::vector<Mensaje>& Mensajes() const { return mensajes_; }
    QStringList Textos() const;
    QString UltimoTexto() const;
    void Limpiar() { mensajes_.clear(); }
    const QStringList& ArchivosAbiertos() const { return abiertos_; }
    const QStringList& TitulosDialogos() const { return titulosDialogos_; }
    int RespuestasPendientes() const { return int(respuestas_.size()); }
    const std::vector<std::pair<QString, int>>& Progresos() const { return progresos_; }
    bool ProgresoAbierto() const { return progresoAbierto_; }

    void Mostrar(IconoMensaje icono, const QString& texto) override;
    bool Preguntar(IconoMensaje icono, const QString& texto) override;
    void Iniciar(const QString& titulo, int total) override;
    void Avanzar(int hecho) override;
    void Terminar() override;
    QString ElegirArchivoAbrir(const QString& titulo, const QString& filtro, const QString& carpeta) override;
    QString ElegirArchivoGuardar(const QString& titulo, const QString& filtro, const QString& rutaPropuesta) override;
    QString ElegirCarpeta(const QString& titulo, const QString& carpeta) override;
    void AbrirArchivo(const QString& ruta, const std::function<void()>& siNoAbre) override;
    [[noreturn]] void TerminarPrograma() override;

private:
    QString SiguienteRuta(const QString& titulo);

    std::vector<Mensaje> mensajes_;
    std::deque<bool> respuestas_;
    std::deque<QString> rutas_;
    QStringList abiertos_;
    QStringList titulosDialogos_;
    std::vector<std::pair<QString, int>> progresos_;  // título y total de cada progreso
    bool progresoAbierto_ = false;
    bool escritorioDisponible_ = true;
    std::function<void()> alPreguntar_;
    std::function<void()> alMostrar_;
};
