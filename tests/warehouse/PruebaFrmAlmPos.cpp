#include "ApoyoVentanaDocumento.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresVentanaPrincipal.h"

#include "contacts/widgets/FrmOtrLisPro.h"
#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "warehouse/widgets/FrmAlmPos.h"
#include "warehouse/widgets/FrmAlmRep.h"

#include <QDateTime>

namespace {

// La ventana de ajustes positivos abierta desde el menú, hoy 10 de marzo de 2026, con el
// suministro 1 en 10 unidades (la entrada 1 del 5 de marzo) y los tipos de la clase 2 de una
// base nueva (20, el del inventario inicial, que no se ofrece, y 28 "Corrección de Lotes")
// más 21 "Donación" y 22 "Sobrante".
class VentanaPositivo : public VentanaDocumentoPrueba<FrmAlmPos> {
protected:
    VentanaPositivo()
    {
        FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        Entrada({.id = 1, .numero = "F-1", .lineas = {{1, 1, 10}}});
        EscribirBase(bd(),
                     "INSERT INTO TblMovimientos (MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom) "
                     "VALUES (22, 'Sobrante', 'SOB', 2, 'Ajuste Positivo', 1, 'Entradas')");
    }
    ~VentanaPositivo() override { FijarAhora({}); }

    void Abrir(int etapa = 8)
    {
        AbrirOpcion("MnuAlmPos", "VfxPos", etapa,
                    {"TblPositivos", "TblMovimiento", "TblLotes", "TblObservaciones", "TblRestriccion"});
    }
    // "&Nuevo" y la cabecera: documento, fuente (y programa), tipo, proveedor y representante;
    // un texto vacío deja sin elegir el tipo o el proveedor.
    void Nuevo(const QString& fuente = "SUS", const QString& programa = {}, const QString& tipo = "Donación",
               const QString& proveedor = "DROGUERÍA ÑANDÚ")
    {
        Clic("CmdNuevo");
        Escribir("TxtDoc", "4455");
        Elegir("CboFin", fuente);
        if (!programa.isEmpty()) Elegir("CboPrg", programa);
        if (!tipo.isEmpty()) Elegir("CboAju", tipo);
        if (!proveedor.isEmpty()) ventana->CargarProveedor(1, proveedor, 1);
        ventana->CargarRepresentante(2, "MARÍA QUISPE, 123 LP", 1);
    }
    void DosLineas()
    {
        Agregar({.lote = "A", .cantidad = "5"});
        Agregar({.lote = "B", .cantidad = "3"});
    }
    static QStringList Combo(const QComboBox* combo)
    {
        QStringList textos;
        for (int i = 0; i < combo->count(); ++i) textos << combo->itemText(i);
        return textos;
    }
    QWidget* Foco() const { return QApplication::focusWidget(); }
};

TEST_F(VentanaPositivo, AlAbrirQuedaBloqueadaYNuevoEmpiezaElAjusteSinMenu)
{
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Ajustes Positivos");
    for (const char* nombre : {"CmdAceptar", "CmdSuministro", "CmdAgregar", "CmdProveedor", "CmdRepresentante"})
        EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_FALSE(Control<QComboBox>("CboAju")->isEnabled());
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboAju")), kColorSombraBoton);
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorSombraBoton);

    Clic("CmdNuevo");
    EXPECT_EQ(Control("TxtNro")->text(), "2");
    EXPECT_EQ(Lineas()->Columnas(), 13);
    EXPECT_EQ(Lineas()->Filas(), 1);
    auto* tipos = Control<QComboBox>("CboAju");
    EXPECT_TRUE(tipos->isEnabled());
    EXPECT_EQ(Combo(tipos), (QStringList{"Donación", "Sobrante", "Corrección de Lotes"}));
    EXPECT_EQ(tipos->currentIndex(), -1);
    EXPECT_TRUE(Boton("CmdProveedor")->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());

