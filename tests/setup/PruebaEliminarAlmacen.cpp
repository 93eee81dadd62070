#include "ApoyoFrmAdmRegAdm.h"

#include "platform/widgets/ColoresQt.h"
#include "setup/EliminacionAlmacen.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Servicios.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/OperacionesClave.h"
#include "shell/Ventanas.h"
#include "support/AlPedirClave.h"
#include "support/ProgresoCachePrincipal.h"
#include "support/SesionVencida.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

const QString kPeriodo =
    "El Sistema QUMA tiene registrado movimientos de almacén del 05/03/2026 al 20/11/2026.\n\nAVISO:\nSi los datos "
    "de almacén NO son correctos, el sistema le permitirá eliminar todos estos registros.\n¿Desea eliminar todos los "
    "registros de almacén?";
const QString kSeguro = "¿Esta seguro que desea eliminar todos los registros de almacén?";
const QString kInventario =
    "¿Desea habilitar el registro de Inventario Físico Inicial?\n\nAVISO:\nEste registro permite realizar el "
    "inventario físico del almacén en:\nAlmacenamietno > Inventario Físico Inicial.";
const QString kConIMMA = "Antes de eliminar los registros de almacén debe eliminar todos los (IMMA).";
const QString kPideBackUp =
    "Antes de eliminar todos los registros de almacén es necesario que guarde un Back Up del "
    "Sistema QUMA.\n¿Desea guardar un Back Up del Sistema QUMA?";
const QString kBackUpGuardado = "El Back Up antes de eliminar registros de almacén se guardó correctamente.";
const QString kContinuar = "¿Desea continuar eliminando los registro de almacén?";
const QString kCancelar = "¿Esta seguro que desea cancelar la eliminación de registros del almacén?";
const QString kEliminados = "Los registros de almacén se eliminaron correctamente.";
const QString kNoEliminados = "No se eliminaron los registros de almacén: la información del Sistema QUMA no cambió.";
const QString kError = "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.";
const QString kCopiaSeguridad = "Seguridad/2026-12-13_bdQumaAntesEliminarAlmacen_201.qum";

// Las filas de cada tabla que la eliminación toca, en un momento dado.
struct Conteo {
    int movimientos, entradas, positivos, negativos, salidas, lotes, modificaciones;
    bool operator==(const Conteo&) const = default;
};

void PrintTo(const Conteo& c, std::ostream* salida)
{
    *salida << '{' << c.movimientos << ", " << c.entradas << ", " << c.positivos << ", " << c.negativos << ", "
            << c.salidas << ", " << c.lotes << ", " << c.modificaciones << '}';
}

// Lo que el fixture carga: el libro del almacén con sus documentos y lotes (más la fila 0
// de cada tabla, que viene con la base).
const Conteo kConLibro{4, 3, 2, 2, 3, 4, 0};
const Conteo kSinLibro{0, 1, 1, 1, 1, 1, 1};

// Una institución de nivel CRU ya registrada (sólo almacén, gestión 2026) con la
// ventana de datos administrativos a mano.
class EliminarAlmacen : public InstitucionPrueba {
public:
    EliminarAlmacen()
    {
        Ejecutar(
            "UPDATE TblAdministrativos SET AdmCod = '201', AdmTip = 1, DepCod = '02', AdmRed = 'RED NORTE', "
            "AdmMun = 'EL ALTO', AdmCla = 'CRU', AdmIns = 'HOSPITAL DEL NORTE', AdmDir = 'AV. 6 DE MARZO', "
            "AdmTel = '2845000', AdmNiv = 1, AdmMax = '6', AdmMin = '3', AdmCpu = '0', AdmRam = '0', "
            "AdmWin = '0', ResId = 1");
        Ejecutar(
            "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm, ResIde, DepCod, PrfId, CarId, ResCel, "
            "ResCor) VALUES (1, 'ANA', 'ROJAS', 'PAZ', '4455667', '02', 1, 1, '70012345', 'ana@salud.bo')");
        Ejecutar("INSERT INTO TblGestion (GesId, GesNro, GesDir, GesAct) VALUES (1, 2025, '0', 0), (2, 2026, '0', 1)");
        // Quien elimina el almacén tiene su cuenta: el Back Up obligatorio es una base con que se
        // vuelve a ingresar, y así se guarda.
        Ejecutar("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuAct) VALUES (1, 'ANA', 'CLAVE', 1)");
        GestionActual = 2026;
        CerrarBaseDatos();
    }

