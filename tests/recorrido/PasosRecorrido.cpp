/*
 * Drives the application's windows with simulated clicks and keys and checks the messages,
 * database rows and files that result. The typical step opens a window by its menu code, presses
 * CmdNuevo, fills the controls, accepts with a list of simulated answers, checks the message shown
 * and closes the window. Answers, file choices and handlers for nested dialogs go through
 * servicios and scoped objects, and must be in place before the click that needs them. Preparar
 * chains the set-up steps while EtapaActual climbs from 0 to 5. Later steps build on earlier data:
 * the representative, for instance, must be registered before the steps that merely select it.
 */
#include "PasosRecorrido.h"

#include "consolidation/widgets/FrmOtrSelPun.h"
#include "consolidation/widgets/FrmQumCpt.h"
#include "consolidation/widgets/FrmQumSup.h"
#include "contacts/widgets/FrmOtrLisPro.h"
#include "contacts/widgets/FrmOtrLisRec.h"
#include "contacts/widgets/FrmOtrLisRep.h"
#include "contacts/widgets/FrmOtrRegPro.h"
#include "contacts/widgets/FrmOtrRegRec.h"
#include "contacts/widgets/FrmOtrRegRep.h"
#include "lists/widgets/FrmOtrLisPun.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "selection/widgets/FrmOtrLisPre.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Programa.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shell/FrmMdi.h"
#include "support/AlPedirClave.h"
#include "support/AprobarValidaciones.h"
#include "support/LectorXlsx.h"
#include "support/ManejoDocumento.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/widgets/FrmDisRep.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>

// Gives the cost as text, ready to be typed into a cost field. Codes not named here fall through
// to 0.60, so a new supply with another cost needs its own branch.
QString CostoUnitario(const QString& codigo)
{
    return codigo == "A0101" ? "0.30" : codigo == "A0602" ? "0.08" : "0.60";
}

// The name is read as Latin-1, so a file name with characters outside that set would not resolve.
QString PasosRecorrido::RutaActualizacion(const char* archivo)
{
    return QDir(RutaPrograma("Actualizaciones")).filePath(QString::fromLatin1(archivo));
}

// Needs a fresh installation at stage 0. Each update gets its own window, opened and closed within
// its turn of the loop. An ASSERT leaves just this method, which is why Preparar wraps the call to
// stop as well.
void PasosRecorrido::Actualizar()
{
    ASSERT_EQ(EtapaActual, 0);
    const struct {
        const char* codigo;
        const char* archivo;
    } actualizaciones[] = {{"AdmActPar", "Parametros.act"},           {"AdmActMed", "MedicamentosEsenciales.act"},
                           {"AdmActIns", "InsumosEsenciales.act"},    {"AdmActRea", "ReactivosEsenciales.act"},
                           {"AdmActRed", "RedesSalud.act"},           {"AdmActPre", "PrestacionesSUS.act"},
                           {"AdmActSup", "SupervisionAutomatica.act"}};
    for (const auto& actualizacion : actualizaciones) {
        // Adds the menu code to any failure in this turn; without it the seven updates would fail
        // with identical text.
        SCOPED_TRACE(actualizacion.codigo);
        QWidget* ventana = Abrir(actualizacion.codigo);
        ASSERT_NE(ventana, nullptr);
        Clic(ventana, "CmdNuevo");
        // The file is chosen in advance because the click on CmdExaminar is what asks for it.
        servicios.ElegirArchivos({RutaActualizacion(actualizacion.archivo)});
        Clic(ventana, "CmdExaminar");
        Aceptar(ventana, {true});
        EXPECT_EQ(servicios.UltimoTexto(), "La actualización se realizo correctamente.");
        Cerrar(ventana);
    }
}

void PasosRecorrido::RegistrarNivel(int nivel)
{
    QWidget* ventana = Abrir("AdmRegNiv");
    ASSERT_NE(ventana, nullptr);
    Clic(ventana, "CmdNuevo");
    // The button name is built from the level: 2 gives "OptNi2". The temporary byte array lives
    // until the end of the full expression, so the pointer stays valid during the lookup; storing
    // that pointer in a variable first would leave it dangling.
    QTest::mouseClick(Control<QRadioButton>(ventana, QByteArray("OptNi" + QByteArray::number(nivel)).constData()),
                      Qt::LeftButton);
    Aceptar(ventana, {true});
    EXPECT_EQ(servicios.UltimoTexto(), "La selección se guardó correctamente.");
    Cerrar(ventana);
}

