#pragma once

#include "lists/widgets/VentanaEleccion.h"

// "Lista de Clasificaciones": las clasificaciones guardadas de la clase de la ventana de
// clasificaciones que la abrió ("AdmModClaSum", "AdmModClaPre", "AdmModClaEst"), con cuántos
// miembros tiene cada una. La elegida llega por su receptor (shared/ReceptorClasificacion.h);
// Supr la borra después de dos preguntas.
//
//     FrmOtrLisCla::Elegir();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisCla : public VentanaEleccion {
    Q_OBJECT

public:
    FrmOtrLisCla();

    // Abre la lista y vuelve cuando se cerró.
    static void Elegir();

protected:
    void LlenarColumnas() override;
    void Cargar(bool buscar) override;
    void Entregar(int fila) override;
    bool QuitaFilas() const override { return true; }
    bool Quitar(int fila) override;
    void AlQuitar() override;
    bool MenuExporta() const override { return true; }

private:
    QString codigo_;  // VentanaActual al abrirse
};