    // El Nº Doc toma hasta 45 dígitos y nada más.
    Escribir("TxtDoc", "12a34-" + QString(50, '9'));
    EXPECT_EQ(Control("TxtDoc")->text(), "1234" + QString(41, '9'));
}

// El representante (nombre, documento y expedición) se lee entero: el rótulo largo del tipo
// no le quita ancho.
TEST_F(VentanaPositivo, EnUnaPantallaComunLaCabeceraMuestraElTipoYElRepresentanteEnteros)
{
    Abrir();
    mdi->resize(1024, 700);
    Nuevo("SUS", {}, "Corrección de Lotes");
    const QString representante = "MARÍA FERNANDA QUISPE MAMANI, 3344556 OR";
    ventana->CargarRepresentante(2, representante, 1);
    ProcesarEventos();
    auto* tipo = Control<QComboBox>("CboAju");
    EXPECT_GE(tipo->width(), tipo->sizeHint().width());
    QLineEdit* caja = Control("TxtRep");
    EXPECT_EQ(caja->cursorPosition(), 0);
    EXPECT_LE(caja->fontMetrics().horizontalAdvance(representante), caja->contentsRect().width() - 8)
        << caja->contentsRect().width();
    // La caja del suministro también se lee desde el comienzo.
    ventana->CargarSuministro(1, "M-002", "PARACETAMOL, TABLETA, 500 MG, CAJA POR CIEN UNIDADES DE LABORATORIO",
                              "1.00");
    ProcesarEventos();
    EXPECT_EQ(Control("TxtSel")->cursorPosition(), 0);
}

TEST_F(VentanaPositivo, ElNumeroPropuestoSaltaElDelInventarioInicial)
{
    const struct {
        const char* caso;
        QList<int> guardados;
        const char* numero;
    } casos[] = {
        {.caso = "ninguno", .guardados = {}, .numero = "2"},
        {.caso = "sólo el inventario", .guardados = {1}, .numero = "2"},
        {.caso = "hasta el 7", .guardados = {1, 7}, .numero = "8"},
    };
    Abrir();
    for (const auto& caso : casos) {
        EscribirBase(bd(), "DELETE FROM TblPositivos");
        for (int numero : caso.guardados) Positivo({.id = numero, .numero = "P", .tipo = 21});
        Clic("CmdNuevo");
        EXPECT_EQ(Control("TxtNro")->text(), caso.numero) << caso.caso;
        Clic("CmdCancelar");
    }
}

TEST_F(VentanaPositivo, EnterRecorreLaCabeceraPorElTipoHastaElProveedor)
{
    Abrir();
    Clic("CmdNuevo");
    const struct {
        const char* caso;
        const char* desde;
        const char* fuente;
        const char* hasta;
    } casos[] = {
        {.caso = "documento", .desde = "TxtDoc", .fuente = "", .hasta = "CboFin"},
        {.caso = "primera fuente", .desde = "CboFin", .fuente = "SUS", .hasta = "CboAju"},
        {.caso = "tercera fuente", .desde = "CboFin", .fuente = "VENTA", .hasta = "CboAju"},
        {.caso = "segunda fuente", .desde = "CboFin", .fuente = "SUMI", .hasta = "CboPrg"},
        {.caso = "programa", .desde = "CboPrg", .fuente = "", .hasta = "CboAju"},
        {.caso = "fecha", .desde = "DtpFch", .fuente = "", .hasta = "CboAju"},
        {.caso = "tipo", .desde = "CboAju", .fuente = "", .hasta = "CmdProveedor"},
    };
    for (const auto& caso : casos) {
        if (*caso.fuente) Elegir("CboFin", caso.fuente);
        auto* desde = ventana->findChild<QWidget*>(caso.desde);
        desde->setFocus();
        QTest::keyClick(desde, Qt::Key_Return);
        ProcesarEventos();
        ASSERT_NE(Foco(), nullptr) << caso.caso;
        EXPECT_EQ(Foco()->objectName(), caso.hasta) << caso.caso;
    }
}

