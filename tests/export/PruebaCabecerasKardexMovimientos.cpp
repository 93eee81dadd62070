#include "ApoyoExportar.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "shared/ValoresKardex.h"
#include "shared/ValoresReporteMensual.h"

#include <gtest/gtest.h>

namespace {

// El Kardex valorado y los movimientos de suministros, celda por celda, en un libro de
// verdad: sus ventanas y plantillas llegan con su propio trabajo, aquí basta una plantilla
// con sus dos filas de datos (las celdas de cabecera se escriben aunque no estén en ella).
class CabecerasKardexMovimientos : public PruebaExportar {
protected:
    CabecerasKardexMovimientos()
    {
        PrepararInstitucion();
        for (size_t i = 0; i < ParametrosReporte::kLugares; ++i) parametros_[i] = QStringLiteral("P%1").arg(i);
    }

    // Dos filas de datos: nada de lo de abajo se mueve.
    LectorXlsx Imprimir(const QString& clave, int filaInicial)
    {
        EscribirPlantilla("Reportes/" + clave + ".zok",
                          QStringLiteral(R"({"datos": {"filaInicial": %1}})").arg(filaInicial).toUtf8());
        const QString ruta = ExportarReporte(QStringLiteral("SELECT 'a' UNION ALL SELECT 'b'"), {},
                                             {.Plantilla = QStringLiteral("\\Reportes\\%1.zok").arg(clave),
                                              .FilaInicial = filaInicial,
                                              .ClaveReporte = clave,
                                              .ProtegerHoja = clave == QLatin1String("QumRepKar"),
                                              .Parametros = &parametros_});
        return LectorXlsx(ruta);
    }
    static void Comparar(const LectorXlsx& libro, const QStringList& celdas)
    {
        ASSERT_TRUE(libro.Abierto());
        for (const QString& celda : celdas) {
            const QStringList partes = celda.split('=');
            EXPECT_EQ(libro.Texto(partes[0]), partes[1]) << celda.toStdString();
        }
    }

    ParametrosReporte parametros_;
};

TEST_F(CabecerasKardexMovimientos, ElKardexEscribeElSuministroSinClasificacionNiPeriodo)
{
    CodigoSuministro = QStringLiteral("M0101");
    NombreSuministro = QStringLiteral("PARACETAMOL");
    CostoSuministro = QStringLiteral("0.15");
    FormaSuministro = QStringLiteral("TABLETA");
    PuntosConsolidados = QStringLiteral("500 mg");  // la ventana pone aquí la concentración
    const LectorXlsx libro = Imprimir(QStringLiteral("QumRepKar"), 10);
    Comparar(libro, {"C5=M0101", "G5=PARACETAMOL", "M5=0.15", "E7=TABLETA", "J7=500 mg", "D15=Luis Choque Flores",
                     "A10=a", "A11=b"});
    EXPECT_TRUE(libro.Protegida());
    for (const char* vacia : {"A3", "D3", "K3", "C6", "K7"}) EXPECT_FALSE(libro.TieneValor(vacia)) << vacia;
}

TEST_F(CabecerasKardexMovimientos, LosMovimientosIndividualYAgrupadoEscribenLasMismasDiezCeldas)
{
    for (const char* clave : {"QumRepMovInd", "QumRepMovAgr"}) {
        SCOPED_TRACE(clave);
        const LectorXlsx libro = Imprimir(QString::fromLatin1(clave), 11);
        Comparar(libro, {"K3=P0", "C5=La Paz", "K5=Red Norte", "C6=El Alto", "K6=Hospital del Norte",
                         "C7=Ana Mamani Quispe", "K7=P1", "C8=P2", "K8=P3", "C16=Luis Choque Flores", "A11=a"});
        EXPECT_FALSE(libro.Protegida());
    }
}

// Cada impresión lleva sus propios valores: lo que una no llena queda vacío aunque la
// anterior lo haya llenado.
TEST_F(CabecerasKardexMovimientos, UnaImpresionNoHeredaLosValoresDeLaAnterior)
{
    Comparar(Imprimir(QStringLiteral("QumRepMovInd"), 11), {"K3=P0", "K7=P1", "C8=P2", "K8=P3"});
    parametros_ = ParametrosReporte{};
    parametros_[1] = QStringLiteral("Sólo la fuente");
    const LectorXlsx libro = Imprimir(QStringLiteral("QumRepMovInd"), 11);
    Comparar(libro, {"K7=Sólo la fuente", "C5=La Paz", "A11=a"});
    for (const char* vacia : {"K3", "C8", "K8"}) EXPECT_FALSE(libro.TieneValor(vacia)) << vacia;
}

}  // namespace
