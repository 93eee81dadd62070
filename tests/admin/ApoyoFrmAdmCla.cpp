#include "ApoyoFrmAdmCla.h"

#include "shared/Casillas.h"
#include "shared/Conexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTimer>

ClasificacionPrueba::ClasificacionPrueba()
{
    CrearBasePrincipal();
    BaseDatos& bd = Base();
    Transaccion transaccion(bd);
    bd.EjecutarGuion(
        "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuBus, UsuAct) VALUES (1, 'ANA', 0, 1);"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelCla, SelAct) VALUES "
        "(1, 1, 'M01', 'AMOXICILINA', 'CAPSULA', '500 MG', '1.50', NULL, 1), "
        "(2, 1, 'M02', 'PARACETAMOL', 'TABLETA', '500 MG', '1.5', 0, 1), "
        "(3, 5, 'I01', 'JERINGA', 'UNIDAD', '5 ML', '0.80', 0, 1), "
        "(4, 1, 'M03', 'BENZATINA', 'AMPOLLA', '1 MUI', '2', 0, 0), "
        "(5, 4, 'I02', 'ALGODON', 'ROLLO', NULL, '3', 0, 1);"
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUMI', 'SUMI'), (2, 'SSPAM', 'SSPAM');"
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (5, 'INMUNIZACION', 'PAI', 3, 1);"
        "INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'CONSULTA', 'CON'), (2, 'CIRUGIA', 'CIR');"
        "INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'AMBULATORIO', 'AMB'), (2, 'INTERNACION', 'INT');"
        "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, NivCod) VALUES "
        "('P01', 1, 0, 'CONSULTA EXTERNA', '10', 1, 1, 1), ('P02', 1, 0, 'CESAREA', '100', 2, 2, 1), "
        "('Q01', 2, 5, 'VACUNA PENTA', '5', 1, 1, 1), ('P03', 1, 0, 'PARTO', '1', 2, 2, 1);"
        "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) VALUES "
        "(1, 'P01', 'CONSULTA EXTERNA', 1, 0, 0, 1), (2, 'P02', 'CESAREA', 1, 0, NULL, 1), "
        "(3, 'Q01', 'VACUNA PENTA', 2, 5, 0, 1), (4, 'P03', 'PARTO', 1, 0, 0, 0), "
        "(5, 'P09', 'SIN REFERENCIA', 1, 0, 0, 1);"
        "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('07', 'SANTA CRUZ', 'SC'), "
        "('02', 'LA PAZ', 'LP');"
        "INSERT INTO TblProvincias (ProCod, DepCod, ProNom) VALUES ('0701', '07', 'ANDRES IBAÑEZ'), "
        "('0201', '02', 'MURILLO');"
        "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('070101', '0701', 'SANTA CRUZ DE LA SIERRA'), "
        "('020101', '0201', 'LA PAZ'), ('020102', '0201', 'EL ALTO');"
        "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('R1', '07', 'RED NORTE'), ('R2', '02', 'RED SUR');"
        "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip, EstCla) VALUES "
        "('0', '070101', 'R1', 'NINGUNO', 'U', '0', 0), "
        "('100', '070101', 'R1', 'CENTRO DE SALUD VILLA 1RO DE MAYO', 'U', 'CS', 0), "
        "('200', '020101', 'R2', 'HOSPITAL DEL NORTE', 'U', 'HB', NULL), "
        "('201', '020102', 'R2', 'CENTRO DE SALUD NORTE', 'U', 'CS', 0), "
        "('300', '020101', 'R9', 'PUESTO SIN RED', 'R', 'PS', 0);");
    for (int id = 101; id <= 160; ++id)
        bd.Ejecutar(
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelCla, SelAct) "
            "VALUES (?, 6, ?, ?, 'UNIDAD', '1', '1', 0, 1)",
            {id, QStringLiteral("X%1").arg(id), QStringLiteral("SUMINISTRO %1").arg(id)});
    transaccion.Confirmar();
    UsuarioActual = 1;
    NombreUsuario = "ANA";
    BusquedaUsuario = 0;
    VentanaActual = "Mdi";
    EtapaActual = 8;
    mdi = new FrmMdi;
    mdi->show();
    QApplication::setActiveWindow(mdi);
    mdi->AplicarPerfilMenu();
}

