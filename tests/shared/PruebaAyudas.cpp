/*
 * Checks the helpers that explain and colour the boxes of a form: tooltips, the colours for a
 * lot's expiry date and for the risk that its stock expires, the search for a repeated lot in a
 * grid, and the notice of a negative lot. Widgets of the fixture stand for the form's controls,
 * and messages are read back from servicios. Colour and tooltip are tied by shared state: the
 * tooltip is chosen by the box's background colour and filled from ValoresAyudaColor, while the
 * risk colouring takes the average from that list and leaves its percentage there. The tests of
 * those two therefore load the list before calling the helper.
 */
#include "VentanaPrueba.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/ValoresSaldo.h"
#include "shared/widgets/ComprobacionesLote.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/ToolTips.h"

#include <QCheckBox>

namespace {

using AyudasPrueba = VentanaPrueba;

// A text that is not a known code comes back unchanged as the tooltip, so a caller can pass
// either. Codes are case-sensitive: "AC1" is translated, but "ac1" is shown as it is.
TEST_F(AyudasPrueba, LosCodigosDanSuTextoYOtroTextoEsLaAyudaMisma)
{
    struct Caso {
        void (*ayuda)(QWidget*, const QString&);
        QString codigo;
        QString texto;
    };
    const Caso casos[] = {
        {ToolTipBoton, "AC1", "Guardar los datos registrados."},
        {ToolTipBoton, "NU6", "Habilitar ventana para ver datos en un cubo dinamico."},
        {ToolTipBoton, "SSU", "Seleccionar el suministro."},
        {ToolTipBoton, "Buscar el archivo de actualización (*.act)", "Buscar el archivo de actualización (*.act)"},
        {ToolTipBoton, "ac1", "ac1"},
        {ToolTipColumna, "CON", "Mostrar/Ocultar Columna (COncentración/Unidad de Manejo)."},
        {ToolTipColumna, "Mostrar/Ocultar columna entradas.", "Mostrar/Ocultar columna entradas."},
        {ToolTipObservacion, "OBS",
         "Si desea registrar alguna observación esta deberá contener de 5 a 250 letras, caso contrario dejar en "
         "blanco."},
    };
    for (const Caso& caso : casos) {
        // Without this reset, the cursor left by the previous case would satisfy the check even if
        // this call set none.
        boton->unsetCursor();
        caso.ayuda(boton, caso.codigo);
        EXPECT_EQ(boton->toolTip(), caso.texto);
        EXPECT_EQ(boton->cursor().shape(), Qt::WhatsThisCursor);
    }
}

TEST_F(AyudasPrueba, LaAyudaDeUnaCajaColoreadaSaleDeSuColorYDeLosValoresDelColoreo)
{
    // Positions matter: 0 is the balance, 1 to 3 the percentages for CostoVal, CostoUni and
    // CostoPro, 4 the reference price, 5 the average consumption, 6 the percentage for Saldo and 7
    // the one for VencimientoLote.
    ValoresAyudaColor = {"-3", "8.00", "-3.50", "1.00", "1.20", "12", "30.00", "55.00"};
    struct Caso {
        QString tipo;
        quint32 color;
        QString texto;  // vacío: queda la ayuda anterior
    };
    // The colour picks the sentence, not the sign of the value: -3 on white is told as a plain
    // balance, and on red as a negative one. A type in another case ("saldo") or a colour with no
    // sentence for that type (Saldo in green) keeps the old tooltip, though the cursor still
    // changes.
    const Caso casos[] = {
        {.tipo = "Codigo", .color = kColorRojo, .texto = "Saldo negativo de (-3) en esta fuente de reposición."},
        {.tipo = "Codigo", .color = kColorBlanco, .texto = "Saldo de (-3) en esta fuente de reposición."},
        {.tipo = "Codigo", .color = kColorAmarilloClaro, .texto = ""},
        {.tipo = "CostoVal", .color = kColorNaranja, .texto = "(8.00%) Superior al precio referencial (1.20)."},
        {.tipo = "CostoUni", .color = kColorBlanco, .texto = "(-3.50%) Menor al precio referencial (1.20)."},
        {.tipo = "CostoPro", .color = kColorRojo, .texto = "(1.00%) Superior al precio referencial (1.20)."},
        {.tipo = "Saldo", .color = kColorBlanco, .texto = "Según consumo promedio de (12), saldo adecuado."},
        {.tipo = "Saldo",
         .color = kColorAmarilloClaro,
         .texto = "Según consumo promedio de (12), saldo sobreabastecido en (30.00%)."},
        {.tipo = "Saldo",
         .color = kColorNaranja,
         .texto = "Según consumo promedio de (12), saldo desabastecido en (30.00%)."},
        {.tipo = "Saldo", .color = kColorRojo, .texto = "Según consumo promedio de (12), Sin saldo."},
        {.tipo = "Vencimiento", .color = kColorVerde, .texto = "De 7 a 12 meses de vencimiento."},
        {.tipo = "Vencimiento", .color = kColorRojo, .texto = "Vencido."},
        {.tipo = "VencimientoLote",
         .color = kColorBlanco,
         .texto = "Según consumo promedio de (12), saldo adecuado en este lote."},
        {.tipo = "VencimientoLote",
         .color = kColorNaranja,
         .texto = "Según consumo promedio de (12), se vencerá el (55.00%) del saldo de este lote."},
        {.tipo = "saldo", .color = kColorBlanco, .texto = ""},
        {.tipo = "Saldo", .color = kColorVerde, .texto = ""},
    };
    for (const Caso& caso : casos) {
        caja->setToolTip("anterior");
        caja->unsetCursor();
        FijarColorFondo(caja, caso.color);
        ToolTipColorTexto(caja, caso.tipo);
        EXPECT_EQ(caja->toolTip(), caso.texto.isEmpty() ? QString("anterior") : caso.texto) << caso.tipo.toStdString();
        EXPECT_EQ(caja->cursor().shape(), Qt::WhatsThisCursor);
    }
}

TEST_F(AyudasPrueba, LoteRepetidoEnLasLineasDelDocumento)
{
    // Suministro, lote (clave o número), cantidad.
    Grilla grilla;
    // The row for 31 matches the combo by its item data, and the row for A1 matches the text box
    // by its text.
    IniciarGrilla(&grilla, {"Sel", "Lote", "Cantidad"});
    grilla.AgregarFila({"7", "31", "5"});
    grilla.AgregarFila({"7", "A1", "5"});
    GrillaHabilitadaSimple(&grilla);
    combo->clear();
    combo->addItem("L-2024", 31);
    combo->addItem("L-2025", 32);
    combo->setCurrentIndex(0);
    // Focus starts elsewhere so that the later checks prove the helper moved it to the offending
    // control.
    boton->setFocus();

    // True means the lot is already in the grid for supply 7. The search uses the key 31, but the
    // message shows the visible number, L-2024.
    EXPECT_TRUE(ValidarLoteComboRepetido(&grilla, combo, 1, 7, 0));
    EXPECT_EQ(servicios.UltimoTexto(), "El Nº de lote (L-2024) ya fue registrado.");
    EXPECT_EQ(ColorFondo(combo), kColorAmarillo);
    EXPECT_TRUE(combo->hasFocus());
    servicios.Limpiar();
    EXPECT_FALSE(ValidarLoteComboRepetido(&grilla, combo, 1, 8, 0));  // otro suministro
    combo->setCurrentIndex(1);
    EXPECT_FALSE(ValidarLoteComboRepetido(&grilla, combo, 1, 7, 0));

    caja->setText("A1");
    EXPECT_TRUE(ValidarLoteTextoRepetido(&grilla, caja, 1, 7, 0));
    EXPECT_EQ(servicios.UltimoTexto(), "El Nº de lote (A1) ya fue registrado.");
    EXPECT_TRUE(caja->hasFocus());
    // Lot numbers are compared with case, so a1 is a different lot from A1.
    caja->setText("a1");
    EXPECT_FALSE(ValidarLoteTextoRepetido(&grilla, caja, 1, 7, 0));

    // Mientras una fila se modifica (selección amarilla) no se mira.
    caja->setText("A1");
    ResaltarFilaAmarillo(&grilla);
    EXPECT_FALSE(ValidarLoteTextoRepetido(&grilla, caja, 1, 7, 0));
    // Started again with no rows added, the grid has nothing to match, so the same lot and supply
    // are accepted.
    IniciarGrilla(&grilla, {"Sel", "Lote"});
    GrillaHabilitadaSimple(&grilla);
    EXPECT_FALSE(ValidarLoteTextoRepetido(&grilla, caja, 1, 7, 0));
}

TEST_F(AyudasPrueba, ColorDelVencimientoDeUnLote)
{
    // Each pair of dates sits on both sides of a limit, counted from 15/01/2019: twelve months or
    // more is white, six or more green, three or more light yellow, and the day itself is still
    // orange. One day earlier than today is red.
    const std::pair<QString, quint32> casos[] = {
        {"15/01/2020", kColorBlanco},        {"14/01/2020", kColorVerde},         {"15/07/2019", kColorVerde},
        {"14/07/2019", kColorAmarilloClaro}, {"15/04/2019", kColorAmarilloClaro}, {"14/04/2019", kColorNaranja},
        {"15/01/2019", kColorNaranja},       {"14/01/2019", kColorRojo},
    };
    for (const auto& [vence, color] : casos) {
        caja->setText(vence);
        EXPECT_EQ(ColorearVencimientoTexto(caja, QDate(2019, 1, 15)), QString::number(color)) << vence.toStdString();
        EXPECT_EQ(ColorFondo(caja), color);
        EXPECT_TRUE(caja->isReadOnly());
        EXPECT_TRUE(caja->isEnabled());
    }
    // The loop compares with the constants, so it would follow a change in them; these literals
    // pin the returned text to the decimal colour number, 16777215 for white and 255 for red.
    caja->setText("15/01/2020");
    EXPECT_EQ(ColorearVencimientoTexto(caja, QDate(2019, 1, 15)), "16777215");
    caja->setText("14/01/2019");
    EXPECT_EQ(ColorearVencimientoTexto(caja, QDate(2019, 1, 15)), "255");
}

TEST_F(AyudasPrueba, RiesgoDeQueElSaldoDelLoteVenza)
{
    struct Caso {
        QString vence;
        QString promedio;
        QString saldo;
        quint32 color;       // 0: la caja queda como estaba
        QString porcentaje;  // el elemento 7 después
    };
    // From 10/03/2019 to 10/05/2019 three months of use are counted, so an average of 30 uses up
    // 90. Of 200, 110 are left over, which is 55.00%; of 100, 10 are left, 10.00%; of 90, none,
    // and element 7 is not written. With the limit of 25 months, 1000 a month uses 25000 of 30000
    // and leaves 16.67%.
    const Caso casos[] = {
        {.vence = "10/05/2019", .promedio = "30", .saldo = "200", .color = kColorRojo, .porcentaje = "55.00"},
        {.vence = "10/05/2019", .promedio = "30", .saldo = "100", .color = kColorAmarilloClaro, .porcentaje = "10.00"},
        {.vence = "10/05/2019", .promedio = "30", .saldo = "90", .color = kColorBlanco, .porcentaje = "previo"},
        {.vence = "09/03/2019",
         .promedio = "30",
         .saldo = "5",
         .color = kColorRojo,
         .porcentaje = "100.00"},  // ya vencido: nada se usará
        {.vence = "10/05/2030",
         .promedio = "1000",
         .saldo = "30000",
         .color = kColorAmarilloClaro,
         .porcentaje = "16.67"},  // a lo sumo 25 meses
        {.vence = "10/05/2019",
         .promedio = "30",
         .saldo = "90.001",
         .color = 0,
         .porcentaje = "0.00"},  // redondea a 0.00: queda como estaba
        {.vence = "10/05/2019", .promedio = "30", .saldo = "0", .color = kColorBlanco, .porcentaje = "previo"},
    };
    for (const Caso& caso : casos) {
        ValoresAyudaColor[5] = caso.promedio;
        // A marker that no calculation gives, to tell an element left alone from one written as
        // 0.00.
        ValoresAyudaColor[7] = "previo";
        caja->setReadOnly(false);
        caja->setText(caso.saldo);
        // Green is not a result of any case here, so finding it afterwards means the box was not
        // coloured.
        FijarColorFondo(caja, kColorVerde);
        ColorearRiesgoVencimiento(caja, caso.vence, QDate(2019, 3, 10));
        EXPECT_EQ(ColorFondo(caja), caso.color ? caso.color : kColorVerde) << caso.saldo.toStdString();
        EXPECT_EQ(caja->isReadOnly(), caso.color != 0);
        EXPECT_EQ(ValoresAyudaColor[7], caso.porcentaje) << caso.saldo.toStdString();
    }
}

TEST_F(AyudasPrueba, AvisoDeLoteConSaldoNegativo)
{
    // Zero, an empty box and a positive balance must all stay silent; the messages are checked
    // once, after the three calls.
    for (const char* saldo : {"0", "", "12"}) {
        caja->setText(saldo);
        AvisoLoteNegativo(caja);
    }
    EXPECT_TRUE(servicios.Mensajes().empty());
    caja->setText("-5");
    AvisoLoteNegativo(caja);
    EXPECT_EQ(servicios.Textos(), QStringList{"¡Este suministro registro un lote con saldo negativo!\n\nPara correjir "
                                              "este lote ir a:\nAdministración > Acerca del Sistema QUMA o presione "
                                              "(F11)."});
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
}

}  // namespace
