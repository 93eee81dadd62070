#pragma once

#include "admin/widgets/FrmAdmMod.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "support/EntornoPrueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class FrmMdi;

// Una institución CRU en la etapa 6 con dos cuentas activas (ANA, la del usuario que
// ingresó, y LUIS, las dos con la contraseña "CLAVE1"), sus listas de lugares, profesiones y
// cargos, dos puntos de información (el 2 inactivo) y la ventana principal abierta.
class ModificacionPrueba : public PruebaQuma {
protected:
    ModificacionPrueba();
    ~ModificacionPrueba() override;

    static BaseDatos& Base();
    static void Descargar();
    void Etapa(int etapa);

    // Abre la ventana desde el menú con ese código.
    void Abrir(const char* codigo);
    // Cierra la ventana como su "&Cancelar" de la ventana vacía, aunque tenga un registro.
    void Cerrar();
    template <class T = QLineEdit>
    T* Control(const char* nombre) const
    {
        T* control = ventana->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QPushButton* Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
    Grilla* Filas() const { return Control<Grilla>("VfxMod"); }
    QString Valor(int fila) const { return Filas()->Texto(fila, 2); }
    QString Codigo(int fila) const { return Filas()->Texto(fila, 1); }
    static void Clic(QWidget* control);

    // "&Nuevo"; en los puntos toma en la lista el punto de ese código y lo acepta.
    void Nuevo(const QString& punto = QString());
    // "&Nuevo" con un selector: toma la fila cuya clave (columna 0) es esa y la entrega con
    // Enter en su lista. Sin clave el selector se cancela.
    void NuevoDesdeLista(const QString& clave);
    // Toma la fila con Enter desde la grilla.
    void Tomar(int fila);
    // Toma la fila, escribe el texto tecla por tecla y la escribe con CmdAgregar.
    void CambiarTexto(int fila, const QString& texto);
    // Toma la fila, elige el elemento de ese texto y la escribe.
    void CambiarLista(int fila, const QString& texto);
    // "&Aceptar" respondiendo a las preguntas que haga.
    void Aceptar(std::initializer_list<bool> respuestas = {true});

    FrmMdi* mdi = nullptr;
    QPointer<FrmAdmMod> ventana;
};
