/*
 * Gives tests short ways to build update files, write them to disk, examine and apply them, and
 * look at the resulting database. The builders return contents in memory, Escribir turns them into
 * a file, and Actualizar examines that file and applies it. Examinar leaves its findings in the
 * shared member examen, which Actualizar then hands to the apply step, so the two must run in that
 * order. The query helpers open the database themselves, so a test can call them at any point.
 */
#include "ApoyoReferencia.h"

#include "reference/AplicarActualizacion.h"
#include "reference/TiposActualizacion.h"
#include "shared/Etapas.h"
#include "shared/ValoresIngreso.h"

#include <QDir>

// Each row has to list its values in the order of campos, since nothing here pairs a value with
// its field.
TablaArchivo Tabla(const QStringList& campos, std::initializer_list<QVariantList> filas)
{
    return TablaArchivo{campos, std::vector<QVariantList>(filas)};
}

ContenidoActualizacion ArchivoMedicamentos(std::initializer_list<QVariantList> filas, const QDate& fecha)
{
    ContenidoActualizacion contenido{"AdmActMed", -1, "Medicamentos de prueba", fecha, false, {}};
    contenido.tablas.emplace("TblMedicamentos",
                             Tabla({"MedCod", "MedNom", "MedFof", "MedCon", "MedCos", "NivCod"}, filas));
    return contenido;
}

ContenidoActualizacion ArchivoMedicamentosNumerados(int n, const QDate& fecha)
{
    // Starting from an empty list still creates the TblMedicamentos entry, which at() below needs
    // because it throws on a missing key.
    ContenidoActualizacion contenido = ArchivoMedicamentos({}, fecha);
    TablaArchivo& tabla = contenido.tablas.at("TblMedicamentos");
    // Codes and names stay distinct, but the other values repeat: i = 1 and i = 1001 both give "2
    // mg", and i = 100 gives the cost "0.0". The code is padded to five digits, so i = 42 becomes
    // "M00042".
    for (int i = 1; i <= n; ++i)
        tabla.filas.push_back({QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')),
                               QStringLiteral("Medicamento %1").arg(i), QStringLiteral("Comprimido"),
                               QStringLiteral("%1 mg").arg(i % 1000 + 1), QStringLiteral("0.%1").arg(i % 100),
                               i % 3 + 1});
    return contenido;
}

// Only the rows of TblActualizaciones vary between calls; an empty listas leaves that table
// present with its fields and no rows.
ContenidoActualizacion ArchivoParametros(std::initializer_list<QVariantList> listas)
{
    ContenidoActualizacion contenido{"AdmActPar", -1, "Parámetros de prueba", kFechaLista, false, {}};
    contenido.tablas.emplace("TblMovimientos",
                             Tabla({"MvsId", "MvsTip", "MvsSgs", "ClaNro", "MvsCla", "NomNro", "MvsNom"},
                                   {{10, "Entrada", "ENT", 1, "Entrada", 1, "Entradas"},
                                    {40, "Vencimiento", "VEN", 4, "Ajuste Negativo", 2, "Salidas"}}));
    contenido.tablas.emplace("TblFinanciamiento",
                             Tabla({"FinId", "FinNom", "FinSgs"}, {{1, "SUS", "SUS"}, {2, "Programas", "PRG"}}));
    contenido.tablas.emplace("TblProgramas", Tabla({"PrgId", "PrgNom", "PrgSgs", "PrgTip"},
                                                   {{101, "Programa de Tuberculosis", "PNCT", 3}}));
    contenido.tablas.emplace("TblActualizaciones", Tabla({"ActId", "ActNom", "ActAct"}, listas));
    contenido.tablas.emplace("TblCargos", Tabla({"CarId", "CarNom"}, {{1, "Responsable de Farmacia"}}));
    contenido.tablas.emplace("TblProfesiones", Tabla({"ProId", "ProNom"}, {{1, "Médico(a)"}}));
    contenido.tablas.emplace("TblNiveles", Tabla({"NivCod", "NivNom", "NivSgs"}, {{1, "Primer Nivel", "I"}}));
    contenido.tablas.emplace("TblProveedores",
                             Tabla({"ProId", "ProNom", "ProDir", "ProTel", "ProFax", "ProCor", "DepCod"},
                                   {{1, "Droguería Uno", "Calle 1", "111", "0", "uno@correo.example", "2"}}));
    return contenido;
}

