// Capturas del almacén: los documentos guardados y sus reportes, la entrada (a mano y desde
// un archivo de distribución), el inventario inicial, los ajustes y la distribución.

#include "Capturas.h"

#include "lists/widgets/BajadaDocumentos.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Costos.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"
#include "warehouse/ArchivoDistribucion.h"
#include "warehouse/CuboMovimientos.h"
#include "warehouse/widgets/FrmAlmEnt.h"
#include "warehouse/widgets/FrmAlmIni.h"
#include "warehouse/widgets/FrmAlmNeg.h"
#include "warehouse/widgets/FrmAlmPos.h"
#include "warehouse/widgets/FrmDisDis.h"
#include "warehouse/widgets/VistaCubo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

// En la lista de documentos guardados elige la última fila (el primer documento) y acepta.
void AceptarPrimerDocumento(QWidget* lista)
{
    if (auto* grilla = lista->findChild<Grilla*>(QStringLiteral("VfxLis"))) {
        grilla->setFocus();
        Procesar();
        grilla->FijarFila(grilla->Filas() - 1);
    }
    if (auto* aceptar = lista->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) aceptar->click();
}

// Las capturas del reporte de un documento guardado: vacío (si "inicial" lleva nombre), la
// lista de documentos al abrirse y el reporte lleno con el documento elegido en ella.
struct ReporteDocumentoCaptura {
    const char* opcion;
    QString inicial;
    QString lista;
    QString reporte;
};

void CapturarReporteDocumento(const EntornoCaptura& e, const ReporteDocumentoCaptura& r)
{
    QWidget* vista = AbrirEnEtapa(e.principal, 11, QString::fromLatin1(r.opcion));
    if (!vista) return;
    if (!r.inicial.isEmpty()) e.capturas.Guardar(e.principal, r.inicial);
    e.capturas.GuardarDialogo(
        r.lista, [&] { Pulsar(vista, "CmdNuevo"); }, AceptarPrimerDocumento);
    Procesar();
    for (QWidget* caja : vista->findChildren<QLineEdit*>(QStringLiteral("TxtBu1"))) caja->setFocus();
    e.capturas.Guardar(e.principal, r.reporte);
    Cerrar(e.principal, vista);
}

// Los documentos guardados del almacén: la lista de reportes de las entradas y una entrada
// elegida en ella, con su cabecera, sus líneas y su total.
void CapturarDocumentosAlmacen(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    EscribirGuionMuestra(
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 1, 'SUS', 'S' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 1);"
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 2, 'SUMI', 'P' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 2);"
        "INSERT INTO TblProveedores (ProId, ProNom, ProSts, ProAct, ProTip) VALUES "
        "(901, 'DROGUERIA INTI S.A.', 1, 1, 1), (902, 'LABORATORIOS BAGO DE BOLIVIA', 1, 1, 1);"
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES "
        "(901, 'CARLOS', 'MENDOZA', 'ARIAS', 1, 1), (902, 'ROSA', 'CONDORI', NULL, 1, 1);"
        "INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (901, 'Entrega parcial, el saldo llega en febrero.');"
        "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (1, 901, 901, 'FAC-001245', 901), "
        "(2, 902, 902, 'NR-7781', 0), (3, 901, 902, 'FAC-001311', 0);"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) VALUES "
        "(1001, 10, 1, 1, 0, 1, 0, 0, 0, 1200, 0, 0, 0, 0, '0.35', '0', 1, 0, '2026-01-05', 0), "
        "(1002, 10, 2, 1, 0, 1, 0, 0, 0, 3000, 0, 0, 0, 0, '0.10', '0', 2, 0, '2026-01-05', 0), "
        "(1003, 10, 3, 1, 0, 1, 0, 0, 0, 500, 0, 0, 0, 0, '0.80', '0', 3, 0, '2026-01-05', 0), "
        "(1004, 10, 1, 2, 1, 2, 0, 0, 0, 600, 0, 0, 0, 0, '0.35', '0', 1, 0, '2026-01-12', 0), "
        "(1005, 10, 3, 1, 0, 3, 0, 0, 0, 250, 0, 0, 0, 0, '0.80', '0', 3, 0, '2026-01-20', 0);");
    CapturarReporteDocumento(e, {.opcion = "AlmRepEnt",
                                 .inicial = QStringLiteral("FrmAlmRep-inicial"),
                                 .lista = QStringLiteral("FrmOtrLisAlm"),
                                 .reporte = QStringLiteral("FrmAlmRep-entrada")});
}

// Dos distribuciones guardadas: la lista de reportes y la primera elegida en ella, con su
// cabecera, sus líneas y su total.
void CapturarReporteDistribucion(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    EscribirGuionMuestra(
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 1, 'SUS', 'S' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 1);"
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunCla, PunSts, PunAct) VALUES "
        "(911, 1, '20911', 'VILLA ADELA', 'C.S.', 1, 1), (912, 1, '20912', 'SENKATA', 'P.S.', 1, 1);"
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES "
        "(911, 'ELENA', 'MAMANI', 'TICONA', 1, 1), (912, 'JORGE', 'QUISPE', NULL, 1, 1);"
        "INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (911, 'Entregado al responsable de farmacia.');"
        "INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) VALUES (1, 911, 911, 911), (2, 912, 912, 0);"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) VALUES "
        "(1101, 30, 1, 1, 0, 0, 0, 1, 0, 0, 0, 300, 0, 0, '0.35', '0', 1, 0, '2026-02-03', 0), "
        "(1102, 30, 2, 1, 0, 0, 0, 1, 0, 0, 0, 1000, 0, 0, '0.10', '0', 2, 0, '2026-02-03', 0), "
        "(1103, 30, 3, 1, 0, 0, 0, 1, 0, 0, 0, 120, 0, 0, '0.80', '0', 3, 0, '2026-02-03', 0), "
        "(1104, 30, 1, 1, 0, 0, 0, 2, 0, 0, 0, 150, 0, 0, '0.35', '0', 1, 0, '2026-02-10', 0);");
    CapturarReporteDocumento(e, {.opcion = "DisRepDis",
                                 .inicial = {},
                                 .lista = QStringLiteral("FrmOtrLisDis"),
                                 .reporte = QStringLiteral("FrmDisRep-distribucion")});
}

