#pragma once

#include "lists/widgets/ListaDocumentosGuardados.h"

struct InformePuntoElegido;
struct ModoListaPunto;

// "Lista de Reportes": un IMM, RAA, CPT o IFV guardado de un punto en la gestión, para la
// ventana de reportes de los puntos (su código está en VentanaActual). "&Aceptar" pasa la
// fila a esa ventana; Supr elimina el IMM o RAA registrado a mano, o el CPT, que sea el
// último del punto.
//
//     FrmOtrLisRpu lista(VentanaActual);
//     lista.Ejecutar();  // modal; lo elegido ya llegó al visor al volver
class FrmOtrLisRpu : public ListaDocumentosGuardados {
    Q_OBJECT

public:
    explicit FrmOtrLisRpu(const QString& codigo);

protected:
    void LlenarColumnas() override;
    void Cargar(bool buscar) override;
    void Entregar(int fila) override;
    bool QuitaFilas() const override;
    bool PuedeQuitar(int fila) override;
    bool Quitar(int fila) override;
    void AlQuitar() override;
    bool MenuExporta() const override { return true; }

private:
    InformePuntoElegido Elegido(int fila) const;

    QString codigo_;
    const ModoListaPunto* modo_;
};
