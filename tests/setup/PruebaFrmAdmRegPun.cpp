/*
 * Checks the registration of information points in two layers: the plain rules TipoPunto and
 * TablaCodigoPunto, and the window itself, driven with keys and clicks. VentanaPuntos builds a
 * database with known points and codes; Abrir then stores a level and a stage, loads them into the
 * session and opens the window from the main menu. Tests press Nuevo, fill the form, queue an
 * answer when a question is due and press Aceptar, then compare controls, messages, tables and
 * session globals. Those globals outlive a test, so the fixture sets them again each time.
 */
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "setup/Puntos.h"
#include "setup/widgets/FrmAdmRegPun.h"
#include "shared/BaseDatos.h"
#include "shared/Casillas.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "support/EntornoPrueba.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <ostream>

namespace {

// Runs pending events and then the deletions asked for with deleteLater. Outside an event loop
// processEvents alone leaves those deletions waiting, so a closed window would still be found by
// findChild.
void Procesar()
{
    QCoreApplication::processEvents();
    // Several rounds, because destroying one object can queue the deletion of another.
    for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList Elementos(const QComboBox* combo)
{
    QStringList textos;
    for (int i = 0; i < combo->count(); ++i) textos << combo->itemText(i);
    return textos;
}

// ------------------------------------------------------------------ reglas sin ventana

TEST(PuntosReglas, ElTipoSaleDelTextoDelTipo)
{
    // The last two rows set the limits of the match: an empty text and "departamento" in small
    // letters both give 0, so the comparison is exact and 0 also covers a text that is not
    // recognised.
    const struct {
        const char* tipo;
        int numero;
    } casos[] = {
        {"Establecimiento de Salud", 0},
        {"Brigada de Salud", 0},
        {"Laboratorio", 0},
        {"Red de Salud Urbana", 1},
        {"Municipio Urbano", 2},
        {"Municipio Rural", 3},
        {"Red de Salud Rural", 4},
        {"Departamento", 5},
        {"", 0},
        {"departamento", 0},
    };
    for (const auto& caso : casos) EXPECT_EQ(TipoPunto(QString::fromUtf8(caso.tipo)), caso.numero) << caso.tipo;
}

TEST(PuntosReglas, LaTablaDelCodigoDependeDelNivelYLaClase)
{
    // In these cases the class changes the table at levels 2 and 5. Level 2 goes to TblRedes for
    // "CRU" and to TblEstablecimientos otherwise; level 5 goes to TblMunicipios for "MUU" and to
    // TblRedes otherwise, even with an empty class. Levels 0 and 7 lie outside 1 to 6 and give no
    // table.
    const struct {
        int nivel;
        const char* clase;
        const char* tabla;  // nullptr: ninguna
    } casos[] = {
        {1, "P.S.", "TblEstablecimientos"},
        {1, "", "TblEstablecimientos"},
        {2, "CRU", "TblRedes"},
        {2, "C.S.", "TblEstablecimientos"},
        {2, "", "TblEstablecimientos"},
        {3, "LAB", "TblEstablecimientos"},
        {4, "MUR", "TblMunicipios"},
        {5, "MUU", "TblMunicipios"},
        {5, "CRR", "TblRedes"},
        {5, "", "TblRedes"},
        {6, "SEDES", "TblDepartamentos"},
        {0, "P.S.", nullptr},
        {7, "SEDES", nullptr},
    };
    for (const auto& caso : casos) {
        const std::optional<TablaCodigo> tabla = TablaCodigoPunto(caso.nivel, QString::fromUtf8(caso.clase));
        if (!caso.tabla) {
            EXPECT_FALSE(tabla) << caso.nivel;
            continue;
        }
        ASSERT_TRUE(tabla) << caso.nivel << " " << caso.clase;
        EXPECT_STREQ(tabla->tabla, caso.tabla) << caso.nivel << " " << caso.clase;
    }
}

// ------------------------------------------------------------------ la ventana

// Una institución de nivel dado en la etapa dada, con su catálogo de redes de salud, y la
// ventana abierta desde el menú principal.
class VentanaPuntos : public PruebaQuma {
public:
    // The database has to exist and be open before the first Ejecutar. The window is not opened
    // here: each test calls Abrir with the level and stage it needs.
    VentanaPuntos()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        Ejecutar(
            "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LPZ'), "
            "('7', 'SANTA CRUZ', 'SCZ')");
        Ejecutar("INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'Ana', 'Mamani', 'Quispe')");
        Ejecutar(
            "UPDATE TblAdministrativos SET DepCod = '2', AdmCla = 'Hospital', AdmIns = 'del Norte', ResId = 1, "
            "AdmUlt = '2026-01-02', AdmHra = '08:00:00'");
        // Each structure table holds a code that starts with 7: 701 and 7020 here, then 71 among
        // networks, 7301 among municipalities and 7 among departments. Typing "7" therefore finds
        // something in whichever table is searched, and the suggestion tells which one it was.
        Ejecutar(
            "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip) VALUES "
            "('701', '1', '1', 'CENTRO DE SALUD SIETE', 'U', 'CS'), "
            "('7020', '1', '1', 'PUESTO SIETE', 'R', 'PS'), "
            "('900', '1', '1', 'HOSPITAL NUEVE', 'U', 'HG')");
        Ejecutar("INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('71', '2', 'RED NORTE')");
        Ejecutar("INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('7301', '1', 'EL ALTO')");
        // El almacén propio con su código, un punto inactivo y uno activo.
        Ejecutar("UPDATE TblPuntos SET PunCod = '500', PunNom = 'DEL NORTE', PunCla = 'H.G.' WHERE PunId = 0");
        // With point 0 the table starts with three rows and a highest id of 2, so a rejected save
        // leaves the count at 3 and the first new point gets id 3.
        Ejecutar(
            "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, "
            "PunEnv, PunSts, PunAct) VALUES "
            "(1, 0, '600', 'VILLA', '4.5', '1.5', 'P.S.', 'Primer Nivel', 'Establecimiento de Salud', "
            "'Registro Manual', 0, 0), "
            "(2, 0, '610', 'ANEXO', '4', '1', 'C.S.', 'Primer Nivel', 'Establecimiento de Salud', "
            "'Archivo de Consolidación', 0, 1)");
        // Session globals shared by the whole process; a previous test can leave other values in
        // them.
        UsuarioActual = 0;
        NombreUsuario = "ANA";
        TipoManejoInformacion = 0;
        VentanaActual = "Mdi";
    }

    // This body runs before the base class destructor, so the main window and its pending
    // deletions are gone before the base tears down its own part.
    ~VentanaPuntos() override
    {
        mdi.reset();
        Procesar();
    }

    static int Ejecutar(std::string_view sql, const QVariantList& valores = {})
    {
        return EscribirBase(ConexionActual(), sql, valores);
    }
    static QVariant Valor(std::string_view sql, const QVariantList& valores = {})
    {
        AbrirBaseDatos();
        return ConexionActual().Valor(sql, valores);
    }

    // El nivel y la etapa guardados; la ventana abierta desde "Ad&ministración" > "Registros".
    void Abrir(int nivel, int etapa)
    {
        // La sesión parte de la etapa que la base tiene ahora (el caso anterior la cambió).
        CargarEtapa();
        Ejecutar("UPDATE TblAdministrativos SET AdmNiv = ?", {nivel});
        // The row gets the fixed id 1, so a test that calls Abrir again deletes it first. Level
        // and stage both have to be in the tables before the window opens.
        Ejecutar("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, ?, '2026-12-01')", {etapa});
        // Second load: the stage just inserted reaches the session globals only by reading the
        // table again.
        CargarEtapa();
        NivelConsolidacion = 0;
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        // hasFocus is true only inside the active window, and many tests check the focus. The wait
        // below makes sure the activation has arrived before the controls are used.
        QApplication::setActiveWindow(mdi.get());
        mdi->AplicarPerfilMenu();
        // A fatal check returns only from Abrir, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
        // otherwise they would go on with null pointers.
        ASSERT_TRUE(mdi->EjecutarEntrada("MnuAdmRegPun"));
        ventana = mdi->findChild<FrmAdmRegPun*>();
        ASSERT_NE(ventana, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        cla = Control<QComboBox>("CboCla");
        tip = Control<QComboBox>("CboTip");
        niv = Control<QComboBox>("CboNiv");
        env = Control<QComboBox>("CboEnv");
        nom = Control<QLineEdit>("TxtNom");
        cod = Control<QLineEdit>("TxtCod");
        max = Control<QLineEdit>("TxtMax");
        min = Control<QLineEdit>("TxtMin");
        lista = Control<Grilla>("VfxPun");
        sugerencias = Control<Grilla>("VfxSim");
        nuevo = Control<QPushButton>("CmdNuevo");
        aceptar = Control<QPushButton>("CmdAceptar");
        cancelar = Control<QPushButton>("CmdCancelar");
    }

    template <class T>
    T* Control(const char* nombre)
    {
        T* control = ventana->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }

    static void Clic(QWidget* boton)
    {
        // A disabled button would swallow the click, and the test would fail later on something
        // unrelated. The fatal check leaves only Clic, not the test that called it.
        ASSERT_TRUE(boton->isEnabled()) << boton->objectName().toStdString();
        QTest::mouseClick(boton, Qt::LeftButton);
        Procesar();
    }

    // Elige un elemento con las flechas, como el usuario en una lista desplegable cerrada.
    static void Elegir(QComboBox* combo, const QString& texto)
    {
        // findText gives -1 for a text that is not offered; stopping there keeps the loops from
        // walking towards a position that does not exist.
        const int destino = combo->findText(texto);
        ASSERT_GE(destino, 0) << texto.toStdString();
        combo->setFocus();
        // From "nothing chosen" (-1), Down goes to the first element. For position 2 the keys are
        // one Down to reach 0 and two more; when the current position is beyond the target, Up
        // walks back.
        if (combo->currentIndex() < 0) QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() < destino) QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > destino) QTest::keyClick(combo, Qt::Key_Up);
    }

