#include "ApoyoFrmDisRep.h"

#include "database/Filas.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Colores.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/ColoresQt.h"
#include "shell/FrmMdi.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/widgets/FrmDisDis.h"
#include "warehouse/widgets/FrmDisRep.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

void Procesar()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// La ventana de distribución abierta desde el menú, hoy 10 de marzo de 2026. La entrada 1
// del 5 de marzo deja:
//   suministro 1: lote 1 L-100 (vence 31/03/2027, 1.50) con 60 y lote 2 L-200 (30/06/2027,
//                 2.25) con 40: saldo 100;
//   suministro 2: lote 4 L-300 (31/10/2027, 0.25) con 10 y lote 7 L-301 (el mismo
//                 vencimiento, 0.75) con 5;
//   suministro 3: lote 5 HOY (vence hoy, 3.00) y lote 6 AYER (vencido ayer, 5.00), 8 cada uno;
//   suministro 4: sólo el lote 8, inactivo.
class DistribucionEnVentana : public DistribucionesPrueba {
protected:
    DistribucionEnVentana()
    {
        FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        struct Lote {
            int id;
            const char *numero, *costo;
            QDate vencimiento;
            int activo;
        };
        const Lote lotes[] = {{5, "HOY", "3.00", {2026, 3, 10}, 1},
                              {6, "AYER", "5.00", {2026, 3, 9}, 1},
                              {7, "L-301", "0.75", {2027, 10, 31}, 1},
                              {8, "CERRADO", "1.00", {2027, 1, 31}, 0}};
        for (const Lote& l : lotes)
            InsertarFila(bd(), "TblLotes",
                         {{"LotId", l.id}, {"LotNro", l.numero}, {"LotVto", l.vencimiento}, {"LotCos", l.costo},
                          {"LotAct", l.activo}, {"LotGen", 1}, {"LotNac", 0}});
        Entrada({.id = 1,
                 .numero = "F-1",
                 .lineas = {{1, 1, 60}, {1, 2, 40}, {2, 4, 10}, {2, 7, 5}, {3, 5, 8}, {3, 6, 8}, {4, 8, 3}}});
        AlertaSaldo = AlertaCosto = AlertaDisponibilidad = AlertaVencimiento = 0;
    }
    ~DistribucionEnVentana() override
    {
        FijarAhora({});
        AlertaSaldo = AlertaCosto = AlertaDisponibilidad = AlertaVencimiento = 0;
    }

    void Abrir(int etapa = 8)
    {
        AbrirPrincipal();
        EtapaActual = etapa;
        mdi->AplicarPerfilMenu();
        ASSERT_TRUE(mdi->EjecutarEntrada("MnuDisDis"));
        ventana = mdi->findChild<FrmDisDis*>();
        ASSERT_NE(ventana.data(), nullptr);
        QApplication::setActiveWindow(mdi.get());
        Procesar();
        for (const char* tabla : {"TblSalidas", "TblMovimiento", "TblObservaciones", "TblRestriccion"})
            inicio[tabla] = Contar(tabla);
    }
    // Las filas que la tabla ganó desde que se abrió la ventana.
    int Nuevas(const char* tabla) { return Contar(tabla) - inicio[tabla]; }
    template <class T = QLineEdit>
    T* Control(const char* nombre) const
    {
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QPushButton* Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
    Grilla* Lineas() const { return Control<Grilla>("VfxDis"); }
    void Clic(const char* nombre)
    {
        QPushButton* boton = Boton(nombre);
        ASSERT_TRUE(boton->isEnabled()) << nombre;
        QTest::mouseClick(boton, Qt::LeftButton);
        Procesar();
    }
    void Escribir(const char* caja, const QString& texto)
    {
        QLineEdit* control = Control(caja);
        control->setFocus();
        control->selectAll();
        QTest::keyClick(control, Qt::Key_Backspace);
        Teclear(control, texto);
    }
    void Elegir(const char* combo, const QString& texto)
    {
        auto* control = Control<QComboBox>(combo);
        control->setFocus();
        control->setCurrentIndex(control->findText(texto));
        Procesar();
    }
    // "&Nuevo" y la cabecera: fuente (y programa), punto y representante.
    void Nuevo(const QString& fuente = "SUMI", const QString& programa = "ITS")
    {
        Clic("CmdNuevo");
        Elegir("CboFin", fuente);
        if (!programa.isEmpty()) Elegir("CboPrg", programa);
        ventana->CargarPunto(2, "P.S. ÑUÑOA (20102)");
        ventana->CargarRepresentante(1, "JUAN PÉREZ GÓMEZ, 123 LPZ", 1);
    }
    // Guarda respondiendo a las preguntas dadas.
    void Aceptar(std::initializer_list<bool> respuestas)
    {
        servicios.Limpiar();
        servicios.Responder(respuestas);
        Clic("CmdAceptar");
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    }
    static int Contar(const char* tabla) { return bd().Valor(std::string("SELECT count(*) FROM ") + tabla).toInt(); }
    static int LoteActivo(int lote) { return bd().Valor("SELECT LotAct FROM TblLotes WHERE LotId = ?", {lote}).toInt(); }

    QPointer<FrmDisDis> ventana;
    std::map<std::string, int> inicio;
};

TEST_F(DistribucionEnVentana, AlAbrirQuedaBloqueadaYNuevoProponeElNumero)
{
    Distribucion({.id = 4, .lineas = {{1, 1, 1, "1.50"}}});
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Distribución > Distribución");
    for (const char* nombre : {"CmdAceptar", "CmdSuministro", "CmdAgregar", "CmdPunto", "CmdRepresentante"})
        EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("CboFin")->isEnabled());
    EXPECT_EQ(ColorFondo(Control("TxtPun")), kColorSombraBoton);
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorSombraBoton);

    Clic("CmdNuevo");
    EXPECT_EQ(Control("TxtNro")->text(), "5");
    EXPECT_EQ(Lineas()->Columnas(), 11);
    EXPECT_EQ(Lineas()->Filas(), 1);
    EXPECT_EQ(Lineas()->Texto(0, 3), " Nº de Lote");
    EXPECT_EQ(Lineas()->Texto(0, 10), " Lote Index");
    for (int columna : {0, 8, 9, 10}) EXPECT_EQ(Lineas()->AnchoColumna(columna), 0) << columna;
    EXPECT_EQ(Control<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 3, 10));
    EXPECT_EQ(ColorFondo(Control("TxtPun")), kColorBlanco);
    EXPECT_EQ(ColorFondo(Control("TxtCod")), kColorSombraBoton);
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    for (const char* nombre : {"CmdAceptar", "CmdSuministro", "CmdPunto", "CmdRepresentante"})
        EXPECT_TRUE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_EQ(Control<QComboBox>("CboFin")->count(), 3);
    EXPECT_EQ(Control<QComboBox>("CboFin")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("CboPrg")->count(), 1);

    // El programa sólo con la segunda fuente; volver a otra fuente lo vacía.
    Elegir("CboFin", "SUMI");
    EXPECT_TRUE(Control<QComboBox>("CboPrg")->isEnabled());
    Elegir("CboPrg", "ITS");
    Elegir("CboFin", "VENTA");
    EXPECT_FALSE(Control<QComboBox>("CboPrg")->isEnabled());
    EXPECT_EQ(Control<QComboBox>("CboPrg")->currentIndex(), -1);
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboPrg")), kColorSombraBoton);

    // La fecha es siempre la de hoy.
    servicios.Limpiar();
    Control<SelectorFecha>("DtpFch")->FijarFecha(QDate(2026, 3, 9));
    Procesar();
    EXPECT_EQ(Control<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 3, 10));
    EXPECT_EQ(servicios.UltimoTexto(),
              "Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora.");
}

