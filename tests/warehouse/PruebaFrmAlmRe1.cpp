#include "ApoyoFrmDisRep.h"

#include "database/Filas.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Moneda.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "support/AlMostrarse.h"
#include "support/FilasPrueba.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/widgets/FrmAlmRe1.h"
#include "warehouse/widgets/FrmOtrLisDoc.h"
#include "warehouse/widgets/FrmOtrMov.h"

#include "platform/widgets/ColoresQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>

namespace {

const char* const kCodigosAlmRe1[] = {"AlmRepIni",    "AlmRepGmoEnt", "AlmRepGmoPos", "AlmRepGmoNeg", "AlmRepGmoDis",
                                      "AlmRepGcoEnt", "AlmRepGcoPos", "AlmRepGcoNeg", "AlmRepGcoDis", "AlmRepPmoEnt",
                                      "AlmRepPmoPos", "AlmRepPmoNeg", "AlmRepPmoDis", "AlmRepSdo",    "AlmRepLot",
                                      "AlmRepCos",    "AlmRepVid",    "AlmRepDis",    "AlmRepPro",    "AlmRepRec",
                                      "AlmRepRep",    "AlmRepInv"};

// El libro de 2026 de las pruebas: hoy es 13/12/2026. La fuente 1 "SUS" tiene entradas en
// marzo, el inventario inicial de enero, una donación y un vencimiento; la fuente 2 "SUMI"
// una entrada de mayo del programa ITS; una entrada de 2025 queda fuera de la gestión.
class ReportesAlmacen : public DistribucionesPrueba {
protected:
    ReportesAlmacen()
    {
        FijarAhora(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        Entrada({.id = 1, .numero = "FAC-1", .fecha = {2026, 3, 5}, .lineas = {{1, 1, 10}, {2, 2, 4}}});
        Entrada(
            {.id = 2, .numero = "FAC-2", .fecha = {2026, 5, 10}, .fuente = 2, .programa = 4, .lineas = {{1, 1, 5}}});
        Entrada({.id = 3, .numero = "FAC-3", .fecha = {2025, 12, 1}, .lineas = {{1, 1, 99}}});
        Positivo({.id = 1,
                  .numero = "1",
                  .tipo = 20,
                  .fecha = {2026, 1, 2},
                  .lineas = {{3, 3, 2, "1000.00"}, {1, 1, 5, "1.50"}, {2, 2, 50, "2.25"}}});
        Positivo({.id = 2, .numero = "DON-7", .tipo = 21, .fecha = {2026, 3, 20}, .lineas = {{2, 2, 3}}});
        Negativo({.id = 1, .tipo = 41, .fecha = {2026, 3, 25}, .lineas = {{1, 1, 2}}});
        Distribucion({.id = 7, .parte = 2, .fecha = {2026, 4, 8}, .lineas = {{4, 4, 6, "0.25"}}});
    }
    // Una fila del libro de la fuente 1 sin programa (movimiento 10), sin documento: entra y
    // sale lo dado del lote; sin movId, la fila no lleva MovId.
    static void FilaLibro(const char* fecha, int selId, int lotId, int entrada, int salida = 0,
                          const QVariant& movId = QVariant())
    {
        ValoresFila fila{{"MovFch", fecha},   {"SelId", selId},   {"LotId", lotId}, {"FinId", 1},  {"PrgId", 0},
                         {"MovEnt", entrada}, {"MovSal", salida}, {"MovPos", 0},    {"MovNeg", 0}, {"EntId", 0},
                         {"SalId", 0},        {"PosId", 0},       {"NegId", 0},     {"MvsId", 10}};
        if (movId.isValid()) fila.insert(fila.begin(), {"MovId", movId});
        Transaccion transaccion(bd());
        InsertarFila(bd(), "TblMovimiento", fila);
        transaccion.Confirmar();
    }
    ~ReportesAlmacen() override
    {
        EXPECT_EQ(MenusSinAbrir(), 0);
        delete ventana.data();
        ProcesarEventos();
        FijarAhora({});
    }

    // La opción del menú principal en la etapa 8: la ventana queda como hija de la principal.
    void Abrir(const char* codigo)
    {
        if (!mdi) AbrirPrincipal();
        ASSERT_TRUE(mdi->EjecutarEntrada(QStringLiteral("Mnu") + QLatin1String(codigo))) << codigo;
        ventana = mdi->findChild<FrmAlmRe1*>();
        ASSERT_NE(ventana.data(), nullptr) << codigo;
        QApplication::setActiveWindow(mdi.get());
    }
    // "&Nuevo" y, si la clave lo ofrece, la fuente del menú ("" cierra el menú sin elegir).
    void Nuevo(const QString& fuente = QStringLiteral("-"))
    {
        if (fuente != QLatin1String("-")) AlAbrirMenuOpcion(fuente);
        Clic("CmdNuevo");
        // El menú emergente se llevó la activación: vuelve a la principal.
        QApplication::setActiveWindow(mdi.get());
        ProcesarEventos();
    }
    void Clic(const char* nombre)
    {
        auto* boton = Control<QPushButton>(nombre);
        ASSERT_TRUE(boton->isEnabled()) << nombre;
        QTest::mouseClick(boton, Qt::LeftButton);
        ProcesarEventos();
    }
    template <class T>
    T* Control(const char* nombre) const
    {
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    Grilla* Rep() const { return Control<Grilla>("VfxRep"); }
    QComboBox* Col() const { return Control<QComboBox>("CboCol"); }
    QComboBox* Bus() const { return Control<QComboBox>("CboBus"); }
    QStringList Columnas() const
    {
        QStringList textos;
        for (int i = 0; i < Col()->count(); ++i) textos << Col()->itemText(i);
        return textos;
    }
    void ElegirColumna(const QString& columna)
    {
        ASSERT_GE(Col()->findText(columna), 0) << columna.toStdString();
        Col()->setCurrentIndex(Col()->findText(columna));
        ProcesarEventos();
    }
    void ElegirLista(const QString& texto)
    {
        ASSERT_GE(Bus()->findText(texto), 0) << texto.toStdString();
        Bus()->setCurrentIndex(Bus()->findText(texto));
        emit Bus()->activated(Bus()->currentIndex());
        ProcesarEventos();
    }
    // Teclea en la caja y Enter.
    void Teclear(const char* caja, const QString& texto)
    {
        auto* control = Control<QLineEdit>(caja);
        control->setFocus();
        ::Teclear(control, texto);
        QTest::keyClick(control, Qt::Key_Return);
        ProcesarEventos();
    }
    QStringList Datos(int columnas = -1) const { return Filas(Rep(), columnas); }
    // La clasificación 1 "ANTIBIOTICOS" con la amoxicilina (suministro 2).
    static void ClasificarAmoxicilina()
    {
        EscribirBase(bd(),
                     "INSERT INTO TblClasificaciones (ClaId, ClaNom, ClaSgs, ClaTip) VALUES (1, 'ANTIBIOTICOS', "
                     "'ANTIBIOTICOS', 1)");
        EscribirBase(bd(), "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 2, 0, '')");
    }

    QPointer<FrmAlmRe1> ventana;
};

TEST_F(ReportesAlmacen, CadaClaveSeAbreDesdeSuMenuConSuTituloYNegYDisSoloDesdeLaEtapa8)
{
    EtapaActual = 7;
    mdi = std::make_unique<FrmMdi>();
    mdi->AplicarPerfilMenu();
    for (const char* codigo : kCodigosAlmRe1) {
        const QString clave = QLatin1String(codigo);
        const bool desde8 = clave.endsWith(QLatin1String("Neg")) || clave.endsWith(QLatin1String("Dis")) ||
                            clave.endsWith(QLatin1String("Vid")) || clave.endsWith(QLatin1String("Rec"));
        EXPECT_EQ(mdi->EntradaHabilitada(QStringLiteral("Mnu") + clave), !desde8) << codigo;
    }
    mdi.reset();
    const QString titulos[] = {"Inventario Físico Inicial",
                               "Gestión de Movimientos > Entradas",
                               "Gestión de Movimientos > Ajustes Positivos",
                               "Gestión de Movimientos > Ajustes Negativos",
                               "Gestión de Movimientos > Distribuciones",
                               "Gestión de Costos > Entradas",
                               "Gestión de Costos > Ajustes Positivos",
                               "Gestión de Costos > Ajustes Negativos",
                               "Gestión de Costos > Distribuciones",
                               "Periodo de Movimientos > Entradas",
                               "Periodo de Movimientos > Ajustes Positivos",
                               "Periodo de Movimientos > Ajustes Negativos",
                               "Periodo de Movimientos > Distribuciones",
                               "Saldos",
                               "Lotes",
                               "Costos",
                               "Vida Útil",
                               "Disponibilidad",
                               "Proveedores",
                               "Receptores",
                               "Representantes",
                               "Inventario Físico"};
    for (size_t i = 0; i < std::size(kCodigosAlmRe1); ++i) {
        Abrir(kCodigosAlmRe1[i]);
        EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Reportes > " + titulos[i]);
        EXPECT_EQ(VentanaActual, kCodigosAlmRe1[i]);
        EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
        EXPECT_FALSE(Control<QPushButton>("CmdImprimir")->isEnabled());
        EXPECT_FALSE(Col()->isEnabled());
        EXPECT_EQ(ColorFondo(Col()), kColorSombraBoton);
        Clic("CmdCancelar");
        EXPECT_EQ(ventana.data(), nullptr);
    }
}

TEST_F(ReportesAlmacen, LaGestionDeMovimientosSumaLaFuenteElegidaPorMesYTodasLasSumaJuntas)
{
    Abrir("AlmRepGmoEnt");
    // Cerrado sin elegir: sigue vacía, "&Nuevo" amarillo con el foco.
    Nuevo("");
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(Control<QPushButton>("CmdNuevo")), kColorAmarillo);
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->hasFocus());
    EXPECT_EQ(Rep()->Filas(), 0);

    Nuevo("SUS");
    EXPECT_EQ(Rep()->Texto(0, 4), " Total");
    EXPECT_EQ(Rep()->Texto(0, 16), " Dic");
    // Por clase y nombre; sólo marzo tiene algo, los otros meses quedan vacíos.
    EXPECT_EQ(Datos(), QStringList({"M-001|AMOXICILINA|CAPSULA|500 mg|4|||4|||||||||",
                                    "M-002|PARACETAMOL|TABLETA|500 mg|10|||10|||||||||"}));
    EXPECT_EQ(Columnas(), QStringList({"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
                                       "Clasificaciones (Sum)"}));
    EXPECT_EQ(Col()->currentText(), "Suministro");
    EXPECT_TRUE(Control<QLineEdit>("TxtBu1")->isVisible());
    EXPECT_FALSE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(Col()), kColorBlanco);

