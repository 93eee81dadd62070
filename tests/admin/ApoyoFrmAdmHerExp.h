#pragma once

#include "shared/BaseDatos.h"
#include "support/EntornoPrueba.h"

#include <QString>

#include <memory>

// Una institución CRU de código "123" (registrado en TblRedes) en la gestión 2026, con su
// base principal, una contraseña guardada y la conexión cerrada. Los reportes de cada
// prueba se siembran directamente en la base.
class ExportacionPrueba : public PruebaQuma {
protected:
    ExportacionPrueba();
    ~ExportacionPrueba() override;

    std::unique_ptr<BaseDatos> Abrir(const QString& ruta);
    // El IMMC del mes con una línea por clase de suministro de "clases" (SelTip de cada una).
    void SembrarIMMC(int mes, const QList<int>& clases, int puntos = 1);
    void SembrarRAAC(int mes, int prestaciones, int puntos = 1);
    void SembrarCPTC(int trimestre);
    QByteArray Contenido(const QString& ruta) const;

    int siguienteSel_ = 1;
    int siguienteId_ = 1;
};
