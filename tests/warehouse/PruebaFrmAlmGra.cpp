#include "ApoyoAnalisisExistencias.h"

#include "platform/widgets/Grilla.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/GraficasAlmacen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {

// La gestión 2026 del almacén. Suministros activos: 1 (clase 1), 2 (clase 4, sólo una
// distribución), 3 (clase 2, sin movimientos), 4 (clase 3, sólo un ajuste negativo de 2025),
// 6 (clase 6, sin movimientos) y 7 (clase 0, con una entrada); el 5 (clase 5) está quitado.
// Lotes: 1 genérico y no nacional, 2 no genérico y nacional, 3 sin marca de genérico y
// nacional.
class GraficasAlmacenVentana : public AnalisisExistencias {
protected:
    GraficasAlmacenVentana()
    {
        EscribirBase(bd(), "UPDATE TblAdministrativos SET AdmRed = 'Red Norte', AdmMun = 'El Alto'");
        for (const auto& [selId, clase, activo] :
             {std::tuple{1, 1, 1}, {2, 4, 1}, {3, 2, 1}, {4, 3, 1}, {5, 5, 0}, {6, 6, 1}, {7, 0, 1}})
            Suministro(selId, clase, QStringLiteral("S-%1").arg(selId), activo);
        for (int lote = 1; lote <= 3; ++lote) Lote(lote, QStringLiteral("L-%1").arg(lote), {2028, 1, 31});
        EscribirBase(bd(), "UPDATE TblLotes SET LotGen = 0, LotNac = 1 WHERE LotId = 2");
        EscribirBase(bd(), "UPDATE TblLotes SET LotGen = NULL, LotNac = 1 WHERE LotId = 3");
        // Cuentan en los lotes: las entradas y los ajustes positivos de 2026, también el último
        // instante del año.
        Movimiento(20, 1, 1, 0, 5, 1, {2026, 1, 2});
        Movimiento(10, 1, 1, 0, 10, 1, {2026, 3, 5});
        Movimiento(10, 1, 1, 0, 10, 1, {2026, 3, 20});
        Movimiento(10, 7, 1, 0, 3, 2, {2026, 5, 10});
        Movimiento(10, 7, 1, 0, 3, 3, {2026, 5, 11});
        Movimiento(10, 1, 1, 0, 1, 1, {2026, 12, 31});
        EscribirBase(bd(), "UPDATE TblMovimiento SET MovFch = '2026-12-31 23:59:59' WHERE MovFch = '2026-12-31'");
        // No cuentan en los lotes: otro año, una distribución, un ajuste negativo, un suministro quitado.
        Movimiento(10, 1, 1, 0, 99, 1, {2025, 12, 1});
        Movimiento(30, 2, 1, 0, 4, 1, {2026, 4, 8});
        Movimiento(44, 4, 1, 0, 1, 2, {2025, 6, 1});
        Movimiento(44, 5, 1, 0, 1, 2, {2026, 6, 1});
        // Informes mensuales del almacén: enero y febrero de 2026, diciembre de 2025.
        Informe(1, 2, 1);
        for (int selId : {1, 2, 3}) LineaInforme(1, selId, 0, 0, 0);
        Informe(2, 2, 2);
        for (int selId : {1, 2, 7}) LineaInforme(2, selId, 0, 0, 0);
        Informe(3, 1, 12);
        for (int selId : {3, 4}) LineaInforme(3, selId, 0, 0, 0);

        QDir(carpeta.path()).mkpath("Graficas");
        for (const QString& plantilla :
             QDir(QStringLiteral(QUMA_RECURSOS "/Graficas")).entryList({"AlmGra*.zok"}, QDir::Files))
            QFile::copy(QStringLiteral(QUMA_RECURSOS "/Graficas/") + plantilla, Ruta("Graficas/" + plantilla));
        AbrirMenu("MnuAlmGra");
    }

    Grilla* Tabla() const { return Control<Grilla>("VfxGra"); }

    void Nuevo(const QString& grafica)
    {
        AlAbrirMenuOpcion(grafica);
        Clic("CmdNuevo");
    }

    void Imprimir(const QString& forma)
    {
        AlAbrirMenuOpcion(forma);
        Clic("CmdImprimir");
    }

    // Una fila de una gráfica mensual: el rótulo, la columna 1 y los meses con filas.
    static QString FilaMensual(const QString& rotulo, const QString& segunda, const std::map<int, int>& meses)
    {
        QStringList celdas{rotulo, segunda};
        for (int mes = 1; mes <= 12; ++mes)
            celdas << (meses.contains(mes) ? QString::number(meses.at(mes)) : QString());
        return celdas.join('|');
    }
};

