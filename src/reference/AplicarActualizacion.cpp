#include "reference/AplicarActualizacion.h"

#include "shared/Servicios.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/Selecciones.h"
#include "shared/ValoresCompartidos.h"

#include <vector>

namespace {

// Cómo pasa el texto de una celda retenida a su campo.
enum class Conversion {
    Texto,      // tal como está
    Recortado,  // sin blancos al principio ni al final
    Entero,
    Fecha,      // "dd/mm/yyyy" a fecha
};
using enum Conversion;

const QDate kListaNuncaCargada(2000, 1, 1);
constexpr int kMovimientoDistribucion = 30;
constexpr int kClaseDistribucion = 3;
constexpr int kPrimeraListaPrograma = 100;  // desde aquí ActAct sigue a cada actualización
constexpr int kLargoNombreLista = 100;

QString RecortarBlancos(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto[inicio] == QLatin1Char(' ')) ++inicio;
    while (fin > inicio && texto[fin - 1] == QLatin1Char(' ')) --fin;
    return texto.mid(inicio, fin - inicio);
}

QVariant Convertir(const QString& celda, Conversion conversion)
{
    switch (conversion) {
    case Texto: return celda;
    case Recortado: return RecortarBlancos(celda);
    case Entero: {
        bool entero = false;
        const qint64 numero = celda.trimmed().toLongLong(&entero);
        return entero ? QVariant(numero) : QVariant(celda);
    }
    case Fecha: {
        const QDate fecha = FechaDeTexto(celda);
        return fecha.isValid() ? QVariant(fecha) : QVariant(celda);
    }
    }
    return celda;
}

int EnteroCelda(const QString& celda) { return celda.trimmed().toInt(); }

// Una tabla retenida que se copia entera en una tabla que se acaba de vaciar.
struct Copia {
    int grilla;
    const char* sql;
    std::vector<Conversion> columnas;
};

// Una tabla de parámetros: cambia por clave la primera fila que la tiene y agrega la
// que falta; nunca borra. "actualizar" recibe las columnas 1 en adelante y la clave;
// "agregar", todas las columnas en orden.
struct PorClave {
    int grilla;
    const char* actualizar;
    const char* agregar;
    std::vector<Conversion> columnas;
};

enum class Filtro { Ninguno, FuenteUnoSinPrograma, FuenteDosPrograma };

struct Remocion {
    const char* sql;
    Filtro filtro = Filtro::Ninguno;
};

// La lista esencial de una clase de suministro y su registro de no esenciales.
struct ListaEsencial {
    int clase;
    const char* sinLista;   // seleccionados de la clase cuyo código ya no está en la lista
    const char* registrar;  // una fila del registro, con los textos enteros
};

const ListaEsencial kListas[] = {
    {1,
     "SELECT a.rowid AS Fila, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con FROM TblSeleccion AS a "
     "WHERE a.SelTip = 1 AND NOT EXISTS (SELECT 1 FROM TblMedicamentos AS b WHERE b.MedCod = a.SelCod) "
     "ORDER BY a.rowid",
     "INSERT INTO TblMedicamentosNoe (MedCod, MedNom, MedFof, MedCon) VALUES (?, ?, ?, ?)"},
    {2,
     "SELECT a.rowid AS Fila, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con FROM TblSeleccion AS a "
     "WHERE a.SelTip = 2 AND NOT EXISTS (SELECT 1 FROM TblInsumos AS b WHERE b.InsCod = a.SelCod) "
     "ORDER BY a.rowid",
     "INSERT INTO TblInsumosNoe (InsCod, InsNom, InsFof, InsCon) VALUES (?, ?, ?, ?)"},
    {3,
     "SELECT a.rowid AS Fila, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con FROM TblSeleccion AS a "
     "WHERE a.SelTip = 3 AND NOT EXISTS (SELECT 1 FROM TblReactivos AS b WHERE b.ReaCod = a.SelCod) "
     "ORDER BY a.rowid",
     "INSERT INTO TblReactivosNoe (ReaCod, ReaNom, ReaFof, ReaCon) VALUES (?, ?, ?, ?)"},
};