    void CargarLibro()
    {
        AbrirBaseDatos();
        EscribirGuionBase(ConexionActual(),
                          "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) VALUES "
                          "(1, 'L1', '2027-01-31', '1.50', 1, 1, 0), (2, 'L2', '2027-06-30', '2.00', 1, 1, 0), "
                          "(3, 'L3', '2028-01-31', '0.80', 1, 1, 0);"
                          "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (1, 0, 0, 'F-1', 0), "
                          "(2, 0, 0, 'F-2', 0);"
                          "INSERT INTO TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) VALUES (1, 0, 0, 'IFI', 0);"
                          "INSERT INTO TblNegativos (NegId, RecId, RepId, ObsId) VALUES (1, 0, 0, 0);"
                          "INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) VALUES (1, 0, 0, 0), (2, 0, 0, 0);");
        CargarMovimientos();
    }

    // Una entrada, un inventario inicial, una distribución y un ajuste negativo.
    void CargarMovimientos()
    {
        AbrirBaseDatos();
        EscribirGuionBase(
            ConexionActual(),
            "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, "
            "MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) VALUES "
            "(1, 10, 1, 1, 0, 1, 0, 0, 0, 100, 0, 0, 0, 100, '1.50', '150.00', 1, 0, '2026-03-05 09:00:00', 0), "
            "(2, 20, 2, 1, 0, 0, 1, 0, 0, 0, 40, 0, 0, 40, '2.00', '80.00', 2, 0, '2026-04-10 10:00:00', 0), "
            "(3, 30, 1, 1, 0, 0, 0, 1, 0, 0, 0, 30, 0, 70, '1.50', '45.00', 1, 0, '2026-07-01 11:00:00', 0), "
            "(4, 41, 2, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 35, '2.00', '10.00', 2, 0, '2026-11-20 08:30:00', 0);");
        CerrarBaseDatos();
    }

    // Un IMMA (enero) en la gestión de ese año.
    void GuardarIMMA(int gestion)
    {
        Ejecutar(
            "INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) "
            "SELECT ?, 1, 'enero', a.GesId FROM TblGestion AS a WHERE a.GesNro = ?",
            {gestion, gestion});
        CerrarBaseDatos();
    }

    // Abre la ventana desde su menú en esa etapa y la deja lista para editar.
    void Abrir(int etapa)
    {
        FijarEtapa(etapa);
        CerrarBaseDatos();
        ASSERT_NE(AbrirDesdeMenu("MnuAdmRegAdm"), nullptr);
        tipo = Control<QComboBox>("CboTip");
        Clic(nuevo);
        ASSERT_EQ(tipo->currentIndex(), 1) << "el tipo guardado";
        EXPECT_TRUE(servicios.Mensajes().empty()) << servicios.UltimoTexto().toStdString();
    }

    // Elige el tipo con el teclado, como el usuario: Inicio el primero, Fin el último.
    void ElegirTipo(int posicion)
    {
        tipo->setFocus();
        const Qt::Key tecla = posicion == 0                     ? Qt::Key_Home
                              : posicion == 2                   ? Qt::Key_End
                              : tipo->currentIndex() > posicion ? Qt::Key_Up
                                                                : Qt::Key_Down;
        QTest::keyClick(tipo, tecla);
        EXPECT_EQ(tipo->currentIndex(), posicion);
    }

    // Lo que hace la ventana de contraseña cuando la contraseña es correcta.
    void ContrasenaConfirmada() { ASSERT_TRUE(EjecutarOperacionClave("AdmRegAdm")); }

