#include "warehouse/Distribuciones.h"

#include "export/ParametrosReporte.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Guardas.h"
#include "shared/Modificaciones.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresObservacion.h"
#include "warehouse/DocumentosAlmacen.h"
#include "warehouse/Libro.h"
#include "warehouse/SalidasLotes.h"

#include <vector>

namespace {

const char* const kUltimaSalida = "SELECT a.SalId AS Id FROM TblSalidas AS a ORDER BY 1 DESC LIMIT 1";
const char* const kExisteSalida = "SELECT 1 FROM TblSalidas AS a WHERE a.SalId = ?";
const char* const kAgregarCabecera = "INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) VALUES (?, ?, ?, ?)";

constexpr int kMovimientoDistribucion = 30;

const std::vector<EntradaBusqueda>& BusquedaLista()
{
    static const std::vector<EntradaBusqueda> entradas{
        BusquedaUna("Nº", QStringLiteral("a.SalId")),
        BusquedaUna("Nº Documento", QStringLiteral("a.SalId")),
        BusquedaUna("F. / Reposición", QStringLiteral("c.FinNom")),
        BusquedaUna("Programa", QStringLiteral("d.PrgSgs")),
        // Sólo el nombre del punto, no su clase.
        BusquedaUna("Punto de Información", QStringLiteral("e.PunNom")),
        BusquedaRepresentante("f"),
        BusquedaFecha("Fecha", "b.MovFch"),
    };
    return entradas;
}

}  // namespace

// --- Líneas -------------------------------------------------------------------------------

// Las de los documentos del almacén y, ocultas, las tres marcas del lote y del suministro.
QStringList TitulosLineasDistribucion()
{
    return TitulosLineas() + QStringList{QStringLiteral("Gen"), QStringLiteral("Nac"), QStringLiteral("SelTip")};
}

QList<int> AnchosLineasDistribucion() { return AnchosLineas() + QList<int>{0, 0, 0}; }

namespace {

// Las líneas con el costo del libro (texto con "."), no el del lote, escrito por "costo".
SentenciaLista LineasDistribucionConCosto(int salida, const BarraBusqueda& barra, const QString& costo)
{
    return SentenciaLineasAlmacen(QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, "
                                                 "a.MovSal, %1, moneda(a.MovSal * CAST(a.MovCos AS REAL)) AS Tot, "
                                                 "c.LotGen, c.LotNac, b.SelTip")
                                      .arg(costo),
                                  "SalId", salida, barra);
}

}  // namespace

SentenciaLista SentenciaLineasDistribucion(int salida, const BarraBusqueda& barra)
{
    return LineasDistribucionConCosto(salida, barra, QStringLiteral("costounitario(a.MovCos) AS MovCos"));
}

SentenciaLista SentenciaLineasArchivoDistribucion(int salida)
{
    return LineasDistribucionConCosto(salida, BarraBusqueda{}, QStringLiteral("a.MovCos"));
}

SentenciaLista SentenciaLineasDistribucionLote(int salida)
{
    // El visor de un documento muestra el costo vigente del lote, como en las entradas y
    // los ajustes; la corrección del costo de un lote no toca la fila del libro.
    return SentenciaLineasAlmacen(QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, "
                                                 "a.MovSal AS Can, costounitario(c.LotCos) AS LotCos, "
                                                 "moneda(a.MovSal * CAST(c.LotCos AS REAL)) AS Tot"),
                                  "SalId", salida, BarraBusqueda{});
}

ParametrosReporte ParametrosDistribucion(const ImpresionDocumento& valores)
{
    ParametrosReporte parametros;
    parametros[0] = valores.documento;
    parametros[1] = valores.fuente;
    parametros[2] = valores.programa;
    parametros[3] = valores.parte;
    parametros[4] = valores.representante;
    parametros[5] = valores.total;
    parametros[6] = valores.observacion;
    parametros[7] = valores.fecha;
    return parametros;
}

// --- Lista de distribuciones guardadas ------------------------------------------------------

QStringList TitulosListaDistribuciones()
{
    return {QStringLiteral("Nº"),
            QStringLiteral("Nº Doc."),
            QStringLiteral("F. / Reposición"),
            QStringLiteral("Programa"),
            QStringLiteral("Punto de Información"),
            QStringLiteral("Representante"),
            QStringLiteral("Fecha"),
            QStringLiteral("ObsId")};
}

