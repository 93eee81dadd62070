/*
 * Adds questions, answers and two more supervisions to the data of MonitoreoPrueba. That seed must
 * already be in place: most answers belong to supervisions 1 to 5, and the updates at the end
 * change representatives 1 and 2, which are inserted there. Without those rows the updates would
 * change nothing and give no error.
 */
#include "ApoyoSupervisiones.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"

#include "support/EntornoPrueba.h"

void SembrarSupervisiones()
{
    AbrirBaseDatos();
    // Typed answers keep their value in RtaSup and point to an option whose text is "-", while L1
    // takes its text from option 41. The answer to L9 points to 77, which has no row in
    // TblRespuestas.
    EscribirGuionBase(
        ConexionActual(),
        "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaNom, PtaTip, RtaTip, PtaOrd, InsId) VALUES "
        "(11, 'E1', 'Amoxicilina 500 mg', 1, 3, 1, 1), (12, 'L1', 'Tarjetas al día', 1, 4, 2, 1), "
        "(13, 'L2', 'Días sin stock', 1, 1, 3, 1), (14, 'I1', 'Abastecimiento', 2, 1, 4, 1), "
        "(15, 'T1', 'Procesador', 3, 1, 5, 1), (16, 'L9', 'Sin opción', 1, 5, 6, 1);"
        "INSERT INTO TblRespuestas (RtaId, RtaTip, RtaOpc) VALUES (1001, 1, '-'), (2001, 1, '-'), (41, 4, 'Sí');"
        "INSERT INTO TblSupervisiones (SupId, InsId, InsCod, SupNro, SupTri, SupGes, RepId) VALUES "
        "(6, 3, '0101', 1, 'primer trimestre', 2025, 2), (7, 5, '010', 1, 'primer trimestre', 2026, 2);"
        "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES "
        "(2, 'E1', 1001, '0'), (1, 'E1', 1001, '25.50'), (1, 'L1', 41, '0'), (1, 'L2', 1001, '3'), "
        "(1, 'I1', 1001, '80'), (1, 'T1', 2001, 'Intel'), (1, 'L9', 77, '0'), (2, 'L2', 1001, ''), "
        "(3, 'E1', 1001, '12.00'), (6, 'E1', 1001, '12.00'), (4, 'L2', 1001, '5'), (7, 'L2', 1001, '9'), "
        "(5, 'I1', 1001, '70');"
        "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'Bioquímica');"
        "INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'Responsable');"
        "UPDATE TblRepresentantes SET RepIde = '123', DepCod = '01', PrfId = 1, RepCel = '777' WHERE RepId = 1;"
        "UPDATE TblRepresentantes SET RepIde = '456', DepCod = '02', PrfId = 1, CarId = 1 WHERE RepId = 2;");
}