// Los documentos de las capturas corren en febrero de 2026 (enero ya tiene su IMMA) a la
// hora dada; al terminar la gestión y el reloj vuelven a ser como eran.
class FebreroCaptura {
public:
    FebreroCaptura(FrmMdi* principal, int dia, QTime hora) : principal_(principal), gestion_(GestionActual)
    {
        AbrirBaseDatos();
        GestionActual = 2026;
        FijarAhora(QDateTime(QDate(2026, 2, dia), hora));
    }
    ~FebreroCaptura()
    {
        FijarAhora({});
        GestionActual = gestion_;
        principal_->AplicarPerfilMenu();
    }
    FebreroCaptura(const FebreroCaptura&) = delete;
    FebreroCaptura& operator=(const FebreroCaptura&) = delete;

private:
    FrmMdi* principal_;
    int gestion_;
};

// Elige la opción del menú emergente que se abra enseguida.
void ElegirEnMenu(const QString& opcion)
{
    QTimer::singleShot(0, [opcion] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* accion : menu->actions())
            if (accion->text() == opcion) accion->trigger();
        menu->close();
    });
}

// Carga en el renglón de la ventana el suministro de la selección, como lo entrega su
// lista: con el costo guardado.
template <class Ventana>
bool CargarSuministroSeleccion(Ventana* ventana, int suministro)
{
    Consulta fila(ConexionActual(),
                  "SELECT SelCod, SelNom || ', ' || SelFof || ', ' || SelCon FROM TblSeleccion WHERE SelId = ?",
                  {suministro});
    if (!fila.Siguiente()) return false;
    ventana->CargarSuministro(suministro, fila.Texto(0), fila.Texto(1), CostoSeleccion(ConexionActual(), suministro));
    return true;
}

// Lo que se escribe en el renglón de una entrada o de un ajuste positivo antes de "&Agregar".
struct LineaIngresoCaptura {
    int suministro;
    const char* lote;
    const char* generico;
    const char* nacional;
    QDate vencimiento;
    const char* cantidad;
    const char* unitario;
};

template <class Ventana>
void AgregarLineasIngreso(Ventana* ventana, std::initializer_list<LineaIngresoCaptura> lineas)
{
    for (const LineaIngresoCaptura& linea : lineas) {
        if (!CargarSuministroSeleccion(ventana, linea.suministro)) continue;
        Poner(ventana, "TxtLot", QString::fromLatin1(linea.lote));
        Poner(ventana, "CboGen", QString::fromLatin1(linea.generico));
        Poner(ventana, "CboNac", QString::fromLatin1(linea.nacional));
        if (auto* vence = ventana->template findChild<SelectorFecha*>(QStringLiteral("DtpVto")))
            vence->FijarFecha(linea.vencimiento);
        Poner(ventana, "TxtCan", QString::fromLatin1(linea.cantidad));
        Poner(ventana, "TxtUni", QString::fromLatin1(linea.unitario));
        Pulsar(ventana, "CmdAgregar");
    }
}

// Lo que se escribe en el renglón de una salida por lotes antes de "&Agregar".
struct LineaSalidaCaptura {
    int suministro;
    const char* lote;
    const char* cantidad;
};

template <class Ventana>
void AgregarLineasSalida(Ventana* ventana, std::initializer_list<LineaSalidaCaptura> lineas)
{
    for (const LineaSalidaCaptura& linea : lineas) {
        if (!CargarSuministroSeleccion(ventana, linea.suministro)) continue;
        Poner(ventana, "CboLot", QString::fromLatin1(linea.lote));
        Poner(ventana, "TxtCnt", QString::fromLatin1(linea.cantidad));
        Pulsar(ventana, "CmdAgregar");
    }
}

// La ventana de entradas del almacén: bloqueada, con una entrada en preparación (una línea
// que valoriza su costo, en azul) y guardada.
void CapturarEntrada(const EntornoCaptura& e)
{
    const FebreroCaptura febrero(e.principal, 10, QTime(10, 15));
    EscribirGuionMuestra(
        "UPDATE TblSeleccion SET SelNom = 'PARACETAMOL', SelFof = 'TABLETA', SelCon = '500 MG', SelCos = '0.35' "
        "WHERE SelId = 1;"
        "UPDATE TblSeleccion SET SelNom = 'SALES DE REHIDRATACION ORAL', SelFof = 'POLVO', SelCon = '27.9 G', "
        "SelCos = '0.80' WHERE SelId = 2;");
    auto* ventana = qobject_cast<FrmAlmEnt*>(AbrirEnEtapa(e.principal, 11, QStringLiteral("AlmEnt")));
    if (!ventana) return;
    e.capturas.Guardar(e.principal, "FrmAlmEnt-bloqueada");

    ElegirEnMenu(QStringLiteral("Registro Manual"));
    Pulsar(ventana, "CmdNuevo");
    Poner(ventana, "TxtDoc", QStringLiteral("1455"));
    if (auto* fuente = ventana->findChild<QComboBox*>(QStringLiteral("CboFin"))) fuente->setCurrentIndex(0);
    ventana->CargarProveedor(901, QStringLiteral("DROGUERIA INTI S.A."), 1);
    ventana->CargarRepresentante(901, QStringLiteral("CARLOS MENDOZA ARIAS, 4455123 LP"), 1);
    AgregarLineasIngreso(ventana, {{.suministro = 1,
                                    .lote = "PT-2291",
                                    .generico = "SI",
                                    .nacional = "SI",
                                    .vencimiento = {2028, 2, 1},
                                    .cantidad = "5000",
                                    .unitario = "0.35"},
                                   {.suministro = 2,
                                    .lote = "SRO-118",
                                    .generico = "NO",
                                    .nacional = "SI",
                                    .vencimiento = {2027, 9, 1},
                                    .cantidad = "400",
                                    .unitario = "0.95"},
                                   {.suministro = 1,
                                    .lote = "PT-2304",
                                    .generico = "SI",
                                    .nacional = "SI",
                                    .vencimiento = {2028, 6, 1},
                                    .cantidad = "800",
                                    .unitario = "0.345"}});
    Poner(ventana, "TxtObs", QStringLiteral("ENTREGA COMPLETA SEGUN FACTURA 1455"));
    e.capturas.Guardar(e.principal, "FrmAlmEnt-preparada");

    Pulsar(ventana, "CmdAceptar");
    e.capturas.Guardar(e.principal, "FrmAlmEnt-guardada");
    Pulsar(ventana, "CmdCancelar");
    Procesar();
}

