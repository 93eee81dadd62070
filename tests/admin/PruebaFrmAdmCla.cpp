/*
 * Drives the window that groups supplies, services or health facilities into named
 * classifications, through its menu codes, buttons, grid and database. A tick in the grid goes to
 * the database at once, while the name, initials and members are written only when the save is
 * confirmed. The tests follow that difference through searches, cancelling, refused checks, a
 * failed save and changes made by others while the window is open. Nuevo has to come before typing
 * or ticking, since it loads the list, picks the number and clears old ticks.
 */
#include "ApoyoFrmAdmCla.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/ArchivosHostiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

namespace {

// Both ends are included, so 101 to 146 gives 46 keys.
QStringList ClavesSuministrosDesde(int desde, int hasta)
{
    QStringList claves;
    for (int id = desde; id <= hasta; ++id) claves << QString::number(id);
    return claves;
}

}  // namespace

TEST_F(ClasificacionPrueba, CadaCodigoAbreDesdeElMenuSiElPerfilLoPermite)
{
    const struct {
        const char* codigo;
        const char* titulo;
        int etapaCerrada;  // la primera etapa que no lo abre
    } casos[] = {
        {"AdmClaSum", "Administración > Clasificaciones > Suministros", 6},
        {"AdmClaPre", "Administración > Clasificaciones > Prestaciones", 6},
        {"AdmClaEst", "Administración > Clasificaciones > Establecimientos de Salud", 6},
        {"AdmModClaSum", "Administración > Modificaciones > Clasificaciones > Suministros", 7},
        {"AdmModClaPre", "Administración > Modificaciones > Clasificaciones > Prestaciones", 7},
        {"AdmModClaEst", "Administración > Modificaciones > Clasificaciones > Establecimientos de Salud", 7},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        // Stage 8 opens all six options, although stage 6 or 7 refuses them. Permission is
        // therefore looked up for each stage and does not simply end at some point.
        Etapa(8);
        Abrir(caso.codigo);
        EXPECT_EQ(ventana->windowTitle(), QString::fromUtf8(caso.titulo));
        // Al abrir: nada leído, todo gris y deshabilitado salvo "&Nuevo" y "&Cancelar".
        for (const char* caja : {"TxtNro", "TxtNom", "TxtSgs"}) {
            EXPECT_FALSE(Control(caja)->isEnabled()) << caja;
            EXPECT_EQ(ColorFondo(Control(caja)), kColorSombraBoton) << caja;
        }
        EXPECT_FALSE(Control<QComboBox>("CboCol")->isEnabled());
        EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
        EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
        EXPECT_EQ(Filas()->ColorFondo(), kColorSombraBoton);
        EXPECT_EQ(Boton("CmdAceptar")->toolTip(), "Guardar los datos registrados.");
        EXPECT_EQ(Boton("CmdNuevo")->toolTip(), "Habilitar ventana para registrar datos.");
        Clic(Boton("CmdCancelar"));
        // The closed window is actually destroyed here, which is what lets the pointer be checked
        // for null on the next line.
        Descargar();
        EXPECT_EQ(ventana, nullptr);
        EXPECT_EQ(VentanaActual, "Mdi");
        Etapa(caso.etapaCerrada);
        EXPECT_FALSE(AbrirVentanaOpcion(caso.codigo));
    }
}

