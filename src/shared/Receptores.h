#pragma once

#include <QString>

// Lo que una ventana ofrece a otra que le pasa un documento para mostrar. La ventana que
// llama la busca por su código de opción (shell/Ventanas.h): mientras no se registre, la
// llamada no hace nada.

// El visor de informes del almacén: carga y muestra un IMMA guardado (se abre si no lo estaba).
class ReceptorImm {
public:
    virtual ~ReceptorImm() = default;
    virtual void CargarImm(int idImma, int mes, const QString& mesTexto) = 0;
};
