#include "ApoyoFrmAdmHerCon.h"

#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Modificaciones.h"
#include "shared/PerfilesEtapa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/ArbolMenu.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/ArchivosHostiles.h"
#include "support/CierraModales.h"
#include "support/SesionVencida.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <functional>
#include <map>
#include <vector>

// Una ventana abierta antes de que otra sesión cambie la etapa no guarda lo que el menú de la
// etapa nueva ya no abre, aunque esta sesión ya haya leído la etapa nueva: el guardado se
// niega con el aviso de la etapa y la base queda como estaba.
namespace {

// La 16 sólo vive en memoria: ninguna sesión la guarda.
constexpr int kUltimaEtapaGuardada = 15;

// Lo que el menú abre en esa etapa: la entrada y los menús que la contienen, encendidos por
// la tabla de perfiles.
bool MenuAbre(int etapa, const QString& entrada)
{
    const QSet<QString>& encendidas = EntradasHabilitadas(*PerfilEtapa(etapa));
    QString menu = entrada;
    while (!menu.isEmpty() && encendidas.contains(menu)) menu = PadreEntrada(menu);
    return menu.isEmpty();
}

struct CierreOpcion {
    QString codigo;
    int abierta;  // la última etapa en que el menú la abre antes de cerrarla
    int cerrada;  // la etapa que la cierra
};

// De la tabla de perfiles y del árbol del menú: cada opción que abre una ventana y que una
// etapa cierra después de haberla abierto. Una ventana nueva entra sola.
std::vector<CierreOpcion> OpcionesQueUnaEtapaCierra()
{
    std::vector<CierreOpcion> cierres;
    for (const EntradaMenu& entrada : ArbolMenu()) {
        if (entrada.tipo != TipoEntrada::Ventana) continue;
        const QString nombre = QString::fromLatin1(entrada.nombre);
        bool abrio = false;
        for (int etapa = 1; etapa <= kUltimaEtapaGuardada; ++etapa) {
            const bool abre = MenuAbre(etapa, nombre);
            if (abrio && !abre) {
                cierres.push_back({QString::fromLatin1(entrada.codigo), etapa - 1, etapa});
                break;
            }
            abrio = abrio || abre;
        }
    }
    return cierres;
}

class EtapaCierraVentanas : public HerramientasPrueba {
protected:
    // Lo que el usuario llena antes de que cambie la etapa y el clic con que guarda, en las
    // ventanas que se llenan a mano; en las demás guarda una operación cualquiera mientras
    // la ventana sigue abierta (una observación).
    struct Llenado {
        std::function<void(QWidget*)> llenar;
        std::function<void(QWidget*)> guardar;
    };

    EtapaCierraVentanas()
    {
        // Las opciones de la fuente P se ven.
        PrestacionesPVisibles = true;
        llenados_ = {
            {"AdmRegNiv",
             {[](QWidget* v) {
                  Clic(v->findChild<QPushButton*>("CmdNuevo"));
                  Clic(v->findChild<QRadioButton*>("OptNi3"));
              },
              [this](QWidget* v) {
                  servicios.Responder({true});
                  Clic(v->findChild<QPushButton*>("CmdAceptar"));
              }}},
            {"AdmModPun",
             {[this](QWidget* v) {
                  ventana = qobject_cast<FrmAdmMod*>(v);
                  Nuevo("100");
                  CambiarTexto(3, "VILLA ADELA NORTE");
              },
              [this](QWidget*) { Aceptar(); }}},
            {"AdmHerCon",
             {[this](QWidget* v) {
                  her = qobject_cast<FrmAdmHerCon*>(v);
                  NuevoConClave();
                  ElegirSuministro("CmdSumOri", 1);
                  ElegirSuministro("CmdSumNue", 3);
              },
              [this](QWidget*) {
                  ClicResponder("CmdTransferir", {true, true, true});
              }}},
        };
    }

    // Otra sesión registra la etapa y ésta la lee, como la leería al volver a cargarla.
    static void EtapaLeida(int etapa)
    {
        OtraSesionRegistraEtapa(etapa);
        AbrirBaseDatos();
        CargarEtapa();
    }

    // Abre la opción desde el menú de la etapa; nullptr si no queda abierta.
    QWidget* AbrirEnEtapa(const QString& codigo, int etapa)
    {
        EtapaLeida(etapa);
        mdi->AplicarPerfilMenu();
        QApplication::setActiveWindow(mdi);
        const CierraModales modales;
        if (!AbrirVentanaOpcion(codigo)) return nullptr;
        QApplication::processEvents();
        const QList<QMdiSubWindow*> hijas = mdi->AreaVentanas()->subWindowList();
        return hijas.isEmpty() ? nullptr : hijas.last()->widget();
    }

    void Guardar(const QString& codigo, QWidget* abierta)
    {
        const auto llenado = llenados_.find(codigo);
        if (llenado != llenados_.end()) llenado->second.guardar(abierta);
        else
            EjecutarOperacion([] {
                AbrirBaseDatos();
                GuardarObservacion(QStringLiteral("GUARDADO CON LA VENTANA ABIERTA"));
            });
    }

    void Llenar(const QString& codigo, QWidget* abierta)
    {
        const auto llenado = llenados_.find(codigo);
        if (llenado != llenados_.end()) llenado->second.llenar(abierta);
    }

    void CerrarAbierta(QWidget* abierta)
    {
        AplicarPerfilMenu();
        CerrarVentana(abierta);
        Descargar();
    }

    std::map<QString, Llenado> llenados_;
};

TEST_F(EtapaCierraVentanas, UnaVentanaAbiertaAntesDeQueLaEtapaLaCierreNoGuardaNada)
{
    const std::vector<CierreOpcion> cierres = OpcionesQueUnaEtapaCierra();
    QStringList fallas;
    for (const CierreOpcion& cierre : cierres) {
        const QString fila = cierre.codigo + QStringLiteral(" (%1 a %2)").arg(cierre.abierta).arg(cierre.cerrada);
        QWidget* abierta = AbrirEnEtapa(cierre.codigo, cierre.abierta);
        if (!abierta) {
            fallas << fila + QStringLiteral(": no se abrió");
            continue;
        }
        Llenar(cierre.codigo, abierta);
        EtapaLeida(cierre.cerrada);
        const QStringList antes = HuellaTablas(Base());
        servicios.Limpiar();
        Guardar(cierre.codigo, abierta);
        if (servicios.UltimoTexto() != kAvisoEtapaCambiada)
            fallas << fila + QStringLiteral(": ") + servicios.UltimoTexto();
        if (HuellaTablas(Base()) != antes) fallas << fila + QStringLiteral(": la base cambió");
        CerrarAbierta(abierta);
    }
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join("\n").toStdString();

    // La tabla de perfiles da las filas; las que se llenan a mano están entre ellas.
    QStringList filas;
    for (const CierreOpcion& cierre : cierres)
        filas << cierre.codigo + QStringLiteral(" %1 %2").arg(cierre.abierta).arg(cierre.cerrada);
    for (const char* esperada : {"AdmHerCon 11 12", "AdmRegNiv 2 3", "AdmModPun 11 12", "AlmIni 8 9",
                                 "AdmHerGesAbr 12 13", "QumPunRepImf 12 13"})
        EXPECT_TRUE(filas.contains(esperada)) << esperada;
}

}  // namespace
