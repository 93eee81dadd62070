#include "shared/widgets/GrillaCargas.h"

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Casillas.h"
#include "shared/Conexion.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/SentenciaLista.h"
#include "shared/ValoresConsulta.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Las fechas se guardan "yyyy-mm-dd" o "yyyy-mm-dd hh:mm:ss" y se muestran como siempre;
// un texto que no tiene exactamente esa forma se muestra tal cual. Se leen cifra a cifra:
// una lista grande tiene una fecha en cada fila y el lector de formatos de Qt es lento.
QString TextoFecha(const QString& texto)
{
    if (texto.size() != 10 && texto.size() != 19) return texto;
    if (texto[4] != u'-' || texto[7] != u'-') return texto;
    const int anio = LeerCifras(texto, 0, 4);
    const int mes = LeerCifras(texto, 5, 2);
    const int dia = LeerCifras(texto, 8, 2);
    if (anio < 0 || mes < 0 || dia < 0 || !QDate::isValid(anio, mes, dia)) return texto;
    int largo = 10;
    if (texto.size() == 19) {
        if (texto[10] != u' ' || texto[13] != u':' || texto[16] != u':') return texto;
        const int horas = LeerCifras(texto, 11, 2);
        const int minutos = LeerCifras(texto, 14, 2);
        const int segundos = LeerCifras(texto, 17, 2);
        if (horas < 0 || minutos < 0 || segundos < 0 || !QTime::isValid(horas, minutos, segundos)) return texto;
        // La medianoche es una fecha sin hora.
        if (horas || minutos || segundos) largo = 19;
    }
    // "dd/mm/yyyy" con las mismas cifras; la hora queda donde estaba.
    QString salida = texto.left(largo);
    const QChar* iso = texto.constData();
    const QChar fecha[] = {iso[8], iso[9], u'/', iso[5], iso[6], u'/', iso[0], iso[1], iso[2], iso[3]};
    std::copy(std::begin(fecha), std::end(fecha), salida.data());
    return salida;
}

QString TextoValor(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::LongLong: return QString::number(valor.toLongLong());
    case QMetaType::Double: return TextoNumero(valor.toDouble());
    case QMetaType::QString: return TextoFecha(valor.toString());
    default: return QString();  // Null
    }
}

struct Pregunta {
    int filas;
    const char* tipo;
    const char* texto;
};

constexpr Pregunta kPreguntas[] = {
    {2000, "Que", "Ya se cargaron (2,000) registros.\n\n¿desea continuar cargando más registros?"},
    {5000, "Que", "Ya se cargaron (5,000) registros.\n\n¿desea continuar cargando más registros?"},
    {10000, "Exc", "Ya se cargaron (10,000) registros.\n\n¿desea continuar cargando más registros?"},
    {20000, "Cri", "Ya se cargaron (20,000) registros.\n\n¿desea continuar cargando todos los registros?"},
};

// Más filas de las que caben en una pantalla de la grilla.
constexpr int kPrimeraPantalla = 100;

// Lo común de CargarGrilla y CargarGrillaNulos: las filas se juntan y la grilla las
// recibe de una vez (y antes de cada pregunta, para que el usuario vea lo cargado). La
// primera pantalla se entrega y se pinta antes de leer el resto: una lista larga se ve en
// cuanto el motor da sus primeras filas.
void Cargar(Grilla* grilla, LecturaLista& filas, int columnas, int tope, const QString& mensajeVacio, bool preguntar)
{
    if (!filas.Siguiente()) {
        if (!mensajeVacio.isEmpty()) MostrarInformacion(mensajeVacio);
        return;
    }
    const int campos = std::clamp(std::min(columnas, tope), 0, filas.Columnas());
    std::vector<QStringList> pendientes;
    // Las filas vecinas repiten casi todo (el lugar, la pregunta, el trimestre): un texto
    // igual al de la fila anterior se comparte con ella. La grilla guarda una copia de cada
    // uno y no una por celda, y el texto recién leído se libera enseguida.
    QStringList anterior;
    TotalRegistros = 0;
    do {
        if (preguntar) {
            for (const Pregunta& pregunta : kPreguntas) {
                if (TotalRegistros != pregunta.filas) continue;
                grilla->AgregarFilas(std::move(pendientes));
                pendientes.clear();
                if (!Preguntar(QString::fromUtf8(pregunta.texto), QLatin1String(pregunta.tipo))) return;
            }
        }
        ++TotalRegistros;
        QStringList textos;
        textos.reserve(campos);
        for (int i = 0; i < campos; ++i) {
            QString texto = TextoValor(filas.Valor(i));
            if (!texto.isEmpty() && i < anterior.size() && texto == anterior.at(i)) textos.append(anterior.at(i));
            else textos.append(std::move(texto));
        }
        anterior = textos;
        pendientes.push_back(std::move(textos));
        if (TotalRegistros == kPrimeraPantalla) {
            grilla->AgregarFilas(std::move(pendientes));
            pendientes.clear();
            grilla->viewport()->repaint();
        }
    } while (filas.Siguiente());
    grilla->AgregarFilas(std::move(pendientes));
}

}  // namespace

