#pragma once

#include "admin/widgets/FrmAdmCla.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "support/EntornoPrueba.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class FrmMdi;

// Una institución en la etapa 8 con candidatos de las tres clases: 64 suministros activos
// (el 4 inactivo, el 5 sin concentración, del 101 al 160 no esenciales), cuatro prestaciones
// con su fila de referencia (la 4 inactiva, la 5 sin referencia) y cuatro establecimientos
// con su lugar y su red (el "0" nunca se ofrece, el "300" sin red), y la ventana principal.
class ClasificacionPrueba : public PruebaQuma {
protected:
    ClasificacionPrueba();
    ~ClasificacionPrueba() override;

    static BaseDatos& Base();
    static void Descargar();
    void Etapa(int etapa);

    // Abre la ventana desde el menú con ese código.
    void Abrir(const char* codigo);
    template <class T = QLineEdit>
    T* Control(const char* nombre) const
    {
        T* control = ventana->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QPushButton* Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
    Grilla* Filas() const { return Control<Grilla>("VfxCla"); }
    static void Clic(QWidget* control);
    // Las claves (columna 0) de la grilla, y las de las filas marcadas.
    QStringList Claves() const;
    QStringList MarcadasGrilla() const;
    // Las claves de la marca de la clase en la base, en orden.
    static QString Marcas(const char* tabla, const char* clave, const char* marca);
    // Los miembros guardados de la clasificación (la clave de su clase), en orden.
    static QString Miembros(int numero, const char* clave);

    // "&Nuevo" al crear.
    void Nuevo();
    // "&Nuevo" al modificar: elige en la lista la clasificación de ese número (0: la cierra).
    void NuevoDesdeLista(int numero);
    // Clic en la fila de esa clave.
    void MarcarClave(const QString& clave);
    // Elige la entrada de CboCol.
    void Columna(const QString& entrada);
    // Escribe en la caja y busca con Enter.
    void Buscar(const char* caja, const QString& texto);
    void Escribir(const char* caja, const QString& texto);
    // "&Aceptar" respondiendo a las preguntas que haga.
    void Aceptar(std::initializer_list<bool> respuestas = {true});

    FrmMdi* mdi = nullptr;
    QPointer<FrmAdmCla> ventana;
};
