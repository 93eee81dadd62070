#pragma once

#include "export/LectorGrilla.h"
#include "support/EntornoPrueba.h"
#include "support/LectorXlsx.h"

#include <QString>
#include <QStringList>

#include <vector>

// Una grilla de prueba: la fila 0 son los títulos.
class GrillaPrueba : public LectorGrilla {
public:
    explicit GrillaPrueba(std::vector<QStringList> filas = {}) : filas_(std::move(filas)) {}
    // Títulos "C0".."Cn" y filas "f<i>c<j>".
    static GrillaPrueba Generada(int filasDatos, int columnas);

    int Filas() const override { return int(filas_.size()); }
    int Columnas() const override { return filas_.empty() ? columnas_ : int(filas_.front().size()); }
    QString Texto(int fila, int columna) const override { return filas_.at(size_t(fila)).value(columna); }
    void FijarColumnas(int columnas) { columnas_ = columnas; }

private:
    std::vector<QStringList> filas_;
    int columnas_ = 0;
};

class PruebaExportar : public PruebaQuma {
protected:
    PruebaExportar();
    // Copia una plantilla de resources/ a la carpeta del programa ("Reportes/OtrRep.zok").
    void CopiarRecurso(const QString& relativa);
    void EscribirPlantilla(const QString& relativa, const QByteArray& json);
    // La base principal abierta, con la institución completa (La Paz, Red Norte, El Alto,
    // Hospital del Norte, responsable Ana Mamani Quispe) y la persona del usuario actual
    // (Luis Choque Flores), que la exportación recarga antes de escribir la cabecera.
    void PrepararInstitucion();
    // El último libro que se abrió con el escritorio.
    LectorXlsx UltimoLibro() const;
    QStringList Exportados() const;
};
