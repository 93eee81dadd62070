/*
 * Builds and runs a read-only report window whose text boxes come from tables of rows.
 * CrearControles turns those tables into line edits and files them in a map by object name;
 * loading and printing both go through that map. Nuevo reads the figures and the list of active
 * users, and keeps the list's query so that printing can run it again. The window moves between
 * two states, reset and loaded: Nuevo leads to the second, while Cancelar goes back to the first
 * and, pressed there, closes the window.
 */
#include "setup/widgets/FrmAdmRepAdm.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Mensajes.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/Ventanas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Registers the window under its name during static initialization. The factory ignores the string
// it receives and makes a new window per call.
const RegistroVentana registroFrmAdmRepAdm({"AdmRepAdm"}, [](const QString&) { return new FrmAdmRepAdm; });

// Un renglón de una sección: sus cajas, cada una con el rótulo que lleva delante. La
// última caja del renglón ocupa lo que queda de él.
struct Caja {
    const char* rotulo;  // nullptr: la caja va pegada a la anterior
    // Object name of the box and its key in cajas_, which must match the key of its text in
    // LeerReporteAdministrativo. It has to be unique across the three tables: a repeated name
    // would replace the earlier box in the map, which would then never be filled or cleared.
    const char* nombre;
    int ancho = 0;  // en cifras; 0 se estira con la ventana
    bool centrada = true;
};
using Renglon = std::vector<Caja>;

// Rows go from top to bottom. A row holds at most three label and box pairs, because the grid has
// six columns.
const std::vector<Renglon> kInstitucion = {
    {{"Institución de Salud (IS):", "TxtIns", 0, false}},
    {{"Código PI:", "TxtCod"}, {"Páis (SNS):", "TxtPai"}},
    {{"Servicio Departamental de Salud (SEDES):", "TxtDep"}, {"Coordinación de Red (CR):", "TxtCoo"}},
    {{"Municipio (MU):", "TxtMun"}, {"Teléfono/Celular:", "TxtTel"}},
    {{"Dirección:", "TxtDir", 0, false}},
    {{"Nivel de Abastecimiento Máximo (Meses):", "TxtMax"}, {"Nivel de Abastecimiento Mínimo (Meses):", "TxtMin"}},
    {{"Manejo de Información:", "TxtMjo"}, {"Nivel de Consolidación:", "TxtNiv"}},
    {{"Responsable de la Institución de Salud:", "TxtRes", 0, false}},
};

constexpr int kCifras = 5;
const std::vector<Renglon> kRegistros = {
    {{"Suministros Seleccionados.........:", "TxtSu1", kCifras},
     {"Esenciales:", "TxtSu2", kCifras},
     {"NO Esenciales:", "TxtSu3", kCifras}},
    {{"Medicamentos Seleccionados.....:", "TxtMe1", kCifras},
     {"Esenciales:", "TxtMe2", kCifras},
     {"NO Esenciales:", "TxtMe3", kCifras}},
    {{"Insumos Seleccionados...............:", "TxtIn1", kCifras},
     {"Esenciales:", "TxtIn2", kCifras},
     {"NO Esenciales:", "TxtIn3", kCifras}},
    {{"Reactivos Seleccionados............:", "TxtRe1", kCifras},
     {"Esenciales:", "TxtRe2", kCifras},
     {"NO Esenciales:", "TxtRe3", kCifras}},
    {{"Prestaciones Seleccionadas:", "TxtPre", kCifras}},
    {{"Puntos de Información Registrados:", "TxtPun", kCifras},
     {"PI (AC):", "TxtPia", kCifras},
     {"PI (RM):", "TxtPir", kCifras}},
    {{"Proveedores Registrados:", "TxtPro", kCifras}},
    {{"Representantes registrados:", "TxtRep", kCifras}},
};

// In the row with TxtFch and TxtHor the second box has no label, so it takes column 2, right after
// the first, and spans columns 2 to 5.
const std::vector<Renglon> kTecnicos = {
    {{"Gestión:", "TxtGes", kCifras}},
    {{"Gestiones cerradas:", "TxtCer", kCifras}},
    {{"Funcionamiento:", "TxtFun"}},
    {{"Último registro (Sistema):", "TxtFch", 12}, {nullptr, "TxtHor", 10}},
    {{"Último registro (Kárdex):", "TxtKar", 12}},
    {{"Último movimiento registrado:", "TxtMov", 0, false}},
};

}  // namespace

FrmAdmRepAdm::FrmAdmRepAdm()
{
    CrearControles();
    // Needs the controls already created and named: Qt pairs on_CmdNuevo_clicked with the child
    // called CmdNuevo, and so on.
    QMetaObject::connectSlotsByName(this);

    // Al cargar: cajas grises, lista bloqueada, lista para cerrar con Cancelar.
    FijarCajas(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxAdm_);
    vfxAdm_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
}

