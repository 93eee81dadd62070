#include "ApoyoRecorrido.h"

#include "consolidation/widgets/FrmOtrSelPun.h"
#include "consolidation/widgets/FrmQumCpt.h"
#include "consolidation/widgets/FrmQumSup.h"
#include "contacts/widgets/FrmOtrLisPro.h"
#include "contacts/widgets/FrmOtrLisRec.h"
#include "contacts/widgets/FrmOtrLisRep.h"
#include "contacts/widgets/FrmOtrRegPro.h"
#include "contacts/widgets/FrmOtrRegRec.h"
#include "contacts/widgets/FrmOtrRegRep.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "points/widgets/FrmOtrLisPun.h"
#include "points/widgets/FrmOtrVal.h"
#include "selection/widgets/FrmOtrLisPre.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"
#include "support/AlPedirClave.h"
#include "support/LectorXlsx.h"
#include "support/ManejoDocumento.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/widgets/FrmDisRep.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Las dos instalaciones del recorrido: una coordinación de red urbana (CRU) con almacén que
// registra a mano los informes de sus dos puntos y consolida, y el municipio urbano (MUU)
// de arriba, sólo de consolidación, que importa el AC de la primera.
const QString kRedUrbana = QStringLiteral("cru");
const QString kMunicipio = QStringLiteral("muu");
const QString kCentro = QStringLiteral("centro");
const QString kArchivoDistribucion = QStringLiteral("enero.dis");
const QString kRepresentante = QStringLiteral("ROSA");
const QString kProveedor = QStringLiteral("DROGUERIA ILLIMANI");
const QDate kVencimiento(2028, 12, 31);
const QStringList kTrimestres = {"primer trimestre", "segundo trimestre", "tercer trimestre", "cuarto trimestre"};
// El costo de compra de cada suministro, el mismo del inventario inicial.
QString CostoUnitario(const QString& codigo)
{
    return codigo == "A0101" ? "0.30" : codigo == "A0602" ? "0.08" : "0.60";
}

const QString kClaveUsuario = QStringLiteral("CLAVE1");
const QStringList kMeses = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                            "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

// Los saldos finales a mano: cada mes el almacén compra 20 de omeprazol y 10 de jeringas y
// distribuye 10 de omeprazol y 20 de jeringas al primer punto y 5 de sulfato ferroso al
// segundo; el primer punto consume 8 y 15, el segundo 4. En febrero llega una donación de
// 10 de omeprazol y en marzo se dan de baja 5 jeringas deterioradas.
QStringList SaldosAlmacen(int mes)
{
    const int donacion = mes >= 2 ? 10 : 0;
    const int deterioro = mes >= 3 ? 5 : 0;
    return {QStringLiteral("A0101=%1").arg(100 + 10 * mes + donacion), QStringLiteral("A0602=%1").arg(100 - 5 * mes),
            QStringLiteral("IN0101=%1").arg(300 - 10 * mes - deterioro)};
}

QStringList SaldosConsolidados(int mes)
{
    const int donacion = mes >= 2 ? 10 : 0;
    const int deterioro = mes >= 3 ? 5 : 0;
    return {QStringLiteral("A0101=%1").arg(100 + 10 * mes + donacion + 2 * mes),
            QStringLiteral("A0602=%1").arg(100 - 5 * mes + mes),
            QStringLiteral("IN0101=%1").arg(300 - 10 * mes - deterioro + 5 * mes)};
}

QString CondicionMes(const QString& prefijo, int mes)
{
    return QStringLiteral("l.%1Id = (SELECT %1Id FROM Tbl%1s WHERE %1Nro = %2)").arg(prefijo).arg(mes);
}

class UnAnoEntero : public RecorridoPrueba {
protected:
    // Las actualizaciones de muestra que pide una instalación nueva, cada una desde su
    // opción del menú.
    void Actualizar()
    {
        ASSERT_EQ(EtapaActual, 0);
        const struct {
            const char* codigo;
            const char* archivo;
        } actualizaciones[] = {{"AdmActPar", "Parametros.act"},           {"AdmActMed", "MedicamentosEsenciales.act"},
                               {"AdmActIns", "InsumosEsenciales.act"},    {"AdmActRea", "ReactivosEsenciales.act"},
                               {"AdmActRed", "RedesSalud.act"},           {"AdmActPre", "PrestacionesSUS.act"},
                               {"AdmActSup", "SupervisionAutomatica.act"}};
        for (const auto& actualizacion : actualizaciones) {
            SCOPED_TRACE(actualizacion.codigo);
            QWidget* ventana = Abrir(actualizacion.codigo);
            ASSERT_NE(ventana, nullptr);
            Clic(ventana, "CmdNuevo");
            servicios.ElegirArchivos({RutaActualizacion(actualizacion.archivo)});
            Clic(ventana, "CmdExaminar");
            Aceptar(ventana, {true});
            EXPECT_EQ(servicios.UltimoTexto(), "La actualización se realizo correctamente.");
            Cerrar(ventana);
        }
    }
    static QString RutaActualizacion(const char* archivo);
    QString MesRedUrbana(int mes);
    void MesMunicipio(int mes, const QString& ac);
    void Pasar(const QString& instalacion);

    void RegistrarNivel(int nivel)
    {
        QWidget* ventana = Abrir("AdmRegNiv");
        ASSERT_NE(ventana, nullptr);
        Clic(ventana, "CmdNuevo");
        QTest::mouseClick(Control<QRadioButton>(ventana, QByteArray("OptNi" + QByteArray::number(nivel)).constData()),
                          Qt::LeftButton);
        Aceptar(ventana, {true});
        EXPECT_EQ(servicios.UltimoTexto(), "La selección se guardó correctamente.");
        Cerrar(ventana);
    }

