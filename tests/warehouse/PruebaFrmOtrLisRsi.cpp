/*
 * Tests the window that lists saved monthly reports and hands the chosen one to the viewer that
 * opened it. The code in the global VentanaActual decides which list appears, so the fixture sets
 * it before building the window. A fake viewer writes down the call it receives as text, which
 * lets a test compare the method used and its arguments in one string. The tests cover accepting,
 * searching, cancelling and the stored search preference, including what each way out leaves in
 * VentanaActual.
 */
#include "ApoyoFrmQumAlmRep.h"

#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"
#include "shared/Receptores.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// El visor que abrió la lista: anota lo que recibe.
struct VisorFalso : QObject, ReceptorImm, ReceptorImf {
    // The prefix tells which of the two interfaces was called, and the numbers keep the order of
    // the arguments. It holds the last call only, so it is cleared before each case.
    QString recibido;
    void CargarImm(int id, int mes, const QString& texto) override
    {
        recibido = QStringLiteral("Imm %1|%2|%3").arg(id).arg(mes).arg(texto);
    }
    void CargarImf(int id, int mes, const QString& texto, const QString& fuente, int finId, int prgId) override
    {
        // The calls to arg fill the lowest markers still free: id and mes take %1 and %2, the pair
        // takes %3 and %4 together, and finId and prgId take the last two.
        recibido = QStringLiteral("Imf %1|%2|%3|%4|%5|%6").arg(id).arg(mes).arg(texto, fuente).arg(finId).arg(prgId);
    }
};

class ListaGuardados : public InformesGuardados {
protected:
    ListaGuardados()
    {
        Programa(4);
        Programa(5);
        Cabecera(1, 1, "enero");
        Cabecera(2, 2, "febrero");
        Cabecera(3, 3, "marzo");
        // This report adds no row to any expected count. If it leaked into the IMMA list, the grid
        // would have 5 rows instead of 4.
        InsertarGestionAnterior();
        // The arguments are id, month number, month name and programme. January is saved for two
        // programmes, so a search by month can find two rows and a search by programme can tell
        // them apart.
        CabeceraPrograma(1, 1, "enero", 4);
        CabeceraPrograma(2, 1, "enero", 5);
        CabeceraPrograma(3, 2, "febrero", 4);
        // The preference is global and another test may have switched it on. Starting from 0 means
        // a search waits for Enter and the check box starts clear.
        BusquedaUsuario = 0;
    }
    // The QPointer becomes null if the window has already been destroyed, and deleting null does
    // nothing, so this works after tests that delete the list themselves.
    ~ListaGuardados() override { delete lista.data(); }

    // Un IMMA de la gestión cerrada, que ninguna lista muestra.
    void InsertarGestionAnterior()
    {
        EscribirBase(bd(), "INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (9, 12, 'diciembre', 1)");
    }

    void Abrir(const QString& codigo)
    {
        // The constructor receives only the viewer, so the code has to be in the global before the
        // window is built.
        VentanaActual = codigo;
        lista = new FrmOtrLisRsi(&visor);
        lista->show();
        // Focus checks and focus changes need an active window.
        QApplication::setActiveWindow(lista);
        grilla = lista->findChild<Grilla*>("VfxLis");
        col = lista->findChild<QComboBox*>("CboCol");
        txt = lista->findChild<QLineEdit*>("TxtBus");
        aceptar = lista->findChild<QPushButton*>("CmdAceptar");
        cancelar = lista->findChild<QPushButton*>("CmdCancelar");
    }
    QStringList Visibles(int fila) const
    {
        QStringList textos;
        // Columns of width 0 are hidden ones that carry data for the viewer, such as the programme
        // id, so they are left out of what the user sees.
        for (int c = 0; c < grilla->Columnas(); ++c)
            if (grilla->AnchoColumna(c) > 0) textos << grilla->Texto(fila, c).trimmed();
        return textos;
    }
    void Buscar(const QString& columna, const QString& texto)
    {
        // The column is chosen before typing, and Enter starts the search because the automatic
        // one is off.
        col->setCurrentIndex(col->findText(columna));
        txt->setFocus();
        txt->clear();
        Teclear(txt, texto);
        QTest::keyClick(txt, Qt::Key_Return);
    }

    VisorFalso visor;
    QPointer<FrmOtrLisRsi> lista;
    Grilla* grilla = nullptr;
    QComboBox* col = nullptr;
    QLineEdit* txt = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* cancelar = nullptr;
};