    Conteo Contar()
    {
        return {Filas("TblMovimiento"), Filas("TblEntradas"), Filas("TblPositivos"),     Filas("TblNegativos"),
                Filas("TblSalidas"),    Filas("TblLotes"),    Filas("TblModificaciones")};
    }

    // Amarillo y con el foco de su ventana (la ventana principal puede no ser la activa
    // justo después de un diálogo modal).
    bool TipoSenalado() { return ColorFondo(tipo) == kColorAmarillo && tipo->window()->focusWidget() == tipo; }

    // El archivo abre con la clave, está sano y tiene tantas filas en el libro.
    int MovimientosEn(const QString& relativa)
    {
        const QString ruta = Ruta(relativa);
        EXPECT_TRUE(ComprobarArchivoBaseDatos(ruta, {"TblMovimiento"})) << relativa.toStdString();
        auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        return bd->Valor("SELECT count(*) FROM TblMovimiento").toInt();
    }

    QComboBox* tipo = nullptr;
};

TEST_F(EliminarAlmacen, LaEleccionDelTipoOfreceSegunEtapaIMMAYLibro)
{
    struct Caso {
        int posicion;
        int etapa;
        int gestionIMMA;  // 0: sin IMMA
        bool libro;
        QString pregunta;  // vacía: no ofrece nada
    };
    const Caso casos[] = {
        {.posicion = 2, .etapa = 6, .gestionIMMA = 0, .libro = true, .pregunta = ""},
        {.posicion = 2, .etapa = 7, .gestionIMMA = 0, .libro = true, .pregunta = kPeriodo},
        {.posicion = 2, .etapa = 15, .gestionIMMA = 0, .libro = true, .pregunta = kPeriodo},
        {.posicion = 2, .etapa = 7, .gestionIMMA = 0, .libro = false, .pregunta = ""},
        // La oferta mira el IMMA de la gestión anterior, no el de la actual.
        {.posicion = 2, .etapa = 7, .gestionIMMA = 2025, .libro = true, .pregunta = ""},
        {.posicion = 2, .etapa = 7, .gestionIMMA = 2026, .libro = true, .pregunta = kPeriodo},
        {.posicion = 0, .etapa = 8, .gestionIMMA = 0, .libro = false, .pregunta = ""},
        {.posicion = 0, .etapa = 9, .gestionIMMA = 0, .libro = false, .pregunta = kInventario},
        {.posicion = 0, .etapa = 9, .gestionIMMA = 0, .libro = true, .pregunta = ""},
        {.posicion = 0, .etapa = 9, .gestionIMMA = 2026, .libro = false, .pregunta = kInventario},
    };
    CargarLibro();
    Abrir(6);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << "posición " << caso.posicion << ", etapa " << caso.etapa << ", IMMA "
                                        << caso.gestionIMMA << ", libro " << caso.libro);
        Ejecutar("DELETE FROM TblIMMAs");
        if (caso.gestionIMMA) GuardarIMMA(caso.gestionIMMA);
        if (!caso.libro) Ejecutar("DELETE FROM TblMovimiento");
        CerrarBaseDatos();
        EtapaActual = caso.etapa;
        tipo->setCurrentIndex(1);
        servicios.Limpiar();
        if (!caso.pregunta.isEmpty()) servicios.Responder({false});
        ElegirTipo(caso.posicion);
        EXPECT_EQ(servicios.Textos(), caso.pregunta.isEmpty() ? QStringList() : QStringList{caso.pregunta});
        if (!caso.pregunta.isEmpty()) {
            EXPECT_TRUE(TipoSenalado()) << "No lo deja amarillo y con el foco";
        }
        EXPECT_EQ(tipo->currentIndex(), caso.posicion) << "la elección queda";
        if (!caso.libro) CargarMovimientos();
    }
    EXPECT_FALSE(InventarioInicialHabilitado);
    EXPECT_EQ(Contar(), kConLibro);

    // Sólo almacén no ofrece nada.
    servicios.Limpiar();
    tipo->setCurrentIndex(2);
    ElegirTipo(1);
    EXPECT_TRUE(servicios.Mensajes().empty()) << servicios.UltimoTexto().toStdString();
}

