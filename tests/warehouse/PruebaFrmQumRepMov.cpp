/*
 * Drives the supply movement report window through its own buttons and lists, over reports seeded
 * by the fixture. The fixture opens the form from its menu and presses CmdNuevo; Generar then
 * picks source, point and measure and fills the grid, and Resumen boils the grid down to strings
 * that can be compared. The tests go on to hidden columns, merged cells, the printed workbook and
 * the messages given when a choice or the data is missing.
 */
#include "ApoyoAnalisisExistencias.h"

#include "platform/widgets/Grilla.h"
#include "shell/FrmMdi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>

namespace {

// Los IMM de 2026 de dos puntos activos y de uno inactivo, uno de 2025 que no cuenta y un
// punto activo sin informes.
class MovimientoSuministrosVentana : public AnalisisExistencias {
protected:
    MovimientoSuministrosVentana()
    {
        Suministro(21, 1, "S-1");
        Suministro(22, 1, "S-2");
        Punto(7, "P07", "CS", "NORTE");
        Punto(8, "P08", "PS", "SUR");
        Punto(9, "P09", "HO", "CERRADO", 0);
        Punto(10, "P10", "PS", "VACIO");
        //          SMS  SMP  SMV RMS RMP RMV CMS CMP CMV APS APP APV ANS ANP ANV
        Imm(1, 7, 2026, 1, {{21, {10, 100, 0, 5, 0, 0, 3, 0, 0, 1, 0, 0, 2, 0, 0}}});
        // March is reported with zero so that it can be told from February, which point 7 did not
        // report: the grid shows "0" for one and an empty cell for the other.
        Imm(2, 7, 2026, 3, {{21, Consumo(0)}});
        Imm(3, 8, 2026, 1, {{21, Consumo(4)}, {22, Consumo(6)}});
        Imm(4, 9, 2026, 2, {{22, Consumo(1)}});
        // If the year were not filtered, January of point 7 would read 3 + 50 = 53.
        Imm(5, 7, 2025, 1, {{21, Consumo(50)}});
        // The summed form prints from Ind and the form by point from Agr, so both have to be in
        // place before CmdImprimir.
        for (const char* plantilla : {"QumRepMovInd.zok", "QumRepMovAgr.zok"}) CopiarPlantilla(plantilla);
        AbrirMenu("MnuQumRepMov");
        Clic("CmdNuevo");
    }

