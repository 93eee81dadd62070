/*
 * Loads the supervision form of a quarter and saves it once answered. CargarSupervision chooses
 * the questions and indicators by the kind of handling, turns the error questions into physical
 * counts and gathers the tracer lots with their consumption; each indicator is a code, an answer
 * number and a value in text. GuardarSupervision then writes the header, answers, indicators and
 * lots under one new SupId, in one transaction. Loading also writes: the monitoring indicators
 * leave classification marks in the database.
 */
#include "consolidation/Supervision.h"

#include "consolidation/LecturaConsolidado.h"
#include "contacts/Representantes.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/Lotes.h"
#include "shared/Marcas.h"
#include "shared/Mensajes.h"
#include "shared/Saldos.h"
#include "shared/Servicios.h"
#include "shared/ValoresIngreso.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace {

// The answer numbers that go with the indicators: this one for the counts and the next for the
// technical data. They are kept as text and become integers when GuardarSupervision binds them.
const QString kConteo = QStringLiteral("1001");
const QString kTecnico = QStringLiteral("2001");
const QString kSinDatos = QStringLiteral("Sin Datos");

IndicadorSupervision Conteo(const QString& codigo, qint64 valor) { return {codigo, kConteo, QString::number(valor)}; }

// Las dos clases de suministro de cada tipo (una sola se repite).
std::optional<std::array<int, 2>> ClasesTipo(const QString& tipo)
{
    // "Med" gives 1 and 4, while "MEs" gives 1 twice. The repeated value lets every type share the
    // same IN (?, ?) and does not count a row twice.
    static const std::pair<const char*, std::array<int, 2>> kClases[] = {
        {"Med", {1, 4}}, {"Ins", {2, 5}}, {"Rea", {3, 6}}, {"MEs", {1, 1}}, {"IEs", {2, 2}}, {"REs", {3, 3}},
    };
    for (const auto& [nombre, clases] : kClases)
        if (tipo == QLatin1String(nombre)) return clases;
    return std::nullopt;
}

// Un conteo por clase de suministro; un tipo que no es de la lista cuenta 0.
IndicadorSupervision ConteoClases(BaseDatos& bd, const char* sql, const QString& tipo, const QString& codigo,
                                  QVariantList otros = {})
{
    const auto clases = ClasesTipo(tipo);
    if (!clases) return Conteo(codigo, 0);
    // The two classes are bound first and the other values after them, so the SQL passed in must
    // have its IN (?, ?) before any other mark. For "Ins" in quarter 2, NumeroSumConsolidados ends
    // up binding 2, 5 and 6.
    QVariantList valores{(*clases)[0], (*clases)[1]};
    valores << otros;
    return Conteo(codigo, bd.Valor(sql, valores).toLongLong());
}

// --- El cuestionario.

const char* const kPreguntasError =
    "SELECT a.PtaCod AS Cod, a.PtaNom AS Nom, a.RtaTip AS Tip FROM TblPreguntas AS a "
    "WHERE a.InsId = 1 AND a.PtaTip = 1 AND a.RtaTip = 3 ORDER BY a.PtaOrd, a.PtaNom, a.RtaTip";
// Takes the answer types left out by the error query, for the InsId bound by the caller: 3 when
// there is a warehouse, 2 otherwise. A question with a null RtaTip enters neither list.
const char* const kPreguntasLogisticas =
    "SELECT a.PtaCod AS Cod, a.PtaNom AS Nom, a.RtaTip AS Tip FROM TblPreguntas AS a "
    "WHERE a.InsId = ? AND a.PtaTip = 1 AND a.RtaTip <> 3 ORDER BY a.PtaOrd, a.PtaNom, a.RtaTip";

// Adds to the end of the list without clearing it, so the order of the calls is the order of the
// questions on the form.
void CargarPreguntas(BaseDatos& bd, const char* sql, const QVariantList& valores,
                     std::vector<PreguntaSupervision>& preguntas)
{
    Consulta c(bd, sql, valores);
    bool alguna = false;
    while (c.Siguiente()) {
        alguna = true;
        PreguntaSupervision p;
        p.codigo = c.Texto("Cod");
        p.pregunta = c.Texto("Nom");
        p.tipoRespuesta = c.Texto("Tip");
        preguntas.push_back(std::move(p));
    }
    // An empty result only shows a notice. The load goes on with whatever the list already had.
    if (!alguna) MostrarInformacion(QStringLiteral("No hay preguntas registradas."));
}

struct SuministroContado {
    qint64 selId = 0;  // 0: fuera de la selección (su saldo es 0)
    QString codigo, nombre, forma, concentracion;
};

SuministroContado LeerSuministro(const Consulta& c, bool seleccionado)
{
    // "Id" is read only for rows of the selection, because the catalogue queries do not return
    // that column. Their supplies get selId 0, which CargarConteoFisico later takes as a balance
    // of 0.
    return {seleccionado ? c.Largo("Id") : 0, c.Texto("Cod"), c.Texto("Nom"), c.Texto("Fof"), c.Texto("Con")};
}

