#include "ProcesoCortado.h"

#include "support/ArchivosHostiles.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <random>

std::unique_ptr<QProcess> IniciarProcesoHijo(const QString& filtro, const QMap<QString, QString>& variables)
{
    auto hijo = std::make_unique<QProcess>();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (auto it = variables.begin(); it != variables.end(); ++it) entorno.insert(it.key(), it.value());
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // El hijo corre su prueba entera: heredar el fragmento de ctest lo dejaría sin ella.
    entorno.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    entorno.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    hijo->setProcessEnvironment(entorno);
    hijo->setProcessChannelMode(QProcess::MergedChannels);
    hijo->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    EXPECT_TRUE(hijo->waitForStarted(30000));
    return hijo;
}

qint64 CorrerProcesoHijo(const QString& filtro, const QMap<QString, QString>& variables, int corte)
{
    QElapsedTimer reloj;
    reloj.start();
    const auto proceso = IniciarProcesoHijo(filtro, variables);
    QProcess& hijo = *proceso;
    if (corte >= 0) {
        // Si terminó antes del corte, la corrida vale igual: quedó el después.
        if (!hijo.waitForFinished(corte)) {
            hijo.kill();
            hijo.waitForFinished(30000);
        }
        return reloj.elapsed();
    }
    EXPECT_TRUE(hijo.waitForFinished(120000));
    const QByteArray salida = hijo.readAll();
    EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
    // Un filtro que no encuentra la prueba del hijo también termina bien: sin correr nada.
    EXPECT_FALSE(salida.contains("0 tests from 0 test suites ran")) << salida.toStdString();
    return reloj.elapsed();
}

namespace {

// La prueba corre como hijo de CorrerProcesoHijo: tiene esa variable de entorno.
bool EsProcesoHijo(const char* variable) { return !qEnvironmentVariableIsEmpty(variable); }

// La prueba que corre el trabajo de un hijo.
class PruebaHijo : public ::testing::Test {
public:
    explicit PruebaHijo(void (*trabajo)()) : trabajo_(trabajo) {}
    void TestBody() override { trabajo_(); }

private:
    void (*trabajo_)();
};

}  // namespace

bool RegistrarPruebaHijo(const char* grupo, const char* nombre, const char* variable, const char* archivo, int linea,
                         void (*trabajo)())
{
    if (!EsProcesoHijo(variable)) return false;
    ::testing::RegisterTest(grupo, nombre, nullptr, nullptr, archivo, linea,
                            [trabajo]() -> PruebaHijo* { return new PruebaHijo(trabajo); });
    return true;
}

QStringList RestosCorte(const QString& carpeta)
{
    QStringList restos;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (ruta.contains(QStringLiteral(".quma-")) || ruta.endsWith(QStringLiteral("-wal")) ||
            ruta.endsWith(QStringLiteral("-shm")))
            restos << ruta;
    }
    return restos;
}

QList<int> MomentosCorte(qint64 duracion, unsigned semilla)
{
    const int veces = CorridaHostilGrande() ? 40 : 4;
    std::mt19937 azar(semilla);
    std::uniform_int_distribution<int> momento(0, int(duracion));
    QList<int> momentos;
    for (int i = 0; i < veces; ++i) momentos << momento(azar);
    return momentos;
}
