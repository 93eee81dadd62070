/*
 * Puts a catalogue beside the stored selection and moves rows between them, for prestaciones of
 * two sources or for health programmes. The option code decides which: Programas() splits almost
 * every operation in two, and Fuente() tells the sources apart. The base window drives the
 * overrides, with AntesDeNuevo able to stop "&Nuevo" and to fix the programme that later queries
 * use. Agregar and Quitar write to the database at once, so AlAceptar only moves the stage
 * forward.
 */
#include "selection/widgets/FrmSelPre.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "selection/Prestaciones.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Conteos.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/FamiliaListas.h"
#include "shared/Mensajes.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QPushButton>

namespace {

// Three codes share one class; the code that opened the window reaches the constructor and sets
// its mode.
const RegistroVentana registroFrmSelPre({"SelPrePrs", "SelPrePrp", "SelPrg"},
                                        [](const QString& codigo) { return new FrmSelPre(codigo); });

const QString kTituloPrestaciones = QStringLiteral("Selección > Prestaciones > Prestaciones ");

QString TituloVentana(const QString& codigo)
{
    if (codigo == QLatin1String("SelPrg")) return QStringLiteral("Selección > Programas de Salud");
    return kTituloPrestaciones + (codigo == QLatin1String("SelPrePrp") ? NombreFuenteP : NombreFuenteS);
}

}  // namespace

// Starts with programme 0; for source P, AntesDeNuevo replaces it. Preparar runs here and not in
// the delegated constructor, so the modal subclass can set its own title and image before calling
// it.
FrmSelPre::FrmSelPre(const QString& codigo) : FrmSelPre(QStringLiteral("FrmSelPre"), codigo, Forma::Hija, 0)
{
    setWindowTitle(TituloVentana(codigo_));
    FijarImagen(ImagenSeleccionPrestaciones(codigo_, NombreFuenteS));
    Preparar();
}

FrmSelPre::FrmSelPre(const QString& nombre, const QString& codigo, Forma forma, int programa)
    : VentanaSeleccion(nombre, {"CboPre", "TxtPre", {"TxtPr1", "TxtPr2", "TxtPr3"}, "CmdPre", "VfxPre"}, forma,
                       QString::fromUtf8(MiembroLista(nombre).interruptor)),
      codigo_(codigo),
      programa_(programa)
{}

// Five widths, from code to level. The selection grid puts a 0 in front for its extra PreId
// column.
QList<int> FrmSelPre::AnchosPrestaciones() const
{
    if (forma_ == Forma::Modal) return {700, 2870, 1000, 1000, 550};
    return {700, 3000, 1250, 1100, 550};
}

bool FrmSelPre::Programas() const { return codigo_ == QLatin1String("SelPrg"); }

// Also answers 1 for "SelPrg", which is harmless only because callers test Programas() first; keep
// that order in new code.
int FrmSelPre::Fuente() const { return codigo_ == QLatin1String("SelPrePrp") ? 2 : 1; }

// Returning false cancels "&Nuevo". Only source P has something to ask, namely the programme.
bool FrmSelPre::AntesDeNuevo()
{
    if (codigo_ != QLatin1String("SelPrePrp")) return true;
    bool hayProgramas = false;
    bool elegido = false;
    // Both flags start as false, so an operation that stops early ends as if there were no
    // programmes.
    EjecutarOperacion([&] {
        AbrirBaseDatos();
        hayProgramas = ContarProgramas(QStringLiteral("Pre")) > 0;
        if (hayProgramas) elegido = ElegirPrograma(cmdNuevo_);
    });
    // Sin programas de prestaciones P "&Nuevo" no hace nada; el menú cerrado sin elegir
    // devuelve el foco al botón.
    if (!hayProgramas) return false;
    if (!elegido) {
        FijarColorFondo(cmdNuevo_, kColorAmarillo);
        cmdNuevo_->setFocus();
        return false;
    }
    // Must be set before the lists load, as both queries and the count filter by it.
    programa_ = ProgramaSeleccionado;
    // Built again from the base title, so choosing another programme replaces the initials instead
    // of adding a second pair.
    setWindowTitle(TituloVentana(codigo_) + QStringLiteral(" (") + SiglaProgramaSeleccionado + QLatin1Char(')'));
    return true;
}

void FrmSelPre::LlenarColumnas()
{
    // Both bars get the same entries, since catalogue and selection are searched by the same
    // columns.
    const ColumnasBusqueda& columnas =
        ColumnasLista(Programas() ? QStringLiteral("Programas") : QStringLiteral("Prestaciones"));
    barraCatalogo_->LlenarColumnas(columnas);
    barraSeleccion_->LlenarColumnas(columnas);
}

BusquedaPrestaciones FrmSelPre::Busqueda(const BarraLista* barra, bool buscar) const
{
    return {buscar, barra->Entrada(), barra->Texto(), barra->Textos(), barra->Automatica()};
}

