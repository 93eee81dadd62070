/*
 * Drives a selector window as a user would: reads a list column, selects a row by its text, and
 * types a search ended with Enter.
 */
#include "PruebaSelector.h"

#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QTest>

QStringList PruebaSelector::Columna(QWidget* selector, int columna)
{
    QStringList textos;
    for (int fila = 1; fila < Lista(selector)->Filas(); ++fila) textos << Lista(selector)->Texto(fila, columna);
    return textos;
}

void PruebaSelector::TomarFila(QWidget* selector, int columna, const QString& texto)
{
    // Index 0 of the column is grid row 1, since the titles row was skipped; a missing text gives
    // -1 + 1 = 0, which the assertion rejects.
    const int fila = Columna(selector, columna).indexOf(texto) + 1;
    ASSERT_GE(fila, 1) << texto.toStdString();
    Lista(selector)->FijarFila(fila);
    Lista(selector)->setFocus();
    QApplication::processEvents();
}

void PruebaSelector::Buscar(QWidget* selector, const char* caja, const QString& texto)
{
    Control(selector, caja)->setFocus();
    Control(selector, caja)->clear();
    Teclear(Control(selector, caja), texto);
    QTest::keyClick(Control(selector, caja), Qt::Key_Return);
}
