#pragma once

#include "shared/BaseDatos.h"
#include "support/EntornoPrueba.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Una institución CRU (código "123", almacén y consolidación) al cerrar la gestión 2026:
// etapa 12, las gestiones 2023 a 2025 cerradas (GesId 1 a 3) y la 2026 abierta (GesId 4),
// las fuentes 1 a 3, la contraseña inicial y la conexión cerrada. Cada prueba siembra lo que
// necesita.
class AperturaPrueba : public PruebaQuma {
protected:
    AperturaPrueba();
    ~AperturaPrueba() override;

    std::unique_ptr<BaseDatos> Abrir(const QString& relativa = QStringLiteral("bdQuma.mdb"));
    QVariant Valor(const char* sql, const QVariantList& valores = {});
    int Filas(const char* tabla, const char* condicion = "1");

    // Una fila con esos campos; los obligatorios que falten llevan un valor cualquiera.
    using Campos = std::initializer_list<std::pair<const char*, QVariant>>;
    void Insertar(BaseDatos& bd, const char* tabla, Campos campos);
    void Insertar(BaseDatos& bd, const char* tabla, const std::vector<std::pair<const char*, QVariant>>& campos);
    void Insertar(const char* tabla, Campos campos);

    // El IMMC y el RAAC de diciembre y el CPTC del cuarto trimestre de 2026.
    void SembrarReportesFinAnio();
    // Un libro y reportes de varios miles de filas, para que la apertura tarde algo: 400
    // suministros, 2.000 lotes, 40.000 filas del libro de 2026 y doce IMM de 2026 con esas
    // líneas entre todos.
    void SembrarLibroGrande(int lineasImm);
    // Un suministro activo (o no) de clase 1.
    void SembrarSuministro(int selId, bool activo = true);
    // Un lote y una fila del libro de entrada (cantidad > 0) o de ajuste negativo (< 0), con
    // su programa agregado si falta.
    void SembrarLote(int lotId, const QString& numero, const QString& costo, const QDate& vencimiento = {2028, 6, 30});
    void SembrarMovimiento(int selId, int lotId, qint64 cantidad, int fuente, int programa, const QVariant& fecha);
    // El inventario de apertura que quedó en el libro, fila por fila: "suministro lote cantidad",
    // separadas por comas.
    QString InventarioEscrito();

    int siguienteMovimiento_ = 1;
};
