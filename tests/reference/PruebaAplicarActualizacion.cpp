/*
 * Applies update files to a prepared database and checks what becomes of the lists, the user's
 * selection, the register of updates and the stage held in memory. A typical test prepares rows,
 * writes a file with Escribir and passes its path to Actualizar, then compares whole rows as text
 * joined by bars. Tests that must stop between examining and applying call Examinar and use
 * examen, the result kept in the fixture. Many queries sort by rowid, so the order in which rows
 * are inserted or kept is part of the expected result.
 */
#include "ApoyoReferencia.h"

#include "reference/AplicarActualizacion.h"
#include "reference/TiposActualizacion.h"
#include "shared/Selecciones.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

namespace {

class AplicarPrueba : public ReferenciaPrueba {
protected:
    // Un suministro seleccionado de una clase, activo o no.
    void Seleccionar(int id, int clase, const QString& codigo, const QString& nombre, int activo = 1)
    {
        // The form and concentration are fixed lower-case texts. A row that leaves the essential
        // list shows them as FORMA and CONC., while a row that was left alone still has them as
        // written here.
        Ejecutar(
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, "
            "SelDis, SelCla, SelAct) VALUES (?, ?, ?, ?, 'forma', 'conc.', '0', 0, 0, 0, 0, ?)",
            {id, clase, codigo, nombre, activo});
    }
};

}  // namespace

TEST_F(AplicarPrueba, LosMedicamentosReemplazanLaListaYConcilianLaSeleccion)
{
    // List 1 is the entry this update stamps; its title and dates are read back at the end of the
    // test.
    EsperarLista(1);
    Ejecutar(
        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon, MedCos, NivCod) "
        "VALUES ('VIEJO', 'Viejo', 'f', 'c', '1', 1)");
    // With OM1 taken, the first reclassified selection must receive OM2.
    Ejecutar("INSERT INTO TblMedicamentosNoe (MedCod, MedNom, MedFof, MedCon) VALUES ('OM1', 'X', 'Y', 'Z')");
    Seleccionar(5, 1, "a1", "Nombre viejo");     // sigue en la lista (sin distinguir mayúsculas)
    Seleccionar(6, 1, "B2", "Ácido fólico", 0);  // salió de la lista
    Seleccionar(7, 1, "C3", "Ñandú d'Or");       // salió de la lista
    // This row and the next share the code A1 with the file but belong to other classes. They must
    // come out unchanged, since only class 1 is reconciled with the medicines list.
    Seleccionar(8, 4, "A1", "no esencial con código esencial");
    Seleccionar(9, 2, "A1", "un insumo con el mismo código");

    const QString ruta =
        Escribir("med.act", ArchivoMedicamentos({{"  A1 ", " Paracetamol ", "Comprimido ", " 500 mg", " 0.10 ", 1},
                                                 {"D4", "Dos", "Jarabe", "5 mg", "1.5", 2}}));
    // Traced by selection: 5 matches A1 and stays in class 1; 6 and 7 have no match, so they move
    // to class 4 as OM2 and OM3 with their texts in upper case, accents included. Selection 6 was
    // inactive and remains so.
    Actualizar("AdmActMed", ruta);

    // VIEJO is gone and the new rows follow the order of the file. The outer spaces are trimmed
    // here, and the cost stays the text 0.10 instead of turning into the number 0.1.
    EXPECT_EQ(Filas("SELECT MedCod, MedNom, MedFof, MedCon, MedCos, NivCod FROM TblMedicamentos ORDER BY rowid"),
              QStringList({"A1|Paracetamol|Comprimido|500 mg|0.10|1", "D4|Dos|Jarabe|5 mg|1.5|2"}));
    // "a1" sigue en la lista (los códigos no distinguen mayúsculas); sus textos no cambian
    // porque el código de la fila del archivo, "  A1 ", se compara tal como viene.
    // Los que salieron pasan a no esenciales con los códigos que siguen al registro.
    EXPECT_EQ(Filas("SELECT SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct FROM TblSeleccion WHERE SelId > 0 "
                    "ORDER BY SelId"),
              QStringList({"5|1|a1|Nombre viejo|forma|conc.|1", "6|4|OM2|ÁCIDO FÓLICO|FORMA|CONC.|0",
                           "7|4|OM3|ÑANDÚ D'OR|FORMA|CONC.|1", "8|4|A1|no esencial con código esencial|forma|conc.|1",
                           "9|2|A1|un insumo con el mismo código|forma|conc.|1"}));
    // The register gains a row for each reclassified selection, with the same code and upper-case
    // texts, so selection and register agree.
    EXPECT_EQ(Filas("SELECT MedCod, MedNom, MedFof, MedCon FROM TblMedicamentosNoe ORDER BY rowid"),
              QStringList({"OM1|X|Y|Z", "OM2|ÁCIDO FÓLICO|FORMA|CONC.", "OM3|ÑANDÚ D'OR|FORMA|CONC."}));
    EXPECT_EQ(Filas("SELECT ActNom, ActFch, ActAct FROM TblActualizaciones WHERE ActId = 1"),
              QStringList{"Actualización de Medicamentos de prueba|2025-01-15|2025-01-15"});
}

