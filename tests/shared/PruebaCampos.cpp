/*
 * Tests what the form fields share: filtering of incoming characters, a background colour that
 * follows the focus, and checks that reject a value. FiltrarCampo gives a field its filter and
 * letter case; typed keys, pastes and input method text pass through them, while setText from code
 * does not. A Validar function returns true when it rejects, and it then shows a message and marks
 * the field. EspiaMensajes takes the place of the message service to record colour and focus at
 * the moment of the message. The widgets and the scripted servicios come from the fixture, and
 * many expectations depend on which widget had the focus just before.
 */
#include "VentanaPrueba.h"
#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Servicios.h"
#include "shared/widgets/Campos.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

using CamposPrueba = VentanaPrueba;

// Anota, en el momento de cada mensaje, el color y el foco del campo observado: así se ve
// que el mensaje va antes del amarillo y del foco.
class EspiaMensajes : public ServicioMensajes {
public:
    // Takes over only the message service; the other three stay with the scripted object. The spy
    // must therefore live no longer than servicios, to which it forwards and which its destructor
    // installs again.
    explicit EspiaMensajes(ServiciosGuionados& servicios) : servicios_(servicios)
    {
        Servicios::Instalar(this, &servicios, &servicios, &servicios);
    }
    // Puts the scripted object back in all four places, since the installed pointer would
    // otherwise refer to a destroyed spy.
    ~EspiaMensajes() override { Servicios::Instalar(&servicios_, &servicios_, &servicios_, &servicios_); }
    // Records before forwarding, so the values are those the user would see behind the message.
    // Each call adds one entry to both lists, which keeps their indexes in step with the messages
    // in servicios.
    void Mostrar(IconoMensaje icono, const QString& texto) override
    {
        colores.push_back(campo ? ColorFondo(campo) : 0);
        focos.push_back(campo && campo->hasFocus());
        servicios_.Mostrar(icono, texto);
    }
    bool Preguntar(IconoMensaje icono, const QString& texto) override { return servicios_.Preguntar(icono, texto); }

    // The test sets this before the check under test runs. While it is null, a message records
    // colour 0 and no focus.
    QWidget* campo = nullptr;
    std::vector<quint32> colores;
    std::vector<bool> focos;

private:
    ServiciosGuionados& servicios_;
};

TEST_F(CamposPrueba, CadaFiltroDejaSoloSusCaracteresTecleados)
{
    struct Caso {
        const char* nombre;
        FiltroTecla filtro;
        Conversion conversion;
        QString tecleado;
        QString queda;
    };
    // Each row types a mix of accepted and refused characters. Usuario lowers "Ana.B_1@x-y ñ'" and
    // drops the space, the ñ and the quote. Decimal judges single characters, not the whole
    // number: "1.2.3a,4" loses the letter and the comma but keeps both points, giving "1.2.34".
    // Texto drops the semicolon and keeps the comma, while TextoSinComa drops both and keeps the
    // colon. Letras takes é as E but leaves Ñ whole, because there it is a letter of its own.
    const Caso casos[] = {
        {.nombre = "Usuario",
         .filtro = FiltrarTeclaUsuario,
         .conversion = Conversion::Minusculas,
         .tecleado = "Ana.B_1@x-y ñ'",
         .queda = "ana.b_1@x-y"},
        {.nombre = "DigitoEspacio",
         .filtro = FiltrarTeclaDigitoEspacio,
         .conversion = Conversion::Ninguna,
         .tecleado = "12 a-3",
         .queda = "12 3"},
        {.nombre = "Letras",
         .filtro = FiltrarTeclaLetras,
         .conversion = Conversion::Mayusculas,
         .tecleado = "josé ñu1",
         .queda = "JOSE ÑU"},
        {.nombre = "LetrasDigitos",
         .filtro = FiltrarTeclaLetrasDigitos,
         .conversion = Conversion::Mayusculas,
         .tecleado = "ab 12ñ",
         .queda = "AB12Ñ"},
        {.nombre = "Digitos",
         .filtro = FiltrarTeclaDigitos,
         .conversion = Conversion::Ninguna,
         .tecleado = "1a2.3-",
         .queda = "123"},
        {.nombre = "Codigo",
         .filtro = FiltrarTeclaCodigo,
         .conversion = Conversion::Mayusculas,
         .tecleado = "l-23/b x.y",
         .queda = "L-23/B XY"},
        {.nombre = "Decimal",
         .filtro = FiltrarTeclaDecimal,
         .conversion = Conversion::Ninguna,
         .tecleado = "1.2.3a,4",
         .queda = "1.2.34"},
        {.nombre = "Comillas",
         .filtro = FiltrarTeclaComillas,
         .conversion = Conversion::Mayusculas,
         .tecleado = "o'neil \"x\" `a´b ñ;",
         .queda = "ONEIL X AB Ñ;"},
        {.nombre = "Texto",
         .filtro = FiltrarTeclaTexto,
         .conversion = Conversion::Mayusculas,
         .tecleado = "av. 6, #12 (b); 50%",
         .queda = "AV. 6, #12 (B) 50%"},
        {.nombre = "TextoSinComa",
         .filtro = FiltrarTeclaTextoSinComa,
         .conversion = Conversion::Mayusculas,
         .tecleado = "a,b:c;d",
         .queda = "AB:CD"},
        {.nombre = "Sin filtro",
         .filtro = nullptr,
         .conversion = Conversion::Ninguna,
         .tecleado = "o'neil ñ",
         .queda = "o'neil ñ"},
    };
    // All rows use the same box, so each FiltrarCampo call must replace the filter and conversion
    // of the row before. The last row shows this best: with a null filter and no conversion, the
    // quote, the lower case and the ñ all stay.
    for (const Caso& caso : casos) {
        caja->clear();
        FiltrarCampo(caja, caso.filtro, caso.conversion);
        caja->setFocus();
        Teclear(caja, caso.tecleado);
        EXPECT_EQ(caja->text(), caso.queda) << caso.nombre;
    }
}

