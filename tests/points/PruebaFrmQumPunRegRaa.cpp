/*
 * Drives the window for registering and correcting grouped attention reports (RAA) as a user
 * would, with clicks, keys, list choices and selector dialogs. It then checks what the user sees
 * (notices, focus, colours, enabled controls, grid cells) and what ends up in TblRAAs and TblRAA.
 * The same window class serves both modes, and the code passed to Abrir picks registration
 * (QumPunRegRaa) or correction (AdmModRaa). A typical test seeds rows, opens the window, fills the
 * header with Empezar, adds lines with AgregarLinea and saves with Guardar. Answers to questions
 * are queued before the action that asks them, and notices pile up in servicios until they are
 * cleared.
 */
#include "PruebaInformesAtencionesDatos.h"

#include "PruebaVentanaInforme.h"
#include "contacts/widgets/FrmOtrLisRep.h"
#include "lists/widgets/FrmOtrLisPun.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/InformesAtenciones.h"
#include "points/widgets/FrmQumPunRegRaa.h"
#include "points/widgets/FrmQumPunRep.h"
#include "selection/widgets/FrmOtrLisPre.h"
#include "shared/Colores.h"
#include "shared/ReceptorInformesPunto.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/Ventanas.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Compared for full equality after a save that the database aborts, so rewording the window's
// error message breaks that test.
const QString kTextoACError = QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");

// El reporte de los puntos en lugar del verdadero: anota lo que recibe.
QString reporteRaa;
// Stands in for the report window through the same interface, so the F5 test can see the exact
// arguments without building a report. It writes them to a file-level string because the widget
// itself is gone soon after the call.
struct ReporteRaaDoble : QWidget, ReceptorInformesPunto {
    void CargarRaaInd(int id, const QString& punto, const QString& mes, const QString& fuente, const QString& envio,
                      int registrados, int reportados, int consolidados, const QString& representante,
                      const QString& nivel, int idFuente, int idPrograma) override
    {
        // The twelve arguments are joined in signature order with a bar between them, so one
        // string comparison covers them all, including their order.
        reporteRaa = QStringList({QString::number(id), punto, mes, fuente, envio, QString::number(registrados),
                                  QString::number(reportados), QString::number(consolidados), representante, nivel,
                                  QString::number(idFuente), QString::number(idPrograma)})
                         .join(QLatin1Char('|'));
        // Deletion is deferred because the caller is still inside a method of this object;
        // deleting it here directly would leave that call running on a destroyed widget.
        deleteLater();
    }
};

// Fixture shared by all the tests here: it keeps pointers to the controls used most and wraps the
// steps of the form, so each test reads as a sequence of user actions.
class VentanaRaa : public VentanaInformePrueba<BaseRaa, FrmQumPunRegRaa> {
protected:
    // Call it before any helper that uses the grid or the lists. The cached raw pointers belong to
    // the window just opened, so a test that deletes that window must call Abrir again before
    // touching them.
    void Abrir(const QString& codigo)
    {
        AbrirVentana(codigo);
        grilla = Control<Grilla>("VfxRaa");
        fuente = Control<QComboBox>("CboFin");
        programa = Control<QComboBox>("CboPrg");
        mes = Control<QComboBox>("CboMes");
    }
    QString Texto(const char* caja) const { return Control(caja)->text(); }
    // Elige en la lista como con el ratón: la lista toma el foco y cambia su elemento.
    static void ElegirEn(QComboBox* lista, const QString& texto)
    {
        // Focus goes first because entering a list can itself trigger a check: entering the
        // programme with no source chosen raises a notice and sends the focus back.
        lista->setFocus();
        // findText gives -1 for a text that is not in the list, so a misspelt name clears the
        // selection instead of failing here; the error then shows up later as a missing source,
        // programme or month.
        lista->setCurrentIndex(lista->findText(texto));
    }
    // Takes the button by name and hands over to the base version. The base class has to be named
    // in the call because this declaration hides the inherited one. The tests read false as the
    // selector not having let the choice through.
    template <class T>
    bool Elegir(const char* boton, int columna, const QString& texto)
    {
        return VentanaInformePrueba::Elegir<T>(Boton(boton), columna, texto);
    }
    // Points and services are looked up by their code in column 1 of the selector, representatives
    // by their number in column 0.
    bool ElegirPunto(const QString& codigo) { return Elegir<FrmOtrLisPun>("CmdPunto", 1, codigo); }
    bool ElegirRepresentante(int id) { return Elegir<FrmOtrLisRep>("CmdRepresentante", 0, QString::number(id)); }
    bool ElegirPrestacion(const QString& codigo) { return Elegir<FrmOtrLisPre>("CmdPrestacion", 1, codigo); }

