#include "setup/widgets/FrmAdmRepAdm.h"

#include "export/Exportar.h"
#include "platform/widgets/Grilla.h"
#include "setup/widgets/ListaRegistrados.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Mensajes.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ColoresQt.h"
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

const RegistroVentana registro({"AdmRepAdm"}, [](const QString&) { return new FrmAdmRepAdm; });

// Un renglón de una sección: su rótulo y sus cajas, cada caja con el rótulo que lleva
// delante (el primero es el del renglón).
struct Caja {
    const char* rotulo;  // nullptr: la caja sigue a la anterior sin rótulo
    const char* nombre;
    bool centrada = true;
};
using Renglon = std::vector<Caja>;

const std::vector<Renglon> kInstitucion = {
    {{"Institución de Salud (IS):", "TxtIns", false}},
    {{"Código PI:", "TxtCod"}},
    {{"Páis (SNS):", "TxtPai"}},
    {{"Servicio Departamental de Salud (SEDES):", "TxtDep"}},
    {{"Coordinación de Red (CR):", "TxtCoo"}},
    {{"Municipio (MU):", "TxtMun"}},
    {{"Dirección:", "TxtDir", false}},
    {{"Teléfono/Celular:", "TxtTel"}},
    {{"Nivel de Abastecimiento Máximo (Meses):", "TxtMax"}},
    {{"Nivel de Abastecimiento Mínimo (Meses):", "TxtMin"}},
    {{"Manejo de Información:", "TxtMjo"}},
    {{"Nivel de Consolidación:", "TxtNiv"}},
    {{"Responsable de la Institución de Salud:", "TxtRes", false}},
};

const std::vector<Renglon> kRegistros = {
    {{"Suministros Seleccionados.........:", "TxtSu1"}, {"Esenciales:", "TxtSu2"}, {"NO Esenciales:", "TxtSu3"}},
    {{"Medicamentos Seleccionados.....:", "TxtMe1"}, {"Esenciales:", "TxtMe2"}, {"NO Esenciales:", "TxtMe3"}},
    {{"Insumos Seleccionados...............:", "TxtIn1"}, {"Esenciales:", "TxtIn2"}, {"NO Esenciales:", "TxtIn3"}},
    {{"Reactivos Seleccionados............:", "TxtRe1"}, {"Esenciales:", "TxtRe2"}, {"NO Esenciales:", "TxtRe3"}},
    {{"Prestaciones Seleccionadas:", "TxtPre"}},
    {{"Puntos de Información Registrados:", "TxtPun"}, {"PI (AC):", "TxtPia"}, {"PI (RM):", "TxtPir"}},
    {{"Proveedores Registrados:", "TxtPro"}},
    {{"Representantes registrados:", "TxtRep"}},
};

const std::vector<Renglon> kTecnicos = {
    {{"Gestión:", "TxtGes"}, {"Gestiones cerradas:", "TxtCer"}},
    {{"Funcionamiento:", "TxtFun"}},
    {{"Último registro (Sistema):", "TxtFch"}, {nullptr, "TxtHor"}},
    {{"Último registro (Kárdex):", "TxtKar"}},
    {{"Último movimiento registrado:", "TxtMov", false}},
};

QLabel* Rotulo(const char* texto)
{
    auto* rotulo = new QLabel(QString::fromUtf8(texto));
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return rotulo;
}

}  // namespace

