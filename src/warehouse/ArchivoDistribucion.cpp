/*
 * Carries a distribution between institutions as a small database file with one header row and its
 * lines. On the way out, LeerDatosDistribucion gathers the data of an output, and
 * ExportarArchivoDistribucion asks for the destination and has EscribirArchivoDistribucion write a
 * temporary file that takes the final name at the end. On the way in, LeerArchivoDistribucion
 * checks a private copy value by value, and AtarLineasDistribucion then matches its lines with the
 * local selection. DatosDistribucion is the form shared by both directions, so a change in what is
 * written must be matched in what is read.
 */
#include "warehouse/ArchivoDistribucion.h"

#include "database/ArchivosBaseDatos.h"
#include "database/Respaldos.h"
#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Modificaciones.h"
#include "shared/Moneda.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/Temporales.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/Distribuciones.h"

#include <QFileInfo>

namespace {

// --- Escritura ---------------------------------------------------------------------------------

// La fuente, el programa y la fecha salen de la primera fila del libro de la distribución
// (todas llevan los mismos); el punto da el código de destino y su clase.
constexpr const char* kCabeceraSalida =
    "SELECT c.FinId AS Fin, c.PrgId AS Prg, b.PunCod AS Cod, b.PunCla AS Cla, d.FinSgs AS Fsg, e.PrgSgs AS Psg, "
    "c.MovFch AS Fch, a.ObsId AS Obs "
    "FROM TblSalidas AS a, TblPuntos AS b, TblMovimiento AS c, TblFinanciamiento AS d, TblProgramas AS e "
    "WHERE a.PunId = b.PunId AND a.SalId = c.SalId AND c.FinId = d.FinId AND c.PrgId = e.PrgId AND a.SalId = ? "
    "ORDER BY c.MovId LIMIT 1";

// The placeholders are filled by position: the list given in EscribirArchivoDistribucion must keep
// this column order.
constexpr const char* kInsertarCabecera =
    "INSERT INTO TblDistribucion (DisDoc, FinId, PrgId, DisFch, DisCod, DisObs) VALUES (?, ?, ?, ?, ?, ?)";
// Eleven columns and eleven values, bound by position for each line; LeerCopia reads them back in
// this same order.
constexpr const char* kInsertarLinea =
    "INSERT INTO TblEntrada (EntCod, EntLot, EntGen, EntNac, EntVto, EntCan, EntCos, SelTip, SelNom, SelFof, SelCon) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Las líneas se escriben y se avisan por tramos: el progreso se mueve sin frenar la escritura.
constexpr int kTramo = 100;

// Only an exact 1 gives "SI". A null, or anything EnteroExacto cannot read, counts as 0 and gives
// "NO".
QString SiNo(const QVariant& marca) { return EnteroExacto(marca).value_or(0) == 1 ? "SI" : "NO"; }

// Names the file without its folder. The last sentence of the message holds because the callers
// use it before the temporary file takes the final name.
void AvisarFallo(const QString& destino, const QString& motivo)
{
    MostrarError(QStringLiteral("No se pudo exportar el archivo de distribución.\n(%1).\n%2\nNo se escribió ningún "
                                "archivo.")
                     .arg(QFileInfo(destino).fileName(), motivo));
}

// --- Lectura -------------------------------------------------------------------------------------

// Un valor del archivo que no se deja leer como lo que es.
struct ValorIlegible {};

// Una cantidad tiene a lo sumo los siete dígitos del campo de la entrada.
constexpr qint64 kCantidadMaxima = 9999999;

// LeerCopia reads both queries by column number, so reordering the columns changes what each field
// receives. Ordering by rowid returns the lines in the order they were inserted.
constexpr const char* kLeerCabecera =
    "SELECT a.DisDoc AS Doc, a.FinId AS Fin, a.PrgId AS Prg, a.DisFch AS Fch, a.DisCod AS Cod, a.DisObs AS Obs "
    "FROM TblDistribucion AS a ORDER BY a.rowid LIMIT 1";
constexpr const char* kLeerLineas =
    "SELECT a.EntCod, a.EntLot, a.EntGen, a.EntNac, a.EntVto, a.EntCan, a.EntCos, a.SelTip, a.SelNom, a.SelFof, "
    "a.SelCon FROM TblEntrada AS a ORDER BY a.rowid";

// The other readers start here, so a null or a blob in any field they read stops the whole load by
// exception instead of passing as 0 or as an empty text.
QVariant Presente(const Consulta& consulta, int columna)
{
    const QVariant valor = consulta.Valor(columna);
    if (valor.isNull() || !valor.isValid() || valor.typeId() == QMetaType::QByteArray) throw ValorIlegible{};
    return valor;
}

// The value has to be readable as an exact int; there is no default, because a 0 put in its place
// would look like real data.
int Entero(const Consulta& consulta, int columna)
{
    const std::optional<int> numero = EnteroExacto(Presente(consulta, columna));
    if (!numero) throw ValorIlegible{};
    return *numero;
}

// Un texto no más largo que su campo en el archivo.
QString Texto(const Consulta& consulta, int columna, const char* tabla, const char* campo)
{
    // The length is counted in QString characters against the schema the writer uses. A field with
    // no definition, or with length 0, has no limit. A number stored in a text field is accepted
    // as its text.
    const QString texto = Presente(consulta, columna).toString();
    const DefinicionCampo* definicion = EsquemaDistribucion().Campo(tabla, campo);
    if (definicion && definicion->longitud > 0 && texto.size() > definicion->longitud) throw ValorIlegible{};
    return texto;
}

QDate Fecha(const Consulta& consulta, int columna)
{
    const QVariant valor = Presente(consulta, columna);
    // The date has to be stored as text: a number is refused before any conversion is tried.
    // Spaces around it are tolerated.
    if (valor.typeId() != QMetaType::QString) throw ValorIlegible{};
    const QDate fecha = FechaDeIso(valor.toString().trimmed());
    if (!fecha.isValid()) throw ValorIlegible{};
    return fecha;
}

// La copia abre con la clave, está sana, sólo tiene tablas simples y las dos tablas con
// todos sus campos.
bool CopiaSana(BaseDatos& bd)
{
    // The checks go from the file to its contents: first SQLite's own check, then the kinds of
    // object, then the columns, so LeerCopia queries the tables only when the fields it names
    // exist.
    if (bd.Valor("PRAGMA quick_check").toString() != QLatin1String("ok")) return false;
    // Besides tables and indexes, SQLite's schema holds views and triggers; a single one of them
    // rejects the file.
    if (bd.Valor("SELECT count(*) FROM sqlite_master WHERE type NOT IN ('table', 'index')").toInt() != 0) return false;
    ColumnasLeidas columnas(bd);
    for (const DefinicionCampo& campo : EsquemaDistribucion().Definiciones())
        if (!columnas.Tiene(QString::fromLatin1(campo.tabla), QString::fromLatin1(campo.campo))) return false;
    return true;
}

// Each value except Ninguno chooses a message in LeerArchivoDistribucion. NoValido covers a file
// that cannot be copied, opened or read as expected; Danado, a missing header or a document number
// that is not positive; OtroDestino, a header meant for another code.
enum class Rechazo { Ninguno, NoValido, Danado, OtroDestino };

// Fills datos as it reads, so a rejection or an exception can leave it half filled; the caller
// empties it in those cases. Unreadable values leave as ValorIlegible, not as a Rechazo.
Rechazo LeerCopia(BaseDatos& bd, const QString& codigoInstitucion, DatosDistribucion& datos)
{
    if (!CopiaSana(bd)) return Rechazo::NoValido;
    CabeceraDistribucion& cabecera = datos.cabecera;
    {
        // The braces end the header query before the lines are read. Only the first row counts.
        Consulta consulta(bd, kLeerCabecera);
        if (!consulta.Siguiente()) return Rechazo::Danado;
        cabecera.documento = Entero(consulta, 0);
        cabecera.fuente = Entero(consulta, 1);
        cabecera.programa = Entero(consulta, 2);
        cabecera.fecha = Fecha(consulta, 3);
        cabecera.codigo = Texto(consulta, 4, "TblDistribucion", "DisCod");
        const QString observacion = Texto(consulta, 5, "TblDistribucion", "DisObs");
        // The writer stores "0" for an empty observation, and here it turns back into empty. An
        // observation that is literally "0" therefore also comes back empty.
        cabecera.observacion = observacion == QLatin1String("0") ? QString() : observacion;
    }
    // The document number is checked before the destination, so a header with document 0 is
    // reported as damaged even when its code belongs to another institution.
    if (cabecera.documento <= 0) return Rechazo::Danado;
    // Letra por letra: un código que sólo difiere en mayúsculas es de otra institución.
    if (cabecera.codigo != codigoInstitucion) return Rechazo::OtroDestino;
    Consulta consulta(bd, kLeerLineas);
    while (consulta.Siguiente()) {
        LineaDistribucion linea;
        linea.codigo = Texto(consulta, 0, "TblEntrada", "EntCod");
        linea.lote = Texto(consulta, 1, "TblEntrada", "EntLot");
        linea.generico = Texto(consulta, 2, "TblEntrada", "EntGen");
        linea.nacional = Texto(consulta, 3, "TblEntrada", "EntNac");
        linea.vencimiento = Fecha(consulta, 4);
        linea.cantidad = Entero(consulta, 5);
        // Both ends are accepted: 0 and 9999999 pass, -1 and 10000000 reject the whole file, not
        // just the line.
        if (linea.cantidad < 0 || linea.cantidad > kCantidadMaxima) throw ValorIlegible{};
        linea.costo = Texto(consulta, 6, "TblEntrada", "EntCos");
        // Un costo es un número: lo mal escrito (un cero adelante, muchos decimales) lo dice el
        // editor al guardar; lo que ni siquiera es un número es un archivo dañado.
        const std::optional<double> costo = NumeroEstricto(linea.costo);
        // Zero is a valid cost and a negative one is not. The number serves only for this check;
        // the line keeps the text as it came, so no decimals are lost.
        if (!costo || *costo < 0) throw ValorIlegible{};
        linea.clase = Entero(consulta, 7);
        linea.nombre = Texto(consulta, 8, "TblEntrada", "SelNom");
        linea.forma = Texto(consulta, 9, "TblEntrada", "SelFof");
        linea.concentracion = Texto(consulta, 10, "TblEntrada", "SelCon");
        datos.lineas.push_back(std::move(linea));
    }
    return Rechazo::Ninguno;
}

// --- Atado ---------------------------------------------------------------------------------------

constexpr const char* kPorCodigo =
    "SELECT a.SelId AS Id, a.SelCod AS Cod, ifnull(a.SelNom, '') || ', ' || ifnull(a.SelFof, '') || ', ' || "
    "ifnull(a.SelCon, '') AS Sel, a.SelCos AS Cos FROM TblSeleccion AS a WHERE a.SelCod = ? ORDER BY a.rowid LIMIT 1";
// The three texts have to be equal, so a row with a null in any of them is not found this way.
// With duplicates the lowest rowid wins. In the joined description, ifnull keeps one null part
// from turning the whole text into null.
constexpr const char* kPorNombre =
    "SELECT a.SelId AS Id, a.SelCod AS Cod, ifnull(a.SelNom, '') || ', ' || ifnull(a.SelFof, '') || ', ' || "
    "ifnull(a.SelCon, '') AS Sel, a.SelCos AS Cos FROM TblSeleccion AS a "
    "WHERE a.SelNom = ? AND a.SelFof = ? AND a.SelCon = ? ORDER BY a.rowid LIMIT 1";

}  // namespace