    // Una línea completa: la prestación, su cantidad, el costo si se escribe, y Agregar.
    void AgregarLinea(const QString& codigo, const QString& cantidad, const QString& costo = QString())
    {
        // A fatal assertion inside a helper returns from the helper alone. The test goes on, so a
        // failed choice here can be followed by further failures that are just its consequences.
        ASSERT_TRUE(ElegirPrestacion(codigo));
        Escribir("TxtCan", cantidad);
        // Without a cost the box is left untouched, which is what services with a catalogue cost
        // need: their TxtUni is disabled and already filled.
        if (!costo.isEmpty()) Escribir("TxtUni", costo);
        Clic(Boton("CmdAgregar"));
    }
    QStringList Fila(int fila) const
    {
        QStringList celdas;
        for (int c = 0; c < ColRaa::Total; ++c) celdas << grilla->Texto(fila, c);
        return celdas;
    }
    // Starts at row 1 to skip the headings but includes the totals row, which is why the expected
    // code lists end with an empty string.
    QStringList Columna(int columna) const
    {
        QStringList textos;
        for (int fila = 1; fila < grilla->Filas(); ++fila) textos << grilla->Texto(fila, columna);
        return textos;
    }
    // Nuevo, fuente, programa, mes, punto y representante.
    void Empezar(const QString& textoFuente, const QString& textoMes, const QString& punto,
                 const QString& textoPrograma = QString())
    {
        // The order matters. Choosing the source can clear the programme, so the source goes
        // first, and the point selector refuses to open until source, programme and month are set.
        // Choosing the point may then replace the month given here.
        Clic(Boton("CmdNuevo"));
        ElegirEn(fuente, textoFuente);
        if (!textoPrograma.isEmpty()) ElegirEn(programa, textoPrograma);
        ElegirEn(mes, textoMes);
        ASSERT_TRUE(ElegirPunto(punto));
        ASSERT_TRUE(ElegirRepresentante(1));
    }
    // Describes the window before Nuevo and after a reset: the lists are emptied, not just
    // deselected, and the grid has no columns at all.
    bool Inicial() const
    {
        return Boton("CmdNuevo")->isEnabled() && !Boton("CmdPunto")->isEnabled() && mes->count() == 0 &&
               fuente->count() == 0 && grilla->Columnas() == 0 && !Boton("CmdAceptar")->isEnabled();
    }
    bool ListasFijas() const { return !fuente->isEnabled() && !programa->isEnabled() && !mes->isEnabled(); }
    void Guardar(std::initializer_list<bool> respuestas = {true})
    {
        // The answers are queued before the click because the questions are asked while the click
        // is being handled. One answer covers a normal save; an RAA without lines asks twice and
        // needs two.
        servicios.Responder(respuestas);
        Clic(Boton("CmdAceptar"));
    }
    // El RAA de marzo del punto 1, fuente 1: A10 con costo del catálogo y A11 con costo escrito.
    void RaaMarzo()
    {
        // Key 7, point 1, month 3. Its A10 line has quantity 2 at 12 and its A11 line quantity 3
        // with 12.50 written by hand.
        Raa(7, 1, 3);
        LineaRaa(7, 1, 2, "12", "0.00");
        LineaRaa(7, 2, 3, "0", "12.50");
    }

    Grilla* grilla = nullptr;
    QComboBox* fuente = nullptr;
    QComboBox* programa = nullptr;
    QComboBox* mes = nullptr;
};

TEST_F(VentanaRaa, AbreInicialYNuevoLlenaListasYGrilla)
{
    Abrir("AdmModRaa");
    EXPECT_EQ(ventana->windowTitle(), "Administración > Modificaciones > Reporte de Atenciones Agrupadas (RAA)");
    // The window is destroyed before opening the other mode; ventana becomes null by itself, as
    // the later isNull checks rely on.
    delete ventana.data();
    Abrir("QumPunRegRaa");
    EXPECT_EQ(ventana->windowTitle(),
              "QUMA > Puntos de Información (PI) > Registro Manual (RM) > Reporte de Atenciones Agrupadas (RAA)");
    EXPECT_TRUE(Inicial());
    EXPECT_TRUE(Boton("CmdCancelar")->isEnabled());
    EXPECT_EQ(ColorFondo(Control("TxtPun")), kColorSombraBoton);
    EXPECT_EQ(ColorFondo(fuente), kColorSombraBoton);

    Clic(Boton("CmdNuevo"));
    EXPECT_EQ(fuente->count(), 3);
    EXPECT_EQ(fuente->itemText(1), "PROGRAMAS");
    EXPECT_EQ(programa->count(), 2);
    // The list carries the programme's key as item data; the same 101 reappears at the end of the
    // F5 report and in the seeded rows.
    EXPECT_EQ(programa->itemData(0).toInt(), 101);
    EXPECT_EQ(mes->count(), 12);
    // Index 8 is the ninth month, so a list index is the month number minus one.
    EXPECT_EQ(mes->itemText(8), "septiembre");
    for (QComboBox* lista : {fuente, programa, mes}) {
        // Nothing is preselected, so a forgotten choice can be told apart from a real one and is
        // caught by the checks on each button.
        EXPECT_EQ(lista->currentIndex(), -1);
        EXPECT_TRUE(lista->isEnabled());
    }
    ASSERT_EQ(grilla->Columnas(), ColRaa::Total);
    EXPECT_EQ(grilla->Filas(), 1);
    EXPECT_EQ(grilla->Texto(0, ColRaa::CostoUnitario), " C./Unitario");
    // Needs one entry per grid column, since the loop runs up to ColRaa::Total. A width of 0 keeps
    // a column's data in the grid without showing it: here the service key, the supplies cost and
    // the last column.
    const int anchos[] = {0, 900, 9350, 1500, 1500, 0, 1500, 0};
    for (int c = 0; c < ColRaa::Total; ++c) EXPECT_EQ(grilla->AnchoColumna(c), anchos[c]) << c;
    for (const char* nombre : {"CmdPunto", "CmdRepresentante", "CmdPrestacion", "CmdAceptar"})
        EXPECT_TRUE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    EXPECT_FALSE(Control("TxtCan")->isEnabled());

    // Sin punto Cancelar reinicia sin preguntar; en el estado inicial, cierra.
    Clic(Boton("CmdCancelar"));
    EXPECT_TRUE(Inicial());
    EXPECT_EQ(ColorFondo(Boton("CmdCancelar")), kColorAmarillo);
    Clic(Boton("CmdCancelar"));
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

// The programme applies to PROGRAMAS alone. Going back to SUS must clear it as well as disable it,
// or the earlier choice would remain behind a list the user can no longer change.
TEST_F(VentanaRaa, ElProgramaSoloConLaSegundaFuente)
{
    Abrir("QumPunRegRaa");
    Clic(Boton("CmdNuevo"));
    // El programa sin fuente elegida devuelve el foco a la fuente.
    programa->setFocus();
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar la fuente de reposición.");
    EXPECT_EQ(Foco(), "CboFin");

    ElegirEn(fuente, "PROGRAMAS");
    EXPECT_TRUE(programa->isEnabled());
    EXPECT_EQ(ColorFondo(programa), kColorBlanco);
    ElegirEn(programa, "TB");
    // Return walks the form in order, from programme to month to point. With SUS the disabled
    // programme is skipped and the source leads straight to the month.
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), "CboMes");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), "CmdPunto");

    ElegirEn(fuente, "SUS");
    EXPECT_EQ(programa->currentIndex(), -1);
    EXPECT_FALSE(programa->isEnabled());
    EXPECT_EQ(ColorFondo(programa), kColorSombraBoton);
    fuente->setFocus();
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), "CboMes");
}

