// Capturas de la institución y de sus herramientas administrativas.

#include "Capturas.h"

#include "admin/widgets/FrmAdmCla.h"
#include "admin/widgets/FrmAdmEli.h"
#include "admin/widgets/FrmAdmHerCon.h"
#include "admin/widgets/FrmAdmHerGes.h"
#include "admin/widgets/FrmAdmHerSal.h"
#include "admin/widgets/FrmAdmMod.h"
#include "admin/widgets/FrmAdmRe1.h"
#include "admin/widgets/FrmOtrLisCla.h"
#include "admin/widgets/FrmOtrLisDsr.h"
#include "admin/widgets/FrmOtrLisLot.h"
#include "lists/widgets/FrmOtrLisPun.h"
#include "platform/widgets/Grilla.h"
#include "setup/widgets/FrmAdmRegAdm.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresIngreso.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// El registro de la institución en una base nueva, etapas 1 a 3: cada ventana al abrirse,
// mientras se llena y guardada.
void CapturarInstitucion(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    // Lo que trae la actualización de redes, para poder llenar los datos administrativos.
    EscribirGuionMuestra(
        "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('02', 'LA PAZ', 'LPZ');"
        "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('201', '02', 'RED NORTE');"
        "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('202', '02', 'RED SUR');"
        "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (2, 'MÉDICO');"
        "INSERT INTO TblCargos (CarId, CarNom) VALUES (2, 'DIRECTOR');"
        "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) "
        "SELECT max(a.RstId) + 1, 1, '2026-12-13' FROM TblRestriccion AS a;");
    if (QWidget* nivel = AbrirEnEtapa(principal, 1, QStringLiteral("AdmRegNiv"))) {
        capturas.Guardar(principal, "FrmAdmRegNiv-inicial");
        Pulsar(nivel, "CmdNuevo");
        if (auto* aceptar = nivel->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) {
            QKeyEvent tecla(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
            QCoreApplication::sendEvent(aceptar, &tecla);
        }
        capturas.Guardar(principal, "FrmAdmRegNiv-eligiendo");
        Pulsar(nivel, "CmdAceptar");
        capturas.Guardar(principal, "FrmAdmRegNiv-guardado");
        Cerrar(principal, nivel);
    }
    QWidget* adm = AbrirVentana(principal, "AdmRegAdm");
    if (!adm) return;
    capturas.Guardar(principal, "FrmAdmRegAdm-inicial");
    Pulsar(adm, "CmdNuevo");
    const std::pair<const char*, const char*> campos[] = {{"CboDep", "LA PAZ"},
                                                          {"TxtCoo", "RED NORTE"},
                                                          {"TxtMun", "EL ALTO"},
                                                          {"CboCla", "CRU"},
                                                          {"TxtIns", "COORDINACION RED NORTE CENTRAL"},
                                                          {"TxtDir", "AV. 6 DE MARZO 1020"},
                                                          {"TxtTel", "2845000"},
                                                          {"CboTip", "Información de ALMACÉN y CONSOLIDACIÓN"},
                                                          {"TxtNom", "ANA MARIA"},
                                                          {"TxtApe", "ROJAS"},
                                                          {"TxtApm", "PAZ"},
                                                          {"TxtIde", "4455667"},
                                                          {"CboExp", "LPZ"},
                                                          {"CboPro", "MÉDICO"},
                                                          {"CboCar", "DIRECTOR"},
                                                          {"TxtCel", "70012345"},
                                                          {"TxtCor", "ana@salud.bo"}};
    for (const auto& [campo, texto] : campos) Poner(adm, campo, QString::fromUtf8(texto));
    if (auto* codigo = adm->findChild<QLineEdit*>(QStringLiteral("TxtCod"))) {
        codigo->setFocus();
        for (const QChar c : QStringLiteral("20")) {
            QKeyEvent tecla(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(codigo, &tecla);
        }
    }
    capturas.Guardar(principal, "FrmAdmRegAdm-editando");
    Poner(adm, "TxtCod", QStringLiteral("201"));
    Pulsar(adm, "CmdAceptar");
    capturas.Guardar(principal, "FrmAdmRegAdm-guardado");
    Cerrar(principal, adm);
}

// La ventana de progreso que, a mitad de la eliminación de los registros de almacén,
// guarda su captura y la de la ventana principal deshabilitada detrás.
class ProgresoEliminacion : public ServicioProgreso {
public:
    ProgresoEliminacion(ProgresoVentana& ventana, FrmMdi* principal, Capturas& capturas)
        : ventana_(ventana),
          principal_(principal),
          capturas_(capturas)
    {}
    void Iniciar(const QString& titulo, int total) override
    {
        eliminando_ = titulo == QStringLiteral("Eliminando Almacén...");
        ventana_.Iniciar(titulo, total);
    }
    void Avanzar(int hecho) override
    {
        ventana_.Avanzar(hecho);
        if (!eliminando_ || hecho != 5) return;
        capturas_.Guardar(ventana_.Ventana(), "FrmOtrPrg-EliminandoAlmacen");
        capturas_.Guardar(principal_, "FrmAdmRegAdm-eliminando");
    }
    void Terminar() override { ventana_.Terminar(); }

private:
    ProgresoVentana& ventana_;
    FrmMdi* principal_;
    Capturas& capturas_;
    bool eliminando_ = false;
};

// Quitar los registros del almacén desde los datos administrativos, en la etapa 7 con un
// libro de movimientos: la ventana con el tipo elegido y la eliminación en curso.
void CapturarEliminacionAlmacen(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    EscribirGuionMuestra(
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) VALUES "
        "(1, 'L1', '2027-01-31', '1.50', 1, 1, 0);"
        "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (1, 0, 0, 'F-1', 0);"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) VALUES "
        "(1, 10, 1, 1, 0, 1, 0, 0, 0, 100, 0, 0, 0, 100, '1.50', '150.00', 1, 0, '2026-03-05 09:00:00', 0);");
    QWidget* adm = AbrirEnEtapa(e.principal, 7, QStringLiteral("AdmRegAdm"));
    if (!adm) return;
    Pulsar(adm, "CmdNuevo");
    auto* tipo = adm->findChild<QComboBox*>(QStringLiteral("CboTip"));
    auto* ventana = qobject_cast<FrmAdmRegAdm*>(adm);
    if (!tipo || !ventana) return;
    tipo->setCurrentIndex(2);
    tipo->setFocus();
    e.capturas.Guardar(e.principal, "FrmAdmRegAdm-soloConsolidacion");
    // Lo que corre la ventana de contraseña cuando la contraseña es correcta.
    ProgresoEliminacion enCurso(e.progreso, e.principal, e.capturas);
    ArchivosFijos fijos(QStringLiteral(".qum"));
    Servicios::Instalar(&e.mensajes, &enCurso, &fijos, &e.escritorio);
    ventana->EliminarAlmacen();
    e.RestablecerServicios();
    e.capturas.Guardar(e.principal, "FrmAdmRegAdm-eliminado");
    Cerrar(e.principal, adm);
}