    // Selects everything so that the new text replaces the old one. An empty text has no keys to
    // type, so Delete removes the selection, which still reaches the box as a user edit.
    static void Escribir(QLineEdit* caja, const QString& texto)
    {
        caja->setFocus();
        caja->selectAll();
        if (texto.isEmpty()) QTest::keyClick(caja, Qt::Key_Delete);
        else Teclear(caja, texto);
    }

    // Un punto completo, escrito y elegido campo por campo.
    void Llenar(const QString& clase, const QString& nombre, const QString& tipo, const QString& codigo,
                const QString& envio = QStringLiteral("Registro Manual"))
    {
        // Needs the lists that Nuevo fills. The attention level is the first one offered, whatever
        // the institution level, and maximum and minimum keep the values Nuevo proposed.
        Elegir(cla, clase);
        Escribir(nom, nombre);
        Elegir(tip, tipo);
        Elegir(niv, niv->itemText(0));
        Elegir(env, envio);
        Escribir(cod, codigo);
    }

    // Starts at row 1 because row 0 holds the headings; a grid with no rows gives an empty list.
    // Fewer columns can be asked for when only the identity and order of the rows matter.
    QStringList Filas(int columnas = kColumnasPuntos) const
    {
        QStringList filas;
        for (int fila = 1; fila < lista->Filas(); ++fila) {
            QStringList celdas;
            for (int columna = 0; columna < columnas; ++columna) celdas << lista->Texto(fila, columna);
            filas << celdas.join('|');
        }
        return filas;
    }