// --- Escritura ---------------------------------------------------------------------------------------

DatosDistribucion LeerDatosDistribucion(int salida)
{
    BaseDatos& bd = ConexionActual();
    DatosDistribucion datos;
    CabeceraDistribucion& cabecera = datos.cabecera;
    // The document number of the file is the number of the output itself; the receiving side uses
    // it later to recognise the entry.
    cabecera.documento = salida;
    // Stays 0 when the output has no header row. In that case the other header fields keep their
    // defaults and the lines are still read.
    int observacion = 0;
    {
        Consulta consulta(bd, kCabeceraSalida, {salida});
        if (consulta.Siguiente()) {
            cabecera.fuente = consulta.Entero("Fin");
            cabecera.programa = consulta.Entero("Prg");
            cabecera.codigo = consulta.Texto("Cod");
            cabecera.fecha = FechaDeIso(consulta.Texto("Fch"));
            observacion = consulta.Entero("Obs");
            datos.clasePunto = consulta.Texto("Cla");
            datos.siglaFuente = consulta.Texto("Fsg");
            // Only source 2 adds its program: with initials "X" for the source and "Y" for the
            // program the result is "X-Y"; for other sources it stays "X".
            if (cabecera.fuente == 2) datos.siglaFuente += QLatin1Char('-') + consulta.Texto("Psg");
        }
    }
    cabecera.observacion = TextoObservacion(observacion);
    // Todas las líneas, en el orden de la ventana, con el costo como se guardó.
    const SentenciaLista lineas = SentenciaLineasArchivoDistribucion(salida);
    Consulta consulta(bd, lineas.sql.toStdString(), lineas.valores);
    while (consulta.Siguiente()) {
        // The numbers are column positions in the statement built by
        // SentenciaLineasArchivoDistribucion and do not follow the order of the fields; column 8
        // is not used. Any change to that statement has to be carried over here. Name, form and
        // concentration are trimmed, since the receiver may look the item up by those exact texts.
        datos.lineas.push_back({.codigo = consulta.Texto(0),
                                .lote = consulta.Texto(4),
                                .generico = SiNo(consulta.Valor(9)),
                                .nacional = SiNo(consulta.Valor(10)),
                                .vencimiento = FechaDeIso(consulta.Texto(5)),
                                .cantidad = consulta.Largo(6),
                                .costo = consulta.Texto(7),
                                .clase = consulta.Entero(11),
                                .nombre = consulta.Texto(1).trimmed(),
                                .forma = consulta.Texto(2).trimmed(),
                                .concentracion = consulta.Texto(3).trimmed()});
    }
    return datos;
}