// Fills the institution and the person in charge in one form. Only the code, institution and
// handling type vary between installations; the remaining data is fixed here.
void PasosRecorrido::RegistrarAdministrativos(const QString& codigo, const QString& institucion, const QString& tipo)
{
    QWidget* v = Abrir("AdmRegAdm");
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    Elegir(v, "CboDep", "La Paz");
    Escribir(v, "TxtCoo", "red norte central");
    Escribir(v, "TxtMun", "la paz");
    auto* clase = Control<QComboBox>(v, "CboCla");
    // Picks whatever the first entry is by reading its text back, so the step does not depend on
    // the wording of the catalogue. The list must hold at least one entry.
    Elegir(v, "CboCla", clase->itemText(0));
    Escribir(v, "TxtIns", institucion);
    Escribir(v, "TxtDir", "av. 6 de marzo");
    Escribir(v, "TxtTel", "2845000");
    Escribir(v, "TxtMax", "4.5");
    Escribir(v, "TxtMin", "1.5");
    Elegir(v, "CboTip", tipo);
    Escribir(v, "TxtCod", codigo);
    Escribir(v, "TxtNom", "ana maria");
    Escribir(v, "TxtApe", "rojas");
    Escribir(v, "TxtApm", "paz");
    Escribir(v, "TxtIde", "4455667");
    Elegir(v, "CboExp", "LPZ");
    Elegir(v, "CboPro", Control<QComboBox>(v, "CboPro")->itemText(0));
    Elegir(v, "CboCar", Control<QComboBox>(v, "CboCar")->itemText(0));
    Escribir(v, "TxtCel", "70012345");
    Escribir(v, "TxtCor", "ana@salud.bo");
    Aceptar(v, {true});
    // The text streamed after the check is printed on failure alone, and shows what the windows
    // reported instead of the expected message.
    EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.") << Mostrado().toStdString();
    Cerrar(v);
}

// The person's data is fixed, so two calls differ just in user name and password. The password
// goes into both TxtCo1 and TxtCo2.
void PasosRecorrido::RegistrarUsuario(const QString& usuario, const QString& clave)
{
    QWidget* v = Abrir("AdmRegUsu");
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    Escribir(v, "TxtNom", "luis");
    Escribir(v, "TxtApe", "mamani");
    Escribir(v, "TxtApm", "quispe");
    Escribir(v, "TxtIde", "3344556");
    Elegir(v, "CboExp", "LPZ");
    Elegir(v, "CboPro", Control<QComboBox>(v, "CboPro")->itemText(0));
    Elegir(v, "CboCar", Control<QComboBox>(v, "CboCar")->itemText(0));
    Escribir(v, "TxtCel", "70054321");
    Escribir(v, "TxtCor", "luis@salud.bo");
    Escribir(v, "TxtUsu", usuario);
    Escribir(v, "TxtCo1", clave);
    Escribir(v, "TxtCo2", clave);
    Aceptar(v, {true});
    EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.") << Mostrado().toStdString();
    Cerrar(v);
}

// Keeps one window open for the whole list and presses CmdNuevo before each point. The message
// check is an EXPECT, so a point that fails does not keep the following ones from being tried.
void PasosRecorrido::RegistrarPuntos(std::initializer_list<Punto> puntos)
{
    QWidget* v = Abrir("AdmRegPun");
    ASSERT_NE(v, nullptr);
    for (const Punto& punto : puntos) {
        SCOPED_TRACE(punto.nombre.toStdString());
        Clic(v, "CmdNuevo");
        Elegir(v, "CboCla", punto.clase);
        Escribir(v, "TxtNom", punto.nombre);
        Elegir(v, "CboTip", punto.tipo);
        Elegir(v, "CboNiv", Control<QComboBox>(v, "CboNiv")->itemText(0));
        Elegir(v, "CboEnv", punto.envio);
        Escribir(v, "TxtCod", punto.codigo);
        Aceptar(v, {true});
        EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.") << Mostrado().toStdString();
    }
    Cerrar(v);
}

// Adds the given codes to a selection one by one, looking in the rows already loaded first and
// searching by code when that fails. The grid's name is a parameter because the windows do not all
// share one.
void PasosRecorrido::Seleccionar(const QString& codigo, const QStringList& codigos, const char* grilla)
{
    QWidget* v = Abrir(codigo);
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    auto* catalogo = Control<Grilla>(v, grilla);
    for (const QString& suministro : codigos) {
        if (FilaConTexto(catalogo, suministro) < 0) {
            // Fuera de los primeros 50: se busca por código.
            auto* buscarPor = Control<QComboBox>(v, "CboSum");
            // The search criterion is set before the text is typed, so that the Return below
            // searches by the right field.
            buscarPor->setFocus();
            buscarPor->setCurrentIndex(0);
            Escribir(v, "TxtSum", suministro);
            QTest::keyClick(Control(v, "TxtSum"), Qt::Key_Return);
            ProcesarEventos();
        }
        // The row is looked up again because a search may have changed the grid's contents. Row 0
        // is the heading, so a valid result starts at 1; the failure text includes the row count
        // and the first data row to show what was loaded.
        const int fila = FilaConTexto(catalogo, suministro);
        ASSERT_GE(fila, 1) << suministro.toStdString() << " en " << catalogo->Filas()
                           << " filas: " << catalogo->Texto(1, 0).toStdString() << "|"
                           << catalogo->Texto(1, 1).toStdString();
        catalogo->FijarFila(fila);
        catalogo->setFocus();
        // Lets the pending row and focus changes take effect before CmdAgregar acts on the current
        // row.
        QApplication::processEvents();
        Clic(v, "CmdAgregar");
    }
    // The answer list is empty: unlike the registration steps, this one supplies no confirmations.
    Aceptar(v, {});
    Cerrar(v);
}

