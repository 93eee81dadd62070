#pragma once

// La etapa de implementación: una lista de filas que sólo crece (TblRestriccion). La
// etapa actual es el código de la fila de clave más alta, no el código más alto.

// EtapaActual = código de la última fila; 0 si todavía no hay ninguna.
void CargarEtapa();
// IdRestriccion = clave más alta + 1 (1 en una tabla vacía).
void SiguienteRestriccion();
// Agrega la fila de la etapa con la fecha de hoy y la vuelve actual. No compara con la
// etapa actual: cada llamador la llama sólo en el paso que le toca. Si la transacción
// del llamador se deshace, el llamador vuelve a CargarEtapa.
void RegistrarEtapa(int etapa);
// true si no hay etapa registrada (ninguna fila, o sólo una de clave 0).
bool NoExisteEtapa(bool conexionPropia = false);

// Dentro de una transacción de guardado que puede registrar la etapa: si la transacción
// no llega a confirmarse, la etapa en memoria vuelve a la que tenía.
class GuardaEtapa {
public:
    GuardaEtapa();
    ~GuardaEtapa();
    GuardaEtapa(const GuardaEtapa&) = delete;
    GuardaEtapa& operator=(const GuardaEtapa&) = delete;
    void Confirmar() { confirmada_ = true; }

private:
    int antes_;
    bool confirmada_ = false;
};
