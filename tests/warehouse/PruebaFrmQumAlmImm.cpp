/*
 * Drives the monthly warehouse report window through its buttons and checks what it shows, asks
 * and writes to the database. VentanaImm seeds a small stock book, opens the window on it and
 * hands the tests its controls; CierreImm goes further and leaves December generated, ready to be
 * accepted. Answers to dialogs are queued in servicios before the click that raises them, and the
 * texts shown are read back from it afterwards. Window factories and the direct-print flag are
 * program-wide, so the test that changes them puts them back.
 */
#include "ApoyoInformeAlmacen.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/Receptores.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shell/Ventanas.h"
#include "support/GrillaALaVista.h"
#include "support/SesionVencida.h"
#include "warehouse/widgets/FrmQumAlmImm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Un visor de informes guardados en lugar del verdadero: anota lo que recibe.
QString visorCargado;
struct Visor : QWidget, ReceptorImm {
    // The call is stored as id|numero|texto in a global, which outlives the widget. Deletion is
    // deferred so that the caller can still finish using the object it has just called.
    void CargarImm(int id, int numero, const QString& texto) override
    {
        visorCargado = QStringLiteral("%1|%2|%3").arg(id).arg(numero).arg(texto);
        deleteLater();
    }
};

// La ventana abierta sobre el libro del caso, manejada como lo hace el usuario.
class VentanaImm : public LibroAlmacen {
protected:
    // January gives M1 receipts of 100 and 20 and an issue of 5, so its month ends at 100 + 20 - 5
    // = 115. The February issue of 10 and the March receipt of 4 for I1 lie outside January and
    // must not show in its figures. The rows take MovId 1 to 5 in this order, and later tests
    // delete by those numbers, so adding or reordering a movement here changes what they remove.
    VentanaImm()
    {
        Suministro(1, 1, "M1");
        Suministro(2, 2, "I1");
        Lote(1, "L-1", QDate(2027, 5, 31));
        Programa(4);
        Movimiento(10, 1, 1, 0, 100, 1, QDate(2026, 1, 5));
        Movimiento(10, 1, 2, 4, 20, 1, QDate(2026, 1, 6));
        Movimiento(30, 1, 2, 4, 5, 1, QDate(2026, 1, 7));
        Movimiento(30, 1, 1, 0, 10, 1, QDate(2026, 2, 3));
        Movimiento(10, 2, 3, 0, 4, 0, QDate(2026, 3, 3));
        servicios.Limpiar();
        ventana = new FrmQumAlmImm;
        ventana->show();
        // hasFocus() is true only inside the active window, so without this the focus checks would
        // fail.
        QApplication::setActiveWindow(ventana);
        mes = Control<QComboBox>("CboMes");
        grilla = Control<Grilla>("VfxImm");
        generar = Control<QPushButton>("CmdGenerar");
        aceptar = Control<QPushButton>("CmdAceptar");
        nuevo = Control<QPushButton>("CmdNuevo");
        cancelar = Control<QPushButton>("CmdCancelar");
    }
    // A QPointer turns null when its window is destroyed, so a window that already went away is
    // not deleted twice.
    ~VentanaImm() override { delete ventana.data(); }

    template <class T>
    T* Control(const char* nombre) const
    {
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    static void Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    void ElegirMes(int numero)
    {
        mes->setFocus();
        mes->setCurrentIndex(numero - 1);
    }
    // Nuevo, el mes y Generar.
    void GenerarMes(int numero)
    {
        Clic(nuevo);
        ElegirMes(numero);
        Clic(generar);
    }
    QStringList Celdas(int fila, std::initializer_list<int> columnas) const
    {
        QStringList celdas;
        for (int c : columnas) celdas << grilla->Texto(fila, c);
        return celdas;
    }
    int Filas(const char* tabla) { return Entero(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)); }

    QPointer<FrmQumAlmImm> ventana;
    QComboBox* mes = nullptr;
    Grilla* grilla = nullptr;
    QPushButton* generar = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* nuevo = nullptr;
    QPushButton* cancelar = nullptr;
};