// La distribución que manda el almacén que abastece: tres suministros esenciales de la
// selección (uno a un costo mayor que el valorado) y uno que aquí no existe.
QString CrearArchivoDistribucionCaptura(const QString& codigo)
{
    DatosDistribucion datos;
    datos.cabecera = {.documento = 312,
                      .fuente = 1,
                      .programa = 0,
                      .fecha = QDate(2026, 2, 6),
                      .codigo = codigo,
                      .observacion = QStringLiteral("ENVIO DEL ALMACEN DEPARTAMENTAL")};
    Consulta consulta(ConexionActual(),
                      "SELECT SelCod, SelTip, SelNom, SelFof, SelCon, SelCos FROM TblSeleccion "
                      "WHERE SelTip BETWEEN 1 AND 3 ORDER BY SelId LIMIT 3");
    const char* const lotes[] = {"DA-4471", "DA-4502", "DA-4519"};
    const int cantidades[] = {600, 250, 1200};
    int i = 0;
    while (consulta.Siguiente()) {
        // El primero llega más caro que su costo valorado.
        const double costo = consulta.Texto(5).toDouble() + (i == 0 ? 0.15 : 0.0);
        datos.lineas.push_back({.codigo = consulta.Texto(0),
                                .lote = QString::fromLatin1(lotes[i]),
                                .generico = QStringLiteral("SI"),
                                .nacional = i == 1 ? QStringLiteral("SI") : QStringLiteral("NO"),
                                .vencimiento = QDate(2027 + i, 8, 31),
                                .cantidad = cantidades[i],
                                .costo = QString::number(costo > 0 ? costo : 0.5, 'f', 2),
                                .clase = consulta.Entero(1),
                                .nombre = consulta.Texto(2),
                                .forma = consulta.Texto(3),
                                .concentracion = consulta.Texto(4)});
        ++i;
    }
    datos.lineas.push_back({.codigo = QStringLiteral("M9999"),
                            .lote = QStringLiteral("DA-4600"),
                            .generico = QStringLiteral("NO"),
                            .nacional = QStringLiteral("NO"),
                            .vencimiento = QDate(2027, 12, 31),
                            .cantidad = 50,
                            .costo = QStringLiteral("4.10"),
                            .clase = 1,
                            .nombre = QStringLiteral("SUMINISTRO QUE NO ESTA EN LA SELECCION"),
                            .forma = QStringLiteral("AMPOLLA"),
                            .concentracion = QStringLiteral("1 ml")});
    const QString ruta = QDir(CarpetaPrograma()).filePath(QStringLiteral("captura-distribucion.dis"));
    QFile::remove(ruta);
    return EscribirArchivoDistribucion(ruta, datos) ? ruta : QString();
}

// Una entrada leída de un archivo de distribución: la cabecera que trae el archivo, las
// líneas atadas a la selección local y en azul las que valorizan su costo.
void CapturarEntradaDesdeArchivo(const EntornoCaptura& e)
{
    const FebreroCaptura febrero(e.principal, 10, QTime(11, 40));
    CargarDatosAdministrativos();
    const QString ruta = CrearArchivoDistribucionCaptura(CodigoInstitucion);
    FijarEtapaCaptura(11);
    e.principal->AplicarPerfilMenu();
    ArchivoElegido archivos(ruta);
    Servicios::Instalar(&e.mensajes, &e.progreso, &archivos, &e.escritorio);
    auto* ventana = qobject_cast<FrmAlmEnt*>(AbrirVentana(e.principal, "AlmEnt"));
    if (ventana && !ruta.isEmpty()) {
        ElegirEnMenu(QStringLiteral("Archivo de Distribución"));
        Pulsar(ventana, "CmdNuevo");
        Procesar();
        e.capturas.Guardar(e.principal, "FrmAlmEnt-archivo-distribucion");
        Pulsar(ventana, "CmdCancelar");
        Pulsar(ventana, "CmdCancelar");
        Procesar();
    }
    e.RestablecerServicios();
    QFile::remove(ruta);
}

struct LoteInventarioCaptura {
    const char* cantidad;
    int fuente;  // posición en la lista: 0 S, 1 P, 2 V
    const char* lote;
    QDate vencimiento;
    const char* costo;
};

// Elige en el combo de la fila como el usuario: al tomar el foco se llena su lista.
void ElegirEnFila(QWidget* ventana, const QString& nombre, int posicion)
{
    auto* combo = ventana->findChild<QComboBox*>(nombre);
    if (!combo || !combo->isEnabled()) return;
    combo->setFocus();
    Procesar();
    combo->setCurrentIndex(posicion);
}

