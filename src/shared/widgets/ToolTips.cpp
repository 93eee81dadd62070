/*
 * Chooses the tooltip text of buttons, column check boxes, note boxes and coloured boxes. Fixed
 * texts go through AyudaPorCodigo, which looks a short code up in the table its caller passes.
 * Coloured boxes go through AyudaColor, which turns a type and a background colour into a
 * sentence, often with figures from ValoresAyudaColor. Those figures are shared, not kept per box,
 * so the sentence is right only while they still belong to the box being asked about.
 */
#include "shared/widgets/ToolTips.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/ValoresSaldo.h"
#include "shared/widgets/Campos.h"

#include <QAbstractScrollArea>
#include <QPushButton>
#include <QTextDocument>
#include <QWidget>

#include <initializer_list>
#include <utility>

namespace {

using Tabla = std::initializer_list<std::pair<const char*, const char*>>;

void PunteroAyuda(QWidget* control)
{
    control->setCursor(Qt::WhatsThisCursor);
    // A scroll area shows its contents in a viewport, a child widget that can carry a cursor of
    // its own, so the outer cursor alone might not be seen there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) area->viewport()->setCursor(Qt::WhatsThisCursor);
}

// The match is exact, case included, and the search stops at the first one. A code found nowhere
// becomes the tooltip itself. A null control is left alone.
void AyudaPorCodigo(QWidget* control, const QString& codigo, Tabla tabla)
{
    if (!control) return;
    PunteroAyuda(control);
    for (const auto& [clave, texto] : tabla) {
        if (codigo == QLatin1String(clave)) {
            control->setToolTip(QString::fromUtf8(texto));
            return;
        }
    }
    control->setToolTip(codigo);
}

// Does no range check: the callers here use positions 0 to 7, so ValoresAyudaColor must reach that
// far.
QString Valor(int indice) { return ValoresAyudaColor[size_t(indice)]; }

// indice picks the percentage of one cost (1 to 3), and position 4 is the reference price they
// share. With "12" at 2 and "3.50" at 4, a red CostoUni box reads "(12%) Superior al precio
// referencial (3.50)."
QString AyudaCosto(quint32 color, int indice)
{
    if (color == kColorAmarilloClaro || color == kColorNaranja || color == kColorRojo)
        return "(" + Valor(indice) + "%) Superior al precio referencial (" + Valor(4) + ").";
    if (color == kColorBlanco) return "(" + Valor(indice) + "%) Menor al precio referencial (" + Valor(4) + ").";
    return QString();
}

QString AyudaColor(const QString& tipo, quint32 color)
{
    if (tipo == QLatin1String("Codigo")) {
        if (color == kColorRojo) return "Saldo negativo de (" + Valor(0) + ") en esta fuente de reposición.";
        if (color == kColorNaranja || color == kColorBlanco)
            return "Saldo de (" + Valor(0) + ") en esta fuente de reposición.";
        return QString();
    }
    if (tipo == QLatin1String("CostoVal")) return AyudaCosto(color, 1);
    if (tipo == QLatin1String("CostoUni")) return AyudaCosto(color, 2);
    if (tipo == QLatin1String("CostoPro")) return AyudaCosto(color, 3);
    // Built before the type is tested because both Saldo and VencimientoLote begin their sentences
    // with it.
    const QString consumo = "Según consumo promedio de (" + Valor(5) + ")";
    if (tipo == QLatin1String("Saldo")) {
        if (color == kColorBlanco) return consumo + ", saldo adecuado.";
        if (color == kColorAmarilloClaro) return consumo + ", saldo sobreabastecido en (" + Valor(6) + "%).";
        if (color == kColorNaranja) return consumo + ", saldo desabastecido en (" + Valor(6) + "%).";
        if (color == kColorRojo) return consumo + ", Sin saldo.";
        return QString();
    }
    if (tipo == QLatin1String("Vencimiento")) {
        if (color == kColorBlanco) return QStringLiteral("Mayor a 1 año de vencimiento.");
        if (color == kColorVerde) return QStringLiteral("De 7 a 12 meses de vencimiento.");
        if (color == kColorAmarilloClaro) return QStringLiteral("De 4 a 6 meses de vencimiento.");
        if (color == kColorNaranja) return QStringLiteral("De 1 a 3 meses de vencimiento.");
        if (color == kColorRojo) return QStringLiteral("Vencido.");
        return QString();
    }
    if (tipo == QLatin1String("VencimientoLote")) {
        if (color == kColorBlanco) return consumo + ", saldo adecuado en este lote.";
        if (color == kColorAmarilloClaro || color == kColorNaranja || color == kColorRojo)
            return consumo + ", se vencerá el (" + Valor(7) + "%) del saldo de este lote.";
    }
    // An unknown type ends here, and so does VencimientoLote with a colour it has no sentence for.
    // The empty text tells ToolTipColorTexto to keep the tooltip it finds.
    return QString();
}

}  // namespace

