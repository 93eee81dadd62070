#pragma once

#include "points/InformesPunto.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

// El informe mensual de movimiento (IMM) que un punto de información de registro manual
// entrega en papel y se transcribe a mano: qué mes le toca, con qué filas empieza, el saldo
// inicial de un suministro, y el guardado y la modificación del informe. Todo trabaja sobre
// ConexionActual(), que el llamador ya abrió, con la gestión GestionActual.

// Columnas de la grilla del informe (VfxImm): una fila por suministro.
namespace ColRegImm {
enum : int {
    SelId,
    Codigo,
    Suministro,
    Forma,
    Concentracion,
    SimS,
    SimP,
    SimV,
    SimT,  // saldo al inicio del mes, por fuente y total
    RmS,
    RmP,
    RmV,
    RmT,  // recibido en el mes
    CmS,
    CmP,
    CmV,
    CmT,  // consumido en el mes
    ApS,
    ApP,
    ApV,  // ajuste positivo
    AnS,
    AnP,
    AnV,  // ajuste negativo
    SfmS,
    SfmP,
    SfmV,
    SfmT,  // saldo final: SIM + RM - CM + AP - AN
    Total
};
}  // namespace ColRegImm

const QStringList& TitulosRegistroImm();
const QList<int>& AnchosRegistroImm();

// El último IMM de un punto en una gestión: el de clave más alta (no el de mes más alto).
// Sin informe, mes e id 0.
struct UltimoImm {
    int mes = 0;
    int id = 0;
};
UltimoImm BuscarUltimoImm(int punto, int gestion);

// Lo que resulta de elegir un punto en la ventana del IMM manual.
struct DecisionPuntoImm {
    enum class Caso {
        MesSiguiente,     // registro: el mes que sigue al último del punto, fijo
        GestionCompleta,  // registro: el punto ya tiene diciembre; ningún mes
        PrimerInforme,    // registro: sin informe en la gestión; enero fijo o mes libre
        Modificar,        // modificación: el último informe del punto, su mes fijo
        SinInformes,      // modificación: el punto no tiene informes en la gestión
        Rechazado         // un consolidado o un pedido ya guardado impide el mes
    };
    Caso caso = Caso::Rechazado;
    int ultimoMes = 0;  // mes del último informe de la gestión (0 sin él)
    int mes = 0;        // el mes fijado; 0 libre o ninguno
    int idImm = 0;      // el informe cuyas filas y saldos finales se leen
    QString aviso;      // la advertencia que se muestra; vacía si no hay
};
// Las reglas del mes: en registro el mes siguiente al último informe (sin IMMC de ese mes
// ni CPTC de su trimestre), enero tras un informe de la gestión anterior o un mes libre sin
// ninguno; en modificación el último informe, sin IMMC de su mes ni, en marzo, junio,
// septiembre o diciembre, CPT del punto en ese trimestre. textoPunto va en los avisos.
DecisionPuntoImm DecidirPuntoImm(bool modificacion, int punto, const QString& textoPunto);

// Las filas que empiezan el informe con los saldos finales del informe idImm como saldos
// iniciales: saldo inicial por fuente y total, lo demás vacío (filas sin registrar).
std::vector<QStringList> SaldosImmAnterior(int idImm);
// Las filas de un informe guardado, con todas sus cantidades y saldos finales.
std::vector<QStringList> FilasImm(int idImm);

// El representante de un informe: su RepId y "nombres apellidos, documento sigla".
// Sin representante (o ya sin registro), id 0 y texto vacío.
using RepresentanteImm = RepresentanteInforme;
RepresentanteImm LeerRepresentanteImm(int idImm);

// Los saldos finales por fuente (S, P, V) del suministro en el informe idImm del punto;
// nada si el informe no lo tiene.
std::optional<std::array<qint64, 3>> SaldoFinalSuministroImm(int idImm, int punto, qint64 suministro);

// Saldos finales de una fila por fuente y su total a partir de sus cantidades tecleadas:
// cantidades[c][f] con c = SIM, RM, CM, AP, AN y f = S, P, V.
std::array<qint64, 4> SaldosFinalesImm(const std::array<std::array<qint64, 3>, 5>& cantidades);

// Una línea del informe: el suministro y sus 15 cantidades en el orden de TblIMM
// (SMS, SMP, SMV, RMS, ..., ANV).
struct LineaImm {
    qint64 suministro = 0;
    std::array<qint64, 15> cantidades{};
};
// La línea de una fila de la grilla (27 columnas).
LineaImm LineaImmDeFila(const QStringList& fila);

struct InformeManual {
    int punto = 0;
    QString codigoPunto;  // PunCod: así queda en el registro de lo reportado
    int representante = 0;
    int mes = 0;
    QString mesTexto;
    int idImm = 0;  // en la modificación, el informe que se reescribe
    std::vector<LineaImm> lineas;
};

// Guarda un informe nuevo en una transacción: la cabecera ("Registro Manual", 1, 1, 1),
// todas sus líneas, su fila de lo reportado y el paso de etapa (5 a 8 pasan a 9, 10 a 11,
// 13 a 14). Devuelve el IMMId nuevo, leído dentro de la transacción.
int GuardarIMM(const InformeManual& informe);
// Reescribe un informe en una transacción: mes y representante de la cabecera, sus líneas
// y la fila de lo reportado (por el código del punto, el mes y la gestión), que se agrega
// si falta. No registra etapa. Un informe que ya no existe es un error de la base.
void ModificarIMM(const InformeManual& informe);
