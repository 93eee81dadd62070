/*
 * Drives a document window through simulated clicks and keys, and checks what it shows. Controls
 * are found by object name under Vista(), so the window must be open before they are used. Clic
 * runs the pending events after pressing, which lets the checks that follow see the window already
 * changed or gone. The cancel checks also look at VentanaActual and the main window's menu.
 */
#include "support/ManejoDocumento.h"

#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void ProcesarEventos()
{
    // processEvents does not carry out deleteLater requests, so they are sent apart; otherwise a
    // closed window could still exist.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPushButton* ManejoDocumento::Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
QLineEdit* ManejoDocumento::Caja(const char* nombre) const { return Control<QLineEdit>(nombre); }
Grilla* ManejoDocumento::Cabecera() const { return Control<Grilla>("VfxCab"); }
Grilla* ManejoDocumento::Lineas() const { return Control<Grilla>("VfxRep"); }

void ManejoDocumento::Clic(const char* nombre)
{
    QPushButton* boton = Boton(nombre);
    // A disabled button ends only this method: the caller goes on after the failure.
    ASSERT_TRUE(boton->isEnabled()) << nombre;
    QTest::mouseClick(boton, Qt::LeftButton);
    ProcesarEventos();
}

void ManejoDocumento::Buscar(const QString& columna, const QStringList& textos)
{
    auto* combo = Control<QComboBox>("CboCol");
    combo->setCurrentIndex(combo->findText(columna));
    // Three texts go to the three numbered boxes; any other count uses the single box and only the
    // first text, so at least one is needed.
    const QStringList nombres = textos.size() == 3 ? QStringList{"TxtBu1", "TxtBu2", "TxtBu3"} : QStringList{"TxtBus"};
    QLineEdit* ultima = nullptr;
    for (int i = 0; i < nombres.size(); ++i) {
        QLineEdit* caja = Caja(nombres[i].toLatin1().constData());
        EXPECT_TRUE(caja->isVisible()) << nombres[i].toStdString();
        caja->clear();
        caja->setFocus();
        Teclear(caja, textos[i]);
        ultima = caja;
    }
    // Sin nada escrito Enter no busca: "?".
    if (textos.join(QString()).isEmpty()) QTest::mouseClick(Boton("CmdBuscar"), Qt::LeftButton);
    else QTest::keyClick(ultima, Qt::Key_Return);
    ProcesarEventos();
}

void ManejoDocumento::ConLista(const std::function<void(QDialog*)>& usar)
{
    bool atendida = false;
    // Scheduled before the click because a modal list keeps Clic from returning until it closes;
    // the timer fires inside the list's own event loop.
    QTimer::singleShot(0, [&] {
        auto* lista = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        atendida = lista != nullptr;
        if (!lista) return;
        usar(lista);
        if (lista->isVisible()) QTest::keyClick(lista->findChild<Grilla*>("VfxLis"), Qt::Key_Escape);
        // Last resort if Esc did not close it: a list left open would block the test.
        if (lista->isVisible()) lista->reject();
    });
    Clic("CmdNuevo");
    EXPECT_TRUE(atendida) << "no se abrió la lista";
}

void ManejoDocumento::ElegirPrimera(QDialog* lista)
{
    auto* caja = lista->findChild<QLineEdit*>("TxtBus");
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_Down);
    ProcesarEventos();
    auto* grilla = lista->findChild<Grilla*>("VfxLis");
    EXPECT_TRUE(grilla->hasFocus());
    EXPECT_EQ(grilla->ColorSeleccion(), kColorGrisClaro);
    QTest::keyClick(grilla, Qt::Key_Return);
    ProcesarEventos();
}

void ManejoDocumento::ComprobarCeldas(const LectorXlsx& libro, const QStringList& celdas)
{
    for (const QString& celda : celdas) {
        // Only the first "=" separates: "C5=a=b" expects "a=b" in C5.
        const QString nombre = celda.section('=', 0, 0);
        EXPECT_EQ(libro.Texto(nombre), celda.section('=', 1)) << celda.toStdString();
    }
}

void ManejoDocumento::CancelarVaciaYCierra(FrmMdi& principal, const char* menu)
{
    Clic("CmdCancelar");
    // Stops here if the window is gone, since the next lines look for controls in it.
    ASSERT_NE(Vista(), nullptr);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_EQ(Caja("TxtNro")->text(), "");
    EXPECT_EQ(Control<QComboBox>("CboCol")->count(), 0);
    EXPECT_EQ(Lineas()->Columnas(), 0);
    EXPECT_FALSE(principal.EntradaHabilitada(menu));
    Clic("CmdCancelar");
    EXPECT_EQ(Vista(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_TRUE(principal.EntradaHabilitada(menu));
}

void ManejoDocumento::CancelarDirecta(FrmMdi& principal, const char* codigo, const char* quien, const char* menu,
                                      int filas)
{
    ASSERT_NE(Vista(), nullptr);
    EXPECT_EQ(VentanaActual, codigo);
    // Title rows are not counted: 4 rows with 1 fixed are 3 lines.
    EXPECT_EQ(Lineas()->Filas() - Lineas()->FilasFijas(), filas);
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());

    Clic("CmdCancelar");
    EXPECT_EQ(Vista(), nullptr);
    EXPECT_EQ(VentanaActual, quien);
    EXPECT_FALSE(ImpresionDirecta);
    EXPECT_FALSE(principal.EntradaHabilitada(menu));
}
