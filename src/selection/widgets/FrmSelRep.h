#pragma once

#include "lists/widgets/VentanaLista.h"
#include "selection/ListasSeleccion.h"

struct ListaReporteSeleccion;

// "Selección > Reportes": lo que la institución eligió, de sólo lectura, en una lista que se
// busca y se imprime en Excel. El código de opción dice qué se lista: los suministros (con
// "&Nuevo" se elige la clase), las prestaciones de la fuente S o de un programa de la
// fuente P (solas o con sus relacionados) o los programas de salud. La lista, el programa
// y su sigla elegidos en "&Nuevo" quedan en la ventana: otro menú que se abra después no
// cambia lo que busca ni lo que imprime. La búsqueda por clasificación marca sus miembros
// en la base (las marcas son compartidas) y lista los marcados.
class FrmSelRep : public VentanaLista {
    Q_OBJECT

public:
    explicit FrmSelRep(const QString& codigo);

private:
    ResultadoNuevo CargarNueva() override;
    void Buscar() override;
    void Exportar() override;
    void ElegirColumna(const QString& entrada) override;
    bool TresCajas(const QString& entrada) const override;
    void MarcarGrupo() override;

    void CorrerLista(bool buscar);
    void TeclaGrilla(int tecla);

    QString codigo_;
    const ListaReporteSeleccion* lista_ = nullptr;
    EsquemaLista esquema_;
    QString sigla_;
};
