#pragma once

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/EntornoPrueba.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Lo que comparten las pruebas de las ventanas de selección (suministros y prestaciones):
// una institución en la etapa 5, la ventana abierta desde su opción del menú y sus dos
// grillas (el catálogo y la selección) manejadas como el usuario.
template <class Ventana>
class PruebaVentanaSeleccion : public PruebaQuma {
public:
    // "grillaCatalogo" es el nombre de la grilla del catálogo de la ventana.
    explicit PruebaVentanaSeleccion(const char* grillaCatalogo) : grillaCatalogo_(grillaCatalogo)
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        for (int etapa : {1, 2, 3, 4, 5}) RegistrarEtapa(etapa);
        UsuarioActual = 0;
        BusquedaUsuario = 0;
    }

    ~PruebaVentanaSeleccion() override
    {
        delete FrmMdi::Principal();
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // La ventana principal, abierta después de los datos que su perfil de menú mira.
    void AbrirPrincipal()
    {
        VentanaActual = "Mdi";
        mdi = new FrmMdi;
        mdi->show();
        QApplication::setActiveWindow(mdi);
        mdi->AplicarPerfilMenu();
    }

    static BaseDatos& Base()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }
    static int Numero(const QString& sql, const QVariantList& valores = {})
    {
        return Base().Valor(sql.toStdString(), valores).toInt();
    }

    void Abrir(const QString& opcion)
    {
        ASSERT_TRUE(AbrirVentanaOpcion(opcion));
        ventana = mdi->findChild<Ventana*>();
        ASSERT_NE(ventana, nullptr);
        catalogo = ventana->template findChild<Grilla*>(grillaCatalogo_);
        seleccion = ventana->template findChild<Grilla*>("VfxSel");
    }

    template <class T = QLineEdit>
    T* Control(const char* nombre) const
    {
        T* control = ventana->template findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    void Clic(const char* boton) { QTest::mouseClick(Control<QPushButton>(boton), Qt::LeftButton); }

    static QStringList Columna(const Grilla* grilla, int columna)
    {
        QStringList textos;
        for (int fila = 1; fila < grilla->Filas(); ++fila) textos << grilla->Texto(fila, columna);
        return textos;
    }
    static int FilaDe(const Grilla* grilla, int columna, const QString& texto)
    {
        for (int fila = 1; fila < grilla->Filas(); ++fila)
            if (grilla->Texto(fila, columna) == texto) return fila;
        return -1;
    }

    // El usuario toma la fila en la grilla (que queda gris) y pulsa el botón de su lado.
    void Tomar(Grilla* grilla, int fila)
    {
        ASSERT_GE(fila, 1);
        grilla->FijarFila(fila);
        grilla->setFocus();
        QApplication::processEvents();
    }
    void Agregar(const QString& codigo)
    {
        Tomar(catalogo, FilaDe(catalogo, 0, codigo));
        ASSERT_TRUE(Control<QPushButton>("CmdAgregar")->isEnabled());
        Clic("CmdAgregar");
    }
    // Busca con Enter después de teclear (el primer carácter ya levanta la bandera).
    void Buscar(const char* caja, const QString& texto)
    {
        Control(caja)->clear();
        Teclear(Control(caja), texto);
        QTest::keyClick(Control(caja), Qt::Key_Return);
    }
    int Etapas6() { return Numero("SELECT count(*) FROM TblRestriccion WHERE RstCod = 6"); }

    FrmMdi* mdi = nullptr;
    Ventana* ventana = nullptr;
    Grilla* catalogo = nullptr;
    Grilla* seleccion = nullptr;

private:
    const char* grillaCatalogo_;
};
