#pragma once

#include "shared/BaseDatos.h"
#include "shared/Servicios.h"
#include "support/EntornoPrueba.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Anota el nombre propuesto y el filtro de cada diálogo de archivo y deja responder al
// guion de siempre.
class ArchivosAnotados : public ServicioArchivos {
public:
    explicit ArchivosAnotados(ServicioArchivos& guion) : guion_(guion) {}
    QString ElegirArchivoAbrir(const QString& titulo, const QString& filtro, const QString& carpeta) override;
    QString ElegirArchivoGuardar(const QString& titulo, const QString& filtro, const QString& rutaPropuesta) override;
    QString ElegirCarpeta(const QString& titulo, const QString& carpeta) override;

    QStringList propuestas;
    QStringList filtros;

private:
    ServicioArchivos& guion_;
};

// La base principal de la versión 12 de una institución CRU "INS-01" en la gestión 2026,
// con sus datos de ingreso cargados y la conexión cerrada, como entre dos operaciones.
class RespaldoPrueba : public PruebaQuma {
protected:
    RespaldoPrueba();
    ~RespaldoPrueba() override;

    // Cambia la institución guardada en la base principal (la marca que se busca al restaurar).
    void FijarInstitucion(const QString& nombre);
    QString InstitucionGuardada(const QString& relativa = QStringLiteral("bdQuma.mdb"));
    // Abre otra base de la carpeta con la clave de siempre.
    std::unique_ptr<BaseDatos> Abrir(const QString& relativa);
    QByteArray Contenido(const QString& relativa) const;
    // Los archivos de la carpeta del programa y de sus subcarpetas, relativos y ordenados.
    QStringList Archivos() const;

    ArchivosAnotados archivos{servicios};
};
