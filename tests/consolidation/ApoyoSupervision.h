#pragma once

#include "ApoyoConsolidacionMensual.h"

#include <QDate>
#include <QString>

// Lo que la supervisión lee, armado a mano sobre la gestión 2024: preguntas, lotes, el
// libro de movimientos, listas de monitoreo, consumos del almacén y personas.
class PruebaSupervision : public PruebaConsolidacionMensual {
protected:
    enum class Documento { Entrada, Positivo, Negativo, Distribucion };

    void Pregunta(const QString& codigo, const QString& texto, int unidad, int tipoRespuesta, int orden = 1);
    void Lote(int lotId, const QString& numero, const QDate& vence, int activo = 1, int generico = 0, int nacional = 0,
              const QString& costo = "1.50");
    // Una fila del libro: la cantidad entra o sale según el documento.
    void Mov(int movId, int selId, const QDate& fecha, Documento documento, int docId, int cantidad, int lotId = 1);
    void Monitoreo(int lista, const QString& codigo);
    // Una línea del IMMA con su consumo en la fuente S.
    void ConsumoImma(int immaId, int selId, int consumo);
    void LineaImmc(int immcId, int selId);
    // Una persona con su cuenta de usuario (UsuId = DsrId).
    void Persona(int dsrId, const QString& identidad, const QString& departamento = "LP", int profesion = 1,
                 int cargo = 1);
};