TEST_F(EliminarAlmacen, LaEliminacionCompletaDejaBackUpCopiasYSoloLasFilasCero)
{
    CargarLibro();
    Abrir(7);
    const int etapas = Filas("TblRestriccion");
    AlPedirClave clave(Configuracion::ClaveInicial());
    servicios.Responder({true, true, true, true});
    servicios.ElegirArchivos({Ruta("respaldos/antes.qum")});
    ElegirTipo(2);

    EXPECT_TRUE(clave.Atendida());
    EXPECT_EQ(clave.Usuario(), "QUMA");
    EXPECT_EQ(servicios.Textos(),
              (QStringList{kPeriodo, kSeguro, kPideBackUp, kBackUpGuardado, kContinuar, kEliminados}));
    EXPECT_EQ(servicios.TitulosDialogos(), QStringList{"Guardar Back Up (Sistema QUMA)"});
    EXPECT_EQ(Contar(), kSinLibro);
    EXPECT_EQ(Valor("SELECT ModNom || '|' || ModTip || '|' || ModNro || '|' || ModFch || '|' || UsuId "
                    "FROM TblModificaciones")
                  .toString(),
              "Manejo de Información|Eliminación|0|2026-12-13|0");
    EXPECT_EQ(Valor("SELECT AdmUlt FROM TblAdministrativos").toString(), "2026-12-13");
    // Lo demás queda: el tipo guardado, las etapas, las gestiones y el punto del almacén.
    EXPECT_EQ(Valor("SELECT AdmTip FROM TblAdministrativos").toInt(), 1);
    EXPECT_EQ(Filas("TblRestriccion"), etapas);
    EXPECT_EQ(EtapaActual, 7);
    EXPECT_EQ(Filas("TblGestion"), 2);
    // El Back Up y la copia de seguridad tienen el libro de antes, la copia de respaldo también.
    EXPECT_EQ(MovimientosEn("respaldos/antes.qum"), 4);
    EXPECT_EQ(MovimientosEn(kCopiaSeguridad), 4);
    EXPECT_EQ(MovimientosEn("bdRespaldo.mdb"), 4);
    EXPECT_EQ(MovimientosEn("bdQuma.mdb"), 0);
    EXPECT_FALSE(QFile::exists(Ruta("bdQumaTem.mdb")));
    ASSERT_FALSE(servicios.Progresos().empty());
    EXPECT_EQ(servicios.Progresos().back().first, "Eliminando Almacén...");
    EXPECT_FALSE(servicios.ProgresoAbierto());
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(TipoSenalado());
    EXPECT_EQ(tipo->currentIndex(), 2);

    // El tipo cambia sólo al guardar la ventana, con su propia modificación.
    servicios.Limpiar();
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), (QStringList{"¿Desea guardar el registro de datos administrativos?",
                                               "Los registros se guardaron correctamente."}));
    EXPECT_EQ(Valor("SELECT AdmTip FROM TblAdministrativos").toInt(), 2);
    EXPECT_EQ(Valor("SELECT group_concat(ModTip, ',') FROM (SELECT ModTip FROM TblModificaciones ORDER BY ModId)")
                  .toString(),
              "Eliminación,Modificación");
}

TEST_F(EliminarAlmacen, UnIMMADeLaGestionActualRechazaAntesDePedirElBackUp)
{
    CargarLibro();
    GuardarIMMA(2026);
    Abrir(7);
    AlPedirClave clave(Configuracion::ClaveInicial());
    servicios.Responder({true, true});
    ElegirTipo(2);
    EXPECT_TRUE(clave.Atendida());
    EXPECT_EQ(servicios.Textos(), (QStringList{kPeriodo, kSeguro, kConIMMA}));
    EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Exclamacion);
    EXPECT_TRUE(servicios.TitulosDialogos().isEmpty());
    EXPECT_FALSE(QDir(Ruta("Seguridad")).exists());
    EXPECT_EQ(Contar(), kConLibro);
    EXPECT_TRUE(TipoSenalado());
}

