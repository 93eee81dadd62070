#pragma once

#include "database/ArchivosBaseDatos.h"
#include "shared/BaseDatos.h"
#include "support/BasesAntiguas.h"

#include <QDate>
#include <QString>

#include <memory>

// Archivos de consolidación pequeños y con clave para probar su importación: el de una
// instalación de este sistema (las tablas de la versión 12) o el de DUVOR. Cada método
// agrega las filas de una cosa con valores que la prueba elige; lo demás lleva valores
// fijos y legibles.
class ArchivoConsolidacionPrueba {
public:
    ArchivoConsolidacionPrueba(const QString& ruta, OrigenConsolidacion origen, int gestion);

    BaseDatos& Bd() { return *bd_; }
    void Fila(const char* tabla, const CamposFila& campos) { Insertar(*bd_, tabla, campos); }
    // Suelta el archivo para que la importación lo copie.
    void Cerrar() { bd_.reset(); }

    void Suministro(int selId, int clase, const QString& codigo, const QString& nombre, int activo = 1);
    // Una línea del IMM del mes (DUVOR) o del IMMC (este sistema); las quince cantidades
    // valen base, base + 1, ... base + 14.
    void LineaImm(int mes, int selId, int base);
    // Una persona de TblDispensadores (y el usuario que la nombra, con el mismo id).
    void Dispensador(int id, const QString& nombre, const QString& identidad);
    void Responsable(int id, const QString& nombre, const QString& identidad);
    // Un representante de este sistema (personas de reportados y supervisiones).
    void Representante(int id, const QString& nombre, const QString& identidad);

    // DUVOR: un movimiento del kardex de un lote.
    void Movimiento(int movId, int selId, int lotId, const QDate& fecha, int entrada, int salida = 0, int fuente = 1,
                    int programa = 0);
    void Lote(int lotId, const QString& numero, const QDate& vence, const QString& costo);
    // DUVOR: una dispensación de una prestación.
    void Dispensacion(int salId, int clase, const QDate& fecha, int preId, int numero, const QString& monto,
                      int fuente = 1, int programa = 0);
    void Prestacion(int preId, const QString& codigo, const QString& nombre, const QString& costo, int fuente = 1,
                    int programa = 0);

    int Gestion() const { return gestion_; }
    int IdGestion() const { return 1; }

private:
    std::unique_ptr<BaseDatos> bd_;
    OrigenConsolidacion origen_;
    int gestion_;
};
