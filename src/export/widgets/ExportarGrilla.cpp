#include "export/widgets/ExportarGrilla.h"

#include "platform/widgets/Grilla.h"
#include "shared/Errores.h"

#include <algorithm>

namespace {

// La grilla de las ventanas, leída como la lee la exportación.
class LectorDeGrilla : public LectorGrilla {
public:
    explicit LectorDeGrilla(const Grilla& grilla, int filas = -1) : grilla_(grilla), filas_(filas) {}
    int Filas() const override { return filas_ < 0 ? grilla_.Filas() : std::min(filas_, grilla_.Filas()); }
    int Columnas() const override { return grilla_.Columnas(); }
    QString Texto(int fila, int columna) const override { return grilla_.Texto(fila, columna); }

private:
    const Grilla& grilla_;
    int filas_;  // con la de títulos; -1: todas
};

}  // namespace

QString ExportarGrilla(const Grilla& Grilla, const OpcionesExportacion& opciones)
{
    return ExportarGrilla(LectorDeGrilla(Grilla), opciones);
}

QString ExportarGrilla(const Grilla& Grilla, int filasDatos, const OpcionesExportacion& opciones)
{
    return ExportarGrilla(LectorDeGrilla(Grilla, filasDatos + 1), opciones);
}

QString ExportarGrafica(const Grilla& Grilla, const OpcionesExportacion& opciones)
{
    return ExportarGrafica(LectorDeGrilla(Grilla), opciones);
}

void ExportarGrillaExcel(const Grilla& Grilla, const QString& titulo)
{
    ExportarGrillaExcel(LectorDeGrilla(Grilla), titulo);
}

void InstalarExportacionGrillas()
{
    // F5 es una operación del usuario: un error inesperado se avisa y la ventana sigue.
    Grilla::RegistrarExportacion(
        [](Grilla& grilla, const QString& titulo) { EjecutarOperacion([&] { ExportarGrillaExcel(grilla, titulo); }); });
}