// Works through two nested windows: the click opens the selector, its handler opens the
// registration form from there, and the new row is then taken. The handlers capture local
// variables by reference, so they must run before this method returns.
void PasosRecorrido::RegistrarRepresentante(QWidget* ventana)
{
    bool registrado = false;
    AlMostrarse<FrmOtrLisRep> seleccion([&](FrmOtrLisRep* selector) {
        registrado = RegistrarDesdeSelector<FrmOtrRegRep>(selector, [&](FrmOtrRegRep* r) {
            Escribir(r, "TxtIde", "5566778");
            // Typed in lower case here and looked up below through kRepresentante, which is ROSA;
            // change both together.
            Escribir(r, "TxtNom", "rosa");
            Escribir(r, "TxtApe", "vargas");
            Escribir(r, "TxtApm", "lima");
            Elegir(r, "CboExp", "LPZ");
            Escribir(r, "TxtCel", "7654321");
            Escribir(r, "TxtCor", "rosa@salud.bo");
            // Takes the second entry, not the first as in the other forms, so this list and the
            // next need at least two entries.
            Elegir(r, "CboPro", Control<QComboBox>(r, "CboPro")->itemText(1));
            Elegir(r, "CboCar", Control<QComboBox>(r, "CboCar")->itemText(1));
        });
        TomarFilaConTexto(selector, kRepresentante);
    });
    Clic(ventana, "CmdRepresentante");
    // The nested windows took the activation. Qt gives keyboard focus only within the active
    // window, so the main window must get it back before the next keys are sent.
    QApplication::setActiveWindow(mdi);
    EXPECT_TRUE(seleccion.Atendido());
    EXPECT_TRUE(registrado) << Mostrado().toStdString();
}

// Makes one document per supply, all from the same window. An ASSERT on a supply that cannot be
// chosen ends the method with the window still open.
void PasosRecorrido::RegistrarInventario(std::initializer_list<Inventario> filas)
{
    QWidget* v = Abrir("AlmIni");
    ASSERT_NE(v, nullptr);
    for (const Inventario& fila : filas) {
        SCOPED_TRACE(fila.codigo.toStdString());
        Clic(v, "CmdNuevo");
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisSel>(v, "CmdSuministro", fila.codigo));
        auto* marca = Control<QCheckBox>(v, "Chk1");
        // Space toggles the box, so it is pressed only when the box is clear; pressing it
        // regardless would switch off a line that was already on.
        if (!marca->isChecked()) QTest::keyClick(marca, Qt::Key_Space);
        Escribir(v, "TxtCa1", fila.cantidad);
        Elegir(v, "CboFi1", "SUS");
        Escribir(v, "TxtLo1", fila.lote);
        Elegir(v, "CboGe1", "SI");
        Elegir(v, "CboNa1", "NO");
        // The date is set through the control's own method instead of being typed, and is the same
        // for all lots.
        Control<SelectorFecha>(v, "DtpVt1")->FijarFecha(kVencimiento);
        Escribir(v, "TxtCo1", fila.costo);
        Aceptar(v, {true, true});
        EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.") << Mostrado().toStdString();
    }
    Cerrar(v);
}

// Registers a purchase and, on its first run in an installation, the representative too. That
// makes it the step to run before RegistrarPositivo, RegistrarNegativo, RegistrarDistribucion and
// the reports, which expect to find ROSA in the list.
void PasosRecorrido::RegistrarEntrada(const QString& documento, std::initializer_list<Linea> lineas)
{
    QWidget* v = Abrir("AlmEnt");
    ASSERT_NE(v, nullptr);
    // The menu choice is prepared first because the click on CmdNuevo opens the menu and expects
    // the choice to be made while it is showing.
    AlAbrirMenuOpcion("Registro Manual");
    Clic(v, "CmdNuevo");
    QApplication::setActiveWindow(mdi);
    Escribir(v, "TxtDoc", documento);
    Elegir(v, "CboFin", "SUS");
    // The extra parentheses are needed: the macro would otherwise take the comma between the
    // template arguments as a separator of its own arguments.
    ASSERT_NO_FATAL_FAILURE((ElegirContacto<FrmOtrLisPro, FrmOtrRegPro>(v, "CmdProveedor", kProveedor)));
    // Rows with an id of 0 or less are left out of the count. With no other row the representative
    // is registered; from the second entry on, the existing one is selected, which avoids a
    // duplicate.
    if (Entero("SELECT count(*) FROM TblRepresentantes WHERE RepId > 0") == 0) RegistrarRepresentante(v);
    else ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
    AgregarLineasIngreso(v, lineas);
    Aceptar(v, {true, true});
    EXPECT_TRUE(servicios.UltimoTexto().endsWith("se guardó correctamente.")) << Mostrado().toStdString();
    Cerrar(v);
}

// Shares its lines with RegistrarEntrada through AgregarLineasIngreso, but selects the
// representative without registering one, so an earlier step must have done it.
void PasosRecorrido::RegistrarPositivo(const QString& documento, std::initializer_list<Linea> lineas)
{
    QWidget* v = Abrir("AlmPos");
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    Escribir(v, "TxtDoc", documento);
    Elegir(v, "CboFin", "SUS");
    Elegir(v, "CboAju", "Donación");
    ASSERT_NO_FATAL_FAILURE((ElegirContacto<FrmOtrLisPro, FrmOtrRegPro>(v, "CmdProveedor", kProveedor)));
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
    AgregarLineasIngreso(v, lineas);
    // The number of answers depends on the number of lines: one line gives two acceptances, while
    // three lines give one. RegistrarNegativo and RegistrarDistribucion follow the same rule.
    Aceptar(v, lineas.size() == 1 ? std::vector<bool>{true, true} : std::vector<bool>{true});
    EXPECT_TRUE(servicios.UltimoTexto().contains("correctamente")) << Mostrado().toStdString();
    Cerrar(v);
}

