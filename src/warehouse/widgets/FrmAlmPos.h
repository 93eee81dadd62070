#pragma once

#include "warehouse/widgets/VentanaIngreso.h"

// Almacenamiento > Ajustes Positivos ("AlmPos"): existencias que ingresan por otra vía que
// una entrada, con un tipo de ajuste para todo el documento y un proveedor ("Sin
// Proveedor" incluido). Gemela de la entrada: las mismas líneas y la misma grilla en sus
// doce columnas, pero una línea sólo da costo valorizado a un suministro que no lo tiene.
//
// Estados: bloqueada (al abrir y tras "&Cancelar" de un ajuste), en preparación (tras
// "&Nuevo") y guardada (celeste; F5 la muestra lista para imprimir).
class FrmAlmPos : public VentanaIngreso {
    Q_OBJECT

public:
    explicit FrmAlmPos(const QString& codigo);

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();

protected:
    // Un ajuste nunca sube un costo valorizado: sólo da el suyo a un suministro que no
    // tiene ninguno, y sólo si el usuario lo acepta.
    bool Valoriza(double valorado, double unitario) const override { return valorado == 0 && valorado < unitario; }
    bool PreguntaValorizar(double valorado, double unitario) const override { return Valoriza(valorado, unitario); }
    // "Sin Proveedor" se ofrece aquí: antes de listarlo se pone en orden si lo cambiaron.
    void ElegirProveedor() override;
    void MostrarGuardado() override;

private:
    bool RevisarPositivo();
};
