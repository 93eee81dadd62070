/*
 * Examines update files before anything is applied: a test writes a .act file into the test
 * folder, passes it to Examinar and checks the returned ResultadoExamen, the messages recorded by
 * servicios and what examen holds afterwards. Files come from a ContenidoActualizacion handed to
 * Escribir, or from SQL run through ArchivoManual when the tables or the key must differ. The
 * needed list date has to be registered with EsperarLista before the examination, because
 * medicines files are compared with it. Refused or accepted, an examination must leave the shared
 * connection on the institution's database.
 */
#include "ApoyoReferencia.h"

#include "database/ArchivosBaseDatos.h"
#include "shared/Configuracion.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresIngreso.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

class ExamenPrueba : public ReferenciaPrueba {
protected:
    // Registers list 1 so that the needed date for medicines is kFechaLista. Without that row the
    // needed date would be 2010-01-01, and the numbered medicines files, which carry kFechaLista,
    // would be refused for their date.
    ExamenPrueba() { EsperarLista(1); }

    // Un archivo de medicamentos correcto, para dañarlo después.
    QString Medicamentos(const QString& nombre, int filas = 3)
    {
        return Escribir(nombre, ArchivoMedicamentosNumerados(filas));
    }

    // Un archivo cifrado con la clave dada y las tablas escritas a mano.
    QString ArchivoManual(const QString& nombre, const QString& clave, std::string_view guion)
    {
        const QString ruta = Ruta(nombre);
        // The script is run on a newly created database, so the file holds just the tables written
        // in guion. That lets a case leave out a column or use a key of its own.
        auto bd = BaseDatos::Crear(ruta, clave);
        bd->EjecutarGuion(guion);
        return ruta;
    }
};

// One refusal and what it must leave behind. The message is a pattern, and the test puts the file
// name into it before comparing.
struct CasoRechazo {
    const char* caso;
    // A function and not a ready path, so each file is built inside the loop, under the
    // SCOPED_TRACE of its own case.
    std::function<QString()> archivo;
    IconoMensaje icono;
    const char* mensaje;  // %1: el nombre del archivo
    // Tells how far the examination got. False means the file was refused before its header was
    // taken; true means the header was read, so examen.nombre stays filled although the file is
    // refused later.
    bool encabezadoVisible;
};

}  // namespace