QString NombreArchivoDistribucion(const DatosDistribucion& datos, int nivel)
{
    // Document 125 gives "DIS-125_" followed by today's date, with hyphens in place of the
    // slashes, which cannot be part of a file name.
    QString nombre = QStringLiteral("DIS-") + QString::number(datos.cabecera.documento) + QLatin1Char('_') +
                     FechaTexto(Hoy()).replace(QLatin1Char('/'), QLatin1Char('-'));
    // Outside levels 1 to 6 the name ends with the date.
    if (nivel >= 1 && nivel <= 6) {
        // Copies, because remove changes the string in place and datos must stay as it is.
        // Initials "A. B.", class "C.S." and code "1001" add "_AB_CS-1001"; spaces are removed
        // only from the initials.
        QString sigla = datos.siglaFuente;
        QString clase = datos.clasePunto;
        nombre += QLatin1Char('_') + sigla.remove(QLatin1Char('.')).remove(QLatin1Char(' ')) + QLatin1Char('_') +
                  clase.remove(QLatin1Char('.')) + QLatin1Char('-') + datos.cabecera.codigo;
    }
    return LimpiarNombreArchivo(nombre);
}

bool EscribirArchivoDistribucion(const QString& destino, const DatosDistribucion& datos,
                                 const std::function<void()>& avanzar)
{
    const QString final = QFileInfo(destino).absoluteFilePath();
    // The progress callback is optional; an empty std::function would throw if it were called.
    const auto paso = [&] {
        if (avanzar) avanzar();
    };
    // El archivo anterior queda intacto hasta que el nuevo, completo y comprobado, toma su nombre.
    ArchivoTemporal temporal(RutaTemporal(final));
    // The database and its transaction live only inside this block, so both are gone before the
    // file is checked and renamed. An error at any point in it leaves the destination untouched.
    try {
        auto bd = CrearArchivoBaseDatos(temporal.Ruta(), EsquemaDistribucion());
        Transaccion transaccion(*bd);
        const CabeceraDistribucion& c = datos.cabecera;
        // An empty observation goes out as "0", because the reader turns "0" back into empty.
        bd->Ejecutar(kInsertarCabecera, {c.documento, c.fuente, c.programa, FechaIso(c.fecha), c.codigo,
                                         c.observacion.isEmpty() ? QStringLiteral("0") : c.observacion});
        paso();
        // Prepared once and bound again for each line, which spares parsing the same statement for
        // every row.
        Consulta insertar(*bd, kInsertarLinea);
        int escritas = 0;
        for (const LineaDistribucion& l : datos.lineas) {
            insertar.Enlazar({l.codigo, l.lote, l.generico, l.nacional, FechaIso(l.vencimiento), l.cantidad, l.costo,
                              l.clase, l.nombre, l.forma, l.concentracion});
            insertar.Ejecutar();
            if (++escritas % kTramo == 0) paso();
        }
        // The header and all the lines are confirmed together, so the file does not end up with
        // only part of them.
        transaccion.Confirmar();
    } catch (const ErrorBaseDatos& error) {
        // A locked database gets the general message for that case; other errors show their own
        // text.
        AvisarFallo(final, error.EsBloqueo() ? MensajeBaseOcupada() : error.Mensaje());
        return false;
    }
    paso();
    // The order matters: the file is checked first, then taken to disk, and only then may it
    // replace the earlier one. The condition stops at the first failure, and either of them ends
    // in the same message.
    if (!ComprobarArchivoBaseDatos(temporal.Ruta(),
                                   {QStringLiteral("TblDistribucion"), QStringLiteral("TblEntrada")}) ||
        !LlevarArchivoADisco(temporal.Ruta())) {
        AvisarFallo(final, QStringLiteral("El archivo escrito no se pudo comprobar."));
        return false;
    }
    if (!PonerEnLugar(temporal.Ruta(), final)) return false;
    // Only after the rename succeeded: the file now belongs to the destination, and the temporary
    // object must no longer answer for it. The earlier returns leave it in charge.
    temporal.Soltar();
    paso();
    return true;
}

