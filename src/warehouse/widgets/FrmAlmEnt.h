#pragma once

#include "warehouse/widgets/VentanaIngreso.h"

// Almacenamiento > Entradas ("AlmEnt"): los suministros que llegan de un proveedor,
// escritos línea por línea con su lote, revisados, valorados y guardados en el libro.
//
// Estados: bloqueada (al abrir y tras "&Cancelar" de un documento), en preparación (tras
// "&Nuevo" > "Registro Manual") y guardada (celeste; F5 la muestra lista para imprimir).
class FrmAlmEnt : public VentanaIngreso {
    Q_OBJECT

public:
    explicit FrmAlmEnt(const QString& codigo);

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();

protected:
    // La línea cuyo costo supera al valorizado lo sube; se pregunta si ya había uno.
    bool Valoriza(double valorado, double unitario) const override { return valorado < unitario; }
    bool PreguntaValorizar(double valorado, double unitario) const override
    {
        return valorado > 0 && valorado < unitario;
    }
    void MostrarGuardado() override;

private:
    bool NuevaEntradaManual();
    // "&Nuevo" > "Archivo de Distribución": la entrada que trae el archivo de quien distribuye.
    void AbrirArchivoDistribucion();
    // La primera fila que el editor rechazaría (lote, marcas, vencimiento, cantidad y costo,
    // con el ancho de sus campos); 0 si todas pasan.
    static int PrimeraLineaInvalida(const Grilla* grilla);
    // Las líneas de un archivo de distribución: la primera que falla se toma en el editor,
    // que avisa su falla.
    bool LineasInvalidas() override;
    bool RevisarEntrada();
};