// Expects the window of an entry or a positive adjustment with its heading already filled, and
// leaves it open for the caller to accept.
void PasosRecorrido::AgregarLineasIngreso(QWidget* v, std::initializer_list<Linea> lineas)
{
    for (const Linea& linea : lineas) {
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisSel>(v, "CmdSuministro", linea.codigo));
        // The lot derives from the code, so A0101 gets "E-A0101". Two documents for the same
        // supply therefore carry the same lot, expiry date and cost.
        Escribir(v, "TxtLot", "E-" + linea.codigo);
        Elegir(v, "CboGen", "SI");
        Elegir(v, "CboNac", "NO");
        Control<SelectorFecha>(v, "DtpVto")->FijarFecha(kVencimiento);
        Escribir(v, "TxtCan", linea.cantidad);
        Escribir(v, "TxtUni", CostoUnitario(linea.codigo));
        Clic(v, "CmdAgregar");
    }
}

// Lines here carry just a supply and a quantity; lot, expiry and cost are not entered as they are
// for incoming goods.
void PasosRecorrido::RegistrarNegativo(const QString& receptor, std::initializer_list<Linea> lineas)
{
    QWidget* v = Abrir("AlmNeg");
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    Elegir(v, "CboFin", "SUS");
    Elegir(v, "CboAju", "Deterioro");
    ASSERT_NO_FATAL_FAILURE((ElegirContacto<FrmOtrLisRec, FrmOtrRegRec>(v, "CmdReceptor", receptor)));
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
    for (const Linea& linea : lineas) {
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisSel>(v, "CmdSuministro", linea.codigo));
        Escribir(v, "TxtCnt", linea.cantidad);
        Clic(v, "CmdAgregar");
    }
    Aceptar(v, lineas.size() == 1 ? std::vector<bool>{true, true} : std::vector<bool>{true});
    EXPECT_TRUE(servicios.UltimoTexto().contains("correctamente")) << Mostrado().toStdString();
    Cerrar(v);
}

void PasosRecorrido::RegistrarDistribucion(const QString& punto, std::initializer_list<Linea> lineas,
                                           const QString& archivo)
{
    QWidget* v = Abrir("DisDis");
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    Elegir(v, "CboFin", "SUS");
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPun>(v, "CmdPunto", punto));
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
    for (const Linea& linea : lineas) {
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisSel>(v, "CmdSuministro", linea.codigo));
        Escribir(v, "TxtCnt", linea.cantidad);
        // Clears the simulated user's record before each line is added, so that what is read later
        // does not come from choosing the supplies.
        servicios.Limpiar();
        Clic(v, "CmdAgregar");
    }
    Aceptar(v, lineas.size() == 1 ? std::vector<bool>{true, true} : std::vector<bool>{true});
    EXPECT_TRUE(servicios.UltimoTexto().endsWith("se guardaron correctamente.")) << Mostrado().toStdString();
    // Exporting must come before the window is closed, because the report is opened with F5 from
    // this same window.
    if (!archivo.isEmpty()) {
        ASSERT_NO_FATAL_FAILURE(ExportarDistribucion(v, archivo));
    }
    Cerrar(v);
}

// Opens the report over the distribution, exports from it and closes the report alone; the
// distribution window remains the caller's to close.
void PasosRecorrido::ExportarDistribucion(QWidget* distribucion, const QString& archivo)
{
    QTest::keyClick(Control<QPushButton>(distribucion, "CmdNuevo"), Qt::Key_F5);
    ProcesarEventos();
    // The report is found by its class under the main window, so no other report of this class
    // should be open at this point.
    QWidget* reporte = mdi->findChild<FrmDisRep*>();
    ASSERT_NE(reporte, nullptr);
    servicios.ElegirArchivos({archivo});
    AlAbrirMenuOpcion("Archivo de Distribución");
    // Here the accepting button is CmdImprimir, which opens the menu prepared above; no
    // confirmations are supplied.
    Aceptar(reporte, {}, "CmdImprimir");
    QApplication::setActiveWindow(mdi);
    EXPECT_EQ(servicios.UltimoTexto(), "El archivo de distribución se exporto correctamente.")
        << Mostrado().toStdString();
    // The message alone does not prove that anything was written, so the file is checked as well.
    EXPECT_TRUE(QFile::exists(archivo));
    Cerrar(reporte);
}