void CargarGrilla(Grilla* grilla, std::string_view sql, const QVariantList& valores, int columnas,
                  const QString& mensajeVacio, bool preguntar)
{
    LecturaLista filas(ConexionActual(), sql, valores);
    Cargar(grilla, filas, columnas, 35, mensajeVacio, preguntar);
}

void CargarGrilla(Grilla* grilla, const SentenciaLista& sentencia, int columnas, const QString& mensajeVacio,
                  bool preguntar)
{
    LecturaLista filas(ConexionActual(), sentencia);
    Cargar(grilla, filas, columnas, 35, mensajeVacio, preguntar);
}

void CargarGrillaNulos(Grilla* grilla, std::string_view sql, const QVariantList& valores, int columnas,
                       const QString& mensajeVacio, bool preguntar)
{
    LecturaLista filas(ConexionActual(), sql, valores);
    Cargar(grilla, filas, columnas, 34, mensajeVacio, preguntar);
}

void CargarGrillaMarcas(Grilla* grilla, std::string_view sql, const QVariantList& valores, int columnas,
                        const QString& mensajeVacio)
{
    Consulta filas(ConexionActual(), sql, valores);
    if (!filas.Siguiente()) {
        if (!mensajeVacio.isEmpty()) MostrarInformacion(mensajeVacio);
        return;
    }
    const int campos = std::clamp(std::min(columnas, 17), 0, filas.Columnas());
    std::vector<QStringList> nuevas;
    std::vector<std::pair<int, int>> marcas;  // fila nueva y columna de cada casilla
    do {
        QStringList textos;
        for (int i = 0; i < campos; ++i) {
            const QVariant valor = filas.Valor(i);
            if (i == 0) {
                textos.append(valor.isNull() ? QStringLiteral("0") : TextoValor(valor));
                continue;
            }
            const bool numero = valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Double ||
                                (valor.typeId() == QMetaType::QString && NumeroEstricto(valor.toString()));
            if (valor.isNull() || numero) {
                textos.append(QString(valor.isNull() ? kMarcaVacia : kMarcaLlena));
                marcas.emplace_back(int(nuevas.size()), i);
            } else {
                textos.append(TextoValor(valor));
            }
        }
        nuevas.push_back(std::move(textos));
    } while (filas.Siguiente());
    const int primera = grilla->Filas();
    TotalRegistros = int(nuevas.size());
    grilla->AgregarFilas(std::move(nuevas));
    for (const auto& [fila, columna] : marcas) {
        grilla->FijarTamanoFuenteCelda(primera + fila, columna, kTamanoMarca);
        grilla->FijarAlineacionCelda(primera + fila, columna, Qt::AlignCenter);
    }
}

void CargarPrimeraColumna(Grilla* grilla, std::string_view sql, const QVariantList& valores)
{
    Consulta filas(ConexionActual(), sql, valores);
    std::vector<QStringList> textos;
    while (filas.Siguiente()) textos.push_back({TextoValor(filas.Valor(0))});
    if (textos.empty()) return;
    // El primer valor va en la fila vacía que ya tiene la lista.
    if (grilla->Filas() > 0) {
        grilla->FijarTexto(grilla->Filas() - 1, 0, textos.front().front());
        textos.erase(textos.begin());
    }
    grilla->AgregarFilas(std::move(textos));
}

void ContarRegistros(std::string_view sql, const QVariantList& valores)
{
    Consulta filas(ConexionActual(), sql, valores);
    int cantidad = 0;
    while (filas.Siguiente()) ++cantidad;
    TotalRegistros = cantidad;
}

QString TextoSinRegistrosFiltros() { return QStringLiteral("No hay registros con los filtros elegidos."); }

bool AvisarSinRegistrosFiltros(const Grilla* grilla)
{
    // Como al imprimir: la fila 0 es la de los títulos.
    if (grilla->Filas() > 1) return false;
    MostrarInformacion(TextoSinRegistrosFiltros());
    return true;
}
