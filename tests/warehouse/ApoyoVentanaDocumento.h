#pragma once

#include "ApoyoFrmAlmRep.h"

#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Conexion.h"
#include "shared/ValoresEtapa.h"
#include "shell/FrmMdi.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/widgets/VentanaDocumento.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <string>

// Lo que comparten las pruebas de las ventanas de documentos del almacén: la ventana
// abierta desde su opción del menú y manejada como el usuario (controles por nombre,
// clics, teclas, la línea escrita en el editor) y las filas que el guardado agregó.

// La cabecera guardada de un documento de ingreso ("Ent" en TblEntradas, "Pos" en
// TblPositivos) como "proveedor|representante|documento|observación".
inline QString CabeceraIngreso(const char* prefijo, int numero)
{
    const QString p = QString::fromLatin1(prefijo);
    const QString tabla = p == QLatin1String("Ent") ? QStringLiteral("TblEntradas") : QStringLiteral("TblPositivos");
    AbrirBaseDatos();
    return ConexionActual()
        .Valor(("SELECT a.ProId || '|' || a.RepId || '|' || a." + p + "Doc || '|' || ifnull(b.ObsTxt, '') FROM " +
                tabla + " AS a LEFT JOIN TblObservaciones AS b ON b.ObsId = a.ObsId WHERE a." + p + "Id = ?")
                   .toStdString(),
               {numero})
        .toString();
}

// Una línea como la escribe el usuario en el editor.
struct LineaTecleada {
    int suministro = 1;
    QString codigo = "M-002";
    QString costo = "1.00";  // el costo valorizado que trae el selector
    QString lote = "L-1";
    QString generico = "SI";
    QString nacional = "NO";
    QDate vencimiento{2027, 6, 15};
    QString cantidad = "5";
    QString unitario = "1.00";
};

// Una línea de un suministro con ese costo valorizado y ese costo unitario, y lo que la
// ventana hace con ella: la pregunta de valorizar (con sus respuestas), si la agrega y qué
// deja en "Valorizar" y "Costo".
struct CasoValoracion {
    const char* caso;
    QString valorado, unitario;
    std::initializer_list<bool> respuestas;
    bool agregada;
    const char *marca, *costo;
};

// Base es la base de datos de la prueba: la de los documentos o una que la extiende.
template <class Ventana, class Base = DocumentosAlmacenPrueba>
class VentanaDocumentoPrueba : public Base {
protected:
    using Base::AbrirPrincipal;
    using Base::bd;
    using Base::mdi;
    using Base::servicios;

