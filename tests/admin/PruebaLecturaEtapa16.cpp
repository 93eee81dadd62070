#include "ApoyoGestionesCerradas.h"

#include "admin/GestionesCerradas.h"
#include "database/Esquema.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/ArbolMenu.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <map>
#include <memory>

// La etapa 16, en sus dos modos (una gestión cerrada abierta para reportes y el ingreso
// sólo para reportes): toda opción que su perfil enciende abre su ventana sin error de
// sistema y el archivo que se lee queda igual, byte a byte.

namespace {

// Cierra cada diálogo modal apenas se muestra, como el usuario que lo cancela.
class CancelarDialogosEtapa16 : public QObject {
public:
    CancelarDialogosEtapa16() { qApp->installEventFilter(this); }
    ~CancelarDialogosEtapa16() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* dialogo = qobject_cast<QDialog*>(objeto);
        if (dialogo && evento->type() == QEvent::Show && dialogo->isModal())
            QMetaObject::invokeMethod(
                dialogo,
                [dialogo = QPointer<QDialog>(dialogo)] {
                    if (dialogo) dialogo->reject();
                },
                Qt::QueuedConnection);
        return false;
    }
};

class LecturaEtapa16 : public GestionCerradaPrueba {
protected:
    LecturaEtapa16()
    {
        VersionBaseDatos = 12;
        VentanaActual = "Mdi";
        NombreUsuario = "QUMA";
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
    }

    ~LecturaEtapa16() override
    {
        mdi.reset();
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Abre y cierra cada ventana que el perfil de la etapa 16 deja abrir.
    void RecorrerOpciones()
    {
        mdi->AplicarPerfilMenu();
        CancelarDialogosEtapa16 cancelar;
        int abiertas = 0;
        for (const EntradaMenu& entrada : ArbolMenu()) {
            const QString nombre = QString::fromLatin1(entrada.nombre);
            if (entrada.tipo != TipoEntrada::Ventana || !mdi->EntradaAlcanzable(nombre)) continue;
            SCOPED_TRACE(nombre.toStdString());
            servicios.Limpiar();
            if (mdi->EjecutarEntrada(nombre)) ++abiertas;
            QCoreApplication::processEvents();
            EXPECT_FALSE(servicios.Textos().contains(QStringLiteral("ACError"))) << nombre.toStdString();
            for (QMdiSubWindow* hija : mdi->AreaVentanas()->subWindowList()) hija->close();
            for (int vuelta = 0; vuelta < 3; ++vuelta)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EtapaActual = 16;
            mdi->AplicarPerfilMenu();
        }
        EXPECT_GT(abiertas, 20);
        CerrarBaseDatos();
    }

    std::unique_ptr<FrmMdi> mdi;
};

TEST_F(LecturaEtapa16, ConUnaGestionCerradaAbiertaSuArchivoNoCambia)
{
    CrearArchivoGestion("bdQuma_2025.mdb");
    EtapaActual = 13;
    ASSERT_EQ(AbrirGestionCerrada(2025, QStringLiteral("\\bdQuma_2025.mdb")), ResultadoGestionCerrada::Hecho);
    CerrarBaseDatos();
    const QByteArray cerrada = Bytes("bdQuma_2025.mdb");
    RecorrerOpciones();
    EXPECT_EQ(Bytes("bdQuma_2025.mdb"), cerrada);
}

TEST_F(LecturaEtapa16, EnElModoReportesLaBaseNoCambia)
{
    EtapaActual = 16;
    UsuarioActual = 0;
    const QByteArray principal = Bytes("bdQuma.mdb");
    RecorrerOpciones();
    EXPECT_EQ(Bytes("bdQuma.mdb"), principal);
}

// Las tablas temporales del programa que la conexión tiene, cada una con su sentencia y
// las de sus índices, como las guarda el motor.
std::map<QString, QStringList> TablasTemporales(BaseDatos& bd)
{
    std::map<QString, QStringList> tablas;
    Consulta consulta(bd,
                      "SELECT a.tbl_name AS Tabla, a.sql AS Sql FROM sqlite_temp_master AS a "
                      "WHERE a.type IN ('table', 'index') ORDER BY a.type DESC, a.rowid");
    while (consulta.Siguiente())
        if (EsquemaVersion12().TieneTabla(consulta.Texto("Tabla")))
            tablas[consulta.Texto("Tabla")] << consulta.Texto("Sql");
    return tablas;
}

QStringList SentenciasPrograma(const QString& tabla)
{
    QStringList sentencias{QString::fromStdString(EsquemaVersion12().SqlCrearTabla(tabla))};
    for (const std::string& indice : EsquemaVersion12().SqlCrearIndices(tabla))
        sentencias << QString::fromStdString(indice);
    return sentencias;
}

// Una gestión cerrada que guarda sus tablas escritas de otra forma que la comprobación
// acepta se lee con las tablas temporales del programa: nada de lo que el archivo guarda
// se ejecuta.
TEST_F(LecturaEtapa16, LasTablasTemporalesSonLasDelEsquemaDelPrograma)
{
    const struct {
        const char* caso;
        const char* objeto;
        const char* sql;
    } casos[] = {
        {"comillas y minúsculas", "TblLotes",
         "replace(replace(sql, 'CREATE TABLE TblLotes', 'create table \"tbllotes\"'), 'LotNro TEXT COLLATE ES', "
         "'[lotnro] text collate \"ES\"')"},
        {"el índice en minúsculas", "IdxTblLotes_LotNro", "lower(sql)"},
        {"sin blancos entre las piezas", "TblLotes", "replace(sql, 'TABLE TblLotes (', 'TABLE\"TblLotes\"(')"},
    };
    SembrarLote(7, QStringLiteral("L-7"), QStringLiteral("1.5"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        CerrarBaseDatos();
        GestionCerradaAbierta = false;
        EtapaActual = 13;
        CrearArchivoGestion("bdQuma_2025.mdb");
        Abrir("bdQuma_2025.mdb")
            ->EjecutarGuion(std::string("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = ") + caso.sql +
                            " WHERE name = '" + caso.objeto + "'");
        ASSERT_EQ(AbrirGestionCerrada(2025, QStringLiteral("\\bdQuma_2025.mdb")), ResultadoGestionCerrada::Hecho);
        AbrirBaseDatos();
        const std::map<QString, QStringList> temporales = TablasTemporales(ConexionActual());
        EXPECT_TRUE(temporales.contains(QStringLiteral("TblLotes")));
        for (const auto& [tabla, sentencias] : temporales) EXPECT_EQ(sentencias, SentenciasPrograma(tabla));
        EXPECT_EQ(ConexionActual().Valor("SELECT a.LotNro FROM TblLotes AS a WHERE a.LotId = 7").toString(),
                  QStringLiteral("L-7"));
    }
}

}  // namespace
