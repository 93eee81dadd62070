/*
 * Checks the report list dialog that the warehouse document window opens, for entries, positive
 * adjustments and negative adjustments. Tests store documents, open the window from a menu option
 * and then work inside the dialog through a callback, mostly with the keyboard. A chosen row must
 * fill the window behind the dialog, while cancelling must leave it empty. The search tests
 * compare the numbers in the first grid column, in order, and the automatic search setting must
 * survive from one opening to the next through the user's database row.
 */
#include "ApoyoFrmAlmRep.h"

#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/ValoresDocumentos.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/widgets/FrmAlmRep.h"
#include "warehouse/widgets/FrmOtrLisAlm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// La lista de reportes abierta con "&Nuevo" de la ventana del documento, manejada con el
// teclado como lo hace el usuario.
class ListaReportes : public DocumentosAlmacenPrueba, protected ManejoDocumento {
protected:
    // The menu option decides which kind of document the window handles. The option is added to
    // the failure message because parameterized tests share this method.
    void Abrir(const char* opcion)
    {
        vista = AbrirMenu(opcion);
        ASSERT_NE(vista.data(), nullptr) << opcion;
    }
    template <class T>
    static T* En(QWidget* ventana, const char* nombre)
    {
        // EXPECT_NE is used because a function that returns a value cannot contain ASSERT_NE. The
        // name in the message tells which control was not found.
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    static void Tecla(QWidget* control, int tecla)
    {
        // The key goes straight to the given control, whichever one has the focus. Pending events
        // are processed afterwards so that the effects are visible to the next check.
        QTest::keyClick(control, Qt::Key(tecla));
        QCoreApplication::processEvents();
    }
    QWidget* Vista() const override { return vista.data(); }
    // Only the first column is read, from top to bottom, so comparisons cover both which documents
    // are listed and their order.
    static QStringList Numeros(QDialog* lista) { return Filas(En<Grilla>(lista, "VfxLis"), 1); }

    QPointer<FrmAlmRep> vista;
};

// What changes between the three kinds of document: window title, number of list columns including
// the hidden last one, header rows and the text expected in the document box.
struct CasoEleccion {
    const char* opcion;
    const char* titulo;
    int columnasLista;
    QStringList cabecera;
    QString documento;
};

class EleccionDocumento : public ListaReportes, public ::testing::WithParamInterface<CasoEleccion> {};

TEST_P(EleccionDocumento, LaFlechaAbajoYEnterMuestranElDocumentoEnLaVentana)
{
    const CasoEleccion& caso = GetParam();
    const QString opcion = QString::fromLatin1(caso.opcion);
    // The document to be chosen has the higher number, so it must be the first row. The earlier
    // one has another line and no observation, so picking the wrong row would show up in the later
    // checks.
    Documento documento{.id = 3,
                        .numero = "DOC-3",
                        .tipo = 21,
                        .representante = 2,
                        .programa = 4,
                        .observacion = "Con acta",
                        .lineas = {{1, 1, 2}, {2, 2, 4}}};
    Documento anterior{.id = 2, .numero = "DOC-2", .tipo = 21, .lineas = {{3, 3, 1}}};
    if (opcion.endsWith("Ent")) {
        Entrada(anterior);
        Entrada(documento);
    } else if (opcion.endsWith("Pos")) {
        Positivo(anterior);
        Positivo(documento);
    } else {
        // Both documents change type, since 41 is the one that appears as "Vencimiento" in the
        // negative header, while 21 appears as "Donación" in the positive one.
        anterior.tipo = documento.tipo = 41;
        Negativo(anterior);
        Negativo(documento);
    }
    Abrir(caso.opcion);
    ConLista([&](QDialog* lista) {
        EXPECT_EQ(lista->windowTitle(), QString::fromUtf8(caso.titulo));
        auto* columnas = En<QComboBox>(lista, "CboCol");
        EXPECT_EQ(columnas->currentText(), "Nº Documento");
        EXPECT_TRUE(En<QLineEdit>(lista, "TxtBus")->isVisible());
        EXPECT_FALSE(En<QLineEdit>(lista, "TxtBu1")->isVisible());
        Grilla* grilla = En<Grilla>(lista, "VfxLis");
        EXPECT_EQ(grilla->Columnas(), caso.columnasLista);
        // Columns count from zero: with 8 columns the hidden one is number 7.
        EXPECT_EQ(grilla->AnchoColumna(caso.columnasLista - 1), 0);
        EXPECT_EQ(Numeros(lista), QStringList({"3", "2"}));
        // A white selection means that no row counts as chosen yet, although the list already has
        // rows. Moving into the grid turns it grey.
        EXPECT_EQ(grilla->ColorSeleccion(), kColorBlanco);
        ElegirPrimera(lista);
        EXPECT_FALSE(lista->isVisible());
    });
    EXPECT_EQ(En<QLineEdit>(vista, "TxtNro")->text(), "3");
    EXPECT_EQ(En<QLineEdit>(vista, "TxtDoc")->text(), caso.documento);
    EXPECT_EQ(En<QLineEdit>(vista, "TxtObs")->text(), "Con acta");
    EXPECT_EQ(Filas(En<Grilla>(vista, "VfxCab")), caso.cabecera);
    EXPECT_EQ(Filas(En<Grilla>(vista, "VfxRep"), 1), QStringList({"M-001", "M-002"}));
    EXPECT_EQ(En<QLineEdit>(vista, "TxtTot")->text(), "12.00");
    EXPECT_FALSE(ImpresionDirecta);
}

// Adjustments have one more list column than entries and an extra header row with their type.
// Negative ones name a receiver instead of a supplier and show the document's own number, "3",
// even though "DOC-3" was stored.
const CasoEleccion kElecciones[] = {
    {.opcion = "MnuAlmRepEnt",
     .titulo = "Lista de Reportes (Entradas)",
     .columnasLista = 8,
     .cabecera = {"F. / Reposición:|SUS", "Programa:|ITS", "Fecha:|05/03/2026", "Proveedor:|DROGUERÍA ÑANDÚ",
                  "Representante:|MARÍA QUISPE "},
     .documento = "DOC-3"},
    {.opcion = "MnuAlmRepPos",
     .titulo = "Lista de Reportes (Ajustes Positivos)",
     .columnasLista = 9,
     .cabecera = {"F. / Reposición:|SUS", "Programa:|ITS", "Fecha:|05/03/2026", "Tipo de Ajuste:|Donación",
                  "Proveedor:|DROGUERÍA ÑANDÚ", "Representante:|MARÍA QUISPE "},
     .documento = "DOC-3"},
    {.opcion = "MnuAlmRepNeg",
     .titulo = "Lista de Reportes (Ajustes Negativos)",
     .columnasLista = 9,
     .cabecera = {"F. / Reposición:|SUS", "Programa:|ITS", "Fecha:|05/03/2026", "Tipo de Ajuste:|Vencimiento",
                  "Receptor:|HOSPITAL DEL SUR", "Representante:|MARÍA QUISPE "},
     .documento = "3"},
};

INSTANTIATE_TEST_SUITE_P(Documentos, EleccionDocumento, ::testing::ValuesIn(kElecciones));

TEST_F(ListaReportes, MuestraLasCincuentaMasRecientesYBuscaConLaCaja)
{
    Entradas(60);
    Abrir("MnuAlmRepEnt");
    ConLista([&](QDialog* lista) {
        QStringList esperados;
        // From 60 down to 11 there are exactly fifty numbers; 10 to 1 stay out of the initial
        // list.
        for (int n = 60; n >= 11; --n) esperados << QString::number(n);
        EXPECT_EQ(Numeros(lista), esperados);
        auto* columnas = En<QComboBox>(lista, "CboCol");
        columnas->setCurrentIndex(columnas->findText("Nº"));
        QLineEdit* caja = En<QLineEdit>(lista, "TxtBus");
        caja->setFocus();
        Teclear(caja, "5");
        Tecla(caja, Qt::Key_Return);
        // The text matches the beginning of the number, so 15 or 25 do not appear. Finding 5,
        // which was not among the fifty listed, shows that the search goes back to the stored
        // documents instead of filtering the visible rows.
        EXPECT_EQ(Numeros(lista), QStringList({"59", "58", "57", "56", "55", "54", "53", "52", "51", "50", "5"}));
        // Una comilla tecleada no se escribe; las minúsculas pasan a mayúsculas.
        columnas->setCurrentIndex(columnas->findText("Nº Documento"));
        caja->clear();
        Teclear(caja, "f'-6");
        EXPECT_EQ(caja->text(), "F-6");
        Tecla(caja, Qt::Key_Return);
        // "F-6" is also the beginning of "F-60", so both documents are found, the higher one
        // first.
        EXPECT_EQ(Numeros(lista), QStringList({"60", "6"}));
    });
}

TEST_F(ListaReportes, SinDocumentosAvisaYSoloQuedaCancelar)
{
    Abrir("MnuAlmRepEnt");
    servicios.Limpiar();
    ConLista([&](QDialog* lista) {
        // The notice is already there when the callback starts, and the dialog stays open with
        // everything but cancel disabled.
        EXPECT_EQ(servicios.Textos(), QStringList({"No hay entradas registradas."}));
        for (const char* nombre : {"CboCol", "TxtBus", "VfxLis", "ChkBus", "CmdBuscar", "CmdAceptar"})
            EXPECT_FALSE(lista->findChild<QWidget*>(QString::fromLatin1(nombre))->isEnabled()) << nombre;
        auto* cancelar = En<QPushButton>(lista, "CmdCancelar");
        EXPECT_TRUE(cancelar->isEnabled());
        QTest::mouseClick(cancelar, Qt::LeftButton);
        EXPECT_FALSE(lista->isVisible());
    });
    // La ventana sigue vacía.
    EXPECT_EQ(En<QLineEdit>(vista, "TxtNro")->text(), "");
    EXPECT_TRUE(En<QPushButton>(vista, "CmdNuevo")->isEnabled());
}

TEST_F(ListaReportes, AceptarPideElegirDeNuevoTrasTeclearOTrasRecargarLaLista)
{
    Entradas(3);
    Abrir("MnuAlmRepEnt");
    ConLista([&](QDialog* lista) {
        auto* aceptar = En<QPushButton>(lista, "CmdAceptar");
        QLineEdit* caja = En<QLineEdit>(lista, "TxtBus");
        Grilla* grilla = En<Grilla>(lista, "VfxLis");
        caja->setFocus();
        Teclear(caja, "F");
        // Messages accumulate, so without clearing before each click the second comparison would
        // find the same notice twice.
        servicios.Limpiar();
        QTest::mouseClick(aceptar, Qt::LeftButton);
        EXPECT_EQ(servicios.Textos(), QStringList({"Seleccionar el registro de la lista."}));
        EXPECT_TRUE(lista->isVisible());
        // La lista con el foco (fila elegida) y "?" que la recarga: nada queda elegido.
        Tecla(caja, Qt::Key_Down);
        EXPECT_EQ(grilla->ColorSeleccion(), kColorGrisClaro);
        QTest::mouseClick(En<QPushButton>(lista, "CmdBuscar"), Qt::LeftButton);
        EXPECT_EQ(grilla->ColorSeleccion(), kColorBlanco);
        servicios.Limpiar();
        QTest::mouseClick(aceptar, Qt::LeftButton);
        EXPECT_EQ(servicios.Textos(), QStringList({"Seleccionar el registro de la lista."}));
        EXPECT_TRUE(lista->isVisible());
        // Esc en la caja cierra sin entregar nada.
        Tecla(caja, Qt::Key_Escape);
        EXPECT_FALSE(lista->isVisible());
    });
    EXPECT_EQ(En<QLineEdit>(vista, "TxtNro")->text(), "");
}

TEST_F(ListaReportes, F2CambiaLaBusquedaAutomaticaYLaListaLaRecuerdaAlReabrir)
{
    Entradas(3);
    Abrir("MnuAlmRepEnt");
    ConLista([&](QDialog* lista) {
        auto* casilla = En<QCheckBox>(lista, "ChkBus");
        EXPECT_FALSE(casilla->isChecked());
        EXPECT_TRUE(En<QPushButton>(lista, "CmdBuscar")->isEnabled());
        QLineEdit* caja = En<QLineEdit>(lista, "TxtBus");
        caja->setFocus();
        Tecla(caja, Qt::Key_F2);
        EXPECT_TRUE(casilla->isChecked());
        // The search button is disabled while automatic search is on, as no key or click is then
        // needed to start one.
        EXPECT_FALSE(En<QPushButton>(lista, "CmdBuscar")->isEnabled());
        // Con la búsqueda automática cada tecla busca.
        Teclear(caja, "F-2");
        EXPECT_EQ(Numeros(lista), QStringList({"2"}));
    });
    // Read straight from the database after the dialog is done, to show that F2 stored the setting
    // and did not just tick the box.
    EXPECT_EQ(bd().Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 1);
    ConLista([&](QDialog* lista) {
        EXPECT_TRUE(En<QCheckBox>(lista, "ChkBus")->isChecked());
        EXPECT_FALSE(En<QPushButton>(lista, "CmdBuscar")->isEnabled());
        // Cada apertura empieza de nuevo: la lista entera y "Nº Documento".
        EXPECT_EQ(Numeros(lista), QStringList({"3", "2", "1"}));
        EXPECT_EQ(En<QLineEdit>(lista, "TxtBus")->text(), "");
    });
}

TEST_F(ListaReportes, BuscaPorRepresentanteYPorFechaEnTresCajas)
{
    // Dates are picked so that day and month are both needed: day 5 fits documents 1 and 3, month
    // 3 fits 1 and 2, and only 1 meets both. Document 2 falls on day 15, which "5" must not match.
    Entrada({.id = 1, .numero = "A", .representante = 1, .fecha = {2026, 3, 5}, .lineas = {{1, 1, 1}}});
    Entrada({.id = 2, .numero = "B", .representante = 2, .fecha = {2026, 3, 15}, .lineas = {{1, 1, 1}}});
    Entrada({.id = 3, .numero = "C", .representante = 2, .fecha = {2026, 5, 5}, .lineas = {{1, 1, 1}}});
    Abrir("MnuAlmRepEnt");
    ConLista([&](QDialog* lista) {
        auto* columnas = En<QComboBox>(lista, "CboCol");
        columnas->setCurrentIndex(columnas->findText("Representante"));
        EXPECT_FALSE(En<QLineEdit>(lista, "TxtBus")->isVisible());
        QLineEdit* nombre = En<QLineEdit>(lista, "TxtBu1");
        EXPECT_TRUE(nombre->isVisible());
        // Elegir la columna no busca.
        EXPECT_EQ(Numeros(lista), QStringList({"3", "2", "1"}));
        nombre->setFocus();
        Teclear(nombre, "mar");
        Tecla(nombre, Qt::Key_Return);
        // "mar" becomes "MAR" and finds MARÍA QUISPE, the representative of documents 2 and 3.
        EXPECT_EQ(Numeros(lista), QStringList({"3", "2"}));
        columnas->setCurrentIndex(columnas->findText("Fecha"));
        // Las cajas guardan lo escrito: "MAR" como día no encuentra nada.
        servicios.Limpiar();
        Tecla(nombre, Qt::Key_Return);
        EXPECT_EQ(servicios.Textos(), QStringList({"No hay entradas con esa búsqueda."}));
        // A search without results empties the grid instead of keeping the previous rows.
        EXPECT_EQ(Numeros(lista), QStringList());
        // The same box serves for the name and for the day, so the old text has to be removed
        // before typing the day.
        nombre->clear();
        Teclear(nombre, "5");
        QLineEdit* mes = En<QLineEdit>(lista, "TxtBu2");
        Teclear(mes, "3");
        Tecla(mes, Qt::Key_Return);
        EXPECT_EQ(Numeros(lista), QStringList({"1"}));
    });
}

}  // namespace
