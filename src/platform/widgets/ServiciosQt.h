#pragma once

#include "shared/Servicios.h"

#include <QList>
#include <QStringList>

#include <utility>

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

// En Linux abre con los abridores del escritorio, uno tras otro, y lee cómo terminó cada
// uno; en los demás sistemas basta la respuesta de Qt. Un abridor que no arranca o que dice
// que no hubo programa que arrancara deja el archivo al siguiente; siNoAbre corre sólo si
// ninguno pudo abrirlo. Lo que el programa del archivo haga después (cerrarse con error, por
// ejemplo) no cuenta: el archivo ya se vio.
class EscritorioQt : public ServicioEscritorio {
public:
    struct Abridor {
        QString programa;
        QStringList argumentos;  // los que van antes de la ruta
        // Los estados de salida con que dice que nada abrió el archivo; vacío: cualquiera
        // distinto de 0.
        QList<int> sinPrograma;
    };

    // "gio open", que termina apenas arranca el programa del archivo, y después "xdg-open":
    // cada uno halla programas que el otro no ve.
    EscritorioQt();
    explicit EscritorioQt(QList<Abridor> abridores) : abridores_(std::move(abridores)) {}
    void AbrirArchivo(const QString& ruta, const std::function<void()>& siNoAbre) override;
    [[noreturn]] void TerminarPrograma() override;

private:
    QList<Abridor> abridores_;
};

// Convierte un filtro "Descripción (*.ext)|*.ext|..." al formato de los diálogos de Qt.
QString FiltroQt(const QString& filtro);
// La ruta con la extensión del filtro elegido ("Back Up (*.qum)") si no termina en una de
// las del filtro; un filtro sin extensión fija ("*.*") la deja como está.
QString CompletarExtension(const QString& ruta, const QString& filtroElegido);

// El castellano como idioma por omisión del programa, sea cual sea el del escritorio:
// calendarios, nombres de meses y días, fechas y tamaños de los diálogos de archivos. Los
// números y fechas que el programa escribe no dependen de él.
void FijarIdiomaCastellano();
// Carga las traducciones de Qt al castellano (botones "Sí"/"No", diálogos de archivos).
// false si no están instaladas: los diálogos quedan en inglés.
bool CargarTraduccionesQt();