TEST_F(AplicarPrueba, LaReclasificacionSacaSusCodigosConLaReglaDeLosRegistrosDeNoEsenciales)
{
    // OM2 se quitó del registro: la cuenta más uno daría OM3, que ya existe.
    EsperarLista(1);
    Ejecutar("INSERT INTO TblMedicamentosNoe (MedCod, MedNom, MedFof, MedCon) VALUES ('OM1', 'X', 'Y', 'Z')");
    Ejecutar("INSERT INTO TblMedicamentosNoe (MedCod, MedNom, MedFof, MedCon) VALUES ('OM3', 'X', 'Y', 'W')");
    Seleccionar(5, 1, "B2", "Salió");
    Seleccionar(6, 1, "C3", "También salió");
    // Asked before the update, because the update itself uses up this code. The register holds OM1
    // and OM3, and the answer is OM4, one above the highest number; the gap at OM2 is not filled.
    const QString siguiente = CodigoNuevoNoEsencial(ConexionActual(), 4);
    EXPECT_EQ(siguiente, "OM4");

    Actualizar("AdmActMed",
               Escribir("med.act", ArchivoMedicamentos({{"A1", "Paracetamol", "Comprimido", "500 mg", "0.1", 1}})));
    // The two departures are numbered in order of SelId. The second gets OM5 because the first has
    // already been registered as OM4 by then.
    EXPECT_EQ(Filas("SELECT SelId, SelCod FROM TblSeleccion WHERE SelId > 0 ORDER BY SelId"),
              QStringList({"5|" + siguiente, "6|OM5"}));
    EXPECT_EQ(Filas("SELECT MedCod FROM TblMedicamentosNoe ORDER BY rowid"), QStringList({"OM1", "OM3", "OM4", "OM5"}));
}

TEST_F(AplicarPrueba, UnSeleccionadoQueSigueEnLaListaTomaSusTextosSinRecortar)
{
    EsperarLista(1);
    // This code equals the file's code exactly, with no spaces around it, so the selection takes
    // over the texts of the file.
    Seleccionar(5, 1, "A1", "Viejo");
    Actualizar("AdmActMed",
               Escribir("med.act", ArchivoMedicamentos({{"A1", " Paracetamol ", "Comprimido ", "500 mg", "0.1", 1}})));
    // The selection keeps the outer spaces of the file, as in " Paracetamol ", unlike the list
    // itself, where such texts are stored trimmed.
    EXPECT_EQ(Filas("SELECT SelTip, SelCod, SelNom, SelFof, SelCon FROM TblSeleccion WHERE SelId = 5"),
              QStringList{"1|A1| Paracetamol |Comprimido |500 mg"});
    // Nothing left the list, so nothing may be registered as non-essential.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMedicamentosNoe").toInt(), 0);

    // El mismo archivo otra vez deja la misma lista.
    const QStringList lista = Filas("SELECT * FROM TblMedicamentos ORDER BY rowid");
    Actualizar("AdmActMed", Ruta("med.act"));
    EXPECT_EQ(Filas("SELECT * FROM TblMedicamentos ORDER BY rowid"), lista);
}