TEST_F(ListaGuardados, CadaCodigoMuestraSuListaYAbreLaFilaEnElVisor)
{
    struct Caso {
        const char* codigo;
        const char* titulo;
        QStringList columnas;
        QStringList titulos;
        QStringList primera;
        QString recibido;  // lo que abre la primera fila
    };
    // The first row is the latest month. In "Imf 3|2|febrero|...|2|4" the numbers are report 3,
    // month 2, source 2 and programme 4; lists not split by programme send 0 there, and the one
    // for all sources also sends 0 as the source.
    const Caso casos[] = {
        {.codigo = "QumAlmRepImm",
         .titulo = "Lista de Reportes (IMMA)",
         .columnas = {"Mes"},
         .titulos = {"Mes", "Gestión"},
         .primera = {"marzo", "2026"},
         .recibido = "Imm 3|3|marzo"},
        {.codigo = "QumAlmRepIms",
         .titulo = "Lista de Reportes (IMMA-F)",
         .columnas = {"Mes"},
         .titulos = {"Mes", "F. / Reposición", "Gestión"},
         .primera = {"marzo", NombreFuenteS, "2026"},
         .recibido = "Imf 3|3|marzo|" + NombreFuenteS + "|1|0"},
        {.codigo = "QumAlmRepImp",
         .titulo = "Lista de Reportes (IMMA-F)",
         .columnas = {"Mes", "F. / Reposición"},
         .titulos = {"Mes", "F. / Reposición", "Gestión"},
         .primera = {"febrero", NombreFuenteP + " (P4)", "2026"},
         .recibido = "Imf 3|2|febrero|" + NombreFuenteP + " (P4)|2|4"},
        {.codigo = "QumAlmRepImv",
         .titulo = "Lista de Reportes (IMMA-F)",
         .columnas = {"Mes"},
         .titulos = {"Mes", "F. / Reposición", "Gestión"},
         .primera = {"marzo", NombreFuenteV, "2026"},
         .recibido = "Imf 3|3|marzo|" + NombreFuenteV + "|3|0"},
        {.codigo = "QumAlmRepImo",
         .titulo = "Lista de Reportes (IMMA-F)",
         .columnas = {"Mes"},
         .titulos = {"Mes", "F. / Reposición", "Gestión"},
         .primera = {"marzo", "TODAS", "2026"},
         .recibido = "Imf 3|3|marzo|TODAS|0|0"},
    };
    for (const Caso& caso : casos) {
        visor.recibido.clear();
        Abrir(caso.codigo);
        EXPECT_EQ(lista->windowTitle(), caso.titulo);
        QStringList columnas;
        for (int i = 0; i < col->count(); ++i) columnas << col->itemText(i);
        EXPECT_EQ(columnas, caso.columnas) << caso.codigo;
        EXPECT_EQ(col->currentIndex(), 0);
        EXPECT_EQ(Visibles(0), caso.titulos) << caso.codigo;
        EXPECT_EQ(grilla->Filas(), 4) << caso.codigo;  // los tres de la gestión, no el de 2025
        EXPECT_EQ(Visibles(1), caso.primera) << caso.codigo;
        // La barra se rotula como en las demás listas y el menú cuenta las columnas a la vista.
        QStringList rotulos;
        for (const QLabel* rotulo : lista->findChildren<QLabel*>()) rotulos << rotulo->text();
        EXPECT_TRUE(rotulos.contains("Buscar por:")) << caso.codigo;
        QStringList menu;
        // The hook goes in before the signal that opens the menu, so the titles are copied while
        // the menu exists. The expected number is that of visible columns: 2 for IMMA and 3 for
        // the others.
        AlAbrirMenuOpcion("", [&menu](QMenu* abierto) { menu = TitulosVisibles(abierto); });
        emit grilla->customContextMenuRequested(QPoint(5, 5));
        QApplication::processEvents();
        EXPECT_TRUE(menu.contains(QStringLiteral("Número de Columnas: %1").arg(caso.titulos.size())))
            << menu.join('|').toStdString();
        AceptarFila(lista, 1);
        EXPECT_EQ(visor.recibido, caso.recibido);
        // Accepting may destroy the window or just hide it; both count as closed, and the delete
        // below covers either.
        EXPECT_TRUE(lista.isNull() || !lista->isVisible());
        delete lista.data();
        EXPECT_EQ(VentanaActual, caso.codigo);  // aceptar no cambia el código
    }
}