TEST_F(CamposPrueba, PegarPasaPorElMismoFiltroQueTeclear)
{
    struct Caso {
        FiltroTecla filtro;
        Conversion conversion;
        QString portapapeles;
        QString queda;
    };
    // A paste is filtered character by character, not refused as a whole: "12ab\n34" loses the
    // letters and the line break and leaves "1234".
    const Caso casos[] = {
        {.filtro = FiltrarTeclaComillas,
         .conversion = Conversion::Mayusculas,
         .portapapeles = "o'neil'; drop",
         .queda = "ONEIL; DROP"},
        {.filtro = FiltrarTeclaDigitos, .conversion = Conversion::Ninguna, .portapapeles = "12ab\n34", .queda = "1234"},
        {.filtro = FiltrarTeclaUsuario,
         .conversion = Conversion::Minusculas,
         .portapapeles = "Ana@Correo.BO",
         .queda = "ana@correo.bo"},
    };
    for (const Caso& caso : casos) {
        caja->clear();
        FiltrarCampo(caja, caso.filtro, caso.conversion);
        caja->setFocus();
        QGuiApplication::clipboard()->setText(caso.portapapeles);
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(caja->text(), caso.queda) << caso.portapapeles.toStdString();
    }
    // Lo pegado reemplaza la selección, como al teclear.
    FiltrarCampo(caja, FiltrarTeclaDigitos);
    // setText is not filtered and only prepares the box. The selection starts at position 2 and
    // covers "99"; the paste "x3x4" is filtered to "34" and takes its place, giving "1234".
    // Inserting without replacing would leave the "99" behind.
    caja->setText("1299");
    caja->setSelection(2, 2);
    QGuiApplication::clipboard()->setText("x3x4");
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(caja->text(), "1234");
}