    Clic("CmdCancelar");
    Nuevo("TODAS");
    EXPECT_EQ(Datos(), QStringList({"M-001|AMOXICILINA|CAPSULA|500 mg|4|||4|||||||||",
                                    "M-002|PARACETAMOL|TABLETA|500 mg|15|||10||5|||||||"}));
    EXPECT_FALSE(Columnas().contains("Programa de Salud"));

    // La fuente 2 ofrece el programa; elegirlo busca sin "?".
    Clic("CmdCancelar");
    Nuevo("SUMI");
    EXPECT_EQ(Columnas().last(), "Programa de Salud");
    ElegirColumna("Programa de Salud");
    EXPECT_TRUE(Bus()->isVisible());
    EXPECT_FALSE(Control<QLineEdit>("TxtBu1")->isVisible());
    ElegirLista("ITS");
    EXPECT_EQ(Datos(5), QStringList({"M-002|PARACETAMOL|TABLETA|500 mg|5"}));
}

TEST_F(ReportesAlmacen, LosPuntosSoloSeOfrecenALasDistribucionesYElTipoDeAjusteFiltraLosAjustes)
{
    Abrir("AlmRepGmoDis");
    Nuevo("TODAS");
    EXPECT_EQ(Columnas().mid(4), QStringList({"Clasificaciones (Sum)", "Puntos de Información"}));
    EXPECT_EQ(Datos(5), QStringList({"N-001|ZINC|JARABE|20 mg|6"}));
    ElegirColumna("Puntos de Información");
    ElegirLista("C.S. VILLA ADELA");
    EXPECT_EQ(Datos(), QStringList());
    EXPECT_EQ(servicios.UltimoTexto(), "No hay movimientos con esa búsqueda.");
    ElegirLista("P.S. ÑUÑOA");
    EXPECT_EQ(Datos(5), QStringList({"N-001|ZINC|JARABE|20 mg|6"}));
    Clic("CmdCancelar");
    Clic("CmdCancelar");

    // Los costos y el periodo de las distribuciones filtran por el punto de su cabecera.
    Abrir("AlmRepGcoDis");
    Nuevo("SUS");
    ElegirColumna("Puntos de Información");
    ElegirLista("P.S. ÑUÑOA");
    EXPECT_EQ(Datos(10), QStringList({"4|N-001|ZINC|JARABE|20 mg|1.50||||1.50", "|||||1.50|0.00|0.00|0.00|1.50"}));
    Clic("CmdCancelar");
    Clic("CmdCancelar");
    Abrir("AlmRepPmoDis");
    Nuevo("SUS");
    EXPECT_EQ(Datos(3), QStringList({"08/04/2026|7|N-001", "||"}));
    ElegirColumna("Puntos de Información");
    ElegirLista("C.S. VILLA ADELA");
    EXPECT_EQ(Datos(3), QStringList({"||"}));
    Clic("CmdCancelar");
    Clic("CmdCancelar");

    Abrir("AlmRepPmoPos");
    Nuevo("SUS");
    EXPECT_FALSE(Columnas().contains("Puntos de Información"));
    // El inventario inicial está en los ajustes positivos; el tipo de ajuste lo deja fuera.
    EXPECT_EQ(Datos(2), QStringList({"02/01/2026|1", "20/03/2026|DON-7", "02/01/2026|1", "02/01/2026|1", "|"}));
    ElegirColumna("Ajustes Positivos");
    ElegirLista("Donación");
    EXPECT_EQ(Datos(), QStringList({"20/03/2026|DON-7|M-001|AMOXICILINA|CAPSULA|500 mg|L-200|30/06/2027|3|2.25|6.75",
                                    "||||||||||6.75"}));
}

// Nombres de verdad en el periodo de cada clase de movimiento: ninguna celda se lee a medias.
TEST_F(ReportesAlmacen, LosNombresLargosDelPeriodoSeLeenEnteros)
{
    const NombresSuministro suministros[] = {
        {.id = 1, .nombre = "AMOXICILINA", .forma = "Polvo para suspensión", .concentracion = "250 mg/5 mL"},
        {.id = 2, .nombre = "JERINGA DESCARTABLE CON AGUJA", .forma = "Unidad", .concentracion = "5 mL 21G x 1 1/2\""},
        {.id = 4, .nombre = "GUANTES DE EXAMEN DE LÁTEX", .forma = "Par", .concentracion = "Mediano"},
    };
    NombrarSuministros(bd(), suministros);
    for (const char* clave : {"AlmRepPmoEnt", "AlmRepPmoNeg", "AlmRepPmoDis"}) {
        Abrir(clave);
        Nuevo("SUS");
        ASSERT_GT(Rep()->Filas(), 2) << clave;
        for (int fila = 1; fila < Rep()->Filas(); ++fila)
            for (int columna = 0; columna < Rep()->Columnas(); ++columna)
                EXPECT_EQ(Rep()->TextoVisible(fila, columna), Rep()->Texto(fila, columna))
                    << clave << " " << fila << "," << columna;
        Clic("CmdCancelar");
        Clic("CmdCancelar");
    }
}

TEST_F(ReportesAlmacen, LosCostosDelAnioVanPorIdConSuFilaDeTotales)
{
    Abrir("AlmRepGcoEnt");
    Nuevo("TODAS");
    EXPECT_EQ(Rep()->Texto(0, 0), " SelId");
    EXPECT_EQ(Rep()->AnchoColumna(0), 0);
    // PARACETAMOL (1) antes que AMOXICILINA (2): la misma clase, por su id.
    EXPECT_EQ(Datos(), QStringList({"1|M-002|PARACETAMOL|TABLETA|500 mg|22.50|||15.00||7.50|||||||",
                                    "2|M-001|AMOXICILINA|CAPSULA|500 mg|9.00|||9.00|||||||||",
                                    "|||||31.50|0.00|0.00|24.00|0.00|7.50|0.00|0.00|0.00|0.00|0.00|0.00|0.00"}));
    const int totales = Rep()->Filas() - 1;
    EXPECT_EQ(Rep()->ColorFondoCelda(totales, 5), 0xC07000u);
    EXPECT_TRUE(Rep()->NegritaCelda(totales, 5));

    // Sin filas: el aviso y la fila de totales en 0.00.
    ElegirColumna("Código");
    Teclear("TxtBus", "X");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay costos con esa búsqueda.");
    ASSERT_EQ(Rep()->Filas(), 2);
    EXPECT_EQ(Rep()->Texto(1, 5), "0.00");
    EXPECT_EQ(Rep()->Texto(1, 17), "0.00");
}

TEST_F(ReportesAlmacen, ElPeriodoEmpiezaConLosMovimientosDeLaFuenteYNiegaUnPeriodoAlReves)
{
    Abrir("AlmRepPmoEnt");
    Nuevo("SUS");
    auto* ini = Control<SelectorFecha>("DtpIni");
    auto* fin = Control<SelectorFecha>("DtpFin");
    // Todo el libro de la fuente en la gestión, de cualquier clase (la distribución de abril).
    EXPECT_EQ(ini->Fecha(), QDate(2026, 1, 2));
    EXPECT_EQ(fin->Fecha(), QDate(2026, 4, 8));
    EXPECT_EQ(Col()->currentText(), "Periodo");
    EXPECT_TRUE(ini->isVisible());
    EXPECT_EQ(Rep()->Texto(0, 1), " Nº Doc.");
    EXPECT_EQ(Datos(), QStringList({"05/03/2026|FAC-1|M-001|AMOXICILINA|CAPSULA|500 mg|L-200|30/06/2027|4|2.25|9.00",
                                    "05/03/2026|FAC-1|M-002|PARACETAMOL|TABLETA|500 mg|L-100|31/03/2027|10|1.50|15.00",
                                    "||||||||||24.00"}));

    // Al revés: Enter lo niega y no busca.
    fin->FijarFecha(QDate(2026, 1, 1));
    fin->setFocus();
    QTest::keyClick(fin, Qt::Key_Return);
    ProcesarEventos();
    EXPECT_EQ(servicios.UltimoTexto(), "El periodo seleccionado es incorrecto.");
    EXPECT_EQ(Rep()->Filas(), 4);
    // Un periodo válido busca con Enter.
    ini->FijarFecha(QDate(2026, 3, 6));
    fin->FijarFecha(QDate(2026, 12, 31));
    QTest::keyClick(fin, Qt::Key_Return);
    ProcesarEventos();
    EXPECT_EQ(servicios.UltimoTexto(), "No hay suministros con esa búsqueda.");
    EXPECT_EQ(Datos(), QStringList({"||||||||||0.00"}));

    // Una fuente sin movimientos en la gestión empieza hoy.
    Clic("CmdCancelar");
    Nuevo("VENTA");
    EXPECT_EQ(ini->Fecha(), QDate(2026, 12, 13));
    EXPECT_EQ(fin->Fecha(), QDate(2026, 12, 13));
}

TEST_F(ReportesAlmacen, ElInventarioInicialColoreaPorVencimientoYBuscaCantidadExactaOPorPrefijo)
{
    EscribirBase(bd(), "UPDATE TblLotes SET LotVto = '2026-02-15' WHERE LotId = 1");
    Abrir("AlmRepIni");
    Nuevo();
    EXPECT_EQ(Datos(), QStringList({"I-001|JERINGA|DESCARTABLE|5 ml|SUS||X_9|28/02/2028|2|1,000.00|2,000.00",
                                    "M-002|PARACETAMOL|TABLETA|500 mg|SUS||L-100|15/02/2026|5|1.50|7.50",
                                    "M-001|AMOXICILINA|CAPSULA|500 mg|SUS||L-200|30/06/2027|50|2.25|112.50",
                                    "||||||||||2,120.00"}));
    // Vence al mes y medio del inventario (enero): naranja; las otras, sin color.
    EXPECT_EQ(Rep()->ColorFondoCelda(2, 0), kColorNaranja);
    EXPECT_EQ(Rep()->ColorFondoCelda(1, 0), 0u);

    ElegirColumna("Cantidad");
    EXPECT_TRUE(Control<QLineEdit>("TxtBus")->isVisible());
    Teclear("TxtBus", "5");
    EXPECT_EQ(Datos(1), QStringList({"M-002", ""}));
    {
        const QSignalBlocker bloqueo(Control<QCheckBox>("ChkBus"));
        Control<QCheckBox>("ChkBus")->setChecked(true);
    }
    Clic("CmdBuscar");
    EXPECT_EQ(Datos(1), QStringList({"M-002", "M-001", ""}));

    // El mes del vencimiento por prefijo: "2" y el año 2028.
    ElegirColumna("Fecha de Vencimiento");
    Teclear("TxtBu2", "2");
    EXPECT_EQ(Datos(1), QStringList({"I-001", "M-002", ""}));
    Teclear("TxtBu3", "2028");
    EXPECT_EQ(Datos(1), QStringList({"I-001", ""}));

    // El texto buscado es literal: "L_" no es "L" y una letra cualquiera.
    ElegirColumna("Nº de Lote");
    Control<QLineEdit>("TxtBus")->clear();
    Teclear("TxtBus", "L_");
    EXPECT_EQ(Datos(1), QStringList({""}));
    Teclear("TxtBus", "\b\b");
}