void ToolTipBoton(QWidget* boton, const QString& codigo)
{
    AyudaPorCodigo(boton, codigo,
                   {{"AC1", "Guardar los datos registrados."},
                    {"AC2", "Guardar la modificación de datos."},
                    {"AC3", "Guardar la actualización de datos."},
                    {"AC4", "Aceptar el registro seleccionado."},
                    {"AG1", "Agregar registros a la grilla."},
                    {"NU1", "Habilitar ventana para registrar datos."},
                    {"NU2", "Habilitar ventana para modificar datos."},
                    {"NU3", "Habilitar ventana para actualizar datos."},
                    {"NU4", "Habilitar ventana para imprimir datos."},
                    {"NU5", "Habilitar ventana para graficar datos."},
                    {"NU6", "Habilitar ventana para ver datos en un cubo dinamico."},
                    {"CA1", "Cancelar ventana."},
                    {"IM1", "Imprimir datos en un archivo Excel."},
                    {"GR1", "Graficar los datos en un archivo Excel."},
                    {"BUS", "Buscar registros."},
                    {"SSU", "Seleccionar el suministro."}});
}

void ToolTipColumna(QWidget* casilla, const QString& codigo)
{
    AyudaPorCodigo(casilla, codigo,
                   {{"COD", "Mostrar/Ocultar Columna (Código)."},
                    {"SUM", "Mostrar/Ocultar Columna (Suministro)."},
                    {"FOF", "Mostrar/Ocultar Columna (Forma Farmacéutica/Presentación)."},
                    {"CON", "Mostrar/Ocultar Columna (COncentración/Unidad de Manejo)."},
                    {"PRE", "Mostrar/Ocultar Columna (Prestación)."},
                    {"NPR", "Mostrar/Ocultar Columna (Número de prestaciones)."},
                    {"UNI", "Mostrar/Ocultar Columna (Costo unitario)."},
                    {"CTO", "Mostrar/Ocultar Columna (Costo total)."},
                    {"CSU", "Mostrar/Ocultar Columna (Costo suministros)."}});
}

void ToolTipObservacion(QWidget* caja, const QString& codigo)
{
    AyudaPorCodigo(caja, codigo,
                   {{"OBS",
                     "Si desea registrar alguna observación esta deberá contener de 5 a 250 letras, caso "
                     "contrario dejar en blanco."}});
}

void ToolTipColorTexto(QWidget* caja, const QString& tipo)
{
    if (!caja) return;
    PunteroAyuda(caja);
    // The background is read at this moment, so the box has to be coloured before the call.
    const QString ayuda = AyudaColor(tipo, ColorFondo(caja));
    if (!ayuda.isEmpty()) caja->setToolTip(ayuda);
}

QPushButton* CrearBotonAyuda(const char* nombre, const QString& titulo, const QString& ayuda, QWidget* padre)
{
    auto* boton = new QPushButton(titulo, padre);
    boton->setObjectName(QLatin1String(nombre));
    // The text is captured by value because the signal fires after this function has returned.
    // Having boton as context ends the connection with the button.
    QObject::connect(PrepararCampo(boton), &ComportamientoCampo::mouseMoved, boton,
                     [boton, ayuda] { ToolTipBoton(boton, ayuda); });
    return boton;
}

void ToolTipTextoPlano(QWidget* control, const QString& texto)
{
    // Qt would format a text that looks like HTML, so its marks are escaped and the result is
    // wrapped in a real paragraph. That makes Qt treat it as rich text and turn the escapes back
    // into visible characters.
    control->setToolTip(Qt::mightBeRichText(texto) ? QStringLiteral("<p>%1</p>").arg(texto.toHtmlEscaped()) : texto);
}
