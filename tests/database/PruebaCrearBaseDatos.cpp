#include "database/ArchivosBaseDatos.h"
#include "database/CrearBaseDatos.h"
#include "database/Filas.h"
#include "database/Instalar.h"
#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "support/EntornoPrueba.h"
#include "support/FilasPrueba.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray Contenido(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// Lo que dice sqlite_master: tablas, índices y su texto.
QStringList EsquemaDe(BaseDatos& bd)
{
    QStringList filas;
    Consulta consulta(bd,
                      "SELECT type || ' ' || name || ' ' || ifnull(sql, '') AS Fila FROM sqlite_master ORDER BY name");
    while (consulta.Siguiente()) filas << consulta.Texto("Fila");
    return filas;
}

class CrearBaseDatosPrueba : public PruebaQuma {
protected:
    BaseDatos& Abrir()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }
    int Contar(const std::string& sql, const QVariantList& valores = {})
    {
        return ConexionActual().Valor(sql, valores).toInt();
    }
};

TEST_F(CrearBaseDatosPrueba, LaBaseNuevaTraeSoloLasFilasDeEntrega)
{
    CrearBasePrincipal();
    BaseDatos& bd = Abrir();
    // Cada fila con que se entrega, buscada por sus valores.
    struct Fila {
        const char* sql;
        QVariantList valores;
    };
    const Fila filas[] = {
        {"SELECT count(*) FROM TblAdministrativos WHERE AdmVer = 12 AND AdmNiv = 0 AND AdmTip = 0 AND AdmMax = '4.5' "
         "AND AdmMin = '1.5' AND AdmCod = '0' AND ResId = 0 AND AdmUlt = ? AND AdmHra = ?",
         {"2026-12-13", "10:30:00"}},
        {"SELECT count(*) FROM TblRestriccion WHERE RstId = 0 AND RstCod = 0 AND RstFch = ?", {"2026-12-13 10:30:00"}},
        {"SELECT count(*) FROM TblUsuarios WHERE UsuId = 0 AND UsuNom = 'QUMA' AND DsrId = 0 AND UsuAct = 1 "
         "AND UsuVe1 = '0' AND UsuFch = ?",
         {"2026-12-13"}},
        {"SELECT count(*) FROM TblDispensadores WHERE DsrId = 0 AND DsrNom = 'Sin' AND DsrApe = 'Dispensador' "
         "AND DsrApm = 'Definido' AND DsrAct = 1",
         {}},
        {"SELECT count(*) FROM TblResponsables WHERE ResId = 0 AND ResNom = '' AND ResApe = '' AND ResApm = '' "
         "AND DepCod = '0' AND PrfId = 0 AND CarId = 0",
         {}},
        {"SELECT count(*) FROM TblRepresentantes WHERE RepId = 0 AND RepNom = 'Sin' AND RepApe = 'Representante' "
         "AND RepApm = 'Definido' AND RepAct = 1",
         {}},
        {"SELECT count(*) FROM TblSeleccion WHERE SelId = 0 AND SelNom = 'Sin' AND SelFof = 'Suministro' "
         "AND SelCon = 'Definido' AND SelCod = '0' AND SelCos = '0' AND SelAct = 0",
         {}},
        {"SELECT count(*) FROM TblPrestacion WHERE PreId = 0 AND PreNom = 'Sin Prestación' AND PreAct = 1", {}},
        {"SELECT count(*) FROM TblProveedores WHERE ProId = 0 AND ProNom = 'Sin Proveedor' AND ProDir = '0' "
         "AND ProTel = '0' AND ProFax = '0' AND ProCor = '0' AND ProSts = 1 AND ProAct = 1",
         {}},
        {"SELECT count(*) FROM TblReceptores WHERE RecId = 0 AND RecNom = 'Sin Receptor' AND RecAct = 1", {}},
        {"SELECT count(*) FROM TblPuntos WHERE PunId = 0 AND PunCod = '0' AND PunAct = 1", {}},
        {"SELECT count(*) FROM TblProgramas WHERE PrgId = 0 AND PrgTip = 0", {}},
        {"SELECT count(*) FROM TblObservaciones WHERE ObsId = 0 AND ObsTxt = '0'", {}},
        {"SELECT count(*) FROM TblEntradas WHERE EntId = 0 AND ProId = 0 AND RepId = 0 AND ObsId = 0", {}},
        {"SELECT count(*) FROM TblPositivos WHERE PosId = 0 AND ProId = 0 AND RepId = 0 AND ObsId = 0", {}},
        {"SELECT count(*) FROM TblNegativos WHERE NegId = 0 AND RecId = 0 AND RepId = 0 AND ObsId = 0", {}},
        {"SELECT count(*) FROM TblSalidas WHERE SalId = 0 AND PunId = 0 AND RepId = 0 AND ObsId = 0", {}},
        {"SELECT count(*) FROM TblLotes WHERE LotId = 0 AND LotAct = 0", {}},
        {"SELECT count(*) FROM TblNiveles WHERE NivCod = 0 AND NivNom = 'Sin Nivel' AND NivSgs = 'SN'", {}},
        {"SELECT count(*) FROM TblProfesiones WHERE PrfId = 0 AND PrfNom = 'OTRO'", {}},
        {"SELECT count(*) FROM TblMovimientos WHERE MvsId = 20 AND ClaNro = 2", {}},
        {"SELECT count(*) FROM TblMovimientos WHERE MvsId = 28 AND ClaNro = 2", {}},
        {"SELECT count(*) FROM TblMovimientos WHERE MvsId = 44 AND ClaNro = 4", {}},
        {"SELECT count(*) FROM TblMovimientos WHERE MvsId = 30 AND MvsTip = 'Distribución' AND MvsSgs = 'DIS' "
         "AND ClaNro = 3 AND MvsCla = 'Distribución' AND NomNro = 2 AND MvsNom = 'Salidas'",
         {}},
        {"SELECT count(*) FROM TblMovimientos WHERE MvsId = 10 AND ClaNro = 1", {}},
    };
    for (const Fila& fila : filas) EXPECT_EQ(Contar(fila.sql, fila.valores), 1) << fila.sql;

    // Nada más: cada tabla tiene sólo esas filas.
    int total = 0;
    Consulta tablas(bd, "SELECT name AS Nombre FROM sqlite_master WHERE type = 'table'");
    while (tablas.Siguiente()) total += Contar("SELECT count(*) FROM " + tablas.Texto("Nombre").toStdString());
    EXPECT_EQ(total, 25);

    // La contraseña inicial está guardada como resumen, nunca en claro.
    const QString guardada = bd.Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 0").toString();
    EXPECT_NE(guardada, "KEBU");
    EXPECT_TRUE(EsResumenClave(guardada));
    EXPECT_EQ(VerificarClave("KEBU", guardada), ResultadoClave::Correcta);
    EXPECT_EQ(VerificarClave("QUMA", guardada), ResultadoClave::Incorrecta);
}