    // Los datos de la institución y de su responsable; el tipo de manejo por su texto.
    void RegistrarAdministrativos(const QString& codigo, const QString& institucion, const QString& tipo)
    {
        QWidget* v = Abrir("AdmRegAdm");
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        Elegir(v, "CboDep", "La Paz");
        Escribir(v, "TxtCoo", "red norte central");
        Escribir(v, "TxtMun", "la paz");
        auto* clase = Control<QComboBox>(v, "CboCla");
        Elegir(v, "CboCla", clase->itemText(0));
        Escribir(v, "TxtIns", institucion);
        Escribir(v, "TxtDir", "av. 6 de marzo");
        Escribir(v, "TxtTel", "2845000");
        Escribir(v, "TxtMax", "4.5");
        Escribir(v, "TxtMin", "1.5");
        Elegir(v, "CboTip", tipo);
        Escribir(v, "TxtCod", codigo);
        Escribir(v, "TxtNom", "ana maria");
        Escribir(v, "TxtApe", "rojas");
        Escribir(v, "TxtApm", "paz");
        Escribir(v, "TxtIde", "4455667");
        Elegir(v, "CboExp", "LPZ");
        Elegir(v, "CboPro", Control<QComboBox>(v, "CboPro")->itemText(0));
        Elegir(v, "CboCar", Control<QComboBox>(v, "CboCar")->itemText(0));
        Escribir(v, "TxtCel", "70012345");
        Escribir(v, "TxtCor", "ana@salud.bo");
        Aceptar(v, {true});
        EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.") << Mostrado().toStdString();
        Cerrar(v);
    }

    void RegistrarUsuario(const QString& usuario, const QString& clave)
    {
        QWidget* v = Abrir("AdmRegUsu");
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        Escribir(v, "TxtNom", "luis");
        Escribir(v, "TxtApe", "mamani");
        Escribir(v, "TxtApm", "quispe");
        Escribir(v, "TxtIde", "3344556");
        Elegir(v, "CboExp", "LPZ");
        Elegir(v, "CboPro", Control<QComboBox>(v, "CboPro")->itemText(0));
        Elegir(v, "CboCar", Control<QComboBox>(v, "CboCar")->itemText(0));
        Escribir(v, "TxtCel", "70054321");
        Escribir(v, "TxtCor", "luis@salud.bo");
        Escribir(v, "TxtUsu", usuario);
        Escribir(v, "TxtCo1", clave);
        Escribir(v, "TxtCo2", clave);
        Aceptar(v, {true});
        EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.") << Mostrado().toStdString();
        Cerrar(v);
    }

    struct Punto {
        QString clase, nombre, tipo, codigo, envio;
    };
    void RegistrarPuntos(std::initializer_list<Punto> puntos)
    {
        QWidget* v = Abrir("AdmRegPun");
        ASSERT_NE(v, nullptr);
        for (const Punto& punto : puntos) {
            SCOPED_TRACE(punto.nombre.toStdString());
            Clic(v, "CmdNuevo");
            Elegir(v, "CboCla", punto.clase);
            Escribir(v, "TxtNom", punto.nombre);
            Elegir(v, "CboTip", punto.tipo);
            Elegir(v, "CboNiv", Control<QComboBox>(v, "CboNiv")->itemText(0));
            Elegir(v, "CboEnv", punto.envio);
            Escribir(v, "TxtCod", punto.codigo);
            Aceptar(v, {true});
            EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.") << Mostrado().toStdString();
        }
        Cerrar(v);
    }

    // La selección de una clase de suministros: los códigos del catálogo, agregados uno a uno.
    void Seleccionar(const QString& codigo, const QStringList& codigos, const char* grilla = "VfxSum")
    {
        QWidget* v = Abrir(codigo);
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        auto* catalogo = Control<Grilla>(v, grilla);
        for (const QString& suministro : codigos) {
            if (FilaConTexto(catalogo, suministro) < 0) {
                // Fuera de los primeros 50: se busca por código.
                auto* buscarPor = Control<QComboBox>(v, "CboSum");
                buscarPor->setFocus();
                buscarPor->setCurrentIndex(0);
                Escribir(v, "TxtSum", suministro);
                QTest::keyClick(Control(v, "TxtSum"), Qt::Key_Return);
                ProcesarEventos();
            }
            const int fila = FilaConTexto(catalogo, suministro);
            ASSERT_GE(fila, 1) << suministro.toStdString() << " en " << catalogo->Filas()
                               << " filas: " << catalogo->Texto(1, 0).toStdString() << "|"
                               << catalogo->Texto(1, 1).toStdString();
            catalogo->FijarFila(fila);
            catalogo->setFocus();
            QApplication::processEvents();
            Clic(v, "CmdAgregar");
        }
        Aceptar(v, {});
        Cerrar(v);
    }

    // El representante que firma los documentos, registrado desde el selector que abre el
    // botón de la ventana, y elegido.
    void RegistrarRepresentante(QWidget* ventana)
    {
        bool registrado = false;
        AlMostrarse<FrmOtrLisRep> seleccion([&](FrmOtrLisRep* selector) {
            AlMostrarse<FrmOtrRegRep> registro([&](FrmOtrRegRep* r) {
                Escribir(r, "TxtIde", "5566778");
                Escribir(r, "TxtNom", "rosa");
                Escribir(r, "TxtApe", "vargas");
                Escribir(r, "TxtApm", "lima");
                Elegir(r, "CboExp", "LPZ");
                Escribir(r, "TxtCel", "7654321");
                Escribir(r, "TxtCor", "rosa@salud.bo");
                Elegir(r, "CboPro", Control<QComboBox>(r, "CboPro")->itemText(1));
                Elegir(r, "CboCar", Control<QComboBox>(r, "CboCar")->itemText(1));
                Elegir(r, "CboDat", "COMPLETOS");
                servicios.Responder({true});
                QTest::mouseClick(Control<QPushButton>(r, "CmdAceptar"), Qt::LeftButton);
                registrado = true;
            });
            AlAbrirMenuOpcion("Nuevo");
            QTest::mouseClick(Control<QPushButton>(selector, "CmdRegistrar"), Qt::LeftButton);
            QApplication::setActiveWindow(selector);
            TomarFilaConTexto(selector, kRepresentante);
        });
        Clic(ventana, "CmdRepresentante");
        QApplication::setActiveWindow(mdi);
        EXPECT_TRUE(seleccion.Atendido());
        EXPECT_TRUE(registrado) << Mostrado().toStdString();
    }