// Alt+C pulsa "&Cancelar" sin quitarle el foco a la fuente, como después de Nuevo o de un
// guardado seguido de Enter: lo que se descarta no se revisa, igual que con el ratón.
TEST_F(VentanaRaa, CancelarConElTecladoNoPideLaFuente)
{
    Abrir("QumPunRegRaa");
    const auto altC = [this] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        // A shortcut presses a Qt button with an animated click: it stays down for a moment and
        // fires on release. Checking before it comes up would look at the window before Cancelar
        // has acted.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Boton("CmdCancelar")->isDown(); }));
    };
    Clic(Boton("CmdNuevo"));
    ASSERT_EQ(Foco(), "CboFin");
    servicios.Limpiar();
    altC();
    EXPECT_EQ(servicios.Textos(), QStringList());
    EXPECT_TRUE(Inicial());

    Empezar("SUS", "marzo", "103");
    AgregarLinea("A10", "4");
    Guardar({true});
    // Nuevo is pressed from the keyboard here, so the focus lands on the empty source as it does
    // in real use after a save.
    Boton("CmdNuevo")->setFocus();
    Tecla(Qt::Key_Return);
    ASSERT_EQ(Foco(), "CboFin");
    servicios.Limpiar();
    altC();
    EXPECT_EQ(servicios.Textos(), QStringList());
    EXPECT_TRUE(Inicial());

    // Entrar al programa con la fuente vacía sí avisa.
    Clic(Boton("CmdNuevo"));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(servicios.Textos(), QStringList({"Seleccionar la fuente de reposición."}));
    EXPECT_EQ(Foco(), "CboFin");
}

// Cada botón de selector y Aceptar comprueban fuente, programa y mes, en ese orden.
TEST_F(VentanaRaa, FuenteProgramaYMesSeCompruebanEnCadaBoton)
{
    Abrir("QumPunRegRaa");
    // An empty text means that list is left unchosen. aviso is the one notice expected and lista
    // the control that must take the focus and turn yellow.
    struct Caso {
        const char* fuente;
        const char* programa;
        const char* mes;
        const char* aviso;
        const char* lista;
    };
    // The first case lacks both source and programme, yet just the source is reported: the checks
    // stop at the first one that fails.
    const Caso casos[] = {
        {.fuente = "",
         .programa = "",
         .mes = "mayo",
         .aviso = "Seleccionar la fuente de reposición.",
         .lista = "CboFin"},
        {.fuente = "PROGRAMAS",
         .programa = "",
         .mes = "mayo",
         .aviso = "Seleccionar el programa de salud.",
         .lista = "CboPrg"},
        {.fuente = "PROGRAMAS",
         .programa = "MAL",
         .mes = "",
         .aviso = "Seleccionar el mes a reportar.",
         .lista = "CboMes"},
    };
    for (const Caso& caso : casos) {
        for (const char* boton : {"CmdPunto", "CmdRepresentante", "CmdPrestacion", "CmdAceptar"}) {
            SCOPED_TRACE(std::string(caso.lista) + " " + boton);
            // Each of the twelve combinations of case and button starts from Nuevo and ends with
            // Cancelar, so no choice or colour carries over to the next.
            Clic(Boton("CmdNuevo"));
            if (*caso.fuente) ElegirEn(fuente, caso.fuente);
            if (*caso.programa) ElegirEn(programa, caso.programa);
            if (*caso.mes) ElegirEn(mes, caso.mes);
            Boton("CmdNuevo")->setFocus();
            servicios.Limpiar();
            EXPECT_FALSE(Elegir<QDialog>(boton, 0, QString()));
            EXPECT_EQ(servicios.Textos(), QStringList({caso.aviso}));
            EXPECT_EQ(Foco(), caso.lista);
            EXPECT_EQ(ColorFondo(Control<QComboBox>(caso.lista)), kColorAmarillo);
            Clic(Boton("CmdCancelar"));
        }
    }
}

