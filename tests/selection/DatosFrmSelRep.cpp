/*
 * Fills the current database with data for the selection reports. One function loads a small
 * hand-written set with varied cases, the other generates as many rows as asked. Both need the
 * tables created and the connection open beforehand, and both write inside one transaction that
 * ends with Confirmar. They reuse the same keys, such as SelId 1 and GruCod 1, so loading both
 * into one database would repeat them.
 */
#include "DatosFrmSelRep.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"

// The set mixes active and inactive rows: M03, P03 and program 8 have their active column at 0.
// Costs are texts with uneven decimals ('1.5', '1.50', '12'), so comparing them as text differs
// from comparing them as numbers.
void CargarSeleccionReportes()
{
    BaseDatos& bd = ConexionActual();
    Transaccion t(bd);
    // Codes tie the tables together, so a change in one place needs its match elsewhere. P01 has
    // M01 and M02 under FinId 1 and PrgId 0, and M02 again under 2 and 5: a join on PreCod alone
    // would give it three medicines instead of two. P02 has a medicine but no supply, and Q02 has
    // neither. In TblClasificacion a row fills either SelId or PreId and leaves the other at 0.
    bd.EjecutarGuion(R"(
        INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelCla, SelAct) VALUES
          (1, 1, 'M01', 'PARACETAMOL', 'TABLETA', '500 MG', '1.5', 0, 1),
          (2, 4, 'M02', 'AMOXICILINA', 'CAPSULA', '500 MG', '1.50', 0, 1),
          (3, 2, 'I01', 'JERINGA', 'DESCARTABLE', '5 ML', '1.55', 0, 1),
          (4, 5, 'I02', 'ALGODÓN', 'ROLLO', '500 G', '12', 0, 1),
          (5, 3, 'R01', 'REACTIVO A', 'FRASCO', '100 ML', '20', 0, 1),
          (6, 6, 'R02', 'REACTIVO B', 'FRASCO', '50 ML', '1.5', 0, 1),
          (7, 1, 'M03', 'IBUPROFENO', 'TABLETA', '400 MG', '2', 0, 0);
        INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'CONSULTA', 'CON');
        INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'AMBULATORIO', 'AMB');
        INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (1, 'PRIMER NIVEL', 'I'), (2, 'SEGUNDO NIVEL', 'II');
        INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, NivCod) VALUES
          ('P01', 1, 0, 'CONSULTA EXTERNA', '10', 1, 1, 1),
          ('P02', 1, 0, 'CONTROL PRENATAL', '10.50', 1, 1, 2),
          ('P03', 1, 0, 'PARTO', '100', 1, 1, 2),
          ('Q01', 2, 5, 'VACUNA PENTA', '5', 1, 1, 1),
          ('Q02', 2, 6, 'TRATAMIENTO TB', '7', 1, 1, 1);
        INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) VALUES
          (1, 'P01', 'CONSULTA EXTERNA', 1, 0, 0, 1),
          (2, 'P02', 'CONTROL PRENATAL', 1, 0, 0, 1),
          (3, 'P03', 'PARTO', 1, 0, 0, 0),
          (4, 'Q01', 'VACUNA PENTA', 2, 5, 0, 1),
          (5, 'Q02', 'TRATAMIENTO TB', 2, 6, 0, 1);
        INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES
          (5, 'PROGRAMA AMPLIADO DE INMUNIZACIÓN', 'PAI', 3, 1),
          (6, 'PROGRAMA TUBERCULOSIS', 'PNCT', 3, 1),
          (7, 'PROGRAMA MALARIA', 'PNM', 2, 1),
          (8, 'PROGRAMA QUITADO', 'PQU', 3, 0),
          (9, 'PROGRAMA PROPIO', 'PRO', 1, 1);
        INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES
          ('M01', 'PARACETAMOL', 'TABLETA', '500 MG'), ('M02', 'AMOXICILINA', 'CAPSULA', '500 MG');
        INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) VALUES ('I01', 'JERINGA', 'DESCARTABLE', '5 ML');
        INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES
          ('P01', 'M01', 1, 0), ('P01', 'M02', 1, 0), ('P02', 'M01', 1, 0), ('Q01', 'M01', 2, 5),
          ('P01', 'M02', 2, 5);
        INSERT INTO TblRelPreIns (PreCod, InsCod, FinId, PrgId) VALUES ('P01', 'I01', 1, 0), ('Q01', 'I01', 2, 5);
        INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES
          (1, 1, 'ANALGÉSICOS', 'ANALG'), (2, 1, 'ANTIBIÓTICOS', 'ANTIB'), (3, 2, 'MATERNAS', 'MAT');
        INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 1, 0, '0'), (2, 2, 0, '0'), (3, 0, 2, '0');
        INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (101, 1, 'TRAZADORES'), (102, 2, 'TRAZADORAS');
        INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (101, 'I01'), (101, 'M02'), (102, 'P01');
    )");
    t.Confirmar();
}

// A count of zero or less skips its loop and leaves just the group, type and level rows. Codes are
// padded to three digits, so text order follows number order up to 999; R1000 would sort before
// R999.
void CargarSeleccionGrande(int reactivos, int prestaciones)
{
    BaseDatos& bd = ConexionActual();
    Transaccion t(bd);
    bd.EjecutarGuion(R"(
        INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'CONSULTA', 'CON');
        INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'AMBULATORIO', 'AMB');
        INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (1, 'PRIMER NIVEL', 'I');
    )");
    // SelId and code share the number: row 7 is R007, "REACTIVO 007".
    for (int i = 1; i <= reactivos; ++i)
        bd.Ejecutar(
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelCla, SelAct) "
            "VALUES (?, 3, ?, ?, 'FRASCO', '1 ML', '1', 0, 1)",
            {i, QString("R%1").arg(i, 3, 10, QChar('0')), QString("REACTIVO %1").arg(i, 3, 10, QChar('0'))});
    // Each turn writes six rows: the service in the catalog and in the selection, one medicine,
    // one supply and the two relations. For 7 the codes are P007, MP007 and IP007.
    for (int i = 1; i <= prestaciones; ++i) {
        const QString codigo = QString("P%1").arg(i, 3, 10, QChar('0'));
        const QString nombre = QString("PRESTACIÓN %1").arg(i, 3, 10, QChar('0'));
        bd.Ejecutar(
            "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, NivCod) "
            "VALUES (?, 1, 0, ?, '1', 1, 1, 1)",
            {codigo, nombre});
        // Code, name, FinId and PrgId repeat those of the catalog row, so the two can be matched
        // on any of them.
        bd.Ejecutar(
            "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
            "VALUES (?, ?, ?, 1, 0, 0, 1)",
            {i, codigo, nombre});
        bd.Ejecutar("INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES (?, ?, 'TABLETA', '1 MG')",
                    {"M" + codigo, "MEDICAMENTO " + codigo});
        bd.Ejecutar("INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) VALUES (?, ?, 'UNIDAD', '1')",
                    {"I" + codigo, "INSUMO " + codigo});
        // The relation carries the same FinId 1 and PrgId 0 as the service, and the medicine it
        // names was inserted just before.
        bd.Ejecutar("INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES (?, ?, 1, 0)",
                    {codigo, "M" + codigo});
        bd.Ejecutar("INSERT INTO TblRelPreIns (PreCod, InsCod, FinId, PrgId) VALUES (?, ?, 1, 0)",
                    {codigo, "I" + codigo});
    }
    t.Confirmar();
}