TEST_F(ReportesAlmacen, SinInventarioInicialQuedaLaFilaDeTotalesEnCeroSinColores)
{
    EscribirBase(bd(), "DELETE FROM TblMovimiento WHERE MvsId = 20");
    Abrir("AlmRepIni");
    Nuevo();
    EXPECT_EQ(servicios.UltimoTexto(), "No hay suministros registrados.");
    EXPECT_EQ(Datos(), QStringList({"||||||||||0.00"}));
    EXPECT_TRUE(Control<QPushButton>("CmdImprimir")->isEnabled());
}

TEST_F(ReportesAlmacen, UnaClasificacionMarcaYBuscaYSuSeparadorConservaLasMarcas)
{
    ClasificarAmoxicilina();
    Abrir("AlmRepGmoEnt");
    Nuevo("TODAS");
    ElegirColumna("Clasificaciones (Sum)");
    // Sin nada elegido, "?" no busca: la grilla queda como estaba.
    servicios.Limpiar();
    Clic("CmdBuscar");
    EXPECT_EQ(Datos(1), QStringList({"M-001", "M-002"}));
    EXPECT_TRUE(servicios.Textos().isEmpty());

    ElegirLista("ANTIBIOTICOS");
    EXPECT_EQ(Datos(1), QStringList({"M-001"}));
    EXPECT_EQ(bd().Valor("SELECT count(*) FROM TblSeleccion WHERE SelCla = 1").toInt(), 1);
    ElegirLista("-------------------------");
    EXPECT_EQ(Datos(1), QStringList({"M-001"}));
    Clic("CmdBuscar");
    EXPECT_EQ(Datos(1), QStringList({"M-001"}));
    EXPECT_EQ(bd().Valor("SELECT SelId FROM TblSeleccion WHERE SelCla = 1").toInt(), 2);
}

TEST_F(ReportesAlmacen, LasTeclasDeLaGrillaActuanConSuFilaEnGrisYF2EnUnaCajaGuardaLaPreferencia)
{
    Abrir("AlmRepGcoEnt");
    Nuevo("TODAS");
    QStringList titulos;
    AlAbrirMenuOpcion("", [&titulos](QMenu* menu) { titulos = TitulosVisibles(menu); });
    emit Rep()->customContextMenuRequested(QPoint(5, 5));
    QApplication::setActiveWindow(mdi.get());
    ProcesarEventos();
    ASSERT_GE(titulos.size(), 2);
    EXPECT_EQ(titulos.mid(0, 2), QStringList({"Número de Filas: 3", "Número de Columnas: 17"}));
    EXPECT_EQ(Rep()->toolTip(), QString());

    // Con el foco en una caja la grilla no está en gris: F2 no hace nada.
    auto* bu1 = Control<QLineEdit>("TxtBu1");
    QTest::keyClick(Rep(), Qt::Key_F2);
    EXPECT_FALSE(bu1->hasFocus());
    Rep()->setFocus();
    ProcesarEventos();
    EXPECT_EQ(Rep()->ColorSeleccion(), kColorGrisClaro);
    QTest::keyClick(Rep(), Qt::Key_F2);
    EXPECT_TRUE(bu1->hasFocus());
    // F2 en la caja marca la búsqueda automática y la guarda para el usuario.
    QTest::keyClick(bu1, Qt::Key_F2);
    ProcesarEventos();
    EXPECT_TRUE(Control<QCheckBox>("ChkBus")->isChecked());
    EXPECT_FALSE(Control<QPushButton>("CmdBuscar")->isEnabled());
    EXPECT_EQ(bd().Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 1);
    Rep()->setFocus();
    ProcesarEventos();
    QTest::keyClick(Rep(), Qt::Key_Return);
    EXPECT_TRUE(Control<QPushButton>("CmdImprimir")->hasFocus());
}

TEST_F(ReportesAlmacen, UnaConsultaQueFallaAvisaYLaVentanaSigueUsable)
{
    Abrir("AlmRepIni");
    Nuevo();
    EscribirBase(bd(), "ALTER TABLE TblLotes RENAME TO TblLotesAparte");
    Clic("CmdBuscar");
    EXPECT_TRUE(servicios.UltimoTexto().startsWith("Error de sistema")) << servicios.UltimoTexto().toStdString();
    EscribirBase(bd(), "ALTER TABLE TblLotesAparte RENAME TO TblLotes");
    Clic("CmdBuscar");
    EXPECT_EQ(Datos(1), QStringList({"I-001", "M-002", "M-001", ""}));
}