TEST_F(AplicarPrueba, LosParametrosCambianPorClaveYConservanLasFechasDeLasListas)
{
    // Both dates start at 2024-01-01. After the update the first is still that one and the second
    // is 2025-01-15, the date the parameters file gives for list 1.
    EsperarLista(1, QDate(2024, 1, 1), QDate(2024, 1, 1));    // cargada
    EsperarLista(105, QDate(2020, 2, 2), QDate(2020, 2, 2));  // prestaciones de un programa
    Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (101, 'Viejo', 'V', 3, 1)");
    Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (7, 'Propio', 'PRO', 1, 1)");
    Ejecutar(
        "INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip) "
        "VALUES (1, 'Viejo', 'd', 't', 'f', 'c', 0, 0, 1)");
    // A local movement that shares its id with a row of the file; it must keep its own texts.
    Ejecutar(
        "INSERT INTO TblMovimientos (MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom) "
        "VALUES (31, 'Distribución Local', 'DL', 3, 'Distribución', 2, 'Salidas')");
    // Alters the distribution movement 30, so the test can see that the update puts back its
    // standard text instead of keeping this one or taking the file's.
    Ejecutar("UPDATE TblMovimientos SET MvsTip = 'Otra' WHERE MvsId = 30");

    ContenidoActualizacion parametros = ArchivoParametros({{1, "Medicamentos Esenciales", QDate(2025, 1, 15)},
                                                           {6, "Parámetros", QDate(2025, 1, 15)},
                                                           {9, "Diagnósticos", QDate(2025, 1, 15)}});
    // Rows 10 and 41 are taken from the file. The three with ClaNro 3 are not: 30 returns to its
    // standard text, 31 keeps the local one and 32 is never added, which is why it is absent from
    // the expected rows although the query asks for it.
    parametros.tablas["TblMovimientos"] = Tabla({"MvsId", "MvsTip", "MvsSgs", "ClaNro", "MvsCla", "NomNro", "MvsNom"},
                                                {{10, "Entrada Oficial", "ENT", 1, "Entrada", 1, "Entradas"},
                                                 {30, "Cualquiera", "X", 3, "X", 9, "X"},
                                                 {31, "Cambiada", "C", 3, "C", 9, "C"},
                                                 {32, "Nueva Distribución", "ND", 3, "Distribución", 2, "Salidas"},
                                                 {41, "Pérdida", "PER", 4, "Ajuste Negativo", 2, "Salidas"}});
    // Programme 101 exists, so it is updated in place and stays active. Programme 102 is new and
    // enters inactive. Programme 7 is not in the file and survives.
    parametros.tablas["TblProgramas"] =
        Tabla({"PrgId", "PrgNom", "PrgSgs", "PrgTip"}, {{101, "Tuberculosis", "PNCT", 3}, {102, "Malaria", "MAL", 3}});
    // Provider 1 takes the new name and address but keeps its state, activity and type of 0, 0 and
    // 1. Provider 5 is new and enters with 1, 1 and 2.
    parametros.tablas["TblProveedores"] =
        Tabla({"ProId", "ProNom", "ProDir", "ProTel", "ProFax", "ProCor", "DepCod"},
              {{1, "Uno", "D1", "T1", "F1", "c1", "2"}, {5, "Cinco", "D5", "T5", "F5", "c5", "2"}});
    Actualizar("AdmActPar", Escribir("par.act", parametros));

    // List 9 was not registered before, so it enters with 2000-01-01 as its load date and counts
    // as not loaded. List 6 is the parameters list itself, so this update sets both its dates and
    // its title. List 105 is not named in the file and stays as it was.
    EXPECT_EQ(Filas("SELECT ActId, ActNom, ActFch, ActAct FROM TblActualizaciones ORDER BY ActId"),
              QStringList({"1|Medicamentos Esenciales|2024-01-01|2025-01-15",
                           "6|Actualización de Parámetros de prueba|2025-01-15|2025-01-15",
                           "9|Diagnósticos|2000-01-01|2025-01-15", "105|Lista|2020-02-02|2020-02-02"}));
    EXPECT_EQ(Filas("SELECT MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom FROM TblMovimientos "
                    "WHERE MvsId IN (10, 30, 31, 32, 41) ORDER BY MvsId"),
              QStringList(
                  {"10|Entrada Oficial|ENT|1|Entrada|1|Entradas", "30|Distribución|DIS|3|Distribución|2|Salidas",
                   "31|Distribución Local|DL|3|Distribución|2|Salidas", "41|Pérdida|PER|4|Ajuste Negativo|2|Salidas"}));
    EXPECT_EQ(Filas("SELECT PrgId, PrgNom, PrgSgs, PrgTip, PrgAct FROM TblProgramas WHERE PrgId > 0 ORDER BY rowid"),
              QStringList({"101|Tuberculosis|PNCT|3|1", "7|Propio|PRO|1|1", "102|Malaria|MAL|3|0"}));
    EXPECT_EQ(Filas("SELECT ProId, ProNom, ProDir, ProSts, ProAct, ProTip FROM TblProveedores WHERE ProId > 0 "
                    "ORDER BY ProId"),
              QStringList({"1|Uno|D1|0|0|1", "5|Cinco|D5|1|1|2"}));
    EXPECT_EQ(Filas("SELECT FinId, FinNom FROM TblFinanciamiento ORDER BY FinId"),
              QStringList({"1|SUS", "2|Programas"}));
    // Los nombres de las fuentes y la visibilidad de las prestaciones siguen a los catálogos nuevos.
    EXPECT_EQ(NombreFuenteS, "SUS");
    // These are globals kept in memory, so a correct table alone would not be enough: the update
    // has to refresh them too.
    EXPECT_EQ(NombreFuenteP, "Programas");
    EXPECT_TRUE(PrestacionesPVisibles);
    // Quedan listas sin cargar: la etapa no cambia.
    EXPECT_EQ(EtapaActual, 0);
}

