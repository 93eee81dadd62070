#pragma once

#include "platform/widgets/Grilla.h"
#include "support/EntornoPrueba.h"

#include <QLineEdit>
#include <QStringList>

// Las pruebas de un selector (VentanaEleccion): sus controles por nombre, su lista, y
// buscar y tomar una fila como lo hace el usuario.
class PruebaSelector : public PruebaQuma {
protected:
    template <class T = QLineEdit>
    static T* Control(QWidget* selector, const char* nombre)
    {
        T* control = selector->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    static Grilla* Lista(QWidget* selector) { return Control<Grilla>(selector, "VfxLis"); }
    // Los textos de una columna de la lista, sin la fila de títulos.
    static QStringList Columna(QWidget* selector, int columna);
    // Elige la fila cuyo texto en la columna es ese y deja el foco en la lista.
    static void TomarFila(QWidget* selector, int columna, const QString& texto);
    // Escribe en la caja tecla por tecla y busca con Enter.
    static void Buscar(QWidget* selector, const char* caja, const QString& texto);
};
