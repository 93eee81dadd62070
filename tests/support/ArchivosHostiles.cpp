/*
 * Derives damaged variants of one valid database file and helps a test judge what a reader does
 * with each. GenerarArchivosHostiles writes them through Generador and pairs each path with the
 * outcome expected. HuellaTablas reduces a database to one line per table, and JuezHostil compares
 * those lines with two taken beforehand: the untouched base and the base after the valid file.
 * Vigilante ends the process when a case hangs. Random choices come from one seeded generator, so
 * the same build and input repeat the same files.
 */
#include "support/ArchivosHostiles.h"

#include "shared/BackUp.h"
#include "shared/Configuracion.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

QByteArray Leer(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// Truncating matters when the folder is reused: a short mutant must not keep the tail of a longer
// one. If the file can't be opened it throws, so no case is registered without its file.
void Escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("no se pudo escribir");
    archivo.write(bytes);
}

// Quotes an SQL identifier, doubling inner quotes: a"b becomes "a""b".
QString Comillas(const QString& nombre) { return '"' + QString(nombre).replace('"', "\"\"") + '"'; }

// Una copia del válido cambiada con SQL (el archivo sigue con la clave y sano).
class Generador {
public:
    Generador(const QString& valido, const QString& carpeta, std::vector<CasoHostil>& casos)
        : valido_(valido),
          carpeta_(carpeta),
          casos_(casos)
    {}

    void Sql(const QString& nombre, EsperaHostil espera, const std::function<void(BaseDatos&)>& cambio)
    {
        const QString ruta = Ruta(nombre);
        // QFile::copy does not overwrite, so a leftover from an earlier run would stay in place of
        // the fresh copy.
        QFile::remove(ruta);
        QFile::copy(valido_, ruta);
        // The copy takes the permissions of the source; a read-only one would make the SQL change
        // fail.
        QFile(ruta).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            // The inner block closes the connection before the case is registered, so the reader
            // under test finds the file released.
            auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
            cambio(*bd);
        }
        casos_.push_back({nombre, ruta, espera});
    }

    void Bytes(const QString& nombre, EsperaHostil espera, const QByteArray& bytes)
    {
        const QString ruta = Ruta(nombre);
        Escribir(ruta, bytes);
        casos_.push_back({nombre, ruta, espera});
    }

    // Otro archivo armado por el motor a partir del válido, con otra clave ("" = sin cifrar).
    void Exportado(const QString& nombre, const QString& clave)
    {
        const QString ruta = Ruta(nombre);
        // ATTACH would open an existing file instead of starting a new one, and the export would
        // collide with its tables.
        QFile::remove(ruta);
        auto bd = BaseDatos::Abrir(valido_, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::CopiaAdjunta);
        bd->Ejecutar("ATTACH DATABASE ? AS otro KEY ?", {ruta, clave});
        bd->Valor("SELECT sqlcipher_export('otro')");
        bd->EjecutarGuion("DETACH DATABASE otro");
        casos_.push_back({nombre, ruta, EsperaHostil::Rechazo});
    }

    void Especial(const QString& nombre, const QString& ruta)
    {
        casos_.push_back({nombre, ruta, EsperaHostil::Rechazo});
    }

    QString Ruta(const QString& nombre) const { return QDir(carpeta_).filePath(nombre + ".hostil"); }

private:
    QString valido_;
    QString carpeta_;
    // Refers to the caller's vector, which must outlive the generator.
    std::vector<CasoHostil>& casos_;
};

// Quita un campo rehaciendo la tabla sin él.
void QuitarCampo(BaseDatos& bd, const QString& tabla, const QString& campo)
{
    QStringList restantes;
    {
        // The block ends the query before the table is dropped, since SQLite can refuse a DROP
        // while a statement is still reading.
        Consulta columnas(bd, "PRAGMA table_info(" + Comillas(tabla).toStdString() + ")");
        while (columnas.Siguiente())
            if (columnas.Texto("name").compare(campo, Qt::CaseInsensitive) != 0)
                restantes << Comillas(columnas.Texto("name"));
    }
    const std::string t = Comillas(tabla).toStdString();
    // SQLite has no tables without columns, so if the field was the only one a placeholder column
    // takes its place.
    if (restantes.isEmpty()) {
        bd.EjecutarGuion("DROP TABLE " + t + "; CREATE TABLE " + t + " (Otro INTEGER)");
        return;
    }
    const std::string lista = restantes.join(", ").toStdString();
    // CREATE TABLE AS copies names and values but not keys, defaults or other constraints, so the
    // rebuilt table loses those as well as the field.
    bd.EjecutarGuion("CREATE TABLE quma_hostil AS SELECT " + lista + " FROM " + t + "; DROP TABLE " + t +
                     "; ALTER TABLE quma_hostil RENAME TO " + t);
}

}  // namespace