void FrmAdmRepAdm::CrearControles()
{
    setObjectName(QStringLiteral("FrmAdmRepAdm"));
    setWindowTitle(QStringLiteral("Administración > Reportes > Datos Administrativos"));

    // Cada sección en su marco, en una rejilla de rótulos (columnas pares) y cajas.
    const auto seccion = [this](const QString& titulo, const std::vector<Renglon>& renglones) {
        auto* marco = new QGroupBox(titulo);
        auto* rejilla = new QGridLayout(marco);
        constexpr int kColumnas = 6;
        for (int fila = 0; fila < int(renglones.size()); ++fila) {
            const Renglon& renglon = renglones[size_t(fila)];
            int columna = 0;
            for (size_t i = 0; i < renglon.size(); ++i) {
                const Caja& c = renglon[i];
                auto* caja = new QLineEdit;
                caja->setObjectName(QString::fromLatin1(c.nombre));
                caja->setReadOnly(true);
                caja->setEnabled(false);
                caja->setAlignment(c.centrada ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
                // From here on the box is reached through the map; there is no member for it.
                cajas_.insert(caja->objectName(), caja);
                if (c.rotulo) rejilla->addWidget(CrearRotulo(QString::fromUtf8(c.rotulo)), fila, columna++);
                // The label has already moved columna forward. A lone box starts at column 1 and
                // spans 6 - 1 = 5 columns; the third box of a full row starts at column 5 and
                // spans 1.
                const int ancho = i + 1 == renglon.size() ? kColumnas - columna : 1;
                if (c.ancho > 0) {
                    // Width follows the font: with digits 7 pixels wide, a 5-digit box measures 7
                    // * 5 + 12 = 47. Left alignment keeps it beside its label when its cells are
                    // wider.
                    caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QLatin1Char('0')) * c.ancho + 12);
                    rejilla->addWidget(caja, fila, columna, 1, ancho, Qt::AlignLeft);
                } else {
                    rejilla->addWidget(caja, fila, columna, 1, ancho);
                }
                columna += ancho;
            }
        }
        // Spare width goes to the first and second box columns, two parts to one.
        rejilla->setColumnStretch(1, 2);
        rejilla->setColumnStretch(3, 1);
        rejilla->setVerticalSpacing(3);
        rejilla->setContentsMargins(6, 4, 6, 4);
        return marco;
    };
    QGroupBox* institucion = seccion(QStringLiteral("Datos de la Institución de Salud"), kInstitucion);
    QGroupBox* registros = seccion(QStringLiteral("Datos de Registros"), kRegistros);
    QGroupBox* tecnicos = seccion(QStringLiteral("Datos Técnicos"), kTecnicos);

    vfxAdm_ = new Grilla;
    vfxAdm_->setObjectName(QStringLiteral("VfxAdm"));
    auto* usuarios = new QGroupBox(QStringLiteral("Usuarios Registrados"));
    auto* marcoUsuarios = new QVBoxLayout(usuarios);
    marcoUsuarios->addWidget(vfxAdm_);
    marcoUsuarios->setContentsMargins(6, 4, 6, 4);
    vfxAdm_->setMinimumHeight(80);

    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU4"));
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdNuevo_, cmdImprimir_, cmdCancelar_}) botones->addWidget(boton);

    auto* columnas = new QHBoxLayout;
    columnas->addWidget(registros, 3);
    columnas->addWidget(tecnicos, 2);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(CrearTituloRegistro(QStringLiteral("Datos Administrativos")), 0, Qt::AlignHCenter);
    disposicion->addWidget(institucion);
    disposicion->addLayout(columnas);
    // The only section with stretch, so extra window height goes to the user list.
    disposicion->addWidget(usuarios, 1);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    PrepararListaRegistrados(vfxAdm_, cmdImprimir_);
    PrepararMenuFondo(this);
}

void FrmAdmRepAdm::FijarCajas(quint32 color)
{
    // Changes only the color. as_const keeps the loop from detaching the map.
    for (QLineEdit* caja : std::as_const(cajas_)) FijarColorFondo(caja, color);
}

QMap<QString, QString> FrmAdmRepAdm::TextosCajas() const
{
    // Takes what the boxes show now, so the printed data is that of the last load, not a new
    // reading.
    QMap<QString, QString> textos;
    for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it) textos.insert(it.key(), it.value()->text());
    return textos;
}

// ---------------------------------------------------------------- botones

