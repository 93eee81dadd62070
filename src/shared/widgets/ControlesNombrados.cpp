/*
 * Builds the named controls and labels that windows assemble in code, setting their name, limits
 * and look in one place.
 */
#include "shared/widgets/ControlesNombrados.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLineEdit* CrearCaja(const char* nombre, int largo, QWidget* padre)
{
    auto* caja = CrearControl<QLineEdit>(nombre, padre);
    // Qt takes a maximum length of 0 as no characters at all, so 0 must not reach it; skipping the
    // call keeps Qt's own default limit.
    if (largo > 0) caja->setMaxLength(largo);
    return caja;
}

QLineEdit* CrearCajaDato(const char* nombre, QWidget* padre)
{
    auto* caja = CrearCaja(nombre, 0, padre);
    caja->setAlignment(Qt::AlignCenter);
    caja->setReadOnly(true);
    caja->setEnabled(false);
    return caja;
}

QComboBox* CrearCombo(const char* nombre, QWidget* padre) { return CrearControl<QComboBox>(nombre, padre); }

QPushButton* CrearBoton(const char* nombre, const QString& texto, QWidget* padre)
{
    auto* boton = CrearControl<QPushButton>(nombre, padre);
    boton->setText(texto);
    return boton;
}

QLabel* CrearRotulo(const QString& texto, QWidget* companero)
{
    auto* rotulo = new QLabel(texto);
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without a companion, an access key in the text would have no control to focus.
    if (companero) rotulo->setBuddy(companero);
    return rotulo;
}

QLabel* CrearEncabezado(const QString& texto)
{
    auto* encabezado = new QLabel(texto);
    QFont letra = encabezado->font();
    letra.setBold(true);
    // The size is relative to the label's own font: 10 points become 14.
    letra.setPointSizeF(letra.pointSizeF() * 1.4);
    encabezado->setFont(letra);
    return encabezado;
}
