#include "points/GuardarImportacion.h"
#include "points/RevisionNoEsenciales.h"

#include "database/Esquema.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/ArchivoConsolidacionPrueba.h"
#include "support/ArchivosHostiles.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int kGestionHostil = 2024;

// Los mutantes de un archivo de este sistema pasan por todo el camino del nivel 4: lectura,
// repaso automático de los no esenciales y guardado. Un archivo rechazado deja la base
// como estaba; uno que se lee se guarda entero, sin errores ni esperas sin fin.
class ImportacionHostilCompleta : public PruebaQuma {
protected:
    ImportacionHostilCompleta()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        {
            Transaccion transaccion(ConexionActual());
            Insertar(ConexionActual(), "TblPuntos",
                     {{"PunId", 8}, {"PunCod", "PI-08"}, {"PunCla", "C.S."}, {"PunNom", "SUR"}, {"PunAct", 1}});
            transaccion.Confirmar();
        }
        CerrarBaseDatos();
        GestionActual = kGestionHostil;
    }
    ~ImportacionHostilCompleta() override { CerrarBaseDatos(); }

    static DatosImportacion Datos()
    {
        DatosImportacion d;
        d.origen = kSistemaQuma;
        d.nivel = 4;
        d.nivelEmisor = 2;
        d.mes = 6;
        d.gestion = kGestionHostil;
        d.puntoId = 8;
        d.codigoPunto = "PI-08";
        d.mesTexto = NombreMes(6);
        return d;
    }

    // La base vuelve a la limpia antes de cada caso; devuelve si el mes quedó guardado.
    bool Importar(const QString& ruta, QStringList& huella)
    {
        CerrarBaseDatos();
        QFile::remove(RutaBaseDatos());
        EXPECT_TRUE(QFile::copy(Ruta("limpia.mdb"), RutaBaseDatos()));
        servicios.Limpiar();
        EtapaActual = 9;
        ArchivoConsolidacion copia;
        TablasImportacion t;
        const DatosImportacion d = Datos();
        bool leido = copia.Preparar(ruta) && ImportarInformacion(copia, d, t);
        QString rechazo = QStringLiteral("sin leer");
        if (leido) {
            const bool bien = EjecutarOperacion([&] {
                EXPECT_TRUE(RevisarNoEsenciales(t, true, false, d.mesTexto, {}));
                AbrirBaseDatos();
                rechazo = GuardarImportacion(ConexionActual(), d, "C.S. SUR", t);
            });
            EXPECT_TRUE(bien) << servicios.Textos().join('\n').toStdString();
            EXPECT_EQ(rechazo, "");
        }
        AbrirBaseDatos();
        huella = HuellaTablas(ConexionActual());
        return leido && rechazo.isEmpty();
    }
};