// La exportación del AC del mes que acaba de consolidar la captura de la consolidación: el
// mes elegido con sus estados e indicadores, y la ventana después de exportar.
void CapturarExportacionAC(const EntornoCaptura& e)
{
    QWidget* ventana = AbrirVentana(e.principal, "AdmHerExp");
    if (!ventana) return;
    NuevoConPrimerPeriodo(ventana, "CboMes");
    e.capturas.Guardar(e.principal, "FrmAdmHerExp-preparado");
    ArchivosFijos fijos(QStringLiteral(".con"));
    Servicios::Instalar(&e.mensajes, &e.progreso, &fijos, &e.escritorio);
    Pulsar(ventana, "CmdAceptar");
    e.RestablecerServicios();
    Procesar();
    e.capturas.Guardar(e.principal, "FrmAdmHerExp-exportado");
    Cerrar(e.principal, ventana);
}

const RegistroCaptura capturaInstitucion(10, "Institucion",
                                         [](const EntornoCaptura& e) { CapturarInstitucion(e.principal, e.capturas); });
const RegistroCaptura capturaEliminacionAlmacen(40, "EliminacionAlmacen", CapturarEliminacionAlmacen);
const RegistroCaptura capturaExportacionAC(60, "ExportacionAC", CapturarExportacionAC);

