/*
 * Builds the queries and writes behind the representatives list and its registration form. A small
 * table of option codes drives both sides of the selector: which rows a code may list, and what
 * its receiver gets when a row is chosen. The list functions only assemble statements for the
 * caller to run, while reading, similarity search and saving go to the database themselves. Saving
 * and modifying each wrap their write and the last-use mark in one transaction, so both are kept
 * or neither is.
 */
#include "contacts/Representantes.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/ReceptorRepresentante.h"

namespace {

// Los apellidos y el documento se arman como texto: un campo nulo no borra la fila entera.
const char* const kCampos =
    "a.RepId, a.RepNom, ifnull(a.RepApe, '') || ' ' || ifnull(a.RepApm, ''), "
    "ifnull(a.RepIde, '') || ' ' || ifnull(b.DepSgs, ''), a.RepCel, a.RepSts, a.RepAct";
// The comma join has no condition of its own, so it must go together with kUnion; without it each
// representative would appear once per department.
const char* const kTablas = "TblRepresentantes AS a, TblDepartamentos AS b";
const char* const kUnion = "a.DepCod = b.DepCod";
// La ventana de modificaciones lista también al que no tiene lugar de expedición.
const char* const kTablasSinLugar = "TblRepresentantes AS a LEFT JOIN TblDepartamentos AS b ON b.DepCod = a.DepCod";

// Qué lista cada código y qué entrega, en el orden en que se comparan.
struct CodigoListaRepresentantes {
    const char* codigo;
    bool activos;  // sólo RepAct = 1
    bool sinCero;  // sin la fila 0
    bool soloId;   // entrega sólo el RepId
};

// Each code has at most one row, and the lookup returns the first match. "AdmHerSal" filters
// nothing, just like a code that is absent, but it needs its row because delivery refuses codes
// that are not here. "QumPunCpt" is the one that takes active rows and still keeps row 0.
const CodigoListaRepresentantes kCodigosRepresentantes[] = {
    {"AlmEnt", true, true, false},     {"AlmPos", true, true, false},       {"AlmNeg", true, true, false},
    {"DisDis", true, true, false},     {"QumPunRegImm", true, true, false}, {"QumPunRegRaa", true, true, false},
    {"QumPunCpt", true, false, false}, {"AdmHerSal", false, false, false},  {"AdmModImm", true, true, false},
    {"AdmModRaa", true, true, false},  {"AdmModRep", false, true, true},
};

// Exact, case-sensitive comparison. A null result is a normal answer: listing then applies no
// filter, and delivery calls nobody.
const CodigoListaRepresentantes* BuscarCodigoRepresentantes(const QString& codigo)
{
    for (const CodigoListaRepresentantes& fila : kCodigosRepresentantes)
        if (codigo == QLatin1String(fila.codigo)) return &fila;
    return nullptr;
}

QString Texto(const char* texto) { return QString::fromUtf8(texto); }

// Builds one text column per representative. Each part goes through ifnull because in SQL joining
// text with a null gives null, which would lose the whole line.
QString Lineas()
{
    return QStringLiteral(
        "ifnull(a.RepNom, '') || ', ' || ifnull(a.RepApe, '') || ' ' || "
        "ifnull(a.RepApm, '') || ', ' || ifnull(a.RepIde, '')");
}

constexpr int kFilasSimilaresRepresentantes = 20;

// The order here must match the column order of both the INSERT and the UPDATE below, since the
// values are bound by position. The id is left out because the INSERT needs it first and the
// UPDATE needs it last, for its WHERE.
QVariantList ValoresRepresentante(const DatosRepresentante& d)
{
    return {d.nombres, d.paterno, d.materno,   d.documento, d.expedido,
            d.celular, d.correo,  d.profesion, d.cargo,     d.estado};
}

}  // namespace

