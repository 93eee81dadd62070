/*
 * Runs the query and looks up both columns once, then refills the combo with its signals blocked
 * and applies the requested index with them restored.
 */
#include "shared/widgets/ComboSql.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/widgets/Combos.h"

#include <QComboBox>
#include <QSignalBlocker>

void CargarComboSql(QComboBox* combo, std::string_view campoId, std::string_view campoTexto, std::string_view sql,
                    const QVariantList& valores, int indice)
{
    Consulta filas(ConexionActual(), sql, valores);
    const int columnaId = filas.Columna(campoId);
    const int columnaTexto = filas.Columna(campoTexto);
    {
        // Vaciar y llenar no es elegir: el Click del combo (currentIndexChanged) no corre.
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        while (filas.Siguiente()) {
            combo->addItem(filas.Texto(columnaTexto), filas.Entero(columnaId));
            FijarCodigoCombo(combo, combo->count() - 1, filas.Texto(columnaId));
        }
        // Adding to an empty combo selects its first row. Back at -1, a requested index 0 counts
        // as a change and is signalled, while -1 stays silent.
        combo->setCurrentIndex(-1);
    }
    ElegirEnCombo(combo, indice);
}
