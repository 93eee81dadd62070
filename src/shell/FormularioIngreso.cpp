/*
 * Creates the widgets of a user and password form, arranges them in nested layouts on the given
 * window and returns the pointers by value. The window owns the widgets as their parent, so the
 * struct can be copied or dropped without freeing anything.
 */
#include "shell/FormularioIngreso.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FormularioIngreso CrearFormularioIngreso(QWidget* ventana, const QString& titulo)
{
    FormularioIngreso f;
    f.titulo = new QLabel(titulo, ventana);
    f.titulo->setAlignment(Qt::AlignCenter);
    f.lblUsu = new QLabel(QStringLiteral("Usuario:"), ventana);
    f.lblCon = new QLabel(QStringLiteral("Contraseña:"), ventana);

    f.txtUsu = new QLineEdit(ventana);
    f.txtUsu->setObjectName(QStringLiteral("TxtUsu"));
    f.txtCon = new QLineEdit(ventana);
    f.txtCon->setObjectName(QStringLiteral("TxtCon"));
    f.lblUsu->setBuddy(f.txtUsu);
    f.lblCon->setBuddy(f.txtCon);

    f.cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), ventana);
    f.cmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    f.cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), ventana);
    f.cmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));

    // Created without a parent; addLayout() below hands this layout and the button row to the main
    // one.
    f.campos = new QGridLayout;
    f.campos->addWidget(f.lblUsu, 0, 0, Qt::AlignRight);
    f.campos->addWidget(f.txtUsu, 0, 1);
    f.campos->addWidget(f.lblCon, 1, 0, Qt::AlignRight);
    f.campos->addWidget(f.txtCon, 1, 1);

    f.botones = new QHBoxLayout;
    f.botones->addStretch();
    f.botones->addWidget(f.cmdAceptar);
    f.botones->addWidget(f.cmdCancelar);

    // Passing the window installs the layout on it, so the window must not already have one.
    f.disposicion = new QVBoxLayout(ventana);
    f.disposicion->addWidget(f.titulo);
    f.disposicion->addLayout(f.campos);
    f.disposicion->addLayout(f.botones);
    return f;
}
