#include "lists/widgets/FrmOtrLisPun.h"
#include "points/widgets/FrmOtrCon.h"
#include "points/widgets/FrmQumPunImp.h"

#include "points/ConsolidacionPendiente.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/ServiciosQt.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Fechas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "support/AlMostrarse.h"
#include "support/ArchivoConsolidacionPrueba.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

namespace {

constexpr int kGestionVentana = 2024;
constexpr int kPuntoVentana = 8;

using Paso = std::function<void(FrmOtrCon*)>;

// Lo que hace el usuario en cada ventana de consolidación que se abra, un paso por vez
// mientras haya una a la vista. Sin pasos pendientes la cancela (y la prueba falla) para
// que el repaso no quede esperando.
class GuionConsolidacion : public QObject {
public:
    explicit GuionConsolidacion(ServiciosGuionados& servicios) : servicios_(servicios)
    {
        connect(&reloj_, &QTimer::timeout, this, [this] { Atender(); });
        reloj_.start(0);
    }
    void Agregar(Paso paso) { pasos_.push_back(std::move(paso)); }
    bool Terminado() const { return pasos_.empty(); }

private:
    void Atender()
    {
        FrmOtrCon* ventana = nullptr;
        for (FrmOtrCon* abierta : VentanasDeClase<FrmOtrCon>())
            if (abierta->isVisible()) ventana = abierta;
        if (!ventana || ocupado_) return;
        ocupado_ = true;
        QApplication::setActiveWindow(ventana);
        if (pasos_.empty()) {
            ADD_FAILURE() << "una ventana de consolidación sin paso previsto: " << ventana->windowTitle().toStdString();
            servicios_.Responder({true, true});
            QTest::mouseClick(ventana->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
        } else {
            Paso paso = std::move(pasos_.front());
            pasos_.pop_front();
            paso(ventana);
        }
        ocupado_ = false;
    }

    ServiciosGuionados& servicios_;
    QTimer reloj_;
    std::deque<Paso> pasos_;
    bool ocupado_ = false;
};

QStringList ListaVisible(FrmOtrCon* ventana)
{
    auto* grilla = ventana->findChild<Grilla*>("VfxSum");
    QStringList nombres;
    for (int fila = 1; fila < grilla->Filas(); ++fila) nombres << grilla->Texto(fila, 2);
    return nombres;
}

// Búsqueda automática (F3), la primera fila de la lista y "&Aceptar".
void AceptarIgual(FrmOtrCon* ventana)
{
    auto* nombre = ventana->findChild<QLineEdit*>("TxtBu1");
    QTest::keyClick(nombre, Qt::Key_F3);
    QTest::keyClick(nombre, Qt::Key_Down);
    QTest::mouseClick(ventana->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
}

// La fila de la lista con ese nombre y "&Aceptar".
void AceptarFila(FrmOtrCon* ventana, const QString& nombre)
{
    auto* grilla = ventana->findChild<Grilla*>("VfxSum");
    const int fila = ListaVisible(ventana).indexOf(nombre) + 1;
    ASSERT_GT(fila, 0) << nombre.toStdString();
    grilla->FijarFila(fila);
    ventana->findChild<QLineEdit*>("TxtBu1")->setFocus();
    grilla->setFocus();
    QTest::mouseClick(ventana->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
}

class ImportacionVentanaPrueba : public PruebaQuma {
protected:
    ImportacionVentanaPrueba()
    {
        CrearBasePrincipal();
        BaseDatos& bd = Local();
        Transaccion transaccion(bd);
        Insertar(bd, "TblPuntos",
                 {{"PunId", kPuntoVentana},
                  {"PunCod", "PI-08"},
                  {"PunNom", "SAN JOSE"},
                  {"PunCla", "C.S."},
                  {"PunTno", "URBANO"},
                  {"PunEnv", "Archivo de Consolidación"},
                  {"PunMax", "4.5"},
                  {"PunMin", "1.5"},
                  {"PunNiv", "PRIMER NIVEL"},
                  {"PunAct", 1}});
        Insertar(bd, "TblSeleccion",
                 {{"SelId", 21},
                  {"SelTip", 4},
                  {"SelCod", "OM1"},
                  {"SelNom", "IBUPROFENO"},
                  {"SelFof", "TABLETA"},
                  {"SelCon", "500 mg"},
                  {"SelAct", 1}});
        // Con las redes de salud cargadas: los datos administrativos se leen sin aviso.
        Insertar(bd, "TblDepartamentos", {{"DepCod", "LP"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LP"}});
        transaccion.Confirmar();
        CerrarBaseDatos();
        GestionActual = kGestionVentana;
        EtapaActual = 9;
        VentanaActual = QStringLiteral("QumPunImp");
    }
    ~ImportacionVentanaPrueba() override
    {
        ventana.reset();
        CerrarBaseDatos();
    }

    BaseDatos& Local()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }
    QStringList Filas(std::string_view sql) { return LeerFilas(Local(), sql); }
    void Nivel(int nivel, int integral = 1)
    {
        EscribirBase(Local(), "UPDATE TblAdministrativos SET AdmNiv = ?, AdmCt3 = ?", {nivel, integral});
        CerrarBaseDatos();
    }

    QString RutaArchivo() const { return Ruta(QStringLiteral("punto.con")); }

    // El archivo del punto para junio: un esencial y, si se pide, no esenciales de la clase 4.
    void CrearArchivo(OrigenConsolidacion origen, const QStringList& noEsenciales)
    {
        QFile::remove(RutaArchivo());
        ArchivoConsolidacionPrueba a(RutaArchivo(), origen, kGestionVentana);
        a.Responsable(1, QStringLiteral("ROSA"), QStringLiteral("4444"));
        a.Dispensador(1, QStringLiteral("JUAN"), QStringLiteral("123"));
        a.Suministro(1, 1, "A1", "PARACETAMOL");
        a.LineaImm(6, 1, 10);
        int id = 1;
        for (const QString& nombre : noEsenciales) {
            ++id;
            a.Suministro(id, 4, "N" + QString::number(id), nombre);
            a.LineaImm(6, id, 100);
        }
        if (origen == OrigenConsolidacion::Quma) {
            a.Fila("TblRAACs", {{"RAACId", 1},
                                {"GesId", 1},
                                {"FinId", 1},
                                {"PrgId", 0},
                                {"RAACNro", 6},
                                {"RAACMes", "junio"},
                                {"RAACReg", 5},
                                {"RAACRep", 4},
                                {"RAACCon", 3}});
            a.Fila("TblPrestacion", {{"PreId", 1}, {"PreCod", "P1"}, {"PreNom", "PARTO"}, {"FinId", 1}, {"PrgId", 0}});
            a.Fila("TblRAAC", {{"RAACId", 1}, {"PreId", 1}, {"RAACNro", 2}, {"RAACCos", "1.5"}, {"RAACSum", "3"}});
        }
    }

    void Abrir()
    {
        ventana = std::make_unique<FrmQumPunImp>();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
    }
    void Importar(const QString& origen, int nivelEmisor = 2)
    {
        ventana->CargarPunto(kPuntoVentana, "PI-08", "C.S. SAN JOSE", "URBANO");
        ArchivoConsolidacion archivo;
        ASSERT_TRUE(archivo.Preparar(RutaArchivo()));
        DatosImportacion d;
        d.origen = origen;
        d.nivelEmisor = nivelEmisor;
        d.mes = 6;
        d.mesTexto = "junio";
        d.gestion = kGestionVentana;
        if (origen == kSistemaQuma) {
            d.registrados = "9";
            d.reportados = "8";
            d.consolidados = "7";
        }
        ventana->ImportarInformacion(archivo, d);
        QCoreApplication::processEvents();
    }

    template <class T = QLineEdit>
    T* En(const char* nombre)
    {
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    void Pulsar(const char* boton)
    {
        QTest::mouseClick(En<QPushButton>(boton), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QStringList Indicadores()
    {
        auto* grilla = En<Grilla>("VfxArc");
        QStringList valores;
        for (int fila = 1; fila < grilla->Filas(); ++fila) valores << grilla->Texto(fila, 2);
        return valores;
    }
    // "&Nuevo" con una importación pendiente: el menú y su opción.
    void Nuevo(const QString& opcion)
    {
        AlAbrirMenuOpcion(opcion);
        Pulsar("CmdNuevo");
        EXPECT_EQ(MenusSinAbrir(), 0);
    }

    std::unique_ptr<FrmQumPunImp> ventana;
};

// Sin importación pendiente "&Nuevo" descarta los restos sin encabezado, sin preguntar, y
// abre la lista de puntos; el punto elegido llega a la ventana.
TEST_F(ImportacionVentanaPrueba, NuevoSinPendienteAbreLaListaDePuntos)
{
    Nivel(4);
    {
        Transaccion transaccion(Local());
        Insertar(Local(), "TblConsolidacionImm",
                 {{"SumCod", "RESTO"}, {"SelNom", "x"}, {"SelFof", "x"}, {"SelCon", "x"}});
        transaccion.Confirmar();
    }
    CerrarBaseDatos();
    Abrir();
    bool elegido = false;
    QTimer::singleShot(0, [&] {
        auto* lista = qobject_cast<FrmOtrLisPun*>(QApplication::activeModalWidget());
        ASSERT_NE(lista, nullptr);
        QApplication::setActiveWindow(lista);
        auto* grilla = lista->findChild<Grilla*>("VfxLis");
        grilla->FijarFila(1);
        grilla->setFocus();
        QTest::mouseClick(lista->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        elegido = true;
        if (lista->isVisible()) lista->close();
    });
    Pulsar("CmdNuevo");
    EXPECT_TRUE(elegido);
    EXPECT_EQ(servicios.Textos(), QStringList());
    EXPECT_EQ(Filas("SELECT count(*) FROM TblConsolidacionImm"), QStringList({"0"}));
    EXPECT_EQ(En("TxtCod")->text(), "PI-08");
    EXPECT_EQ(En("TxtNom")->text(), "C.S. SAN JOSE");
    EXPECT_TRUE(En<QPushButton>("CmdArchivo")->isEnabled());
}

TEST_F(ImportacionVentanaPrueba, ConUnSoloProgramaHaceFaltaSuProgramaDePrestaciones)
{
    Nivel(4, 0);
    Abrir();
    ventana->CargarPunto(kPuntoVentana, "PI-08", "C.S. SAN JOSE", "URBANO");
    EXPECT_EQ(servicios.Textos(), QStringList({"No se puede importar el Archivo de Consolidación (AC) sin seleccionar "
                                               "el Programa de Salud."}));
    EXPECT_EQ(En("TxtCod")->text(), "");
    EXPECT_FALSE(En<QPushButton>("CmdArchivo")->isEnabled());
    EXPECT_TRUE(En<QPushButton>("CmdNuevo")->isEnabled());

    servicios.Limpiar();
    {
        Transaccion transaccion(Local());
        Insertar(Local(), "TblProgramas",
                 {{"PrgId", 7}, {"PrgNom", "SUMI"}, {"PrgSgs", "SUMI"}, {"PrgTip", 3}, {"PrgAct", 1}});
        transaccion.Confirmar();
    }
    CerrarBaseDatos();
    ventana->CargarPunto(kPuntoVentana, "PI-08", "C.S. SAN JOSE", "URBANO");
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(ProgramaSeleccionado, 7);
    EXPECT_EQ(En("TxtCod")->text(), "PI-08");
    EXPECT_EQ(En("TxtNom")->text(), "C.S. SAN JOSE");
    EXPECT_EQ(En("TxtTip")->text(), "URBANO");
    EXPECT_TRUE(En<QPushButton>("CmdArchivo")->isEnabled());
    EXPECT_FALSE(En<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(Indicadores().size(), 13);
}

// En el tamaño con que el programa la muestra, el tipo del punto se lee entero, también el
// más largo ("Establecimiento de Salud").
TEST_F(ImportacionVentanaPrueba, ElTipoDelPuntoSeLeeEntero)
{
    Nivel(4);
    Abrir();
    ventana->resize(1030, 690);
    for (const QString& tipo : {QStringLiteral("Establecimiento de Salud"), QStringLiteral("Red de Salud Urbana")}) {
        ventana->CargarPunto(kPuntoVentana, "PI-08", "C.S. SAN JOSE", tipo);
        QApplication::processEvents();
        QLineEdit* caja = En("TxtTip");
        ASSERT_EQ(caja->text(), tipo);
        QStyleOptionFrame opcion;
        opcion.initFrom(caja);
        opcion.lineWidth = caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, caja);
        // La caja deja dos píxeles a cada lado de su texto.
        const int visible = caja->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, caja).width() - 4;
        EXPECT_LE(caja->fontMetrics().horizontalAdvance(tipo), visible) << tipo.toStdString();
    }
}

TEST_F(ImportacionVentanaPrueba, UnArchivoDeEsteSistemaEnNivel4SeAtaSoloYSeGuarda)
{
    Nivel(4);
    CrearArchivo(OrigenConsolidacion::Quma, {"ACEITE", "IBUPROFENO"});
    Abrir();
    Importar(kSistemaQuma);
    EXPECT_EQ(servicios.Textos(),
              QStringList({"Se consolidaran automáticamente los siguientes suministros NO Esenciales:\n\n(2) "
                           "Medicamentos NO Esenciales\n\n(0) Insumos NO Esenciales\n\n(0) Reactivos NO Esenciales",
                           "La consolidación automática se realizo correctamente.",
                           "La información se importó y consolidó correctamente."}));
    EXPECT_EQ(Indicadores(), QStringList({"1", "2", "1", "2", "0", "0", "0", "0", "0", "0", "1", "0", "0"}));
    EXPECT_EQ(En("TxtArc")->text(), "Terminado");
    EXPECT_TRUE(En<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_EQ(En<Grilla>("VfxArc")->ColorFondoCelda(4, 1), kColorAmarilloClaro);
    // IBUPROFENO se ata al elegido igual; ACEITE se registra y se elige.
    EXPECT_EQ(Filas("SELECT SumCod, SelId FROM TblConsolidacionImm ORDER BY SumCod"),
              QStringList({"A1 22", "N2 23", "N3 21"}));

    servicios.Limpiar();
    servicios.Responder({true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos().value(0),
              "¿Desea guardar los registros del archivo de consolidación (AC)?\nC.S. SAN JOSE (junio de 2024).");
    EXPECT_EQ(servicios.UltimoTexto(),
              "Los registros del archivo de consolidación (AC) se guardaron correctamente.\n"
              "C.S. SAN JOSE (junio de 2024).");
    EXPECT_EQ(Filas("SELECT PunId, IMMNro, IMMReg, IMMRep, IMMCon FROM TblIMMs"), QStringList({"8 6 9 8 7"}));
    EXPECT_EQ(Filas("SELECT SelId FROM TblIMM ORDER BY SelId"), QStringList({"21", "22", "23"}));
    EXPECT_EQ(Filas("SELECT RAAReg, RAARep, RAACon FROM TblRAAs"), QStringList({"5 4 3"}));
    EXPECT_EQ(Filas("SELECT count(*) FROM TblConsolidacionPun"), QStringList({"0"}));
    EXPECT_FALSE(En<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_TRUE(En<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(En("TxtCod")), kColorCeleste);
}

TEST_F(ImportacionVentanaPrueba, UnArchivoIlegibleNoDejaNadaYPermiteElegirOtro)
{
    Nivel(4);
    CrearArchivo(OrigenConsolidacion::Quma, {"ACEITE"});
    BaseDatos::Abrir(RutaArchivo(), Configuracion::ClaveBaseDatos())->Ejecutar("UPDATE TblIMMC SET IMMCSMS = 'diez'");
    Abrir();
    const QStringList antes = ContenidoBase(Local());
    CerrarBaseDatos();
    Importar(kSistemaQuma);
    EXPECT_EQ(servicios.Textos(), QStringList({kArchivoConsolidacionDanado}));
    EXPECT_EQ(ContenidoBase(Local()), antes);
    EXPECT_TRUE(En<QPushButton>("CmdArchivo")->isEnabled());
    EXPECT_FALSE(En<QPushButton>("CmdAceptar")->isEnabled());
}

// A mano, en el nivel 1 con un archivo DUVOR: aceptar el igual, una atadura repetida que
// se anula, registrar el que falta, cerrar sin elegir y cancelar; después continuar sólo
// con lo que falta y guardar.
TEST_F(ImportacionVentanaPrueba, UnArchivoDuvorEnNivel1SeAtaAManoYSeContinua)
{
    Nivel(1);
    CrearArchivo(OrigenConsolidacion::Duvor, {"IBUPROFENO", "IBUPROFENO FORTE", "NAPROXENO"});
    Abrir();
    GuionConsolidacion guion(servicios);
    // Primera pasada.
    guion.Agregar([](FrmOtrCon* v) { AceptarIgual(v); });
    guion.Agregar([this](FrmOtrCon* v) {
        // Elige el mismo IBUPROFENO: dos confirmaciones y la anulación del anterior.
        servicios.Responder({true, true, true});
        AceptarFila(v, "IBUPROFENO");
    });
    guion.Agregar([this](FrmOtrCon* v) {
        servicios.Responder({true});
        QTest::mouseClick(v->findChild<QPushButton*>("CmdRegistrar"), Qt::LeftButton);
    });
    guion.Agregar([](FrmOtrCon* v) { AceptarIgual(v); });
    // Segunda pasada: los dos anulados.
    guion.Agregar([](FrmOtrCon* v) { QTest::keyClick(v->findChild<QLineEdit*>("TxtBu1"), Qt::Key_Escape); });
    guion.Agregar([this](FrmOtrCon* v) {
        servicios.Responder({true, true});
        QTest::mouseClick(v->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    });
    Importar(kSistemaDuvor, 0);
    EXPECT_TRUE(guion.Terminado());
    EXPECT_TRUE(
        servicios.Textos().contains("El medicamento (IBUPROFENO, TABLETA, 500 mg) ya fue consolidado anteriormente.\n\n"
                                    "¿Desea anular la consolidacion de este medicamento?"));
    EXPECT_TRUE(
        servicios.Textos().contains("La consolidación de (IBUPROFENO, TABLETA, 500 mg) se anuló correctamente."));
    // Cancelado: la ventana vacía, lo atado guardado.
    EXPECT_EQ(En("TxtCod")->text(), "");
    EXPECT_EQ(En<Grilla>("VfxArc")->Filas(), 0);
    EXPECT_TRUE(En<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_FALSE(En<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_EQ(Filas("SELECT SelNom, SelId > 21 FROM TblConsolidacionImm WHERE SumTip = 4 ORDER BY SelNom"),
              QStringList({"IBUPROFENO 0", "IBUPROFENO FORTE 0", "NAPROXENO 1"}));

    // Continuar: sólo los dos que faltan.
    servicios.Limpiar();
    guion.Agregar([](FrmOtrCon* v) { AceptarIgual(v); });
    guion.Agregar([this](FrmOtrCon* v) {
        servicios.Responder({true});
        QTest::mouseClick(v->findChild<QPushButton*>("CmdRegistrar"), Qt::LeftButton);
    });
    guion.Agregar([](FrmOtrCon* v) { AceptarIgual(v); });
    Nuevo("Continuar Consolidación");
    EXPECT_TRUE(guion.Terminado());
    EXPECT_EQ(servicios.Textos().value(0),
              "Suministros NO Esenciales que faltan consolidar:\n\n(2) Medicamentos NO "
              "Esenciales\n\n(0) Insumos NO Esenciales\n\n(0) Reactivos NO Esenciales");
    EXPECT_EQ(En("TxtNom")->text(), "C.S. SAN JOSE");
    EXPECT_EQ(En("TxtMes")->text(), "junio");
    EXPECT_EQ(En("TxtArc")->text(), "Terminado");
    EXPECT_EQ(Indicadores().value(3), "3");
    EXPECT_EQ(Indicadores().value(12), "0");  // los errores no se recargan

    servicios.Limpiar();
    servicios.Responder({true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(Filas("SELECT count(*), count(DISTINCT SelId) FROM TblIMM"), QStringList({"4 4"}));
    EXPECT_EQ(Filas("SELECT IMMReg, IMMRep, IMMCon FROM TblIMMs"), QStringList({"1 1 1"}));
}

TEST_F(ImportacionVentanaPrueba, UnaImportacionContinuadaGuardaLasCuentasDelQueEnvia)
{
    Nivel(4);
    CrearArchivo(OrigenConsolidacion::Quma, {});
    Abrir();
    Importar(kSistemaQuma);
    // El programa se cierra con la importación sin guardar.
    ventana.reset();
    Abrir();
    servicios.Limpiar();
    Nuevo("Continuar Consolidación");
    EXPECT_EQ(En("TxtReg")->text(), "9");
    servicios.Responder({true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(Filas("SELECT RAAReg, RAARep, RAACon FROM TblRAAs"), QStringList({"5 4 3"}));
    EXPECT_EQ(Filas("SELECT IMMReg, IMMRep, IMMCon FROM TblIMMs"), QStringList({"9 8 7"}));
}

// La continuación mira otra vez el punto y el mes: nunca guarda en otro punto ni un mes
// que ya se consolidó.
TEST_F(ImportacionVentanaPrueba, NoSeContinuaSinElPuntoNiConElMesYaConsolidado)
{
    Nivel(4);
    CrearArchivo(OrigenConsolidacion::Quma, {});
    Abrir();
    Importar(kSistemaQuma);
    ventana.reset();
    struct Caso {
        const char* cambio;
        const char* deshacer;
        QString aviso;
    };
    const Caso casos[] = {
        {"UPDATE TblPuntos SET PunId = 9 WHERE PunId = 8", "UPDATE TblPuntos SET PunId = 8 WHERE PunId = 9",
         QStringLiteral("El punto de información (PI) de la consolidación pendiente no existe.")},
        {"INSERT INTO TblGestion (GesId, GesNro) VALUES (3, 2024); "
         "INSERT INTO TblIMMCs (IMMCId, GesId, IMMCNro) VALUES (1, 3, 6)",
         "DELETE FROM TblIMMCs; DELETE FROM TblGestion WHERE GesId = 3",
         QStringLiteral("Antes de importar el archivo de consolidación (AC) del C.S. SAN JOSE debe eliminar el (IMMC) "
                        "de junio.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cambio);
        EscribirGuionBase(Local(), caso.cambio);
        const QStringList antes = ContenidoBase(Local());
        CerrarBaseDatos();
        Abrir();
        servicios.Limpiar();
        Nuevo("Continuar Consolidación");
        EXPECT_EQ(servicios.Textos(), QStringList({caso.aviso}));
        EXPECT_EQ(En("TxtCod")->text(), "");
        EXPECT_FALSE(En<QPushButton>("CmdAceptar")->isEnabled());
        EXPECT_TRUE(En<QPushButton>("CmdNuevo")->isEnabled());
        EXPECT_EQ(ContenidoBase(Local()), antes);
        EscribirGuionBase(Local(), caso.deshacer);
        CerrarBaseDatos();
        ventana.reset();
    }
}

TEST_F(ImportacionVentanaPrueba, EliminarLaImportacionPendientePideDosConfirmaciones)
{
    Nivel(1);
    CrearArchivo(OrigenConsolidacion::Duvor, {});
    Abrir();
    Importar(kSistemaDuvor, 0);
    Pulsar("CmdCancelar");  // nivel 1: no pregunta y la deja pendiente
    EXPECT_EQ(Filas("SELECT count(*) FROM TblConsolidacionPun"), QStringList({"1"}));

    servicios.Limpiar();
    servicios.Responder({true, false});
    Nuevo("Eliminar Consolidación");
    EXPECT_EQ(Filas("SELECT count(*) FROM TblConsolidacionPun"), QStringList({"1"}));
    servicios.Responder({true, true});
    Nuevo("Eliminar Consolidación");
    EXPECT_EQ(servicios.UltimoTexto(), "El proceso de consolidación se eliminó correctamente.");
    for (const char* tabla :
         {"TblConsolidacionPun", "TblConsolidacionImm", "TblConsolidacionRdo", "TblConsolidacionCnt"})
        EXPECT_EQ(Filas(std::string("SELECT count(*) FROM ") + tabla), QStringList({"0"})) << tabla;
    // Cerrar el menú sin elegir no hace nada más.
    Importar(kSistemaDuvor, 0);
    Pulsar("CmdCancelar");
    Nuevo("");
    EXPECT_EQ(Filas("SELECT count(*) FROM TblConsolidacionPun"), QStringList({"1"}));
    EXPECT_EQ(ColorFondo(En<QPushButton>("CmdNuevo")), kColorAmarillo);
}

// "&Cancelar" tras una lectura completa pregunta sólo con archivos de este sistema en el
// nivel 2 y en los niveles 4 a 6; un segundo "&Cancelar" cierra la ventana.
TEST_F(ImportacionVentanaPrueba, CancelarSegunElNivelYElOrigen)
{
    struct Caso {
        int nivel;
        OrigenConsolidacion origen;
        bool pregunta;
    };
    const Caso casos[] = {
        {1, OrigenConsolidacion::Duvor, false}, {2, OrigenConsolidacion::Duvor, false},
        {2, OrigenConsolidacion::Quma, true},   {4, OrigenConsolidacion::Quma, true},
        {6, OrigenConsolidacion::Quma, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nivel);
        {
            Transaccion transaccion(Local());
            VaciarTablasConsolidacion(Local());
            transaccion.Confirmar();
        }
        Nivel(caso.nivel);
        CrearArchivo(caso.origen, {});
        Abrir();
        const bool quma = caso.origen == OrigenConsolidacion::Quma;
        Importar(quma ? kSistemaQuma : kSistemaDuvor, quma ? 1 : 0);
        servicios.Limpiar();
        if (caso.pregunta) servicios.Responder({true});
        Pulsar("CmdCancelar");
        EXPECT_EQ(servicios.Mensajes().size(), caso.pregunta ? 2u : 0u);
        EXPECT_EQ(Filas("SELECT count(*) FROM TblConsolidacionPun"), QStringList({caso.pregunta ? "0" : "1"}));
        EXPECT_EQ(En("TxtCod")->text(), "");
        EXPECT_FALSE(En<QPushButton>("CmdAceptar")->isEnabled());
        EXPECT_TRUE(En<QPushButton>("CmdNuevo")->isEnabled());
        Pulsar("CmdCancelar");
        EXPECT_FALSE(ventana->isVisible());
    }
}

// Las preguntas las responde el guion; los avisos salen en la caja de verdad y el usuario la
// cierra con Enter.
class AvisosEnCaja : public ServicioMensajes {
public:
    explicit AvisosEnCaja(ServiciosGuionados& guion) : guion_(guion)
    {
        Servicios::Instalar(this, &guion_, &guion_, &guion_);
    }
    ~AvisosEnCaja() override { Servicios::Instalar(&guion_, &guion_, &guion_, &guion_); }
    void Mostrar(IconoMensaje icono, const QString& texto) override
    {
        guion_.Mostrar(icono, texto);
        const AlMostrarse<QMessageBox> enter([](QMessageBox* caja) { QTest::keyClick(caja, Qt::Key_Return); });
        MensajesQt().Mostrar(icono, texto);
    }
    bool Preguntar(IconoMensaje icono, const QString& texto) override { return guion_.Preguntar(icono, texto); }

private:
    ServiciosGuionados& guion_;
};

// En la ventana principal: guardada la importación de nivel 2 y cerrada con Enter la caja
// del guardado, Alt+C pulsa "&Cancelar" como el ratón, porque el foco volvió a la ventana.
TEST_F(ImportacionVentanaPrueba, TrasLaCajaDelGuardadoAltCPulsaCancelar)
{
    Nivel(2);
    CrearArchivo(OrigenConsolidacion::Quma, {});
    FrmMdi principal;
    principal.show();
    QApplication::setActiveWindow(&principal);
    ventana.reset(qobject_cast<FrmQumPunImp*>(principal.MostrarVentana(QStringLiteral("QumPunImp"))));
    ASSERT_NE(ventana, nullptr);
    // La principal se lleva su ventana.
    struct Soltar {
        std::unique_ptr<FrmQumPunImp>& ventana;
        ~Soltar() { (void)ventana.release(); }
    } propia{ventana};
    Importar(kSistemaQuma, 1);
    ASSERT_TRUE(En<QPushButton>("CmdAceptar")->isEnabled());

    const AvisosEnCaja avisos(servicios);
    servicios.Limpiar();
    servicios.Responder({true});
    Pulsar("CmdAceptar");
    QApplication::setActiveWindow(&principal);
    QApplication::processEvents();
    ASSERT_EQ(servicios.UltimoTexto(),
              "Los registros del archivo de consolidación (AC) se guardaron correctamente.\n"
              "C.S. SAN JOSE (junio de 2024).");
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : &principal, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return En<QLineEdit>("TxtCod")->text().isEmpty(); }));
}

}  // namespace