TEST_F(GraficasAlmacenVentana, UsoDeSuministrosCuentaLosQueTuvieronMovimientos)
{
    EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Gráficas");
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    QStringList opciones;
    AlAbrirMenuOpcion("Uso de Suministros", [&opciones](QMenu* menu) { opciones = TitulosVisibles(menu); });
    Clic("CmdNuevo");
    EXPECT_EQ(opciones, QStringList({"Uso de Suministros", "Tendencia de Uso de Suministros", "Lotes Genéricos",
                                     "Lotes Nacionales"}));
    EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Gráficas > Uso de Suministros");
    // El total cuenta también el activo de clase 0; los usados sólo las clases 1 a 6. El 2
    // (sólo distribuido) y el 4 (sólo un ajuste negativo de otro año) se usaron.
    EXPECT_EQ(Filas(Tabla()),
              QStringList({"1|Suministros|6|3|3", "1|Medicamentos|2|2|0", "1|Insumos|1|0|1", "1|Reactivos|2|1|1"}));
    EXPECT_EQ(Tabla()->Texto(0, 4), " Seleccionados NO Utilizados");
    EXPECT_EQ(Tabla()->AnchoColumna(0), 0);
    EXPECT_TRUE(Tabla()->isEnabled());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());

    // "&Cancelar" vacía la grilla y conserva el título; en el estado inicial cierra.
    Clic("CmdCancelar");
    EXPECT_EQ(Tabla()->Filas(), 0);
    EXPECT_FALSE(Tabla()->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Gráficas > Uso de Suministros");
    QPointer<QWidget> abierta(ventana);
    Clic("CmdCancelar");
    EXPECT_TRUE(abierta.isNull());
    EXPECT_EQ(VentanaActual, "Mdi");
}

struct CasoGraficaMensual {
    const char* opcion;
    const char* titulo;
    QStringList filas;
};

TEST_F(GraficasAlmacenVentana, LasGraficasMensualesCuentanPorMesSoloLaGestion)
{
    const CasoGraficaMensual casos[] = {
        // Por clase, sin el informe de 2025; la clase 0 queda con su número y sin sigla.
        {"Tendencia de Uso de Suministros",
         "Suministros",
         {FilaMensual("0", "", {{2, 1}}), FilaMensual("Medicamentos Esenciales", "MedEse", {{1, 1}, {2, 1}}),
          FilaMensual("Insumos Esenciales", "InsEse", {{1, 1}}),
          FilaMensual("Medicamentos NO Esenciales", "MedNoe", {{1, 1}, {2, 1}})}},
        // "SI" primero; el lote sin marca da otro "NO", que no cuenta filas.
        {"Lotes Genéricos",
         "Genérico",
         {FilaMensual("SI", "4", {{1, 1}, {3, 2}, {12, 1}}), FilaMensual("NO", "1", {{5, 1}}),
          FilaMensual("NO", "0", {{5, 0}})}},
        {"Lotes Nacionales",
         "Nacional",
         {FilaMensual("SI", "2", {{5, 2}}), FilaMensual("NO", "4", {{1, 1}, {3, 2}, {12, 1}})}},
    };
    for (const CasoGraficaMensual& caso : casos) {
        SCOPED_TRACE(caso.opcion);
        Nuevo(caso.opcion);
        EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Almacenamiento > Gráficas > ") + caso.opcion);
        ASSERT_EQ(Tabla()->Columnas(), 14);
        EXPECT_EQ(Tabla()->Texto(0, 0).trimmed(), QString::fromUtf8(caso.titulo));
        EXPECT_EQ(Tabla()->Texto(0, 2).trimmed(), "Ene");
        EXPECT_EQ(Tabla()->Texto(0, 13).trimmed(), "Dic");
        EXPECT_EQ(Filas(Tabla()), caso.filas);
        Clic("CmdCancelar");
    }
    // La sigla de la tendencia va oculta; el total de los lotes a la vista.
    Nuevo("Tendencia de Uso de Suministros");
    EXPECT_EQ(Tabla()->AnchoColumna(1), 0);
    Clic("CmdCancelar");
    Nuevo("Lotes Nacionales");
    EXPECT_GT(Tabla()->AnchoColumna(1), 0);
}

