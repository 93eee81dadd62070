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

// La ventana de un documento guardado del almacén: lo muestra con los datos de su cabecera
// tal como se los pasan (su lista de elección o F5 de la ventana que acaba de guardarlo).
// Un ajuste negativo no tiene número de documento propio: se pasa su número en ese lugar.
class ReceptorDocumentoAlmacen {
public:
    virtual ~ReceptorDocumentoAlmacen() = default;
    virtual void CargarEntrada(int id, const QString& documento, const QString& fuente, const QString& programa,
                               const QString& proveedor, const QString& representante, const QString& fecha,
                               int observacion) = 0;
    virtual void CargarPositivo(int id, const QString& documento, const QString& fuente, const QString& programa,
                                const QString& tipo, const QString& proveedor, const QString& representante,
                                const QString& fecha, int observacion) = 0;
    virtual void CargarNegativo(int id, const QString& documento, const QString& fuente, const QString& programa,
                                const QString& tipo, const QString& receptor, const QString& representante,
                                const QString& fecha, int observacion) = 0;
};