    // Un proveedor o receptor elegido en el selector que abre el botón; si no está en la
    // lista, se registra antes desde el mismo selector.
    template <class Selector, class Registro>
    void ElegirContacto(QWidget* ventana, const char* boton, const QString& nombre)
    {
        bool registrado = false;
        AlMostrarse<Selector> seleccion([&](Selector* selector) {
            if (FilaConTexto(Lista(selector), nombre) < 0) {
                AlMostrarse<Registro> registro([&](Registro* r) {
                    Escribir(r, "TxtNom", nombre);
                    Escribir(r, "TxtDir", "av. bolivar 12");
                    Escribir(r, "TxtTel", "2441122");
                    Escribir(r, "TxtFax", "0");
                    Escribir(r, "TxtCor", "contacto@salud.bo");
                    Elegir(r, "CboDat", "COMPLETOS");
                    servicios.Responder({true});
                    QTest::mouseClick(Control<QPushButton>(r, "CmdAceptar"), Qt::LeftButton);
                    registrado = true;
                });
                AlAbrirMenuOpcion("Nuevo");
                QTest::mouseClick(Control<QPushButton>(selector, "CmdRegistrar"), Qt::LeftButton);
                QApplication::setActiveWindow(selector);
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
    void RegistrarInventario(std::initializer_list<Inventario> filas)
    {
        QWidget* v = Abrir("AlmIni");
        ASSERT_NE(v, nullptr);
        for (const Inventario& fila : filas) {
            SCOPED_TRACE(fila.codigo.toStdString());
            Clic(v, "CmdNuevo");
            ASSERT_TRUE(ElegirEnSelector<FrmOtrLisSel>(v, "CmdSuministro", fila.codigo));
            auto* marca = Control<QCheckBox>(v, "Chk1");
            if (!marca->isChecked()) QTest::keyClick(marca, Qt::Key_Space);
            Escribir(v, "TxtCa1", fila.cantidad);
            Elegir(v, "CboFi1", "SUS");
            Escribir(v, "TxtLo1", fila.lote);
            Elegir(v, "CboGe1", "SI");
            Elegir(v, "CboNa1", "NO");
            Control<SelectorFecha>(v, "DtpVt1")->FijarFecha(kVencimiento);
            Escribir(v, "TxtCo1", fila.costo);
            Aceptar(v, {true, true});
            EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.") << Mostrado().toStdString();
        }
        Cerrar(v);
    }

    struct Linea {
        QString codigo, cantidad;
    };
    // Una entrada manual de compra de la fuente 1, al costo valorizado de cada suministro.
    void RegistrarEntrada(const QString& documento, std::initializer_list<Linea> lineas)
    {
        QWidget* v = Abrir("AlmEnt");
        ASSERT_NE(v, nullptr);
        AlAbrirMenuOpcion("Registro Manual");
        Clic(v, "CmdNuevo");
        QApplication::setActiveWindow(mdi);
        Escribir(v, "TxtDoc", documento);
        Elegir(v, "CboFin", "SUS");
        ASSERT_NO_FATAL_FAILURE((ElegirContacto<FrmOtrLisPro, FrmOtrRegPro>(v, "CmdProveedor", kProveedor)));
        if (Entero("SELECT count(*) FROM TblRepresentantes WHERE RepId > 0") == 0) RegistrarRepresentante(v);
        else ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
        AgregarLineasIngreso(v, lineas);
        Aceptar(v, {true, true});
        EXPECT_TRUE(servicios.UltimoTexto().endsWith("se guardó correctamente.")) << Mostrado().toStdString();
        Cerrar(v);
    }

    // Un ajuste positivo por donación de la fuente 1.
    void RegistrarPositivo(const QString& documento, std::initializer_list<Linea> lineas)
    {
        QWidget* v = Abrir("AlmPos");
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        Escribir(v, "TxtDoc", documento);
        Elegir(v, "CboFin", "SUS");
        Elegir(v, "CboAju", "Donación");
        ASSERT_NO_FATAL_FAILURE((ElegirContacto<FrmOtrLisPro, FrmOtrRegPro>(v, "CmdProveedor", kProveedor)));
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
        AgregarLineasIngreso(v, lineas);
        Aceptar(v, lineas.size() == 1 ? std::initializer_list<bool>{true, true} : std::initializer_list<bool>{true});
        EXPECT_TRUE(servicios.UltimoTexto().contains("correctamente")) << Mostrado().toStdString();
        Cerrar(v);
    }
    void AgregarLineasIngreso(QWidget* v, std::initializer_list<Linea> lineas)
    {
        for (const Linea& linea : lineas) {
            ASSERT_TRUE(ElegirEnSelector<FrmOtrLisSel>(v, "CmdSuministro", linea.codigo));
            Escribir(v, "TxtLot", "E-" + linea.codigo);
            Elegir(v, "CboGen", "SI");
            Elegir(v, "CboNac", "NO");
            Control<SelectorFecha>(v, "DtpVto")->FijarFecha(kVencimiento);
            Escribir(v, "TxtCan", linea.cantidad);
            Escribir(v, "TxtUni", CostoUnitario(linea.codigo));
            Clic(v, "CmdAgregar");
        }
    }

    // Un ajuste negativo por deterioro de la fuente 1, con el receptor registrado desde su
    // selector la primera vez.
    void RegistrarNegativo(const QString& receptor, std::initializer_list<Linea> lineas)
    {
        QWidget* v = Abrir("AlmNeg");
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        Elegir(v, "CboFin", "SUS");
        Elegir(v, "CboAju", "Deterioro");
        ASSERT_NO_FATAL_FAILURE((ElegirContacto<FrmOtrLisRec, FrmOtrRegRec>(v, "CmdReceptor", receptor)));
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
        for (const Linea& linea : lineas) {
            ASSERT_TRUE(ElegirEnSelector<FrmOtrLisSel>(v, "CmdSuministro", linea.codigo));
            Escribir(v, "TxtCnt", linea.cantidad);
            Clic(v, "CmdAgregar");
        }
        Aceptar(v, lineas.size() == 1 ? std::initializer_list<bool>{true, true} : std::initializer_list<bool>{true});
        EXPECT_TRUE(servicios.UltimoTexto().contains("correctamente")) << Mostrado().toStdString();
        Cerrar(v);
    }

    // Una distribución de la fuente 1 al punto de ese código; con un archivo, F5 la muestra y
    // desde allí se exporta su archivo de distribución.
    void RegistrarDistribucion(const QString& punto, std::initializer_list<Linea> lineas, const QString& archivo = {})
    {
        QWidget* v = Abrir("DisDis");
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        Elegir(v, "CboFin", "SUS");
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPun>(v, "CmdPunto", punto));
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
        for (const Linea& linea : lineas) {
            ASSERT_TRUE(ElegirEnSelector<FrmOtrLisSel>(v, "CmdSuministro", linea.codigo));
            Escribir(v, "TxtCnt", linea.cantidad);
            servicios.Limpiar();
            Clic(v, "CmdAgregar");
        }
        Aceptar(v, lineas.size() == 1 ? std::initializer_list<bool>{true, true} : std::initializer_list<bool>{true});
        EXPECT_TRUE(servicios.UltimoTexto().endsWith("se guardaron correctamente.")) << Mostrado().toStdString();
        if (!archivo.isEmpty()) ASSERT_NO_FATAL_FAILURE(ExportarDistribucion(v, archivo));
        Cerrar(v);
    }
    void ExportarDistribucion(QWidget* distribucion, const QString& archivo)
    {
        QTest::keyClick(Control<QPushButton>(distribucion, "CmdNuevo"), Qt::Key_F5);
        ProcesarEventos();
        QWidget* reporte = mdi->findChild<FrmDisRep*>();
        ASSERT_NE(reporte, nullptr);
        servicios.ElegirArchivos({archivo});
        AlAbrirMenuOpcion("Archivo de Distribución");
        Aceptar(reporte, {}, "CmdImprimir");
        QApplication::setActiveWindow(mdi);
        EXPECT_EQ(servicios.UltimoTexto(), "El archivo de distribución se exporto correctamente.")
            << Mostrado().toStdString();
        EXPECT_TRUE(QFile::exists(archivo));
        Cerrar(reporte);
    }

    // El IMM del mes de un punto: lo recibido y consumido de cada suministro en la fuente 1.
    // El primero parte de saldos en cero; los siguientes, de los saldos del anterior.
    struct Movimiento {
        QString codigo;
        int recibido, consumido;
    };
    void RegistrarImm(int mes, const QString& punto, std::initializer_list<Movimiento> movimientos)
    {
        QWidget* v = Abrir("QumPunRegImm");
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        servicios.Responder(mes == 1 ? std::initializer_list<bool>{true} : std::initializer_list<bool>{});
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPun>(v, "CmdPunto", punto));
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
        auto* meses = Control<QComboBox>(v, "CboMes");
        if (meses->isEnabled()) Elegir(v, "CboMes", kMeses[mes - 1]);
        EXPECT_EQ(meses->currentText(), kMeses[mes - 1]);
        auto* grilla = Control<Grilla>(v, "VfxImm");
        for (const Movimiento& m : movimientos) {
            SCOPED_TRACE(m.codigo.toStdString());
            const int fila = FilaConTexto(grilla, m.codigo);
            if (fila < 0) {
                ASSERT_TRUE(ElegirEnSelector<FrmOtrLisSel>(v, "CmdSuministro", m.codigo));
                Escribir(v, "TxtSIMS", "0");
            } else {
                grilla->setFocus();
                grilla->FijarFila(fila);
                QTest::keyClick(grilla, Qt::Key_Return);
                ProcesarEventos();
            }
            Escribir(v, "TxtRMS", QString::number(m.recibido));
            Escribir(v, "TxtCMS", QString::number(m.consumido));
            Clic(v, "CmdAgregar");
        }
        Aceptar(v, {true});
        EXPECT_EQ(servicios.UltimoTexto(), "El (IMM) de " + kMeses[mes - 1] + " se guardó correctamente.")
            << Mostrado().toStdString();
        Cerrar(v);
    }

    // El RAA del mes de un punto, fuente 1: una prestación con su cantidad.
    void RegistrarRaa(int mes, const QString& punto, const QString& prestacion, const QString& cantidad)
    {
        QWidget* v = Abrir("QumPunRegRaa");
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        Elegir(v, "CboFin", "SUS");
        if (Control<QComboBox>(v, "CboMes")->isEnabled()) Elegir(v, "CboMes", kMeses[mes - 1]);
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPun>(v, "CmdPunto", punto));
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
        EXPECT_EQ(Control<QComboBox>(v, "CboMes")->currentText(), kMeses[mes - 1]);
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPre>(v, "CmdPrestacion", prestacion));
        Escribir(v, "TxtCan", cantidad);
        Clic(v, "CmdAgregar");
        Aceptar(v, {true});
        EXPECT_EQ(servicios.UltimoTexto(), "El (RAA) de " + kMeses[mes - 1] + " se guardó correctamente.")
            << Mostrado().toStdString();
        Cerrar(v);
    }