// Cada archivo malo tiene su mensaje, no deja nada retenido y no toca la base.
TEST_F(ExamenPrueba, LosArchivosMalosSeRechazanConSuMensajeSinTocarLaBase)
{
    const CasoRechazo casos[] = {
        {.caso = "no es una base de datos",
         .archivo =
             [this] {
                 // Plain text fails at the very first step. It shares its message with the wrong
                 // key and the wrong type: in all three the file does not show itself to be a
                 // medicines file.
                 EscribirArchivo("texto.act", "Esto no es un archivo de actualización.\n");
                 return Ruta("texto.act");
             },
         .icono = IconoMensaje::Critico,
         .mensaje = "El archivo seleccionado no contiene información de Medicamentos Esenciales.\n(%1).",
         .encabezadoVisible = false},
        {.caso = "otra clave",
         .archivo =
             [this] {
                 // The tables carry the names a medicines file uses, so it is the key that sets
                 // this file apart and not a missing table.
                 return ArchivoManual("clave.act", "otraclave",
                                      "CREATE TABLE TblActualizacion (ActCod INTEGER, ActNom TEXT, ActFch TEXT);"
                                      "CREATE TABLE TblMedicamentos (MedCod TEXT);");
             },
         .icono = IconoMensaje::Critico,
         .mensaje = "El archivo seleccionado no contiene información de Medicamentos Esenciales.\n(%1).",
         .encabezadoVisible = false},
        {.caso = "de otra clase",
         .archivo =
             [this] {
                 // A supplies file examined as AdmActMed. It is refused before the header is
                 // taken, unlike the medicines file with a foreign code further down, whose header
                 // does stay visible.
                 ContenidoActualizacion insumos{"AdmActIns", -1, "Insumos", kFechaLista, false, {}};
                 return Escribir("insumos.act", insumos);
             },
         .icono = IconoMensaje::Critico,
         .mensaje = "El archivo seleccionado no contiene información de Medicamentos Esenciales.\n(%1).",
         .encabezadoVisible = false},
        {.caso = "dañado",
         .archivo =
             [this] {
                 // With 400 rows the file is large enough for its middle to lie far from the
                 // start, so the damage falls well inside the database.
                 const QString ruta = Medicamentos("danado.act", 400);
                 QFile archivo(ruta);
                 // ReadWrite keeps the content already there; QFile opened with WriteOnly alone
                 // would truncate the file, and the case would then test an almost empty file
                 // instead of a damaged one.
                 archivo.open(QIODevice::ReadWrite);
                 archivo.seek(archivo.size() / 2);
                 archivo.write(QByteArray(64, '\x5a'));
                 return ruta;
             },
         .icono = IconoMensaje::Critico,
         .mensaje = "El archivo seleccionado esta dañado.\n(%1).",
         .encabezadoVisible = false},
        {.caso = "con un disparador",
         .archivo =
             [this] {
                 const QString ruta = Medicamentos("disparador.act");
                 auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
                 // The trigger's body changes nothing and the rows are intact, so its mere
                 // presence has to be enough for the refusal.
                 bd->EjecutarGuion("CREATE TRIGGER Tr AFTER INSERT ON TblMedicamentos BEGIN SELECT 1; END;");
                 return ruta;
             },
         .icono = IconoMensaje::Critico,
         .mensaje = "El archivo seleccionado esta dañado.\n(%1).",
         .encabezadoVisible = false},
        {.caso = "encabezado sin filas",
         .archivo =
             [this] {
                 ContenidoActualizacion contenido = ArchivoMedicamentosNumerados(2);
                 // The table of medicines is still complete here; the missing header data alone
                 // makes the file count as damaged, with no name to show.
                 contenido.sinEncabezado = true;
                 return Escribir("vacio.act", contenido);
             },
         .icono = IconoMensaje::Critico,
         .mensaje = "El archivo seleccionado esta dañado.\n(%1).",
         .encabezadoVisible = false},
        {.caso = "código de otra clase",
         .archivo =
             [this] {
                 ContenidoActualizacion contenido = ArchivoMedicamentosNumerados(2);
                 // AdmActMed expects code 1, as the accepted file below shows. The tables fit, so
                 // the header is read and shown, and the icon is an exclamation instead of a
                 // critical one.
                 contenido.codigo = 2;
                 return Escribir("codigo.act", contenido);
             },
         .icono = IconoMensaje::Exclamacion,
         .mensaje = "El archivo seleccionado es incorrecto.\n(%1).",
         .encabezadoVisible = true},
        {.caso = "anterior a la lista que se necesita",
         .archivo =
             [this] { return Escribir("anterior.act", ArchivoMedicamentosNumerados(2, kFechaLista.addYears(-1))); },
         .icono = IconoMensaje::Exclamacion,
         .mensaje = "El archivo de actualizacion no tiene la fecha que necesita el Sistema QUMA.",
         .encabezadoVisible = true},
        {.caso = "un valor nulo",
         .archivo =
             [this] {
                 // The null name sits in the second row on purpose. The first row is correct and
                 // may already have been read, yet the check after the examination requires that
                 // no row at all stays held.
                 return Escribir("nulo.act", ArchivoMedicamentos({{"A1", "Uno", "Comprimido", "1 mg", "0.1", 1},
                                                                  {"A2", QVariant(), "Comprimido", "2 mg", "0.2", 1}}));
             },
         .icono = IconoMensaje::Critico,
         .mensaje = "El archivo seleccionado esta dañado.\n(%1).",
         .encabezadoVisible = true},
        {.caso = "un nivel que no es número",
         .archivo =
             [this] {
                 return Escribir("nivel.act",
                                 ArchivoMedicamentos({{"A1", "Uno", "Comprimido", "1 mg", "0.1", "alto"}}));
             },
         .icono = IconoMensaje::Critico,
         .mensaje = "El archivo seleccionado esta dañado.\n(%1).",
         .encabezadoVisible = true},
        {.caso = "sin el campo del nivel",
         .archivo =
             [this] {
                 // The header has code 1 and the date 2025-01-15, the one list 1 needs, so it
                 // passes those checks. The refusal comes from the missing NivCod, which a file of
                 // that date must have.
                 return ArchivoManual("sinnivel.act", Configuracion::ClaveBaseDatos(),
                                      "CREATE TABLE TblActualizacion (ActCod INTEGER, ActNom TEXT, ActFch TEXT);"
                                      "INSERT INTO TblActualizacion VALUES (1, 'Medicamentos', '2025-01-15');"
                                      "CREATE TABLE TblMedicamentos (MedCod TEXT, MedNom TEXT, MedFof TEXT, MedCon "
                                      "TEXT, "
                                      "MedCos TEXT);"
                                      "INSERT INTO TblMedicamentos VALUES ('A1', 'Uno', 'Comprimido', '1 mg', '0.1');");
             },
         .icono = IconoMensaje::Critico,
         .mensaje = "El archivo seleccionado esta dañado.\n(%1).",
         .encabezadoVisible = true},
    };
    // Taken once, before the first case, so each later comparison also catches a change left
    // behind by an earlier file.
    const QString antes = Instantanea();
    for (const CasoRechazo& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Messages pile up in servicios. Without this the check for exactly one message would fail
        // from the second case on.
        servicios.Limpiar();
        const QString ruta = caso.archivo();
        EXPECT_NE(Examinar("AdmActMed", ruta), ResultadoExamen::Aceptado);
        ASSERT_EQ(servicios.Mensajes().size(), 1u);
        EXPECT_EQ(servicios.Mensajes()[0].icono, caso.icono);
        // The message shows the bare file name and not the whole path: "%1" becomes "texto.act" in
        // the first case. The date message has no "%1", so the replacement leaves it as it is.
        EXPECT_EQ(servicios.UltimoTexto(), QString::fromUtf8(caso.mensaje).replace("%1", QFileInfo(ruta).fileName()));
        EXPECT_TRUE(examen.Tabla("TblMedicamentos").filas.empty());
        // A refused file still leaves the table present with its six columns, so callers can ask
        // for it and find it empty instead of getting an exception.
        EXPECT_EQ(examen.Tabla("TblMedicamentos").columnas, 6);
        EXPECT_EQ(examen.archivo, ruta);
        EXPECT_EQ(!examen.nombre.isEmpty(), caso.encabezadoVisible);
        // La conexión vuelve a la base de la institución.
        EXPECT_EQ(ConexionActual().Ruta(), RutaBaseDatos());
        EXPECT_EQ(Instantanea(), antes);
    }
}