// Los candidatos del sorteo: los suministros activos con alguna fila en el libro.
std::vector<SuministroContado> CandidatosSorteo(BaseDatos& bd)
{
    std::vector<SuministroContado> candidatos;
    // The fixed order by SelId ties each position to a supply, so a given number from the draw
    // picks the same one while the data does not change.
    Consulta c(bd,
               "SELECT a.SelId AS Id, a.SelCod AS Cod, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con "
               "FROM TblSeleccion AS a WHERE a.SelAct = 1 "
               "AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = a.SelId) ORDER BY a.SelId");
    while (c.Siguiente()) candidatos.push_back(LeerSuministro(c, true));
    return candidatos;
}

// El suministro que nombra el código: el de la selección (activo o no), o si no está, el
// del catálogo de medicamentos o de insumos.
std::optional<SuministroContado> BuscarSuministro(BaseDatos& bd, const QString& codigo)
{
    {
        // The braces close each query before the next one opens. If a code is repeated, the row
        // with the lowest rowid wins here and in both catalogues.
        Consulta c(bd,
                   "SELECT a.SelId AS Id, a.SelCod AS Cod, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con "
                   "FROM TblSeleccion AS a WHERE a.SelCod = ? ORDER BY a.rowid LIMIT 1",
                   {codigo});
        if (c.Siguiente()) return LeerSuministro(c, true);
    }
    {
        Consulta c(bd,
                   "SELECT a.MedCod AS Cod, a.MedNom AS Nom, a.MedFof AS Fof, a.MedCon AS Con "
                   "FROM TblMedicamentos AS a WHERE a.MedCod = ? ORDER BY a.rowid LIMIT 1",
                   {codigo});
        if (c.Siguiente()) return LeerSuministro(c, false);
    }
    Consulta c(bd,
               "SELECT a.InsCod AS Cod, a.InsNom AS Nom, a.InsFof AS Fof, a.InsCon AS Con "
               "FROM TblInsumos AS a WHERE a.InsCod = ? ORDER BY a.rowid LIMIT 1",
               {codigo});
    if (c.Siguiente()) return LeerSuministro(c, false);
    return std::nullopt;
}

// Convierte cada pregunta de porcentaje de error en el conteo físico de un suministro. Sin
// suministro (ni candidato para el sorteo) la fila queda "Suministro" con saldo 0.
void CargarConteoFisico(BaseDatos& bd, std::vector<PreguntaSupervision>& preguntas, const FuenteAzar& azar)
{
    // Filled the first time a question asks for a draw and reused by the rest, so the book is
    // searched at most once. Chosen supplies are not taken out of the list: two questions can draw
    // the same one.
    std::optional<std::vector<SuministroContado>> candidatos;
    for (PreguntaSupervision& p : preguntas) {
        std::optional<SuministroContado> suministro;
        // The text of the question decides the path: the literal "Suministro" asks for a draw, and
        // anything else is taken as a supply code to look up.
        if (p.pregunta == QLatin1String("Suministro")) {
            if (!candidatos) candidatos = CandidatosSorteo(bd);
            if (!candidatos->empty()) {
                const int cantidad = int(candidatos->size());
                // The clamp keeps the index inside the list whatever the source of chance returns.
                // With 5 candidates the valid indexes are 0 to 4: a 5 becomes 4 and a -1 becomes
                // 0.
                suministro = (*candidatos)[size_t(std::clamp(azar(cantidad), 0, cantidad - 1))];
            }
        } else {
            suministro = BuscarSuministro(bd, p.pregunta);
        }
        if (!suministro) {
            p.pregunta = QStringLiteral("Suministro");
            p.saldo = QStringLiteral("0");
            continue;
        }
        // The text shown replaces the supply code that was in the question, so the search has to
        // be done before this point. The code survives only inside the parentheses.
        p.pregunta = QStringLiteral("Registre el saldo físico de (") + suministro->codigo + QStringLiteral(") ") +
                     suministro->nombre.trimmed() + QStringLiteral(", ") + suministro->forma.trimmed() +
                     QStringLiteral(", ") + suministro->concentracion.trimmed();
        p.saldo = QString::number(suministro->selId > 0 ? SaldoSuministro(bd, int(suministro->selId)) : 0);
    }
}

