/*
 * Builds update files from a data folder: a CSV index names each file, its class and its folder,
 * and one CSV per class table supplies the rows. The text goes through a strict splitter, then
 * each value is converted to its field's type, and the resulting content is written as a database
 * under the class's schema. Any problem throws a std::runtime_error naming what failed, so nothing
 * is skipped silently. Conversion needs the schema, so reading a CSV alone leaves its values as
 * plain text.
 */
#include "reference/ArchivoActualizacion.h"

#include "database/ArchivosBaseDatos.h"
#include "database/Filas.h"
#include "reference/TiposActualizacion.h"
#include "shared/Fechas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Fallar(const QString& mensaje) { throw std::runtime_error(mensaje.toStdString()); }

// Parte el texto de un CSV en filas de campos, con comillas dobles y "" dentro de ellas.
std::vector<QStringList> PartirCsv(const QString& texto, const QString& ruta)
{
    std::vector<QStringList> filas;
    QStringList fila;
    QString campo;
    bool entreComillas = false;
    // Stays true after the closing quote until the field ends, which is how `"ab"c` and `"ab""`
    // followed by more text are told apart from a field that never had quotes.
    bool campoEntreComillas = false;
    int linea = 1;
    const auto cerrarCampo = [&] {
        fila << campo;
        campo.clear();
        campoEntreComillas = false;
    };
    const auto cerrarFila = [&] {
        // Closing a row also closes its last field, so a line `a,b,` gives three fields, the third
        // one empty.
        cerrarCampo();
        // Las líneas en blanco no son filas.
        if (!(fila.size() == 1 && fila.front().isEmpty())) filas.push_back(fila);
        fila.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (entreComillas) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes is one literal quote: `"a""b"` becomes a"b. The
                // extra step of i skips the second quote, which would otherwise close the field.
                if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    entreComillas = false;
                }
            } else {
                // A line break inside quotes belongs to the value, but it is still counted so that
                // later messages point at the real line of the text.
                if (c == QLatin1Char('\n')) ++linea;
                campo += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            // Quotes may only open a field: `ab"c"` is rejected, and so is a second quoted stretch
            // in the same field.
            if (!campo.isEmpty() || campoEntreComillas)
                Fallar(QStringLiteral("%1, línea %2: comilla en medio de un campo").arg(ruta).arg(linea));
            entreComillas = campoEntreComillas = true;
        } else if (c == QLatin1Char(',')) {
            cerrarCampo();
        } else if (c == QLatin1Char('\n')) {
            cerrarFila();
            ++linea;
        } else if (c != QLatin1Char('\r')) {
            // Carriage returns outside quotes are dropped before reaching here, so CRLF and LF
            // files split alike; inside quotes they are kept as part of the value.
            if (campoEntreComillas)
                Fallar(QStringLiteral("%1, línea %2: texto después de las comillas").arg(ruta).arg(linea));
            campo += c;
        }
    }
    if (entreComillas) Fallar(QStringLiteral("%1: comillas sin cerrar").arg(ruta));
    // The last row may lack its line break; after a final line break both are empty and no extra
    // row is made.
    if (!campo.isEmpty() || !fila.isEmpty()) cerrarFila();
    return filas;
}

// El texto de un CSV como valor del campo: un entero o una fecha vacíos son nulos.
QVariant ValorCsv(const QString& texto, const DefinicionCampo& campo, const QString& ruta, int fila)
{
    // Only integers and dates are trimmed and can become null. A text is kept exactly as written,
    // so an empty one is stored as an empty text and not as null.
    switch (campo.tipo) {
    case TipoCampo::Texto: return texto;
    case TipoCampo::Entero: {
        if (texto.trimmed().isEmpty()) return QVariant();
        bool entero = false;
        const qint64 numero = texto.trimmed().toLongLong(&entero);
        if (!entero)
            Fallar(QStringLiteral("%1, fila %2: %3 no es un número entero: %4")
                       .arg(ruta)
                       .arg(fila)
                       .arg(QLatin1String(campo.campo), texto));
        return numero;
    }
    case TipoCampo::FechaHora: {
        if (texto.trimmed().isEmpty()) return QVariant();
        const QDate fecha = FechaDeIso(texto.trimmed());
        if (!fecha.isValid())
            Fallar(QStringLiteral("%1, fila %2: %3 no es una fecha yyyy-mm-dd: %4")
                       .arg(ruta)
                       .arg(fila)
                       .arg(QLatin1String(campo.campo), texto));
        return fecha;
    }
    }
    return texto;
}