TEST_F(ReportesAlmacen, CancelarVaciaLaVentanaYElSegundoLaCierraYAplicaElPerfil)
{
    Abrir("AlmRepPmoNeg");
    Nuevo("SUS");
    EXPECT_EQ(Rep()->Texto(1, 3), "PARACETAMOL");
    auto* bu1 = Control<QLineEdit>("TxtBu1");
    ElegirColumna("Suministro");
    Teclear("TxtBu1", "PARA");
    Clic("CmdCancelar");
    ASSERT_NE(ventana.data(), nullptr);
    EXPECT_EQ(bu1->text(), "");
    EXPECT_EQ(Col()->count(), 0);
    EXPECT_EQ(Rep()->Columnas(), 0);
    EXPECT_FALSE(Control<QPushButton>("CmdImprimir")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>("ChkBus")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(bu1), kColorSombraBoton);
    Clic("CmdCancelar");
    EXPECT_EQ(ventana.data(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_TRUE(mdi->EntradaHabilitada("MnuAlmRepPmoNeg"));
}

// Con el foco en el selector de fecha, "&Cancelar" (Alt+C lo pulsa sin darle el foco) lo
// deshabilita: el foco pasa a "&Nuevo", no queda en un control apagado.
TEST_F(ReportesAlmacen, TrasCancelarDesdeElPeriodoElFocoQuedaEnNuevo)
{
    Abrir("AlmRepPmoEnt");
    Nuevo("SUS");
    auto* ini = Control<SelectorFecha>("DtpIni");
    ini->setFocus();
    ProcesarEventos();
    ASSERT_TRUE(ini->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == ini);
    Control<QPushButton>("CmdCancelar")->click();
    ProcesarEventos();
    ASSERT_NE(ventana.data(), nullptr);
    EXPECT_EQ(Col()->count(), 0);
    EXPECT_FALSE(ini->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>("CmdNuevo"));
}

}  // namespace

// --- Saldos y lotes --------------------------------------------------------------------------

// Saldos del libro entero: 117 el paracetamol (con la entrada de 2025), 57 la amoxicilina, 2
// la jeringa y -6 el suministro 4; cada uno contra su saldo mínimo.
TEST_F(ReportesAlmacen, LosSaldosColoreanContraElMinimoYBuscanElSaldoExactoPrefijoOMenor)
{
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelSal = 57 WHERE SelId = 2");
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelSal = 3 WHERE SelId = 3");
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelSal = 0 WHERE SelId IN (1, 4)");
    FilaLibro("2026-06-01", 4, 4, 6);
    Abrir("AlmRepSdo");
    Nuevo();
    EXPECT_EQ(Columnas(), QStringList({"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial", "Saldo",
                                       "Saldo menor a:", "Saldo mayor a:", "F. / Reposición", "Programa de Salud",
                                       "Clasificaciones (Sum)"}));
    EXPECT_EQ(Col()->currentText(), QStringLiteral("Suministro"));
    EXPECT_EQ(Datos(),
              QStringList({"2|M-001|AMOXICILINA|CAPSULA|500 mg|57|57", "1|M-002|PARACETAMOL|TABLETA|500 mg|117|0",
                           "3|I-001|JERINGA|DESCARTABLE|5 ml|2|3", "4|N-001|ZINC|JARABE|20 mg|0|0"}));
    // En el mínimo sin color, bajo él naranja, en cero rojo.
    EXPECT_EQ(Rep()->ColorFondoCelda(1, 1), 0u);
    EXPECT_EQ(Rep()->ColorFondoCelda(2, 1), 0u);
    EXPECT_EQ(Rep()->ColorFondoCelda(3, 1), kColorNaranja);
    EXPECT_EQ(Rep()->ColorFondoCelda(4, 1), kColorRojo);

    const auto ChkBus = [this](bool marcada) {
        const QSignalBlocker bloqueo(Control<QCheckBox>("ChkBus"));
        Control<QCheckBox>("ChkBus")->setChecked(marcada);
    };
    const struct {
        const char* columna;
        const char* texto;
        bool automatica;
        QStringList codigos;
    } casos[] = {
        {"Saldo", "11", false, {}},
        {"Saldo", "117", false, {"M-002"}},
        {"Saldo", "11", true, {"M-002"}},
        {"Saldo", "x", false, {"M-001", "M-002", "I-001", "N-001"}},
        {"Saldo menor a:", "2", false, {"N-001"}},
        {"Saldo mayor a:", "2", false, {"M-001", "M-002"}},
    };
    for (const auto& caso : casos) {
        ChkBus(caso.automatica);
        ElegirColumna(QString::fromUtf8(caso.columna));
        Control<QLineEdit>("TxtBus")->setText(QString::fromUtf8(caso.texto));
        Clic("CmdBuscar");
        EXPECT_EQ(Datos(2).replaceInStrings(QRegularExpression(QStringLiteral("^[0-9]+\\|")), QString()), caso.codigos)
            << caso.columna << " " << caso.texto;
    }

    // La fuente 2 reemplaza el saldo de las mismas filas y vuelve a colorear: la amoxicilina
    // no tiene nada en ella (rojo), el paracetamol su entrada de mayo.
    ElegirColumna(QStringLiteral("F. / Reposición"));
    Bus()->setCurrentIndex(-1);
    Clic("CmdBuscar");
    EXPECT_EQ(Datos(2).size(), 2);
    Bus()->setCurrentIndex(Bus()->findData(2));
    emit Bus()->activated(Bus()->currentIndex());
    ProcesarEventos();
    EXPECT_EQ(Datos(),
              QStringList({"2|M-001|AMOXICILINA|CAPSULA|500 mg|0|57", "1|M-002|PARACETAMOL|TABLETA|500 mg|5|0"}));
    EXPECT_EQ(Rep()->ColorFondoCelda(1, 1), kColorRojo);
    EXPECT_EQ(Rep()->ColorFondoCelda(2, 1), 0u);
}

// El Nuevo del libro vacío lista 50 movimientos y los que empatan con el 50.º en lote y fila.
TEST_F(ReportesAlmacen, LosLotesMuestranSusMovimientosConLosDocumentosYBuscanElVencimiento)
{
    Abrir("AlmRepLot");
    Nuevo();
    EXPECT_EQ(Col()->currentText(), QStringLiteral("Nº de Lote"));
    EXPECT_EQ(Datos(8).mid(0, 2), QStringList({"1|05/03/2026|L-100|31/03/2027|1.50|1|0|S ",
                                               "1|10/05/2026|L-100|31/03/2027|1.50|1|0|S ITS"}));
    // Cada movimiento con la clave de su documento en la columna de su clase.
    EXPECT_EQ(Rep()->Texto(5, 16), QStringLiteral("2"));
    EXPECT_EQ(Rep()->Texto(5, 20), QStringLiteral("1"));
    EXPECT_EQ(Rep()->Texto(10, 14), QStringLiteral("6"));
    EXPECT_EQ(Rep()->Texto(10, 18), QStringLiteral("7"));

    // Día, mes y año del vencimiento: el mes "3" y el año "2027" dan el lote L-100.
    ElegirColumna(QStringLiteral("Fecha de Vencimiento"));
    Teclear("TxtBu2", "3");
    Teclear("TxtBu3", "2027");
    EXPECT_EQ(Datos(1), QStringList(5, QStringLiteral("1")));
    Teclear("TxtBu1", "30");
    EXPECT_EQ(Datos(1), QStringList());

    // El costo del lote exacto salvo con la búsqueda automática: "1.5" no es "1.50".
    ElegirColumna(QStringLiteral("Costo Unitario"));
    Teclear("TxtBus", "1.5");
    EXPECT_EQ(Datos(1), QStringList());
}

// La primera carga: los 50 primeros movimientos por lote y fila del libro; buscar da todos.
TEST_F(ReportesAlmacen, LaPrimeraCargaDeLosLotesMuestraLosPrimeros50YBuscarTodos)
{
    for (int i = 0; i < 45; ++i) FilaLibro("2026-06-01", 3, 3, 1, 0, 1000 + i);
    Abrir("AlmRepLot");
    Nuevo();
    const QStringList primeros = Datos(1);
    EXPECT_EQ(primeros.size(), 50);
    EXPECT_EQ(primeros.count(QStringLiteral("3")), 42);
    EXPECT_EQ(primeros.count(QStringLiteral("4")), 0);
    Teclear("TxtBus", "L");
    EXPECT_EQ(Datos(1).size(), 9);
    Control<QLineEdit>("TxtBus")->clear();
    Clic("CmdBuscar");
    EXPECT_EQ(Datos(1).size(), 55);
}

// Lote 1 del paracetamol a 1.50 y un segundo lote a 1.5 y otro a 4.50: el promedio cuenta
// los textos distintos (1.5, 1.50 y 4.50), el valorizado omite sólo el texto "0".
TEST_F(ReportesAlmacen, LasTresVistasDeCostos)
{
    EscribirBase(bd(),
                 "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotGen, LotNac, LotAct) "
                 "VALUES (8, 'L-100', '2027-03-31', '1.5', 1, 0, 1), (9, 'L-900', '2027-03-31', '4.50', 1, 0, 1)");
    for (int lote : {8, 9, 9}) FilaLibro("2026-06-01", 1, lote, 1);
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0' WHERE SelId = 2");
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0.00' WHERE SelId = 3");
    Abrir("AlmRepCos");
    const struct {
        const char* menu;
        QStringList filas;
    } vistas[] = {
        {"Costo Lote",
         // Los dos lotes L-100 (1.5 y 1.50) siguen siendo dos, mostrados como el dinero.
         {"2|M-001|AMOXICILINA|CAPSULA|500 mg|L-200|2.25", "1|M-002|PARACETAMOL|TABLETA|500 mg|L-100|1.50",
          "1|M-002|PARACETAMOL|TABLETA|500 mg|L-100|1.50", "1|M-002|PARACETAMOL|TABLETA|500 mg|L-900|4.50",
          "3|I-001|JERINGA|DESCARTABLE|5 ml|X_9|1,000.00", "4|N-001|ZINC|JARABE|20 mg|L-300|0.25"}},
        {"Costo Promedio",
         {"2|M-001|AMOXICILINA|CAPSULA|500 mg|2.25", "1|M-002|PARACETAMOL|TABLETA|500 mg|2.50",
          "3|I-001|JERINGA|DESCARTABLE|5 ml|1,000.00", "4|N-001|ZINC|JARABE|20 mg|0.25"}},
        {"Costo Valorizado",
         {"1|M-002|PARACETAMOL|TABLETA|500 mg|1.00", "3|I-001|JERINGA|DESCARTABLE|5 ml|0.00",
          "4|N-001|ZINC|JARABE|20 mg|1.00"}},
    };
    for (const auto& vista : vistas) {
        Nuevo(QString::fromUtf8(vista.menu));
        EXPECT_EQ(Datos(), vista.filas) << vista.menu;
        if (vista.menu == std::string_view("Costo Promedio")) {
            // El costo exacto filtra antes de promediar.
            ElegirColumna(QStringLiteral("Costo"));
            Teclear("TxtBus", "1.50");
            EXPECT_EQ(Datos(), QStringList({"1|M-002|PARACETAMOL|TABLETA|500 mg|1.50"}));
        }
        Clic("CmdCancelar");
    }
}

// Un costo promedio de 0.045 se muestra con los decimales de un costo, como las ventanas:
// ni el 0.04 del printf del motor ni un 0.05 que no es el costo.
TEST_F(ReportesAlmacen, ElCostoPromedioSeMuestraConLosDecimalesDeUnCosto)
{
    EscribirBase(
        bd(), "UPDATE TblLotes SET LotCos = '0.045' WHERE LotId IN (SELECT LotId FROM TblMovimiento WHERE SelId = 4)");
    Abrir("AlmRepCos");
    Nuevo(QStringLiteral("Costo Promedio"));
    EXPECT_TRUE(Datos().contains(QStringLiteral("4|N-001|ZINC|JARABE|20 mg|0.045"))) << Datos().join(' ').toStdString();
}

TEST_F(ReportesAlmacen, CerrarElMenuDeCostosSinElegirNoHaceNada)
{
    Abrir("AlmRepCos");
    servicios.Limpiar();
    // Escape en el menú de "&Nuevo": ninguna vista, ningún mensaje.
    Nuevo("");
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(Control<QPushButton>("CmdNuevo")), kColorAmarillo);
    EXPECT_LE(Rep()->Filas(), 1);
    // Y la vista se elige después como siempre.
    Nuevo("Costo Promedio");
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
    EXPECT_GT(Rep()->Filas(), 1);
}

// --- Inventario físico -----------------------------------------------------------------------

// El último movimiento es del 10/05/2026: a esa fecha, los saldos de los lotes. El 20/03/2026
// la entrada de mayo y el negativo del 25 aún no estaban y la distribución de abril tampoco.
TEST_F(ReportesAlmacen, ElInventarioFisicoALaUltimaFechaSonLosSaldosYUnaFechaAnteriorCambiaCantidadesYColores)
{
    EscribirBase(bd(), "UPDATE TblLotes SET LotVto = '2026-03-31' WHERE LotId = 1");
    EscribirBase(bd(), "UPDATE TblLotes SET LotVto = '2026-02-28' WHERE LotId = 2");
    EscribirBase(bd(), "UPDATE TblLotes SET LotAct = 0");
    Abrir("AlmRepInv");
    EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Reportes > Inventario Físico");
    Nuevo();
    // "&Nuevo" recalcula el estado de los lotes desde sus saldos.
    EXPECT_EQ(bd().Valor("SELECT count(*) FROM TblLotes WHERE LotAct = 1").toInt(), 4);
    auto* ini = Control<SelectorFecha>("DtpIni");
    auto* fin = Control<SelectorFecha>("DtpFin");
    EXPECT_EQ(ini->Fecha(), QDate(2026, 5, 10));
    EXPECT_EQ(fin->Fecha(), QDate(2026, 5, 10));
    EXPECT_EQ(Col()->currentText(), "Suministro");
    EXPECT_EQ(Rep()->AnchoColumna(9), 0);
    EXPECT_EQ(Datos(), QStringList({"M-001|AMOXICILINA|CAPSULA|500 mg|L-200|1|0|28/02/2026|57|2.25|128.25",
                                    "M-002|PARACETAMOL|TABLETA|500 mg|L-100|1|0|31/03/2026|117|1.50|175.50",
                                    "I-001|JERINGA|DESCARTABLE|5 ml|X_9|1|0|28/02/2028|2|1,000.00|2,000.00",
                                    "N-001|ZINC|JARABE|20 mg|L-300|1|0|31/10/2027|-6|0.25|-1.50"}));
    EXPECT_EQ(Rep()->ColorFondoCelda(1, 0), kColorRojo);
    EXPECT_EQ(Rep()->ColorFondoCelda(2, 0), kColorRojo);
    EXPECT_EQ(Rep()->ColorFondoCelda(3, 0), 0u);

    ElegirColumna("Fecha de Inventario");
    EXPECT_TRUE(ini->isVisible());
    EXPECT_FALSE(fin->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("TxtBu1")->isVisible());
    ini->FijarFecha(QDate(2026, 3, 20));
    ini->setFocus();
    QTest::keyClick(ini, Qt::Key_Return);
    ProcesarEventos();
    EXPECT_EQ(Datos(9), QStringList({"M-001|AMOXICILINA|CAPSULA|500 mg|L-200|1|0|28/02/2026|57",
                                     "M-002|PARACETAMOL|TABLETA|500 mg|L-100|1|0|31/03/2026|114",
                                     "I-001|JERINGA|DESCARTABLE|5 ml|X_9|1|0|28/02/2028|2"}));
    // Vencido en el mes del inventario: naranja, no rojo; en el mes anterior, rojo.
    EXPECT_EQ(Rep()->ColorFondoCelda(1, 0), kColorRojo);
    EXPECT_EQ(Rep()->ColorFondoCelda(2, 0), kColorNaranja);
    EXPECT_EQ(Rep()->ColorFondoCelda(3, 0), 0u);

    // Una fecha después del último movimiento: Enter la niega y "?" la busca.
    ini->FijarFecha(QDate(2026, 6, 1));
    QTest::keyClick(ini, Qt::Key_Return);
    ProcesarEventos();
    EXPECT_EQ(servicios.UltimoTexto(), "El periodo seleccionado es incorrecto.");
    EXPECT_EQ(Rep()->Filas(), 4);
    Clic("CmdBuscar");
    EXPECT_EQ(Datos(9).last(), "N-001|ZINC|JARABE|20 mg|L-300|1|0|31/10/2027|-6");
    // Antes del primer movimiento no hay ningún lote.
    ini->FijarFecha(QDate(2025, 1, 1));
    Clic("CmdBuscar");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay suministros con esa búsqueda.");
    EXPECT_EQ(Rep()->Filas(), 1);
}