// La apertura de la gestión siguiente al final de todas las capturas (deja la base en la
// gestión nueva): la ventana con las dos gestiones preparadas y después de abrir.
void CapturarAperturaGestion(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    // El cierre de diciembre: los consolidados de fin de año de la gestión y la etapa 12.
    EscribirGuionMuestra(
        "INSERT INTO TblIMMCs (IMMCId, IMMCNro, GesId) "
        "SELECT ifnull(max(a.IMMCId), 0) + 1, 12, (SELECT max(b.GesId) FROM TblGestion AS b) FROM TblIMMCs AS a;"
        "INSERT INTO TblRAACs (RAACId, RAACNro, RAACMes, GesId) "
        "SELECT ifnull(max(a.RAACId), 0) + 1, 12, 'diciembre', (SELECT max(b.GesId) FROM TblGestion AS b) "
        "FROM TblRAACs AS a;"
        "INSERT INTO TblCPTCs (CPTCId, CPTCNro, GesId) "
        "SELECT ifnull(max(a.CPTCId), 0) + 1, 4, (SELECT max(b.GesId) FROM TblGestion AS b) FROM TblCPTCs AS a;"
        "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) "
        "SELECT max(a.RstId) + 1, 12, '2026-12-13' FROM TblRestriccion AS a;");
    auto* ventana = qobject_cast<FrmAdmHerGes*>(AbrirEnEtapa(e.principal, 12, QStringLiteral("AdmHerGesAbr")));
    if (!ventana) return;
    e.capturas.Guardar(e.principal, "FrmAdmHerGes-inicial");
    // Lo que corre la ventana de contraseña cuando la contraseña es correcta.
    ventana->AbrirGestion();
    Procesar();
    e.capturas.Guardar(e.principal, "FrmAdmHerGes-lista");
    ArchivosFijos fijos(QStringLiteral(".qum"));
    Servicios::Instalar(&e.mensajes, &e.progreso, &fijos, &e.escritorio);
    Pulsar(ventana, "CmdAceptar");
    e.RestablecerServicios();
    Procesar();
    e.capturas.Guardar(e.principal, "FrmAdmHerGes-abierta");
    Cerrar(e.principal, ventana);
}

const RegistroCaptura capturaAperturaGestion(200, "AperturaGestion", CapturarAperturaGestion);

// La corrección de registros: la cuenta del usuario cargada y con una fila tomada en el
// editor, y un punto de información elegido en su lista con su código tomado.
void TomarFilaCaptura(FrmAdmMod* ventana, int fila)
{
    auto* grilla = ventana->findChild<Grilla*>(QStringLiteral("VfxMod"));
    if (!grilla) return;
    grilla->setFocus();
    grilla->FijarFila(fila);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(grilla, &enter);
    Procesar();
}

void CapturarModificaciones(const EntornoCaptura& e)
{
    if (auto* usuario = qobject_cast<FrmAdmMod*>(AbrirVentana(e.principal, "AdmModUsu"))) {
        Pulsar(usuario, "CmdNuevo");
        Procesar();
        e.capturas.Guardar(e.principal, "FrmAdmMod-usuario");
        TomarFilaCaptura(usuario, 15);
        e.capturas.Guardar(e.principal, "FrmAdmMod-usuario-fila-tomada");
        Pulsar(usuario, "CmdCancelar");
        Cerrar(e.principal, usuario);
    }
    auto* punto = qobject_cast<FrmAdmMod*>(AbrirVentana(e.principal, "AdmModPun"));
    if (!punto) return;
    // La lista de puntos es modal: se acepta su primera fila en cuanto se muestra.
    QTimer::singleShot(0, [] {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            auto* lista = qobject_cast<FrmOtrLisPun*>(ventana);
            auto* grilla = lista ? lista->findChild<Grilla*>(QStringLiteral("VfxLis")) : nullptr;
            if (!grilla || grilla->Filas() < 2) continue;
            grilla->setFocus();
            grilla->FijarFila(1);
            Procesar();
            Pulsar(lista, "CmdAceptar");
        }
    });
    Pulsar(punto, "CmdNuevo");
    Procesar();
    TomarFilaCaptura(punto, 1);
    e.capturas.Guardar(e.principal, "FrmAdmMod-punto-fila-tomada");
    Pulsar(punto, "CmdCancelar");
    Cerrar(e.principal, punto);
}

const RegistroCaptura capturaModificaciones(95, "Modificaciones", CapturarModificaciones);

