#include "shared/Computadora.h"

#include "platform/InformacionEquipo.h"
#include "shared/Mensajes.h"
#include "shared/ValoresComputadora.h"

#include <QStringList>

namespace {

const char* const kSinSistemaOperativo =
    "El Sistema QUMA no puede capturar el sistema operativo de su computadora, por favor realice este "
    "registro manualmente.\n"
    "Este dato lo podrá encontrar en:\n"
    "Clic en Inicio > Clic derecho en Mi PC/Equipo > Clic en Propiedades.";

// "5.1" -> "5.10" -> "510": el primer carácter y los dos últimos del número con dos decimales.
QString TextoNumeroVersion(const QString& version)
{
    const QStringList partes = version.trimmed().split(QLatin1Char('.'));
    bool ok = false;
    const int mayor = partes.value(0).toInt(&ok);
    if (!ok) return QString();
    // Una versión con número de compilación ("4.10.1998") vale por su mayor y su menor.
    const QString menor = partes.size() > 1 ? partes[1] : QString();
    bool okMenor = menor.isEmpty();
    const double numero = mayor + (menor.isEmpty() ? 0.0 : QString(QStringLiteral("0.") + menor).toDouble(&okMenor));
    if (!okMenor) return QString();
    const QString conDecimales = QString::number(numero, 'f', 2);
    return conDecimales.left(1) + conDecimales.right(2);
}

// Centésimas redondeadas, la mitad hacia arriba, con dos decimales y "." siempre.
QString DosDecimales(qint64 centesimas)
{
    return QString::number(centesimas / 100) + QLatin1Char('.') +
           QString::number(centesimas % 100).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

QString NombreComputadora() { return InformacionEquipo::NombreEquipo(); }

int ConectarRegistro(const QString& nombreComputadora)
{
    // Sólo se lee la información de la computadora propia.
    const bool propia =
        nombreComputadora.isEmpty() || nombreComputadora.compare(NombreComputadora(), Qt::CaseInsensitive) == 0;
    if (propia && InformacionEquipo::Disponible()) return 0;
    MostrarAdvertencia(QStringLiteral("No se pudo conectar con el registro de su computadora."));
    return 1;
}

int NumeroVersionWindows(const QString& version) { return TextoNumeroVersion(version).toInt(); }

void ClasificarSistemaOperativo(const QString& version)
{
    TipoSistemaOperativo = TextoNumeroVersion(version);
    const int numero = TipoSistemaOperativo.toInt();
    if (numero >= 500) {
        TipoSistemaOperativo = QStringLiteral("NT");
    } else if (numero > 100) {
        TipoSistemaOperativo = QStringLiteral("9x");
    } else {
        MostrarAdvertencia(QString::fromUtf8(kSinSistemaOperativo));
    }
}

void DetectarSistemaOperativo()
{
    if (!InformacionEquipo::EsWindows()) {
        TipoSistemaOperativo = QStringLiteral("NT");
        return;
    }
    ClasificarSistemaOperativo(InformacionEquipo::VersionWindows());
}

void DetectarVersionWindows()
{
    WindowsPosteriorXP =
        !InformacionEquipo::EsWindows() || NumeroVersionWindows(InformacionEquipo::VersionWindows()) > 510;
}

int LeerSistemaProcesador()
{
    NombreSistemaOperativo = InformacionEquipo::NombreProducto(TipoSistemaOperativo == QLatin1String("NT"));
    NombreProcesador = InformacionEquipo::NombreProcesador();
    return NombreSistemaOperativo.isEmpty() && NombreProcesador.isEmpty() ? 1 : 0;
}

QString LeerVelocidadProcesador() { return FormatearVelocidadProcesador(InformacionEquipo::VelocidadProcesadorMHz()); }

QString LeerMemoria() { return FormatearMemoria(InformacionEquipo::MemoriaTotalBytes()); }

QString FormatearVelocidadProcesador(int megahercios)
{
    if (megahercios <= 0) return QString();
    return DosDecimales((qint64(megahercios) + 5) / 10) + QStringLiteral(" GHz");
}

QString FormatearMemoria(qint64 bytes)
{
    constexpr qint64 kGiga = qint64(1) << 30;
    return DosDecimales(bytes > 0 ? (bytes * 100 + kGiga / 2) / kGiga : 0) + QStringLiteral(" GB");
}