TEST_F(CrearBaseDatosPrueba, LaCuentaInicialSaleDeLaConfiguracion)
{
    EscribirConfiguracion("[Ingreso]\nUsuarioInicial=ADMIN\nClaveInicial=SECRETO7\n");
    CrearBasePrincipal();
    Abrir();
    EXPECT_EQ(Contar("SELECT count(*) FROM TblUsuarios"), 1);
    const QString guardada = ConexionActual().Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuNom = 'ADMIN'").toString();
    EXPECT_EQ(VerificarClave("SECRETO7", guardada), ResultadoClave::Correcta);
    EXPECT_EQ(VerificarClave("KEBU", guardada), ResultadoClave::Incorrecta);
}

TEST_F(CrearBaseDatosPrueba, SoloAbreConLaClaveYNoEsUnArchivoEnClaro)
{
    CrearBaseDatos(Ruta("bdQuma.mdb"));
    EXPECT_FALSE(Contenido(Ruta("bdQuma.mdb")).startsWith("SQLite format 3"));
    EXPECT_THROW(BaseDatos::Abrir(Ruta("bdQuma.mdb"), QString(), BaseDatos::Modo::SoloLectura), ErrorBaseDatos);
    try {
        BaseDatos::Abrir(Ruta("bdQuma.mdb"), "otraclave", BaseDatos::Modo::SoloLectura);
        ADD_FAILURE() << "abrió con otra clave";
    } catch (const ErrorBaseDatos& error) {
        EXPECT_TRUE(error.EsDanio());
    }
    EXPECT_TRUE(ComprobarArchivoBaseDatos(Ruta("bdQuma.mdb"), {"TblAdministrativos", "TblUsuarios"}));
}