    // El IMMA del mes; el de diciembre cierra la gestión tras su Back Up.
    void GenerarImma(int mes)
    {
        QWidget* v = Abrir("QumAlmImm");
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        Elegir(v, "CboMes", kMeses[mes - 1]);
        Clic(v, "CmdGenerar");
        if (mes == 12) servicios.ElegirArchivos({Ruta("cierre-almacen.qum")});
        Aceptar(v, mes == 12 ? std::initializer_list<bool>{true, true, true, true} : std::initializer_list<bool>{true});
        EXPECT_TRUE(Mostrado().contains("El (IMMA) de " + kMeses[mes - 1] + " se guardó correctamente."))
            << Mostrado().toStdString();
        Cerrar(v);
    }

    // El IMMC o el RAAC del mes con todos los puntos elegidos; con un Back Up, el IMMC que
    // cierra la gestión.
    void Consolidar(const char* codigo, int mes, const QString& respaldo = {})
    {
        const std::initializer_list<bool> respuestas = respaldo.isEmpty()
                                                           ? std::initializer_list<bool>{true}
                                                           : std::initializer_list<bool>{true, true, true, true};
        if (!respaldo.isEmpty()) servicios.ElegirArchivos({Ruta(respaldo)});
        QWidget* v = Abrir(codigo);
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        Elegir(v, "CboMes", kMeses[mes - 1]);
        AlMostrarse<FrmOtrSelPun> eleccion([](FrmOtrSelPun* puntos) {
            QTest::mouseClick(Control<QPushButton>(puntos, "CmdTodos"), Qt::LeftButton);
            QTest::mouseClick(Control<QPushButton>(puntos, "CmdAceptar"), Qt::LeftButton);
        });
        Clic(v, "CmdGenerar");
        ASSERT_TRUE(eleccion.Atendido()) << codigo << ": " << Mostrado().toStdString();
        Aceptar(v, respuestas);
        EXPECT_TRUE(servicios.UltimoTexto().endsWith(kMeses[mes - 1] + " se guardó correctamente."))
            << Mostrado().toStdString();
        Cerrar(v);
    }

