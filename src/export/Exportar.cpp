#include "export/Exportar.h"

#include "export/DisenosExportacion.h"
#include "export/LibroReporte.h"
#include "export/ParametrosReporte.h"
#include "export/Plantilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresConsulta.h"
#include "shared/copias/CopiaArchivo.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const char* const kSinExcelReporte =
    "No se puede imprimir este reporte, por que su computadora no tiene instalado Microsoft Office Excel.";
const char* const kSinExcelGrafica =
    "No se puede imprimir esta gráfica, por que su computadora no tiene instalado Microsoft Office Excel.";

// Las veces que se elige otro nombre libre si otro programa toma el elegido antes de crearlo.
constexpr int kIntentosNombreExportacion = 20;

// La ventana de progreso con avance real: la recarga, la plantilla y el guardado cuentan
// un paso cada uno y cada fila uno más. Se actualiza cada uno por ciento para no frenar.
class ProgresoExportacion {
public:
    explicit ProgresoExportacion(int filas)
        : total_(std::max(filas, 0) + 3),
          progreso_(QString::fromUtf8("Exportando..."), total_)
    {}
    void Avanzar()
    {
        hecho_ = std::min(hecho_ + 1, total_);
        if (hecho_ >= siguiente_) {
            progreso_.AvanzarHasta(hecho_);
            siguiente_ = hecho_ + std::max(total_ / 100, 1);
        }
    }
    void Cerrar() { progreso_.Cerrar(); }

private:
    int total_;
    ProgresoEnCurso progreso_;
    int hecho_ = 0;
    int siguiente_ = 1;
};

// La cabecera muestra siempre los datos propios de la instalación y la persona del usuario
// que imprime. Como siempre, si un cargador falla (sin conexión, por ejemplo en la
// exportación de cualquier grilla) la exportación sigue con lo último cargado.
void RecargarDatosCabecera()
{
    try {
        CargarDatosAdministrativos();
    } catch (const std::exception& error) {
        qWarning() << "Exportar: no se recargaron los datos administrativos:" << error.what();
    }
    try {
        CargarDispensador();
    } catch (const std::exception& error) {
        qWarning() << "Exportar: no se recargó la persona del usuario:" << error.what();
    }
}

// Una plantilla sólo se busca dentro de la carpeta del programa.
QString RutaPlantilla(const QString& plantilla)
{
    const QString ruta = QDir::cleanPath(RutaPrograma(plantilla));
    const QString carpeta = QDir::cleanPath(CarpetaPrograma()) + '/';
    if (!ruta.startsWith(carpeta))
        throw ErrorPlantilla(plantilla + ": la plantilla debe estar en la carpeta del programa");
    return ruta;
}

// Un nombre que algo ocupa, también un enlace que no lleva a nada (QFileInfo::exists lo sigue).
bool NombreTomado(const QString& ruta)
{
    const QFileInfo info(ruta);
    return info.exists() || info.isSymLink();
}

// Un libro a medio escribir nunca queda en Exportados. Su archivo se crea nuevo, nunca a
// través de un enlace que alguien dejó con su nombre, y el escritor lo abre por su descriptor
// (RutaEscritor): un enlace puesto después con el mismo nombre no lo desvía.
class ArchivoParcial {
public:
    // false si no se creó: el nombre está tomado, o el disco no lo deja.
    bool Crear(const QString& ruta)
    {
#ifdef Q_OS_WIN
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
        escritor_ = ruta;
#else
        descriptor_ =
            ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor_ < 0) return false;
#ifdef Q_OS_LINUX
        escritor_ = QStringLiteral("/proc/self/fd/%1").arg(descriptor_);
#else
        escritor_ = QStringLiteral("/dev/fd/%1").arg(descriptor_);
#endif
#endif
        ruta_ = ruta;
        return true;
    }
    ~ArchivoParcial()
    {
        Soltar();
        if (!ruta_.isEmpty()) QFile::remove(ruta_);
    }
    const QString& Ruta() const { return ruta_; }
    const QString& RutaEscritor() const { return escritor_; }
    // El escritor ya cerró el libro.
    void Soltar()
    {
#ifndef Q_OS_WIN
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = -1;
#endif
    }
    void Conservar() { ruta_.clear(); }

private:
    QString ruta_;
    QString escritor_;