// El inventario físico inicial: con tres lotes escritos de dos fuentes y guardado, con la
// lista de los inventarios debajo.
void CapturarInventario(const EntornoCaptura& e)
{
    const FebreroCaptura febrero(e.principal, 10, QTime(11, 40));
    // Dos suministros nuevos, sin movimientos ni costo valorizado.
    EscribirGuionMuestra(
        "DELETE FROM TblSeleccion WHERE SelId IN (9101, 9102);"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, "
        "SelCla, SelAct) VALUES (9101, 1, 'M-9101', 'AMOXICILINA', 'CAPSULA', '500 MG', '0', 10, 0, 0, 0, 1), "
        "(9102, 1, 'M-9102', 'IBUPROFENO', 'TABLETA', '400 MG', '0', 10, 0, 0, 0, 1);");
    auto* ventana = qobject_cast<FrmAlmIni*>(AbrirEnEtapa(e.principal, 6, QStringLiteral("AlmIni")));
    if (!ventana) return;
    // Las listas de las filas se llenan al tomar el foco, y sólo la ventana activa lo da.
    QApplication::setActiveWindow(e.principal);
    Pulsar(ventana, "CmdNuevo");
    ventana->CargarSuministro(9101, QStringLiteral("M-9101"), QStringLiteral("AMOXICILINA, CAPSULA, 500 MG"));
    const LoteInventarioCaptura lotes[] = {
        {"1200", 0, "AMX-2291", {2028, 2, 1}, "0.45"},
        {"300", 1, "AMX-2304", {2027, 11, 1}, "0.52"},
        {"80", 0, "AMX-1980", {2026, 9, 1}, "0.40"},
    };
    for (int k = 1; k <= 3; ++k) {
        const LoteInventarioCaptura& lote = lotes[k - 1];
        const QString n = QString::number(k);
        if (auto* marca = ventana->findChild<QCheckBox*>("Chk" + n); marca && !marca->isChecked())
            marca->setChecked(true);
        Poner(ventana, ("TxtCa" + n).toLatin1().constData(), QString::fromLatin1(lote.cantidad));
        ElegirEnFila(ventana, "CboFi" + n, lote.fuente);
        ElegirEnFila(ventana, "CboPr" + n, 0);
        Poner(ventana, ("TxtLo" + n).toLatin1().constData(), QString::fromLatin1(lote.lote));
        ElegirEnFila(ventana, "CboGe" + n, 0);
        ElegirEnFila(ventana, "CboNa" + n, k == 2 ? 1 : 0);
        if (auto* vence = ventana->findChild<SelectorFecha*>("DtpVt" + n)) vence->FijarFecha(lote.vencimiento);
        Poner(ventana, ("TxtCo" + n).toLatin1().constData(), QString::fromLatin1(lote.costo));
    }
    e.capturas.Guardar(e.principal, "FrmAlmIni-preparada");

    Pulsar(ventana, "CmdAceptar");
    e.capturas.Guardar(e.principal, "FrmAlmIni-guardada");

    // Otro suministro, con la lista y su búsqueda a mano.
    Pulsar(ventana, "CmdNuevo");
    ventana->CargarSuministro(9102, QStringLiteral("M-9102"), QStringLiteral("IBUPROFENO, TABLETA, 400 MG"));
    Poner(ventana, "TxtCa1", QStringLiteral("500"));
    e.capturas.Guardar(e.principal, "FrmAlmIni-lista");

    // Un vencimiento a medias ("03", sin año) sobre ninguna fecha se rechaza al pasar al
    // costo: mientras se lee el aviso, la caja queda en blanco.
    auto* vence = ventana->findChild<SelectorFecha*>(QStringLiteral("DtpVt1"));
    auto* costo = ventana->findChild<QLineEdit*>(QStringLiteral("TxtCo1"));
    QApplication::setActiveWindow(e.principal);
    if (vence && costo) Teclear(vence, QStringLiteral("03"));
    if (vence && costo && vence->hasFocus()) {
        MensajesQt cajas;
        Servicios::Instalar(&cajas, &e.progreso, &e.archivos, &e.escritorio);
        e.capturas.GuardarDialogo(
            "FrmAlmIni-fecha-rechazada", [costo] { costo->setFocus(Qt::MouseFocusReason); },
            [](QWidget* caja) { QMetaObject::invokeMethod(caja, "accept", Qt::QueuedConnection); });
        e.RestablecerServicios();
    }
    Pulsar(ventana, "CmdCancelar");
    Pulsar(ventana, "CmdCancelar");
    Procesar();
}

// El ajuste positivo: bloqueado, en preparación (sin proveedor, una línea de un suministro
// sin costo valorado que lo valoriza, en azul) y guardado.
void CapturarAjustePositivo(const EntornoCaptura& e)
{
    // El mismo febrero que la entrada de las capturas, un rato después.
    const FebreroCaptura febrero(e.principal, 10, QTime(11, 40));
    EscribirGuionMuestra(
        "INSERT INTO TblMovimientos (MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom) "
        "SELECT 21, 'Donación', 'DON', 2, 'Ajuste Positivo', 1, 'Entradas' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblMovimientos WHERE ClaNro = 2 AND MvsId > 20);"
        "UPDATE TblSeleccion SET SelNom = 'AMOXICILINA', SelFof = 'SUSPENSION', SelCon = '250 MG/5 ML', "
        "SelCos = '0' WHERE SelId = 3;");
    auto* ventana = qobject_cast<FrmAlmPos*>(AbrirEnEtapa(e.principal, 11, QStringLiteral("AlmPos")));
    if (!ventana) return;
    e.capturas.Guardar(e.principal, "FrmAlmPos-bloqueada");

    Pulsar(ventana, "CmdNuevo");
    Poner(ventana, "TxtDoc", QStringLiteral("20260210"));
    if (auto* fuente = ventana->findChild<QComboBox*>(QStringLiteral("CboFin"))) fuente->setCurrentIndex(0);
    if (auto* tipo = ventana->findChild<QComboBox*>(QStringLiteral("CboAju"))) tipo->setCurrentIndex(0);
    ventana->CargarProveedor(0, QStringLiteral("Sin Proveedor"), 1);
    // Un representante de nombre largo, que se lee entero.
    ventana->CargarRepresentante(901, QStringLiteral("MARÍA FERNANDA QUISPE MAMANI, 3344556 OR"), 1);
    AgregarLineasIngreso(ventana, {{.suministro = 1,
                                    .lote = "PT-2291",
                                    .generico = "SI",
                                    .nacional = "NO",
                                    .vencimiento = {2028, 2, 1},
                                    .cantidad = "120",
                                    .unitario = "0.35"},
                                   {.suministro = 3,
                                    .lote = "AMX-77",
                                    .generico = "SI",
                                    .nacional = "NO",
                                    .vencimiento = {2027, 11, 1},
                                    .cantidad = "60",
                                    .unitario = "4.20"}});
    Poner(ventana, "TxtObs", QStringLiteral("DONACION RECIBIDA DEL MUNICIPIO"));
    e.capturas.Guardar(e.principal, "FrmAlmPos-preparada");

    Pulsar(ventana, "CmdAceptar");
    e.capturas.Guardar(e.principal, "FrmAlmPos-guardada");
    Pulsar(ventana, "CmdCancelar");
    Procesar();
}