    // El AC del mes, exportado; su ruta.
    QString Exportar(int mes)
    {
        QWidget* v = Abrir("AdmHerExp");
        EXPECT_NE(v, nullptr);
        if (!v) return {};
        Clic(v, "CmdNuevo");
        Elegir(v, "CboMes", kMeses[mes - 1]);
        const QString destino = Ruta(QStringLiteral("ac-%1.con").arg(mes, 2, 10, QLatin1Char('0')));
        servicios.ElegirArchivos({destino});
        Aceptar(v, {true});
        EXPECT_EQ(servicios.UltimoTexto(),
                  "El archivo de consolidación (AC) de " + kMeses[mes - 1] + " se exporto correctamente.")
            << Mostrado().toStdString();
        EXPECT_TRUE(QFile::exists(destino));
        Cerrar(v);
        return destino;
    }

    // El AC del punto de ese código: cada vista aprobada, leído y guardado.
    void Importar(const QString& archivo, const QString& punto)
    {
        QWidget* v = Abrir("QumPunImp");
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPun>(v, "CmdNuevo", punto));
        int aprobadas = 0;
        QTimer reloj;
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            for (FrmOtrVal* vista : VentanasDeClase<FrmOtrVal>()) {
                if (!vista->isVisible()) continue;
                ++aprobadas;
                servicios.Responder({true});
                QTest::mouseClick(vista->findChild<QPushButton*>("CmdAprobar"), Qt::LeftButton);
                return;
            }
        });
        reloj.start(0);
        servicios.Limpiar();
        servicios.ElegirArchivos({archivo});
        Clic(v, "CmdArchivo");
        reloj.stop();
        EXPECT_GE(aprobadas, 3);
        EXPECT_EQ(servicios.UltimoTexto(), "La información se importó y consolidó correctamente.")
            << Mostrado().toStdString();
        Aceptar(v, {true});
        EXPECT_TRUE(servicios.UltimoTexto().startsWith(
            "Los registros del archivo de consolidación (AC) se guardaron correctamente."))
            << Mostrado().toStdString();
        Cerrar(v);
    }

    static int FilaConTexto(const Grilla* grilla, const QString& texto)
    {
        for (int fila = 1; fila < grilla->Filas(); ++fila)
            for (int columna = 0; columna < grilla->Columnas(); ++columna)
                if (grilla->Texto(fila, columna) == texto) return fila;
        return -1;
    }

    // El saldo final de cada suministro en la fuente 1 de un consolidado o informe guardado:
    // "código=saldo", en el orden de los códigos.
    static QStringList SaldosFinales(const QString& tabla, const QString& prefijo, const QString& condicion)
    {
        const QString p = prefijo;
        return Filas("SELECT s.SelCod || '=' || (l." + p + "SMS + l." + p + "RMS - l." + p + "CMS + l." + p +
                     "APS - l." + p + "ANS) FROM " + tabla +
                     " AS l JOIN TblSeleccion AS s ON s.SelId = l.SelId WHERE " + condicion + " ORDER BY s.SelCod");
    }

    // El CPT del trimestre de un punto, calculado de sus tres IMM.
    void RegistrarCpt(int trimestre, const QString& punto)
    {
        QWidget* v = Abrir("QumPunCpt");
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisPun>(v, "CmdPunto", punto));
        ASSERT_TRUE(ElegirEnSelector<FrmOtrLisRep>(v, "CmdRepresentante", kRepresentante));
        Elegir(v, "CboTri", kTrimestres[trimestre - 1]);
        Clic(v, "CmdGenerar");
        Aceptar(v, {true});
        EXPECT_TRUE(Mostrado().contains("El (CPT) del " + kTrimestres[trimestre - 1] + " se guardó correctamente."))
            << Mostrado().toStdString();
        Cerrar(v);
    }

    // Cada pregunta de la supervisión con una respuesta: un número o la primera opción.
    static void ResponderSupervision(FrmQumSup* supervision)
    {
        auto* preguntas = Control<Grilla>(supervision, "VfxSup");
        auto* numero = Control<QLineEdit>(supervision, "TxtRes");
        auto* opciones = Control<QComboBox>(supervision, "CboRes");
        for (int fila = 1; fila < preguntas->Filas(); ++fila) {
            SCOPED_TRACE(fila);
            preguntas->setFocus();
            preguntas->FijarFila(fila);
            QTest::keyClick(preguntas, Qt::Key_Return);
            if (numero->isVisible()) {
                QTest::keyClicks(numero, "5");
                QTest::keyClick(numero, Qt::Key_Return);
            } else {
                ASSERT_TRUE(opciones->isVisible());
                opciones->showPopup();
                QAbstractItemView* lista = opciones->view();
                const QPoint punto = lista->visualRect(lista->model()->index(0, 0)).center();
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
            }
        }
    }

    // El CPTC del trimestre con todos los puntos, su supervisión automática respondida y su
    // guardado.
    void ConsolidarTrimestre(int trimestre)
    {
        QWidget* v = Abrir("QumCpt");
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        Elegir(v, "CboTri", kTrimestres[trimestre - 1]);
        AlMostrarse<FrmOtrSelPun> eleccion([](FrmOtrSelPun* puntos) {
            QTest::mouseClick(Control<QPushButton>(puntos, "CmdTodos"), Qt::LeftButton);
            QTest::mouseClick(Control<QPushButton>(puntos, "CmdAceptar"), Qt::LeftButton);
        });
        Clic(v, "CmdGenerar");
        ASSERT_TRUE(eleccion.Atendido()) << Mostrado().toStdString();
        Aceptar(v, {true, true});
        const QList<FrmQumSup*> abiertas = VentanasDeClase<FrmQumSup>();
        ASSERT_EQ(abiertas.size(), 1) << Mostrado().toStdString();
        FrmQumSup* supervision = abiertas.first();
        QApplication::setActiveWindow(supervision->window());
        {
            AlPedirClave clave(kClaveUsuario);
            servicios.Responder({true, true});
            Clic(supervision, "CmdNuevo");
            EXPECT_TRUE(clave.Atendida());
        }
        QApplication::setActiveWindow(supervision->window());
        ASSERT_NO_FATAL_FAILURE(ResponderSupervision(supervision));
        Aceptar(supervision, {true, true});
        EXPECT_TRUE(Mostrado().contains("El (CPTC) del " + kTrimestres[trimestre - 1] + " se guardó correctamente."))
            << Mostrado().toStdString();
        ProcesarEventos();
        QApplication::setActiveWindow(mdi);
        // Guardado el CPTC, su ventana sigue abierta detrás: se cierra.
        QWidget* cptc = mdi->findChild<FrmQumCpt*>();
        ASSERT_NE(cptc, nullptr);
        Cerrar(cptc);
        EXPECT_EQ(Entero("SELECT count(*) FROM TblCPTCs WHERE CPTCNro = ?", {trimestre}), 1);
        EXPECT_EQ(Entero("SELECT count(*) FROM TblSupervisiones WHERE SupNro = ? AND PunId = 0", {trimestre}), 1);
    }

    // La gestión siguiente, abierta con la contraseña y un Back Up antes.
    void AbrirGestion()
    {
        QWidget* v = Abrir("AdmHerGesAbr", "MnuAdmHerGes");
        ASSERT_NE(v, nullptr);
        {
            AlPedirClave clave(kClaveUsuario);
            Clic(v, "CmdNuevo");
            EXPECT_TRUE(clave.Atendida());
        }
        QApplication::setActiveWindow(mdi);
        servicios.ElegirArchivos({Ruta("antes-de-abrir.qum")});
        Aceptar(v, {true, true, true, false, false});
        EXPECT_EQ(servicios.UltimoTexto(), "La gestión 2027 se abrió correctamente.") << Mostrado().toStdString();
        Cerrar(v);
    }

    // La gestión cerrada de ese año, abierta desde su lista para reportes: los menús que
    // escriben quedan apagados.
    void ConsultarGestionCerrada(int anio)
    {
        QWidget* v = Abrir("AdmHerGesCer", "MnuAdmHerCer");
        ASSERT_NE(v, nullptr);
        Clic(v, "CmdNuevo");
        auto* gestiones = Control<Grilla>(v, "VfxGes");
        const int fila = FilaConTexto(gestiones, QString::number(anio));
        ASSERT_GE(fila, 1);
        const QRect celda = gestiones->visualRect(gestiones->model()->index(fila - 1, 1));
        QTest::mouseClick(gestiones->viewport(), Qt::LeftButton, {}, celda.center());
        QApplication::setActiveWindow(mdi);
        Aceptar(v, {true});
        EXPECT_TRUE(GestionCerradaAbierta) << Mostrado().toStdString();
        EXPECT_EQ(GestionActual, anio);
        EXPECT_EQ(EtapaActual, 16);
        Cerrar(v);
        for (const char* escribe : {"MnuAlmEnt", "MnuDisDis", "MnuQumPunRegImm", "MnuQumImm", "MnuAdmHerGes"})
            EXPECT_FALSE(mdi->EntradaHabilitada(escribe)) << escribe;
        EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMCs"), 12);
    }

    // El IMMC del mes, elegido en la lista de los guardados, impreso y leído de vuelta: cada
    // suministro con su saldo final en la fila de su código.
    void ImprimirConsolidado(int mes)
    {
        QWidget* v = Abrir("QumRepImm");
        ASSERT_NE(v, nullptr);
        AlMostrarse<FrmOtrLisRsi> lista([mes](FrmOtrLisRsi* abierta) {
            auto* grilla = abierta->findChild<Grilla*>("VfxLis");
            QApplication::setActiveWindow(abierta);
            grilla->setFocus();
            const int fila = FilaConTexto(grilla, kMeses[mes - 1]);
            ASSERT_GE(fila, 1);
            grilla->FijarFila(fila);
            QTest::mouseClick(abierta->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        });
        Clic(v, "CmdNuevo");
        ProcesarEventos();
        EXPECT_TRUE(lista.Atendido());
        QApplication::setActiveWindow(mdi);
        EXPECT_EQ(Control<Grilla>(v, "VfxCab")->Texto(0, 1), kMeses[mes - 1]);
        servicios.Limpiar();
        Clic(v, "CmdImprimir");
        ProcesarEventos();
        ASSERT_FALSE(servicios.ArchivosAbiertos().isEmpty()) << Mostrado().toStdString();
        const LectorXlsx libro(servicios.ArchivosAbiertos().last());
        ASSERT_TRUE(libro.Abierto());
        for (const QString& saldo : SaldosConsolidados(mes)) {
            const QString codigo = saldo.section('=', 0, 0);
            const QString valor = saldo.section('=', 1, 1);
            bool hallado = false;
            for (int fila = 1; fila <= libro.UltimaFilaConValor() && !hallado; ++fila) {
                QStringList celdas;
                for (char columna = 'A'; columna <= 'Z'; ++columna)
                    celdas << libro.Texto(QString(QChar(columna)) + QString::number(fila));
                hallado = celdas.contains(codigo) && celdas.contains(valor);
            }
            EXPECT_TRUE(hallado) << saldo.toStdString();
        }
        Cerrar(v);
    }

    // La entrada que registra el archivo de distribución recibido, con su proveedor y su
    // representante.
    void RecibirDistribucion(const QString& archivo)
    {
        QWidget* v = Abrir("AlmEnt");
        ASSERT_NE(v, nullptr);
        servicios.ElegirArchivos({archivo});
        AlAbrirMenuOpcion("Archivo de Distribución");
        Clic(v, "CmdNuevo");
        QApplication::setActiveWindow(mdi);
        EXPECT_EQ(Control<Grilla>(v, "VfxEnt")->Filas(), 3) << Mostrado().toStdString();
        ASSERT_NO_FATAL_FAILURE((ElegirContacto<FrmOtrLisPro, FrmOtrRegPro>(v, "CmdProveedor", "RED NORTE CENTRAL")));
        ASSERT_NO_FATAL_FAILURE(RegistrarRepresentante(v));
        Aceptar(v, {true, true});
        EXPECT_TRUE(servicios.UltimoTexto().endsWith("se guardó correctamente.")) << Mostrado().toStdString();
        Cerrar(v);
    }

    // Lo que el perfil de la etapa enciende y apaga en el menú principal.
    void ComprobarMenus(std::initializer_list<std::pair<const char*, bool>> entradas)
    {
        for (const auto& [entrada, encendida] : entradas)
            EXPECT_EQ(mdi->EntradaHabilitada(entrada), encendida) << entrada << " en la etapa " << EtapaActual;
    }

    // Una instalación nueva hasta su selección: el primer ingreso, las actualizaciones, el
    // nivel, los datos administrativos, un usuario (con el que se vuelve a ingresar) y los
    // puntos.
    void Preparar(const QString& nombre, int nivel, const QString& codigo, const QString& institucion,
                  const QString& tipo, std::initializer_list<Punto> puntos)
    {
        Instalacion(nombre);
        Hoy(QDate(2026, 1, 5));
        Ingresar("QUMA", "KEBU", {true, true});
        ASSERT_EQ(EtapaActual, 0);
        ComprobarMenus(
            {{"MnuAdmActPar", true}, {"MnuAdmRegNiv", false}, {"MnuSelMedEse", false}, {"MnuAlmEnt", false}});
        ASSERT_NO_FATAL_FAILURE(Actualizar());
        EXPECT_EQ(EtapaActual, 1);
        ASSERT_NO_FATAL_FAILURE(RegistrarNivel(nivel));
        EXPECT_EQ(EtapaActual, 2);
        ASSERT_NO_FATAL_FAILURE(RegistrarAdministrativos(codigo, institucion, tipo));
        EXPECT_EQ(EtapaActual, 3);
        ASSERT_NO_FATAL_FAILURE(RegistrarUsuario("LUIS", kClaveUsuario));
        EXPECT_EQ(EtapaActual, 4);
        Salir();
        Ingresar("LUIS", kClaveUsuario);
        EXPECT_EQ(EtapaActual, 4);
        ASSERT_NO_FATAL_FAILURE(RegistrarPuntos(puntos));
        EXPECT_EQ(EtapaActual, 5);
        EXPECT_EQ(EtapaGuardada(), 5);
        ComprobarMenus(
            {{"MnuSelMedEse", true}, {"MnuAdmRegNiv", false}, {"MnuQumImm", false}, {"MnuAdmHerExp", false}});
    }
};