FrmAdmRepAdm::FrmAdmRepAdm()
{
    CrearControles();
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

    // Cada sección en su marco: rótulo y cajas por renglón; la primera caja de cada
    // renglón se estira, las que siguen quedan del ancho de su número.
    const auto seccion = [this](const QString& titulo, const std::vector<Renglon>& renglones) {
        auto* marco = new QGroupBox(titulo);
        auto* rejilla = new QGridLayout(marco);
        for (int fila = 0; fila < int(renglones.size()); ++fila) {
            int columna = 0;
            for (const Caja& c : renglones[size_t(fila)]) {
                auto* caja = new QLineEdit;
                caja->setObjectName(QString::fromLatin1(c.nombre));
                caja->setReadOnly(true);
                caja->setEnabled(false);
                caja->setAlignment(c.centrada ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
                cajas_.insert(caja->objectName(), caja);
                if (c.rotulo) rejilla->addWidget(Rotulo(c.rotulo), fila, columna++);
                else ++columna;
                const bool sola = renglones[size_t(fila)].size() == 1;
                rejilla->addWidget(caja, fila, columna, 1, sola ? 5 : 1);
                ++columna;
            }
        }
        rejilla->setColumnStretch(1, 3);
        rejilla->setColumnStretch(3, 1);
        rejilla->setColumnStretch(5, 1);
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

    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU4"));
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdNuevo_, cmdImprimir_, cmdCancelar_}) botones->addWidget(boton);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(institucion);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(registros);
    derecha->addWidget(tecnicos);
    auto* columnas = new QHBoxLayout;
    columnas->addLayout(izquierda, 1);
    columnas->addLayout(derecha, 1);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(CrearTituloRegistro(QStringLiteral("Datos Administrativos")), 0, Qt::AlignHCenter);
    disposicion->addLayout(columnas);
    disposicion->addWidget(usuarios, 1);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    PrepararListaRegistrados(vfxAdm_, cmdImprimir_);
    PrepararMenuFondo(this);
}

void FrmAdmRepAdm::FijarCajas(quint32 color)
{
    for (QLineEdit* caja : std::as_const(cajas_)) FijarColorFondo(caja, color);
}

QMap<QString, QString> FrmAdmRepAdm::TextosCajas() const
{
    QMap<QString, QString> textos;
    for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it) textos.insert(it.key(), it.value()->text());
    return textos;
}

// ---------------------------------------------------------------- botones

void FrmAdmRepAdm::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] { Nuevo(); });
}

void FrmAdmRepAdm::Nuevo()
{
    VaciarGrilla(vfxAdm_, true);
    IniciarGrilla(vfxAdm_, 2, {QStringLiteral("UsuId"), QStringLiteral("Usuarios del Sistema QUMA")});
    AnchoColumnas(vfxAdm_, 2, {0, 14750});
    {
        const VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        const QMap<QString, QString> textos = LeerReporteAdministrativo();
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
    QLineEdit* codigo = cajas_.value(QStringLiteral("TxtCod"));
    if (!CodigoEnRedesSalud(NivelConsolidacion, codigo->text())) {
        FijarColorFondo(codigo, kColorRojo);
        MostrarAdvertencia(QStringLiteral("EL código PI (%1) no se encuentra registrado en la estructura de redes de "
                                          "salud del SNIS-VE.")
                               .arg(codigo->text()));
    }

    reiniciada_ = false;
    vfxAdm_->setEnabled(true);
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    vfxAdm_->setFocus();
}

void FrmAdmRepAdm::on_CmdImprimir_clicked()
{
    if (ValidarGrillaVacia(vfxAdm_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    {
        const VentanaOcupada ocupada(this);
        EjecutarOperacion([this] {
            CargarParametrosReporteAdministrativo(TextosCajas());
            AbrirBaseDatos();
            // Las filas que se anuncian son las que la consulta da ahora.
            ContarRegistros(sentencia_.sql, sentencia_.valores);
            ExportarReporte(QString::fromStdString(sentencia_.sql), sentencia_.valores,
                            QStringLiteral("\\Reportes\\AdmRepAdm.zok"), 58, true, true, QStringLiteral("AdmRepAdm"),
                            true);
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
        } else
            AplicarPerfilMenu();
        CerrarVentana(this);
    });
}

void FrmAdmRepAdm::Reiniciar()
{
    for (QLineEdit* caja : std::as_const(cajas_)) caja->clear();
    VaciarGrilla(vfxAdm_, false);
    FijarCajas(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxAdm_);
    vfxAdm_->setEnabled(false);
    reiniciada_ = true;
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}
