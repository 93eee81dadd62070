// Las plantillas impresas: cada plantilla de Reportes y de Graficas llenada una vez con
// filas de muestra (números grandes, nombres largos, fechas) y su cabecera, para revisar el
// libro como lo ve el usuario: que nada quede cortado ni fuera de la página. Los libros
// quedan en "libros/" dentro de la carpeta de las capturas.

#include "Capturas.h"

#include "export/DisenosExportacion.h"
#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "export/Plantilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresConsulta.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFilasMuestra = 3;

// Copia las plantillas de la instalación a la carpeta del programa de las capturas.
bool CopiarPlantillas(const QString& carpeta)
{
    const QDir origen(QDir(QCoreApplication::applicationDirPath()).filePath("../programa/" + carpeta));
    if (!origen.exists()) return false;
    QDir().mkpath(RutaPrograma(carpeta));
    for (const QString& archivo : origen.entryList({QStringLiteral("*.zok")}, QDir::Files))
        QFile::copy(origen.filePath(archivo), RutaPrograma(carpeta + '/' + archivo));
    return true;
}

double AnchoColumna(const Plantilla& plantilla, int columna)
{
    for (const AnchoColumnas& ancho : plantilla.columnas)
        if (columna >= ancho.desde && columna <= ancho.hasta) return ancho.oculta ? 0 : ancho.ancho;
    return 8.43;  // el ancho de Excel
}

// Un valor creíble para la columna: en la primera fila un número de seis cifras (una cantidad
// o un importe grandes de un almacén departamental), uno chico después y, en la tercera, un
// costo de tres decimales; textos del largo que suele tener lo que va en una columna de ese
// ancho.
QString ValorMuestra(const Plantilla& plantilla, int columna, int fila)
{
    const auto dato = plantilla.columnasDatos.find(columna);
    const TipoValor tipo = dato == plantilla.columnasDatos.end() ? TipoValor::Texto : dato->second.tipo;
    switch (tipo) {
    case TipoValor::Entero: return fila == 0 ? QStringLiteral("123456") : QString::number(35 * fila);
    case TipoValor::Decimal:
        return fila == 0 ? QStringLiteral("123456.78") : fila == 1 ? QStringLiteral("0.35") : QStringLiteral("0.045");
    case TipoValor::Fecha: return QStringLiteral("2026-03-%1").arg(10 + fila);
    case TipoValor::Texto: break;
    }
    const double ancho = AnchoColumna(plantilla, columna);
    if (ancho >= 30) return QStringLiteral("AMOXICILINA + ÁCIDO CLAVULÁNICO, POLVO PARA SUSPENSIÓN ORAL, 250 MG/5 ML");
    if (ancho >= 16) return QStringLiteral("HOSPITAL SANTA BÁRBARA");
    if (ancho >= 9) return QStringLiteral("AMX-2201");
    return QStringLiteral("A0110");
}

// Una grilla de muestra cuyas columnas caen, por el recorrido, en las columnas de la hoja.
class GrillaMuestra : public LectorGrilla {
public:
    GrillaMuestra(const Plantilla& plantilla, const Recorrido& recorrido)
    {
        int columnas = 0;
        for (const ColumnaRecorrido& c : recorrido) columnas = std::max(columnas, c.columnaGrilla + 1);
        filas_.assign(kFilasMuestra + 1, QStringList(columnas, QString()));
        for (int c = 0; c < columnas; ++c) filas_[0][c] = QStringLiteral("Columna %1").arg(c + 1);
        for (const ColumnaRecorrido& c : recorrido)
            for (int fila = 0; fila < kFilasMuestra; ++fila)
                filas_[size_t(fila + 1)][c.columnaGrilla] = ValorMuestra(plantilla, c.columnaHoja, fila);
    }
    int Filas() const override { return int(filas_.size()); }
    int Columnas() const override { return int(filas_.front().size()); }
    QString Texto(int fila, int columna) const override { return filas_.at(size_t(fila)).value(columna); }

private:
    std::vector<QStringList> filas_;
};

// La clave de la ventana que imprime la plantilla: la más larga que empieza su nombre
// ("AdmRepSal1" -> "AdmRepSal", "AlmGraUsoDat" -> "AlmGraUso").
template <class Buscar>
QString ClaveDe(const QString& nombre, Buscar buscar)
{
    for (int largo = int(nombre.size()); largo >= 3; --largo)
        if (buscar(nombre.left(largo))) return nombre.left(largo);
    return {};
}

// Las plantillas que la ventana imprime con la clave de otra: las gráficas de lotes genéricos
// y nacionales con la de los lotes, las prestaciones relacionadas con la de las relacionadas,
// las supervisiones con la del informe trimestral y el monitoreo de trazadores ("MonSumConCR")
// con la de su alcance ("MonSumCR").
struct ClaveCompartida {
    const char* prefijo;
    const char* clave;
};
constexpr ClaveCompartida kClavesCompartidas[] = {{"AlmGraGen", "AlmGraLot"},
                                                  {"AlmGraNac", "AlmGraLot"},
                                                  {"SelRepPreRel", "SelRepRel"},
                                                  {"SelRepPrpRel", "SelRepRel"},
                                                  {"QumPunRepInfSup", "QumPunRepInfTri"}};

