#pragma once

#include "support/EntornoPrueba.h"

#include <QString>
#include <QStringList>

#include <string_view>

// Una geografía pequeña con códigos de ceros a la izquierda ("01" no es 1), reportes de
// cada clase y supervisiones con sus lotes de suministros trazadores:
//   departamentos 01 Chuquisaca (provincia 011) y 02 La Paz (021);
//   redes 010 Red Norte y 011 Red Sur (de 01), 020 Red Este (de 02);
//   municipios 0101 Sucre y 0102 Yotala (de 011), 0201 Achacachi (de 021);
//   establecimientos 0001 y 0002 (Sucre, Red Norte), 0003 (Yotala, Red Norte),
//   0004 (Sucre, Red Sur) y 0005 (Achacachi, Red Este);
//   la clasificación 7 "HOS" (0001 y 0005) y el grupo de monitoreo 7 "Grupo Sur" (0004).
class MonitoreoPrueba : public PruebaQuma {
protected:
    MonitoreoPrueba();

    // Las filas de una consulta, cada una con sus campos separados por "|".
    QStringList Filas(std::string_view sql, const QVariantList& valores = {});
    int Contar(std::string_view sql);
};
