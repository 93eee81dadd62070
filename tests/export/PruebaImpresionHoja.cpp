#include "ApoyoExportar.h"

#include "export/Exportar.h"
#include "export/MedidaHoja.h"
#include "export/Plantilla.h"
#include "shared/Conexion.h"
#include "shared/ValoresConsulta.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Cómo imprime el libro lo que ninguna plantilla tiene que pedir: los textos se leen enteros,
// los números no se pegan al texto de al lado y la letra no se achica bajo lo legible.
class ImpresionHoja : public PruebaExportar {
protected:
    ImpresionHoja() { PrepararInstitucion(); }

    // Una fila de datos con esos valores (las columnas que faltan, "1") en la plantilla de
    // Reportes; el libro escrito.
    LectorXlsx Imprimir(const QString& nombre, const QMap<int, QString>& valores, int columnas = 0)
    {
        CopiarRecurso(QStringLiteral("Reportes/%1.zok").arg(nombre));
        const Plantilla plantilla = LeerPlantilla(Ruta(QStringLiteral("Reportes/%1.zok").arg(nombre)));
        if (columnas == 0)
            for (const auto& [columna, datos] : plantilla.columnasDatos) columnas = std::max(columnas, columna + 1);
        QStringList campos;
        QVariantList fila;
        for (int c = 0; c < columnas; ++c) {
            campos << QStringLiteral("? AS c%1").arg(c);
            fila << valores.value(c, QStringLiteral("1"));
        }
        TotalRegistros = 1;
        const QString ruta = ExportarReporte("SELECT " + campos.join(", "), fila,
                                             {.Plantilla = QStringLiteral("\\Reportes\\%1.zok").arg(nombre),
                                              .FilaInicial = plantilla.filaInicial + 1,
                                              .ClaveReporte = "SinDiseno"});
        EXPECT_FALSE(ruta.isEmpty()) << nombre.toStdString();
        return LectorXlsx(ruta);
    }

    // Una hoja de 40 columnas de ancho 10 (el código y el nombre, y 38 de números) en carta
    // horizontal; el libro escrito.
    LectorXlsx ImprimirAncha()
    {
        const QString ancha = QStringLiteral(R"({"formatos": {"dato": {"borde": 1}},
            "columnas": [{"columnas": "A:AN", "ancho": 10}],
            "datos": {"filaInicial": 2, "columnas": [{"columnas": "A:B", "tipo": "texto", "formato": "dato"},
                                                     {"columnas": "C:AN", "tipo": "entero", "formato": "dato"}]},
            "impresion": {"orientacion": "horizontal", "papel": "carta", "columnasTitulo": "A:B"}})");
        EscribirPlantilla("Reportes/Ancha.zok", ancha.toUtf8());
        TotalRegistros = 1;
        const QString ruta =
            ExportarReporte("SELECT 'M1' AS a, 'PARACETAMOL' AS b, 3 AS c", {},
                            {.Plantilla = "\\Reportes\\Ancha.zok", .FilaInicial = 2, .ClaveReporte = "SinDiseno"});
        EXPECT_FALSE(ruta.isEmpty());
        return LectorXlsx(ruta);
    }

    // La letra con que sale la fila de datos: la de la hoja (11) por la escala impresa, de
    // lo que el libro dice de su papel y sus columnas.
    static double LetraImpresa(const LectorXlsx& libro)
    {
        const QString hoja = QString::fromUtf8(libro.Archivo("xl/worksheets/sheet1.xml"));
        const auto atributo = [&hoja](const QString& nombre) {
            const auto encontrado = QRegularExpression(nombre + "=\"([0-9.]+)\"").match(hoja);
            return encontrado.hasMatch() ? encontrado.captured(1).toDouble() : 0.0;
        };
        if (!hoja.contains("fitToPage=\"1\"")) return 11 * (atributo("scale") > 0 ? atributo("scale") / 100 : 1);
        double pulgadas = 0;
        const QRegularExpression columna("<col min=\"(\\d+)\" max=\"(\\d+)\" width=\"([0-9.]+)\"( hidden)?");
        for (auto c = columna.globalMatch(hoja); c.hasNext();) {
            const auto m = c.next();
            if (!m.captured(4).isEmpty()) continue;
            pulgadas += (m.captured(2).toInt() - m.captured(1).toInt() + 1) * m.captured(3).toDouble() * 7 / 96;
        }
        const double papel = atributo("paperSize") == 5 ? 14 : 11;
        return std::min(11.0, 11 * (papel - 1.4) / pulgadas);
    }
};

}  // namespace