TEST_F(ExamenPrueba, UnArchivoAceptadoQuedaRetenidoEnSuOrdenComoTexto)
{
    // B2 comes before A1, the names contain both kinds of quotes and the costs end in zero. The
    // rows must come back in this order and unaltered: "1.50" must not turn into "1.5", and the
    // level 2 becomes the text "2".
    const QString ruta =
        Escribir("med.act", ArchivoMedicamentos({{"B2", "Dos 'dos'", "Jarabe", "5 mg/5 mL", "1.50", 2},
                                                 {"A1", "Uno \"uno\"", "Comprimido", "1 mg", "0.10", 3}}));
    ASSERT_EQ(Examinar("AdmActMed", ruta), ResultadoExamen::Aceptado);
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(examen.codigo, 1);
    EXPECT_EQ(examen.nombre, "Medicamentos de prueba");
    EXPECT_EQ(examen.fecha, "15/01/2025");
    EXPECT_EQ(examen.Registros(*BuscarTipoActualizacion("AdmActMed")), 2);
    ASSERT_EQ(examen.Tabla("TblMedicamentos").filas.size(), 2u);
    EXPECT_EQ(examen.Tabla("TblMedicamentos").filas[0],
              QStringList({"B2", "Dos 'dos'", "Jarabe", "5 mg/5 mL", "1.50", "2"}));
    EXPECT_EQ(examen.Tabla("TblMedicamentos").filas[1],
              QStringList({"A1", "Uno \"uno\"", "Comprimido", "1 mg", "0.10", "3"}));
    EXPECT_EQ(TotalRegistros, 2);
    ASSERT_EQ(servicios.Progresos().size(), 1u);
    EXPECT_EQ(servicios.Progresos()[0].first, "Cargando...");
    EXPECT_FALSE(servicios.ProgresoAbierto());
    // La copia privada ya no existe y la conexión está en la base de la institución.
    EXPECT_EQ(ConexionActual().Ruta(), RutaBaseDatos());
}

