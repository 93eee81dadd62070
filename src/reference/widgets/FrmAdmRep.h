#pragma once

#include "lists/widgets/VentanaLista.h"
#include "reference/ListasAdministrativas.h"

#include <optional>

struct TipoReporte;

// "Administración > Reportes": una lista de sólo lectura de los registros propios de la
// instalación, elegida por el código de opción con que se abrió. Los
// suministros no esenciales eligen su clase en el menú "No Esenciales" al cargar. Los
// puntos de información se imprimen desde la grilla; las otras listas, corriendo de nuevo
// su sentencia, con la hoja protegida.
class FrmAdmRep : public VentanaLista {
    Q_OBJECT

public:
    explicit FrmAdmRep(const QString& codigo);

private:
    ResultadoNuevo CargarNueva() override;
    void Buscar() override;
    void Exportar() override;
    bool TresCajas(const QString& entrada) const override;
    QString AyudaGrilla(int fila, int columna) const override;

    // La lista del código de opción, con la clase de no esenciales que eligió el menú
    // "No Esenciales"; ninguna si el menú no dice una clase.
    const TipoReporte* TipoElegido() const;
    void CorrerLista(const TipoReporte& tipo, bool buscar);

    QString codigo_;
    const TipoReporte* tipo_ = nullptr;  // la lista cargada
};
