/*
 * Registers a new representative or edits an existing one. The constructor lays out the fields,
 * fills the combos and, when editing, loads the stored record. While registering, each change in
 * the names or document boxes refreshes a list of similar people, and a non-empty list later stops
 * the save. Comprobar validates the form and Guardar writes it, both taking the values from the
 * live widgets, so there is no separate copy to keep in step.
 */
#include "contacts/widgets/FrmOtrRegRep.h"

#include "contacts/Representantes.h"
#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

FrmOtrRegRep::FrmOtrRegRep(bool nuevo, int id)
    : RegistroContacto(QStringLiteral("FrmOtrRegRep"), nuevo,
                       nuevo ? QStringLiteral("Registrar Representante") : QStringLiteral("Modificar Representante"),
                       nuevo ? QStringLiteral("OtrRegRep.jpg") : QStringLiteral("OtrModRep.jpg")),
      id_(id)
{
    txtNom_ = Caja("TxtNom", 45);
    txtApe_ = Caja("TxtApe", 45);
    txtApm_ = Caja("TxtApm", 45);
    txtIde_ = Caja("TxtIde", 15);
    cboExp_ = Combo("CboExp");
    txtCel_ = Caja("TxtCel", 10);
    txtCor_ = Caja("TxtCor", 50);
    cboPro_ = Combo("CboPro");
    cboCar_ = Combo("CboCar");
    cboDat_ = Combo("CboDat");

    // Los rótulos en el orden de siempre: de a dos por línea donde caben.
    QGridLayout* rejilla = Campos();
    auto rotulo = [this](const char* texto) { return new QLabel(QString::fromUtf8(texto), this); };
    rejilla->addWidget(rotulo("Nombres:"), 0, 0);
    rejilla->addWidget(txtNom_, 0, 1, 1, 3);
    rejilla->addWidget(rotulo("Apellido Paterno:"), 1, 0);
    rejilla->addWidget(txtApe_, 1, 1);
    rejilla->addWidget(rotulo("Apellido Materno:"), 1, 2);
    rejilla->addWidget(txtApm_, 1, 3);
    rejilla->addWidget(rotulo("Documento de Identidad:"), 2, 0);
    rejilla->addWidget(txtIde_, 2, 1);
    rejilla->addWidget(rotulo("Expedido en:"), 2, 2);
    rejilla->addWidget(cboExp_, 2, 3);
    rejilla->addWidget(rotulo("Celular:"), 3, 0);
    rejilla->addWidget(txtCel_, 3, 1);
    rejilla->addWidget(rotulo("Correo Electrónico:"), 3, 2);
    rejilla->addWidget(txtCor_, 3, 3);
    rejilla->addWidget(rotulo("Profesión:"), 4, 0);
    rejilla->addWidget(cboPro_, 4, 1, 1, 3);
    rejilla->addWidget(rotulo("Cargo:"), 5, 0);
    rejilla->addWidget(cboCar_, 5, 1, 1, 3);
    rejilla->addWidget(rotulo("Los datos del Representante están:"), 6, 0, 1, 2);
    rejilla->addWidget(cboDat_, 6, 2, 1, 2);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    setMinimumWidth(640);

    FijarCampos({txtNom_, txtApe_, txtApm_, txtIde_, cboExp_, txtCel_, txtCor_, cboPro_, cboCar_, cboDat_});
    // La conversión antes del filtro de cada caja.
    for (QLineEdit* caja : {txtNom_, txtApe_, txtApm_}) FiltrarCampo(caja, FiltrarTeclaLetras, Conversion::Mayusculas);
    FiltrarCampo(txtIde_, FiltrarTeclaDigitos);
    FiltrarCampo(txtCel_, FiltrarTeclaDigitoEspacio);
    FiltrarCampo(txtCor_, FiltrarTeclaUsuario, Conversion::Minusculas);

    // Loading comes before the signals are connected, and inside EjecutarOperacion because it
    // works against the database.
    EjecutarOperacion([this] { Llenar(); });
    // Only a new record is compared with the existing ones; when editing, the stored person would
    // match their own row.
    if (nuevo_) {
        // Cada cambio de las cuatro cajas vuelve a armar la lista de parecidos.
        const QLineEdit* cajas[] = {txtNom_, txtApe_, txtApm_, txtIde_};
        // The index i is later cast to CajaSimilar, so the array must keep the order of that enum:
        // names, paternal, maternal, document. It is captured by value because the loop variable
        // is gone by the time the signal fires.
        for (int i = 0; i < 4; ++i) connect(cajas[i], &QLineEdit::textChanged, this, [this, i] { ListarSimilares(i); });
    }
    Abrir();
}

QComboBox* FrmOtrRegRep::Combo(const char* nombre)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(nombre));
    return combo;
}

void FrmOtrRegRep::Llenar()
{
    AbrirBaseDatos();
    CargarComboExpedido(cboExp_, false);
    CargarComboProfesiones(cboPro_, false);
    CargarComboCargos(cboCar_, false);
    // The item order is the stored value: index 0 is "INCOMPLETOS" and 1 is "COMPLETOS", since
    // Datos saves the current index as the status.
    CargarComboLista(cboDat_, 2, {QStringLiteral("INCOMPLETOS"), QStringLiteral("COMPLETOS")}, -1);
    // Must come after the combos are filled, because the stored record is selected among their
    // items.
    if (!nuevo_) CargarDatosRepresentante();
}

