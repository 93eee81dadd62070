/*
 * Checks and colours the lot fields of a document line. The repeated-lot checks walk the grid with
 * one shared search and differ only in how they compare the lot. The colouring functions read a
 * text box, paint it by the expiry date or the risk, and lock it.
 */
#include "shared/widgets/ComprobacionesLote.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/ValoresSaldo.h"
#include "shared/Vencimientos.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"

#include <QComboBox>

#include <functional>
#include <optional>

namespace {

// A cell that does not read as a number never matches, not even when the value sought is 0.
bool Entero(const Grilla* grilla, int fila, int columna, int valor)
{
    const std::optional<double> numero = NumeroEstricto(grilla->Texto(fila, columna));
    return numero && *numero == valor;
}

bool Repetido(Grilla* grilla, QWidget* campo, const QString& texto, int columnaSuministro, int suministro,
              const std::function<bool(int fila)>& mismoLote)
{
    // Row 0 holds the headings, so a grid with fewer than two rows has no lines to compare. The
    // white selection is the one GrillaHabilitada leaves; ResaltarFila changes it and so turns
    // this search off.
    if (grilla->Filas() < 2 || grilla->ColorSeleccion() != kColorBlanco) return false;
    for (int fila = 1; fila < grilla->Filas(); ++fila) {
        if (!Entero(grilla, fila, columnaSuministro, suministro) || !mismoLote(fila)) continue;
        MostrarAdvertencia(QStringLiteral("El Nº de lote (") + texto + QStringLiteral(") ya fue registrado."));
        FijarColorFondo(campo, kColorAmarillo);
        campo->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

}  // namespace

bool ValidarLoteComboRepetido(Grilla* grilla, QComboBox* lote, int columnaLote, int suministro, int columnaSuministro)
{
    // Without this exit DatoCombo would give 0, and a line with 0 in its lot column would count as
    // the same lot.
    if (lote->currentIndex() < 0) return false;
    const int clave = DatoCombo(lote);
    return Repetido(grilla, lote, lote->currentText(), columnaSuministro, suministro,
                    [&](int fila) { return Entero(grilla, fila, columnaLote, clave); });
}

bool ValidarLoteTextoRepetido(Grilla* grilla, QWidget* lote, int columnaLote, int suministro, int columnaSuministro)
{
    const QString numero = TextoCampo(lote);
    // The comparison is exact, so "A1" and "a1" are different lots.
    return Repetido(grilla, lote, numero, columnaSuministro, suministro,
                    [&](int fila) { return grilla->Texto(fila, columnaLote) == numero; });
}

QString ColorearVencimientoTexto(QWidget* caja, const QDate& referencia)
{
    const quint32 color = ColorVencimiento(FechaDeTexto(TextoCampo(caja)), referencia);
    FijarColorFondo(caja, color);
    BloquearCaja(caja);
    return QString::number(color);
}

void ColorearRiesgoVencimiento(QWidget* caja, const QString& vencimiento, const QDate& referencia)
{
    const RiesgoVencimiento riesgo =
        CalcularRiesgoVencimiento(FechaDeTexto(vencimiento), referencia, ValorTexto(TextoCampo(caja)),
                                  ValorTexto(ValoresAyudaColor[5]));
    // Element 7 is written only when there is a percentage; otherwise it keeps its earlier value.
    if (riesgo.porcentaje) ValoresAyudaColor[7] = *riesgo.porcentaje;
    // With no colour the box is neither painted nor locked, although the percentage may already
    // have been stored.
    if (!riesgo.color) return;
    FijarColorFondo(caja, *riesgo.color);
    BloquearCaja(caja);
}

void AvisoLoteNegativo(QWidget* caja)
{
    // A balance of exactly 0 gives no warning.
    if (ValorTexto(TextoCampo(caja)) >= 0) return;
    MostrarAdvertencia(
        QStringLiteral("¡Este suministro registro un lote con saldo negativo!\n\nPara correjir este lote ir a:\n"
                       "Administración > Acerca del Sistema QUMA o presione (F11)."));
}
