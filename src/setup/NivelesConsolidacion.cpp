/*
 * Maps a level from 1 to 6 to its fixed texts and limits, and writes the chosen level to the
 * institution's row. DatosNivel only reads the table. GuardarNivelConsolidacion works on
 * ConexionActual and keeps the database and EtapaActual in step when a write fails.
 */
#include "setup/NivelesConsolidacion.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"

#include <array>
#include <stdexcept>

namespace {

// The position is the level minus one, so the order is part of the data: level 5 reads index 4,
// SEDES.
const std::array<NivelInstitucion, 6> kNiveles{{
    {"CRU", "Almacén de Coordinación de Red Urbana", "ACRU", "6", "3"},
    {"MUU", "Almacén de Municipio Urbano", "AMUU", "7", "4"},
    {"MUR", "Almacén de Municipio Rural", "AMUR", "6", "3"},
    {"CRR", "Almacén de Coordinación de Red Rural", "ACRR", "7", "4"},
    {"SEDES", "Almacén de Servicio Departamental de Salud", "ASEDES", "9", "6"},
    {"SNS", "Almacén de Servicio Nacional de Salud", "ASNS", "24", "12"},
}};

}  // namespace

const NivelInstitucion* DatosNivel(int nivel)
{
    return nivel >= 1 && nivel <= 6 ? &kNiveles[std::size_t(nivel - 1)] : nullptr;
}

void GuardarNivelConsolidacion(int nivel)
{
    static const char* const kActualizar =
        "UPDATE TblAdministrativos SET AdmNiv = ? WHERE rowid = "
        "(SELECT rowid FROM TblAdministrativos ORDER BY rowid LIMIT 1)";
    const int etapaAnterior = EtapaActual;
    try {
        Transaccion transaccion(ConexionActual());
        // La institución viene con la base; sin ella el nivel no tiene dónde quedar.
        if (ConexionActual().Ejecutar(kActualizar, {nivel}) == 0)
            throw std::runtime_error("la base no tiene la fila de la institución");
        if (EtapaActual == 1) RegistrarEtapa(2);
        GuardarUltimoIngreso();
        transaccion.Confirmar();
    } catch (...) {
        // The transaction undoes the rows but not this variable, which has to go back to the stage
        // the database still holds.
        EtapaActual = etapaAnterior;
        throw;
    }
}
