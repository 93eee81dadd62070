#include "ApoyoFrmAdmRegAdm.h"

#include "platform/widgets/ColoresQt.h"
#include "setup/widgets/FrmAdmRegNiv.h"
#include "shared/Colores.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QStringList kImportaciones = {
    "Importar (AC) DUVOR y/o Transcribir (RM).", "Importar (AC) DUVOR/QUMA (CRU) y/o Transcribir (RM).",
    "Importar (AC) DUVOR y/o Transcribir (RM).", "Importar (AC) QUMA (MUR) y/o QUMA (MUU).",
    "Importar (AC) QUMA (CRR) y/o QUMA (MUU).",  "Importar (AC) QUMA (SEDES).",
};

class VentanaNivel : public InstitucionPrueba {
protected:
    void Abrir(int etapa = 1)
    {
        FijarEtapa(etapa);
        ASSERT_NE(AbrirDesdeMenu("MnuAdmRegNiv"), nullptr);
        for (int i = 0; i < 6; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            opciones[i] = Control<QRadioButton>("OptNi" + n);
            cajas[i] = Control<QLineEdit>("TxtNi" + n);
        }
    }

    // Sólo la fila del nivel amarilla con su texto; las demás del color dado y vacías.
    void ComprobarElegido(int nivel, quint32 otras = kColorBlanco)
    {
        for (int i = 0; i < 6; ++i) {
            const bool elegida = i + 1 == nivel;
            EXPECT_EQ(opciones[i]->isChecked(), elegida) << i + 1;
            EXPECT_EQ(cajas[i]->text(), elegida ? kImportaciones[i] : "") << i + 1;
            EXPECT_EQ(ColorFondo(cajas[i]), elegida ? kColorAmarillo : otras) << i + 1;
        }
    }

    void ComprobarInicial()
    {
        for (int i = 0; i < 6; ++i) {
            EXPECT_FALSE(opciones[i]->isEnabled());
            EXPECT_FALSE(opciones[i]->isChecked());
            EXPECT_EQ(cajas[i]->text(), "");
            EXPECT_EQ(ColorFondo(cajas[i]), kColorSombraBoton);
        }
        EXPECT_TRUE(nuevo->isEnabled());
        EXPECT_FALSE(aceptar->isEnabled());
    }

    int EtapasGuardadas(int codigo)
    {
        return Valor("SELECT count(*) FROM TblRestriccion WHERE RstCod = ?", {codigo}).toInt();
    }

    QRadioButton* opciones[6]{};
    QLineEdit* cajas[6]{};
};

TEST_F(VentanaNivel, SeAbreDesdeElMenuSoloEnLasEtapasUnoYDos)
{
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Administración > Registros > Nivel de Consolidación");
    EXPECT_EQ(VentanaActual, "AdmRegNiv");
    EXPECT_EQ(Control<QLabel>("LblNiv6")->text(),
              "Esta opción permite consolidar información de Servisios Departamentales de Salud (SEDES) que manejan "
              "el Sistema QUMA.");
    // Los títulos de las filas son rótulos de verdad.
    QStringList rotulos;
    for (QLabel* rotulo : ventana->findChildren<QLabel*>()) rotulos << rotulo->text();
    // El título va en la franja de la ventana, como en las demás áreas.
    EXPECT_EQ(Control<QLabel>("PicTit")->text(), ventana->windowTitle());
    EXPECT_TRUE(rotulos.contains("Servicio Departamental de Salud (SEDES):"));
    ComprobarInicial();

    Clic(cancelar);
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmRegNiv*>(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");

    FijarEtapa(3);
    EXPECT_FALSE(mdi->EntradaHabilitada("MnuAdmRegNiv"));
    EXPECT_EQ(AbrirDesdeMenu("MnuAdmRegNiv"), nullptr);
}

TEST_F(VentanaNivel, NuevoEligeElNivelGuardadoYCancelarVuelveAlInicio)
{
    FijarNivel(3);
    Abrir();
    Clic(nuevo);
    ComprobarElegido(3);
    EXPECT_TRUE(aceptar->hasFocus());
    EXPECT_FALSE(nuevo->isEnabled());
    for (QRadioButton* opcion : opciones) EXPECT_TRUE(opcion->isEnabled());
    EXPECT_EQ(NivelConsolidacion, 3);

    // Cancelar mientras se elige no pregunta nada, vuelve al inicio y no guarda.
    Clic(opciones[4]);
    Clic(cancelar);
    ComprobarInicial();
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(Valor("SELECT AdmNiv FROM TblAdministrativos").toInt(), 3);
    Clic(cancelar);
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmRegNiv*>(), nullptr);
}