TEST_F(EliminarAlmacen, CadaNoOCancelacionTerminaSinBorrarNada)
{
    struct Caso {
        const char* nombre;
        std::function<void()> guion;
        QStringList textos;
        bool senalado = true;  // el tipo amarillo y con el foco al terminar
    };
    const Caso casos[] = {
        {.nombre = "no a la primera pregunta",
         .guion =
             [this] {
                 servicios.Responder({false});
                 ElegirTipo(2);
             },
         .textos = {kPeriodo}},
        {.nombre = "no a la segunda pregunta",
         .guion =
             [this] {
                 servicios.Responder({true, false});
                 ElegirTipo(2);
             },
         .textos = {kPeriodo, kSeguro}},
        {.nombre = "contraseña cancelada",
         .guion =
             [this] {
                 AlPedirClave cancelar("");
                 servicios.Responder({true, true});
                 ElegirTipo(2);
                 EXPECT_TRUE(cancelar.Atendida());
             },
         .textos = {kPeriodo, kSeguro},
         .senalado = false},
        {.nombre = "no al Back Up",
         .guion =
             [this] {
                 servicios.Responder({false});
                 ContrasenaConfirmada();
             },
         .textos = {kPideBackUp}},
        {.nombre = "diálogo del Back Up cancelado",
         .guion =
             [this] {
                 servicios.Responder({true});
                 servicios.ElegirArchivos({""});
                 ContrasenaConfirmada();
             },
         .textos = {kPideBackUp}},
        {.nombre = "cancelar después del Back Up",
         .guion =
             [this] {
                 servicios.Responder({true, false, true});
                 servicios.ElegirArchivos({Ruta("cancelado.qum")});
                 ContrasenaConfirmada();
             },
         .textos = {kPideBackUp, kBackUpGuardado, kContinuar, kCancelar}},
    };
    CargarLibro();
    Abrir(7);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        tipo->setCurrentIndex(1);
        FijarColorFondo(tipo, kColorBlanco);
        servicios.Limpiar();
        caso.guion();
        EXPECT_EQ(servicios.Textos(), caso.textos);
        EXPECT_EQ(Contar(), kConLibro);
        if (caso.senalado) {
            EXPECT_TRUE(TipoSenalado());
        }
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    }
    EXPECT_FALSE(QFile::exists(Ruta("bdRespaldo.mdb")));

    // Al decir que no a cancelar, la eliminación sigue.
    servicios.Limpiar();
    servicios.Responder({true, false, false});
    servicios.ElegirArchivos({Ruta("sigue.qum")});
    ContrasenaConfirmada();
    EXPECT_EQ(servicios.Textos(), (QStringList{kPideBackUp, kBackUpGuardado, kContinuar, kCancelar, kEliminados}));
    EXPECT_EQ(Contar(), kSinLibro);
}

TEST_F(EliminarAlmacen, ElBackUpGuardadoEnLaVentanaValeSiNoSeReemplazaYNoSiSeCancela)
{
    CargarLibro();
    Abrir(7);
    const QString reemplazar =
        "Exite un Back Up con el mismo nombre.\n( antes.qum )\n¿Desea remplazar el Back Up existente?";
    // Guardado y cancelado al final: el archivo queda.
    servicios.Responder({true, false, true});
    servicios.ElegirArchivos({Ruta("antes.qum")});
    ContrasenaConfirmada();
    EXPECT_EQ(Contar(), kConLibro);
    // El diálogo cancelado olvida ese Back Up: sin reemplazar el existente no sigue.
    servicios.Responder({true});
    servicios.ElegirArchivos({""});
    ContrasenaConfirmada();
    servicios.Limpiar();
    servicios.Responder({true, false});
    servicios.ElegirArchivos({Ruta("antes.qum")});
    ContrasenaConfirmada();
    EXPECT_EQ(servicios.Textos(), (QStringList{kPideBackUp, reemplazar}));
    EXPECT_EQ(Contar(), kConLibro);

    // Guardado otra vez (reemplazando): la siguiente vez sin reemplazar sigue con ese Back Up.
    servicios.Responder({true, true, false, true});
    servicios.ElegirArchivos({Ruta("antes.qum")});
    ContrasenaConfirmada();
    EXPECT_EQ(Contar(), kConLibro);
    servicios.Limpiar();
    servicios.Responder({true, false, true});
    servicios.ElegirArchivos({Ruta("antes.qum")});
    ContrasenaConfirmada();
    EXPECT_EQ(servicios.Textos(), (QStringList{kPideBackUp, reemplazar, kContinuar, kEliminados}));
    EXPECT_EQ(Contar(), kSinLibro);
    EXPECT_EQ(MovimientosEn("antes.qum"), 4);
}

