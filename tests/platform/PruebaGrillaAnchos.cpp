#include "platform/widgets/Grilla.h"
#include "shared/widgets/GrillaApariencia.h"
#include "support/EntornoPrueba.h"

#include <QFont>
#include <QHeaderView>
#include <QImage>

namespace {

// Lo que se ve de una celda es su texto entero o su comienzo terminado en "…": nunca
// falta el comienzo.
::testing::AssertionResult SeVeDesdeElComienzo(const Grilla& grilla, int fila, int columna)
{
    const QString texto = grilla.Texto(fila, columna);
    const QString visible = grilla.TextoVisible(fila, columna);
    if (visible == texto) return ::testing::AssertionSuccess();
    if (visible.endsWith(QChar(0x2026)) && texto.startsWith(visible.chopped(1))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << texto.toStdString() << "\" se ve \"" << visible.toStdString()
                                         << "\"";
}

class GrillaAnchosPrueba : public PruebaQuma {
protected:
    // Los anchos de siempre de la lista de establecimientos, medidos para Tahoma 8 pt.
    void ListaEstablecimientos()
    {
        IniciarGrilla(&grilla, 5, {"Código", "Establecimiento", "Área", "Nivel de Atención", "Departamento"});
        AnchoColumnas(&grilla, {600, 1500, 400, 0, 700});
        grilla.FijarAlineacionColumna(0, Qt::AlignRight | Qt::AlignVCenter);
        std::vector<QStringList> filas;
        filas.push_back({"800101", "HOSPITAL DEPARTAMENTAL DE TERCER NIVEL VIEDMA", "Urbano", "III", "COCHABAMBA"});
        filas.push_back({"080101", "CENTRO DE SALUD", "Rural", "I", "LA PAZ"});
        grilla.AgregarFilas(std::move(filas));
    }

    Grilla grilla;
};

}  // namespace

TEST_F(GrillaAnchosPrueba, NingunCodigoNiTituloSeCortaYLoLargoTerminaEnPuntos)
{
    ListaEstablecimientos();
    for (int fila = 0; fila < grilla.Filas(); ++fila)
        for (int columna : {0, 1, 2, 4})
            EXPECT_TRUE(SeVeDesdeElComienzo(grilla, fila, columna)) << fila << "," << columna;
    // Los códigos y los títulos se ven enteros, con su primer dígito.
    for (int columna : {0, 1, 2, 4}) EXPECT_EQ(grilla.TextoVisible(0, columna), grilla.Texto(0, columna));
    EXPECT_EQ(grilla.TextoVisible(1, 0), "800101");
    EXPECT_EQ(grilla.TextoVisible(2, 0), "080101");
    EXPECT_EQ(grilla.TextoVisible(1, 2), "Urbano");
    EXPECT_EQ(grilla.TextoVisible(1, 4), "COCHABAMBA");
    // La descripción larga se recorta a la derecha.
    EXPECT_TRUE(grilla.TextoVisible(1, 1).endsWith(QChar(0x2026)));
    // Los anchos dados quedan como se dieron; la columna oculta sigue oculta.
    EXPECT_EQ(grilla.AnchoColumna(0), 600);
    EXPECT_TRUE(grilla.isColumnHidden(3));
    EXPECT_EQ(grilla.TextoVisible(1, 3), "");
}

TEST_F(GrillaAnchosPrueba, LosAnchosCrecenConLaLetraYNuncaAchican)
{
    ListaEstablecimientos();
    EXPECT_GE(grilla.PixelesAncho(1500), 100);  // 15 twips por píxel, como mínimo
    EXPECT_GE(grilla.columnWidth(1), grilla.PixelesAncho(1500));

    // Una letra más grande ensancha todas las columnas visibles, y lo de antes sigue entero.
    const int antes = grilla.columnWidth(0);
    QFont grande = grilla.font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    grilla.setFont(grande);
    EXPECT_GT(grilla.columnWidth(0), antes);
    EXPECT_EQ(grilla.TextoVisible(1, 0), "800101");
    EXPECT_EQ(grilla.TextoVisible(0, 4), grilla.Texto(0, 4));

    // Un código que llega después a una de las primeras filas también ensancha su columna.
    grilla.FijarTexto(2, 2, "Periurbano");
    EXPECT_EQ(grilla.TextoVisible(2, 2), "Periurbano");
}

TEST_F(GrillaAnchosPrueba, ElAnchoQueSobraVaALasColumnasDeDescripciones)
{
    ListaEstablecimientos();
    const int codigo = grilla.columnWidth(0);
    const int area = grilla.columnWidth(2);
    EXPECT_TRUE(grilla.TextoVisible(1, 1).endsWith(QChar(0x2026)));

    // En una ventana más ancha que sus columnas, la descripción se ve entera y los códigos
    // y números quedan con su ancho.
    grilla.resize(1200, 300);
    grilla.show();
    EXPECT_EQ(grilla.TextoVisible(1, 1), grilla.Texto(1, 1));
    EXPECT_EQ(grilla.columnWidth(0), codigo);
    EXPECT_EQ(grilla.columnWidth(2), area);
    int total = 0;
    for (int columna = 0; columna < grilla.Columnas(); ++columna)
        if (!grilla.isColumnHidden(columna)) total += grilla.columnWidth(columna);
    EXPECT_EQ(total, grilla.viewport()->width());

    // Más angosta, sin achicar nada bajo su ancho dado, la descripción que no cabe se parte
    // en renglones: se lee entera en su fila, que crece.
    const int alto = grilla.rowHeight(0);
    grilla.resize(300, 300);
    EXPECT_EQ(grilla.TextoVisible(1, 1), grilla.Texto(1, 1));
    EXPECT_GT(grilla.rowHeight(0), alto);
    EXPECT_GE(grilla.columnWidth(1), 1500 / 15);  // nunca bajo su ancho sin escalar
}

TEST_F(GrillaAnchosPrueba, UnaDescripcionMasAnchaQueSusTextosCedeLoQueLeSobra)
{
    // La lista de puntos: un nombre de ancho generoso y textos cortos, y un tipo angosto.
    IniciarGrilla(&grilla, 4, {"Código", "Nombre", "Tipo", "Envío de Información"});
    AnchoColumnas(&grilla, {880, 6720, 1450, 1950});
    grilla.AgregarFilas({{"200101", "C.S. VILLA FATIMA", "Establecimiento de Salud", "Registro Manual"},
                         {"200102", "P.S. ALTO LIMA", "Brigada de Salud", "Archivo de Consolidación"}});
    grilla.show();
    for (const int ancho : {600, 760, 1200}) {
        grilla.resize(ancho, 200);
        // Todo se ve entero y las columnas caben en la ventana, sin desplazarse.
        for (int fila = 0; fila < grilla.Filas(); ++fila)
            for (int columna = 0; columna < grilla.Columnas(); ++columna)
                EXPECT_EQ(grilla.TextoVisible(fila, columna), grilla.Texto(fila, columna))
                    << ancho << ": " << fila << "," << columna;
        int total = 0;
        for (int columna = 0; columna < grilla.Columnas(); ++columna) total += grilla.columnWidth(columna);
        EXPECT_LE(total, grilla.viewport()->width()) << ancho;
    }
}

TEST_F(GrillaAnchosPrueba, LosNumerosDeUnDocumentoQuedanDentroDeLaVentana)
{
    // Las líneas de una entrada: los anchos de siempre suman más que la ventana.
    IniciarGrilla(&grilla, 10,
                  {"SelId", "Código", "Suministro", "Nº de Lote", "G", "N", "Fecha Vto", "Cantidad", "C./Unitario",
                   "C./Total"});
    AnchoColumnas(&grilla, {0, 900, 6950, 2000, 350, 350, 1000, 1000, 1000, 1200});
    grilla.AgregarFilas(
        {{"1", "M001", "PARACETAMOL, TABLETA, 500 MG", "PT-2291", "SI", "SI", "29/02/2028", "1500", "0.35", "525.00"},
         {"2", "M002", "SALES DE REHIDRATACION ORAL, POLVO, 27.9 G", "SRO-118", "NO", "SI", "30/09/2027", "400", "0.95",
          "380.00"},
         {"3", "M001", "PARACETAMOL, TABLETA, 500 MG", "PT-2304", "SI", "SI", "30/06/2028", "5500", "0.30",
          "1650.00"}});
    grilla.show();
    const auto derecha = [this](int columna) {
        return grilla.columnViewportPosition(columna) + grilla.columnWidth(columna);
    };
    for (const int ancho : {775, 560}) {
        grilla.resize(ancho, 300);
        // Los números y códigos se leen enteros y la última columna no queda cortada por el borde.
        for (int fila = 0; fila < grilla.Filas(); ++fila)
            for (int columna = 1; columna < grilla.Columnas(); ++columna)
                if (columna != 2) {
                    EXPECT_EQ(grilla.TextoVisible(fila, columna), grilla.Texto(fila, columna))
                        << ancho << ": " << fila << "," << columna;
                }
        EXPECT_LE(derecha(grilla.Columnas() - 1), grilla.viewport()->width()) << ancho;
        // La descripción cedió lo que le sobraba y, si aún no cabe, se parte en renglones.
        for (int fila = 1; fila < grilla.Filas(); ++fila)
            EXPECT_EQ(grilla.TextoVisible(fila, 2), grilla.Texto(fila, 2)) << ancho << ": " << fila;
    }
    EXPECT_GT(grilla.rowHeight(1), grilla.verticalHeader()->defaultSectionSize());

    // En una ventana ancha todo vuelve a verse entero.
    grilla.resize(1300, 300);
    for (int fila = 0; fila < grilla.Filas(); ++fila)
        for (int columna = 1; columna < grilla.Columnas(); ++columna)
            EXPECT_EQ(grilla.TextoVisible(fila, columna), grilla.Texto(fila, columna)) << fila << "," << columna;
}

TEST_F(GrillaAnchosPrueba, UnaMatrizQueNoCabeSeDesplazaSinAchicarSusNombres)
{
    // Una matriz de meses: ni con todo al mínimo cabe, así que el nombre conserva su ancho.
    QStringList titulos{"Código", "Suministro"};
    QList<int> anchos{700, 3000};
    QStringList fila{"M9901", "SALES DE REHIDRATACION ORAL"};
    for (int mes = 1; mes <= 24; ++mes) {
        titulos << QStringLiteral("Mes %1").arg(mes);
        anchos << 700;
        fila << QStringLiteral("12345");
    }
    IniciarGrilla(&grilla, int(titulos.size()), titulos);
    AnchoColumnas(&grilla, int(anchos.size()), anchos);
    grilla.AgregarFilas({fila});
    grilla.resize(600, 200);
    grilla.show();
    EXPECT_GE(grilla.columnWidth(1), 3000 / 15);
    for (int columna = 2; columna < grilla.Columnas(); ++columna)
        EXPECT_EQ(grilla.TextoVisible(1, columna), grilla.Texto(1, columna)) << columna;
}

TEST_F(GrillaAnchosPrueba, UnaDescripcionRecortadaTomaLoQueLeSobraALosNumeros)
{
    // Una lista de insumos: los números de al lado tienen más ancho del que piden.
    const QList<int> anchos{900, 3000, 1500, 1300, 2000, 2000, 2000};
    IniciarGrilla(&grilla, 7, {"Código", "Nombre", "Present.", "Unidad", "Saldo", "Costo", "Total"});
    AnchoColumnas(&grilla, anchos);
    grilla.AgregarFilas(
        {{"IN0102", "Jeringa descartable con aguja", "Unidad", "5 mL 21G x 1 1/2\"", "12", "0.70", "8.40"},
         {"IN0401", "Guantes de examen de látex", "Par", "Mediano", "3", "1.00", "3.00"}});
    // Con una letra más ancha que la de siempre, en una ventana del ancho de siempre: no hay
    // ancho que sobre, pero sí lugar para todo el texto.
    QFont ancha = grilla.font();
    ancha.setPointSizeF(ancha.pointSizeF() * 1.3);
    grilla.setFont(ancha);
    grilla.show();
    int total = 0;
    for (const int twips : anchos) total += twips / 15;
    grilla.resize(total + grilla.width() - grilla.viewport()->width(), 200);
    ASSERT_EQ(grilla.viewport()->width(), total);
    for (int fila = 0; fila < grilla.Filas(); ++fila)
        for (int columna = 0; columna < grilla.Columnas(); ++columna)
            EXPECT_EQ(grilla.TextoVisible(fila, columna), grilla.Texto(fila, columna)) << fila << "," << columna;
}

namespace {

// Las filas de tinta oscura entre "desde" y "hasta" (coordenadas de la grilla) sobre el
// ancho de una celda, sin sus líneas: dónde hay texto dibujado.
int FilasConTinta(const QImage& imagen, const QRect& celda, int desde, int hasta)
{
    int filas = 0;
    for (int y = desde; y < hasta; ++y)
        for (int x = celda.left() + 3; x < celda.right() - 2; ++x)
            if (qGray(imagen.pixel(x, y)) < 100) {
                ++filas;
                break;
            }
    return filas;
}

}  // namespace

// Con las columnas ya en su piso, la descripción que aún no cabe se parte en sus espacios y
// se lee entera: sólo su fila crece; con ancho de sobra, la fila vuelve a su alto.
TEST_F(GrillaAnchosPrueba, UnaDescripcionQueNoCabeSeParteEnRenglonesYSoloSuFilaCrece)
{
    IniciarGrilla(&grilla, 4, {"Código", "Nombre Genérico", "Forma Farm.", "Cantidad"});
    AnchoColumnas(&grilla, {900, 1500, 1500, 900});
    const std::vector<QStringList> filas{{"M0101", "SALES DE REHIDRATACION ORAL", "POLVO PARA SUSPENSION", "1500"},
                                         {"M0102", "ZINC", "TABLETA", "20"}};
    grilla.AgregarFilas(std::vector<QStringList>(filas));
    grilla.FijarColumnasALaVista(1);
    grilla.show();
    const int normal = grilla.verticalHeader()->defaultSectionSize();
    const auto seLeeTodo = [this](int ancho) {
        for (int fila = 0; fila < grilla.Filas(); ++fila)
            for (int columna = 0; columna < grilla.Columnas(); ++columna)
                EXPECT_EQ(grilla.TextoVisible(fila, columna), grilla.Texto(fila, columna))
                    << ancho << ": " << fila << "," << columna;
    };
    grilla.resize(260, 300);
    // La prueba vale si el nombre no cabe a lo ancho de su columna.
    ASSERT_GT(grilla.fontMetrics().horizontalAdvance(grilla.Texto(1, 1)), grilla.columnWidth(1));
    seLeeTodo(260);
    EXPECT_GT(grilla.rowHeight(0), normal);
    EXPECT_EQ(grilla.rowHeight(1), normal);
    // La columna que queda a la vista al desplazarse tiene las mismas filas.
    const QModelIndex codigoALaVista = grilla.model()->index(0, 0);
    EXPECT_EQ(grilla.visualRect(codigoALaVista).height(), grilla.rowHeight(0));

    // Lo dibujado: los renglones uno bajo otro, en la mitad de arriba y en la de abajo;
    // el código de al lado, en un renglón al medio de la fila.
    const QImage imagen = grilla.viewport()->grab().toImage();
    const QRect nombre = grilla.visualRect(grilla.model()->index(0, 1));
    const int medio = nombre.center().y();
    EXPECT_GT(FilasConTinta(imagen, nombre, nombre.top() + 1, medio), 3);
    EXPECT_GT(FilasConTinta(imagen, nombre, medio, nombre.bottom() - 1), 3);
    const QRect codigo = grilla.visualRect(grilla.model()->index(0, 0));
    const int alto = grilla.fontMetrics().height();
    EXPECT_EQ(FilasConTinta(imagen, codigo, codigo.top() + 1, medio - alto / 2 - 1), 0);
    EXPECT_EQ(FilasConTinta(imagen, codigo, medio + alto / 2 + 1, codigo.bottom() - 1), 0);

    // Más ancha, todo cabe en un renglón y la fila vuelve a su alto.
    grilla.resize(1200, 300);
    seLeeTodo(1200);
    EXPECT_EQ(grilla.rowHeight(0), normal);
    EXPECT_EQ(grilla.visualRect(codigoALaVista).height(), normal);

    // Una columna que se oculta deja su ancho al nombre, que cabe en un renglón; al volver, lo toma.
    grilla.resize(340, 300);
    const int partida = grilla.rowHeight(0);
    EXPECT_GT(partida, normal);
    grilla.FijarAnchoColumna(2, 0);
    EXPECT_EQ(grilla.rowHeight(0), normal);
    grilla.FijarAnchoColumna(2, 1500);
    EXPECT_EQ(grilla.rowHeight(0), partida);

    // Las filas cargadas otra vez se vuelven a medir.
    grilla.FijarFilas(1);
    grilla.AgregarFilas(std::vector<QStringList>(filas.rbegin(), filas.rend()));
    EXPECT_EQ(grilla.rowHeight(0), normal);
    EXPECT_EQ(grilla.rowHeight(1), partida);
    seLeeTodo(340);
}
