#include "ApoyoExportar.h"

#include "export/Exportar.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresConsulta.h"
#include "support/LocaleCambiado.h"

#include <map>

namespace {

// Anchos, altos, márgenes y una letra con decimales, y los costos en una columna decimal.
const QByteArray kPlantillaLocale = R"({
  "formatos": {
    "titulo": {"negrita": true, "tamano": 10.5},
    "dato": {"borde": 1},
    "costo": {"borde": 1, "numero": "#,##0.00000"}
  },
  "columnas": [{"columnas": "A", "ancho": 12.57}, {"columnas": "B", "ancho": 9.43}],
  "filas": [{"filas": "1", "alto": 18.75}],
  "celdas": [{"celda": "A1", "texto": "Costos", "formato": "titulo"}],
  "datos": {
    "filaInicial": 3,
    "alto": 12.75,
    "columnas": [
      {"columnas": "A", "tipo": "texto", "formato": "dato"},
      {"columnas": "B", "tipo": "decimal", "formato": "costo"}
    ]
  },
  "impresion": {"ajustarAncho": false, "margenes": {"izquierdo": 0.35, "derecho": 0.35, "superior": 0.6}}
})";

class LibroEnLocale : public PruebaExportar {
protected:
    LibroEnLocale()
    {
        PrepararInstitucion();
        EscribirGuionBase(ConexionActual(), "CREATE TABLE TblCostos (Id INTEGER, Cod TEXT, Cos TEXT);");
        EscribirPlantilla("Reportes/Costos.zok", kPlantillaLocale);
        Transaccion transaccion(ConexionActual());
        int id = 0;
        for (const char* costo : {"0.75", "0.045", "2.34567", "1234.5"}) {
            ++id;
            ConexionActual().Ejecutar("INSERT INTO TblCostos VALUES (?, ?, ?)",
                                      {id, "C-" + QString::number(id), costo});
        }
        transaccion.Confirmar();
        TotalRegistros = id;
    }

    QString Imprimir()
    {
        return ExportarReporte("SELECT Cod AS Cod, Cos AS Cos FROM TblCostos WHERE Id > ? ORDER BY Id", {0},
                               {.Plantilla = "\\Reportes\\Costos.zok", .FilaInicial = 3, .ClaveReporte = "SinDiseno"});
    }
    // Las partes del libro menos la fecha en que se escribió (docProps/core.xml).
    static std::map<QString, QByteArray> Partes(const LectorXlsx& libro)
    {
        std::map<QString, QByteArray> partes;
        for (const QString& nombre : libro.Archivos())
            if (nombre != QLatin1String("docProps/core.xml")) partes[nombre] = libro.Archivo(nombre);
        return partes;
    }
};

// libxlsxwriter escribe los números con el printf de C: con la coma de es_BO que un tema del
// escritorio pone después del arranque escribía <v>0,75</v> y width="13,28515625", un libro
// que Excel no abre. El libro es el mismo, byte a byte, en cualquier locale.
TEST_F(LibroEnLocale, LasCifrasYLasMedidasDelLibroNoDependenDelLocale)
{
    std::map<std::string, std::map<QString, QByteArray>> partes;
    for (const char* locale : kLocalesPrueba) {
        SCOPED_TRACE(locale);
        const LocaleCambiado cambiado(locale);
        ASSERT_FALSE(Imprimir().isEmpty());
        const LectorXlsx libro = UltimoLibro();
        EXPECT_EQ(libro.NumerosMalEscritos(), QStringList());
        EXPECT_EQ(libro.Numero("B3"), 0.75);
        EXPECT_EQ(libro.Numero("B4"), 0.045);
        EXPECT_EQ(libro.Numero("B5"), 2.34567);
        EXPECT_EQ(libro.Numero("B6"), 1234.5);
        // Los anchos como los guarda Excel: en 256avos del ancho de una cifra, más su margen.
        EXPECT_EQ(libro.AnchoColumna("A"), 13.28515625);
        EXPECT_EQ(libro.AnchoColumna("B"), 10.140625);
        EXPECT_EQ(libro.AltoFila(1), 18.75);
        EXPECT_EQ(libro.AltoFila(3), 12.75);
        EXPECT_EQ(libro.Formato("A1").tamano, 10.5);
        partes[locale] = Partes(libro);
    }
    const auto& enC = partes["C.UTF-8"];
    const auto& enBolivia = partes["es_BO.UTF-8"];
    ASSERT_EQ(enC.size(), enBolivia.size());
    for (const auto& [nombre, contenido] : enC) EXPECT_TRUE(enBolivia.at(nombre) == contenido) << nombre.toStdString();
}

}  // namespace
