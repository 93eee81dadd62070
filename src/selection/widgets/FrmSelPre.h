#pragma once

#include "lists/widgets/VentanaSeleccion.h"

struct BusquedaPrestaciones;

// La selección de prestaciones de la fuente S ("SelPrePrs"), de la fuente P por programa
// de salud ("SelPrePrp", el programa se elige en el menú de "&Nuevo") y de los programas
// de salud ("SelPrg"): el catálogo al lado de lo elegido. Agregar se guarda en el momento;
// una prestación nueva trae a la lista de suministros sus medicamentos e insumos.
class FrmSelPre : public VentanaSeleccion {
    Q_OBJECT

public:
    explicit FrmSelPre(const QString& codigo);

protected:
    // La forma modal (FrmOtrSelPre): la misma ventana con la fuente y el programa fijos.
    FrmSelPre(const QString& nombre, const QString& codigo, Forma forma, int programa);

    void LlenarColumnas() override;
    void CargarCatalogo(bool buscar) override;
    void CargarSeleccion(bool buscar) override;
    int Contar() override;
    std::optional<QStringList> Agregar(int fila) override;
    bool Quitar(int fila) override;
    void AlAceptar() override;
    bool AntesDeNuevo() override;

private:
    bool Programas() const;
    bool QuitarProgramaFila(int fila);
    int Fuente() const;
    BusquedaPrestaciones Busqueda(const BarraLista* barra, bool buscar) const;
    void IniciarGrillaCatalogoPrestaciones();
    void IniciarGrillaSeleccionPrestaciones();
    void IniciarGrillaCatalogoProgramas();
    void IniciarGrillaSeleccionProgramas();
    // Prestación, grupo y tipo: la forma modal pone sus dos grillas lado a lado, más angostas.
    QList<int> AnchosPrestaciones() const;

    const QString codigo_;
    int programa_ = 0;  // el de la fuente P, elegido en "&Nuevo"
};
