#include "platform/widgets/TecleoFecha.h"

#include <gtest/gtest.h>

// Lo que se veía, lo que se tecleó y cómo se salió (al terminar las teclas: un clic, Enter,
// un atajo, el cierre; o "\t" en la última sección) dan la fecha que se guarda o el rechazo.
// "\b" es Retroceso.
TEST(TecleoFecha, LoTecleadoSeLeeAlSalirComoLaFechaTecleadaOSeRechaza)
{
    const QDate mayo(2026, 5, 29);
    const QDate bisiesto(2028, 2, 29);
    const struct {
        const char* caso;
        QDate mostrada;
        bool conDia;
        const char* teclas;
        QDate esperada;                        // nula: se rechaza
        QDate maxima = TecleoFecha::Maxima();  // lo más lejos que la ventana deja llegar
    } casos[] = {
        {"nada tecleado", mayo, true, "", mayo},
        {"sólo pasar por las secciones", mayo, true, "\t\t", mayo},
        // Una sección a medias se cierra al salir como con la barra o el tabulador.
        {"un mes de un dígito a medias", mayo, true, "15/1", QDate(2026, 1, 15)},
        {"el mismo, cerrado con el tabulador", mayo, true, "15/1\t\t", QDate(2026, 1, 15)},
        {"el mismo, cerrado con la barra", mayo, true, "15/1/", QDate(2026, 1, 15)},
        {"un día de un dígito a medias", mayo, true, "3", QDate(2026, 5, 3)},
        {"un día a medias sobre febrero, que admite 30", QDate(2027, 2, 28), true, "3/01/2027", QDate(2027, 1, 3)},
        {"el mes a medias en un selector de mes", mayo, false, "1", QDate(2026, 1, 29)},
        // Lo que no se completa se rechaza, se salga por donde se salga.
        {"el día 0", mayo, true, "0", {}},
        {"el mes 0", mayo, true, "15/0", {}},
        {"un año a medias", mayo, true, "1503202", {}},
        {"un año a medias y el tabulador", mayo, true, "1503202\t", {}},
        {"una sección borrada y dejada vacía", mayo, true, "\b", {}},
        // Lo que no existe se rechaza en cuanto se teclea.
        {"el mes 13", mayo, true, "1513", {}},
        {"el día 35", mayo, true, "35", {}},
        {"un quinto dígito del año",
         mayo,
         true,
         "15032027"
         "1",
         {}},
        {"29 de febrero de un año que no lo tiene", mayo, true, "29/02/2027", {}},
        {"un día que el mes tecleado no tiene", mayo, true, "31/04", {}},
        {"un año antes de 1900", mayo, true, "01/01/1899", {}},
        {"el año 0000", mayo, false, "010000", {}},
        {"un año más allá de lo que la ventana deja", mayo, false, "12/2051", {}, QDate(2050, 12, 31)},
        {"el último mes que la ventana deja", mayo, false, "12/2050", QDate(2050, 12, 29), QDate(2050, 12, 31)},
        // Un día no tecleado se acorta al mes tecleado; uno tecleado, no.
        {"sólo el año sobre un 29 de febrero", bisiesto, true, "\t\t2027", QDate(2027, 2, 28)},
        {"febrero sobre un 31", QDate(2027, 3, 31), false, "02/2028", QDate(2028, 2, 29)},
        {"29 de febrero tecleado en un año bisiesto", mayo, true, "29/2/2028", bisiesto},
        // La barra tras una sección que se completó sola no salta otra.
        {"día y mes de un dígito", mayo, true, "5/3/2027", QDate(2027, 3, 5)},
        {"día y mes de dos dígitos", mayo, true, "28/02/2027", QDate(2027, 2, 28)},
        {"sin barras", mayo, true, "15032028", QDate(2028, 3, 15)},
        // Retroceso.
        {"vuelve a la sección recién tecleada", mayo, true, "20/02\b01/2027", QDate(2027, 1, 20)},
        {"y la borra con otro", mayo, true, "20/02\b\b1/2027", QDate(2027, 1, 20)},
        {"borra un dígito a medias", mayo, true, "20/0\b1/2027", QDate(2027, 1, 20)},
        {"borra la sección a la que se llegó con el tabulador", mayo, true, "\t\t\b2027", QDate(2027, 5, 29)},
        {"borra los últimos dígitos del año", mayo, true, "15032028\b\b27", QDate(2027, 3, 15)},
        {"corrige el último dígito del año", mayo, true, "15032028\b7", QDate(2027, 3, 15)},
        // Sobre la marca de fecha vacía no hay fecha que completar: se teclea entera.
        {"una fecha entera sin fecha antes", QDate(1900, 1, 1), true, "5/3/2027", QDate(2027, 3, 5)},
        {"un mes entero sin fecha antes", QDate(1900, 1, 1), false, "032028", QDate(2028, 3, 1)},
        {"sin fecha antes, nada tecleado", QDate(1900, 1, 1), true, "", QDate(1900, 1, 1)},
        {"sin fecha antes, sólo el día", QDate(1900, 1, 1), true, "15", {}},
        {"sin fecha antes, el mes sin año", QDate(1900, 1, 1), false, "3", {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        EXPECT_EQ(LeerFechaTecleada(caso.mostrada, caso.conDia, QString::fromLatin1(caso.teclas), caso.maxima),
                  caso.esperada);
    }
}

// Lo que la caja muestra mientras se teclea: las secciones tecleadas, los dígitos a medias y
// el día que quedará, con la sección actual marcada o el cursor tras sus dígitos.
TEST(TecleoFecha, MuestraLoTecleadoYLaSeccionActual)
{
    TecleoFecha tecleo(QDate(2028, 2, 29), true);
    EXPECT_EQ(tecleo.Texto(), "29/02/2028");
    EXPECT_TRUE(tecleo.Marcada());
    EXPECT_EQ(tecleo.Seccion(), 0);
    tecleo.IrASeccion(2);
    tecleo.Digito(2);
    EXPECT_EQ(tecleo.Texto(), "29/02/2");
    EXPECT_FALSE(tecleo.Marcada());
    EXPECT_EQ(tecleo.InicioSeccion(2), 6);
    EXPECT_EQ(tecleo.LargoSeccion(2), 1);
    for (const int digito : {0, 2, 7}) tecleo.Digito(digito);
    EXPECT_EQ(tecleo.Texto(), "28/02/2027");
    tecleo.IrASeccion(tecleo.SeccionEn(4));
    EXPECT_EQ(tecleo.Seccion(), 1);
    tecleo.Digito(1);
    EXPECT_EQ(tecleo.Texto(), "28/1/2027");
    EXPECT_EQ(tecleo.SeccionEn(8), 2);

    // Sin fecha, lo no tecleado se ve en blanco, del ancho de su sección: nunca 1900.
    TecleoFecha vacia(QDate(1900, 1, 1), false);
    EXPECT_EQ(vacia.Texto(), "  /    ");
    vacia.Digito(0);
    EXPECT_EQ(vacia.Texto(), "0/    ");
    vacia.Digito(3);
    EXPECT_EQ(vacia.Texto(), "03/    ");
    EXPECT_EQ(vacia.Seccion(), 1);
    EXPECT_EQ(vacia.InicioSeccion(1), 3);
    EXPECT_EQ(vacia.LargoSeccion(1), 4);
}