// El menú de una caja o de una caja de varias líneas se borra al cerrarse, también cuando lo
// que corre mientras está abierto termina el programa (lo único que pasa la red de los eventos).
TEST_F(CamposPrueba, ElMenuDelCampoSeBorraAunqueFalleLoQueCorreMientrasEstaAbierto)
{
    // Covers both kinds of text field, the single-line caja and the multi-line notas, since each
    // must clean up its own menu.
    for (QWidget* campo : std::initializer_list<QWidget*>{caja, notas}) {
        FiltrarCampo(campo, FiltrarTeclaDigitos);
        campo->setFocus();
        // A zero timer fires only once an event loop runs, and here that is the loop of the open
        // menu. The exception is thus thrown while the menu is up; without it the menu would wait
        // for a user and the test would hang.
        QTimer::singleShot(0, [] { throw ProgramaTerminado{}; });
        QContextMenuEvent pedido(QContextMenuEvent::Keyboard, campo->rect().center(),
                                 campo->mapToGlobal(campo->rect().center()));
        EXPECT_THROW(QApplication::sendEvent(campo, &pedido), ProgramaTerminado) << campo->metaObject()->className();
        // A menu left behind would still be a child of the field and would stay until the field
        // itself is deleted, one more for each opening.
        EXPECT_TRUE(campo->findChildren<QMenu*>().isEmpty()) << campo->metaObject()->className();
    }
}

TEST_F(CamposPrueba, UnaCajaDeMayusculasTomaLaVocalConTildeSinSuMarca)
{
    struct Caso {
        const char* nombre;
        FiltroTecla filtro;
        Conversion conversion;
        QString texto;
        QString queda;
    };
    // The mark is removed before the filter decides, so "ÀÈÌÒÙ1âêîôû" gives "AEIOU1AEIOU" instead
    // of just "1". The diaeresis goes too, as in Müller, but Ñ keeps its tilde. In "Ú,é" only the
    // comma is lost. The last two rows fix the limits: the lower-case box loses the é entirely,
    // and Comillas keeps it as É.
    const Caso casos[] = {
        {"Letras", FiltrarTeclaLetras, Conversion::Mayusculas, "JOSÉ fátima Müller Ñuñez", "JOSE FATIMA MULLER ÑUÑEZ"},
        {"LetrasDigitos", FiltrarTeclaLetrasDigitos, Conversion::Mayusculas, "ÀÈÌÒÙ1âêîôû", "AEIOU1AEIOU"},
        {"Codigo", FiltrarTeclaCodigo, Conversion::Mayusculas, "lé-1/ö", "LE-1/O"},
        {"Texto", FiltrarTeclaTexto, Conversion::Mayusculas, "avé. maría #2", "AVE. MARIA #2"},
        {"TextoSinComa", FiltrarTeclaTextoSinComa, Conversion::Mayusculas, "Ú,é", "UE"},
        // Una caja de minúsculas no toma mayúsculas: la vocal con tilde sigue sin entrar.
        {"Usuario", FiltrarTeclaUsuario, Conversion::Minusculas, "josé", "jos"},
        // Sin filtro de mayúsculas la tilde queda.
        {"Comillas", FiltrarTeclaComillas, Conversion::Mayusculas, "josé", "JOSÉ"},
    };
    // Each text goes in twice, first by keys and then by paste, and must give the same result. The
    // box is emptied in between so that the second check does not see the typed text.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        FiltrarCampo(caja, caso.filtro, caso.conversion);
        caja->clear();
        caja->setFocus();
        Teclear(caja, caso.texto);
        EXPECT_EQ(caja->text(), caso.queda) << "tecleado";
        // Pegado, guarda todo lo que las teclas habrían dado.
        caja->clear();
        QGuiApplication::clipboard()->setText(caso.texto);
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(caja->text(), caso.queda) << "pegado";
    }
}

