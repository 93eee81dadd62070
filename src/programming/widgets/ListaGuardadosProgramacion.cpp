/*
 * Fills a list of saved documents and deletes from it, with the kind of document fixed at
 * construction. Titles, widths, query, search columns and message texts are all looked up by that
 * kind. For a deletion, PuedeQuitar rules on the current mode, Quitar asks and deletes, and
 * AlQuitar announces the result. Column 0 must hold the document number, since both the questions
 * and the deletion read it from there.
 */
#include "programming/widgets/ListaGuardadosProgramacion.h"

#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Mensajes.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/widgets/BarraLista.h"

namespace {

// The messages below put "la" in front of this name, so a new kind needs a feminine singular noun.
QString NombreGuardado(ClaseGuardado clase) { return QString::fromUtf8(DatosLista(clase).nombre); }

}  // namespace

// The base arguments use the parameter clase because clase_ is not initialised until the base
// class has been built.
ListaGuardadosProgramacion::ListaGuardadosProgramacion(const QString& nombre, ClaseGuardado clase)
    : ListaDocumentosGuardados(nombre, QString::fromUtf8(DatosLista(clase).titulo),
                               QString::fromLatin1(DatosLista(clase).imagen), TresCajasListaGuardados),
      clase_(clase)
{}

void ListaGuardadosProgramacion::LlenarColumnas()
{
    barra_->LlenarColumnas(ColumnasBusquedaListaGuardados(clase_), kColumnaInicialGuardados);
}

void ListaGuardadosProgramacion::Cargar(bool buscar)
{
    const DatosListaGuardados& datos = DatosLista(clase_);
    CargarDocumentos(TitulosListaGuardados(clase_), AnchosListaGuardados(clase_),
                     SentenciaListaGuardados(clase_, Busqueda(buscar)), buscar, QString::fromUtf8(datos.sinGuardados),
                     QString::fromUtf8(datos.sinBusqueda));
}

// toInt gives 0 for an empty or non-numeric cell.
int ListaGuardadosProgramacion::Numero(int fila) const { return Celda(fila, 0).toInt(); }

QString ListaGuardadosProgramacion::Celda(int fila, int columna) const { return grilla_->Texto(fila, columna); }

bool ListaGuardadosProgramacion::PuedeQuitar(int fila)
{
    Q_UNUSED(fila)
    // Una gestión cerrada o el modo de sólo reportes no borran nada.
    const QString prefijo = QStringLiteral("No se puede eliminar la ") + NombreGuardado(clase_);
    // Tested before the stage, so when both conditions hold only this message appears.
    if (GestionCerradaAbierta) {
        MostrarError(prefijo + QStringLiteral(" en modo GESTIONES CERRADAS."));
        return false;
    }
    if (EtapaActual == 16) {
        MostrarError(prefijo + QStringLiteral(" en modo REPORTES."));
        return false;
    }
    return true;
}

bool ListaGuardadosProgramacion::Quitar(int fila)
{
    const QString resto = NombreGuardado(clase_) + QStringLiteral(" Nº ") + Celda(fila, 0) + QLatin1Char('?');
    if (!Preguntar(QStringLiteral("¿Desea eliminar la ") + resto, QStringLiteral("Que"))) return false;
    // A refusal at either question returns before the database is opened.
    if (!Preguntar(QStringLiteral("¿Esta totalmente seguro que desea eliminar la ") + resto, QStringLiteral("Exc")))
        return false;
    AbrirBaseDatos();
    EliminarGuardado(clase_, Numero(fila));
    return true;
}

void ListaGuardadosProgramacion::AlQuitar()
{
    AvisarQuitada(QStringLiteral("La ") + NombreGuardado(clase_) + QStringLiteral(" se eliminó correctamente."));
}
