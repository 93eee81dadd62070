#pragma once

#include "consolidation/widgets/VentanaConsolidacion.h"

#include <QStringList>

#include <vector>

// QUMA > RAA Consolidado (RAAC): suma las atenciones agrupadas del mes de los puntos de
// información elegidos, por prestación y por grupo (la fuente 1 y cada programa de tipo
// 3), y las guarda con un encabezado por grupo.
class FrmQumRaa : public VentanaConsolidacion {
    Q_OBJECT

public:
    explicit FrmQumRaa(const QString& codigo);

    // La corre la elección de puntos después de marcar los elegidos.
    void GenerarRAAC();

protected:
    void CargarPeriodos(QComboBox* combo) override;
    void IniciarGrillas() override;
    void VaciarGrillas() override;
    void ContarPeriodo(int periodo) override;
    void Generar() override;
    void Aceptar() override;
    bool RecargaDatosAdministrativos() const override { return false; }
    QString AyudaGrilla(int fila, int columna) const override;

private:
    bool ComprobarGenerar();
    void Guardar();

    // Las filas generadas como se guardan: la grilla las muestra con los costos como dinero.
    std::vector<QStringList> filas_;
};
