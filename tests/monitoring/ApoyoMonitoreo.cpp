/*
 * Builds the database that the monitoring tests start from: a small geography, reports, medicines
 * and supplies, and supervisions with their lots. The constructor creates and opens the database,
 * runs one script and then leaves the consolidation level set and the recorded notices cleared.
 * Filas and Contar read through the same current connection, so a test can look at what is stored
 * without going through a window. SembrarSupervisiones refers to these rows by id, so a changed id
 * has to be followed there too.
 */
#include "ApoyoMonitoreo.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/ValoresIngreso.h"

// The database has to be created and opened before ConexionActual is used for the script.
MonitoreoPrueba::MonitoreoPrueba()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    // Networks and municipalities cross instead of nesting: 0001 and 0004 share the municipality
    // 0101 but not the network, while 0001 and 0003 share the network 010 but not the
    // municipality. A filter by one cannot stand in for the other.
    BaseDatos& bd = ConexionActual();
    // A code alone does not identify its owner: 0101 reports both as InsId 3 and as InsId 4, and
    // 011 is a province and also a network. Some rows lack a partner: InsId 40 is not in
    // TblInstituciones, Z99 is in neither the selection nor the medicines or supplies, and MonId
    // 102 has no row in TblMonitoreos. Supervision 1 holds A01 in two lots, with balances 10 and
    // 5, so a sum by product gives 15. The departments are inserted without column names and
    // depend on the order of the table's columns.
    EscribirGuionBase(
        bd,
        "INSERT INTO TblDepartamentos VALUES ('0', 'Sin', 'SN'), ('01', 'Chuquisaca', 'CH'), ('02', 'La Paz', 'LP');"
        "INSERT INTO TblProvincias (ProCod, DepCod, ProNom) VALUES ('011', '01', 'Oropeza'), ('021', '02', 'Omasuyos');"
        "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('010', '01', 'Red Norte'), ('011', '01', 'Red Sur'), "
        "('020', '02', 'Red Este');"
        "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('0101', '011', 'Sucre'), ('0102', '011', "
        "'Yotala'), "
        "('0201', '021', 'Achacachi');"
        "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip, EstCla) VALUES "
        "('0001', '0101', '010', 'Hospital Santa Bárbara', 'U', 'H', 0), "
        "('0002', '0101', '010', 'Centro Lajastambo', 'U', 'C', 0), "
        "('0003', '0102', '010', 'Puesto Yotala', 'R', 'P', 0), "
        "('0004', '0101', '011', 'Centro Sur', 'U', 'C', 0), "
        "('0005', '0201', '020', 'Hospital Achacachi', 'R', 'H', 0);"
        "INSERT INTO TblInstituciones (InsId, InsNom, InsSgs) VALUES (1, 'Establecimiento de Salud', 'ES'), "
        "(2, 'Coordinación de Red Urbana', 'CRU'), (3, 'Municipio Urbano', 'MUU'), (4, 'Municipio Rural', 'MUR'), "
        "(5, 'Coordinación de Red Rural', 'CRR'), (6, 'Servicio Departamental', 'SEDES');"
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepAct) VALUES "
        "(1, 'Ana', 'Pérez', 'Rojas', 1), (2, 'Luis', 'Mamani', NULL, 1);"
        // Reportes: InsId, InsCod, RdoTip, RdoNro, RdoMes, RdoFch, RepId. El del representante 9
        // no tiene representante y no se lista.
        "INSERT INTO TblReportados (InsId, InsCod, RdoTip, RdoNro, RdoMes, RdoGes, RdoFch, RepId) VALUES "
        "(1, '0001', 1, 3, 'marzo', 2025, '2026-04-05', 1), (1, '0002', 0, 3, 'marzo', 2026, '2026-04-06', 2), "
        "(1, '0001', 1, 4, 'abril', 2026, '2026-05-04', 1), (1, '0005', 1, 3, 'marzo', 2026, '2026-04-07', 1), "
        "(1, '0004', 0, 3, 'marzo', 2026, '2026-04-08', 9), "
        "(2, '010', 1, 3, 'marzo', 2026, '2026-04-09', 1), (3, '0101', 1, 3, 'marzo', 2026, '2026-04-10', 2), "
        "(4, '0101', 0, 5, 'mayo', 2026, '2026-06-01', 1), (5, '011', 1, 3, 'marzo', 2026, '2026-04-11', 1), "
        "(6, '01', 1, 3, 'marzo', 2026, '2026-04-12', 2), (40, '0102', 1, 3, 'marzo', 2026, '2026-04-13', 1);"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct, SelCla) VALUES "
        "(1, 1, 'A01', 'Amoxicilina', 'Cápsula', '500 mg', 1, 0), (2, 2, 'B 02', 'Gasa', 'Paquete', '10 cm', 1, 0);"
        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES ('A01', 'Amoxicilina', 'Cápsula', '500 "
        "mg');"
        "INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) VALUES ('B 02', 'Gasa', 'Paquete', '10 cm');"
        "INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (102, 'A01'), (102, 'B 02'), (7, '0004');"
        "INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (7, 5, 'Grupo Sur');"
        "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (7, 5, 'Hospitales', 'HOS');"
        "INSERT INTO TblClasificacion (ClaId, EstCod) VALUES (7, '0001'), (7, '0005');"
        // Supervisiones: 1 y 2 del establecimiento 0001, 3 del municipio Sucre (MUU), 4 de la
        // red Norte (CRU), 5 del SEDES 01.
        "INSERT INTO TblSupervisiones (SupId, InsId, InsCod, SupNro, SupTri, SupGes, RepId) VALUES "
        "(1, 1, '0001', 1, 'primer trimestre', 2025, 1), (2, 1, '0001', 2, 'segundo trimestre', 2026, 1), "
        "(3, 3, '0101', 1, 'primer trimestre', 2026, 1), (4, 2, '010', 1, 'primer trimestre', 2026, 1), "
        "(5, 6, '01', 1, 'primer trimestre', 2026, 1);"
        "INSERT INTO TblMonitorear (SupId, SumCod, LotNro, LotVto, LotCos, LotSdo, ConPro, ConMes) VALUES "
        "(1, 'A01', 'L1', '2027-01-31', '2.50', 10, 4, 3), (1, 'A01', 'L2', '2027-02-28', '0', 5, 6, 2), "
        "(1, 'B 02', 'L3', '2027-03-31', '1.00', 7, 1, 1), (1, 'Z99', 'L4', '2027-03-31', '1.00', 9, 1, 1), "
        "(2, 'A01', 'L1', '2027-01-31', '3.50', 20, 5, 1), (3, 'A01', 'L9', '2027-05-31', '1.00', 8, 2, 2), "
        "(4, 'A01', 'L7', '2027-06-30', '4.00', 30, 3, 3), (5, 'A01', 'L8', '2027-06-30', '4.00', 40, 3, 3);");
    NivelConsolidacion = 6;
    // Clearing comes last, so that the notices a test reads are its own and none is left from the
    // preparation.
    servicios.Limpiar();
}

// Turns each row into one string, so that a whole result can be compared with a QStringList: the
// code and name of department 01 give "01|Chuquisaca". No rows give an empty list. A value that
// contained "|" would look like two fields, and the order is only fixed if the query has ORDER BY.
QStringList MonitoreoPrueba::Filas(std::string_view sql, const QVariantList& valores)
{
    Consulta consulta(ConexionActual(), sql, valores);
    QStringList filas;
    while (consulta.Siguiente()) {
        QStringList campos;
        for (int i = 0; i < consulta.Columnas(); ++i) campos << consulta.Texto(i);
        filas << campos.join(QLatin1Char('|'));
    }
    return filas;
}

// Reads only the first column of the first row, so it suits COUNT and other queries with a single
// value. No rows also give 0, which cannot be told apart from a count of zero.
int MonitoreoPrueba::Contar(std::string_view sql)
{
    Consulta consulta(ConexionActual(), sql);
    return consulta.Siguiente() ? consulta.Entero(0) : 0;
}
