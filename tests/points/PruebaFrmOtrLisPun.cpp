/*
 * Drives the list of points through its own widgets, as a user would, against a database filled
 * anew for each test. Abrir shows the list for a window code, the helpers type, click or choose a
 * row, and the checks read the grid back. What the list hands over lands in receptor as one line
 * of text per call, and the messages it shows are gathered by servicios. The database must be open
 * before Abrir, and the list must be gone before it closes. kCasos holds what each window code
 * should list and receive.
 */
#include "FrmOtrLisPunDatos.h"

#include "lists/widgets/FrmOtrLisPun.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/PuntosInformacion.h"
#include "shared/BaseDatos.h"
#include "shared/Casillas.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ReceptorPunto.h"
#include "shared/ValoresIngreso.h"
#include "support/EntornoPrueba.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kElegir = QStringLiteral("Seleccionar el registro de la lista.");

// Todas las ventanas que abren la lista, con una más que no es de ninguna de ellas.
const QStringList kCodigos = {"DisDis",    "QumPunImp", "QumPunRegImm", "QumPunRegRaa", "QumPunCpt",
                              "AdmModImm", "AdmModRaa", "AdmModPun",    "AlmEnt"};

// Hace de las ventanas que abren la lista: anota cada llamada con sus argumentos.
class ReceptorPuntoPrueba : public ReceptorPunto {
public:
    // The first piece tells which function ran, since three overloads share the name CargarPunto:
    // choosing point 1 for DisDis leaves "Dis|1|H NORTE (7)".
    void CargarPunto(int id, const QString& texto) override { Anotar({"Dis", QString::number(id), texto}); }
    void CargarPunto(int id, const QString& texto, const QString& codigo) override
    {
        Anotar({"Imm", QString::number(id), texto, codigo});
    }
    void CargarPunto(int id) override { Anotar({"Mod", QString::number(id)}); }
    void CargarPuntoImportacion(int id, const QString& codigo, const QString& claseNombre, const QString& tipo) override
    {
        Anotar({"Imp", QString::number(id), codigo, claseNombre, tipo});
    }
    void CargarPuntoRaa(int id, const QString& texto, const QString& codigo, const QString& nivel) override
    {
        Anotar({"Raa", QString::number(id), texto, codigo, nivel});
    }
    void CargarPuntoCpt(int id, const QString& texto, const QString& maximo, const QString& minimo) override
    {
        Anotar({"Cpt", QString::number(id), texto, maximo, minimo});
    }

    // Nothing empties it during a test, so a check that it is empty covers each window opened
    // since the test began.
    QStringList llamadas;

private:
    void Anotar(const QStringList& partes) { llamadas << partes.join('|'); }
};

