#include "VentanasPrueba.h"

#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shell/FrmMdi.h"
#include "support/EntornoPrueba.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QVBoxLayout>

#include <memory>

namespace {

// Una ventana de área con su franja de título vacía, como la arma cualquier ventana.
class VentanaConFranja : public QWidget {
public:
    VentanaConFranja()
    {
        setWindowTitle(QStringLiteral("Almacenamiento > Entradas"));
        franja = new QLabel;
        franja->setObjectName(QStringLiteral("PicTit"));
        (new QVBoxLayout(this))->addWidget(franja);
    }
    QLabel* franja;
};

class TituloVentanasPrueba : public PruebaQuma {
protected:
    TituloVentanasPrueba()
    {
        NombreUsuario = QStringLiteral("ANA");
        EtapaActual = 9;
        anterior_ = RegistrarVentana(QStringLiteral("AlmEnt"), [](const QString&) { return new VentanaConFranja; });
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        mdi->AplicarPerfilMenu();
    }
    ~TituloVentanasPrueba() override
    {
        mdi.reset();
        RegistrarVentana(QStringLiteral("AlmEnt"), anterior_);
    }

    std::unique_ptr<FrmMdi> mdi;

private:
    FabricaVentana anterior_;
};

}  // namespace

// La hija maximizada y sin marco no muestra su título: lo muestran su franja y, como las
// hijas maximizadas de siempre, el título de la ventana principal detrás del propio.
TEST_F(TituloVentanasPrueba, ElTituloDeLaHijaSeVeEnSuFranjaYEnLaVentanaPrincipal)
{
    EXPECT_EQ(mdi->windowTitle(), "QUMA - [Usuario:ANA]");
    mdi->Desactivar();
    auto* ventana = dynamic_cast<VentanaConFranja*>(mdi->MostrarVentana(QStringLiteral("AlmEnt")));
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(mdi->windowTitle(), "QUMA - [Almacenamiento > Entradas]");
    EXPECT_EQ(ventana->franja->text(), "Almacenamiento > Entradas");

    ventana->setWindowTitle(QStringLiteral("Almacenamiento > Entradas - PMI"));
    EXPECT_EQ(mdi->windowTitle(), "QUMA - [Almacenamiento > Entradas - PMI]");
    EXPECT_EQ(ventana->franja->text(), "Almacenamiento > Entradas - PMI");

    // Al cerrarse vuelve el título del perfil, sin restos de la hija.
    mdi->CerrarVentana(ventana);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi->AreaVentanas()->subWindowList().size(), 0);
    EXPECT_EQ(mdi->windowTitle(), "QUMA - [Usuario:ANA]");
}
