#include "ApoyoConsolidacionMensual.h"
#include "ApoyoFrmOtrSelPun.h"

#include "consolidation/VisorConsolidado.h"
#include "consolidation/widgets/FrmOtrSelPun.h"
#include "consolidation/widgets/FrmQumImm.h"
#include "consolidation/widgets/FrmQumRep.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/ServiciosQt.h"
#include "shared/Colores.h"
#include "shared/Configuracion.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Combos.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"
#include "support/AlMostrarse.h"
#include "support/GrillaALaVista.h"
#include "support/SesionVencida.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>

namespace {

class PruebaFrmQumImm : public PruebaConsolidacionMensual {
protected:
    PruebaFrmQumImm()
    {
        Instalacion(2, 1);
        Punto(1, true, false);
        Punto(2, true, false);
        Suministro(10, 1, "Amoxicilina");
        Suministro(11, 2, "Gasa");
        Imm(1, 1, 3);
        LineaImm(1, 10, {5, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
        Imm(2, 2, 3);
        LineaImm(2, 10, {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
        LineaImm(2, 11, {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        ventana = new FrmQumImm("QumImm");
        ventana->show();
        QApplication::setActiveWindow(ventana);
    }
    ~PruebaFrmQumImm() override { delete ventana.data(); }

    void Instalacion(int tipo, int nivel)
    {
        EscribirBase(bd(), "UPDATE TblAdministrativos SET AdmTip = ?, AdmNiv = ?", {tipo, nivel});
    }

    template <typename T>
    T* Control(const char* nombre)
    {
        return ventana->findChild<T*>(nombre);
    }
    void Pulsar(const char* boton) { QTest::mouseClick(Control<QPushButton>(boton), Qt::LeftButton); }
    Grilla* Imm() { return Control<Grilla>("VfxImm"); }

    void ElegirMes(int mes)
    {
        auto* combo = Control<QComboBox>("CboMes");
        combo->setFocus();
        for (int vez = 0; vez < 12 && DatoCombo(combo) != mes; ++vez) QTest::keyClick(combo, Qt::Key_Down);
    }

    // Nuevo, el mes y Generar; la elección de puntos la atiende "usar".
    void Generar(int mes, std::function<void(FrmOtrSelPun*)> usar)
    {
        Pulsar("CmdNuevo");
        ElegirMes(mes);
        AlElegirPuntos eleccion(std::move(usar));
        Pulsar("CmdGenerar");
    }
    static void Todos(FrmOtrSelPun* d)
    {
        PulsarEnDialogo(d, "CmdTodos");
        PulsarEnDialogo(d, "CmdAceptar");
    }

    using PruebaConsolidacionMensual::Imm;
    QPointer<FrmQumImm> ventana;
};

TEST_F(PruebaFrmQumImm, GeneraYGuardaElMes)
{
    Generar(3, Todos);
    EXPECT_EQ(Control<QLineEdit>("TxtReg")->text(), "2");
    EXPECT_EQ(Control<QLineEdit>("TxtRep")->text(), "2");
    EXPECT_EQ(Control<QLineEdit>("TxtCon")->text(), "2");
    ASSERT_EQ(Imm()->Filas(), 3);
    EXPECT_EQ(Imm()->Texto(1, 2), "Amoxicilina");
    EXPECT_EQ(Imm()->Texto(1, 8), "6");
    EXPECT_EQ(Imm()->Texto(1, 26), "6");
    EXPECT_FALSE(Control<QComboBox>("CboMes")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdGenerar")->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdAceptar"));
    EXPECT_FALSE(servicios.ProgresoAbierto());

    servicios.Responder({true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 2),
              QStringList({"¿Desea guardar el (IMMC) de marzo?", "El (IMMC) de marzo se guardó correctamente."}));
    EXPECT_EQ(Contar("SELECT count(*) FROM TblIMMCs WHERE IMMCNro = 3 AND IMMCMes = 'marzo'"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblIMMC"), 2);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblIFVCs"), 1);
    EXPECT_EQ(Imm()->ColorSeleccion(), kColorCeleste);
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());

    // F5 sobre Nuevo lleva el documento guardado al visor, cuando el visor existe.
    ImmGuardado visto;
    const CargadorImm visor = RegistrarCargadorImm([&](const ImmGuardado& d) { visto = d; });
    QTest::keyClick(Control<QPushButton>("CmdNuevo"), Qt::Key_F5);
    RegistrarCargadorImm(visor);
    EXPECT_EQ(visto.immcId, 1);
    EXPECT_EQ(visto.nombreMes, "marzo");
    EXPECT_EQ(visto.consolidados, 2);

    // Con el visor de los consolidados: se abre directo sobre ese IMMC, con sus saldos, y su
    // primer "&Cancelar" lo cierra y devuelve el código de la consolidación.
    VentanaActual = QStringLiteral("QumImm");
    QTest::keyClick(Control<QPushButton>("CmdNuevo"), Qt::Key_F5);
    const QList<FrmQumRep*> visores = VentanasDeClase<FrmQumRep>();
    ASSERT_EQ(visores.size(), 1);
    EXPECT_EQ(VentanaActual, "QumRepImm");
    EXPECT_EQ(visores[0]->findChild<Grilla*>("VfxCab")->Texto(0, 1), "marzo");
    EXPECT_EQ(visores[0]->findChild<Grilla*>("VfxRep")->Filas(), 3);
    EXPECT_EQ(MesSeleccionado, 3);
    QTest::mouseClick(visores[0]->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(VentanasDeClase<FrmQumRep>().isEmpty());
    EXPECT_EQ(VentanaActual, "QumImm");
    EXPECT_FALSE(ImpresionDirecta);
    QApplication::setActiveWindow(ventana);

    Pulsar("CmdCancelar");  // guardada: un Cancelar cierra
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

TEST_F(PruebaFrmQumImm, EleccionParcialPreguntaDosVeces)
{
    servicios.Responder({true, false});
    Generar(3, [](FrmOtrSelPun* d) {
        EXPECT_EQ(d->windowTitle(), "Puntos de Información (PI), Reportados (IMM)");
        PulsarEnDialogo(d, "CmdAgregar");  // sin foco en la lista: el botón sigue apagado
        d->findChild<Grilla*>("VfxRep")->setFocus();
        PulsarEnDialogo(d, "CmdAgregar");
        EXPECT_TRUE(d->BuscarRepetidos("1"));
        EXPECT_EQ(d->findChild<QLineEdit*>("TxtNro")->text(), "1");
        PulsarEnDialogo(d, "CmdAceptar");
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 2),
              QStringList(
                  {"Esta seguro que desea consolidar información solo 1 puntos de información (PI).",
                   "Esta totalmente seguro que desea consolidar información solo 1 puntos de información (PI)."}));
    EXPECT_EQ(Contar("SELECT count(*) FROM TblPuntos WHERE PunSts = 1"), 0);
    EXPECT_EQ(Imm()->Filas(), 1);

    // Con dos Sí se suma sólo el punto elegido.
    servicios.Responder({true, true});
    AlElegirPuntos eleccion([](FrmOtrSelPun* d) {
        d->findChild<Grilla*>("VfxRep")->setFocus();
        PulsarEnDialogo(d, "CmdAgregar");
        PulsarEnDialogo(d, "CmdAceptar");
    });
    Pulsar("CmdGenerar");
    EXPECT_EQ(Control<QLineEdit>("TxtCon")->text(), "1");
    ASSERT_EQ(Imm()->Filas(), 2);
    EXPECT_EQ(Imm()->Texto(1, 5), "5");
}

TEST_F(PruebaFrmQumImm, EleccionTodosDosVecesYReinicio)
{
    Generar(3, [](FrmOtrSelPun* d) {
        auto* con = d->findChild<Grilla*>("VfxCon");
        PulsarEnDialogo(d, "CmdTodos");
        PulsarEnDialogo(d, "CmdTodos");
        EXPECT_EQ(con->Filas(), 3);
        con->setFocus();
        PulsarEnDialogo(d, "CmdQuitar");
        PulsarEnDialogo(d, "CmdQuitar");  // el foco vuelve a la lista y Quitar sigue a mano
        EXPECT_EQ(d->findChild<QLineEdit*>("TxtNro")->text(), "0");
        PulsarEnDialogo(d, "CmdCancelar");  // vacía, pero fuera del reposo: reinicia
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->findChild<QLineEdit*>("TxtNro")->text(), "0");
        EXPECT_EQ(d->findChild<Grilla*>("VfxRep")->Filas(), 3);
        PulsarEnDialogo(d, "CmdCancelar");  // cierra
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(Contar("SELECT count(*) FROM TblPuntos WHERE PunSts = 1"), 0);
    EXPECT_TRUE(Control<QPushButton>("CmdGenerar")->isEnabled());
}

// Dentro de la principal la ventana es hija: la elección se centra sobre la principal, no
// en la esquina de la pantalla.
TEST_F(PruebaFrmQumImm, EleccionCentradaSobreLaPrincipal)
{
    QWidget principal;
    // Dentro de la pantalla de prueba. La elección puede ser más ancha que ella: su esquina
    // queda en la pantalla y su centro, a la altura del de la principal.
    principal.setGeometry(100, 150, 600, 500);
    ventana->setParent(&principal);
    ventana->move(12, 40);
    principal.show();
    QApplication::setActiveWindow(&principal);
    QRect marco;
    int ancho = 0;
    Generar(3, [&marco, &ancho](FrmOtrSelPun* d) {
        marco = d->frameGeometry();
        ancho = d->width();
    });
    // Cabe en el ancho de la principal.
    EXPECT_LE(ancho, FrmMdi::TamanoDisenio().width());
    const QRect pantalla = principal.screen()->availableGeometry();
    EXPECT_TRUE(pantalla.contains(marco.topLeft())) << marco.x() << "," << marco.y();
    EXPECT_LE(std::abs(marco.center().y() - principal.frameGeometry().center().y()), 1) << marco.center().y();
}

TEST_F(PruebaFrmQumImm, MesFueraDeTurnoYCancelar)
{
    Pulsar("CmdNuevo");
    ElegirMes(4);
    Pulsar("CmdGenerar");
    EXPECT_EQ(servicios.Textos().last(), "El (IMMC) que corresponde generar es el (IMMC) del mes de marzo.");
    EXPECT_EQ(Control<QComboBox>("CboMes")->currentIndex(), -1);
    Pulsar("CmdGenerar");
    EXPECT_EQ(servicios.Textos().last(), "Seleccione el mes a reportar.");
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos().last(), "Seleccione el mes a consolidar.");
    ElegirMes(3);
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos().last(), "No se puede guardar el (IMMC) de marzo sin generar esta información.");

    // Abierta: el primer Cancelar reinicia y el segundo cierra.
    Pulsar("CmdCancelar");
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_FALSE(Control<QCheckBox>("ChkSum")->isEnabled());
    Pulsar("CmdCancelar");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

// Desplazada a la derecha, la grilla generada deja el código y el nombre de cada suministro
// junto a sus cifras.
TEST_F(PruebaFrmQumImm, ElSuministroQuedaALaVistaAlDesplazarse)
{
    ventana->resize(900, 600);
    Generar(3, Todos);
    ASSERT_EQ(Imm()->Filas(), 3);
    EXPECT_TRUE(SiguenALaVista(Imm(), 3));
}

TEST_F(PruebaFrmQumImm, CasillasOcultanSusColumnas)
{
    Generar(3, Todos);
    auto* s = Control<QCheckBox>("ChkSum");
    QTest::mouseClick(s, Qt::LeftButton);
    for (int columna : {5, 9, 13, 17, 18, 23}) EXPECT_EQ(Imm()->AnchoColumna(columna), 0) << columna;
    EXPECT_GT(Imm()->AnchoColumna(6), 0);
    QTest::mouseClick(s, Qt::LeftButton);
    for (int columna : {5, 9, 13, 17, 18, 23}) EXPECT_GT(Imm()->AnchoColumna(columna), 0) << columna;
}

// --- Diciembre en una instalación sólo de consolidación cierra la gestión tras un Back Up.
class CierreFrmQumImm : public PruebaFrmQumImm {
protected:
    CierreFrmQumImm()
    {
        // Quien cierra la gestión ingresó con su cuenta y el punto 0: el Back Up obligatorio es una
        // base con que se vuelve a ingresar, y así se guarda.
        EscribirGuionBase(bd(),
                          "UPDATE TblIMMs SET IMMNro = 12;"
                          "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuAct) VALUES (1, 'ANA', 'CLAVE', 1);"
                          "INSERT INTO TblPuntos (PunId, PunCod, PunNom) VALUES (0, '0', '0');");
        RegistrarEtapa(9);
    }
    void GenerarDiciembre() { Generar(12, Todos); }
    QString Etapas()
    {
        return bd().Valor("SELECT group_concat(RstCod, ',') FROM TblRestriccion WHERE RstId > 0").toString();
    }
};

TEST_F(CierreFrmQumImm, CadaNoYUnBackUpCanceladoNoEscribenNada)
{
    GenerarDiciembre();
    for (std::initializer_list<bool> respuestas :
         {std::initializer_list<bool>{true, false}, {true, true, false}, {true, true, true, false}}) {
        servicios.Responder(respuestas);
        Pulsar("CmdAceptar");
    }
    servicios.Responder({true, true, true, true});
    servicios.ElegirArchivos({""});
    Pulsar("CmdAceptar");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblIMMCs"), 0);
    EXPECT_EQ(Etapas(), "9");
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
}

TEST_F(CierreFrmQumImm, ConBackUpEscribeLaEtapa12)
{
    GenerarDiciembre();
    servicios.Responder({true, true, true, true});
    servicios.ElegirArchivos({Ruta("respaldo.qum")});
    Pulsar("CmdAceptar");
    EXPECT_TRUE(servicios.Textos().contains("El Back Up antes de cerrar gestión 2024 se guardó correctamente."));
    EXPECT_EQ(servicios.Textos().last(), "El (IMMC) de diciembre se guardó correctamente.");
    EXPECT_EQ(Etapas(), "9,12");
    EXPECT_EQ(EtapaActual, 12);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblIMMCs WHERE IMMCNro = 12"), 1);
}

TEST_F(CierreFrmQumImm, TipoCeroNoPreguntaPorElCierre)
{
    Instalacion(0, 1);
    Movimiento(1, 10, QDate(2024, 1, 5));
    Imma(1, 12);
    GenerarDiciembre();
    servicios.Responder({true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos().last(), "El (IMMC) de diciembre se guardó correctamente.");
    EXPECT_EQ(Etapas(), "9,10");
}

// Otra copia del programa cerró la gestión (dejó su Back Up, su copia de seguridad y la etapa
// 12) mientras ésta guarda su Back Up sobre el de la otra, o antes de que ésta pulse Aceptar:
// el cierre de ésta se niega con el aviso de la etapa, no escribe nada en la base y cada
// archivo queda como estaba, la copia de seguridad de la otra copia incluida, ya mientras se
// avisa.
TEST_F(CierreFrmQumImm, UnCierreDeOtraCopiaDejaCadaArchivoComoEstaba)
{
    const struct {
        const char* caso;
        const char* respaldo;  // donde ésta guarda su Back Up
        bool mientrasGuarda;   // la otra copia cierra al preguntar si se reemplaza su Back Up
    } casos[] = {
        {"mientras ésta guarda su Back Up", "respaldo.qum", true},
        {"antes de Aceptar", "nuevo.qum", false},
    };
    ArchivosCierreOtraCopia(Ruta("respaldo.qum"));
    GenerarDiciembre();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QMap<QString, QByteArray> antes = ArchivosConContenido(carpeta.path());
        servicios.Limpiar();
        servicios.Responder({true, true, true, true});
        servicios.ElegirArchivos({Ruta(caso.respaldo)});
        if (caso.mientrasGuarda) {
            servicios.Responder({true});
            servicios.AlPreguntar([this] {
                if (servicios.UltimoTexto().startsWith("Exite un Back Up")) OtraSesionRegistraEtapa(12);
            });
        } else {
            OtraSesionRegistraEtapa(12);
        }
        {
            const ArchivosAlAvisar alAvisar(servicios, carpeta.path());
            Pulsar("CmdAceptar");
            servicios.AlPreguntar({});
            EXPECT_EQ(alAvisar.archivos, antes);
        }
        EXPECT_EQ(servicios.UltimoTexto(), kAvisoEtapaCambiada);
        EXPECT_EQ(ArchivosConContenido(carpeta.path()), antes);
        EXPECT_EQ(Contar("SELECT count(*) FROM TblIMMCs"), 0);
        EXPECT_EQ(Etapas(), "9,12");
        EXPECT_EQ(EtapaActual, 9);
        // La base vuelve a la etapa que esta sesión leyó, para el caso siguiente.
        BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos())
            ->Ejecutar("DELETE FROM TblRestriccion WHERE RstCod = 12");
    }
}

// Los avisos y las preguntas salen en cajas de verdad que el usuario cierra con Enter (Sí en
// las preguntas) y el progreso en su ventana; el guion anota los textos y elige los archivos.
// Al preguntar, alPreguntar recibe el texto.
class CajasConEnter : public ServicioMensajes {
public:
    CajasConEnter(ServiciosGuionados& guion, std::function<void(const QString&)> alPreguntar)
        : guion_(guion),
          alPreguntar_(std::move(alPreguntar))
    {
        Servicios::Instalar(this, &progreso_, &guion_, &guion_);
    }
    ~CajasConEnter() override { Servicios::Instalar(&guion_, &guion_, &guion_, &guion_); }
    void Mostrar(IconoMensaje icono, const QString& texto) override
    {
        textos << texto;
        const AlMostrarse<QMessageBox> enter([](QMessageBox* caja) { QTest::keyClick(caja, Qt::Key_Return); });
        MensajesQt().Mostrar(icono, texto);
    }
    bool Preguntar(IconoMensaje icono, const QString& texto) override
    {
        textos << texto;
        alPreguntar_(texto);
        const AlMostrarse<QMessageBox> enter([](QMessageBox* caja) { QTest::keyClick(caja, Qt::Key_Return); });
        return MensajesQt().Preguntar(icono, texto);
    }

    QStringList textos;

private:
    ServiciosGuionados& guion_;
    std::function<void(const QString&)> alPreguntar_;
    ProgresoVentana progreso_;
};

// En la ventana principal, el cierre que se niega porque otra copia cerró la gestión mientras
// ésta guardaba su Back Up (el aviso llega después de la ventana de progreso): Enter cierra el
// aviso y Alt+C cancela como en una ventana recién abierta; el primero reinicia la
// consolidación y el segundo cierra la ventana.
TEST_F(CierreFrmQumImm, TrasNegarseElCierreAltCCancelaYCierra)
{
    delete ventana.data();
    FrmMdi principal;
    principal.show();
    QApplication::setActiveWindow(&principal);
    ventana = qobject_cast<FrmQumImm*>(principal.MostrarVentana(QStringLiteral("QumImm")));
    ASSERT_NE(ventana, nullptr);
    GenerarDiciembre();
    EscribirArchivo("respaldo.qum", "el Back Up de la otra copia");
    servicios.ElegirArchivos({Ruta("respaldo.qum")});
    {
        CajasConEnter cajas(servicios, [](const QString& texto) {
            if (texto.startsWith("Exite un Back Up")) OtraSesionRegistraEtapa(12);
        });
        Pulsar("CmdAceptar");
        ASSERT_FALSE(cajas.textos.isEmpty());
        EXPECT_EQ(cajas.textos.last(), kAvisoEtapaCambiada);
    }
    // Cerrada la caja, el escritorio vuelve a activar la ventana principal.
    QApplication::setActiveWindow(&principal);
    const auto altC = [&principal] {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : &principal, Qt::Key_C, Qt::AltModifier);
    };
    altC();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Control<QCheckBox>("ChkSum")->isEnabled(); }));
    altC();
    EXPECT_TRUE(QTest::qWaitFor([this] { return ventana.isNull() || !ventana->isVisible(); }));
}

TEST_F(PruebaFrmQumImm, UnErrorDeLaBaseAvisaYLaVentanaSigue)
{
    Generar(3, Todos);
    EscribirGuionBase(bd(),
                      "CREATE TRIGGER Falla BEFORE INSERT ON TblIMMCP BEGIN SELECT RAISE(ABORT, 'falla'); END;"
                      "INSERT INTO TblIMMPs (IMMPId, PunId, PrgId, IMMPNro, IMMPMes, IMMPGes) VALUES (1, 1, 4, 3, "
                      "'marzo', 2024);"
                      "INSERT INTO TblIMMP (IMMPId, SelId, IMMPSM) VALUES (1, 10, 1);");
    servicios.Responder({true});
    // La fila de programa vuelve a generarse: Nuevo y de nuevo la elección.
    Pulsar("CmdCancelar");
    Generar(3, Todos);
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos().last(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblIMMCs"), 0);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
}

}  // namespace
