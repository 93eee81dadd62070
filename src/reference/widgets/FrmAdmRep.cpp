/*
 * Shows one of the report lists in a grid and prints it to Excel, driven by a table that ties each
 * option code to its title, image, template, report key and list definition. The constructor sets
 * title and image from the first row for the code; CargarNueva then settles the definitive row,
 * stores it in tipo_ and runs its list. Buscar and Exportar work from that stored row rather than
 * from the menu, so a load has to come before either has any effect. Under the closed periods
 * code, the grid also gives its own help texts.
 */
#include "reference/widgets/FrmAdmRep.h"

#include "export/widgets/ExportarGrilla.h"
#include "platform/widgets/Grilla.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/Ventanas.h"

#include <QPushButton>

// Cada lista con su título tras "Administración > Reportes > ", su imagen, su plantilla y
// su clave de reporte. Los suministros no esenciales tienen una fila por clase, la palabra
// que deja el menú "No Esenciales"; la primera es la de la ventana al abrirse.
struct TipoReporte {
    const char* codigo;
    // Null where the code alone identifies the list; otherwise it is compared with the word in
    // CodigoOpcionMenu, so both must be spelled alike.
    const char* clase;
    // Holds accented letters, so it is decoded with fromUtf8, while the paths and the key are
    // plain ASCII and go through fromLatin1.
    const char* titulo;
    const char* imagen;
    const char* plantilla;
    // Not unique: the health programmes and the four non-essential rows share "AdmRep", so a row
    // cannot be found by its key.
    const char* clave;
    // Points to the shared definition itself, which lets Exportar recognise the information points
    // by comparing addresses.
    const DefinicionLista* lista;
};

namespace {

const RegistroVentana registroFrmAdmRep({"AdmRepPun", "AdmRepPrg", "AdmRepSum", "AdmRepGes", "AdmRepMod"},
                                        [](const QString& codigo) { return new FrmAdmRep(codigo); });

// Row order matters for "AdmRepSum": PrimerTipo stops at its first row, so moving "Suministros"
// down would change the title and image the window opens with.
const TipoReporte kTiposAdmRep[] = {
    {"AdmRepPun", nullptr, "Lista de Puntos de Información (PI)", "\\Imagenes\\AdmRepPun.jpg",
     "\\Reportes\\AdmRepPun.zok", "AdmRepPun", &kListaPuntos},
    {"AdmRepPrg", nullptr, "Lista de Programas de Salud", "\\Imagenes\\AdmRepPrg.jpg", "\\Reportes\\AdmRepPrg.zok",
     "AdmRep", &kListaProgramasInstitucion},
    {"AdmRepSum", "Suministros", "Lista de Suministros NO Esenciales", "\\Imagenes\\AdmRepSum.jpg",
     "\\Reportes\\AdmRepSum.zok", "AdmRep", &kListaNoEsenciales},
    {"AdmRepSum", "Medicamentos", "Lista de Medicamentos NO Esenciales", "\\Imagenes\\AdmRepMed.jpg",
     "\\Reportes\\AdmRepMed.zok", "AdmRep", &kListaMedicamentosNoe},
    {"AdmRepSum", "Insumos", "Lista de Insumos NO Esenciales", "\\Imagenes\\AdmRepIns.jpg", "\\Reportes\\AdmRepIns.zok",
     "AdmRep", &kListaInsumosNoe},
    {"AdmRepSum", "Reactivos", "Lista de Reactivos NO Esenciales", "\\Imagenes\\AdmRepRea.jpg",
     "\\Reportes\\AdmRepRea.zok", "AdmRep", &kListaReactivosNoe},
    {"AdmRepGes", nullptr, "Lista de Gestiones Cerradas", "\\Imagenes\\AdmRepGes.jpg", "\\Reportes\\AdmRepGes.zok",
     "AdmRepGes", &kListaGestiones},
    {"AdmRepMod", nullptr, "Lista de Modificaciones y Eliminaciones", "\\Imagenes\\AdmRepMod.jpg",
     "\\Reportes\\AdmRepMod.zok", "AdmRepMod", &kListaModificaciones},
};

// Looks at the code only and ignores the class, so it also works before the menu has been shown.
// An unknown code gives null, which CargarNueva turns into Ninguna.
const TipoReporte* PrimerTipo(const QString& codigo)
{
    for (const TipoReporte& tipo : kTiposAdmRep)
        if (codigo == QLatin1String(tipo.codigo)) return &tipo;
    return nullptr;
}

const QString kTituloAdmRep = QStringLiteral("Administración > Reportes");

// Lo que explica cada título corto de las gestiones cerradas (columnas 2 a 19).
QString AyudaGestion(int columna)
{
    // Columns 10 to 12 differ only in the source name; column 11, for example, puts NombreFuenteP
    // between the two fixed pieces.
    const auto recetario = [](const QString& fuente) {
        return QStringLiteral("Recetario/Recibo ") + fuente + QStringLiteral(" registrados en la gestión.");
    };
    switch (columna) {
    case 2: return QStringLiteral("Medicamentos esenciales seleccionados en la gestión.");
    case 3: return QStringLiteral("Medicamentos NO esenciales seleccionados en la gestión.");
    case 4: return QStringLiteral("Insumos esenciales seleccionados en la gestión.");
    case 5: return QStringLiteral("Insumos NO esenciales seleccionados en la gestión.");
    case 6: return QStringLiteral("Reactivos esenciales seleccionados en la gestión.");
    case 7: return QStringLiteral("Reactivos NO esenciales seleccionados en la gestión.");
    case 8: return QStringLiteral("Prestaciones ") + NombreFuenteS + QStringLiteral(" seleccionadas en la gestión.");
    case 9: return QStringLiteral("Diagnósticos registrados en la gestión.");
    case 10: return recetario(NombreFuenteS);
    case 11: return recetario(NombreFuenteP);
    case 12: return recetario(NombreFuenteV);
    case 13: return QStringLiteral("Estradas registradas en la gestión.");
    case 14: return QStringLiteral("Ajustes Positivos registrados en la gestión.");
    case 15: return QStringLiteral("Ajustes Negativos registrados en la gestión.");
    case 16: return QStringLiteral("Distribuciones Internas registradas en la gestión.");
    case 17: return QStringLiteral("Pacientes registrados hasta esta gestión.");
    case 18: return QStringLiteral("Pacientes atendidos en la gestión.");
    case 19: return QStringLiteral("Fecha de aperura de gestión.");
    // Columns outside 2 to 19 have no explanation and give an empty text.
    default: return QString();
    }
}

}  // namespace