// Los lotes de la lista de monitoreo 102 con su saldo hasta el fin del trimestre.
std::vector<LoteTrazador> CargarLotesTrazadores(BaseDatos& bd, int ultimoMes, int gestion)
{
    // Groups by code, lot number, expiry and cost, so several LotId that share those four values
    // come out as one lot with their balances added. The date limit is exclusive: for quarter 4 of
    // 2024 it is 2025-01-01, which still lets in movements with a time on December 31.
    const std::string sql =
        std::string("SELECT b.SelCod AS Cod, c.LotNro AS Nro, c.LotVto AS Vto, c.LotCos AS Cos, ") + kSumaSaldo +
        " AS Sdo FROM TblMovimiento AS a JOIN TblSeleccion AS b ON b.SelId = a.SelId "
        "JOIN TblLotes AS c ON c.LotId = a.LotId "
        "WHERE b.SelCod IN (SELECT d.MonCod FROM TblMonitoreo AS d WHERE d.MonId = 102) AND a.MovFch < ? "
        "GROUP BY b.SelCod, c.LotNro, c.LotVto, c.LotCos ORDER BY b.SelCod, c.LotNro, c.LotVto";
    std::vector<LoteTrazador> lotes;
    // "Hasta el último día del trimestre" es "antes del primer día del mes siguiente".
    Consulta c(bd, sql, {QDate(gestion, ultimoMes, 1).addMonths(1)});
    while (c.Siguiente()) {
        LoteTrazador l;
        l.sumCod = c.Texto("Cod");
        l.lotNro = c.Texto("Nro");
        // A lot without a valid expiry travels with an empty text. GuardarSupervision recognizes
        // it and stores the system's empty date instead.
        const QDate vence = c.Fecha("Vto");
        l.lotVto = vence.isValid() ? FechaTexto(vence) : QString();
        l.lotCos = c.Texto("Cos");
        l.lotSdo = QString::number(c.Largo("Sdo"));
        lotes.push_back(std::move(l));
    }
    return lotes;
}

struct ConsumoTrazador {
    qint64 promedio = 0;
    qint64 ultimo = 0;
};

// El consumo de las doce líneas más nuevas del informe mensual del almacén: el promedio
// entre los meses con consumo (mitades lejos del cero) y el de la línea más nueva.
ConsumoTrazador CalcularConsumoPromedio(BaseDatos& bd, const QString& codigo)
{
    // The newest line comes first, and the loop relies on that to take the last consumption from
    // the first row. If any of the three amounts is null the whole sum is null, and ifnull turns
    // it into 0.
    Consulta c(bd,
               "SELECT ifnull(a.IMMACMS + a.IMMACMP + a.IMMACMV, 0) AS DM FROM TblIMMA AS a "
               "JOIN TblSeleccion AS b ON b.SelId = a.SelId WHERE b.SelCod = ? ORDER BY a.IMMAId DESC LIMIT 12",
               {codigo});
    ConsumoTrazador consumo;
    qint64 suma = 0;
    int meses = 0;
    bool primero = true;
    while (c.Siguiente()) {
        const qint64 valor = c.Largo("DM");
        if (primero) consumo.ultimo = valor;
        primero = false;
        suma += valor;
        if (valor > 0) ++meses;
    }
    // Months at zero add nothing and do not count in the divisor. With lines of 10, 0 and 5,
    // newest first, the sum is 15 over 2 months: 7.5, rounded to 8, with 10 as the last
    // consumption. Without any month above zero the average stays at 0 and nothing is divided.
    if (suma != 0 && meses > 0) consumo.promedio = qint64(RedondearDecimales(double(suma) / meses, 0));
    return consumo;
}

void CalcularConsumosTrazadores(BaseDatos& bd, std::vector<LoteTrazador>& lotes)
{
    // Several lots usually share a supply, so the consumption is calculated once per code and
    // copied to each of its lots.
    std::unordered_map<QString, ConsumoTrazador> porCodigo;
    for (LoteTrazador& l : lotes) {
        auto lugar = porCodigo.find(l.sumCod);
        if (lugar == porCodigo.end()) lugar = porCodigo.emplace(l.sumCod, CalcularConsumoPromedio(bd, l.sumCod)).first;
        l.conPro = QString::number(lugar->second.promedio);
        l.conMes = QString::number(lugar->second.ultimo);
    }
}

// Llama al constructor con cada tipo y el código que le toca, en orden.
template <typename Constructor>
void Agregar(std::vector<IndicadorSupervision>& indicadores, std::initializer_list<const char*> tipos,
             std::initializer_list<const char*> codigos, Constructor constructor)
{
    // Both lists advance together and the loop is governed by the types, so there must be at least
    // as many codes as types.
    auto codigo = codigos.begin();
    for (const char* tipo : tipos)
        indicadores.push_back(constructor(QString::fromLatin1(tipo), QString::fromLatin1(*codigo++)));
}

// The order is tied to the codes passed alongside in CargarSupervision: the first goes to "Med"
// and the sixth to "REs". Reordering this list would store the values under other codes.
const std::initializer_list<const char*> kTiposClase = {"Med", "Ins", "Rea", "MEs", "IEs", "REs"};

}  // namespace

// --- El responsable.

