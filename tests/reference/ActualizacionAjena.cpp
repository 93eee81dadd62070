/*
 * Builds two update files in memory, one of medicines and one of parameters, and gives tests a
 * fresh database on which to try such files. A trial runs through Probar: the file is examined
 * against the date the database expects, applied if accepted, and the tables are fingerprinted
 * before the surrounding transaction is rolled back. The constructor prepares the row that carries
 * the expected date. EtapaActual lives outside the database, so it is saved and restored
 * separately.
 */
#include "ActualizacionAjena.h"

#include "reference/AplicarActualizacion.h"
#include "reference/ExamenActualizacion.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/ArchivosHostiles.h"

ContenidoActualizacion MedicamentosAjenos()
{
    ContenidoActualizacion contenido{"AdmActMed", -1, "Medicamentos de prueba", kFechaAjena, false, {}};
    TablaArchivo tabla{{"MedCod", "MedNom", "MedFof", "MedCon", "MedCos", "NivCod"}, {}};
    // Values derive from i: i = 7 gives "M00007", "Medicamento 7", "7 mg" and NivCod 7 % 3 + 1 =
    // 2. The order within a row must match the field names above.
    for (int i = 1; i <= 12; ++i)
        tabla.filas.push_back({QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')),
                               QStringLiteral("Medicamento %1").arg(i), "Comprimido", QStringLiteral("%1 mg").arg(i),
                               "0.5", i % 3 + 1});
    contenido.tablas.emplace("TblMedicamentos", tabla);
    return contenido;
}

ContenidoActualizacion ParametrosAjenos()
{
    ContenidoActualizacion contenido{"AdmActPar", -1, "Parámetros de prueba", kFechaAjena, false, {}};
    contenido.tablas.emplace("TblMovimientos",
                             TablaArchivo{{"MvsId", "MvsTip", "MvsSgs", "ClaNro", "MvsCla", "NomNro", "MvsNom"},
                                          {{10, "Entrada", "ENT", 1, "Entrada", 1, "Entradas"},
                                           {40, "Vencimiento", "VEN", 4, "Ajuste", 2, "Salidas"}}});
    contenido.tablas.emplace("TblFinanciamiento", TablaArchivo{{"FinId", "FinNom", "FinSgs"}, {{1, "SUS", "SUS"}}});
    contenido.tablas.emplace("TblProgramas", TablaArchivo{{"PrgId", "PrgNom", "PrgSgs", "PrgTip"},
                                                          {{101, "Programa de Tuberculosis", "PNCT", 3}}});
    contenido.tablas.emplace("TblActualizaciones",
                             TablaArchivo{{"ActId", "ActNom", "ActAct"}, {{1, "Medicamentos", kFechaAjena}}});
    contenido.tablas.emplace("TblCargos", TablaArchivo{{"CarId", "CarNom"}, {{1, "Responsable de Farmacia"}}});
    contenido.tablas.emplace("TblProfesiones", TablaArchivo{{"ProId", "ProNom"}, {{1, "Médico(a)"}}});
    contenido.tablas.emplace("TblNiveles", TablaArchivo{{"NivCod", "NivNom", "NivSgs"}, {{1, "Primer Nivel", "I"}}});
    contenido.tablas.emplace("TblProveedores",
                             TablaArchivo{{"ProId", "ProNom", "ProDir", "ProTel", "ProFax", "ProCor", "DepCod"},
                                          {{1, "Droguería Uno", "Calle 1", "111", "0", "uno@correo.example", "2"}}});
    return contenido;
}

ActualizacionAjena::ActualizacionAjena()
{
    CodigoInstitucion = QStringLiteral("200101");
    TotalRegistros = 0;
    CrearBasePrincipal();
    AbrirBaseDatos();
    CargarEtapa();
    // List 1 starts with 2000-01-01 in ActFch and kFechaAjena in ActAct, the same date both sample
    // files carry.
    EscribirBase(ConexionActual(),
                 "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (1, 'Lista', "
                 "'2000-01-01', ?)",
                 {kFechaAjena});
}

bool ActualizacionAjena::Examinar(const TipoActualizacion& tipo, const QString& ruta, ExamenActualizacion& examen)
{
    AbrirBaseDatos();
    const QDate requerida = ConsultarFechaRequerida(tipo.idLista);
    return ExaminarArchivoActualizacion(tipo, ruta, 0, requerida, examen) == ResultadoExamen::Aceptado;
}

// Only ErrorBaseDatos turns into false; an exception of another type leaves this method and
// reaches the test.
bool ActualizacionAjena::Aplicar(const TipoActualizacion& tipo, ExamenActualizacion& examen)
{
    try {
        AplicarActualizacion(tipo, examen, 0);
        return true;
    } catch (const ErrorBaseDatos&) {
        return false;  // se deshizo: cuenta como rechazo y la base no debe haber cambiado
    }
}

// Cada archivo se examina y, si se acepta, se aplica dentro de una transacción que luego
// se deshace: la base vuelve a estar como antes del caso siguiente.
QStringList ActualizacionAjena::Probar(const TipoActualizacion& tipo, const QString& ruta, bool& aplicado)
{
    AbrirBaseDatos();
    // Rolling back the transaction does not touch this global, so it is kept here and put back at
    // the end; otherwise one case could pass its stage on to the next.
    const int etapa = EtapaActual;
    ExamenActualizacion examen;
    const bool aceptado = Examinar(tipo, ruta, examen);
    QStringList huella;
    {
        Transaccion transaccion(ConexionActual());  // sin confirmar: se deshace al salir
        // The short circuit keeps Aplicar from running on a rejected file, and aplicado is then
        // false.
        aplicado = aceptado && Aplicar(tipo, examen);
        AbrirBaseDatos();
        // Must be taken inside this block: once transaccion is destroyed, the rows written by the
        // file are gone and the fingerprint would not show them.
        huella = HuellaTablas(ConexionActual());
    }
    EtapaActual = etapa;
    return huella;
}
