#pragma once

#include <QString>
#include <QtGlobal>

// Lo que ofrece la ventana de reportes de los puntos de información (FrmQumPunRep) a la
// ventana de un documento recién guardado que la abre con F5, y a la lista de reportes
// guardados, que le pasa un mes o trimestre de todos los puntos (agrupado). La ventana que llama la busca
// por su código de opción (shell/Ventanas.h): mientras no se registre, F5 no hace nada.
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
    // Los IMM de todos los puntos en el mes: su número, su nombre y los puntos reportados.
    virtual void CargarImmAgr(int nro, const QString& mes, int reportados)
    {
        Q_UNUSED(nro)
        Q_UNUSED(mes)
        Q_UNUSED(reportados)
    }
    // Los RAA del mes de una fuente y programa: las siglas como texto, FinId y PrgId.
    virtual void CargarRaaAgr(int nro, const QString& mes, const QString& fuente, int idFuente, int idPrograma,
                              int reportados)
    {
        Q_UNUSED(nro)
        Q_UNUSED(mes)
        Q_UNUSED(fuente)
        Q_UNUSED(idFuente)
        Q_UNUSED(idPrograma)
        Q_UNUSED(reportados)
    }
    // Los CPT del trimestre con un par de niveles máximo y mínimo (texto).
    virtual void CargarCptAgr(int nro, const QString& trimestre, int reportados, const QString& nivelMaximo,
                              const QString& nivelMinimo)
    {
        Q_UNUSED(nro)
        Q_UNUSED(trimestre)
        Q_UNUSED(reportados)
        Q_UNUSED(nivelMaximo)
        Q_UNUSED(nivelMinimo)
    }
    // Un IFV guardado: su IfvId, el punto, el mes, los tres conteos y el representante.
    virtual void CargarIfvInd(int idIfv, const QString& punto, const QString& mes, int registrados, int reportados,
                              int consolidados, const QString& representante)
    {
        Q_UNUSED(idIfv)
        Q_UNUSED(punto)
        Q_UNUSED(mes)
        Q_UNUSED(registrados)
        Q_UNUSED(reportados)
        Q_UNUSED(consolidados)
        Q_UNUSED(representante)
    }
    // Los IFV de todos los puntos en el mes.
    virtual void CargarIfvAgr(int nro, const QString& mes, int reportados)
    {
        Q_UNUSED(nro)
        Q_UNUSED(mes)
        Q_UNUSED(reportados)
    }
};
