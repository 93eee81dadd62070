/*
 * Checks the functions that fill and select in combo boxes, first with fixed lists and then with
 * lists read from the database. CombosPrueba supplies the combo, and LlenadoresPrueba adds a
 * seeded database whose rows include ones each filter should leave out. Elementos flattens a combo
 * into "text=data" strings, so one comparison covers order, wording and codes. Signal spies verify
 * the rule that filling a list does not count as choosing, while selecting an entry does, even
 * from code.
 */
#include "database/Filas.h"
#include "platform/widgets/ColoresQt.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/ComboSql.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "support/EntornoPrueba.h"
#include "support/FilasPrueba.h"

#include <QComboBox>
#include <QSignalSpy>

namespace {

// Los elementos de un combo como "texto=dato".
QStringList Elementos(const QComboBox& combo)
{
    // Data that is missing or not numeric is read as 0, so an item without data looks the same as
    // one whose code is 0.
    QStringList elementos;
    for (int i = 0; i < combo.count(); ++i)
        elementos << combo.itemText(i) + "=" + QString::number(combo.itemData(i).toInt());
    return elementos;
}

class CombosPrueba : public PruebaQuma {
protected:
    QComboBox combo;
};

TEST_F(CombosPrueba, ListasFijasConSusDatos)
{
    // The spy counts selection changes. It has to exist before the first fill, or a signal sent by
    // that fill would go unnoticed.
    QSignalSpy clics(&combo, &QComboBox::currentIndexChanged);
    CargarComboMeses(&combo);
    ASSERT_EQ(combo.count(), 12);
    EXPECT_EQ(combo.itemText(0), "enero");
    EXPECT_EQ(combo.itemText(8), "septiembre");
    // Positions start at 0 and data at 1, so December is row 11 with data 12.
    EXPECT_EQ(DatoCombo(&combo, 11), 12);
    EXPECT_EQ(combo.currentIndex(), -1);
    CargarComboMeses(&combo);
    EXPECT_EQ(combo.count(), 24);  // no vacía la lista

    // The loaders for months, numbers and fixed lists append, so the list is emptied by hand
    // before each use. Emptying sends no signal here because nothing is selected.
    combo.clear();
    CargarComboNumeros(&combo, 0, 2, "%", "%", false);
    EXPECT_EQ(Elementos(combo), (QStringList{"0 %=0", "1 %=1", "2 %=2"}));
    combo.clear();
    // The last argument asks for a blank first entry with data 0. The singular word goes with 1
    // and the plural with 2 and 3.
    CargarComboNumeros(&combo, 1, 3, "mes", "meses", true);
    EXPECT_EQ(Elementos(combo), (QStringList{"=0", "1 mes=1", "2 meses=2", "3 meses=3"}));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(clics.size(), 0);  // llenar no es elegir
}

TEST_F(CombosPrueba, ElegirUnElementoCorreSuClickAunqueLoElijaElPrograma)
{
    QSignalSpy clics(&combo, &QComboBox::currentIndexChanged);
    // The count limits the list: three entries are taken and "sobra" is dropped. Data are numbered
    // from 1, while the last argument is a position from 0, so 0 selects Mensual.
    CargarComboLista(&combo, 3, {"Mensual", "Trimestral", "Anual", "sobra"}, 0);
    EXPECT_EQ(Elementos(combo), (QStringList{"Mensual=1", "Trimestral=2", "Anual=3"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    ASSERT_EQ(clics.size(), 1);

    QStringList dieciseis;
    for (int i = 1; i <= 16; ++i) dieciseis << QString::number(i);
    combo.clear();
    // Position 2 is the third entry, whose text is "3".
    CargarComboLista(&combo, 16, dieciseis, 2);
    EXPECT_EQ(combo.count(), 16);
    EXPECT_EQ(combo.currentText(), "3");
    combo.clear();
    CargarComboLista(&combo, 0, dieciseis, -1);
    EXPECT_EQ(combo.count(), 0);

    combo.addItems({"SI", "NO", "SI"});
    SeleccionarComboTexto(&combo, "SI");
    EXPECT_EQ(combo.currentIndex(), 0);
    // The text must match in case too. A failed search clears the selection instead of leaving the
    // previous one, which was row 0.
    SeleccionarComboTexto(&combo, "no");
    EXPECT_EQ(combo.currentIndex(), -1);

    combo.clear();
    SeleccionarComboDato(&combo, 3);
    EXPECT_EQ(combo.currentIndex(), -1);
    // QComboBox by itself makes the first item added to an empty list current. AgregarItemCombo
    // has to leave the combo without a selection.
    AgregarItemCombo(&combo, "Dos", 2);
    AgregarItemCombo(&combo, "Tres", 3);
    AgregarItemCombo(&combo, "Otro tres", 3);
    EXPECT_EQ(combo.currentIndex(), -1);
    // Two entries carry data 3 and the first one wins, which is row 1.
    SeleccionarComboDato(&combo, 3);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(DatoCombo(&combo), 3);
}

TEST_F(CombosPrueba, ClasificacionParaReportes)
{
    combo.addItems({"A", "B", "C"});
    // With entries, a blank one with data 0 is added at the end. With an empty list there is
    // nothing to choose, so the combo is disabled and painted grey instead.
    PrepararComboClasificacion(&combo);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(3), "");
    EXPECT_EQ(DatoCombo(&combo, 3), 0);
    combo.clear();
    PrepararComboClasificacion(&combo);
    EXPECT_FALSE(combo.isEnabled());
    EXPECT_EQ(ColorFondo(&combo), kColorSombraBoton);
}

// Los llenadores leen las tablas de la base de la versión 12.
class LlenadoresPrueba : public CombosPrueba {
protected:
    // The database must exist and be open before ConexionActual can be used. The rows are inserted
    // in one transaction that Confirmar closes at the end, so each test starts with them already
    // written.
    LlenadoresPrueba()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion preparacion(bd);
        bd.EjecutarGuion(
            "INSERT INTO TblMovimientos (MvsId, MvsTip, ClaNro) VALUES (21, 'Donación', 2);"
            "INSERT INTO TblMovimientos (MvsId, MvsTip, ClaNro) VALUES (41, 'Vencimiento', 4);"
            "INSERT INTO TblPuntos (PunId, PunCla, PunNom, PunAct) VALUES (1, 'HOS', 'San Juan', 1);"
            "INSERT INTO TblPuntos (PunId, PunCla, PunNom, PunAct) VALUES (2, 'CSA', 'Villa', 1);"
            "INSERT INTO TblPuntos (PunId, PunCla, PunNom, PunAct) VALUES (3, 'CSA', 'alto', 1);"
            "INSERT INTO TblPuntos (PunId, PunCla, PunNom, PunAct) VALUES (4, 'CSA', 'Bajo', 0);"
            "INSERT INTO TblDepartamentos VALUES ('0', 'Sin', 'SN');"
            "INSERT INTO TblDepartamentos VALUES ('2', 'La Paz', 'LP');"
            "INSERT INTO TblDepartamentos VALUES ('1', 'Chuquisaca', 'CH');"
            "INSERT INTO TblRedes VALUES ('0', '0', 'Sin red');"
            "INSERT INTO TblRedes VALUES ('12', '1', 'Red Sur');"
            "INSERT INTO TblRedes VALUES ('11', '1', 'Red Norte');"
            "INSERT INTO TblRedes VALUES ('21', '2', 'Red Este');"
            "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('0', '0', 'Sin');"
            "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('101', '1', 'Sucre');"
            "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('102', '1', 'Yotala');"
            "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('201', '2', 'Achacachi');"
            "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('103', '1', 'Sin establecimiento');"
            "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip) "
            "VALUES ('1001', '101', '11', 'Hospital Santa Bárbara', 'U', 'H');"
            "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip) "
            "VALUES ('1002', '101', '11', 'Centro Lajastambo', 'U', 'C');"
            "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip) "
            "VALUES ('1003', '102', '12', 'Puesto Yotala', 'R', 'P');"
            "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip) "
            "VALUES ('2001', '201', '21', 'Hospital Achacachi', 'R', 'H');");
        // Identifiers run from 0 to 7 so that the institution test can show that 0 stays out at
        // every level it tries.
        for (int id = 0; id <= 7; ++id)
            bd.Ejecutar("INSERT INTO TblInstituciones (InsId, InsNom, InsSgs) VALUES (?, ?, ?)",
                        {id, QString("Clase %1").arg(id), QString("C%1").arg(id)});
        preparacion.Confirmar();
    }
};

TEST_F(LlenadoresPrueba, TiposDeMovimientoPuntosYFuentes)
{
    // The two Corrección de Lotes entries do not come from the rows inserted by the constructor.
    // They come after Donación and Vencimiento, so the order is not alphabetical.
    CargarComboAjustesPositivos(&combo, false);
    EXPECT_EQ(Elementos(combo), (QStringList{"Donación=21", "Corrección de Lotes=28"}));
    CargarComboAjustesNegativos(&combo, false);
    EXPECT_EQ(Elementos(combo), (QStringList{"Vencimiento=41", "Corrección de Lotes=44"}));
    // Order is by class and then by name without regard to case: byte order would put Villa before
    // alto. Bajo is missing because it is inactive.
    CargarComboPuntos(&combo, true);
    EXPECT_EQ(Elementos(combo), (QStringList{"CSA alto=3", "CSA Villa=2", "HOS San Juan=1"}));
    EXPECT_EQ(combo.currentIndex(), -1);

    // The funding sources are deleted first so that rows already in the base do not mix with these
    // three. Source 0 is then left out, and the rest follow their number, not their name: S=1 goes
    // before P=2.
    EscribirGuionBase(ConexionActual(),
                      "DELETE FROM TblFinanciamiento;"
                      "INSERT INTO TblFinanciamiento (FinId, FinNom) VALUES (2, 'Prestaciones P');"
                      "INSERT INTO TblFinanciamiento (FinId, FinNom) VALUES (1, 'Prestaciones S');"
                      "INSERT INTO TblFinanciamiento (FinId, FinNom) VALUES (0, 'Ninguna');"
                      "INSERT INTO TblProgramas (PrgId, PrgSgs, PrgAct) VALUES (2, 'PAI', 1);"
                      "INSERT INTO TblProgramas (PrgId, PrgSgs, PrgAct) VALUES (1, 'TB', 0);"
                      "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO');"
                      "INSERT INTO TblCargos (CarId, CarNom) VALUES (3, 'JEFE');"
                      "INSERT INTO TblCargos (CarId, CarNom) VALUES (2, 'ENFERMERA');");
    CargarComboFuentes(&combo, false);
    EXPECT_EQ(Elementos(combo), (QStringList{"Prestaciones S=1", "Prestaciones P=2"}));
    CargarComboProgramas(&combo, false);
    EXPECT_EQ(Elementos(combo), QStringList{"PAI=2"});
    CargarComboProfesiones(&combo, false);
    EXPECT_EQ(Elementos(combo), (QStringList{"MEDICO=1", "OTRO=0"}));
    CargarComboCargos(&combo, false);
    EXPECT_EQ(Elementos(combo), (QStringList{"ENFERMERA=2", "JEFE=3"}));
}

TEST_F(LlenadoresPrueba, InstitucionesSegunElNivelDeConsolidacion)
{
    // The level is not a simple upper limit: 4 gives classes 1 and 4, 3 gives only 1, and 6 gives
    // 1 to 6. Level 0 gives 1 to 7.
    const std::pair<int, QStringList> casos[] = {
        {4, {"Clase 1 (C1)=1", "Clase 4 (C4)=4"}},
        {3, {"Clase 1 (C1)=1"}},
        {2, {"Clase 1 (C1)=1", "Clase 2 (C2)=2"}},
        {6,
         {"Clase 1 (C1)=1", "Clase 2 (C2)=2", "Clase 3 (C3)=3", "Clase 4 (C4)=4", "Clase 5 (C5)=5", "Clase 6 (C6)=6"}},
        {0,
         {"Clase 1 (C1)=1", "Clase 2 (C2)=2", "Clase 3 (C3)=3", "Clase 4 (C4)=4", "Clase 5 (C5)=5", "Clase 6 (C6)=6",
          "Clase 7 (C7)=7"}},
    };
    for (const auto& [nivel, esperados] : casos) {
        NivelConsolidacion = nivel;
        // The combo is not emptied between cases, so this loader must replace the previous list,
        // unlike the one for months.
        CargarComboInstituciones(&combo, false);
        EXPECT_EQ(Elementos(combo), esperados) << "nivel " << nivel;
    }
}

TEST_F(LlenadoresPrueba, LugaresEncadenadosPorSusCodigos)
{
    // Code 0 is left out of the departments but kept in the next list, which shows the
    // abbreviations and includes SN=0.
    CargarComboDepartamentos(&combo, false);
    EXPECT_EQ(Elementos(combo), (QStringList{"Chuquisaca=1", "La Paz=2"}));
    CargarComboExpedido(&combo, false);
    EXPECT_EQ(Elementos(combo), (QStringList{"CH=1", "LP=2", "SN=0"}));

    // A filter of "0" means every department, although the network whose own code is 0 is still
    // left out.
    CargarComboRedes(&combo, "0", false);
    EXPECT_EQ(Elementos(combo), (QStringList{"Red Este=21", "Red Norte=11", "Red Sur=12"}));
    // The department is taken from the network code: row 1 holds 11, and 11 / 10 in integers is 1,
    // which leaves networks 11 and 12.
    CargarComboRedes(&combo, QString::number(DatoCombo(&combo, 1) / 10), false);
    EXPECT_EQ(Elementos(combo), (QStringList{"Red Norte=11", "Red Sur=12"}));

    // Municipality 103 does not appear because no establishment belongs to it.
    CargarComboMunicipios(&combo, "0", "0", false);
    EXPECT_EQ(Elementos(combo), (QStringList{"Achacachi=201", "Sucre=101", "Yotala=102"}));
    CargarComboMunicipios(&combo, "1", "0", false);
    EXPECT_EQ(Elementos(combo), (QStringList{"Sucre=101", "Yotala=102"}));
    // Network 12 reaches a municipality only through its establishments. Its only one is 1003, in
    // municipality 102, so Yotala remains; those of Sucre belong to network 11.
    CargarComboMunicipios(&combo, "1", "12", false);
    EXPECT_EQ(Elementos(combo), QStringList{"Yotala=102"});

    // Sorting is by name and not by code, which puts 1002 before 1001.
    CargarComboEstablecimientos(&combo, "101", false);
    EXPECT_EQ(Elementos(combo), (QStringList{"Centro Lajastambo (1002)=1002", "Hospital Santa Bárbara (1001)=1001"}));
    CargarComboEstablecimientos(&combo, "0", false);
    EXPECT_EQ(combo.count(), 4);
}

TEST_F(LlenadoresPrueba, PreguntasPorTipo)
{
    EscribirGuionBase(
        ConexionActual(),
        "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaNom, PtaOrd, PtaTip, RtaTip, InsId) VALUES (1, 'P1', 'Error', 4, "
        "1, 3, 1);"
        "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaNom, PtaOrd, PtaTip, RtaTip, InsId) VALUES (2, 'P2', 'Almacén', "
        "2, 1, 1, 1);"
        "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaNom, PtaOrd, PtaTip, RtaTip, InsId) VALUES (3, 'P3', 'Otro "
        "nivel', 1, 1, 1, 2);"
        "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaNom, PtaOrd, PtaTip, RtaTip, InsId) VALUES (4, 'I1', 'Indicador', "
        "3, 2, 1, 1);"
        "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaNom, PtaOrd, PtaTip, RtaTip, InsId) VALUES (5, 'T1', 'Técnico', "
        "5, 3, 1, 1);");
    // The label chooses the filter and is compared exactly, so its spelling and case matter. P1
    // and P2 share PtaTip 1 and are told apart by RtaTip; P3 drops out because its InsId is 2. The
    // capitals in the last case match no label, so no filter applies, not even the level, and all
    // five questions come in PtaOrd order, from P3 (1) to T1 (5).
    const std::pair<QString, QStringList> casos[] = {
        {"Porcentaje de Error", {"(P1) Error=1"}},
        {"Supervicion Logística", {"(P2) Almacén=2"}},
        {"Indicadores", {"(I1) Indicador=4"}},
        {"Datos Técnicos", {"(T1) Técnico=5"}},
        {"INDICADORES", {"(P3) Otro nivel=3", "(P2) Almacén=2", "(I1) Indicador=4", "(P1) Error=1", "(T1) Técnico=5"}},
    };
    for (const auto& [tipo, esperados] : casos) {
        CargarComboPreguntas(&combo, 1, tipo, false);
        EXPECT_EQ(Elementos(combo), esperados) << tipo.toStdString();
    }
}

TEST_F(LlenadoresPrueba, ClasificacionesYListasDeMonitoreo)
{
    EscribirGuionBase(
        ConexionActual(),
        "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (2, 1, 'Trazadores', 'TRZ');"
        "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'Vitales', 'VIT');"
        "INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (102, 1, 'Monitoreo');"
        "INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (201, 2, 'Prestaciones');"
        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES ('M01', 'Paracetamol', 'Tableta', '500 "
        "mg');"
        "INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) VALUES ('I01', 'Jeringa', 'Unidad', NULL);"
        "INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (102, 'M01');"
        "INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (102, 'I01');"
        "INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (103, 'M01');");
    combo.addItem("viejo");
    // The classifications come first, by number and shown by abbreviation, then a separator with
    // data 0, then the monitoring lists of the same type. Code that reads the choice will get 0 if
    // the separator is picked.
    CargarComboClasificaciones(&combo, 1, false);
    EXPECT_EQ(Elementos(combo), (QStringList{"VIT=1", "TRZ=2", "-------------------------=0", "Monitoreo=102"}));
    EXPECT_EQ(combo.currentIndex(), -1);
    CargarComboClasificaciones(&combo, 2, false);
    EXPECT_EQ(Elementos(combo), QStringList{"Prestaciones=201"});  // sin clasificaciones no hay separador
    CargarComboClasificaciones(&combo, 3, false);
    EXPECT_EQ(combo.count(), 0);
    CargarComboMonitoreos(&combo, 1, false);
    EXPECT_EQ(Elementos(combo), QStringList{"Monitoreo=102"});

    // The data is the number of the monitoring list, not the supply, so both entries carry 102.
    // The missing concentration of I01 leaves a space at the end of its text, and the row for list
    // 103 does not add a second M01.
    CargarComboSuministrosMonitoreo(&combo, false);
    EXPECT_EQ(Elementos(combo), (QStringList{"I01 Jeringa Unidad =102", "M01 Paracetamol Tableta 500 mg=102"}));
}

TEST_F(LlenadoresPrueba, LotesDelSuministroEnDosCombosParalelos)
{
    EscribirGuionBase(
        ConexionActual(),
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct) VALUES (1, 'L1', '2025-01-31 00:00:00', '9.50', "
        "1);"
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct) VALUES (2, 'L2', '2025-01-31 00:00:00', '12.00', "
        "1);"
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct) VALUES (3, 'L3', '2024-06-30 00:00:00', '1', 1);"
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct) VALUES (4, 'L4', '2023-01-31 00:00:00', '1', 0);"
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct) VALUES (5, 'L5', '2023-01-31 00:00:00', '1', "
        "1);");
    // Lot 2 gets two movements to show that it is listed once. Lot 4 is inactive, and lot 5 has
    // movements only for another supply, so neither should appear.
    for (const auto& [movimiento, lote] : {std::pair{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 4}})
        InsertarFilaBase(ConexionActual(), "TblMovimiento",
                         {{"MovId", movimiento}, {"SelId", 5}, {"LotId", lote}, {"MovEnt", 10}});
    InsertarFilaBase(ConexionActual(), "TblMovimiento", {{"MovId", 6}, {"SelId", 6}, {"LotId", 5}, {"MovEnt", 10}});

    QComboBox vencimientos;
    vencimientos.addItem("viejo");
    QSignalSpy clics(&combo, &QComboBox::currentIndexChanged);
    CargarComboLotes(5, &combo, &vencimientos, false);
    // Expiry date goes before cost, which is why L3 comes first at a cost of 1. L2 and L1 expire
    // on the same day and 12.00 beats 9.50 as a number; compared as text, 9.50 would win.
    EXPECT_EQ(Elementos(combo), (QStringList{"L3=3", "L2=2", "L1=1"}));  // el más caro primero, por valor
    QStringList fechas;
    // Row i of both combos belongs to the same lot, so they must be filled and emptied together.
    for (int i = 0; i < vencimientos.count(); ++i) fechas << vencimientos.itemText(i);
    EXPECT_EQ(fechas, (QStringList{"30/06/2024", "31/01/2025", "31/01/2025"}));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(clics.size(), 0);

    EscribirBase(ConexionActual(), "UPDATE TblLotes SET LotAct = 0");
    CargarComboLotes(5, &combo, &vencimientos, false);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(vencimientos.count(), 0);
}

TEST_F(LlenadoresPrueba, LlenarDesdeUnaConsultaNoEsElegir)
{
    combo.addItems({"a", "b"});
    // The selection is made before the spy exists so that it is not counted. The load then moves
    // the index from 1 to -1, a change that would normally send a signal.
    combo.setCurrentIndex(1);
    QSignalSpy clics(&combo, &QComboBox::currentIndexChanged);
    // Cod supplies the data and Tip the text. Of the seven rows, the constructor inserted two; the
    // others were already in the base.
    CargarComboSql(&combo, "Cod", "Tip", "SELECT MvsId AS Cod, MvsTip AS Tip FROM TblMovimientos ORDER BY 1", {}, -1);
    EXPECT_EQ(combo.count(), 7);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(clics.size(), 0);
    CargarComboSql(&combo, "Cod", "Tip", "SELECT MvsId AS Cod, MvsTip AS Tip FROM TblMovimientos WHERE MvsId < 0", {},
                   -1);
    EXPECT_EQ(combo.count(), 0);
}

}  // namespace
