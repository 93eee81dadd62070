#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Lee de vuelta un libro .xlsx escrito por el programa (un zip de XML), para que las
// pruebas vean lo que vería el usuario: el texto de cada celda de la primera hoja, los
// rangos combinados, la protección y las gráficas.
class LectorXlsx {
public:
    explicit LectorXlsx(const QString& ruta);

    bool Abierto() const { return abierto_; }
    QStringList Archivos() const { return archivos_.keys(); }
    QByteArray Archivo(const QString& nombre) const { return archivos_.value(nombre); }

    QString NombreHoja() const { return nombreHoja_; }
    // Una celda "con valor" tiene texto o número; una celda sólo con formato no lo tiene.
    bool TieneValor(const QString& celda) const;
    bool TieneFormato(const QString& celda) const;
    QString Texto(const QString& celda) const;  // el número se da como texto ("12.5")
    // Nada si la celda no es un número o si está mal escrito (Excel no lee "0,75").
    std::optional<double> Numero(const QString& celda) const;
    // El ancho que la hoja da a la columna ("C"); nada si no lo fija o si está mal escrito.
    std::optional<double> AnchoColumna(const QString& columna) const;
    // Los números de la hoja (valores, anchos, altos) que no están escritos como los lee
    // Excel, con "." decimal: "C5: 0,75", "ancho de la columna 3: 13,28515625". Un libro así está dañado.
    QStringList NumerosMalEscritos() const { return malEscritos_; }
    // La última fila (de Excel, desde 1) con alguna celda con valor; 0 si no hay ninguna.
    int UltimaFilaConValor() const;
    QStringList Combinadas() const { return combinadas_; }
    // Cómo se imprime el texto de una celda: ajustado en varias líneas, reducido hasta caber
    // y el tamaño de su letra en puntos.
    struct FormatoCelda {
        bool ajustar = false;
        bool reducir = false;
        double tamano = 0;
        QString numero;  // el formato de número propio de la celda ("#,##0.00"); vacío sin él
        // La alineación fijada ("left", "center", "right", ...); vacía, la de su valor: un
        // número a la derecha, un texto a la izquierda.
        QString horizontal;
    };
    FormatoCelda Formato(const QString& celda) const;
    // El alto de una fila (de Excel, desde 1) en puntos; 0 si la fila no fija el suyo.
    double AltoFila(int fila) const { return altos_.value(fila); }

    bool Protegida() const { return protegida_; }
    QString ClaveProteccion() const { return claveProteccion_; }  // el hash que guarda la hoja
    bool AutofiltroPermitido() const { return autofiltro_; }
    // El hash que Excel guarda para una clave de protección de hoja.
    static QString HashClave(const QString& clave);

    QStringList Graficas() const;  // "xl/charts/chart1.xml", ...

    // La columna ("C") está oculta en la hoja.
    bool ColumnaOculta(const QString& columna) const;
    // Ninguna columna está en dos rangos de columnas: Excel repara (y avisa) un libro así.
    bool ColumnasSinPisarse() const { return columnasSinPisarse_; }

private:
    struct Celda {
        QString texto;
        bool numero = false;
        bool conValor = false;
        int estilo = 0;
    };
    void LeerHoja(const QByteArray& xml, const QStringList& compartidos);
    // El número escrito en la hoja; nada, y anotado en malEscritos_, si no es uno.
    std::optional<double> LeerNumero(const QString& escrito, const QString& donde);
    void LeerEstilos(const QByteArray& xml);

    bool abierto_ = false;
    QMap<QString, QByteArray> archivos_;
    QString nombreHoja_;
    QMap<QString, Celda> celdas_;
    QStringList combinadas_;
    std::vector<FormatoCelda> estilos_;
    QMap<int, double> altos_;  // por índice de estilo de celda
    bool protegida_ = false;
    QString claveProteccion_;
    bool autofiltro_ = false;
    QSet<int> columnasOcultas_;  // desde 1, como en la hoja
    QMap<int, double> anchos_;   // desde 1, como en la hoja
    QStringList malEscritos_;
    QSet<int> columnasDeclaradas_;
    bool columnasSinPisarse_ = true;
};
