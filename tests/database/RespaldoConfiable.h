#pragma once

#include "shared/BaseDatos.h"
#include "support/EntornoPrueba.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// La base principal de la versión 12 de una institución, con sus datos de ingreso
// cargados y la conexión cerrada, como entre dos operaciones; para las pruebas de los
// Back Up y de su restauración.
class RespaldoConfiable : public PruebaQuma {
protected:
    RespaldoConfiable();

    std::unique_ptr<BaseDatos> Abrir(const QString& relativa);
    QByteArray Contenido(const QString& relativa) const;
    // Guarda un Back Up ordinario de la base tal como está.
    void GuardarBackUp(const QString& relativa);
    // Los archivos de la carpeta del programa y de sus subcarpetas, relativos y ordenados.
    QStringList Archivos() const;
};