// Lo que hace cada clase, en su orden: quitar, escribir, conciliar.
struct Plan {
    std::vector<Remocion> remociones;
    std::vector<Copia> copias;
    int claseSeleccion = 0;  // 1 a 3: concilia los seleccionados de esa clase
};

const Copia kCopiaActualizaciones{
    4, "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (?, ?, ?, ?)",
    {Entero, Texto, Fecha, Fecha}};
const Copia kCopiaPrestaciones{
    1,
    "INSERT INTO TblPrestaciones (PreCod, PreTip, FinId, PrgId, PreNom, PreCos, PreSts, PreSbs, GruCod, TipCod, "
    "NivCod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
    {Recortado, Entero, Entero, Entero, Recortado, Recortado, Entero, Entero, Entero, Entero, Entero}};
const Copia kCopiaRelPreMed{4, "INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES (?, ?, ?, ?)",
                            {Texto, Texto, Entero, Entero}};
const Copia kCopiaRelPreIns{5, "INSERT INTO TblRelPreIns (PreCod, InsCod, FinId, PrgId) VALUES (?, ?, ?, ?)",
                            {Texto, Texto, Entero, Entero}};
const std::vector<Conversion> kColumnasEsenciales{Recortado, Recortado, Recortado, Recortado, Recortado, Entero};

const PorClave kParametros[] = {
    {2,
     "UPDATE TblFinanciamiento SET FinNom = ?, FinSgs = ? WHERE rowid = "
     "(SELECT rowid FROM TblFinanciamiento WHERE FinId = ? ORDER BY rowid LIMIT 1)",
     "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (?, ?, ?)", {Entero, Texto, Texto}},
    // Un programa de la institución (tipo 1) nunca se encuentra: sólo se buscan los de las actualizaciones.
    {3,
     "UPDATE TblProgramas SET PrgNom = ?, PrgSgs = ?, PrgTip = ? WHERE rowid = "
     "(SELECT rowid FROM TblProgramas WHERE PrgId = ? AND PrgTip > 1 ORDER BY rowid LIMIT 1)",
     "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, ?, ?, ?, 0)",
     {Entero, Texto, Texto, Entero}},
    {5,
     "UPDATE TblCargos SET CarNom = ? WHERE rowid = (SELECT rowid FROM TblCargos WHERE CarId = ? ORDER BY rowid "
     "LIMIT 1)",
     "INSERT INTO TblCargos (CarId, CarNom) VALUES (?, ?)", {Entero, Texto}},
    {6,
     "UPDATE TblProfesiones SET PrfNom = ? WHERE rowid = (SELECT rowid FROM TblProfesiones WHERE PrfId = ? ORDER BY "
     "rowid LIMIT 1)",
     "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (?, ?)", {Entero, Texto}},
    {7,
     "UPDATE TblNiveles SET NivNom = ?, NivSgs = ? WHERE rowid = (SELECT rowid FROM TblNiveles WHERE NivCod = ? "
     "ORDER BY rowid LIMIT 1)",
     "INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (?, ?, ?)", {Entero, Texto, Texto}},
    // Un proveedor conocido conserva su estado, su marca de activo y su tipo.
    {8,
     "UPDATE TblProveedores SET ProNom = ?, ProDir = ?, ProTel = ?, ProFax = ?, ProCor = ? WHERE rowid = "
     "(SELECT rowid FROM TblProveedores WHERE ProId = ? ORDER BY rowid LIMIT 1)",
     "INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip) "
     "VALUES (?, ?, ?, ?, ?, ?, 1, 1, 2)",
     {Entero, Texto, Texto, Texto, Texto, Texto}},
};

