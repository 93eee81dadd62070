/*
 * Turns a line edit into a password box by combining the echo mode, a style of its own and a key
 * filter.
 */
#include "shell/CajaClave.h"

#include "shared/Claves.h"
#include "shared/widgets/Campos.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

class EstiloClave : public QProxyStyle {
public:
    int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* control,
                  QStyleHintReturn* retorno) const override
    {
        if (pista == SH_LineEdit_PasswordCharacter) return '?';
        return QProxyStyle::styleHint(pista, opcion, control, retorno);
    }
};

}  // namespace

void PrepararCajaClave(QLineEdit* caja)
{
    caja->setEchoMode(QLineEdit::Password);
    auto* estilo = new EstiloClave;
    // setStyle() does not take ownership, so the box is made the parent and the style is deleted
    // with it.
    estilo->setParent(caja);
    caja->setStyle(estilo);
    caja->setContextMenuPolicy(Qt::NoContextMenu);
    FiltrarCampo(caja, kFiltroIngreso, Conversion::Mayusculas);
}