TEST_F(VentanaPositivo, ElTipoSeMiraDespuesDeLasFechasYAntesDelProveedor)
{
    EscribirBase(bd(), "INSERT INTO TblGestion (GesId, GesNro) VALUES (99, 2026)");
    EscribirBase(bd(), "INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (1, 3, 'marzo', 99)");
    Abrir();
    Nuevo("SUS", {}, {}, {});
    // Con el mes cerrado niega la fecha aunque falten el tipo y el proveedor.
    Aceptar({});
    EXPECT_EQ(servicios.UltimoTexto(),
              "No puede guardar registros el mes de marzo  sin antes elimiar el (IMMA) de marzo.");
    EscribirBase(bd(), "DELETE FROM TblIMMAs");

    Aceptar({});
    EXPECT_EQ(servicios.Textos(), QStringList{"Seleccione el tipo de ajuste positivo."});
    EXPECT_EQ(Foco(), Control<QComboBox>("CboAju"));
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboAju")), kColorAmarillo);

    Elegir("CboAju", "Sobrante");
    Aceptar({});
    EXPECT_EQ(servicios.Textos(), QStringList{"Seleccione un proveedor de la lista de proveedores."});
    EXPECT_EQ(Foco(), Boton("CmdProveedor"));
    EXPECT_EQ(Nuevas("TblPositivos"), 0);
    EXPECT_EQ(Nuevas("TblMovimiento"), 0);
}

TEST_F(VentanaPositivo, UnAjusteGuardaSuTipoEnCadaFilaConElSaldoCorrido)
{
    Abrir();
    Nuevo("SUMI", "ITS", "Sobrante");
    Escribir("TxtObs", "sobrante del conteo");
    DosLineas();
    EXPECT_EQ(Control("TxtTot")->text(), "8.00");
    Aceptar({true});
    EXPECT_EQ(servicios.Textos(),
              (QStringList{"¿Desea guardar el ajuste positivo Nº Doc: 4455 para SUMI ITS por Sobrante?",
                           "El ajuste positivo Nº Doc: 4455 se guardó correctamente."}));

    EXPECT_EQ(CabeceraIngreso("Pos", 2), "1|2|4455|SOBRANTE DEL CONTEO");
    Consulta filas(bd(),
                   "SELECT a.MvsId, a.MovPos, a.MovSdo, a.MovVal, a.EntId, a.MovEnt, a.FinId, a.PrgId, "
                   "b.LotNro, b.LotVto FROM TblMovimiento AS a JOIN TblLotes AS b ON b.LotId = a.LotId "
                   "WHERE a.PosId = 2 ORDER BY a.MovId");
    const struct {
        int cantidad, saldo;
        const char *valor, *lote;
    } esperadas[] = {{.cantidad = 5, .saldo = 15, .valor = "15", .lote = "A"},
                     {.cantidad = 3, .saldo = 18, .valor = "18", .lote = "B"}};
    for (const auto& esperada : esperadas) {
        ASSERT_TRUE(filas.Siguiente());
        EXPECT_EQ(filas.Entero(0), 22);
        EXPECT_EQ(filas.Entero(1), esperada.cantidad);
        EXPECT_EQ(filas.Entero(2), esperada.saldo);
        EXPECT_EQ(filas.Texto(3), esperada.valor);
        EXPECT_EQ(filas.Entero(4), 0);
        EXPECT_EQ(filas.Entero(5), 0);
        EXPECT_EQ(filas.Entero(6), 2);
        EXPECT_EQ(filas.Entero(7), 4);
        EXPECT_EQ(filas.Texto(8), esperada.lote);
        EXPECT_EQ(filas.Fecha(9), QDate(2027, 6, 30));
    }
    EXPECT_FALSE(filas.Siguiente());

    // Guardado: celeste, sólo "&Nuevo" (amarillo, con el foco) y "&Cancelar".
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorCeleste);
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboAju")), kColorCeleste);
    EXPECT_FALSE(Control<QComboBox>("CboAju")->isEnabled());
    for (const char* nombre : {"CmdAceptar", "CmdSuministro", "CmdProveedor", "CmdRepresentante"})
        EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_EQ(Foco(), Boton("CmdNuevo"));
    EXPECT_EQ(ColorFondo(Boton("CmdNuevo")), kColorAmarillo);
}

