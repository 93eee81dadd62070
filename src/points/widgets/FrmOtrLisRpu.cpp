/*
 * Lists the saved reports of a point, hands the chosen row to the window registered under codigo_,
 * and deletes a row on request. The mode looked up from that code when the list is built sets
 * titles, widths, query and column layout; with an unknown code modo_ is null, and loading and
 * handing over do nothing. Deletion is split in three: PuedeQuitar decides whether the row
 * qualifies, Quitar warns, asks twice and deletes, and AlQuitar gives the message. The first two
 * read the row through Elegido, so they work on the same data.
 */
#include "points/widgets/FrmOtrLisRpu.h"

#include "platform/widgets/Grilla.h"
#include "points/EliminacionInformesPunto.h"
#include "points/ListaReportesPunto.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ReceptorCpt.h"
#include "shared/ReceptorInformesPunto.h"
#include "shared/Receptores.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/BarraLista.h"

#include <QPushButton>

namespace {

// Compared character by character with the grid cell in PuedeQuitar, so it must match the text
// that the list query returns.
const QString kManualListaRpu = QStringLiteral("Registro Manual");

// Las columnas que lee la eliminación: clave, período, punto, tipo de envío, fuente y programa.
struct ColumnasEliminacionRpu {
    int periodo, envio, punto, numero, fuente, programa;
};

// The position of a field depends on the class, because the RAA rows have one more column before
// the kind of submission. A -1 marks a field that the class does not have; for example, CPT has no
// kind of submission, source or program.
ColumnasEliminacionRpu ColumnasDeClaseRpu(ClaseListaPunto clase)
{
    switch (clase) {
    case ClaseListaPunto::Raa: return {3, 5, 9, 10, 13, 14};
    case ClaseListaPunto::Cpt: return {3, -1, 9, 10, -1, -1};
    case ClaseListaPunto::Imm:
    case ClaseListaPunto::Ifv: break;
    }
    return {3, 4, 8, 9, -1, -1};
}

}  // namespace

FrmOtrLisRpu::FrmOtrLisRpu(const QString& codigo)
    : ListaDocumentosGuardados(QStringLiteral("FrmOtrLisRpu"),
                               ModoListaPuntoDe(codigo) ? QString::fromUtf8(ModoListaPuntoDe(codigo)->titulo)
                                                        : QStringLiteral("Lista de Reportes"),
                               ModoListaPuntoDe(codigo) ? QString::fromLatin1(ModoListaPuntoDe(codigo)->imagen)
                                                        : QString(),
                               TresCajasListaPunto),
      codigo_(codigo),
      modo_(ModoListaPuntoDe(codigo))
{
    // Runs in the body because codigo_ and modo_ are initialised after the base, and a virtual
    // call made from the base constructor would not reach the overrides of this class.
    AbrirLista();
}

void FrmOtrLisRpu::LlenarColumnas()
{
    if (modo_) barra_->LlenarColumnas(ColumnasBusquedaListaPunto(*modo_), kColumnaInicialListaPunto);
}

void FrmOtrLisRpu::Cargar(bool buscar)
{
    if (!modo_) return;
    CargarDocumentos(modo_->titulos, modo_->anchos, SentenciaListaPunto(*modo_, Busqueda(buscar), GestionActual),
                     buscar, QString::fromUtf8(modo_->sinGuardados), QString::fromUtf8(modo_->sinBusqueda));
}

// The cell numbers below follow the column order of the query for each class, so a change in that
// query has to be matched here and in ColumnasDeClaseRpu.
void FrmOtrLisRpu::Entregar(int fila)
{
    if (!modo_) return;
    const auto celda = [this, fila](int columna) { return grilla_->Texto(fila, columna); };
    const auto numero = [&celda](int columna) { return celda(columna).toInt(); };
    // El texto del punto termina en un espacio después del paréntesis.
    const QString punto = celda(2) + QStringLiteral(" (") + celda(1) + QStringLiteral(") ");
    auto* receptor = ReceptoresRegistrados<ReceptorInformesPunto>::Buscar(codigo_);
    if (!receptor) return;
    // CPT is handled apart because CargarCptInd is called through another interface, ReceptorCpt.
    // If the receiver does not implement it, the cast gives null and nothing is delivered.
    if (modo_->clase == ClaseListaPunto::Cpt) {
        // La ventana de reportes también recibe el CPT de un punto.
        if (auto* cpt = dynamic_cast<ReceptorCpt*>(receptor))
            cpt->CargarCptInd(numero(0), punto, celda(3), numero(4), numero(5), numero(6), celda(7), celda(8),
                              celda(11));
        return;
    }
    switch (modo_->clase) {
    case ClaseListaPunto::Imm:
        receptor->CargarImmInd(numero(0), punto, celda(3), celda(4), numero(5), numero(6), numero(7), celda(10));
        break;
    case ClaseListaPunto::Raa:
        receptor->CargarRaaInd(numero(0), punto, celda(3), celda(4), celda(5), numero(6), numero(7), numero(8),
                               celda(11), celda(12), numero(13), numero(14));
        break;
    case ClaseListaPunto::Ifv:
        receptor->CargarIfvInd(numero(0), punto, celda(3), numero(4), numero(5), numero(6), celda(7));
        break;
    // Already dealt with above; the case stays so that the switch names each class.
    case ClaseListaPunto::Cpt: break;
    }
}