TEST_F(CrearBaseDatosPrueba, NuncaReemplazaUnArchivoNiDejaUnoAMedias)
{
    EscribirArchivo("bdQuma.mdb", "lo que había");
    EXPECT_THROW(CrearBaseDatos(Ruta("bdQuma.mdb")), ErrorBaseDatos);
    EXPECT_EQ(Contenido(Ruta("bdQuma.mdb")), QByteArray("lo que había"));

    // Un llenado que falla no deja archivo ni restos.
    EXPECT_THROW(CrearArchivoCompleto(Ruta("nuevo.mdb"), EsquemaVersion12(),
                                      [](BaseDatos& bd) {
                                          InsertarFilaBase(bd, "TblNiveles", {{"NivCod", 1}});
                                      }),
                 ErrorCampoRequerido);
    EXPECT_FALSE(QFile::exists(Ruta("nuevo.mdb")));
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bdQuma.mdb"});
}

TEST_F(CrearBaseDatosPrueba, UnCampoObligatorioFaltanteNoEscribeNadaYNombraTablaYCampo)
{
    CrearBasePrincipal();
    BaseDatos& bd = Abrir();
    // Ausente o nulo, el campo obligatorio se rechaza con un mensaje que dice cuál es.
    for (const ValoresFila& valores : {ValoresFila{{"NivCod", 5}, {"NivSgs", "X"}},
                                       ValoresFila{{"NivCod", 5}, {"NivNom", QVariant()}, {"NivSgs", "X"}}}) {
        try {
            InsertarFilaBase(bd, "TblNiveles", valores);
            ADD_FAILURE() << "se escribió una fila sin NivNom";
        } catch (const ErrorCampoRequerido& error) {
            EXPECT_EQ(error.Tabla(), "TblNiveles");
            EXPECT_EQ(error.Campo(), "NivNom");
            EXPECT_TRUE(error.Mensaje().contains("NivNom"));
            EXPECT_TRUE(error.Mensaje().contains("TblNiveles"));
        }
    }
    EXPECT_EQ(Contar("SELECT count(*) FROM TblNiveles"), 1);

    // Dentro de un guardado, la fila buena que iba antes también se deshace.
    try {
        Transaccion transaccion(bd);
        InsertarFilaBase(bd, "TblErrores",
                         {{"ErrId", 1},
                          {"ErrVen", "Mdi"},
                          {"ErrNom", "texto"},
                          {"ErrTip", "Error"},
                          {"ErrSis", "QUMA"},
                          {"ErrFch", QDate(2026, 12, 13)}});
        EscribirBase(bd,
                     "INSERT INTO TblErrores (ErrId, ErrVen, ErrNom, ErrTip, ErrSis) VALUES (2, 'a', 'b', 'c', 'd')");
        transaccion.Confirmar();
        ADD_FAILURE() << "se guardó un error sin fecha";
    } catch (const ErrorBaseDatos& error) {
        EXPECT_THROW(LanzarErrorEscritura(error), ErrorCampoRequerido);
        try {
            LanzarErrorEscritura(error);
        } catch (const ErrorCampoRequerido& requerido) {
            EXPECT_EQ(requerido.Campo(), "ErrFch");
            EXPECT_EQ(requerido.Tabla(), "TblErrores");
        }
    }
    EXPECT_EQ(Contar("SELECT count(*) FROM TblErrores"), 0);

    // Otros errores siguen como vinieron; un nombre fuera de la definición no llega al SQL.
    try {
        EscribirBase(bd, "SELECT * FROM TblQueNoExiste");
    } catch (const ErrorBaseDatos& error) {
        EXPECT_THROW(LanzarErrorEscritura(error), ErrorBaseDatos);
    }
    EXPECT_THROW(InsertarFilaBase(bd, "TblNiveles", {{"NivCod; DROP TABLE TblNiveles", 1}}), std::invalid_argument);
    EXPECT_THROW(InsertarFilaBase(bd, "TblNivel", {{"NivCod", 1}}), std::invalid_argument);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblNiveles"), 1);
}