TEST_F(AplicarPrueba, LaEtapaUnoLlegaConLaUltimaListaQueNuncaSeCargo)
{
    // The file announces lists 1 and 6. Applying it loads list 6 itself, but list 1 is still
    // pending, so the stage stays at 0.
    Actualizar("AdmActPar", Escribir("par.act", ArchivoParametros({{1, "Medicamentos", kFechaLista},
                                                                   {6, "Parámetros", kFechaLista}})));
    EXPECT_EQ(EtapaActual, 0);
    // The single row is that of stage 0; the row of stage 1 must not exist yet.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion").toInt(), 1);

    // This loads list 1, the last one pending, and so brings stage 1 within the same update.
    Actualizar("AdmActMed", Escribir("med.act", ArchivoMedicamentosNumerados(3)));
    EXPECT_EQ(EtapaActual, 1);
    // date() drops the time of day, so only the day is compared. The literal day requires the
    // tests to run on a fixed clock.
    EXPECT_EQ(Filas("SELECT RstId, RstCod, date(RstFch) FROM TblRestriccion ORDER BY RstId"),
              QStringList({"0|0|2026-12-13", "1|1|2026-12-13"}));

    // Las actualizaciones siguientes no registran etapas.
    Actualizar("AdmActMed", Ruta("med.act"));
    // Still two rows: reaching a stage is recorded once, while the stamp of last use checked next
    // is written again.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion").toInt(), 2);
    EXPECT_EQ(Filas("SELECT date(AdmUlt), AdmHra FROM TblAdministrativos"), QStringList{"2026-12-13|10:30:00"});
}

TEST_F(AplicarPrueba, UnaFallaEnMedioDeLaAplicacionDejaTodoComoEstaba)
{
    struct Caso {
        const char* tipo;
        const char* disparador;  // dónde falla la aplicación
    };
    // Each trigger aborts the update at a different depth, and the later it fires, the more work
    // has to be undone. RAISE(ABORT) by itself undoes only the statement that failed, so the
    // earlier changes go back only if the whole update runs in one transaction.
    const Caso casos[] = {
        // Después de reemplazar la lista, al registrar el primer no esencial.
        {"AdmActMed",
         "CREATE TRIGGER Falla BEFORE INSERT ON TblMedicamentosNoe BEGIN SELECT RAISE(ABORT, 'falla'); END"},
        // Al registrar la etapa 1, lo último antes del sello de uso.
        {"AdmActPar", "CREATE TRIGGER Falla BEFORE INSERT ON TblRestriccion BEGIN SELECT RAISE(ABORT, 'falla'); END"},
        // En el sello de último uso, después de todo lo demás.
        {"AdmActRed",
         "CREATE TRIGGER Falla BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'falla'); END"},
    };
    EsperarLista(1);
    EsperarLista(7);
    Ejecutar(
        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon, MedCos, NivCod) VALUES ('A1', 'Uno', 'f', "
        "'c', '1', 1)");
    Ejecutar("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'La Paz', 'LPZ')");
    // The file for medicines holds only Z9, so this selection leaves the list. Without it nothing
    // would be inserted into TblMedicamentosNoe and the first trigger would never fire.
    Seleccionar(5, 1, "A1", "Uno");
    ContenidoActualizacion redes{"AdmActRed", -1, "Redes", kFechaLista, false, {}};
    redes.tablas.emplace("TblEstablecimientos",
                         Tabla({"EstCod", "MunCod", "RedCod", "EstNom", "EstAre", "EstNiv", "EstTip"},
                               {{"1", "2", "3", "Centro", "Urbano", 1, "CS"}}));
    redes.tablas.emplace("TblDepartamentos", Tabla({"DepCod", "DepNom", "DepSgs"}, {{"3", "Cochabamba", "CBB"}}));
    const std::map<QString, QString> archivos = {
        {"AdmActMed", Escribir("med.act", ArchivoMedicamentos({{"Z9", "Otro", "f", "c", "1", 1}}))},
        {"AdmActPar", Escribir("par.act", ArchivoParametros({{6, "Parámetros", kFechaLista}}))},
        {"AdmActRed", Escribir("red.act", redes)},
    };
    // Sólo la lista de parámetros queda pendiente: con ella llegaría la etapa 1.
    Ejecutar("UPDATE TblActualizaciones SET ActFch = ActAct");

    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        // The file is examined before the trigger exists, so the failure can come only from
        // applying it.
        ASSERT_EQ(Examinar(caso.tipo, archivos.at(caso.tipo)), ResultadoExamen::Aceptado);
        Ejecutar(caso.disparador);
        // Taken after the examination and just before applying, so the comparison covers the
        // effects of the application alone.
        const QString antes = Instantanea();
        EXPECT_THROW(AplicarActualizacion(*BuscarTipoActualizacion(caso.tipo), examen, 0), ErrorBaseDatos);
        // Must go before the next case: the following trigger has the same name and could not be
        // created, and this one could stop an update it was not meant for.
        Ejecutar("DROP TRIGGER Falla");
        EXPECT_EQ(Instantanea(), antes);
        // The stage lives in memory, where a database rollback does not reach, so it is checked
        // apart from the snapshot.
        EXPECT_EQ(EtapaActual, 0);
        // The progress display must be closed on the way out through the exception as well.
        EXPECT_FALSE(servicios.ProgresoAbierto());
    }
}