void FrmSelPre::IniciarGrillaCatalogoPrestaciones()
{
    IniciarGrilla(grillaCatalogo_, {QStringLiteral("Código"), QStringLiteral("Prestación"), QStringLiteral("Grupo"),
                                    QStringLiteral("Tipo"), QStringLiteral("Nivel")});
    AnchoColumnas(grillaCatalogo_, AnchosPrestaciones());
}

void FrmSelPre::IniciarGrillaSeleccionPrestaciones()
{
    IniciarGrilla(grillaSeleccion_, {QStringLiteral("PreId"), QStringLiteral("Código"), QStringLiteral("Prestación"),
                                     QStringLiteral("Grupo"), QStringLiteral("Tipo"), QStringLiteral("Nivel")});
    // One column more than the catalogue: the hidden PreId at 0 shifts the rest by one, so the
    // code is column 0 there and column 1 here.
    AnchoColumnas(grillaSeleccion_, QList<int>{0} + AnchosPrestaciones());
}

void FrmSelPre::IniciarGrillaCatalogoProgramas()
{
    IniciarGrilla(grillaCatalogo_, {QStringLiteral("Código"), QStringLiteral("Programa"), QStringLiteral("Siglas"),
                                    QStringLiteral("Tipo"), QString()});
    // Type and the untitled fifth column have width 0; they keep the programme grid at the same
    // five columns as the prestaciones grid, which Agregar relies on.
    AnchoColumnas(grillaCatalogo_, {700, 4600, 1300, 0, 0});
}

void FrmSelPre::IniciarGrillaSeleccionProgramas()
{
    IniciarGrilla(grillaSeleccion_, {QStringLiteral("PreId"), QStringLiteral("Código"), QStringLiteral("Programa"),
                                     QStringLiteral("Siglas"), QStringLiteral("Tipo"), QString()});
    AnchoColumnas(grillaSeleccion_, {0, 700, 4600, 1300, 0, 0});
}

void FrmSelPre::CargarCatalogo(bool buscar)
{
    const BusquedaPrestaciones busqueda = Busqueda(barraCatalogo_, buscar);
    if (Programas()) {
        IniciarGrillaCatalogoProgramas();
        // The 5 must match the titles set just above; the selection grid passes 6 because of
        // PreId.
        barraCatalogo_->Cargar(grillaCatalogo_, SentenciaCatalogoProgramas(busqueda), 5,
                               buscar
                                   ? QStringLiteral("No hay programas de salud con esa búsqueda.")
                                   : QStringLiteral("El Sistema QUMA no tiene la actualización de programas de salud."),
                               false);
        return;
    }
    IniciarGrillaCatalogoPrestaciones();
    barraCatalogo_->Cargar(grillaCatalogo_, SentenciaCatalogoPrestaciones(Fuente(), programa_, busqueda), 5,
                           buscar ? QStringLiteral("No hay prestaciones con esa búsqueda.")
                                  : QStringLiteral(
                                        "El Sistema QUMA no tiene la actualización de la lista de prestaciones."),
                           false);
}

void FrmSelPre::CargarSeleccion(bool buscar)
{
    const BusquedaPrestaciones busqueda = Busqueda(barraSeleccion_, buscar);
    if (Programas()) {
        IniciarGrillaSeleccionProgramas();
        // An empty selection is normal before anything is added, so the message is given only for
        // a search.
        barraSeleccion_->Cargar(grillaSeleccion_, SentenciaSeleccionProgramas(busqueda), 6,
                                buscar ? QStringLiteral("No hay programas de salud con esa búsqueda.") : QString(),
                                false);
        return;
    }
    IniciarGrillaSeleccionPrestaciones();
    barraSeleccion_->Cargar(grillaSeleccion_, SentenciaSeleccionPrestaciones(Fuente(), programa_, busqueda), 6,
                            buscar ? QStringLiteral("No hay prestaciones con esa búsqueda.") : QString(), false);
}

int FrmSelPre::Contar()
{
    // Los programas elegidos se cargan todos: la cuenta es la de la grilla.
    if (Programas()) return grillaSeleccion_->Filas() - 1;
    // Counts by source and programme in the database, not in the grid, so a search that narrows
    // the grid does not change the result.
    return ContarPrestaciones(false, Fuente(), programa_);
}

