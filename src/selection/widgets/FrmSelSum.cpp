/*
 * Choosing supplies works as a round trip between two grids and the database, all driven by one
 * ClaseSeleccion. That object supplies the titles, the type, the messages and the counting
 * function, so six menu options share the same code. For a load, the state of a search bar becomes
 * a BusquedaSuministro, then a SQL statement, then grid rows. Agregar and Quitar read their data
 * back from those rows by column number, so the column order set in the two load methods is a
 * contract with them.
 */
#include "selection/widgets/FrmSelSum.h"

#include "platform/widgets/Grilla.h"
#include "selection/Seleccion.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/Mensajes.h"
#include "shared/ValoresEtapa.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shell/Ventanas.h"

namespace {

const RegistroVentana registroFrmSelSum({"SelMedEse", "SelInsEse", "SelReaEse", "SelMedNoe", "SelInsNoe", "SelReaNoe"},
                                        [](const QString& codigo) { return new FrmSelSum(codigo); });

// An unknown code falls back to type 1, so there is a reference to bind in every case; this relies
// on type 1 existing. The window keeps the reference in clase_ without copying, so the class
// object must outlive it.
const ClaseSeleccion& ClaseDeOpcion(const QString& codigo)
{
    const ClaseSeleccion* clase = ClasePorOpcion(codigo);
    return clase ? *clase : *ClasePorTipo(1);
}

}  // namespace

// The shared constructor does not call Preparar; it is called here, once the title and image of
// the class are in place.
FrmSelSum::FrmSelSum(const QString& codigo)
    : FrmSelSum(QStringLiteral("FrmSelSum"), ClaseDeOpcion(codigo), Forma::Hija,
                QStringLiteral("Búsqueda Automática (F2)"))
{
    setWindowTitle(QString::fromUtf8(clase_.titulo));
    FijarImagen(QString::fromUtf8(clase_.imagen));
    Preparar();
}

FrmSelSum::FrmSelSum(const QString& nombre, const ClaseSeleccion& clase, Forma forma, const QString& tituloInterruptor)
    : VentanaSeleccion(nombre, {"CboSum", "TxtSum", {"TxtSu1", "TxtSu2", "TxtSu3"}, "CmdSum", "VfxSum"}, forma,
                       tituloInterruptor),
      clase_(clase)
{}

// The first entry must stay exactly "Código", because Busqueda compares the chosen column with
// that text. Whatever else is chosen counts as a search by name.
void FrmSelSum::LlenarColumnas()
{
    barraCatalogo_->LlenarColumnas({QStringLiteral("Código"), QString::fromUtf8(clase_.palabra)}, 1);
    barraSeleccion_->LlenarColumnas({QStringLiteral("Código"), QStringLiteral("Suministro")}, 1);
}

// Both the single text and the three-part text are copied whichever column is chosen; porCodigo
// tells the statement builder which applies. With "Código" chosen and "A01" typed, porCodigo is
// true and codigo is "A01".
BusquedaSuministro FrmSelSum::Busqueda(const BarraLista* barra, bool buscar) const
{
    BusquedaSuministro busqueda;
    busqueda.buscar = buscar;
    busqueda.porCodigo = barra->Columna() == QStringLiteral("Código");
    busqueda.codigo = barra->Texto();
    busqueda.partes = barra->Textos();
    return busqueda;
}

// Only the headings depend on the kind of class; the four positions do not. Agregar reads them as
// 0 code, 1 name, 2 form and 3 concentration, so a reordering here must be made there too.
void FrmSelSum::CargarCatalogo(bool buscar)
{
    const bool modal = forma_ == Forma::Modal;
    if (clase_.medicamento)
        IniciarGrilla(grillaCatalogo_, {QStringLiteral("Código"),
                                        modal ? QStringLiteral("Suministro") : QStringLiteral("Nombre Genérico"),
                                        QStringLiteral("Forma Farm."), QStringLiteral("Concentración")});
    else
        IniciarGrilla(grillaCatalogo_, {QStringLiteral("Código"), QStringLiteral("Nombre"),
                                        QStringLiteral("Presentación"), QStringLiteral("Unidad de M.")});
    // The modal form takes 200 from the code column and 270 from the name, for a total of 6130
    // against 6600.
    AnchoColumnas(grillaCatalogo_, {modal ? 700 : 900, modal ? 2430 : 2700, 1500, 1500});
    barraCatalogo_->Cargar(grillaCatalogo_, SentenciaCatalogo(clase_, Busqueda(barraCatalogo_, buscar)), 4,
                           QString::fromUtf8(buscar ? clase_.sinResultado : clase_.sinDatos), false);
}

void FrmSelSum::CargarSeleccion(bool buscar)
{
    const bool modal = forma_ == Forma::Modal;
    if (clase_.medicamento)
        IniciarGrilla(grillaSeleccion_,
                      {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                       QStringLiteral("Forma Farm."), QStringLiteral("Con./Unid.")});
    else
        IniciarGrilla(grillaSeleccion_, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Nombre"),
                                         QStringLiteral("Presentación"), QStringLiteral("Unidad de M.")});
    // SelId gets width 0: the user does not see it, but Quitar needs it in column 0 to identify
    // the row.
    AnchoColumnas(grillaSeleccion_, {0, modal ? 700 : 900, modal ? 2430 : 2700, 1500, 1500});
    barraSeleccion_->Cargar(grillaSeleccion_, SentenciaSeleccion(clase_.tipo, Busqueda(barraSeleccion_, buscar)), 5,
                            buscar ? QStringLiteral("No hay suministros con esa búsqueda.") : QString(), false);
}

int FrmSelSum::Contar() { return clase_.contar(); }

// The returned list must follow the five columns of CargarSeleccion, with the new SelId first, or
// a later Quitar would read the wrong identifier. A duplicate warns and returns nothing.
std::optional<QStringList> FrmSelSum::Agregar(int fila)
{
    const SuministroCatalogo suministro{grillaCatalogo_->Texto(fila, 0), grillaCatalogo_->Texto(fila, 1),
                                        grillaCatalogo_->Texto(fila, 2), grillaCatalogo_->Texto(fila, 3)};
    const SuministroAgregado agregado =
        AgregarSuministroSeleccion(ConexionActual(), clase_.tipo, suministro, forma_ == Forma::Hija);
    if (agregado.resultado == ResultadoAgregar::Repetido) {
        MostrarAdvertencia(QStringLiteral("Este suministro ya fue seleccionado."));
        return std::nullopt;
    }
    return QStringList{QString::number(agregado.selId), suministro.codigo, suministro.nombre, suministro.forma,
                       suministro.concentracion};
}

// The question comes first, so answering No never opens the database. Deletion goes by SelId and
// not by supply code. A supply with a balance stays and gives false; other results count as
// removed.
bool FrmSelSum::Quitar(int fila)
{
    if (!Preguntar(QStringLiteral("¿Desea quitar este suministro de la lista de selección?"), QStringLiteral("Que")))
        return false;
    AbrirBaseDatos();
    if (QuitarSuministroSeleccion(ConexionActual(), grillaSeleccion_->Texto(fila, 0).toInt()) ==
        ResultadoQuitar::ConSaldo) {
        MostrarAdvertencia(QStringLiteral("No puede quitar este suministro por tener saldo en Kárdex Valorado."));
        return false;
    }
    return true;
}

// The stage moves only from 5 to 6. Accepting again at stage 6 or later changes nothing, and the
// modal form never moves it.
void FrmSelSum::AlAceptar()
{
    if (forma_ == Forma::Hija && EtapaActual == 5) RegistrarEtapa(6);
}
