#include "ApoyoFrmAlmRep.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/ReporteVencimientos.h"
#include "warehouse/widgets/FrmAlmRepVen.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Los meses se cuentan desde el de hoy, sea cual sea el día; diciembre pasa a enero y febrero
// termina el 29 en los bisiestos.
TEST(MesesVencimiento, CadaMesEsUnMesDeCalendarioDesdeElDeHoy)
{
    struct Caso {
        QDate hoy;
        int mes;
        QDate primero;
        QDate ultimo;
    };
    const Caso casos[] = {
        {{2027, 1, 31}, 1, {2027, 1, 1}, {2027, 1, 31}},     {{2027, 1, 31}, 2, {2027, 2, 1}, {2027, 2, 28}},
        {{2027, 1, 31}, 3, {2027, 3, 1}, {2027, 3, 31}},     {{2026, 11, 30}, 2, {2026, 12, 1}, {2026, 12, 31}},
        {{2026, 11, 30}, 3, {2027, 1, 1}, {2027, 1, 31}},    {{2028, 1, 15}, 2, {2028, 2, 1}, {2028, 2, 29}},
        {{2026, 12, 13}, 60, {2031, 11, 1}, {2031, 11, 30}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.hoy.toString(Qt::ISODate).toStdString() + " " + std::to_string(caso.mes));
        EXPECT_EQ(PrimerDiaMesVencimiento(caso.mes, caso.hoy), caso.primero);
        EXPECT_EQ(UltimoDiaMesVencimiento(caso.mes, caso.hoy), caso.ultimo);
    }
    EXPECT_TRUE(MesesInvertidos({.primero = 3, .ultimo = 1}));
    EXPECT_FALSE(MesesInvertidos({.primero = 3, .ultimo = 3}));
    EXPECT_FALSE(MesesInvertidos({.primero = 3, .ultimo = 0, .vencido = true}));
    EXPECT_FALSE(ColorearVencimientos({.primero = 3, .ultimo = 3}));
    EXPECT_TRUE(ColorearVencimientos({.primero = 3, .ultimo = 0}));
}

// Hoy es 15/03/2027. Lotes activos: L-100 vence el 31/03/2027 (este mes), L-200 el 30/06/2027
// (mes 4), L-300 el 31/10/2027 (mes 8) y X_9 el 29/02/2028, bisiesto (mes 12); L-500 venció el
// 28/02/2027 y L-600 está inactivo.
class FechasVencimiento : public DocumentosAlmacenPrueba {
protected:
    FechasVencimiento()
    {
        FijarAhora(QDateTime(QDate(2027, 3, 15), QTime(10, 0)));
        EscribirBase(bd(), "UPDATE TblLotes SET LotVto = '2028-02-29' WHERE LotId = 3");
        EscribirBase(bd(),
                     "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotGen, LotNac, LotAct) "
                     "VALUES (5, 'L-500', '2027-02-28', '1', 1, 0, 1), (6, 'L-600', '2027-03-31', '1', 1, 0, 0)");
        Entrada({.id = 1,
                 .numero = "FAC-1",
                 .fecha = {2026, 3, 5},
                 .lineas = {{1, 1, 10}, {2, 2, 4}, {3, 3, 2}, {4, 4, 6}, {1, 5, 3}, {1, 6, 1}}});
    }
    ~FechasVencimiento() override
    {
        EXPECT_EQ(MenusSinAbrir(), 0);
        delete ventana.data();
        ProcesarEventos();
        FijarAhora({});
    }

