#include "shared/Claves.h"

#include "shared/BaseDatos.h"

#include <sodium.h>

#include <QRegularExpression>

#include <array>
#include <stdexcept>

namespace {

// Los límites "interactivos": un ingreso no debe tardar más de una fracción de segundo.
constexpr unsigned long long kOperaciones = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemoria = crypto_pwhash_MEMLIMIT_INTERACTIVE;

void IniciarSodium()
{
    static const bool iniciado = sodium_init() >= 0;
    if (!iniciado) throw std::runtime_error("No se pudo iniciar la biblioteca de cifrado (libsodium).");
}

// Resumen de largo fijo, para comparar textos de cualquier largo en tiempo constante.
std::array<unsigned char, crypto_generichash_BYTES> Huella(const QByteArray& texto)
{
    std::array<unsigned char, crypto_generichash_BYTES> huella{};
    crypto_generichash(huella.data(), huella.size(), reinterpret_cast<const unsigned char*>(texto.constData()),
                       size_t(texto.size()), nullptr, 0);
    return huella;
}

// El costo que declara un resumen (memoria en KiB y pasadas) no pasa del de los resúmenes
// que escribe el programa: uno dañado o ajeno con millones de pasadas dejaría el ingreso
// colgado. Un resumen más barato sí sirve: se rehace al ingresar.
bool CostoAdmitido(const QByteArray& resumen)
{
    static const QRegularExpression kParametros(
        QStringLiteral(R"(^\$argon2id?\$v=\d+\$m=(\d{1,10}),t=(\d{1,10}),p=\d{1,10}\$)"));
    const QRegularExpressionMatch partes = kParametros.match(QString::fromLatin1(resumen));
    if (!partes.hasMatch()) return false;
    const unsigned long long memoria = partes.captured(1).toULongLong();
    const unsigned long long pasadas = partes.captured(2).toULongLong();
    const unsigned long long memoriaPropia = kMemoria / 1024;
    return memoria <= memoriaPropia && pasadas * memoria <= kOperaciones * memoriaPropia;
}

}  // namespace

QString NombreEscrito(const QString& nombre)
{
    QString escrito = nombre;
    for (QChar& caracter : escrito) caracter = caracter.toUpper();
    return escrito;
}

bool EsTextoIngreso(const QString& texto)
{
    if (texto.isEmpty() || texto.size() > kLargoIngreso) return false;
    for (const QChar caracter : texto)
        if (caracter.unicode() < 0x20 || !PasaFiltro(kFiltroIngreso, caracter)) return false;
    return true;
}

bool EsNombreIngreso(const QString& nombre) { return EsTextoIngreso(NombreEscrito(nombre)); }

bool EsClaveIngreso(const QString& guardada)
{
    if (!EsResumenClave(guardada)) return EsTextoIngreso(guardada);
    IniciarSodium();
    // La biblioteca rechaza (-1) lo que no sabe decodificar como resumen; sin él ninguna
    // contraseña coincide.
    const QByteArray resumen = guardada.toUtf8();
    return !resumen.contains('\0') && CostoAdmitido(resumen) &&
           crypto_pwhash_str_needs_rehash(resumen.constData(), kOperaciones, kMemoria) != -1;
}

bool EsResumenClave(const QString& guardada) { return guardada.startsWith(QLatin1String("$argon2")); }

QString ResumenClave(const QString& clave)
{
    IniciarSodium();
    const QByteArray texto = clave.toUtf8();
    char resumen[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(resumen, texto.constData(), size_t(texto.size()), kOperaciones, kMemoria) != 0)
        throw std::runtime_error("No hay memoria suficiente para cifrar la contraseña.");
    return QString::fromLatin1(resumen);
}

ResultadoClave VerificarClave(const QString& clave, const QString& guardada)
{
    IniciarSodium();
    if (clave.isEmpty()) return ResultadoClave::Incorrecta;
    const QByteArray texto = clave.toUtf8();
    const QByteArray almacenada = guardada.toUtf8();
    if (EsResumenClave(guardada)) {
        if (!CostoAdmitido(almacenada) ||
            crypto_pwhash_str_verify(almacenada.constData(), texto.constData(), size_t(texto.size())) != 0)
            return ResultadoClave::Incorrecta;
        return crypto_pwhash_str_needs_rehash(almacenada.constData(), kOperaciones, kMemoria) == 0
                   ? ResultadoClave::Correcta
                   : ResultadoClave::CorrectaPorReescribir;
    }
    // Una contraseña guardada en claro: se compara una sola vez y el llamador la reescribe.
    const auto escrita = Huella(texto);
    const auto enClaro = Huella(almacenada);
    return sodium_memcmp(escrita.data(), enClaro.data(), escrita.size()) == 0 ? ResultadoClave::CorrectaPorReescribir
                                                                              : ResultadoClave::Incorrecta;
}

bool GuardarClave(BaseDatos& bd, int usuId, const QString& clave)
{
    static const char* const kSql = "UPDATE TblUsuarios SET UsuPsw = ? WHERE UsuId = ?";
    // También al ingresar, fuera de todo guardado: en su propia transacción.
    Transaccion transaccion(bd);
    const bool guardada = bd.Ejecutar(kSql, {ResumenClave(clave), usuId}) > 0;
    transaccion.Confirmar();
    return guardada;
}