// La corrección de lotes: la lista de lotes recién abierta y el lote elegido en ella, con
// su vencimiento tomado en el editor.
void CapturarModificacionLotes(const EntornoCaptura& e)
{
    auto* lote = qobject_cast<FrmAdmMod*>(AbrirEnEtapa(e.principal, 11, "AdmModLot"));
    if (!lote) return;
    // La lista es modal: se guarda en cuanto se muestra y se acepta su primera fila.
    QTimer::singleShot(0, [&e] {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            auto* lista = qobject_cast<FrmOtrLisLot*>(ventana);
            auto* grilla = lista ? lista->findChild<Grilla*>(QStringLiteral("VfxLis")) : nullptr;
            if (!grilla || grilla->Filas() < 2) continue;
            e.capturas.Guardar(lista, "FrmOtrLisLot");
            grilla->setFocus();
            grilla->FijarFila(1);
            Procesar();
            Pulsar(lista, "CmdAceptar");
        }
    });
    Pulsar(lote, "CmdNuevo");
    Procesar();
    e.capturas.Guardar(e.principal, "FrmAdmMod-lote");
    TomarFilaCaptura(lote, 2);
    e.capturas.Guardar(e.principal, "FrmAdmMod-lote-vencimiento");
    Pulsar(lote, "CmdCancelar");
    Cerrar(e.principal, lote);
}

const RegistroCaptura capturaModificacionLotes(96, "ModificacionLotes", CapturarModificacionLotes);

// Las gestiones cerradas después de la apertura: la lista con el archivo de la gestión
// cerrada encontrado y la gestión abierta para reportes. El programa vuelve después a la
// gestión actual, como al ingresar de nuevo.
void CapturarGestionesCerradas(const EntornoCaptura& e)
{
    const int gestion = GestionActual;
    auto* ventana = qobject_cast<FrmAdmHerGes*>(AbrirEnEtapa(e.principal, 13, QStringLiteral("AdmHerGesCer")));
    if (!ventana) return;
    Pulsar(ventana, "CmdNuevo");
    auto* grilla = ventana->findChild<Grilla*>(QStringLiteral("VfxGes"));
    const auto elegir = [grilla](int fila) {
        grilla->FijarFila(fila);
        emit grilla->cellClicked(fila, 1);
        Procesar();
    };
    // La primera gestión no tiene archivo; la última es la que cerró la apertura.
    const int ultima = grilla->Filas() - 1;
    if (ultima > 1) {
        elegir(1);
        e.capturas.Guardar(e.principal, "FrmAdmHerGesCer-noencontrada");
    }
    if (ultima >= 1) elegir(ultima);
    e.capturas.Guardar(e.principal, "FrmAdmHerGesCer-lista");
    Pulsar(ventana, "CmdAceptar");
    Procesar();
    e.capturas.Guardar(e.principal, "FrmAdmHerGesCer-abierta");
    Cerrar(e.principal, ventana);
    CerrarBaseDatos();
    GestionCerradaAbierta = false;
    BaseDatosGestion.clear();
    GestionActual = gestion;
    FijarEtapaCaptura(13);
    AbrirBaseDatos();
    CargarDatosAdministrativos();
    CargarNombresFuentes();
}

const RegistroCaptura capturaGestionesCerradas(210, "GestionesCerradas", CapturarGestionesCerradas);

// Las eliminaciones con sus listas cargadas, como las deja la contraseña confirmada: los
// documentos del almacén con el primero elegido y los meses importados de los puntos.
void CapturarEliminaciones(const EntornoCaptura& e)
{
    const std::pair<const char*, const char*> modos[] = {{"AdmEliMov", "FrmAdmEli-movimientos"},
                                                         {"AdmEliArc", "FrmAdmEli-archivos"}};
    for (const auto& [codigo, captura] : modos) {
        auto* ventana = qobject_cast<FrmAdmEli*>(AbrirEnEtapa(e.principal, 11, QString::fromLatin1(codigo)));
        if (!ventana) continue;
        e.capturas.Guardar(e.principal, QString::fromLatin1(captura) + QStringLiteral("-vacia"));
        if (QLatin1String(codigo) == QLatin1String("AdmEliMov")) ventana->CargarMovimiento();
        else ventana->CargarArchivo();
        if (auto* grilla = ventana->findChild<Grilla*>(QStringLiteral("VfxEli"))) {
            grilla->setFocus();
            grilla->FijarFila(1);
        }
        Procesar();
        e.capturas.Guardar(e.principal, QString::fromLatin1(captura));
        Pulsar(ventana, "CmdCancelar");
        Cerrar(e.principal, ventana);
    }
}

const RegistroCaptura capturaEliminaciones(97, "Eliminaciones", CapturarEliminaciones);

