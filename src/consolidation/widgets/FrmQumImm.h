#pragma once

#include "consolidation/widgets/VentanaConsolidacion.h"

class ArchivosEnEspera;
class Grilla;

// QUMA > IMM Consolidado (IMMC): suma los IMM del mes de los puntos de información que el
// usuario elige, con su parte por programa y sus lotes, y lo guarda. En una instalación
// sólo de consolidación el IMMC de diciembre cierra la gestión detrás de un Back Up.
class FrmQumImm : public VentanaConsolidacion {
    Q_OBJECT

public:
    explicit FrmQumImm(const QString& codigo);

    // La corre la elección de puntos después de marcar los elegidos.
    void GenerarIMMC();

protected:
    void CargarPeriodos(QComboBox* combo) override;
    void IniciarGrillas() override;
    void VaciarGrillas() override;
    void ContarPeriodo(int periodo) override;
    void Generar() override;
    void Aceptar() override;
    void AbrirGuardado() override;
    QString AyudaGrilla(int fila, int columna) const override;

private:
    bool ComprobarGenerar();
    bool ComprobarAceptar();
    bool CerrarGestion(ArchivosEnEspera& respaldo);
    // Sin Back Up no es el cierre de la gestión.
    void Guardar(ArchivosEnEspera* respaldoCierre);

    Grilla* vfxImp_;
    Grilla* vfxInv_;
    int immcId_ = 0;
};
