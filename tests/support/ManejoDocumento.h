#pragma once

#include "support/LectorXlsx.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

class FrmMdi;
class Grilla;
class QDialog;
class QLineEdit;
class QPushButton;

// Procesa los eventos pendientes y las ventanas por borrar.
void ProcesarEventos();

// La ventana de un documento guardado como la maneja el usuario: sus controles por
// nombre, los clics y las búsquedas tecleadas. La prueba dice cuál es la ventana.
class ManejoDocumento {
protected:
    virtual ~ManejoDocumento() = default;
    virtual QWidget* Vista() const = 0;

    template <class T>
    T* Control(const char* nombre) const
    {
        T* control = Vista()->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QPushButton* Boton(const char* nombre) const;
    QLineEdit* Caja(const char* nombre) const;
    Grilla* Cabecera() const;
    Grilla* Lineas() const;
    void Clic(const char* nombre);
    // Elige la columna y teclea en sus cajas, Enter al final ("?" si no hay nada escrito).
    void Buscar(const QString& columna, const QStringList& textos);
    // "&Nuevo" abre la lista de reportes modal; "usar" la maneja y, si la deja abierta, Esc
    // la cierra. Falla si no se abrió ninguna lista.
    void ConLista(const std::function<void(QDialog*)>& usar);
    // Flecha abajo desde la caja de búsqueda y Enter en la lista: la fila actual.
    static void ElegirPrimera(QDialog* lista);
    // Cada "celda=texto" de la lista tiene ese texto en el libro ("celda=": vacía).
    static void ComprobarCeldas(const LectorXlsx& libro, const QStringList& celdas);
    // Abierta desde el menú con un documento a la vista: el primer "&Cancelar" la vacía y
    // deja "&Nuevo"; el segundo la cierra y aplica el perfil, que enciende otra vez el menú.
    void CancelarVaciaYCierra(FrmMdi& principal, const char* menu);
    // Abierta con F5 por la ventana del código quien (la vista a la mano, con su código y
    // esas filas de líneas): "&Cancelar" la cierra y devuelve el código de quien; la otra
    // sigue abierta y el menú sigue apagado.
    void CancelarDirecta(FrmMdi& principal, const char* codigo, const char* quien, const char* menu, int filas);
};
