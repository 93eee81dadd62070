/*
 * Drives the AdmModPun window as a user would: open it, load a point by its code, change grid rows
 * through the editor, accept, then compare the last message with the row read back from TblPuntos.
 * The fixture ModificacionPrueba supplies the window, the database and the recorded messages.
 * Tests that expect a refusal also check that the stored data did not change, so the message alone
 * is not taken as proof. Helpers take grid row numbers: 1 is the code, 7 the maximum level and 8
 * the minimum.
 */
#include "ApoyoFrmAdmMod.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/ValoresIngreso.h"
#include "support/ArchivosHostiles.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QTest>

namespace {

const QString kGuardadasPunto = "Las modificaciones se guardaron correctamente.";

// Gives the columns as text in SELECT order, so index 1 is PunCla, 3 PunTip, 7 PunMax and 8
// PunMin. An id with no row gives an empty list. The bound 11 must change together with the
// SELECT.
QStringList PuntoGuardado(BaseDatos& bd, int punto)
{
    Consulta fila(bd,
                  "SELECT PunCod, PunCla, PunNom, PunTip, PunTno, PunNiv, PunEnv, PunMax, PunMin, PunAct, PunSts "
                  "FROM TblPuntos WHERE PunId = ?",
                  {punto});
    QStringList valores;
    if (fila.Siguiente())
        for (int columna = 0; columna < 11; ++columna) valores << fila.Texto(columna);
    return valores;
}

}  // namespace

TEST_F(ModificacionPrueba, ElPuntoLlegaDeLaListaConSusNueveFilas)
{
    Abrir("AdmModPun");
    Nuevo("200");
    ASSERT_EQ(Filas()->Filas(), 10);
    const QStringList esperados = {"Código PI:|200",
                                   "Clase:|H.B.",
                                   "Nombre:|DEL NORTE",
                                   "Tipo:|Establecimiento de Salud",
                                   "Nivel de Atención:|Segundo Nivel",
                                   "Envío de Información:|Archivo de Consolidación",
                                   "Nivel Máximo:|4",
                                   "Nivel Mínimo:|2",
                                   "El Punto de Información está:|INACTIVO"};
    for (int fila = 1; fila <= 9; ++fila)
        EXPECT_EQ(Filas()->Texto(fila, 0) + "|" + Valor(fila), esperados[fila - 1]) << fila;
    EXPECT_EQ(Codigo(9), "0");

    // Las listas del nivel de la instalación, con el valor guardado elegido.
    Tomar(2);
    // One combo serves both rows: Tomar(5) refills the same control, so its count goes from 12 to
    // 3 through the same pointer.
    auto* combo = Control<QComboBox>("CboReg");
    EXPECT_EQ(combo->count(), 12);
    EXPECT_EQ(combo->currentText(), "H.B.");
    QTest::keyClick(combo, Qt::Key_Escape);
    Tomar(5);
    EXPECT_EQ(combo->count(), 3);
    QTest::keyClick(combo, Qt::Key_Escape);

    // Un inactivo guardado ACTIVO queda activo; el código propio vuelve sin consulta.
    CambiarLista(9, "ACTIVO");
    CambiarTexto(1, "200");
    CambiarTexto(3, "hosp. del norte");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasPunto);
    EXPECT_EQ(PuntoGuardado(Base(), 2), QStringList({"200", "H.B.", "HOSP. DEL NORTE", "0", "Establecimiento de Salud",
                                                     "Segundo Nivel", "Archivo de Consolidación", "4", "2", "1", "1"}));
    // ModNro holds the PunId, 2, and not the code 200.
    EXPECT_EQ(Base().Valor("SELECT ModNom || '|' || ModTip || '|' || ModNro FROM TblModificaciones").toString(),
              "Puntos de Información|Modificación|2");
}