TEST_F(ClasificacionPrueba, LasMarcasSeEscribenEnElMomentoYSobrevivenALasBusquedas)
{
    // A tick left over from earlier work, to show that Nuevo clears it in the table and not just
    // in the grid.
    EscribirBase(Base(), "UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 3");
    Abrir("AdmClaSum");
    Nuevo();
    // Número 1, los primeros 50 en su orden, ninguno marcado (la marca vieja se limpió).
    EXPECT_EQ(Control("TxtNro")->text(), "1");
    // Four keys plus the 46 from 101 to 146 make the fifty rows of the first page.
    EXPECT_EQ(Claves(), QStringList({"1", "2", "5", "3"}) + ClavesSuministrosDesde(101, 146));
    EXPECT_TRUE(MarcadasGrilla().isEmpty());
    EXPECT_EQ(Marcas("TblSeleccion", "SelId", "SelCla"), "");
    EXPECT_TRUE(Control("TxtBu1")->isVisible());
    EXPECT_TRUE(Control("TxtNom")->hasFocus());

    MarcarClave("1");
    MarcarClave("101");
    // Nothing has been saved yet, but the ticks are already in the table. That is why they survive
    // when the grid is filled again by a search.
    EXPECT_EQ(Marcas("TblSeleccion", "SelId", "SelCla"), "1,101");
    Columna("Código");
    Buscar("TxtBus", "X15");
    EXPECT_EQ(Claves(), ClavesSuministrosDesde(150, 159));
    MarcarClave("155");
    // Otra búsqueda muestra la marca guardada; un clic la quita en el momento.
    Columna("Suministro");
    Buscar("TxtBu1", "AMOX");
    // Only supply 1 appears ticked because 101 and 155 are outside this search. Their ticks are
    // still stored, as the "Clasificados" column shows next.
    EXPECT_EQ(MarcadasGrilla(), QStringList({"1"}));
    Columna("Clasificados");
    EXPECT_TRUE(Control("TxtBus")->isVisible());
    EXPECT_EQ(Claves(), QStringList({"1", "101", "155"}));
    MarcarClave("101");
    // Unticking also reaches the table at once. The list itself is refreshed by the search button
    // that follows.
    EXPECT_EQ(Marcas("TblSeleccion", "SelId", "SelCla"), "1,155");
    Clic(Boton("CmdBuscar"));
    EXPECT_EQ(Claves(), QStringList({"1", "155"}));

    Escribir("TxtNom", " ANTIBIOTICOS ");
    Escribir("TxtSgs", "ATB");
    Aceptar({true});
    EXPECT_EQ(servicios.Textos().last(), "Los registros se guardaron correctamente.");
    // The name was typed with spaces around it and is stored without them. The leading 1 is the
    // type used for supplies.
    EXPECT_EQ(Base()
                  .Valor("SELECT ClaTip || '|' || ClaNom || '|' || ClaSgs FROM TblClasificaciones WHERE ClaId = 1")
                  .toString(),
              "1|ANTIBIOTICOS|ATB");
    EXPECT_EQ(Miembros(1, "SelId"), "1,155");
    // A member row fills only the key of its own kind. For supplies the other two hold 0 and '0',
    // not null.
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblClasificacion WHERE PreId = 0 AND EstCod = '0'").toInt(), 2);
    // El aspecto guardado: celeste, sólo "&Nuevo" y "&Cancelar"; ninguna fila en el registro.
    EXPECT_EQ(ColorFondo(Control("TxtNom")), kColorCeleste);
    EXPECT_EQ(Filas()->ColorFondo(), kColorCeleste);
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    EXPECT_TRUE(Boton("CmdNuevo")->hasFocus());
    // Creating a classification leaves no entry in the modification log.
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblModificaciones").toInt(), 0);

    // La siguiente nueva toma el número siguiente y limpia las marcas de la clase.
    Nuevo();
    EXPECT_EQ(Control("TxtNro")->text(), "2");
    EXPECT_EQ(Marcas("TblSeleccion", "SelId", "SelCla"), "");
    // "&Cancelar" no deshace las marcas: sólo vuelve a la ventana vacía.
    MarcarClave("2");
    Clic(Boton("CmdCancelar"));
    EXPECT_EQ(Marcas("TblSeleccion", "SelId", "SelCla"), "2");
    EXPECT_TRUE(Control("TxtNro")->text().isEmpty());
    EXPECT_EQ(Filas()->Filas(), 0);
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
}

// "C./Val." muestra el costo como todo el dinero del sistema: "0.00" y "1.50", no "0" y "1.5".
TEST_F(ClasificacionPrueba, ElCostoValorizadoSeMuestraComoDinero)
{
    EscribirBase(Base(), "UPDATE TblSeleccion SET SelCos = '0' WHERE SelId = 5");
    EscribirBase(Base(), "UPDATE TblSeleccion SET SelCos = '1234.5' WHERE SelId = 101");
    Abrir("AdmClaSum");
    Nuevo();
    QStringList costos;
    for (int fila = 1; fila <= 5; ++fila) costos << Filas()->Texto(fila, 5);
    // The rows follow the order of the list, 1, 2, 5, 3, 101, so the costs changed above are in
    // rows 3 and 5. The value 1234.5 also gains its thousands separator.
    EXPECT_EQ(costos, QStringList({"1.50", "1.50", "0.00", "0.80", "1,234.50"}));
}

