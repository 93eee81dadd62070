#pragma once

#include "shared/BusquedaReporte.h"
#include "shared/InformesFuente.h"
#include "shared/SentenciaLista.h"

#include <QString>

#include <optional>

// Los reportes de un punto por fuente de financiamiento: el IMM-F y el CPT-F de un punto
// para la fuente S, la fuente P de un programa, la fuente V o todas ("TODAS", la suma de
// las tres columnas de fuente). El código de opción de la familia ("QumPunRepImf",
// "QumPunRepCpf") se angosta al de la fuente elegida en el menú "Fuentes"; ese código
// elige la consulta del reporte y las filas de su lista.

enum class FamiliaFuente { Imf, Cpf };

struct CodigoFuentePunto {
    const char* codigo;   // "QumPunRepIms"...
    const char* familia;  // "QumPunRepImf" o "QumPunRepCpf"
    FamiliaFuente tipo;
    FuenteInforme fuente;
};

// El código de una fuente; nullptr si no es uno de los ocho.
const CodigoFuentePunto* CodigoFuenteDe(const QString& codigo);
// El código de la fuente elegida en el menú (1 a 4) de esa familia; vacío fuera de 1 a 4.
QString CodigoDeFuenteElegida(FamiliaFuente tipo, int opcion);
// Los cuatro códigos de una familia.
QStringList CodigosDeFamilia(FamiliaFuente tipo);

// Las listas de los IMM-F (11 columnas) y CPT-F (13): los primeros 50 de la gestión (con
// sus empates) o, al buscar, todos los que empiezan con el texto en la columna elegida
// ("Punto de Inf.", "Mes" o "Trimestre", "Programa"). Fuera de la fuente P la columna
// "F. / Reposición" viene vacía: la lista escribe el nombre de la fuente.
struct BusquedaListaFuente {
    QString columna;
    QString texto;
};
SentenciaLista ConsultaListaFuente(const CodigoFuentePunto& codigo, int gestion,
                                   const std::optional<BusquedaListaFuente>& busqueda);