SentenciaLista SentenciaListaRepresentantes(const QString& codigo, const BusquedaRepresentantes& busqueda)
{
    const CodigoListaRepresentantes* fila = BuscarCodigoRepresentantes(codigo);
    // The flag that marks an id-only code also selects the outer join, so today "AdmModRep" is the
    // only code that lists people without a department.
    const bool sinLugar = fila && fila->soloId;
    ConstructorLista lista(Texto(kCampos), Texto(sinLugar ? kTablasSinLugar : kTablas));
    // The outer join already carries its condition in ON. Repeating it in WHERE would discard the
    // rows whose department is null, which are the ones that join is there to keep.
    if (!sinLugar) lista.Donde(Texto(kUnion));
    if (fila && fila->activos) lista.Donde(QStringLiteral("a.RepAct = 1"));
    if (fila && fila->sinCero) lista.Donde(QStringLiteral("a.RepId > 0"));
    // The column texts must equal the titles offered by the search, accents included; a column
    // that matches none of the three adds no condition and the list comes out unfiltered by the
    // search. The name search reads partes[0] to partes[2], so three parts must be present.
    if (busqueda.buscar) {
        if (busqueda.columna == QLatin1String("Representante")) {
            lista.Parecido(QStringLiteral("a.RepNom"), PatronInicio(busqueda.partes[0]));
            lista.Parecido(QStringLiteral("a.RepApe"), PatronInicio(busqueda.partes[1]));
            lista.Parecido(QStringLiteral("a.RepApm"), PatronInicio(busqueda.partes[2]));
        } else if (busqueda.columna == QLatin1String("Documento de Identidad")) {
            lista.Parecido(QStringLiteral("a.RepIde"), PatronInicio(busqueda.texto));
        } else if (busqueda.columna == QStringLiteral("Teléfono/Celular")) {
            lista.Parecido(QStringLiteral("a.RepCel"), PatronInicio(busqueda.texto));
        }
    }
    lista.Ordenar({{QStringLiteral("a.RepApe")}, {QStringLiteral("a.RepApm")}, {QStringLiteral("a.RepNom")}});
    lista.Primeros(kFilasListaRepresentantes);
    return lista.Sentencia();
}

SentenciaLista SentenciaRepresentanteGuardado(int id)
{
    ConstructorLista lista(Texto(kCampos), Texto(kTablas));
    // This uses the inner join even when the selector was opened by "AdmModRep", so the saved row
    // needs a valid department to show up.
    lista.Donde(Texto(kUnion)).Donde(QStringLiteral("a.RepId = ?"), {id});
    lista.Ordenar({{QStringLiteral("a.RepApe")}, {QStringLiteral("a.RepApm")}, {QStringLiteral("a.RepNom")}});
    return lista.Sentencia();
}

QString RepresentanteElegido::Texto() const
{
    return nombres + QLatin1Char(' ') + apellidos + QStringLiteral(", ") + documento;
}

bool EntregaSoloIdRepresentante(const QString& codigo)
{
    const CodigoListaRepresentantes* fila = BuscarCodigoRepresentantes(codigo);
    return fila && fila->soloId;
}

bool EntregarRepresentante(const QString& codigo, const RepresentanteElegido& representante)
{
    const CodigoListaRepresentantes* fila = BuscarCodigoRepresentantes(codigo);
    // The registry is consulted only for codes in the table, so a receiver registered under
    // another code is not called from here.
    ReceptorRepresentante* receptor = fila ? ReceptoresRepresentante::Buscar(codigo) : nullptr;
    if (!receptor) return false;
    if (fila->soloId) receptor->CargarRepresentante(representante.id);
    else receptor->CargarRepresentante(representante.id, representante.Texto(), representante.estado);
    return true;
}

std::optional<RepresentanteLeido> LeerRepresentante(int id)
{
    // Inner joins on three reference tables: an empty result means either that the id does not
    // exist or that its department, post or profession has no match. The aliases are the names the
    // reads below ask for, so both must change together.
    Consulta consulta(ConexionActual(),
                      "SELECT a.RepId AS Dsr, a.RepNom AS Nom, a.RepApe AS Ape, a.RepApm AS Apm, a.RepIde AS Ide, "
                      "a.DepCod AS Cod, b.DepSgs AS Exp, a.RepCel AS Cel, a.RepCor AS Cor, a.PrfId AS PrfId, "
                      "d.PrfNom AS Pro, a.CarId AS CarId, c.CarNom AS Car, a.RepSts AS Sts "
                      "FROM TblRepresentantes AS a, TblDepartamentos AS b, TblCargos AS c, TblProfesiones AS d "
                      "WHERE a.RepId = ? AND a.DepCod = b.DepCod AND a.CarId = c.CarId AND a.PrfId = d.PrfId",
                      {id});
    if (!consulta.Siguiente()) return std::nullopt;
    RepresentanteLeido leido;
    DatosRepresentante& d = leido.datos;
    d.nombres = consulta.Texto("Nom");
    d.paterno = consulta.Texto("Ape");
    d.materno = consulta.Texto("Apm");
    d.documento = consulta.Texto("Ide");
    d.expedido = consulta.Texto("Cod");
    d.celular = consulta.Texto("Cel");
    d.correo = consulta.Texto("Cor");
    d.profesion = consulta.Entero("PrfId");
    d.cargo = consulta.Entero("CarId");
    d.estado = consulta.Entero("Sts");
    leido.siglaExpedido = consulta.Texto("Exp");
    leido.profesion = consulta.Texto("Pro");
    leido.cargo = consulta.Texto("Car");
    return leido;
}