FrmAdmRep::FrmAdmRep(const QString& codigo)
    : VentanaLista(QStringLiteral("FrmAdmRep"), QStringLiteral("VfxRep"), false),
      codigo_(codigo)
{
    setWindowTitle(kTituloAdmRep);
    // With an unknown code the window keeps the plain title and gets no image.
    if (const TipoReporte* tipo = PrimerTipo(codigo_)) {
        setWindowTitle(kTituloAdmRep + QStringLiteral(" > ") + QString::fromUtf8(tipo->titulo));
        FijarImagen(QString::fromLatin1(tipo->imagen));
    }
}

const TipoReporte* FrmAdmRep::TipoElegido() const
{
    for (const TipoReporte& tipo : kTiposAdmRep) {
        if (codigo_ != QLatin1String(tipo.codigo)) continue;
        // A row without a class is accepted on its code. For "AdmRepSum" the menu word decides:
        // "Insumos" skips two rows and returns the third, and a word that is no class ends in
        // null.
        if (!tipo.clase || CodigoOpcionMenu == QLatin1String(tipo.clase)) return &tipo;
    }
    return nullptr;
}

// The second argument is a default scheme, as these lists are not opened for a particular source
// or programme.
void FrmAdmRep::CorrerLista(const TipoReporte& tipo, bool buscar) { Cargar(tipo.lista->listar(Barra(buscar), {})); }

FrmAdmRep::ResultadoNuevo FrmAdmRep::CargarNueva()
{
    if (!PrimerTipo(codigo_)) return ResultadoNuevo::Ninguna;
    if (codigo_ == QLatin1String("AdmRepSum")) {
        // The menu has to run before TipoElegido, which reads the word it leaves behind.
        FrmOtrMnuFij menus;
        menus.MostrarSobreBoton(QStringLiteral("MnuNoe"), cmdNuevo_);
    }
    // La clase elegida queda en la ventana: otro menú que se abra después no la cambia.
    tipo_ = TipoElegido();
    const TipoReporte* tipo = tipo_;
    // No class was chosen: it leaves before touching the grid or the columns.
    if (!tipo) return ResultadoNuevo::Abortada;
    // Only rows with a class can differ from the one the constructor used, so only they need title
    // and image set again.
    if (tipo->clase) {
        setWindowTitle(kTituloAdmRep + QStringLiteral(" > ") + QString::fromUtf8(tipo->titulo));
        FijarImagen(QString::fromLatin1(tipo->imagen));
    }
    VaciarGrilla(grilla_, true);
    LlenarColumnas(tipo->lista->Entradas(), tipo->lista->entradaInicial);
    CorrerLista(*tipo, false);
    return ResultadoNuevo::Cargada;
}

void FrmAdmRep::Buscar()
{
    // Reuses the row fixed by the last load, so searching does not open the menu again.
    if (tipo_) CorrerLista(*tipo_, true);
}

void FrmAdmRep::Exportar()
{
    const TipoReporte* tipo = tipo_;
    if (!tipo) return;
    const QString plantilla = QString::fromLatin1(tipo->plantilla);
    const QString clave = QString::fromLatin1(tipo->clave);
    // Los puntos de información salen de la grilla tal como se ve; las otras listas, de
    // su sentencia, con el mismo filtro y el mismo límite que la grilla.
    if (tipo->lista == &kListaPuntos) {
        ExportarGrilla(*grilla_, {.Plantilla = plantilla, .FilaInicial = 10, .ClaveReporte = clave});
        return;
    }
    // Uses the text and bound values of the loaded statement together, since the values fill its
    // placeholders in order.
    ExportarReporte(SentenciaCargada().sql, SentenciaCargada().valores,
                    {.Plantilla = plantilla, .FilaInicial = 10, .ClaveReporte = clave, .ProtegerHoja = true});
}

bool FrmAdmRep::TresCajas(const QString& entrada) const { return EntradaTresCajasAdministrativa(entrada); }

QString FrmAdmRep::AyudaGrilla(int fila, int columna) const
{
    // The column texts describe the closed periods only; the other lists keep the base class help.
    if (codigo_ != QLatin1String("AdmRepGes")) return VentanaLista::AyudaGrilla(fila, columna);
    // Sobre los títulos, qué cuenta la columna; sobre una fila, el año de la gestión.
    if (fila <= 0) return AyudaGestion(columna);
    return grilla_->Texto(fila, 1);
}