    // This grid is read from row 0, without a heading row. Rows with an empty first cell are
    // skipped, so a blank row does not count as a suggestion.
    QStringList Sugerencias() const
    {
        QStringList lineas;
        for (int fila = 0; fila < sugerencias->Filas(); ++fila)
            if (!sugerencias->Texto(fila, 0).isEmpty()) lineas << sugerencias->Texto(fila, 0);
        return lineas;
    }

    static int Puntos() { return Valor("SELECT count(*) FROM TblPuntos").toInt(); }
    static int Etapas(int codigo)
    {
        return Valor("SELECT count(*) FROM TblRestriccion WHERE RstCod = ?", {codigo}).toInt();
    }

    // Owns the main window and, through it, the registration window and its controls. The plain
    // pointers below are borrowed: they dangle after mdi.reset() until Abrir assigns them again.
    std::unique_ptr<FrmMdi> mdi;
    FrmAdmRegPun* ventana = nullptr;
    QComboBox* cla = nullptr;
    QComboBox* tip = nullptr;
    QComboBox* niv = nullptr;
    QComboBox* env = nullptr;
    QLineEdit* nom = nullptr;
    QLineEdit* cod = nullptr;
    QLineEdit* max = nullptr;
    QLineEdit* min = nullptr;
    Grilla* lista = nullptr;
    Grilla* sugerencias = nullptr;
    QPushButton* nuevo = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* cancelar = nullptr;
};

TEST_F(VentanaPuntos, AlAbrirTodoEstaApagadoYLaListaVacia)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(1, 4));
    EXPECT_EQ(ventana->windowTitle(), "Administración > Registros > Puntos de Información (PI)");
    // El título va en la franja de la ventana, como en los demás registros.
    auto* franja = ventana->findChild<QLabel*>(QStringLiteral("PicTit"));
    ASSERT_NE(franja, nullptr);
    EXPECT_EQ(franja->text(), ventana->windowTitle());
    EXPECT_TRUE(franja->isVisible());
    // Y sólo ahí: ningún otro rótulo lo repite.
    for (const QLabel* rotulo : ventana->findChildren<QLabel*>()) {
        if (rotulo == franja) continue;
        EXPECT_NE(rotulo->text(), "Puntos de Información (PI)");
    }
    for (QWidget* campo : {static_cast<QWidget*>(cla), static_cast<QWidget*>(nom), static_cast<QWidget*>(tip),
                           static_cast<QWidget*>(niv), static_cast<QWidget*>(env), static_cast<QWidget*>(cod),
                           static_cast<QWidget*>(max), static_cast<QWidget*>(min)}) {
        EXPECT_FALSE(campo->isEnabled()) << campo->objectName().toStdString();
        EXPECT_EQ(ColorFondo(campo), kColorSombraBoton) << campo->objectName().toStdString();
    }
    EXPECT_EQ(Filas(), QStringList());
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_EQ(lista->ColorSeleccion(), kColorSombraBoton);
    // Enter en la lista antes de "&Nuevo" no lleva el foco a la clase apagada.
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(lista->hasFocus());
}

// Lo que ofrece cada nivel y dónde busca el código cada clase.
struct CasoNivel {
    int nivel;
    QStringList clases;
    QStringList tipos;
    QStringList niveles;
    QStringList envios;
    QString maximo;
    QString minimo;
    QString clase;       // la clase elegida para las sugerencias
    QString sugerencia;  // la primera sugerencia de "7"
};

// GoogleTest finds this function by argument lookup and uses it to describe a failing case;
// without it the struct would be printed as raw bytes.
void PrintTo(const CasoNivel& caso, std::ostream* salida) { *salida << caso.nivel << " " << caso.clase.toStdString(); }

class NivelesPuntos : public VentanaPuntos, public ::testing::WithParamInterface<CasoNivel> {};

const QStringList kEstablecimientos = {"P.S.",  "C.S.", "H.B.", "H.G.", "I.E.", "CDVIR",
                                       "CRVIR", "POL",  "INS",  "CLI",  "B.M."};