TEST_F(VentanaImm, EstadosDeLaVentanaDeNuevoAGuardadoYCancelar)
{
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Almacén > Informe Mensual de Movimiento Almacén (IMMA)");
    EXPECT_FALSE(mes->isEnabled());
    EXPECT_EQ(grilla->Columnas(), 0);
    EXPECT_FALSE(Control<QCheckBox>("ChkTot")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>("ChkTot")->isChecked());

    Clic(nuevo);
    EXPECT_EQ(mes->count(), 12);
    EXPECT_EQ(mes->itemText(8), "septiembre");
    EXPECT_EQ(mes->currentIndex(), -1);
    // The 28 columns appear with Nuevo, and the one row is the heading; data rows therefore start
    // at index 1.
    EXPECT_EQ(grilla->Columnas(), 28);
    EXPECT_EQ(grilla->Filas(), 1);
    EXPECT_TRUE(generar->isEnabled());
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_FALSE(nuevo->isEnabled());

    // Aceptar antes de generar, y Cancelar que vuelve al inicio sin preguntar.
    ElegirMes(1);
    Clic(aceptar);
    EXPECT_EQ(servicios.UltimoTexto(), "Falta generar la información.");
    Clic(cancelar);
    EXPECT_FALSE(mes->isEnabled());
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_FALSE(ventana.isNull());

    GenerarMes(1);
    ASSERT_EQ(grilla->Filas(), 3);
    EXPECT_FALSE(mes->isEnabled());
    EXPECT_FALSE(generar->isEnabled());
    EXPECT_TRUE(aceptar->hasFocus());
    EXPECT_EQ(Control<QLineEdit>("TxtMed")->text(), "1/1");
    // M1 receives 100 from source S and 20 from P, and issues 5 from P. The last two cells agree
    // at 115, the month's own total and the kardex balance; the February issue of 10 would make
    // the latter 105 if it were counted.
    EXPECT_EQ(Celdas(1, {ColImm::Codigo, ColImm::RmS, ColImm::RmP, ColImm::DmP, ColImm::SfmT, ColImm::SdoKar}),
              QStringList({"M1", "100", "20", "5", "115", "115"}));
    EXPECT_EQ(ventana->Informe().imp.size(), 1);

    // La casilla "Nom" oculta y vuelve a mostrar el nombre con 1700.
    Clic(Control<QCheckBox>("ChkSum"));
    EXPECT_EQ(grilla->AnchoColumna(ColImm::Suministro), 0);
    Clic(Control<QCheckBox>("ChkSum"));
    EXPECT_EQ(grilla->AnchoColumna(ColImm::Suministro), 1700);

    servicios.Limpiar();
    // One answer is enough: of the three texts checked below, the first is the question and the
    // other two are notices.
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea guardar el (IMMA) de enero?", "El (IMMA) de enero se guardó correctamente.",
                           "Tambien se guardaron los (IMMAP) de 1 programas de salud."}));
    EXPECT_EQ(grilla->ColorSeleccion(), kColorCeleste);
    EXPECT_EQ(ColorFondo(mes), kColorCeleste);
    EXPECT_TRUE(nuevo->hasFocus());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_EQ(Filas("TblIMMAs"), 1);
    EXPECT_EQ(Filas("TblIMMA"), 1);  // el insumo sólo se mueve en marzo: todo en cero
    EXPECT_EQ(Filas("TblIMMAP"), 1);
    EXPECT_EQ(Filas("TblIFV"), 1);

    Clic(cancelar);
    // deleteLater() posts a DeferredDelete event that runs when control returns to an event loop,
    // and a test body has none, so the event is delivered by hand. Either outcome is accepted
    // next, destroyed or merely hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

// Desplazada a la derecha, la grilla generada deja el código y el nombre de cada suministro
// junto a sus cifras.
TEST_F(VentanaImm, ElSuministroQuedaALaVistaAlDesplazarse)
{
    GenerarMes(1);
    ASSERT_EQ(grilla->Filas(), 3);
    EXPECT_TRUE(SiguenALaVista(grilla, 3));
}