ClasificacionPrueba::~ClasificacionPrueba()
{
    delete FrmMdi::Principal();
    Descargar();
}

BaseDatos& ClasificacionPrueba::Base()
{
    AbrirBaseDatos();
    return ConexionActual();
}

void ClasificacionPrueba::Descargar()
{
    for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ClasificacionPrueba::Etapa(int etapa)
{
    EtapaActual = etapa;
    mdi->AplicarPerfilMenu();
}

void ClasificacionPrueba::Abrir(const char* codigo)
{
    ASSERT_TRUE(AbrirVentanaOpcion(codigo)) << codigo;
    ventana = mdi->findChild<FrmAdmCla*>();
    ASSERT_NE(ventana, nullptr);
}

void ClasificacionPrueba::Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

QStringList ClasificacionPrueba::Claves() const
{
    QStringList claves;
    for (int fila = 1; fila < Filas()->Filas(); ++fila) claves << Filas()->Texto(fila, 0);
    return claves;
}

QStringList ClasificacionPrueba::MarcadasGrilla() const
{
    QStringList claves;
    for (int fila = 1; fila < Filas()->Filas(); ++fila)
        if (Filas()->Texto(fila, 6) == QString(kMarcaLlena)) claves << Filas()->Texto(fila, 0);
    return claves;
}

QString ClasificacionPrueba::Marcas(const char* tabla, const char* clave, const char* marca)
{
    const std::string sql = std::string("SELECT group_concat(c) FROM (SELECT ") + clave + " AS c FROM " + tabla +
                            " WHERE " + marca + " = 1 ORDER BY 1)";
    return Base().Valor(sql).toString();
}

QString ClasificacionPrueba::Miembros(int numero, const char* clave)
{
    const std::string sql = std::string("SELECT group_concat(c) FROM (SELECT ") + clave +
                            " AS c FROM TblClasificacion WHERE ClaId = ? ORDER BY 1)";
    return Base().Valor(sql, {numero}).toString();
}

void ClasificacionPrueba::Nuevo()
{
    Clic(Boton("CmdNuevo"));
    QApplication::processEvents();
}

void ClasificacionPrueba::NuevoDesdeLista(int numero)
{
    QTimer::singleShot(0, [numero] {
        auto* lista = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(lista, nullptr);
        if (numero == 0) {
            lista->reject();
            return;
        }
        auto* grilla = lista->findChild<Grilla*>("VfxLis");
        for (int fila = 1; fila < grilla->Filas(); ++fila)
            if (grilla->Texto(fila, 0).toInt() == numero) grilla->FijarFila(fila);
        ASSERT_EQ(grilla->Texto(grilla->Fila(), 0).toInt(), numero);
        QApplication::setActiveWindow(lista);
        grilla->setFocus();
        QApplication::processEvents();
        QTest::keyClick(grilla, Qt::Key_Return);
    });
    Nuevo();
}

void ClasificacionPrueba::MarcarClave(const QString& clave)
{
    const int fila = int(Claves().indexOf(clave)) + 1;
    ASSERT_GE(fila, 1) << clave.toStdString();
    const QModelIndex indice = Filas()->model()->index(fila - 1, 2);
    Filas()->scrollTo(indice);
    QTest::mouseClick(Filas()->viewport(), Qt::LeftButton, {}, Filas()->visualRect(indice).center());
}

void ClasificacionPrueba::Columna(const QString& entrada)
{
    auto* combo = Control<QComboBox>("CboCol");
    combo->setCurrentIndex(combo->findText(entrada));
}

void ClasificacionPrueba::Escribir(const char* caja, const QString& texto)
{
    auto* control = Control(caja);
    control->setFocus();
    control->selectAll();
    if (texto.isEmpty()) QTest::keyClick(control, Qt::Key_Backspace);
    else Teclear(control, texto);
}

void ClasificacionPrueba::Buscar(const char* caja, const QString& texto)
{
    Escribir(caja, texto);
    QTest::keyClick(Control(caja), Qt::Key_Return);
}

void ClasificacionPrueba::Aceptar(std::initializer_list<bool> respuestas)
{
    servicios.Responder(respuestas);
    Clic(Boton("CmdAceptar"));
    QApplication::processEvents();
}
