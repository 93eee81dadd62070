#pragma once

#include "shell/FrmMdi.h"
#include "support/EntornoPrueba.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <memory>
#include <ostream>
#include <string_view>

class Grilla;

// La base principal de una institución en la etapa 6 y la ventana principal con su perfil:
// las ventanas de registro de programas y de no esenciales se abren desde su menú, como
// las abre el usuario.
class RegistroPropioPrueba : public PruebaQuma {
protected:
    RegistroPropioPrueba();
    ~RegistroPropioPrueba() override;

    // Abre la ventana del código desde el menú; la prueba falla si no se abre.
    QWidget* AbrirVentana(const QString& codigo);
    template <class T>
    T* Control(const char* nombre) const
    {
        T* control = ventana ? ventana->findChild<T*>(QString::fromLatin1(nombre)) : nullptr;
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }

    static void Clic(QWidget* control);
    static void Enter(QWidget* control);
    // Descarga las ventanas cerradas.
    static void Descargar();
    static int Ejecutar(std::string_view sql, const QVariantList& valores = {});
    // Las filas de la consulta, con sus columnas unidas por "|".
    static QStringList Filas(std::string_view sql, const QVariantList& valores = {});
    // Las filas de datos de la grilla, con sus celdas unidas por "|".
    static QStringList FilasGrilla(const Grilla* grilla);

    std::unique_ptr<FrmMdi> mdi;
    QWidget* ventana = nullptr;
};
