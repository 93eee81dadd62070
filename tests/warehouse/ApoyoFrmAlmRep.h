#pragma once

#include "shared/BaseDatos.h"
#include "support/EntornoPrueba.h"
#include "support/LectorXlsx.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

class FrmAlmRep;
class FrmMdi;
class Grilla;
class QWidget;

inline void PrintTo(const QString& texto, std::ostream* salida) { *salida << '"' << texto.toStdString() << '"'; }

// Una base nueva con la institución, la persona del usuario, las plantillas de los
// documentos y lo justo para guardar a mano entradas y ajustes: fuentes 1 "SUS", 2 "SUMI"
// y 3 "VENTA"; programa 4 "ITS"; tipos 21 "Donación" y 41 "Vencimiento"; proveedores 1 y 2,
// receptor 1, representantes 1 (completo) y 2 (sin segundo apellido); cuatro suministros
// (el 4 no esencial) y cuatro lotes.
class DocumentosAlmacenPrueba : public PruebaQuma {
protected:
    struct Linea {
        int suministro;
        int lote;
        int cantidad;
    };
    struct Documento {
        int id = 0;
        QString numero{};   // EntDoc / PosDoc
        int tipo = 0;       // MvsId de los ajustes
        int parte = 1;      // proveedor o receptor
        int representante = 1;
        QDate fecha{2026, 3, 5};
        int fuente = 1;
        int programa = 0;
        QString observacion{};
        QList<Linea> lineas{};
    };

    DocumentosAlmacenPrueba();
    ~DocumentosAlmacenPrueba() override;

    static BaseDatos& bd();
    void Entrada(const Documento& documento);
    void Positivo(const Documento& documento);
    void Negativo(const Documento& documento);
    // n entradas de una línea numeradas 1 a n, con el documento "F-<n>".
    void Entradas(int cantidad);

    // La ventana principal en la etapa 8 (las tres opciones encendidas).
    void AbrirPrincipal();
    // La opción del menú; la ventana que abrió.
    FrmAlmRep* AbrirMenu(const char* opcion);

    static QStringList Filas(const Grilla* grilla, int columnas = -1);
    LectorXlsx UltimoLibro() const;
    int LibrosExportados() const;

    std::unique_ptr<FrmMdi> mdi;

    // Las filas del libro de un documento, sin su cabecera.
    void LineasLibro(const char* clave, const char* cantidad, int tipo, const Documento& documento);

private:
    int Observacion(const QString& texto);
    int movimientos_ = 0;
    int observaciones_ = 0;
};