TEST_F(EliminarAlmacen, UnBackUpQueNoSePuedeEscribirDetieneLaEliminacion)
{
    CargarLibro();
    Abrir(7);
    // La carpeta Seguridad no se puede crear: hay un archivo con su nombre.
    EscribirArchivo("Seguridad", "no es una carpeta");
    servicios.Responder({true});
    servicios.ElegirArchivos({Ruta("antes.qum")});
    ContrasenaConfirmada();
    ASSERT_GE(servicios.Textos().size(), 2);
    EXPECT_EQ(servicios.Textos().front(), kPideBackUp);
    EXPECT_FALSE(servicios.Textos().contains(kBackUpGuardado));
    EXPECT_FALSE(servicios.Textos().contains(kContinuar));
    EXPECT_EQ(Contar(), kConLibro);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(TipoSenalado());
}

TEST_F(EliminarAlmacen, UnErrorEntreLosBorradosNoCambiaNinguna)
{
    CargarLibro();
    Abrir(7);
    // La tabla de ajustes negativos falta ya guardado el Back Up: el cuarto borrado falla.
    servicios.AlPreguntar([this] {
        if (servicios.UltimoTexto() == kContinuar)
            BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos())
                ->Ejecutar("ALTER TABLE TblNegativos RENAME TO TblNegativosAparte");
    });
    servicios.Responder({true, true});
    servicios.ElegirArchivos({Ruta("antes.qum")});
    ContrasenaConfirmada();
    servicios.AlPreguntar({});
    EXPECT_EQ(servicios.Textos(), (QStringList{kPideBackUp, kBackUpGuardado, kContinuar, kError}));
    Ejecutar("ALTER TABLE TblNegativosAparte RENAME TO TblNegativos");
    EXPECT_EQ(Contar(), kConLibro);
    EXPECT_FALSE(servicios.ProgresoAbierto());
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(TipoSenalado());
}

TEST_F(EliminarAlmacen, SinCopiaDeRespaldoAlDiaNoSeBorraNadaYLaAnteriorQueda)
{
    CargarLibro();
    EscribirArchivo("bdRespaldo.mdb", "la copia de antes");
    // Una base que no pasa la revisión (tiene una vista) no reemplaza la copia de respaldo.
    Ejecutar("CREATE VIEW VwMovimientos AS SELECT MovId FROM TblMovimiento");
    CerrarBaseDatos();
    EXPECT_EQ(EliminarRegistrosAlmacen(), ResultadoEliminacion::NoEliminado);
    EXPECT_EQ(servicios.Textos(), QStringList{"No se actualizó la copia de respaldo \"bdRespaldo.mdb\": la base de "
                                              "datos del Sistema QUMA no pasó la revisión."});
    EXPECT_EQ(Contar(), kConLibro);
    QFile copia(Ruta("bdRespaldo.mdb"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), "la copia de antes");
    EXPECT_FALSE(servicios.ProgresoAbierto());

    // Sana, la copia de respaldo se pone al día antes de borrar.
    Ejecutar("DROP VIEW VwMovimientos");
    CerrarBaseDatos();
    servicios.Limpiar();
    EXPECT_EQ(EliminarRegistrosAlmacen(), ResultadoEliminacion::Eliminado);
    EXPECT_TRUE(servicios.Mensajes().empty()) << servicios.UltimoTexto().toStdString();
    EXPECT_EQ(MovimientosEn("bdRespaldo.mdb"), 4);
    EXPECT_EQ(Contar(), kSinLibro);
}

