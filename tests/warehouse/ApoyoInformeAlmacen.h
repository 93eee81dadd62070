#pragma once

#include "shared/BaseDatos.h"
#include "support/EntornoPrueba.h"
#include "warehouse/InformeAlmacen.h"

#include <QDate>
#include <QString>

#include <ostream>

// Una base nueva de la gestión 2026 (la 2025 cerrada; hoy es 13/12/2026) con las fuentes
// S, P y V y lo justo para armar a mano el libro de cada caso del informe del almacén.
class LibroAlmacen : public PruebaQuma {
protected:
    LibroAlmacen();
    ~LibroAlmacen() override;

    BaseDatos& bd();

    void Suministro(int selId, int clase, const QString& codigo, int activo = 1, const QString& costo = "1.50");
    void Lote(int lotId, const QString& numero, const QDate& vencimiento);
    // Una fila del libro: 10 entrada, 20 ajuste positivo, 30 distribución, 40 ajuste negativo.
    void Movimiento(int tipo, int selId, int fuente, int programa, int cantidad, int lotId, const QDate& fecha);
    void Programa(int prgId, int activo = 1);
    // Cabecera de IMMA de la gestión (gesId 1: 2025, 2: 2026) y una línea con saldos
    // iniciales por fuente (lo demás 0).
    void Informe(int immaId, int gesId, int mes);
    void LineaInforme(int immaId, int selId, int inicialS, int inicialP, int inicialV);
    void InformePrograma(int immapId, int gesId, int mes, int programa);
    void LineaPrograma(int immapId, int selId, int inicial, int recibido);

    int Entero(const QString& sql, const QVariantList& valores = {});
    // La fila del informe de un suministro, o vacía.
    static QStringList Fila(const InformeAlmacen& informe, int selId);

private:
    int movimientos_ = 0;
};