    void Abrir()
    {
        if (!mdi) AbrirPrincipal();
        ASSERT_TRUE(mdi->EjecutarEntrada(QStringLiteral("MnuAlmRepVen")));
        ventana = mdi->findChild<FrmAlmRepVen*>();
        ASSERT_NE(ventana.data(), nullptr);
        QApplication::setActiveWindow(mdi.get());
    }
    template <class T>
    T* Control(const char* nombre) const
    {
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    void Clic(const char* nombre)
    {
        auto* boton = Control<QPushButton>(nombre);
        ASSERT_TRUE(boton->isEnabled()) << nombre;
        QTest::mouseClick(boton, Qt::LeftButton);
        ProcesarEventos();
    }
    void Elegir(const char* combo, const QString& texto)
    {
        auto* lista = Control<QComboBox>(combo);
        ASSERT_GE(lista->findText(texto), 0) << texto.toStdString();
        lista->setCurrentIndex(lista->findText(texto));
        emit lista->activated(lista->currentIndex());
        ProcesarEventos();
    }
    // Genera con esos meses ("" el vacío) y devuelve los lotes de la grilla.
    QStringList Generar(const QString& desde, const QString& hasta)
    {
        Elegir("CboMe1", desde);
        Elegir("CboMe2", hasta);
        Clic("CmdGenerar");
        return Filas(Ven(), 1).isEmpty() ? QStringList() : Lotes();
    }
    QStringList Lotes() const
    {
        QStringList lotes;
        for (int fila = 1; fila < Ven()->Filas(); ++fila) lotes << Ven()->Texto(fila, 4);
        return lotes;
    }
    Grilla* Ven() const { return Control<Grilla>("VfxVen"); }

    QPointer<FrmAlmRepVen> ventana;
};

TEST_F(FechasVencimiento, LosMesesElegidosDecidenLosLotesYSusColores)
{
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Reportes > Fechas de Vencimiento");
    EXPECT_FALSE(Control<QComboBox>("CboMe1")->isEnabled());
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboMe1")), kColorSombraBoton);
    EXPECT_FALSE(Control<QPushButton>("CmdGenerar")->isEnabled());
    Clic("CmdNuevo");
    auto* me1 = Control<QComboBox>("CboMe1");
    ASSERT_EQ(me1->count(), 62);
    EXPECT_EQ(me1->itemText(0), "");
    EXPECT_EQ(me1->itemText(1), "1 mes");
    EXPECT_EQ(me1->itemText(60), "60 meses");
    EXPECT_EQ(me1->itemText(61), "Vencido");
    EXPECT_EQ(me1->currentIndex(), -1);
    EXPECT_FALSE(Control<QPushButton>("CmdNuevo")->isEnabled());
    // Sin clasificaciones el combo queda gris y apagado.
    EXPECT_FALSE(Control<QComboBox>("CboCla")->isEnabled());

    // Ninguno: todos los activos, por nombre y vencimiento, con su saldo en todo el libro.
    EXPECT_EQ(Generar("", ""), QStringList({"L-200", "X_9", "L-500", "L-100", "L-300"}));
    EXPECT_EQ(Ven()->Texto(4, 6), "10");
    EXPECT_EQ(Ven()->ColorFondoCelda(1, 0), kColorAmarilloClaro);
    EXPECT_EQ(Ven()->ColorFondoCelda(2, 0), kColorVerde);
    EXPECT_EQ(Ven()->ColorFondoCelda(3, 0), kColorRojo);
    EXPECT_EQ(Ven()->ColorFondoCelda(4, 0), kColorNaranja);
    // Desde este mes: lo que vence de su primer día en adelante, este mes naranja.
    EXPECT_EQ(Generar("1 mes", ""), QStringList({"L-200", "X_9", "L-100", "L-300"}));
    // Un solo mes, sin colores.
    EXPECT_EQ(Generar("1 mes", "1 mes"), QStringList({"L-100"}));
    EXPECT_EQ(Ven()->ColorFondoCelda(1, 0), 0u);
    EXPECT_EQ(Generar("4 meses", "8 meses"), QStringList({"L-200", "L-300"}));
    // El mes 12 es febrero de 2028: termina el 29.
    EXPECT_EQ(Generar("12 meses", "12 meses"), QStringList({"X_9"}));
    // Sólo el último: todo lo que vence hasta el fin de ese mes, los vencidos también.
    EXPECT_EQ(Generar("", "4 meses"), QStringList({"L-200", "L-500", "L-100"}));
    EXPECT_EQ(Ven()->ColorFondoCelda(2, 0), kColorRojo);
    // "Vencido" en cualquiera de los dos, sea lo que sea el otro.
    EXPECT_EQ(Generar("3 meses", "Vencido"), QStringList({"L-500"}));
    EXPECT_EQ(Generar("Vencido", "1 mes"), QStringList({"L-500"}));
    // Al revés: el aviso, los dos combos en rojo y nada se carga.
    servicios.Limpiar();
    EXPECT_EQ(Generar("3 meses", "1 mes"), QStringList({"L-500"}));
    EXPECT_EQ(servicios.UltimoTexto(), "La selección de meses es incorrecta.");
    // CboMe1 toma el foco (amarillo); al dejarlo vuelve a su color.
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboMe2")), kColorRojo);
    EXPECT_TRUE(me1->hasFocus());
}

// El año da la vuelta: el 30/11/2026 el mes 3 es enero de 2027.
TEST_F(FechasVencimiento, ElPeriodoPasaDeDiciembreAEnero)
{
    FijarAhora(QDateTime(QDate(2026, 11, 30), QTime(10, 0)));
    EscribirBase(bd(), "UPDATE TblLotes SET LotVto = '2027-01-31' WHERE LotId = 2");
    Abrir();
    Clic("CmdNuevo");
    EXPECT_EQ(Generar("2 meses", "3 meses"), QStringList({"L-200"}));
    EXPECT_EQ(Generar("2 meses", "2 meses"), QStringList());
}

// Un periodo sin lotes lo dice al generar; uno con lotes no dice nada.
TEST_F(FechasVencimiento, UnPeriodoSinLotesLoDice)
{
    Abrir();
    Clic("CmdNuevo");
    servicios.Limpiar();
    EXPECT_EQ(Generar("2 meses", "2 meses"), QStringList());
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay registros con los filtros elegidos."});
    servicios.Limpiar();
    EXPECT_EQ(Generar("1 mes", "1 mes"), QStringList({"L-100"}));
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
}

// Imprime lo del último "&Generar": sus filas, su rango y su clasificación, aunque los combos
// hayan cambiado después.
TEST_F(FechasVencimiento, LaImpresionEsLaDelUltimoGenerar)
{
    EscribirBase(bd(),
                 "INSERT INTO TblClasificaciones (ClaId, ClaNom, ClaSgs, ClaTip) VALUES (1, 'ANTIBIOTICOS', "
                 "'ANTIBIOTICOS', 1)");
    EscribirBase(bd(), "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 2, 0, '')");
    Abrir();
    Clic("CmdNuevo");
    // Sin generar: no hay qué imprimir.
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_EQ(LibrosExportados(), 0);
    EXPECT_EQ(ColorFondo(Control<QPushButton>("CmdImprimir")), kColorAmarillo);

    Elegir("CboCla", "ANTIBIOTICOS");
    EXPECT_EQ(bd().Valor("SELECT SelId FROM TblSeleccion WHERE SelCla = 1").toInt(), 2);
    EXPECT_EQ(Generar("1 mes", "6 meses"), QStringList({"L-200"}));
    Elegir("CboMe2", "Vencido");
    Elegir("CboCla", "");
    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("E7"), "1 mes - 6 meses");
    EXPECT_EQ(libro.Texto("E3"), "ANTIBIOTICOS");
    EXPECT_EQ(libro.Texto("E10"), "L-200");
    EXPECT_EQ(libro.Texto("B14"), NombreDispensador);
    EXPECT_TRUE(libro.Protegida());
    EXPECT_TRUE(Control<QPushButton>("CmdImprimir")->hasFocus());

