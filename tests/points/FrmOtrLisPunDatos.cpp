/*
 * Fills the points table with a small fixed register, one insert per row inside a single
 * transaction. The identifiers are fixed too, so call it once per database.
 */
#include "FrmOtrLisPunDatos.h"

#include "shared/BaseDatos.h"

#include <QString>

void LlenarRegistroPuntos(BaseDatos& bd)
{
    struct Punto {
        int id;
        const char* codigo;
        const char* clase;
        const char* nombre;
        const char* tipo;
        const char* envio;
        int activo;
    };
    // The codes are text: 120 sorts before 13 as text and after it as a number. SAN_JOSE carries
    // the LIKE wildcard for one character, and O'HIGGINS the quote that closes an SQL literal.
    const Punto puntos[] = {
        {1, "7", "H", "NORTE", "HOSPITAL", "Registro Manual", 1},
        {2, "12", "C.S.", "ALTO", "CENTRO DE SALUD", "Archivo de Consolidación", 1},
        {3, "120", "C.S.", "BAJO", "CENTRO DE SALUD", "Registro Manual", 0},
        {4, "13", "P.S.", "CUMBRE", "PUESTO DE SALUD", "Archivo de Consolidación", 0},
        {5, "21", "C.S.", "ÑANDU", "CENTRO DE SALUD", "Registro Manual", 1},
        {6, "30", "C.S.", "SAN_JOSE", "CENTRO DE SALUD", "Registro Manual", 1},
        {7, "31", "P.S.", "SANTA ROSA", "PUESTO DE SALUD", "Registro Manual", 1},
        {8, "40", "H", "O'HIGGINS", "HOSPITAL", "Registro Manual", 1},
    };
    Transaccion transaccion(bd);
    for (const Punto& p : puntos) {
        const bool segundo = p.id == 1;
        // The ten values follow the column list, not the order of Punto: the name goes before the
        // class. PunTip and PunSts are a literal 0 and take no value.
        bd.Ejecutar(
            "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, "
            "PunEnv, PunSts, PunAct) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
            {p.id, QString::fromUtf8(p.codigo), QString::fromUtf8(p.nombre),
             segundo ? QStringLiteral("4") : QStringLiteral("3"),
             segundo ? QStringLiteral("2.5") : QStringLiteral("1.5"), QString::fromUtf8(p.clase),
             segundo ? QStringLiteral("SEGUNDO NIVEL") : QStringLiteral("PRIMER NIVEL"), QString::fromUtf8(p.tipo),
             QString::fromUtf8(p.envio), p.activo});
    }
    transaccion.Confirmar();
}