QString UnAnoEntero::RutaActualizacion(const char* archivo)
{
    return QDir(RutaPrograma("Actualizaciones")).filePath(QString::fromLatin1(archivo));
}

// El mes de la red urbana: la compra, las distribuciones y, a fin de mes, los informes de
// los puntos, el IMMA, los consolidados (y los del trimestre) y su AC, que devuelve.
QString UnAnoEntero::MesRedUrbana(int mes)
{
    Hoy(QDate(2026, mes, 10));
    [&] {
        ASSERT_NO_FATAL_FAILURE(RegistrarEntrada(QStringLiteral("F-%1").arg(mes), {{"A0101", "20"}, {"IN0101", "10"}}));
    }();
    if (mes == 2)
        [&] { ASSERT_NO_FATAL_FAILURE(RegistrarPositivo(QStringLiteral("D-%1").arg(mes), {{"A0101", "10"}})); }();
    if (mes == 3) [&] { ASSERT_NO_FATAL_FAILURE(RegistrarNegativo("farmacia central", {{"IN0101", "5"}})); }();
    Hoy(QDate(2026, mes, 15));
    [&] {
        ASSERT_NO_FATAL_FAILURE(RegistrarDistribucion("200101", {{"A0101", "10"}, {"IN0101", "20"}},
                                                      mes == 1 ? Ruta(kArchivoDistribucion) : QString()));
        ASSERT_NO_FATAL_FAILURE(RegistrarDistribucion("200102", {{"A0602", "5"}}));
    }();
    if (HasFatalFailure()) return {};

    Hoy(mes < 12 ? QDate(2026, mes + 1, 3) : QDate(2027, 1, 4));
    [&] {
        ASSERT_NO_FATAL_FAILURE(RegistrarImm(mes, "200101", {{"A0101", 10, 8}, {"IN0101", 20, 15}}));
        ASSERT_NO_FATAL_FAILURE(RegistrarImm(mes, "200102", {{"A0602", 5, 4}}));
        // Cada mes el primer punto guarda 2 de omeprazol y 5 de jeringas; el segundo, 1 de sulfato.
        const auto informe = [mes](int punto) {
            return QStringLiteral("l.IMMId = (SELECT IMMId FROM TblIMMs WHERE PunId = %1 AND IMMNro = %2)")
                .arg(punto)
                .arg(mes);
        };
        EXPECT_EQ(SaldosFinales("TblIMM", "IMM", informe(1)),
                  QStringList({QStringLiteral("A0101=%1").arg(2 * mes), QStringLiteral("IN0101=%1").arg(5 * mes)}));
        EXPECT_EQ(SaldosFinales("TblIMM", "IMM", informe(2)), QStringList({QStringLiteral("A0602=%1").arg(mes)}));
        ASSERT_NO_FATAL_FAILURE(RegistrarRaa(mes, "200101", "MN01", "12"));
        ASSERT_NO_FATAL_FAILURE(RegistrarRaa(mes, "200102", "MN01", "7"));
        if (mes % 3 == 0) {
            ASSERT_NO_FATAL_FAILURE(RegistrarCpt(mes / 3, "200101"));
            ASSERT_NO_FATAL_FAILURE(RegistrarCpt(mes / 3, "200102"));
        }
        ASSERT_NO_FATAL_FAILURE(GenerarImma(mes));
        EXPECT_EQ(SaldosFinales("TblIMMA", "IMMA", CondicionMes("IMMA", mes)), SaldosAlmacen(mes)) << mes;
        ASSERT_NO_FATAL_FAILURE(Consolidar("QumImm", mes));
        EXPECT_EQ(SaldosFinales("TblIMMC", "IMMC", CondicionMes("IMMC", mes)), SaldosConsolidados(mes)) << mes;
        ASSERT_NO_FATAL_FAILURE(Consolidar("QumRaa", mes));
        EXPECT_EQ(Entero("SELECT sum(l.RAACNro) FROM TblRAAC AS l JOIN TblRAACs AS c ON c.RAACId = l.RAACId "
                         "WHERE c.RAACNro = ?",
                         {mes}),
                  19)
            << mes;
        if (mes % 3 == 0) {
            ASSERT_NO_FATAL_FAILURE(ConsolidarTrimestre(mes / 3));
        }
    }();
    if (HasFatalFailure()) return {};
    return Exportar(mes);
}