// Hasta el 01/01/2012 (el 01/09/2012 para los insumos) los archivos no traían el nivel.
TEST_F(ExamenPrueba, ElNivelDeLosArchivosAntiguosEsCero)
{
    struct Caso {
        const char* tipo;
        const char* tabla;
        QDate fecha;
        const char* nivel;
    };
    // The limit day itself still counts as old: for medicines 2012-01-01 gives "0" and the next
    // day gives "3". The date 2012-01-02 appears for two types, with "3" for medicines and "0" for
    // supplies, which shows that the limit depends on the type.
    const Caso casos[] = {
        {.tipo = "AdmActMed", .tabla = "TblMedicamentos", .fecha = QDate(2012, 1, 1), .nivel = "0"},
        {.tipo = "AdmActMed", .tabla = "TblMedicamentos", .fecha = QDate(2012, 1, 2), .nivel = "3"},
        {.tipo = "AdmActIns", .tabla = "TblInsumos", .fecha = QDate(2012, 1, 2), .nivel = "0"},
        {.tipo = "AdmActIns", .tabla = "TblInsumos", .fecha = QDate(2012, 9, 1), .nivel = "0"},
        {.tipo = "AdmActIns", .tabla = "TblInsumos", .fecha = QDate(2012, 9, 2), .nivel = "3"},
        {.tipo = "AdmActRea", .tabla = "TblReactivos", .fecha = QDate(2011, 6, 1), .nivel = "0"},
        {.tipo = "AdmActRea", .tabla = "TblReactivos", .fecha = QDate(2013, 6, 1), .nivel = "3"},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " " + caso.fecha.toString().toStdString());
        const TipoActualizacion& tipo = *BuscarTipoActualizacion(caso.tipo);
        // Makes the needed date equal to the file's own date. Otherwise the file would be refused
        // for its date and the level would not get tested.
        EsperarLista(tipo.idLista, caso.fecha);
        // Takes three letters after "Tbl", so "TblInsumos" gives "Ins" and the columns InsCod,
        // InsNom and so on. The level column is NivCod in all three tables and takes no prefix.
        const QString prefijo = QString::fromLatin1(caso.tabla).mid(3, 3);
        ContenidoActualizacion contenido{caso.tipo, -1, "Lista", caso.fecha, false, {}};
        // The file stores level 3 in each case, even for the old dates, so a "0" in the result
        // comes from the date rule and not from the data.
        contenido.tablas.emplace(caso.tabla, Tabla({prefijo + "Cod", prefijo + "Nom", prefijo + "Fof", prefijo + "Con",
                                                    prefijo + "Cos", "NivCod"},
                                                   {{"X1", "Uno", "Unidad", "1", "0.5", 3}}));
        ASSERT_EQ(Examinar(caso.tipo, Escribir(QStringLiteral("nivel%1.act").arg(++n), contenido)),
                  ResultadoExamen::Aceptado);
        EXPECT_EQ(examen.Tabla(caso.tabla).filas.at(0).last(), caso.nivel);
    }
}

TEST_F(ExamenPrueba, LaFechaQueSeNecesitaSaleDeLaListaOEs2010SinElla)
{
    AbrirBaseDatos();
    EXPECT_EQ(ConsultarFechaRequerida(1), kFechaLista);
    EXPECT_EQ(ConsultarFechaRequerida(9), QDate(2010, 1, 1));

    ContenidoActualizacion diagnosticos{"AdmActDia", -1, "Diagnósticos", QDate(2010, 1, 1), false, {}};
    // No list was registered for diagnoses, so 2010-01-01 is the needed date. That day is accepted
    // and the day after is refused, so a newer file does not pass either.
    diagnosticos.tablas.emplace("TblDiagnosticos", Tabla({"DiaCod", "DiaNom"}, {{"A00", "Cólera"}}));
    EXPECT_EQ(Examinar("AdmActDia", Escribir("dia2010.act", diagnosticos)), ResultadoExamen::Aceptado);
    diagnosticos.fecha = QDate(2010, 1, 2);
    EXPECT_EQ(Examinar("AdmActDia", Escribir("dia2010b.act", diagnosticos)), ResultadoExamen::FechaDistinta);
}