// La fecha del inventario se teclea con o sin barras, con día y mes de uno o dos dígitos, y
// Enter busca a esa fecha; la siguiente fecha se teclea enseguida, desde el día.
TEST_F(ReportesAlmacen, LaFechaDelInventarioSeTecleaConOSinBarras)
{
    EscribirBase(bd(), "UPDATE TblLotes SET LotVto = '2026-03-31' WHERE LotId = 1");
    EscribirBase(bd(), "UPDATE TblLotes SET LotVto = '2026-02-28' WHERE LotId = 2");
    Abrir("AlmRepInv");
    Nuevo();
    ElegirColumna("Fecha de Inventario");
    auto* ini = Control<SelectorFecha>("DtpIni");
    const QStringList alVeinteDeMarzo = {"M-001|AMOXICILINA|CAPSULA|500 mg|L-200|1|0|28/02/2026|57",
                                         "M-002|PARACETAMOL|TABLETA|500 mg|L-100|1|0|31/03/2026|114",
                                         "I-001|JERINGA|DESCARTABLE|5 ml|X_9|1|0|28/02/2028|2"};
    const QStringList alDiezDeMayo = {"M-001|AMOXICILINA|CAPSULA|500 mg|L-200|1|0|28/02/2026|57",
                                      "M-002|PARACETAMOL|TABLETA|500 mg|L-100|1|0|31/03/2026|117",
                                      "I-001|JERINGA|DESCARTABLE|5 ml|X_9|1|0|28/02/2028|2",
                                      "N-001|ZINC|JARABE|20 mg|L-300|1|0|31/10/2027|-6"};
    const struct {
        const char* teclas;
        QDate fecha;
        const QStringList& filas;
    } casos[] = {
        {"20/03/2026", QDate(2026, 3, 20), alVeinteDeMarzo},
        {"10/5/2026", QDate(2026, 5, 10), alDiezDeMayo},
        {"20032026", QDate(2026, 3, 20), alVeinteDeMarzo},
    };
    ini->setFocus(Qt::TabFocusReason);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.teclas);
        ASSERT_TRUE(ini->hasFocus());
        servicios.Limpiar();
        QTest::keyClicks(ini, caso.teclas);
        QTest::keyClick(ini, Qt::Key_Return);
        ProcesarEventos();
        EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
        EXPECT_EQ(ini->Fecha(), caso.fecha);
        EXPECT_EQ(Datos(9), caso.filas);
    }
    // Un día que el mes tecleado no tiene se rechaza al buscar: Qt lo acortaría al 30/04.
    servicios.Limpiar();
    QTest::keyClicks(ini, "31/04");
    QTest::keyClick(ini, Qt::Key_Return);
    ProcesarEventos();
    EXPECT_EQ(servicios.Textos(), QStringList{"La fecha registrada es incorrecta."});
    EXPECT_EQ(ini->Fecha(), QDate(2026, 3, 20));
    EXPECT_EQ(Datos(9), alVeinteDeMarzo);
}

// En el modo de sólo reportes (etapa 16) el estado de los lotes se recalcula en memoria: el
// archivo no cambia y el reporte sale igual.
TEST_F(ReportesAlmacen, EnSoloLecturaElEstadoDeLosLotesNoSeEscribe)
{
    EscribirBase(bd(), "UPDATE TblLotes SET LotAct = 0");
    AbrirPrincipal();
    EtapaActual = 16;
    mdi->AplicarPerfilMenu();
    Abrir("AlmRepInv");
    Nuevo();
    EXPECT_EQ(Rep()->Filas(), 5);
    EXPECT_TRUE(ConexionActual().SoloLectura());
    EXPECT_FALSE(servicios.Textos().contains(QStringLiteral("ACError")));
    auto archivo = BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
    EXPECT_EQ(archivo->Valor("SELECT count(*) FROM TblLotes WHERE LotAct = 1").toInt(), 0);
}

// La jeringa queda en 0 el 01/04/2026. "Sin Cantidad (0)" deja fuera los lotes en 0 a la fecha
// del inventario (no los que hoy están en 0); "Valorizado" ensancha los costos y suma; cada una
// actúa una vez y dura hasta el próximo "&Nuevo".
TEST_F(ReportesAlmacen, LasOpcionesDelInventarioActuanUnaVezYDuranHastaElNuevo)
{
    Negativo({.id = 2, .tipo = 41, .fecha = {2026, 4, 1}, .lineas = {{3, 3, 2}}});
    Abrir("AlmRepInv");
    Nuevo();
    ASSERT_EQ(Rep()->Filas(), 5);
    ElegirColumna("Sin Cantidad (0)");
    EXPECT_EQ(Col()->currentText(), "Suministro");
    EXPECT_EQ(Datos(1), QStringList({"M-001", "M-002", "N-001"}));
    // A una fecha en que la jeringa tenía 2, vuelve aunque hoy esté vacía.
    ElegirColumna("Fecha de Inventario");
    Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2026, 3, 20));
    Clic("CmdBuscar");
    EXPECT_EQ(Datos(1), QStringList({"M-001", "M-002", "I-001"}));

    // La lista vuelve a la columna que tenía al tomar el foco.
    Col()->setFocus();
    ProcesarEventos();
    ElegirColumna("Valorizado");
    EXPECT_EQ(Col()->currentText(), "Fecha de Inventario");
    EXPECT_GT(Rep()->AnchoColumna(9), 0);
    EXPECT_GT(Rep()->AnchoColumna(10), 0);
    EXPECT_EQ(Datos(1), QStringList({"M-001", "M-002", "I-001", ""}));
    EXPECT_EQ(Rep()->Texto(4, 10), "2,299.25");
    EXPECT_EQ(Rep()->ColorFondoCelda(4, 10), 0xC07000u);
    // Otra vez: nada cambia.
    ElegirColumna("Valorizado");
    EXPECT_EQ(Rep()->Filas(), 5);
    // Una búsqueda conserva las dos opciones.
    ElegirColumna("Código");
    Teclear("TxtBus", "M");
    EXPECT_EQ(Datos(1), QStringList({"M-001", "M-002", ""}));
    EXPECT_EQ(Rep()->Texto(3, 10), "299.25");
    EXPECT_GT(Rep()->AnchoColumna(10), 0);

    Clic("CmdCancelar");
    Nuevo();
    EXPECT_EQ(Rep()->Filas(), 5);
    EXPECT_EQ(Rep()->AnchoColumna(10), 0);
}

// --- Impresión -------------------------------------------------------------------------------

namespace {

// Una celda de la plantilla que está debajo de sus dos filas de datos baja con los datos.
QString CeldaImpresa(const QString& celda, int filaInicial, int filas)
{
    const QRegularExpressionMatch partes = QRegularExpression("^([A-Z]+)(\\d+)$").match(celda);
    int fila = partes.captured(2).toInt();
    if (fila >= filaInicial + 2) fila += filas >= 2 ? filas - 2 : (filas == 1 ? -1 : 0);
    return partes.captured(1) + QString::number(fila);
}

}  // namespace

