/*
 * Fills the contact dialog with name, address, phone, fax, mail and completeness inputs, and
 * reaches stored data only through the functions of a Descripcion. The constructor prepares the
 * inputs, then either watches the name to list similar contacts or loads the contact being
 * modified. On accept, the base class calls Comprobar, which trims and validates, then Pregunta,
 * then Guardar, which collects the values through Datos. The description is held by reference, so
 * it must outlive the dialog.
 */
#include "contacts/widgets/RegistroContactoDireccion.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The description holds narrow strings; decoding them as UTF-8 keeps accented letters intact.
QString Texto(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

RegistroContactoDireccion::RegistroContactoDireccion(const Descripcion& descripcion, bool nuevo, int id)
    : RegistroContacto(Texto(descripcion.ventana), nuevo,
                       (nuevo ? QStringLiteral("Registrar ") : QStringLiteral("Modificar ")) +
                           Texto(descripcion.titulo),
                       (nuevo ? QStringLiteral("OtrReg") : QStringLiteral("OtrMod")) + Texto(descripcion.imagen) +
                           QStringLiteral(".jpg")),
      descripcion_(descripcion),
      id_(id)
{
    txtNom_ = Caja("TxtNom", 45);
    txtDir_ = Caja("TxtDir", 45);
    txtTel_ = Caja("TxtTel", 10);
    txtFax_ = Caja("TxtFax", 200);
    txtCor_ = Caja("TxtCor", descripcion.largoCorreo);
    cboDat_ = new QComboBox(this);
    cboDat_->setObjectName(QStringLiteral("CboDat"));

    QGridLayout* rejilla = Campos();
    auto rotulo = [this](const QString& texto) { return new QLabel(texto, this); };
    rejilla->addWidget(rotulo(QStringLiteral("Nombre:")), 0, 0);
    rejilla->addWidget(txtNom_, 0, 1, 1, 3);
    rejilla->addWidget(rotulo(QStringLiteral("Dirección:")), 1, 0);
    rejilla->addWidget(txtDir_, 1, 1, 1, 3);
    rejilla->addWidget(rotulo(Texto(descripcion.rotuloTelefono)), 2, 0);
    rejilla->addWidget(txtTel_, 2, 1);
    rejilla->addWidget(rotulo(QStringLiteral("Teléfono Fax:")), 2, 2);
    rejilla->addWidget(txtFax_, 2, 3);
    rejilla->addWidget(rotulo(QStringLiteral("Correo Electrónico:")), 3, 0);
    rejilla->addWidget(txtCor_, 3, 1, 1, 3);
    rejilla->addWidget(rotulo(QStringLiteral("Los datos del %1 están:").arg(Texto(descripcion.titulo))), 4, 0, 1, 2);
    rejilla->addWidget(cboDat_, 4, 2, 1, 2);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    setMinimumWidth(640);

    // This one list sets the Tab and Enter order, the field that gets the first focus and the
    // widgets that Colorear paints.
    FijarCampos({txtNom_, txtDir_, txtTel_, txtFax_, txtCor_, cboDat_});
    // La conversión antes del filtro de cada caja.
    for (QLineEdit* caja : {txtNom_, txtDir_}) FiltrarCampo(caja, FiltrarTeclaTexto, Conversion::Mayusculas);
    for (QLineEdit* caja : {txtTel_, txtFax_}) FiltrarCampo(caja, FiltrarTeclaDigitoEspacio);
    FiltrarCampo(txtCor_, FiltrarTeclaUsuario, Conversion::Minusculas);

    // An item's position is the stored state: 0 for INCOMPLETOS, 1 for COMPLETOS. Datos saves the
    // index and loading selects by it, so reordering these texts would change the meaning of
    // contacts already saved.
    CargarComboLista(cboDat_, 2, {QStringLiteral("INCOMPLETOS"), QStringLiteral("COMPLETOS")}, -1);
    if (nuevo_) {
        // Sólo informa: el guardado no mira esta lista.
        connect(txtNom_, &QLineEdit::textChanged, this, [this](const QString& nombre) {
            // Runs on each change of the name, including changes made by code, such as the
            // trimming in Comprobar. The name is captured by value.
            EjecutarOperacion([this, nombre] {
                AbrirBaseDatos();
                MostrarSimilares(descripcion_.similares(nombre));
            });
        });
    } else {
        EjecutarOperacion([this] {
            AbrirBaseDatos();
            const std::optional<DatosContacto> leido = descripcion_.leer(id_);
            // When no contact comes back for the id, the boxes stay blank and nombreLeido_ stays
            // empty.
            if (!leido) return;
            txtNom_->setText(leido->nombre);
            txtDir_->setText(leido->direccion);
            txtTel_->setText(leido->telefono);
            txtFax_->setText(leido->fax);
            txtCor_->setText(leido->correo);
            // A state other than 0 or 1 is turned into -1, no selection, instead of being shown as
            // one of the two. A stored 2, for example, leaves the combo without a choice, and the
            // last check in Comprobar covers that case.
            ElegirEnCombo(cboDat_, leido->estado == 0 || leido->estado == 1 ? leido->estado : -1);
            // Kept as loaded, as the reference against which Comprobar decides whether the name
            // has changed.
            nombreLeido_ = leido->nombre;
        });
    }
    // Has to come last: it links slots by object name and focuses the first field, so the widgets
    // must exist and FijarCampos must have run.
    Abrir();
}

DatosContacto RegistroContactoDireccion::Datos() const
{
    DatosContacto d;
    d.nombre = txtNom_->text();
    d.direccion = txtDir_->text();
    d.telefono = txtTel_->text();
    d.fax = txtFax_->text();
    d.correo = txtCor_->text();
    // The index is the state itself. Comprobar ends by checking the combo, so a save comes after
    // that check.
    d.estado = cboDat_->currentIndex();
    return d;
}

bool RegistroContactoDireccion::Comprobar()
{
    // Recortado, un texto de blancos queda vacío; sólo un texto que cambia se reescribe.
    for (QLineEdit* caja : {txtNom_, txtDir_, txtTel_, txtFax_}) {
        const QString recortado = caja->text().trimmed();
        if (recortado != caja->text()) caja->setText(recortado);
    }
    // Each validator returns true when it rejects, and || stops at the first one that does, so an
    // attempt reports a single problem, in field order. The address is checked for signs only once
    // it is known not to be empty.
    if (ValidarTextoVacio(txtNom_, QStringLiteral("Registrar el nombre.")) ||
        ValidarTextoVacio(txtDir_, QStringLiteral("Registrar la dirección.")) || ValidarSignosTexto(txtDir_) ||
        ValidarTextoVacio(txtTel_, QStringLiteral("Registrar el número de teléfono.")) ||
        ValidarTextoVacio(txtFax_, QStringLiteral("Registrar el número de teléfono fax.")) ||
        ValidarTextoVacio(txtCor_, QStringLiteral("Registrar la dirección de correo electrónico.")))
        return false;

    // El nombre se compara como lo hace la base: sin distinguir mayúsculas.
    const QString nombre = txtNom_->text();
    // When modifying, an unchanged name skips the lookup, because the contact would otherwise
    // collide with its own record. With "PEREZ" loaded, "perez" compares equal and existe is not
    // called, while "PEREZ SA" is looked up.
    if ((nuevo_ || nombre.compare(nombreLeido_, Qt::CaseInsensitive) != 0) && descripcion_.existe(nombre)) {
        MostrarError(QStringLiteral("Este %1 ya fué registrado.").arg(Texto(descripcion_.singular)));
        // The red mark stays on the name while the focus goes to the accept button; the next
        // accept paints the fields white again before checking.
        FijarColorFondo(txtNom_, kColorRojo);
        SenalarAceptar();
        return false;
    }
    // Negated because the validator returns true on rejection, whereas Comprobar returns true to
    // go on.
    return !ValidarComboVacio(cboDat_, QStringLiteral("Seleccionar de que manera se registraron los datos."));
}

QString RegistroContactoDireccion::Pregunta() const
{
    // Both values go in through a single arg call, so a name that happens to contain "%1" is
    // inserted as it is and not expanded.
    return (nuevo_ ? QStringLiteral("¿Desea guardar los registros del %1. (%2)?")
                   : QStringLiteral("¿Desea guardar las modificaciones del %1. (%2)?"))
        .arg(Texto(descripcion_.singular), txtNom_->text());
}

int RegistroContactoDireccion::Guardar()
{
    // A new contact gets its id from guardar; modificar returns nothing, so the known id is handed
    // back. Either way the selector receives the id of the contact to reload.
    if (nuevo_) return descripcion_.guardar(Datos());
    descripcion_.modificar(id_, Datos());
    return id_;
}
