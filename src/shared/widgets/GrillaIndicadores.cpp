/*
 * Sets up a grid of indicators and the window around it. The functions share no state but the grid
 * itself, which is given its behaviour, its columns and then its rows before it is laid out under
 * the title and the data.
 */
#include "shared/widgets/GrillaIndicadores.h"

#include "platform/widgets/Grilla.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void PrepararGrillaIndicadores(Grilla* grilla)
{
    grilla->FijarExportable(true);
    grilla->setContextMenuPolicy(Qt::CustomContextMenu);
    grilla->setMouseTracking(true);
    QObject::connect(grilla, &Grilla::focusIn, grilla, [grilla] { ResaltarFila(grilla); });
    QObject::connect(grilla, &Grilla::mouseMoved, grilla, [grilla](int fila, int columna) {
        // Data rows start at 1, and negative positions lie outside the cells. Row 0 and those
        // positions clear the tooltip, so the text of the last cell does not stay behind.
        grilla->setToolTip(fila > 0 && columna >= 0 ? grilla->Texto(fila, columna) : QString());
    });
}

void IniciarColumnasIndicadores(Grilla* grilla, const QString& titulo)
{
    IniciarGrilla(grilla, 3, {QStringLiteral("NroPre"), titulo, QStringLiteral("Respuesta")});
    AnchoColumnas(grilla, 3, {0, 13750, 1000});
}

void AgregarFilasIndicadores(Grilla* grilla, const QStringList& indicadores)
{
    // Rows count from 1 and the list from 0: row 1 takes indicadores[0], and an empty list adds
    // nothing.
    for (int fila = 1; fila <= indicadores.size(); ++fila)
        grilla->AgregarFila({QString::number(fila), indicadores[fila - 1], QString()});
}

void DisponerVentanaIndicadores(QWidget* ventana, QLayout* datos, Grilla* grilla,
                                std::initializer_list<QPushButton*> botones)
{
    auto* franja = new QLabel(ventana);
    franja->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(franja, ventana);

    auto* filaBotones = new QHBoxLayout;
    filaBotones->addStretch(1);
    for (QPushButton* boton : botones) filaBotones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(ventana);
    disposicion->addWidget(franja);
    disposicion->addLayout(datos);
    disposicion->addWidget(grilla, 1);
    disposicion->addLayout(filaBotones);
}