// El código de un archivo de prestaciones de un programa es el programa (el examen lo compara
// con el elegido): el de sus prestaciones, todas de uno.
int ProgramaPrestaciones(const TablaArchivo& prestaciones, const QString& carpeta)
{
    // A missing column gives -1, which leaves the set empty; the size check below then rejects it
    // together with a table without rows and one that mixes programs.
    const qsizetype columna = prestaciones.campos.indexOf(QLatin1String("PrgId"));
    QSet<qint64> programas;
    for (const QVariantList& fila : prestaciones.filas)
        if (columna >= 0) programas.insert(fila[columna].toLongLong());
    if (programas.size() != 1)
        Fallar(QStringLiteral("%1: las prestaciones de un programa deben ser todas de un programa").arg(carpeta));
    return int(*programas.begin());
}

QString LeerTexto(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) Fallar(QStringLiteral("No se pudo leer %1").arg(ruta));
    return QString::fromUtf8(archivo.readAll());
}

}  // namespace

void EscribirArchivoActualizacion(const QString& ruta, const ContenidoActualizacion& contenido)
{
    const Esquema& esquema = EsquemaActualizacion(contenido.tipo);
    const TipoActualizacion* tipo = BuscarTipoActualizacion(contenido.tipo);
    // A code of 0 or more wins over that of the class; with -1 the class decides, and a class that
    // is not found gives 0.
    const int codigo = contenido.codigo >= 0 ? contenido.codigo : (tipo ? tipo->codigoArchivo : 0);
    // The table names are checked before the file is created, so a wrong name fails without
    // touching the disk.
    for (const auto& [tabla, datos] : contenido.tablas)
        if (!esquema.TieneTabla(tabla))
            Fallar(QStringLiteral("La tabla %1 no es de la clase %2").arg(tabla, contenido.tipo));
    CrearArchivoCompleto(ruta, esquema, [&](BaseDatos& bd) {
        if (!contenido.sinEncabezado)
            InsertarFila(bd, "TblActualizacion",
                         {{"ActCod", codigo}, {"ActNom", contenido.nombre}, {"ActFch", contenido.fecha}}, esquema);
        for (const auto& [tabla, datos] : contenido.tablas) {
            const std::string nombreTabla = tabla.toStdString();
            std::vector<std::string> campos;
            for (const QString& campo : datos.campos) campos.push_back(campo.toStdString());
            for (const QVariantList& fila : datos.filas) {
                // Values are paired with fields by position, so a short row would read past its
                // end and a long one would lose values.
                if (fila.size() != qsizetype(campos.size()))
                    Fallar(QStringLiteral("Una fila de %1 no tiene %2 valores").arg(tabla).arg(campos.size()));
                ValoresFila valores;
                for (size_t i = 0; i < campos.size(); ++i) valores.emplace_back(campos[i], fila[qsizetype(i)]);
                InsertarFila(bd, nombreTabla, valores, esquema);
            }
        }
    });
}

TablaArchivo LeerCsv(const QString& ruta)
{
    std::vector<QStringList> filas = PartirCsv(LeerTexto(ruta), ruta);
    if (filas.empty()) Fallar(QStringLiteral("%1 no tiene la fila de los campos").arg(ruta));
    TablaArchivo tabla;
    tabla.campos = filas.front();
    for (QString& campo : tabla.campos) campo = campo.trimmed();
    // Row 0 holds the field names. Messages count from 1 including that row, and blank lines are
    // not counted, so a row number can be lower than the line number in the file.
    for (size_t i = 1; i < filas.size(); ++i) {
        if (filas[i].size() != tabla.campos.size())
            Fallar(QStringLiteral("%1, fila %2: tiene %3 campos y se esperaban %4")
                       .arg(ruta)
                       .arg(i + 1)
                       .arg(filas[i].size())
                       .arg(tabla.campos.size()));
        QVariantList valores;
        for (const QString& valor : filas[i]) valores << valor;
        tabla.filas.push_back(valores);
    }
    return tabla;
}

