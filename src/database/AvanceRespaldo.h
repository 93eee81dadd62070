#pragma once

#include "shared/Servicios.h"

#include <QString>

class BaseDatos;
struct sqlite3;

// La barra de un Back Up que se guarda. La copia que escribe el motor se lleva casi todo el
// tiempo y la barra la sigue por lo que el motor hace: cada página que lee de la base y cada
// confirmación (una por tabla e índice que copia, y cada una lleva la copia al disco). Lo que
// sigue (comprobar la copia, dejar la copia de seguridad, ponerla en su lugar) tiene su parte
// de la barra por las páginas de la base. Ninguna parte se ve terminada antes de terminar.
class AvanceRespaldo {
public:
    AvanceRespaldo(const QString& titulo, bool conSeguridad);

    // Escribe en la ruta la copia de la base de origen (ExportarBaseDatos) con la barra al
    // paso del motor, hasta el fin de su parte. Lanza lo que lanza ExportarBaseDatos.
    void Exportar(BaseDatos& origen, const QString& ruta);
    void TerminarComprobacion() { AvanzarHasta(finComprobacion_); }
    void TerminarSeguridad() { AvanzarHasta(finSeguridad_); }
    void Terminar() { AvanzarHasta(kPasos); }

private:
    static constexpr int kPasos = 100;

    void Estimar(BaseDatos& origen);
    void Contar();
    void AvanzarHasta(int paso);

    ProgresoEnCurso progreso_;
    bool conSeguridad_;
    int paso_ = 0;
    // El paso en que termina cada parte.
    int finExportacion_ = kPasos;
    int finComprobacion_ = kPasos;
    int finSeguridad_ = kPasos;
    // La exportación en curso: lo estimado y lo contado, en páginas.
    sqlite3* motor_ = nullptr;
    int leidasAntes_ = 0;
    qint64 estimadas_ = 1;
    qint64 confirmaciones_ = 0;
};