const QStringList kTiposEst = {"Establecimiento de Salud", "Brigada de Salud", "Laboratorio"};
const QStringList kTresNiveles = {"Primer Nivel", "Segundo Nivel", "Tercer Nivel"};
const QStringList kEnvios = {"Archivo de Consolidación", "Registro Manual"};
const QString kEst701 = QStringLiteral("Código: 701,  Nombre: CENTRO DE SALUD SIETE");
const QString kRed71 = QStringLiteral("Código: 71,  Nombre: RED NORTE");
const QString kMun7301 = QStringLiteral("Código: 7301,  Nombre: EL ALTO");
const QString kDep7 = QStringLiteral("Código: 7,  Nombre: SANTA CRUZ");

// Eight cases for six levels: 2 and 5 appear twice because there the class decides the table. At
// level 2, "CRU" finds network 71 and "P.S." finds establishment 701. In each case the proposed
// maximum is three times the minimum: 4.5 and 1.5, 6 and 2, 9 and 3, 12 and 4.
INSTANTIATE_TEST_SUITE_P(
    SeisNiveles, NivelesPuntos,
    ::testing::Values(CasoNivel{1, kEstablecimientos + QStringList{"LAB"}, kTiposEst, kTresNiveles, kEnvios, "4.5",
                                "1.5", "LAB", kEst701},
                      CasoNivel{2, QStringList{"CRU"} + kEstablecimientos,
                                QStringList{"Red de Salud Urbana"} + kTiposEst, kTresNiveles + QStringList{"Sin Nivel"},
                                kEnvios, "4.5", "1.5", "CRU", kRed71},
                      CasoNivel{2, QStringList{"CRU"} + kEstablecimientos,
                                QStringList{"Red de Salud Urbana"} + kTiposEst, kTresNiveles + QStringList{"Sin Nivel"},
                                kEnvios, "4.5", "1.5", "P.S.", kEst701},
                      CasoNivel{3, kEstablecimientos + QStringList{"LAB"}, kTiposEst, kTresNiveles, kEnvios, "4.5",
                                "1.5", "C.S.", kEst701},
                      CasoNivel{4,
                                {"MUU", "MUR"},
                                {"Municipio Urbano", "Municipio Rural"},
                                {"Sin Nivel"},
                                {"Archivo de Consolidación"},
                                "6",
                                "2",
                                "MUR",
                                kMun7301},
                      CasoNivel{5,
                                {"MUU", "CRR"},
                                {"Municipio Urbano", "Red de Salud Rural"},
                                {"Sin Nivel"},
                                {"Archivo de Consolidación"},
                                "9",
                                "3",
                                "MUU",
                                kMun7301},
                      CasoNivel{5,
                                {"MUU", "CRR"},
                                {"Municipio Urbano", "Red de Salud Rural"},
                                {"Sin Nivel"},
                                {"Archivo de Consolidación"},
                                "9",
                                "3",
                                "CRR",
                                kRed71},
                      CasoNivel{6,
                                {"SEDES"},
                                {"Departamento"},
                                {"Sin Nivel"},
                                {"Archivo de Consolidación"},
                                "12",
                                "4",
                                "SEDES",
                                kDep7}));

TEST_P(NivelesPuntos, NuevoOfreceLoDelNivelYSugiereDeSuTabla)
{
    const CasoNivel& caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(Abrir(caso.nivel, 5));
    Clic(nuevo);
    EXPECT_EQ(Elementos(cla), caso.clases);
    EXPECT_EQ(Elementos(tip), caso.tipos);
    EXPECT_EQ(Elementos(niv), caso.niveles);
    EXPECT_EQ(Elementos(env), caso.envios);
    for (QComboBox* combo : {cla, tip, niv, env}) EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(max->text(), caso.maximo);
    EXPECT_EQ(min->text(), caso.minimo);
    EXPECT_TRUE(cla->hasFocus());

    // The class goes first, because it decides which table the code typed next is searched in.
    Elegir(cla, caso.clase);
    Escribir(cod, "7");
    ASSERT_FALSE(Sugerencias().isEmpty());
    EXPECT_EQ(Sugerencias().front(), caso.sugerencia);
}

TEST_F(VentanaPuntos, NuevoListaLosPuntosSinElPuntoCeroConLaMarcaDeActivo)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(1, 5));
    Clic(nuevo);
    EXPECT_EQ(lista->Texto(0, 2), " Nombre");
    // Class and name share one cell, as in "C.S. ANEXO". Point 2 comes before point 1, so the list
    // does not follow the id, and the inactive point is listed too, with the empty mark.
    EXPECT_EQ(Filas(),
              QStringList({"2|610|C.S. ANEXO|Establecimiento de Salud|Primer Nivel|Archivo de Consolidación|4|1|" +
                               QString(kMarcaLlena),
                           "1|600|P.S. VILLA|Establecimiento de Salud|Primer Nivel|Registro Manual|4.5|1.5|" +
                               QString(kMarcaVacia)}));
    EXPECT_EQ(lista->ColorSeleccion(), kColorBlanco);
    EXPECT_TRUE(lista->isEnabled());
}

