/*
 * Checks the two lists of saved documents, programmes and quotation requests, with the same tests
 * run once for each. The parameter supplies the tables, key and date column, and the fixture uses
 * it to choose how to save a document and which list window to open. Both kinds of report are
 * replaced by one receiver that records what a list hands over. Tests save documents first and
 * open the list afterwards, queueing replies before a deletion. A separate test compares the
 * figures computed by the report's query with those of the calculation function.
 */
#include "ApoyoReportesProgramacion.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "programming/Programaciones.h"
#include "programming/ReportesProgramacion.h"
#include "programming/widgets/FrmOtrLisAdq.h"
#include "programming/widgets/FrmOtrLisPgs.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ReceptorCotizacion.h"
#include "shared/ReceptorProgramacion.h"
#include "shared/Receptores.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Los reportes de la prueba: guardan lo que la lista les entrega.
class ReportesListaPrueba : public ReceptorProgramacion, public ReceptorCotizacion {
public:
    void CargarProgramaciones(int numero, const QString& fuente, const QString& programa, const QString& punto,
                              const QString& periodo, const QString& programados, const QString& clasificacion,
                              const QString& fecha) override
    {
        // The date comes last here but before the type in the other method, so the expected
        // strings of the two lists differ in order as well as in content.
        recibido =
            QStringList{QString::number(numero), fuente, programa, punto, periodo, programados, clasificacion, fecha}
                .join('|');
    }
    void CargarCotizaciones(int numero, const QString& fuente, const QString& programa, const QString& punto,
                            const QString& fecha, const QString& tipo, const QString& lista, const QString& solicitados,
                            const QString& clasificacion) override
    {
        recibido = QStringList{QString::number(numero),
                               fuente,
                               programa,
                               punto,
                               fecha,
                               tipo,
                               lista,
                               solicitados,
                               clasificacion}
                       .join('|');
    }
    // Both methods write to the same text, so it holds the latest delivery, whichever list made
    // it.
    QString recibido;
};

// Las dos listas por igual: la clase, su tabla de cabeceras y de líneas y cómo se abre.
struct CasoListaGuardados {
    ClaseGuardado clase;
    const char* cabeceras;
    const char* lineas;
    // The same column identifies the document in the header table and in the line table, which
    // lets one count query serve both.
    const char* clave;
    // Also the number of columns the grid's menu reports; the column just before it holds the
    // classification.
    int columnaFecha;
};

// Turns the parameter into actions, so the tests do not need to know which list they run on except
// where texts or rules differ.
class ListaGuardados : public ReportesGuardadosPrueba, public ::testing::WithParamInterface<CasoListaGuardados> {
protected:
    ~ListaGuardados() override { lista.reset(); }