TEST_F(VentanaPositivo, SoloUnSuministroSinCostoValorizadoPreguntaYSeMarca)
{
    Abrir();
    Nuevo();
    RevisarValoracion({
        {.caso = "sin costo, sí",
         .valorado = "0.00",
         .unitario = "12.5",
         .respuestas = {true},
         .agregada = true,
         .marca = "1",
         .costo = "12.5"},
        {.caso = "sin costo, no",
         .valorado = "0.00",
         .unitario = "12.5",
         .respuestas = {false},
         .agregada = false,
         .marca = "",
         .costo = ""},
        {.caso = "sin costo, cero",
         .valorado = "0.00",
         .unitario = "0.0",
         .respuestas = {},
         .agregada = true,
         .marca = "0",
         .costo = "0.00"},
        // La entrada preguntaría y subiría el costo; el ajuste no.
        {.caso = "con costo menor",
         .valorado = "5.00",
         .unitario = "7",
         .respuestas = {},
         .agregada = true,
         .marca = "0",
         .costo = "5.00"},
        {.caso = "con costo mayor",
         .valorado = "5.00",
         .unitario = "2",
         .respuestas = {},
         .agregada = true,
         .marca = "0",
         .costo = "5.00"},
    });
}

TEST_F(VentanaPositivo, LaCorreccionJuzgaDeNuevoConElCostoDelSuministro)
{
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0' WHERE SelId = 3");
    Abrir();
    Nuevo();
    servicios.Responder({true});
    Agregar({.suministro = 3, .codigo = "I-001", .costo = "0.00", .lote = "J", .unitario = "2"});
    ASSERT_EQ(Lineas()->Texto(1, 10), "1");
    // Corregida a costo 0 deja de valorizar y pierde el azul.
    TomarFila(1);
    Escribir("TxtUni", "0.0");
    Clic("CmdAgregar");
    EXPECT_EQ(Linea(1).mid(8), (QStringList{"0.00", "0.00", "0", "0.00"}));
    EXPECT_EQ(Lineas()->ColorFondoCelda(1, 2), 0u);
    // Un suministro que entretanto quedó sin costo vuelve a preguntar al corregirse.
    Agregar({.lote = "K", .unitario = "3"});
    ASSERT_EQ(Lineas()->Texto(2, 10), "0");
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0' WHERE SelId = 1");
    TomarFila(2);
    servicios.Limpiar();
    servicios.Responder({true});
    Clic("CmdAgregar");
    EXPECT_EQ(servicios.Textos(), QStringList{"¿Desea valorizar el costo unitario de 0.00 a 3?"});
    EXPECT_EQ(Linea(2).mid(10), (QStringList{"1", "3"}));
    EXPECT_EQ(Lineas()->ColorFondoCelda(2, 2), kColorValorizando);
}

TEST_F(VentanaPositivo, SoloLaLineaMarcadaDaCostoAlSuministroAlGuardar)
{
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0' WHERE SelId = 3");
    Abrir();
    Nuevo();
    servicios.Responder({true});
    Agregar({.suministro = 3, .codigo = "I-001", .costo = "0.00", .lote = "J", .cantidad = "4", .unitario = "12.5"});
    Agregar({.lote = "K", .cantidad = "5", .unitario = "7"});
    Aceptar({true});
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 3").toString(), "12.5");
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), "1.00");
    Consulta filas(bd(), "SELECT MovCos, MovVal FROM TblMovimiento WHERE PosId = 2 ORDER BY MovId");
    for (const auto& [costo, valor] : {std::pair{"12.5", "50"}, std::pair{"7", "15"}}) {
        ASSERT_TRUE(filas.Siguiente());
        EXPECT_EQ(filas.Texto(0), costo);
        EXPECT_EQ(filas.Texto(1), valor);
    }
}