// La distribución: bloqueada, en preparación (filas pintadas por el vencimiento de su lote y
// un suministro en el renglón) y guardada.
void CapturarDistribucion(const EntornoCaptura& e)
{
    // Después de las capturas de entradas y reportes de febrero.
    const FebreroCaptura febrero(e.principal, 12, QTime(11, 40));
    // Lotes de los cinco colores: entran el 11 de febrero con la entrada 991.
    EscribirGuionMuestra(
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) VALUES "
        "(991, 'SRO-099', '2026-11-30', '0.90', 1, 1, 1), (992, 'JR-07', '2026-04-30', '0.75', 1, 1, 0), "
        "(993, 'JR-11', '2026-07-31', '0.80', 1, 1, 0), (994, 'JR-01', '2026-01-31', '0.70', 1, 1, 0);"
        "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (991, 0, 0, '991', 0);"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
        "SELECT max(MovId) + 1, 10, 2, 1, 0, 991, 0, 0, 0, 600, 0, 0, 0, 0, '0.90', '0', 991, 0, '2026-02-11', 0 "
        "FROM TblMovimiento;"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
        "SELECT max(MovId) + 1, 10, 3, 1, 0, 991, 0, 0, 0, 250, 0, 0, 0, 0, '0.75', '0', 992, 0, '2026-02-11', 0 "
        "FROM TblMovimiento;"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
        "SELECT max(MovId) + 1, 10, 3, 1, 0, 991, 0, 0, 0, 300, 0, 0, 0, 0, '0.80', '0', 993, 0, '2026-02-11', 0 "
        "FROM TblMovimiento;"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
        "SELECT max(MovId) + 1, 10, 3, 1, 0, 991, 0, 0, 0, 40, 0, 0, 0, 0, '0.70', '0', 994, 0, '2026-02-11', 0 "
        "FROM TblMovimiento;");
    AlertaSaldo = AlertaCosto = AlertaDisponibilidad = AlertaVencimiento = 1;
    if (auto* ventana = qobject_cast<FrmDisDis*>(AbrirEnEtapa(e.principal, 11, QStringLiteral("DisDis")))) {
        e.capturas.Guardar(e.principal, "FrmDisDis-bloqueada");

        Pulsar(ventana, "CmdNuevo");
        if (auto* fuente = ventana->findChild<QComboBox*>(QStringLiteral("CboFin"))) fuente->setCurrentIndex(0);
        ventana->CargarPunto(911, QStringLiteral("C.S. VILLA ADELA (20911)"));
        ventana->CargarRepresentante(912, QStringLiteral("JORGE QUISPE , 3344556 LP"), 0);
        AgregarLineasSalida(ventana, {{.suministro = 1, .lote = "PT-2304", .cantidad = "500"},
                                      {.suministro = 2, .lote = "SRO-099", .cantidad = "120"},
                                      {.suministro = 3, .lote = "JR-11", .cantidad = "60"},
                                      {.suministro = 3, .lote = "JR-07", .cantidad = "250"}});
        Poner(ventana, "TxtObs", QStringLiteral("ENTREGADO AL RESPONSABLE DE FARMACIA"));
        // Un suministro en el renglón, con su lote vencido elegido.
        CargarSuministroSeleccion(ventana, 3);
        e.capturas.Guardar(e.principal, "FrmDisDis-preparada");

        // Escape abandona el renglón antes de guardar.
        if (auto* cantidad = ventana->findChild<QWidget*>(QStringLiteral("TxtCnt"))) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(cantidad, &escape);
        }
        Pulsar(ventana, "CmdAceptar");
        e.capturas.Guardar(e.principal, "FrmDisDis-guardada");
        Pulsar(ventana, "CmdCancelar");
        Procesar();
    }
    AlertaSaldo = AlertaCosto = AlertaDisponibilidad = AlertaVencimiento = 0;
}

struct LotePropioCaptura {
    int suministro;
    const char* numero;
    const char* costo;
    QDate vencimiento;
    int cantidad;
};

// Lotes propios, uno por franja de vencimiento, que una entrada del 9 de febrero dejó.
void PrepararLotesPropios()
{
    const LotePropioCaptura lotes[] = {
        {1, "PT-1988", "0.28", {2026, 1, 31}, 120}, {1, "PT-2107", "0.31", {2026, 4, 30}, 600},
        {1, "PT-2150", "0.33", {2026, 7, 31}, 900}, {2, "SRO-097", "0.85", {2026, 10, 31}, 350},
        {2, "SRO-131", "0.90", {2027, 8, 31}, 500},
    };
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    int lote = bd.Valor("SELECT ifnull(max(LotId), 0) FROM TblLotes").toInt();
    int movimiento = bd.Valor("SELECT ifnull(max(MovId), 0) FROM TblMovimiento").toInt();
    const int entrada = bd.Valor("SELECT ifnull(max(EntId), 0) + 1 FROM TblEntradas").toInt();
    bd.Ejecutar("INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (?, 0, 0, 'C-1', 0)", {entrada});
    for (const LotePropioCaptura& l : lotes) {
        bd.Ejecutar(
            "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
            "VALUES (?, ?, ?, ?, 1, 1, 1)",
            {++lote, QString::fromLatin1(l.numero), l.vencimiento, QString::fromLatin1(l.costo)});
        bd.Ejecutar(
            "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
            "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
            "VALUES (?, 10, ?, 1, 0, ?, 0, 0, 0, ?, 0, 0, 0, 0, ?, '0', ?, 0, ?, 0)",
            {++movimiento, l.suministro, entrada, l.cantidad, QString::fromLatin1(l.costo), lote, QDate(2026, 2, 9)});
    }
    transaccion.Confirmar();
}

