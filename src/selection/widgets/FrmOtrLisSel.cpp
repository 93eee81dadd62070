/*
 * Shows a modal picker over the selected supplies for the option code and parameter found in
 * shared globals when it is built. Cargar queries the list limited by that code and then rewrites
 * the cost cells for display, so Entregar reads the cost again from the database instead of from
 * the grid. Quitar can be refused by the stored balance, and the button asks for a supply class
 * before giving way to FrmOtrSelSum.
 */
#include "selection/widgets/FrmOtrLisSel.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "selection/ListaSuministros.h"
#include "selection/Seleccion.h"
#include "selection/widgets/FrmOtrSelSum.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Costos.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/ToolTips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QStringList kTitulosLisSel = {QStringLiteral("Id"),
                                    QStringLiteral("Código"),
                                    QStringLiteral("Nombre Genérico"),
                                    QStringLiteral("Forma Farmacéutica"),
                                    QStringLiteral("Concentración"),
                                    QStringLiteral("C./Val.")};
// Width 0 keeps the Id out of sight, while Entregar and Quitar still read it as column 0.
const QList<int> kAnchosLisSel = {0, 1000, 5800, 3000, 3000, 980};
// Position of "C./Val." in kTitulosLisSel; it must move with that title.
constexpr int kColumnaCosto = 5;

}  // namespace

FrmOtrLisSel::FrmOtrLisSel()
    : VentanaEleccion(QStringLiteral("FrmOtrLisSel"), QStringLiteral("Lista de Selección de Suministros"),
                      {"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, "VfxLis"),
      codigo_(VentanaActual),
      parametro_(ParametroSeleccion)
{
    cmdSeleccionar_ = CrearBotonAyuda("CmdSeleccionar", QStringLiteral("&Seleccionar"),
                                      QStringLiteral("Agregar suministros a la lista de selección."));
    AgregarBoton(cmdSeleccionar_);
    // "Código" y "Costo Valorizado" se buscan en una caja; los tres "Suministro", en tres.
    barra_->FijarTresCajas([](const QString& entrada) {
        return entrada != QLatin1String("Código") && entrada != QLatin1String("Costo Valorizado");
    });
    connect(barra_, &BarraLista::columnaElegida, this,
            [this] { ColumnaBusquedaSuministro = barra_->Combo()->currentIndex(); });
    setMinimumWidth(960);
    Abrir();
}

void FrmOtrLisSel::Elegir()
{
    FrmOtrLisSel selector;
    selector.Ejecutar();
}

void FrmOtrLisSel::LlenarColumnas() { barra_->LlenarColumnas(EntradasColumnaSuministro(), ColumnaBusquedaSuministro); }

void FrmOtrLisSel::Cargar(bool buscar)
{
    VaciarGrilla(grilla_, false);
    IniciarGrilla(grilla_, kTitulosLisSel);
    AnchoColumnas(grilla_, kAnchosLisSel);

    BusquedaListaSuministros busqueda;
    busqueda.buscar = buscar;
    // A combo with nothing chosen reports index -1, which becomes 0; anything above 4 becomes 4.
    // The entries must therefore keep the order of the ColumnaSuministro values.
    busqueda.columna = ColumnaSuministro(std::clamp(barra_->Combo()->currentIndex(), 0, 4));
    busqueda.texto = barra_->Texto();
    busqueda.partes = barra_->Textos();
    busqueda.automatica = chkBus_->isChecked();
    barra_->Cargar(grilla_, SentenciaListaSuministros(ConexionActual(), codigo_, busqueda), kTitulosLisSel.size(),
                   buscar ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("No hay suministros seleccionados."),
                   false);
    // Row 0 holds the titles, so the data starts at 1. This has to run after the load, as it
    // replaces the loaded cost text with its display form.
    for (int fila = 1; fila < grilla_->Filas(); ++fila)
        grilla_->FijarTexto(fila, kColumnaCosto, CostoListaSuministros(grilla_->Texto(fila, kColumnaCosto)));
}

void FrmOtrLisSel::Entregar(int fila)
{
    SuministroElegido suministro;
    suministro.id = grilla_->Texto(fila, 0).toLongLong();
    suministro.codigo = grilla_->Texto(fila, 1);
    suministro.nombre = grilla_->Texto(fila, 2);
    suministro.forma = grilla_->Texto(fila, 3);
    suministro.concentracion = grilla_->Texto(fila, 4);
    // La celda muestra el costo como dinero (con miles): se entrega el guardado, con sus decimales.
    AbrirBaseDatos();
    suministro.costo = CostoSeleccion(ConexionActual(), int(suministro.id));
    // Uses the code and parameter copied at opening, so later changes to the globals do not
    // redirect the delivery.
    EntregarSuministro(codigo_, parametro_, suministro);
}

bool FrmOtrLisSel::Quitar(int fila)
{
    if (!Preguntar(QStringLiteral("¿Desea quitar este suministro de la lista de selección?"), QStringLiteral("Que")))
        return false;
    AbrirBaseDatos();
    // The removal call itself reports the balance, so the question comes first and the refusal
    // afterwards. Any result other than ConSaldo counts as removed.
    if (QuitarSuministroSeleccion(ConexionActual(), grilla_->Texto(fila, 0).toInt()) == ResultadoQuitar::ConSaldo) {
        ResaltarFila(grilla_);
        MostrarAdvertencia(QStringLiteral("No puede quitar este suministro por tener saldo en Kárdex Valorado."));
        return false;
    }
    return true;
}

void FrmOtrLisSel::AlQuitar() { MostrarInformacion(QStringLiteral("El suministro se quitó correctamente.")); }

void FrmOtrLisSel::on_CmdSeleccionar_clicked()
{
    // Starts at 0 so that an operation ending before the assignment is treated like a menu closed
    // without a choice.
    int clase = 0;
    EjecutarOperacion([&] {
        AbrirBaseDatos();
        clase = FrmOtrSelSum::ElegirClase(cmdSeleccionar_);
    });
    // Without a class the picker stays open, with its button marked and focused for another try.
    if (clase == 0) {
        FijarColorFondo(cmdSeleccionar_, kColorAmarillo);
        cmdSeleccionar_->setFocus();
        return;
    }
    // El selector se va antes de abrir la selección: lo que se agregue allí se toma
    // abriéndolo de nuevo, que vuelve a leer la lista.
    hide();
    done(QDialog::Rejected);
    // Takes no argument: it reads NumeroOpcionMenu, still set by ElegirClase, so no other menu may
    // be shown in between.
    FrmOtrSelSum::Seleccionar();
}
