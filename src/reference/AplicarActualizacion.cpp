#include "reference/AplicarActualizacion.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/Selecciones.h"
#include "shared/Servicios.h"
#include "shared/ValoresEtapa.h"

#include <QScopeGuard>

#include <vector>

namespace {

using enum ConversionCelda;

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

QVariant Convertir(const QString& celda, ConversionCelda conversion)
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

QVariantList ValoresFilaActualizacion(const QStringList& fila, const std::vector<CampoActualizacion>& campos,
                                      size_t desde = 0)
{
    QVariantList valores;
    valores.reserve(qsizetype(campos.size() - desde));
    for (size_t i = desde; i < campos.size(); ++i) valores << Convertir(fila.value(qsizetype(i)), campos[i].conversion);
    return valores;
}

void Copiar(BaseDatos& bd, const TablaActualizacion& tabla, const TablaRetenida& retenida)
{
    if (retenida.filas.empty()) return;
    Consulta agregar(bd, tabla.agregar);
    for (const QStringList& fila : retenida.filas) {
        agregar.Enlazar(ValoresFilaActualizacion(fila, tabla.campos));
        agregar.Ejecutar();
    }
}

// Los tipos de distribución (clase 3) nunca se agregan ni se cambian desde un archivo,
// salvo el tipo 30, que vuelve a sus valores fijos.
bool EsDistribucion(const QStringList& fila) { return EnteroCelda(fila.value(3)) == kClaseDistribucion; }

void ActualizarPorClave(BaseDatos& bd, const TablaActualizacion& tabla, const TablaRetenida& retenida)
{
    if (retenida.filas.empty()) return;
    const bool movimientos = tabla.escritura == Escritura::Movimientos;
    Consulta actualizar(bd, tabla.actualizar);
    Consulta agregar(bd, tabla.agregar);
    for (const QStringList& fila : retenida.filas) {
        const QVariant clave = Convertir(fila.value(0), tabla.campos.front().conversion);
        if (movimientos && EsDistribucion(fila)) {
            if (EnteroCelda(fila.value(0)) != kMovimientoDistribucion) continue;
            actualizar.Enlazar({QStringLiteral("Distribución"), QStringLiteral("DIS"), kClaseDistribucion,
                                QStringLiteral("Distribución"), 2, QStringLiteral("Salidas"), clave});
            actualizar.Ejecutar();
            continue;
        }
        QVariantList valores = ValoresFilaActualizacion(fila, tabla.campos, 1);
        valores << clave;
        actualizar.Enlazar(valores);
        if (actualizar.Ejecutar() > 0) continue;
        agregar.Enlazar(ValoresFilaActualizacion(fila, tabla.campos));
        agregar.Ejecutar();
    }
}

// Cada lista de la actualización de parámetros conserva la fecha en que se cargó aquí
// por última vez; una lista que la instalación no conocía queda como nunca cargada.
void ConservarFechasActualizacion(BaseDatos& bd, TablaRetenida& listas)
{
    Consulta fecha(bd,
                   "SELECT a.ActId AS Act, a.ActFch AS Fch FROM TblActualizaciones AS a WHERE a.ActId = ? "
                   "ORDER BY a.rowid LIMIT 1");
    for (QStringList& fila : listas.filas) {
        fecha.Enlazar({Convertir(fila.value(0), Entero)});
        QDate cargada;
        if (fecha.Siguiente()) cargada = fecha.Fecha("Fch");
        while (fila.size() < 3) fila << QString();
        fila[2] = FechaTexto(cargada.isValid() ? cargada : kListaNuncaCargada);
    }
}

void Quitar(BaseDatos& bd, const TablaActualizacion& tabla, int programa)
{
    if (!tabla.quitar) return;
    switch (tabla.filtro) {
    case Filtro::Ninguno: bd.Ejecutar(tabla.quitar); return;
    case Filtro::FuenteUnoSinPrograma: bd.Ejecutar(tabla.quitar, {1, 0}); return;
    case Filtro::FuenteDosPrograma: bd.Ejecutar(tabla.quitar, {2, programa}); return;
    }
}

void Escribir(BaseDatos& bd, const TablaActualizacion& tabla, const TablaRetenida& retenida)
{
    switch (tabla.escritura) {
    case Escritura::Copiar:
    case Escritura::Listas: Copiar(bd, tabla, retenida); return;
    case Escritura::PorClave:
    case Escritura::Movimientos: ActualizarPorClave(bd, tabla, retenida); return;
    }
}

// Los seleccionados cuyo código sigue en la lista toman su nombre, forma y concentración
// tal como vienen; los que salieron de la lista pasan a no esenciales de su misma clase,
// con un código nuevo y sus textos en mayúsculas, y entran al registro de no esenciales.
// Conservan su SelId: lo registrado con ellos sigue unido.
void ConciliarSeleccion(BaseDatos& bd, const ListaEsencial& lista, const TablaRetenida& retenida)
{
    const int clase = lista.clase;
    Consulta nombres(bd,
                     "UPDATE TblSeleccion SET SelNom = ?, SelFof = ?, SelCon = ? WHERE rowid = "
                     "(SELECT rowid FROM TblSeleccion WHERE SelTip = ? AND SelCod = ? ORDER BY rowid LIMIT 1)");
    for (const QStringList& fila : retenida.filas) {
        nombres.Enlazar({fila.value(1), fila.value(2), fila.value(3), clase, fila.value(0)});
        nombres.Ejecutar();
    }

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
    Consulta reclasificar(bd,
                          "UPDATE TblSeleccion SET SelTip = ?, SelCod = ?, SelNom = ?, SelFof = ?, SelCon = ? "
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
    const int cambiadas = idLista > kPrimeraListaPrograma
                              ? bd.Ejecutar(
                                    "UPDATE TblActualizaciones SET ActNom = ?, ActFch = ?, ActAct = ? WHERE rowid = "
                                    "(SELECT rowid FROM TblActualizaciones WHERE ActId = ? ORDER BY rowid LIMIT 1)",
                                    {nombreLista, fecha, fecha, idLista})
                              : bd.Ejecutar(
                                    "UPDATE TblActualizaciones SET ActNom = ?, ActFch = ? WHERE rowid = "
                                    "(SELECT rowid FROM TblActualizaciones WHERE ActId = ? ORDER BY rowid LIMIT 1)",
                                    {nombreLista, fecha, idLista});
    if (cambiadas == 0)
        bd.Ejecutar("INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (?, ?, ?, ?)",
                    {idLista, nombreLista, fecha, fecha});
}

}  // namespace

const char* TablaRetenidaVacia(const TipoActualizacion& tipo, const ExamenActualizacion& examen)
{
    for (size_t i = 0; i < tipo.tablas.size(); ++i) {
        const TablaActualizacion& tabla = tipo.tablas[i];
        if ((i == 0 || tabla.necesaria) && examen.Tabla(tabla.tabla).filas.empty()) return tabla.tabla;
    }
    return nullptr;
}

void AplicarActualizacion(const TipoActualizacion& tipo, ExamenActualizacion& examen, int programa)
{
    const int idLista = tipo.programa ? programa : tipo.idLista;
    const QDate fecha = FechaDeTexto(examen.fecha);

    ProgresoEnCurso progreso(QStringLiteral("Actualizando..."), 4);
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    // Si algo falla, lo escrito se deshace: la etapa en memoria vuelve a ser la guardada.
    auto restaurarEtapa = qScopeGuard([etapaAnterior = EtapaActual, restriccionAnterior = IdRestriccion] {
        EtapaActual = etapaAnterior;
        IdRestriccion = restriccionAnterior;
    });
    {
        Transaccion transaccion(bd);
        for (const TablaActualizacion& tabla : tipo.tablas) {
            if (tabla.escritura == Escritura::Listas) ConservarFechasActualizacion(bd, examen.Tabla(tabla.tabla));
            Quitar(bd, tabla, programa);
        }
        progreso.Avanzar();

        for (const TablaActualizacion& tabla : tipo.tablas) Escribir(bd, tabla, examen.Tabla(tabla.tabla));
        progreso.Avanzar();

        if (tipo.esencial) ConciliarSeleccion(bd, *tipo.esencial, examen.Tabla(tipo.tablas.front().tabla));
        progreso.Avanzar();

        RegistrarActualizacion(bd, idLista, examen.nombre, fecha);
        // La etapa 1 llega con la actualización que carga la última lista que nunca se cargó.
        if (EtapaActual == 0 &&
            !ExisteFecha(QStringLiteral("TblActualizaciones As a"), QStringLiteral("a.ActFch"), kListaNuncaCargada))
            RegistrarEtapa(1);
        GuardarUltimoIngreso();
        transaccion.Confirmar();
    }
    restaurarEtapa.dismiss();
    progreso.Avanzar();
    CargarVisibilidadPrestacionesP();
    CargarNombresFuentes();
}