bool CorridaHostilGrande() { return qgetenv("QUMA_HOSTILES") == "grande"; }

std::vector<CasoHostil> GenerarArchivosHostiles(const QString& valido, const QString& carpeta, const Esquema& esquema,
                                                const OpcionesHostiles& opciones)
{
    using enum EsperaHostil;
    std::vector<CasoHostil> casos;
    Generador g(valido, carpeta, casos);
    // Shuffles, cuts and flips draw from this generator in turn. A new draw in between changes the
    // later files for the same seed.
    std::mt19937 azar(opciones.semilla);
    const int factor = CorridaHostilGrande() ? 5 : 1;

    // Las tablas y campos que se tocan, en el orden del esquema o una muestra al azar.
    QStringList tablas = opciones.tablasLeidas;
    if (tablas.isEmpty())
        for (const char* tabla : esquema.Tablas()) tablas << QString::fromLatin1(tabla);
    // Addresses, not copies: the fixed pass below recognises a field already sampled by its
    // pointer, so the schema must keep the same objects alive.
    std::vector<const DefinicionCampo*> campos;
    for (const QString& tabla : tablas)
        for (const DefinicionCampo& campo : esquema.Campos(tabla)) campos.push_back(&campo);
    const int muestra = CorridaHostilGrande() ? 0 : opciones.muestra;
    // Tables and fields are shuffled separately, so a sampled field can belong to a table outside
    // the sample. With muestra at 5, at most five of each remain.
    if (muestra > 0) {
        std::shuffle(tablas.begin(), tablas.end(), azar);
        std::shuffle(campos.begin(), campos.end(), azar);
        if (tablas.size() > muestra) tablas = tablas.mid(0, muestra);
        if (int(campos.size()) > muestra) campos.resize(size_t(muestra));
    }

    for (const QString& tabla : tablas) {
        g.Sql("sin_" + tabla, Rechazo,
              [&](BaseDatos& bd) { bd.EjecutarGuion("DROP TABLE " + Comillas(tabla).toStdString()); });
        g.Sql("repetidas_" + tabla, Cualquiera, [&](BaseDatos& bd) {
            const std::string t = Comillas(tabla).toStdString();
            bd.EjecutarGuion("INSERT INTO " + t + " SELECT * FROM " + t);
        });
    }
    // Los mutantes de un campo, en un orden fijo: la muestra los arma todos; la pasada fija, uno.
    const auto mutantesCampo = [&](const DefinicionCampo& campo) {
        // Each mutant is a name and a function that writes the file only when called, so the fixed
        // pass can pick one without creating the others.
        std::vector<std::pair<QString, std::function<void()>>> mutantes;
        const QString tabla = QString::fromLatin1(campo.tabla);
        const QString nombre = tabla + '_' + QString::fromLatin1(campo.campo);
        const std::string t = Comillas(tabla).toStdString();
        const std::string c = campo.campo;
        const bool filtro = opciones.camposFiltro.contains(tabla + '.' + QString::fromLatin1(campo.campo));
        // A changed value must be rejected only if the reader checks values and the field is not a
        // filter; in a filter it may just leave the row out.
        const EsperaHostil valores = opciones.revisaValores && !filtro ? Rechazo : Cualquiera;
        const auto agregar = [&](const QString& prefijo, EsperaHostil espera, std::function<void(BaseDatos&)> cambio) {
            // The inner function runs after these parameters are gone, so it copies them; only the
            // generator is held by reference.
            mutantes.emplace_back(prefijo + nombre,
                                  [&g, prefijo, nombre, espera, cambio] { g.Sql(prefijo + nombre, espera, cambio); });
        };
        agregar("sincampo_", Rechazo, [tabla, &campo](BaseDatos& bd) { QuitarCampo(bd, tabla, campo.campo); });
        // Un campo obligatorio no puede quedar nulo en un archivo con el esquema.
        if (!campo.requerido)
            agregar("nulo_", Cualquiera,
                    [t, c](BaseDatos& bd) { bd.Ejecutar("UPDATE " + t + " SET " + c + " = NULL"); });
        // The explicit length is needed because the first byte is zero and would otherwise end the
        // string.
        agregar("binario_", valores, [t, c](BaseDatos& bd) {
            bd.Ejecutar("UPDATE " + t + " SET " + c + " = ?", {QByteArray("\x00\xff", 2)});
        });
        switch (campo.tipo) {
        case TipoCampo::Entero:
            // The value is 4294967297, which cut to 32 bits becomes 1. A reader that narrows
            // without checking would take it for an ordinary number.
            agregar("grande_", valores, [t, c](BaseDatos& bd) {
                bd.Ejecutar("UPDATE " + t + " SET " + c + " = ?", {qint64(1) + (qint64(1) << 32)});
            });
            agregar("fraccion_", valores,
                    [t, c](BaseDatos& bd) { bd.Ejecutar("UPDATE " + t + " SET " + c + " = 1.9"); });
            break;
        case TipoCampo::Texto: {
            const int longitud = campo.longitud;
            // One character over the limit: a column of 10 gets 11. A reader that cuts long texts
            // may apply it.
            agregar("largo_", opciones.cortaTextos ? Cualquiera : valores, [t, c, longitud](BaseDatos& bd) {
                bd.Ejecutar("UPDATE " + t + " SET " + c + " = ?", {QString(longitud + 1, QLatin1Char('x'))});
            });
            break;
        }
        case TipoCampo::FechaHora:
            // Well formed, but February has no day 30, so checking the pattern alone does not
            // catch it.
            agregar("fecha_", Cualquiera,
                    [t, c](BaseDatos& bd) { bd.Ejecutar("UPDATE " + t + " SET " + c + " = '2025-02-30'"); });
            break;
        }
        return mutantes;
    };
    for (const DefinicionCampo* campo : campos)
        for (auto& [nombre, armar] : mutantesCampo(*campo)) armar();
    if (opciones.cubrirCampos) {
        int cubiertos = 0, fijo = 0;
        for (const QString& tabla : opciones.tablasLeidas)
            for (const DefinicionCampo& campo : esquema.Campos(tabla)) {
                ++cubiertos;
                // Sampled fields already have all their mutants.
                if (std::find(campos.begin(), campos.end(), &campo) != campos.end()) continue;
                auto mutantes = mutantesCampo(campo);
                // The counter rotates the kinds. An optional integer field has five mutants, so
                // when the counter is 6 it gets 6 % 5 = 1, the null one.
                mutantes[size_t(fijo++) % mutantes.size()].second();
            }
        std::printf("mutantes: %d campos de las tablas leídas cubiertos (%d por la pasada fija, %d por la muestra)\n",
                    cubiertos, fijo, cubiertos - fijo);
    }

    // The fallback argument is evaluated even when tablas has entries, so the schema needs at
    // least one table.
    const std::string primera = Comillas(tablas.value(0, QString::fromLatin1(esquema.Tablas().front()))).toStdString();
    g.Sql("vista", Rechazo,
          [&](BaseDatos& bd) { bd.EjecutarGuion("CREATE VIEW quma_vista AS SELECT * FROM " + primera); });
    g.Sql("disparador", Rechazo, [&](BaseDatos& bd) {
        bd.EjecutarGuion("CREATE TRIGGER quma_disparador AFTER INSERT ON " + primera + " BEGIN SELECT 1; END");
    });
    g.Sql("tabla_de_mas", Cualquiera, [](BaseDatos& bd) { bd.EjecutarGuion("CREATE TABLE TblAjena (a, b)"); });
    // WAL mode is recorded in the file itself and outlasts the connection. The rows do not change,
    // so applying it must give the same result as the valid file.
    g.Sql("wal", RechazoOIgual, [](BaseDatos& bd) { bd.Valor("PRAGMA journal_mode = WAL"); });
    g.Exportado("otra_clave", QStringLiteral("otraclave"));
    g.Exportado("sin_cifrar", QString());

    const QByteArray bytes = Leer(valido);
    g.Bytes("vacio", Rechazo, QByteArray());
    g.Bytes("texto", Rechazo, QByteArray("esto no es una base de datos"));
    std::uniform_int_distribution<qsizetype> posicion(0, bytes.size() - 1);
    for (int i = 0; i < opciones.cortes * factor; ++i) {
        // The first cut is fixed at 16 bytes for any seed. The random ones go from 0 to size - 1,
        // so at least the last byte is missing.
        const qsizetype largo = i == 0 ? 16 : posicion(azar);
        g.Bytes(QStringLiteral("corte_%1").arg(largo), Rechazo, bytes.left(largo));
    }
    for (int i = 0; i < opciones.inversiones * factor; ++i) {
        QByteArray cambiado = bytes;
        const qsizetype donde = posicion(azar);
        // XOR with a single bit always changes the byte. The bit rotates with i: 0 uses mask 1, 9
        // uses mask 2.
        cambiado[donde] = char(cambiado[donde] ^ (1 << (i % 8)));
        g.Bytes(QStringLiteral("byte_%1").arg(donde), RechazoOIgual, cambiado);
    }

    QDir(carpeta).mkpath("carpeta.hostil");
    g.Especial("carpeta", QDir(carpeta).filePath("carpeta.hostil"));
#ifndef Q_OS_WIN
    const QString tuberia = QDir(carpeta).filePath("tuberia.hostil");
    QFile::remove(tuberia);
    // Opening a pipe for reading normally blocks until someone opens the other end, so a careless
    // reader hangs here. Where the pipe can't be created, the case is left out.
    if (::mkfifo(QFile::encodeName(tuberia).constData(), 0600) == 0) g.Especial("tuberia", tuberia);
#endif
    return casos;
}