TEST_F(VentanaPuntos, GuardarEscribiendoYEligiendoAgregaElPuntoYPasaALaEtapaCinco)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(1, 4));
    Clic(nuevo);
    Llenar("B.M.", "  abasto central ", "Brigada de Salud", "701");
    servicios.Responder({true});
    Clic(aceptar);

    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea guardar los registros del punto de información (B.M. ABASTO CENTRAL)?",
                           "Los registros se guardaron correctamente."}));
    // Same order as the SELECT below. Id 3 is the highest stored one plus one, type 0 comes from
    // "Brigada de Salud", 4.5 and 1.5 are the limits proposed at level 1, and the final 0 and 1
    // are PunSts and PunAct.
    const QVariantList fila = {3,     0,      "701",          "ABASTO CENTRAL",   "4.5",
                               "1.5", "B.M.", "Primer Nivel", "Brigada de Salud", "Registro Manual",
                               0,     1};
    AbrirBaseDatos();
    Consulta leida(ConexionActual(),
                   "SELECT PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, "
                   "PunEnv, PunSts, PunAct FROM TblPuntos WHERE PunId = 3");
    ASSERT_TRUE(leida.Siguiente());
    for (int i = 0; i < fila.size(); ++i) EXPECT_EQ(leida.Valor(i).toString(), fila[i].toString()) << i;
    // Saving at stage 4 adds a row for stage 5, and the session global moves with it.
    EXPECT_EQ(Etapas(5), 1);
    EXPECT_EQ(EtapaActual, 5);
    EXPECT_EQ(Valor("SELECT AdmUlt FROM TblAdministrativos").toString(), "2026-12-13");
    EXPECT_EQ(Valor("SELECT AdmHra FROM TblAdministrativos").toString(), "10:30:00");

    // La lista muestra todos los puntos, el nuevo en su lugar, y la ventana queda guardada.
    EXPECT_EQ(Filas(3), QStringList({"2|610|C.S. ANEXO", "3|701|B.M. ABASTO CENTRAL", "1|600|P.S. VILLA"}));
    EXPECT_EQ(ColorFondo(nom), kColorCeleste);
    EXPECT_FALSE(nom->isEnabled());
    EXPECT_EQ(nom->text(), "ABASTO CENTRAL");
    EXPECT_EQ(lista->ColorSeleccion(), kColorCeleste);
    EXPECT_FALSE(lista->isEnabled());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(nuevo->hasFocus());

    // El segundo punto ya no escribe etapa: el tipo de laboratorio también es 0.
    Clic(nuevo);
    Llenar("LAB", "LABORATORIO SUR", "Laboratorio", "7020");
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(Valor("SELECT PunTip || '/' || PunId FROM TblPuntos WHERE PunCod = '7020'").toString(), "0/4");
    EXPECT_EQ(Etapas(5), 1);
    EXPECT_EQ(EtapaActual, 5);
}

TEST_F(VentanaPuntos, FueraDeLaEtapaCuatroNoSeEscribeEtapa)
{
    for (const int etapa : {5, 11}) {
        SCOPED_TRACE(etapa);
        ASSERT_NO_FATAL_FAILURE(Abrir(4, etapa));
        Clic(nuevo);
        Llenar("MUR", "CARANAVI", "Municipio Rural", "7301", "Archivo de Consolidación");
        servicios.Responder({true});
        Clic(aceptar);
        EXPECT_EQ(Valor("SELECT PunTip FROM TblPuntos WHERE PunCod = '7301'").toInt(), 3);
        // The two rows are the one the table already had and the one Abrir inserted; a save that
        // moved the stage would make three.
        EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion").toInt(), 2);
        EXPECT_EQ(EtapaActual, etapa);
        mdi.reset();
        Procesar();
        // Takes away the row with id 1 so that Abrir can insert it again; the window is closed
        // before that.
        Ejecutar("DELETE FROM TblRestriccion WHERE RstId = 1");
    }
}

// Un rechazo: lo que se cambia tras llenar un punto correcto, el campo, el mensaje y el color.
struct CasoRechazoPunto {
    const char* caso;
    // Receives the fixture once the form holds valid data, and alters it so that the check under
    // test fails.
    std::function<void(VentanaPuntos&)> cambiar;
    const char* campo;
    QString mensaje;
    quint32 color;
};

void PrintTo(const CasoRechazoPunto& caso, std::ostream* salida) { *salida << caso.caso; }

class RechazosPuntos : public VentanaPuntos, public ::testing::WithParamInterface<CasoRechazoPunto> {
public:
    static void Caja(VentanaPuntos& v, const char* nombre, const QString& texto)
    {
        Escribir(v.ventana->findChild<QLineEdit*>(nombre), texto);
    }
    static void SinElegir(VentanaPuntos& v, const char* nombre)
    {
        // Set from code, since the arrow keys cannot return a list to "nothing chosen".
        v.ventana->findChild<QComboBox*>(nombre)->setCurrentIndex(-1);
    }
};

