#pragma once

#include "shared/ValoresCompartidos.h"
#include "support/AlMostrarse.h"
#include "support/PruebaSelector.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Lo que hacen las pruebas de las ventanas de informes de los puntos (IMM y RAA) con la
// ventana abierta: encontrar sus controles, pulsar, teclear y elegir en sus selectores como
// el usuario. Base es la base de datos de la prueba y Ventana la ventana, construida con
// su código de opción.
template <class Base, class Ventana>
class VentanaInformePrueba : public Base {
protected:
    ~VentanaInformePrueba() override { delete ventana.data(); }

    void AbrirVentana(const QString& codigo)
    {
        this->servicios.Limpiar();
        VentanaActual = codigo;
        ventana = new Ventana(codigo);
        ventana->show();
        QApplication::setActiveWindow(ventana);
    }
    template <class T = QLineEdit>
    T* Control(const char* nombre) const
    {
        T* control = ventana->template findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QPushButton* Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
    static void Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    static void Tecla(int tecla) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla)); }
    QString Foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    // Abre el selector de la clase T con su botón y toma la fila cuyo texto en la columna es
    // ése; false si el selector no llegó a abrirse.
    template <class T>
    bool Elegir(QPushButton* boton, int columna, const QString& texto)
    {
        AlMostrarse<T> eleccion([columna, texto](T* selector) {
            PruebaSelector::TomarFila(selector, columna, texto);
            QTest::mouseClick(selector->template findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        });
        Clic(boton);
        // El gestor de ventanas devuelve la actividad a la ventana cuando el selector se cierra.
        QApplication::setActiveWindow(ventana);
        return eleccion.Atendido();
    }

    // Escribe en la caja como el usuario (la caja toma el foco y el texto se reemplaza).
    void Escribir(const char* caja, const QString& texto)
    {
        Control(caja)->setFocus();
        Control(caja)->selectAll();
        QTest::keyClick(Control(caja), Qt::Key_Backspace);
        Teclear(Control(caja), texto);
    }

    QPointer<Ventana> ventana;
};