QStringList HuellaTablas(BaseDatos& bd)
{
    QStringList tablas;
    {
        Consulta consulta(bd, "SELECT name AS Nombre FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (consulta.Siguiente()) tablas << consulta.Texto("Nombre");
    }
    QStringList huella;
    for (const QString& tabla : tablas) {
        QCryptographicHash resumen(QCryptographicHash::Sha1);
        // The rowid order fixes the sequence of the rows, because the digest depends on it.
        Consulta filas(bd, "SELECT * FROM " + Comillas(tabla).toStdString() + " ORDER BY rowid");
        while (filas.Siguiente())
            for (int i = 0; i < filas.Columnas(); ++i) {
                const QVariant valor = filas.Valor(i);
                // The type goes in too, so the integer 1 and the text "1" give different digests.
                // The separator below keeps "ab", "c" apart from "a", "bc".
                resumen.addData(QByteArray::number(valor.typeId()));
                resumen.addData(valor.toString().toUtf8());
                resumen.addData("|");
            }
        huella << tabla + ':' + QString::fromLatin1(resumen.result().toHex());
    }
    return huella;
}

QStringList HuellaTablas(const QString& ruta)
{
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
    return HuellaTablas(*bd);
}

JuezHostil::JuezHostil(QString lector, QStringList original, QStringList comoValido)
    : lector_(std::move(lector)),
      original_(std::move(original)),
      comoValido_(std::move(comoValido))
{}

// A rejection passes whatever was expected, provided the base is still identical to the original.
// The expectation counts only when the file was applied.
void JuezHostil::Juzgar(const CasoHostil& caso, bool aplicado, const QStringList& huella)
{
    ++casos_;
    const std::string texto = huella.join('\n').toStdString();
    if (!aplicado) {
        ++rechazados_;
        EXPECT_EQ(texto, original_.join('\n').toStdString()) << "un rechazo cambió la base";
        return;
    }
    switch (caso.espera) {
    case EsperaHostil::Rechazo: ADD_FAILURE() << "se aplicó un archivo que debía rechazarse"; break;
    case EsperaHostil::RechazoOIgual: EXPECT_EQ(texto, comoValido_.join('\n').toStdString()); break;
    case EsperaHostil::Cualquiera:
        // A difference is not a failure here; the name is kept for Informar to list.
        if (huella != comoValido_) distintos_ << caso.nombre;
        break;
    }
}

void JuezHostil::Informar() const
{
    std::printf("%s: %d mutantes, %d rechazados; aplicados con otro contenido: %s\n", qPrintable(lector_), casos_,
                rechazados_, qPrintable(distintos_.join(", ")));
}

Vigilante::Vigilante(const QString& caso, int segundos)
{
    const std::string nombre = caso.toStdString();
    hilo_ = std::thread([this, nombre, segundos] {
        std::unique_lock<std::mutex> cerrojo(mutex_);
        // The predicate covers spurious wakeups and a case that ends before this thread starts
        // waiting. It returns false only if time runs out with the case unfinished.
        if (!aviso_.wait_for(cerrojo, std::chrono::seconds(segundos), [this] { return terminado_; })) {
            std::fprintf(stderr, "El caso %s no terminó en %d s: colgado.\n", nombre.c_str(), segundos);
            std::fflush(stderr);
            // Exits without running destructors, since the stuck thread could not be joined. That
            // is why the message is flushed first.
            std::_Exit(3);
        }
    });
}

Vigilante::~Vigilante()
{
    {
        std::lock_guard<std::mutex> cerrojo(mutex_);
        // Set under the lock so the change can't slip between the check and the sleep of the
        // waiting thread, which would miss the notice.
        terminado_ = true;
    }
    aviso_.notify_all();
    // The thread uses members of this object, so it must finish before they are destroyed.
    hilo_.join();
}
