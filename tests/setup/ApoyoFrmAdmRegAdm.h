#pragma once

#include "support/EntornoPrueba.h"

#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <ostream>

class FrmMdi;

// Una instalación nueva (la base tal como se entrega) con la red de salud que trae la
// actualización de redes, la ventana principal a la vista y las ventanas de registro de
// la institución abiertas desde su menú, como lo hace el usuario.
class InstitucionPrueba : public PruebaQuma {
protected:
    InstitucionPrueba();
    ~InstitucionPrueba() override;

    // Fija la etapa en la base y en memoria, y aplica su perfil de menús.
    void FijarEtapa(int etapa);
    void FijarNivel(int nivel);
    // Corre la opción del menú; la ventana abierta (con sus tres botones), o nullptr si
    // el perfil no la deja.
    QWidget* AbrirDesdeMenu(const QString& opcion);

    template <class T>
    T* Control(const char* nombre)
    {
        T* control = ventana->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }

    // Lectura de la base con la conexión de siempre.
    QVariant Valor(const char* sql, const QVariantList& valores = {});
    void Ejecutar(const char* sql, const QVariantList& valores = {});
    int Filas(const char* tabla);

    // Las ventanas cerradas se descargan.
    static void Descargar();
    static void Clic(QWidget* control);
    // Elige en un combo con el teclado (flecha abajo desde el primero) el elemento de ese texto.
    static void Elegir(QComboBox* combo, const QString& texto);

    std::unique_ptr<FrmMdi> mdi;
    QWidget* ventana = nullptr;
    QPushButton* nuevo = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* cancelar = nullptr;
};