    // Abre la ventana con su opción del menú en esa etapa y cuenta las filas de las tablas.
    void AbrirOpcion(const char* opcion, const char* grilla, int etapa, std::initializer_list<const char*> tablas)
    {
        AbrirPrincipal();
        EtapaActual = etapa;
        mdi->AplicarPerfilMenu();
        ASSERT_TRUE(mdi->EjecutarEntrada(opcion));
        ventana = mdi->template findChild<Ventana*>();
        ASSERT_NE(ventana.data(), nullptr);
        grilla_ = grilla;
        QApplication::setActiveWindow(mdi.get());
        ProcesarEventos();
        for (const char* tabla : tablas) inicio[tabla] = Contar(tabla);
    }
    // Las filas que la tabla ganó desde que se abrió la ventana.
    int Nuevas(const char* tabla) { return Contar(tabla) - inicio[tabla]; }
    template <class T = QLineEdit>
    T* Control(const char* nombre) const
    {
        T* control = ventana->template findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QPushButton* Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
    Grilla* Lineas() const { return Control<Grilla>(grilla_); }
    void Clic(const char* nombre)
    {
        QPushButton* boton = Boton(nombre);
        ASSERT_TRUE(boton->isEnabled()) << nombre;
        QTest::mouseClick(boton, Qt::LeftButton);
        ProcesarEventos();
    }
    void Escribir(const char* caja, const QString& texto)
    {
        QLineEdit* control = Control(caja);
        control->setFocus();
        control->selectAll();
        QTest::keyClick(control, Qt::Key_Backspace);
        Teclear(control, texto);
    }
    void Elegir(const char* combo, const QString& texto)
    {
        auto* control = Control<QComboBox>(combo);
        control->setFocus();
        control->setCurrentIndex(control->findText(texto));
        ProcesarEventos();
    }
    // Carga el suministro y escribe la línea, sin agregarla.
    void EscribirLinea(const LineaTecleada& linea)
    {
        ventana->CargarSuministro(linea.suministro, linea.codigo, "SUMINISTRO " + linea.codigo, linea.costo);
        ProcesarEventos();
        Escribir("TxtLot", linea.lote);
        Elegir("CboGen", linea.generico);
        Elegir("CboNac", linea.nacional);
        Control<SelectorFecha>("DtpVto")->FijarFecha(linea.vencimiento);
        Escribir("TxtCan", linea.cantidad);
        Escribir("TxtUni", linea.unitario);
    }
    void Agregar(const LineaTecleada& linea)
    {
        EscribirLinea(linea);
        Clic("CmdAgregar");
    }
    // Pulsa "&Aceptar" respondiendo las preguntas dadas; todas se deben usar.
    void Aceptar(std::initializer_list<bool> respuestas)
    {
        servicios.Limpiar();
        servicios.Responder(respuestas);
        Clic("CmdAceptar");
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    }
    static int Contar(const char* tabla) { return bd().Valor(std::string("SELECT count(*) FROM ") + tabla).toInt(); }
    QStringList Linea(int fila, int columnas = 12) const
    {
        QStringList celdas;
        for (int c = 0; c < columnas; ++c) celdas << Lineas()->Texto(fila, c);
        return celdas;
    }
    // Agrega la línea de cada caso (lotes V1, V2...) y mira la pregunta, la fila, sus
    // columnas 10 y 11 y su color; una línea no agregada se abandona con Escape.
    void RevisarValoracion(std::initializer_list<CasoValoracion> casos)
    {
        int lote = 0;
        for (const CasoValoracion& caso : casos) {
            const int filas = Lineas()->Filas();
            servicios.Limpiar();
            servicios.Responder(caso.respuestas);
            Agregar({.costo = caso.valorado, .lote = QString("V%1").arg(++lote), .unitario = caso.unitario});
            EXPECT_EQ(servicios.RespuestasPendientes(), 0) << caso.caso;
            const QStringList pregunta{"¿Desea valorizar el costo unitario de " + caso.valorado + " a " +
                                       caso.unitario + "?"};
            EXPECT_EQ(servicios.Textos(), caso.respuestas.size() > 0 ? pregunta : QStringList()) << caso.caso;
            if (!caso.agregada) {
                EXPECT_EQ(Lineas()->Filas(), filas) << caso.caso;
                EXPECT_EQ(Control("TxtUni")->text(), caso.unitario) << caso.caso;
                QTest::keyClick(Control("TxtUni"), Qt::Key_Escape);
                continue;
            }
            ASSERT_EQ(Lineas()->Filas(), filas + 1) << caso.caso;
            EXPECT_EQ(Lineas()->Texto(filas, 10), caso.marca) << caso.caso;
            EXPECT_EQ(Lineas()->Texto(filas, 11), caso.costo) << caso.caso;
            const quint32 color = QString(caso.marca) == "1" ? kColorValorizando : 0;
            EXPECT_EQ(Lineas()->ColorFondoCelda(filas, 2), color) << caso.caso;
        }
    }
    // La grilla toma el foco y la fila actual vuelve al editor con Enter.
    void TomarFila(int fila)
    {
        Lineas()->setFocus();
        Lineas()->FijarFila(fila);
        ProcesarEventos();
        QTest::keyClick(Lineas(), Qt::Key_Return);
        ProcesarEventos();
    }

    QPointer<Ventana> ventana;
    std::map<std::string, int> inicio;

private:
    const char* grilla_ = "";
};

// Pulsa el botón y, en el selector que abre, toma la fila que muestra ese texto y la acepta.
template <class Selector>
bool ElegirConBoton(QPushButton* boton, const QString& texto)
{
    bool elegido = false;
    QTimer::singleShot(0, [&] {
        auto selectores = VentanasDeClase<Selector>();
        ASSERT_EQ(selectores.size(), 1);
        Selector* selector = selectores.first();
        auto* lista = selector->template findChild<Grilla*>("VfxLis");
        int fila = -1;
        for (int f = 1; f < lista->Filas(); ++f)
            for (int c = 0; c < lista->Columnas(); ++c)
                if (lista->Texto(f, c) == texto) fila = f;
        ASSERT_GE(fila, 1) << texto.toStdString();
        QApplication::setActiveWindow(selector);
        lista->setFocus();
        lista->FijarFila(fila);
        QApplication::processEvents();
        QTest::mouseClick(selector->template findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        elegido = true;
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    ProcesarEventos();
    return elegido;
}