TEST_F(DistribucionEnVentana, ElPuntoYElRepresentanteLleganDeSusListasYElIncompletoQuedaRosado)
{
    Abrir();
    Clic("CmdNuevo");
    ventana->CargarPunto(2, "P.S. ÑUÑOA (20102)");
    EXPECT_EQ(Control("TxtPun")->text(), "P.S. ÑUÑOA (20102)");
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdRepresentante"));

    ventana->CargarRepresentante(2, "MARÍA QUISPE , 456 LPZ", 0);
    EXPECT_EQ(Control("TxtRep")->text(), "MARÍA QUISPE , 456 LPZ");
    EXPECT_EQ(ColorFondo(Control("TxtRep")), kColorRosado);
    EXPECT_TRUE(Control("TxtRep")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdSuministro"));

    ventana->CargarRepresentante(1, "JUAN PÉREZ GÓMEZ, 123 LPZ", 1);
    EXPECT_EQ(ColorFondo(Control("TxtRep")), kColorBlanco);
    EXPECT_FALSE(Control("TxtRep")->isEnabled());
}

TEST_F(DistribucionEnVentana, LosControlesDeLaCabeceraNieganElGuardadoEnOrden)
{
    Abrir();
    Clic("CmdNuevo");
    struct Caso {
        const char* caso;
        std::function<void()> preparar;
        const char* mensaje;
        const char* foco;
    };
    const Caso casos[] = {
        {.caso = "sin fuente", .preparar = [] {}, .mensaje = "Seleccionar la fuente de reposición.", .foco = "CboFin"},
        {.caso = "segunda fuente sin programa",
         .preparar = [this] { Elegir("CboFin", "SUMI"); },
         .mensaje = "Seleccionar el programa de salud.",
         .foco = "CboPrg"},
        {.caso = "sin punto",
         .preparar = [this] { Elegir("CboPrg", "ITS"); },
         .mensaje = "Seleccione un punto de información (PI) de la lista de puntos de información.",
         .foco = "CmdPunto"},
        {.caso = "sin representante",
         .preparar = [this] { ventana->CargarPunto(2, "P.S. ÑUÑOA (20102)"); },
         .mensaje = "Seleccione un representante de la lista de representantes.",
         .foco = "CmdRepresentante"},
        {.caso = "sin líneas",
         .preparar = [this] { ventana->CargarRepresentante(1, "JUAN", 1); },
         .mensaje = "No hay suministros registrados.",
         .foco = "CmdSuministro"},
    };
    for (const Caso& caso : casos) {
        caso.preparar();
        Aceptar({});
        EXPECT_EQ(servicios.Textos(), QStringList{QString::fromUtf8(caso.mensaje)}) << caso.caso;
        EXPECT_EQ(QApplication::focusWidget(), ventana->findChild<QWidget*>(caso.foco)) << caso.caso;
    }
    EXPECT_EQ(Nuevas("TblSalidas"), 0);
}

TEST_F(DistribucionEnVentana, CancelarCierraSinPreguntarMientrasNoHayLineas)
{
    Abrir();
    Clic("CmdNuevo");
    servicios.Limpiar();
    Clic("CmdCancelar");
    ASSERT_FALSE(ventana.isNull());
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Lineas()->Columnas(), 0);
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    Clic("CmdCancelar");
    Procesar();
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(VentanaActual, "Mdi");
}

}  // namespace