QStringList EscribirActualizacionesMuestra(const QString& carpetaDatos, const QString& carpetaDestino)
{
    const QDir datos(carpetaDatos);
    const TablaArchivo lista = LeerCsv(datos.filePath(QStringLiteral("actualizaciones.csv")));
    // Columns are found by name, so their order in the index is free and extra ones are ignored.
    const auto columna = [&](const char* nombre) {
        const qsizetype indice = lista.campos.indexOf(QLatin1String(nombre));
        if (indice < 0) Fallar(QStringLiteral("actualizaciones.csv no tiene la columna %1").arg(QLatin1String(nombre)));
        return indice;
    };
    const qsizetype cArchivo = columna("Archivo"), cTipo = columna("Tipo"), cNombre = columna("Nombre"),
                    cFecha = columna("Fecha"), cCarpeta = columna("Carpeta");
    if (!QDir().mkpath(carpetaDestino)) Fallar(QStringLiteral("No se pudo crear %1").arg(carpetaDestino));

    QStringList escritos;
    for (const QVariantList& fila : lista.filas) {
        ContenidoActualizacion contenido;
        contenido.tipo = fila[cTipo].toString().trimmed();
        contenido.nombre = fila[cNombre].toString();
        contenido.fecha = FechaDeIso(fila[cFecha].toString().trimmed());
        const TipoActualizacion* tipo = BuscarTipoActualizacion(contenido.tipo);
        if (!tipo) Fallar(QStringLiteral("Clase de actualización desconocida: %1").arg(contenido.tipo));
        if (!contenido.fecha.isValid())
            Fallar(QStringLiteral("Fecha no válida para %1").arg(fila[cArchivo].toString()));
        const Esquema& esquema = EsquemaActualizacion(contenido.tipo);
        const QDir carpeta(datos.filePath(fila[cCarpeta].toString().trimmed()));
        // Every table of the class needs its CSV, even if it holds only the field names, because a
        // file that cannot be opened stops the whole run. The header table is skipped: its row
        // comes from the index.
        for (const char* tabla : esquema.Tablas()) {
            const QString nombreTabla = QString::fromLatin1(tabla);
            if (nombreTabla == QLatin1String("TblActualizacion")) continue;
            const QString ruta = carpeta.filePath(nombreTabla + QStringLiteral(".csv"));
            TablaArchivo csv = LeerCsv(ruta);
            std::vector<const DefinicionCampo*> campos;
            for (const QString& campo : csv.campos) {
                const DefinicionCampo* definicion = esquema.Campo(nombreTabla, campo);
                if (!definicion) Fallar(QStringLiteral("%1: el campo %2 no es de %3").arg(ruta, campo, nombreTabla));
                campos.push_back(definicion);
            }
            // Converts in place, once all the field names are known to be valid. The first data
            // row is f = 0 and is reported as row 2, since the names are row 1.
            for (size_t f = 0; f < csv.filas.size(); ++f)
                for (size_t i = 0; i < campos.size(); ++i)
                    csv.filas[f][qsizetype(i)] =
                        ValorCsv(csv.filas[f][qsizetype(i)].toString(), *campos[i], ruta, int(f) + 2);
            contenido.tablas.emplace(nombreTabla, std::move(csv));
        }
        // Must come after the tables are loaded and converted, as the code is taken from the PrgId
        // values of the rows.
        if (tipo->programa)
            contenido.codigo =
                ProgramaPrestaciones(contenido.tablas.at(QStringLiteral("TblPrestaciones")), carpeta.path());
        const QString destino = QDir(carpetaDestino).filePath(fila[cArchivo].toString().trimmed());
        // Las muestras se rehacen cuando cambian sus datos: la anterior se quita recién
        // cuando la nueva se pudo armar.
        const QString nueva = destino + QStringLiteral(".armando");
        // Clears what an interrupted run may have left, because the writer does not replace an
        // existing file.
        QFile::remove(nueva);
        EscribirArchivoActualizacion(nueva, contenido);
        // QFile::rename does not overwrite, so the destination has to be free first.
        QFile::remove(destino);
        if (!QFile::rename(nueva, destino)) Fallar(QStringLiteral("No se pudo escribir %1").arg(destino));
        escritos << destino;
    }
    return escritos;
}
