#include "database/Filas.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/ReceptorControlSaldos.h"
#include "shared/ReceptorCotizacion.h"
#include "shared/ReceptorCpt.h"
#include "shared/ReceptorDistribucion.h"
#include "shared/ReceptorDocumentoAlmacen.h"
#include "shared/ReceptorInformesPunto.h"
#include "shared/ReceptorMovimiento.h"
#include "shared/ReceptorProgramacion.h"
#include "shared/Receptores.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/ArbolMenu.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/PerfilesMenu.h"
#include "shell/Ventanas.h"
#include "support/CierraModales.h"
#include "support/EntornoPrueba.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Ningún camino muerto: cada código de opción que el menú principal, el menú de estado o
// una ventana (F5, bajada a los documentos) nombra tiene su ventana registrada y su página
// de ayuda, y la ventana se abre de verdad en una etapa cuyo perfil enciende su opción.
namespace {

using RevisarReceptor = std::function<bool(QWidget*)>;

template <class Receptor>
RevisarReceptor Ofrece()
{
    return [](QWidget* ventana) { return dynamic_cast<Receptor*>(ventana) != nullptr; };
}

// Las ventanas que otra ventana abre por el registro de códigos y la interfaz por la que le
// pasa lo que debe mostrar (vacía: sólo se abre).
struct DestinoRegistro {
    const char* codigo;
    const char* desde;
    RevisarReceptor receptor;
    bool conAyuda = true;  // el visor de la ayuda muestra la página de quien lo llama
};

const std::vector<DestinoRegistro>& DestinosRegistro()
{
    static const std::vector<DestinoRegistro> destinos = {
        {"AlmRepEnt", "F5 en Entradas", Ofrece<ReceptorDocumentoAlmacen>()},
        {"AlmRepPos", "F5 en Ajustes Positivos", Ofrece<ReceptorDocumentoAlmacen>()},
        {"AlmRepNeg", "F5 en Ajustes Negativos", Ofrece<ReceptorDocumentoAlmacen>()},
        {"DisRepDis", "F5 en Distribución", Ofrece<ReceptorDistribucion>()},
        {"QumAlmRepImm", "F5 en el IMMA", Ofrece<ReceptorImm>()},
        {"QumPunRepImm", "F5 en el IMM de un punto", Ofrece<ReceptorInformesPunto>()},
        {"QumPunRepRaa", "F5 en el RAA de un punto", Ofrece<ReceptorInformesPunto>()},
        {"QumPunRepCpt", "F5 en el CPT de un punto", Ofrece<ReceptorCpt>()},
        {"QumRepImm", "F5 en el IMMC", Ofrece<ReceptorConsolidado>()},
        {"QumRepCpt", "F5 en el CPTC", Ofrece<ReceptorConsolidado>()},
        {"AdmRe1Sal", "F5 en Control de Saldos", Ofrece<ReceptorControlSaldos>()},
        {"AdqRepCot", "F5 en Solicitud de Cotización", Ofrece<ReceptorCotizacion>()},
        {"ProRepCon", "F5 en Consumo Histórico", Ofrece<ReceptorProgramacion>()},
        {"OtrMov", "bajada a un documento", Ofrece<ReceptorMovimiento>()},
        {"OtrLisDoc", "bajada a la lista de documentos", {}},
        {"OtrSup", "la supervisión del CPTC", {}},
        {"AyuMod", "F1 y el menú de estado", {}, false},
        {"AdmAce", "el ingreso", {}},
    };
    return destinos;
}

bool TienePaginaAyuda(const QString& codigo)
{
    return QFileInfo(QStringLiteral(QUMA_RECURSOS "/Ayuda/") + codigo + QStringLiteral(".htm")).isFile();
}

QString Latin(const char* texto) { return QString::fromLatin1(texto); }

// Lo que falta para que el código lleve a algún lado ("" si nada).
QString FaltaCobertura(const QString& codigo, bool conAyuda = true)
{
    QStringList faltas;
    if (!ExisteVentana(codigo)) faltas << QStringLiteral("sin ventana registrada");
    if (conAyuda && !TienePaginaAyuda(codigo)) faltas << QStringLiteral("sin Ayuda/") + codigo + QStringLiteral(".htm");
    return faltas.join(QStringLiteral(", "));
}

// La entrada y todos sus menús padres encendidos por el perfil de la etapa.
bool EtapaEnciende(int etapa, const QString& nombre)
{
    const QSet<QString>& habilitadas = EntradasHabilitadas(*PerfilEtapa(etapa));
    for (QString actual = nombre; !actual.isEmpty(); actual = PadreEntrada(actual))
        if (!habilitadas.contains(actual)) return false;
    return true;
}

// La primera etapa en que el usuario encuentra la opción: de 1 a 16, y si no, el perfil
// bloqueado (0).
std::optional<int> EtapaQueEnciende(const QString& nombre)
{
    for (int etapa : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0})
        if (EtapaEnciende(etapa, nombre)) return etapa;
    return std::nullopt;
}