    bool EsProgramacion() const { return GetParam().clase == ClaseGuardado::Programacion; }
    void Guardar(const Guardado& g)
    {
        if (EsProgramacion()) Programacion(g);
        else Cotizacion(g);
    }
    // El documento i del día (i % 28) + 1 del mes (i % 12) + 1 de 2018 o 2019.
    static QDate FechaDe(int i) { return QDate(2018 + i % 2, i % 12 + 1, i % 28 + 1); }
    // Numbers rise but dates do not: document 60 falls in January 2018 and 59 in December 2019. An
    // order by date would therefore be noticed where the newest numbers are expected first.
    void GuardarVarios(int cantidad)
    {
        for (int i = 1; i <= cantidad; ++i) Guardar({.id = i, .fecha = FechaDe(i), .lineas = {{10, 5, 0, "1"}}});
    }
    // Opens the list without the main window. Calling it again replaces the previous list and
    // destroys it.
    void AbrirLista()
    {
        if (EsProgramacion()) lista = std::make_unique<FrmOtrLisPgs>();
        else lista = std::make_unique<FrmOtrLisAdq>();
        lista->show();
        QApplication::setActiveWindow(lista.get());
        ProcesarEventos();
    }
    template <class T = QLineEdit>
    T* En(const char* nombre) const
    {
        T* control = lista->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    Grilla* Lista() const { return En<Grilla>("VfxLis"); }
    QStringList Numeros() const { return Filas(Lista(), 1); }
    // Three texts go to the day, month and year boxes, and a single one to the general box. Return
    // in the last box starts the search, so the boxes must be filled before it.
    void BuscarEn(const QString& columna, const QStringList& textos)
    {
        auto* combo = En<QComboBox>("CboCol");
        combo->setCurrentIndex(combo->findText(columna));
        const QList<const char*> cajas =
            textos.size() == 3 ? QList<const char*>{"TxtBu1", "TxtBu2", "TxtBu3"} : QList<const char*>{"TxtBus"};
        for (int i = 0; i < cajas.size(); ++i) {
            En(cajas[i])->setFocus();
            En(cajas[i])->clear();
            Teclear(En(cajas[i]), textos[i]);
        }
        QTest::keyClick(En(cajas.last()), Qt::Key_Return);
        ProcesarEventos();
    }
    // Rows count from 1, since row 0 is the heading.
    void TomarFila(int fila)
    {
        Lista()->setFocus();
        Lista()->FijarFila(fila);
        ProcesarEventos();
    }
    // Takes the replies in the order of the questions. The final check fails if fewer questions
    // appeared than expected, and an empty list is for cases where a warning should replace them.
    void Suprimir(std::initializer_list<bool> respuestas)
    {
        servicios.Limpiar();
        servicios.Responder(respuestas);
        QTest::keyClick(Lista(), Qt::Key_Delete);
        ProcesarEventos();
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    }
    int Contar(const char* tabla, int id) const
    {
        // Table and column names cannot be bound as SQL values, so they are placed in the text;
        // the number is bound.
        return bd()
            .Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                       .arg(QLatin1String(tabla), QLatin1String(GetParam().clave))
                       .toStdString(),
                   {id})
            .toInt();
    }
    QString Nombre() const { return EsProgramacion() ? "programación" : "solicitud de cotización"; }

    // Declared before the two registrations that point to it: members are destroyed in reverse
    // order, so it outlives them.
    ReportesListaPrueba reporte;
    InscripcionReceptor<ReceptorProgramacion> programaciones{{"ProRepCon"}, &reporte};
    InscripcionReceptor<ReceptorCotizacion> cotizaciones{{"AdqRepCot"}, &reporte};
    std::unique_ptr<QDialog> lista;
};