void FrmAdmRepAdm::on_CmdNuevo_clicked()
{
    // If a reading throws, the lines that end Nuevo don't run: reiniciada_ stays true and Cancelar
    // still closes the window.
    EjecutarOperacion([this] { Nuevo(); });
}

void FrmAdmRepAdm::Nuevo()
{
    VaciarGrilla(vfxAdm_, true);
    IniciarGrilla(vfxAdm_, 2, {QStringLiteral("UsuId"), QStringLiteral("Usuarios del Sistema QUMA")});
    // Width 0 hides the UsuId column, which is still loaded with each user.
    AnchoColumnas(vfxAdm_, 2, {0, 14750});
    {
        // The block ends the busy state before the warnings further down are shown.
        const VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        const QMap<QString, QString> textos = LeerReporteAdministrativo();
        // A key absent from the texts gives an empty string, so its box is left blank.
        for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it) it.value()->setText(textos.value(it.key()));
        // La impresión cuenta sus filas con esta misma carga.
        sentencia_ = UsuariosActivos();
        TotalRegistros = 0;
        CargarGrilla(vfxAdm_, sentencia_.sql, sentencia_.valores, 2, QString(), true);
    }
    FijarCajas(kColorBlanco);
    GrillaHabilitadaSimple(vfxAdm_);

    // Sólo avisos: los datos quedan a la vista y se pueden imprimir.
    FijarColorFondo(cmdNuevo_, kColorCaraBoton);
    AvisarFaltanActualizaciones(true);
    // Used below without a null check: TxtCod must remain in kInstitucion.
    QLineEdit* codigo = cajas_.value(QStringLiteral("TxtCod"));
    if (!CodigoEnRedesSalud(NivelConsolidacion, codigo->text())) {
        // Comes after FijarCajas, which would paint the box white again. An unregistered code only
        // warns; the flow goes on.
        FijarColorFondo(codigo, kColorRojo);
        MostrarAdvertencia(QStringLiteral("EL código PI (%1) no se encuentra registrado en la estructura de redes de "
                                          "salud del SNIS-VE.")
                               .arg(codigo->text()));
    }

    // From now on the first Cancelar clears the window instead of closing it.
    reiniciada_ = false;
    vfxAdm_->setEnabled(true);
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    vfxAdm_->setFocus();
}

void FrmAdmRepAdm::on_CmdImprimir_clicked()
{
    // With an empty list nothing is exported, even if the boxes have data.
    if (ValidarGrillaVacia(vfxAdm_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    {
        const VentanaOcupada ocupada(this);
        EjecutarOperacion([this] {
            ParametrosReporte parametros = ParametrosReporteAdministrativo(TextosCajas());
            AbrirBaseDatos();
            // Las filas que se anuncian son las que la consulta da ahora.
            ContarRegistros(sentencia_.sql, sentencia_.valores);
            // parametros travels by address and must live until the call returns. The boxes keep
            // the values loaded by Nuevo, but the query runs again, so a user registered in
            // between can appear in the book and not on screen.
            ExportarReporte(QString::fromStdString(sentencia_.sql), sentencia_.valores,
                            {.Plantilla = QStringLiteral("\\Reportes\\AdmRepAdm.zok"),
                             .FilaInicial = 58,
                             .ClaveReporte = QStringLiteral("AdmRepAdm"),
                             .ProtegerHoja = true,
                             .Parametros = &parametros});
        });
    }
    FijarColorFondo(cmdImprimir_, kColorAmarillo);
    cmdImprimir_->setFocus();
}

void FrmAdmRepAdm::on_CmdCancelar_clicked()
{
    if (!reiniciada_) {
        Reiniciar();
        return;
    }
    EjecutarOperacion([this] {
        // Sin etapa todavía (abierta con F12 al empezar) vuelve el menú de actualizaciones.
        if (NoExisteEtapa(true)) {
            // Cerrada la ventana no queda ninguna abierta, también para el menú del fondo.
            VentanaActual = QStringLiteral("Mdi");
            Actualizacion();
        } else AplicarPerfilMenu();
        // Goes last, since nothing may use the window afterwards. If an earlier step throws, the
        // window stays open.
        CerrarVentana(this);
    });
}

void FrmAdmRepAdm::Reiniciar()
{
    // Undoes Nuevo and returns to the state the constructor leaves. sentencia_ keeps its old
    // query, out of reach while Imprimir is disabled; the next Nuevo replaces it.
    for (QLineEdit* caja : std::as_const(cajas_)) caja->clear();
    VaciarGrilla(vfxAdm_, false);
    // Also removes the red that an unregistered code may have left on TxtCod.
    FijarCajas(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxAdm_);
    vfxAdm_->setEnabled(false);
    reiniciada_ = true;
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}