class FrmOtrLisPunPrueba : public PruebaQuma {
protected:
    // BusquedaUsuario and UsuarioActual are globals that outlive a test, and the F2 test changes
    // the first, so both start from 0 here. User 0 is the row whose UsuBus the F2 test reads back.
    FrmOtrLisPunPrueba()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        LlenarRegistroPuntos(ConexionActual());
        EscribirBase(ConexionActual(), "UPDATE TblUsuarios SET UsuBus = 0");
        UsuarioActual = 0;
        BusquedaUsuario = 0;
    }
    ~FrmOtrLisPunPrueba() override
    {
        // lista is a member and would otherwise be destroyed after this body, when the database is
        // already closed.
        lista.reset();
        CerrarBaseDatos();
    }

    void Abrir(const QString& codigo)
    {
        lista = std::make_unique<FrmOtrLisPun>(codigo);
        lista->show();
        lista->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
    }

    template <class T = QLineEdit>
    T* Control(const char* nombre) const
    {
        // A wrong name or type is reported as a failure, yet the null pointer is still returned
        // and the caller's next use of it would crash.
        T* control = lista->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QPushButton* Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
    Grilla* Vfx() const { return Control<Grilla>("VfxLis"); }

    QStringList Columna(int columna) const
    {
        QStringList textos;
        // Row 0 holds the headings, so the data starts at 1 and a grid with Filas() equal to 1
        // gives an empty list.
        for (int fila = 1; fila < Vfx()->Filas(); ++fila) textos << Vfx()->Texto(fila, columna);
        return textos;
    }
    static void Tecla(QWidget* control, int tecla)
    {
        QTest::keyClick(control, Qt::Key(tecla));
        QApplication::processEvents();
    }
    void Clic(const char* boton)
    {
        QTest::mouseClick(Boton(boton), Qt::LeftButton);
        QApplication::processEvents();
    }
    void ElegirColumna(const QString& entrada)
    {
        Control<QComboBox>("CboCol")->setCurrentIndex(Control<QComboBox>("CboCol")->findText(entrada));
    }
    // Teclea en la caja y busca con Enter.
    void Buscar(const char* caja, const QString& texto)
    {
        Control(caja)->setFocus();
        Teclear(Control(caja), texto);
        Tecla(Control(caja), Qt::Key_Return);
    }
    // El usuario lleva la fila del punto a la grilla y le da el foco (la fila queda elegida).
    void Tomar(const QString& punId)
    {
        // indexOf counts from 0 and the data rows from 1: point 1 is fourth in kActivos, index 3,
        // row 4. A missing point gives -1 and so row 0, the headings, which the assertion rejects.
        const int fila = int(Columna(kPunId).indexOf(punId)) + 1;
        ASSERT_GE(fila, 1) << punId.toStdString();
        Vfx()->FijarFila(fila);
        Vfx()->setFocus();
        QApplication::processEvents();
    }

    std::unique_ptr<FrmOtrLisPun> lista;
    ReceptorPuntoPrueba receptor;
    // Declared after receptor because it takes its address: members are destroyed in reverse, so
    // the registration ends while the receiver still exists.
    InscripcionReceptor<ReceptorPunto> inscripcion{kCodigos, &receptor};
};

// One row of the table: the window code, the point ids in the order the grid must show them, the
// id to choose and the exact line expected in llamadas.
struct CasoVentana {
    const char* codigo;
    QStringList listados;
    const char* elegido;
    QString llamada;  // vacía: ninguna ventana recibe nada
};

// GoogleTest finds this by argument lookup and prints the code in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const CasoVentana& caso, std::ostream* salida) { *salida << caso.codigo; }

// The order is part of the expectation. kTodos has eight ids; kActivos drops the inactive 3 and 4,
// and kManuales also drops 2, the one QumPunImp lists. They must stay above kCasos, which copies
// them while it is initialised.
const QStringList kActivos = {"2", "5", "6", "1", "8", "7"};
const QStringList kManuales = {"5", "6", "1", "8", "7"};
const QStringList kTodos = {"2", "3", "5", "6", "1", "8", "4", "7"};

// The last row expects no delivery: AlmEnt is among the registered codes too, so a call made for
// it would show up in llamadas.
const CasoVentana kCasos[] = {
    {.codigo = "DisDis", .listados = kActivos, .elegido = "1", .llamada = "Dis|1|H NORTE (7)"},
    {.codigo = "QumPunImp", .listados = {"2"}, .elegido = "2", .llamada = "Imp|2|12|C.S. ALTO|CENTRO DE SALUD"},
    {.codigo = "QumPunRegImm", .listados = kManuales, .elegido = "1", .llamada = "Imm|1|H NORTE (7)|7"},
    {.codigo = "AdmModImm",
     .listados = kManuales,
     .elegido = "5",
     .llamada = QString::fromUtf8("Imm|5|C.S. ÑANDU (21)|21")},
    {.codigo = "QumPunRegRaa", .listados = kManuales, .elegido = "1", .llamada = "Raa|1|H NORTE (7)|7|SEGUNDO NIVEL"},
    {.codigo = "AdmModRaa", .listados = kManuales, .elegido = "8", .llamada = "Raa|8|H O'HIGGINS (40)|40|PRIMER NIVEL"},
    {.codigo = "QumPunCpt", .listados = kActivos, .elegido = "1", .llamada = "Cpt|1|H NORTE (7)|4|2.5"},
    {.codigo = "AdmModPun", .listados = kTodos, .elegido = "3", .llamada = "Mod|3"},
    {.codigo = "AlmEnt", .listados = kTodos, .elegido = "1", .llamada = {}},
};

