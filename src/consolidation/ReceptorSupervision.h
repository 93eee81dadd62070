#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Lo que la ventana del CPTC ofrece a la supervisión automática que abre antes de guardar:
// la supervisión lee el trimestre y las filas generadas y, al terminar, la llama de nuevo.
// La supervisión la busca por el código "QumCpt" (ReceptoresRegistrados<ReceptorSupervision>);
// mientras la supervisión está abierta la ventana del CPTC queda deshabilitada, así nada
// cambia lo que la supervisión lee ni lo que después se guarda.
class ReceptorSupervision {
public:
    virtual ~ReceptorSupervision() = default;
    virtual int TrimestreSupervisado() const = 0;           // 1 a 4
    virtual QString TextoTrimestreSupervisado() const = 0;  // "primer trimestre" ...
    // Las filas de datos de la grilla de suministros (31 columnas, textos como se ven).
    virtual std::vector<QStringList> FilasCPTC() const = 0;
    // Después de guardar la supervisión: la pregunta y el guardado del CPTC.
    virtual void GuardarReportesCPTC() = 0;
};
