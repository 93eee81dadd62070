#pragma once

#include <QString>

// Los programas de salud que registra la propia institución (TblProgramas de tipo 1), al
// lado de los que traen las actualizaciones (tipos 2 y 3). Corren sobre ConexionActual().

// Cuántos programas propios acepta la instalación, activos o no.
constexpr int kMaximoProgramasPropios = 25;

// Por qué no se puede registrar un programa, en el orden en que se revisa: el nombre y las
// siglas contra los propios, después contra los de cualquier tipo, y al final el límite.
// Textos ya recortados; las comparaciones no distinguen mayúsculas (colación ES).
enum class RechazoPrograma {
    Ninguno,
    NombrePropio,
    SiglasPropias,
    NombreRegistrado,
    SiglasRegistradas,
    Limite,
};
RechazoPrograma RevisarPrograma(const QString& nombre, const QString& siglas);

// Registra un programa propio activo en una sola transacción, con el sello de último uso,
// y devuelve su PrgId: el mayor de los propios más uno o, si otra fila ya lleva ese
// número (un programa de las actualizaciones), el siguiente libre por encima.
int RegistrarPrograma(const QString& nombre, const QString& siglas);

// Los programas propios, activos o no, por siglas: PrgId, PrgNom, PrgSgs y PrgAct.
extern const char* const kListaProgramasPropios;