TEST_F(ModificacionPrueba, UnCodigoDeOtroPuntoSeRechaza)
{
    // Code 900 goes to the point with id 0, made inactive, so the loop also proves that such a
    // point still keeps its code taken.
    EscribirBase(Base(), "UPDATE TblPuntos SET PunCod = '900', PunAct = 0 WHERE PunId = 0");
    Abrir("AdmModPun");
    Nuevo("100");
    for (const char* tomado : {"200", "900"}) {
        SCOPED_TRACE(tomado);
        Tomar(1);
        Control("TxtReg")->clear();
        Teclear(Control("TxtReg"), tomado);
        Clic(Boton("CmdAgregar"));
        EXPECT_EQ(servicios.UltimoTexto(), "Este código ya fue registrado.");
        EXPECT_EQ(ColorFondo(Control("TxtReg")), kColorRojo);
        EXPECT_EQ(Valor(1), "100");
        QTest::keyClick(Control("TxtReg"), Qt::Key_Escape);
    }
    // Otro punto toma el código nuevo después de escribirlo: el guardado lo vuelve a ver.
    CambiarTexto(1, "300");
    EXPECT_EQ(Valor(1), "300");
    EscribirBase(Base(), "UPDATE TblPuntos SET PunCod = '300' WHERE PunId = 2");
    // Taken after the direct UPDATE, so the comparison sees only what Aceptar writes.
    const QStringList antes = HuellaTablas(Base());
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), "Este código ya fue registrado.");
    EXPECT_EQ(HuellaTablas(Base()), antes);
}

TEST_F(ModificacionPrueba, LosNivelesSeGuardanSoloBienEscritos)
{
    struct Caso {
        const char* maximo;
        const char* minimo;
        QString mensaje;  // vacío: se guarda
    };
    // The levels must be compared as numbers: 12 against 3.5 is valid, though as text "12" sorts
    // before "3.5". In the fourth case both numbers are well formed and only their order is wrong.
    const Caso casos[] = {
        {.maximo = "1.2.3", .minimo = "1", .mensaje = "El nivel máximo es incorrecto."},
        {.maximo = ".", .minimo = "1", .mensaje = "El nivel máximo es incorrecto."},
        {.maximo = "6", .minimo = "5.", .mensaje = "El nivel mínimo es incorrecto."},
        {.maximo = "3", .minimo = "3.5", .mensaje = "El nivel mínimo no puede ser mayor al nivel máximo."},
        {.maximo = "12", .minimo = "3.5", .mensaje = ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.maximo) + " " + caso.minimo);
        Abrir("AdmModPun");
        Nuevo("100");
        // Empties the recorded messages, so that a text found after the two edits can only come
        // from them.
        servicios.Limpiar();
        CambiarTexto(8, caso.minimo);
        CambiarTexto(7, caso.maximo);
        const bool formaMal = !servicios.Textos().isEmpty();
        if (formaMal) {
            // La forma se rechaza al escribir la fila, antes de la pregunta.
            EXPECT_EQ(servicios.Textos(), QStringList{caso.mensaje});
        } else {
            Aceptar();
            EXPECT_EQ(servicios.UltimoTexto(), caso.mensaje.isEmpty() ? kGuardadasPunto : caso.mensaje);
        }
        const QStringList guardado = PuntoGuardado(Base(), 1);
        // Refused cases must still find the loaded 4.5 and 1.5. The saving case stays last because
        // nothing restores the point between rounds.
        EXPECT_EQ(guardado[7] + "|" + guardado[8], caso.mensaje.isEmpty() ? QString("12|3.5") : QString("4.5|1.5"));
        Cerrar();
    }
}

TEST_F(ModificacionPrueba, ElTipoDaPunTipYUnaFallaNoDejaNada)
{
    NivelConsolidacion = 2;
    Abrir("AdmModPun");
    Nuevo("100");
    CambiarLista(4, "Red de Salud Urbana");
    CambiarLista(2, "CRU");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasPunto);
    // PunTip is derived from the chosen type: "0" for the health establishment of the first test,
    // "1" for this one.
    EXPECT_EQ(PuntoGuardado(Base(), 1).value(3), "1");
    EXPECT_EQ(PuntoGuardado(Base(), 1).value(1), "CRU");

    // Una falla al registrar la modificación deshace el punto: todo queda como estaba.
    Nuevo("100");
    CambiarLista(4, "Brigada de Salud");
    // RAISE(ABORT) undoes just the failing INSERT and leaves the transaction open, so the point's
    // own change disappears only if the save rolls back.
    EscribirBase(Base(),
                 "CREATE TEMP TRIGGER FallaModificacion BEFORE INSERT ON TblModificaciones BEGIN SELECT RAISE(ABORT, "
                 "'falla'); "
                 "END");
    const QStringList antes = HuellaTablas(Base());
    servicios.Limpiar();
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(HuellaTablas(Base()), antes);
    EXPECT_EQ(Valor(4), "Brigada de Salud");
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EXPECT_TRUE(ventana->isEnabled());
}
