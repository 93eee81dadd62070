#pragma once

#include "shared/BaseDatos.h"
#include "shared/BusquedaLista.h"
#include "shared/SentenciaLista.h"
#include "support/EntornoPrueba.h"
#include "support/LectorXlsx.h"
#include "support/ManejoDocumento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

class FrmAlmRep;
class FrmMdi;
class Grilla;
class QDialog;
class QLineEdit;
class QPushButton;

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
        const char* costo = "0";  // MovCos, el costo de la fila del libro
    };
    struct Documento {
        int id = 0;
        QString numero{};  // EntDoc / PosDoc
        int tipo = 0;      // MvsId de los ajustes
        int parte = 1;     // proveedor o receptor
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
    // Una búsqueda por esa columna: tres cajas si hay tres textos, si no la caja única.
    static BarraBusqueda Busqueda(const QString& columna, const QStringList& cajas);
    static QStringList Numeros(std::initializer_list<int> numeros);
    // Las filas de la sentencia, cada una con esas columnas unidas por "|".
    static QStringList Correr(const SentenciaLista& sentencia, std::initializer_list<int> columnas);
    LectorXlsx UltimoLibro() const;
    int LibrosExportados() const;

    std::unique_ptr<FrmMdi> mdi;

    // Las filas del libro de un documento, sin su cabecera.
    void LineasLibro(const char* clave, const char* cantidad, int tipo, const Documento& documento);
    // La observación guardada con ese texto; 0 sin texto.
    int Observacion(const QString& texto);

    // Una fecha que niega el guardado de un documento cuando la gestión 2026 está registrada
    // con el id 99 y el último movimiento es del 5 de marzo de 2026. preparar deja la base
    // como el caso la pide; después basta vaciar TblIMMAs.
    struct FechaNegada {
        const char* caso;
        QDate fecha;
        int gestion;
        const char* preparar;
        const char* mensaje;
    };
    static const std::vector<FechaNegada>& FechasNegadas();

private:
    int movimientos_ = 0;
    int observaciones_ = 0;
};
