#pragma once

// Lo que comparten los bancos de los documentos guardados del almacén y de las
// distribuciones: la búsqueda de la barra y la medida de una impresión.

#include "export/Exportar.h"
#include "shared/BusquedaLista.h"
#include "shared/Conexion.h"
#include "shared/SentenciaLista.h"

#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

// Una búsqueda por esa columna: tres cajas si hay tres textos, si no la caja única.
inline BarraBusqueda BusquedaBanco(const char* columna, const QStringList& cajas)
{
    BarraBusqueda barra;
    barra.buscar = true;
    barra.columna = QString::fromUtf8(columna);
    if (cajas.size() == 3) barra.cajas = {cajas[0], cajas[1], cajas[2]};
    else barra.caja = cajas.value(0);
    return barra;
}

// La sentencia de las líneas al libro de su plantilla; el libro escrito se borra fuera de
// la medida.
inline void MedirImpresion(benchmark::State& estado, const SentenciaLista& sentencia,
                           const OpcionesExportacion& opciones)
{
    for (auto _ : estado) {
        AbrirBaseDatos();
        const QString libro = ExportarReporte(sentencia.sql, sentencia.valores, opciones);
        if (libro.isEmpty()) {
            estado.SkipWithError("no se escribió el libro");
            break;
        }
        estado.PauseTiming();
        QFile::remove(libro);
        estado.ResumeTiming();
    }
}
