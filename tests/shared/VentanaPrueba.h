#pragma once

#include "support/EntornoPrueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// Una ventana visible y activa con campos de verdad y el comportamiento común instalado,
// para teclear en ella y mirar colores, foco y mensajes.
class VentanaPrueba : public PruebaQuma {
protected:
    VentanaPrueba();

    // Teclea cualquier texto, también letras que no son ASCII (ñ, á, ´).
    static void Teclear(QWidget* campo, const QString& texto);

    QWidget ventana;
    QLineEdit* caja = new QLineEdit;
    QLineEdit* otra = new QLineEdit;
    QComboBox* combo = new QComboBox;
    QComboBox* fuente = new QComboBox;
    QPushButton* boton = new QPushButton("&Aceptar");
    QPlainTextEdit* notas = new QPlainTextEdit;
};