TEST_F(GraficasAlmacenVentana, SinInformesDelAnioSoloTitulosYNoImprime)
{
    EscribirBase(bd(), "DELETE FROM TblIMMAs WHERE GesId = 2");
    Nuevo("Tendencia de Uso de Suministros");
    EXPECT_EQ(Tabla()->Filas(), 1);
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_TRUE(servicios.ArchivosAbiertos().isEmpty());
    EXPECT_FALSE(QDir(Ruta("Exportados")).exists() && !QDir(Ruta("Exportados")).isEmpty());
}

TEST_F(GraficasAlmacenVentana, SinElegirVuelveAlTituloYConservaElEstado)
{
    Nuevo("Lotes Genéricos");
    Clic("CmdCancelar");
    Nuevo("");
    EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Gráficas");
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), Boton("CmdNuevo"));
}

// El menú de la grilla cuenta filas y columnas; Enter con la fila gris pasa a "&Imprimir".
TEST_F(GraficasAlmacenVentana, LaGrillaDaSuMenuYConEnterPasaAImprimir)
{
    Nuevo("Lotes Nacionales");
    QStringList titulos;
    AlAbrirMenuOpcion("", [&titulos](QMenu* menu) { titulos = TitulosVisibles(menu); });
    emit Tabla()->customContextMenuRequested(QPoint(5, 5));
    QApplication::setActiveWindow(mdi.get());
    ProcesarAnalisis();
    ASSERT_GE(titulos.size(), 2);
    EXPECT_EQ(titulos.mid(0, 2), QStringList({"Número de Filas: 2", "Número de Columnas: 13"}));

    Tabla()->setFocus();
    ProcesarAnalisis();
    EXPECT_EQ(Tabla()->Fila(), 1);
    QTest::keyClick(Tabla(), Qt::Key_Return);
    EXPECT_TRUE(Boton("CmdImprimir")->hasFocus());
}

struct CasoImpresionGrafica {
    const char* grafica;
    const char* forma;
    const char* archivo;
    int series;  // las de la gráfica; 0 los datos, sin gráfica y sin proteger
    std::vector<std::pair<const char*, const char*>> celdas;
};

// Cada gráfica en sus dos formas: los datos con la institución y sin proteger, la gráfica
// con su serie en una hoja protegida.
TEST_F(GraficasAlmacenVentana, CadaGraficaSeImprimeComoDatosYComoGrafica)
{
    const CasoImpresionGrafica casos[] = {
        {"Uso de Suministros",
         "Datos",
         "AlmGraUsoDat_",
         0,
         {{"D5", "Red Norte"}, {"B6", "El Alto"}, {"A10", "Suministros"}, {"B10", "6"}, {"C11", "2"}, {"D13", "1"}}},
        {"Uso de Suministros",
         "Gráfica",
         "AlmGraUsoGra_",
         3,
         {{"A6", "Suministros"}, {"D6", "6"}, {"E6", "3"}, {"F9", "1"}, {"B6", ""}}},
        {"Tendencia de Uso de Suministros",
         "Datos",
         "AlmGraTusDat_",
         0,
         {{"I5", "Red Norte"},
          {"A10", "0"},
          {"A11", "Medicamentos Esenciales"},
          {"B11", "1"},
          {"C11", "1"},
          {"D12", ""}}},
        {"Tendencia de Uso de Suministros",
         "Gráfica",
         "AlmGraTusGra_",
         4,
         {{"A3", "MedEse"}, {"B3", "1"}, {"A5", "MedNoe"}, {"C5", "1"}}},
        {"Lotes Genéricos",
         "Datos",
         "AlmGraGenDat_",
         0,
         {{"I5", "Red Norte"}, {"A10", "SI"}, {"B10", "4"}, {"E10", "2"}, {"N10", "1"}, {"A11", "NO"}, {"G11", "1"}}},
        {"Lotes Genéricos", "Gráfica", "AlmGraGenGra_", 2, {{"A2", "SI"}, {"B2", "4"}, {"C2", "1"}, {"E2", "2"}}},
        {"Lotes Nacionales", "Datos", "AlmGraNacDat_", 0, {{"A10", "SI"}, {"G10", "2"}, {"A11", "NO"}}},
        {"Lotes Nacionales", "Gráfica", "AlmGraNacGra_", 2, {{"A2", "SI"}, {"G2", "2"}, {"A3", "NO"}, {"B3", "4"}}},
    };
    for (const CasoImpresionGrafica& caso : casos) {
        SCOPED_TRACE(std::string(caso.grafica) + " " + caso.forma);
        Nuevo(caso.grafica);
        const qsizetype antes = servicios.ArchivosAbiertos().size();
        Imprimir(caso.forma);
        ASSERT_EQ(servicios.ArchivosAbiertos().size(), antes + 1) << servicios.UltimoTexto().toStdString();
        EXPECT_TRUE(QFileInfo(servicios.ArchivosAbiertos().last()).fileName().startsWith(caso.archivo));
        const LectorXlsx libro = UltimoLibro();
        EXPECT_EQ(libro.Protegida(), caso.series > 0);
        // La tendencia tiene cuatro clases para seis series: las dos sin fila no se dibujan.
        EXPECT_EQ(libro.Graficas().size(), caso.series > 0 ? 1 : 0);
        if (!libro.Graficas().isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(libro.Archivo(libro.Graficas().first())).count("<c:ser>"), caso.series);
        }
        for (const auto& [celda, texto] : caso.celdas) EXPECT_EQ(libro.Texto(celda), texto) << celda;
        EXPECT_EQ(ventana->focusWidget(), Boton("CmdImprimir"));
        Clic("CmdCancelar");
    }
    // Cerrado el menú sin elegir, no se imprime nada.
    const qsizetype impresos = servicios.ArchivosAbiertos().size();
    Nuevo("Lotes Genéricos");
    Imprimir("");
    EXPECT_EQ(servicios.ArchivosAbiertos().size(), impresos);
}