// Cada clave con su variante imprime su plantilla desde su primera fila, con la cabecera de
// su clave, los totales y quien imprime debajo de los datos, y su protección.
TEST_F(ReportesAlmacen, CadaClaveYVarianteImprimeSuPlantillaConSuCabecera)
{
    NombreFuenteS = QStringLiteral("SUS");
    struct Caso {
        const char* codigo;
        const char* eleccion;  // la fuente o la vista de "&Nuevo"; "-" sin menú
        const char* subtitulo;
        int fila;
        int columna;  // una columna de texto: la misma en la hoja y en la grilla
        const char* usuario;
        bool protegida;
        QStringList celdas;   // "celda=texto" en la plantilla
        int corrimiento = 0;  // las copias de la grilla empiezan en su columna 1
    };
    const Caso casos[] = {
        {"AlmRepIni", "-", "Inventario Físico Inicial", 9, 0, "C15", true, {"K11=2,120.00", "I3="}},
        {"AlmRepGmoEnt", "SUS", "Gestión de Movimientos > Entradas", 10, 0, "C15", false, {"K7=SUS", "K3="}},
        {"AlmRepGmoPos", "TODAS", "Gestión de Movimientos > Ajustes Positivos", 10, 0, "C15", false, {"K7=TODAS"}},
        {"AlmRepGmoNeg", "SUS", "Gestión de Movimientos > Ajustes Negativos", 10, 0, "C15", false, {"K7=SUS"}},
        {"AlmRepGmoDis", "SUS", "Gestión de Movimientos > Distribuciones", 10, 0, "C15", false, {"K7=SUS"}},
        {"AlmRepGcoEnt", "SUS", "Gestión de Costos > Entradas", 10, 1, "D15", false, {"L7=SUS"}},
        {"AlmRepGcoPos", "SUS", "Gestión de Costos > Ajustes Positivos", 10, 1, "D15", false, {"L7=SUS"}},
        {"AlmRepGcoNeg", "SUS", "Gestión de Costos > Ajustes Negativos", 10, 1, "D15", false, {"L7=SUS"}},
        {"AlmRepGcoDis", "SUS", "Gestión de Costos > Distribuciones", 10, 1, "D15", false, {"L7=SUS"}},
        {"AlmRepPmoEnt",
         "SUS",
         "Periodo de Movimientos > Entradas",
         10,
         2,
         "D16",
         false,
         {"G7=SUS", "J7=02/01/2026 - 08/04/2026", "K12=24.00"}},
        {"AlmRepPmoPos", "SUS", "Periodo de Movimientos > Ajustes Positivos", 10, 2, "D16", false, {"K12=2,126.75"}},
        {"AlmRepPmoNeg", "SUS", "Periodo de Movimientos > Ajustes Negativos", 10, 2, "D16", false, {"K12=3.00"}},
        {"AlmRepPmoDis", "SUS", "Periodo de Movimientos > Distribuciones", 10, 2, "D16", false, {"K12=1.50"}},
        {"AlmRepSdo", "-", "Saldos", 10, 1, "C13", false, {"E7=TODAS", "E3="}},
        {"AlmRepLot", "-", "Lotes", 9, 2, "C12", false, {"M3="}},
        {"AlmRepCos", "Costo Lote", "Costos > Costo Lote", 10, 1, "C13", false, {"E3="}},
        {"AlmRepCos", "Costo Promedio", "Costos > Costo Promedio", 10, 1, "C13", false, {}},
        {"AlmRepCos", "Costo Valorizado", "Costos > Costo Valorizado", 10, 1, "C13", false, {}},
        {"AlmRepInv", "-", "Inventario Físico", 10, 0, "B15", true, {"E7=10/05/2026", "H3="}},
        {"AlmRepVid", "-", "Vida Útil", 10, 1, "B15", false, {"G7=13/12/2026", "J3="}, 1},
        {"AlmRepDis", "-", "Disponibilidad", 10, 1, "B15", false, {"E7=13/12/2026"}, 1},
        {"AlmRepPro", "Lista de Proveedores", "Lista de Proveedores", 10, 1, "B13", false, {"E7="}},
        {"AlmRepPro", "Proveedor/Suministros (Ent.)", "Proveedor/Suministros (Ent.)", 10, 1, "B13", false, {}},
        {"AlmRepPro", "Proveedor/Suministros (Pos.)", "Proveedor/Suministros (Pos.)", 10, 1, "B13", false, {}},
        {"AlmRepRec", "Lista de Receptores", "Lista de Receptores", 10, 1, "B13", false, {}},
        {"AlmRepRec", "Receptor/Suministros (Neg.)", "Receptor/Suministros (Neg.)", 10, 1, "B13", false, {}},
        {"AlmRepRep", "Lista de Representantes", "Lista de Representantes", 10, 1, "B13", false, {}},
        {"AlmRepRep", "Representante/Suministros (Ent.)", "Representante/Suministros (Ent.)", 10, 1, "B13", false, {}},
        {"AlmRepRep", "Representante/Suministros (Pos.)", "Representante/Suministros (Pos.)", 10, 1, "B13", false, {}},
        {"AlmRepRep", "Representante/Suministros (Neg.)", "Representante/Suministros (Neg.)", 10, 1, "B13", false, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.codigo) + " " + caso.eleccion);
        Abrir(caso.codigo);
        Nuevo(QString::fromUtf8(caso.eleccion));
        // Los datos de la hoja son las filas de la sentencia: sin la fila de totales.
        const bool totales = Rep()->ColorFondoCelda(Rep()->Filas() - 1, 1) == 0xC07000u;
        const int filas = Rep()->Filas() - 1 - (totales ? 1 : 0);
        const int antes = LibrosExportados();
        Clic("CmdImprimir");
        ASSERT_EQ(LibrosExportados(), antes + 1);
        const LectorXlsx libro = UltimoLibro();
        // El subtítulo va en la primera columna a la vista (la A puede ser un id oculto).
        const QString subtitulo = libro.Texto("A3") + libro.Texto("B3");
        EXPECT_TRUE(subtitulo.endsWith(QString::fromUtf8(caso.subtitulo))) << subtitulo.toStdString();
        const QString primera = QStringLiteral("%1%2").arg(QChar('A' + caso.columna - caso.corrimiento)).arg(caso.fila);
        EXPECT_EQ(libro.Texto(primera), Rep()->Texto(1, caso.columna));
        EXPECT_EQ(libro.Texto(CeldaImpresa(caso.usuario, caso.fila, filas)), NombreDispensador);
        EXPECT_EQ(libro.Protegida(), caso.protegida);
        for (const QString& celda : caso.celdas) {
            const QString nombre = celda.section('=', 0, 0);
            EXPECT_EQ(libro.Texto(CeldaImpresa(nombre, caso.fila, filas)), celda.section('=', 1))
                << nombre.toStdString();
        }
        EXPECT_TRUE(Control<QPushButton>("CmdImprimir")->hasFocus());
        EXPECT_TRUE(ventana->isEnabled());
        Clic("CmdCancelar");
        Clic("CmdCancelar");
    }
}

// El inventario valorizado imprime su otra plantilla desde la fila 9 con el total; los saldos
// reemplazados por una fuente copian la grilla con su nombre; la clasificación y el programa
// son los de la carga, no los que la barra muestre al imprimir.
TEST_F(ReportesAlmacen, LasVariantesDeLaImpresionDicenLoQueCargoLaGrilla)
{
    NombreFuenteP = QStringLiteral("SUMI");
    Abrir("AlmRepInv");
    Nuevo();
    ElegirColumna("Valorizado");
    Clic("CmdImprimir");
    LectorXlsx libro = UltimoLibro();
    EXPECT_TRUE(libro.Texto("A3").endsWith("(Valorizado)"));
    EXPECT_EQ(libro.Texto("A9"), "M-001");
    EXPECT_EQ(libro.Texto("K13"), "2,302.25");
    EXPECT_EQ(libro.Texto("I6"), "10/05/2026");
    EXPECT_EQ(libro.Texto("B17"), NombreDispensador);
    EXPECT_TRUE(libro.Protegida());
    Clic("CmdCancelar");
    Clic("CmdCancelar");

    // Los saldos de la fuente 1: la grilla reemplazada, con "SUS" en E7.
    Abrir("AlmRepSdo");
    Nuevo();
    ElegirColumna("F. / Reposición");
    ElegirLista("SUS");
    const QString saldo = Rep()->Texto(1, 5);
    Clic("CmdImprimir");
    libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("E7"), "SUS");
    EXPECT_EQ(libro.Texto("F10"), saldo);
    // Otra columna elegida sin cargar: sigue siendo la grilla de la fuente.
    ElegirColumna("Código");
    Clic("CmdImprimir");
    EXPECT_EQ(UltimoLibro().Texto("E7"), "SUS");
    Clic("CmdCancelar");
    Clic("CmdCancelar");

    // Una clasificación elegida sin buscar no se imprime; buscada, sí.
    ClasificarAmoxicilina();
    Abrir("AlmRepGmoEnt");
    Nuevo("TODAS");
    ElegirColumna("Clasificaciones (Sum)");
    Bus()->setCurrentIndex(Bus()->findText("ANTIBIOTICOS"));
    Clic("CmdImprimir");
    EXPECT_EQ(UltimoLibro().Texto("K3"), "");
    ElegirLista("ANTIBIOTICOS");
    Clic("CmdImprimir");
    EXPECT_EQ(UltimoLibro().Texto("K3"), "ANTIBIOTICOS");
    // El programa de la fuente 2 entre paréntesis.
    Clic("CmdCancelar");
    Nuevo("SUMI");
    ElegirColumna("Programa de Salud");
    ElegirLista("ITS");
    Clic("CmdImprimir");
    libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("K7"), "SUMI (ITS)");
    EXPECT_EQ(libro.Texto("K3"), "");
}

// Sin inventario inicial no hay qué imprimir: el aviso y ningún libro.
TEST_F(ReportesAlmacen, SinInventarioInicialLaImpresionAvisaYNoEscribeNada)
{
    EscribirBase(bd(), "DELETE FROM TblMovimiento WHERE MvsId = 20");
    Abrir("AlmRepIni");
    Nuevo();
    const int antes = LibrosExportados();
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_EQ(LibrosExportados(), antes);
    EXPECT_EQ(ColorFondo(Control<QPushButton>("CmdImprimir")), kColorAmarillo);
}

// --- Bajada a los documentos -------------------------------------------------------------

TEST_F(ReportesAlmacen, ElDobleClicEnUnSaldoAbreSusLotesYEnUnaCantidadDelLoteSuDocumento)
{
    const auto dobleClic = [this](int fila, int columna) {
        Rep()->FijarFila(fila);
        emit Rep()->cellDoubleClicked(fila, columna);
        ProcesarEventos();
    };
    Abrir("AlmRepSdo");
    Nuevo();
    QStringList visto;
    {
        AlMostrarse<FrmOtrLisDoc> lista([&](FrmOtrLisDoc* ventana) {
            visto << ventana->findChild<QLineEdit*>("TxtCod")->text();
            auto* grilla = ventana->findChild<Grilla*>("VfxLis");
            for (int f = 1; f < grilla->Filas(); ++f)
                for (int c = 0; c < grilla->Columnas(); ++c) visto << grilla->Texto(f, c);
        });
        dobleClic(1, 3);
        EXPECT_TRUE(lista.Atendido());
    }
    EXPECT_EQ(ListaDocumentos, "ListaLotesFechasSaldo");
    EXPECT_EQ(DescripcionSuministroLista, "AMOXICILINA, CAPSULA, 500 mg");
    EXPECT_EQ(visto.value(0), "M-001");
    EXPECT_TRUE(visto.contains("L-200")) << visto.join(',').toStdString();
    EXPECT_TRUE(visto.contains("57")) << visto.join(',').toStdString();
    // El saldo negativo del suministro 4 y la fila de títulos no abren nada.
    ListaDocumentos.clear();
    dobleClic(4, 1);
    dobleClic(0, 1);
    EXPECT_EQ(ListaDocumentos, "");
    Clic("CmdCancelar");
    Clic("CmdCancelar");

    // Los lotes: la distribución en su columna la abre; las entradas de esa fila (id 0), nada.
    Abrir("AlmRepLot");
    Nuevo();
    int fila = 1;
    while (fila < Rep()->Filas() && Rep()->Texto(fila, 18).toInt() == 0) ++fila;
    ASSERT_LT(fila, Rep()->Filas());
    QString titulo;
    {
        AlMostrarse<FrmOtrMov> documento([&](FrmOtrMov* ventana) { titulo = ventana->windowTitle(); });
        dobleClic(fila, 13);
        EXPECT_FALSE(documento.Atendido());
        dobleClic(fila, 14);
        EXPECT_TRUE(documento.Atendido());
    }
    EXPECT_FALSE(titulo.isEmpty());
    EXPECT_EQ(IdSeleccionado, 7);
    Clic("CmdCancelar");
    Clic("CmdCancelar");

    // Las entradas de un proveedor abren su lista; la lista de proveedores, nada.
    Abrir("AlmRepPro");
    Nuevo("Proveedor/Suministros (Ent.)");
    {
        AlMostrarse<FrmOtrLisDoc> lista([](FrmOtrLisDoc*) {});
        dobleClic(1, 2);
        EXPECT_TRUE(lista.Atendido());
    }
    EXPECT_EQ(ListaDocumentos, "ListaProveedorEntradas");
    EXPECT_EQ(IdSeleccionado, Rep()->Texto(1, 6).toInt());
    Clic("CmdCancelar");
    ListaDocumentos.clear();
    Nuevo("Lista de Proveedores");
    dobleClic(1, 1);
    EXPECT_EQ(ListaDocumentos, "");
}

