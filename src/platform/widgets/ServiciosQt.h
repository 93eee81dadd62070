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
    QString ElegirArchivoGuardar(const QString& titulo, const QString& filtro, const QString& rutaPropuesta) override;
    QString ElegirCarpeta(const QString& titulo, const QString& carpeta) override;
};

class EscritorioQt : public ServicioEscritorio {
public:
    bool AbrirArchivo(const QString& ruta) override;
    [[noreturn]] void TerminarPrograma() override;
};

// Convierte un filtro "Descripción (*.ext)|*.ext|..." al formato de los diálogos de Qt.
QString FiltroQt(const QString& filtro);
// La ruta con la extensión del filtro elegido ("Back Up (*.qum)") si no termina en una de
// las del filtro; un filtro sin extensión fija ("*.*") la deja como está.
QString CompletarExtension(const QString& ruta, const QString& filtroElegido);

// Carga las traducciones de Qt al castellano (botones "Sí"/"No", diálogos de archivos).
// false si no están instaladas: los diálogos quedan en inglés.
bool CargarTraduccionesQt();