TEST_F(VentanaPositivo, ElBotonDelProveedorReparaSinProveedorYSeGuardaConCero)
{
    const struct {
        const char* caso;
        const char* preparar;
        bool escribe;
    } casos[] = {
        {.caso = "intacto", .preparar = "", .escribe = false},
        {.caso = "renombrado",
         .preparar = "UPDATE TblProveedores SET ProNom = 'OTRO', ProDir = 'X', ProTel = '7', ProFax = '8', "
                     "ProCor = 'a@b', ProSts = 0, ProAct = 0 WHERE ProId = 0",
         .escribe = true},
        {.caso = "sin la fila", .preparar = "DELETE FROM TblProveedores WHERE ProId = 0", .escribe = true},
    };
    Abrir();
    Nuevo();
    for (const auto& caso : casos) {
        if (*caso.preparar) EscribirBase(bd(), caso.preparar);
        EscribirBase(bd(), "UPDATE TblAdministrativos SET AdmUlt = '2020-01-01', AdmHra = '08:00:00'");
        ASSERT_TRUE(ElegirConBoton<FrmOtrLisPro>(Boton("CmdProveedor"), "Sin Proveedor")) << caso.caso;
        EXPECT_EQ(Control("TxtPro")->text(), "Sin Proveedor") << caso.caso;
        Consulta fila(bd(),
                      "SELECT ProNom || '|' || ProDir || '|' || ProTel || '|' || ProFax || '|' || ProCor || "
                      "'|' || ProSts || '|' || ProAct FROM TblProveedores WHERE ProId = 0");
        ASSERT_TRUE(fila.Siguiente()) << caso.caso;
        EXPECT_EQ(fila.Texto(0), "Sin Proveedor|0|0|0|0|1|1") << caso.caso;
        EXPECT_FALSE(fila.Siguiente()) << caso.caso;
        // La marca del último uso sólo cuando se reparó.
        EXPECT_EQ(FechaDeIso(bd().Valor("SELECT AdmUlt FROM TblAdministrativos").toString()),
                  caso.escribe ? QDate(2026, 3, 10) : QDate(2020, 1, 1))
            << caso.caso;
    }

    DosLineas();
    Aceptar({true});
    EXPECT_EQ(bd().Valor("SELECT ProId FROM TblPositivos WHERE PosId = 2").toInt(), 0);
}

TEST_F(VentanaPositivo, SinProveedorInactivoConSuNombreNoSeTocaNiSeOfrece)
{
    EscribirBase(bd(), "UPDATE TblProveedores SET ProAct = 0 WHERE ProId = 0");
    Abrir();
    Nuevo();
    QStringList ofrecidos;
    QTimer::singleShot(0, [&] {
        auto selectores = VentanasDeClase<FrmOtrLisPro>();
        ASSERT_EQ(selectores.size(), 1);
        ofrecidos = Filas(selectores.first()->findChild<Grilla*>("VfxLis"));
        selectores.first()->close();
    });
    QTest::mouseClick(Boton("CmdProveedor"), Qt::LeftButton);
    ProcesarEventos();
    EXPECT_FALSE(ofrecidos.isEmpty());
    EXPECT_FALSE(ofrecidos.join('\n').contains("Sin Proveedor"));
    EXPECT_EQ(bd().Valor("SELECT ProAct FROM TblProveedores WHERE ProId = 0").toInt(), 0);
    EXPECT_EQ(Control("TxtPro")->text(), "DROGUERÍA ÑANDÚ");
}

