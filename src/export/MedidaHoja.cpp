/*
 * Estimates how many lines a wrapped text takes in a sheet cell, using tables of letter widths and
 * loading no font. LineasTextoHoja turns the column width and letter size into a capacity counted
 * in widths of "0", then runs LineasConLetra with a Calibri table and again with a DejaVu Sans
 * one, and keeps the larger count. LineasConLetra fills lines word by word, taking its widths from
 * AvanceLetra. Nothing is kept between calls, but the order of the tables must match the index
 * arithmetic in AvanceLetra.
 */
#include "export/MedidaHoja.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace {

// Las letras medidas: de " " a "~" y de U+00A0 a "ÿ".
constexpr int kLetrasMedidas = 191;

// El avance de cada letra en milésimas del ancho del "0" regular de su fuente, medido de las
// fuentes (Calibri por su gemela de métricas, Carlito). La negrita de DejaVu Sans se mide contra
// el "0" regular, más angosto que el suyo: es el que da el ancho de las columnas.
// clang-format off
// Calibri.
constexpr std::array<quint16, kLetrasMedidas> kCalibri = {
    447, 643, 791, 983, 1000, 1411, 1346, 436, 599, 599, 983, 983, 493, 604, 499, 762,
    1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 528, 528, 983, 983, 983, 915,
    1764, 1142, 1074, 1052, 1214, 964, 907, 1245, 1230, 498, 630, 1025, 830, 1687, 1274, 1307,
    1020, 1328, 1072, 907, 962, 1266, 1120, 1756, 1025, 962, 924, 605, 762, 605, 983, 983,
    575, 946, 1037, 835, 1037, 982, 603, 929, 1037, 453, 473, 897, 453, 1577, 1037, 1041,
    1037, 1037, 688, 772, 661, 1037, 892, 1411, 855, 894, 780, 621, 909, 621, 983, 447,
    643, 983, 1000, 983, 1000, 983, 983, 775, 1647, 794, 1011, 983, 1000, 1000, 778, 669,
    983, 663, 660, 577, 1085, 1157, 499, 606, 486, 834, 1011, 1256, 1325, 1333, 915, 1142,
    1142, 1142, 1142, 1142, 1142, 1506, 1052, 964, 964, 964, 964, 498, 498, 498, 498, 1233,
    1274, 1307, 1307, 1307, 1307, 1307, 983, 1310, 1266, 1266, 1266, 1266, 962, 1020, 1041, 946,
    946, 946, 946, 946, 946, 1525, 835, 982, 982, 982, 982, 453, 453, 453, 453, 1037,
    1037, 1041, 1041, 1041, 1041, 1041, 983, 1045, 1037, 1037, 1037, 1037, 894, 1037, 894,
};
// Calibri negrita.
constexpr std::array<quint16, kLetrasMedidas> kCalibriNegrita = {
    447, 643, 866, 983, 1000, 1439, 1391, 461, 615, 615, 983, 983, 509, 604, 527, 848,
    1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 545, 545, 983, 983, 983, 915,
    1773, 1196, 1106, 1045, 1244, 963, 906, 1258, 1245, 526, 654, 1079, 835, 1725, 1300, 1335,
    1051, 1354, 1111, 933, 977, 1289, 1167, 1789, 1087, 1025, 944, 641, 848, 641, 983, 983,
    593, 974, 1059, 826, 1059, 994, 625, 936, 1059, 485, 504, 947, 485, 1605, 1059, 1061,
    1059, 1059, 702, 788, 684, 1059, 934, 1471, 907, 935, 785, 679, 938, 679, 983, 447,
    643, 983, 1000, 983, 1000, 983, 983, 818, 1647, 821, 1063, 983, 1000, 1000, 770, 676,
    983, 667, 663, 594, 1112, 1180, 528, 599, 499, 859, 1063, 1298, 1364, 1385, 915, 1196,
    1196, 1196, 1196, 1196, 1196, 1530, 1045, 963, 963, 963, 963, 526, 526, 526, 526, 1262,
    1300, 1335, 1335, 1335, 1335, 1335, 983, 1343, 1289, 1289, 1289, 1289, 1025, 1051, 1095, 974,
    974, 974, 974, 974, 974, 1529, 826, 994, 994, 994, 994, 485, 485, 485, 485, 1059,
    1059, 1061, 1061, 1061, 1061, 1061, 983, 1074, 1059, 1059, 1059, 1059, 935, 1059, 935,
};
// DejaVu Sans.
constexpr std::array<quint16, kLetrasMedidas> kDejaVu = {
    500, 631, 723, 1317, 1000, 1494, 1226, 433, 614, 614, 786, 1317, 500, 568, 500, 530,
    1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 530, 530, 1317, 1317, 1317, 835,
    1572, 1076, 1079, 1098, 1211, 994, 905, 1218, 1182, 464, 464, 1031, 876, 1357, 1176, 1238,
    948, 1238, 1093, 998, 961, 1151, 1076, 1555, 1077, 961, 1077, 614, 530, 614, 1317, 786,
    786, 964, 998, 865, 998, 967, 554, 998, 997, 437, 437, 911, 437, 1532, 997, 962,
    998, 998, 647, 819, 617, 997, 931, 1286, 931, 931, 825, 1000, 530, 1000, 1317, 500,
    631, 1000, 1000, 1000, 1000, 530, 786, 786, 1572, 741, 962, 1317, 568, 1572, 786, 786,
    1317, 631, 631, 786, 1000, 1000, 500, 786, 631, 741, 962, 1524, 1524, 1524, 835, 1076,
    1076, 1076, 1076, 1076, 1076, 1532, 1098, 994, 994, 994, 994, 464, 464, 464, 464, 1218,
    1176, 1238, 1238, 1238, 1238, 1238, 1317, 1238, 1151, 1151, 1151, 1151, 961, 951, 990, 964,
    964, 964, 964, 964, 964, 1544, 865, 967, 967, 967, 967, 437, 437, 437, 437, 962,
    997, 962, 962, 962, 962, 962, 1317, 962, 997, 997, 997, 997, 931, 998, 931,
};
// DejaVu Sans negrita.
constexpr std::array<quint16, kLetrasMedidas> kDejaVuNegrita = {
    548, 717, 819, 1317, 1094, 1575, 1371, 482, 719, 719, 822, 1317, 598, 653, 598, 575,
    1094, 1094, 1094, 1094, 1094, 1094, 1094, 1094, 1094, 1094, 629, 629, 1317, 1317, 1317, 912,
    1572, 1217, 1198, 1154, 1305, 1074, 1074, 1291, 1316, 585, 585, 1218, 1002, 1565, 1316, 1337,
    1152, 1337, 1211, 1133, 1073, 1277, 1217, 1734, 1212, 1139, 1140, 719, 575, 719, 1317, 786,
    786, 1061, 1126, 932, 1126, 1066, 684, 1126, 1120, 539, 539, 1046, 539, 1638, 1120, 1080,
    1126, 1126, 776, 936, 752, 1120, 1025, 1453, 1014, 1025, 915, 1120, 575, 1120, 1317, 548,
    717, 1094, 1094, 1001, 1094, 575, 786, 786, 1572, 887, 1016, 1317, 653, 1572, 786, 786,
    1317, 689, 689, 786, 1157, 1001, 598, 786, 689, 887, 1016, 1627, 1627, 1627, 912, 1217,
    1217, 1217, 1217, 1217, 1217, 1706, 1154, 1074, 1074, 1074, 1074, 585, 585, 585, 585, 1317,
    1316, 1337, 1337, 1337, 1337, 1337, 1317, 1337, 1277, 1277, 1277, 1277, 1139, 1160, 1131, 1061,
    1061, 1061, 1061, 1061, 1061, 1648, 932, 1066, 1066, 1066, 1066, 539, 539, 539, 539, 1080,
    1120, 1080, 1080, 1080, 1080, 1080, 1317, 1080, 1120, 1120, 1120, 1120, 1025, 1126, 1025,
};
// clang-format on

