#pragma once

#include "ApoyoInformeAlmacen.h"

#include "support/LectorXlsx.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>
#include <memory>

class FrmMdi;
class Grilla;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Las ventanas de análisis de existencias (Kárdex, MED, movimiento de suministros) abiertas
// desde el menú de la ventana principal, sobre la gestión 2026 con sus tres fuentes, dos
// puntos de información activos y uno inactivo.
class AnalisisExistencias : public LibroAlmacen {
protected:
    AnalisisExistencias();
    ~AnalisisExistencias() override;

    // La opción del menú en la etapa 10 (las tres ventanas encendidas); la ventana que abrió.
    QWidget* AbrirMenu(const char* entrada);
    void Punto(int punId, const QString& codigo, const QString& clase, const QString& nombre, int activo = 1);
    // Las cantidades de una línea de informe mensual: SM, RM, CM, AP y AN de S, P y V.
    using CantidadesImm = std::array<QVariant, 15>;
    // Un IMM del punto (gestión, mes) con sus líneas por suministro.
    void Imm(int immId, int punId, int gestion, int mes, const std::vector<std::pair<int, CantidadesImm>>& lineas);
    // Un IMMC de la gestión (gesId 1: 2025, 2: 2026).
    void Immc(int immcId, int gesId, int mes, const std::vector<std::pair<int, CantidadesImm>>& lineas);
    // Un CPT del punto o un CPTC con los consumos de sus tres meses por fuente: S1..S3, P1..P3, V1..V3.
    void Cpt(int cptId, int punId, int gestion, int trimestre, int selId, const std::array<int, 9>& consumos);
    void Cptc(int cptcId, int gesId, int trimestre, int selId, const std::array<int, 9>& consumos);
    // Sólo el consumo de la fuente 1 (lo demás 0) y con el saldo inicial dado.
    static CantidadesImm Consumo(int consumo, int saldoInicial = 0);

    template <class T = QWidget>
    T* Control(const char* nombre) const
    {
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QComboBox* Combo(const char* nombre) const;
    QPushButton* Boton(const char* nombre) const;
    QCheckBox* Casilla(const char* nombre) const;
    void Clic(const char* nombre);
    // Elige en el combo el elemento con ese texto, como el usuario con el ratón.
    void Elegir(const char* combo, const QString& texto);
    // Las filas de datos, cada una con sus columnas (o las dadas) unidas por "|".
    static QStringList Filas(const Grilla* grilla, const QList<int>& columnas = {});
    LectorXlsx UltimoLibro() const;
    void CopiarPlantilla(const char* nombre);

    std::unique_ptr<FrmMdi> mdi;
    QWidget* ventana = nullptr;
};

void ProcesarAnalisis();
