#pragma once

#include "shared/BaseDatos.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>
#include <string_view>

// Saldos de existencia. El almacén no guarda existencias: todo saldo se suma del libro
// de movimientos TblMovimiento, entradas + ajustes positivos − distribuciones − ajustes
// negativos, en la base y en una sola consulta. Sólo leen; corren sobre la conexión que
// el llamador tiene abierta.

// La suma del saldo de las filas "a" de TblMovimiento elegidas, alias de la consulta a
// gusto del llamador. Nula sólo si no se eligió ninguna fila.
inline constexpr const char* kSumaSaldo =
    "sum(ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - ifnull(a.MovNeg, 0))";

// Corre una consulta cuya primera columna es una suma de saldo: vacío si es nula
// (ninguna fila elegida), si no el saldo como entero de 32 bits.
std::optional<int> SumaSaldo(BaseDatos& bd, std::string_view sql, const QVariantList& valores);

// Saldo del suministro en todo el libro (toda fuente, programa, lote y fecha); 0 sin filas.
int SaldoSuministro(BaseDatos& bd, int selId);
// El saldo de cada suministro en todo el libro, como SaldoSuministro, que la conexión
// recuerda de un guardado al siguiente en tablas temporales (nunca en el archivo): sumar la
// historia entera de cada suministro en cada guardado crece con el libro. Lo recordado
// cuenta las filas hasta una dada: al construirse se le suma lo agregado después (toda fila
// nueva va al final de la tabla) y disparadores temporales le llevan cada fila contada que
// esta conexión quita o cambia (deshacer una transacción deshace también lo recordado en
// ella); lo que otra conexión confirma o un cambio de esquema lo olvidan entero. Se
// construye dentro de la transacción que escribe el libro, y Saldo da el saldo del libro tal
// como estaba al construirse.
class SaldosRecordados {
public:
    explicit SaldosRecordados(BaseDatos& bd);
    int Saldo(int selId);

private:
    BaseDatos& bd_;
    qint64 hasta_ = 0;  // la última fila del libro (rowid) al construirse
};
// Olvida los saldos recordados y los de las alertas (ContarAlertasSaldo), con sus
// disparadores: un borrado del libro entero sin disparadores vacía la tabla de una vez en
// vez de fila por fila. La próxima vez se suman de nuevo.
void OlvidarSaldosRecordados(BaseDatos& bd);

// Saldo del suministro en ese lote; 0 sin filas.
int SaldoLote(BaseDatos& bd, int selId, int lotId);
// El mismo saldo, vacío si el lote no tiene filas de ese suministro.
std::optional<int> SaldoLoteRegistrado(BaseDatos& bd, int selId, int lotId);
// Los mismos saldos con las filas fechadas hasta ese día inclusive.
int SaldoSuministroHasta(BaseDatos& bd, int selId, const QDate& hasta);
int SaldoLoteHasta(BaseDatos& bd, int selId, int lotId, const QDate& hasta);

// Saldo actual del suministro en una fuente (1, 2 o 3) o, con fuente 2 y programa mayor
// que 0, en ese programa: el saldo final del último informe mensual del almacén (IMMA o
// IMMAP) que tiene línea del suministro, de cualquier gestión, más las filas de esa fuente
// fechadas después del fin del mes del informe; sin informe, las filas desde el 1 de enero
// de GestionActual.
int SaldoActualFuente(BaseDatos& bd, int selId, int fuente, int programa);
// Los mismos saldos para varios suministros en una sola pasada por los informes y el libro.
QHash<int, int> SaldosActualesFuente(BaseDatos& bd, const QList<int>& selIds, int fuente, int programa);

// Saldo final del suministro en el IMMA de diciembre de la gestión anterior a
// GestionActual: fuente 1 columnas S, fuente 3 columnas V; 0 para otra fuente o sin informe.
int SaldoDiciembreIMMA(BaseDatos& bd, int selId, int fuente);
// Lo mismo en el IMMA por programa de diciembre de la gestión anterior.
int SaldoDiciembreIMMAP(BaseDatos& bd, int selId, int programa);

// true si algún suministro tiene saldo distinto de 0 en el programa, en todo el libro; un
// programa sin filas o con cada suministro en 0 no tiene saldo.
bool TieneSaldoPrograma(BaseDatos& bd, int prgId);

// Lee la última fila del suministro (MovId mayor): deja su MovSdo en UltimoSaldo y da true;
// sin filas deja 0 y da false.
bool UltimoSaldoMovimiento(BaseDatos& bd, int selId);

// Fecha más reciente del libro; nula si el libro está vacío.
QDate UltimaFechaMovimiento(BaseDatos& bd);
// Fecha del inventario inicial (filas de tipo 20 de un ajuste positivo); nula si no hay.
QDate FechaInventarioInicial(BaseDatos& bd);
// true si hay movimientos fechados hasta el último día de ese mes (1 a 12) de GestionActual.
bool ExistenMovimientosAntes(BaseDatos& bd, int mes);
// true si hay movimientos fechados antes de ese día, sin límite hacia atrás.
bool ExistenMovimientosAntesDe(BaseDatos& bd, const QDate& dia);

// Suministros activos con movimientos cuyo saldo está en alerta: "Cer" saldo 0,
// "Min" saldo menor que su SelSal. Otro código cuenta 0.
int ContarSuministrosSaldo(BaseDatos& bd, const QString& codigo);
// Las dos cuentas juntas. El menú de estado se abre con cada clic derecho: mientras nada se
// escriba en la base (shared/MarcaDatos.h) se repite la última cuenta, y después de una
// escritura de esta conexión se vuelven a sumar sólo los suministros cuyo libro cambió
// (los saldos sumados viven en tablas temporales de la conexión, nunca en el archivo).
// Otra conexión que confirma algo, un cambio de esquema o una transacción abierta llevan a
// sumar todo el libro.
struct AlertasSaldo {
    int cero = 0;
    int minimo = 0;
};
AlertasSaldo ContarAlertasSaldo(BaseDatos& bd);