ReferenciaPrueba::ReferenciaPrueba()
{
    CodigoInstitucion = QStringLiteral("200101");
    CrearBasePrincipal();
    AbrirBaseDatos();
    CargarEtapa();
}

QString ReferenciaPrueba::Escribir(const QString& nombre, const ContenidoActualizacion& contenido)
{
    const QString ruta = Ruta(nombre);
    EscribirArchivoActualizacion(ruta, contenido);
    return ruta;
}

ResultadoExamen ReferenciaPrueba::Examinar(const QString& tipo, const QString& ruta, int programa)
{
    // tipo must be one that BuscarTipoActualizacion finds, because the result is dereferenced
    // directly.
    const TipoActualizacion& clase = *BuscarTipoActualizacion(tipo);
    AbrirBaseDatos();
    // A type with programa set does not look up a list date; it passes a null QDate instead.
    const QDate requerida = clase.programa ? QDate() : ConsultarFechaRequerida(clase.idLista);
    return ExaminarArchivoActualizacion(clase, ruta, programa, requerida, examen);
}

void ReferenciaPrueba::Actualizar(const QString& tipo, const QString& ruta, int programa)
{
    // A failed ASSERT returns from this method only, so nothing is applied, but the calling test
    // goes on unless it wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(Examinar(tipo, ruta, programa), ResultadoExamen::Aceptado);
    AplicarActualizacion(*BuscarTipoActualizacion(tipo), examen, programa);
}

void ReferenciaPrueba::EsperarLista(int idLista, const QDate& fecha, const QDate& cargada)
{
    AbrirBaseDatos();
    // Deleting first lets a test call this again for the same list and replace its row instead of
    // adding a second one.
    Ejecutar("DELETE FROM TblActualizaciones WHERE ActId = ?", {idLista});
    // The values follow the columns, not the parameters: cargada goes to ActFch and fecha to
    // ActAct.
    Ejecutar("INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (?, 'Lista', ?, ?)",
             {idLista, cargada, fecha});
}

int ReferenciaPrueba::Ejecutar(std::string_view sql, const QVariantList& valores)
{
    AbrirBaseDatos();
    return EscribirBase(ConexionActual(), sql, valores);
}

QVariant ReferenciaPrueba::Valor(std::string_view sql, const QVariantList& valores)
{
    AbrirBaseDatos();
    return ConexionActual().Valor(sql, valores);
}

// A query without results gives an empty list. The column order of the SELECT decides the text, so
// a row with 1 and SUS reads "1|SUS".
QStringList ReferenciaPrueba::Filas(std::string_view sql)
{
    AbrirBaseDatos();
    QStringList filas;
    Consulta consulta(ConexionActual(), sql);
    while (consulta.Siguiente()) {
        QStringList columnas;
        for (int i = 0; i < consulta.Columnas(); ++i) columnas << consulta.Texto(i);
        filas << columnas.join('|');
    }
    return filas;
}

QString ReferenciaPrueba::Instantanea()
{
    QStringList todo;
    // Sorting tables by name and rows by rowid makes the text repeatable, so two snapshots can be
    // compared as plain strings. The rowid order requires tables that have one.
    for (const QString& tabla : Filas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        todo << tabla;
        // The table name is joined into the SQL because SQLite cannot bind an identifier as a
        // parameter.
        todo << Filas("SELECT * FROM " + tabla.toStdString() + " ORDER BY rowid");
    }
    return todo.join('\n');
}
