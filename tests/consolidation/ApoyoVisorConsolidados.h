#pragma once

#include "ApoyoListaReportes.h"

#include "consolidation/widgets/FrmQumRep.h"
#include "shell/FrmMdi.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLineEdit;
class QWidget;

// Pasa los eventos pendientes y borra las ventanas cerradas.
void ProcesarVisorConsolidado();

// Los consolidados guardados de la gestión 2024 (ApoyoListaReportes.h):
//
//   SelId  código  tipo  nombre
//   1      M1      1     AMOXICILINA TAB 500 mg
//   2      M2      1     PARACETAMOL TAB 500 mg
//   3      I1      4     JERINGA UNI 5 ml
//   4..7   M4..M7  1     SUMINISTRO M4 .. M7 (sólo en el CPTC)
//
//   IMMC 1 (marzo): M1 S: 10 + 5 recibido - 3 consumo + 1 - 2 = 11, P: 4 - 1 = 3;
//                   M2 P: 7 recibido; I1 V: 2 de saldo inicial. IMMC 2 sin líneas.
//   RAAC 1 (marzo, fuente 1): A10 300 × 4.50 (sum. 12), A11 2 × "" (sum. 700.25),
//                   A12 1 × 0 (sum. 3), A13 sin atenciones; B10 de la fuente 2 no entra.
//   CPTC 1 (segundo trimestre, guardado con 6 y 2): MED por suministro 6.2, 1.0, 4.5, 1.5,
//                   0, 00, 0.0; M1 pide 5 con saldo 8 (CS -3).
//   IFVC 1 (marzo): lotes de M1 que vencen alrededor de hoy (15/03/2024).
class VisorConsolidados : public PruebaListaReportes {
protected:
    VisorConsolidados();
    ~VisorConsolidados() override;

    void LineaImmc(int sel, const ValoresFila& cantidades);
    void AbrirVisor(const QString& codigo);
    void TomarControles();
    QPushButton* Boton(const char* nombre) const;
    QLineEdit* Caja(const char* nombre) const;
    static void Clic(QWidget* control);

    void Imm();
    void Raa();
    void Cpt(const QString& trimestre = QStringLiteral("segundo trimestre"));
    void Ifv();

    // Una búsqueda tecleada: la columna, los textos de sus cajas (uno: TxtBus) y Enter.
    void BuscarEn(const QString& columna, const QStringList& textos);
    QStringList Columna(int columna) const;
    QStringList Cabecera() const;
    QString AyudaTitulo(int columna) const;

    QPointer<FrmQumRep> ventana;
    Grilla* cab = nullptr;
    Grilla* rep = nullptr;
    QComboBox* colRep = nullptr;
    QComboBox* bus = nullptr;
    QCheckBox* chkBus = nullptr;
    QCheckBox* chkOpt = nullptr;
};

// El visor dentro de la ventana principal, con los menús de la etapa.
class VisorConsolidadosEnMenu : public VisorConsolidados {
protected:
    VisorConsolidadosEnMenu();
    ~VisorConsolidadosEnMenu() override;
    void EnEtapa(int etapa);
    FrmQumRep* Abierta() const;
    void Cerrar();
    std::unique_ptr<FrmMdi> mdi;
};
