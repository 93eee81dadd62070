/*
 * Decides which month a manual-entry point must report next, and reads a representative as an id
 * plus one line of display text, using the connection the caller has already opened.
 */
#include "points/InformesPunto.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"

MesPorRegistrar MesQueCorresponde(int ultimoMes, const std::function<bool()>& huboInformeAnterior)
{
    using Caso = MesPorRegistrar::Caso;
    // Tested first so that December never yields a month 13: 11 gives 12, while 12 gives 0.
    if (ultimoMes >= 12) return {Caso::GestionCompleta, 0};
    if (ultimoMes >= 1) return {Caso::MesSiguiente, ultimoMes + 1};
    // Reached only when ultimoMes is below 1, so the callback's cost is avoided whenever the year
    // already has a report.
    if (huboInformeAnterior()) return {Caso::Enero, 1};
    return {Caso::Libre, 0};
}

RepresentanteInforme LeerRepresentanteInforme(int representante)
{
    Consulta consulta(ConexionActual(),
                      "SELECT b.RepId AS Rep, b.RepNom AS Nom, b.RepApe AS Ape, b.RepApm AS Apm, b.RepIde AS Ide, "
                      "c.DepSgs AS Exp FROM TblRepresentantes AS b, TblDepartamentos AS c "
                      "WHERE b.RepId = ? AND b.DepCod = c.DepCod LIMIT 1",
                      {representante});
    if (!consulta.Siguiente()) return {};
    return {consulta.Entero("Rep"), consulta.Texto("Nom") + QStringLiteral(" ") + consulta.Texto("Ape") +
                                        QStringLiteral(" ") + consulta.Texto("Apm") + QStringLiteral(", ") +
                                        consulta.Texto("Ide") + QStringLiteral(" ") + consulta.Texto("Exp")};
}