// A null mode gives false here. Elegido, PuedeQuitar and AlQuitar read modo_ without a check, so
// they need a list whose mode is known.
bool FrmOtrLisRpu::QuitaFilas() const { return modo_ && modo_->clase != ClaseListaPunto::Ifv; }

InformePuntoElegido FrmOtrLisRpu::Elegido(int fila) const
{
    // In this record the number of the period comes from column c.numero, and its text from
    // c.periodo. An IMM row thus takes punto from column 8, periodo from 9 and periodoTexto from
    // 3.
    const ColumnasEliminacionRpu c = ColumnasDeClaseRpu(modo_->clase);
    // A column of -1 becomes 0, and so does a cell whose text is not a number.
    const auto numero = [this, fila](int columna) { return columna < 0 ? 0 : grilla_->Texto(fila, columna).toInt(); };
    return {.clase = modo_->clase,
            .id = numero(0),
            .codigoPunto = grilla_->Texto(fila, 1),
            .punto = numero(c.punto),
            .periodo = numero(c.numero),
            .periodoTexto = grilla_->Texto(fila, c.periodo),
            .etiqueta = grilla_->Texto(fila, 2),
            .fuente = numero(c.fuente),
            .programa = numero(c.programa)};
}

bool FrmOtrLisRpu::PuedeQuitar(int fila)
{
    // Una gestión cerrada o el modo de sólo reportes no cambian datos.
    if (RechazarEliminacionSoloConsulta()) return false;
    const ColumnasEliminacionRpu c = ColumnasDeClaseRpu(modo_->clase);
    // CPT has envio at -1 and skips this check, so where the row came from is not looked at for
    // that class.
    if (c.envio >= 0 && grilla_->Texto(fila, c.envio) != kManualListaRpu) {
        const QString sigla = SiglaInformePunto(modo_->clase);
        MostrarError(QStringLiteral("Esta ventana solo permite eliminar (%1) registrados de forma manual.\n\n"
                                    "Para eliminar (%1) registrados por archivo de consolidación ir a:\n"
                                    "Administración > Eliminaciones > Archivos de Consolidación (AC).")
                         .arg(sigla));
        return false;
    }
    AbrirBaseDatos();
    // Being the point's last report is the final condition; a false result adds no message here.
    return EsUltimoInformePunto(Elegido(fila));
}

bool FrmOtrLisRpu::Quitar(int fila)
{
    // The row is copied before any dialog, so the questions and the deletion refer to the same
    // report.
    const InformePuntoElegido informe = Elegido(fila);
    AbrirBaseDatos();
    if (const QString aviso = RevisarEliminacionInformePunto(informe); !aviso.isEmpty()) {
        MostrarAdvertencia(aviso);
        return false;
    }
    const QString sigla = SiglaInformePunto(informe.clase);
    const QString de = informe.clase == ClaseListaPunto::Cpt ? QStringLiteral("del") : QStringLiteral("de");
    // The four-argument form of arg replaces the marks in one pass, so a percent sign inside the
    // name of the point is not taken for another mark.
    const QString resto = QStringLiteral("(%1) %2 %3 del %4?").arg(sigla, de, informe.periodoTexto, informe.etiqueta);
    if (!Preguntar(QStringLiteral("¿Desea eliminar el ") + resto, QStringLiteral("Que"))) return false;
    if (!Preguntar(QStringLiteral("¿Esta totalmente seguro que desea eliminar el ") + resto, QStringLiteral("Exc")))
        return false;
    // Asked for again after the two questions, so the deletion does not depend on the connection
    // having stayed open while the user decided.
    AbrirBaseDatos();
    return EliminarInformePunto(informe);
}

void FrmOtrLisRpu::AlQuitar()
{
    AvisarQuitada(QStringLiteral("El (%1) se eliminó correctamente.").arg(SiglaInformePunto(modo_->clase)));
}
