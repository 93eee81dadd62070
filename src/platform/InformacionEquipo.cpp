/*
 * Answers questions about the computer by asking the operating system, with the branch for each
 * platform chosen at compile time. Windows uses the registry and GlobalMemoryStatusEx, macOS uses
 * sysctl, and the remaining branch mostly reads text files under /proc and /sys. There, reading
 * and parsing are separate: LeerArchivo fetches the text and the public parsers extract the value
 * from it. A failed read becomes an empty string or 0, so callers test for those values. No answer
 * is cached; each call asks the system again.
 */
#include "platform/InformacionEquipo.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QSysInfo>

#include <cmath>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_MACOS)
#include <sys/sysctl.h>
#include <sys/types.h>
#endif

namespace InformacionEquipo {

namespace {

QString LeerArchivo(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    // Files under /proc report size 0, so the text is read to its end instead of by a size asked
    // for beforehand.
    return QString::fromUtf8(archivo.readAll());
}

// El valor de la primera línea "clave : valor" con una de esas claves, en ese orden.
QString ValorCpuinfo(const QString& contenido, const QStringList& claves)
{
    const QStringList lineas = contenido.split(QLatin1Char('\n'));
    // The order of the keys wins over the order of the lines: with "model name" before "Hardware",
    // a "model name" line is chosen even if "Hardware" appears earlier in the text.
    for (const QString& clave : claves) {
        for (const QString& linea : lineas) {
            const qsizetype separador = linea.indexOf(QLatin1Char(':'));
            // Only the first colon separates, so later colons stay in the value. The trimmed key
            // must match whole: "model" does not match "model name".
            if (separador > 0 && linea.left(separador).trimmed() == clave) return linea.mid(separador + 1).trimmed();
        }
    }
    return QString();
}

#if defined(Q_OS_WIN)
QString LeerRegistro(const QString& clave, const QString& valor)
{
    QSettings registro(QStringLiteral("HKEY_LOCAL_MACHINE\\") + clave, QSettings::NativeFormat);
    const QVariant leido = registro.value(valor);
    // A missing value or a numeric one gives an empty string; only registry text passes.
    return leido.typeId() == QMetaType::QString ? leido.toString() : QString();
}
#elif defined(Q_OS_MACOS)
QString LeerSysctlTexto(const char* nombre)
{
    size_t largo = 0;
    // The first call has no buffer and only asks for the length; the second fills a buffer of that
    // size.
    if (sysctlbyname(nombre, nullptr, &largo, nullptr, 0) != 0 || largo == 0) return QString();
    QByteArray texto(qsizetype(largo), '\0');
    if (sysctlbyname(nombre, texto.data(), &largo, nullptr, 0) != 0) return QString();
    return QString::fromUtf8(texto.constData());
}

qint64 LeerSysctlNumero(const char* nombre)
{
    // Starting from zero matters when the system writes fewer than 8 bytes, since the others keep
    // this value.
    qint64 valor = 0;
    size_t largo = sizeof(valor);
    return sysctlbyname(nombre, &valor, &largo, nullptr, 0) == 0 ? valor : 0;
}
#endif

}  // namespace

QString NombreEquipo() { return QSysInfo::machineHostName(); }

bool Disponible()
{
#if defined(Q_OS_WIN)
    return !LeerRegistro(QStringLiteral("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0"),
                         QStringLiteral("ProcessorNameString"))
                .isEmpty();
#elif defined(Q_OS_LINUX)
    return QFile::exists(QStringLiteral("/proc/cpuinfo"));
#else
    return true;
#endif
}

bool EsWindows()
{
#if defined(Q_OS_WIN)
    return true;
#else
    return false;
#endif
}

QString VersionWindows()
{
#if defined(Q_OS_WIN)
    const QString numero =
        LeerRegistro(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion"), QStringLiteral("VersionNumber"));
    // The second key is read only when the first gives no text.
    if (!numero.isEmpty()) return numero;
    return LeerRegistro(QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion"),
                        QStringLiteral("CurrentVersion"));
#else
    return QString();
#endif
}

QString NombreProducto(bool familiaNT)
{
#if defined(Q_OS_WIN)
    return LeerRegistro(familiaNT ? QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion")
                                  : QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
                        QStringLiteral("ProductName"));
#else
    Q_UNUSED(familiaNT);
    return QSysInfo::prettyProductName();
#endif
}

QString NombreProcesador()
{
#if defined(Q_OS_WIN)
    return LeerRegistro(QStringLiteral("HARDWARE\\Description\\System\\CentralProcessor\\0"),
                        QStringLiteral("ProcessorNameString"));
#elif defined(Q_OS_MACOS)
    const QString nombre = LeerSysctlTexto("machdep.cpu.brand_string");
    // Without a brand name the architecture is returned, so the caller still gets something to
    // show.
    return nombre.isEmpty() ? QSysInfo::currentCpuArchitecture() : nombre;
#else
    const QString nombre = ProcesadorDeCpuinfo(LeerArchivo(QStringLiteral("/proc/cpuinfo")));
    return nombre.isEmpty() ? QSysInfo::currentCpuArchitecture() : nombre;
#endif
}

int VelocidadProcesadorMHz()
{
#if defined(Q_OS_WIN)
    // Read directly because "~MHz" is a number, which LeerRegistro would turn into an empty
    // string. A missing value converts to 0.
    QSettings registro(QStringLiteral("HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0"),
                       QSettings::NativeFormat);
    return registro.value(QStringLiteral("~MHz")).toInt();
#elif defined(Q_OS_MACOS)
    // The system answers in hertz: 2400000000 gives 2400.
    return int(LeerSysctlNumero("hw.cpufrequency") / 1000000);
#else
    // La velocidad nominal del procesador si el sistema la da; si no, la de /proc/cpuinfo.
    bool ok = false;
    const qint64 kHz =
        LeerArchivo(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")).trimmed().toLongLong(&ok);
    // This file is in kHz: 3600000 gives 3600. If it is absent, the empty text fails to convert
    // and /proc/cpuinfo is used.
    if (ok && kHz > 0) return int(kHz / 1000);
    return MHzDeCpuinfo(LeerArchivo(QStringLiteral("/proc/cpuinfo")));
#endif
}

qint64 MemoriaTotalBytes()
{
#if defined(Q_OS_WIN)
    MEMORYSTATUSEX estado;
    // Windows requires the structure size to be filled in before the call, which otherwise fails.
    estado.dwLength = sizeof(estado);
    return GlobalMemoryStatusEx(&estado) ? qint64(estado.ullTotalPhys) : 0;
#elif defined(Q_OS_MACOS)
    return LeerSysctlNumero("hw.memsize");
#else
    return MemoriaDeMeminfo(LeerArchivo(QStringLiteral("/proc/meminfo")));
#endif
}

QString ProcesadorDeCpuinfo(const QString& contenido)
{
    // x86 da "model name"; varios ARM, "Hardware", "cpu model" o "Processor".
    return ValorCpuinfo(contenido, {QStringLiteral("model name"), QStringLiteral("Hardware"),
                                    QStringLiteral("cpu model"), QStringLiteral("Processor")});
}

int MHzDeCpuinfo(const QString& contenido)
{
    bool ok = false;
    const double mhz = ValorCpuinfo(contenido, {QStringLiteral("cpu MHz")}).toDouble(&ok);
    // Rounded, not truncated: "2399.998" gives 2400. Absent or non-numeric text gives 0.
    return ok && mhz > 0 ? int(std::lround(mhz)) : 0;
}

qint64 MemoriaDeMeminfo(const QString& contenido)
{
    // The multiline option lets ^ match at the start of any line, not just at the start of the
    // text.
    static const QRegularExpression total(QStringLiteral(R"(^MemTotal:\s*(\d+)\s*kB)"),
                                          QRegularExpression::MultilineOption);
    const auto encontrado = total.match(contenido);
    // The kB here are units of 1024 bytes: 16384 kB gives 16777216.
    return encontrado.hasMatch() ? encontrado.captured(1).toLongLong() * 1024 : 0;
}

}  // namespace InformacionEquipo