TEST_P(ListaGuardados, LasCincuentaMasNuevasYSusBusquedas)
{
    // More than 50, so that the limit of the list has something to cut.
    GuardarVarios(60);
    // Document 62 has the higher number but is expected nowhere: a source that does not exist
    // keeps it out, while source 0 is listed as "TODAS".
    Guardar({.id = 61, .fuente = 0, .fecha = {2019, 3, 5}});  // "TODAS"
    Guardar({.id = 62, .fuente = 9, .fecha = {2019, 3, 5}});  // una fuente que ya no existe
    AbrirLista();
    EXPECT_EQ(En<QComboBox>("CboCol")->currentText(), "F. / Reposición");
    EXPECT_TRUE(En("TxtBus")->isVisible());
    EXPECT_FALSE(En("TxtBu1")->isVisible());
    // Cada búsqueda (una tras otra) deja sólo sus 50 más nuevas.
    const auto esperados = [](const std::function<bool(int)>& cumple) {
        // Builds the expected numbers from the newest down and stops at 50, the same limit the
        // list applies to each search.
        QStringList numeros;
        for (int i = 60; i >= 1 && numeros.size() < 50; --i)
            if (cumple(i)) numeros << QString::number(i);
        return numeros;
    };
    // Document 61 takes one of the 50 places, leaving 49 for numbers 60 to 12.
    EXPECT_EQ(Numeros(), QStringList{"61"} + esperados([](int) { return true; }).mid(0, 49));
    // The number is matched from its beginning: 19 to 10 and 1 qualify, 61 does not.
    BuscarEn("Nº", {"1"});
    EXPECT_EQ(Numeros(), esperados([](int i) { return QString::number(i).startsWith('1'); }));
    // An empty box filters nothing. Day 5 falls on documents 4, 32 and 60, which are even and so
    // from 2018; for 2019 just document 61 remains.
    BuscarEn("Fecha", {"5", "", "2019"});
    EXPECT_EQ(Numeros(), QStringList{"61"} + esperados([](int i) {
                             return FechaDe(i).year() == 2019 && QString::number(FechaDe(i).day()).startsWith('5');
                         }));
    // Also matched from the beginning, so "1" finds January, October, November and December.
    BuscarEn("Fecha", {"", "1", ""});
    EXPECT_EQ(Numeros(), esperados([](int i) { return QString::number(FechaDe(i).month()).startsWith('1'); }));
    servicios.Limpiar();
    // The month is compared without a leading zero: "03" finds nothing even though document 61 is
    // from March.
    BuscarEn("Fecha", {"", "03", ""});
    EXPECT_EQ(Numeros(), QStringList());
    EXPECT_EQ(servicios.Textos().value(0),
              "No hay " + QString(EsProgramacion() ? "programaciones" : "cotizaciones") + " con esa búsqueda.");
    // Sin fila la búsqueda no cambia el estado; "&Aceptar" avisa.
    EXPECT_TRUE(Lista()->isEnabled());
    // Three lower case letters are enough to find "TODAS".
    BuscarEn("F. / Reposición", {"tod"});
    EXPECT_EQ(Numeros(), QStringList{"61"});
    servicios.Limpiar();
    QTest::mouseClick(En<QPushButton>("CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.Textos(), QStringList{"Seleccionar el registro de la lista."});
    // La fila "TODAS" con su programa vacío va al reporte.
    TomarFila(1);
    QTest::keyClick(Lista(), Qt::Key_Return);
    ProcesarEventos();
    // For a request, the saved period text arrives as its type and the programmed count as its
    // requested count, because the fixture reuses those fields.
    EXPECT_EQ(reporte.recibido, EsProgramacion()
                                    ? "61|TODAS||C.S. Punto 1|enero - diciembre, 2024|3/3|0|05/03/2019"
                                    : "61|TODAS||C.S. Punto 1|05/03/2019|enero - diciembre, 2024|Lista (CPT)|3/3|0");
    // Y se elimina como cualquier otra.
    AbrirLista();
    BuscarEn("F. / Reposición", {"tod"});
    TomarFila(1);
    Suprimir({true, true});
    EXPECT_EQ(Contar(GetParam().cabeceras, 61), 0);
    // The neighbouring document must survive, which shows that the deletion is limited to the
    // chosen number.
    EXPECT_EQ(Contar(GetParam().cabeceras, 60), 1);
}

TEST_P(ListaGuardados, SuprEliminaTrasDosPreguntasYLaUltimaDejaSoloCancelar)
{
    GuardarVarios(2);
    AbrirLista();
    // The newest document comes first, so row 1 is number 2.
    TomarFila(1);
    const QString pregunta = "¿Desea eliminar la " + Nombre() + " Nº 2?";
    Suprimir({false});
    EXPECT_EQ(servicios.Textos(), QStringList{pregunta});
    Suprimir({true, false});
    EXPECT_EQ(servicios.Textos(),
              QStringList({pregunta, "¿Esta totalmente seguro que desea eliminar la " + Nombre() + " Nº 2?"}));
    EXPECT_EQ(Lista()->ColorSeleccion(), kColorGrisClaro);
    // One header and one line are still there: refusing either question deletes nothing.
    EXPECT_EQ(Contar(GetParam().cabeceras, 2) + Contar(GetParam().lineas, 2), 2);

    Suprimir({true, true});
    EXPECT_EQ(servicios.Textos().last(), "La " + Nombre() + " se eliminó correctamente.");
    EXPECT_EQ(Contar(GetParam().cabeceras, 2) + Contar(GetParam().lineas, 2), 0);
    EXPECT_EQ(Contar(GetParam().cabeceras, 1), 1);
    EXPECT_EQ(Numeros(), QStringList{"1"});
    // The focus returns to the grid after the list is refreshed, so another deletion can follow
    // from the keyboard.
    EXPECT_TRUE(Lista()->hasFocus());

    TomarFila(1);
    Suprimir({true, true});
    EXPECT_EQ(Numeros(), QStringList());
    // With no document left there is nothing to search or accept, so these controls are disabled
    // and the focus goes to the cancel button.
    for (const char* nombre : {"CboCol", "VfxLis", "CmdAceptar", "ChkBus"})
        EXPECT_FALSE(lista->findChild<QWidget*>(nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(En<QPushButton>("CmdCancelar")->hasFocus());
    EXPECT_EQ(ColorFondo(En<QPushButton>("CmdCancelar")), kColorAmarillo);
}

TEST_P(ListaGuardados, SinGuardarNoSeEliminaEnSoloLecturaNiConUnFallo)
{
    GuardarVarios(1);
    AbrirLista();
    // The first case turns on the closed period flag at stage 15, and the second relies on stage
    // 16 alone, so each condition is tested separately.
    const struct {
        bool cerrada;
        int etapa;
        QString aviso;
    } modos[] = {{true, 15, "No se puede eliminar la " + Nombre() + " en modo GESTIONES CERRADAS."},
                 {false, 16, "No se puede eliminar la " + Nombre() + " en modo REPORTES."}};
    for (const auto& modo : modos) {
        GestionCerradaAbierta = modo.cerrada;
        EtapaActual = modo.etapa;
        TomarFila(1);
        // No replies are queued because the warning must come instead of the questions.
        Suprimir({});
        EXPECT_EQ(servicios.Textos(), QStringList{modo.aviso});
        EXPECT_EQ(Lista()->ColorSeleccion(), kColorGrisClaro);
    }
    // Both globals go back to values that allow deletion; otherwise the failure below would never
    // be reached.
    GestionCerradaAbierta = false;
    EtapaActual = 15;
    // Las líneas y la cabecera van juntas: si la cabecera no se borra, las líneas quedan.
    bd().Ejecutar(QStringLiteral("CREATE TEMP TRIGGER FallaBorrado BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'x'); "
                                 "END")
                      .arg(QLatin1String(GetParam().cabeceras))
                      .toStdString());
    TomarFila(1);
    // Both questions are answered yes so that the deletion really starts and the trigger aborts it
    // at the header.
    Suprimir({true, true});
    EXPECT_EQ(servicios.Textos().last(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    // The line is still there, so the two deletions are undone together and the list keeps showing
    // the document.
    EXPECT_EQ(Contar(GetParam().lineas, 1), 1);
    EXPECT_EQ(Numeros(), QStringList{"1"});
    bd().Ejecutar("DROP TRIGGER temp.FallaBorrado");
}

TEST_P(ListaGuardados, VaciaAvisaAntesYSoloDejaCancelar)
{
    AbrirLista();
    // The warning comes from opening the list, before anything is pressed, and the window still
    // opens with its cancel button usable.
    EXPECT_EQ(servicios.Textos(),
              QStringList{"No hay " + QString(EsProgramacion() ? "programaciones" : "cotizaciones") + " registradas."});
    EXPECT_EQ(lista->windowTitle(), EsProgramacion() ? "Lista de Reportes (Consumo Histórico)"
                                                     : "Lista de Reportes (Solicitud de Cotización)");
    EXPECT_FALSE(En<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_TRUE(En<QPushButton>("CmdCancelar")->isEnabled());
}

TEST_P(ListaGuardados, UnTextoNuloSaleVacioYLaAyudaEsTextoPlano)
{
    Guardar({.punto = "<b>SAN ROQUE</b>"});
    // Los textos de las solicitudes son obligatorios; los de las programaciones, no.
    if (EsProgramacion()) EscribirBase(bd(), "UPDATE TblProgramaciones SET PgsCla = NULL");
    AbrirLista();
    // The column before the date is the classification: a null reads as an empty text in
    // programmes, while requests keep their default "0".
    EXPECT_EQ(Lista()->Texto(1, GetParam().columnaFecha - 1), EsProgramacion() ? "" : "0");
    // The signal is emitted directly, as if the mouse were over row 1 and column 3, which holds
    // the information point.
    emit Lista()->mouseMoved(1, 3);
    // Qt would render a tooltip that looks like HTML, so the angle brackets have to arrive escaped
    // for the saved text to be shown literally.
    EXPECT_EQ(Lista()->toolTip(), "<p>&lt;b&gt;SAN ROQUE&lt;/b&gt;</p>");
}

TEST_P(ListaGuardados, ElMenuDeLaGrillaCuentaFilasYColumnasYOfreceExportar)
{
    GuardarVarios(12);
    AbrirLista();
    QStringList titulos;
    // The hook has to be set before the signal that opens the menu; it reads the titles while the
    // menu is on screen.
    AlAbrirMenuOpcion("", [&titulos](QMenu* menu) { titulos = TitulosVisibles(menu); });
    emit Lista()->customContextMenuRequested(QPoint(5, 5));
    // The count of 12 leaves out the heading row.
    EXPECT_EQ(titulos.mid(0, 2), QStringList({"Número de Filas: 12",
                                              QStringLiteral("Número de Columnas: %1").arg(GetParam().columnaFecha)}));
    EXPECT_TRUE(titulos.contains("Exportar Grilla a Excel (F5)"));
    EXPECT_EQ(MenusSinAbrir(), 0);
}

// Adding a case here runs the whole set of tests on another list, but the fixture would treat any
// class other than Programacion as a request.
INSTANTIATE_TEST_SUITE_P(Listas, ListaGuardados,
                         ::testing::Values(CasoListaGuardados{ClaseGuardado::Programacion, "TblProgramaciones",
                                                              "TblProgramacion", "PgsId", 7},
                                           CasoListaGuardados{ClaseGuardado::Cotizacion, "TblCotizaciones",
                                                              "TblCotizacion", "CotId", 8}));

// Lo programado que leen el reporte y su impresión es lo que calculó la ventana que guardó.
class LineasProgramacion : public ReportesGuardadosPrueba {};

TEST_F(LineasProgramacion, LoProgramadoYSuCostoSonLosDeLaVentana)
{
    // The cases include a total of 0 and an increment of 0, along with costs of different lengths,
    // where two ways of calculating are most likely to part.
    const struct {
        qint64 total;
        int incremento;
        const char* costo;
    } casos[] = {{3, 50, "1.25"}, {5, 10, "2"},    {101, 50, "1.25"}, {120, 15, "2.50"},    {10, 25, "0.33"},
                 {6, 25, "3"},    {0, 15, "9.99"}, {7, 0, "1.1"},     {999999, 33, "0.07"}, {15, 30, "2.05"}};
    int id = 0;
    for (const auto& caso : casos)
        Programacion({.id = ++id, .lineas = {{10, caso.total, caso.incremento, caso.costo}}});
    // Numbering starts again so that each case is read back from the document saved for it.
    id = 0;
    for (const auto& caso : casos) {
        const SentenciaLista sentencia = SentenciaLineasProgramacion(++id, {});
        Consulta fila(bd(), sentencia.sql.toStdString(), sentencia.valores);
        ASSERT_TRUE(fila.Siguiente());
        // The expected values come from the shared function and not from constants, so the test
        // fails if either the query or the function changes its rounding alone.
        const Programado esperado = CalcularProgramado(caso.total, caso.incremento, caso.costo);
        // The query is read by position: a column added before 20 or 21 would shift the quantity
        // and the cost.
        EXPECT_EQ(fila.Valor(20).toLongLong(), esperado.cantidad) << caso.total << " " << caso.incremento;
        EXPECT_EQ(fila.Valor(21).toString(), esperado.costo) << caso.total << " " << caso.costo;
    }
}

}  // namespace