TEST_F(ClasificacionPrueba, MasDeCincuentaMiembrosYLaModificacionDeUnaGuardada)
{
    Abrir("AdmClaSum");
    Nuevo();
    Buscar("TxtBu1", "SUMINISTRO");
    // A search may return more than the fifty rows shown at first. The loop below ticks 60 of
    // these 61.
    ASSERT_EQ(Filas()->Filas(), 61);
    for (const QString& clave : ClavesSuministrosDesde(101, 160)) MarcarClave(clave);
    Escribir("TxtNom", "SESENTA");
    Escribir("TxtSgs", "S60");
    Aceptar({true});
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblClasificacion WHERE ClaId = 1").toInt(), 60);
    Clic(Boton("CmdCancelar"));
    Descargar();

    // Al modificar: la lista trae los miembros marcados; uno se desmarca y se guarda.
    EscribirBase(Base(), "UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 2");
    Abrir("AdmModClaSum");
    // Loading classification 1 replaces whatever ticks were there: supply 2, ticked just before,
    // must not appear among its members.
    NuevoDesdeLista(1);
    EXPECT_EQ(Control("TxtNro")->text(), "1");
    EXPECT_EQ(Control("TxtNom")->text(), "SESENTA");
    EXPECT_EQ(MarcadasGrilla(), ClavesSuministrosDesde(101, 160));
    MarcarClave("160");
    Escribir("TxtNom", "CINCUENTA Y NUEVE");
    Aceptar({true});
    // Saving replaces the member list. If it only added rows, 160 would still be here.
    EXPECT_EQ(Miembros(1, "SelId"), ClavesSuministrosDesde(101, 159).join(','));
    EXPECT_EQ(Base().Valor("SELECT ClaTip || '|' || ClaNom FROM TblClasificaciones").toString(), "1|CINCUENTA Y NUEVE");

    // La lista cerrada sin elegir vuelve a editar la que se acaba de guardar.
    NuevoDesdeLista(0);
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EXPECT_EQ(Control("TxtNro")->text(), "1");
    // The members are loaded again as saved, without 160, and the number stays at 1.
    EXPECT_EQ(MarcadasGrilla(), ClavesSuministrosDesde(101, 159));
}

TEST_F(ClasificacionPrueba, ComprobacionesAntesDeGuardar)
{
    Abrir("AdmClaSum");
    Nuevo();
    const struct {
        const char* nombre;
        const char* siglas;
        const char* aviso;
    } casos[] = {
        {"", "ABC", "Registrar el nombre."},
        {"NOMBRE", "", "Registrar las siglas."},
        {"NOMBRE", ".ABC", "No puede registrar signos al comienzo o al final del texto.\n\n>>|.ABC|<<"},
        {"NOMBRE", "ABC/", "No puede registrar signos al comienzo o al final del texto.\n\n>>|ABC/|<<"},
        {"NOMBRE.", "ABC", "No hay suministros clasificados para: (ABC)."},
    };
    // Taken after Nuevo, which has already cleared the ticks, so any later difference comes from
    // the attempts to save.
    const QStringList antes = HuellaTablas(Base());
    // The order of the checks matters: name, initials, signs at the ends of the initials, and then
    // members. The last case has a name ending in a dot and still reaches the members check, so
    // the sign rule is not applied to the name.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.siglas);
        servicios.Limpiar();
        Escribir("TxtNom", caso.nombre);
        Escribir("TxtSgs", caso.siglas);
        // No answer is queued because each of these cases has to stop before the confirmation
        // question.
        Aceptar({});
        EXPECT_EQ(servicios.Textos(), QStringList{QString::fromUtf8(caso.aviso)});
    }
    // La barra espaciadora marca la fila elegida como un clic. Marcado es lo que la lista
    // muestra: un suministro que pasó a inactivo no cuenta.
    QApplication::setActiveWindow(mdi);
    Filas()->setFocus();
    // Grid rows start at 1 and the key list at 0, hence the added one: key "2" is at index 1 and
    // goes to row 2.
    Filas()->FijarFila(int(Claves().indexOf("2")) + 1);
    QTest::keyClick(Filas(), Qt::Key_Space);
    EXPECT_EQ(MarcadasGrilla(), QStringList({"2"}));
    // The tick stays in SelCla, but the supply is no longer active, so it leaves no member to
    // save.
    EscribirBase(Base(), "UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 2");
    servicios.Limpiar();
    Aceptar({});
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay suministros clasificados para: (ABC)."});
    // Un No a la pregunta tampoco escribe nada.
    EscribirBase(Base(), "UPDATE TblSeleccion SET SelAct = 1 WHERE SelId = 2");
    servicios.Limpiar();
    Aceptar({false});
    EXPECT_EQ(servicios.Textos(), QStringList{"¿Desea guardar los registros de la clasificación: (ABC)?"});
    // The space bar wrote its tick straight to the table, so it is removed before comparing.
    // Without this the fingerprints would differ even though nothing was saved.
    EscribirBase(Base(), "UPDATE TblSeleccion SET SelCla = 0");
    EXPECT_EQ(HuellaTablas(Base()), antes);
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
}

