#include "admin/ControlSaldos.h"

#include "shared/BaseDatos.h"
#include "shared/FamiliaListas.h"
#include "shared/Fechas.h"

namespace {

const std::array<TipoControlSaldos, 3> kTiposControlSaldos = {{
    {1, "Regularización de punto de partida (Por única vez)",
     "Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la persona "
     "responsable del (Almacén), todas las diferencias encontradas deberán ser resueltas mediante el registro de "
     "ajustes (+) y/o (-) y el tipo de ajuste (Control de Saldos), las diferencias no necesariamente podrán ser "
     "respaldadas ya que no se sabe con claridad cómo, ni quien, ni cuando se originaron."},
    {2, "Regularización por cambio de responsable del (Almacén)",
     "Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la NUEVA persona "
     "responsable del (Almacén), todas las diferencias encontradas deberán ser resueltas mediante el registro de "
     "ajustes (+) y/o (-) mediante el tipo de ajuste (Control de Saldos), las diferencias encontradas son "
     "responsabilidad de la ANTERIOR responsable de la (FIM) y el (GAM) ejecutor de estas."},
    {3, "Regularización personal (Debidamente respaldada)",
     "Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la persona "
     "responsable del (Almacén), los cuales deberán ser debidamente respaldados a la hora de registrar los ajustes "
     "(+) y/o (-) correspondientes."},
}};

// Primero el libro se agrupa por lote y suministro sobre su índice (LotId, SelId, ...), que
// lo cubre: cada grupo lleva sus filas y su saldo. El promedio simple por fila del libro es
// entonces la suma de filas × costo sobre el total de filas.
const char* const kSqlSaldosSistemaControl =
    "SELECT b.SelId AS SelId, b.SelCod AS Cod, b.SelNom AS Nom, b.SelFof AS Fof, b.SelCon AS Con, "
    "printf('%.2f', sum(m.Fil * CAST(ifnull(c.LotCos, '0') AS REAL)) / sum(m.Fil)) AS Cos, sum(m.Sdo) AS Sal "
    "FROM (SELECT a.LotId AS LotId, a.SelId AS SelId, count(*) AS Fil, "
    "sum(ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - ifnull(a.MovNeg, 0)) AS Sdo "
    "FROM TblMovimiento AS a GROUP BY a.LotId, a.SelId) AS m "
    "JOIN TblLotes AS c ON c.LotId = m.LotId "
    "JOIN TblSeleccion AS b ON b.SelId = m.SelId "
    "WHERE b.SelId > 0 AND b.SelAct = 1 "
    "GROUP BY b.SelId, b.SelTip, b.SelCod, b.SelNom, b.SelFof, b.SelCon "
    "ORDER BY b.SelTip, b.SelNom, b.SelFof, b.SelCon";

const char* const kSqlExisteControlInicial = "SELECT 1 FROM TblSaldos AS a WHERE a.SalTip = 1 LIMIT 1";
const char* const kSqlUltimoControlSaldos = "SELECT ifnull(max(a.SalId), 0) FROM TblSaldos AS a";
const char* const kSqlAgregarControlSaldos =
    "INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) VALUES (?, ?, ?, ?, ?, ?, ?)";
const char* const kSqlAgregarLineaSaldos =
    "INSERT INTO TblSaldo (SalId, SelId, SalSis, SalFis, SalCos) VALUES (?, ?, ?, ?, ?)";

constexpr int kPrimerosResponsables = 50;

// Una persona con dos cuentas sale una vez (EXISTS); la que no tiene departamento o
// profesión sale con esa parte vacía.
const char* const kCamposListaResponsables =
    "a.DsrId AS Id, a.DsrNom AS Nom, ifnull(a.DsrApe, '') || ' ' || ifnull(a.DsrApm, '') AS Ape, "
    "ifnull(a.DsrIde, '') || ' ' || ifnull(b.DepSgs, '') AS Ide, c.PrfNom AS Prf, a.DsrSts AS Sts, a.DsrAct AS Act";
const char* const kTablasListaResponsables =
    "TblDispensadores AS a LEFT JOIN TblDepartamentos AS b ON b.DepCod = a.DepCod "
    "LEFT JOIN TblProfesiones AS c ON c.PrfId = a.PrfId";

}  // namespace

const std::array<TipoControlSaldos, 3>& TiposControlSaldos() { return kTiposControlSaldos; }

std::string_view SentenciaSaldosSistema() { return kSqlSaldosSistemaControl; }

bool ExisteControlInicial(BaseDatos& bd) { return !bd.Valor(kSqlExisteControlInicial).isNull(); }

int GuardarControlSaldos(BaseDatos& bd, const ControlSaldos& control)
{
    Transaccion transaccion(bd);
    if (control.tipo == 1 && ExisteControlInicial(bd)) return 0;
    const int numero = bd.Valor(kSqlUltimoControlSaldos).toInt() + 1;
    const QString observacion = control.observacion.isEmpty() ? QStringLiteral("0") : control.observacion;
    bd.Ejecutar(kSqlAgregarControlSaldos, {numero, control.tipo, control.nombre, control.dsrId, control.repId,
                                           FechaIso(control.fecha), observacion});
    Consulta linea(bd, kSqlAgregarLineaSaldos);
    for (const LineaControlSaldos& l : control.lineas) {
        linea.Enlazar({numero, l.selId, l.sistema, l.fisico, l.costo});
        linea.Ejecutar();
    }
    transaccion.Confirmar();
    return numero;
}

SentenciaLista SentenciaListaResponsables(const BusquedaResponsables& busqueda)
{
    ConstructorLista lista(QString::fromLatin1(kCamposListaResponsables),
                           QString::fromLatin1(kTablasListaResponsables));
    lista.Donde(QStringLiteral("EXISTS (SELECT 1 FROM TblUsuarios AS d WHERE d.DsrId = a.DsrId)"));
    lista.Donde(QStringLiteral("a.DsrId > 0"));
    if (busqueda.buscar && busqueda.entrada) {
        const QString entrada = QString::fromUtf8(busqueda.entrada->texto);
        if (entrada == QLatin1String("Responsable")) {
            const char* const campos[] = {"ifnull(a.DsrNom, '')", "ifnull(a.DsrApe, '')", "ifnull(a.DsrApm, '')"};
            for (size_t i = 0; i < 3; ++i)
                lista.Parecido(QString::fromLatin1(campos[i]), PatronInicio(busqueda.partes[i]));
        } else if (entrada == QLatin1String("Documento de Identidad")) {
            lista.Parecido(QStringLiteral("a.DsrIde"), PatronInicio(busqueda.texto));
        } else if (entrada == QStringLiteral("Profesión")) {
            lista.Parecido(QStringLiteral("c.PrfNom"), PatronInicio(busqueda.texto));
        }
    }
    lista.Ordenar({{QStringLiteral("a.DsrApe")}, {QStringLiteral("a.DsrApm")}, {QStringLiteral("a.DsrNom")}});
    lista.Primeros(kPrimerosResponsables);
    return lista.Sentencia();
}