// Returns the new row for the selection grid, or nullopt when nothing was added and the user has
// been told why.
std::optional<QStringList> FrmSelPre::Agregar(int fila)
{
    QStringList agregada;
    // Copies the five catalogue cells; the id still missing is put in front once the database has
    // accepted the row.
    for (int columna = 0; columna < 5; ++columna) agregada << grillaCatalogo_->Texto(fila, columna);
    if (Programas()) {
        switch (AgregarProgramaSeleccion(ConexionActual(), agregada[0].toInt())) {
        case ResultadoPrograma::Repetido:
            MostrarAdvertencia(QStringLiteral("Este programa ya fue seleccionado."));
            return std::nullopt;
        case ResultadoPrograma::SoloUno:
            MostrarAdvertencia(
                QStringLiteral("No se puede seleccionar más de un Programa de Salud, en la opción de "
                               "proceso de consolidación por Programa de Salud."));
            return std::nullopt;
        case ResultadoPrograma::Limite:
            MostrarAdvertencia(QStringLiteral("El Sistema QUMA no permite seleccionar o registrar más de %1 programas "
                                              "de Salud.")
                                   .arg(kLimiteProgramas));
            return std::nullopt;
        case ResultadoPrograma::Agregado: break;
        }
        // A programme's code doubles as its id: a catalogue row starting "12", name becomes "12",
        // "12", name, which fits the six columns and lets QuitarProgramaFila read the id from
        // column 0.
        agregada.prepend(agregada[0]);
        return agregada;
    }
    // The last argument is true in the modal form, which stores the prestación alone, without
    // related supplies.
    const PrestacionAgregada prestacion = AgregarPrestacionSeleccion(ConexionActual(), Fuente(), programa_, agregada[0],
                                                                     agregada[1], forma_ == Forma::Modal);
    if (prestacion.resultado == ResultadoPrestacion::Repetida) {
        MostrarAdvertencia(QStringLiteral("Esta prestación ya fue seleccionada."));
        return std::nullopt;
    }
    // Ya confirmado todo: los avisos dicen lo que de verdad quedó agregado.
    if (prestacion.medicamentos) MostrarInformacion(AvisoMedicamentosAgregados(*prestacion.medicamentos));
    // Each notice depends on its own optional value, so one, both or neither may appear.
    if (prestacion.insumos) MostrarInformacion(AvisoInsumosAgregados(*prestacion.insumos));
    // The id comes from the insertion, not from the catalogue; Quitar later needs it in column 0.
    agregada.prepend(QString::number(prestacion.preId));
    return agregada;
}

bool FrmSelPre::Quitar(int fila)
{
    if (Programas()) return QuitarProgramaFila(fila);
    if (!Preguntar(QStringLiteral("¿Desea quitar esta prestación de la lista de selección?"), QStringLiteral("Que"))) {
        ResaltarFila(grillaSeleccion_);
        return false;
    }
    // Opened only after the user agrees, so a refusal never touches the database.
    AbrirBaseDatos();
    QuitarPrestacionSeleccion(ConexionActual(), grillaSeleccion_->Texto(fila, 0).toInt());
    return true;
}

// Checks for obstacles before asking, the reverse of the order used for prestaciones, so the user
// is not asked to confirm a removal that cannot happen.
bool FrmSelPre::QuitarProgramaFila(int fila)
{
    const int programa = grillaSeleccion_->Texto(fila, 0).toInt();
    AbrirBaseDatos();
    const BloqueoPrograma bloqueo = RevisarQuitaPrograma(ConexionActual(), programa);
    // This block comes from the consolidation setting and not from the row's data, so it gets a
    // warning without the red row used below.
    if (bloqueo == BloqueoPrograma::Consolidacion) {
        MostrarAdvertencia(
            QStringLiteral("No se puede quitar el Programa de Salud, en la opción de proceso de "
                           "consolidación por Programa de Salud."));
        ResaltarFila(grillaSeleccion_);
        return false;
    }
    if (bloqueo != BloqueoPrograma::Ninguno) {
        // The row stays red while the error is on screen and goes back to the usual highlight
        // afterwards.
        ResaltarFilaRojo(grillaSeleccion_);
        // Only Saldo and the case of prestaciones still selected are told apart here; a new
        // BloqueoPrograma value would show the second text unless it is handled earlier.
        MostrarError(bloqueo == BloqueoPrograma::Saldo
                         ? QStringLiteral("No puede quitar el programa mientras tenga saldos a favor o en contra.\n"
                                          "Regularice estos saldos para poder quitar el programa.")
                         : QStringLiteral("No puede quitar el programa mientras tenga prestaciones seleccionadas.\n"
                                          "Quite estas prestaciones para poder quitar el programa."));
        ResaltarFila(grillaSeleccion_);
        return false;
    }
    if (!Preguntar(QStringLiteral("¿Desea quitar este programa de la lista de selección?"), QStringLiteral("Que"))) {
        ResaltarFila(grillaSeleccion_);
        return false;
    }
    QuitarPrograma(ConexionActual(), programa);
    return true;
}

// Only stage 5 advances, to 6. Accepting again at 6 or at any other stage leaves it unchanged.
void FrmSelPre::AlAceptar()
{
    // La forma modal no toca la etapa.
    if (forma_ == Forma::Hija && EtapaActual == 5) RegistrarEtapa(6);
}