TEST_F(CamposPrueba, UnaCajaDeBusquedaTomaLoPegadoEnteroYLoTecleadoSinComillas)
{
    // A search box treats the two ways in differently: a typed quote is dropped, so "o'hi" gives
    // "OHI", but a pasted one stays, so that a name copied with its apostrophe can be searched as
    // it is.
    FiltrarBusqueda(caja);
    caja->setFocus();
    Teclear(caja, "o'hi");
    EXPECT_EQ(caja->text(), "OHI");
    const QString pegados[] = {"O'HIGGINS", "d'alembert \"x\" `a´ 50%_"};
    for (const QString& pegado : pegados) {
        caja->clear();
        QGuiApplication::clipboard()->setText(pegado);
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        // Only the letter case may change; quotes, accent signs, the percent sign and the
        // underscore must all survive the paste.
        EXPECT_EQ(caja->text(), pegado.toUpper());
    }
    // Mayús+Insert pega igual, también en medio de lo tecleado.
    caja->setText("AB");
    // With the cursor between A and B, the pasted quote must land there and give "A'B". A quote
    // typed at the same place would be dropped, so this also shows that Shift+Insert takes the
    // paste path.
    caja->setCursorPosition(1);
    QGuiApplication::clipboard()->setText("'");
    QTest::keyClick(caja, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(caja->text(), "A'B");
}

TEST_F(CamposPrueba, LoEscritoPorUnMetodoDeEntradaTambienSeFiltra)
{
    FiltrarCampo(caja, FiltrarTeclaTexto, Conversion::Mayusculas);
    caja->setFocus();
    QInputMethodEvent evento;
    // The whole string arrives in one event with no key presses, so a filter that watched only
    // keys would miss it. Here á becomes A, 1 stays, the quote is dropped and b becomes B.
    evento.setCommitString("á1'b");
    QApplication::sendEvent(caja, &evento);
    EXPECT_EQ(caja->text(), "A1B");
}

TEST_F(CamposPrueba, ElTextoPuestoPorElProgramaNoSeFiltra)
{
    FiltrarCampo(caja, FiltrarTeclaLetras, Conversion::Mayusculas);
    // Lower case, the accent and the quote would each be changed or dropped if typed into this
    // box. Values set from code must appear exactly as given.
    caja->setText("josé o'neil");
    EXPECT_EQ(caja->text(), "josé o'neil");
}

TEST_F(CamposPrueba, EnterEnUnaCajaDeVariasLineasEsUnCaracterQueElFiltroQuita)
{
    FiltrarCampo(notas, FiltrarTeclaTexto, Conversion::Mayusculas);
    notas->setFocus();
    Teclear(notas, "ab");
    // The filter sees Enter as a character. Texto refuses it, so the c typed next joins the same
    // line and the text is "ABC".
    QTest::keyClick(notas, Qt::Key_Return);
    Teclear(notas, "c");
    EXPECT_EQ(notas->toPlainText(), "ABC");
    // The filter is changed on a field that already holds text, and that text stays. Comillas lets
    // Enter through, so now a line break is added.
    FiltrarCampo(notas, FiltrarTeclaComillas);
    QTest::keyClick(notas, Qt::Key_Return);
    EXPECT_EQ(notas->toPlainText(), "ABC\n");
}

TEST_F(CamposPrueba, ElCampoConElFocoSePoneAmarilloYSeleccionaSuTexto)
{
    caja->setText("Hospital");
    // Moves the focus away first so that the next call is a real change of focus; setFocus on a
    // widget that already has it sends no focus event.
    otra->setFocus();
    caja->setFocus();
    EXPECT_TRUE(caja->hasFocus());
    EXPECT_EQ(ColorFondo(caja), kColorAmarillo);
    EXPECT_EQ(caja->selectedText(), "Hospital");
    otra->setFocus();
    EXPECT_EQ(ColorFondo(caja), kColorBlanco);
    EXPECT_EQ(ColorFondo(otra), kColorAmarillo);
    // Also checks the palette that Qt paints with, so that the colour reported by ColorFondo and
    // the one on screen agree.
    EXPECT_EQ(caja->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(otra->palette().color(QPalette::Base), QColor(255, 255, 0));

    combo->setFocus();
    EXPECT_EQ(ColorFondo(combo), kColorAmarillo);
    boton->setFocus();
    EXPECT_EQ(ColorFondo(combo), kColorBlanco);
    EXPECT_EQ(ColorFondo(boton), kColorAmarillo);
    caja->setFocus();
    // The resting colour depends on the kind of widget: a button returns to the button face
    // colour, while the box and the combo return to white.
    EXPECT_EQ(ColorFondo(boton), kColorCaraBoton);
}

TEST_F(CamposPrueba, AlPerderElFocoSoloElAmarilloVuelveAlReposo)
{
    caja->setFocus();
    // Pink is set while the box has the focus and must survive losing it. Only yellow is the focus
    // colour, so only yellow may be undone; resetting every colour would wipe out marks that carry
    // a meaning.
    FijarColorFondo(caja, kColorRosado);
    otra->setFocus();
    EXPECT_EQ(ColorFondo(caja), kColorRosado);

    FijarColorFondo(caja, kColorAmarillo);
    // The resting colour also depends on the state: once disabled, the box goes from yellow to the
    // button shadow colour instead of white. The red set afterwards is left alone, as pink was.
    caja->setEnabled(false);
    RestaurarColorTexto(caja);
    EXPECT_EQ(ColorFondo(caja), kColorSombraBoton);
    FijarColorFondo(caja, kColorRojo);
    RestaurarColorTexto(caja);
    EXPECT_EQ(ColorFondo(caja), kColorRojo);
}

TEST_F(CamposPrueba, UnaComprobacionRechazadaAvisaPrimeroYDespuesPintaYDaElFoco)
{
    EspiaMensajes espia(servicios);
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        std::function<bool()> comprobar;
        QWidget* campo;
        QString mensaje;  // vacío: pasa
    };
    const QString lote = "Registrar el Nº de lote.";
    const QString observacion =
        "Si registra una observación esta debe tener entre 6 y 250 letras, caso contrario dejar en blanco.";
    // The lambdas capture by reference and run only in the loop below, row by row and in this
    // order. Several rows mark a limit. A single blank passes ValidarTextoVacio, which does not
    // trim. ValidarCeroTexto rejects "0.0" and also "abc", which has no number to read, but
    // accepts -1 because it looks for zero, not for a positive value. ValidarObservacion rejects
    // five letters, accepts six and accepts an empty box, since the observation is optional.
    const Caso casos[] = {
        {.nombre = "vacío",
         .preparar = [&] { caja->clear(); },
         .comprobar = [&] { return ValidarTextoVacio(caja, lote); },
         .campo = caja,
         .mensaje = lote},
        {.nombre = "blancos",
         .preparar = [&] { caja->setText(" "); },
         .comprobar = [&] { return ValidarTextoVacio(caja, lote); },
         .campo = caja,
         .mensaje = ""},
        {.nombre = "cero",
         .preparar = [&] { caja->setText("0.0"); },
         .comprobar = [&] { return ValidarCeroTexto(caja, "Registrar la cantidad."); },
         .campo = caja,
         .mensaje = "Registrar la cantidad."},
        {.nombre = "cero letras",
         .preparar = [&] { caja->setText("abc"); },
         .comprobar = [&] { return ValidarCeroTexto(caja, "x"); },
         .campo = caja,
         .mensaje = "x"},
        {.nombre = "no cero",
         .preparar = [&] { caja->setText("-1"); },
         .comprobar = [&] { return ValidarCeroTexto(caja, "x"); },
         .campo = caja,
         .mensaje = ""},
        {.nombre = "igual al saldo",
         .preparar =
             [&] {
                 // Equal amounts pass, because using up the whole balance is allowed; only a
                 // greater amount is rejected.
                 caja->setText("10");
                 otra->setText("10");
             },
         .comprobar = [&] { return ValidarMayorTexto(caja, otra, "x"); },
         .campo = caja,
         .mensaje = ""},
        {.nombre = "mayor al saldo",
         .preparar =
             [&] {
                 // The half matters: cut down to whole numbers, 10.5 would equal 10 and pass.
                 caja->setText("10.5");
                 otra->setText("10");
             },
         .comprobar = [&] { return ValidarMayorTexto(caja, otra, "No hay saldo suficiente para esta cantidad."); },
         .campo = caja,
         .mensaje = "No hay saldo suficiente para esta cantidad."},
        {.nombre = "combo vacío",
         .preparar = [&] { combo->setCurrentIndex(-1); },
         .comprobar = [&] { return ValidarComboVacio(combo, "Seleccionar si el suministro es genérico."); },
         .campo = combo,
         .mensaje = "Seleccionar si el suministro es genérico."},
        {.nombre = "combo elegido",
         .preparar = [&] { combo->setCurrentIndex(0); },
         .comprobar = [&] { return ValidarComboVacio(combo, "x"); },
         .campo = combo,
         .mensaje = ""},
        {.nombre = "fuente 2 sin programa",
         .preparar =
             [&] {
                 // Fills the source list and selects its second entry, the one that requires a
                 // programme. The next row relies on what is left here: it only moves fuente to
                 // the first entry and expects the still empty combo to pass. Moving or removing
                 // this row would change what that one tests.
                 fuente->clear();
                 fuente->addItems({"S", "P", "V"});
                 fuente->setCurrentIndex(1);
                 combo->setCurrentIndex(-1);
             },
         .comprobar = [&] { return ValidarProgramaCombo(combo, fuente); },
         .campo = combo,
         .mensaje = "Seleccionar el programa de salud."},
        {.nombre = "fuente 1 sin programa",
         .preparar = [&] { fuente->setCurrentIndex(0); },
         .comprobar = [&] { return ValidarProgramaCombo(combo, fuente); },
         .campo = combo,
         .mensaje = ""},
        {.nombre = "lote vencido",
         .preparar = [&] { FijarColorFondo(otra, kColorRojo); },
         .comprobar = [&] { return ValidarComboRojo(otra, combo, "No se puede distribuir suministros vencidos."); },
         .campo = combo,
         .mensaje = "No se puede distribuir suministros vencidos."},
        {.nombre = "observación corta",
         .preparar = [&] { caja->setText("ABCDE"); },
         .comprobar = [&] { return ValidarObservacion(caja); },
         .campo = caja,
         .mensaje = observacion},
        {.nombre = "observación",
         .preparar = [&] { caja->setText("ABCDEF"); },
         .comprobar = [&] { return ValidarObservacion(caja); },
         .campo = caja,
         .mensaje = ""},
        {.nombre = "sin observación",
         .preparar = [&] { caja->clear(); },
         .comprobar = [&] { return ValidarObservacion(caja); },
         .campo = caja,
         .mensaje = ""},
        {.nombre = "signo al comienzo",
         .preparar = [&] { caja->setText("/ABC"); },
         .comprobar = [&] { return ValidarSignosTexto(caja); },
         .campo = caja,
         .mensaje = "No puede registrar signos al comienzo o al final del texto.\n\n>>|/ABC|<<"},
        {.nombre = "signo al final",
         .preparar = [&] { caja->setText("ABC."); },
         .comprobar = [&] { return ValidarSignosTexto(caja); },
         .campo = caja,
         .mensaje = "No puede registrar signos al comienzo o al final del texto.\n\n>>|ABC.|<<"},
        {.nombre = "sólo un guion",
         .preparar = [&] { caja->setText("-"); },
         .comprobar = [&] { return ValidarSignosTexto(caja); },
         .campo = caja,
         .mensaje = "No puede registrar signos al comienzo o al final del texto.\n\n>>|-|<<"},
        {.nombre = "signos adentro",
         .preparar = [&] { caja->setText("A-B.C"); },
         .comprobar = [&] { return ValidarSignosTexto(caja); },
         .campo = caja,
         .mensaje = ""},
    };
    for (const Caso& caso : casos) {
        // Puts the focus outside the field under test, so that a field focused after the check can
        // only have got it from the check.
        boton->setFocus();
        caso.preparar();
        // Comes after the preparation and before the check, so the field starts white whatever the
        // row before left on it. The spy must then record white, which proves that the message
        // came before the yellow.
        FijarColorFondo(caso.campo, kColorBlanco);
        servicios.Limpiar();
        espia.colores.clear();
        espia.focos.clear();
        espia.campo = caso.campo;
        const bool rechazado = caso.comprobar();
        EXPECT_EQ(rechazado, !caso.mensaje.isEmpty()) << caso.nombre;
        // An accepted value must leave no trace: no message and no change of colour.
        if (!rechazado) {
            EXPECT_TRUE(servicios.Mensajes().empty()) << caso.nombre;
            EXPECT_EQ(ColorFondo(caso.campo), kColorBlanco) << caso.nombre;
            continue;
        }
        // Stops the test unless there is exactly one message. The reads at index 0 below depend on
        // that, because the spy records one colour and one focus for each message.
        ASSERT_EQ(servicios.Textos(), QStringList{caso.mensaje}) << caso.nombre;
        EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
        EXPECT_EQ(espia.colores[0], kColorBlanco) << caso.nombre << ": el mensaje va antes del color";
        EXPECT_FALSE(espia.focos[0]) << caso.nombre << ": y antes del foco";
        EXPECT_EQ(ColorFondo(caso.campo), kColorAmarillo) << caso.nombre;
        EXPECT_TRUE(caso.campo->hasFocus()) << caso.nombre;
    }
}

TEST_F(CamposPrueba, UnaCajaDeshabilitadaSeRechazaSinFoco)
{
    boton->setFocus();
    caja->clear();
    // A disabled widget cannot take the focus in Qt. The check must still reject, show the message
    // and paint the box yellow, while the focus stays on the button.
    caja->setEnabled(false);
    EXPECT_TRUE(ValidarTextoVacio(caja, "Registrar la cantidad."));
    EXPECT_EQ(servicios.UltimoTexto(), "Registrar la cantidad.");
    EXPECT_EQ(ColorFondo(caja), kColorAmarillo);
    EXPECT_TRUE(boton->hasFocus());
}

TEST_F(CamposPrueba, ElCostoMalFormadoQuedaRojoAntesDelMensajeYConElFoco)
{
    EspiaMensajes espia(servicios);
    espia.campo = caja;
    boton->setFocus();
    // A lone zero is rejected because no decimal point follows it. Unlike the other checks, this
    // one paints before it shows the message, so the spy must already see red.
    caja->setText("0");
    EXPECT_TRUE(ValidarCosto(caja));
    ASSERT_EQ(espia.colores.size(), 1u);
    EXPECT_EQ(espia.colores[0], kColorRojo);
    EXPECT_EQ(servicios.UltimoTexto(),
              "El costo registrado es incorrecto.\n(No puede registrar el (0) al comienzo del número sin registrar el "
              "punto decimal despues de este).\n\nNOTA:\nSi desea registrar costo (0), por favor registre (0.0).");
    EXPECT_TRUE(caja->hasFocus());
    // Taking the focus normally paints a field yellow, so the red has to hold through the focus
    // that the check itself gives.
    EXPECT_EQ(ColorFondo(caja), kColorRojo);
    // El rojo queda hasta que la caja vuelve a tomar el foco y lo pierde.
    otra->setFocus();
    EXPECT_EQ(ColorFondo(caja), kColorRojo);
    // Taking the focus again replaces the red with yellow, and from there the usual rule returns
    // the box to white when it loses it.
    caja->setFocus();
    EXPECT_EQ(ColorFondo(caja), kColorAmarillo);
    otra->setFocus();
    EXPECT_EQ(ColorFondo(caja), kColorBlanco);

    caja->setText("0.0");
    servicios.Limpiar();
    EXPECT_FALSE(ValidarCosto(caja));
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(CamposPrueba, EstadoDelRegistroElegido)
{
    // State 0 turns the box pink and read-only but leaves it enabled, with an arrow instead of the
    // text cursor. State 1 turns it white and disables it.
    MarcarEstadoTexto(caja, 0);
    EXPECT_EQ(ColorFondo(caja), kColorRosado);
    EXPECT_TRUE(caja->isEnabled());
    EXPECT_TRUE(caja->isReadOnly());
    EXPECT_EQ(caja->cursor().shape(), Qt::ArrowCursor);
    MarcarEstadoTexto(caja, 1);
    EXPECT_EQ(ColorFondo(caja), kColorBlanco);
    EXPECT_FALSE(caja->isEnabled());
}

TEST_F(CamposPrueba, LaTeclaLlegaALaVentanaAntesQueAlFiltro)
{
    FiltrarCampo(caja, FiltrarTeclaDigitos);
    caja->setFocus();
    QStringList vistas;
    // Each entry pairs the key code with the text at the moment of the signal. The 1 is seen with
    // the box still empty, giving "49=", and the letter a is reported as "65=1" although the
    // filter then drops it. Enter is reported too, so a window can react to keys that never reach
    // the text.
    QObject::connect(Comportamiento(caja), &ComportamientoCampo::keyDown,
                     [&](int tecla, Qt::KeyboardModifiers) { vistas << QString::number(tecla) + "=" + caja->text(); });
    Teclear(caja, "1a");
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(vistas, (QStringList{"49=", "65=1", "16777220=1"}));
    EXPECT_EQ(caja->text(), "1");
}

}  // namespace