#ifndef Q_OS_WIN
    int descriptor_ = -1;
#endif
};

// Lo común de las tres exportaciones: plantilla, libro temporal, guardar y abrir.
class Exportacion {
public:
    Exportacion(const QString& plantilla, int filaInicial, LibroReporte::Modo modo)
        : plantilla_(LeerPlantilla(RutaPlantilla(plantilla)))
    {
        if (!QDir().mkpath(RutaPrograma("Exportados")))
            throw ErrorLibro("no se pudo crear la carpeta " + RutaPrograma("Exportados"));
        // Si otro toma el nombre entre que se elige y se crea, se elige el siguiente.
        for (int intento = 0; parcial_.Ruta().isEmpty(); ++intento) {
            if (intento == kIntentosNombreExportacion)
                throw ErrorLibro("no hay un nombre libre para " + plantilla_.nombre);
            destino_ = RutaExportacion(plantilla_.nombre);
            if (!parcial_.Crear(destino_ + ".parcial") && !NombreTomado(destino_ + ".parcial"))
                throw ErrorLibro("no se pudo crear " + destino_ + ".parcial");
        }
        libro_ = std::make_unique<LibroReporte>(plantilla_, parcial_.RutaEscritor(), filaInicial - 1, modo);
    }

    LibroReporte& Libro() { return *libro_; }

    void EscribirCabecera(const DisenoCabecera& diseno, const ContextoCabecera& contexto, int filaInicial)
    {
        for (const EscrituraCelda& escritura : diseno) {
            const QVariant valor = escritura.valor(contexto);
            if (!valor.isValid()) continue;
            const int fila = escritura.relativaDatos ? filaInicial - 1 + escritura.fila : escritura.fila;
            if (fila >= 0) libro_->EscribirCabecera(fila, escritura.columna, valor);
        }
    }

    QString Guardar(bool proteger)
    {
        libro_->Terminar(proteger, Configuracion::ClaveProteccionHoja());
        parcial_.Soltar();
        // El nombre está libre (RutaExportacion): un libro anterior nunca se pisa, ni uno que
        // apareció con el mismo nombre mientras éste se escribía.
        QString motivo;
        if (!RenombrarEnDisco(parcial_.Ruta(), destino_, DestinoNombre::Libre, motivo))
            throw ErrorLibro("no se pudo guardar " + destino_ + ": " + motivo);
        parcial_.Conservar();
        return destino_;
    }

private:
    Plantilla plantilla_;
    QString destino_;
    ArchivoParcial parcial_;
    std::unique_ptr<LibroReporte> libro_;
};

using Llenado = std::function<void(Exportacion&, ProgresoExportacion&)>;

// El camino de toda exportación: la ventana de progreso, los datos de la cabecera
// recargados, el libro nuevo desde la plantilla, lo que escribe cada una, guardar en
// Exportados y abrir con el escritorio. Si la plantilla o el libro no sirven, o nada puede
// abrir el libro, el aviso de siempre. Un error de la base de datos sigue hacia el llamador.
QString Exportar(int filas, const QString& plantilla, int filaInicial, LibroReporte::Modo modo, bool proteger,
                 const char* sinExcel, const Llenado& llenar)
{
    ProgresoExportacion progreso(filas);
    RecargarDatosCabecera();
    progreso.Avanzar();
    QString ruta;
    try {
        Exportacion exportacion(plantilla, filaInicial, modo);
        progreso.Avanzar();
        llenar(exportacion, progreso);
        ruta = exportacion.Guardar(proteger);
    } catch (const ErrorExportacion& error) {
        qWarning() << "Exportar:" << error.what();
    }
    progreso.Cerrar();
    if (ruta.isEmpty()) {
        MostrarError(QString::fromUtf8(sinExcel));
    } else {
        // El libro quedó guardado: el usuario sabe dónde buscarlo para abrirlo por su cuenta.
        const QString aviso = QString::fromUtf8(sinExcel) + QLatin1Char('\n') + QDir::toNativeSeparators(ruta);
        Servicios::Escritorio().AbrirArchivo(ruta, [aviso] { MostrarError(aviso); });
    }
    return ruta;
}