    // Sin meses: sólo el separador.
    Elegir("CboMe1", "");
    Elegir("CboMe2", "");
    Clic("CmdGenerar");
    Clic("CmdImprimir");
    EXPECT_EQ(UltimoLibro().Texto("E7"), " - ");
}

TEST_F(FechasVencimiento, EnterYRetrocesoRecorrenLosCombosYCancelarVaciaYCierra)
{
    Abrir();
    Clic("CmdNuevo");
    auto* me1 = Control<QComboBox>("CboMe1");
    auto* me2 = Control<QComboBox>("CboMe2");
    me1->setFocus();
    QTest::keyClick(me1, Qt::Key_Return);
    EXPECT_TRUE(me2->hasFocus());
    QTest::keyClick(me2, Qt::Key_Backspace);
    EXPECT_TRUE(me1->hasFocus());
    QTest::keyClick(me1, Qt::Key_Return);
    // CboCla apagado (sin clasificaciones): Enter va a "&Generar".
    QTest::keyClick(me2, Qt::Key_Return);
    EXPECT_TRUE(Control<QPushButton>("CmdGenerar")->hasFocus());

    Clic("CmdGenerar");
    EXPECT_GT(Ven()->Filas(), 1);
    Clic("CmdCancelar");
    ASSERT_NE(ventana.data(), nullptr);
    EXPECT_EQ(Ven()->Columnas(), 0);
    EXPECT_EQ(me1->count(), 0);
    EXPECT_FALSE(me1->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdImprimir")->isEnabled());
    Clic("CmdCancelar");
    EXPECT_EQ(ventana.data(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");
}

// Una alerta de vencimientos del menú de estado abre la ventana.
TEST_F(FechasVencimiento, UnaAlertaDeVencimientosAbreLaVentana)
{
    AbrirPrincipal();
    OpcionesConfiguracion[1] = 1;
    VentanaActual = QStringLiteral("Mdi");
    AlAbrirMenu({QStringLiteral("Alertas"), QStringLiteral("Vencidos (1)")});
    MostrarMenuDerecho(mdi.get(), QPoint(10, 10));
    ProcesarEventos();
    EXPECT_EQ(VentanaActual, "AlmRepVen");
    ventana = mdi->findChild<FrmAlmRepVen*>();
    EXPECT_NE(ventana.data(), nullptr);
}

}  // namespace