ResultadoArchivoDistribucion ExportarArchivoDistribucion(const DatosDistribucion& datos,
                                                         const std::function<void()>& alEmpezar)
{
    QString destino = Servicios::Archivos().ElegirArchivoGuardar(QString::fromUtf8(kTituloExportarDistribucion),
                                                                 QString::fromUtf8(kFiltroExportarDistribucion),
                                                                 NombreArchivoDistribucion(datos, NivelConsolidacion));
    // An empty path means the user closed the dialog. It is tested before absoluteFilePath, which
    // works on a real name.
    if (destino.isEmpty()) return ResultadoArchivoDistribucion::Cancelado;
    destino = QFileInfo(destino).absoluteFilePath();
    // Comes before the question about replacing, so the user is not asked to confirm something
    // that will be refused anyway.
    if (EsBasePropia(destino)) {
        MostrarAdvertencia(
            QStringLiteral("El archivo de distribución no puede reemplazar una base de datos del Sistema "
                           "QUMA.\n(%1).\nElija otro nombre o carpeta.")
                .arg(QFileInfo(destino).fileName()));
        return ResultadoArchivoDistribucion::Fallido;
    }
    // The question appears only when the file exists. A "no" gives NoReemplazado, which lets the
    // caller tell it from closing the dialog.
    if (QFileInfo::exists(destino) &&
        !Preguntar(QStringLiteral("Exite un archivo de distribución con el mismo nombre.\n( ") +
                       QFileInfo(destino).fileName() + QStringLiteral(" )\n¿Desea remplazar el archivo existente?"),
                   QStringLiteral("Exc")))
        return ResultadoArchivoDistribucion::NoReemplazado;

    // Runs once the destination is settled, so a cancelled or refused export does not trigger it.
    if (alEmpezar) alEmpezar();
    // Un paso por la cabecera, uno por cada tramo de líneas, la comprobación y el cambio de nombre.
    ProgresoEnCurso progreso(QStringLiteral("Exportando..."), 3 + int(datos.lineas.size()) / kTramo);
    // The total above has to match the steps the writer gives: for 250 lines, 3 + 2 = 5, that is,
    // the header, two blocks, the check and the rename. Adding a step in the writer means changing
    // that sum.
    const bool escrito = EscribirArchivoDistribucion(destino, datos, [&] { progreso.Avanzar(); });
    progreso.Cerrar();
    return escrito ? ResultadoArchivoDistribucion::Exportado : ResultadoArchivoDistribucion::Fallido;
}