TEST_F(ExamenPrueba, LosParametrosSeLeenDeCualquierFechaConLosProveedoresDelDepartamento)
{
    ContenidoActualizacion parametros = ArchivoParametros({{1, "Medicamentos Esenciales", kFechaLista}});
    parametros.fecha = QDate(2001, 5, 5);
    parametros.tablas["TblProveedores"] = Tabla({"ProId", "ProNom", "ProDir", "ProTel", "ProFax", "ProCor", "DepCod"},
                                                {{1, "Uno", "D1", "T1", "F1", "c1", "2"},
                                                 {2, "Dos", "D2", "T2", "F2", "c2", "3"},
                                                 {3, "Tres", "D3", "T3", "F3", "c3", "2"}});
    const QString ruta = Escribir("par.act", parametros);

    // The first digit of the institution's code is its department. With "2" the suppliers whose
    // DepCod is 2 stay, Uno and Tres, and Dos, of department 3, is left out.
    CodigoInstitucion = "200101";
    ASSERT_EQ(Examinar("AdmActPar", ruta), ResultadoExamen::Aceptado);
    QStringList proveedores;
    for (const QStringList& fila : examen.Tabla("TblProveedores").filas) proveedores << fila.at(1);
    EXPECT_EQ(proveedores, QStringList({"Uno", "Tres"}));
    // La tercera columna de las listas espera la fecha local, que pone la aplicación.
    EXPECT_EQ(examen.Tabla("TblActualizaciones").filas.at(0),
              QStringList({"1", "Medicamentos Esenciales", "", "15/01/2025"}));

    // With no code there is no department to match. The file is still accepted, but it brings no
    // suppliers.
    CodigoInstitucion.clear();
    ASSERT_EQ(Examinar("AdmActPar", ruta), ResultadoExamen::Aceptado);
    EXPECT_TRUE(examen.Tabla("TblProveedores").filas.empty());
}

TEST_F(ExamenPrueba, LasPrestacionesDeUnProgramaPidenSuCodigo)
{
    ContenidoActualizacion contenido{"AdmActPrp", 105, "Prestaciones PNCT", QDate(2003, 3, 3), false, {}};
    contenido.tablas.emplace("TblPrestaciones", Tabla({"PreCod", "PreTip", "FinId", "PrgId", "PreNom", "PreCos",
                                                       "PreSts", "PreSbs", "GruCod", "TipCod", "NivCod"},
                                                      {{"P1", 1, 2, 105, "Consulta", "10", 1, 0, 0, 0, 1}}));
    const QString ruta = Escribir("prp.act", contenido);
    // The third argument is the program the user chose. The file carries 105, so asking for 107
    // refuses it, although its header is still read and its name shown.
    EXPECT_EQ(Examinar("AdmActPrp", ruta, 107), ResultadoExamen::Incorrecto);
    EXPECT_EQ(servicios.UltimoTexto(), "El archivo seleccionado es incorrecto.\n(prp.act).");
    EXPECT_EQ(examen.nombre, "Prestaciones PNCT");
    // La fecha no se compara para un programa.
    EXPECT_EQ(Examinar("AdmActPrp", ruta, 105), ResultadoExamen::Aceptado);
    EXPECT_EQ(examen.Tabla("TblPrestaciones").filas.size(), 1u);
    // Un programa no trae grupos ni tipos: sólo sus prestaciones y sus relaciones.
    EXPECT_EQ(examen.tablas.size(), 3u);
    // Asking for a table that is not part of this kind of update throws, which differs from a
    // table that belongs to it and has no rows.
    EXPECT_THROW(examen.Tabla("TblGrupos"), std::out_of_range);
}