// El mes que sigue al último RAA se impone y sólo se avisa si se eligió otro; enero se
// impone con su aviso tras un RAA de la gestión anterior; sin ninguno queda el elegido.
TEST_F(VentanaRaa, ElMesQueTocaSeImponeOQuedaElElegido)
{
    // For point 1 the highest key is 3, for month 3, so April is due. Going by the highest month
    // would take the row with key 2 and month 9 and wrongly ask for October.
    Raa(3, 1, 3);
    Raa(2, 1, 9);  // mes mayor, clave menor: no es el último
    Raa(1, 2, 12, 1, 0, 2025);
    struct Caso {
        const char* punto;
        const char* elegido;
        const char* mes;
        QStringList avisos;
    };
    // Choosing junio for 101 gives abril with a notice, choosing abril gives none. Point 102 last
    // reported December 2025, so enero is announced even though it was the month chosen. Point 103
    // has no RAA and keeps julio.
    const Caso casos[] = {
        {.punto = "101",
         .elegido = "junio",
         .mes = "abril",
         .avisos = {"El (RAA) que corresponde reportar es el (RAA) del mes de abril."}},
        {.punto = "101", .elegido = "abril", .mes = "abril", .avisos = {}},
        {.punto = "102",
         .elegido = "enero",
         .mes = "enero",
         .avisos = {"El (RAA) que corresponde reportar es el (RAA) del mes de enero."}},
        {.punto = "103", .elegido = "julio", .mes = "julio", .avisos = {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.punto) + " " + caso.elegido);
        Abrir("QumPunRegRaa");
        Clic(Boton("CmdNuevo"));
        ElegirEn(fuente, "SUS");
        ElegirEn(mes, caso.elegido);
        ASSERT_TRUE(ElegirPunto(caso.punto));
        EXPECT_EQ(servicios.Textos(), caso.avisos);
        EXPECT_EQ(mes->currentText(), caso.mes);
        EXPECT_TRUE(ListasFijas());
        EXPECT_EQ(Foco(), "CmdRepresentante");
        delete ventana.data();
    }
}