TEST_F(ListaGuardados, AceptarSinFilaElegidaAvisaYLaListaSigue)
{
    Abrir("QumAlmRepImm");
    QTest::mouseClick(aceptar, Qt::LeftButton);
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar el registro de la lista.");
    EXPECT_TRUE(lista->isVisible());
    EXPECT_TRUE(visor.recibido.isEmpty());

    // Volver a la barra deja la fila sin elegir otra vez.
    grilla->setFocus();
    txt->setFocus();
    // Cleared so that the next check cannot pass on the earlier message, which has the same text.
    servicios.Limpiar();
    QTest::mouseClick(aceptar, Qt::LeftButton);
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar el registro de la lista.");
}

TEST_F(ListaGuardados, LaBusquedaEmpiezaConElTextoYEsLiteral)
{
    Abrir("QumAlmRepImp");
    EXPECT_TRUE(lista->ListaCompleta());
    Buscar("Mes", "ENE");
    // The title row plus the two January reports; upper case matches the stored "enero".
    EXPECT_EQ(grilla->Filas(), 3);
    EXPECT_FALSE(lista->ListaCompleta());
    // "F. / Reposición" compara la sigla del programa, no el nombre de la fuente.
    Buscar("F. / Reposición", "P5");
    ASSERT_EQ(grilla->Filas(), 2);
    // Column 6 is hidden and holds the programme id, which confirms that the row found is the one
    // for programme 5.
    EXPECT_EQ(grilla->Texto(1, 6), "5");
    Buscar("F. / Reposición", "ENE");
    EXPECT_EQ(grilla->Filas(), 1);
    EXPECT_EQ(servicios.UltimoTexto(), "No hay (IMMA-F) con esa búsqueda.");
    servicios.Limpiar();
    // As a wildcard, "%" would match the three reports. Taken literally it matches no month, so
    // only the title row remains.
    Buscar("Mes", "%");
    EXPECT_EQ(grilla->Filas(), 1);
    EXPECT_EQ(servicios.UltimoTexto(), "No hay (IMMA-F) con esa búsqueda.");
    EXPECT_TRUE(txt->isEnabled());
    // Lo tecleado pasa a mayúsculas y sin comillas.
    txt->clear();
    Teclear(txt, "a'b");
    EXPECT_EQ(txt->text(), "AB");
}

TEST_F(ListaGuardados, UnaListaVaciaAvisaYSoloDejaCancelar)
{
    // Runs after the fixture has filled the table but before Abrir, so the list is empty from the
    // start. That disables the search, unlike a search without results, which leaves the box
    // enabled for another try.
    EscribirBase(bd(), "DELETE FROM TblIMMAs");
    Abrir("QumAlmRepImm");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay reportes (IMMA) registrados.");
    EXPECT_FALSE(grilla->isEnabled());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_FALSE(col->isEnabled());
    EXPECT_FALSE(lista->findChild<QCheckBox*>("ChkBus")->isEnabled());
    EXPECT_TRUE(cancelar->isEnabled());
    EXPECT_TRUE(cancelar->hasFocus());
}

TEST_F(ListaGuardados, CancelarDevuelveElCodigoDeLaFamilia)
{
    struct Caso {
        const char* codigo;
        const char* queda;
    };
    // The four IMMA-F variants share one family code, and cancelling goes back to it. Accepting,
    // in contrast, keeps the variant's own code.
    const Caso casos[] = {{"QumAlmRepImm", "QumAlmRepImm"},
                          {"QumAlmRepIms", "QumAlmRepImf"},
                          {"QumAlmRepImp", "QumAlmRepImf"},
                          {"QumAlmRepImv", "QumAlmRepImf"},
                          {"QumAlmRepImo", "QumAlmRepImf"}};
    for (const Caso& caso : casos) {
        Abrir(caso.codigo);
        QTest::mouseClick(cancelar, Qt::LeftButton);
        EXPECT_EQ(VentanaActual, caso.queda);
        delete lista.data();
    }
    // Esc también.
    Abrir("QumAlmRepImv");
    QTest::keyClick(col, Qt::Key_Escape);
    EXPECT_EQ(VentanaActual, "QumAlmRepImf");
}

TEST_F(ListaGuardados, F2EnLaBusquedaGuardaLaPreferenciaDelUsuario)
{
    Abrir("QumAlmRepImm");
    auto* chk = lista->findChild<QCheckBox*>("ChkBus");
    EXPECT_FALSE(chk->isChecked());
    txt->setFocus();
    QTest::keyClick(txt, Qt::Key_F2);
    EXPECT_TRUE(chk->isChecked());
    EXPECT_EQ(Entero("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0"), 1);
    EXPECT_FALSE(lista->findChild<QPushButton*>("CmdBuscar")->isEnabled());
    // Filters without Enter now that the preference is on: the title row and "febrero" remain.
    Teclear(txt, "F");
    EXPECT_EQ(grilla->Filas(), 2);
}

}  // namespace
