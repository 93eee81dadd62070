/*
 * Provides the shared pieces of stock report windows: the layout of the filters, their loading,
 * the marking of a classification's supplies, and the Enter and tooltip behaviour of the controls.
 * A window creates its own combos and passes them in; no state is kept here between calls. Loading
 * needs an open connection, while marking opens the database itself.
 */
#include "warehouse/widgets/ReportesExistencias.h"

#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Marcas.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/Teclas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

QGridLayout* CrearEleccionesExistencias(QComboBox* fuente, QComboBox* punto, QComboBox* propio,
                                        const QString& rotuloPropio, QComboBox* clasificacion, QPushButton* generar)
{
    for (QComboBox* combo : {fuente, punto, propio, clasificacion}) {
        combo->setMinimumWidth(170);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    auto* elecciones = new QGridLayout;
    elecciones->addWidget(CrearRotulo(QStringLiteral("F. / Reposición:"), fuente), 0, 0);
    elecciones->addWidget(fuente, 0, 1);
    elecciones->addWidget(CrearRotulo(QStringLiteral("Punto de Información:"), punto), 0, 2);
    elecciones->addWidget(punto, 0, 3);
    elecciones->addWidget(CrearRotulo(rotuloPropio, propio), 1, 0);
    elecciones->addWidget(propio, 1, 1);
    elecciones->addWidget(CrearRotulo(QStringLiteral("Clasificación:"), clasificacion), 1, 2);
    elecciones->addWidget(clasificacion, 1, 3);
    elecciones->addWidget(generar, 1, 4);
    // Column 5 lies past the button in column 4 and takes the spare width, so the filters stay
    // together on the left.
    elecciones->setColumnStretch(5, 1);
    return elecciones;
}

void LlenarCombosExistencias(QComboBox* fuente, QComboBox* punto, QComboBox* clasificacion)
{
    CargarComboFuentes(fuente, false);
    CargarComboPuntos(punto, false);
    CargarComboClasificaciones(clasificacion, 1, false);
    AgregarItemCombo(fuente, QStringLiteral("TODAS"), 0);
    AgregarItemCombo(punto, QStringLiteral("TODOS"), 0);
    // Qt selects the first item added to an empty combo, so the choice is removed at the end, once
    // the items are in.
    for (QComboBox* combo : {fuente, punto, clasificacion}) ElegirEnCombo(combo, -1);
}

void MarcarClasificacionExistencias(QComboBox* clasificacion, int posicion)
{
    const int dato = DatoCombo(clasificacion, posicion);
    // Clearing a combo reports position -1; value 0 has nothing to mark.
    if (posicion < 0 || dato == 0) return;
    const ElementoMarca elemento = ElementoCombo(clasificacion, posicion);
    EjecutarOperacion([dato, elemento] {
        AbrirBaseDatos();
        MarcarGrupoSeleccion(ConexionActual(), QStringLiteral("SUM"), dato, elemento);
    });
}

void EnterPasaAlHabilitado(QWidget* desde, const QList<QWidget*>& hacia)
{
    QObject::connect(PrepararCampo(desde), &ComportamientoCampo::keyDown, desde,
                     [hacia](int tecla, Qt::KeyboardModifiers) {
                         if (!EsEnter(tecla)) return;
                         // If the classification combo is disabled, for example, Enter in the
                         // movement type combo goes to the Generar button; with no enabled target
                         // the focus stays.
                         for (QWidget* destino : hacia)
                             if (destino->isEnabled()) {
                                 destino->setFocus();
                                 return;
                             }
                     });
}

void AyudaFilaExistencias(Grilla* grilla, int fila, int desde, int hasta)
{
    if (grilla->Filas() < 2) return;
    QStringList partes;
    // Row 0 is the title row: no parts are joined, so the text becomes empty.
    if (fila >= 1)
        for (int columna = desde; columna <= hasta; ++columna) partes << grilla->Texto(fila, columna);
    grilla->setToolTip(partes.join(QStringLiteral(", ")));
}
