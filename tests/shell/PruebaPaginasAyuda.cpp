#include "shell/ArbolMenu.h"
#include "shell/Ventanas.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

bool TienePagina(const QString& codigo)
{
    return QFileInfo(QStringLiteral(QUMA_RECURSOS "/Ayuda/") + codigo + QStringLiteral(".htm")).isFile();
}

}  // namespace

// F1 abre la página del código de la ventana en uso: cada ventana que el programa puede
// abrir, y las dos que atienden F1 sin código propio (ingreso y principal), tienen la suya.
TEST(PaginasAyuda, CadaCodigoConVentanaYCadaVentanaConF1TieneSuPagina)
{
    QSet<QString> ayudas;  // las ventanas de "Ayuda" no cambian el código en uso
    QStringList codigos{QStringLiteral("Log"), QStringLiteral("Mdi")};
    for (const EntradaMenu& entrada : ArbolMenu()) {
        const QString codigo = QString::fromLatin1(entrada.codigo);
        if (entrada.tipo == TipoEntrada::Ayuda) ayudas << QString::fromLatin1(entrada.nombre).mid(3);
        else if (entrada.tipo == TipoEntrada::Ventana && ExisteVentana(codigo)) codigos << codigo;
    }
    ASSERT_TRUE(ayudas.contains("AyuMod"));
    for (const QString& codigo : CodigosRegistrados())
        if (!ayudas.contains(codigo)) codigos << codigo;
    ASSERT_TRUE(codigos.contains("AdmAce"));
    for (const QString& codigo : codigos)
        EXPECT_TRUE(TienePagina(codigo)) << "falta Ayuda/" << codigo.toStdString() << ".htm";
}