void DescargarCobertura()
{
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class CoberturaVentanas : public PruebaQuma {
protected:
    CoberturaVentanas()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        bd.Ejecutar("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LPZ')");
        bd.Ejecutar(
            "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'Ana', 'Mamani', 'Quispe')");
        bd.Ejecutar(
            "UPDATE TblAdministrativos SET AdmNiv = 2, AdmTip = 0, DepCod = '2', AdmRed = 'Red Norte', "
            "AdmMun = 'El Alto', AdmCla = 'Hospital', AdmIns = 'del Norte', ResId = 1");
        bd.Ejecutar(
            "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrSts) "
            "VALUES (5, 'Luis', 'Choque', 'Flores', 1)");
        bd.Ejecutar("UPDATE TblUsuarios SET DsrId = 5, UsuBus = 0 WHERE UsuId = 0");
        // Un programa con prestaciones propias y una entrada en el libro: las opciones de la
        // fuente P y el último movimiento del menú de estado quedan a la vista.
        bd.Ejecutar(
            "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) "
            "VALUES (101, 'Programa Nacional de Control de Tuberculosis', 'PNCT', 3, 1)");
        bd.Ejecutar(
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelAct) VALUES (1, 1, 'M001', 'PARACETAMOL', 1)");
        bd.Ejecutar("INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (1, 0, 0, '1', 0)");
        bd.Ejecutar(
            "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
            "VALUES (1, 'L1', '2028-03-31', '0.50', 1, 0, 0)");
        InsertarFila(bd, "TblMovimiento",
                     {{"MovId", 1},
                      {"MvsId", 1},
                      {"SelId", 1},
                      {"FinId", 1},
                      {"PrgId", 0},
                      {"EntId", 1},
                      {"PosId", 0},
                      {"SalId", 0},
                      {"NegId", 0},
                      {"MovEnt", 100},
                      {"MovPos", 0},
                      {"MovSal", 0},
                      {"MovNeg", 0},
                      {"MovSdo", 100},
                      {"MovCos", "0.50"},
                      {"MovVal", "50.00"},
                      {"LotId", 1},
                      {"MovRec", 0},
                      {"MovFch", "2026-12-01"},
                      {"UsuId", 0}});
        transaccion.Confirmar();
        CargarDatosAdministrativos();
        CargarVisibilidadPrestacionesP();
        UsuarioActual = 0;
        GestionActual = 2026;
        NombreUsuario = QStringLiteral("QUMA");
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
    }
    ~CoberturaVentanas() override
    {
        mdi.reset();
        DescargarCobertura();
    }

    QSet<QWidget*> Propias() const
    {
        QSet<QWidget*> propias;
        for (QWidget* ventana : QApplication::topLevelWidgets())
            if (ventana->isVisible() && ventana != mdi.get()) propias.insert(ventana);
        return propias;
    }

    // Abre la opción como un clic en ella (o con "abrir") en la etapa dada, mira que la
    // ventana quede abierta sin error y la cierra. Devuelve lo que salió mal ("" si nada).
    QString AbrirYCerrar(int etapa, const std::function<bool()>& abrir)
    {
        EtapaActual = etapa;
        mdi->AplicarPerfilMenu();
        servicios.Limpiar();
        const QSet<QWidget*> antes = Propias();
        const qsizetype hijasAntes = mdi->AreaVentanas()->subWindowList().size();
        CierraModales modales;
        const bool corrio = abrir();
        QApplication::processEvents();

        QStringList problemas;
        if (!corrio) problemas << QStringLiteral("la opción no abrió su ventana");
        for (const ServiciosGuionados::Mensaje& mensaje : servicios.Mensajes())
            if (mensaje.icono == IconoMensaje::Critico) problemas << QStringLiteral("error: ") + mensaje.texto;

        QList<QPointer<QWidget>> abiertas;
        const QList<QMdiSubWindow*> hijas = mdi->AreaVentanas()->subWindowList();
        for (qsizetype i = hijasAntes; i < hijas.size(); ++i)
            if (hijas[i]->widget() && hijas[i]->isVisible()) abiertas << hijas[i]->widget();
        for (QWidget* nueva : Propias() - antes) abiertas << nueva;
        if (corrio && abiertas.isEmpty()) {
            QString motivo = QStringLiteral("la ventana no quedó abierta");
            if (!servicios.Mensajes().empty()) motivo += QStringLiteral(" (") + servicios.UltimoTexto() + ')';
            if (!modales.vistos.isEmpty()) motivo += QStringLiteral(" [") + modales.vistos.join(", ") + ']';
            problemas << motivo;
        }
        for (const QPointer<QWidget>& ventana : abiertas)
            if (ventana) mdi->CerrarVentana(ventana);
        DescargarCobertura();
        for (const QPointer<QWidget>& ventana : abiertas)
            if (ventana && ventana->isVisible()) {
                problemas << QStringLiteral("la ventana no se deja cerrar");
                delete ventana.data();
            }
        mdi->AplicarPerfilMenu();
        return problemas.join(QStringLiteral("; "));
    }

    std::unique_ptr<FrmMdi> mdi;
};

}  // namespace