TEST_F(VentanaPositivo, LaEtapaSoloAvanzaDesdeSeisYNueve)
{
    const struct {
        int antes, despues;
        bool fila;
    } casos[] = {{.antes = 6, .despues = 7, .fila = true},
                 {.antes = 9, .despues = 10, .fila = true},
                 {.antes = 8, .despues = 8, .fila = false}};
    Abrir();
    for (const auto& caso : casos) {
        EtapaActual = caso.antes;
        const int filas = Contar("TblRestriccion");
        Nuevo();
        DosLineas();
        Aceptar({true});
        EXPECT_EQ(EtapaActual, caso.despues) << caso.antes;
        EXPECT_EQ(Contar("TblRestriccion") - filas, caso.fila ? 1 : 0) << caso.antes;
    }
    EXPECT_EQ(Nuevas("TblPositivos"), 3);
}

TEST_F(VentanaPositivo, UnaSolaLineaPreguntaYNoNoEscribe)
{
    Abrir();
    Nuevo();
    Agregar({});
    Aceptar({false});
    EXPECT_EQ(servicios.Textos(),
              QStringList{"¿Esta seguro que desea guardar el ajuste positivo con un solo suministro?"});
    EXPECT_EQ(Nuevas("TblPositivos"), 0);
    EXPECT_EQ(Foco(), Boton("CmdSuministro"));
    // No a la confirmación tampoco escribe.
    Aceptar({true, false});
    EXPECT_EQ(Nuevas("TblPositivos"), 0);
    Aceptar({true, true});
    EXPECT_EQ(Nuevas("TblPositivos"), 1);
    EXPECT_EQ(Nuevas("TblMovimiento"), 1);
}

TEST_F(VentanaPositivo, UnaVentanaConOtroCodigoNoGuarda)
{
    Abrir();
    Nuevo();
    DosLineas();
    VentanaActual = QStringLiteral("AlmEnt");
    Aceptar({});
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(Nuevas("TblPositivos"), 0);
    EXPECT_EQ(Nuevas("TblMovimiento"), 0);
}

TEST_F(VentanaPositivo, UnFalloAlGuardarMuestraACErrorYConservaElAjuste)
{
    Abrir(6);
    Nuevo();
    DosLineas();
    bd().Ejecutar(
        "CREATE TEMP TRIGGER Falla BEFORE INSERT ON TblMovimiento WHEN NEW.MovPos = 3 "
        "BEGIN SELECT RAISE(ABORT, 'falla'); END");
    Aceptar({true});
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    for (const char* tabla : {"TblPositivos", "TblMovimiento", "TblLotes", "TblObservaciones", "TblRestriccion"})
        EXPECT_EQ(Nuevas(tabla), 0) << tabla;
    EXPECT_EQ(EtapaActual, 6);
    EXPECT_EQ(Lineas()->Filas(), 3);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    bd().Ejecutar("DROP TRIGGER temp.Falla");
    Aceptar({true});
    EXPECT_EQ(Nuevas("TblPositivos"), 1);
}

TEST_F(VentanaPositivo, F5MuestraElAjusteGuardadoConSuTipoYCancelarCierra)
{
    Abrir();
    Nuevo("SUS", {}, "Sobrante");
    DosLineas();
    QTest::keyClick(Boton("CmdCancelar"), Qt::Key_F5);
    ProcesarEventos();
    EXPECT_EQ(mdi->findChild<FrmAlmRep*>(), nullptr);
    Aceptar({true});

    QTest::keyClick(Boton("CmdNuevo"), Qt::Key_F5);
    ProcesarEventos();
    auto* vista = mdi->findChild<FrmAlmRep*>();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(VentanaActual, "AlmRepPos");
    EXPECT_EQ(vista->findChild<QLineEdit*>("TxtNro")->text(), "2");
    EXPECT_EQ(vista->findChild<QLineEdit*>("TxtDoc")->text(), "4455");
    EXPECT_TRUE(Filas(vista->findChild<Grilla*>("VfxCab")).join('|').contains("Sobrante"));
    EXPECT_EQ(Filas(vista->findChild<Grilla*>("VfxRep")).size(), 2);

    // El ajuste guardado se cierra sin preguntar.
    servicios.Limpiar();
    VentanaActual = QStringLiteral("AlmPos");
    Clic("CmdCancelar");
    EXPECT_TRUE(ventana.isNull());
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

}  // namespace