// El ajuste negativo: en preparación, con las líneas en el color del vencimiento de su
// lote, y guardado.
void CapturarAjusteNegativo(const EntornoCaptura& e)
{
    const int vencimiento = AlertaVencimiento;
    const FebreroCaptura febrero(e.principal, 10, QTime(16, 40));
    AlertaVencimiento = 1;
    PrepararLotesPropios();
    if (auto* ventana = qobject_cast<FrmAlmNeg*>(AbrirEnEtapa(e.principal, 11, QStringLiteral("AlmNeg")))) {
        Pulsar(ventana, "CmdNuevo");
        if (auto* fuente = ventana->findChild<QComboBox*>(QStringLiteral("CboFin"))) fuente->setCurrentIndex(0);
        if (auto* tipo = ventana->findChild<QComboBox*>(QStringLiteral("CboAju"))) tipo->setCurrentIndex(0);
        ventana->CargarReceptor(0, QStringLiteral("Sin Receptor"), 1);
        ventana->CargarRepresentante(901, QStringLiteral("CARLOS MENDOZA ARIAS, 4455123 LP"), 1);
        AgregarLineasSalida(ventana, {{.suministro = 1, .lote = "PT-1988", .cantidad = "120"},
                                      {.suministro = 1, .lote = "PT-2107", .cantidad = "150"},
                                      {.suministro = 2, .lote = "SRO-097", .cantidad = "350"},
                                      {.suministro = 2, .lote = "SRO-131", .cantidad = "25"}});
        Poner(ventana, "TxtObs", QStringLiteral("BAJA POR VENCIMIENTO SEGUN ACTA 12"));
        // Una línea más a medio escribir: el editor con su lote coloreado. El primer lote ya
        // se fue entero en la primera línea: se elige otro.
        CargarSuministroSeleccion(ventana, 1);
        Poner(ventana, "CboLot", QStringLiteral("PT-2150"));
        Poner(ventana, "TxtCnt", QStringLiteral("60"));
        e.capturas.Guardar(e.principal, "FrmAlmNeg-preparada");

        Pulsar(ventana, "CmdAgregar");
        Pulsar(ventana, "CmdAceptar");
        e.capturas.Guardar(e.principal, "FrmAlmNeg-guardada");
        Pulsar(ventana, "CmdCancelar");
        Procesar();
    }
    AlertaVencimiento = vencimiento;
}

// Los reportes del almacén sobre los documentos de las capturas anteriores: la ventana
// vacía, el inventario inicial, la gestión de costos de las entradas de todas las fuentes
// con su fila de totales, la de movimientos de las distribuciones y las entradas del
// periodo de la fuente S.
void CapturarReportesAlmacen(const EntornoCaptura& e)
{
    const FebreroCaptura febrero(e.principal, 20, QTime(11, 15));
    const struct {
        const char* codigo;
        const char* fuente;  // nullptr: "&Nuevo" no ofrece fuentes
        const char* nombre;
    } reportes[] = {{"AlmRepIni", nullptr, "FrmAlmRe1-inventario-inicial"},
                    {"AlmRepGcoEnt", "TODAS", "FrmAlmRe1-gestion-costos"},
                    {"AlmRepGmoDis", "TODAS", "FrmAlmRe1-gestion-movimientos"},
                    {"AlmRepPmoEnt", "SUS", "FrmAlmRe1-periodo"},
                    {"AlmRepPmoDis", "TODAS", "FrmAlmRe1-periodo-distribucion"}};
    bool vacia = false;
    for (const auto& reporte : reportes) {
        QWidget* ventana = AbrirEnEtapa(e.principal, 11, QString::fromLatin1(reporte.codigo));
        if (!ventana) continue;
        if (!vacia) e.capturas.Guardar(e.principal, QStringLiteral("FrmAlmRe1-vacia"));
        vacia = true;
        if (reporte.fuente) ElegirEnMenu(QString::fromLatin1(reporte.fuente));
        Pulsar(ventana, "CmdNuevo");
        e.capturas.Guardar(e.principal, QString::fromLatin1(reporte.nombre));
        Cerrar(e.principal, ventana);
    }
}

const RegistroCaptura capturaDocumentosAlmacen(80, "DocumentosAlmacen", CapturarDocumentosAlmacen);
const RegistroCaptura capturaReporteDistribucion(82, "Distribucion", CapturarReporteDistribucion);
const RegistroCaptura capturaEntrada(85, "FrmAlmEnt", CapturarEntrada);
const RegistroCaptura capturaArchivoDistribucion(86, "ArchivoDistribucion", CapturarEntradaDesdeArchivo);
const RegistroCaptura capturaInventario(86, "FrmAlmIni", CapturarInventario);
const RegistroCaptura capturaAjustePositivo(86, "FrmAlmPos", CapturarAjustePositivo);
const RegistroCaptura capturaDistribucion(86, "FrmDisDis", CapturarDistribucion);
const RegistroCaptura capturaAjusteNegativo(87, "FrmAlmNeg", CapturarAjusteNegativo);
const RegistroCaptura capturaReportesAlmacen(88, "FrmAlmRe1", CapturarReportesAlmacen);

// La bajada de una celda del IMMA de febrero: la lista de las entradas del suministro en el
// mes (la de los lotes propios) y, con doble clic en su primera fila, el visor de la entrada.
void CapturarBajadaDocumentos(const EntornoCaptura& e)
{
    IdSeleccionado = 1;
    MesSeleccionado = 2;
    ParametroSeleccion.clear();
    BaseDatos& bd = ConexionActual();
    const SuministroBajada
        suministro{bd.Valor("SELECT SelCod FROM TblSeleccion WHERE SelId = 1").toString(),
                   bd.Valor("SELECT SelNom || ', ' || SelFof || ', ' || SelCon FROM TblSeleccion WHERE SelId = 1")
                       .toString()};
    e.capturas.GuardarDialogo(
        QStringLiteral("FrmOtrLisDoc-mes"),
        [&suministro] { MostrarListaDocumentos(QStringLiteral("ListaEntradasPorSuministroMes"), 0, 0, suministro); },
        [&e](QWidget* lista) {
            if (auto* grilla = lista->findChild<Grilla*>(QStringLiteral("VfxLis")); grilla && grilla->Filas() > 2) {
                e.capturas.GuardarDialogo(
                    QStringLiteral("FrmOtrMov-entrada"),
                    [grilla] {
                        grilla->FijarFila(1);
                        emit grilla->cellDoubleClicked(1, 1);
                    },
                    [](QWidget* visor) { Pulsar(visor, "CmdCancelar"); });
            }
            Pulsar(lista, "CmdCancelar");
        });
    Procesar();
}

const RegistroCaptura capturaBajadaDocumentos(88, "BajadaDocumentos", CapturarBajadaDocumentos);

// Los saldos (con su coloreo), los movimientos por lote y el costo promedio.
// Cada reporte de la ventana de reportes del almacén abierto desde el menú, con la vista
// elegida en el menú de "&Nuevo" si la ofrece, y su primera carga.
struct VistaCapturaAlmRe1 {
    const char* codigo;
    const char* vista;  // nullptr: "&Nuevo" no ofrece vistas
    const char* nombre;
};