// Los lotes de vida útil del paracetamol (consumo 10 al mes) y de la jeringa (sin consumo),
// con hoy 13/12/2026; los lotes del libro de siempre quedan inactivos.
TEST_F(ReportesAlmacen, LaVidaUtilColoreaLaPerdidaEnLosBordesDeSusBandas)
{
    EscribirBase(bd(), "UPDATE TblLotes SET LotAct = 0");
    EscribirBase(bd(), "INSERT INTO TblCPTC (CPTCId, SelId, CPTCCS1, CPTCCS2, CPTCCS3) VALUES (1, 1, 10, 10, 10)");
    const struct {
        int lote;
        int suministro;
        const char* numero;
        const char* vencimiento;
        int saldo;
    } lotes[] = {
        {10, 1, "V-HOY", "2026-12-13", 40},   {11, 1, "V-0", "2026-12-20", 100},    {12, 1, "V-1", "2027-01-15", 20},
        {13, 1, "V-4", "2027-04-30", 50},     {14, 1, "V-5", "2027-05-31", 50},     {15, 1, "V-C", "2027-08-31", 0},
        {16, 1, "V-167", "2040-11-30", 3341}, {17, 1, "V-215", "2044-11-30", 2688}, {18, 3, "V-J", "2027-06-30", 7},
    };
    for (const auto& lote : lotes) {
        EscribirBase(bd(),
                     "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotGen, LotNac, LotAct) "
                     "VALUES (?, ?, ?, '1.00', 1, 0, 1)",
                     {lote.lote, lote.numero, lote.vencimiento});
        // La entrada de cada lote y, el lote en cero, su salida; una entrada de mañana no cuenta.
        for (const auto& [fecha, entrada, salida] :
             {std::tuple{"2026-06-01", lote.saldo == 0 ? 10 : lote.saldo, lote.saldo == 0 ? 10 : 0},
              std::tuple{"2026-12-14", 1000, 0}})
            FilaLibro(fecha, lote.suministro, lote.lote, entrada, salida);
    }
    // Un lote con sólo una entrada de mañana no está.
    EscribirBase(bd(),
                 "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotGen, LotNac, LotAct) "
                 "VALUES (19, 'V-FUT', '2027-02-28', '1.00', 1, 0, 1)");
    FilaLibro("2026-12-14", 1, 19, 5);
    Abrir("AlmRepVid");
    Nuevo();
    EXPECT_EQ(Columnas(),
              QStringList({"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial", "Nº de Lote",
                           "Fecha de Vencimiento", "Costo Unitario", "Clasificaciones (Sum)"}));
    EXPECT_EQ(Col()->currentText(), QStringLiteral("Suministro"));
    const QString paracetamol = QStringLiteral("1|M-002|PARACETAMOL|TABLETA|500 mg|");
    const QStringList filas{paracetamol + "V-0|20/12/2026|100|10|10.0|0|",
                            paracetamol + "V-1|15/01/2027|20|10|2.0|1|50.00%",
                            paracetamol + "V-4|30/04/2027|50|10|5.0|4|20.00%",
                            paracetamol + "V-5|31/05/2027|50|10|5.0|5|",
                            paracetamol + "V-C|31/08/2027|0|10|0.0|8|",
                            paracetamol + "V-167|30/11/2040|3341|10|334.1|167|50.01%",
                            paracetamol + "V-215|30/11/2044|2688|10|268.8|215|20.01%",
                            "3|I-001|JERINGA|DESCARTABLE|5 ml|V-J|30/06/2027|7|0||6|"};
    EXPECT_EQ(Datos(), filas);
    const quint32 colores[] = {0, kColorNaranja, kColorAmarilloClaro, 0, 0, kColorRojo, kColorNaranja, 0};
    for (int fila = 1; fila <= 8; ++fila) EXPECT_EQ(Rep()->ColorFondoCelda(fila, 11), colores[fila - 1]) << fila;

    // El vencimiento por día, mes y año; el costo exacto.
    ElegirColumna(QStringLiteral("Fecha de Vencimiento"));
    Control<QLineEdit>("TxtBu1")->setText(QStringLiteral("30"));
    Control<QLineEdit>("TxtBu2")->setText(QStringLiteral("11"));
    Teclear("TxtBu3", "2040");
    EXPECT_EQ(Datos(), QStringList({filas[5]}));
    EXPECT_EQ(Rep()->ColorFondoCelda(1, 1), kColorRojo);
    ElegirColumna(QStringLiteral("Costo Unitario"));
    Teclear("TxtBus", "1.0");
    EXPECT_TRUE(Datos().isEmpty());
}

// Saldos de todo el libro: 117 el paracetamol, 57 la amoxicilina, 2 la jeringa y -6 el zinc,
// contra los consumos 10, 40, 0 y 10 con los niveles 1.5 y 4.5.
TEST_F(ReportesAlmacen, LaDisponibilidadDiceElEstadoDeCadaSaldoFrenteASuBanda)
{
    const QString minimo = NivelMinimo;
    const QString maximo = NivelMaximo;
    NivelMinimo = QStringLiteral("1.5");
    NivelMaximo = QStringLiteral("4.5");
    EscribirBase(bd(),
                 "INSERT INTO TblCPTC (CPTCId, SelId, CPTCCS1, CPTCCS2, CPTCCS3) "
                 "VALUES (1, 1, 10, 10, 10), (2, 2, 40, 40, 40), (3, 4, 10, 0, 10)");
    Abrir("AlmRepDis");
    Nuevo();
    EXPECT_EQ(Columnas(), QStringList({"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial", "Saldo",
                                       "Clasificaciones (Sum)"}));
    EXPECT_EQ(Datos(), QStringList({"2|M-001|AMOXICILINA|CAPSULA|500 mg|57|40|60|180|-5.00%",
                                    "1|M-002|PARACETAMOL|TABLETA|500 mg|117|10|15|45|260.00%",
                                    "3|I-001|JERINGA|DESCARTABLE|5 ml|2|0|0|0|Sin Consumo",
                                    "4|N-001|ZINC|JARABE|20 mg|-6|10|15|45|Sin Saldo"}));
    const quint32 colores[] = {kColorNaranja, kColorAmarilloClaro, kColorRojo, kColorRojo};
    for (int fila = 1; fila <= 4; ++fila) EXPECT_EQ(Rep()->ColorFondoCelda(fila, 9), colores[fila - 1]) << fila;
    // El saldo exacto, y como comienzo con la búsqueda automática.
    ElegirColumna(QStringLiteral("Saldo"));
    Teclear("TxtBus", "11");
    EXPECT_TRUE(Datos().isEmpty());
    {
        const QSignalBlocker bloqueo(Control<QCheckBox>("ChkBus"));
        Control<QCheckBox>("ChkBus")->setChecked(true);
    }
    Control<QLineEdit>("TxtBus")->setText(QStringLiteral("11"));
    Clic("CmdBuscar");
    EXPECT_EQ(Datos(2), QStringList({"1|M-002"}));
    EXPECT_EQ(Rep()->ColorFondoCelda(1, 1), kColorAmarilloClaro);
    NivelMinimo = minimo;
    NivelMaximo = maximo;
}

// El consumo promedio es un número entero: la impresión lo muestra como la grilla, "10" y "0",
// no "10.00" ni "0.00". Y cada cifra que la grilla alinea a la derecha (el consumo, los meses
// de existencia, la vida útil) se imprime a la derecha; lo demás, no.
TEST_F(ReportesAlmacen, LaVidaUtilYLaDisponibilidadImprimenSusCifrasComoLaGrilla)
{
    EscribirBase(bd(), "INSERT INTO TblCPTC (CPTCId, SelId, CPTCCS1, CPTCCS2, CPTCCS3) VALUES (1, 1, 10, 10, 10)");
    const struct {
        const char* codigo;
        int columna;  // la del consumo en la grilla
        QChar hoja;   // y en la hoja
    } casos[] = {{"AlmRepDis", 6, 'F'}, {"AlmRepVid", 8, 'H'}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        Abrir(caso.codigo);
        Nuevo();
        ASSERT_GT(Rep()->Filas(), 2);
        Clic("CmdImprimir");
        const LectorXlsx libro = UltimoLibro();
        QStringList consumos;
        for (int fila = 1; fila < Rep()->Filas(); ++fila) {
            const QString celda = QStringLiteral("%1%2").arg(caso.hoja).arg(9 + fila);
            consumos << Rep()->Texto(fila, caso.columna);
            EXPECT_EQ(libro.Texto(celda), consumos.last()) << celda.toStdString();
            // Un número entero con miles, sin decimales.
            const QString formato = libro.Formato(celda).numero;
            EXPECT_TRUE(formato.startsWith("#,##0") && !formato.contains('.')) << formato.toStdString();
            // La columna 0 de la grilla (SelId) no se imprime: la 1 es la A.
            for (int columna = 1; columna < Rep()->Columnas(); ++columna) {
                const QString texto = Rep()->Texto(fila, columna);
                if (texto.isEmpty()) continue;
                const QString impresa = QStringLiteral("%1%2").arg(QChar(u'A' + columna - 1)).arg(9 + fila);
                const QString horizontal = libro.Formato(impresa).horizontal;
                const bool aLaDerecha = horizontal == "right" || (horizontal.isEmpty() && libro.Numero(impresa));
                EXPECT_EQ(aLaDerecha, NumeroMostrado(texto).has_value())
                    << impresa.toStdString() << " " << texto.toStdString();
            }
        }
        EXPECT_TRUE(consumos.contains("10") && consumos.contains("0")) << consumos.join(' ').toStdString();
        Clic("CmdCancelar");
        Clic("CmdCancelar");
    }
}