// Starting from a valid form, each case makes one check fail. Codes 500 and 600 belong to point 0
// and to an inactive point, so both still block a repeated code. A decimal point needs a digit on
// each side: "4.", ".5" and "1..5" are refused. With a maximum of 4.5, a minimum of "10" is too
// high, which only a numeric comparison sees, because as text "10" sorts before "4.5".
INSTANTIATE_TEST_SUITE_P(
    Comprobaciones, RechazosPuntos,
    ::testing::Values(
        CasoRechazoPunto{"sin clase", [](VentanaPuntos& v) { RechazosPuntos::SinElegir(v, "CboCla"); }, "CboCla",
                         "Seleccionar el tipo de institución de salud.", kColorAmarillo},
        CasoRechazoPunto{"nombre de blancos", [](VentanaPuntos& v) { RechazosPuntos::Caja(v, "TxtNom", "   "); },
                         "TxtNom", "Registrar el nombre del punto de informacion (PI).", kColorAmarillo},
        CasoRechazoPunto{"sin tipo", [](VentanaPuntos& v) { RechazosPuntos::SinElegir(v, "CboTip"); }, "CboTip",
                         "Seleccionar el tipo de punto de información (PI).", kColorAmarillo},
        CasoRechazoPunto{"sin nivel de atención", [](VentanaPuntos& v) { RechazosPuntos::SinElegir(v, "CboNiv"); },
                         "CboNiv", "seleccionar el nivel de atención.", kColorAmarillo},
        CasoRechazoPunto{"sin envío", [](VentanaPuntos& v) { RechazosPuntos::SinElegir(v, "CboEnv"); }, "CboEnv",
                         "Seleccionar como envía la información este punto de información.", kColorAmarillo},
        CasoRechazoPunto{"sin código", [](VentanaPuntos& v) { RechazosPuntos::Caja(v, "TxtCod", ""); }, "TxtCod",
                         "Registrar el código del punto de informacion (PI).", kColorAmarillo},
        CasoRechazoPunto{"código del almacén propio",
                         [](VentanaPuntos& v) { RechazosPuntos::Caja(v, "TxtCod", "500"); }, "TxtCod",
                         "Este código ya fue registrado.", kColorRojo},
        CasoRechazoPunto{"código de un punto inactivo",
                         [](VentanaPuntos& v) { RechazosPuntos::Caja(v, "TxtCod", "600"); }, "TxtCod",
                         "Este código ya fue registrado.", kColorRojo},
        CasoRechazoPunto{"sin máximo", [](VentanaPuntos& v) { RechazosPuntos::Caja(v, "TxtMax", ""); }, "TxtMax",
                         "Registrar el nivel máximo.", kColorAmarillo},
        CasoRechazoPunto{"máximo con punto final", [](VentanaPuntos& v) { RechazosPuntos::Caja(v, "TxtMax", "4."); },
                         "TxtMax", "El nivel máximo es incorrecto.", kColorRojo},
        CasoRechazoPunto{"máximo con punto inicial", [](VentanaPuntos& v) { RechazosPuntos::Caja(v, "TxtMax", ".5"); },
                         "TxtMax", "El nivel máximo es incorrecto.", kColorRojo},
        CasoRechazoPunto{"máximo con dos puntos", [](VentanaPuntos& v) { RechazosPuntos::Caja(v, "TxtMax", "1..5"); },
                         "TxtMax", "El nivel máximo es incorrecto.", kColorRojo},
        CasoRechazoPunto{"sin mínimo", [](VentanaPuntos& v) { RechazosPuntos::Caja(v, "TxtMin", ""); }, "TxtMin",
                         "Registrar el nivel mínimo.", kColorAmarillo},
        CasoRechazoPunto{"mínimo con punto", [](VentanaPuntos& v) { RechazosPuntos::Caja(v, "TxtMin", "1."); },
                         "TxtMin", "El nivel mínimo es incorrecto.", kColorRojo},
        CasoRechazoPunto{"mínimo igual al máximo",
                         [](VentanaPuntos& v) {
                             // With 2 in both boxes the save is still refused, so the minimum has
                             // to be strictly lower than the maximum.
                             RechazosPuntos::Caja(v, "TxtMax", "2");
                             RechazosPuntos::Caja(v, "TxtMin", "2");
                         },
                         "TxtMin", "El nivel mínimo no puede ser mayor al nivel máximo.", kColorRojo},
        CasoRechazoPunto{"mínimo mayor al máximo", [](VentanaPuntos& v) { RechazosPuntos::Caja(v, "TxtMin", "10"); },
                         "TxtMin", "El nivel mínimo no puede ser mayor al nivel máximo.", kColorRojo}));

TEST_P(RechazosPuntos, RechazaAvisaMarcaYNoEscribe)
{
    const CasoRechazoPunto& caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(Abrir(1, 4));
    Clic(nuevo);
    Llenar("P.S.", "NUEVO", "Establecimiento de Salud", "701");
    caso.cambiar(*this);
    Clic(aceptar);
    // A single text means the check stopped the save before the question was asked.
    EXPECT_EQ(servicios.Textos(), QStringList({caso.mensaje}));
    QWidget* campo = ventana->findChild<QWidget*>(caso.campo);
    EXPECT_EQ(ColorFondo(campo), caso.color);
    EXPECT_TRUE(campo->hasFocus());
    EXPECT_EQ(Puntos(), 3);
    EXPECT_EQ(Etapas(5), 0);
    EXPECT_TRUE(aceptar->isEnabled());
}