// Las columnas de la hoja hasta la última que recibe una columna de la grilla con título o
// con algún dato.
int ColumnasHojaUsadas(const LectorGrilla& grilla, const DisenoGrilla& diseno)
{
    int ultima = -1;
    for (int columna = grilla.Columnas() - 1; columna >= 0 && ultima < 0; --columna)
        for (int fila = 0; fila < grilla.Filas(); ++fila)
            if (!grilla.Texto(fila, columna).trimmed().isEmpty()) {
                ultima = columna;
                break;
            }
    int columnas = 0;
    for (const ColumnaRecorrido& c : diseno.recorrido)
        if (c.columnaGrilla <= ultima) columnas = std::max(columnas, c.columnaHoja + 1);
    return columnas;
}

bool EsUmbralPregunta(int fila)
{
    static const int umbrales[] = {101, 301, 1001, 3001, 5001, 10001};
    return std::find(std::begin(umbrales), std::end(umbrales), fila) != std::end(umbrales);
}

}  // namespace

QString RutaExportacion(const QString& plantilla)
{
    const QDir carpeta(RutaPrograma("Exportados"));
    const QString base = plantilla + '_' + Ahora().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ruta = carpeta.filePath(base + ".xlsx");
    for (int n = 2; NombreTomado(ruta) || NombreTomado(ruta + ".parcial"); ++n)
        ruta = carpeta.filePath(QString("%1_%2.xlsx").arg(base).arg(n));
    return ruta;
}

QString ExportarReporte(const QString& SqlReporte, const QVariantList& valores, const OpcionesExportacion& opciones)
{
    const auto& [Plantilla, FilaInicial, EscribirCabecera, CopiarDatos, ClaveReporte, ProtegerHoja, Parametros] =
        opciones;
    const auto llenar = [&](Exportacion& exportacion, ProgresoExportacion& progreso) {
        const DisenoCabecera* diseno = BuscarDisenoReporte(ClaveReporte);
        if (EscribirCabecera && diseno) exportacion.EscribirCabecera(*diseno, {.parametros = Parametros}, FilaInicial);
        if (!CopiarDatos) {
            // Sin copiar datos, un solo registro anunciado deja una sola fila con formato.
            if (TotalRegistros == 1) exportacion.Libro().AgregarFila({});
            return;
        }
        // Las filas son las que da la consulta, no las que se anunciaron: así nunca pisan lo
        // que está debajo ni dejan filas vacías.
        Consulta consulta(ConexionActual(), SqlReporte.toStdString(), valores);
        std::vector<QVariant> fila(static_cast<size_t>(consulta.Columnas()));
        while (consulta.Siguiente()) {
            for (int i = 0; i < int(fila.size()); ++i) fila[size_t(i)] = consulta.Valor(i);
            exportacion.Libro().AgregarFila(fila);
            progreso.Avanzar();
        }
    };
    return Exportar(TotalRegistros, Plantilla, FilaInicial, LibroReporte::Modo::MoverFilas, ProtegerHoja,
                    kSinExcelReporte, llenar);
}

QString ExportarGrilla(const LectorGrilla& Grilla, const OpcionesExportacion& opciones)
{
    const auto& [Plantilla, FilaInicial, EscribirCabecera, CopiarDatos, ClaveReporte, ProtegerHoja, Parametros] =
        opciones;
    const int filas = std::max(Grilla.Filas() - 1, 0);
    const auto llenar = [&](Exportacion& exportacion, ProgresoExportacion& progreso) {
        const DisenoGrilla* diseno = BuscarDisenoGrilla(ClaveReporte);
        if (diseno && diseno->generica) exportacion.Libro().RecortarColumnas(Grilla.Columnas());
        if (diseno && diseno->recortarVacias) exportacion.Libro().RecortarColumnas(ColumnasHojaUsadas(Grilla, *diseno));
        if (EscribirCabecera && diseno)
            exportacion.EscribirCabecera(diseno->cabecera, {.grilla = &Grilla, .parametros = Parametros}, FilaInicial);

        int anchoHoja = 0;
        if (diseno)
            for (const ColumnaRecorrido& c : diseno->recorrido) anchoHoja = std::max(anchoHoja, c.columnaHoja + 1);
        std::vector<QVariant> fila(static_cast<size_t>(anchoHoja));
        for (int i = 1; i <= filas; ++i) {
            if (diseno && diseno->generica && EsUmbralPregunta(i)) {
                const QString pregunta = QString(
                                             "Ya se exportaron (%1 de %2) registros.\n\n"
                                             "¿desea continuar exportando más registros?")
                                             .arg(i - 1)
                                             .arg(filas);
                if (!Preguntar(pregunta, "Que")) break;
            }
            std::fill(fila.begin(), fila.end(), QVariant());
            // Una columna que la grilla no tiene no se escribe.
            const int columnas = Grilla.Columnas();
            if (diseno)
                for (const ColumnaRecorrido& c : diseno->recorrido)
                    if (c.columnaGrilla < columnas) fila[size_t(c.columnaHoja)] = Grilla.Texto(i, c.columnaGrilla);
            exportacion.Libro().AgregarFila(fila);
            progreso.Avanzar();
        }
    };
    return Exportar(filas, Plantilla, FilaInicial, LibroReporte::Modo::MoverFilas, ProtegerHoja, kSinExcelReporte,
                    llenar);
}