DatosResponsable CargarResponsableFIM(BaseDatos& bd, int usuId)
{
    // Las uniones externas dejan ver a la persona aunque le falte un dato o una fila de
    // sus listas: el llamador muestra qué falta en lugar de fallar.
    Consulta c(bd,
               "SELECT a.DsrId AS Dsr, a.DsrNom AS Nom, a.DsrApe AS Ape, a.DsrApm AS Apm, a.DsrIde AS Ide, "
               "b.DepSgs AS Sgs, d.PrfNom AS Prf, c.CarNom AS Car, a.DsrCel AS Cel, a.DsrCor AS Cor "
               "FROM TblUsuarios AS e LEFT JOIN TblDispensadores AS a ON a.DsrId = e.DsrId "
               "LEFT JOIN TblDepartamentos AS b ON b.DepCod = a.DepCod "
               "LEFT JOIN TblCargos AS c ON c.CarId = a.CarId "
               "LEFT JOIN TblProfesiones AS d ON d.PrfId = a.PrfId "
               "WHERE e.UsuId = ? ORDER BY e.rowid LIMIT 1",
               {usuId});
    DatosResponsable r;
    // Without a user row the default data is returned. A user without a linked person does give a
    // row, with Dsr null, and gets dsrId 0.
    if (!c.Siguiente()) return r;
    r.dsrId = c.EsNulo("Dsr") ? 0 : c.Entero("Dsr");
    r.nombre = c.Texto("Nom");
    r.apellidoPaterno = c.Texto("Ape");
    r.apellidoMaterno = c.Texto("Apm");
    r.identidad = c.Texto("Ide");
    r.siglaDepartamento = c.Texto("Sgs");
    r.profesion = c.Texto("Prf");
    r.cargo = c.Texto("Car");
    r.telefono = c.Texto("Cel");
    r.correo = c.Texto("Cor");
    return r;
}

// The identity document is compared as a number: 9999 is not enough and 10000 is.
bool ResponsableCompleto(const DatosResponsable& responsable) { return ValorTexto(responsable.identidad) >= 10000; }

MesesTrimestre MesesDeTrimestre(int trimestre)
{
    if (trimestre < 1 || trimestre > 4) return {};
    // First and last month of the quarter: 2 gives 4 and 6, and 4 gives 10 and 12.
    return {3 * trimestre - 2, 3 * trimestre};
}

// The upper limit of bounded is exclusive, so the result goes from 0 to cantidad - 1 and serves as
// an index. With zero or less there is no valid range, and it returns 0 without asking the
// generator.
int AzarSistema(int cantidad) { return cantidad > 0 ? int(QRandomGenerator::global()->bounded(cantidad)) : 0; }

// --- La carga.

CargaSupervision CargarSupervision(BaseDatos& bd, const PedidoSupervision& pedido, const FuenteAzar& azar)
{
    const MesesTrimestre meses = MesesDeTrimestre(pedido.trimestre);
    const bool conAlmacen = pedido.tipoManejo == 0;
    CargaSupervision carga;
    auto& ind = carga.indicadores;
    // The total must equal the calls to Avanzar on each path: eleven in the warehouse branch or
    // seven in the other, plus the shared one at the end. A new step has to change this number
    // too.
    ProgresoEnCurso progreso(QStringLiteral("Cargando..."), conAlmacen ? 12 : 8);
    if (conAlmacen) {
        CargarPreguntas(bd, kPreguntasError, {}, carga.preguntas);
        // Walks the whole list, so it has to run while only the error questions are in it. If the
        // logistic ones were already loaded, their text would be searched as a supply code and
        // replaced.
        CargarConteoFisico(bd, carga.preguntas, azar);
        carga.lotes = CargarLotesTrazadores(bd, meses.ultimo, pedido.gestion);
        // Needs the lots already loaded, since it fills in their two consumption fields from the
        // code of each one.
        CalcularConsumosTrazadores(bd, carga.lotes);
        progreso.Avanzar();
        CargarPreguntas(bd, kPreguntasLogisticas, {3}, carga.preguntas);
        progreso.Avanzar();
        Agregar(ind, {"Ent", "Pos", "Neg", "Dis"}, {"I072", "I073", "I074", "I075"},
                [&](const QString& t, const QString& c) { return NumeroDocumentos(bd, t, c, meses); });
        progreso.Avanzar();
        Agregar(ind, kTiposClase, {"I076", "I077", "I078", "I079", "I080", "I081"},
                [&](const QString& t, const QString& c) { return NumeroSumActivos(bd, t, c); });
        progreso.Avanzar();
        Agregar(ind, kTiposClase, {"I082", "I083", "I084", "I085", "I086", "I087"},
                [&](const QString& t, const QString& c) { return NumeroSumMovimiento(bd, t, c); });
        progreso.Avanzar();
        Agregar(ind, kTiposClase, {"I088", "I089", "I090", "I091", "I092", "I093"},
                [&](const QString& t, const QString& c) { return NumeroSumConsolidados(bd, t, c, meses); });
        progreso.Avanzar();
        Agregar(ind, {"LGe", "LNg", "LNa", "LNn"}, {"I094", "I095", "I096", "I097"},
                [&](const QString& t, const QString& c) { return NumeroLotesOrigen(bd, t, c); });
        progreso.Avanzar();
        // The only group that does not query the database: it measures the CPTC rows and the
        // levels that came in the request.
        Agregar(ind, {"Sob", "Des", "Ade"}, {"I098", "I099", "I100"}, [&](const QString& t, const QString& c) {
            return NumeroSumExistencia(pedido.filasCPTC, t, c, pedido.nivelMaximo, pedido.nivelMinimo);
        });
        progreso.Avanzar();
        Agregar(ind, {"Ven", "1a3", "4a6", "7a1"}, {"I101", "I102", "I103", "I104"},
                [&](const QString& t, const QString& c) { return NumeroSumVencimiento(bd, t, c); });
        progreso.Avanzar();
        // Each of these calls clears the marks of the one before. As "Ant" goes last, the marks
        // that remain after loading are those of list 102, so the order of the types has a lasting
        // effect.
        Agregar(ind, {"Tra", "Dis", "Ant"}, {"I105", "I106", "I107"},
                [&](const QString& t, const QString& c) { return NumeroSumMonitoreo(bd, t, c); });
        progreso.Avanzar();
        // Here the types are supply codes, which SaldoTeoricoTrazador compares directly with
        // SelCod.
        Agregar(ind, {"G0312", "IC017", "G0313", "ID002", "G0319"}, {"I108", "I109", "I110", "I111", "I112"},
                [&](const QString& t, const QString& c) {
                    return SaldoTeoricoTrazador(bd, t, c, meses, pedido.gestion);
                });
        progreso.Avanzar();
    } else {
        CargarPreguntas(bd, kPreguntasLogisticas, {2}, carga.preguntas);
        progreso.Avanzar();
        // The same six types go through each function in pairs, which gives the progress bar three
        // steps per function.
        const auto activos = [&](const QString& t, const QString& c) { return NumeroSumActivos(bd, t, c); };
        const auto consolidados = [&](const QString& t, const QString& c) {
            return NumeroSumConsolidados(bd, t, c, meses);
        };
        Agregar(ind, {"Med", "Ins"}, {"I060", "I061"}, activos);
        progreso.Avanzar();
        Agregar(ind, {"Rea", "MEs"}, {"I062", "I063"}, activos);
        progreso.Avanzar();
        Agregar(ind, {"IEs", "REs"}, {"I064", "I065"}, activos);
        progreso.Avanzar();
        Agregar(ind, {"Med", "Ins"}, {"I066", "I067"}, consolidados);
        progreso.Avanzar();
        Agregar(ind, {"Rea", "MEs"}, {"I068", "I069"}, consolidados);
        progreso.Avanzar();
        Agregar(ind, {"IEs", "REs"}, {"I070", "I071"}, consolidados);
        progreso.Avanzar();
    }
    Agregar(ind, {"Ver", "Cpu", "Ram", "Win"}, {"T001", "T002", "T003", "T004"},
            [&](const QString& t, const QString& c) { return CargarDatoTecnico(bd, t, c); });
    progreso.Avanzar();
    return carga;
}

