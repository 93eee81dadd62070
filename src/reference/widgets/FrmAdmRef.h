#pragma once

#include "lists/widgets/VentanaLista.h"
#include "reference/ListasReferencia.h"

#include <optional>

struct TipoReferencia;

// "Administración > Referencias": una lista de sólo lectura de un catálogo de referencia,
// elegida por el código de opción con que se abrió, que no cambia mientras la ventana
// vive. Las prestaciones eligen en un menú la lista simple o la de sus medicamentos e
// insumos relacionados (esta última se puede agrupar); las de la fuente P eligen antes el
// programa de salud. Se imprime en Excel con la clave "AdmRef".
class FrmAdmRef : public VentanaLista {
    Q_OBJECT

public:
    explicit FrmAdmRef(const QString& codigo);

private:
    ResultadoNuevo CargarNueva() override;
    void Buscar() override;
    void Exportar() override;
    void ElegirColumna(const QString& entrada) override;
    bool TresCajas(const QString& entrada) const override;

    QString Titulo() const;
    void CorrerLista(const DefinicionLista& lista, bool buscar);
    void TeclaGrilla(int tecla);

    const TipoReferencia* tipo_;
    // La lista que se muestra: la del tipo o, en las prestaciones, la elegida en su menú
    // al cargar ("Pre" o "Rel"), con el programa de salud de la fuente P.
    const DefinicionLista* lista_ = nullptr;
    int programa_ = 0;
};