TEST_F(VentanaPuntos, UnNivelFueraDeUnoASeisDejaTodoVacioYRechazaEnLaClase)
{
    for (const int nivel : {0, 7}) {
        SCOPED_TRACE(nivel);
        ASSERT_NO_FATAL_FAILURE(Abrir(nivel, 4));
        Clic(nuevo);
        for (QComboBox* combo : {cla, tip, niv, env}) EXPECT_EQ(combo->count(), 0);
        EXPECT_EQ(max->text(), "");
        EXPECT_EQ(min->text(), "");
        Escribir(cod, "7");
        // TablaCodigoPunto gives no table for levels 0 and 7, so there is nowhere to look for the
        // code.
        EXPECT_EQ(Sugerencias(), QStringList());
        Clic(aceptar);
        EXPECT_EQ(servicios.Textos(), QStringList({"Seleccionar el tipo de institución de salud."}));
        EXPECT_EQ(Puntos(), 3);
        // The recorded texts last for the whole test; without clearing them, the second lap would
        // compare against two messages instead of one.
        servicios.Limpiar();
        mdi.reset();
        Procesar();
        Ejecutar("DELETE FROM TblRestriccion WHERE RstId = 1");
    }
}

TEST_F(VentanaPuntos, UnCodigoFueraDeLaEstructuraSoloAvisa)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(2, 4));
    Clic(nuevo);
    // Con "CRU" el código se busca en las redes: el de un establecimiento no está.
    Llenar("CRU", "RED URBANA", "Red de Salud Urbana", "701");
    // Two messages appear but one answer is queued, because the notice about the code only informs
    // and the question alone waits for a reply.
    servicios.Responder({false});
    Clic(aceptar);
    const QString aviso =
        "EL código PI (701) no se encuentra registrado en la estructura de redes de salud del SNIS-VE.";
    EXPECT_EQ(servicios.Textos(),
              QStringList({aviso, "¿Desea guardar los registros del punto de información (CRU RED URBANA)?"}));
    EXPECT_EQ(ColorFondo(cod), kColorRojo);
    EXPECT_EQ(Puntos(), 3);
    EXPECT_TRUE(aceptar->isEnabled());

    // The second attempt shows the same notice and then saves: a code outside the structure turns
    // the box red but does not block the point.
    servicios.Limpiar();
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos().front(), aviso);
    EXPECT_EQ(Valor("SELECT PunTip || '/' || PunCla FROM TblPuntos WHERE PunCod = '701'").toString(), "1/CRU");
    EXPECT_EQ(Etapas(5), 1);
}

TEST_F(VentanaPuntos, BuscaMientrasSeEscribeSoloEnLosPrimerosCaracteres)
{
    // Code 6105 and name ANEXO NORTE both extend those of point 2 (610, ANEXO), so a short prefix
    // finds both points and a longer one only this one.
    Ejecutar(
        "INSERT INTO TblPuntos (PunId, PunCod, PunNom, PunCla, PunAct) VALUES (3, '6105', 'ANEXO NORTE', 'C.S.', 1)");
    ASSERT_NO_FATAL_FAILURE(Abrir(1, 5));
    Clic(nuevo);
    Escribir(nom, "ANEXO");
    EXPECT_EQ(Filas(2), QStringList({"2|610", "3|6105"}));
    Escribir(cod, "6105");
    EXPECT_EQ(Filas(2), QStringList({"3|6105"}));

    // Un % escrito no es comodín (y el filtro de cifras no lo deja entrar en el código).
    Escribir(nom, "AN%");
    EXPECT_EQ(Filas(2), QStringList());

    // Desde el octavo carácter del nombre ya no se busca: un punto nuevo en la base no aparece.
    Escribir(nom, "ANEXO N");
    // Clearing the code leaves the seven characters "ANEXO N" as the filter, still within the
    // length that is searched.
    Escribir(cod, "");
    EXPECT_EQ(Filas(2), QStringList({"3|6105"}));
    Ejecutar(
        "INSERT INTO TblPuntos (PunId, PunCod, PunNom, PunCla, PunAct) VALUES (4, '6106', 'ANEXO NUEVO', 'C.S.', 1)");
    // The name is now "ANEXO NU", which a search would match with point 4 and not with point 3.
    // The list keeps point 3, so no search was made.
    Teclear(nom, "U");
    EXPECT_EQ(Filas(2), QStringList({"3|6105"}));

    // Lo mismo desde el séptimo dígito del código, en la lista y en las sugerencias.
    Escribir(cod, "702000");
    EXPECT_EQ(Sugerencias(), QStringList());
    Ejecutar(
        "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip) "
        "VALUES ('7020001', '1', '1', 'POSTA', 'R', 'PS')");
    Teclear(cod, "0");
    EXPECT_EQ(Sugerencias(), QStringList());
    // Back to three digits, the search runs again and finds both codes that start with 702; 701
    // stays out.
    Escribir(cod, "702");
    EXPECT_EQ(Sugerencias(), QStringList({"Código: 7020,  Nombre: PUESTO SIETE", "Código: 7020001,  Nombre: POSTA"}));
}

