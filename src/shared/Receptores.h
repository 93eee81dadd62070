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

// El mismo visor con un IMMA por fuente (IMMA-F): la clave es el IMMAId, o el IMMAPId del
// programa de la fuente 2; fuente 1 a 3, o 0 para todas; programa 0 salvo en la fuente 2.
class ReceptorImf {
public:
    virtual ~ReceptorImf() = default;
    virtual void CargarImf(int id, int mes, const QString& mesTexto, const QString& fuenteTexto, int fuente,
                           int programa) = 0;
};