// La gráfica impresa no muestra los meses sin ningún dato: sus columnas quedan ocultas y la
// gráfica no dibuja lo oculto. Los datos impresos muestran todas sus columnas.
TEST_F(GraficasAlmacenVentana, LaGraficaImpresaOcultaLosMesesSinDatos)
{
    const struct {
        const char* grafica;
        const char* forma;
        QString ocultas;  // de las columnas A a N de la hoja
    } casos[] = {
        {"Lotes Genéricos", "Gráfica", "DFHIJKLM"},
        {"Lotes Nacionales", "Gráfica", "DFHIJKLM"},
        {"Tendencia de Uso de Suministros", "Gráfica", "DEFGHIJKLM"},
        // B y C van ocultas en la plantilla: separan el rótulo de los números.
        {"Uso de Suministros", "Gráfica", "BC"},
        {"Lotes Genéricos", "Datos", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.grafica) + " " + caso.forma);
        Nuevo(caso.grafica);
        const qsizetype antes = servicios.ArchivosAbiertos().size();
        Imprimir(caso.forma);
        ASSERT_EQ(servicios.ArchivosAbiertos().size(), antes + 1) << servicios.UltimoTexto().toStdString();
        const LectorXlsx libro = UltimoLibro();
        for (char columna = 'A'; columna <= 'N'; ++columna)
            EXPECT_EQ(libro.ColumnaOculta(QString(QChar(columna))), caso.ocultas.contains(QChar(columna))) << columna;
        EXPECT_TRUE(libro.ColumnasSinPisarse());
        for (const QString& grafica : libro.Graficas())
            EXPECT_TRUE(libro.Archivo(grafica).contains("<c:plotVisOnly val=\"1\"/>"));
        Clic("CmdCancelar");
    }
}

struct CasoRotuloAlmGra {
    const char* grafica;
    const char* cargado;
    const char* rotulo;
    const char* sigla;
};

// Sólo la marca 1 es "SI"; una clase fuera de 1 a 6 queda con su número y sin sigla.
TEST(RotularFilasGrafica, CadaGraficaRotulaSusFilas)
{
    const CasoRotuloAlmGra casos[] = {
        {"Tres", "1", "SI", "7"},
        {"Tres", "0", "NO", "7"},
        {"Cuatro", "2", "NO", "7"},
        {"Cuatro", "", "NO", "7"},
        {"Dos", "3", "Reactivos Esenciales", "ReaEse"},
        {"Dos", "6", "Reactivos NO Esenciales", "ReaNoe"},
        {"Dos", "7", "7", "7"},
        {"Uno", "1", "1", "7"},
    };
    for (const CasoRotuloAlmGra& caso : casos) {
        std::vector<QStringList> filas{{QString::fromLatin1(caso.cargado), QStringLiteral("7"), QStringLiteral("9")}};
        RotularFilasGrafica(QLatin1String(caso.grafica), filas);
        EXPECT_EQ(filas[0], QStringList({QString::fromUtf8(caso.rotulo), QString::fromLatin1(caso.sigla), "9"}))
            << caso.grafica << " " << caso.cargado;
    }
}

}  // namespace