TEST_F(ClasificacionPrueba, UnaFallaAlGuardarDejaLasTablasComoEstaban)
{
    Abrir("AdmClaPre");
    Nuevo();
    EXPECT_EQ(Claves(), QStringList({"2", "1", "3"}));
    MarcarClave("2");
    Escribir("TxtNom", "CIRUGIAS");
    Escribir("TxtSgs", "CIR");
    // A TEMP trigger exists only on the connection that creates it, so the save has to go through
    // this same connection to hit it. It aborts the insertion of members, and the header must not
    // remain either.
    EscribirGuionBase(Base(),
                      "CREATE TEMP TRIGGER FallaClasificacion BEFORE INSERT ON TblClasificacion BEGIN SELECT "
                      "RAISE(ABORT, "
                      "'falla'); END;");
    // Taken after the tick, which was written before the save and is meant to outlast the failure.
    const QStringList antes = HuellaTablas(Base());
    Aceptar({true});
    EXPECT_EQ(servicios.Textos().last(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(HuellaTablas(Base()), antes);
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EscribirGuionBase(Base(), "DROP TRIGGER FallaClasificacion;");
    // The same window is saved again without typing anything, so the failure must have kept the
    // name, the initials and the tick.
    Aceptar({true});
    EXPECT_EQ(Miembros(1, "PreId"), "2");
    EXPECT_EQ(Base().Valor("SELECT ClaTip FROM TblClasificaciones WHERE ClaId = 1").toInt(), 2);
}

TEST_F(ClasificacionPrueba, ElNumeroTomadoOBorradoMientrasTantoSeResuelveAlGuardar)
{
    // Number 7 belongs to a supplies classification, yet the facilities window proposes 8: the
    // numbering is shared by all the types.
    EscribirGuionBase(Base(),
                      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (7, 1, 'VIEJA', 'VJ');"
                      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (7, 1, 0, '0');");
    Abrir("AdmClaEst");
    Nuevo();
    EXPECT_EQ(Control("TxtNro")->text(), "8");
    EXPECT_EQ(Claves(), QStringList({"201", "200", "100"}));
    Columna("Establecimiento");
    Buscar("TxtBus", "NORTE");
    EXPECT_EQ(Claves(), QStringList({"201", "200"}));
    MarcarClave("200");
    Escribir("TxtNom", "HOSPITALES");
    Escribir("TxtSgs", "HOS");
    // Otro guardado tomó el 8: va el siguiente y se muestra.
    EscribirBase(Base(), "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (8, 2, 'OTRA', 'OT')");
    Aceptar({true});
    // The number on screen was only a proposal. With 8 taken in the meantime the save moves on to
    // 9, and the window must show the number really used.
    EXPECT_EQ(Control("TxtNro")->text(), "9");
    EXPECT_EQ(Miembros(9, "EstCod"), "200");
    EXPECT_EQ(Base().Valor("SELECT ClaTip FROM TblClasificaciones WHERE ClaId = 9").toInt(), 5);
    Clic(Boton("CmdCancelar"));
    Descargar();

    // Al modificar, la cabecera borrada mientras tanto se escribe de nuevo con su clase.
    Abrir("AdmModClaEst");
    NuevoDesdeLista(9);
    EXPECT_EQ(MarcadasGrilla(), QStringList({"200"}));
    // Only the header is deleted and its members remain. The save must write the header again with
    // type 5, or those rows would belong to no classification.
    EscribirBase(Base(), "DELETE FROM TblClasificaciones WHERE ClaId = 9");
    Aceptar({true});
    EXPECT_EQ(Base().Valor("SELECT ClaTip || '|' || ClaSgs FROM TblClasificaciones WHERE ClaId = 9").toString(),
              "5|HOS");
    EXPECT_EQ(Miembros(9, "EstCod"), "200");
}

TEST_F(ClasificacionPrueba, SinRedesDeSaludLaListaAvisaQueFaltaLaActualizacion)
{
    EscribirBase(Base(), "DELETE FROM TblRedes");
    Abrir("AdmClaEst");
    Nuevo();
    EXPECT_EQ(servicios.Textos(), QStringList{"El Sistema QUMA no tiene la actualización de redes de salud.\n\nVea "
                                              "actualizaciones en:\nAdministración > Acerca del Sistema QUMA o "
                                              "presione (F11)."});
    EXPECT_EQ(Filas()->Filas(), 1);
    Columna("Código");
    // Cleared so that the next check sees only the message of the search. A search without results
    // has its own text, different from the warning about missing health networks.
    servicios.Limpiar();
    Buscar("TxtBus", "1");
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay establecimientos de salud con esa búsqueda."});
}
