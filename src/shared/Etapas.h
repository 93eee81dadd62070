#pragma once

#include "shared/EtapaVigente.h"

// La etapa de implementación: una lista de filas que sólo crece (TblRestriccion). La
// etapa actual es el código de la fila de clave más alta, no el código más alto.

// EtapaActual = código de la última fila; 0 si todavía no hay ninguna.
void CargarEtapa();
// IdRestriccion = clave más alta + 1 (1 en una tabla vacía).
void SiguienteRestriccion();
// Agrega la fila de la etapa con la fecha de hoy y la vuelve actual. Cada llamador la
// llama sólo en el paso que le toca; su transacción ya exigió que la etapa guardada siga
// siendo la actual. Si la transacción del llamador se deshace, el llamador repone la etapa
// en memoria (GuardaEtapa) o vuelve a CargarEtapa.
void RegistrarEtapa(int etapa);
// true si no hay etapa registrada (ninguna fila, o sólo una de clave 0).
bool NoExisteEtapa(bool conexionPropia = false);

// Dentro de una transacción de guardado que puede registrar una etapa, tomada justo
// después de empezarla: si la transacción no llega a confirmarse, la etapa en memoria
// vuelve a la que tenía.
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
