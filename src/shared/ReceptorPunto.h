#pragma once

#include "shared/Receptores.h"

#include <QString>
#include <QtGlobal>

// Lo que recibe de la lista de puntos de información (FrmOtrLisPun) la ventana que la
// abrió, según el código de opción con que se abrió. La lista ya se ocultó al llamar y se
// descarga al volver. Los métodos no hacen nada salvo el que la ventana redefine; quien
// redefine uno de los CargarPunto agrega "using ReceptorPunto::CargarPunto;" para no
// ocultar los demás.
//
// Los argumentos salen de la fila elegida, tal como la grilla los muestra: id el PunId,
// texto la clase y el nombre, " (", el código y ")".
class ReceptorPunto {
public:
    virtual ~ReceptorPunto() = default;

    // "DisDis".
    virtual void CargarPunto(int id, const QString& texto)
    {
        Q_UNUSED(id)
        Q_UNUSED(texto)
    }
    // "QumPunRegImm" y "AdmModImm".
    virtual void CargarPunto(int id, const QString& texto, const QString& codigo)
    {
        Q_UNUSED(id)
        Q_UNUSED(texto)
        Q_UNUSED(codigo)
    }
    // "AdmModPun".
    virtual void CargarPunto(int id) { Q_UNUSED(id) }
    // "QumPunImp": el código, la clase y el nombre, y el tipo.
    virtual void CargarPuntoImportacion(int id, const QString& codigo, const QString& claseNombre, const QString& tipo)
    {
        Q_UNUSED(id)
        Q_UNUSED(codigo)
        Q_UNUSED(claseNombre)
        Q_UNUSED(tipo)
    }
    // "QumPunRegRaa" y "AdmModRaa": además el nivel de atención.
    virtual void CargarPuntoRaa(int id, const QString& texto, const QString& codigo, const QString& nivel)
    {
        Q_UNUSED(id)
        Q_UNUSED(texto)
        Q_UNUSED(codigo)
        Q_UNUSED(nivel)
    }
    // "QumPunCpt": los meses máximo y mínimo, como textos.
    virtual void CargarPuntoCpt(int id, const QString& texto, const QString& maximo, const QString& minimo)
    {
        Q_UNUSED(id)
        Q_UNUSED(texto)
        Q_UNUSED(maximo)
        Q_UNUSED(minimo)
    }
};

using ReceptoresPunto = ReceptoresRegistrados<ReceptorPunto>;