Plan PlanDe(const QString& codigo)
{
    if (codigo == QLatin1String("AdmActPar"))
        return {{{"DELETE FROM TblActualizaciones WHERE ActId < 99"}}, {kCopiaActualizaciones}};
    if (codigo == QLatin1String("AdmActMed"))
        return {{{"DELETE FROM TblMedicamentos"}},
                {{1,
                  "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon, MedCos, NivCod) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  kColumnasEsenciales}},
                1};
    if (codigo == QLatin1String("AdmActIns"))
        return {{{"DELETE FROM TblInsumos"}},
                {{1,
                  "INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon, InsCos, NivCod) VALUES (?, ?, ?, ?, ?, ?)",
                  kColumnasEsenciales}},
                2};
    if (codigo == QLatin1String("AdmActRea"))
        return {{{"DELETE FROM TblReactivos"}},
                {{1,
                  "INSERT INTO TblReactivos (ReaCod, ReaNom, ReaFof, ReaCon, ReaCos, NivCod) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  kColumnasEsenciales}},
                3};
    if (codigo == QLatin1String("AdmActPre"))
        return {{{"DELETE FROM TblRelPreMed WHERE FinId = ? AND PrgId = ?", Filtro::FuenteUnoSinPrograma},
                 {"DELETE FROM TblRelPreIns WHERE FinId = ? AND PrgId = ?", Filtro::FuenteUnoSinPrograma},
                 {"DELETE FROM TblGrupos"},
                 {"DELETE FROM TblTipos"},
                 {"DELETE FROM TblPrestaciones WHERE FinId = ? AND PrgId = ?", Filtro::FuenteUnoSinPrograma}},
                {kCopiaPrestaciones,
                 {2, "INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (?, ?, ?)", {Entero, Texto, Texto}},
                 {3, "INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (?, ?, ?)", {Entero, Texto, Texto}},
                 kCopiaRelPreMed,
                 kCopiaRelPreIns}};
    if (codigo == QLatin1String("AdmActPrp"))
        return {{{"DELETE FROM TblRelPreMed WHERE FinId = ? AND PrgId = ?", Filtro::FuenteDosPrograma},
                 {"DELETE FROM TblRelPreIns WHERE FinId = ? AND PrgId = ?", Filtro::FuenteDosPrograma},
                 {"DELETE FROM TblPrestaciones WHERE FinId = ? AND PrgId = ?", Filtro::FuenteDosPrograma}},
                {kCopiaPrestaciones, kCopiaRelPreMed, kCopiaRelPreIns}};
    if (codigo == QLatin1String("AdmActDia"))
        return {{{"DELETE FROM TblDiagnostico"}},
                {{1, "INSERT INTO TblDiagnostico (DiaCod, DiaNom) VALUES (?, ?)", {Recortado, Recortado}}}};
    if (codigo == QLatin1String("AdmActRed"))
        return {{{"DELETE FROM TblEstablecimientos"},
                 {"DELETE FROM TblMunicipios"},
                 {"DELETE FROM TblProvincias"},
                 {"DELETE FROM TblRedes"},
                 {"DELETE FROM TblDepartamentos"}},
                {{1,
                  "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstNiv, EstTip, EstCla) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                  {Recortado, Recortado, Recortado, Recortado, Recortado, Entero, Recortado}},
                 {2, "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES (?, ?, ?)", {Texto, Texto, Texto}},
                 {3, "INSERT INTO TblProvincias (ProCod, DepCod, ProNom) VALUES (?, ?, ?)", {Texto, Texto, Texto}},
                 {4, "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES (?, ?, ?)", {Texto, Texto, Texto}},
                 {5, "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES (?, ?, ?)",
                  {Texto, Texto, Texto}}}};
    if (codigo == QLatin1String("AdmActEqu"))
        return {{{"DELETE FROM TblEquivalencias"}},
                {{1, "INSERT INTO TblEquivalencias (MedCod, EquEmp, EquReg, EquNom) VALUES (?, ?, ?, ?)",
                  {Texto, Texto, Texto, Texto}}}};
    if (codigo == QLatin1String("AdmActSup"))
        return {{{"DELETE FROM TblPreguntas"},
                 {"DELETE FROM TblRespuestas"},
                 {"DELETE FROM TblMonitoreos"},
                 {"DELETE FROM TblMonitoreo"},
                 {"DELETE FROM TblInstituciones"}},
                {{1,
                  "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip, PtaCla) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                  {Entero, Recortado, Entero, Entero, Recortado, Entero, Entero}},
                 {2, "INSERT INTO TblRespuestas (RtaId, RtaTip, RtaOpc) VALUES (?, ?, ?)", {Entero, Entero, Texto}},
                 {3, "INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (?, ?, ?)", {Entero, Entero, Texto}},
                 {4, "INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (?, ?)", {Entero, Texto}},
                 {5, "INSERT INTO TblInstituciones (InsId, InsNom, InsSgs) VALUES (?, ?, ?)",
                  {Entero, Texto, Texto}}}};
    throw std::invalid_argument("clase de actualización desconocida: " + codigo.toStdString());
}

QVariantList ValoresFila(const QStringList& fila, const std::vector<Conversion>& columnas, size_t desde = 0)
{
    QVariantList valores;
    valores.reserve(qsizetype(columnas.size() - desde));
    for (size_t i = desde; i < columnas.size(); ++i) valores << Convertir(fila.value(qsizetype(i)), columnas[i]);
    return valores;
}

void Copiar(BaseDatos& bd, const Copia& copia, const ExamenActualizacion& examen)
{
    const TablaRetenida& tabla = examen.Tabla(copia.grilla);
    if (tabla.filas.empty()) return;
    Consulta agregar(bd, copia.sql);
    for (const QStringList& fila : tabla.filas) {
        agregar.Enlazar(ValoresFila(fila, copia.columnas));
        agregar.Ejecutar();
    }
}

void ActualizarPorClave(BaseDatos& bd, const PorClave& parametro, const ExamenActualizacion& examen)
{
    const TablaRetenida& tabla = examen.Tabla(parametro.grilla);
    if (tabla.filas.empty()) return;
    Consulta actualizar(bd, parametro.actualizar);
    Consulta agregar(bd, parametro.agregar);
    for (const QStringList& fila : tabla.filas) {
        QVariantList valores = ValoresFila(fila, parametro.columnas, 1);
        valores << Convertir(fila.value(0), parametro.columnas.front());
        actualizar.Enlazar(valores);
        if (actualizar.Ejecutar() > 0) continue;
        agregar.Enlazar(ValoresFila(fila, parametro.columnas));
        agregar.Ejecutar();
    }
}

// Los tipos de distribución (clase 3) nunca se agregan ni se cambian desde un archivo,
// salvo el tipo 30, que vuelve a sus valores fijos.
void ActualizarMovimientos(BaseDatos& bd, const ExamenActualizacion& examen)
{
    static const std::vector<Conversion> columnas{Entero, Texto, Texto, Entero, Texto, Entero, Texto};
    Consulta actualizar(bd,
                        "UPDATE TblMovimientos SET MvsTip = ?, MvsSgs = ?, ClaNro = ?, MvsCla = ?, NomNro = ?, "
                        "MvsNom = ? WHERE rowid = (SELECT rowid FROM TblMovimientos WHERE MvsId = ? ORDER BY rowid "
                        "LIMIT 1)");
    Consulta agregar(bd,
                     "INSERT INTO TblMovimientos (MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const QStringList& fila : examen.Tabla(1).filas) {
        const int id = EnteroCelda(fila.value(0));
        if (EnteroCelda(fila.value(3)) == kClaseDistribucion) {
            if (id != kMovimientoDistribucion) continue;
            actualizar.Enlazar({QStringLiteral("Distribución"), QStringLiteral("DIS"), kClaseDistribucion,
                                QStringLiteral("Distribución"), 2, QStringLiteral("Salidas"), id});
            actualizar.Ejecutar();
            continue;
        }
        QVariantList valores = ValoresFila(fila, columnas, 1);
        valores << id;
        actualizar.Enlazar(valores);
        if (actualizar.Ejecutar() > 0) continue;
        agregar.Enlazar(ValoresFila(fila, columnas));
        agregar.Ejecutar();
    }
}

// Cada lista de la actualización de parámetros conserva la fecha en que se cargó aquí
// por última vez; una lista que la instalación no conocía queda como nunca cargada.
void ConservarFechasActualizacion(BaseDatos& bd, ExamenActualizacion& examen)
{
    Consulta fecha(bd, "SELECT a.ActId AS Act, a.ActFch AS Fch FROM TblActualizaciones AS a WHERE a.ActId = ? "
                       "ORDER BY a.rowid LIMIT 1");
    for (QStringList& fila : examen.Tabla(4).filas) {
        fecha.Enlazar({Convertir(fila.value(0), Entero)});
        QDate cargada;
        if (fecha.Siguiente()) cargada = fecha.Fecha("Fch");
        while (fila.size() < 3) fila << QString();
        fila[2] = FechaTexto(cargada.isValid() ? cargada : kListaNuncaCargada);
    }
}

void Quitar(BaseDatos& bd, const Remocion& remocion, int programa)
{
    switch (remocion.filtro) {
    case Filtro::Ninguno: bd.Ejecutar(remocion.sql); return;
    case Filtro::FuenteUnoSinPrograma: bd.Ejecutar(remocion.sql, {1, 0}); return;
    case Filtro::FuenteDosPrograma: bd.Ejecutar(remocion.sql, {2, programa}); return;
    }
}

// Los seleccionados cuyo código sigue en la lista toman su nombre, forma y concentración
// tal como vienen; los que salieron de la lista pasan a no esenciales de su misma clase,
// con un código nuevo y sus textos en mayúsculas, y entran al registro de no esenciales.
// Conservan su SelId: lo registrado con ellos sigue unido.
void ConciliarSeleccion(BaseDatos& bd, int clase, const ExamenActualizacion& examen)
{
    Consulta nombres(bd, "UPDATE TblSeleccion SET SelNom = ?, SelFof = ?, SelCon = ? WHERE rowid = "
                         "(SELECT rowid FROM TblSeleccion WHERE SelTip = ? AND SelCod = ? ORDER BY rowid LIMIT 1)");
    for (const QStringList& fila : examen.Tabla(1).filas) {
        nombres.Enlazar({fila.value(1), fila.value(2), fila.value(3), clase, fila.value(0)});
        nombres.Ejecutar();
    }

    const ListaEsencial& lista = kListas[clase - 1];
    struct Salida {
        qint64 fila;
        QString nombre, forma, concentracion;
    };
    std::vector<Salida> salidas;
    {
        Consulta fuera(bd, lista.sinLista);
        while (fuera.Siguiente())
            salidas.push_back({fuera.Largo("Fila"), fuera.Texto("Nom").toUpper(), fuera.Texto("Fof").toUpper(),
                               fuera.Texto("Con").toUpper()});
    }
    if (salidas.empty()) return;
    // Cada código nuevo se registra antes de sacar el siguiente, con la misma regla que los
    // registros de no esenciales: así ningún código se repite.
    Consulta registrar(bd, lista.registrar);
    Consulta reclasificar(bd, "UPDATE TblSeleccion SET SelTip = ?, SelCod = ?, SelNom = ?, SelFof = ?, SelCon = ? "
                              "WHERE rowid = ?");
    for (const Salida& salida : salidas) {
        const QString codigo = CodigoNuevoNoEsencial(bd, clase + 3);
        registrar.Enlazar({codigo, salida.nombre, salida.forma, salida.concentracion});
        registrar.Ejecutar();
        reclasificar.Enlazar({clase + 3, codigo, salida.nombre, salida.forma, salida.concentracion, salida.fila});
        reclasificar.Ejecutar();
    }
}

// La fila de la lista en TblActualizaciones: el nombre y la fecha de la actualización
// aplicada. La fecha que se necesita la trae la actualización de parámetros; sólo las
// listas de los programas (desde el 101) la toman de cada actualización.
void RegistrarActualizacion(BaseDatos& bd, int idLista, const QString& nombre, const QDate& fecha)
{
    const QString nombreLista = (QStringLiteral("Actualización de ") + nombre).left(kLargoNombreLista);
    const int cambiadas =
        idLista > kPrimeraListaPrograma
            ? bd.Ejecutar("UPDATE TblActualizaciones SET ActNom = ?, ActFch = ?, ActAct = ? WHERE rowid = "
                          "(SELECT rowid FROM TblActualizaciones WHERE ActId = ? ORDER BY rowid LIMIT 1)",
                          {nombreLista, fecha, fecha, idLista})
            : bd.Ejecutar("UPDATE TblActualizaciones SET ActNom = ?, ActFch = ? WHERE rowid = "
                          "(SELECT rowid FROM TblActualizaciones WHERE ActId = ? ORDER BY rowid LIMIT 1)",
                          {nombreLista, fecha, idLista});
    if (cambiadas == 0)
        bd.Ejecutar("INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (?, ?, ?, ?)",
                    {idLista, nombreLista, fecha, fecha});
}

}  // namespace

int TablaRetenidaVacia(const TipoActualizacion& tipo, const ExamenActualizacion& examen)
{
    if (examen.Tabla(1).filas.empty()) return 1;
    if (QLatin1String(tipo.codigo) == QLatin1String("AdmActPar") && examen.Tabla(4).filas.empty()) return 4;
    return 0;
}

void AplicarActualizacion(const TipoActualizacion& tipo, ExamenActualizacion& examen, int programa)
{
    const QString codigo = QString::fromLatin1(tipo.codigo);
    const Plan plan = PlanDe(codigo);
    const bool parametros = codigo == QLatin1String("AdmActPar");
    const int idLista = tipo.programa ? programa : tipo.idLista;
    const QDate fecha = FechaDeTexto(examen.fecha);

    ProgresoEnCurso progreso(QStringLiteral("Actualizando..."), 4);
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    const int etapaAnterior = EtapaActual;
    const int restriccionAnterior = IdRestriccion;
    try {
        Transaccion transaccion(bd);
        if (parametros) ConservarFechasActualizacion(bd, examen);
        for (const Remocion& remocion : plan.remociones) Quitar(bd, remocion, programa);
        progreso.Avanzar();

        for (const Copia& copia : plan.copias) Copiar(bd, copia, examen);
        if (parametros) {
            ActualizarMovimientos(bd, examen);
            for (const PorClave& parametro : kParametros) ActualizarPorClave(bd, parametro, examen);
        }
        progreso.Avanzar();

        if (plan.claseSeleccion != 0) ConciliarSeleccion(bd, plan.claseSeleccion, examen);
        progreso.Avanzar();

        RegistrarActualizacion(bd, idLista, examen.nombre, fecha);
        // La etapa 1 llega con la actualización que carga la última lista que nunca se cargó.
        if (EtapaActual == 0 &&
            !ExisteFecha(QStringLiteral("TblActualizaciones As a"), QStringLiteral("a.ActFch"), kListaNuncaCargada))
            RegistrarEtapa(1);
        GuardarUltimoIngreso();
        transaccion.Confirmar();
    } catch (...) {
        // Lo escrito se deshizo: la etapa en memoria vuelve a ser la guardada.
        EtapaActual = etapaAnterior;
        IdRestriccion = restriccionAnterior;
        throw;
    }
    progreso.Avanzar();
    CargarVisibilidadPrestacionesP();
    CargarNombresFuentes();
}
