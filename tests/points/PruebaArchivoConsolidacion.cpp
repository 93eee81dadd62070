#include "points/ArchivoConsolidacion.h"

#include "database/ArchivosBaseDatos.h"
#include "database/Esquema.h"

#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/Selecciones.h"
#include "support/ArchivoConsolidacionPrueba.h"
#include "support/ArchivosHostiles.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <limits>

namespace {

constexpr int kGestion = 2024;  // bisiesto: febrero termina el 29

void LlenarQuma(ArchivoConsolidacionPrueba& a);

class ImportacionPrueba : public PruebaQuma {
protected:
    ImportacionPrueba()
    {
        CrearBasePrincipal();
        for (const char* tabla : {"TblSeleccion", "TblPrestacion", "TblRepresentantes", "TblErrores"})
            EscribirBase(Local(), std::string("DELETE FROM ") + tabla);
    }
    ~ImportacionPrueba() override { CerrarBaseDatos(); }

    BaseDatos& Local()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }
    QStringList Filas(std::string_view sql) { return LeerFilas(Local(), sql); }

    static DatosImportacion Datos(const QString& origen, int nivel, int mes)
    {
        DatosImportacion d;
        d.origen = origen;
        d.nivel = nivel;
        d.mes = mes;
        d.gestion = kGestion;
        d.puntoId = 8;
        d.codigoPunto = QStringLiteral("PI-01");
        d.mesTexto = NombreMes(mes);
        return d;
    }

    QString RutaArchivo() const { return Ruta(QStringLiteral("punto.con")); }

    std::unique_ptr<ArchivoConsolidacionPrueba> Nuevo(OrigenConsolidacion origen)
    {
        QFile::remove(RutaArchivo());
        auto archivo = std::make_unique<ArchivoConsolidacionPrueba>(RutaArchivo(), origen, kGestion);
        archivo->Responsable(1, QStringLiteral("ROSA"), QStringLiteral("4444"));
        return archivo;
    }

    // El archivo de este sistema de LlenarQuma, cerrado.
    void CrearArchivoQuma()
    {
        auto archivo = Nuevo(OrigenConsolidacion::Quma);
        LlenarQuma(*archivo);
        archivo->Cerrar();
    }

    // Sólo la lectura, sobre la copia privada.
    TablasImportacion Leer(const DatosImportacion& datos)
    {
        ArchivoConsolidacion archivo;
        EXPECT_TRUE(archivo.Preparar(RutaArchivo()));
        TablasImportacion tablas;
        archivo.Abrir();
        LeerArchivoConsolidacion(ConexionActual(), datos, tablas);
        return tablas;
    }
};

QStringList Columna(const TablaTrabajo& tabla, int columna)
{
    QStringList valores;
    for (const QStringList& fila : tabla) valores << fila.value(columna);
    return valores;
}

