#pragma once

#include "support/EntornoPrueba.h"
#include "support/LectorXlsx.h"
#include "support/UsuarioSimulado.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <ostream>
#include <string_view>

class Grilla;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

// Un caso de las tablas de listas: la primera carga sin datos, la primera carga con los
// datos, una búsqueda y una búsqueda que no encuentra nada.
struct CasoLista {
    const char* codigo;
    QStringList menus;        // las opciones que se eligen en los menús de "&Nuevo"
    QString titulo;           // el título después de cargar; vacío: no se mira
    QString primeraVacia;     // el mensaje de la primera carga sin datos; vacío: no se prueba
    int filas;                // filas de la primera carga con los datos
    int entrada;              // la entrada de CboCol elegida al cargar
    QString columna;          // la entrada de la búsqueda
    QStringList cajas;        // TxtBus, o TxtBu1 a TxtBu3
    QStringList encontrados;  // columna 0 de lo encontrado, en orden
    QString sinResultado;     // el mensaje de la búsqueda que no encuentra nada
};
void PrintTo(const CasoLista& caso, std::ostream* salida);

// Una base principal nueva y abierta con la institución y la persona del usuario actual,
// las plantillas de las listas y una ventana de listas abierta por su código de opción.
class PruebaListas : public PruebaQuma {
protected:
    PruebaListas();
    ~PruebaListas() override;

    static int Ejecutar(std::string_view sql, const QVariantList& valores = {});
    static QVariant Valor(std::string_view sql, const QVariantList& valores = {});

    // La ventana del código como la abre el menú, visible y activa.
    QWidget* Abrir(const QString& codigo);

    QPushButton* Boton(const char* nombre) const;
    QLineEdit* Caja(const char* nombre) const;
    QComboBox* Combo(const char* nombre) const;
    QCheckBox* Casilla(const char* nombre) const;
    Grilla* Lista() const;  // VfxRef o VfxRep

    void Clic(const char* nombre);
    static void Tecla(QWidget* control, int tecla);
    void ElegirColumna(const QString& entrada);
    // "&Nuevo" eligiendo esas opciones en los menús que abra.
    void Nuevo(const QStringList& menus = {});
    void AbrirCargada(const QString& codigo, const QStringList& menus = {});
    // Elige la columna y teclea en su caja (o en sus tres cajas) con Enter al final; con
    // las cajas vacías, "?".
    void Buscar(const QString& columna, const QString& texto);
    void BuscarTres(const QString& columna, const QString& uno, const QString& dos, const QString& tres);
    void BuscarEn(const QString& columna, const QStringList& cajas);
    // Recorre un caso de las tablas; cargar pone los datos después de la carga vacía.
    void ProbarCaso(const CasoLista& caso, const std::function<void()>& cargar);

    // Las filas de datos de la lista: cada una con sus columnas unidas por "|".
    QStringList Filas(int columnas = -1) const;
    // El ratón sobre una celda de la lista (la fila 0 es la de títulos): la ayuda que queda.
    QString AyudaSobre(int fila, int columna) const;
    QStringList Columna(int columna) const;
    int FilasDatos() const;

    LectorXlsx UltimoLibro() const;
    QStringList Exportados() const;

    QPointer<QWidget> ventana;
};
