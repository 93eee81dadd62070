#pragma once

#include "ApoyoMonitoreo.h"

#include "support/LectorXlsx.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <memory>

class FrmMdi;
class Grilla;

// Un monitor abierto desde la ventana principal con su atajo (Ctrl+P, Ctrl+S), como lo
// abre el usuario, en la etapa dada; las plantillas de los monitores junto al programa.
class VentanaMonitoreoPrueba : public MonitoreoPrueba {
protected:
    VentanaMonitoreoPrueba();
    ~VentanaMonitoreoPrueba() override;

    // La ventana principal en esa etapa y el atajo pulsado sobre ella; la prueba busca el
    // monitor abierto (ninguno si el perfil de la etapa no lo deja abrir).
    void PulsarAtajo(Qt::Key atajo, int etapa = 10);

    template <typename T>
    T* Control(const char* nombre) const
    {
        return ventana ? ventana->findChild<T*>(QString::fromLatin1(nombre)) : nullptr;
    }
    QComboBox* Combo(const char* nombre) const { return Control<QComboBox>(nombre); }
    void Pulsar(const char* boton);
    // Entra a la lista (lo que la recarga) y elige el elemento de ese texto.
    void Elegir(const char* combo, const QString& texto);
    void Enter(const char* combo);
    QStringList Elementos(const char* combo) const;
    QStringList Fila(const Grilla* grilla, int fila) const;
    // El último libro que el programa abrió.
    LectorXlsx UltimoLibro() const;
    QStringList Marcados();

    std::unique_ptr<FrmMdi> mdi;
    QPointer<QWidget> ventana;
};