TEST_F(AplicarPrueba, LasPrestacionesQuitanSoloLasDeSuFuenteYPrograma)
{
    // Three rows in three scopes: source 1 with programme 0, and source 2 with programmes 105 and
    // 107. Each gets a relation to a medicine in the same scope, so it can be seen which relations
    // leave with their service.
    const char* agregar = "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES (?, ?, ?, ?, '1')";
    for (const QVariantList& fila : {QVariantList{"S1", 1, 0, "fuente 1"}, QVariantList{"P5", 2, 105, "programa 105"},
                                     QVariantList{"P7", 2, 107, "programa 107"}}) {
        Ejecutar(agregar, fila);
        Ejecutar("INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES (?, 'M', ?, ?)",
                 {fila[0], fila[1], fila[2]});
    }
    Ejecutar("INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'Grupo viejo', 'GV')");
    const QStringList campos{"PreCod", "PreTip", "FinId",  "PrgId",  "PreNom", "PreCos",
                             "PreSts", "PreSbs", "GruCod", "TipCod", "NivCod"};

    ContenidoActualizacion programa{"AdmActPrp", 105, "PNCT 2025", kFechaLista, false, {}};
    programa.tablas.emplace("TblPrestaciones", Tabla(campos, {{" P5b ", 1, 2, 105, " Nueva ", " 2 ", 1, 0, 0, 0, 1}}));
    // The last argument names the programme whose services are replaced. P5 goes, P5b enters
    // trimmed at the end, and S1 and P7 keep their places because their scopes differ. List 105
    // had no entry in the register, so this update also creates it.
    Actualizar("AdmActPrp", Escribir("prp.act", programa), 105);
    EXPECT_EQ(Filas("SELECT PreCod, FinId, PrgId, PreNom, PreCos FROM TblPrestaciones ORDER BY rowid"),
              QStringList({"S1|1|0|fuente 1|1", "P7|2|107|programa 107|1", "P5b|2|105|Nueva|2"}));
    // The relation of P5 leaves with it. The file carries no relations, so none takes its place.
    EXPECT_EQ(Filas("SELECT PreCod FROM TblRelPreMed ORDER BY rowid"), QStringList({"S1", "P7"}));
    // A programme's list leaves the groups alone, whereas the general list applied below replaces
    // them.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblGrupos").toInt(), 1);
    // La lista de un programa (desde 101) toma también la fecha que se necesita.
    EXPECT_EQ(Filas("SELECT ActId, ActNom, ActFch, ActAct FROM TblActualizaciones"),
              QStringList{"105|Actualización de PNCT 2025|2025-01-15|2025-01-15"});

    EsperarLista(4);
    ContenidoActualizacion servicios1{"AdmActPre", -1, "Prestaciones 2025", kFechaLista, false, {}};
    servicios1.tablas.emplace("TblPrestaciones", Tabla(campos, {{"S2", 1, 1, 0, "Nueva S", "3", 1, 0, 2, 0, 1}}));
    servicios1.tablas.emplace("TblGrupos", Tabla({"GruCod", "GruNom", "GruSgs"}, {{2, "Grupo nuevo", "GN"}}));
    Actualizar("AdmActPre", Escribir("pre.act", servicios1));
    // Now S1 is the one removed, being of source 1 with programme 0; the services of both
    // programmes stay, and so does the relation of P7.
    EXPECT_EQ(Filas("SELECT PreCod FROM TblPrestaciones ORDER BY rowid"), QStringList({"P7", "P5b", "S2"}));
    EXPECT_EQ(Filas("SELECT PreCod FROM TblRelPreMed ORDER BY rowid"), QStringList({"P7"}));
    EXPECT_EQ(Filas("SELECT GruCod, GruNom FROM TblGrupos"), QStringList({"2|Grupo nuevo"}));
}

