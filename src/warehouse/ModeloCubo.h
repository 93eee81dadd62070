#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Un cubo dinámico en datos simples: registros con un elemento por cada campo de
// encabezado y un valor por cada campo de datos, pivoteados en una tabla con los campos de
// encabezado repartidos entre las filas y las columnas. Cada elemento de un campo que no es
// el último de su eje lleva su subtotal (después de sus elementos) y cada eje su total
// general al final; una celda sin registros queda vacía. Mover un campo vuelve a armar la
// tabla desde los registros, sin volver a la base.

enum class EjeCubo { Filas, Columnas };

struct DatosCubo {
    QStringList encabezados;             // los nombres de los campos de encabezado
    std::vector<QStringList> elementos;  // por campo, los títulos de sus elementos en su orden
    QStringList datos;                   // los nombres de los campos de datos
    std::vector<int> decimales;          // por campo de datos: 0 "###,##0", 2 "###,##0.00"
    std::vector<int> claves;             // por registro, el elemento de cada encabezado
    std::vector<double> valores;         // por registro, el valor de cada dato

    int Registros() const { return encabezados.isEmpty() ? 0 : int(claves.size()) / int(encabezados.size()); }
};

enum class TipoCeldaCubo {
    Vacia,
    Campo,       // el nombre de un campo de encabezado (se arrastra para moverlo)
    NombreDato,  // el nombre de un campo de datos, sobre su columna
    Elemento,    // el título de un elemento
    Total,       // "Total ..." de un subtotal o "Total General"
    Dato,        // un valor de registros de un elemento de cada eje
    DatoTotal,   // un valor de un subtotal o de un total general
};

struct CeldaCubo {
    TipoCeldaCubo tipo = TipoCeldaCubo::Vacia;
    QString texto;     // lo que se ve, con el formato del dato
    double valor = 0;  // sólo en Dato y DatoTotal con registros
    bool conValor = false;
    int decimales = 0;
    int campo = -1;  // en Campo: el campo de encabezado
};

// Un rango de celdas que se ve como una sola (los títulos que abarcan a sus elementos).
struct UnionCubo {
    int fila = 0;
    int columna = 0;
    int filas = 1;
    int columnas = 1;
};

class ModeloCubo {
public:
    ModeloCubo() = default;
    ModeloCubo(DatosCubo datos, std::vector<int> filas, std::vector<int> columnas);

    const DatosCubo& Datos() const { return datos_; }
    const std::vector<int>& CamposFilas() const { return filas_.campos; }
    const std::vector<int>& CamposColumnas() const { return columnas_.campos; }
    EjeCubo Eje(int campo) const;
    // Lleva el campo al eje, antes del que ocupa esa posición (al final si pasa del último).
    void Mover(int campo, EjeCubo eje, int posicion);

    // La tabla entera: filas y columnas de títulos arriba y a la izquierda, después los datos.
    int Filas() const { return FilasEncabezado() + int(filas_.orden.size()); }
    int Columnas() const { return ColumnasEncabezado() + int(columnas_.orden.size()) * CamposDatos(); }
    int FilasEncabezado() const { return int(columnas_.campos.size()) + 1; }
    int ColumnasEncabezado() const { return std::max<int>(1, int(filas_.campos.size())); }
    CeldaCubo Celda(int fila, int columna) const;
    const std::vector<UnionCubo>& Uniones() const { return uniones_; }

private:
    struct Nodo {
        int padre = -1;
        int elemento = -1;
        int nivel = 0;  // 0 la raíz (el total general); la cantidad de campos del eje, una hoja
        std::vector<std::pair<int, int>> hijos;  // elemento y nodo, en el orden de los elementos
    };
    struct EjeArmado {
        std::vector<int> campos;
        std::vector<Nodo> nodos;
        std::vector<int> orden;     // los nodos en el orden en que se muestran
        std::vector<int> primeros;  // por posición mostrada: el primer nivel cuyo título se ve
    };

    int CamposDatos() const { return std::max<int>(1, int(datos_.datos.size())); }
    void Armar();
    void ArmarEje(EjeArmado& eje, std::vector<int>& caminos);
    static void Ordenar(EjeArmado& eje, int nodo);
    QString TituloNodo(const EjeArmado& eje, int nodo) const;
    QString TituloTotal(const EjeArmado& eje, int nodo) const;
    CeldaCubo CeldaEncabezadoFila(int posicion, int columna) const;
    CeldaCubo CeldaEncabezadoColumna(int fila, int posicion) const;
    CeldaCubo CeldaDato(int posicionFila, int posicionColumna, int dato) const;
    void ArmarUniones();

    DatosCubo datos_;
    EjeArmado filas_;
    EjeArmado columnas_;
    // Por celda de nodos (fila << 32 | columna): dónde empiezan sus sumas en sumas_.
    std::unordered_map<std::uint64_t, int> celdas_;
    std::vector<double> sumas_;
    std::vector<UnionCubo> uniones_;
};

// "###,##0" (0 decimales) o el dinero (2, TextoMoneda): miles con "," y "." decimal.
QString FormatoCubo(double valor, int decimales);