// Una letra fuera de las medidas (otros alfabetos, símbolos) cuenta como una mayúscula ancha.
constexpr double kLetraNoMedida = 1.2;
// Lo que una columna deja al texto además de sus caracteres: medido en LibreOffice, una
// columna de 16 muestra 16,4 "0" de su letra.
constexpr double kHolguraColumna = 0.4;

// The result is in widths of the regular "0", the same unit as the capacity it is compared with.
// In kCalibri, "m" is entry 109 - 32 = 77, which holds 1577, so it gives 1.577.
double AvanceLetra(const std::array<quint16, kLetrasMedidas>& tabla, QChar letra)
{
    const char16_t c = letra.unicode();
    if (c >= 32 && c < 127) return tabla[size_t(c - 32)] / 1000.0;
    // The first block fills entries 0 to 94, so U+00A0 lands on 95 and "ÿ" on 190, the last one.
    // Codes 127 to 159 belong to neither block and take kLetraNoMedida.
    if (c >= 160 && c < 256) return tabla[size_t(c - 160 + 95)] / 1000.0;
    // A character beyond U+FFFF arrives as two QChar halves, so it counts twice, 2.4 in all.
    return kLetraNoMedida;
}

// Fills each line with as many words as fit, without looking ahead. capacidad and the widths from
// tabla must share the same unit.
int LineasConLetra(const QString& texto, double capacidad, const std::array<quint16, kLetrasMedidas>& tabla)
{
    const double espacio = AvanceLetra(tabla, QLatin1Char(' '));
    int lineas = 0;
    // Empty parts are kept here, so an empty text counts one line and "a\n\nb" counts three.
    for (const QString& parrafo : texto.split(QLatin1Char('\n'))) {
        ++lineas;
        double usado = 0;
        // Runs of spaces collapse into one, and spaces at either end of a paragraph take no width.
        // A no-break space is not a cut point; it is measured as part of its word.
        for (const QString& palabra : parrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            double largo = 0;
            for (const QChar c : palabra) largo += AvanceLetra(tabla, c);
            // The space is charged only between two words on the same line. With "hola mundo" in
            // Calibri, 3.477 + 0.447 + 5.729 = 9.653, so both words share a line only if the
            // capacity reaches that.
            if (usado > 0 && usado + espacio + largo <= capacidad) {
                usado += espacio + largo;
                continue;
            }
            if (usado > 0) ++lineas;
            // Al comienzo del renglón, una palabra más larga que la columna se parte letra a letra.
            usado = 0;
            for (const QChar c : palabra) {
                const double avance = AvanceLetra(tabla, c);
                // A word that fits passes through this loop without a cut. Requiring usado > 0
                // puts at least one letter on each line, so a letter wider than the column does
                // not add empty lines. The last piece stays in usado, and the next word may follow
                // it.
                if (usado > 0 && usado + avance > capacidad) {
                    ++lineas;
                    usado = 0;
                }
                usado += avance;
            }
        }
    }
    return lineas;
}

}  // namespace

int LineasTextoHoja(const QString& texto, double anchoColumna, double tamano, bool negrita)
{
    // Larger letters leave room for fewer of them: a column of 16 gives 16.4 at 11 points and 8.2
    // at 22. The floor of 1.0 keeps the capacity positive in very narrow columns. tamano is a
    // divisor, so it must be above zero.
    const double capacidad = std::max(1.0, (anchoColumna + kHolguraColumna) * 11.0 / tamano);
    // The two fonts can disagree: "hola mundo" in a column of 9 has a capacity of 9.4, takes 9.653
    // in Calibri (two lines) and 9.346 in DejaVu Sans (one line), so the answer is 2.
    return std::max(LineasConLetra(texto, capacidad, negrita ? kCalibriNegrita : kCalibri),
                    LineasConLetra(texto, capacidad, negrita ? kDejaVuNegrita : kDejaVu));
}