// Cada código que se nombra en algún camino tiene su ventana y su página de ayuda; y cada
// ventana registrada tiene un camino que la abre.
TEST(Cobertura, CadaCodigoNombradoTieneVentanaYAyuda)
{
    QStringList muertos;
    QSet<QString> alcanzados;
    const auto revisar = [&](const QString& codigo, const QString& camino, bool conAyuda = true) {
        alcanzados.insert(codigo);
        const QString falta = FaltaCobertura(codigo, conAyuda);
        if (!falta.isEmpty()) muertos << codigo + QStringLiteral(" (") + camino + QStringLiteral("): ") + falta;
    };
    for (const EntradaMenu& entrada : ArbolMenu()) {
        const QString nombre = Latin(entrada.nombre);
        if (entrada.tipo == TipoEntrada::Ventana) revisar(Latin(entrada.codigo), nombre);
        // Las dos ventanas de "Ayuda" no cambian el código en uso: no llevan página propia.
        else if (entrada.tipo == TipoEntrada::Ayuda) revisar(nombre.mid(3), nombre, false);
        else EXPECT_EQ(*entrada.codigo, '\0') << entrada.nombre;
    }
    for (const OpcionEstado& opcion : OpcionesMenuEstado()) {
        const QString codigo = Latin(opcion.codigo);
        revisar(codigo, Latin(opcion.nombre));
        // El menú de estado abre por la opción del menú principal que guarda el código.
        if (!BuscarEntradaCodigo(codigo))
            muertos << codigo + QStringLiteral(" (") + Latin(opcion.nombre) + QStringLiteral("): sin opción de menú");
    }
    for (const DestinoRegistro& destino : DestinosRegistro())
        revisar(Latin(destino.codigo), Latin(destino.desde), destino.conAyuda);
    // Las teclas de la ventana principal corren una opción del menú: debe existir.
    for (const TeclaPrincipal& tecla : TeclasPrincipales()) {
        if (tecla.accion != AccionTecla::Entrada && tecla.accion != AccionTecla::EntradaSiempre) continue;
        const EntradaMenu* entrada = BuscarEntradaMenu(Latin(tecla.entrada));
        if (!entrada || entrada->tipo == TipoEntrada::Submenu || entrada->tipo == TipoEntrada::Separador)
            muertos << Latin(tecla.entrada) + QStringLiteral(" (tecla ") + QString::number(tecla.tecla) +
                           QStringLiteral("): no es una opción del menú");
    }

    EXPECT_TRUE(muertos.isEmpty()) << "caminos muertos:\n  " << muertos.join("\n  ").toStdString();

    QStringList huerfanas;
    for (const QString& codigo : CodigosRegistrados())
        if (!alcanzados.contains(codigo)) huerfanas << codigo;
    EXPECT_TRUE(huerfanas.isEmpty()) << "ventanas registradas que ningún camino abre: "
                                     << huerfanas.join(' ').toStdString();
}