TEST_F(ImportacionHostilCompleta, LosMutantesDeUnArchivoDeEsteSistema)
{
    const QString valido = Ruta("valido.con");
    {
        ArchivoConsolidacionPrueba a(valido, OrigenConsolidacion::Quma, kGestionHostil);
        a.Responsable(1, "ROSA", "4444");
        a.Dispensador(1, "JUAN", "123");
        a.Representante(1, "ANA", "555");
        a.Suministro(1, 1, "A1", "PARACETAMOL");
        a.Suministro(2, 4, "N1", "ACEITE");
        a.Suministro(3, 5, "N2", "GASA");
        for (int selId : {1, 2, 3}) a.LineaImm(6, selId, 10 * selId);
        a.Fila("TblProgramas", {{"PrgId", 7}, {"PrgTip", 3}});
        a.Fila("TblIMMCPs", {{"IMMCPId", 1}, {"GesId", 1}, {"PrgId", 7}, {"IMMCPNro", 6}, {"IMMCPMes", "junio"}});
        a.Fila("TblIMMCP", {{"IMMCPId", 1},
                            {"SelId", 1},
                            {"IMMCPSM", 1},
                            {"IMMCPRM", 2},
                            {"IMMCPCM", 3},
                            {"IMMCPAP", 4},
                            {"IMMCPAN", 5}});
        a.Fila("TblRAACs", {{"RAACId", 1},
                            {"GesId", 1},
                            {"FinId", 1},
                            {"PrgId", 0},
                            {"RAACNro", 6},
                            {"RAACMes", "junio"},
                            {"RAACReg", 5},
                            {"RAACRep", 4},
                            {"RAACCon", 3}});
        a.Fila("TblPrestacion", {{"PreId", 1}, {"PreCod", "P1"}, {"PreNom", "PARTO"}, {"FinId", 1}, {"PrgId", 0}});
        a.Fila("TblRAAC", {{"RAACId", 1}, {"PreId", 1}, {"RAACNro", 2}, {"RAACCos", "1.5"}, {"RAACSum", "3"}});
        a.Fila("TblIFVCs", {{"IfvId", 1},
                            {"GesId", 1},
                            {"IfvNro", 6},
                            {"IfvMes", "junio"},
                            {"IfvReg", 7},
                            {"IfvRep", 6},
                            {"IfvCon", 5}});
        a.Fila("TblIFVC", {{"IfvId", 1},
                           {"SelId", 1},
                           {"LotNro", "L1"},
                           {"LotGen", 1},
                           {"LotNac", 0},
                           {"LotVto", QDate(2026, 1, 31)},
                           {"LotCos", "2.5"},
                           {"LotSdo", 40}});
        a.Fila("TblSupervisiones", {{"SupId", 4},
                                    {"InsId", 1},
                                    {"InsCod", "PI-09"},
                                    {"SupNro", 2},
                                    {"SupTri", "Segundo"},
                                    {"SupGes", kGestionHostil},
                                    {"RepId", 1}});
        a.Fila("TblSupervision", {{"SupId", 4}, {"PtaCod", "Q1"}, {"RtaId", 1}, {"RtaSup", "Si"}});
        a.Fila("TblMonitorear", {{"SupId", 4},
                                 {"SumCod", "A1"},
                                 {"LotNro", "L1"},
                                 {"LotVto", QDate(2026, 1, 31)},
                                 {"LotCos", "2.5"},
                                 {"LotSdo", 10},
                                 {"ConPro", 3},
                                 {"ConMes", 4}});
    }
    AbrirBaseDatos();
    const QStringList original = HuellaTablas(ConexionActual());
    CerrarBaseDatos();
    ASSERT_TRUE(QFile::copy(RutaBaseDatos(), Ruta("limpia.mdb")));
    QStringList comoValido;
    ASSERT_TRUE(Importar(valido, comoValido)) << servicios.Textos().join('\n').toStdString();

    OpcionesHostiles opciones;
    std::vector<DefinicionCampo> leidos;
    {
        auto bd = BaseDatos::Abrir(valido, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        for (const TablaRequerida& tabla : TablasRequeridas(kSistemaQuma)) {
            const QString nombre = QString::fromLatin1(tabla.tabla);
            if (bd->Valor("SELECT count(*) FROM " + nombre.toStdString()).toInt() == 0) continue;
            opciones.tablasLeidas << nombre;
            for (const DefinicionCampo& campo : EsquemaVersion12().Campos(nombre)) {
                const QString columna = QString::fromLatin1(campo.campo);
                if (!tabla.columnas.contains(columna)) continue;
                leidos.push_back(campo);
                for (const char* filtro : {"Id", "Nro", "Fch", "Tip", "Cod", "Ges"})
                    if (columna.endsWith(QLatin1String(filtro))) opciones.camposFiltro << nombre + '.' + columna;
            }
        }
    }
    opciones.muestra = 10;
    opciones.cubrirCampos = true;
    opciones.cortaTextos = true;
    const QString carpeta = Ruta("hostiles-completa");
    QDir().mkpath(carpeta);
    const std::vector<CasoHostil> casos = GenerarArchivosHostiles(valido, carpeta, Esquema(leidos, {}), opciones);
    JuezHostil juez("importación completa", original, comoValido);
    for (const CasoHostil& caso : casos) {
        SCOPED_TRACE(caso.nombre.toStdString());
        QStringList huella;
        bool guardado = false;
        {
            Vigilante vigilante("importación completa/" + caso.nombre, 60);
            guardado = Importar(caso.ruta, huella);
        }
        juez.Juzgar(caso, guardado, huella);
    }
    juez.Informar();
}

}  // namespace