// --- Lectura -------------------------------------------------------------------------------------------

bool LeerArchivoDistribucion(const QString& ruta, const QString& codigoInstitucion, DatosDistribucion& datos)
{
    // Emptied at the start and again on rejection, so the caller gets either a complete
    // distribution or an empty one.
    datos = {};
    const QString nombre = QStringLiteral("\n(") + QFileInfo(ruta).fileName() + QStringLiteral(").");
    // Starts as rejected: if the copy cannot be made, nothing below changes it and the user gets
    // the message for an invalid file.
    Rechazo rechazo = Rechazo::NoValido;
    // El archivo elegido no se vuelve a leer: todo sale de una copia privada.
    const ArchivoTemporal temporal(RutaCopiaPrivada(QStringLiteral("DistribucionPrivada")));
    const QString& copia = temporal.Ruta();
    if (CopiarArchivoAjeno(ruta, copia)) {
        try {
            // Opened read-only with the key of the configuration. A file that does not open with
            // it raises ErrorBaseDatos and ends as NoValido.
            auto bd = BaseDatos::Abrir(copia, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
            rechazo = LeerCopia(*bd, codigoInstitucion, datos);
        } catch (const ErrorBaseDatos&) {
            rechazo = Rechazo::NoValido;
        } catch (const ValorIlegible&) {
            // One unreadable value rejects the whole file; lines already read are not offered as a
            // partial load.
            rechazo = Rechazo::NoValido;
        }
    }
    switch (rechazo) {
    case Rechazo::Ninguno: return true;
    case Rechazo::NoValido: MostrarError(QStringLiteral("El archivo no es valido o esta dañado.") + nombre); break;
    case Rechazo::Danado: MostrarError(QStringLiteral("El archivo de distribución esta dañado.") + nombre); break;
    case Rechazo::OtroDestino:
        MostrarAdvertencia(QStringLiteral("El archivo de distribución no esta destinado a esta institución de salud.") +
                           nombre);
        break;
    }
    datos = {};
    return false;
}

LineasAtadas AtarLineasDistribucion(BaseDatos& bd, const std::vector<LineaDistribucion>& lineas)
{
    LineasAtadas atadas;
    atadas.filas.reserve(lineas.size());
    // Both queries are prepared once, outside the loop, and bound again for each line.
    Consulta porCodigo(bd, kPorCodigo);
    Consulta porNombre(bd, kPorNombre);
    for (const LineaDistribucion& linea : lineas) {
        // Points at the query that stands on the row found. Its columns have to be read before the
        // next line binds that query again.
        Consulta* hallado = nullptr;
        // Classes 1 to 3 are looked up by code, 4 to 6 by name, form and concentration. A line of
        // any other class is not looked up and ends among those without a match.
        if (linea.clase >= 1 && linea.clase <= 3) {
            porCodigo.Enlazar({linea.codigo});
            if (porCodigo.Siguiente()) hallado = &porCodigo;
        } else if (linea.clase >= 4 && linea.clase <= 6) {
            porNombre.Enlazar({linea.nombre, linea.forma, linea.concentracion});
            if (porNombre.Siguiente()) hallado = &porNombre;
        }
        // A line with no match does not stop the load: its description is kept for
        // AvisoSinSuministro and the loop goes on.
        if (!hallado) {
            atadas.sinSuministro << linea.codigo + QStringLiteral(" - ") + linea.nombre + QStringLiteral(", ") +
                                        linea.forma + QStringLiteral(", ") + linea.concentracion;
            continue;
        }
        // Las clases 1 a 3 conservan el código del archivo; las 4 a 6 toman el local.
        const QString codigo = linea.clase <= 3 ? linea.codigo : hallado->Texto("Cod");
        // El valorado con todos sus decimales: 0.045 no se compara ni valora como 0.05.
        const QString valorado = CostoExacto(ValorTexto(hallado->Texto("Cos")));
        // The comparison is numeric, not by text. With 1.50 in the selection and 1.80 in the file
        // the row gets "1" and 1.80; with 1.20 in the file it gets "0" and keeps 1.50. Equal costs
        // count as no rise.
        const bool sube = ValorTexto(valorado) < ValorTexto(linea.costo);
        const QString cantidad = QString::number(linea.cantidad);
        // The row is filled by position, so whoever reads it depends on this order. The cost goes
        // twice, once formatted for display and once as the file wrote it, so that later work does
        // not start from a rounded text.
        atadas.filas.push_back({QString::number(hallado->Largo("Id")), codigo, hallado->Texto("Sel"), linea.lote,
                                linea.generico, linea.nacional, FechaTexto(linea.vencimiento), cantidad,
                                TextoCosto(linea.costo), TextoImporte(linea.costo, cantidad),
                                sube ? QStringLiteral("1") : QStringLiteral("0"), sube ? linea.costo : valorado,
                                linea.costo, QString::number(linea.clase), linea.nombre, linea.forma,
                                linea.concentracion});
    }
    return atadas;
}

QString AvisoSinSuministro(const QStringList& sinSuministro)
{
    // An empty text means there is nothing to warn about.
    if (sinSuministro.isEmpty()) return {};
    // Un archivo con muchas líneas ajenas no llena la pantalla: se nombran las primeras.
    constexpr int kNombrados = 20;
    QString aviso = QStringLiteral("Los siguientes suministros del archivo no están en la selección y no se cargaron:");
    // With 23 unmatched lines it names the first 20 and closes with "... y 3 más."; with exactly
    // 20 there is no closing line.
    for (const QString& linea : sinSuministro.mid(0, kNombrados)) aviso += QLatin1Char('\n') + linea;
    if (sinSuministro.size() > kNombrados)
        aviso += QStringLiteral("\n... y %1 más.").arg(sinSuministro.size() - kNombrados);
    return aviso;
}

int EntradaDeDistribucion(BaseDatos& bd, const CabeceraDistribucion& cabecera)
{
    // Looks for an entry already made from this distribution: the same document, source and
    // program, since the number alone could repeat under another source. The document is compared
    // as text. Only ids above 0 are considered, so a positive result is a real entry; if there are
    // several, the lowest id is returned.
    return bd
        .Valor(
            "SELECT a.EntId FROM TblEntradas AS a, TblMovimiento AS b WHERE a.EntId = b.EntId AND a.EntId > 0 "
            "AND a.EntDoc = ? AND b.FinId = ? AND b.PrgId = ? ORDER BY a.EntId LIMIT 1",
            {QString::number(cabecera.documento), cabecera.fuente, cabecera.programa})
        .toInt();
}
