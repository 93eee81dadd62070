#pragma once

#include "lists/widgets/VentanaSeleccion.h"

struct BusquedaSuministro;
struct ClaseSeleccion;
class BarraLista;

// La selección de suministros de una clase ("SelMedEse" ... "SelReaNoe"): el catálogo de la
// clase al lado de sus suministros elegidos. Agregar y quitar se guardan en el momento;
// la primera elección (o "&Aceptar") lleva la instalación de la etapa 5 a la 6.
class FrmSelSum : public VentanaSeleccion {
    Q_OBJECT

public:
    explicit FrmSelSum(const QString& codigo);

protected:
    // La forma modal (FrmOtrSelSum) usa la misma ventana con otra clase de marco.
    FrmSelSum(const QString& nombre, const ClaseSeleccion& clase, Forma forma, const QString& tituloInterruptor);

    void LlenarColumnas() override;
    void CargarCatalogo(bool buscar) override;
    void CargarSeleccion(bool buscar) override;
    int Contar() override;
    std::optional<QStringList> Agregar(int fila) override;
    bool Quitar(int fila) override;
    void AlAceptar() override;

    const ClaseSeleccion& clase_;

private:
    BusquedaSuministro Busqueda(const BarraLista* barra, bool buscar) const;
};
