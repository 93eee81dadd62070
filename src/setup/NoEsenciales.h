#pragma once

#include <QString>
#include <QVariantList>

#include <string_view>

// Los registros de medicamentos, insumos y reactivos no esenciales de la institución, por
// la clase que toman en la selección: 4 TblMedicamentosNoe, 5 TblInsumosNoe y 6
// TblReactivosNoe. Cada uno se compara con la lista esencial de su clase (TblMedicamentos,
// TblInsumos, TblReactivos). Corren sobre ConexionActual(); otra clase es un error del
// llamador (std::invalid_argument).

// Una carga de la lista de un registro: Código, nombre y los otros dos textos.
struct CargaNoEsenciales {
    std::string_view sql;
    QVariantList valores;
};
// Los primeros 20 por nombre, forma y concentración.
CargaNoEsenciales PrimerosNoEsenciales(int clase);
// Hasta 50 cuyo nombre empieza con los primeros 7 caracteres dados y cuyos otros dos textos
// empiezan con los 2 primeros de los suyos; un texto vacío no pone condición. Lo escrito
// se busca literal (% y _ no son comodines).
CargaNoEsenciales BuscarNoEsenciales(int clase, const QString& nombre, const QString& forma,
                                     const QString& concentracion);

// Si el registro (o la lista esencial de la clase) ya tiene una fila con los tres textos
// iguales, sin distinguir mayúsculas. Cada una en su propia conexión.
bool ExisteNoEsencial(int clase, const QString& nombre, const QString& forma, const QString& concentracion);
bool ExisteEsencial(int clase, const QString& nombre, const QString& forma, const QString& concentracion);

// Saca el código nuevo y escribe la fila con el sello de último uso, todo en una
// transacción; devuelve el código.
QString RegistrarNoEsencial(int clase, const QString& nombre, const QString& forma, const QString& concentracion);
