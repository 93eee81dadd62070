#pragma once

#include "support/AlMostrarse.h"
#include "support/PruebaSelector.h"

#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class FrmMdi;

// Un año de trabajo de una instalación manejado como lo maneja el usuario: cada
// instalación en su propia carpeta de programa, con su ingreso, su ventana principal y
// las ventanas abiertas desde el menú.
class RecorridoPrueba : public PruebaSelector {
protected:
    RecorridoPrueba();
    ~RecorridoPrueba() override;

    // Deja a la vista la instalación de esa carpeta (la crea nueva, con las actualizaciones
    // de muestra al lado, la primera vez) sin nadie ingresado.
    void Instalacion(const QString& nombre);
    // La ventana de ingreso con esa cuenta; las respuestas atienden las preguntas del ingreso.
    void Ingresar(const QString& usuario, const QString& clave, std::initializer_list<bool> respuestas = {});
    // Sale de la sesión: cierra la ventana principal.
    void Salir();

    // La opción del menú (su código de ventana) tal como la pulsa el usuario; la ventana que
    // abrió, o nullptr si el perfil de la etapa la tiene apagada.
    QWidget* Abrir(const QString& codigo, const QString& entrada = {});
    // "&Cancelar" hasta que la ventana se cierre.
    void Cerrar(QWidget*& ventana);

    template <class T = QLineEdit>
    static T* Control(QWidget* ventana, const char* nombre)
    {
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    static void Clic(QWidget* ventana, const char* boton);
    // Borra la caja y teclea el texto.
    static void Escribir(QWidget* ventana, const char* caja, const QString& texto);
    // Elige en la lista el elemento de ese texto (sin distinguir mayúsculas).
    static void Elegir(QWidget* ventana, const char* combo, const QString& texto);
    // Pulsa "&Aceptar" (u otro botón) con esas respuestas para sus preguntas; todas se usan.
    void Aceptar(QWidget* ventana, const std::vector<bool>& respuestas, const char* boton = "CmdAceptar");

    // Pulsa el botón que abre el selector de la clase T y toma la fila que muestra ese texto
    // en alguna columna.
    template <class T>
    bool ElegirEnSelector(QWidget* ventana, const char* boton, const QString& texto)
    {
        AlMostrarse<T> eleccion([texto](T* selector) { TomarFilaConTexto(selector, texto); });
        Clic(ventana, boton);
        QApplication::setActiveWindow(ventana->window());
        EXPECT_TRUE(eleccion.Atendido()) << boton;
        return eleccion.Atendido();
    }
    static void TomarFilaConTexto(QWidget* selector, const QString& texto);

    // Lectura de la base de la instalación a la vista.
    static QVariant Valor(const QString& sql, const QVariantList& valores = {});
    static int Entero(const QString& sql, const QVariantList& valores = {}) { return Valor(sql, valores).toInt(); }
    static QStringList Filas(const QString& sql, const QVariantList& valores = {});
    // El último código de etapa guardado.
    static int EtapaGuardada();

    // El día de hoy del programa.
    static void Hoy(const QDate& dia);

    // Lo que los mensajes mostraron desde la última limpieza, para los avisos de las pruebas.
    QString Mostrado() const { return servicios.Textos().join(" | "); }

    FrmMdi* mdi = nullptr;
};
