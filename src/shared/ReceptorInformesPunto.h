#pragma once

#include <QString>
#include <QtGlobal>

// Lo que ofrece la ventana de reportes de los puntos de información (FrmQumPunRep) a la
// ventana de un documento recién guardado que la abre con F5 y a las listas que eligen el
// reporte. La ventana que llama la busca por su código de opción (shell/Ventanas.h):
// mientras no se registre, F5 no hace nada.
// Los métodos no hacen nada salvo el que la ventana de reportes redefine.
class ReceptorInformesPunto {
public:
    virtual ~ReceptorInformesPunto() = default;

    // Un IMM guardado: su IMMId, el texto del punto, el mes, cómo llegó ("Registro Manual"),
    // los puntos registrados, reportados y consolidados, y el texto del representante.
    virtual void CargarImmInd(int idImm, const QString& punto, const QString& mes, const QString& envio,
                              int registrados, int reportados, int consolidados, const QString& representante)
    {
        Q_UNUSED(idImm)
        Q_UNUSED(punto)
        Q_UNUSED(mes)
        Q_UNUSED(envio)
        Q_UNUSED(registrados)
        Q_UNUSED(reportados)
        Q_UNUSED(consolidados)
        Q_UNUSED(representante)
    }
    // Un RAA guardado: su RAAId, el texto del punto, el mes, la fuente (y el programa) como
    // texto, cómo llegó, los tres conteos, el representante, el nivel de atención del punto,
    // y FinId y PrgId.
    virtual void CargarRaaInd(int idRaa, const QString& punto, const QString& mes, const QString& fuente,
                              const QString& envio, int registrados, int reportados, int consolidados,
                              const QString& representante, const QString& nivel, int idFuente, int idPrograma)
    {
        Q_UNUSED(idRaa)
        Q_UNUSED(punto)
        Q_UNUSED(mes)
        Q_UNUSED(fuente)
        Q_UNUSED(envio)
        Q_UNUSED(registrados)
        Q_UNUSED(reportados)
        Q_UNUSED(consolidados)
        Q_UNUSED(representante)
        Q_UNUSED(nivel)
        Q_UNUSED(idFuente)
        Q_UNUSED(idPrograma)
    }
    // Los IMM de todos los puntos de un mes de la gestión: su número, su nombre y cuántos
    // puntos lo reportaron.
    virtual void CargarImmAgr(int nroMes, const QString& mes, int reportados)
    {
        Q_UNUSED(nroMes)
        Q_UNUSED(mes)
        Q_UNUSED(reportados)
    }
    // Los RAA de todos los puntos de un mes, fuente y programa: el número y el nombre del
    // mes, las siglas de la fuente y del programa, FinId, PrgId y cuántos puntos lo reportaron.
    virtual void CargarRaaAgr(int nroMes, const QString& mes, const QString& fuente, int idFuente, int idPrograma,
                              int reportados)
    {
        Q_UNUSED(nroMes)
        Q_UNUSED(mes)
        Q_UNUSED(fuente)
        Q_UNUSED(idFuente)
        Q_UNUSED(idPrograma)
        Q_UNUSED(reportados)
    }
};