TEST_F(VentanaImm, RechazosDelMesYPreguntaSinMovimientos)
{
    Clic(nuevo);
    // No report is saved yet, so January is the one due and February is refused. The refusal
    // clears the month and leaves Generar enabled for another try.
    ElegirMes(2);
    Clic(generar);
    EXPECT_EQ(servicios.UltimoTexto(), "El (IMM) que corresponde generar es el (IMMA) del mes de enero.");
    EXPECT_EQ(mes->currentIndex(), -1);
    EXPECT_EQ(ColorFondo(mes), kColorAmarillo);
    EXPECT_TRUE(generar->isEnabled());
    EXPECT_EQ(grilla->Filas(), 1);

    // Con marzo guardado toca abril, que no tiene movimientos: pregunta.
    Informe(1, 2, 1);
    Informe(2, 2, 2);
    Informe(3, 2, 3);
    servicios.Limpiar();
    servicios.Responder({false});
    ElegirMes(4);
    Clic(generar);
    EXPECT_EQ(servicios.UltimoTexto(),
              "Este mes no tiene movimientos en Kárdex Valorado.\n¿Desea generar el (IMMA) de todas formas?");
    EXPECT_EQ(grilla->Filas(), 1);
    EXPECT_TRUE(generar->isEnabled());
    servicios.Responder({true});
    ElegirMes(4);
    Clic(generar);
    ASSERT_EQ(grilla->Filas(), 3);
    EXPECT_EQ(Celdas(1, {ColImm::SimS, ColImm::RmS, ColImm::SfmS}), QStringList({"0", "0", "0"}));
}

TEST_F(VentanaImm, RechazosAlGuardarNoEscribenNada)
{
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        int mes;
        const char* mensaje;
        const char* boton;
        bool pregunta;  // el rechazo llega después de la confirmación
    };
    // The first case issues 9 of I1, which has nothing before March, so its January total is also
    // negative at -9; the lot message is expected, so lots are checked before totals. The second
    // leaves M1 at 115 - 200 = -85 and names lot 99, which the set-up does not create, so the
    // answer is the one about totals. The third sets the clock to the evening of 31 January, when
    // the month is still running, and is refused after the confirmation.
    const std::vector<Caso> casos = {
        {.nombre = "lote negativo",
         .preparar = [this] { Movimiento(30, 2, 3, 0, 9, 1, QDate(2026, 1, 20)); },
         .mes = 1,
         .mensaje = "¡Hay lotes con saldos negativos!\n\nAntes de guardar el (IMMA) debe correjir estos saldos en:\n"
                    "Administración > Acerca del Sistema QUMA o presione (F11).",
         .boton = "CmdCancelar",
         .pregunta = false},
        {.nombre = "saldo final negativo",
         .preparar = [this] { Movimiento(30, 1, 3, 0, 200, 99, QDate(2026, 1, 20)); },
         .mes = 1,
         .mensaje = "No se puede guardar el (IMMA) de enero con saldos negativos en la columna SFM-T.\n\n"
                    "Para correjir estos saldos ir a:\nAdministración > Acerca del Sistema QUMA o presione (F11).",
         .boton = "CmdCancelar",
         .pregunta = false},
        {.nombre = "mes sin terminar",
         .preparar = [] { FijarAhora(QDateTime(QDate(2026, 1, 31), QTime(18, 0))); },
         .mes = 1,
         .mensaje = "No se puede guardar el (IMMA) de enero sin fianlizar el mes, espere a los primeros dias del "
                    "proximo mes.",
         .boton = "CmdAceptar",
         .pregunta = true},
    };
    for (const Caso& caso : casos) {
        caso.preparar();
        GenerarMes(caso.mes);
        servicios.Limpiar();
        if (caso.pregunta) servicios.Responder({true});
        Clic(aceptar);
        EXPECT_EQ(servicios.UltimoTexto(), QString::fromUtf8(caso.mensaje)) << caso.nombre;
        EXPECT_TRUE(Control<QPushButton>(caso.boton)->hasFocus()) << caso.nombre;
        // Counts cannot be negative, so a sum of 0 means the three tables are empty.
        EXPECT_EQ(Filas("TblIMMAs") + Filas("TblReportados") + Filas("TblIFVs"), 0) << caso.nombre;
        Clic(cancelar);
        // Undoes the case: MovId 1 to 5 belong to the set-up and higher ones were added by
        // preparar. The clock then moves to a date well past January, so the next case does not
        // inherit the unfinished month.
        EscribirBase(bd(), "DELETE FROM TblMovimiento WHERE MovId > 5");
        FijarAhora(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
    }
}

