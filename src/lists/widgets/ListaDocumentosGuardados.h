#pragma once

#include "lists/widgets/VentanaEleccion.h"
#include "shared/BusquedaLista.h"
#include "shared/SentenciaLista.h"

#include <QList>
#include <QStringList>

// Lo común de las listas de reportes guardados (documentos del almacén, distribuciones,
// reportes de los puntos por fuente): la imagen del título arriba, el ancho de todas sus
// columnas y la carga de la grilla con la sentencia que arma la barra. La ventana que recibe la elección la
// toma como elección, no como F5: abrir la lista apaga ImpresionDirecta.
class ListaDocumentosGuardados : public VentanaEleccion {
    Q_OBJECT

protected:
    // tresCajas: las columnas de búsqueda que toman tres cajas (ninguna si no se da).
    ListaDocumentosGuardados(const QString& nombre, const QString& titulo, const QString& imagen,
                             bool (*tresCajas)(const QString& columna) = nullptr);

    // El Abrir del selector; después la lista se ve entera.
    void AbrirLista();
    // Lo que pide la barra (false: la primera carga).
    BarraBusqueda Busqueda(bool buscar) const;
    // Arma la grilla con esos títulos y anchos y la carga con la sentencia; el aviso vacío
    // es sinBusqueda al buscar y sinGuardados en la primera carga.
    void CargarDocumentos(const QStringList& titulos, const QList<int>& anchos, const SentenciaLista& sentencia,
                          bool buscar, const QString& sinGuardados, const QString& sinBusqueda);
};