TEST_F(AplicarPrueba, LasRedesYLaSupervisionEmpiezanSinMarcaDeClasificacion)
{
    EsperarLista(7);
    EsperarLista(10);
    ContenidoActualizacion redes{"AdmActRed", -1, "Redes", kFechaLista, false, {}};
    // The file has no EstCla column, so the 0 expected below is supplied by the update. The quotes
    // in the name must reach the table intact.
    redes.tablas.emplace("TblEstablecimientos",
                         Tabla({"EstCod", "MunCod", "RedCod", "EstNom", "EstAre", "EstNiv", "EstTip"},
                               {{" 200101 ", "020101", "201", "Centro 'Uno'", "Urbano", 1, "CS"}}));
    redes.tablas.emplace("TblRedes", Tabla({"RedCod", "DepCod", "RedNom"}, {{"201", "2", "Red Norte"}}));
    Actualizar("AdmActRed", Escribir("red.act", redes));
    EXPECT_EQ(Filas("SELECT EstCod, EstNom, EstCla FROM TblEstablecimientos"), QStringList{"200101|Centro 'Uno'|0"});
    EXPECT_EQ(Filas("SELECT RedCod, RedNom FROM TblRedes"), QStringList{"201|Red Norte"});

    ContenidoActualizacion supervision{"AdmActSup", -1, "Supervisión", kFechaLista, false, {}};
    supervision.tablas.emplace("TblPreguntas",
                               Tabla({"PtaId", "PtaCod", "PtaTip", "PtaOrd", "PtaNom", "InsId", "RtaTip"},
                                     {{1, "P01", 1, 1, "¿Tiene kárdex?", 1, 1}}));
    Actualizar("AdmActSup", Escribir("sup.act", supervision));
    // PtaCla is likewise absent from the file and must start at 0.
    EXPECT_EQ(Filas("SELECT PtaId, PtaCod, PtaTip, PtaOrd, PtaNom, PtaCla FROM TblPreguntas"),
              QStringList{"1|P01|1|1|¿Tiene kárdex?|0"});
}

TEST_F(AplicarPrueba, UnosParametrosSinListasOUnArchivoSinFilasNoSePuedenAplicar)
{
    const TipoActualizacion& parametros = *BuscarTipoActualizacion("AdmActPar");
    // The examination accepts a file whose list table is empty; the lack is found afterwards by
    // TablaRetenidaVacia, which reads examen and names the empty table.
    ASSERT_EQ(Examinar("AdmActPar", Escribir("par.act", ArchivoParametros({}))), ResultadoExamen::Aceptado);
    // Compares the characters; EXPECT_EQ on C strings would compare the pointers.
    EXPECT_STREQ(TablaRetenidaVacia(parametros, examen), "TblActualizaciones");
    ContenidoActualizacion sinMovimientos = ArchivoParametros({{6, "Parámetros", kFechaLista}});
    // Here the table is removed from the file altogether, and the result is the same kind of
    // answer as for a table without rows.
    sinMovimientos.tablas.erase("TblMovimientos");
    ASSERT_EQ(Examinar("AdmActPar", Escribir("par2.act", sinMovimientos)), ResultadoExamen::Aceptado);
    EXPECT_STREQ(TablaRetenidaVacia(parametros, examen), "TblMovimientos");
}