bool ExisteDocumentoRepresentante(const QString& documento, const QString& expedido)
{
    // There is no condition on RepAct, so an inactive holder of the document counts too. Nor is
    // any id excluded: when editing, the caller must not ask about the record's own unchanged
    // document.
    return ExisteRegistro("SELECT a.RepId FROM TblRepresentantes AS a WHERE a.RepIde = ? AND a.DepCod = ?",
                          {documento, expedido}, true);
}

QStringList ListarRepresentantesSimilares(CajaSimilar caja, const DatosRepresentante& escritos)
{
    ConstructorLista lista(Lineas(), QStringLiteral("TblRepresentantes AS a"));
    // Each surname box narrows with the initials of the boxes before it. With "MARIA" as names and
    // "QUI" as paternal surname, the search takes names starting with "M" and paternal surnames
    // starting with "QUI".
    switch (caja) {
    case CajaSimilar::Nombres: lista.Parecido(QStringLiteral("a.RepNom"), PatronInicio(escritos.nombres)); break;
    case CajaSimilar::Paterno:
        lista.Parecido(QStringLiteral("a.RepNom"), PatronInicio(escritos.nombres.left(1)));
        lista.Parecido(QStringLiteral("a.RepApe"), PatronInicio(escritos.paterno));
        break;
    case CajaSimilar::Materno:
        lista.Parecido(QStringLiteral("a.RepNom"), PatronInicio(escritos.nombres.left(1)));
        lista.Parecido(QStringLiteral("a.RepApe"), PatronInicio(escritos.paterno.left(1)));
        lista.Parecido(QStringLiteral("a.RepApm"), PatronInicio(escritos.materno));
        break;
    case CajaSimilar::Documento:
        // "0" es la persona sin documento: no se parece a nadie.
        if (escritos.documento.startsWith(QLatin1Char('0'))) return {};
        lista.Parecido(QStringLiteral("a.RepIde"), PatronInicio(escritos.documento));
        break;
    }
    return PrimerasLineas(lista, kFilasSimilaresRepresentantes);
}

int GuardarRepresentante(const DatosRepresentante& datos)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // With 41 as the highest key, the new one is 42. The read comes after the transaction opens,
    // so the key and the insert that uses it belong to the same unit of work.
    const int id = ConsultarId("SELECT a.RepId AS Id FROM TblRepresentantes AS a ORDER BY 1 DESC LIMIT 1") + 1;
    bd.Ejecutar(
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, "
        "PrfId, CarId, RepSts, RepAct) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
        QVariantList{id} + ValoresRepresentante(datos));
    // Must stay before Confirmar, so that the mark is committed with the row.
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return id;
}

void ModificarRepresentante(int id, const DatosRepresentante& datos)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    bd.Ejecutar(
        "UPDATE TblRepresentantes SET RepNom = ?, RepApe = ?, RepApm = ?, RepIde = ?, DepCod = ?, "
        "RepCel = ?, RepCor = ?, PrfId = ?, CarId = ?, RepSts = ?, RepAct = 1 WHERE RepId = ?",
        ValoresRepresentante(datos) + QVariantList{id});
    GuardarUltimoIngreso();
    transaccion.Confirmar();
}

void InactivarRepresentante(int id)
{
    // The row remains in the table, so its document number is still found as taken and its name
    // still appears among the similar ones.
    GuardarCampoEntero(QStringLiteral("TblRepresentantes"), QStringLiteral("RepAct"), id, 0);
}