// The month due is what counts, not the one chosen. With March saved, April is due, and the RAAC
// of April blocks it although mayo is selected. The single notice replaces the one about the
// month.
TEST_F(VentanaRaa, ElRAACDelMesRechazaNombrandoloYReiniciaLaVentana)
{
    Raa(3, 1, 3);
    Raac(4, 2, 101);  // de cualquier fuente
    Abrir("QumPunRegRaa");
    Clic(Boton("CmdNuevo"));
    ElegirEn(fuente, "SUS");
    ElegirEn(mes, "mayo");
    ASSERT_TRUE(ElegirPunto("101"));
    EXPECT_EQ(servicios.Textos(),
              QStringList(
                  {"Antes de registrar el (RAA) de abril del C.S. NORTE (101) debe eliminar el (RAAC) de abril."}));
    EXPECT_TRUE(Inicial());
    EXPECT_TRUE(Texto("TxtPun").isEmpty());
    Clic(Boton("CmdCancelar"));
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

// Tras diciembre no hay mes: los botones sólo avisan, sin pintar ni enfocar la lista fija.
TEST_F(VentanaRaa, GestionCompletaDejaSoloElAviso)
{
    // December of the current year, unlike the December 2025 row used elsewhere, which leads to
    // January: here there is no following month.
    Raa(3, 1, 12);
    Abrir("QumPunRegRaa");
    Clic(Boton("CmdNuevo"));
    ElegirEn(fuente, "SUS");
    ElegirEn(mes, "mayo");
    ASSERT_TRUE(ElegirPunto("101"));
    EXPECT_EQ(servicios.Textos(),
              QStringList(
                  {"Este punto de información ya registro todos los (RAA) correspondientes a la gestión 2026."}));
    // The month is empty while the lists are locked, so the user cannot supply one; each button
    // keeps refusing until the window is cancelled.
    EXPECT_EQ(mes->currentIndex(), -1);
    EXPECT_TRUE(ListasFijas());
    for (const char* boton : {"CmdRepresentante", "CmdPrestacion", "CmdAceptar"}) {
        SCOPED_TRACE(boton);
        servicios.Limpiar();
        EXPECT_FALSE(Elegir<QDialog>(boton, 0, QString()));
        EXPECT_EQ(servicios.Textos(), QStringList({"Seleccionar el mes a reportar."}));
        EXPECT_NE(ColorFondo(mes), kColorAmarillo);
    }
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRAAs"), 1);
}

// The services button checks in order: point, representative, then whether the programme has
// services at all. Each refusal moves the focus to the button that solves it, except the last,
// which stays because another programme is needed.
TEST_F(VentanaRaa, PrestacionesPideRepresentanteYProgramaConCatalogo)
{
    Abrir("QumPunRegRaa");
    Clic(Boton("CmdNuevo"));
    ElegirEn(fuente, "PROGRAMAS");
    ElegirEn(programa, "TB");
    ElegirEn(mes, "mayo");
    EXPECT_FALSE(Elegir<FrmOtrLisPre>("CmdPrestacion", 1, "M10"));
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccione un punto de información (PI) de la lista de puntos de información.");
    EXPECT_EQ(Foco(), "CmdPunto");
    ASSERT_TRUE(ElegirPunto("102"));
    EXPECT_FALSE(Elegir<FrmOtrLisPre>("CmdPrestacion", 1, "M10"));
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccione un representante de la lista de representantes.");
    EXPECT_EQ(Foco(), "CmdRepresentante");
    ASSERT_TRUE(ElegirRepresentante(2));
    EXPECT_EQ(Texto("TxtRep"), "LUIS MAMANI QUISPE, 456 CB");
    EXPECT_EQ(Foco(), "CmdPrestacion");
    EXPECT_FALSE(Elegir<FrmOtrLisPre>("CmdPrestacion", 1, "M10"));
    EXPECT_EQ(servicios.UltimoTexto(), "Este programa de salud no tiene establecido el registro de prestaciones.");
    EXPECT_EQ(Foco(), "CmdPrestacion");
}

// Costo del catálogo fijo en C./Unitario y costo escrito en C./Suministros, cada uno
// guardado en su columna; un servicio repetido no entra.
TEST_F(VentanaRaa, CostoDelCatalogoFijoYCostoEscritoSeGuardanEnSuColumna)
{
    // The stage is set to a known value so the end of the test can show that saving an RAA leaves
    // it unchanged.
    Etapa(6);
    Abrir("QumPunRegRaa");
    Empezar("SUS", "marzo", "103");
    EXPECT_TRUE(servicios.Textos().isEmpty());

    ASSERT_TRUE(ElegirPrestacion("A10"));
    EXPECT_EQ(Texto("TxtCod"), "A10");
    EXPECT_EQ(Texto("TxtPre"), "CONSULTA EXTERNA");
    // El costo del catálogo se muestra como el dinero del pie, no "12" junto a "71.00".
    EXPECT_EQ(Texto("TxtUni"), "12.00");
    EXPECT_FALSE(Control("TxtUni")->isEnabled());
    EXPECT_EQ(Foco(), "TxtCan");
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(servicios.UltimoTexto(), "Registrar la cantidad.");
    EXPECT_EQ(Foco(), "TxtCan");
    // Typed key by key so the box can reject the letter as it arrives. What remains is 3, and 3 ×
    // 12.00 gives the 36.00 checked next.
    Teclear(Control("TxtCan"), "3x");  // sólo dígitos
    EXPECT_EQ(Texto("TxtCan"), "3");
    EXPECT_EQ(Texto("TxtTtl"), "36.00");
    // Return goes straight to Agregar because the cost box is disabled for a catalogue cost; with
    // a cost to be written it would stop at TxtUni first.
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), "CmdAgregar");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), "CmdPrestacion");
    EXPECT_FALSE(Control("TxtCan")->isEnabled());
    EXPECT_TRUE(Texto("TxtCod").isEmpty());

    servicios.Limpiar();
    ASSERT_TRUE(ElegirPrestacion("A10"));
    EXPECT_EQ(servicios.Textos(), QStringList({"Esta prestación ya fue registrada."}));
    EXPECT_EQ(ColorFondo(Boton("CmdPrestacion")), kColorAmarillo);
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());

    // Un costo escrito: "0" y vacío no son costo, ".5" está mal formado, "0.0" y "12.5" pasan.
    ASSERT_TRUE(ElegirPrestacion("A11"));
    EXPECT_TRUE(Control("TxtUni")->isEnabled());
    Escribir("TxtCan", "2");
    struct Costo {
        const char* texto;
        const char* aviso;  // vacío: la línea entra
    };
    // The accepted cost has to be the last entry: it adds the line and closes it, so a later case
    // would have no open line to test.
    const Costo costos[] = {
        {.texto = "0", .aviso = "Registrar el costo unitario."},
        {.texto = "", .aviso = "Registrar el costo unitario."},
        {.texto = ".5", .aviso = "El costo registrado es incorrecto.\n"},
        {.texto = "12.5", .aviso = ""},
    };
    for (const Costo& costo : costos) {
        SCOPED_TRACE(costo.texto);
        servicios.Limpiar();
        Escribir("TxtUni", costo.texto);
        Clic(Boton("CmdAgregar"));
        if (*costo.aviso) {
            ASSERT_EQ(servicios.Textos().size(), 1);
            EXPECT_TRUE(servicios.UltimoTexto().startsWith(QString::fromUtf8(costo.aviso)))
                << servicios.UltimoTexto().toStdString();
            EXPECT_EQ(Foco(), "TxtUni");
            // Headings, A10 and totals: a rejected cost adds no row.
            EXPECT_EQ(grilla->Filas(), 3);
        } else {
            EXPECT_TRUE(servicios.Textos().isEmpty());
        }
    }
    AgregarLinea("A12", "4");

    ASSERT_EQ(grilla->Filas(), 5);
    // The catalogue cost goes to column 4 and a written one to column 5; the other of the two
    // reads zero. The last column is 1 for the catalogue lines and 2 for the written one.
    EXPECT_EQ(Fila(1), QStringList({"1", "A10", "CONSULTA EXTERNA", "3", "12.00", "0", "36.00", "1"}));
    EXPECT_EQ(Fila(2), QStringList({"2", "A11", "CURACION", "2", "0.00", "12.5", "25.00", "2"}));
    EXPECT_EQ(Fila(3), QStringList({"3", "A12", "VACUNACION", "4", "2.50", "0", "10.00", "1"}));
    // Quantities add up to 3 + 2 + 4 = 9 and totals to 36.00 + 25.00 + 10.00 = 71.00. The 12.50 is
    // the sum of the written unit costs, not multiplied by the quantity.
    EXPECT_EQ(Fila(4), QStringList({"", "", "", "9", "", "12.50", "71.00", ""}));

    Guardar();
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 2),
              QStringList({"¿Desea guardar los registros del (RAA) de marzo?\nC.S. ESTE (103).",
                           "El (RAA) de marzo se guardó correctamente."}));
    // Point 103 is stored by its key 3, PrgId is 0 because SUS has no programme, and RAANro holds
    // the month number beside its name.
    EXPECT_EQ(Filas("SELECT RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, RAATip, RepId "
                    "FROM TblRAAs"),
              QStringList({"1|3|1|0|3|marzo|2026|1|1|1|Registro Manual|1"}));
    // Each line reads service key, quantity, catalogue cost and written cost, so the 12.5 typed
    // for A11 is stored as 12.50 in the last field with 0 before it.
    EXPECT_EQ(LineasRaaGuardadas(1), QStringList({"1|3|12|0.00", "2|2|0|12.50", "3|4|2.5|0.00"}));
    EXPECT_EQ(EtapaActual, 6);

    EXPECT_EQ(grilla->ColorSeleccion(), kColorCeleste);
    EXPECT_EQ(ColorFondo(Control("TxtPun")), kColorCeleste);
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Boton("CmdPrestacion")->isEnabled());
    EXPECT_EQ(Foco(), "CmdNuevo");
    EXPECT_EQ(ColorFondo(Boton("CmdNuevo")), kColorAmarillo);
    // Once saved there is nothing to lose, so Cancelar closes the window at the first click
    // without asking.
    Clic(Boton("CmdCancelar"));
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

