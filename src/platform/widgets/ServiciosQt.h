#pragma once

#include "shared/Servicios.h"

#include <memory>

class QProgressDialog;

// Los servicios del escritorio con las cajas y diálogos de Qt.
class MensajesQt : public ServicioMensajes {
public:
    void Mostrar(IconoMensaje icono, const QString& texto) override;
    bool Preguntar(IconoMensaje icono, const QString& texto) override;
};

class ProgresoQt : public ServicioProgreso {
public:
    ProgresoQt();
    ~ProgresoQt() override;
    void Iniciar(const QString& titulo, int total) override;
    void Avanzar(int hecho) override;
    void Terminar() override;

private:
    std::unique_ptr<QProgressDialog> dialogo_;
};

class ArchivosQt : public ServicioArchivos {
public:
    QString ElegirArchivoAbrir(const QString& titulo, const QString& filtro, const QString& carpeta) override;
    QString ElegirArchivoGuardar(const QString& titulo, const QString& filtro,
                                 const QString& rutaPropuesta) override;
    QString ElegirCarpeta(const QString& titulo, const QString& carpeta) override;
};

class EscritorioQt : public ServicioEscritorio {
public:
    bool AbrirArchivo(const QString& ruta) override;
    [[noreturn]] void TerminarPrograma() override;
};

// Convierte un filtro "Descripción (*.ext)|*.ext|..." al formato de los diálogos de Qt.
QString FiltroQt(const QString& filtro);