TEST_F(VentanaNivel, SinNivelGuardadoAceptarPideElegirUno)
{
    Abrir();
    Clic(nuevo);
    ComprobarElegido(0);
    // La base recién entregada carga sus datos sin avisar de más: el aviso de redes sólo
    // falta mientras no hay departamentos, y esta base ya los tiene.
    EXPECT_TRUE(servicios.Mensajes().empty());
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"Seleccionar un nivel de consolidación."});
    EXPECT_EQ(EtapasGuardadas(2), 0);
}

TEST_F(VentanaNivel, LasTeclasDelTecladoPrincipalEligenLaFilaYLasDelNumericoNo)
{
    Abrir();
    Clic(nuevo);
    aceptar->setFocus();
    QTest::keyClick(aceptar, Qt::Key_5);
    ComprobarElegido(5);
    EXPECT_TRUE(aceptar->hasFocus());
    QTest::keyClick(aceptar, Qt::Key_2, Qt::KeypadModifier);
    ComprobarElegido(5);
    QTest::keyClick(aceptar, Qt::Key_7);
    ComprobarElegido(5);
    QTest::keyClick(aceptar, Qt::Key_1);
    ComprobarElegido(1);
}

TEST_F(VentanaNivel, ElPrimerGuardadoPasaALaEtapaDosUnaSolaVez)
{
    Abrir();
    Clic(nuevo);
    Clic(opciones[3]);
    // No a la pregunta no guarda nada y la elección sigue.
    servicios.Responder({false});
    Clic(aceptar);
    EXPECT_EQ(Valor("SELECT AdmNiv FROM TblAdministrativos").toInt(), 0);
    EXPECT_TRUE(opciones[3]->isEnabled());

    servicios.Limpiar();
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), (QStringList{"¿Desea guardar el nivel de consolidación seleccionado?",
                                               "La selección se guardó correctamente."}));
    EXPECT_EQ(Valor("SELECT AdmNiv FROM TblAdministrativos").toInt(), 4);
    EXPECT_EQ(EtapasGuardadas(2), 1);
    EXPECT_EQ(Valor("SELECT RstFch FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toDate(), QDate(2026, 12, 13));
    EXPECT_EQ(Valor("SELECT AdmUlt FROM TblAdministrativos").toDate(), QDate(2026, 12, 13));
    EXPECT_EQ(EtapaActual, 2);
    // Guardado: celestes, la fila elegida con su texto, sólo Nuevo; el nivel en memoria
    // cambia recién en la próxima carga.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ColorFondo(cajas[i]), kColorCeleste);
        EXPECT_FALSE(opciones[i]->isEnabled());
    }
    EXPECT_TRUE(opciones[3]->isChecked());
    EXPECT_EQ(cajas[3]->text(), kImportaciones[3]);
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(cancelar->hasFocus());
    EXPECT_EQ(ColorFondo(cancelar), kColorAmarillo);
    EXPECT_EQ(NivelConsolidacion, 0);

    // Un segundo guardado, ya en la etapa 2, sólo cambia el nivel.
    Clic(nuevo);
    ComprobarElegido(4);
    Clic(opciones[5]);
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(Valor("SELECT AdmNiv FROM TblAdministrativos").toInt(), 6);
    EXPECT_EQ(EtapasGuardadas(2), 1);

    // Cancelar tras guardar cierra y los menús pasan a los de la etapa 2.
    EXPECT_FALSE(mdi->EntradaHabilitada("MnuAdmRegAdm"));
    Clic(cancelar);
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmRegNiv*>(), nullptr);
    EXPECT_TRUE(mdi->EntradaHabilitada("MnuAdmRegAdm"));
    EXPECT_TRUE(mdi->EntradaHabilitada("MnuAdmRegNiv"));
}

TEST_F(VentanaNivel, UnGuardadoQueFallaNoDejaNadaYLaVentanaSigueEligiendo)
{
    Abrir();
    Clic(nuevo);
    Clic(opciones[1]);
    // La etapa no se puede escribir: el nivel tampoco queda.
    Ejecutar("CREATE TRIGGER Falla BEFORE INSERT ON TblRestriccion BEGIN SELECT RAISE(ABORT, 'falla'); END");
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(Valor("SELECT AdmNiv FROM TblAdministrativos").toInt(), 0);
    EXPECT_EQ(EtapaActual, 1);
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_TRUE(opciones[1]->isChecked());

    // Sin la fila de la institución no se informa un guardado que no ocurrió.
    Ejecutar("DROP TRIGGER Falla");
    Ejecutar("DELETE FROM TblAdministrativos");
    servicios.Limpiar();
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(EtapasGuardadas(2), 0);
}

}  // namespace