// Months run from 1 to 12 and index kMeses at mes - 1, so 1 is "enero"; 0 or 13 would fall outside
// the list. Months are meant to be registered in order, since each report starts from the balances
// of the one before.
void PasosRecorrido::RegistrarImm(int mes, const QString& punto, std::initializer_list<Movimiento> movimientos)
{
    QWidget* v = Abrir("QumPunRegImm");
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    // El primer informe del punto parte de cero: un IMM nuevo.
    if (mes == 1) servicios.Responder({true});
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPun>(v, "CmdPunto", punto));
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
    auto* meses = Control<QComboBox>(v, "CboMes");
    // The window may fix the month itself and disable the list. The month is chosen just when that
    // is possible, and checked in both cases.
    if (meses->isEnabled()) Elegir(v, "CboMes", kMeses[mes - 1]);
    EXPECT_EQ(meses->currentText(), kMeses[mes - 1]);
    auto* grilla = Control<Grilla>(v, "VfxImm");
    for (const Movimiento& m : movimientos) {
        SCOPED_TRACE(m.codigo.toStdString());
        const int fila = FilaConTexto(grilla, m.codigo);
        // A supply missing from the grid is chosen in the selector and given an opening balance of
        // 0. One already listed is opened for editing with Return, and its opening balance is left
        // untouched.
        if (fila < 0) {
            ASSERT_TRUE(ElegirEnSelector<FrmOtrLisSel>(v, "CmdSuministro", m.codigo));
            Escribir(v, "TxtSIMS", "0");
        } else {
            grilla->setFocus();
            grilla->FijarFila(fila);
            QTest::keyClick(grilla, Qt::Key_Return);
            ProcesarEventos();
        }
        Escribir(v, "TxtRMS", QString::number(m.recibido));
        Escribir(v, "TxtCMS", QString::number(m.consumido));
        Clic(v, "CmdAgregar");
    }
    Aceptar(v, {true});
    EXPECT_EQ(servicios.UltimoTexto(), "El (IMM) de " + kMeses[mes - 1] + " se guardó correctamente.")
        << Mostrado().toStdString();
    Cerrar(v);
}

// Fills the month before the point, the reverse of RegistrarImm.
void PasosRecorrido::RegistrarRaa(int mes, const QString& punto, const QString& prestacion, const QString& cantidad)
{
    QWidget* v = Abrir("QumPunRegRaa");
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    Elegir(v, "CboFin", "SUS");
    if (Control<QComboBox>(v, "CboMes")->isEnabled()) Elegir(v, "CboMes", kMeses[mes - 1]);
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPun>(v, "CmdPunto", punto));
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
    // Checked after the point and representative are chosen, so a month changed by those choices
    // is noticed before anything is saved.
    EXPECT_EQ(Control<QComboBox>(v, "CboMes")->currentText(), kMeses[mes - 1]);
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPre>(v, "CmdPrestacion", prestacion));
    Escribir(v, "TxtCan", cantidad);
    Clic(v, "CmdAgregar");
    Aceptar(v, {true});
    EXPECT_EQ(servicios.UltimoTexto(), "El (RAA) de " + kMeses[mes - 1] + " se guardó correctamente.")
        << Mostrado().toStdString();
    Cerrar(v);
}

void PasosRecorrido::GenerarImma(int mes)
{
    QWidget* v = Abrir("QumAlmImm");
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    Elegir(v, "CboMes", kMeses[mes - 1]);
    Clic(v, "CmdGenerar");
    // December also needs a backup file and four acceptances; the other months need a single one.
    if (mes == 12) servicios.ElegirArchivos({Ruta("cierre-almacen.qum")});
    Aceptar(v, mes == 12 ? std::vector<bool>{true, true, true, true} : std::vector<bool>{true});
    // Searches all the text shown rather than the last message, because in December further
    // messages can follow this one.
    EXPECT_TRUE(Mostrado().contains("El (IMMA) de " + kMeses[mes - 1] + " se guardó correctamente."))
        << Mostrado().toStdString();
    Cerrar(v);
}

// The closing variant is decided by respaldo, not by the month: a non-empty name supplies a backup
// file and four acceptances, an empty one a single acceptance.
void PasosRecorrido::Consolidar(const char* codigo, int mes, const QString& respaldo)
{
    const std::vector<bool> respuestas =
        respaldo.isEmpty() ? std::vector<bool>{true} : std::vector<bool>{true, true, true, true};
    if (!respaldo.isEmpty()) servicios.ElegirArchivos({Ruta(respaldo)});
    QWidget* v = Abrir(codigo);
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    Elegir(v, "CboMes", kMeses[mes - 1]);
    // Must exist before CmdGenerar is clicked, as that click opens the list of points. The handler
    // marks all of them and accepts.
    AlMostrarse<FrmOtrSelPun> eleccion([](FrmOtrSelPun* puntos) {
        QTest::mouseClick(Control<QPushButton>(puntos, "CmdTodos"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(puntos, "CmdAceptar"), Qt::LeftButton);
    });
    Clic(v, "CmdGenerar");
    ASSERT_TRUE(eleccion.Atendido()) << codigo << ": " << Mostrado().toStdString();
    Aceptar(v, respuestas);
    // Compares just the ending, since the start of the message varies with the document that
    // codigo opens.
    EXPECT_TRUE(servicios.UltimoTexto().endsWith(kMeses[mes - 1] + " se guardó correctamente."))
        << Mostrado().toStdString();
    Cerrar(v);
}

// Returns a value, and the ASSERT macros work only in functions returning void; hence the EXPECT
// followed by a manual return of an empty path. The path is also returned when a later check
// fails.
QString PasosRecorrido::Exportar(int mes)
{
    QWidget* v = Abrir("AdmHerExp");
    EXPECT_NE(v, nullptr);
    if (!v) return {};
    Clic(v, "CmdNuevo");
    Elegir(v, "CboMes", kMeses[mes - 1]);
    // The month is padded to two digits: 3 gives "ac-03.con".
    const QString destino = Ruta(QStringLiteral("ac-%1.con").arg(mes, 2, 10, QLatin1Char('0')));
    servicios.ElegirArchivos({destino});
    Aceptar(v, {true});
    EXPECT_EQ(servicios.UltimoTexto(),
              "El archivo de consolidación (AC) de " + kMeses[mes - 1] + " se exporto correctamente.")
        << Mostrado().toStdString();
    EXPECT_TRUE(QFile::exists(destino));
    Cerrar(v);
    return destino;
}

// Runs in two phases, each with its own message: reading the file consolidates it, and accepting
// the window then saves the records.
void PasosRecorrido::Importar(const QString& archivo, const QString& punto)
{
    QWidget* v = Abrir("QumPunImp");
    ASSERT_NE(v, nullptr);
    // In this window CmdNuevo itself opens the list of points, so there is no separate button for
    // the point.
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPun>(v, "CmdNuevo", punto));
    // Clearing comes before the file is chosen, so that it cannot discard that choice.
    servicios.Limpiar();
    servicios.ElegirArchivos({archivo});
    {
        // The block limits automatic approval to the reading of the file; the acceptance below
        // goes back to explicit answers. At least three views must have been approved.
        AprobarValidaciones aprobar(servicios);
        Clic(v, "CmdArchivo");
        EXPECT_GE(aprobar.Aprobadas(), 3);
    }
    EXPECT_EQ(servicios.UltimoTexto(), "La información se importó y consolidó correctamente.")
        << Mostrado().toStdString();
    Aceptar(v, {true});
    EXPECT_TRUE(servicios.UltimoTexto().startsWith(
        "Los registros del archivo de consolidación (AC) se guardaron correctamente."))
        << Mostrado().toStdString();
    Cerrar(v);
}

