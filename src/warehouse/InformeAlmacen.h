#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ArchivosEnEspera;
class BaseDatos;

// El informe mensual de movimiento del almacén (IMMA): se genera del libro de movimientos
// por suministro y fuente de financiamiento, se desglosa la fuente 2 por programa de salud
// (IMMAP), se concilia con el saldo del libro y se guarda con el inventario de lotes del
// almacén (IFV) y el registro del almacén como punto de información 0.
//
// El informe generado vive sólo en estas filas de texto (las celdas de las cuatro grillas
// de la ventana) hasta que se guarda: las reglas que comparan textos ("0" en la fuente,
// SFM-T contra SdoKar, "X" en las líneas que no se guardan) trabajan sobre ellas.

// Columnas del informe (una fila por suministro).
namespace ColImm {
enum : int {
    SelId,
    Codigo,
    Suministro,
    Forma,
    Concentracion,
    SimS,
    SimP,
    SimV,
    SimT,
    RmS,
    RmP,
    RmV,
    RmT,
    DmS,
    DmP,
    DmV,
    DmT,
    ApS,
    ApP,
    ApV,
    AnS,
    AnP,
    AnV,
    SfmS,
    SfmP,
    SfmV,
    SfmT,
    SdoKar,
    Total
};
}

// Columnas de los programas (una fila por programa activo): la clave IMMAP reservada y el programa.
namespace ColPrg {
enum : int { ImpId, PrgId, Total };
}

// Columnas de las líneas por programa (una fila por programa y suministro).
namespace ColImp {
enum : int { ImpId, SelId, ImpSM, ImpRM, ImpCM, ImpAP, ImpAN, ImpSdo, SumSdo, Dif, Total };
}

// Columnas de los lotes (una fila por lote de un suministro activo con movimientos hasta fin de mes).
namespace ColInv {
enum : int { SelId, LotId, LotNro, Gen, Nac, LotVto, LotCos, LotSdo, Total };
}

using FilasTexto = QList<QStringList>;

struct InformeAlmacen {
    FilasTexto imm;  // VfxImm
    FilasTexto prg;  // VfxPrg
    FilasTexto imp;  // VfxImp
    FilasTexto inv;  // VfxInv
    // Las cajas de conteo: elegidos "/" con movimientos, por clase.
    QString medicamentos;
    QString insumos;
    QString reactivos;
};

// Los títulos de las columnas, en orden.
QStringList TitulosImm();
QStringList TitulosPrg();
QStringList TitulosImp();
QStringList TitulosInv();

// El número que empieza una celda; una celda vacía o sin número vale 0.
qint64 NumeroCelda(const QString& celda);

// La regla del mes: vacío si el mes puede generarse ahora, o el mensaje del rechazo.
// Trabaja sobre GestionActual.
QString RevisarMesIMMA(BaseDatos& bd, int mes);
// Hay filas del libro en ese mes de la gestión.
bool ExistenMovimientosMes(BaseDatos& bd, int mes);

// Genera el informe del mes de GestionActual; no escribe nada. Avanza el progreso en curso,
// si lo hay, una vez por grupo de pasos.
InformeAlmacen GenerarInformeAlmacen(BaseDatos& bd, int mes, const std::function<void()>& avanzar = {});

// Totales y saldos finales de cada fila a partir de las demás columnas.
void CalcularSaldoFinalIMMA(FilasTexto& imm);
// Alguna fila cuyo SFM-T no es, como texto, su SdoKar.
bool ExisteDiferenciaKardex(const FilasTexto& imm);
// Lleva la diferencia con el libro al saldo inicial de la primera fuente con saldo final
// positivo (S si ninguna); después hay que volver a CalcularSaldoFinalIMMA.
void ConciliarSaldoKardex(FilasTexto& imm);
bool ExisteSaldoFinalNegativo(const FilasTexto& imm);
// El mes (1 a 11) de la gestión terminó según Hoy(); diciembre nunca se rechaza por la fecha.
bool MesTerminado(int mes);

// Guarda el informe en una sola transacción: IMMA y sus líneas, IMMAP, IFV del almacén,
// IMM automático del punto 0, CPT en los meses de fin de trimestre, el representante del
// usuario, la fila de reportados, las etapas y la última fecha de uso. Con cerrarGestion
// la etapa 12 se registra antes que las filas, y el Back Up obligatorio que espera en
// respaldo toma su nombre con todo comprobado, antes de confirmar. Devuelve la clave del
// IMMA guardado. Un error deshace todo (y vuelve a leer la etapa) y sigue hasta quien lo
// atrape.
int GuardarInformeAlmacen(BaseDatos& bd, const InformeAlmacen& informe, int mes, bool cerrarGestion,
                          ArchivosEnEspera* respaldo = nullptr);
