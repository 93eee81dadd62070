#pragma once

#include "ApoyoRecorrido.h"

#include "platform/widgets/Grilla.h"
#include "shell/FrmMdi.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <utility>

class FrmQumSup;

// Lo que el recorrido escribe y elige en las ventanas: el representante y el proveedor que
// registra, el vencimiento de los lotes, los nombres de los meses y trimestres y la
// contraseña del usuario de cada instalación.
inline const QString kRepresentante = QStringLiteral("ROSA");
inline const QString kProveedor = QStringLiteral("DROGUERIA ILLIMANI");
inline const QDate kVencimiento(2028, 12, 31);
inline const QStringList kTrimestres = {"primer trimestre", "segundo trimestre", "tercer trimestre",
                                        "cuarto trimestre"};
inline const QString kClaveUsuario = QStringLiteral("CLAVE1");
inline const QStringList kMeses = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                   "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
// El costo de compra de cada suministro, el mismo del inventario inicial.
QString CostoUnitario(const QString& codigo);

// Los pasos del recorrido, cada uno por las ventanas que usaría el usuario: la puesta en
// marcha de una instalación, los documentos del almacén, los informes de los puntos, los
// consolidados, el intercambio de archivos y el cambio de gestión.
class PasosRecorrido : public RecorridoPrueba {
protected:
    // Las actualizaciones de muestra que pide una instalación nueva, cada una desde su
    // opción del menú.
    void Actualizar();
    static QString RutaActualizacion(const char* archivo);

    void RegistrarNivel(int nivel);

    // Los datos de la institución y de su responsable; el tipo de manejo por su texto.
    void RegistrarAdministrativos(const QString& codigo, const QString& institucion, const QString& tipo);

    void RegistrarUsuario(const QString& usuario, const QString& clave);

    struct Punto {
        QString clase, nombre, tipo, codigo, envio;
    };
    void RegistrarPuntos(std::initializer_list<Punto> puntos);

    // La selección de una clase de suministros: los códigos del catálogo, agregados uno a uno.
    void Seleccionar(const QString& codigo, const QStringList& codigos, const char* grilla = "VfxSum");

    // El representante que firma los documentos, registrado desde el selector que abre el
    // botón de la ventana, y elegido.
    void RegistrarRepresentante(QWidget* ventana);

    // Registra uno nuevo desde el selector abierto ("Registrar" > "Nuevo"): llenar escribe sus
    // datos y la ventana de registro se acepta con los datos completos. true si se aceptó.
    template <class Registro, class Selector, class Llenar>
    bool RegistrarDesdeSelector(Selector* selector, Llenar&& llenar)
    {
        bool registrado = false;
        AlMostrarse<Registro> registro([&](Registro* r) {
            llenar(r);
            Elegir(r, "CboDat", "COMPLETOS");
            servicios.Responder({true});
            QTest::mouseClick(Control<QPushButton>(r, "CmdAceptar"), Qt::LeftButton);
            registrado = true;
        });
        AlAbrirMenuOpcion("Nuevo");
        QTest::mouseClick(Control<QPushButton>(selector, "CmdRegistrar"), Qt::LeftButton);
        QApplication::setActiveWindow(selector);
        return registrado;
    }

    // Un proveedor o receptor elegido en el selector que abre el botón; si no está en la
    // lista, se registra antes desde el mismo selector.
    template <class Selector, class Registro>
    void ElegirContacto(QWidget* ventana, const char* boton, const QString& nombre)
    {
        AlMostrarse<Selector> seleccion([&](Selector* selector) {
            if (FilaConTexto(Lista(selector), nombre) < 0) {
                const bool registrado = RegistrarDesdeSelector<Registro>(selector, [&](Registro* r) {
                    Escribir(r, "TxtNom", nombre);
                    Escribir(r, "TxtDir", "av. bolivar 12");
                    Escribir(r, "TxtTel", "2441122");
                    Escribir(r, "TxtFax", "0");
                    Escribir(r, "TxtCor", "contacto@salud.bo");
                });
                EXPECT_TRUE(registrado) << Mostrado().toStdString();
            }
            TomarFilaConTexto(selector, nombre);
        });
        Clic(ventana, boton);
        QApplication::setActiveWindow(mdi);
        ASSERT_TRUE(seleccion.Atendido()) << boton;
    }