// El mes del municipio: el AC de la red, importado, y sus consolidados, que llevan las cifras
// de la red.
void UnAnoEntero::MesMunicipio(int mes, const QString& ac)
{
    Hoy(mes < 12 ? QDate(2026, mes + 1, 5) : QDate(2027, 1, 6));
    ASSERT_NO_FATAL_FAILURE(Importar(ac, "201"));
    ASSERT_NO_FATAL_FAILURE(Consolidar("QumImm", mes, mes == 12 ? QStringLiteral("cierre-municipio.qum") : QString()));
    EXPECT_EQ(SaldosFinales("TblIMMC", "IMMC", CondicionMes("IMMC", mes)), SaldosConsolidados(mes)) << mes;
    ASSERT_NO_FATAL_FAILURE(Consolidar("QumRaa", mes));
    EXPECT_EQ(Entero("SELECT sum(l.RAACNro) FROM TblRAAC AS l JOIN TblRAACs AS c ON c.RAACId = l.RAACId "
                     "WHERE c.RAACNro = ?",
                     {mes}),
              19)
        << mes;
    if (mes % 3 == 0) {
        // El AC no trae el CPT de la red: se calcula aquí de sus tres IMM importados.
        ASSERT_NO_FATAL_FAILURE(RegistrarCpt(mes / 3, "201"));
        ASSERT_NO_FATAL_FAILURE(ConsolidarTrimestre(mes / 3));
    }
}