void CapturarVistasAlmRe1(const EntornoCaptura& e, std::initializer_list<VistaCapturaAlmRe1> reportes)
{
    for (const VistaCapturaAlmRe1& reporte : reportes) {
        QWidget* ventana = AbrirEnEtapa(e.principal, 11, QString::fromLatin1(reporte.codigo));
        if (!ventana) continue;
        if (reporte.vista) ElegirEnMenu(QString::fromUtf8(reporte.vista));
        Pulsar(ventana, "CmdNuevo");
        e.capturas.Guardar(e.principal, QString::fromLatin1(reporte.nombre));
        Cerrar(e.principal, ventana);
    }
}

void CapturarSaldosAlmacen(const EntornoCaptura& e)
{
    const FebreroCaptura febrero(e.principal, 20, QTime(11, 15));
    CapturarVistasAlmRe1(e, {{"AlmRepSdo", nullptr, "FrmAlmRe1-saldos"},
                             {"AlmRepLot", nullptr, "FrmAlmRe1-lotes"},
                             {"AlmRepCos", "Costo Promedio", "FrmAlmRe1-costo-promedio"}});
}

const RegistroCaptura capturaSaldosAlmacen(88, "SaldosAlmacen", CapturarSaldosAlmacen);

// El análisis de existencias: el Kárdex de un suministro elegido en el selector (y el
// selector), los meses de existencia de un punto y el movimiento de suministros por punto.
void ElegirPrimeroAnalisis(QWidget* ventana, const char* combo, bool ultimo)
{
    if (auto* lista = ventana->findChild<QComboBox*>(QLatin1String(combo)); lista && lista->count() > 0)
        lista->setCurrentIndex(ultimo ? lista->count() - 1 : 0);
    Procesar();
}

void CapturarAnalisisExistencias(const EntornoCaptura& e)
{
    if (QWidget* kardex = AbrirEnEtapa(e.principal, 10, QStringLiteral("QumRepKar"))) {
        e.capturas.Guardar(e.principal, QStringLiteral("FrmQumRepKar-vacia"));
        e.capturas.GuardarDialogo(
            QStringLiteral("FrmOtrLisSel-kardex"), [kardex] { Pulsar(kardex, "CmdNuevo"); },
            [](QWidget* selector) {
                if (auto* lista = selector->findChild<Grilla*>(QStringLiteral("VfxLis")); lista && lista->Filas() > 1) {
                    lista->setFocus();
                    lista->FijarFila(1);
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(lista, &enter);
                }
                Procesar();
            });
        e.capturas.Guardar(e.principal, QStringLiteral("FrmQumRepKar"));
        Cerrar(e.principal, kardex);
    }
    if (QWidget* med = AbrirEnEtapa(e.principal, 10, QStringLiteral("QumRepMed"))) {
        Pulsar(med, "CmdNuevo");
        ElegirPrimeroAnalisis(med, "CboFue", true);
        // Un IMM de marzo del primer punto activo con saldos y consumos variados, para que se vean los colores.
        BaseDatos& bd = ConexionActual();
        const int id = bd.Valor("SELECT coalesce(max(IMMId), 0) + 1 FROM TblIMMs").toInt();
        const int punId = bd.Valor("SELECT min(PunId) FROM TblPuntos WHERE PunId > 0 AND PunAct = 1").toInt();
        Transaccion muestra(bd);
        bd.Ejecutar(
            "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon) "
            "VALUES (?, ?, 3, 'marzo', ?, 1, 1, 1)",
            {id, punId, GestionActual});
        bd.Ejecutar(
            "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, "
            "IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
            "SELECT ?, s.SelId, (s.SelId * 37) % 160, 0, 0, 0, 0, 0, (s.SelId * 11) % 30, 0, 0, 0, 0, 0, 0, 0, 0 "
            "FROM TblSeleccion AS s WHERE s.SelId > 0 AND s.SelAct = 1",
            {id});
        muestra.Confirmar();
        const QString punto =
            bd.Valor("SELECT PunCla || ' ' || PunNom FROM TblPuntos WHERE PunId = ?", {punId}).toString();
        if (auto* puntos = med->findChild<QComboBox*>(QStringLiteral("CboPun")))
            puntos->setCurrentIndex(std::max(puntos->findText(punto), 0));
        if (auto* meses = med->findChild<QComboBox*>(QStringLiteral("CboMes")); meses && meses->count() >= 12)
            meses->setCurrentIndex(11);
        e.capturas.Guardar(e.principal, QStringLiteral("FrmQumRepMed-eleccion"));
        Pulsar(med, "CmdGenerar");
        e.capturas.Guardar(e.principal, QStringLiteral("FrmQumRepMed"));
        Cerrar(e.principal, med);
    }
    if (QWidget* movimiento = AbrirEnEtapa(e.principal, 10, QStringLiteral("QumRepMov"))) {
        Pulsar(movimiento, "CmdNuevo");
        ElegirPrimeroAnalisis(movimiento, "CboFin", true);
        ElegirPrimeroAnalisis(movimiento, "CboPun", true);
        if (auto* tipo = movimiento->findChild<QComboBox*>(QStringLiteral("CboTip")); tipo && tipo->count() >= 3)
            tipo->setCurrentIndex(2);
        Pulsar(movimiento, "CmdGenerar");
        Pulsar(movimiento, "ChkAgr");
        e.capturas.Guardar(e.principal, QStringLiteral("FrmQumRepMov-agrupados"));
        Cerrar(e.principal, movimiento);
    }
}

const RegistroCaptura capturaAnalisisExistencias(96, "AnalisisExistencias", CapturarAnalisisExistencias);

// Vida útil y disponibilidad (con sus colores) y las listas y cantidades de los contactos.
void CapturarIndicadoresAlmacen(const EntornoCaptura& e)
{
    const FebreroCaptura febrero(e.principal, 20, QTime(11, 30));
    // Un consumo para los suministros de las capturas, de una CPTC que sólo vive durante ellas:
    // así se ven los meses de existencia, las pérdidas y cada estado del abastecimiento (el
    // suministro sin línea queda sin consumo).
    EscribirGuionMuestra(
        "INSERT INTO TblCPTC (CPTCId, SelId, CPTCCS1, CPTCCS2, CPTCCS3) SELECT 9000 + s.SelId, s.SelId, c.Con, "
        "c.Con, c.Con FROM TblSeleccion AS s, (SELECT 'M001' AS Cod, 64 AS Con UNION ALL SELECT 'M002', 2500 "
        "UNION ALL SELECT 'I001', 300) AS c WHERE s.SelCod = c.Cod");
    CapturarVistasAlmRe1(e, {{"AlmRepVid", nullptr, "FrmAlmRe1-vida-util"},
                             {"AlmRepDis", nullptr, "FrmAlmRe1-disponibilidad"},
                             {"AlmRepPro", "Lista de Proveedores", "FrmAlmRe1-lista-proveedores"},
                             {"AlmRepRep", "Lista de Representantes", "FrmAlmRe1-lista-representantes"},
                             {"AlmRepPro", "Proveedor/Suministros (Ent.)", "FrmAlmRe1-proveedor-entradas"}});
    AbrirBaseDatos();
    EscribirGuionMuestra("DELETE FROM TblCPTC WHERE CPTCId >= 9000");
}

