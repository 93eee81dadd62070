#include "ApoyoFrmAdmHerExp.h"

#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QFile>

ExportacionPrueba::ExportacionPrueba()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    bd.Ejecutar("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('02', 'LA PAZ', 'LPZ')");
    bd.Ejecutar("INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'ANA', 'ROJAS', 'PAZ')");
    bd.Ejecutar("INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('123', '02', 'RED 3')");
    bd.Ejecutar("UPDATE TblAdministrativos SET AdmNiv = 1, AdmCod = '123', AdmUlt = ?, DepCod = '02', ResId = 1",
                {QDate(2026, 11, 30)});
    bd.Ejecutar("DELETE FROM TblGestion");
    bd.Ejecutar("INSERT INTO TblGestion (GesId, GesNro, GesDir, GesAct) VALUES (1, 2025, 'bdQuma_2025.mdb', 0)");
    bd.Ejecutar("INSERT INTO TblGestion (GesId, GesNro, GesDir, GesAct) VALUES (2, 2026, '0', 1)");
    bd.Ejecutar("UPDATE TblUsuarios SET UsuPsw = '$argon2id$v=19$hash-de-prueba'");
    transaccion.Confirmar();
    CargarDatosAdministrativos();
    CargarNombresFuentes();
    GestionActual = 2026;
    EtapaActual = 10;
    UsuarioActual = 1;
    CerrarBaseDatos();
    servicios.Limpiar();
}

ExportacionPrueba::~ExportacionPrueba() = default;

std::unique_ptr<BaseDatos> ExportacionPrueba::Abrir(const QString& ruta)
{
    return BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
}

void ExportacionPrueba::SembrarIMMC(int mes, const QList<int>& clases, int puntos)
{
    auto bd = Abrir(Ruta("bdQuma.mdb"));
    const int id = siguienteId_++;
    bd->Ejecutar("INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCCon, GesId) VALUES (?, ?, ?, 2)", {id, mes, puntos});
    bd->Ejecutar("BEGIN");
    for (int clase : clases) {
        const int sel = siguienteSel_++;
        bd->Ejecutar("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelAct) VALUES (?, ?, ?, 1)",
                     {sel, clase, QStringLiteral("S%1").arg(sel)});
        bd->Ejecutar("INSERT INTO TblIMMC (IMMCId, SelId) VALUES (?, ?)", {id, sel});
    }
    bd->Ejecutar("COMMIT");
}

void ExportacionPrueba::SembrarRAAC(int mes, int prestaciones, int puntos)
{
    auto bd = Abrir(Ruta("bdQuma.mdb"));
    const int id = siguienteId_++;
    bd->Ejecutar(
        "INSERT INTO TblRAACs (RAACId, RAACNro, RAACMes, RAACCon, GesId, FinId, PrgId) VALUES (?, ?, '', ?, 2, 1, 0)",
        {id, mes, puntos});
    for (int i = 0; i < prestaciones; ++i) {
        const int pre = 1000 * id + i;
        // La prestación es de la fuente y el programa de su encabezado, como la guarda el programa.
        bd->Ejecutar("INSERT INTO TblPrestacion (PreId, PreCod, PreAct, FinId, PrgId) VALUES (?, ?, 1, 1, 0)",
                     {pre, pre});
        bd->Ejecutar("INSERT INTO TblRAAC (RAACId, PreId, RAACCos, RAACSum) VALUES (?, ?, '0', '0')", {id, pre});
    }
}

void ExportacionPrueba::SembrarCPTC(int trimestre)
{
    Abrir(Ruta("bdQuma.mdb"))
        ->Ejecutar("INSERT INTO TblCPTCs (CPTCId, CPTCNro, GesId) VALUES (?, ?, 2)", {siguienteId_++, trimestre});
}

QByteArray ExportacionPrueba::Contenido(const QString& ruta) const
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}