// Cambia de instalación: sale de la que está a la vista e ingresa en la otra.
void UnAnoEntero::Pasar(const QString& instalacion)
{
    Instalacion(instalacion);
    Ingresar("LUIS", kClaveUsuario);
}

TEST_F(UnAnoEntero, UnaRedUrbanaTrabajaUnAnoYElMunicipioConsolidaSusArchivos)
{
    ASSERT_NO_FATAL_FAILURE(
        Preparar(kRedUrbana, 1, "201", "red norte central", "Información de ALMACÉN y CONSOLIDACIÓN",
                 {{"C.S.", "villa fatima", "Establecimiento de Salud", "200101", "Registro Manual"},
                  {"C.S.", "agua de la vida", "Establecimiento de Salud", "200102", "Registro Manual"}}));
    ASSERT_NO_FATAL_FAILURE(Seleccionar("SelMedEse", {"A0101", "A0602"}));
    EXPECT_EQ(EtapaActual, 6);
    ASSERT_NO_FATAL_FAILURE(Seleccionar("SelInsEse", {"IN0101"}));
    // El control prenatal trae su sulfato ferroso, que ya está elegido.
    ASSERT_NO_FATAL_FAILURE(Seleccionar("SelPrePrs", {"MN01"}, "VfxPre"));
    EXPECT_EQ(Filas("SELECT SelCod FROM TblSeleccion WHERE SelAct = 1 AND SelId > 0 ORDER BY SelCod"),
              QStringList({"A0101", "A0602", "IN0101"}));
    EXPECT_EQ(Filas("SELECT PreCod FROM TblPrestacion WHERE PreAct = 1 AND PreId > 0"), QStringList({"MN01"}));
    ASSERT_NO_FATAL_FAILURE(RegistrarInventario(
        {{"A0101", "100", "L-1", "0.30"}, {"A0602", "100", "L-2", "0.08"}, {"IN0101", "300", "L-3", "0.60"}}));
    EXPECT_EQ(EtapaActual, 7);

    const QString enero = MesRedUrbana(1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(EtapaActual, 10);

    // El municipio de arriba: su propia instalación, con la red como punto que envía su AC.
    ASSERT_NO_FATAL_FAILURE(
        Preparar(kMunicipio, 2, "020101", "municipio la paz", "Información solo de CONSOLIDACIÓN",
                 {{"CRU", "red norte central", "Red de Salud Urbana", "201", "Archivo de Consolidación"}}));
    ASSERT_NO_FATAL_FAILURE(Seleccionar("SelMedEse", {"A0101", "A0602"}));
    ASSERT_NO_FATAL_FAILURE(Seleccionar("SelInsEse", {"IN0101"}));
    ASSERT_NO_FATAL_FAILURE(Seleccionar("SelPrePrs", {"MN01"}, "VfxPre"));
    ASSERT_NO_FATAL_FAILURE(MesMunicipio(1, enero));
    EXPECT_EQ(EtapaActual, 10);

    // El centro de salud que recibió la distribución de enero tiene su propia instalación, sólo
    // de almacén: el archivo de distribución entra como su primera entrada.
    ASSERT_NO_FATAL_FAILURE(
        Preparar(kCentro, 1, "200101", "villa fatima", "Información solo de ALMACÉN",
                 {{"C.S.", "anexo norte", "Establecimiento de Salud", "200103", "Registro Manual"}}));
    ASSERT_NO_FATAL_FAILURE(Seleccionar("SelMedEse", {"A0101"}));
    ASSERT_NO_FATAL_FAILURE(Seleccionar("SelInsEse", {"IN0101"}));
    Hoy(QDate(2026, 1, 20));
    ASSERT_NO_FATAL_FAILURE(RecibirDistribucion(Ruta(kArchivoDistribucion)));
    EXPECT_EQ(Filas("SELECT s.SelCod || '=' || sum(m.MovEnt) FROM TblMovimiento AS m JOIN TblSeleccion AS s "
                    "ON s.SelId = m.SelId GROUP BY s.SelCod ORDER BY s.SelCod"),
              QStringList({"A0101=10", "IN0101=20"}));
    EXPECT_EQ(EtapaActual, 7);

    for (int mes = 2; mes <= 12; ++mes) {
        SCOPED_TRACE(kMeses[mes - 1].toStdString());
        Pasar(kRedUrbana);
        const QString ac = MesRedUrbana(mes);
        ASSERT_FALSE(HasFatalFailure());
        Pasar(kMunicipio);
        ASSERT_NO_FATAL_FAILURE(MesMunicipio(mes, ac));
    }
    EXPECT_EQ(EtapaActual, 12);  // el IMMC de diciembre cerró la gestión del municipio

    // La red abre 2027 con los saldos de su almacén y consulta 2026, cerrada, sólo para reportes.
    Pasar(kRedUrbana);
    EXPECT_EQ(EtapaActual, 12);
    ASSERT_NO_FATAL_FAILURE(AbrirGestion());
    EXPECT_EQ(GestionActual, 2027);
    EXPECT_EQ(EtapaActual, 13);
    EXPECT_EQ(Filas("SELECT s.SelCod || '=' || sum(m.MovEnt + m.MovPos - m.MovSal - m.MovNeg) FROM TblMovimiento AS m "
                    "JOIN TblSeleccion AS s ON s.SelId = m.SelId GROUP BY s.SelCod ORDER BY s.SelCod"),
              SaldosAlmacen(12));
    ASSERT_NO_FATAL_FAILURE(ConsultarGestionCerrada(2026));
    ASSERT_NO_FATAL_FAILURE(ImprimirConsolidado(12));
}

}  // namespace
