#pragma once

#include "support/EntornoPrueba.h"

#include "database/Filas.h"
#include "shared/BaseDatos.h"
#include "shared/ReceptorInformesPunto.h"
#include "shared/Receptores.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class FrmOtrLisRsi;
class Grilla;
class QComboBox;
class QLineEdit;
class QPushButton;

// Un visor que recibe por todas las interfaces de la lista y anota qué método se llamó
// con qué valores ("Immc 2|2|febrero|12|9|9").
struct VisorReportesFalso : QObject, ReceptorImm, ReceptorImf, ReceptorConsolidado, ReceptorInformesPunto {
    QString recibido;

    void CargarImm(int id, int mes, const QString& texto) override;
    void CargarImf(int id, int mes, const QString& texto, const QString& fuente, int finId, int prgId) override;
    void CargarImm(int id, int mes, const QString& texto, int reg, int rep, int con) override;
    void CargarRaa(int id, const QString& texto, const QString& fuente, int reg, int rep, int con, int finId,
                   int prgId) override;
    void CargarCpt(int id, const QString& texto, int reg, int rep, int con, const QString& maximo,
                   const QString& minimo) override;
    void CargarIfv(int id, const QString& texto, int reg, int rep, int con) override;
    void CargarImf(int id, int mes, const QString& texto, const QString& fuente, int reg, int rep, int con, int finId,
                   int prgId) override;
    void CargarCpf(int id, int nro, const QString& texto, const QString& fuente, int reg, int rep, int con,
                   const QString& maximo, const QString& minimo, int finId, int prgId) override;
    void CargarImmAgr(int nro, const QString& mes, int reportados) override;
    void CargarRaaAgr(int nro, const QString& mes, const QString& fuente, int idFuente, int idPrograma,
                      int reportados) override;
    void CargarCptAgr(int nro, const QString& trimestre, int reportados, const QString& maximo,
                      const QString& minimo) override;
    void CargarIfvAgr(int nro, const QString& mes, int reportados) override;
};

// La gestión 2024 (GesId 7) y la 2023 (GesId 6) con las fuentes S, P, V y el programa 4,
// para armar a mano los reportes guardados de cada lista.
class PruebaListaReportes : public PruebaQuma {
protected:
    PruebaListaReportes();
    ~PruebaListaReportes() override;

    BaseDatos& bd();
    void Fila(const char* tabla, const ValoresFila& valores);
    int Contar(const QString& tabla);

    // La lista del código, abierta con el visor de prueba.
    void Abrir(const QString& codigo, QObject* visorLista = nullptr);
    // Los textos de las columnas visibles de una fila (0: los títulos).
    QStringList Visibles(int fila) const;
    void Buscar(const QString& columna, const QString& texto);
    // La fila elegida como lo hace el usuario: foco en la grilla y la fila.
    void ElegirFila(int fila);

    VisorReportesFalso visor;
    QPointer<FrmOtrLisRsi> lista;
    Grilla* grilla = nullptr;
    QComboBox* col = nullptr;
    QLineEdit* txt = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* cancelar = nullptr;
};