// The line total is recomputed from either box: 2.5 × 3 is 7.50 whichever is written first, and an
// empty cost counts as zero. Both boxes are emptied in between so the second order starts afresh.
TEST_F(VentanaRaa, ElTotalDeLaLineaNoDependeDelOrdenDeEscritura)
{
    Abrir("QumPunRegRaa");
    Empezar("SUS", "marzo", "103");
    ASSERT_TRUE(ElegirPrestacion("A11"));
    Escribir("TxtUni", "2.5");
    Escribir("TxtCan", "3");
    EXPECT_EQ(Texto("TxtTtl"), "7.50");
    Escribir("TxtCan", "");
    Escribir("TxtUni", "");
    Escribir("TxtCan", "3");
    EXPECT_EQ(Texto("TxtTtl"), "0.00");
    Escribir("TxtUni", "2.5");
    EXPECT_EQ(Texto("TxtTtl"), "7.50");
    Control("TxtCan")->setFocus();
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), "TxtUni");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), "CmdAgregar");
}

// La fila de totales sigue a cada cambio y es siempre la última; blanca en negrita sobre azul.
TEST_F(VentanaRaa, LaFilaDeTotalesSigueAAgregarCorregirYQuitar)
{
    Abrir("QumPunRegRaa");
    Empezar("SUS", "marzo", "103");
    // 1500 × 12 plus 2 × 2.50 makes 18,005.00, large enough to show the thousands separator in the
    // totals.
    AgregarLinea("A10", "1500");
    AgregarLinea("A12", "2");
    const auto totales = [this] {
        // Recomputed on each call, since adding and removing lines moves the totals row.
        const int fila = grilla->Filas() - 1;
        return QStringList({grilla->Texto(fila, ColRaa::Cantidad), grilla->Texto(fila, ColRaa::CostoSuministros),
                            grilla->Texto(fila, ColRaa::CostoTotal)});
    };
    ASSERT_EQ(grilla->Filas(), 4);
    EXPECT_EQ(totales(), QStringList({"1502", "0.00", "18,005.00"}));
    EXPECT_EQ(grilla->ColorFondoCelda(3, ColRaa::Cantidad), 0xC07000u);
    EXPECT_EQ(grilla->ColorTextoCelda(3, ColRaa::CostoTotal), kColorBlanco);
    EXPECT_TRUE(grilla->NegritaCelda(3, ColRaa::Codigo));

    // La fila de totales no se toma ni se quita.
    grilla->setFocus();
    grilla->FijarFila(3);
    Tecla(Qt::Key_Return);
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    Tecla(Qt::Key_Delete);
    EXPECT_EQ(grilla->Filas(), 4);

    // Corregir: el servicio queda fijo y la línea se reescribe en su lugar.
    grilla->FijarFila(1);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grilla->ColorSeleccion(), kColorAmarillo);
    EXPECT_FALSE(Boton("CmdPrestacion")->isEnabled());
    EXPECT_EQ(Texto("TxtUni"), "12.00");
    EXPECT_EQ(Foco(), "TxtCan");
    // 5 × 12 + 2 × 2.50 = 65.00, and the quantity becomes 5 + 2 = 7: the corrected line replaces
    // its old amounts instead of adding to them.
    Escribir("TxtCan", "5");
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(Foco(), "VfxRaa");
    EXPECT_EQ(Columna(ColRaa::Codigo), QStringList({"A10", "A12", ""}));
    EXPECT_EQ(totales(), QStringList({"7", "0.00", "65.00"}));

    // Quitar con la pregunta: No la deja, Sí la quita.
    grilla->FijarFila(1);
    servicios.Responder({false});
    Tecla(Qt::Key_Delete);
    EXPECT_EQ(servicios.UltimoTexto(), "¿Desea eliminar el registro de CONSULTA EXTERNA?");
    EXPECT_EQ(grilla->Filas(), 4);
    grilla->FijarFila(1);
    servicios.Responder({true});
    Tecla(Qt::Key_Delete);
    EXPECT_EQ(Columna(ColRaa::Codigo), QStringList({"A12", ""}));
    EXPECT_EQ(totales(), QStringList({"2", "0.00", "5.00"}));
    EXPECT_EQ(Foco(), "VfxRaa");
    grilla->FijarFila(1);
    servicios.Responder({true});
    Tecla(Qt::Key_Delete);
    // Removing the last line takes the totals row with it and leaves the headings, so the focus
    // goes to the services button instead of an empty grid.
    EXPECT_EQ(grilla->Filas(), 1);
    EXPECT_EQ(Foco(), "CmdPrestacion");
}

// An RAA without services is valid, but takes two confirmations: one for the missing lines and
// then the usual one. Refusing the first must leave the database untouched.
TEST_F(VentanaRaa, GuardarSinLineasPreguntaYEscribeLaCabeceraSola)
{
    Abrir("QumPunRegRaa");
    Empezar("SUS", "marzo", "103");
    Guardar({false});
    EXPECT_EQ(servicios.UltimoTexto(),
              "No hay prestaciones registradas este mes.\n¿Desea guardar el (RAA) de marzo de "
              "todas formas?");
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRAAs"), 0);
    Guardar({true, true});
    EXPECT_EQ(servicios.UltimoTexto(), "El (RAA) de marzo se guardó correctamente.");
    EXPECT_EQ(Filas("SELECT RAAId, PunId, RAANro FROM TblRAAs"), QStringList({"1|3|3"}));
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRAA"), 0);
}