class PorVentana : public FrmOtrLisPunPrueba, public ::testing::WithParamInterface<CasoVentana> {};

}  // namespace

TEST_P(PorVentana, ListaLosPuntosDeLaVentanaYLeEntregaElElegido)
{
    const CasoVentana& caso = GetParam();
    Abrir(caso.codigo);
    EXPECT_EQ(lista->windowTitle(), QString::fromUtf8("Lista de Puntos de Información (PI)"));
    EXPECT_EQ(Columna(kPunId), caso.listados);
    EXPECT_EQ(Control<QComboBox>("CboCol")->currentText(), kBuscarPunto);
    EXPECT_TRUE(Control("TxtBu1")->isVisible());
    EXPECT_FALSE(Control("TxtBus")->isVisible());
    EXPECT_EQ(Vfx()->Texto(0, 1), "   Código");

    const bool modificacion = caso.codigo == QStringLiteral("AdmModPun");
    // The point column gives up just what the active column takes: 5880 + 320 = 6200, so the two
    // together are equally wide in both layouts.
    EXPECT_EQ(Vfx()->AnchoColumna(kPunClaseNombre), modificacion ? 5880 : 6200);
    EXPECT_EQ(Vfx()->AnchoColumna(kPunActivo), modificacion ? 320 : 0);
    if (modificacion) {
        const QString si(kMarcaLlena), no(kMarcaVacia);
        // The two empty marks fall on the second and seventh rows, which in kTodos are points 3
        // and 4.
        EXPECT_EQ(Columna(kPunActivo), QStringList({si, no, si, si, si, si, no, si}));
    } else {
        EXPECT_EQ(Columna(kPunActivo).first(), "1");
    }

    Tomar(caso.elegido);
    EXPECT_EQ(Vfx()->ColorSeleccion(), kColorGrisClaro);
    EXPECT_EQ(ColorFondo(Boton("CmdAceptar")), kColorAmarillo);
    Clic("CmdAceptar");
    EXPECT_FALSE(lista->isVisible());
    // An empty llamada must become an empty list, since a list holding one empty string would not
    // equal llamadas without calls.
    EXPECT_EQ(receptor.llamadas, caso.llamada.isEmpty() ? QStringList() : QStringList({caso.llamada}));
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ventanas, PorVentana, ::testing::ValuesIn(kCasos));