void FrmOtrRegRep::CargarDatosRepresentante()
{
    const std::optional<RepresentanteLeido> leido = LeerRepresentante(id_);
    // With no record, or one lacking its department, profession or post, the boxes stay as they
    // were and documentoLeido_ is not set.
    if (!leido) return;
    const DatosRepresentante& d = leido->datos;
    txtNom_->setText(d.nombres);
    txtApe_->setText(d.paterno);
    txtApm_->setText(d.materno);
    txtIde_->setText(d.documento);
    txtCel_->setText(d.celular);
    txtCor_->setText(d.correo);
    // These three are chosen by their visible text, which is why the read brings the abbreviation
    // and the names along with the keys.
    SeleccionarComboTexto(cboExp_, leido->siglaExpedido);
    SeleccionarComboTexto(cboPro_, leido->profesion);
    SeleccionarComboTexto(cboCar_, leido->cargo);
    // A stored status other than 0 or 1, say 3, has no item in the combo, so -1 is passed instead.
    ElegirEnCombo(cboDat_, d.estado == 0 || d.estado == 1 ? d.estado : -1);
    // Kept so that Comprobar can tell an untouched document from one that was changed.
    documentoLeido_ = d.documento;
}

void FrmOtrRegRep::ListarSimilares(int caja)
{
    EjecutarOperacion([this, caja] {
        AbrirBaseDatos();
        // The whole form is passed, not just the changed box, because a surname search also uses
        // the initials of the earlier boxes.
        MostrarSimilares(ListarRepresentantesSimilares(CajaSimilar(caja), Datos()));
    });
}

DatosRepresentante FrmOtrRegRep::Datos() const
{
    DatosRepresentante d;
    d.nombres = txtNom_->text();
    d.paterno = txtApe_->text();
    d.materno = txtApm_->text();
    d.documento = txtIde_->text();
    // The department code travels as text in the item's data; the same value is used in Comprobar
    // to look for a repeated document.
    d.expedido = cboExp_->currentData().toString();
    d.celular = txtCel_->text();
    d.correo = txtCor_->text();
    d.profesion = DatoCombo(cboPro_);
    d.cargo = DatoCombo(cboCar_);
    d.estado = cboDat_->currentIndex();
    return d;
}

QString FrmOtrRegRep::NombreCompleto() const
{
    return txtNom_->text() + QLatin1Char(' ') + txtApe_->text() + QLatin1Char(' ') + txtApm_->text();
}

// Returns true only when everything may be saved. The checks run from top to bottom and stop at
// the first problem, so one message is shown at a time; the database is asked only once the names,
// document and place are filled in.
bool FrmOtrRegRep::Comprobar()
{
    // Recortado, un nombre de blancos queda vacío; sólo un texto que cambia se reescribe.
    for (QLineEdit* caja : {txtNom_, txtApe_, txtApm_}) {
        const QString recortado = caja->text().trimmed();
        // While registering, this rewrite fires textChanged and rebuilds the similar list at once,
        // so the later check works with the trimmed text.
        if (recortado != caja->text()) caja->setText(recortado);
    }
    // Each validator returns true when it finds a problem, and || leaves the remaining ones
    // unevaluated.
    if (ValidarTextoVacio(txtNom_, QStringLiteral("Registrar el o los nombres.")) ||
        ValidarTextoVacio(txtApe_, QStringLiteral("Registrar el apellido paterno.")) ||
        ValidarTextoVacio(txtApm_, QStringLiteral("Registrar el apellido materno.")) ||
        ValidarTextoVacio(txtIde_, QStringLiteral("Registrar el número de documento de identidad.")) ||
        ValidarComboVacio(cboExp_, QStringLiteral("Seleccionar el lugar de expedición.")))
        return false;

    // "0" es la persona sin documento: puede repetirse.
    const QString documento = txtIde_->text();
    // An unchanged document is not looked up when editing, because the query would find the
    // record's own row. If "123" was read and is still "123", there is no query; changed to "456",
    // there is one.
    if (documento != QLatin1String("0") && (nuevo_ || documento != documentoLeido_) &&
        ExisteDocumentoRepresentante(documento, cboExp_->currentData().toString())) {
        MostrarAdvertencia(QStringLiteral("Este documento de identidad ya fue registrado."));
        // The place is coloured as well because the clash is on the pair: the same number issued
        // elsewhere is accepted.
        FijarColorFondo(cboExp_, kColorAmarillo);
        Senalar(txtIde_);
        return false;
    }

    if (ValidarTextoVacio(txtCel_, QStringLiteral("Registrar el número de celular.")) ||
        ValidarTextoVacio(txtCor_, QStringLiteral("Registrar la dirección de correo electrónico.")) ||
        ValidarComboVacio(cboPro_, QStringLiteral("Seleccionar la profesión.")) ||
        ValidarComboVacio(cboCar_, QStringLiteral("Seleccionar el cargo.")))
        return false;

    // The list depends on the box changed last, and a match by the beginning of the text is
    // enough: it does not need to be the same person in full.
    if (nuevo_ && HaySimilares()) {
        MostrarError(QStringLiteral("Este representante ya fué registrado."));
        for (QLineEdit* caja : {txtNom_, txtApe_, txtApm_, txtIde_}) FijarColorFondo(caja, kColorRojo);
        SenalarAceptar();
        return false;
    }
    // Negated because the validator returns true when nothing is selected.
    return !ValidarComboVacio(cboDat_, QStringLiteral("Seleccionar de que manera se registraron los datos."));
}

QString FrmOtrRegRep::Pregunta() const
{
    return (nuevo_ ? QStringLiteral("¿Desea guardar los registros del representante. (")
                   : QStringLiteral("¿Desea guardar las modificaciones del representante. (")) +
           NombreCompleto() + QStringLiteral(")?");
}

// Returns the key in both cases, the newly assigned one or the one being edited, so the saved row
// can be identified afterwards.
int FrmOtrRegRep::Guardar()
{
    if (nuevo_) return GuardarRepresentante(Datos());
    ModificarRepresentante(id_, Datos());
    return id_;
}