// A line being entered and a line being corrected each block the save with their own message.
// Escape drops the open line, after which the window works as before.
TEST_F(VentanaRaa, UnaLineaAbiertaImpideGuardar)
{
    Abrir("QumPunRegRaa");
    Empezar("SUS", "marzo", "103");
    AgregarLinea("A10", "1");
    ASSERT_TRUE(ElegirPrestacion("A12"));
    Clic(Boton("CmdAceptar"));
    EXPECT_EQ(servicios.UltimoTexto(),
              "¡Hay una prestación en proceso de registro de datos!\n\nRegistre los datos y "
              "presiones el botón agregar o presione (ESCAPE) para cancelarlo.");
    EXPECT_EQ(Foco(), "CmdAgregar");
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(Foco(), "CmdPrestacion");
    grilla->setFocus();
    grilla->FijarFila(1);
    Tecla(Qt::Key_Return);
    Clic(Boton("CmdAceptar"));
    EXPECT_EQ(servicios.UltimoTexto(),
              "¡Hay una prestación en proceso de corrección de datos!\n\nPresione el botón "
              "agregar para correjir los datos o presione (ESCAPE) para cancelarlo.");
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRAAs"), 0);
    // Cancelar con líneas pregunta; No deja todo como estaba.
    servicios.Responder({false});
    Clic(Boton("CmdCancelar"));
    EXPECT_EQ(servicios.UltimoTexto(), "¿Desea cancelar los datos registrados?");
    EXPECT_EQ(grilla->Filas(), 3);
}

// La corrección toma el último RAA sea cual sea el mes elegido y sólo cambia representante y líneas.
TEST_F(VentanaRaa, LaCorreccionConservaLaCabeceraYReescribeLasLineas)
{
    RaaMarzo();
    // A second RAA at another point, with its own line, shows that rewriting the lines of key 7
    // does not reach those of key 8.
    Raa(8, 2, 3);
    LineaRaa(8, 1, 9, "12", "0.00");
    // Taken before the correction to compare afterwards. RepId is left out because the
    // representative is the one header field the correction may change.
    const QStringList cabecera = Filas(
        "SELECT RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, RAATip FROM TblRAAs "
        "WHERE RAAId = 7");
    Abrir("AdmModRaa");
    Clic(Boton("CmdNuevo"));
    ElegirEn(fuente, "SUS");
    ElegirEn(mes, "junio");
    ASSERT_TRUE(ElegirPunto("101"));
    // Unlike registration, correction swaps the chosen junio for the month of the saved RAA
    // without a notice.
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(mes->currentText(), "marzo");
    EXPECT_TRUE(ListasFijas());
    EXPECT_FALSE(Boton("CmdPunto")->isEnabled());
    EXPECT_EQ(Texto("TxtRep"), "ANA PEREZ ROJAS, 123 LP");
    EXPECT_EQ(Foco(), "CmdPrestacion");
    ASSERT_EQ(grilla->Filas(), 4);
    EXPECT_EQ(Fila(2), QStringList({"2", "A11", "CURACION", "3", "0.00", "12.50", "0.00", "2"}));
    EXPECT_EQ(Fila(3), QStringList({"", "", "", "5", "", "12.50", "24.00", ""}));

    // Quita A10; A11 vuelve con el costo del catálogo (0) y hay que escribirlo otra vez.
    grilla->setFocus();
    grilla->FijarFila(1);
    servicios.Responder({true});
    Tecla(Qt::Key_Delete);
    // With A10 gone, A11 has moved up to row 1, so the same row number now selects it.
    grilla->FijarFila(1);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Texto("TxtUni"), "0");
    EXPECT_TRUE(Control("TxtUni")->isEnabled());
    Escribir("TxtUni", "4");
    Clic(Boton("CmdAgregar"));
    AgregarLinea("A12", "1");
    ASSERT_TRUE(ElegirRepresentante(2));
    servicios.Limpiar();
    Guardar();
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea guardar las modificaciones registradas en el (RAA) de marzo?\nC.S. NORTE (101).",
                           "El (RAA) de marzo se modifico correctamente."}));
    EXPECT_EQ(Filas("SELECT RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, RAATip "
                    "FROM TblRAAs WHERE RAAId = 7"),
              cabecera);
    EXPECT_EQ(Entero("SELECT RepId FROM TblRAAs WHERE RAAId = 7"), 2);
    // A11 keeps its quantity 3 and takes the new cost 4.00, A12 is new and A10 is no longer there.
    EXPECT_EQ(LineasRaaGuardadas(7), QStringList({"2|3|0|4.00", "3|1|2.5|0.00"}));
    EXPECT_EQ(LineasRaaGuardadas(8), QStringList({"1|9|12|0.00"}));
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRAAs"), 2);
}

// The last RAA is searched by source and programme as well as point. Point 101 has one under
// PROGRAMAS MAL, so SUS finds none. That leaves the form usable for another choice, whereas a
// blocking RAAC resets it.
TEST_F(VentanaRaa, CorreccionSinRAAORechazadaPorElRAAC)
{
    Raa(7, 1, 3, 2, 101);
    Raac(3, 1);
    Abrir("AdmModRaa");
    Clic(Boton("CmdNuevo"));
    ElegirEn(fuente, "SUS");
    ElegirEn(mes, "junio");
    ASSERT_TRUE(ElegirPunto("101"));
    EXPECT_EQ(servicios.Textos(), QStringList({"Este punto de información no tiene (RAA) registrados."}));
    EXPECT_EQ(mes->currentIndex(), -1);
    EXPECT_TRUE(fuente->isEnabled() && mes->isEnabled());
    EXPECT_TRUE(Boton("CmdPunto")->isEnabled());

    // Otra fuente y programa del mismo punto: su RAA de marzo tiene su RAAC.
    servicios.Limpiar();
    ElegirEn(fuente, "PROGRAMAS");
    ElegirEn(programa, "MAL");
    ElegirEn(mes, "junio");
    ASSERT_TRUE(ElegirPunto("101"));
    EXPECT_EQ(servicios.Textos(),
              QStringList({"Antes de modificar el (RAA) del C.S. NORTE (101) debe eliminar el (RAAC) de marzo."}));
    EXPECT_TRUE(Inicial());
}

