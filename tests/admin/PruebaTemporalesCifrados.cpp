#include "ApoyoAperturaGestion.h"

#include "database/Esquema.h"
#include "shared/Conexion.h"
#include "support/EscriturasCapturadas.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Lo que el motor escribe en el disco fuera de la base cifrada (las tablas TEMP, los
// ordenamientos, la copia de una compactación, los diarios de lo temporal) no deja leer los
// datos de la institución.

namespace {

// Una marca que sólo está en los datos de las tablas: como texto, y como entero de 8 bytes
// (el motor lo guarda con sus bytes de mayor a menor, que son los de la marca).
constexpr char kMarcaCifrada[] = "QMK7ZRJX";
constexpr qint64 kMarcaEntera = 0x514D4B375A524A58;

using TemporalesCifrados = AperturaPrueba;

// Con la marca en cada campo de texto de una fila de cada tabla, en los nombres de los
// suministros y los lotes, en el libro y en las cantidades de las líneas de los IMM (las de
// diciembre pasan por una tabla TEMP en la apertura), una reconstrucción de índices, un
// ordenamiento y una compactación que no caben en la cache y una apertura de gestión (con la
// suya) escriben en sus temporales sólo bytes cifrados: ni la marca ni la cabecera de una
// base sin cifrar. El diario de la base guarda sus páginas cifradas.
TEST_F(TemporalesCifrados, LoQueElMotorEscribeFueraDeLaBaseNoDejaLeerLosDatos)
{
    SembrarReportesFinAnio();
    SembrarLibroGrande(60000);
    {
        auto bd = Abrir();
        const QString marca = QString::fromLatin1(kMarcaCifrada);
        const Esquema& esquema = EsquemaVersion12();
        // El libro se revisa fila por fila antes de abrir la gestión: su marca va en las
        // filas que hay.
        for (const char* tabla : esquema.Tablas()) {
            if (std::strcmp(tabla, "TblMovimiento") == 0) continue;
            std::vector<std::pair<const char*, QVariant>> marcados;
            for (const DefinicionCampo& campo : esquema.Campos(tabla))
                if (campo.tipo == TipoCampo::Texto && campo.longitud >= marca.size())
                    marcados.emplace_back(campo.campo, marca);
            if (!marcados.empty()) Insertar(*bd, tabla, marcados);
        }
        bd->Ejecutar("UPDATE TblSeleccion SET SelNom = SelNom || ? WHERE SelId > 0", {marca});
        bd->Ejecutar("UPDATE TblLotes SET LotNro = ? || LotId WHERE LotId > 0", {marca});
        bd->Ejecutar("UPDATE TblMovimiento SET MovVal = ?", {marca});
        bd->Ejecutar("UPDATE TblIMM SET IMMSMS = ?", {kMarcaEntera});
    }
    const std::string base = QFileInfo(Ruta("bdQuma.mdb")).canonicalFilePath().toStdString();
    EscriturasCapturadas capturadas;
    {
        // Como en la apertura y la compactación, lo temporal va a archivos; con la cache chica,
        // para que no quepa en ella.
        auto bd = Abrir();
        bd->EjecutarGuion("PRAGMA temp_store = FILE; PRAGMA cache_size = 20; REINDEX TblMovimiento;");
        EXPECT_EQ(bd->Valor("SELECT count(*) FROM (SELECT a.MovVal || a.MovId AS Val FROM TblMovimiento AS a "
                            "ORDER BY 1 DESC)")
                      .toInt(),
                  40000);
        bd->EjecutarGuion("VACUUM");
    }
    ASSERT_EQ(AbrirGestionSinVentana(), ResultadoApertura::Abierta);
    CerrarBaseDatos();
    const QByteArray marca(kMarcaCifrada);
    const QByteArray cabecera("SQLite format 3", 15);
    int temporales = 0;
    for (const auto& [nombre, bytes] : capturadas.Archivos()) {
        SCOPED_TRACE(nombre);
        if (nombre == base) continue;
        if (nombre.find("etilqs_") != std::string::npos) ++temporales;
        EXPECT_FALSE(bytes.contains(marca));
        // La cabecera sin cifrar, en cualquier lugar de un temporal o de otra base.
        if (nombre != base + "-journal") {
            EXPECT_FALSE(bytes.contains(cabecera));
        }
    }
    EXPECT_GE(temporales, 4);
}

}  // namespace
