#include "shared/widgets/GrillaCargas.h"

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Casillas.h"
#include "shared/Conexion.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/SentenciaLista.h"
#include "shared/ValoresCompartidos.h"

#include <QTime>

#include <algorithm>
#include <vector>

namespace {

// Las fechas se guardan "yyyy-mm-dd" o "yyyy-mm-dd hh:mm:ss" y se muestran como siempre;
// un texto que no tiene exactamente esa forma se muestra tal cual.
QString TextoFecha(const QString& texto)
{
    if (texto.size() != 10 && texto.size() != 19) return texto;
    const QDate fecha = FechaDeIso(texto);
    if (!fecha.isValid()) return texto;
    if (texto.size() == 10) return FechaTexto(fecha);
    const QString hora = texto.mid(11);
    if (texto[10] != QLatin1Char(' ') || !QTime::fromString(hora, QStringLiteral("HH:mm:ss")).isValid()) return texto;
    return hora == QLatin1String("00:00:00") ? FechaTexto(fecha) : FechaTexto(fecha) + QLatin1Char(' ') + hora;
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

// Lo común de CargarGrilla y CargarGrillaNulos: las filas se juntan y la grilla las
// recibe de una vez (y antes de cada pregunta, para que el usuario vea lo cargado).
void Cargar(Grilla* grilla, LecturaLista& filas, int columnas, int tope, const QString& mensajeVacio, bool preguntar)
{
    if (!filas.Siguiente()) {
        if (!mensajeVacio.isEmpty()) MostrarInformacion(mensajeVacio);
        return;
    }
    const int campos = std::clamp(std::min(columnas, tope), 0, filas.Columnas());
    std::vector<QStringList> pendientes;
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
        for (int i = 0; i < campos; ++i) textos.append(TextoValor(filas.Valor(i)));
        pendientes.push_back(std::move(textos));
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