// Goes row by row from 1, skipping the heading, and compares whole cells with case: "A01" does not
// match "A0101". Callers test for a result of at least 1, or below 0 for absence.
int PasosRecorrido::FilaConTexto(const Grilla* grilla, const QString& texto)
{
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        for (int columna = 0; columna < grilla->Columnas(); ++columna)
            if (grilla->Texto(fila, columna) == texto) return fila;
    return -1;
}

// Builds the column names from the prefix and adds up opening balance, receipts and positive
// adjustments, less consumption and negative adjustments. With 100, 50, 30, 10 and 5 in SMS, RMS,
// CMS, APS and ANS, A0101 gives "A0101=125". The outer parentheses make the sum come before the
// joining of texts. Table, prefix and condition go into the query as they are, so they must be
// valid SQL.
QStringList PasosRecorrido::SaldosFinales(const QString& tabla, const QString& prefijo, const QString& condicion)
{
    const QString p = prefijo;
    return Filas("SELECT s.SelCod || '=' || (l." + p + "SMS + l." + p + "RMS - l." + p + "CMS + l." + p + "APS - l." +
                 p + "ANS) FROM " + tabla + " AS l JOIN TblSeleccion AS s ON s.SelId = l.SelId WHERE " + condicion +
                 " ORDER BY s.SelCod");
}

// Quarters run from 1 to 4. The point's monthly reports for the quarter must already be saved,
// because the figures come from them.
void PasosRecorrido::RegistrarCpt(int trimestre, const QString& punto)
{
    QWidget* v = Abrir("QumPunCpt");
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPun>(v, "CmdPunto", punto));
    ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
    Elegir(v, "CboTri", kTrimestres[trimestre - 1]);
    Clic(v, "CmdGenerar");
    Aceptar(v, {true});
    EXPECT_TRUE(Mostrado().contains("El (CPT) del " + kTrimestres[trimestre - 1] + " se guardó correctamente."))
        << Mostrado().toStdString();
    Cerrar(v);
}

// Leaves the supervision answered but not saved; ConsolidarTrimestre accepts it afterwards.
void PasosRecorrido::ResponderSupervision(FrmQumSup* supervision)
{
    auto* preguntas = Control<Grilla>(supervision, "VfxSup");
    auto* numero = Control<QLineEdit>(supervision, "TxtRes");
    auto* opciones = Control<QComboBox>(supervision, "CboRes");
    for (int fila = 1; fila < preguntas->Filas(); ++fila) {
        SCOPED_TRACE(fila);
        preguntas->setFocus();
        // The row is set explicitly on each turn, so the sequence does not depend on where the
        // grid moves after an answer.
        preguntas->FijarFila(fila);
        QTest::keyClick(preguntas, Qt::Key_Return);
        // Return shows one of two editors depending on the question. Visibility is what tells them
        // apart: a number is typed and confirmed, otherwise the list must be showing.
        if (numero->isVisible()) {
            QTest::keyClicks(numero, "5");
            QTest::keyClick(numero, Qt::Key_Return);
        } else {
            ASSERT_TRUE(opciones->isVisible());
            opciones->showPopup();
            QAbstractItemView* lista = opciones->view();
            // The popup has to be open before this is computed. The rectangle is in viewport
            // coordinates, which is why the click goes to the viewport and not to the list itself.
            const QPoint punto = lista->visualRect(lista->model()->index(0, 0)).center();
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
        }
    }
}

