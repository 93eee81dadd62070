#pragma once

#include "shared/BaseDatos.h"
#include "shared/Saldos.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <functional>

// El libro de movimientos (TblMovimiento): una fila por línea de todo documento del
// almacén. De las cuatro claves de documento sólo una lleva el número del documento que
// escribió la fila, y de las cuatro cantidades sólo una la cantidad de la línea; las
// demás van en 0. MovSdo es el saldo del suministro en todo el libro después de la fila
// y MovVal el valor de ese saldo al costo que rige la línea. Todo corre sobre la conexión
// que el llamador tiene abierta, dentro de la transacción de su guardado.

// La clase de documento decide qué clave y qué cantidad lleva la fila, y el signo con que
// la cantidad mueve el saldo.
enum class DocumentoLibro { Entrada, Positivo, Salida, Negativo };

// Lo que comparten todas las filas de un documento.
struct CabeceraLibro {
    DocumentoLibro clase = DocumentoLibro::Entrada;
    int numero = 0;      // EntId, PosId, SalId o NegId
    int movimiento = 0;  // MvsId: 10 entradas, 20 inventario inicial, ...
    int fuente = 0;      // FinId
    int programa = 0;    // PrgId; 0 sin programa
    QDate fecha;         // MovFch
    int usuario = 0;     // UsuId
};

// Una línea del documento tal como va al libro.
struct LineaLibro {
    int suministro = 0;
    int lote = 0;
    qint64 cantidad = 0;
    QString costo;       // MovCos: el costo unitario de la línea
    QString costoValor;  // el costo al que se valora el saldo (MovVal)
};

// Escribe las filas de un documento en orden. Lee la clave más alta del libro una sola vez
// al crearse y el saldo de cada suministro la primera vez que lo ve; después lleva el
// saldo en memoria, así dos líneas del mismo suministro encadenan su saldo sin volver a
// sumar el libro. Debe vivir dentro de la transacción: nadie más escribe entre tanto.
class EscritorLibro {
public:
    EscritorLibro(BaseDatos& bd, const CabeceraLibro& cabecera);

    // Agrega la fila de la línea y devuelve su MovId.
    int Escribir(const LineaLibro& linea);
    // Saldo del suministro en todo el libro, con las filas ya escritas por este escritor.
    qint64 Saldo(int suministro);
    // Las filas siguientes del mismo documento van a otra fuente y otro programa, con la
    // clave y los saldos que siguen de las ya escritas.
    void CambiarFuente(int fuente, int programa);

private:
    BaseDatos& bd_;
    CabeceraLibro cabecera_;
    int ultimo_ = 0;
    SaldosRecordados recordados_;
    QHash<int, qint64> saldos_;
};

// El valor de un saldo a un costo, como texto decimal simple con "." ("37.5", "0").
QString ValorSaldo(qint64 saldo, const QString& costo);

// Los controles de fecha de un documento, en su orden: fuera de GestionActual, anterior al
// último movimiento escrito, o en un mes cerrado (Guardas.h). Niega con su mensaje como
// OperacionRechazada.
void ExigirFechaDocumento(BaseDatos& bd, const QDate& fecha);

// El guardado de un documento del almacén, todo o nada, en una transacción: vuelve a pasar
// los controles de fecha con la base tomada, mira con exigirNumeroLibre que su número no lo
// haya guardado entretanto otra copia del programa, corre escribir, sube la etapa 6 a 7 y 9
// a 10 y pone la marca del último uso. Devuelve true guardado. Un control que niega sube
// como OperacionRechazada y un error de la base como ErrorBaseDatos: la transacción se
// deshace sin haber escrito nada (la etapa en memoria también) y quien los atrapa avisa.
bool GuardarDocumentoAlmacen(const QDate& fecha, const std::function<void()>& exigirNumeroLibre,
                             const std::function<void(BaseDatos&)>& escribir);

// Niega con el error "¡El registro Nº <número> ya fue guardado!" y sus dos líneas
// (OperacionRechazada) si la consulta (la clave del documento como único valor) encuentra el
// número ya guardado: otra copia del programa lo guardó después de proponerse.
void ExigirNumeroLibre(BaseDatos& bd, const char* consulta, int numero);
