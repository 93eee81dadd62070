/*
 * Helpers that fill combos, read them and choose their elements. Loaders append through
 * AgregarItemCombo, which keeps the selection and stays silent, while deliberate choices go
 * through ElegirEnCombo, which can signal. Each element may carry an integer, a text code and a
 * mark, held under separate item roles.
 */
#include "shared/widgets/Combos.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Fechas.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

void ElegirEnCombo(QComboBox* combo, int posicion)
{
    // Qt avisa un cambio a -1 aunque ya no hubiera nada elegido.
    if (combo->currentIndex() != posicion) combo->setCurrentIndex(posicion);
}

void AgregarItemCombo(QComboBox* combo, const QString& texto, int dato)
{
    // Un combo vacío elige su primer elemento al recibirlo; el de siempre no.
    const int elegido = combo->currentIndex();
    // Without the block, the first insertion would signal a move to 0 and then another back to -1.
    const QSignalBlocker bloqueo(combo);
    combo->addItem(texto, dato);
    combo->setCurrentIndex(elegido);
}

int DatoCombo(const QComboBox* combo, int posicion)
{
    if (posicion < 0) posicion = combo->currentIndex();
    // With nothing chosen the result is 0, the same as for a blank element loaded with 0.
    if (posicion < 0 || posicion >= combo->count()) return 0;
    return combo->itemData(posicion).toInt();
}

namespace {

// Qt::UserRole itself holds the integer given to addItem, so these two start after it.
constexpr int kRolCodigoCombo = Qt::UserRole + 1;
constexpr int kRolElementoCombo = Qt::UserRole + 2;

int PosicionCombo(const QComboBox* combo, int posicion)
{
    // A negative position means the current element; if there is none, -1 passes the check below
    // and is returned.
    if (posicion < 0) posicion = combo->currentIndex();
    return posicion < combo->count() ? posicion : -1;
}

}  // namespace

QString CodigoCombo(const QComboBox* combo, int posicion)
{
    posicion = PosicionCombo(combo, posicion);
    return posicion < 0 ? QString() : combo->itemData(posicion, kRolCodigoCombo).toString();
}

void FijarCodigoCombo(QComboBox* combo, int posicion, const QString& codigo)
{
    combo->setItemData(posicion, codigo, kRolCodigoCombo);
}

ElementoMarca ElementoCombo(const QComboBox* combo, int posicion)
{
    posicion = PosicionCombo(combo, posicion);
    if (posicion < 0) return ElementoMarca::Ninguno;
    return static_cast<ElementoMarca>(combo->itemData(posicion, kRolElementoCombo).toInt());
}

void FijarElementoCombo(QComboBox* combo, int posicion, ElementoMarca elemento)
{
    combo->setItemData(posicion, static_cast<int>(elemento), kRolElementoCombo);
}

void CargarComboMeses(QComboBox* combo)
{
    for (int mes = 1; mes <= 12; ++mes) AgregarItemCombo(combo, NombreMes(mes), mes);
}

void CargarComboNumeros(QComboBox* combo, int primero, int ultimo, const QString& singular, const QString& plural,
                        bool blanco)
{
    if (blanco) AgregarItemCombo(combo, QString(), 0);
    // From 1 to 3 with "mes" and "meses" this gives "1 mes", "2 meses" and "3 meses", with data 1,
    // 2 and 3.
    for (int numero = primero; numero <= ultimo; ++numero)
        AgregarItemCombo(combo, QStringLiteral("%1 %2").arg(numero).arg(numero == 1 ? singular : plural), numero);
    ElegirEnCombo(combo, -1);
}

void CargarComboLista(QComboBox* combo, int cantidad, const QStringList& textos, int posicion)
{
    // At most 16 elements, and no more than there are texts: 20 with five texts gives 5, and -3
    // gives 0. Their data counts from 1.
    const int tope = std::min<int>(std::clamp(cantidad, 0, 16), int(textos.size()));
    for (int i = 0; i < tope; ++i) AgregarItemCombo(combo, textos[i], i + 1);
    ElegirEnCombo(combo, posicion);
}

void SeleccionarComboTexto(QComboBox* combo, const QString& texto)
{
    // The match is exact, including case, and the first of several equal texts wins.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == texto) {
            ElegirEnCombo(combo, i);
            return;
        }
    }
    ElegirEnCombo(combo, -1);
}

// A value that is not found gives -1, which clears the selection.
void SeleccionarComboDato(QComboBox* combo, int dato) { ElegirEnCombo(combo, combo->findData(dato)); }

void PrepararComboClasificacion(QComboBox* combo)
{
    // Must run after loading: a filled combo gains a blank last element, an empty one is shaded
    // and disabled. Each further call on a filled combo adds another blank.
    if (combo->count() > 0) {
        AgregarItemCombo(combo, QString(), 0);
        return;
    }
    FijarColorFondo(combo, kColorSombraBoton);
    combo->setEnabled(false);
}
