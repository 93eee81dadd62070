#pragma once

#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Receptores.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/PruebaSelector.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

// Lo que comparten las pruebas de los selectores y registros de contactos.

// Corre "accion" en cuanto se vea una ventana de esa clase (un diálogo modal que otro abre).
template <typename T>
void CuandoSeMuestre(std::function<void(T*)> accion)
{
    auto* espera = new QTimer;
    QObject::connect(espera, &QTimer::timeout, [espera, accion] {
        for (T* ventana : VentanasDeClase<T>()) {
            if (!ventana->isVisible()) continue;
            espera->stop();
            espera->deleteLater();
            QApplication::setActiveWindow(ventana);
            accion(ventana);
            return;
        }
    });
    espera->start(5);
}

// Una ventana a la vista, activa (el selector lee VentanaActual al construirse).
template <typename T, typename... Argumentos>
T* Mostrar(Argumentos... argumentos)
{
    auto* ventana = new T(argumentos...);
    ventana->show();
    QApplication::setActiveWindow(ventana);
    QApplication::processEvents();
    return ventana;
}

// Las pruebas de los registros de receptores y proveedores: sus seis campos.
class PruebaContactoDireccion : public PruebaSelector {
protected:
    // Lo que un usuario escribe y elige en el registro.
    struct Escrito {
        QString nombre;
        QString direccion = "AV. BOLIVAR 12";
        QString telefono = "2441122";
        QString fax = "2441123";
        QString correo = "ventas@x.bo";
        QString datos = "COMPLETOS";
    };

    // Cambia el texto de la caja como un usuario: borra y teclea.
    static void Reescribir(QWidget* ventana, const char* caja, const QString& texto)
    {
        auto* txt = Control(ventana, caja);
        txt->setFocus();
        txt->selectAll();
        QTest::keyClick(txt, Qt::Key_Backspace);
        Teclear(txt, texto);
    }
    static void Elegir(QWidget* ventana, const char* combo, const QString& texto)
    {
        auto* cbo = Control<QComboBox>(ventana, combo);
        cbo->setFocus();
        cbo->setCurrentIndex(cbo->findText(texto));
    }
    static void Escribir(QWidget* registro, const Escrito& e)
    {
        const std::pair<const char*, QString> cajas[] = {{"TxtNom", e.nombre},
                                                         {"TxtDir", e.direccion},
                                                         {"TxtTel", e.telefono},
                                                         {"TxtFax", e.fax},
                                                         {"TxtCor", e.correo}};
        for (const auto& [caja, texto] : cajas) Reescribir(registro, caja, texto);
        Elegir(registro, "CboDat", e.datos);
    }
    static QStringList Similares(QWidget* registro)
    {
        QStringList lineas;
        auto* lista = Control<Grilla>(registro, "VfxSim");
        for (int fila = 0; fila < lista->Filas(); ++fila)
            if (!lista->Texto(fila, 0).isEmpty()) lineas << lista->Texto(fila, 0);
        return lineas;
    }
    static void Aceptar(QWidget* ventana)
    {
        QTest::mouseClick(Control<QPushButton>(ventana, "CmdAceptar"), Qt::LeftButton);
    }
    // La ayuda que el control muestra cuando el ratón pasa sobre él.
    static QString Ayuda(QWidget* control)
    {
        const QPoint punto(3, 3);
        QMouseEvent movimiento(QEvent::MouseMove, punto, control->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
        QApplication::sendEvent(control, &movimiento);
        return control->toolTip();
    }
    // Los títulos del menú de la grilla al pulsar el botón derecho sobre ella.
    static QStringList MenuDeLista(QWidget* selector)
    {
        QStringList titulos;
        AlAbrirMenuOpcion("", [&titulos](QMenu* menu) { titulos = TitulosVisibles(menu); });
        emit Lista(selector)->customContextMenuRequested(QPoint(5, 5));
        return titulos;
    }
};

// La ventana que abrió el selector de ese tipo: anota cada llamada con sus argumentos y si
// el selector seguía a la vista al recibirla.
template <class Selector>
class AnotadorContacto {
public:
    QStringList llamadas;
    bool selectorVisible = false;

protected:
    void Anotar(const QString& llamada)
    {
        llamadas << llamada;
        for (auto* selector : VentanasDeClase<Selector>()) selectorVisible |= selector->isVisible();
    }
};

// Qué lista el selector abierto con un código (ids en orden) y qué recibe el receptor de
// ese código al elegir una fila.
struct EntregaContacto {
    const char* codigo;
    QStringList listados;
    const char* elegido;
    const char* llamada;  // vacía: nadie recibe nada
};

inline void PrintTo(const EntregaContacto& entrega, std::ostream* salida)
{
    *salida << entrega.codigo << " " << entrega.elegido;
}

// Las pruebas de un selector de contactos y de su registro: la base abierta, una fila de
// la tabla como texto, y las dos ventanas descargadas al terminar.
template <class Padre, class Selector, class Registro>
class PruebaContacto : public Padre {
public:
    ~PruebaContacto() override
    {
        DescargarVentanas<Registro>();
        DescargarVentanas<Selector>();
    }