// Las líneas en que la hoja parte un texto ajustado: las que mide LibreOffice con DejaVu Sans,
// y que la fila de una jeringa ocupa una sola.
TEST(MedidaHoja, LasLineasDeUnTextoSonLasQueLaHojaMuestra)
{
    const struct {
        const char* texto;
        double ancho;
        double tamano;
        bool negrita;
        int lineas;
    } casos[] = {
        {"5 mL 21G x 1 1/2\"", 14, 11, false, 1},  // cabe justo: ni un renglón vacío de más
        {"5 mL 21G x 1 1/2\"", 14, 11, true, 2},
        {"Polvo para suspensión oral", 16, 11, false, 2},
        {"SOLUCIÓN INYECTABLE 200 mg (60 mg de hierro)", 16, 11, false, 3},
        {"AMOXICILINA + ÁCIDO CLAVULÁNICO", 16, 11, false, 3},
        {"AMOXICILINA + ÁCIDO CLAVULÁNICO", 16, 9, false, 2},     // la letra chica cabe en menos
        {"0000000000000000000000000000", 16, 11, false, 2},       // una palabra larga se parte en el borde
        {"HOSPITAL SANTA BÁRBARA\nRED NORTE", 30, 11, false, 2},  // cada renglón propio cuenta
        {"", 10, 11, false, 1},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(LineasTextoHoja(QString::fromUtf8(caso.texto), caso.ancho, caso.tamano, caso.negrita), caso.lineas)
            << caso.texto << " en " << caso.ancho << (caso.negrita ? " negrita" : "");
}

// Ninguna plantilla corta un texto de sus filas de datos: cada columna de texto lo ajusta y la
// fila crece hasta mostrarlo entero.
TEST_F(ImpresionHoja, CadaPlantillaAjustaLosTextosDeSusDatos)
{
    const QString largo = QStringLiteral(
        "AMOXICILINA + ÁCIDO CLAVULÁNICO POLVO PARA SUSPENSIÓN ORAL 250 mg/5 mL x 100 mL CON JERINGA DOSIFICADORA");
    int vistas = 0;
    for (const QString& archivo : QDir(QUMA_RECURSOS "/Reportes").entryList({"*.zok"}, QDir::Files)) {
        const QString nombre = QFileInfo(archivo).completeBaseName();
        const Plantilla plantilla = LeerPlantilla(QUMA_RECURSOS "/Reportes/" + archivo);
        if (plantilla.filaInicial < 0) continue;
        QMap<int, QString> textos;
        for (const auto& [columna, datos] : plantilla.columnasDatos)
            if (datos.tipo == TipoValor::Texto) textos[columna] = largo;
        if (textos.isEmpty()) continue;
        const LectorXlsx libro = Imprimir(nombre, textos);
        for (const int columna : textos.keys())
            EXPECT_TRUE(libro.Formato(NombreCelda(plantilla.filaInicial, columna)).ajustar)
                << nombre.toStdString() << " " << NombreCelda(plantilla.filaInicial, columna).toStdString();
        EXPECT_GE(libro.AltoFila(plantilla.filaInicial + 1), 2 * 14.0) << nombre.toStdString();
        ++vistas;
    }
    EXPECT_GT(vistas, 100);
}

// Cada fila crece lo que su texto más largo pide, ni un renglón más: la jeringa del
// inventario valorizado cabe en uno; las formas y concentraciones largas, en dos o tres.
TEST_F(ImpresionHoja, LasFilasCrecenLoQueSusTextosPiden)
{
    const struct {
        const char* plantilla;
        int columna;
        const char* texto;
        int lineas;
    } casos[] = {
        {"AlmRepInvVal", 3, "5 mL 21G x 1 1/2\"", 1},          // Inventario Físico Valorizado
        {"AlmRepPmoEnt", 4, "Polvo para suspensión oral", 2},  // Periodo de Movimientos
        {"AlmRepPmoEnt", 5, "250 mg/5 mL x 100 mL", 2},       {"QumRepImm", 2, "Solución inyectable IM/IV", 2},  // IMMC
        {"QumPunRepImm", 2, "Solución inyectable IM/IV", 2},  // IMM de un punto
        {"QumRepCpt", 3, "200 mg (60 mg de hierro)", 2},      // CPTC
    };
    for (const auto& caso : casos) {
        const Plantilla plantilla = LeerPlantilla(QStringLiteral(QUMA_RECURSOS "/Reportes/%1.zok").arg(caso.plantilla));
        const LectorXlsx libro = Imprimir(caso.plantilla, {{caso.columna, QString::fromUtf8(caso.texto)}});
        EXPECT_EQ(libro.Texto(NombreCelda(plantilla.filaInicial, caso.columna)), QString::fromUtf8(caso.texto));
        EXPECT_EQ(libro.AltoFila(plantilla.filaInicial + 1), caso.lineas == 1 ? 0 : caso.lineas * 15.0)
            << caso.plantilla << " " << caso.texto;
    }
}

// Un número alineado a la derecha junto a un texto alineado a la izquierda deja un espacio:
// el saldo del Kardex no se lee pegado al número de documento ("300ENT-2050"); entre dos
// números no hace falta.
TEST_F(ImpresionHoja, UnNumeroJuntoAUnTextoDejaUnEspacio)
{
    const LectorXlsx libro = Imprimir("QumRepKar", {{6, "300"}, {7, "ENT-2050"}});
    EXPECT_EQ(libro.Texto("G10"), "300");
    EXPECT_EQ(libro.Formato("G10").numero, "#,##0_ ");  // el saldo, junto al Nº de Doc.
    EXPECT_NE(libro.Formato("F10").numero, "#,##0_ ");  // ajustes (-), junto al saldo
}

// La hoja se ajusta al ancho de su papel mientras la letra de los datos no baje de 6 puntos;
// más ancha, se imprime con esa letra en varias páginas y cada una repite sus columnas de
// título (el código y el nombre). El IMMC y el CPTC caben a lo ancho de una hoja oficio con su letra de 7 puntos o más.
TEST_F(ImpresionHoja, LaLetraImpresaNoBajaDeLoLegible)
{
    const LectorXlsx libro = ImprimirAncha();
    const QString hoja = QString::fromUtf8(libro.Archivo("xl/worksheets/sheet1.xml"));
    EXPECT_FALSE(hoja.contains("fitToPage=\"1\""));
    EXPECT_TRUE(hoja.contains("scale=\"55\"")) << hoja.toStdString();
    EXPECT_TRUE(libro.Archivo("xl/workbook.xml").contains("QUMA!$A:$B"));

    for (const char* nombre : {"QumRepImm", "QumRepCpt", "QumPunRepImm", "QumPunRepCpt"}) {
        const LectorXlsx reporte = Imprimir(nombre, {});
        const QString xml = QString::fromUtf8(reporte.Archivo("xl/worksheets/sheet1.xml"));
        EXPECT_TRUE(xml.contains("fitToPage=\"1\"")) << nombre;
        EXPECT_GE(LetraImpresa(reporte), 7.0) << nombre;
    }
}
