/*
 * Fills the current test database with two fixed sets of rows, written as SQL scripts with literal
 * codes and texts. One set holds reference catalogues linked by their codes, the other the records
 * an installation keeps for itself, such as points, yearly figures and a change log. Both routines
 * take their connection from ConexionActual and hand one script to EscribirGuionBase, so a
 * database must be open before either is called. The two sets overlap in TblProgramas: both insert
 * PrgId 3, under different names.
 */
#include "DatosListas.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"

#include "support/EntornoPrueba.h"

// The codes are linked on purpose, so a changed row can alter the result of a search in another
// table. P004 and P003 share the name CONTROL PRENATAL and the medicine N0402, but one belongs to
// source 1 with programme 0 and the other to source 2 with programme 7. P001 is also related to
// N0201 under 2 and 7, although P001 itself is listed only under 1 and 0, so a join on PreCod
// alone picks up a relation of another scheme.
void CargarReferencias()
{
    // A reference to the shared connection, so the rows are visible to whatever else uses
    // ConexionActual in the same test.
    BaseDatos& bd = ConexionActual();
    // The doubled quote in D''ALESSANDRO is SQL escaping and is stored as one apostrophe. In
    // TblMonitoreo the meaning of MonCod depends on its monitor: 101 lists medicine codes, 201 a
    // service code and 301 a diagnosis code.
    EscribirGuionBase(bd, R"(
INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (1, 'Primer Nivel', 'I'), (2, 'Segundo Nivel', 'II'),
  (3, 'Tercer Nivel', 'III');
INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon, MedCos, NivCod) VALUES
  ('N0101', 'PARACETAMOL', 'COMPRIMIDO', '500 mg', '0.20', 1),
  ('N0102', 'PARACETAMOL', 'JARABE', '120 mg/5 mL', '5.50', 1),
  ('N0201', 'AMOXICILINA', 'CÁPSULA', '500 mg', '0.80', 2),
  ('N0301', 'ÁCIDO FÓLICO', 'COMPRIMIDO', '5 mg', '0.10', 1),
  ('N0401', 'SULFATO DE MAGNESIO', 'INYECTABLE', '50%', '2.00', 3),
  ('N0402', 'SULFATO FERROSO', 'COMPRIMIDO', '300 mg', '0.05', 1);
INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon, InsCos, NivCod) VALUES
  ('I001', 'JERINGA', 'DESCARTABLE', '5 mL', '0.50', 1);
INSERT INTO TblReactivos (ReaCod, ReaNom, ReaFof, ReaCon, ReaCos, NivCod) VALUES
  ('R001', 'GLUCOSA', 'KIT', '100 determinaciones', '45.00', 2);
INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'MEDICINA GENERAL', 'MG'), (2, 'MATERNIDAD', 'MAT');
INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'AMBULATORIO', 'AMB'), (2, 'INTERNACIÓN', 'INT');
INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, NivCod) VALUES
  ('P001', 1, 0, 'CONSULTA EXTERNA', '10.00', 1, 1, 1),
  ('P002', 1, 0, 'PARTO NORMAL', '150.00', 2, 2, 2),
  ('P004', 1, 0, 'CONTROL PRENATAL', '20.00', 2, 1, 1),
  ('P003', 2, 7, 'CONTROL PRENATAL', '20.00', 2, 1, 1);
INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES
  ('P001', 'N0101', 1, 0), ('P002', 'N0201', 1, 0), ('P004', 'N0402', 1, 0),
  ('P001', 'N0201', 2, 7), ('P003', 'N0402', 2, 7);
INSERT INTO TblRelPreIns (PreCod, InsCod, FinId, PrgId) VALUES ('P002', 'I001', 1, 0);
INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES
  (3, 'PROGRAMA NACIONAL DE CONTROL DE LA TUBERCULOSIS', 'PNCT', 2, 1),
  (4, 'PROGRAMA NACIONAL DE MALARIA', 'PNM', 2, 1),
  (7, 'PROGRAMA MATERNO INFANTIL', 'PMI', 3, 1),
  (8, 'PROGRAMA INACTIVO', 'PIN', 3, 0);
INSERT INTO TblDiagnostico (DiaCod, DiaNom) VALUES ('A00', 'CÓLERA'), ('A01', 'FIEBRE TIFOIDEA'),
  ('J00', 'RINOFARINGITIS AGUDA'), ('N17', 'DAÑO RENAL AGUDO');
INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('3', 'COCHABAMBA', 'CBA');
INSERT INTO TblProvincias (ProCod, DepCod, ProNom) VALUES ('21', '2', 'MURILLO'), ('31', '3', 'CERCADO');
INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('0', '21', 'NINGUNO'), ('2101', '21', 'LA PAZ'),
  ('2105', '21', 'EL ALTO'), ('2110', '21', 'PEÑAS'), ('3101', '31', 'COCHABAMBA');
INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('0', '2', 'NINGUNA'), ('R1', '2', 'RED NORTE'),
  ('R2', '2', 'RED SUR'), ('R3', '3', 'RED CENTRAL');
INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstNiv, EstTip) VALUES
  ('0', '0', '0', 'NINGUNO', 'U', 1, '0'),
  ('E01', '2105', 'R1', 'CENTRO DE SALUD VILLA ADELA', 'U', 1, 'CS'),
  ('E02', '2105', 'R2', 'HOSPITAL DEL NORTE', 'U', 2, 'HO'),
  ('E03', '2101', 'R2', 'HOSPITAL DE CLÍNICAS', 'U', 3, 'HO'),
  ('E04', '3101', 'R3', 'CENTRO DE SALUD CALA CALA', 'U', 1, 'CS'),
  ('E05', '2110', 'R1', 'PUESTO DE SALUD PEÑAS', 'R', 1, 'PS');
INSERT INTO TblEquivalencias (MedCod, EquEmp, EquReg, EquNom) VALUES
  ('N0101', 'LABORATORIOS BAGÓ', 'NN-1234', 'PARACETAMOL BAGÓ'),
  ('N0101', 'LABORATORIO D''ALESSANDRO', 'NN-5555', 'DOLOFÍN'),
  ('N0201', 'INTI', 'II-777', 'AMOXIDAL');
INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (101, 1, 'TRAZADORES'), (201, 2, 'MATERNAS'),
  (301, 3, 'VIGILANCIA');
INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (101, 'N0101'), (101, 'N0401'), (201, 'P002'), (301, 'A00');
INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 2, 'PRIORIDAD', 'PRI');
INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) VALUES
  (1, 'P004', 'CONTROL PRENATAL', 1, 0, 0, 1);
INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 0, 1, '0');
)");
}

// The three points reuse the codes E01, E02 and E05 of the reference establishments, with shorter
// names, and this routine does not insert those establishments itself. Of the three yearly rows
// only 2026 is active, and its figures are all zero, while 2024 and 2025 are inactive and carry
// totals.
void CargarAdministrativos()
{
    BaseDatos& bd = ConexionActual();
    // The change log is not in date order: sorted by ModFch its ids run 3, 1, 2, 4. One date also
    // has a time, so a comparison with the plain text 2026-01-05 would not match row 1. NULL
    // stands in the class of point 3 and the concentration of OM2, to exercise absent texts.
    EscribirGuionBase(bd, R"(
INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, PunSts, PunAct)
VALUES
  (1, 1, 'E01', 'VILLA ADELA', '4.5', '1.5', 'C.S.', 'Primer Nivel', 'Centro de Salud', 'Registro Manual', 0, 1),
  (2, 1, 'E02', 'DEL NORTE', '5', '2', 'HOSP.', 'Segundo Nivel', 'Hospital', 'Archivo de Consolidación', 0, 0),
  (3, 1, 'E05', 'PEÑAS', '4.5', '1.5', NULL, 'Primer Nivel', 'Puesto de Salud', 'Registro Manual', 0, 1);
INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES
  (10, 'SALUD ESCOLAR', 'SE', 1, 1), (11, 'ADULTO MAYOR', 'AM', 1, 0), (3, 'TUBERCULOSIS', 'PNCT', 2, 1);
INSERT INTO TblMedicamentosNoe (MedCod, MedNom, MedFof, MedCon) VALUES
  ('OM1', 'IBUPROFENO', 'COMPRIMIDO', '400 mg'), ('OM2', 'IBUPROFENO', 'SUSPENSIÓN', NULL);
INSERT INTO TblInsumosNoe (InsCod, InsNom, InsFof, InsCon) VALUES ('OI1', 'GASA', 'ROLLO', '10 m');
INSERT INTO TblReactivosNoe (ReaCod, ReaNom, ReaFof, ReaCon) VALUES ('OR1', 'GLUCOSA', 'FRASCO', '100 mL');
INSERT INTO TblGestion (GesId, GesNro, GesFch, GesMee, GesMen, GesIne, GesInn, GesRee, GesRen, GesPre, GesDia,
  GesRes, GesRep, GesRev, GesEnt, GesPos, GesNeg, GesDis, GesPac, GesAte, GesAct) VALUES
  (1, 2024, '2024-01-02', 120, 5, 40, 2, 10, 1, 30, 15, 900, 300, 20, 12, 3, 1, 48, 5000, 4200, 0),
  (2, 2025, '2025-01-03', 125, 6, 41, 3, 11, 1, 31, 16, 950, 310, 25, 14, 2, 2, 50, 5600, 4700, 0),
  (3, 2026, '2026-01-05', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO TblModificaciones (ModId, ModNom, ModTip, ModNro, ModFch, UsuId) VALUES
  (1, 'Usuarios', 'Modificación', 3, '2026-01-05 10:00:00', 0),
  (2, 'Lotes', 'Eliminación', 12, '2026-10-15', 0),
  (3, 'Suministros', 'Modificación', 7, '2025-11-01', 0),
  (4, 'Distribución', 'Eliminación', 2, '2026-12-01', 99);
)");
}