// Las clasificaciones: una nueva de suministros con miembros marcados, guardada, y la lista
// de clasificaciones al modificarla.
void CapturarClasificaciones(const EntornoCaptura& e)
{
    auto* nueva = qobject_cast<FrmAdmCla*>(AbrirEnEtapa(e.principal, 11, "AdmClaSum"));
    if (!nueva) return;
    Pulsar(nueva, "CmdNuevo");
    auto* grilla = nueva->findChild<Grilla*>(QStringLiteral("VfxCla"));
    for (int fila = 1; fila < std::min(grilla->Filas(), 6); fila += 2) {
        grilla->FijarFila(fila);
        emit grilla->cellClicked(fila, 2);
    }
    nueva->findChild<QLineEdit*>(QStringLiteral("TxtNom"))->setText(QStringLiteral("MEDICAMENTOS TRAZADORES"));
    nueva->findChild<QLineEdit*>(QStringLiteral("TxtSgs"))->setText(QStringLiteral("TRAZ"));
    Procesar();
    e.capturas.Guardar(e.principal, "FrmAdmCla-marcas");
    Pulsar(nueva, "CmdAceptar");
    Procesar();
    e.capturas.Guardar(e.principal, "FrmAdmCla-guardada");
    Cerrar(e.principal, nueva);

    auto* cambio = qobject_cast<FrmAdmCla*>(AbrirEnEtapa(e.principal, 11, "AdmModClaSum"));
    if (!cambio) return;
    QTimer::singleShot(0, [&e] {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            auto* lista = qobject_cast<FrmOtrLisCla*>(ventana);
            auto* filas = lista ? lista->findChild<Grilla*>(QStringLiteral("VfxLis")) : nullptr;
            if (!filas || filas->Filas() < 2) continue;
            e.capturas.Guardar(lista, "FrmOtrLisCla");
            filas->setFocus();
            filas->FijarFila(1);
            Procesar();
            Pulsar(lista, "CmdAceptar");
        }
    });
    Pulsar(cambio, "CmdNuevo");
    Procesar();
    e.capturas.Guardar(e.principal, "FrmAdmCla-modificar");
    Cerrar(e.principal, cambio);

    // Los establecimientos: las tres cajas de "ES/MU/CR".
    auto* establecimientos = qobject_cast<FrmAdmCla*>(AbrirEnEtapa(e.principal, 11, "AdmClaEst"));
    if (!establecimientos) return;
    Pulsar(establecimientos, "CmdNuevo");
    Procesar();
    e.capturas.Guardar(e.principal, "FrmAdmCla-establecimientos");
    Pulsar(establecimientos, "CmdCancelar");
    Cerrar(e.principal, establecimientos);
}

const RegistroCaptura capturaClasificaciones(98, "Clasificaciones", CapturarClasificaciones);

// Las herramientas de configuración bloqueadas y después de la contraseña, con un
// suministro original elegido.
void CapturarHerramientasConfiguracion(const EntornoCaptura& e)
{
    auto* ventana = qobject_cast<FrmAdmHerCon*>(AbrirEnEtapa(e.principal, 11, QStringLiteral("AdmHerCon")));
    if (!ventana) return;
    e.capturas.Guardar(e.principal, "FrmAdmHerCon-bloqueada");
    ventana->CargarConfiguraciones();
    Procesar();
    e.capturas.Guardar(e.principal, "FrmAdmHerCon");
    ventana->CargarSuministroOriginal(1, QStringLiteral("A-1"), QStringLiteral("PARACETAMOL, TABLETA, 500 MG"),
                                      QStringLiteral("0.25"));
    Procesar();
    e.capturas.Guardar(e.principal, "FrmAdmHerCon-suministro");
    Pulsar(ventana, "CmdCancelar");
    Cerrar(e.principal, ventana);
}

const RegistroCaptura capturaHerramientasConfiguracion(99, "HerramientasConfiguracion",
                                                       CapturarHerramientasConfiguracion);

// Escribe un saldo físico en la fila como el usuario: clic en la columna, el número y Enter
// (sin Enter el editor queda abierto sobre la celda).
void ContarSaldoCaptura(Grilla* grilla, int fila, const QString& cantidad, bool confirmar)
{
    grilla->setFocus();
    grilla->FijarFila(fila);
    emit grilla->cellClicked(fila, 7);
    auto* editor = grilla->findChild<QLineEdit*>(QStringLiteral("TxtRes"));
    if (!editor) return;
    editor->setText(cantidad);
    if (confirmar) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &enter);
    }
    Procesar();
}