// Otra copia del programa cambió la etapa mientras el usuario confirmaba: la eliminación se
// niega con el aviso de la etapa antes de tocar nada, tampoco la copia de respaldo.
TEST_F(EliminarAlmacen, UnaSesionConLaEtapaVencidaNoTocaNiLaCopiaDeRespaldo)
{
    CargarLibro();
    EscribirArchivo("bdRespaldo.mdb", "la copia de antes");
    AbrirBaseDatos();
    CargarEtapa();
    OtraSesionRegistraEtapa(EtapaActual + 1);
    CerrarBaseDatos();
    EXPECT_FALSE(EjecutarOperacion([] { EliminarRegistrosAlmacen(); }));
    EXPECT_EQ(servicios.Textos(), QStringList{kAvisoEtapaCambiada});
    EXPECT_EQ(Contar(), kConLibro);
    QFile copia(Ruta("bdRespaldo.mdb"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), "la copia de antes");
    EXPECT_FALSE(servicios.ProgresoAbierto());
}

TEST_F(EliminarAlmacen, ConElLibroVacioLaEtapaNueveHabilitaElInventarioInicial)
{
    // La ventana del inventario inicial, para que su opción del menú pueda encenderse.
    struct VentanaInventario {
        VentanaInventario() : anterior(RegistrarVentana("AlmIni", [](const QString&) { return new QWidget; })) {}
        ~VentanaInventario() { RegistrarVentana("AlmIni", anterior); }
        FabricaVentana anterior;
    } inventarioInicial;
    Abrir(9);
    servicios.Responder({true});
    ElegirTipo(0);
    EXPECT_EQ(servicios.Textos(), (QStringList{kInventario, "El registro se habilitó correctamente."}));
    EXPECT_TRUE(InventarioInicialHabilitado);

    // Guardado el tipo 0, al cerrar la ventana el menú ofrece el inventario inicial.
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(TipoManejoInformacion, 0);
    Clic(cancelar);
    QAction* inventario = mdi->findChild<QAction*>("MnuAlmIni");
    ASSERT_NE(inventario, nullptr);
    EXPECT_TRUE(inventario->isEnabled());
}

// Los borrados recorren el libro entero una vez: con la cache del tamaño de la base, la
// memoria del programa crecía con el libro. Borran con la cache de trabajo, pese lo que
// pese.
TEST_F(EliminarAlmacen, LosBorradosRecorrenElLibroSinGuardarloEnMemoria)
{
    CargarLibro();
    // Filas gruesas: el libro pesa más del doble que la cache de trabajo.
    Ejecutar(
        "WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, "
        "MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
        "SELECT i, 10, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, '1.50', printf('%.2000c', '0'), 1, 0, "
        "'2026-03-05 09:00:00', 0 FROM n");
    FijarEtapa(7);
    CerrarBaseDatos();
    ASSERT_GT(QFileInfo(Ruta("bdQuma.mdb")).size(), 2 * kCacheTrabajoKiB * 1024);
    ProgresoCachePrincipal progreso;
    Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
    ResultadoEliminacion resultado = ResultadoEliminacion::NoEliminado;
    EXPECT_TRUE(EjecutarOperacion([&] { resultado = EliminarRegistrosAlmacen(); }));
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);

    EXPECT_EQ(resultado, ResultadoEliminacion::Eliminado);
    EXPECT_EQ(Contar(), kSinLibro);
    EXPECT_GT(progreso.mayor, 0);
    EXPECT_LE(progreso.mayor, kCacheTrabajoKiB * 1024 * 3 / 2);
}

}  // namespace
