/*
 * Checks the template reader from several sides: the conversion between A1 notation and zero-based
 * positions, the .zok files found under QUMA_RECURSOS, the values read from a small template, and
 * the message that ErrorPlantilla carries when a template is rejected. LeerPlantilla takes a path,
 * while LeerPlantillaTexto takes the JSON itself and a name, so the rules can be tried without
 * files on disk. The tests share no state and can run in any order.
 */
#include "export/Plantilla.h"

#include <QDir>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(Plantilla, CeldasYColumnasEnNotacionA1)
{
    // PosicionCelda holds the row first and then the column, both counted from zero: "d3" is row
    // 2, column 3, and lower case is accepted.
    EXPECT_EQ(LeerCelda("A1"), (PosicionCelda{0, 0}));
    EXPECT_EQ(LeerCelda("d3"), (PosicionCelda{2, 3}));
    // A to Z are columns 0 to 25 and AA is 26, so AD is 29.
    EXPECT_EQ(LeerCelda("AD10"), (PosicionCelda{9, 29}));
    for (const char* mala : {"", "A", "1", "A0", "ZZZZ1", "A1B", "B-2"}) EXPECT_FALSE(LeerCelda(mala)) << mala;
    EXPECT_EQ(NombreCelda(9, 29), "AD10");
    EXPECT_EQ(NombreColumna(25), "Z");
    EXPECT_EQ(NombreColumna(26), "AA");
    // 700 is column ZY, one before ZZ (701), so the round trip is tried near the end of the
    // two-letter names.
    EXPECT_EQ(LeerColumna(NombreColumna(700)), 700);
}

TEST(Plantilla, LasPlantillasDelProgramaSonValidas)
{
    int leidas = 0;
    for (const char* carpeta : {"Reportes", "Graficas"}) {
        const QDir dir(QString(QUMA_RECURSOS) + "/" + carpeta);
        for (const QString& archivo : dir.entryList({"*.zok"}, QDir::Files)) {
            SCOPED_TRACE(archivo.toStdString());
            EXPECT_NO_THROW(LeerPlantilla(dir.filePath(archivo)));
            ++leidas;
        }
    }
    // entryList returns an empty list for a folder that does not exist, so without this minimum a
    // wrong resource path would pass with nothing read.
    EXPECT_GE(leidas, 11);
}

// Un rótulo fijo ("Impreso por:", "Departamento:") cabe en su columna: el valor que la
// cabecera escribe a su derecha no le tapa los dos puntos. Y toda lista impresa cabe a lo
// ancho de la hoja.
TEST(Plantilla, LosRotulosDeLasPlantillasCabenYLasListasSeAjustanAlAncho)
{
    const QDir dir(QString(QUMA_RECURSOS) + "/Reportes");
    for (const QString& archivo : dir.entryList({"*.zok"}, QDir::Files)) {
        SCOPED_TRACE(archivo.toStdString());
        const Plantilla p = LeerPlantilla(dir.filePath(archivo));
        EXPECT_TRUE(p.impresion.ajustarAncho);
        for (const CeldaFija& celda : p.celdas) {
            const QString texto = celda.valor.toString();
            if (!texto.endsWith(':')) continue;
            const int columna = celda.posicion.columna;
            const bool combinada =
                std::any_of(p.combinadas.cbegin(), p.combinadas.cend(), [&](const RangoCombinado& r) {
                    // The text of a merged cell can spread over the whole range, so the width of
                    // its first column says nothing about whether it fits.
                    return r.filaDesde == celda.posicion.fila && r.columnaDesde == columna;
                });
            if (combinada) continue;
            double ancho = 8.43;  // el ancho de siempre de Excel
            // Both ends of the range belong to it, and if several ranges cover the column the last
            // one wins.
            for (const auto& c : p.columnas)
                if (c.desde <= columna && columna <= c.hasta) ancho = c.ancho;
            // Two characters of slack are required: "Departamento:" has 13, so its column must be
            // at least 15 wide.
            EXPECT_GE(ancho, texto.size() + 2)
                << NombreCelda(celda.posicion.fila, columna).toStdString() << " " << texto.toStdString();
        }
    }
    EXPECT_TRUE(LeerPlantillaTexto("{}", "SinImpresion").impresion.ajustarAncho);
    EXPECT_FALSE(LeerPlantillaTexto(R"({"impresion": {"ajustarAncho": false}})", "Real").impresion.ajustarAncho);
}