// Covers two linked windows: accepting the quarter opens its supervision, and accepting that one
// completes the saving of the CPTC.
void PasosRecorrido::ConsolidarTrimestre(int trimestre)
{
    QWidget* v = Abrir("QumCpt");
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    Elegir(v, "CboTri", kTrimestres[trimestre - 1]);
    AlMostrarse<FrmOtrSelPun> eleccion([](FrmOtrSelPun* puntos) {
        QTest::mouseClick(Control<QPushButton>(puntos, "CmdTodos"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(puntos, "CmdAceptar"), Qt::LeftButton);
    });
    Clic(v, "CmdGenerar");
    ASSERT_TRUE(eleccion.Atendido()) << Mostrado().toStdString();
    Aceptar(v, {true, true});
    const QList<FrmQumSup*> abiertas = VentanasDeClase<FrmQumSup>();
    // Exactly one supervision must be open, so that the answers cannot go to one left over from an
    // earlier quarter.
    ASSERT_EQ(abiertas.size(), 1) << Mostrado().toStdString();
    FrmQumSup* supervision = abiertas.first();
    QApplication::setActiveWindow(supervision->window());
    {
        // The password handler is confined to this block and must exist before CmdNuevo is
        // clicked, since that click asks for the password.
        AlPedirClave clave(kClaveUsuario);
        servicios.Responder({true, true});
        Clic(supervision, "CmdNuevo");
        EXPECT_TRUE(clave.Atendida());
    }
    // The password dialog took the activation; the grid needs it back to receive the keys that
    // answer the questions.
    QApplication::setActiveWindow(supervision->window());
    ASSERT_NO_FATAL_FAILURE(ResponderSupervision(supervision));
    Aceptar(supervision, {true, true});
    EXPECT_TRUE(Mostrado().contains("El (CPTC) del " + kTrimestres[trimestre - 1] + " se guardó correctamente."))
        << Mostrado().toStdString();
    ProcesarEventos();
    QApplication::setActiveWindow(mdi);
    // Guardado el CPTC, su ventana sigue abierta detrás: se cierra.
    QWidget* cptc = mdi->findChild<FrmQumCpt*>();
    ASSERT_NE(cptc, nullptr);
    Cerrar(cptc);
    // Confirms in the database what the message claims: one row per quarter in each table. Zero
    // would mean nothing was saved, and two a repeated save.
    EXPECT_EQ(Entero("SELECT count(*) FROM TblCPTCs WHERE CPTCNro = ?", {trimestre}), 1);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblSupervisiones WHERE SupNro = ? AND PunId = 0", {trimestre}), 1);
}

void PasosRecorrido::AbrirGestion()
{
    QWidget* v = Abrir("AdmHerGesAbr", "MnuAdmHerGes");
    ASSERT_NE(v, nullptr);
    {
        AlPedirClave clave(kClaveUsuario);
        Clic(v, "CmdNuevo");
        EXPECT_TRUE(clave.Atendida());
    }
    QApplication::setActiveWindow(mdi);
    servicios.ElegirArchivos({Ruta("antes-de-abrir.qum")});
    // The order of the answers matters: the first three questions are accepted and the last two
    // declined.
    Aceptar(v, {true, true, true, false, false});
    // The year is fixed in the text, so this step fits an installation working in 2026, the year
    // Preparar sets.
    EXPECT_EQ(servicios.UltimoTexto(), "La gestión 2027 se abrió correctamente.") << Mostrado().toStdString();
    Cerrar(v);
}

// Leaves the program on the closed year, in stage 16, so steps that write should not follow it
// directly.
void PasosRecorrido::ConsultarGestionCerrada(int anio)
{
    QWidget* v = Abrir("AdmHerGesCer", "MnuAdmHerCer");
    ASSERT_NE(v, nullptr);
    Clic(v, "CmdNuevo");
    auto* gestiones = Control<Grilla>(v, "VfxGes");
    const int fila = FilaConTexto(gestiones, QString::number(anio));
    ASSERT_GE(fila, 1);
    // The grid counts its heading as row 0 but the model does not, so grid row 1 is model row 0.
    const QRect celda = gestiones->visualRect(gestiones->model()->index(fila - 1, 1));
    QTest::mouseClick(gestiones->viewport(), Qt::LeftButton, {}, celda.center());
    QApplication::setActiveWindow(mdi);
    Aceptar(v, {true});
    EXPECT_TRUE(GestionCerradaAbierta) << Mostrado().toStdString();
    EXPECT_EQ(GestionActual, anio);
    EXPECT_EQ(EtapaActual, 16);
    Cerrar(v);
    for (const char* escribe : {"MnuAlmEnt", "MnuDisDis", "MnuQumPunRegImm", "MnuQumImm", "MnuAdmHerGes"})
        EXPECT_FALSE(mdi->EntradaHabilitada(escribe)) << escribe;
    // Twelve consolidated months are expected, so the year must have been completed with
    // Consolidar before it was closed.
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMCs"), 12);
}

void PasosRecorrido::ImprimirConsolidado(int mes, const QStringList& saldos)
{
    QWidget* v = Abrir("QumRepImm");
    ASSERT_NE(v, nullptr);
    // An ASSERT inside the handler leaves the handler alone, not the method; the check of the
    // month in the heading further down catches a wrong or missing choice.
    AlMostrarse<FrmOtrLisRsi> lista([mes](FrmOtrLisRsi* abierta) {
        auto* grilla = abierta->findChild<Grilla*>("VfxLis");
        QApplication::setActiveWindow(abierta);
        grilla->setFocus();
        const int fila = FilaConTexto(grilla, kMeses[mes - 1]);
        ASSERT_GE(fila, 1);
        grilla->FijarFila(fila);
        QTest::mouseClick(abierta->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
    });
    Clic(v, "CmdNuevo");
    ProcesarEventos();
    EXPECT_TRUE(lista.Atendido());
    QApplication::setActiveWindow(mdi);
    EXPECT_EQ(Control<Grilla>(v, "VfxCab")->Texto(0, 1), kMeses[mes - 1]);
    // Clears earlier records so that the workbook read below is the one this print opens.
    servicios.Limpiar();
    Clic(v, "CmdImprimir");
    ProcesarEventos();
    ASSERT_FALSE(servicios.ArchivosAbiertos().isEmpty()) << Mostrado().toStdString();
    const LectorXlsx libro(servicios.ArchivosAbiertos().last());
    ASSERT_TRUE(libro.Abierto());
    for (const QString& saldo : saldos) {
        // Splits the form produced by SaldosFinales: "A0101=125" gives the code A0101 and the
        // value 125.
        const QString codigo = saldo.section('=', 0, 0);
        const QString valor = saldo.section('=', 1, 1);
        bool hallado = false;
        // Stops at the first row, up to the last one with a value, where both texts appear as
        // whole cells in columns A to Z. The columns themselves are not compared, so the layout
        // can move without affecting the check.
        for (int fila = 1; fila <= libro.UltimaFilaConValor() && !hallado; ++fila) {
            QStringList celdas;
            for (char columna = 'A'; columna <= 'Z'; ++columna)
                celdas << libro.Texto(QString(QChar(columna)) + QString::number(fila));
            hallado = celdas.contains(codigo) && celdas.contains(valor);
        }
        EXPECT_TRUE(hallado) << saldo.toStdString();
    }
    Cerrar(v);
}

void PasosRecorrido::RecibirDistribucion(const QString& archivo)
{
    QWidget* v = Abrir("AlmEnt");
    ASSERT_NE(v, nullptr);
    servicios.ElegirArchivos({archivo});
    AlAbrirMenuOpcion("Archivo de Distribución");
    Clic(v, "CmdNuevo");
    QApplication::setActiveWindow(mdi);
    // The heading counts as a row, so 3 means two supplies: the distribution received must have
    // exactly two lines.
    EXPECT_EQ(Control<Grilla>(v, "VfxEnt")->Filas(), 3) << Mostrado().toStdString();
    ASSERT_NO_FATAL_FAILURE((ElegirContacto<FrmOtrLisPro, FrmOtrRegPro>(v, "CmdProveedor", "RED NORTE CENTRAL")));
    // Registers the representative without looking for an existing one, unlike RegistrarEntrada,
    // so it is meant for an installation that has none yet.
    ASSERT_NO_FATAL_FAILURE(RegistrarRepresentante(v));
    Aceptar(v, {true, true});
    EXPECT_TRUE(servicios.UltimoTexto().endsWith("se guardó correctamente.")) << Mostrado().toStdString();
    Cerrar(v);
}

// Uses EXPECT so that all the differing entries are reported in one run, with the stage in which
// they differ.
void PasosRecorrido::ComprobarMenus(std::initializer_list<std::pair<const char*, bool>> entradas)
{
    for (const auto& [entrada, encendida] : entradas)
        EXPECT_EQ(mdi->EntradaHabilitada(entrada), encendida) << entrada << " en la etapa " << EtapaActual;
}

// Runs the set-up in the order the stages impose: updates lead to 1, level to 2, administrative
// data to 3, user to 4 and points to 5. A fatal failure in a step stops the chain, since the next
// one would lack its stage.
void PasosRecorrido::Preparar(const QString& nombre, int nivel, const QString& codigo, const QString& institucion,
                              const QString& tipo, std::initializer_list<Punto> puntos)
{
    Instalacion(nombre);
    // The date is fixed before the first login so that the whole run works in 2026, whatever the
    // real date is.
    Hoy(QDate(2026, 1, 5));
    Ingresar("QUMA", "KEBU", {true, true});
    ASSERT_EQ(EtapaActual, 0);
    ComprobarMenus({{"MnuAdmActPar", true}, {"MnuAdmRegNiv", false}, {"MnuSelMedEse", false}, {"MnuAlmEnt", false}});
    ASSERT_NO_FATAL_FAILURE(Actualizar());
    EXPECT_EQ(EtapaActual, 1);
    ASSERT_NO_FATAL_FAILURE(RegistrarNivel(nivel));
    EXPECT_EQ(EtapaActual, 2);
    ASSERT_NO_FATAL_FAILURE(RegistrarAdministrativos(codigo, institucion, tipo));
    EXPECT_EQ(EtapaActual, 3);
    ASSERT_NO_FATAL_FAILURE(RegistrarUsuario("LUIS", kClaveUsuario));
    EXPECT_EQ(EtapaActual, 4);
    Salir();
    // Logging in again with the new user must find stage 4 still in force, which shows that it
    // outlives the session.
    Ingresar("LUIS", kClaveUsuario);
    EXPECT_EQ(EtapaActual, 4);
    ASSERT_NO_FATAL_FAILURE(RegistrarPuntos(puntos));
    EXPECT_EQ(EtapaActual, 5);
    // Compares the stored stage as well as the one in memory, as the two could differ.
    EXPECT_EQ(EtapaGuardada(), 5);
    ComprobarMenus({{"MnuSelMedEse", true}, {"MnuAdmRegNiv", false}, {"MnuQumImm", false}, {"MnuAdmHerExp", false}});
}
