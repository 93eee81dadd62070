/*
 * Attaches lambdas to a grid and a window that the caller already owns; no state of its own is
 * kept here. The grid's right click fills the shared MenuGrilla entries first, then lets
 * describirMenu add to or replace them, and only then shows the menu. The two title builders
 * differ just in the scale they pass to one helper.
 */
#include "lists/widgets/ListaRegistrados.h"

#include "platform/widgets/Grilla.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QLabel>

namespace {

// The label has no parent, so whoever asks for it must place it in a layout. A 10 point font with
// scale 1.5 becomes 15 points.
QLabel* Rotulo(const QString& texto, double escala)
{
    auto* rotulo = new QLabel(texto);
    QFont letra = rotulo->font();
    letra.setBold(true);
    letra.setPointSizeF(letra.pointSizeF() * escala);
    rotulo->setFont(letra);
    return rotulo;
}

}  // namespace

void PrepararListaRegistrados(Grilla* grilla, QWidget* alEnter, std::function<void()> describirMenu)
{
    grilla->FijarExportable(true);
    grilla->setMouseTracking(true);
    QObject::connect(grilla, &Grilla::mouseMoved, grilla, [grilla](int fila, int columna) {
        // Outside the data cells an empty text clears the tooltip; otherwise the last cell's text
        // would stay.
        grilla->setToolTip(fila >= 1 && columna >= 0 ? grilla->Texto(fila, columna) : QString());
    });
    QObject::connect(grilla, &Grilla::focusIn, grilla, [grilla] { ResaltarFila(grilla); });
    QObject::connect(grilla, &Grilla::keyDown, grilla, [alEnter](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) alEnter->setFocus();
    });
    grilla->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grilla, &QWidget::customContextMenuRequested, grilla,
                     [grilla, describirMenu](const QPoint& posicion) {
                         MenuGrilla.fill(QString());
                         // Row 0 is not counted: a grid of 11 rows reports 10.
                         MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla->Filas() - 1);
                         MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla->Columnas() - 1);
                         MenuGrilla[10] = QStringLiteral("Exportar");
                         // Calling an empty std::function throws, and the parameter is empty by
                         // default.
                         if (describirMenu) describirMenu();
                         MostrarMenuGrilla(grilla->viewport()->mapToGlobal(posicion));
                     });
}

void PrepararMenuFondo(QWidget* ventana)
{
    ventana->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(ventana, &QWidget::customContextMenuRequested, ventana, [ventana](const QPoint& posicion) {
        MostrarMenuEmergente(QStringLiteral("MnuDer"), ventana, ventana->mapToGlobal(posicion));
    });
}

QLabel* CrearTituloRegistro(const QString& texto) { return Rotulo(texto, 1.5); }
QLabel* CrearSeccionRegistro(const QString& texto) { return Rotulo(texto, 1.0); }
