#include "support/ProcesoCortado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// El trabajo de un proceso hijo (las pruebas de corte y de bloqueo lo usan) corre sólo en
// el hijo: la corrida ordinaria no lo cuenta como una prueba que se salta.

namespace {

constexpr const char* kMarcaProcesoHijo = "QUMA_MARCA_PROCESO_HIJO";

PRUEBA_HIJO(HijoDeMarca, Marcar, kMarcaProcesoHijo)
{
    QFile marca(qEnvironmentVariable(kMarcaProcesoHijo));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.write("hijo");
}

bool RegistradaEnEstaCorrida(const char* grupo)
{
    const ::testing::UnitTest& pruebas = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < pruebas.total_test_suite_count(); ++i)
        if (QByteArray(pruebas.GetTestSuite(i)->name()) == grupo) return true;
    return false;
}

}  // namespace

TEST(ProcesoHijo, ElTrabajoDelHijoCorreSoloEnElHijo)
{
    EXPECT_FALSE(RegistradaEnEstaCorrida("HijoDeMarca"));
    QTemporaryDir carpeta;
    const QString marca = QDir(carpeta.path()).filePath(QStringLiteral("marca"));
    CorrerProcesoHijo(QStringLiteral("HijoDeMarca.*"), {{kMarcaProcesoHijo, marca}}, -1);
    EXPECT_TRUE(QFile::exists(marca));
}
