#pragma once

#include "shared/Programa.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/AlMostrarse.h"
#include "support/LectorXlsx.h"
#include "support/PruebaSelector.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// Lo que hacen las pruebas de las ventanas de informes de los puntos (IMM y RAA) con la
// ventana abierta: encontrar sus controles, pulsar, teclear y elegir en sus selectores como
// el usuario. Base es la base de datos de la prueba y Ventana la ventana, construida con
// su código de opción.
template <class Base, class Ventana>
class VentanaInformePrueba : public Base {
protected:
    ~VentanaInformePrueba() override { delete ventana.data(); }

    void AbrirVentana(const QString& codigo)
    {
        this->servicios.Limpiar();
        VentanaActual = codigo;
        ventana = new Ventana(codigo);
        ventana->show();
        QApplication::setActiveWindow(ventana);
    }
    template <class T = QLineEdit>
    T* Control(const char* nombre) const
    {
        T* control = ventana->template findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QPushButton* Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
    static void Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    static void Tecla(int tecla) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla)); }
    QString Foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    // Abre el selector de la clase T con su botón y toma la fila cuyo texto en la columna es
    // ése; false si el selector no llegó a abrirse.
    template <class T>
    bool Elegir(QPushButton* boton, int columna, const QString& texto)
    {
        AlMostrarse<T> eleccion([columna, texto](T* selector) {
            PruebaSelector::TomarFila(selector, columna, texto);
            QTest::mouseClick(selector->template findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        });
        Clic(boton);
        // El gestor de ventanas devuelve la actividad a la ventana cuando el selector se cierra.
        QApplication::setActiveWindow(ventana);
        return eleccion.Atendido();
    }

    // Escribe en la caja como el usuario (la caja toma el foco y el texto se reemplaza).
    void Escribir(const char* caja, const QString& texto)
    {
        Control(caja)->setFocus();
        Control(caja)->selectAll();
        QTest::keyClick(Control(caja), Qt::Key_Backspace);
        Teclear(Control(caja), texto);
    }

    // "&Imprimir" con las plantillas de los reportes de los puntos al lado del programa: el
    // libro que se abrió, o nullptr si no se abrió ninguno.
    std::unique_ptr<LectorXlsx> Imprimir()
    {
        const QDir recursos(QStringLiteral(QUMA_RECURSOS "/Reportes"));
        QDir().mkpath(RutaPrograma("Reportes"));
        for (const QString& plantilla : recursos.entryList({"QumPunRep*.zok"}, QDir::Files))
            QFile::copy(recursos.filePath(plantilla), RutaPrograma("Reportes/" + plantilla));
        const qsizetype antes = this->servicios.ArchivosAbiertos().size();
        Clic(Boton("CmdImprimir"));
        QApplication::processEvents();
        if (this->servicios.ArchivosAbiertos().size() == antes) return nullptr;
        return std::make_unique<LectorXlsx>(this->servicios.ArchivosAbiertos().last());
    }

    // La plantilla del último libro abierto ("QumPunRepImm" de "QumPunRepImm_20260101-...").
    QString PlantillaImpresa() const
    {
        return QFileInfo(this->servicios.ArchivosAbiertos().last()).fileName().section('_', 0, 0);
    }

    QPointer<Ventana> ventana;
};