const RegistroCaptura capturaIndicadoresAlmacen(88, "IndicadoresAlmacen", CapturarIndicadoresAlmacen);

// El inventario físico valorizado (con su fila de totales) y las fechas de vencimiento de los
// próximos doce meses.
void CapturarInventarioVencimientos(const EntornoCaptura& e)
{
    const FebreroCaptura febrero(e.principal, 20, QTime(11, 30));
    if (QWidget* ventana = AbrirEnEtapa(e.principal, 11, QStringLiteral("AlmRepInv"))) {
        Pulsar(ventana, "CmdNuevo");
        auto* columna = ventana->findChild<QComboBox*>(QStringLiteral("CboCol"));
        if (columna) columna->setCurrentIndex(columna->findText(QStringLiteral("Valorizado")));
        Procesar();
        // A la vista las columnas del costo y la fila de totales.
        if (auto* grilla = ventana->findChild<Grilla*>(QStringLiteral("VfxRep")))
            grilla->horizontalScrollBar()->setValue(grilla->horizontalScrollBar()->maximum());
        e.capturas.Guardar(e.principal, QStringLiteral("FrmAlmRe1-inventario-valorizado"));
        Cerrar(e.principal, ventana);
    }
    if (QWidget* ventana = AbrirEnEtapa(e.principal, 11, QStringLiteral("AlmRepVen"))) {
        Pulsar(ventana, "CmdNuevo");
        const auto elegir = [ventana](const char* nombre, const QString& texto) {
            if (auto* combo = ventana->findChild<QComboBox*>(QString::fromLatin1(nombre)))
                combo->setCurrentIndex(combo->findText(texto));
        };
        elegir("CboMe1", QStringLiteral("1 mes"));
        elegir("CboMe2", QStringLiteral("12 meses"));
        Pulsar(ventana, "CmdGenerar");
        e.capturas.Guardar(e.principal, QStringLiteral("FrmAlmRepVen"));
        Cerrar(e.principal, ventana);
    }
}

const RegistroCaptura capturaInventarioVencimientos(88, "InventarioVencimientos", CapturarInventarioVencimientos);

// El cubo de las entradas de la primera fuente, como se genera, con "Año" llevado a las filas y
// después de exportarlo.
void CapturarCuboMovimientos(const EntornoCaptura& e)
{
    QWidget* ventana = AbrirEnEtapa(e.principal, 10, QStringLiteral("AlmCubMov"));
    if (!ventana) return;
    e.capturas.Guardar(e.principal, QStringLiteral("FrmAlmCubMov-vacia"));
    Pulsar(ventana, "CmdNuevo");
    if (auto* fuente = ventana->findChild<QComboBox*>(QStringLiteral("CboFin")); fuente && fuente->count() > 0)
        fuente->setCurrentIndex(0);
    if (auto* clase = ventana->findChild<QComboBox*>(QStringLiteral("CboMov")); clase && clase->count() > 0)
        clase->setCurrentIndex(0);
    Procesar();
    e.capturas.Guardar(e.principal, QStringLiteral("FrmAlmCubMov-filtros"));
    Pulsar(ventana, "CmdGenerar");
    e.capturas.Guardar(e.principal, QStringLiteral("FrmAlmCubMov"));
    if (auto* cubo = ventana->findChild<VistaCubo*>(QStringLiteral("CubRep"))) {
        cubo->MoverCampo(kCuboAnio, EjeCubo::Filas, 1);
        Procesar();
        e.capturas.Guardar(e.principal, QStringLiteral("FrmAlmCubMov-campo-movido"));
        // El libro exportado queda en la carpeta del programa, con el nombre propuesto.
        ArchivosFijos fijos{QString()};
        Servicios::Instalar(&e.mensajes, &e.progreso, &fijos, &e.escritorio);
        Pulsar(ventana, "CmdImprimir");
        e.RestablecerServicios();
        e.capturas.Guardar(e.principal, QStringLiteral("FrmAlmCubMov-exportado"));
    }
    Cerrar(e.principal, ventana);
}

const RegistroCaptura capturaCuboMovimientos(97, "CuboMovimientos", CapturarCuboMovimientos);

// Las gráficas del almacén sobre los documentos de las capturas anteriores: la ventana vacía,
// el uso de los suministros, la tendencia de uso por clase y los lotes genéricos.
void CapturarGraficasAlmacen(const EntornoCaptura& e)
{
    const FebreroCaptura febrero(e.principal, 20, QTime(11, 45));
    QWidget* ventana = AbrirEnEtapa(e.principal, 11, QStringLiteral("AlmGra"));
    if (!ventana) return;
    e.capturas.Guardar(e.principal, QStringLiteral("FrmAlmGra-inicial"));
    const struct {
        const char* grafica;
        const char* nombre;
    } graficas[] = {{"Uso de Suministros", "FrmAlmGra-uso"},
                    {"Tendencia de Uso de Suministros", "FrmAlmGra-tendencia"},
                    {"Lotes Genéricos", "FrmAlmGra-lotes-genericos"}};
    for (const auto& grafica : graficas) {
        ElegirEnMenu(QString::fromUtf8(grafica.grafica));
        Pulsar(ventana, "CmdNuevo");
        e.capturas.Guardar(e.principal, QString::fromLatin1(grafica.nombre));
        Pulsar(ventana, "CmdCancelar");
    }
    Cerrar(e.principal, ventana);
}

const RegistroCaptura capturaGraficasAlmacen(89, "FrmAlmGra", CapturarGraficasAlmacen);

}  // namespace
