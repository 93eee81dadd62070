#pragma once

#include "shared/Receptores.h"

#include <QString>
#include <QtGlobal>

// Lo que recibe del selector de suministros (FrmOtrLisSel) la ventana que lo abrió, según
// el código de opción con que se abrió (VentanaActual). El selector ya se ocultó al
// llamar y se descarga al volver, haga lo que haga el método. Los métodos no hacen nada
// salvo el que la ventana redefine; quien redefine uno de los CargarSuministro agrega
// "using ReceptorSuministro::CargarSuministro;" para no ocultar los demás.
//
// Los argumentos salen de la fila elegida: id el SelId (64 bits, nunca recortado), código,
// nombre, forma y concentración tal como están, la descripción nombre & ", " & forma &
// ", " & concentración y el costo valorizado con dos decimales ("12.50").
class ReceptorSuministro {
public:
    virtual ~ReceptorSuministro() = default;

    // "AlmEnt", "AlmPos", "AlmNeg" y "DisDis".
    virtual void CargarSuministro(qint64 id, const QString& codigo, const QString& descripcion, const QString& costo)
    {
        Q_UNUSED(id)
        Q_UNUSED(codigo)
        Q_UNUSED(descripcion)
        Q_UNUSED(costo)
    }
    // "AlmIni".
    virtual void CargarSuministro(qint64 id, const QString& codigo, const QString& descripcion)
    {
        Q_UNUSED(id)
        Q_UNUSED(codigo)
        Q_UNUSED(descripcion)
    }
    // "QumPunRegImm" y "AdmModImm".
    virtual void CargarSuministro(qint64 id, const QString& codigo, const QString& nombre, const QString& forma,
                                  const QString& concentracion)
    {
        Q_UNUSED(id)
        Q_UNUSED(codigo)
        Q_UNUSED(nombre)
        Q_UNUSED(forma)
        Q_UNUSED(concentracion)
    }
    // "QumRepKar".
    virtual void CargarSuministro(qint64 id, const QString& codigo, const QString& nombre, const QString& forma,
                                  const QString& concentracion, const QString& costo)
    {
        Q_UNUSED(id)
        Q_UNUSED(codigo)
        Q_UNUSED(nombre)
        Q_UNUSED(forma)
        Q_UNUSED(concentracion)
        Q_UNUSED(costo)
    }
    // "AdmModSum".
    virtual void CargarSuministro(qint64 id) { Q_UNUSED(id) }
    // "AdmHerCon" con ParametroSeleccion "Original" y "Nuevo".
    virtual void CargarSuministroOriginal(qint64 id, const QString& codigo, const QString& descripcion,
                                          const QString& costo)
    {
        Q_UNUSED(id)
        Q_UNUSED(codigo)
        Q_UNUSED(descripcion)
        Q_UNUSED(costo)
    }
    virtual void CargarSuministroNuevo(qint64 id, const QString& codigo, const QString& descripcion)
    {
        Q_UNUSED(id)
        Q_UNUSED(codigo)
        Q_UNUSED(descripcion)
    }
};

using ReceptoresSuministro = ReceptoresRegistrados<ReceptorSuministro>;
