#pragma once

#include "ApoyoProgramacion.h"
#include "support/LectorXlsx.h"
#include "support/ManejoDocumento.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class FrmMdi;
class Grilla;

// Las programaciones y solicitudes guardadas de las pruebas de sus reportes y listas: la
// base de PruebaProgramacion con la institución, la persona del usuario y las tres
// plantillas; "Zinc" (12) no es esencial. La ventana principal se abre en la etapa dada y
// la ventana de reportes desde su opción del menú.
class ReportesGuardadosPrueba : public PruebaProgramacion, protected ManejoDocumento {
protected:
    struct LineaGuardada {
        int suministro;
        qint64 total;  // PgmCon, o la cantidad de una solicitud
        int incremento;
        QString costo;
    };
    struct Guardado {
        int id = 1;
        int fuente = 1;
        int programa = 0;
        QString punto = QStringLiteral("C.S. Punto 1");
        QString periodo = QStringLiteral("enero - diciembre, 2024");  // CotTip en una solicitud
        QString programados = QStringLiteral("3/3");                  // CotSol en una solicitud
        QString clasificacion = QStringLiteral("0");
        QDate fecha{2024, 3, 5};
        QList<LineaGuardada> lineas{};
    };

    ReportesGuardadosPrueba();
    ~ReportesGuardadosPrueba() override;

    void Programacion(const Guardado& g);
    void Cotizacion(const Guardado& g);
    // La programación 1 y la solicitud 1 de tres líneas.
    void Programacion1();
    void Cotizacion1();

    // La ventana principal en esa etapa y la opción; nullptr si el perfil no la deja abrir.
    QWidget* AbrirMenu(const char* opcion, int etapa);
    QWidget* Vista() const override { return vista.data(); }
    static QStringList Filas(const Grilla* grilla, int columnas = -1);
    LectorXlsx UltimoLibro() const;

    std::unique_ptr<FrmMdi> mdi;
    QPointer<QWidget> vista;
};
