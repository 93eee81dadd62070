#include "points/EleccionArchivo.h"

#include "shared/Conexion.h"

namespace {

// Sin nivel definido (F2), o con la gestión ya reportada entera (P2), otro archivo no
// cambiaría nada.
bool SinArregloConOtroArchivo(const VeredictoArchivo& veredicto)
{
    return veredicto.codigo == QLatin1String("F2") || veredicto.codigo == QLatin1String("P2");
}

// La copia de un archivo rechazado no queda. Un aviso sin código es el del archivo dañado, que
// ya se mostró.
void Rechazar(ArchivoConsolidacion& archivo, EleccionArchivo& eleccion, const VeredictoArchivo& aviso)
{
    archivo.Descartar();
    eleccion.aviso = aviso;
    eleccion.danado = aviso.codigo.isEmpty();
    eleccion.veredicto =
        SinArregloConOtroArchivo(aviso) ? VeredictoEleccion::SoloCancelar : VeredictoEleccion::OtroArchivo;
}

// Las comprobaciones sobre la copia y, de vuelta en la base local, las que miran lo
// local; el primer rechazo, o un veredicto que pasa.
VeredictoArchivo Comprobar(const ArchivoConsolidacion& archivo, const ContextoComprobacion& contexto, int ultimoMes,
                           const ListaActualizaciones& locales, EleccionArchivo& eleccion)
{
    ResultadoComprobacion& resultado = eleccion.resultado;
    archivo.Abrir();
    BaseDatos& copia = ConexionActual();
    VeredictoArchivo veredicto = ComprobarIdentidad(copia, archivo.Origen(), contexto, resultado);
    if (!veredicto.Aceptado()) return veredicto;
    veredicto =
        ComprobarPeriodo(copia, FamiliaArchivo(contexto.nivel, archivo.Origen()), ultimoMes, contexto, resultado);
    if (!veredicto.Aceptado()) return veredicto;
    const ListaActualizaciones delArchivo = LeerActualizaciones(copia);
    CerrarBaseDatos(archivo.Copia());
    AbrirBaseDatos();
    veredicto = ComprobarConsolidacionesLocales(resultado.mes, contexto.nombrePunto, resultado.mesTexto);
    if (!veredicto.Aceptado()) return veredicto;
    return CompararActualizaciones(delArchivo, locales, contexto);
}

}  // namespace

void ElegirArchivoConsolidacion(ArchivoConsolidacion& archivo, const QString& ruta,
                                const ContextoComprobacion& contexto, const DatosImportacion& datos,
                                const TablasImportacion& tablas, EleccionArchivo& eleccion,
                                const std::function<void()>& alEmpezar)
{
    // Lo local se lee antes de tocar el archivo.
    AbrirBaseDatos();
    const int ultimoMes = ConsultarUltimoMesPunto(ConexionActual(), contexto.codigoPunto, contexto.gestion);
    const ListaActualizaciones locales = LeerActualizaciones(ConexionActual());
    CerrarBaseDatos();
    if (alEmpezar) alEmpezar();

    // Una sola copia del archivo: lo que se compruebe es lo que se lea después. Un archivo
    // que no se reconoce ya mostró su aviso.
    if (!archivo.Preparar(ruta, VeredictoDanado(contexto.archivo).mensaje)) return Rechazar(archivo, eleccion, {});
    if (archivo.Origen() == kSistemaPeva)
        return Rechazar(archivo, eleccion, VeredictoArchivo{QStringLiteral("F0"), MensajePeva(contexto.archivo), true});
    const VeredictoArchivo veredicto = Comprobar(archivo, contexto, ultimoMes, locales, eleccion);
    CerrarBaseDatos();
    if (!veredicto.Aceptado()) return Rechazar(archivo, eleccion, veredicto);

    const ResultadoComprobacion& resultado = eleccion.resultado;
    eleccion.datos = datos;
    eleccion.datos.origen = archivo.Origen();
    eleccion.datos.nivelEmisor = archivo.Origen() == kSistemaQuma ? resultado.nivelEmisor : 0;
    eleccion.datos.mes = resultado.mes;
    eleccion.datos.mesTexto = resultado.mesTexto;
    eleccion.datos.gestion = contexto.gestion;
    eleccion.datos.registrados = resultado.registrados;
    eleccion.datos.reportados = resultado.reportados;
    eleccion.datos.consolidados = resultado.consolidados;
    // El archivo de este sistema se lee entero antes de la primera vista: uno que no se
    // deja leer se rechaza sin haber pedido ninguna aprobación (y ya avisó).
    if (archivo.Origen() == kSistemaQuma) {
        eleccion.lectura = tablas;
        const bool leido =
            LeerArchivoPreparado(archivo, eleccion.datos, eleccion.lectura, VeredictoDanado(contexto.archivo).mensaje);
        CerrarBaseDatos();
        if (!leido) return Rechazar(archivo, eleccion, {});
    }
    eleccion.veredicto = VeredictoEleccion::Aceptado;
}
