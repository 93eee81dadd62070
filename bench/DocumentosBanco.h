#pragma once

// Lo que comparten los bancos de los documentos guardados del almacén y de las
// distribuciones: su base con un documento grande, la búsqueda de la barra, la medida de
// una impresión, y la base y la carga de lotes de las ventanas que sacan por lotes.

#include "GeneradorDatos.h"

#include "export/Exportar.h"
#include "shared/BaseDatos.h"
#include "shared/BusquedaLista.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/SentenciaLista.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "warehouse/widgets/VentanaSalidaLotes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>

#include <benchmark/benchmark.h>

// Un documento más en el libro: sus filas van bajo esa clave, con la cantidad en esa columna.
struct DocumentoBanco {
    const char* cabecera;  // "INSERT INTO TblEntradas ..." con el número como único valor
    const char* clave;     // "EntId"
    const char* cantidad;  // "MovEnt"
    int tipo;              // MvsId
    const char* costo;
    int lineas;
    int paso;  // la línea i lleva el suministro i × paso, con su primer lote
};

// La base generada copiada a la carpeta del programa con la plantilla de su impresión, y
// abierta con un documento grande más; devuelve su número. La base lleva un departamento:
// sin redes de salud cada impresión avisaría antes de escribir el libro.
inline int PrepararBaseBanco(const QString& carpeta, const generador::ParametrosLibro& libro, const QString& origen,
                             const char* plantilla, const DocumentoBanco& documento)
{
    QFile::copy(QDir(origen).filePath(kArchivoBaseDatos), QDir(carpeta).filePath(kArchivoBaseDatos));
    QDir(carpeta).mkpath(QStringLiteral("Reportes"));
    const QString reporte = QStringLiteral("Reportes/") + QLatin1String(plantilla);
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../programa/") + reporte,
                QDir(carpeta).filePath(reporte));
    FijarCarpetaPrograma(carpeta);
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    bd.EjecutarGuion(
        "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP');"
        "UPDATE TblAdministrativos SET DepCod = '2';");
    const std::string clave = documento.clave;
    const int numero = bd.Valor("SELECT max(" + clave + ") + 1 FROM TblMovimiento").toInt();
    const int movimiento = bd.Valor("SELECT max(MovId) FROM TblMovimiento").toInt();
    bd.Ejecutar(documento.cabecera, {numero});
    Consulta fila(bd,
                  "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, LotId, EntId, PosId, SalId, NegId, "
                  "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, MovRec, MovFch, UsuId) "
                  "VALUES (?, ?, ?, 1, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, '1.00', 0, '2021-12-31', 0)");
    const auto valor = [](const char* columna, const char* elegida, int v) {
        return QVariant(QLatin1String(columna) == QLatin1String(elegida) ? v : 0);
    };
    for (int i = 1; i <= documento.lineas; ++i) {
        const int suministro = i * documento.paso;
        QVariantList valores{movimiento + i, documento.tipo, suministro, generador::LoteDe(libro, suministro, 0)};
        for (const char* c : {"EntId", "PosId", "SalId", "NegId"}) valores << valor(c, documento.clave, numero);
        for (const char* c : {"MovEnt", "MovPos", "MovSal", "MovNeg"}) valores << valor(c, documento.cantidad, i);
        valores << QString::fromLatin1(documento.costo);
        fila.Enlazar(valores);
        fila.Ejecutar();
    }
    transaccion.Confirmar();
    return numero;
}

// Una búsqueda por esa columna: tres cajas si hay tres textos, si no la caja única.
inline BarraBusqueda BusquedaBanco(const char* columna, const QStringList& cajas)
{
    BarraBusqueda barra;
    barra.buscar = true;
    barra.columna = QString::fromUtf8(columna);
    if (cajas.size() == 3) barra.cajas = {cajas[0], cajas[1], cajas[2]};
    else barra.caja = cajas.value(0);
    return barra;
}

