#include "ApoyoFrmAdmHerCon.h"

#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/ValoresIngreso.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/AlPedirClave.h"
#include "support/BasesAntiguas.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

HerramientasPrueba::HerramientasPrueba()
{
    GestionActual = 2026;
    EscribirGuionBase(
        Base(),
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUMI', 'S'), (2, 'TGN', 'T');"
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (100, 'MALARIA', 'MAL', 1, 1), "
        "(101, 'TUBERCULOSIS', 'TBC', 1, 1), (102, 'VIH SIDA', 'VIH', 1, 1), (103, 'CHAGAS', 'CHA', 1, 0);"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelAct) VALUES "
        "(1, 1, 'A-1', 'ALFA', 'TABLETA', '10 MG', '1.23456', 1), (2, 1, 'B-2', 'BETA', 'FRASCO', '5 ML', '2', 1), "
        "(3, 1, 'C-3', 'GAMA', 'AMPOLLA', '1 ML', '3.5', 1), (4, 1, 'D-4', 'DELTA', 'TABLETA', '5 MG', '4', 1), "
        "(5, 1, 'E-5', 'EPSILON', 'TABLETA', '1 MG', '5', 1);"
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) VALUES "
        "(1, 'L-1', '2027-01-31', '1.00', 1, 1, 0), (2, 'L-2', '2027-02-28', '2.00', 1, 1, 0);"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, LotId, MovFch, UsuId) VALUES "
        "(1, 10, 1, 2, 100, 1, 0, 0, 0, 50, 0, 0, 0, 50, 1, '2026-02-10', 1), "
        "(2, 10, 1, 1, 100, 1, 0, 0, 0, 20, 0, 0, 0, 70, 2, '2026-02-10', 1), "
        "(3, 30, 1, 2, 100, 0, 0, 1, 0, 0, 0, 10, 0, 60, 1, '2026-03-20', 1), "
        "(4, 10, 1, 2, 102, 2, 0, 0, 0, 8, 0, 0, 0, 68, 1, '2026-03-21', 1), "
        "(5, 30, 1, 2, 102, 0, 0, 2, 0, 0, 0, 8, 0, 60, 1, '2026-03-22', 1), "
        "(6, 10, 4, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 2, '2026-03-23', 1);"
        "INSERT INTO TblIMMAs (IMMAId, IMMANro, GesId) VALUES (1, 2, 1), (2, 12, 0);"
        "INSERT INTO TblIMMA (IMMAId, SelId) VALUES (1, 1), (2, 5);"
        "INSERT INTO TblIMMAPs (IMMAPId, PrgId, IMMAPNro, GesId) VALUES (1, 100, 2, 1), (2, 102, 3, 1);"
        "INSERT INTO TblIMMAP (IMMAPId, SelId) VALUES (1, 1), (2, 1);");
    for (int etapa = 7; etapa <= 9; ++etapa) RegistrarEtapa(etapa);
    AbrirBaseDatos();
    CargarDatosAdministrativos();
    Etapa(9);
}

bool HerramientasPrueba::AbrirHerramientas()
{
    if (!AbrirVentanaOpcion("AdmHerCon")) return false;
    her = mdi->findChild<FrmAdmHerCon*>();
    return her != nullptr;
}

void HerramientasPrueba::NuevoConClave()
{
    AlPedirClave clave(QStringLiteral("CLAVE1"));
    Clic(BotonHer("CmdNuevo"));
    QApplication::processEvents();
    EXPECT_TRUE(clave.Atendida());
}

void HerramientasPrueba::ElegirSuministro(const char* boton, int selId)
{
    const QString clave = QString::number(selId);
    QTimer::singleShot(0, [clave] {
        auto* selector = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(selector, nullptr);
        auto* grilla = selector->findChild<Grilla*>("VfxLis");
        int elegida = 0;
        for (int fila = 1; fila < grilla->Filas(); ++fila)
            if (grilla->Texto(fila, 0) == clave) elegida = fila;
        if (elegida == 0) {
            selector->reject();
            return;
        }
        grilla->FijarFila(elegida);
        QApplication::setActiveWindow(selector);
        grilla->setFocus();
        QApplication::processEvents();
        QTest::keyClick(grilla, Qt::Key_Return);
    });
    Clic(BotonHer(boton));
    QApplication::processEvents();
}

void HerramientasPrueba::ElegirEn(const char* lista, const QString& texto)
{
    QComboBox* combo = Lista(lista);
    const int posicion = combo->findText(texto);
    ASSERT_GE(posicion, 0) << texto.toStdString();
    combo->setFocus();
    combo->setCurrentIndex(posicion);
    emit combo->activated(posicion);
}

void HerramientasPrueba::ClicResponder(const char* boton, std::initializer_list<bool> respuestas)
{
    QApplication::setActiveWindow(mdi);
    servicios.Responder(respuestas);
    Clic(BotonHer(boton));
    QApplication::processEvents();
}

QPushButton* HerramientasPrueba::BotonHer(const char* nombre) const { return her->findChild<QPushButton*>(nombre); }

QComboBox* HerramientasPrueba::Lista(const char* nombre) const { return her->findChild<QComboBox*>(nombre); }

QString HerramientasPrueba::Texto(const char* caja) const { return her->findChild<QLineEdit*>(caja)->text(); }

QStringList HerramientasPrueba::Leer(std::string_view sql) const { return LeerFilas(Base(), sql); }