    static BaseDatos& Base()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }
    // Los campos de la única fila que da la sentencia (con el id enlazado), unidos por " | ".
    static QString FilaTexto(const char* sql, int id)
    {
        Consulta c(Base(), sql, {id});
        if (!c.Siguiente()) return {};
        QStringList campos;
        for (int i = 0; i < c.Columnas(); ++i) campos << c.Texto(i);
        return campos.join(" | ");
    }
    // El selector abierto como lo abre la ventana de ese código, a la vista y activo.
    static Selector* Abrir(const QString& codigo)
    {
        VentanaActual = codigo;
        return Mostrar<Selector>();
    }
    static Registro* AbrirRegistro(bool nuevo, int id) { return Mostrar<Registro>(nuevo, id); }
    static void Tomar(QWidget* selector, const QString& id) { Padre::TomarFila(selector, 0, id); }
    static void Registrar(QWidget* selector, const QString& opcion)
    {
        AlAbrirMenuOpcion(opcion);
        QTest::mouseClick(Padre::template Control<QPushButton>(selector, "CmdRegistrar"), Qt::LeftButton);
    }

    // El selector abierto con el código de la entrega lista sus filas; Supr sobre cada fila
    // protegida que lista (su id y el aviso que da) no la inactiva ni la saca; Enter sobre
    // la elegida la entrega sólo al receptor de ese código, no al del código vecino, con el
    // selector ya oculto y sin mensajes. Anotador es un Interfaz que anota sus llamadas.
    template <class Interfaz, class Anotador>
    void ComprobarEntrega(const EntregaContacto& entrega, const char* vecino,
                          const std::vector<std::pair<QString, QString>>& protegidos,
                          const std::function<int(int)>& activo)
    {
        Anotador receptor;
        Anotador otro;
        InscripcionReceptor<Interfaz> inscripcion({entrega.codigo}, &receptor);
        InscripcionReceptor<Interfaz> otra({vecino}, &otro);

        Selector* selector = Abrir(entrega.codigo);
        EXPECT_EQ(Padre::Columna(selector, 0), entrega.listados);
        for (const auto& [id, aviso] : protegidos) {
            if (!entrega.listados.contains(id)) continue;
            this->servicios.Limpiar();
            Tomar(selector, id);
            QTest::keyClick(Padre::Lista(selector), Qt::Key_Delete);
            EXPECT_EQ(this->servicios.Textos(), QStringList({aviso})) << id.toStdString();
            EXPECT_EQ(activo(id.toInt()), 1) << id.toStdString();
            EXPECT_EQ(Padre::Lista(selector)->ColorSeleccion(), kColorGrisClaro) << id.toStdString();
            EXPECT_EQ(Padre::Columna(selector, 0), entrega.listados) << id.toStdString();
        }
        this->servicios.Limpiar();

        Tomar(selector, entrega.elegido);
        QTest::keyClick(Padre::Lista(selector), Qt::Key_Return);
        const QString llamada = QString::fromUtf8(entrega.llamada);
        EXPECT_EQ(receptor.llamadas, llamada.isEmpty() ? QStringList() : QStringList({llamada}));
        EXPECT_FALSE(receptor.selectorVisible) << "el selector se oculta antes de llamar";
        EXPECT_TRUE(otro.llamadas.isEmpty());
        EXPECT_FALSE(selector->isVisible());
        EXPECT_TRUE(this->servicios.Textos().isEmpty());
    }
};