// La sentencia de las líneas al libro de su plantilla; el libro escrito se borra fuera de
// la medida.
inline void MedirImpresion(benchmark::State& estado, const SentenciaLista& sentencia,
                           const OpcionesExportacion& opciones)
{
    for (auto _ : estado) {
        AbrirBaseDatos();
        const QString libro = ExportarReporte(sentencia.sql, sentencia.valores, opciones);
        if (libro.isEmpty()) {
            estado.SkipWithError("no se escribió el libro");
            break;
        }
        estado.PauseTiming();
        QFile::remove(libro);
        estado.ResumeTiming();
    }
}

// Lotes nuevos y filas de entrada que un banco agrega al libro generado, con sus sentencias
// preparadas una sola vez.
class LibroBanco {
public:
    explicit LibroBanco(BaseDatos& bd)
        : bd(bd),
          lote_(bd.Valor("SELECT max(LotId) FROM TblLotes").toInt()),
          movimiento_(bd.Valor("SELECT max(MovId) FROM TblMovimiento").toInt()),
          lotes_(bd,
                 "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
                 "VALUES (?, ?, ?, ?, 1, 1, 0)"),
          filas_(bd,
                 "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                 "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                 "VALUES (?, 10, ?, 1, 0, 1, 0, 0, 0, ?, 0, 0, 0, 0, ?, '0', ?, 0, ?, 0)")
    {}

    // Los lotes distintos que el suministro ya movió.
    int LotesDe(int suministro) const
    {
        return bd.Valor("SELECT count(DISTINCT LotId) FROM TblMovimiento WHERE SelId = ?", {suministro}).toInt();
    }
    // Un lote activo nuevo; devuelve su id.
    int Lote(const QString& numero, const QDate& vencimiento, const QString& costo)
    {
        lotes_.Enlazar({++lote_, numero, vencimiento, costo});
        lotes_.Ejecutar();
        return lote_;
    }
    // Una fila de entrada del suministro al lote.
    void Entrada(int suministro, int lote, qint64 cantidad, const QString& costo, const QDate& fecha)
    {
        filas_.Enlazar({++movimiento_, suministro, cantidad, costo, lote, fecha});
        filas_.Ejecutar();
    }

    BaseDatos& bd;

private:
    int lote_;
    int movimiento_;
    Consulta lotes_;
    Consulta filas_;
};

// La base generada copiada a la carpeta del programa y cambiada por agregar, en una
// transacción. Va una vez por proceso: la copia sirve a todas las medidas.
inline void CopiarBaseBanco(const QString& carpeta, const std::function<void(LibroBanco&)>& agregar)
{
    const generador::ParametrosLibro p;
    QFile::copy(QDir(generador::CarpetaLibro(p)).filePath(kArchivoBaseDatos),
                QDir(carpeta).filePath(kArchivoBaseDatos));
    FijarCarpetaPrograma(carpeta);
    AbrirBaseDatos();
    Transaccion transaccion(ConexionActual());
    LibroBanco libro(ConexionActual());
    agregar(libro);
    transaccion.Confirmar();
}

// La copia de esa carpeta abierta con hoy el último día de su gestión (diciembre abierto,
// noviembre con su IMMA), en la etapa 8.
inline void AbrirFinGestionBanco(const QString& carpeta)
{
    FijarCarpetaPrograma(carpeta);
    GestionActual = generador::ParametrosLibro{}.anio;
    FijarAhora(QDateTime(QDate(GestionActual, 12, 31), QTime(10, 0)));
    EtapaActual = 8;
    AbrirBaseDatos();
}

// CargarSuministro de una ventana que saca por lotes, con las cuatro alertas encendidas;
// cuenta los lotes que ofrece su lista.
inline void MedirCargaLotes(benchmark::State& estado, VentanaSalidaLotes& ventana, int suministro)
{
    AlertaSaldo = AlertaCosto = AlertaDisponibilidad = AlertaVencimiento = 1;
    auto* lotes = ventana.findChild<QComboBox*>(QStringLiteral("CboLot"));
    for (auto _ : estado)
        ventana.CargarSuministro(suministro, QStringLiteral("M-1"), QStringLiteral("SUMINISTRO"),
                                 QStringLiteral("1.50"));
    estado.counters["lotes"] = lotes->count();
}