// El control de saldos: la lista de responsables, el conteo a medias con el editor abierto,
// el control guardado y su reporte abierto con F5.
void CapturarControlSaldos(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    EscribirGuionMuestra(
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) VALUES "
        "(90001, 1, 'CS-01', 'AMOXICILINA', 'CAPSULA', '500 MG', 1), "
        "(90002, 1, 'CS-02', 'PARACETAMOL', 'TABLETA', '500 MG', 1), "
        "(90003, 2, 'CS-03', 'SALES DE REHIDRATACION ORAL', 'SOBRE', '27.9 G', 1), "
        "(90004, 5, 'CS-04', 'JERINGA DESCARTABLE', 'UNIDAD', '5 ML', 1);"
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) VALUES "
        "(90001, 'CS-L1', '2028-01-31', '0.45', 1, 1, 0), (90002, 'CS-L2', '2028-06-30', '0.20', 1, 1, 0), "
        "(90003, 'CS-L3', '2027-12-31', '1.10', 1, 1, 0), (90004, 'CS-L4', '2029-03-31', '0.80', 1, 1, 0);"
        "INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg, MovFch) VALUES "
        "(900001, 90001, 90001, 500, 0, 120, 0, '2026-03-05'), (900002, 90002, 90002, 1000, 0, 350, 0, '2026-03-05'), "
        "(900003, 90003, 90003, 200, 0, 45, 0, '2026-03-05'), (900004, 90004, 90004, 300, 10, 90, 0, '2026-03-05');"
        "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, DsrSts, DsrAct) "
        "VALUES (90001, 'MARIA ELENA', 'QUISPE', 'MAMANI', '4567890', '02', 2, 1, 1);"
        "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuBus, UsuAct, DsrId) VALUES (90001, 'MARIAQ', 0, 1, 90001);");
    auto* ventana = qobject_cast<FrmAdmHerSal*>(AbrirEnEtapa(e.principal, 11, "AdmHerSal"));
    if (!ventana) return;
    e.capturas.Guardar(e.principal, "FrmAdmHerSal-inicial");
    Pulsar(ventana, "CmdNuevo");
    if (auto* tipo = ventana->findChild<QComboBox*>(QStringLiteral("CboTip"))) tipo->setCurrentIndex(2);
    QTimer::singleShot(0, [&e] {
        for (QWidget* abierta : QApplication::topLevelWidgets()) {
            auto* lista = qobject_cast<FrmOtrLisDsr*>(abierta);
            auto* filas = lista ? lista->findChild<Grilla*>(QStringLiteral("VfxLis")) : nullptr;
            if (!filas || filas->Filas() < 2) continue;
            filas->setFocus();
            filas->FijarFila(filas->Filas() - 1);
            Procesar();
            e.capturas.Guardar(lista, "FrmOtrLisDsr");
            Pulsar(lista, "CmdAceptar");
        }
    });
    Pulsar(ventana, "CmdResponsable");
    auto* grilla = ventana->findChild<Grilla*>(QStringLiteral("VfxSal"));
    if (!grilla || grilla->Filas() < 2) return;
    const QStringList cantidades = {"380", "640", "155", "230"};
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        ContarSaldoCaptura(grilla, fila, cantidades.value((fila - 1) % cantidades.size()), true);
    ContarSaldoCaptura(grilla, 2, QStringLiteral("64"), false);
    e.capturas.Guardar(e.principal, "FrmAdmHerSal-contando");
    grilla->setFocus();
    Procesar();
    Pulsar(ventana, "CmdAceptar");
    e.capturas.Guardar(e.principal, "FrmAdmHerSal-guardado");
    if (auto* cancelar = ventana->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))) {
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QCoreApplication::sendEvent(cancelar, &f5);
    }
    Procesar();
    if (auto* reporte = e.principal->findChild<FrmAdmRe1*>()) {
        e.capturas.Guardar(e.principal, "FrmAdmRe1");
        Pulsar(reporte, "CmdCancelar");
        Procesar();
    }
    Cerrar(e.principal, ventana);
    // El reporte abierto desde el menú: "&Nuevo" muestra la lista de los controles guardados.
    if (QWidget* reporte = AbrirEnEtapa(e.principal, 11, "AdmRe1Sal")) {
        e.capturas.GuardarDialogo(
            "FrmOtrLisAdm", [&] { Pulsar(reporte, "CmdNuevo"); },
            [](QWidget* lista) {
                if (auto* filas = lista->findChild<Grilla*>(QStringLiteral("VfxLis")); filas && filas->Filas() > 1) {
                    filas->setFocus();
                    filas->FijarFila(1);
                }
                if (auto* aceptar = lista->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) aceptar->click();
            });
        Procesar();
        Cerrar(e.principal, reporte);
    }
}

const RegistroCaptura capturaControlSaldos(100, "ControlSaldos", CapturarControlSaldos);

}  // namespace