TEST_F(VentanaImm, LaEtapaOchoPasaANueveYF5AbreElVisorRegistrado)
{
    RegistrarEtapa(8);
    GenerarMes(1);
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(EtapaActual, 9);

    // Sin visor registrado, F5 no hace nada.
    const FabricaVentana anterior = RegistrarVentana(QStringLiteral("QumAlmRepImm"), {});
    QTest::keyClick(cancelar, Qt::Key_F5);
    EXPECT_FALSE(ImpresionDirecta);

    RegistrarVentana(QStringLiteral("QumAlmRepImm"), [](const QString&) { return new Visor; });
    QTest::keyClick(cancelar, Qt::Key_F5);
    EXPECT_TRUE(ImpresionDirecta);
    EXPECT_EQ(visorCargado, "1|1|enero");
    // The registry outlives this test, so the factory taken out above goes back in; the flag that
    // F5 raised is lowered for the same reason.
    RegistrarVentana(QStringLiteral("QumAlmRepImm"), anterior);
    ImpresionDirecta = false;
    EXPECT_FALSE(ventana.isNull());
}

// --- Diciembre: el cierre de la gestión.

class CierreImm : public VentanaImm {
protected:
    // A saved report for month 11 makes December the one due. The base constructor has already
    // opened the window, but the book must be complete before GenerarMes reads it.
    CierreImm()
    {
        Informe(1, 2, 11);
        Movimiento(10, 1, 1, 0, 1, 1, QDate(2026, 12, 2));
        EscribirBase(bd(), "DELETE FROM TblMovimiento WHERE MovId = 5");  // el insumo, sin saldo de noviembre
        GenerarMes(12);
        servicios.Limpiar();
    }
    // The one row allowed in TblIMMAs is the November report from the set-up. Besides the tables,
    // stage 12 must be absent and the focus back on Aceptar, so the user can simply try again.
    void NadaGuardado(const char* caso)
    {
        EXPECT_EQ(Filas("TblIMMAs"), 1) << caso;
        EXPECT_EQ(Filas("TblReportados"), 0) << caso;
        EXPECT_EQ(Entero("SELECT count(*) FROM TblRestriccion WHERE RstCod = 12"), 0) << caso;
        EXPECT_TRUE(aceptar->hasFocus()) << caso;
        EXPECT_TRUE(aceptar->isEnabled()) << caso;
    }
};

TEST_F(CierreImm, CadaNoDetieneElCierre)
{
    // A round answers yes respuestasSi times and then no, for example yes, yes, no when it is 2.
    // The four rounds cover the three confirmations and the question about the backup.
    for (int respuestasSi = 0; respuestasSi < 4; ++respuestasSi) {
        std::vector<bool> respuestas(size_t(respuestasSi), true);
        respuestas.push_back(false);
        for (bool respuesta : respuestas) servicios.Responder({respuesta});
        Clic(aceptar);
        EXPECT_EQ(servicios.RespuestasPendientes(), 0) << respuestasSi;
        NadaGuardado("no");
        servicios.Limpiar();
    }
    EXPECT_TRUE(servicios.TitulosDialogos().isEmpty());
}