TEST_F(VentanaRaa, F5LlevaElRAAGuardadoAlReporte)
{
    // The real report factory is kept so it can be put back at the end; otherwise later tests
    // would get the double. The checks in this test body do not abort it, so the restoring lines
    // are reached.
    const FabricaVentana antes = RegistrarVentana("QumPunRepRaa", [](const QString&) { return new ReporteRaaDoble; });
    reporteRaa.clear();
    Abrir("QumPunRegRaa");
    Empezar("PROGRAMAS", "mayo", "101", "MAL");
    AgregarLinea("M10", "2");
    Boton("CmdCancelar")->setFocus();
    Tecla(Qt::Key_F5);
    EXPECT_TRUE(reporteRaa.isEmpty());  // nada guardado todavía

    Guardar();
    Tecla(Qt::Key_F5);
    EXPECT_EQ(reporteRaa,
              "1|C.S. NORTE (101)|mayo|PROGRAMAS MAL|Registro Manual|1|1|1|ANA PEREZ ROJAS, 123 LP|"
              "PRIMER NIVEL|2|101");
    EXPECT_TRUE(ImpresionDirecta);
    EXPECT_EQ(LineasRaaGuardadas(1), QStringList({"4|2|3|0.00"}));
    RegistrarVentana("QumPunRepRaa", antes);
    // Pressing F5 turned this shared flag on and the double does not turn it off; the real report
    // clears it when cancelled. Left on, it would carry over into the next test.
    ImpresionDirecta = false;
}

// Same path as the previous test but with the real report window: M10 costs 3, so a quantity of 2
// gives 6.00 in its row and again in the totals.
TEST_F(VentanaRaa, F5MuestraElRaaGuardadoConSusTotalesYSuCancelarVuelveALaVentana)
{
    Abrir("QumPunRegRaa");
    Empezar("PROGRAMAS", "mayo", "101", "MAL");
    AgregarLinea("M10", "2");
    Guardar();
    Boton("CmdCancelar")->setFocus();
    Tecla(Qt::Key_F5);
    const QList<FrmQumPunRep*> reportes = VentanasDeClase<FrmQumPunRep>();
    ASSERT_EQ(reportes.size(), 1);
    // A guarded pointer becomes null when the window is destroyed, which is how the test can tell
    // afterwards that Cancelar really deleted it.
    QPointer<FrmQumPunRep> reporte = reportes.first();
    EXPECT_EQ(VentanaActual, "QumPunRepRaa");
    const auto* cabecera = reporte->findChild<Grilla*>("VfxCab");
    EXPECT_EQ(cabecera->Texto(1, 1), "PROGRAMAS MAL");
    EXPECT_EQ(cabecera->Texto(5, 1), "Registro Manual");
    EXPECT_EQ(cabecera->Texto(9, 1), "1");
    EXPECT_EQ(cabecera->Texto(10, 1), "2");
    // This local grid belongs to the report and hides the fixture's member of the same name, which
    // is the entry window's grid.
    const auto* grilla = reporte->findChild<Grilla*>("VfxRep");
    ASSERT_EQ(grilla->Filas(), 3);  // la prestación y los totales
    EXPECT_EQ(grilla->Texto(1, 1), "M10");
    EXPECT_EQ(grilla->Texto(1, 6), "6.00");
    EXPECT_EQ(grilla->Texto(2, 6), "6.00");

    QTest::mouseClick(reporte->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    // Deferred deletions wait for the event loop, which does not run between these lines;
    // delivering them by hand destroys the report before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reporte.isNull());
    EXPECT_FALSE(ImpresionDirecta);
    EXPECT_EQ(VentanaActual, "QumPunRegRaa");
}

// The save must be all or nothing. The trigger rejects service key 3 (A12), so A10 alone would
// have been accepted, and both tables still have to end up empty.
TEST_F(VentanaRaa, UnFalloAlGuardarNoEscribeNadaYLaVentanaSigue)
{
    Abrir("QumPunRegRaa");
    Empezar("SUS", "marzo", "103");
    AgregarLinea("A10", "1");
    AgregarLinea("A12", "1");
    EscribirGuionBase(bd(),
                      "CREATE TRIGGER Falla BEFORE INSERT ON TblRAA WHEN NEW.PreId = 3 "
                      "BEGIN SELECT RAISE(ABORT, 'disco'); END;");
    Guardar();
    EXPECT_EQ(servicios.UltimoTexto(), kTextoACError);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRAAs"), 0);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRAA"), 0);
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EXPECT_TRUE(ventana->isEnabled());

    // With the cause removed, the same window saves the same data without retyping, which shows
    // that the failure left its contents intact.
    EscribirGuionBase(bd(), "DROP TRIGGER Falla;");
    Guardar();
    EXPECT_EQ(servicios.UltimoTexto(), "El (RAA) de marzo se guardó correctamente.");
    EXPECT_EQ(LineasRaaGuardadas(1), QStringList({"1|1|12|0.00", "3|1|2.5|0.00"}));
}

}  // namespace
