#pragma once

#include "ApoyoInformeAlmacen.h"

#include <QVariant>

#include <array>
#include <functional>

class FrmOtrLisRsi;
class Grilla;

// Lo que hace el usuario con la próxima lista de reportes guardados que se abra (modal):
// "accion" corre con la lista ya a la vista, dentro de su ciclo de eventos.
void AlAbrirLista(std::function<void(FrmOtrLisRsi*)> accion);
// Cuántas listas preparadas no llegaron a abrirse (y las olvida).
int ListasSinAbrir();
// En la lista: el foco en la grilla, la fila elegida y "&Aceptar".
void AceptarFila(FrmOtrLisRsi* lista, int fila);

// Los informes guardados de la gestión 2026 con los suministros de cada caso del visor.
class InformesGuardados : public LibroAlmacen {
protected:
    InformesGuardados();

    // Un suministro con su nombre (Null si es inválido), forma, concentración, costo y saldo mínimo.
    void Articulo(int selId, int clase, const QString& codigo, const QVariant& nombre, const QString& costo,
                  int saldoMinimo);
    // Una línea del IMMA: SM, RM, CM, AP y AN de S, P y V, en ese orden (SMS, SMP, SMV, RMS...).
    void Linea(int immaId, int selId, const std::array<int, 15>& cantidades);
    void LineaProgramaCompleta(int immapId, int selId, const std::array<int, 5>& cantidades);
    void Cabecera(int immaId, int mes, const QString& texto);
    void CabeceraPrograma(int immapId, int mes, const QString& texto, int programa);

    // Los textos de una columna en las filas de datos.
    static QStringList Columna(const Grilla* grilla, int columna);
};