    // El inventario inicial: un documento por suministro, con un lote de la fuente 1.
    struct Inventario {
        QString codigo, cantidad, lote, costo;
    };
    void RegistrarInventario(std::initializer_list<Inventario> filas);

    struct Linea {
        QString codigo, cantidad;
    };
    // Una entrada manual de compra de la fuente 1, al costo de compra de cada suministro.
    void RegistrarEntrada(const QString& documento, std::initializer_list<Linea> lineas);

    // Un ajuste positivo por donación de la fuente 1.
    void RegistrarPositivo(const QString& documento, std::initializer_list<Linea> lineas);
    void AgregarLineasIngreso(QWidget* v, std::initializer_list<Linea> lineas);

    // Un ajuste negativo por deterioro de la fuente 1, con el receptor registrado desde su
    // selector la primera vez.
    void RegistrarNegativo(const QString& receptor, std::initializer_list<Linea> lineas);

    // Una distribución de la fuente 1 al punto de ese código; con un archivo, F5 la muestra y
    // desde allí se exporta su archivo de distribución.
    void RegistrarDistribucion(const QString& punto, std::initializer_list<Linea> lineas, const QString& archivo = {});
    void ExportarDistribucion(QWidget* distribucion, const QString& archivo);

    // El IMM del mes de un punto: lo recibido y consumido de cada suministro en la fuente 1.
    // El primero parte de saldos en cero; los siguientes, de los saldos del anterior.
    struct Movimiento {
        QString codigo;
        int recibido, consumido;
    };
    void RegistrarImm(int mes, const QString& punto, std::initializer_list<Movimiento> movimientos);

    // El RAA del mes de un punto, fuente 1: una prestación con su cantidad.
    void RegistrarRaa(int mes, const QString& punto, const QString& prestacion, const QString& cantidad);

    // El IMMA del mes; el de diciembre cierra la gestión tras su Back Up.
    void GenerarImma(int mes);

    // El IMMC o el RAAC del mes con todos los puntos elegidos; con un Back Up, el IMMC que
    // cierra la gestión.
    void Consolidar(const char* codigo, int mes, const QString& respaldo = {});

    // El AC del mes, exportado; su ruta.
    QString Exportar(int mes);

    // El AC del punto de ese código: cada vista aprobada, leído y guardado.
    void Importar(const QString& archivo, const QString& punto);

    // La primera fila de datos con ese texto en alguna columna; -1 si no hay.
    static int FilaConTexto(const Grilla* grilla, const QString& texto);

    // El saldo final de cada suministro en la fuente 1 de un consolidado o informe guardado:
    // "código=saldo", en el orden de los códigos.
    static QStringList SaldosFinales(const QString& tabla, const QString& prefijo, const QString& condicion);

    // El CPT del trimestre de un punto, calculado de sus tres IMM.
    void RegistrarCpt(int trimestre, const QString& punto);

    // Cada pregunta de la supervisión con una respuesta: un número o la primera opción.
    static void ResponderSupervision(FrmQumSup* supervision);

    // El CPTC del trimestre con todos los puntos, su supervisión automática respondida y su
    // guardado.
    void ConsolidarTrimestre(int trimestre);

    // La gestión siguiente, abierta con la contraseña y un Back Up antes.
    void AbrirGestion();

    // La gestión cerrada de ese año, abierta desde su lista para reportes: los menús que
    // escriben quedan apagados.
    void ConsultarGestionCerrada(int anio);

    // El IMMC del mes, elegido en la lista de los guardados, impreso y leído de vuelta: cada
    // suministro con su saldo final en la fila de su código.
    void ImprimirConsolidado(int mes, const QStringList& saldos);

    // La entrada que registra el archivo de distribución recibido, con su proveedor y su
    // representante.
    void RecibirDistribucion(const QString& archivo);

    // Lo que el perfil de la etapa enciende y apaga en el menú principal.
    void ComprobarMenus(std::initializer_list<std::pair<const char*, bool>> entradas);

    // Una instalación nueva hasta sus puntos: el primer ingreso, las actualizaciones, el
    // nivel, los datos administrativos, un usuario (con el que se vuelve a ingresar) y los
    // puntos, que la dejan lista para la selección.
    void Preparar(const QString& nombre, int nivel, const QString& codigo, const QString& institucion,
                  const QString& tipo, std::initializer_list<Punto> puntos);
};