TEST_F(FrmOtrLisPunPrueba, BuscaPorCodigoYPorLasTresCajasSinSalirDelFiltro)
{
    Abrir("DisDis");
    ElegirColumna(kBuscarCodigo);
    EXPECT_TRUE(Control("TxtBus")->isVisible());
    EXPECT_FALSE(Control("TxtBu1")->isVisible());
    Buscar("TxtBus", "12");
    EXPECT_EQ(Columna(kPunId), QStringList({"2"}));  // el 120 es inactivo

    ElegirColumna(kBuscarPunto);
    Control("TxtBu2")->setFocus();
    // This box is filled without Enter; the search started from TxtBu3 must take both texts into
    // account.
    Teclear(Control("TxtBu2"), "centro");
    Buscar("TxtBu3", "reg");
    EXPECT_EQ(Control("TxtBu2")->text(), "CENTRO");
    EXPECT_EQ(Columna(kPunId), QStringList({"5", "6"}));
    // La caja vacía del nombre deja pasar cualquiera.
    EXPECT_TRUE(Control("TxtBu1")->text().isEmpty());
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

TEST_F(FrmOtrLisPunPrueba, LasComillasTecleadasNoEntranYLasPegadasSonTexto)
{
    Abrir("DisDis");
    Control("TxtBu1")->setFocus();
    // The three kinds of quote are dropped while typing and the letters become capitals, so seven
    // characters leave four.
    Teclear(Control("TxtBu1"), "o'h\"i`g");
    EXPECT_EQ(Control("TxtBu1")->text(), "OHIG");

    // Un texto que no pasó por el filtro de teclas se busca tal cual, comodines incluidos.
    struct Caso {
        const char* texto;
        QStringList encontrados;
    };
    // setText skips the key filter, so these texts reach the search unchanged. "SAN_" finds
    // SAN_JOSE, while "%" finds nothing and gives the notice, which it would not do if it acted as
    // a wildcard.
    const Caso casos[] = {{"O'H", {"8"}}, {"SAN_", {"6"}}, {"%", {}}, {"'; DELETE FROM TblPuntos; --", {}}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        servicios.Limpiar();
        Control("TxtBu1")->setText(caso.texto);
        Clic("CmdBuscar");
        EXPECT_EQ(Columna(kPunId), caso.encontrados);
        EXPECT_EQ(servicios.Textos(), caso.encontrados.isEmpty() ? QStringList({kSinPuntosBusqueda}) : QStringList());
        // Sin resultado la barra sigue en uso.
        EXPECT_TRUE(Control("TxtBu1")->isEnabled());
        EXPECT_TRUE(Boton("CmdBuscar")->isEnabled());
    }
    // Still nine points, one more than kTodos lists, so the pasted DELETE was taken as text to
    // look for.
    EXPECT_EQ(ConexionActual().Valor("SELECT count(*) FROM TblPuntos").toInt(), 9);
}

TEST_F(FrmOtrLisPunPrueba, AceptarSoloEntregaLaFilaElegidaEnLaGrilla)
{
    Abrir("DisDis");
    // Recién abierta nada está elegido.
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.Textos(), QStringList({kElegir}));
    EXPECT_TRUE(lista->isVisible());

    // Después de una búsqueda tecleada, tampoco: la fila se elige en la grilla.
    servicios.Limpiar();
    Buscar("TxtBu1", "NOR");
    EXPECT_EQ(Columna(kPunId), QStringList({"1"}));
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.Textos(), QStringList({kElegir}));

    // Con la fila elegida, "?" vuelve a cargar y la lista nueva no tiene nada elegido.
    servicios.Limpiar();
    Tomar("1");
    Control("TxtBu1")->setText("");
    Clic("CmdBuscar");
    EXPECT_EQ(Vfx()->ColorSeleccion(), kColorBlanco);
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.Textos(), QStringList({kElegir}));
    EXPECT_TRUE(receptor.llamadas.isEmpty());

    // Enter en la caja busca; Enter en la grilla acepta la fila actual.
    servicios.Limpiar();
    Buscar("TxtBu1", "SAN_");
    EXPECT_EQ(Columna(kPunId), QStringList({"6"}));
    EXPECT_TRUE(lista->isVisible());
    // Down moves the focus into the grid, and Enter there accepts the current row without a
    // separate choice.
    Tecla(Control("TxtBu1"), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), Vfx());
    Tecla(Vfx(), Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(receptor.llamadas, QStringList({"Dis|6|C.S. SAN_JOSE (30)"}));
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

TEST_F(FrmOtrLisPunPrueba, EnterEnLaGrillaVaciaAvisaUnaSolaVez)
{
    Abrir("DisDis");
    Buscar("TxtBu1", "XYZ");
    EXPECT_EQ(servicios.Textos(), QStringList({kSinPuntosBusqueda}));
    servicios.Limpiar();
    Vfx()->setFocus();
    Tecla(Vfx(), Qt::Key_Return);
    EXPECT_EQ(servicios.Textos(), QStringList({kElegir}));
    EXPECT_TRUE(lista->isVisible());
}

TEST_F(FrmOtrLisPunPrueba, F2GuardaLaBusquedaAutomaticaParaLaProximaVez)
{
    Abrir("QumPunCpt");
    EXPECT_FALSE(Control<QCheckBox>("ChkBus")->isChecked());
    Control("TxtBu1")->setFocus();
    Tecla(Control("TxtBu1"), Qt::Key_F2);
    EXPECT_TRUE(Control<QCheckBox>("ChkBus")->isChecked());
    EXPECT_FALSE(Boton("CmdBuscar")->isEnabled());
    EXPECT_EQ(BusquedaUsuario, 1);
    EXPECT_EQ(ConexionActual().Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 1);
    // Marcada, cada cambio del texto busca.
    Teclear(Control("TxtBu1"), "N");
    // One letter is enough and matching starts at the beginning of the name: H NORTE is found,
    // SAN_JOSE is not, and neither is ÑANDU.
    EXPECT_EQ(Columna(kPunId), QStringList({"1"}));
    Clic("CmdCancelar");

    Abrir("QumPunCpt");
    EXPECT_TRUE(Control<QCheckBox>("ChkBus")->isChecked());
    EXPECT_FALSE(Boton("CmdBuscar")->isEnabled());
    EXPECT_TRUE(Control("TxtBu1")->text().isEmpty());
    // F2 en la caja la desmarca otra vez; desde la grilla, F2 vuelve a la caja.
    Tecla(Control("TxtBu1"), Qt::Key_F2);
    EXPECT_EQ(ConexionActual().Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 0);
    Tomar("1");
    Tecla(Vfx(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), Control("TxtBu1"));
    EXPECT_EQ(Vfx()->ColorSeleccion(), kColorBlanco);
}

TEST_F(FrmOtrLisPunPrueba, EscapeCierraSinEntregarDesdeCualquierControl)
{
    for (const char* nombre : {"CboCol", "TxtBu1", "TxtBu3", "TxtBus", "VfxLis", "CmdAceptar", "ChkBus", "CmdBuscar"}) {
        SCOPED_TRACE(nombre);
        Abrir("DisDis");
        // TxtBus is hidden while searching by point, and a hidden control cannot take the focus.
        if (QByteArray(nombre) == "TxtBus") ElegirColumna(kBuscarCodigo);
        // With a row chosen, Escape has something it could deliver by mistake.
        if (QByteArray(nombre) == "VfxLis") Tomar("1");
        auto* control = lista->findChild<QWidget*>(nombre);
        ASSERT_NE(control, nullptr);
        control->setFocus();
        Tecla(control, Qt::Key_Escape);
        EXPECT_FALSE(lista->isVisible());
    }
    Abrir("DisDis");
    Tomar("1");
    Clic("CmdCancelar");
    EXPECT_FALSE(lista->isVisible());
    Abrir("DisDis");
    Tomar("1");
    lista->close();
    // Covers the eight Escape rounds, the cancel button and the plain close.
    EXPECT_TRUE(receptor.llamadas.isEmpty());
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

TEST_F(FrmOtrLisPunPrueba, SinPuntosParaLaVentanaSoloQuedaCancelar)
{
    // Point 2 is the one QumPunImp lists; it is switched off before opening because the list loads
    // as it opens.
    EscribirBase(ConexionActual(), "UPDATE TblPuntos SET PunAct = 0 WHERE PunId = 2");
    Abrir("QumPunImp");
    EXPECT_EQ(servicios.Textos(), QStringList({kSinPuntosActivos}));
    for (const char* nombre :
         {"CboCol", "TxtBu1", "TxtBu2", "TxtBu3", "TxtBus", "CmdBuscar", "ChkBus", "VfxLis", "CmdAceptar"})
        EXPECT_FALSE(lista->findChild<QWidget*>(nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(Boton("CmdCancelar")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdCancelar"));
}

TEST_F(FrmOtrLisPunPrueba, LaAyudaYLosMenusDeLaGrillaYElFondo)
{
    Abrir("DisDis");
    // Moves the mouse a few pixels inside a cell and returns the tooltip the grid set for it. The
    // view counts rows without the heading, hence fila - 1.
    const auto ayuda = [this](int fila, int columna) {
        const QPoint punto(Vfx()->columnViewportPosition(columna) + 4, Vfx()->rowViewportPosition(fila - 1) + 2);
        QMouseEvent movimiento(QEvent::MouseMove, punto, Vfx()->viewport()->mapToGlobal(punto), Qt::NoButton,
                               Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Vfx()->viewport(), &movimiento);
        return Vfx()->toolTip();
    };
    EXPECT_EQ(ayuda(1, kPunClaseNombre), "C.S. ALTO");
    EXPECT_EQ(ayuda(4, kPunTipo), "HOSPITAL");

    QStringList titulos;
    // Prepared before the signal, since the menu opens while the signal is being handled.
    AlAbrirMenuOpcion("", [&titulos](QMenu* menu) { titulos = TitulosVisibles(menu); });
    emit Vfx()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(titulos.mid(0, 2),
              QStringList({QString::fromUtf8("Número de Filas: 6"), QString::fromUtf8("Número de Columnas: 8")}));
    QStringList estado;
    AlAbrirMenuOpcion("", [&estado](QMenu* menu) { estado = TitulosVisibles(menu); });
    emit lista->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(estado.isEmpty());
    EXPECT_EQ(MenusSinAbrir(), 0);
    EXPECT_TRUE(receptor.llamadas.isEmpty());
}

TEST_F(FrmOtrLisPunPrueba, ElegirMuestraLaListaModalYLaDescargaAlVolver)
{
    bool revisada = false;
    // Elegir does not return until the modal list closes, so the steps on it are queued first and
    // run inside its event loop.
    QTimer::singleShot(0, [&] {
        const auto abiertas = VentanasDeClase<FrmOtrLisPun>();
        // If this fails it leaves just the lambda; revisada then stays false and the check after
        // Elegir reports it.
        ASSERT_EQ(abiertas.size(), 1);
        FrmOtrLisPun* modal = abiertas.first();
        EXPECT_TRUE(modal->isModal());
        QApplication::setActiveWindow(modal);
        auto* grilla = modal->findChild<Grilla*>("VfxLis");
        // Row 2 is point 6, the second of kManuales, which gives the line expected below.
        grilla->FijarFila(2);
        grilla->setFocus();
        QTest::mouseClick(modal->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        revisada = true;
        // Should accepting not close the list, this does, so that Elegir can return.
        if (modal->isVisible()) modal->close();
    });
    FrmOtrLisPun::Elegir("QumPunRegRaa");
    EXPECT_TRUE(revisada);
    EXPECT_EQ(receptor.llamadas, QStringList({QString::fromUtf8("Raa|6|C.S. SAN_JOSE (30)|30|PRIMER NIVEL")}));
    QApplication::processEvents();
    EXPECT_TRUE(VentanasDeClase<FrmOtrLisPun>().isEmpty());
}

TEST_F(FrmOtrLisPunPrueba, LaListaCabeEnLaVentanaPrincipalConSusCodigosEnteros)
{
    for (const char* codigo : {"DisDis", "AdmModPun"}) {
        Abrir(QString::fromLatin1(codigo));
        // La ventana principal mide 1030 píxeles de ancho.
        EXPECT_LE(lista->frameGeometry().width(), 1030) << codigo;
        const Grilla* grilla = Vfx();
        ASSERT_GT(grilla->Filas(), 1);
        for (int columna = 0; columna < grilla->Columnas(); ++columna) {
            // Columns of width 0 are hidden and have no visible text to compare.
            if (grilla->AnchoColumna(columna) == 0) continue;
            EXPECT_EQ(grilla->TextoVisible(0, columna), grilla->Texto(0, columna)) << codigo << " " << columna;
        }
    }
}