QString ExportarGrafica(const LectorGrilla& Grilla, const OpcionesExportacion& opciones)
{
    const auto& [Plantilla, FilaInicial, EscribirCabecera, CopiarDatos, ClaveReporte, ProtegerHoja, Parametros] =
        opciones;
    const int filas = std::max(Grilla.Filas() - 1, 0);
    const auto llenar = [&](Exportacion& exportacion, ProgresoExportacion& progreso) {
        const Recorrido* recorrido = BuscarRecorridoGrafica(ClaveReporte);
        if (!recorrido) return;
        const int columnas = Grilla.Columnas();
        std::set<int> conDatos;
        for (int i = 1; i <= filas; ++i) {
            for (const ColumnaRecorrido& c : *recorrido) {
                if (c.columnaGrilla >= columnas) continue;
                const QString texto = Grilla.Texto(i, c.columnaGrilla);
                exportacion.Libro().EscribirDato(FilaInicial - 2 + i, c.columnaHoja, texto);
                if (!texto.isEmpty()) conDatos.insert(c.columnaHoja);
            }
            progreso.Avanzar();
        }
        // Una columna sin ningún dato (un mes sin movimientos) no se muestra ni se dibuja.
        if (filas > 0)
            for (const ColumnaRecorrido& c : *recorrido)
                if (c.columnaGrilla < columnas && !conDatos.contains(c.columnaHoja))
                    exportacion.Libro().OcultarColumna(c.columnaHoja);
    };
    return Exportar(filas, Plantilla, FilaInicial, LibroReporte::Modo::Fijo, ProtegerHoja, kSinExcelGrafica, llenar);
}

void ExportarGrillaExcel(const LectorGrilla& Grilla, const QString& titulo)
{
    const int filas = std::max(Grilla.Filas() - 1, 0);
    QString demora;
    if (filas >= 10000) demora = " Exportarlos tomaría más de 15 minutos.";
    else if (filas >= 5000) demora = " Exportarlos tomaría de 10 a 15 minutos.";
    else if (filas >= 3000) demora = " Exportarlos tomaría de 8 a 12 minutos.";
    else if (filas >= 1000) demora = " Exportarlos tomaría de 5 a 10 minutos.";
    else if (filas > 600) demora = " Exportarlos tomaría de 2 a 5 minutos.";
    const QString pregunta =
        QString("Esta grilla contiene (%1) registros.%2\n\n¿desea exportar estos registros a Excel?")
            .arg(filas)
            .arg(demora);
    if (!Preguntar(pregunta, filas > 600 ? "Exc" : "Que")) return;

    ParametrosReporte parametros;
    parametros.titulo = titulo;
    // Los títulos que caben: la cabecera tiene 30 lugares y una grilla más ancha exporta sus 30 primeras columnas.
    const int columnas = std::min(Grilla.Columnas(), int(ParametrosReporte::kLugares));
    if (Grilla.Filas() > 0)
        for (int c = 0; c < columnas; ++c) parametros[size_t(c)] = Grilla.Texto(0, c);
    ExportarGrilla(Grilla, {.Plantilla = "\\Reportes\\OtrRep.zok",
                            .FilaInicial = 5,
                            .ClaveReporte = "OtrRep",
                            .Parametros = &parametros});
}