TEST(ArchivoConsolidacionLectores, CadaNivelLeeSusOrigenes)
{
    struct Caso {
        int nivel;
        QString origen;
        bool lee;
    };
    const Caso casos[] = {
        {1, kSistemaDuvor, true},  {2, kSistemaDuvor, true},        {3, kSistemaDuvor, true}, {4, kSistemaDuvor, false},
        {1, kSistemaQuma, false},  {2, kSistemaQuma, true},         {3, kSistemaQuma, false}, {4, kSistemaQuma, true},
        {5, kSistemaQuma, true},   {6, kSistemaQuma, true},         {2, kSistemaPeva, false}, {0, kSistemaQuma, false},
        {7, kSistemaDuvor, false}, {2, QStringLiteral("0"), false},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(TieneLector(caso.nivel, caso.origen), caso.lee) << caso.nivel << ' ' << caso.origen.toStdString();
}

// El tipo de cada columna que la importación lee es el que le da el escritor del archivo: los
// enteros, donde el esquema guarda enteros; los textos, costos y fechas, donde guarda textos.
TEST_F(ImportacionPrueba, CadaColumnaLeidaTieneElTipoDeSuEscritor)
{
    for (const auto& [origen, sistema] :
         {std::pair{OrigenConsolidacion::Quma, kSistemaQuma}, {OrigenConsolidacion::Duvor, kSistemaDuvor}}) {
        auto archivo = Nuevo(origen);
        for (const TablaRequerida& t : TablasRequeridas(sistema)) {
            QHash<QString, QString> declarados;
            Consulta columnas(archivo->Bd(), "PRAGMA table_info(" + std::string(t.tabla) + ")");
            while (columnas.Siguiente()) declarados.insert(columnas.Texto("name"), columnas.Texto("type"));
            ASSERT_EQ(qsizetype(qstrlen(t.tipos)), t.columnas.size()) << t.tabla;
            for (qsizetype i = 0; i < t.columnas.size(); ++i)
                EXPECT_EQ(declarados.value(t.columnas[i]).startsWith(QLatin1String("INTEGER")),
                          QByteArrayView("ENMO").contains(t.tipos[i]))
                    << t.tabla << '.' << t.columnas[i].toStdString();
        }
    }
}

// Un archivo de este sistema de un emisor de nivel 2, con junio (cierre del trimestre 2) y mayo.
void LlenarQuma(ArchivoConsolidacionPrueba& a)
{
    a.Suministro(1, 1, "A1", "PARACETAMOL");
    a.Suministro(2, 2, "B1", "ALGODON");
    a.Suministro(3, 4, "N1", "ACEITE");
    a.LineaImm(6, 3, 50);
    a.LineaImm(6, 2, 100);
    a.LineaImm(6, 1, 10);
    a.LineaImm(5, 1, 900);
    a.Fila("TblProgramas", {{"PrgId", 7}, {"PrgTip", 3}});
    a.Fila("TblIMMCPs", {{"IMMCPId", 1}, {"GesId", 1}, {"PrgId", 7}, {"IMMCPNro", 6}, {"IMMCPMes", "junio"}});
    a.Fila("TblIMMCP", {{"IMMCPId", 1},
                        {"SelId", 1},
                        {"IMMCPSM", 1},
                        {"IMMCPRM", 2},
                        {"IMMCPCM", 3},
                        {"IMMCPAP", 4},
                        {"IMMCPAN", 5}});
    // Atenciones de las fuentes 3, 1 y 2: se leen por fuente, programa y código.
    for (auto [id, fuente, programa] : {std::tuple{1, 3, 0}, {2, 1, 0}, {3, 2, 7}})
        a.Fila("TblRAACs", {{"RAACId", id},
                            {"GesId", 1},
                            {"FinId", fuente},
                            {"PrgId", programa},
                            {"RAACNro", 6},
                            {"RAACMes", "junio"},
                            {"RAACReg", 5},
                            {"RAACRep", 4},
                            {"RAACCon", 3}});
    // Cada prestación es de la fuente y el programa de su RAAC.
    for (auto [id, codigo, nombre, fuente, programa] : {std::tuple{1, "P2", "CONSULTA", 1, 0},
                                                        {2, "P1", "PARTO", 1, 0},
                                                        {3, "P2", "CONSULTA", 3, 0},
                                                        {4, "P1", "PARTO", 3, 0},
                                                        {5, "P1", "PARTO", 2, 7}})
        a.Fila("TblPrestacion",
               {{"PreId", id}, {"PreCod", codigo}, {"PreNom", nombre}, {"FinId", fuente}, {"PrgId", programa}});
    for (auto [raac, pre] : {std::pair{1, 4}, {2, 1}, {2, 2}, {3, 5}, {1, 3}})
        a.Fila("TblRAAC", {{"RAACId", raac}, {"PreId", pre}, {"RAACNro", 2}, {"RAACCos", "1.5"}, {"RAACSum", "3"}});
    a.Fila("TblIFVCs", {{"IfvId", 1},
                        {"GesId", 1},
                        {"IfvNro", 6},
                        {"IfvMes", "junio"},
                        {"IfvReg", 7},
                        {"IfvRep", 6},
                        {"IfvCon", 5}});
    for (int selId : {1, 3})
        a.Fila("TblIFVC", {{"IfvId", 1},
                           {"SelId", selId},
                           {"LotNro", "L" + QString::number(selId)},
                           {"LotGen", 1},
                           {"LotNac", 0},
                           {"LotVto", QDate(2026, 1, 31)},
                           {"LotCos", "2.5"},
                           {"LotSdo", 40}});
    a.Dispensador(1, "JUAN", "123");
    a.Representante(1, "ANA", "555");
    a.Fila("TblReportados", {{"InsId", 2},
                             {"InsCod", "PI-09"},
                             {"RdoTip", 1},
                             {"RdoNro", 6},
                             {"RdoMes", "junio"},
                             {"RdoGes", kGestion},
                             {"RdoFch", QDate(kGestion, 7, 2)},
                             {"RepId", 1}});
    a.Fila("TblSupervisiones", {{"SupId", 4},
                                {"InsId", 1},
                                {"InsCod", "PI-09"},
                                {"SupNro", 2},
                                {"SupTri", "Segundo"},
                                {"SupGes", kGestion},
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
    for (auto [texto, fecha] : {std::pair{"error de junio", QDate(2023, 6, 3)},
                                {"otro de junio", QDate(2024, 6, 9)},
                                {"error de mayo", QDate(2024, 5, 9)}})
        a.Fila("TblErrores",
               {{"ErrVen", "Kardex"}, {"ErrNom", texto}, {"ErrTip", "Error"}, {"ErrSis", "QUMA 1"}, {"ErrFch", fecha}});
}

TEST_F(ImportacionPrueba, UnArchivoDeEsteSistemaSeLeeDeSusReportesConsolidados)
{
    CrearArchivoQuma();
    DatosImportacion datos = Datos(kSistemaQuma, 4, 6);
    datos.nivelEmisor = 2;
    const TablasImportacion t = Leer(datos);

    EXPECT_EQ(Columna(t.imm, 1), QStringList({"A1", "B1", "N1"}));  // por clase y nombre
    EXPECT_EQ(t.imm[0].mid(0, 5), QStringList({"1", "A1", "10", "11", "12"}));
    EXPECT_EQ(t.imm[0].mid(16), QStringList({"24", "", "", "PARACETAMOL", "TABLETA", "500 mg"}));
    EXPECT_EQ(t.imp, TablaTrabajo({{"A1", "7", "1", "2", "3", "4", "5", "0"}}));
    // Por fuente, programa y código: las fuentes 1 y 3 no se entremezclan.
    QStringList atenciones;
    for (const QStringList& fila : t.raa) atenciones << fila.mid(0, 3).join(' ');
    EXPECT_EQ(atenciones, QStringList({"P1 1 0", "P2 1 0", "P1 2 7", "P1 3 0", "P2 3 0"}));
    EXPECT_EQ(t.raa[0].mid(3), QStringList({"2", "1.5", "3", "", "", "PARTO"}));
    EXPECT_EQ(t.conteosRaa, (std::array<int, 3>{5, 4, 3}));
    EXPECT_EQ(t.conteosIfv, (std::array<int, 3>{7, 6, 5}));
    // Los lotes de no esenciales no se leen.
    EXPECT_EQ(t.inv, TablaTrabajo({{"0", "A1", "L1", "1", "0", "31/01/2026", "2.5", "40"}}));
    // La fila propia lleva la clase del emisor más uno; después, los que le reportaron.
    ASSERT_EQ(t.rdo.size(), 2u);
    EXPECT_EQ(t.rdo[0], QStringList({"3", "PI-01", "1", "6", "junio", "2024", "0", FechaTexto(Hoy()), "JUAN", "PEREZ",
                                     "ROJAS", "123", "LP", "2", "3", "70000000", "a@b.bo"}));
    EXPECT_EQ(t.rdo[1].mid(0, 9), QStringList({"2", "PI-09", "1", "6", "junio", "2024", "", "02/07/2024", "ANA"}));
    EXPECT_EQ(t.sus.size(), 1u);
    EXPECT_EQ(t.sup, TablaTrabajo({{"4", "Q1", "1", "Si"}}));
    EXPECT_EQ(t.mon, TablaTrabajo({{"4", "A1", "L1", "31/01/2026", "2.5", "10", "3", "4"}}));
    EXPECT_EQ(Columna(t.err, 1), QStringList({"error de junio", "otro de junio"}));  // junio de cualquier año
    EXPECT_EQ(t.responsable[0], "ROSA");
    EXPECT_EQ(t.responsable[3], "4444");
}

TEST_F(ImportacionPrueba, FueraDelCierreDeTrimestreNoHaySupervisionesNiContadores)
{
    CrearArchivoQuma();
    const TablasImportacion t = Leer(Datos(kSistemaQuma, 2, 5));
    EXPECT_EQ(Columna(t.imm, 2), QStringList({"900"}));
    EXPECT_TRUE(t.sus.empty() && t.sup.empty() && t.mon.empty());
    EXPECT_EQ(t.conteosRaa, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(t.conteosIfv, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(ImportacionPrueba, UnParSinLectorSoloLeeElResponsableYGuardaElEncabezado)
{
    CrearArchivoQuma();
    ArchivoConsolidacion copia;
    ASSERT_TRUE(copia.Preparar(RutaArchivo()));
    TablasImportacion t;
    ASSERT_TRUE(ImportarInformacion(copia, Datos(kSistemaQuma, 1, 6), t));
    EXPECT_TRUE(t.imm.empty() && t.rdo.empty() && t.err.empty());
    EXPECT_EQ(Filas("SELECT PunCod, PunNro, PunMes, RepId FROM TblConsolidacionPun"), QStringList({"PI-01 6 junio 1"}));
    EXPECT_EQ(Filas("SELECT RepNom, RepIde, RepSts FROM TblRepresentantes"), QStringList({"ROSA 4444 1"}));
}

// --- DUVOR ---

void LlenarDuvorBase(ArchivoConsolidacionPrueba& a)
{
    a.Dispensador(1, "LUIS", "321");
    a.Suministro(1, 1, "A1", "AMOXICILINA");
    a.Suministro(2, 1, "A2", "IBUPROFENO");
}

TEST_F(ImportacionPrueba, DuvorConProgramaDeSaludSoloLeeLosSuministrosDelPrograma)
{
    auto archivo = Nuevo(OrigenConsolidacion::Duvor);
    LlenarDuvorBase(*archivo);
    archivo->LineaImm(4, 1, 1);
    archivo->LineaImm(4, 2, 1);
    archivo->Lote(1, "L", QDate(2027, 1, 1), "1");
    archivo->Movimiento(1, 1, 1, QDate(2023, 1, 1), 5, 0, 2, 7);  // del programa 7, cualquier fecha
    archivo->Movimiento(2, 1, 1, QDate(2024, 1, 1), 5, 0, 2, 7);
    archivo->Movimiento(3, 2, 1, QDate(2024, 1, 1), 5, 0, 2, 9);  // de otro programa
    archivo->Cerrar();
    DatosImportacion datos = Datos(kSistemaDuvor, 1, 4);
    datos.integral = 0;
    datos.programa = 7;
    EXPECT_EQ(Columna(Leer(datos).imm, 1), QStringList({"A1"}));
    datos.integral = 1;
    EXPECT_EQ(Columna(Leer(datos).imm, 1), QStringList({"A1", "A2"}));
}

TEST_F(ImportacionPrueba, DuvorAtencionesDeLasDispensacionesDelMes)
{
    auto archivo = Nuevo(OrigenConsolidacion::Duvor);
    LlenarDuvorBase(*archivo);
    archivo->Prestacion(1, "C1", "CONSULTA", "10");
    archivo->Prestacion(2, "C2", "CURACION", "4", 2, 7);
    archivo->Prestacion(3, "C3", "SIN CATALOGO", "1");
    archivo->Bd().Ejecutar("DELETE FROM TblPrestaciones WHERE PreCod = 'C3'");
    archivo->Fila("TblProgramas", {{"PrgId", 7}, {"PrgTip", 3}});
    int salida = 0;
    for (int clase = 0; clase <= 8; ++clase)
        archivo->Dispensacion(++salida, clase, QDate(kGestion, 3, 10), 1, 1, "10");  // sólo 1 a 7 cuentan
    archivo->Dispensacion(++salida, 1, QDate(kGestion, 4, 1), 1, 100, "1000");       // otro mes
    archivo->Dispensacion(++salida, 1, QDate(2023, 3, 1), 1, 100, "1000");           // otro año
    archivo->Dispensacion(++salida, 2, QDate(kGestion, 3, 31), 2, 3, "12.5", 2, 7);
    archivo->Dispensacion(++salida, 2, QDate(kGestion, 3, 31), 3, 3, "1");
    archivo->Cerrar();
    const TablasImportacion t = Leer(Datos(kSistemaDuvor, 2, 3));
    ASSERT_EQ(t.raa.size(), 2u);
    EXPECT_EQ(t.raa[0], QStringList({"C1", "1", "0", "7", "10", "70", "", "", "CONSULTA"}));
    EXPECT_EQ(t.raa[1], QStringList({"C2", "2", "7", "3", "4", "12.5", "", "", "CURACION"}));
}

// Primero la fuente 1; después cada programa de clase 3 en el orden en que el archivo los
// guarda, no por su número.
TEST_F(ImportacionPrueba, DuvorAtencionesPorProgramaEnElOrdenDelArchivo)
{
    auto archivo = Nuevo(OrigenConsolidacion::Duvor);
    LlenarDuvorBase(*archivo);
    archivo->Fila("TblProgramas", {{"PrgId", 9}, {"PrgTip", 3}});
    archivo->Fila("TblProgramas", {{"PrgId", 8}, {"PrgTip", 2}});  // no es de clase 3: no se lee
    archivo->Fila("TblProgramas", {{"PrgId", 7}, {"PrgTip", 3}});
    int salida = 0;
    for (const int programa : {7, 8, 9}) {
        for (const int pre : {2, 1}) {
            const int id = programa * 10 + pre;
            archivo->Prestacion(id, QStringLiteral("P%1").arg(id), QStringLiteral("PROGRAMA %1").arg(id), "1", 2,
                                programa);
            archivo->Dispensacion(++salida, 1, QDate(kGestion, 3, 10), id, pre, "2", 2, programa);
        }
    }
    archivo->Prestacion(1, "C1", "CONSULTA", "10");
    archivo->Dispensacion(++salida, 1, QDate(kGestion, 3, 11), 1, 4, "40");
    archivo->Cerrar();
    const TablasImportacion t = Leer(Datos(kSistemaDuvor, 2, 3));
    EXPECT_EQ(Columna(t.raa, 0), QStringList({"C1", "P91", "P92", "P71", "P72"}));
    EXPECT_EQ(Columna(t.raa, 2), QStringList({"0", "9", "9", "7", "7"}));
    EXPECT_EQ(Columna(t.raa, 3), QStringList({"4", "1", "2", "1", "2"}));
}

// El libro se lee por tramos de rowid: cada fila cuenta una vez aunque los rowid sean
// extremos, y la persona es la del primer movimiento más nuevo con persona en el orden del
// archivo, aunque los números de movimiento no sigan ese orden.
TEST_F(ImportacionPrueba, DuvorLibroLeidoPorTramos)
{
    auto archivo = Nuevo(OrigenConsolidacion::Duvor);
    LlenarDuvorBase(*archivo);
    archivo->Dispensador(2, "ANA", "654");
    archivo->Fila("TblUsuarios", {{"UsuId", 9}, {"DsrId", 99}});  // sin persona
    archivo->Lote(1, "X1", QDate(2027, 5, 1), "1");
    archivo->Lote(2, "X2", QDate(2027, 6, 1), "1");
    struct Fila {
        qint64 rowid;
        int movId, lotId, dia, mes, entrada, salida, usuario;
    };
    // El movimiento más nuevo (50) es de un usuario sin persona: la persona es la del más nuevo
    // que la tiene (49).
    const Fila filas[] = {
        {std::numeric_limits<qint64>::min(), 1, 1, 5, 1, 10, 0, 1},
        {3, 7, 2, 10, 2, 4, 0, 1},
        {4, 49, 1, 11, 2, 0, 3, 2},
        {5000, 50, 2, 12, 2, 0, 1, 9},
        {6000, 8, 1, 1, 3, 100, 0, 1},  // después del corte
        {std::numeric_limits<qint64>::max(), 48, 1, 20, 2, 2, 0, 1},
    };
    for (const Fila& f : filas) {
        archivo->Movimiento(f.movId, 1, f.lotId, QDate(kGestion, f.mes, f.dia), f.entrada, f.salida);
        archivo->Bd().Ejecutar("UPDATE TblMovimiento SET rowid = ?, UsuId = ? WHERE rowid = last_insert_rowid()",
                               {f.rowid, f.usuario});
    }
    archivo->Cerrar();
    const TablasImportacion t = Leer(Datos(kSistemaDuvor, 3, 2));
    QStringList lotes;
    for (const QStringList& fila : t.inv) lotes << fila.join(' ');
    EXPECT_EQ(lotes, QStringList({"0 A1 X1 1 0 01/05/2027 1 9", "0 A1 X2 1 0 01/06/2027 1 3"}));
    EXPECT_EQ(t.rdo[0].value(8), "ANA");
}

TEST_F(ImportacionPrueba, DuvorLotesHastaElVerdaderoFinDeMes)
{
    auto archivo = Nuevo(OrigenConsolidacion::Duvor);
    LlenarDuvorBase(*archivo);
    archivo->Lote(1, "X1", QDate(2027, 5, 1), "3.5");
    archivo->Lote(2, "X1", QDate(2027, 5, 1), "3.5");  // igual al 1: una sola fila
    archivo->Lote(3, "X1", QDate(2027, 5, 1), "4");    // otro costo: otra fila
    archivo->Movimiento(1, 1, 1, QDate(kGestion, 1, 5), 10);
    archivo->Movimiento(2, 1, 2, QDate(kGestion, 2, 29), 7);   // último día de febrero bisiesto
    archivo->Movimiento(3, 1, 2, QDate(kGestion, 3, 1), 100);  // ya es marzo
    archivo->Movimiento(4, 1, 3, QDate(kGestion, 2, 10), 5, 5);
    // Un lote sin ninguna cantidad: su saldo es 0, no nulo.
    archivo->Fila("TblMovimiento",
                  {{"MovId", 5}, {"SelId", 2}, {"LotId", 3}, {"UsuId", 1}, {"MovFch", QDate(kGestion, 2, 1)}});
    archivo->Cerrar();
    const TablasImportacion t = Leer(Datos(kSistemaDuvor, 3, 2));
    QStringList lotes;
    for (const QStringList& fila : t.inv) lotes << fila.join(' ');
    EXPECT_EQ(lotes, QStringList({"0 A1 X1 1 0 01/05/2027 3.5 17", "0 A1 X1 1 0 01/05/2027 4 0",
                                  "0 A2 X1 1 0 01/05/2027 4 0"}));
    // La persona del último movimiento es la fila propia.
    EXPECT_EQ(t.rdo[0].mid(0, 9),
              QStringList({"1", "PI-01", "1", "2", "febrero", "2024", "0", FechaTexto(Hoy()), "LUIS"}));
}

TEST_F(ImportacionPrueba, DuvorConsumoDeLosTrazadores)
{
    auto archivo = Nuevo(OrigenConsolidacion::Duvor);
    LlenarDuvorBase(*archivo);
    archivo->Suministro(3, 1, "A3", "ZINC");
    archivo->Fila("TblSupervisiones", {{"SupId", 9}, {"GesId", 1}, {"DsrId", 1}, {"SupNro", 4}, {"SupTri", "Cuarto"}});
    archivo->Fila("TblSupervision", {{"SupId", 9}, {"PtaCod", "Q1"}, {"RtaId", 2}, {"RtaSup", "No"}});
    for (const char* codigo : {"A1", "A2", "A3"}) archivo->Fila("TblMonitoreo", {{"MonId", 102}, {"MonCod", codigo}});
    for (int lote = 1; lote <= 3; ++lote) {
        archivo->Lote(lote, "T" + QString::number(lote), QDate(2027, 1, 1), "1");
        archivo->Movimiento(lote, lote, lote, QDate(kGestion, 11, 1), 50);
    }
    // A1: consumos 10, 0, 20 y nada más sobre 0 (el pedido más nuevo primero, del tercer mes al primero).
    const auto pedido = [&](int id, int selId, int m1, int m2, int m3) {
        archivo->Fila("TblCPT", {{"CPTId", id},
                                 {"SelId", selId},
                                 {"CPTCS1", m1},
                                 {"CPTCP1", 0},
                                 {"CPTCV1", 0},
                                 {"CPTCS2", m2},
                                 {"CPTCP2", 0},
                                 {"CPTCV2", 0},
                                 {"CPTCS3", m3},
                                 {"CPTCP3", 0},
                                 {"CPTCV3", 0}});
    };
    pedido(1, 1, 0, 0, 0);
    pedido(2, 1, 20, 0, 10);
    pedido(3, 2, 8, 7, 0);  // 7 y 8: 7.5 sube a 8
    archivo->Cerrar();
    const TablasImportacion t = Leer(Datos(kSistemaDuvor, 1, 12));
    ASSERT_EQ(t.sus.size(), 1u);
    EXPECT_EQ(t.sus[0].mid(0, 8), QStringList({"9", "1", "PI-01", "4", "Cuarto", "2024", "", "LUIS"}));
    EXPECT_EQ(t.sup, TablaTrabajo({{"9", "Q1", "2", "No"}}));
    QStringList monitoreo;
    for (const QStringList& fila : t.mon) monitoreo << fila.join(' ');
    monitoreo.sort();
    EXPECT_EQ(monitoreo, QStringList({"9 A1 T1 01/01/2027 1 50 15 10", "9 A2 T2 01/01/2027 1 50 8 0",
                                      "9 A3 T3 01/01/2027 1 50 0 0"}));
}

TEST_F(ImportacionPrueba, DuvorSinSupervisionNoGuardaMonitoreo)
{
    auto archivo = Nuevo(OrigenConsolidacion::Duvor);
    LlenarDuvorBase(*archivo);
    archivo->Fila("TblMonitoreo", {{"MonId", 102}, {"MonCod", "A1"}});
    archivo->Lote(1, "T1", QDate(2027, 1, 1), "1");
    archivo->Movimiento(1, 1, 1, QDate(kGestion, 2, 1), 50);
    // Su persona no está: la supervisión no se lee.
    archivo->Fila("TblSupervisiones",
                  {{"SupId", 9}, {"GesId", 1}, {"DsrId", 77}, {"SupNro", 1}, {"SupTri", "Primero"}});
    archivo->Cerrar();
    const TablasImportacion t = Leer(Datos(kSistemaDuvor, 1, 3));
    EXPECT_TRUE(t.sus.empty());
    EXPECT_TRUE(t.mon.empty());
}

// --- Emparejamiento y tablas pendientes ---

QStringList FilaImm(const QString& clase, const QString& codigo, const QString& nombre)
{
    QStringList fila{clase, codigo};
    for (int i = 0; i < 15; ++i) fila << QString::number(i);
    return fila << ""
                << "" << nombre << "TABLETA"
                << "10 mg";
}

class EmparejamientoPrueba : public ImportacionPrueba {
protected:
    EmparejamientoPrueba()
    {
        BaseDatos& bd = Local();
        Transaccion transaccion(bd);
        for (auto [id, clase, codigo, activo] : {std::tuple{1, 1, "A1", 1}, {2, 2, "B1", 0}, {3, 3, "C1", 1}})
            Insertar(bd, "TblSeleccion",
                     {{"SelId", id},
                      {"SelTip", clase},
                      {"SelCod", codigo},
                      {"SelNom", codigo},
                      {"SelFof", "F"},
                      {"SelCon", "C"},
                      {"SelAct", activo}});
        for (auto [id, codigo, fuente, programa, activo] :
             {std::tuple{1, "S1", 1, 0, 1}, {2, "S2", 2, 7, 0}, {3, "S3", 1, 0, 1}})
            Insertar(bd, "TblPrestacion",
                     {{"PreId", id},
                      {"PreCod", codigo},
                      {"PreNom", codigo},
                      {"FinId", fuente},
                      {"PrgId", programa},
                      {"PreAct", activo}});
        for (auto [id, nombre, identidad] : {std::tuple{1, "LUIS", "0"}, {2, "OTRO", "777"}})
            Insertar(bd, "TblRepresentantes",
                     {{"RepId", id},
                      {"RepNom", nombre},
                      {"RepApe", "PEREZ"},
                      {"RepApm", "ROJAS"},
                      {"RepIde", identidad},
                      {"RepAct", 1}});
        Insertar(bd, "TblErrores",
                 {{"ErrId", 1},
                  {"ErrVen", "V"},
                  {"ErrNom", "ya existe"},
                  {"ErrTip", "T"},
                  {"ErrSis", "S"},
                  {"ErrFch", QDate(2024, 1, 1)}});
        transaccion.Confirmar();
    }

    static QStringList Persona(const QString& nombre, const QString& identidad)
    {
        return {nombre, "PEREZ", "ROJAS", identidad, "LP", "2", "3", "7000", "x@y.bo"};
    }
};

TEST_F(EmparejamientoPrueba, SuministrosPrestacionesPersonasYErroresSeAtanALosRegistros)
{
    const QString largo(150, QChar('N'));
    const QString citado = QStringLiteral("O'HIGGINS'); DROP TABLE TblSeleccion; --");
    TablasImportacion t;
    t.imm = {FilaImm("1", "A1", "A"), FilaImm("1", "B1", "B"), FilaImm("2", "Z9", citado), FilaImm("3", "Z8", largo),
             FilaImm("5", "N1", "NO ESENCIAL")};
    t.raa = {{"S1", "1", "0", "2", "1.5", "3", "", "", "S1"},
             {"S2", "2", "7", "1", "2", "12.5", "", "", "S2"},
             {"S3", "2", "7", "1", "2", "2", "", "", "S3 DEL PROGRAMA"},
             {"S9", "1", "0", "1", "2", "2", "", "", "NUEVA"}};
    t.inv = {{"0", "A1", "L1", "1", "0", "31/01/2026", "99999", "5"},
             {"0", "A1", "L2", "1", "0", "29/02/2028", "100000", "6"},
             {"0", "A1", "L3", "1", "0", "01/03/2028", "2.5", "7"}};
    QStringList rdo{"1", "PI-01", "1", "6", "junio", "2024", "0", "02/07/2024"};
    t.rdo = {rdo + Persona("NUEVO", "900"), rdo + Persona("NUEVO", "900"), rdo + Persona("LUIS", "0"),
             rdo + Persona("DISTINTO", "777")};
    t.sus = {QStringList{"4", "1", "PI-09", "2", "Segundo", "2024", ""} + Persona("SIN CI", "0")};
    t.err = {{"V", "ya existe", "T", "S", "01/06/2024"},
             {"V", "nuevo A", "T", "S", "01/06/2024"},
             {"V", "nuevo A", "T", "S", "02/06/2024"},
             {"V", "nuevo B", "T", "S", "03/06/2024"}};
    t.responsable = {"0", "0", "0", "0", "0", "0", "0", "0", "0"};

    DatosImportacion datos = Datos(kSistemaQuma, 4, 6);
    datos.registrados = "9";
    ConsolidarImportacion(Local(), datos, t);

    // Por código, de cualquier clase o estado; los que faltan, con las claves siguientes.
    EXPECT_EQ(Columna(t.imm, 18), QStringList({"1", "2", "4", "5", "0"}));
    EXPECT_EQ(Columna(t.imm, 17), QStringList({"0", "0", "0", "0", "0"}));
    EXPECT_EQ(Filas("SELECT SelId, SelTip, SelCod, SelAct FROM TblSeleccion ORDER BY SelId"),
              QStringList({"1 1 A1 1", "2 2 B1 1", "3 3 C1 1", "4 2 Z9 1", "5 3 Z8 1"}));
    EXPECT_EQ(Filas("SELECT SelNom FROM TblSeleccion WHERE SelId = 4"), QStringList({citado}));
    // Por código, fuente y programa.
    EXPECT_EQ(Columna(t.raa, 7), QStringList({"1", "2", "4", "5"}));
    EXPECT_EQ(Filas("SELECT PreId, PreCod, FinId, PrgId, PreAct FROM TblPrestacion ORDER BY PreId"),
              QStringList({"1 S1 1 0 1", "2 S2 2 7 1", "3 S3 1 0 1", "4 S3 2 7 1", "5 S9 1 0 1"}));
    // Una persona nueva en dos filas se agrega una vez; con identidad "0", por nombres.
    EXPECT_EQ(Columna(t.rdo, 6), QStringList({"3", "3", "1", "2"}));
    EXPECT_EQ(Columna(t.sus, 6), QStringList({"4"}));
    EXPECT_EQ(t.representante, 5);
    EXPECT_EQ(Filas("SELECT RepId, RepNom, RepIde, PrfId, RepSts, RepAct FROM TblRepresentantes WHERE RepId > 2 "
                    "ORDER BY RepId"),
              QStringList({"3 NUEVO 900 2 1 1", "4 SIN CI 0 2 0 1", "5 0 0 0 0 1"}));
    EXPECT_EQ(Filas("SELECT ErrId, ErrNom, ErrFch FROM TblErrores ORDER BY ErrId"),
              QStringList({"1 ya existe 2024-01-01", "2 nuevo A 2024-06-01", "3 nuevo B 2024-06-03"}));

    // Las tablas pendientes, en el orden de las grillas.
    EXPECT_EQ(Filas("SELECT SumCod, SumAgr, SelId, length(SelNom) FROM TblConsolidacionImm ORDER BY rowid"),
              QStringList(
                  {"A1 0 1 1", "B1 0 2 1", "Z9 0 4 " + QString::number(citado.size()), "Z8 0 5 100", "N1 0 0 11"}));
    EXPECT_EQ(Filas("SELECT PreCod, PreSum, PreAgr, PreId FROM TblConsolidacionRaa ORDER BY rowid"),
              QStringList({"S1 3.00 0 1", "S2 12.50 0 2", "S3 2.00 0 4", "S9 2.00 0 5"}));
    EXPECT_EQ(Filas("SELECT LotNro, LotVto, LotCos, LotSdo FROM TblConsolidacionInv ORDER BY rowid"),
              QStringList({"L1 2026-01-31 99999.00 5", "L2 2028-02-29 0 6", "L3 2028-03-01 2.50 7"}));
    EXPECT_EQ(Filas("SELECT RepId, RdoFch FROM TblConsolidacionRdo ORDER BY rowid"),
              QStringList({"3 2024-07-02", "3 2024-07-02", "1 2024-07-02", "2 2024-07-02"}));
    EXPECT_EQ(Filas("SELECT SupId, RepId FROM TblConsolidacionSus"), QStringList({"4 4"}));
    EXPECT_EQ(Filas("SELECT * FROM TblConsolidacionPun"), QStringList({"8 PI-01 6 2024 junio 9 1 1 5"}));
}

// Un código que el archivo trae en dos filas y que aquí no existe se agrega una sola vez, y
// las dos filas quedan atadas a él: suministros por código, prestaciones por código,
// fuente y programa (el mismo código en otro programa es otra prestación).
TEST_F(EmparejamientoPrueba, UnaClaveNuevaEnDosFilasSeAgregaUnaVez)
{
    TablasImportacion t;
    t.imm = {FilaImm("1", "Q1", "NUEVO"), FilaImm("2", "Q1", "OTRO NOMBRE"), FilaImm("1", "A1", "A")};
    t.raa = {{"S8", "2", "7", "1", "2", "2", "", "", "NUEVA"},
             {"S8", "2", "7", "1", "2", "2", "", "", "NUEVA"},
             {"S8", "2", "9", "1", "2", "2", "", "", "NUEVA EN OTRO PROGRAMA"}};
    t.responsable = {"0", "0", "0", "0", "0", "0", "0", "0", "0"};
    ConsolidarImportacion(Local(), Datos(kSistemaQuma, 4, 6), t);

    EXPECT_EQ(Columna(t.imm, ColAcImm::SelId), QStringList({"4", "4", "1"}));
    EXPECT_EQ(Filas("SELECT SelId, SelTip, SelCod, SelNom FROM TblSeleccion WHERE SelId > 3"),
              QStringList({"4 1 Q1 NUEVO"}));
    EXPECT_EQ(Columna(t.raa, ColAcRaa::PreId), QStringList({"4", "4", "5"}));
    EXPECT_EQ(Filas("SELECT PreId, PreCod, FinId, PrgId FROM TblPrestacion WHERE PreId > 3 ORDER BY PreId"),
              QStringList({"4 S8 2 7", "5 S8 2 9"}));
}

TEST_F(EmparejamientoPrueba, UnFalloEnLaEscrituraLocalDeshaceTodo)
{
    TablasImportacion t;
    t.imm = {FilaImm("1", "Z9", "NUEVO")};
    t.mon = {{"4", "A1", "L1", "31/01/2026", "2.5", "10", "3", "4"}};
    t.responsable.fill("0");
    const QStringList antes = ContenidoBase(Local());
    EscribirBase(Local(), "DROP TABLE TblConsolidacionMon");
    const QStringList sinTabla = ContenidoBase(Local());
    EXPECT_FALSE(EjecutarOperacion([&] { ConsolidarImportacion(Local(), Datos(kSistemaQuma, 4, 6), t); }));
    EXPECT_EQ(ContenidoBase(Local()), sinTabla);
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_NE(antes, sinTabla);
}

// La importación compara lo que escribió en cada tabla de consolidación con lo que el archivo
// traía: una línea de más o de menos deshace todo, también lo agregado a los registros.
TEST_F(EmparejamientoPrueba, LoEscritoDistintoDeLoLeidoDeshaceTodo)
{
    const QStringList antes = ContenidoBase(Local());
    for (qint64 enElArchivo : {1, 3}) {
        SCOPED_TRACE(enElArchivo);
        TablasImportacion t;
        t.imm = {FilaImm("1", "Z9", "NUEVO"), FilaImm("1", "A1", "A")};
        t.responsable.fill("0");
        t.lineasArchivo = {{"TblConsolidacionImm", "count(*)", enElArchivo}};
        EXPECT_THROW(ConsolidarImportacion(Local(), Datos(kSistemaQuma, 4, 6), t), ArchivoConsolidacionIlegible);
        EXPECT_EQ(ContenidoBase(Local()), antes);
    }
    TablasImportacion t;
    t.imm = {FilaImm("1", "Z9", "NUEVO"), FilaImm("1", "A1", "A")};
    t.responsable.fill("0");
    t.lineasArchivo = {{"TblConsolidacionImm", "count(*)", 2}};
    servicios.Limpiar();
    EXPECT_TRUE(ImportarLectura(Datos(kSistemaQuma, 4, 6), t, t));
    t.lineasArchivo = {{"TblConsolidacionImm", "count(*)", 1}};
    const QStringList conUnMes = ContenidoBase(Local());
    EXPECT_FALSE(ImportarLectura(Datos(kSistemaQuma, 4, 6), t, t, {}, QStringLiteral("dañado")));
    EXPECT_EQ(servicios.Textos(), QStringList({"dañado"}));
    EXPECT_EQ(ContenidoBase(Local()), conUnMes);
}

// La lista manda: una tabla que se le agrega se revisa y se cuenta como las demás, sin tocar
// nada más.
TEST_F(ImportacionPrueba, UnaTablaAgregadaALaListaSeRevisaYSeCuentaComoLasDemas)
{
    std::vector<TablaRequerida> lista = TablasRequeridas(kSistemaQuma);
    lista.push_back({.tabla = "TblCPTCs",
                     .columnas = {"CPTCId", "GesId", "CPTCNro"},
                     .tipos = "EEE",
                     .clave = {"CPTCId"},
                     .unica = {"GesId", "CPTCNro"},
                     .periodo = "a.CPTCNro = :trimestre",
                     .gestion = "GesId",
                     .nombra = {{{"GesId"}, "TblGestion"}}});
    lista.push_back(
        {.tabla = "TblCPTC",
         .columnas = {"CPTCId", "SelId", "CPTCCS1"},
         .tipos = "EEN",
         .clave = {"CPTCId", "SelId"},
         .nombra = {{{"CPTCId"}, "TblCPTCs"}, {{"SelId"}, "TblSeleccion"}},
         .destinos = {{.consolidacion = "TblCPTC", .leida = "a.CPTCCS1", .escrita = "ifnull(sum(CPTCCS1), 0)"}}});
    struct Caso {
        const char* nombre;
        const char* sql;
        bool sano;
    };
    const Caso casos[] = {
        {"como viene", "SELECT 1", true},
        {"línea repetida", "INSERT INTO TblCPTC SELECT * FROM TblCPTC WHERE SelId = 1", false},
        {"línea de un pedido que el archivo no lleva", "UPDATE TblCPTC SET CPTCId = 9 WHERE SelId = 2", false},
        {"línea de un suministro que el archivo no lleva", "UPDATE TblCPTC SET SelId = 99 WHERE SelId = 2", false},
        {"otro pedido del mismo trimestre", "INSERT INTO TblCPTCs (CPTCId, GesId, CPTCNro) VALUES (3, 1, 2)", false},
        {"una línea repetida en el pedido de otro trimestre, que no se lee",
         "INSERT INTO TblCPTCs (CPTCId, GesId, CPTCNro) VALUES (1, 1, 1); "
         "INSERT INTO TblCPTC (CPTCId, SelId, CPTCCS1) VALUES (1, 1, 5), (1, 1, 5)",
         true},
    };
    const PeriodoArchivo junio{6, kGestion};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto archivo = Nuevo(OrigenConsolidacion::Quma);
        LlenarQuma(*archivo);
        archivo->Fila("TblCPTCs", {{"CPTCId", 2}, {"GesId", 1}, {"CPTCNro", 2}});
        for (int selId : {1, 2}) archivo->Fila("TblCPTC", {{"CPTCId", 2}, {"SelId", selId}, {"CPTCCS1", 10 * selId}});
        archivo->Bd().EjecutarGuion(caso.sql);
        bool sano = true;
        try {
            RevisarTablasArchivo(archivo->Bd(), lista, junio);
        } catch (const ArchivoConsolidacionIlegible&) {
            sano = false;
        }
        EXPECT_EQ(sano, caso.sano);
    }
    // Lo que sus líneas del trimestre suman es lo que la comparación exige escrito.
    auto archivo = Nuevo(OrigenConsolidacion::Quma);
    LlenarQuma(*archivo);
    archivo->Fila("TblCPTCs", {{"CPTCId", 2}, {"GesId", 1}, {"CPTCNro", 2}});
    for (int selId : {1, 2}) archivo->Fila("TblCPTC", {{"CPTCId", 2}, {"SelId", selId}, {"CPTCCS1", 10 * selId}});
    const std::vector<LineasArchivo> contadas = RevisarTablasArchivo(archivo->Bd(), lista, junio);
    ASSERT_EQ(contadas.back().consolidacion, "TblCPTC");
    EXPECT_EQ(contadas.back().valor, 30);
    BaseDatos& local = Local();
    Transaccion transaccion(local);
    const std::vector<qint64> antes = MedirLineasEscritas(local, {contadas.back()});
    local.Ejecutar("INSERT INTO TblCPTC (CPTCId, SelId, CPTCCS1) VALUES (1, 1, 10)");
    EXPECT_THROW(CompararLineasEscritas(local, {contadas.back()}, antes), ArchivoConsolidacionIlegible);
    local.Ejecutar("INSERT INTO TblCPTC (CPTCId, SelId, CPTCCS1) VALUES (1, 2, 20)");
    EXPECT_NO_THROW(CompararLineasEscritas(local, {contadas.back()}, antes));
}

TEST_F(ImportacionPrueba, LaImportacionCompletaAvanzaYEntregaAlRepaso)
{
    CrearArchivoQuma();
    ArchivoConsolidacion copia;
    ASSERT_TRUE(copia.Preparar(RutaArchivo()));
    EXPECT_EQ(copia.Origen(), kSistemaQuma);
    TablasImportacion t;
    bool revisado = false;
    ASSERT_TRUE(ImportarInformacion(copia, Datos(kSistemaQuma, 4, 6), t, [&] { revisado = true; }));
    EXPECT_TRUE(revisado);
    EXPECT_FALSE(servicios.ProgresoAbierto());
    ASSERT_EQ(servicios.Progresos().size(), 1u);
    EXPECT_EQ(servicios.Progresos()[0].first, "Importando...");
    EXPECT_EQ(Filas("SELECT count(*) FROM TblConsolidacionImm"), QStringList({"3"}));
    EXPECT_EQ(Filas("SELECT count(*) FROM TblConsolidacionMon"), QStringList({"1"}));
    // La copia privada se va con la importación; el archivo elegido sigue igual.
    const QString privada = copia.Copia();
    copia.Descartar();
    EXPECT_FALSE(QFile::exists(privada));
    EXPECT_TRUE(QFile::exists(RutaArchivo()));
}

// La base principal elegida como archivo de consolidación (o por un enlace) no se copia por
// sus bytes, que soltaría los bloqueos del programa sobre ella: es un archivo que no sirve.
// Tampoco uno con un WAL a su lado, cuyo contenido no está entero en el archivo.
TEST_F(ImportacionPrueba, LaBaseMismaOUnArchivoConWalSeRechaza)
{
    CrearArchivoQuma();
    ASSERT_TRUE(QFile::link(RutaBaseDatos(), Ruta("enlace.con")));
    QFile::copy(RutaArchivo(), Ruta("conwal.con"));
    {
        QFile wal(Ruta("conwal.con-wal"));
        ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
        wal.write(QByteArray(4096, 'x'));
    }
    AbrirBaseDatos();
    for (const QString& ruta : {RutaBaseDatos(), Ruta("enlace.con"), Ruta("conwal.con")}) {
        SCOPED_TRACE(ruta.toStdString());
        servicios.Limpiar();
        ArchivoConsolidacion copia;
        EXPECT_FALSE(copia.Preparar(ruta));
        EXPECT_EQ(servicios.Textos(), QStringList({kArchivoConsolidacionDanado}));
        EXPECT_TRUE(QDir(CarpetaPrograma()).entryList({"*.quma-tmp"}, QDir::Files).isEmpty());
    }
    ArchivoConsolidacion copia;
    EXPECT_TRUE(copia.Preparar(RutaArchivo()));
}

// --- Archivos hostiles ---

// Los mutantes de la batería compartida, sobre un archivo válido de cada origen: cada
// rechazo deja la base local como estaba y muestra el aviso de archivo dañado.
class ImportacionHostil : public ImportacionPrueba {
protected:
    bool Importar(const QString& ruta, const DatosImportacion& datos)
    {
        servicios.Limpiar();
        ArchivoConsolidacion copia;
        TablasImportacion t;
        const bool importado = copia.Preparar(ruta) && ImportarInformacion(copia, datos, t);
        if (!importado) {
            EXPECT_EQ(servicios.Textos(), QStringList({kArchivoConsolidacionDanado}));
            EXPECT_TRUE(t.imm.empty());
        }
        return importado;
    }

    // La base local vuelve a la de antes de cada caso (un archivo aplicado la cambia).
    QStringList Probar(const QString& ruta, const DatosImportacion& datos, bool& aplicado)
    {
        CerrarBaseDatos();
        QFile::remove(RutaBaseDatos());
        EXPECT_TRUE(QFile::copy(Ruta("limpia.mdb"), RutaBaseDatos()));
        aplicado = Importar(ruta, datos);
        return HuellaTablas(Local());
    }

    void Correr(const QString& lector, const Esquema& esquema, const DatosImportacion& datos)
    {
        const QString valido = Ruta(lector + ".con");
        QFile::remove(valido);
        QFile::rename(RutaArchivo(), valido);
        const QStringList original = HuellaTablas(Local());
        CerrarBaseDatos();
        QFile::remove(Ruta("limpia.mdb"));
        ASSERT_TRUE(QFile::copy(RutaBaseDatos(), Ruta("limpia.mdb")));
        bool aplicado = false;
        const QStringList comoValido = Probar(valido, datos, aplicado);
        ASSERT_TRUE(aplicado) << servicios.Textos().join('\n').toStdString();
        ASSERT_NE(comoValido, original);

        const QString carpeta = Ruta("hostiles-" + lector);
        QDir().mkpath(carpeta);
        // Se estropean sólo las columnas que los lectores leen, de las tablas que el archivo
        // trae con filas (en una vacía no cambia nada). Las claves de unión y los campos que
        // eligen el mes sólo filtran: un valor cambiado deja fuera filas y nada más.
        OpcionesHostiles opciones;
        std::vector<DefinicionCampo> leidos;
        {
            auto bd = BaseDatos::Abrir(valido, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
            for (const TablaRequerida& tabla : TablasRequeridas(datos.origen)) {
                const QString nombre = QString::fromLatin1(tabla.tabla);
                if (bd->Valor("SELECT count(*) FROM " + nombre.toStdString()).toInt() == 0) continue;
                opciones.tablasLeidas << nombre;
                for (const DefinicionCampo& campo : esquema.Campos(nombre)) {
                    const QString columna = QString::fromLatin1(campo.campo);
                    if (!tabla.columnas.contains(columna)) continue;
                    leidos.push_back(campo);
                    if (columna.endsWith(QLatin1String("Id")) || columna.endsWith(QLatin1String("Nro")) ||
                        columna.endsWith(QLatin1String("Fch")) || columna.endsWith(QLatin1String("Tip")) ||
                        columna.endsWith(QLatin1String("Cod")) || columna.endsWith(QLatin1String("Ges")))
                        opciones.camposFiltro << nombre + '.' + columna;
                }
            }
        }
        // Cada tabla que nombran los lectores trae filas: la pasada fija estropea cada columna.
        QStringList vacias;
        for (const TablaRequerida& tabla : TablasRequeridas(datos.origen))
            if (!opciones.tablasLeidas.contains(QString::fromLatin1(tabla.tabla))) vacias << tabla.tabla;
        EXPECT_EQ(vacias, QStringList());
        const Esquema soloLeidos(leidos, {});
        opciones.muestra = 14;
        opciones.cubrirCampos = true;
        opciones.cortaTextos = true;  // un texto más largo que su columna se corta, no se rechaza
        const std::vector<CasoHostil> casos = GenerarArchivosHostiles(valido, carpeta, soloLeidos, opciones);
        JuezHostil juez(lector, original, comoValido);
        for (const CasoHostil& caso : casos) {
            SCOPED_TRACE(caso.nombre.toStdString());
            QStringList huella;
            {
                Vigilante vigilante(lector + '/' + caso.nombre, 60);
                huella = Probar(caso.ruta, datos, aplicado);
            }
            juez.Juzgar(caso, aplicado, huella);
        }
        juez.Informar();
    }
};

TEST_F(ImportacionHostil, ArchivoDeEsteSistema)
{
    CrearArchivoQuma();
    Correr("quma", EsquemaVersion12(), Datos(kSistemaQuma, 4, 6));
}

TEST_F(ImportacionHostil, ArchivoDeDuvor)
{
    // Filas en cada tabla que leen los lectores, así cada columna se estropea alguna vez.
    auto archivo = Nuevo(OrigenConsolidacion::Duvor);
    LlenarDuvorBase(*archivo);
    archivo->LineaImm(3, 1, 1);
    archivo->Prestacion(1, "C1", "CONSULTA", "10");
    archivo->Dispensacion(1, 1, QDate(kGestion, 3, 10), 1, 1, "10");
    archivo->Lote(1, "L1", QDate(kGestion + 1, 1, 31), "2.5");
    archivo->Movimiento(1, 1, 1, QDate(kGestion, 3, 2), 40);
    archivo->Fila("TblProgramas", {{"PrgId", 7}, {"PrgTip", 3}});
    archivo->Fila("TblIMPs", {{"IMPId", 1}, {"GesId", 1}, {"PrgId", 7}, {"IMPNro", 3}});
    archivo->Fila("TblIMP",
                  {{"IMPId", 1}, {"SelId", 1}, {"IMPSM", 1}, {"IMPRM", 2}, {"IMPCM", 3}, {"IMPAP", 4}, {"IMPAN", 5}});
    archivo->Fila("TblSupervisiones", {{"SupId", 1}, {"GesId", 1}, {"DsrId", 1}, {"SupNro", 1}, {"SupTri", "Primero"}});
    archivo->Fila("TblSupervision", {{"SupId", 1}, {"PtaCod", "Q1"}, {"RtaId", 1}, {"RtaSup", "Si"}});
    archivo->Fila("TblMonitoreo", {{"MonId", 102}, {"MonCod", "A1"}});
    archivo->Fila("TblCPT", {{"CPTId", 1},
                             {"SelId", 1},
                             {"CPTCS1", 1},
                             {"CPTCP1", 2},
                             {"CPTCV1", 3},
                             {"CPTCS2", 4},
                             {"CPTCP2", 5},
                             {"CPTCV2", 6},
                             {"CPTCS3", 7},
                             {"CPTCP3", 8},
                             {"CPTCV3", 9}});
    archivo->Fila("TblErrores", {{"ErrVen", "Kardex"},
                                 {"ErrNom", "error de marzo"},
                                 {"ErrTip", "Error"},
                                 {"ErrSis", "DUVOR 1"},
                                 {"ErrFch", QDate(kGestion, 3, 5)}});
    archivo->Cerrar();
    Correr("duvor", EsquemaConsolidacionDuvor(), Datos(kSistemaDuvor, 2, 3));
}

// Lo que la batería compartida no arma: un texto donde va un número, una fecha ilegible y
// un archivo sin las tablas que dicen su origen.
TEST_F(ImportacionPrueba, UnArchivoHostilSeRechazaSinEscribirNada)
{
    struct Caso {
        const char* nombre;
        const char* sql;
    };
    const Caso casos[] = {
        {"texto por número", "UPDATE TblIMMC SET IMMCSMS = 'diez'"},
        {"número fuera de rango", "UPDATE TblIMMC SET IMMCCMS = 99999999999"},
        {"fecha ilegible", "UPDATE TblIFVC SET LotVto = '31/02/2026'"},
        {"sin origen", "DROP TABLE TblPuntos; DROP TABLE TblIFVs"},
        {"líneas del IMMC sin su encabezado", "UPDATE TblIMMC SET IMMCId = 999"},
    };
    const QStringList antes = ContenidoBase(Local());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CrearArchivoQuma();
        BaseDatos::Abrir(RutaArchivo(), Configuracion::ClaveBaseDatos())->EjecutarGuion(caso.sql);
        servicios.Limpiar();
        ArchivoConsolidacion copia;
        TablasImportacion t;
        const bool importado =
            copia.Preparar(RutaArchivo()) && ImportarInformacion(copia, Datos(kSistemaQuma, 4, 6), t);
        EXPECT_FALSE(importado);
        EXPECT_EQ(servicios.Textos(), QStringList({kArchivoConsolidacionDanado}));
        EXPECT_TRUE(t.imm.empty());
        EXPECT_EQ(ContenidoBase(Local()), antes);
    }
}

// Cada cambio de un archivo válido de un origen, y si todavía se importa.
struct CasoValor {
    const char* nombre;
    OrigenConsolidacion origen;
    const char* sql;
    bool importa = false;
    // Lo que el mes importado deja en las tablas de consolidación (ver kCifrasImportadas); sin
    // filas, no se mira.
    QStringList cifras = {};
};

// Los lotes, las atenciones y los saldos iniciales de la fuente 1 que deja un mes importado.
constexpr const char* kCifrasImportadas =
    "SELECT 'lote ' || SelCod || ' ' || LotNro || ' ' || LotSdo FROM TblConsolidacionInv UNION ALL "
    "SELECT 'atenciones ' || PreCod || ' ' || FinId || ' ' || PrgId || ' ' || PreNro || ' ' || PreSum "
    "FROM TblConsolidacionRaa UNION ALL SELECT 'suministro ' || SumCod || ' ' || SumSms FROM TblConsolidacionImm";

// Un archivo hecho a mano puede declarar una columna sin tipo: ahí un texto queda texto. VACUUM
// rehace la tabla con lo declarado y la conexión lo lee de nuevo.
#define SIN_TIPO(tabla, columna)                                                                               \
    "PRAGMA writable_schema = 1; UPDATE sqlite_master SET sql = replace(sql, '" columna " INTEGER', '" columna \
    "') WHERE name = '" tabla "'; PRAGMA writable_schema = 0; VACUUM; "

// Lo mismo con una columna de texto.
#define SIN_TIPO_TEXTO(tabla, columna)                                                                      \
    "PRAGMA writable_schema = 1; UPDATE sqlite_master SET sql = replace(sql, '" columna " TEXT', '" columna \
    "') WHERE name = '" tabla "'; PRAGMA writable_schema = 0; VACUUM; "

class ValoresArchivo : public ImportacionPrueba {
protected:
    // Un archivo de DUVOR con filas en el libro, las dispensaciones, los pedidos y los lotes.
    void CrearArchivoDuvor()
    {
        auto archivo = Nuevo(OrigenConsolidacion::Duvor);
        LlenarDuvorBase(*archivo);
        archivo->LineaImm(3, 1, 1);
        archivo->Prestacion(1, "C1", "CONSULTA", "10");
        archivo->Dispensacion(1, 1, QDate(kGestion, 3, 10), 1, 1, "10");
        archivo->Lote(1, "L1", QDate(kGestion + 1, 1, 31), "2.5");
        archivo->Movimiento(1, 1, 1, QDate(kGestion, 3, 2), 40);
        archivo->Movimiento(2, 1, 1, QDate(kGestion, 3, 3), 0, 5);
        archivo->Cerrar();
    }

    void Probar(std::initializer_list<CasoValor> casos)
    {
        // Cada caso parte de la misma base local: uno importado la cambia.
        const QStringList antes = ContenidoBase(Local());
        CerrarBaseDatos();
        const QString limpia = Ruta(QStringLiteral("limpia.mdb"));
        QFile::remove(limpia);
        ASSERT_TRUE(QFile::copy(RutaBaseDatos(), limpia));
        for (const CasoValor& caso : casos) {
            SCOPED_TRACE(caso.nombre);
            CerrarBaseDatos();
            QFile::remove(RutaBaseDatos());
            ASSERT_TRUE(QFile::copy(limpia, RutaBaseDatos()));
            const bool quma = caso.origen == OrigenConsolidacion::Quma;
            if (quma) CrearArchivoQuma();
            else CrearArchivoDuvor();
            // Las líneas del mes que el archivo lleva, contadas sin unir nada que las repita.
            qint64 lineas = 0;
            {
                auto archivo = BaseDatos::Abrir(RutaArchivo(), Configuracion::ClaveBaseDatos());
                archivo->EjecutarGuion(caso.sql);
                lineas = archivo
                             ->Valor(quma ? "SELECT count(*) FROM TblIMMC WHERE IMMCId IN "
                                            "(SELECT IMMCId FROM TblIMMCs WHERE IMMCNro = 6)"
                                          : "SELECT count(*) FROM TblIMM WHERE IMMId IN "
                                            "(SELECT IMMId FROM TblIMMs WHERE IMMNro = 3)")
                             .toLongLong();
            }
            servicios.Limpiar();
            ArchivoConsolidacion copia;
            TablasImportacion t;
            const DatosImportacion datos = quma ? Datos(kSistemaQuma, 4, 6) : Datos(kSistemaDuvor, 2, 3);
            const bool importado = copia.Preparar(RutaArchivo()) && ImportarInformacion(copia, datos, t);
            EXPECT_EQ(importado, caso.importa) << servicios.Textos().join('\n').toStdString();
            if (importado) {
                EXPECT_EQ(qint64(t.imm.size()), lineas);
                if (!caso.cifras.isEmpty()) {
                    EXPECT_EQ(Filas(kCifrasImportadas), caso.cifras);
                }
            }
            if (caso.importa) continue;
            EXPECT_EQ(servicios.Textos(), QStringList({kArchivoConsolidacionDanado}));
            EXPECT_EQ(ContenidoBase(Local()), antes);
        }
    }
};

// Las cantidades, cuentas, consumos y costos nunca son negativos: un archivo con uno así está
// dañado. Los saldos iniciales por fuente y los saldos de lote conservan su signo.
TEST_F(ValoresArchivo, UnNegativoDondeNuncaLoHayRechazaElArchivo)
{
    using enum OrigenConsolidacion;
    Probar({
        {"recibido del IMMC", Quma, "UPDATE TblIMMC SET IMMCRMS = -1"},
        {"consumido del IMMC", Quma, "UPDATE TblIMMC SET IMMCCMP = -1"},
        {"ajuste positivo del IMMC", Quma, "UPDATE TblIMMC SET IMMCAPV = -1"},
        {"ajuste negativo del IMMC", Quma, "UPDATE TblIMMC SET IMMCANS = -1"},
        {"recibido por programa", Quma, "UPDATE TblIMMCP SET IMMCPRM = -1"},
        {"atenciones", Quma, "UPDATE TblRAAC SET RAACNro = -2"},
        {"costo de la atención", Quma, "UPDATE TblRAAC SET RAACCos = '-1.5'"},
        {"monto de las atenciones", Quma, "UPDATE TblRAAC SET RAACSum = -3"},
        {"cuenta del RAAC", Quma, "UPDATE TblRAACs SET RAACReg = -1"},
        {"cuenta del IFVC", Quma, "UPDATE TblIFVCs SET IfvCon = -1"},
        {"costo del lote", Quma, "UPDATE TblIFVC SET LotCos = '-2.5'"},
        {"costo del lote monitoreado", Quma, "UPDATE TblMonitorear SET LotCos = -1"},
        {"consumo promedio", Quma, "UPDATE TblMonitorear SET ConPro = -3"},
        {"consumo del mes", Quma, "UPDATE TblMonitorear SET ConMes = -4"},
        {"recibido del IMM", Duvor, "UPDATE TblIMM SET IMMRMS = -1"},
        {"ajuste negativo del IMM", Duvor, "UPDATE TblIMM SET IMMANV = -1"},
        {"atenciones dispensadas", Duvor, "UPDATE TblRelSalPre SET RelNro = -1"},
        {"monto dispensado", Duvor, "UPDATE TblRelSalPre SET RelCos = '-10'"},
        {"costo de la prestación", Duvor, "UPDATE TblPrestaciones SET PreCos = '-10'"},
        {"costo del lote", Duvor, "UPDATE TblLotes SET LotCos = '-2.5'"},
        {"entrada del libro", Duvor, "UPDATE TblMovimiento SET MovEnt = -40 WHERE MovId = 1"},
        {"salida del libro", Duvor, "UPDATE TblMovimiento SET MovSal = -5 WHERE MovId = 2"},
        {"saldo inicial por fuente", Quma, "UPDATE TblIMMC SET IMMCSMS = -5", true},
        {"saldo del lote", Quma, "UPDATE TblIFVC SET LotSdo = -3", true},
        {"saldo del libro", Duvor, "UPDATE TblMovimiento SET MovSal = 90 WHERE MovId = 2", true},
    });
}

// Los valores que el motor suma o compara sin leerlos uno por uno se leen con su tipo: un
// texto, bytes o un decimal donde va un entero o un número rechazan el archivo en vez de
// sumar 0 o dejar fuera filas en silencio.
TEST_F(ValoresArchivo, UnValorDelLibroFueraDeSuTipoRechazaElArchivo)
{
    using enum OrigenConsolidacion;
    Probar({
        {"entrada con letras", Duvor, "UPDATE TblMovimiento SET MovEnt = '12abc' WHERE MovId = 1"},
        {"ajuste positivo en bytes", Duvor, "UPDATE TblMovimiento SET MovPos = x'00ff'"},
        {"salida con decimales", Duvor, "UPDATE TblMovimiento SET MovSal = 1.9 WHERE MovId = 2"},
        {"ajuste negativo con letras", Duvor, "UPDATE TblMovimiento SET MovNeg = 'dos'"},
        {"monto dispensado con letras", Duvor, "UPDATE TblRelSalPre SET RelCos = 'diez'"},
        {"atenciones dispensadas con decimales", Duvor, "UPDATE TblRelSalPre SET RelNro = 1.5"},
        {"marca de activo con letras", Duvor, "UPDATE TblSeleccion SET SelAct = 'si'"},
        {"consumo del pedido con letras", Duvor, "INSERT INTO TblCPT (CPTId, SelId, CPTCS1) VALUES (1, 1, '3x')"},
        {"monto dispensado con dos puntos", Duvor, "UPDATE TblRelSalPre SET RelCos = '1.2.3'"},
        {"monto dispensado sin cifras", Duvor, "UPDATE TblRelSalPre SET RelCos = '.'"},
        {"atenciones dispensadas más allá de un entero", Duvor, "UPDATE TblRelSalPre SET RelNro = 3000000000"},
        {"año de los reportados", Quma, "UPDATE TblReportados SET RdoGes = '2024x'"},
        {"año de las supervisiones", Quma, "UPDATE TblSupervisiones SET SupGes = 2024.5"},
        // Donde la columna lo convierte, un entero escrito como texto es un entero; donde no, es
        // un texto que el programa nunca escribe ahí.
        {"entrada escrita como texto", Duvor, "UPDATE TblMovimiento SET MovEnt = '40' WHERE MovId = 1", true},
        {"entrada escrita como texto en una columna sin tipo", Duvor,
         SIN_TIPO("TblMovimiento", "MovEnt") "UPDATE TblMovimiento SET MovEnt = '40' WHERE MovId = 1"},
        {"recibido escrito como texto en una columna sin tipo", Quma,
         SIN_TIPO("TblIMMC", "IMMCRMS") "UPDATE TblIMMC SET IMMCRMS = '12' WHERE IMMCId = 6 AND SelId = 2"},
        // Una fecha es exactamente el texto que escribe el programa, y un costo lleva a lo sumo
        // los cinco decimales que el programa escribe.
        {"vencimiento de un lote del IFVC con hora", Quma,
         "UPDATE TblIFVC SET LotVto = '2026-01-31 00:00:00' WHERE SelId = 1"},
        {"vencimiento de un lote del IFVC con texto detrás", Quma,
         "UPDATE TblIFVC SET LotVto = '2026-01-31xyz' WHERE SelId = 1"},
        {"vencimiento de un lote del libro con un blanco delante", Duvor, "UPDATE TblLotes SET LotVto = ' ' || LotVto"},
        {"fecha de un error con hora", Quma, "UPDATE TblErrores SET ErrFch = ErrFch || ' 08:00:00'"},
        {"monto dispensado con seis decimales", Duvor, "UPDATE TblRelSalPre SET RelCos = '10.123456'"},
        {"monto dispensado con seis decimales y un blanco", Duvor, "UPDATE TblRelSalPre SET RelCos = ' 10.123456'"},
        {"monto dispensado del motor con seis decimales en una columna sin tipo", Duvor,
         SIN_TIPO_TEXTO("TblRelSalPre", "RelCos") "UPDATE TblRelSalPre SET RelCos = 10.123456"},
        {"monto dispensado del motor con exponente en una columna sin tipo", Duvor,
         SIN_TIPO_TEXTO("TblRelSalPre", "RelCos") "UPDATE TblRelSalPre SET RelCos = 2.5e-7"},
        {"monto dispensado con cinco decimales", Duvor, "UPDATE TblRelSalPre SET RelCos = '10.12345'", true},
        // Un monto es un número escrito como texto, con espacios o signo, o un número.
        {"monto dispensado con espacios y signo", Duvor, "UPDATE TblRelSalPre SET RelCos = ' +12.50 '", true},
        {"monto dispensado sin parte entera", Duvor, "UPDATE TblRelSalPre SET RelCos = '.5'", true},
        {"monto dispensado como número", Duvor, "UPDATE TblRelSalPre SET RelCos = 10", true},
    });
}

// Cada línea pertenece a su encabezado: una que no tiene el suyo quedaría fuera de toda
// lectura sin aviso (un mes vacío, un suministro perdido), y el archivo está dañado. Lo mismo
// una marca de activo que no es 0 ni 1, que dejaría fuera los lotes del suministro.
TEST_F(ValoresArchivo, UnaLineaSinSuEncabezadoRechazaElArchivo)
{
    using enum OrigenConsolidacion;
// Una copia de la primera línea de la tabla, con una clave que ningún encabezado tiene.
#define LINEA_SIN_ENCABEZADO(tabla, clave)                                               \
    "INSERT INTO " tabla " SELECT * FROM " tabla " LIMIT 1; UPDATE " tabla " SET " clave \
    " = 999 WHERE rowid = last_insert_rowid()"
// Una dispensación de 277 atenciones PX (3,462.50) de la fuente y el programa dados; PX es del
// programa 7 de la fuente 2.
#define DISPENSACION_PX(fuentePrograma)                                                                   \
    "INSERT INTO TblProgramas (PrgId, PrgTip) VALUES (7, 3); "                                            \
    "INSERT INTO TblPrestacion (PreId, PreCod, FinId, PrgId) VALUES (2, 'PX', 2, 7); "                    \
    "INSERT INTO TblPrestaciones (PreCod, PreNom, PreCos, FinId, PrgId) VALUES ('PX', 'PX', '5', 2, 7); " \
    "INSERT INTO TblSalidas (SalId, SalTip, FinId, PrgId, SalFch) VALUES (2, 1, " fuentePrograma          \
    ", '2024-03-12'); INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) VALUES (2, 2, 277, '3462.50')"
    Probar({
        {"líneas del IMMC de otro encabezado", Quma, "UPDATE TblIMMC SET IMMCId = 999"},
        {"línea del IMMC sin clave", Quma,
         "INSERT INTO TblIMMC SELECT * FROM TblIMMC LIMIT 1; UPDATE TblIMMC SET IMMCId = NULL WHERE rowid = "
         "last_insert_rowid()"},
        {"línea del IMMC por programa", Quma, LINEA_SIN_ENCABEZADO("TblIMMCP", "IMMCPId")},
        {"línea del RAAC", Quma, LINEA_SIN_ENCABEZADO("TblRAAC", "RAACId")},
        {"lote del IFVC", Quma, LINEA_SIN_ENCABEZADO("TblIFVC", "IfvId")},
        {"respuesta de una supervisión", Quma, LINEA_SIN_ENCABEZADO("TblSupervision", "SupId")},
        {"lote monitoreado", Quma, LINEA_SIN_ENCABEZADO("TblMonitorear", "SupId")},
        // Una línea cuyo suministro o prestación el archivo no lleva quedaría fuera del mes.
        {"suministro del IMMC que el archivo no lleva", Quma, "UPDATE TblIMMC SET SelId = 999"},
        {"suministro del IMMC por programa", Quma, LINEA_SIN_ENCABEZADO("TblIMMCP", "SelId")},
        {"prestación del RAAC", Quma, LINEA_SIN_ENCABEZADO("TblRAAC", "PreId")},
        {"suministro de un lote del IFVC", Quma, LINEA_SIN_ENCABEZADO("TblIFVC", "SelId")},
        {"línea del IMMC sin suministro", Quma,
         "INSERT INTO TblIMMC SELECT * FROM TblIMMC LIMIT 1; UPDATE TblIMMC SET SelId = NULL WHERE rowid = "
         "last_insert_rowid()"},
        {"líneas del IMM de otro encabezado", Duvor, "UPDATE TblIMM SET IMMId = 999"},
        {"línea del IMM por programa", Duvor,
         "INSERT INTO TblIMP (IMPId, SelId, IMPSM, IMPRM, IMPCM, IMPAP, IMPAN) VALUES (999, 1, 0, 0, 0, 0, 0)"},
        {"dispensación de otra salida", Duvor, "UPDATE TblRelSalPre SET SalId = 999"},
        {"respuesta de una supervisión de DUVOR", Duvor,
         "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES (999, '1', 1, 'SI')"},
        // Un encabezado cuyo programa o gestión el archivo no lleva deja fuera todas sus líneas.
        {"encabezado del IMMC por programa con un programa que el archivo no lleva", Quma,
         "UPDATE TblIMMCPs SET PrgId = 99"},
        {"encabezado del IMMC de otro mes sin su gestión", Quma, "UPDATE TblIMMCs SET GesId = 9 WHERE IMMCNro = 5"},
        {"encabezado del IMM por programa con un programa que el archivo no lleva", Duvor,
         "INSERT INTO TblIMPs (IMPId, GesId, PrgId, IMPNro) VALUES (8, 1, 99, 3); "
         "INSERT INTO TblIMP (IMPId, SelId, IMPSM, IMPRM, IMPCM, IMPAP, IMPAN) VALUES (8, 1, 0, 0, 0, 0, 0)"},
        {"prestación dispensada que el archivo no lleva", Duvor, "UPDATE TblRelSalPre SET PreId = 99"},
        {"movimiento de un lote que el archivo no lleva", Duvor, "UPDATE TblMovimiento SET LotId = 99 WHERE MovId = 2"},
        {"marca de activo -1", Duvor, "UPDATE TblSeleccion SET SelAct = -1 WHERE SelId = 1"},
        {"marca de activo 2", Duvor, "UPDATE TblSeleccion SET SelAct = 2 WHERE SelId = 1"},
        {"atenciones de una fuente que el archivo no lleva", Quma, "UPDATE TblRAACs SET FinId = 9"},
        {"atenciones de un programa que el archivo no lleva", Quma, "UPDATE TblRAACs SET PrgId = 99"},
        // Una atención es de la prestación de la fuente y el programa de su encabezado.
        {"atención de la fuente 1 con una prestación del programa 7", Quma,
         "UPDATE TblRAAC SET PreId = 5 WHERE RAACId = 2 AND PreId = 1"},
        {"dispensación de la fuente 1 con una prestación del programa 7", Duvor, DISPENSACION_PX("1, 0")},
        {"atenciones de dos fuentes",
         Duvor,
         DISPENSACION_PX("2, 7"),
         true,
         {"lote A1 L1 35", "atenciones C1 1 0 1 10.00", "atenciones PX 2 7 277 3462.50", "suministro A1 1"}},
        {"atenciones de tres fuentes",
         Quma,
         "SELECT 1",
         true,
         {"lote A1 L1 40", "atenciones P1 1 0 2 3.00", "atenciones P2 1 0 2 3.00", "atenciones P1 2 7 2 3.00",
          "atenciones P1 3 0 2 3.00", "atenciones P2 3 0 2 3.00", "suministro A1 10", "suministro B1 100",
          "suministro N1 50"}},
        // Un mes se importa entero: un archivo de este sistema es de un solo año, y un encabezado
        // del mes que nombra la gestión de otro año quedaría fuera con sus líneas, sea o no el
        // único del mes en su tabla.
        {"encabezado del IMMC del mes de otro año", Quma,
         "INSERT INTO TblGestion (GesId, GesNro) VALUES (2, 2023); UPDATE TblIMMCs SET GesId = 2 WHERE IMMCNro = 6"},
        {"encabezado del RAAC de la fuente 1 del mes de otro año", Quma,
         "INSERT INTO TblGestion (GesId, GesNro) VALUES (2, 2025); UPDATE TblRAACs SET GesId = 2 WHERE RAACId = 2"},
        {"segundo encabezado del IMMC del mes, de otro año", Quma,
         "INSERT INTO TblGestion (GesId, GesNro) VALUES (2, 2023); INSERT INTO TblIMMCs SELECT * FROM TblIMMCs "
         "WHERE IMMCNro = 6; UPDATE TblIMMCs SET IMMCId = 60, GesId = 2 WHERE rowid = last_insert_rowid(); "
         "INSERT INTO TblIMMC SELECT * FROM TblIMMC WHERE IMMCId = 6 AND SelId = 1; UPDATE TblIMMC SET IMMCId = 60 "
         "WHERE rowid = last_insert_rowid()"},
        // Uno de DUVOR abarca varios años: el encabezado del mes de otro año es de su propio período
        // y no se lee, aunque su tabla no tenga otro del mes.
        {"encabezado del IMM por programa sólo de otro año en DUVOR", Duvor,
         "INSERT INTO TblGestion (GesId, GesNro) VALUES (2, 2023); INSERT INTO TblProgramas (PrgId, PrgTip) "
         "VALUES (7, 3); INSERT INTO TblIMPs (IMPId, GesId, PrgId, IMPNro) VALUES (8, 2, 7, 3); "
         "INSERT INTO TblIMP (IMPId, SelId, IMPSM, IMPRM, IMPCM, IMPAP, IMPAN) VALUES (8, 1, 1, 2, 3, 4, 5)",
         true},
        {"lote monitoreado de un suministro que el archivo no lleva", Quma, "UPDATE TblMonitorear SET SumCod = 'ZZ9'"},
        {"movimiento con el suministro vacío", Duvor, "UPDATE TblMovimiento SET SelId = NULL WHERE MovId = 2"},
        {"movimiento con el lote vacío", Duvor, "UPDATE TblMovimiento SET LotId = NULL WHERE MovId = 2"},
        {"movimiento sin fecha", Duvor, "UPDATE TblMovimiento SET MovFch = NULL WHERE MovId = 2"},
        {"movimiento sin número", Duvor, "UPDATE TblMovimiento SET MovId = NULL WHERE MovId = 2"},
        // Un encabezado sin líneas y un suministro quitado de la lista no dañan el archivo: del
        // suministro quitado no se lee su lote.
        {"encabezado sin líneas", Quma,
         "INSERT INTO TblIMMCs SELECT * FROM TblIMMCs LIMIT 1; UPDATE TblIMMCs SET IMMCId = 999, IMMCNro = 1 "
         "WHERE rowid = last_insert_rowid()",
         true},
        {"suministro quitado de la lista",
         Duvor,
         "UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 1",
         true,
         {"atenciones C1 1 0 1 10.00", "suministro A1 1"}},
        // Tampoco lo que sin su fila no se lee por regla: la persona de una unidad que reportó (la
        // del almacén puede no tenerla) y un movimiento sin lote.
        {"unidad que reportó sin su persona", Quma, "UPDATE TblReportados SET RepId = 0", true},
        // Ni las atenciones que el lector del RAA deja por regla: las de una dispensación de clase 8,
        // las de un programa que no es de clase 3 y las de una prestación sin su fila en la lista de
        // referencia.
        {"atenciones que no se leen por regla",
         Duvor,
         "INSERT INTO TblSalidas (SalId, SalTip, FinId, PrgId, SalFch) VALUES (2, 8, 1, 0, '2024-03-12'); "
         "INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) VALUES (2, 1, 5, '50'); "
         "INSERT INTO TblProgramas (PrgId, PrgTip) VALUES (8, 2); "
         "INSERT INTO TblPrestacion (PreId, PreCod, FinId, PrgId) VALUES (2, 'P8', 2, 8); "
         "INSERT INTO TblPrestaciones (PreCod, PreNom, PreCos, FinId, PrgId) VALUES ('P8', 'P8', '5', 2, 8); "
         "INSERT INTO TblSalidas (SalId, SalTip, FinId, PrgId, SalFch) VALUES (3, 1, 2, 8, '2024-03-12'); "
         "INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) VALUES (3, 2, 5, '25'); "
         "INSERT INTO TblPrestacion (PreId, PreCod, FinId, PrgId) VALUES (3, 'C3', 1, 0); "
         "INSERT INTO TblSalidas (SalId, SalTip, FinId, PrgId, SalFch) VALUES (4, 1, 1, 0, '2024-03-12'); "
         "INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) VALUES (4, 3, 5, '5')",
         true,
         {"lote A1 L1 35", "atenciones C1 1 0 1 10.00", "suministro A1 1"}},
        // Un movimiento de ningún lote o de ningún suministro (0) no es de un lote: la salida de 5
        // no cuenta en el saldo.
        {"sin cambios", Duvor, "SELECT 1", true, {"lote A1 L1 35", "atenciones C1 1 0 1 10.00", "suministro A1 1"}},
        {"movimiento sin lote",
         Duvor,
         "UPDATE TblMovimiento SET LotId = 0 WHERE MovId = 2",
         true,
         {"lote A1 L1 40", "atenciones C1 1 0 1 10.00", "suministro A1 1"}},
        {"movimiento de ningún suministro",
         Duvor,
         "UPDATE TblMovimiento SET SelId = 0 WHERE MovId = 2",
         true,
         {"lote A1 L1 40", "atenciones C1 1 0 1 10.00", "suministro A1 1"}},
    });
#undef DISPENSACION_PX
#undef LINEA_SIN_ENCABEZADO
}

// Cada línea se lee una vez: una fila repetida de una tabla por cuya clave se une otra
// (encabezados, suministros, prestaciones, programas, personas, lotes) repetiría sus líneas,
// y una línea repetida se guardaría dos veces. El archivo está dañado.
TEST_F(ValoresArchivo, UnaFilaRepetidaRechazaElArchivo)
{
    using enum OrigenConsolidacion;
#define REPETIR(tabla, condicion) "INSERT INTO " tabla " SELECT * FROM " tabla " WHERE " condicion
    Probar({
        {"encabezado del IMMC del mes", Quma, REPETIR("TblIMMCs", "IMMCNro = 6")},
        {"suministro", Quma, REPETIR("TblSeleccion", "SelId = 1")},
        {"línea del IMMC", Quma, REPETIR("TblIMMC", "IMMCId = 6 AND SelId = 2")},
        {"línea del IMMC con otras cantidades", Quma,
         REPETIR("TblIMMC", "IMMCId = 6 AND SelId = 2") "; UPDATE TblIMMC SET IMMCSMS = 1 WHERE rowid = "
                                                        "last_insert_rowid()"},
        {"prestación", Quma, REPETIR("TblPrestacion", "PreId = 1")},
        {"línea del RAAC", Quma, REPETIR("TblRAAC", "RAACId = 2 AND PreId = 1")},
        {"lote del IFVC", Quma, REPETIR("TblIFVC", "SelId = 1")},
        {"representante de los reportados", Quma, REPETIR("TblRepresentantes", "RepId = 1")},
        {"supervisión", Quma, REPETIR("TblSupervisiones", "SupId = 4")},
        // Otras tablas unidas, sin un caso propio en la revisión: la gestión de los encabezados,
        // el programa del IMMC por programa.
        {"gestión", Quma, REPETIR("TblGestion", "GesId = 1")},
        {"programa", Quma, REPETIR("TblProgramas", "PrgId = 7")},
        {"encabezado del IMM", Duvor, REPETIR("TblIMMs", "IMMId = 3")},
        {"línea del IMM", Duvor, REPETIR("TblIMM", "SelId = 1")},
        {"lote del libro", Duvor, REPETIR("TblLotes", "LotId = 1")},
        {"salida dispensada", Duvor, REPETIR("TblSalidas", "SalId = 1")},
        {"prestación de la lista de referencia", Duvor, REPETIR("TblPrestaciones", "PreCod = 'C1'")},
        {"movimiento del libro", Duvor, REPETIR("TblMovimiento", "MovId = 1")},
        {"movimiento del libro en otro tramo", Duvor,
         REPETIR("TblMovimiento", "MovId = 1") "; UPDATE TblMovimiento SET rowid = 1000000 WHERE rowid = "
                                               "last_insert_rowid()"},
        {"atención dispensada", Duvor, REPETIR("TblRelSalPre", "SalId = 1")},
        {"respuesta de la supervisión", Quma, REPETIR("TblSupervision", "SupId = 4")},
        {"lote monitoreado", Quma, REPETIR("TblMonitorear", "SupId = 4")},
        {"unidad que reportó", Quma, REPETIR("TblReportados", "RdoNro = 6")},
        {"otro encabezado del IMMC del mes con las mismas líneas", Quma,
         REPETIR("TblIMMCs",
                 "IMMCNro = 6") "; UPDATE TblIMMCs SET IMMCId = 60 WHERE rowid = last_insert_rowid(); "
                                "INSERT INTO TblIMMC SELECT * FROM TblIMMC WHERE IMMCId = 6; UPDATE TblIMMC SET IMMCId "
                                "= 60 "
                                "WHERE IMMCId = 6 AND rowid > (SELECT min(rowid) + 2 FROM TblIMMC WHERE IMMCId = 6)"},
        {"otro encabezado del IMM del mes con las mismas líneas", Duvor,
         REPETIR("TblIMMs", "IMMId = 3") "; UPDATE TblIMMs SET IMMId = 30 WHERE rowid = last_insert_rowid(); " REPETIR(
             "TblIMM", "IMMId = 3") "; UPDATE TblIMM SET IMMId = 30 WHERE rowid = last_insert_rowid()"},
        // Una clave escrita como texto en una columna sin tipo no es otra clave: el archivo está dañado.
        {"línea del IMMC bajo su encabezado escrito como texto", Quma,
         SIN_TIPO("TblIMMC", "IMMCId") REPETIR("TblIMMC", "IMMCId = 6 AND SelId = 2") "; UPDATE TblIMMC SET IMMCId "
                                                                                      "= '6' WHERE rowid = "
                                                                                      "last_insert_rowid()"},
        // Las claves se comparan por lo que se lee: un vencimiento con hora es el mismo día, y un
        // costo con un blanco delante, el mismo costo.
        {"lote del IFVC con su vencimiento con hora", Quma,
         REPETIR("TblIFVC", "SelId = 1") "; UPDATE TblIFVC SET LotVto = LotVto || ' 00:00:00' WHERE rowid = "
                                         "last_insert_rowid()"},
        {"lote monitoreado con su costo escrito con un blanco", Quma,
         REPETIR("TblMonitorear", "SupId = 4") "; UPDATE TblMonitorear SET LotCos = ' ' || LotCos WHERE rowid = "
                                               "last_insert_rowid()"},
        {"lote del IFVC bajo su encabezado escrito como texto", Quma,
         SIN_TIPO("TblIFVC", "IfvId") REPETIR("TblIFVC", "SelId = 1") "; UPDATE TblIFVC SET IfvId = '1' WHERE rowid "
                                                                      "= last_insert_rowid()"},
        {"otro encabezado del mes con su gestión escrita como texto", Quma,
         SIN_TIPO("TblIMMCs", "GesId")
             REPETIR("TblIMMCs",
                     "IMMCNro = 6") "; UPDATE TblIMMCs SET IMMCId = 60, GesId = '1' WHERE rowid = "
                                    "last_insert_rowid(); INSERT INTO TblIMMC SELECT * FROM TblIMMC WHERE IMMCId "
                                    "= 6; UPDATE TblIMMC SET IMMCId = 60 WHERE IMMCId = 6 AND rowid > (SELECT "
                                    "min(rowid) + 2 FROM TblIMMC WHERE IMMCId = 6)"},
        // Una línea es la de su encabezado: el mismo suministro en otro mes no la repite, y una
        // línea repetida de otro mes no se lee con éste.
        {"el mismo suministro en otro mes", Quma,
         REPETIR("TblIMMC", "IMMCId = 6 AND SelId = 2") "; UPDATE TblIMMC SET IMMCId = 5 WHERE rowid = "
                                                        "last_insert_rowid()",
         true},
        {"línea del IMMC de otro mes", Quma, REPETIR("TblIMMC", "IMMCId = 5"), true},
    });
#undef REPETIR
#undef SIN_TIPO_TEXTO
#undef SIN_TIPO
}

// La profesión y el cargo de una persona son opcionales: vacíos se leen como 0, sin rechazar.
TEST_F(ImportacionPrueba, UnaPersonaSinProfesionNiCargoSeLeeConCero)
{
    CrearArchivoQuma();
    BaseDatos::Abrir(RutaArchivo(), Configuracion::ClaveBaseDatos())
        ->EjecutarGuion(
            "UPDATE TblResponsables SET PrfId = NULL, CarId = NULL;"
            "UPDATE TblRepresentantes SET PrfId = NULL, CarId = NULL;"
            "UPDATE TblDispensadores SET PrfId = NULL, CarId = NULL");
    ArchivoConsolidacion copia;
    ASSERT_TRUE(copia.Preparar(RutaArchivo()));
    TablasImportacion t;
    ASSERT_TRUE(ImportarInformacion(copia, Datos(kSistemaQuma, 4, 6), t)) << servicios.UltimoTexto().toStdString();
    EXPECT_EQ(t.responsable[5], "0");
    EXPECT_EQ(t.responsable[6], "0");
    ASSERT_EQ(t.rdo.size(), 2u);
    for (const QStringList& fila : t.rdo) EXPECT_EQ(fila.mid(13, 2), QStringList({"0", "0"}));
    ASSERT_EQ(t.sus.size(), 1u);
    EXPECT_EQ(t.sus[0].mid(12, 2), QStringList({"0", "0"}));
}

// --- Repasos de los no esenciales ---

TablaTrabajo GrillaNoEsenciales()
{
    TablaTrabajo imm;
    for (auto [clase, codigo, selId] :
         {std::tuple{"1", "A1", "3"}, {"4", "M1", "0"}, {"4", "M2", "7"}, {"5", "I1", "0"}, {"6", "R1", "7"}}) {
        QStringList fila = FilaImm(clase, codigo, codigo);
        fila[17] = "0";
        fila[18] = selId;
        imm.push_back(fila);
    }
    return imm;
}

TEST_F(ImportacionPrueba, RepasosDeLaGrillaDeSuministros)
{
    TablaTrabajo imm = GrillaNoEsenciales();
    EXPECT_EQ(ResumenNoEsenciales(imm, 4), "1 / 2");
    EXPECT_EQ(ResumenNoEsenciales(imm, 6), "0 / 1");
    EXPECT_EQ(ResumenNoEsenciales(imm, 2), "0 / 0");
    EXPECT_TRUE(SeleccionYaConsolidada(imm, 4, 7));
    EXPECT_FALSE(SeleccionYaConsolidada(imm, 5, 7));  // otra clase con el mismo SelId no cuenta
    EXPECT_TRUE(QuedanNoEsencialesPendientes(imm, false));
    EXPECT_FALSE(QuedanNoEsencialesPendientes(imm, true));
    EXPECT_TRUE(ExistenNoEsencialesPendientes(imm));

    EscribirBase(Local(),
                 "INSERT INTO TblConsolidacionImm (SumCod, SelId, SelNom, SelFof, SelCon) VALUES "
                 "('M2', 7, 'x', 'x', 'x'), ('R1', 7, 'x', 'x', 'x')");
    AnularConsolidacionNoEsencial(Local(), imm, 5, 7);  // ninguna fila de la clase 5 con ese SelId
    EXPECT_EQ(Columna(imm, 18), QStringList({"3", "0", "7", "0", "7"}));
    {
        // La revisión la anula dentro de su transacción.
        Transaccion transaccion(Local());
        AnularConsolidacionNoEsencial(Local(), imm, 4, 7);
        transaccion.Confirmar();
    }
    EXPECT_EQ(Columna(imm, 18), QStringList({"3", "0", "0", "0", "7"}));
    EXPECT_EQ(Filas("SELECT SumCod, SelId FROM TblConsolidacionImm ORDER BY rowid"), QStringList({"M2 0", "R1 7"}));

    for (QStringList& fila : imm) fila[18] = "1";
    EXPECT_FALSE(ExistenNoEsencialesPendientes(imm));
    EXPECT_FALSE(QuedanNoEsencialesPendientes(imm, false));

    const auto grupos = [](std::initializer_list<const char*> valores) {
        TablaTrabajo tabla;
        for (const char* valor : valores) tabla.push_back({"x", valor});
        return ContarGruposColumna(tabla, 1);
    };
    EXPECT_EQ(grupos({"1", "1", "2", "2", "1"}), 3);
    EXPECT_EQ(grupos({"99", "99", "5"}), 1);
    EXPECT_EQ(grupos({}), 0);
}

TEST_F(ImportacionPrueba, BusquedasDeNoEsencialesPorNombreFormaYConcentracion)
{
    BaseDatos& bd = Local();
    Transaccion transaccion(bd);
    Insertar(bd, "TblSeleccion",
             {{"SelId", 12},
              {"SelTip", 5},
              {"SelCod", "OI1"},
              {"SelNom", "GASA"},
              {"SelFof", "ROLLO"},
              {"SelCon", "10 m"},
              {"SelAct", 0}});
    AgregarNoEsencial(bd, 6, "OR4", "REACTIVO X", "FRASCO", "1 L");
    transaccion.Confirmar();
    int id = -1;
    EXPECT_TRUE(BuscarSeleccionNoEsencial(bd, 5, "GASA", "ROLLO", "10 m", id));  // inactivo también
    EXPECT_EQ(id, 12);
    EXPECT_FALSE(BuscarSeleccionNoEsencial(bd, 4, "GASA", "ROLLO", "10 m", id));
    EXPECT_EQ(id, 0);
    QString codigo;
    EXPECT_TRUE(BuscarCodigoNoEsencial(bd, 6, "REACTIVO X", "FRASCO", "1 L", codigo));
    EXPECT_EQ(codigo, "OR4");
    EXPECT_FALSE(BuscarCodigoNoEsencial(bd, 4, "O'REACTIVO", "FRASCO", "1 L", codigo));
    EXPECT_EQ(codigo, "0");
}

}  // namespace