TEST_F(CrearBaseDatosPrueba, AbrirUnArchivoExistenteNoCambiaSuEsquema)
{
    CrearBasePrincipal();
    QStringList antes;
    {
        auto bd = BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        antes = EsquemaDe(*bd);
    }
    EXPECT_EQ(antes.size(), 103 + int(std::count_if(antes.begin(), antes.end(),
                                                    [](const QString& f) { return f.startsWith("index "); })));
    AbrirBaseDatos();
    EscribirBase(ConexionActual(), "UPDATE TblAdministrativos SET AdmIns = ?", {"Hospital"});
    CerrarBaseDatos();
    AbrirBaseDatos();
    EXPECT_EQ(EsquemaDe(ConexionActual()), antes);

    // Un archivo de otra forma se abre tal como es: no se le agrega ninguna tabla.
    BaseDatos::Crear(Ruta("viejo.qum"), Configuracion::ClaveBaseDatos())
        ->EjecutarGuion("CREATE TABLE TblAdministrativos (AdmVer INTEGER)");
    AbrirBaseDatosArchivo(Ruta("viejo.qum"));
    EXPECT_EQ(EsquemaDe(ConexionActual()),
              QStringList{"table TblAdministrativos CREATE TABLE TblAdministrativos (AdmVer INTEGER)"});
}

TEST_F(CrearBaseDatosPrueba, ElInstaladorEscribeSoloLasBasesQueFaltan)
{
    EXPECT_EQ(InstalarBasesDatos(), (QStringList{"bdQuma.mdb", "bdDistribucion.mdb"}));
    EXPECT_TRUE(ComprobarArchivoBaseDatos(Ruta("bdQuma.mdb"), {"TblAdministrativos", "TblSeleccion"}));
    EXPECT_TRUE(ComprobarArchivoBaseDatos(Ruta("bdDistribucion.mdb"), {"TblDistribucion", "TblEntrada"}));
    const QByteArray principal = Contenido(Ruta("bdQuma.mdb"));
    const QByteArray distribucion = Contenido(Ruta("bdDistribucion.mdb"));

    EXPECT_TRUE(InstalarBasesDatos().isEmpty());
    EXPECT_EQ(Contenido(Ruta("bdQuma.mdb")), principal);
    EXPECT_EQ(Contenido(Ruta("bdDistribucion.mdb")), distribucion);

    // Una base principal dañada tampoco se reemplaza: el programa ofrece restaurarla.
    QFile::remove(Ruta("bdDistribucion.mdb"));
    EscribirArchivo("bdQuma.mdb", "dañada");
    EXPECT_EQ(InstalarBasesDatos(), QStringList{"bdDistribucion.mdb"});
    EXPECT_EQ(Contenido(Ruta("bdQuma.mdb")), QByteArray("dañada"));
}

}  // namespace
