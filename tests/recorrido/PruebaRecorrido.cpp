#include "PasosRecorrido.h"

#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QDate>

namespace {

// Las tres instalaciones del recorrido: una coordinación de red urbana (CRU) con almacén que
// registra a mano los informes de sus dos puntos y consolida; el municipio urbano (MUU) de
// arriba, sólo de consolidación, que importa el AC de la primera; y el centro de salud, sólo
// de almacén, que registra la distribución que la red le envía.
const QString kRedUrbana = QStringLiteral("cru");
const QString kMunicipio = QStringLiteral("muu");
const QString kCentro = QStringLiteral("centro");
const QString kArchivoDistribucion = QStringLiteral("enero.dis");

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

// Lo que los puntos consumen de cada suministro en un mes.
int ConsumoMensual(const QString& codigo) { return codigo == "A0101" ? 8 : codigo == "A0602" ? 4 : 15; }

QString CondicionMes(const QString& prefijo, int mes)
{
    return QStringLiteral("l.%1Id = (SELECT %1Id FROM Tbl%1s WHERE %1Nro = %2)").arg(prefijo).arg(mes);
}

// El año de las tres instalaciones, mes a mes.
class UnAnoEntero : public PasosRecorrido {
protected:
    void MesRedUrbana(int mes, QString& ac);
    void ConsolidarMes(int mes, const QString& respaldo = {});
    void ComprobarPedido(int mes);
    void MesMunicipio(int mes, const QString& ac);
    void Pasar(const QString& instalacion);
};

// El mes de la red urbana: la compra, los ajustes, las distribuciones y, a fin de mes, los
// informes de los puntos, el IMMA, los consolidados (y los del trimestre) y su AC.
void UnAnoEntero::MesRedUrbana(int mes, QString& ac)
{
    Hoy(QDate(2026, mes, 10));
    ASSERT_NO_FATAL_FAILURE(RegistrarEntrada(QStringLiteral("F-%1").arg(mes), {{"A0101", "20"}, {"IN0101", "10"}}));
    if (mes == 2) {
        ASSERT_NO_FATAL_FAILURE(RegistrarPositivo(QStringLiteral("D-%1").arg(mes), {{"A0101", "10"}}));
    }
    if (mes == 3) {
        ASSERT_NO_FATAL_FAILURE(RegistrarNegativo("farmacia central", {{"IN0101", "5"}}));
    }
    Hoy(QDate(2026, mes, 15));
    ASSERT_NO_FATAL_FAILURE(RegistrarDistribucion("200101", {{"A0101", "10"}, {"IN0101", "20"}},
                                                  mes == 1 ? Ruta(kArchivoDistribucion) : QString()));
    ASSERT_NO_FATAL_FAILURE(RegistrarDistribucion("200102", {{"A0602", "5"}}));

    Hoy(mes < 12 ? QDate(2026, mes + 1, 3) : QDate(2027, 1, 4));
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
    ASSERT_NO_FATAL_FAILURE(ConsolidarMes(mes));
    if (mes % 3 == 0) {
        ASSERT_NO_FATAL_FAILURE(ConsolidarTrimestre(mes / 3));
        ComprobarPedido(mes);
    }
    ac = Exportar(mes);
}

// El IMMC y el RAAC del mes, con todos los puntos: los saldos finales de arriba y las 19
// atenciones de los dos RAA. En el municipio, el IMMC de diciembre cierra la gestión.
void UnAnoEntero::ConsolidarMes(int mes, const QString& respaldo)
{
    ASSERT_NO_FATAL_FAILURE(Consolidar("QumImm", mes, respaldo));
    EXPECT_EQ(SaldosFinales("TblIMMC", "IMMC", CondicionMes("IMMC", mes)), SaldosConsolidados(mes)) << mes;
    ASSERT_NO_FATAL_FAILURE(Consolidar("QumRaa", mes));
    EXPECT_EQ(Entero("SELECT sum(l.RAACNro) FROM TblRAAC AS l JOIN TblRAACs AS c ON c.RAACId = l.RAACId "
                     "WHERE c.RAACNro = ?",
                     {mes}),
              19)
        << mes;
}

// El mes del municipio: el AC de la red, importado, y sus consolidados, que llevan las cifras
// de la red.
void UnAnoEntero::MesMunicipio(int mes, const QString& ac)
{
    Hoy(mes < 12 ? QDate(2026, mes + 1, 5) : QDate(2027, 1, 6));
    ASSERT_NO_FATAL_FAILURE(Importar(ac, "201"));
    ASSERT_NO_FATAL_FAILURE(ConsolidarMes(mes, mes == 12 ? QStringLiteral("cierre-municipio.qum") : QString()));
    if (mes % 3 == 0) {
        // El AC no trae el CPT de la red: se calcula aquí de sus tres IMM importados.
        ASSERT_NO_FATAL_FAILURE(RegistrarCpt(mes / 3, "201"));
        ASSERT_NO_FATAL_FAILURE(ConsolidarTrimestre(mes / 3));
        ComprobarPedido(mes);
    }
}

// El CPTC del trimestre que termina en el mes: el saldo consolidado y lo que los puntos
// consumen cada mes.
void UnAnoEntero::ComprobarPedido(int mes)
{
    QStringList pedido;
    for (const QString& saldo : SaldosConsolidados(mes)) {
        const QString consumo = QString::number(ConsumoMensual(saldo.section('=', 0, 0)));
        pedido << saldo + '/' + consumo + '/' + consumo;
    }
    EXPECT_EQ(Filas("SELECT s.SelCod || '=' || l.CPTCSFPS || '/' || l.CPTCCS1 || '/' || l.CPTCCS3 FROM TblCPTC AS l "
                    "JOIN TblSeleccion AS s ON s.SelId = l.SelId WHERE l.CPTCId = (SELECT CPTCId FROM TblCPTCs "
                    "WHERE CPTCNro = ?) ORDER BY s.SelCod",
                    {mes / 3}),
              pedido)
        << mes;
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

    QString enero;
    ASSERT_NO_FATAL_FAILURE(MesRedUrbana(1, enero));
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
        QString ac;
        ASSERT_NO_FATAL_FAILURE(MesRedUrbana(mes, ac));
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
    ASSERT_NO_FATAL_FAILURE(ImprimirConsolidado(12, SaldosConsolidados(12)));
}

}  // namespace