// --- Los indicadores.

IndicadorSupervision NumeroDocumentos(BaseDatos& bd, const QString& tipo, const QString& codigo,
                                      const MesesTrimestre& meses)
{
    // Cada tipo cuenta su propia clave de documento; el año de la fecha no se mira. El mes
    // se corta del texto "yyyy-mm-dd[ hh:mm:ss]", mucho más barato que strftime en cada
    // fila, y el índice de la clave, que ya lleva la fecha, basta sin leer el libro: uno
    // de la fecha obligaría a buscar cada fila en la tabla.
    static const std::pair<const char*, const char*> kDocumentos[] = {
        {"Ent",
         "SELECT count(DISTINCT a.EntId) FROM TblMovimiento AS a WHERE a.EntId > 0 "
         "AND substr(a.MovFch, 6, 2) BETWEEN ? AND ?"},
        {"Pos",
         "SELECT count(DISTINCT a.PosId) FROM TblMovimiento AS a WHERE a.PosId > 0 "
         "AND substr(a.MovFch, 6, 2) BETWEEN ? AND ?"},
        {"Neg",
         "SELECT count(DISTINCT a.NegId) FROM TblMovimiento AS a WHERE a.NegId > 0 "
         "AND substr(a.MovFch, 6, 2) BETWEEN ? AND ?"},
        {"Dis",
         "SELECT count(DISTINCT a.SalId) FROM TblMovimiento AS a WHERE a.SalId > 0 "
         "AND substr(a.MovFch, 6, 2) BETWEEN ? AND ?"},
    };
    // The month cut from the date is text of two digits, so the limits must be too: quarter 2
    // binds "04" and "06". An unpadded "4" would sort after "12" and the BETWEEN would fail.
    const auto mes = [](int numero) { return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')); };
    for (const auto& [nombre, sql] : kDocumentos)
        if (tipo == QLatin1String(nombre))
            return Conteo(codigo, bd.Valor(sql, {mes(meses.primero), mes(meses.ultimo)}).toLongLong());
    return Conteo(codigo, 0);
}

IndicadorSupervision NumeroSumActivos(BaseDatos& bd, const QString& tipo, const QString& codigo)
{
    return ConteoClases(bd, "SELECT count(*) FROM TblSeleccion AS a WHERE a.SelAct = 1 AND a.SelTip IN (?, ?)", tipo,
                        codigo);
}

// Looks only at the report of the last month of the quarter: for quarter 3, the one with number 9.
// A supply with several rows in it counts once.
IndicadorSupervision NumeroSumConsolidados(BaseDatos& bd, const QString& tipo, const QString& codigo,
                                           const MesesTrimestre& meses)
{
    // El año del IMMC no se mira: la gestión cerrada se va a su propio archivo.
    return ConteoClases(bd,
                        "SELECT count(DISTINCT a.SelId) FROM TblSeleccion AS a WHERE a.SelAct = 1 "
                        "AND a.SelTip IN (?, ?) AND EXISTS (SELECT 1 FROM TblIMMC AS b "
                        "JOIN TblIMMCs AS c ON c.IMMCId = b.IMMCId WHERE b.SelId = a.SelId AND c.IMMCNro = ?)",
                        tipo, codigo, {meses.ultimo});
}

IndicadorSupervision NumeroSumMovimiento(BaseDatos& bd, const QString& tipo, const QString& codigo)
{
    // Any movement is enough, whatever its date: the quarter does not take part in this count.
    return ConteoClases(bd,
                        "SELECT count(DISTINCT a.SelId) FROM TblSeleccion AS a WHERE a.SelAct = 1 "
                        "AND a.SelTip IN (?, ?) AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = a.SelId)",
                        tipo, codigo);
}

IndicadorSupervision NumeroLotesOrigen(BaseDatos& bd, const QString& tipo, const QString& codigo)
{
    // Two separate splits of the same table, by LotGen and by LotNac. A lot can count once in
    // each, so the four values do not add up to the number of lots. The balance of the lot is not
    // considered.
    static const std::pair<const char*, const char*> kOrigen[] = {
        {"LGe", "SELECT count(*) FROM TblLotes AS a WHERE a.LotGen = 1"},
        {"LNg", "SELECT count(*) FROM TblLotes AS a WHERE a.LotGen = 0"},
        {"LNa", "SELECT count(*) FROM TblLotes AS a WHERE a.LotNac = 1"},
        {"LNn", "SELECT count(*) FROM TblLotes AS a WHERE a.LotNac = 0"},
    };
    for (const auto& [nombre, sql] : kOrigen)
        if (tipo == QLatin1String(nombre)) return Conteo(codigo, bd.Valor(sql).toLongLong());
    return Conteo(codigo, 0);
}

IndicadorSupervision NumeroSumExistencia(const std::vector<QStringList>& filasCPTC, const QString& tipo,
                                         const QString& codigo, const QString& nivelMaximo, const QString& nivelMinimo)
{
    const double maximo = ValorTexto(nivelMaximo);
    const double minimo = ValorTexto(nivelMinimo);
    qint64 cuenta = 0;
    for (const QStringList& fila : filasCPTC) {
        // Una fila toda en ceros no es un suministro con existencia que medir.
        if (TodoCeros(fila, 5, 30)) continue;
        // Cell 22 is what is measured against the levels. With a maximum of 6 and a minimum of 3,
        // a 7 counts in "Sob", a 2 in "Des" and a 4 in "Ade", while a 6 or a 3 counts in none.
        const double med = ValorTexto(Celda(fila, 22));
        // Las tres comparaciones son estrictas: justo en un límite no cuenta en ninguna.
        if ((tipo == QLatin1String("Sob") && med > maximo) || (tipo == QLatin1String("Des") && med < minimo) ||
            (tipo == QLatin1String("Ade") && minimo < med && med < maximo))
            ++cuenta;
    }
    return Conteo(codigo, cuenta);
}

IndicadorSupervision NumeroSumVencimiento(BaseDatos& bd, const QString& tipo, const QString& codigo)
{
    static const char* const kBandas[] = {"Ven", "1a3", "4a6", "7a1"};
    // The type is checked against the known bands first, so an unknown one gives 0 without
    // reaching ContarLotesVencimiento.
    for (const char* banda : kBandas)
        if (tipo == QLatin1String(banda)) return Conteo(codigo, ContarLotesVencimiento(bd, tipo));
    return Conteo(codigo, 0);
}

IndicadorSupervision NumeroSumMonitoreo(BaseDatos& bd, const QString& tipo, const QString& codigo)
{
    static const std::pair<const char*, int> kListas[] = {{"Tra", 101}, {"Dis", 104}, {"Ant", 102}};
    // 0 stands for a type that is not in the table. Even then the earlier marks are cleared; no
    // new ones are written and the count is 0.
    int lista = 0;
    for (const auto& [nombre, numero] : kListas)
        if (tipo == QLatin1String(nombre)) lista = numero;
    // Las marcas quedan escritas: los reportes del monitoreo las leen después. Limpiar y
    // marcar van juntos, como todo guardado.
    {
        Transaccion transaccion(bd);
        LimpiarClasificaciones(bd, QStringLiteral("SUM"));
        if (lista != 0) MarcarMonitoreo(bd, lista, QStringLiteral("SUM"));
        transaccion.Confirmar();
    }
    if (lista == 0) return Conteo(codigo, 0);
    // Reads the marks just written through SelCla = 1, so it has to run after the marking. A
    // marked supply also needs to be active and have some movement.
    return Conteo(codigo, bd.Valor("SELECT count(DISTINCT a.SelId) FROM TblSeleccion AS a "
                                   "WHERE a.SelAct = 1 AND a.SelCla = 1 "
                                   "AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = a.SelId)")
                              .toLongLong());
}

// Counts monthly reports, not units: those where the supply had something coming in or available
// and ended exactly at zero. With 20 in IMMSM, 30 in IMMRM, 45 in IMMCM, 5 in IMMAP and 10 in
// IMMAN, 20 + 30 - 45 + 5 - 10 is 0 and the row counts. The second condition leaves out the
// reports that are all zeros.
IndicadorSupervision SaldoTeoricoTrazador(BaseDatos& bd, const QString& tipo, const QString& codigo,
                                          const MesesTrimestre& meses, int gestion)
{
    // Sólo los informes de la gestión: tras abrir un año quedan los de diciembre pasado.
    return Conteo(codigo, bd.Valor("SELECT count(*) FROM TblSeleccion AS b JOIN TblIMM AS a ON a.SelId = b.SelId "
                                   "JOIN TblIMMs AS c ON c.IMMId = a.IMMId "
                                   "WHERE b.SelCod = ? AND c.IMMGes = ? AND c.IMMNro BETWEEN ? AND ? "
                                   "AND a.IMMSMS + a.IMMSMP + a.IMMSMV + a.IMMRMS + a.IMMRMP + a.IMMRMV "
                                   "- a.IMMCMS - a.IMMCMP - a.IMMCMV + a.IMMAPS + a.IMMAPP + a.IMMAPV "
                                   "- a.IMMANS - a.IMMANP - a.IMMANV = 0 "
                                   "AND a.IMMSMS + a.IMMSMP + a.IMMSMV + a.IMMRMS + a.IMMRMP + a.IMMRMV "
                                   "+ a.IMMAPS + a.IMMAPP + a.IMMAPV > 0",
                                   {tipo, gestion, meses.primero, meses.ultimo})
                              .toLongLong());
}

QString AcortarDatoTecnico(const QString& texto)
{
    constexpr int kLargo = 50;
    // A text that already fits is returned untouched, spaces included. The trimming starts only
    // above 50 characters.
    if (texto.size() <= kLargo) return texto;
    QString corto = texto;
    corto.remove(QLatin1Char(' '));
    // Cada paso quita todas las apariciones, distinguiendo mayúsculas.
    struct Paso {
        const char* primero;
        const char* segundo;  // nullptr: el paso quita una sola cosa
    };
    // The order sets what is lost first: the word CPU, the @ and the trademark signs go before any
    // letter of the name is touched.
    static constexpr Paso kPasos[] = {
        {"CPU", "@"}, {"(TM)", nullptr}, {"(R)", nullptr}, {"A", "a"}, {"B", "b"}, {"F", "f"}, {"J", "i"},
        {"P", "p"},   {"Q", "q"},        {"S", "s"},       {"V", "v"}, {"W", "w"}, {"X", "x"}, {"Y", "y"},
    };
    for (const Paso& paso : kPasos) {
        // The length is checked before each step, so it stops at the first that is enough. A text
        // of 60 with 8 spaces drops to 52; removing "CPU" and "@" leaves 48, and the next turn
        // returns it with its other letters intact.
        if (corto.size() <= kLargo) return corto;
        corto.remove(QString::fromLatin1(paso.primero), Qt::CaseSensitive);
        if (paso.segundo) corto.remove(QString::fromLatin1(paso.segundo), Qt::CaseSensitive);
    }
    // The loop does not check after its last step, so that is done here. What still exceeds the
    // limit is replaced whole, never cut in the middle.
    return corto.size() <= kLargo ? corto : kSinDatos;
}

IndicadorSupervision CargarDatoTecnico(BaseDatos& bd, const QString& tipo, const QString& codigo)
{
    Consulta c(bd,
               "SELECT a.AdmVSi AS Ver, a.AdmCpu AS Cpu, a.AdmRam AS Ram, a.AdmWin AS Win "
               "FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1");
    if (!c.Siguiente()) return {codigo, kTecnico, kSinDatos};
    // The version carries the fixed screen size behind it and does not go through
    // AcortarDatoTecnico, unlike the other three.
    if (tipo == QLatin1String("Ver")) return {codigo, kTecnico, c.Texto("Ver") + QStringLiteral(" - 800x600")};
    // The aliases of the query are the same as the type names, so one name serves to recognize the
    // type and to read its column.
    for (const char* campo : {"Cpu", "Ram", "Win"})
        if (tipo == QLatin1String(campo)) return {codigo, kTecnico, AcortarDatoTecnico(c.Texto(campo))};
    return {codigo, kTecnico, kSinDatos};
}

QString PorcentajeError(const QString& conteoFisico, const QString& saldoSistema)
{
    const QString cero = QStringLiteral("0");
    // The zeros are recognized as text and each case has its own result: both zero give "0.00",
    // only the count at zero gives "0", and only the system at zero gives "00". The first two also
    // keep a count of "0" away from the division below.
    if (conteoFisico == cero) return saldoSistema == cero ? QStringLiteral("0.00") : cero;
    if (saldoSistema == cero) return QStringLiteral("00");
    const double fisico = ValorTexto(conteoFisico);
    const double saldo = ValorTexto(saldoSistema);
    // The difference is measured over the physical count, not over the system balance. With 80
    // counted and 100 in the system it is 25 percent; with 100 counted and 80 in the system, -20.
    // The sign is negative when more was counted than recorded.
    return FormatoDecimal((saldo - fisico) / fisico * 100.0, 2);
}

// --- El guardado.

namespace {

// El representante del responsable: el que ya tiene su documento de identidad, o uno
// nuevo con sus datos; 0 sin persona o sin documento.
int RegistrarResponsable(BaseDatos& bd, int dsrId)
{
    DatosRepresentante datos;
    {
        Consulta d(bd,
                   "SELECT a.DsrNom AS DsrNom, a.DsrApe AS DsrApe, a.DsrApm AS DsrApm, a.DsrIde AS DsrIde, "
                   "a.DepCod AS DsrExp, a.DsrCel AS DsrCel, a.DsrCor AS DsrCor, a.PrfId AS DsrPro, a.CarId AS DsrCar "
                   "FROM TblDispensadores AS a JOIN TblUsuarios AS b ON b.DsrId = a.DsrId "
                   "WHERE b.DsrId = ? ORDER BY a.rowid LIMIT 1",
                   {dsrId});
        // The join with the users means that a person without a user also ends here with 0, and
        // the supervision is saved with that RepId.
        if (!d.Siguiente()) return 0;
        datos.nombres = d.Texto("DsrNom");
        datos.paterno = d.Texto("DsrApe");
        datos.materno = d.Texto("DsrApm");
        datos.documento = d.Texto("DsrIde");
        datos.expedido = d.Texto("DsrExp");
        datos.celular = d.Texto("DsrCel");
        datos.correo = d.Texto("DsrCor");
        datos.profesion = d.Entero("DsrPro");
        datos.cargo = d.Entero("DsrCar");
        datos.estado = 1;
    }
    if (ValorTexto(datos.documento) == 0) return 0;
    const QVariant existente =
        bd.Valor("SELECT a.RepId FROM TblRepresentantes AS a WHERE a.RepIde = ? ORDER BY a.rowid LIMIT 1",
                 {datos.documento});
    // A representative with the same document is reused as it is: the name, phone or position read
    // above do not update it.
    if (!existente.isNull()) return existente.toInt();
    return GuardarRepresentante(datos);
}

}  // namespace

int GuardarSupervision(BaseDatos& bd, const SupervisionPorGuardar& s)
{
    // Covers everything from the registration of the representative to the last lot, so that a
    // supervision is confirmed with all its rows together.
    Transaccion transaccion(bd);
    const int repId = RegistrarResponsable(bd, s.dsrId);
    // The next number after the highest one: 8 if the maximum is 7, and 1 when the table is empty,
    // thanks to ifnull. It is read inside the transaction that uses it.
    const int supId = bd.Valor("SELECT ifnull(max(a.SupId), 0) FROM TblSupervisiones AS a").toInt() + 1;
    // SupNro receives the number of the quarter and SupTri its name. The year is GestionActual at
    // the moment of saving, not one that comes with the data.
    bd.Ejecutar(
        "INSERT INTO TblSupervisiones (SupId, PunId, InsId, InsCod, SupNro, SupTri, SupGes, RepId) "
        "VALUES (?, 0, ?, ?, ?, ?, ?, ?)",
        {supId, NivelConsolidacion + 1, CodigoInstitucion, s.trimestre, s.nombreTrimestre, GestionActual, repId});
    {
        // One statement serves both questions and indicators, whose codes share the PtaCod column.
        // Of a physical count question only the code and the answer are stored; its text and the
        // system balance shown are not.
        Consulta respuesta(bd, "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES (?, ?, ?, ?)");
        for (const PreguntaSupervision& p : s.preguntas) {
            respuesta.Enlazar({supId, p.codigo, EnteroCelda(p.rtaId), p.rtaSup});
            respuesta.Ejecutar();
        }
        for (const IndicadorSupervision& i : s.indicadores) {
            respuesta.Enlazar({supId, i.codigo, EnteroCelda(i.rtaId), i.valor});
            respuesta.Ejecutar();
        }
    }
    {
        // The consumptions belong to the supply, so they are repeated in the row of each of its
        // lots. The amounts travel as text and are converted to integers here, except the cost,
        // which is bound as it came.
        Consulta lote(bd,
                      "INSERT INTO TblMonitorear (SupId, SumCod, LotNro, LotVto, LotCos, LotSdo, ConPro, ConMes) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        for (const LoteTrazador& l : s.lotes) {
            // Un lote sin vencimiento lleva la fecha vacía del sistema: la columna la exige.
            const QDate vence = FechaDeTexto(l.lotVto);
            lote.Enlazar({supId, l.sumCod, l.lotNro, vence.isValid() ? vence : FechaVacia(), l.lotCos,
                          EnteroCelda(l.lotSdo), EnteroCelda(l.conPro), EnteroCelda(l.conMes)});
            lote.Ejecutar();
        }
    }
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return supId;
}