QString NombreParaClave(const QString& nombre)
{
    for (const ClaveCompartida& c : kClavesCompartidas)
        if (nombre.startsWith(QLatin1String(c.prefijo)))
            return QLatin1String(c.clave) + nombre.mid(int(qstrlen(c.prefijo)));
    if (nombre.startsWith(QLatin1String("MonSum")) && nombre.size() > 9) return nombre.left(6) + nombre.mid(9);
    return nombre;
}

// Cada lugar de la cabecera dice su número; la exportación genérica, un título de muestra.
ParametrosReporte ParametrosMuestra()
{
    ParametrosReporte parametros;
    for (size_t i = 0; i < ParametrosReporte::kLugares; ++i) parametros[i] = QStringLiteral("Parámetro %1").arg(i);
    parametros.titulo = QStringLiteral("Lista de Suministros");
    return parametros;
}

QString ImprimirPlantilla(const QString& carpeta, const QString& archivo)
{
    const ParametrosReporte muestra = ParametrosMuestra();
    const QString ruta = "\\" + carpeta + "\\" + archivo;
    const Plantilla plantilla = LeerPlantilla(RutaPrograma(carpeta + '/' + archivo));
    const int filaInicial = plantilla.filaInicial + 1;
    const QString nombre = NombreParaClave(plantilla.nombre);
    if (carpeta == QLatin1String("Graficas") && nombre.endsWith(QLatin1String("Gra"))) {
        const QString clave = ClaveDe(nombre, BuscarRecorridoGrafica);
        if (clave.isEmpty()) return {};
        return ExportarGrafica(GrillaMuestra(plantilla, *BuscarRecorridoGrafica(clave)),
                               {.Plantilla = ruta, .FilaInicial = filaInicial, .ClaveReporte = clave});
    }
    if (const QString clave = ClaveDe(nombre, BuscarDisenoGrilla); !clave.isEmpty()) {
        const DisenoGrilla* diseno = BuscarDisenoGrilla(clave);
        Recorrido recorrido = diseno->recorrido;
        if (diseno->generica)
            for (int c = 0; c < 8; ++c) recorrido.push_back({c, c});
        return ExportarGrilla(GrillaMuestra(plantilla, recorrido), {.Plantilla = ruta,
                                                                    .FilaInicial = filaInicial,
                                                                    .ClaveReporte = clave,
                                                                    .Parametros = &muestra});
    }
    // Las demás se imprimen desde una consulta: las columnas de datos, en orden, desde A.
    int columnas = 0;
    for (const auto& [columna, dato] : plantilla.columnasDatos) columnas = std::max(columnas, columna + 1);
    if (columnas == 0) return {};
    QStringList filas;
    QVariantList valores;
    for (int fila = 0; fila < kFilasMuestra; ++fila) {
        filas << "SELECT " + QStringList(columnas, QStringLiteral("?")).join(QStringLiteral(", "));
        for (int c = 0; c < columnas; ++c) valores << ValorMuestra(plantilla, c, fila);
    }
    TotalRegistros = kFilasMuestra;
    return ExportarReporte(filas.join(QStringLiteral(" UNION ALL ")), valores,
                           {.Plantilla = ruta,
                            .FilaInicial = filaInicial,
                            .ClaveReporte = ClaveDe(nombre, BuscarDisenoReporte),
                            .Parametros = &muestra});
}

void CapturarPlantillas(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    const QDir libros(e.capturas.Salida().filePath(QStringLiteral("libros")));
    QDir().mkpath(libros.path());
    for (const char* nombreCarpeta : {"Reportes", "Graficas"}) {
        const QString carpeta = QString::fromLatin1(nombreCarpeta);
        if (!CopiarPlantillas(carpeta)) {
            std::fprintf(stderr, "No están las plantillas de %s\n", qPrintable(carpeta));
            continue;
        }
        for (const QString& archivo : QDir(RutaPrograma(carpeta)).entryList({QStringLiteral("*.zok")}, QDir::Files)) {
            QString libro;
            try {
                libro = ImprimirPlantilla(carpeta, archivo);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(archivo), error.what());
            }
            const QString destino = libros.filePath(QFileInfo(archivo).completeBaseName() + ".xlsx");
            QFile::remove(destino);
            const bool copiado = !libro.isEmpty() && QFile::copy(libro, destino);
            std::printf("%s %s\n", copiado ? "Impresa" : "NO se imprimió", qPrintable(archivo));
        }
    }
}

const RegistroCaptura capturaPlantillas(900, "Plantillas", CapturarPlantillas);

}  // namespace