// Un contacto inactivo no está; el de datos incompletos va rosado y el de estado vacío no.
TEST_F(ReportesAlmacen, LasListasDeContactosMarcanLosIncompletosYBuscanPorComienzo)
{
    EscribirBase(bd(),
                 "INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProSts, ProAct, ProTip) VALUES "
                 "(3, 'ANDES', 'AV. 6 DE AGOSTO', 0, 1, 1), (4, 'BOLIVIA S.A.', NULL, NULL, 1, 1), "
                 "(5, 'CERRADA', '0', 1, 0, 1)");
    Abrir("AlmRepPro");
    Nuevo(QStringLiteral("Lista de Proveedores"));
    EXPECT_EQ(Columnas(), QStringList({"Nombre", "Dirección", "Teléfono", "Teléfono Fax", "Correo Electrónico"}));
    EXPECT_EQ(Col()->currentText(), QStringLiteral("Nombre"));
    EXPECT_EQ(Datos(),
              QStringList({"3|ANDES|AV. 6 DE AGOSTO||||0", "4|BOLIVIA S.A.|||||1", "1|DROGUERÍA ÑANDÚ|0|0|0|0|1",
                           "2|INTI 50%_A|0|0|0|0|1", "0|Sin Proveedor|0|0|0|0|1"}));
    EXPECT_EQ(Rep()->AnchoColumna(6), 0);
    EXPECT_EQ(Rep()->ColorFondoCelda(1, 1), kColorRosado);
    for (int fila = 2; fila <= 5; ++fila) EXPECT_EQ(Rep()->ColorFondoCelda(fila, 1), 0u) << fila;
    Teclear("TxtBus", "DRO");
    EXPECT_EQ(Datos(2), QStringList({"1|DROGUERÍA ÑANDÚ"}));
    Teclear("TxtBus", "ÑANDÚ");
    EXPECT_TRUE(Datos().isEmpty());
    Clic("CmdCancelar");

    // Los representantes: el número de documento con la sigla del departamento; al que le
    // falta departamento, profesión y cargo también se lo lista, con esas celdas vacías.
    EscribirBase(bd(), "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'BIOQUÍMICO')");
    EscribirBase(bd(), "INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'REGENTE')");
    EscribirBase(bd(),
                 "UPDATE TblRepresentantes SET RepIde = '4567', DepCod = '2', PrfId = 1, CarId = 1, "
                 "RepCel = '7000', RepCor = 'j@x.bo' WHERE RepId = 1");
    EscribirBase(bd(),
                 "UPDATE TblRepresentantes SET RepIde = '89', DepCod = '9', PrfId = 7, CarId = 7, RepSts = 0 "
                 "WHERE RepId = 2");
    EscribirBase(
        bd(), "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepSts, RepAct) VALUES (0, 'NADIE', 'X', 1, 1)");
    Clic("CmdCancelar");
    Abrir("AlmRepRep");
    Nuevo(QStringLiteral("Lista de Representantes"));
    EXPECT_EQ(Col()->currentText(), QStringLiteral("Representante"));
    EXPECT_EQ(Datos(),
              QStringList({"1|JUAN|PÉREZ GÓMEZ|4567 LPZ|BIOQUÍMICO|REGENTE|7000|j@x.bo|1", "2|MARÍA|QUISPE|89|||||0"}));
    EXPECT_EQ(Rep()->ColorFondoCelda(2, 7), kColorRosado);
    ElegirColumna(QStringLiteral("Documento de Identidad"));
    Teclear("TxtBus", "45");
    EXPECT_EQ(Datos(2), QStringList({"1|JUAN"}));
    // El menú de la grilla da los dos colores de las listas.
    QStringList colores;
    AlAbrirMenu({}, [&](QMenu* menu) { colores = TitulosVisibles(menu->findChild<QMenu*>("MnuGriVis")); });
    emit Rep()->customContextMenuRequested(QPoint(5, 5));
    ProcesarEventos();
    EXPECT_EQ(colores, QStringList({"Blanco: (Datos Completos)", "Rosado: (Datos Incompletos)"}));
}

// Las cantidades por contacto suman todo el libro de la clase de documento: por contacto,
// clase, nombre, forma y concentración; proveedores y receptores con su clave oculta, los
// representantes de igual nombre juntos.
TEST_F(ReportesAlmacen, LasCantidadesPorContactoSumanCadaSuministroDeSusDocumentos)
{
    Entrada({.id = 4, .numero = "FAC-4", .parte = 2, .fecha = {2026, 6, 1}, .lineas = {{4, 4, 1}, {3, 3, 7}}});
    EscribirBase(bd(),
                 "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) "
                 "VALUES (3, 'JUAN', 'PÉREZ', 'GÓMEZ', 1, 0)");
    Negativo({.id = 2, .tipo = 41, .representante = 3, .fecha = {2026, 6, 2}, .lineas = {{1, 1, 3}}});
    Negativo({.id = 3, .tipo = 41, .representante = 2, .fecha = {2026, 6, 3}, .lineas = {{2, 2, 1}}});
    const QString amoxicilina = QStringLiteral("M-001|AMOXICILINA|CAPSULA|500 mg|");
    const QString paracetamol = QStringLiteral("M-002|PARACETAMOL|TABLETA|500 mg|");
    const struct {
        const char* codigo;
        const char* menu;
        QStringList columnas;
        QStringList filas;
    } reportes[] = {
        {"AlmRepPro",
         "Proveedor/Suministros (Ent.)",
         {"Proveedor", "Código", "Suministro", "Forma Farmacéutica/Present.", "Concentración/Unidad de M.", "Cantidad",
          "ProId"},
         {"DROGUERÍA ÑANDÚ|" + amoxicilina + "4|1", "DROGUERÍA ÑANDÚ|" + paracetamol + "114|1",
          "INTI 50%_A|I-001|JERINGA|DESCARTABLE|5 ml|7|2", "INTI 50%_A|N-001|ZINC|JARABE|20 mg|1|2"}},
        {"AlmRepPro",
         "Proveedor/Suministros (Pos.)",
         {},
         {"DROGUERÍA ÑANDÚ|" + amoxicilina + "53|1", "DROGUERÍA ÑANDÚ|" + paracetamol + "5|1",
          "DROGUERÍA ÑANDÚ|I-001|JERINGA|DESCARTABLE|5 ml|2|1"}},
        {"AlmRepRec",
         "Receptor/Suministros (Neg.)",
         {"Receptor", "Código", "Suministro", "Forma Farmacéutica/Present.", "Concentración/Unidad de M.", "Cantidad",
          "RecId"},
         {"HOSPITAL DEL SUR|" + amoxicilina + "1|1", "HOSPITAL DEL SUR|" + paracetamol + "5|1"}},
        {"AlmRepRep",
         "Representante/Suministros (Neg.)",
         {"Representante", "Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "Cantidad"},
         {"JUAN PÉREZ GÓMEZ|" + paracetamol + "5", "MARÍA QUISPE|" + amoxicilina + "1"}},
        {"AlmRepRep",
         "Representante/Suministros (Ent.)",
         {},
         {"JUAN PÉREZ GÓMEZ|" + amoxicilina + "4", "JUAN PÉREZ GÓMEZ|" + paracetamol + "114",
          "JUAN PÉREZ GÓMEZ|I-001|JERINGA|DESCARTABLE|5 ml|7", "JUAN PÉREZ GÓMEZ|N-001|ZINC|JARABE|20 mg|1"}},
    };
    for (const auto& reporte : reportes) {
        Abrir(reporte.codigo);
        Nuevo(QString::fromUtf8(reporte.menu));
        EXPECT_EQ(Datos(), reporte.filas) << reporte.menu;
        if (!reporte.columnas.isEmpty()) {
            QStringList titulos;
            for (int columna = 0; columna < Rep()->Columnas(); ++columna) titulos << Rep()->Texto(0, columna).trimmed();
            EXPECT_EQ(titulos, reporte.columnas) << reporte.menu;
            EXPECT_EQ(Columnas().first(), reporte.columnas.first()) << reporte.menu;
        }
        if (Rep()->Columnas() == 7) {
            EXPECT_EQ(Rep()->AnchoColumna(6), 0) << reporte.menu;
        }
        Clic("CmdCancelar");
        Clic("CmdCancelar");
    }

    // La búsqueda por el proveedor y por los suministros esenciales.
    Abrir("AlmRepPro");
    Nuevo(QStringLiteral("Proveedor/Suministros (Ent.)"));
    Teclear("TxtBus", "INT");
    EXPECT_EQ(Datos(4), QStringList({"INTI 50%_A|I-001|JERINGA|DESCARTABLE", "INTI 50%_A|N-001|ZINC|JARABE"}));
    ElegirColumna(QStringLiteral("Suministro Esencial"));
    Clic("CmdBuscar");
    EXPECT_EQ(Datos(2).size(), 3);
    Clic("CmdCancelar");
    // El menú cerrado sin elegir deja la ventana vacía y "&Nuevo" amarillo.
    Nuevo(QString());
    EXPECT_EQ(ColorFondo(Control<QPushButton>("CmdNuevo")), kColorAmarillo);
    EXPECT_FALSE(Col()->isEnabled());
}

// "Saldo Cero" del menú de estado abre los saldos.
TEST_F(ReportesAlmacen, SaldoCeroDelMenuDeEstadoAbreLosSaldos)
{
    // El zinc queda en cero: -6 del libro de siempre más esta entrada.
    FilaLibro("2026-06-01", 4, 4, 6);
    const int alertas = OpcionesConfiguracion[1];
    OpcionesConfiguracion[1] = 1;
    AbrirPrincipal();
    AlAbrirMenu({QStringLiteral("Alertas"), QStringLiteral("Saldo Cero (1)")});
    MostrarMenuDerecho(mdi.get(), QPoint(50, 50));
    ProcesarEventos();
    OpcionesConfiguracion[1] = alertas;
    ventana = mdi->findChild<FrmAlmRe1*>();
    ASSERT_NE(ventana.data(), nullptr);
    EXPECT_EQ(VentanaActual, QStringLiteral("AlmRepSdo"));
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Almacenamiento > Reportes > Saldos"));
}