// Cada opción del menú principal que abre una ventana la abre de verdad en la primera etapa
// cuyo perfil la enciende, y la ventana se deja cerrar.
TEST_F(CoberturaVentanas, CadaOpcionDelMenuAbreSuVentanaEnLaEtapaQueLaEnciende)
{
    QStringList fallas;
    int abiertas = 0;
    for (const EntradaMenu& entrada : ArbolMenu()) {
        const QString codigo = Latin(entrada.codigo);
        if (entrada.tipo != TipoEntrada::Ventana) continue;
        const QString nombre = Latin(entrada.nombre);
        const std::optional<int> etapa = EtapaQueEnciende(nombre);
        if (!etapa) {
            fallas << codigo + QStringLiteral(": ninguna etapa enciende ") + nombre;
            continue;
        }
        const QString falla = ExisteVentana(codigo)
                                  ? AbrirYCerrar(*etapa, [&] { return mdi->AbrirVentanaOpcion(codigo); })
                                  : QStringLiteral("sin ventana registrada");
        if (falla.isEmpty()) ++abiertas;
        else fallas << codigo + QStringLiteral(" (etapa ") + QString::number(*etapa) + QStringLiteral("): ") + falla;
    }
    EXPECT_TRUE(fallas.isEmpty()) << "no se abren:\n  " << fallas.join("\n  ").toStdString();
    EXPECT_GT(abiertas, 100);
}

// Las opciones del menú de estado (datos de la institución, últimos informes y alertas)
// abren su ventana desde el fondo de la ventana principal.
TEST_F(CoberturaVentanas, CadaOpcionDelMenuDeEstadoAbreSuVentana)
{
    OpcionesConfiguracion[1] = 1;  // con las alertas a la vista
    QStringList fallas;
    for (const OpcionEstado& opcion : OpcionesMenuEstado()) {
        const QString codigo = Latin(opcion.codigo);
        const EntradaMenu* entrada = BuscarEntradaCodigo(codigo);
        const std::optional<int> etapa = entrada ? EtapaQueEnciende(Latin(entrada->nombre)) : std::nullopt;
        if (!etapa) {
            fallas << codigo + QStringLiteral(": ninguna opción del menú principal lo abre");
            continue;
        }
        const QString nombre = Latin(opcion.nombre);
        const QString falla = AbrirYCerrar(*etapa, [&] {
            OrigenMenu = QStringLiteral("Fondo");
            FrmOtrMnuVar menus;
            QAction* accion = menus.Opcion(nombre);
            if (!accion || !accion->isVisible()) return false;
            accion->trigger();
            return VentanaActual == codigo;
        });
        if (!falla.isEmpty()) fallas << nombre + QStringLiteral(" -> ") + codigo + QStringLiteral(": ") + falla;
    }
    EXPECT_TRUE(fallas.isEmpty()) << "no se abren:\n  " << fallas.join("\n  ").toStdString();
}

// Lo que una ventana abre con F5 o con la bajada a los documentos se construye y ofrece la
// interfaz por la que quien la abre le pasa el documento; si no, la llamada no muestra nada.
TEST_F(CoberturaVentanas, CadaDestinoDeF5YBajadaOfreceLoQueLeLlega)
{
    QStringList fallas;
    for (const DestinoRegistro& destino : DestinosRegistro()) {
        const QString codigo = Latin(destino.codigo);
        if (!destino.receptor) continue;
        VentanaActual = codigo;
        std::unique_ptr<QWidget> ventana(CrearVentana(codigo));
        if (!ventana) fallas << codigo + QStringLiteral(": sin ventana registrada");
        else if (!destino.receptor(ventana.get()))
            fallas << codigo + QStringLiteral(" (") + Latin(destino.desde) +
                          QStringLiteral("): la ventana no recibe lo que le pasan");
    }
    DescargarCobertura();
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join("\n  ").toStdString();
}