QList<int> AnchosListaDistribuciones() { return {700, 1000, 1970, 2000, 3100, 4000, 1000, 0}; }

QStringList ColumnasBusquedaListaDistribuciones() { return TextosBusqueda(BusquedaLista()); }

SentenciaLista SentenciaListaDistribuciones(const BarraBusqueda& barra)
{
    // Las cabeceras y sus personas primero (CROSS JOIN fija el orden): una búsqueda por
    // punto, representante o fecha descarta la distribución antes de leer sus filas del libro.
    ConstructorLista
        lista(QStringLiteral(
                  "a.SalId, a.SalId AS Doc, c.FinNom, d.PrgSgs, ifnull(e.PunCla, '') || ' ' || ifnull(e.PunNom, '') "
                  "AS Pun, ") +
                  NombreRepresentante("f") + QStringLiteral(" AS Rep, b.MovFch, a.ObsId"),
              QStringLiteral(
                  "TblSalidas AS a CROSS JOIN TblPuntos AS e CROSS JOIN TblRepresentantes AS f "
                  "CROSS JOIN TblMovimiento AS b CROSS JOIN TblFinanciamiento AS c CROSS JOIN TblProgramas AS d"));
    lista.Distinta();
    lista.Donde(QStringLiteral("a.SalId = b.SalId"))
        .Donde(QStringLiteral("a.SalId > 0"))
        .Donde(QStringLiteral("b.FinId = c.FinId"))
        .Donde(QStringLiteral("b.PrgId = d.PrgId"))
        .Donde(QStringLiteral("a.PunId = e.PunId"))
        .Donde(QStringLiteral("a.RepId = f.RepId"));
    if (barra.buscar) AplicarBusqueda(lista, BusquedaLista(), barra);
    FiltrarFechaDocumento(lista, "SalId", "FinId, PrgId, MovFch", barra);
    lista.Ordenar({{QStringLiteral("a.SalId"), true}}).Primeros(50);
    return lista.Sentencia();
}

// --- Guardado -------------------------------------------------------------------------------

int NumeroSalidaSiguiente() { return ConsultarId(kUltimaSalida) + 1; }

void ExigirNumeroSalidaLibre(int numero) { ExigirNumeroLibre(ConexionActual(), kExisteSalida, numero); }

bool GuardarDistribucion(const DistribucionNueva& distribucion)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    GuardaEtapa etapa;
    // Lo que la ventana ya miró se mira otra vez con la base tomada: otra copia del
    // programa pudo guardar o sacar de los mismos lotes entre tanto.
    ExigirFechaDocumento(bd, distribucion.fecha);
    ExigirNumeroSalidaLibre(distribucion.numero);
    std::vector<LineaSalidaLote> pedidos;
    for (const LineaDistribucionNueva& linea : distribucion.lineas)
        pedidos.push_back({linea.suministro, linea.lote, linea.cantidad});
    ExigirSaldosLotes(bd, pedidos);

    GuardarObservacion(distribucion.observacion);
    bd.Ejecutar(kAgregarCabecera, {distribucion.numero, distribucion.punto, distribucion.representante, IdObservacion});

    EscritorLibro libro(bd, {.clase = DocumentoLibro::Salida,
                             .numero = distribucion.numero,
                             .movimiento = kMovimientoDistribucion,
                             .fuente = distribucion.fuente,
                             .programa = distribucion.programa,
                             .fecha = distribucion.fecha,
                             .usuario = UsuarioActual});
    // El saldo que queda se valora al costo de la propia línea.
    for (const LineaDistribucionNueva& linea : distribucion.lineas)
        libro.Escribir({linea.suministro, linea.lote, linea.cantidad, linea.costo, linea.costo});
    // Se cierra el lote que el libro deja en 0, no el que la grilla creyó vaciar al
    // agregar la línea: su saldo pudo cambiar desde entonces.
    CerrarLotesAgotados(bd, pedidos);

    if (EtapaActual == 7) RegistrarEtapa(8);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    etapa.Confirmar();
    return true;
}
