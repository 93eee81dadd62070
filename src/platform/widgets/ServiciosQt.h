#pragma once

#include "shared/Servicios.h"

// Los servicios del escritorio con las cajas y diálogos de Qt. El progreso lo muestra la
// ventana de progreso del sistema (shell/FrmOtrPrg.h).
class MensajesQt : public ServicioMensajes {
public:
    void Mostrar(IconoMensaje icono, const QString& texto) override;
    bool Preguntar(IconoMensaje icono, const QString& texto) override;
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