TEST(Plantilla, LeeLoQueDescribe)
{
    const Plantilla p = LeerPlantillaTexto(R"({
      "formatos": {"f": {"negrita": true, "numero": "0.00"}},
      "columnas": [{"columnas": "B:C", "ancho": 20}],
      "celdas": [{"celda": "A1", "texto": "Título", "formato": "f"}, {"celda": "B2", "numero": 3.5},
                 {"rango": "A4:C4", "formato": "f"}],
      "combinadas": [{"rango": "A1:C1", "formato": "f"}],
      "datos": {"filaInicial": 5, "columnas": [{"columnas": "A:B", "tipo": "entero"}, {"columnas": "C", "tipo": "fecha"}]},
      "impresion": {"orientacion": "horizontal", "filasTitulo": "4", "pie": "&CPágina &P"}
    })",
                                           "Prueba");
    EXPECT_EQ(p.nombre, "Prueba");
    // The JSON counts rows from 1 and the structure from 0: filaInicial 5 is read as 4, and
    // filasTitulo "4" as 3.
    EXPECT_EQ(p.filaInicial, 4);
    // A1 and B2 count one each and the range A4:C4 adds one entry per cell, which makes 5; the
    // merged range adds none.
    EXPECT_EQ(p.celdas.size(), 5u);
    EXPECT_EQ(p.celdas[1].valor.toDouble(), 3.5);
    EXPECT_EQ(p.columnasDatos.at(1).tipo, TipoValor::Entero);
    EXPECT_EQ(p.columnasDatos.at(2).tipo, TipoValor::Fecha);
    EXPECT_EQ(p.columnas[0].desde, 1);
    EXPECT_TRUE(p.impresion.horizontal);
    EXPECT_EQ(p.impresion.filaTituloDesde, 3);
}

TEST(Plantilla, UnaPlantillaMalEscritaDiceQueTiene)
{
    struct Caso {
        const char* json;
        const char* mensaje;
    };
    // Each text breaks a rule, and the fragment must appear in the message. "a1" repeats "A1"
    // because case is ignored; C6 and A4:B5 reach into the data rows, which start at row 5; A1:B2
    // and B2:C3 share the cell B2.
    const Caso casos[] = {
        {"[]", "se esperaba un objeto"},
        {R"({"hoja": "Hoja1"})", "QUMA"},
        {R"({"celdass": []})", "clave desconocida \"celdass\""},
        {R"({"formatos": {"f": {"negritas": true}}})", "clave desconocida \"negritas\""},
        {R"({"celdas": [{"celda": "A1", "formato": "g"}]})", "el formato \"g\""},
        {R"({"celdas": [{"celda": "A1"}, {"celda": "a1"}]})", "repetida"},
        {R"({"datos": {"filaInicial": 5}, "celdas": [{"celda": "C6"}]})", "filas de datos"},
        {R"({"datos": {"filaInicial": 5}, "combinadas": [{"rango": "A4:B5"}]})", "filas de datos"},
        {R"({"combinadas": [{"rango": "A1:B2"}, {"rango": "B2:C3"}]})", "superpone"},
        {R"({"datos": {"filaInicial": 5, "columnas": [{"columnas": "A", "tipo": "moneda"}]}})", "moneda"},
        {R"({"formatos": {"f": {"color": "rojo"}}})", "#RRGGBB"},
        {R"({"graficas": [{"tipo": "columna", "celda": "A1", "series": []}]})", "no tiene series"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.json);
        try {
            LeerPlantillaTexto(caso.json, "Mala");
            // This is reached only if the template was accepted. The failure is recorded and the
            // loop goes on to the next case.
            ADD_FAILURE() << "se aceptó";
        } catch (const ErrorPlantilla& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(caso.mensaje))) << error.what();
        }
    }
}

}  // namespace