TEST_F(CierreImm, SinBackUpNoSeCierraLaGestion)
{
    // Diálogo cancelado.
    servicios.Responder({true, true, true, true});
    servicios.ElegirArchivos({""});
    Clic(aceptar);
    NadaGuardado("cancelado");

    // No quiso reemplazar uno existente.
    EscribirArchivo("cierre.qum", "viejo");
    servicios.Responder({true, true, true, true, false});
    servicios.ElegirArchivos({Ruta("cierre.qum")});
    Clic(aceptar);
    NadaGuardado("no reemplazado");

    // La copia de seguridad no se puede escribir.
    EscribirArchivo("Seguridad", "no es una carpeta");
    // A plain file now holds the name Seguridad, where the program needs a folder, so its own copy
    // fails. The backup the user chose must not remain either.
    servicios.Responder({true, true, true, true});
    servicios.ElegirArchivos({Ruta("nuevo.qum")});
    Clic(aceptar);
    NadaGuardado("fallido");
    EXPECT_FALSE(QFile::exists(Ruta("nuevo.qum")));
}

TEST_F(CierreImm, ConBackUpGuardaDiciembreConLaEtapaDoce)
{
    servicios.Responder({true, true, true, true});
    servicios.ElegirArchivos({Ruta("cierre.qum")});
    Clic(aceptar);
    // The order is part of the check: the backup is reported as saved before December is, so a
    // closed year has a copy taken beforehand.
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea guardar el (IMMA) de diciembre?",
                           "¿Desea guardar el (IMMA) de diciembre y cerrar la gestión 2026?",
                           "¿Esta totalmente seguro de cerrar la gestión 2026?",
                           "Antes de cerrar la gestión 2026 es necesario que guarde un Back Up del Sistema QUMA.\n"
                           "¿Desea guardar un Back Up del Sistema QUMA?",
                           "El Back Up antes de cerrar gestión 2026 se guardó correctamente.",
                           "El (IMMA) de diciembre se guardó correctamente.",
                           "Tambien se guardaron los (IMMAP) de 1 programas de salud."}));
    EXPECT_TRUE(QFile::exists(Ruta("cierre.qum")));
    EXPECT_EQ(EtapaActual, 12);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMAs WHERE IMMANro = 12"), 1);
    EXPECT_EQ(Entero("SELECT CPTNro FROM TblCPTs WHERE PunId = 0"), 4);
    EXPECT_EQ(grilla->ColorSeleccion(), kColorCeleste);
}

// Otra copia del programa cerró la gestión (dejó su Back Up, su copia de seguridad y la etapa
// 12) mientras ésta guardaba su Back Up sobre el de la otra: el IMMA de diciembre se niega con
// el aviso de la etapa, no escribe nada en la base y cada archivo queda como estaba, la copia
// de seguridad de la otra copia incluida, ya mientras se avisa.
TEST_F(CierreImm, UnCierreDeOtraCopiaDejaCadaArchivoComoEstaba)
{
    ArchivosCierreOtraCopia(Ruta("cierre.qum"));
    const QMap<QString, QByteArray> antes = ArchivosConContenido(carpeta.path());
    servicios.Responder({true, true, true, true, true});
    servicios.ElegirArchivos({Ruta("cierre.qum")});
    // The other session's stage 12 is slipped in while the question about replacing is being
    // asked, which is after the earlier confirmations and before the save. The fifth queued yes
    // answers that same question.
    servicios.AlPreguntar([this] {
        if (servicios.UltimoTexto().startsWith("Exite un Back Up")) OtraSesionRegistraEtapa(12);
    });
    // Keeps the folder as it stood when the notice appeared, so a file put back only afterwards
    // would show up as a difference.
    const ArchivosAlAvisar alAvisar(servicios, carpeta.path());
    Clic(aceptar);
    servicios.AlPreguntar({});

    EXPECT_EQ(servicios.UltimoTexto(), kAvisoEtapaCambiada);
    EXPECT_EQ(alAvisar.archivos, antes);
    EXPECT_EQ(ArchivosConContenido(carpeta.path()), antes);
    EXPECT_EQ(Filas("TblIMMAs"), 1);
    EXPECT_EQ(Filas("TblReportados"), 0);
}

}  // namespace