TEST_F(VentanaPuntos, EnterRecorreLosCamposHastaAceptar)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(1, 5));
    Clic(nuevo);
    const QList<QWidget*> orden = {cla, nom, tip, niv, env, cod, max, min, aceptar};
    // Stops one short, since each step looks at the following control. The focus is set again at
    // every step, so one broken link does not spoil the rest.
    for (int i = 0; i + 1 < orden.size(); ++i) {
        orden[i]->setFocus();
        QTest::keyClick(orden[i], Qt::Key_Return);
        EXPECT_TRUE(orden[i + 1]->hasFocus()) << orden[i]->objectName().toStdString();
    }
    // Con la lista elegida, Enter lleva a la clase.
    lista->setFocus();
    EXPECT_EQ(lista->ColorSeleccion(), kColorGrisClaro);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(cla->hasFocus());
}

TEST_F(VentanaPuntos, CadaCajaGuardaSoloSusTeclasYSuLargo)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(1, 5));
    Clic(nuevo);
    // Names keep Ñ and parentheses, lose the accent of ú and the quotes, and stop at 40
    // characters. Codes keep digits only, up to 20. The maximum keeps digits and points, so
    // "1a,5." leaves "15."; a final point is let in while typing and refused only by Aceptar.
    const struct {
        QLineEdit* caja;
        QString tecleado;
        QString queda;
    } casos[] = {
        {nom, "ñandú 'sur' (2)", "ÑANDU SUR (2)"},
        {nom, QString(45, 'A'), QString(40, 'A')},
        {cod, "12a-3.4", "1234"},
        {cod, QString(25, '9'), QString(20, '9')},
        {max, "1a,5.", "15."},
        {min, "12345", "1234"},
    };
    for (const auto& caso : casos) {
        Escribir(caso.caja, caso.tecleado);
        EXPECT_EQ(caso.caja->text(), caso.queda) << caso.tecleado.toStdString();
    }
}

TEST_F(VentanaPuntos, CancelarReiniciaSinPreguntarYDespuesCierra)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(1, 4));
    Clic(nuevo);
    Llenar("P.S.", "NUEVO", "Establecimiento de Salud", "70");
    Clic(cancelar);
    EXPECT_EQ(servicios.Textos(), QStringList());
    EXPECT_EQ(nom->text(), "");
    EXPECT_EQ(cla->count(), 0);
    EXPECT_FALSE(cod->isEnabled());
    EXPECT_EQ(ColorFondo(cod), kColorSombraBoton);
    EXPECT_EQ(lista->Filas(), 0);
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_EQ(Puntos(), 3);

    // With the form already reset, this second press closes the window. Clic also runs the pending
    // deletions, so findChild no longer sees it.
    Clic(cancelar);
    EXPECT_EQ(mdi->findChild<FrmAdmRegPun*>(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(VentanaPuntos, UnErrorAlGuardarDeshaceTodo)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(1, 4));
    // Created after Abrir, which itself updates TblAdministrativos to store the level and would
    // hit the trigger. An update of that row now aborts, so the save fails at its date stamp.
    Ejecutar("CREATE TRIGGER FallaSello BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'falla'); END");
    Clic(nuevo);
    Llenar("P.S.", "NUEVO", "Establecimiento de Salud", "701");
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(Puntos(), 3);
    EXPECT_EQ(Etapas(5), 0);
    // The global has to stay at 4 as well; a session at stage 5 with no such row in the table
    // would disagree with the database.
    EXPECT_EQ(EtapaActual, 4);
    // La ventana sigue con el punto escrito, lista para intentarlo de nuevo.
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_EQ(nom->text(), "NUEVO");
}

TEST_F(VentanaPuntos, LaAyudaYLosMenusDeLaListaYElFondo)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(1, 5));
    Clic(nuevo);
    // La fila 2 de la lista (la segunda de datos) tiene al punto 1.
    const QPoint punto(lista->columnViewportPosition(2) + 5, lista->rowViewportPosition(2 - lista->FilasFijas()) + 2);
    // The point lies in the name column of grid row 2. Row positions in the view start below the
    // headings, hence the subtraction of FilasFijas: with one heading row, grid row 2 is view row
    // 1. The event carries the point in both viewport and screen coordinates.
    QMouseEvent movimiento(QEvent::MouseMove, punto, lista->viewport()->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
    QCoreApplication::sendEvent(lista->viewport(), &movimiento);
    EXPECT_EQ(lista->toolTip(), "P.S. VILLA");

    QStringList titulos;
    // Registered before the signal is emitted, because the titles can only be read while the menu
    // is open.
    AlAbrirMenuOpcion("", [&titulos](QMenu* menu) { titulos = TitulosVisibles(menu); });
    emit lista->customContextMenuRequested(QPoint(5, 5));
    ASSERT_GE(titulos.size(), 2);
    EXPECT_EQ(titulos[0], "Número de Filas: 2");
    // Eight columns are announced although each listed point has nine cells, so one is not
    // counted; the two rows above likewise exclude the headings.
    EXPECT_EQ(titulos[1], "Número de Columnas: 8");
    EXPECT_EQ(MenusSinAbrir(), 0);

    // El clic derecho en el fondo abre el menú de estado.
    QStringList estado;
    AlAbrirMenuOpcion("", [&estado](QMenu* menu) { estado = TitulosVisibles(menu); });
    emit ventana->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(estado.contains("Usuario: ANA")) << estado.join(" / ").toStdString();
    EXPECT_EQ(MenusSinAbrir(), 0);
}

}  // namespace
