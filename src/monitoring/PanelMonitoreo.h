#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <span>
#include <string>

// Lo que las consultas de los monitores leen del panel de filtros. Los códigos de los
// lugares van como el texto de su fila ("01" sigue siendo "01") y siempre enlazados.

enum class Lugar { Departamento = 0, Red, Municipio, Establecimiento };

struct PanelMonitoreo {
    int institucion = 0;  // dato de CboIns
    int monitoreo = 0;    // dato de CboMon
    QString textoMonitoreo;
    std::array<QString, 4> lugares;  // por Lugar; vacío: sin elegir
    bool clasificacion = false;      // CboCla muestra un texto
    int mes = 0;                     // 1 a 12; 0 "Todos"
    QString trimestre;               // "Todos": sin filtro
    QString trazador;                // código del suministro; vacío: todos
    QVariant pregunta;               // PtaId de CboPta; nulo: todas

    const QString& Codigo(Lugar lugar) const { return lugares[static_cast<size_t>(lugar)]; }
};

// El campo que un lugar del panel filtra.
struct CondicionLugar {
    Lugar lugar;
    const char* campo;
};

// Una sentencia armada con sus valores enlazados.
struct SentenciaMonitoreo {
    std::string sql;
    QVariantList valores;

    void Agregar(const char* pieza) { sql += pieza; }
    void Condicion(const char* campo, const QVariant& valor);  // "AND campo = ? "
};

// Sólo el lugar más preciso elegido filtra: el primero de la lista que tiene código.
void FiltrarLugar(SentenciaMonitoreo& sentencia, std::span<const CondicionLugar> lugares, const PanelMonitoreo& panel);

// Los títulos y anchos (twips) de la grilla de una consulta.
struct DisenoGrillaMonitoreo {
    QStringList titulos;
    QList<int> anchos;
};