    void Generar(const QString& fuente, const QString& punto, const QString& tipo)
    {
        Elegir("CboFin", fuente);
        Elegir("CboPun", punto);
        Elegir("CboTip", tipo);
        Clic("CmdGenerar");
    }
    Grilla* Movimientos() const { return Control<Grilla>("VfxMov"); }
    // Código, total y enero a marzo de cada fila (la forma por punto, con el código del punto).
    QStringList Resumen() const
    {
        // Twenty columns mean the form by point, with three more on the left, so the rest shift by
        // 3: the summed form reads 0, 4, 5, 6, 7 and the other 0, 3, 7, 8, 9, 10.
        const int d = Movimientos()->Columnas() == 20 ? 3 : 0;
        QList<int> columnas{d, d + 4, d + 5, d + 6, d + 7};
        if (d) columnas.prepend(0);
        return Filas(Movimientos(), columnas);
    }
};

struct CasoMedida {
    const char* fuente;
    const char* punto;
    const char* tipo;
    QStringList filas;
};

TEST_F(MovimientoSuministrosVentana, CadaMedidaSumadaPorPuntoOTodos)
{
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Reportes > Movimiento de Suministros");
    EXPECT_EQ(Combo("CboPun")->itemText(Combo("CboPun")->count() - 1), "AGRUPADOS");
    const CasoMedida casos[] = {
        {"Seguro", "CS NORTE", "Consumo del Mes", {"S-1|3|3||0"}},
        {"Seguro", "TODOS", "Consumo del Mes", {"S-1|7|7||0", "S-2|7|6|1|"}},
        {"Seguro", "CS NORTE", "Saldo Inicio del Mes", {"S-1|10|10||0"}},
        {"TODAS", "CS NORTE", "Saldo Inicio del Mes", {"S-1|110|110||0"}},
        {"Seguro", "CS NORTE", "Recibido en el Mes", {"S-1|5|5||0"}},
        {"Seguro", "CS NORTE", "Ajustes Positivos", {"S-1|1|1||0"}},
        {"Seguro", "CS NORTE", "Ajustes Negativos", {"S-1|2|2||0"}},
        // 10 + 5 - 3 + 1 - 2 en enero; marzo sólo consumió 0.
        {"Seguro", "CS NORTE", "Saldo Final del Mes", {"S-1|11|11||0"}},
        {"TODAS", "CS NORTE", "Saldo Final del Mes", {"S-1|111|111||0"}},
        {"Programa", "PS SUR", "Consumo del Mes", {"S-1|0|0||", "S-2|0|0||"}},
    };
    for (const CasoMedida& caso : casos) {
        SCOPED_TRACE(std::string(caso.fuente) + " " + caso.punto + " " + caso.tipo);
        Generar(caso.fuente, caso.punto, caso.tipo);
        EXPECT_EQ(Movimientos()->Columnas(), 17);
        EXPECT_EQ(Resumen(), caso.filas);
    }
}

TEST_F(MovimientoSuministrosVentana, AgrupadosDaUnaFilaPorPuntoYCombinaElSuministro)
{
    Generar("Seguro", "AGRUPADOS", "Consumo del Mes");
    EXPECT_EQ(Movimientos()->Columnas(), 20);
    QStringList filas = Resumen();
    // Por suministro; el orden de los puntos de un suministro no está dado.
    ASSERT_EQ(filas.size(), 4);
    // The grouping by supply is checked before sorting, since sort() would hide the order in which
    // the grid delivered the rows.
    EXPECT_EQ(QStringList({filas[0], filas[1]}).join(' ').count("S-1"), 2);
    filas.sort();
    EXPECT_EQ(filas, QStringList({"P07|S-1|3|3||0", "P08|S-1|4|4||", "P08|S-2|6|6||", "P09|S-2|1||1|"}));
    EXPECT_EQ(Movimientos()->Texto(1, 2), "Impreso");
    Clic("ChkAgr");
    EXPECT_TRUE(Movimientos()->CombinarCeldas());
    EXPECT_TRUE(Movimientos()->CombinarColumna(4));
    // En la forma sumada no hay nada que combinar.
    Generar("Seguro", "TODOS", "Consumo del Mes");
    EXPECT_FALSE(Movimientos()->CombinarCeldas());
}

TEST_F(MovimientoSuministrosVentana, UnaColumnaOcultaSigueOcultaEnLaFormaGenerada)
{
    Generar("Seguro", "TODOS", "Consumo del Mes");
    Clic("ChkSum");
    EXPECT_EQ(Movimientos()->AnchoColumna(1), 0);
    Generar("Seguro", "CS NORTE", "Consumo del Mes");
    EXPECT_EQ(Movimientos()->AnchoColumna(1), 0);
    // La casilla actúa sobre la forma generada, no sobre el punto elegido después.
    Elegir("CboPun", "AGRUPADOS");
    Clic("ChkFof");
    EXPECT_EQ(Movimientos()->AnchoColumna(2), 0);
    Clic("CmdGenerar");
    // The form by point puts its three columns first, so the hidden 1 and 2 of the summed form are
    // now 4 and 5; column 1 is a different one and has its own width.
    EXPECT_EQ(Movimientos()->AnchoColumna(1), 2000);
    EXPECT_EQ(Movimientos()->AnchoColumna(4), 0);
    EXPECT_EQ(Movimientos()->AnchoColumna(5), 0);
    EXPECT_EQ(Movimientos()->AnchoColumna(6), 1400);
}

TEST_F(MovimientoSuministrosVentana, ImprimeLoGeneradoAunqueLasListasHayanCambiado)
{
    Generar("Seguro", "CS NORTE", "Consumo del Mes");
    Elegir("CboPun", "AGRUPADOS");
    Elegir("CboTip", "Recibido en el Mes");
    Clic("CmdImprimir");
    const QString ruta = servicios.ArchivosAbiertos().value(0);
    EXPECT_TRUE(QFileInfo(ruta).fileName().startsWith("QumRepMovInd_")) << ruta.toStdString();
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("K7"), "Seguro");
    EXPECT_EQ(libro.Texto("C8"), "CS NORTE");
    EXPECT_EQ(libro.Texto("K8"), "Consumo del Mes");
    EXPECT_EQ(libro.Texto("K3"), "");
    EXPECT_EQ(libro.Texto("A11"), "S-1");
    EXPECT_EQ(libro.Texto("E11"), "3");
    EXPECT_FALSE(libro.TieneValor("G11"));  // febrero sin informe
    EXPECT_EQ(libro.Texto("H11"), "0");
    EXPECT_FALSE(libro.Protegida());

    // Generating again takes the lists as they stand now, AGRUPADOS and Recibido en el Mes, so the
    // second book uses the other template.
    Clic("CmdGenerar");
    Clic("CmdImprimir");
    EXPECT_TRUE(QFileInfo(servicios.ArchivosAbiertos().value(1)).fileName().startsWith("QumRepMovAgr_"));
    const LectorXlsx porPunto = UltimoLibro();
    EXPECT_EQ(porPunto.Texto("C8"), "AGRUPADOS");
    EXPECT_EQ(porPunto.Texto("K8"), "Recibido en el Mes");
    // H is the total here, three columns to the right of the E of the first book.
    EXPECT_EQ(porPunto.Texto("H11"), "5");
}

TEST_F(MovimientoSuministrosVentana, FaltaElegirYSinLineasNoImprime)
{
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    // The choices are checked in order, source, point and measure, and a click reports the first
    // one missing.
    Clic("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar la fuente de reposición.");
    Elegir("CboFin", "TODAS");
    Clic("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar el punto de información.");
    Elegir("CboPun", "PS VACIO");
    Clic("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar el tipo de movimiento.");
    // Clears the earlier messages, because Textos is compared below as a whole list with a single
    // entry.
    servicios.Limpiar();
    Elegir("CboTip", "Consumo del Mes");
    Clic("CmdGenerar");
    // Un punto sin IMM en la gestión: el aviso nombra el informe que falta.
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay IMM del punto de información registrados en la gestión 2026."});
    // The one row left is the heading.
    EXPECT_EQ(Movimientos()->Filas(), 1);
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_TRUE(servicios.ArchivosAbiertos().isEmpty());
    // The first cancel leaves the form open and ready for CmdNuevo; the second closes it.
    Clic("CmdCancelar");
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    Clic("CmdCancelar");
    EXPECT_EQ(mdi->findChild<QWidget*>("FrmQumRepMov"), nullptr);
}

}  // namespace
