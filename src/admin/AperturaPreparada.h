#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Lo que la preparación de la apertura de la gestión lee y la apertura escribe: las dos filas
// de TblGestion y los saldos que pasan al inventario de apertura.

constexpr int kContadoresGestion = 17;

// Una fila de TblGestion, como la muestra la grilla de las gestiones.
struct FilaGestion {
    int id = 0;
    int numero = 0;
    QString direccion;
    QDate fecha;
    int activa = 0;
    // GesMee a GesAte, en el orden de las columnas 5 a 21 de la grilla.
    std::array<int, kContadoresGestion> contadores{};
};

// El saldo de un lote al 31 de diciembre en una fuente y un programa: una fila del
// inventario de apertura por lote, fuente y programa, así ninguna fuente ni programa
// recibe existencias de otro.
struct SaldoLoteApertura {
    int suministro = 0;
    int lote = 0;  // la clave del lote en la gestión que se cierra
    QString numero;
    bool generico = false;
    bool nacional = false;
    QDate vencimiento;
    QString costo;
    qint64 saldo = 0;
    int fuente = 1;
    int programa = 0;
};

// La base principal como quedó al terminar la preparación, por sus bytes: su tamaño y su
// primera página. Toda confirmación que cambia la base, la haga la conexión o el programa que
// sea, vuelve a escribir la primera página (su contador de cambios, cifrado con un vector
// inicial nuevo): mientras las dos sigan iguales, nadie confirmó nada.
struct MarcaBaseApertura {
    qint64 tamano = 0;
    QByteArray primeraPagina;

    bool operator==(const MarcaBaseApertura&) const = default;
};

struct AperturaPreparada {
    FilaGestion cierre;  // la gestión que se cierra, con sus contadores
    FilaGestion nueva;   // la que se abre
    // Lo que pasa: sólo saldos positivos, lo que un grupo de un lote debía ya pagado por otro.
    std::vector<SaldoLoteApertura> lotes;
    // El saldo al 31 de diciembre de cada suministro en cada lote que el inventario toma, tal
    // como lo lleva el libro: con él se compara lo escrito antes de confirmar.
    std::map<std::pair<int, int>, qint64> saldosCierre;
    // La base como la dejó la preparación; vacía si otra conexión confirmó algo mientras leía.
    std::optional<MarcaBaseApertura> marca;
};
