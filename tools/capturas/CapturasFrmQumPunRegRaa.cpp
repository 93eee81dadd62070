// Capturas del reporte de atenciones agrupadas (RAA) manual de un punto de información.

#include "Capturas.h"

#include "points/widgets/FrmQumPunRegRaa.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"

#include <QComboBox>

namespace {

// Un punto sin RAA de la primera fuente: la ventana con cuatro prestaciones y su fila de
// totales, una en registro, y después de guardar.
void CapturarRegistroRaa(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    // Source 1 is inserted only if it is absent, since another capture may have left it. The
    // prestaciones below and the choice in CboFin depend on that id.
    bd.Ejecutar(
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 1, 'S.U.S.', 'S' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 1)");
    // Id 902 and code 20902 keep this point apart from the 901 of the IMM capture, so both can
    // live in the same database.
    bd.Ejecutar(
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, "
        "PunSts, PunAct) VALUES (902, 0, '20902', 'SENKATA', '3', '1.5', 'C.S.', 'PRIMER NIVEL', "
        "'CENTRO DE SALUD', 'Registro Manual', 1, 1)");
    bd.Ejecutar(
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepSts, RepAct) "
        "VALUES (902, 'JUAN', 'CONDORI', 'LIMACHI', '4455667', '02', 1, 1)");
    // The cost is kept as text because it travels as text both to the PreCos column and to the
    // window.
    struct Prestacion {
        int id;
        const char* codigo;
        const char* nombre;
        const char* costo;
    };
    // One array feeds the tables and later the window, so the ids, codes and costs loaded there
    // match the stored ones. The names are read as UTF-8 because of letters such as the Ñ in the
    // first.
    const Prestacion prestaciones[] = {{9801, "P9801", "CONSULTA EXTERNA DEL MENOR DE CINCO AÑOS", "12.50"},
                                       {9802, "P9802", "CONTROL PRENATAL", "18"},
                                       {9803, "P9803", "CURACION DE HERIDAS", "0"},
                                       {9804, "P9804", "ATENCION DEL PARTO VAGINAL", "350"}};
    for (const Prestacion& p : prestaciones) {
        // Each prestación goes into two tables joined by PreCod and FinId 1: this one holds the
        // cost, and TblPrestacion below holds the PreId that is later passed to the window.
        bd.Ejecutar(
            "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod) "
            "VALUES (?, 1, 0, ?, ?, 1, 1)",
            {QString::fromLatin1(p.codigo), QString::fromUtf8(p.nombre), QString::fromLatin1(p.costo)});
        bd.Ejecutar(
            "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
            "VALUES (?, ?, ?, 1, 0, 0, 1)",
            {p.id, QString::fromLatin1(p.codigo), QString::fromUtf8(p.nombre)});
    }
    // El punto no tiene RAA de la fuente: el mes elegido queda.
    bd.Ejecutar("DELETE FROM TblRAAs WHERE PunId = 902");
    EtapaActual = 9;
    principal->AplicarPerfilMenu();
    // If the window does not open or is of another class, the pointer is null and the capture ends
    // here, with the sample rows already written.
    auto* ventana = qobject_cast<FrmQumPunRegRaa*>(AbrirVentana(principal, "QumPunRegRaa"));
    if (!ventana) return;
    capturas.Guardar(principal, "FrmQumPunRegRaa-inicial");
    Pulsar(ventana, "CmdNuevo");
    auto* fuente = ventana->findChild<QComboBox*>(QStringLiteral("CboFin"));
    // The source is looked up by its data, FinId 1, so its position in the list does not matter.
    fuente->setCurrentIndex(fuente->findData(1));
    // Index 3 is the fourth entry, as positions start at zero. The month is chosen before the
    // point is loaded and must outlast that load, which is why the point's RAA rows were deleted.
    ventana->findChild<QComboBox*>(QStringLiteral("CboMes"))->setCurrentIndex(3);
    ventana->CargarPuntoRaa(902, QStringLiteral("C.S. SENKATA (20902)"), QStringLiteral("20902"),
                            QStringLiteral("PRIMER NIVEL"));
    ventana->CargarRepresentante(902, QStringLiteral("JUAN CONDORI LIMACHI, 4455667 LPZ"), 1);
    const char* const cantidades[] = {"145", "62", "30"};
    // Only the first three prestaciones are added here; the fourth is handled apart, to photograph
    // it half done.
    for (int i = 0; i < 3; ++i) {
        const Prestacion& p = prestaciones[i];
        ventana->CargarPrestacion(p.id, QString::fromLatin1(p.codigo), QString::fromUtf8(p.nombre),
                                  QString::fromLatin1(p.costo));
        Poner(ventana, "TxtCan", QString::fromLatin1(cantidades[i]));
        // The third prestación, P9803, is stored with cost 0, so its unit value is written by hand
        // as 4.75. The other two keep what CargarPrestacion received, 12.50 and 18.
        if (i == 2) Poner(ventana, "TxtUni", QStringLiteral("4.75"));
        Pulsar(ventana, "CmdAgregar");
    }
    const Prestacion& parto = prestaciones[3];
    ventana->CargarPrestacion(parto.id, QString::fromLatin1(parto.codigo), QString::fromUtf8(parto.nombre),
                              QString::fromLatin1(parto.costo));
    // The quantity is written but CmdAgregar waits until after the image, so "registrando" shows
    // three added rows and this one still in the boxes.
    Poner(ventana, "TxtCan", QStringLiteral("4"));
    Procesar();
    capturas.Guardar(principal, "FrmQumPunRegRaa-registrando");
    Pulsar(ventana, "CmdAgregar");
    Procesar();
    capturas.Guardar(principal, "FrmQumPunRegRaa-completo");
    Pulsar(ventana, "CmdAceptar");
    Procesar();
    capturas.Guardar(principal, "FrmQumPunRegRaa-guardado");
    Cerrar(principal, ventana);
}

// The lambda adapts the single environment argument to the two parameters of the function above.
const RegistroCaptura capturaRegistroRaa(91, "RegistroRaa",
                                         [](const EntornoCaptura& e) { CapturarRegistroRaa(e.principal, e.capturas); });

}  // namespace
