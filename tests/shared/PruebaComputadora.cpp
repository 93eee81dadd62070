/*
 * Checks how the computer's system, processor and memory are identified. The conversions and the
 * readers of the Linux text files are tested with fixed inputs, while the last two tests use the
 * machine that runs them and so check only the form of the results. Detection leaves its answers
 * in shared variables, and failures are seen through the messages that the test services record.
 */
#include "platform/InformacionEquipo.h"
#include "shared/Computadora.h"
#include "shared/ValoresComputadora.h"
#include "support/EntornoPrueba.h"

#include <QRegularExpression>

namespace {

const QString kSinSistemaOperativo =
    "El Sistema QUMA no puede capturar el sistema operativo de su computadora, por favor realice este registro "
    "manualmente.\nEste dato lo podrá encontrar en:\nClic en Inicio > Clic derecho en Mi PC/Equipo > Clic en "
    "Propiedades.";

class ComputadoraPrueba : public PruebaQuma {};

TEST(Computadora, NumeroDeVersionDeWindows)
{
    // The first two parts are read as a decimal number and multiplied by 100: "4.10.1998" gives
    // 4.10 and so 410, and "5.1" gives 510. Text that is empty or not a number gives 0.
    const std::pair<QString, int> casos[] = {
        {"5.1", 510},       {"6.1", 610},     {"5.0", 500}, {"6.3", 630},
        {"4.10.1998", 410}, {"4.0.950", 400}, {"", 0},      {"abc", 0},
    };
    for (const auto& [version, numero] : casos)
        EXPECT_EQ(NumeroVersionWindows(version), numero) << version.toStdString();
    // Sólo una versión posterior a XP (510) cuenta como más nueva.
    EXPECT_FALSE(NumeroVersionWindows("5.1") > 510);
    EXPECT_TRUE(NumeroVersionWindows("6.1") > 510);
}

TEST_F(ComputadoraPrueba, ClasificaLaFamiliaDelSistemaYAvisaSiNoPuede)
{
    const std::pair<QString, QString> casos[] = {
        {"5.1", "NT"}, {"6.1", "NT"}, {"5.0", "NT"}, {"4.10.1998", "9x"}, {"4.0.950", "9x"},
    };
    for (const auto& [version, familia] : casos) {
        ClasificarSistemaOperativo(version);
        EXPECT_EQ(TipoSistemaOperativo, familia) << version.toStdString();
    }
    EXPECT_TRUE(servicios.Mensajes().empty());

    // Without a version the type is left empty and the user is asked to enter it by hand.
    ClasificarSistemaOperativo("");
    EXPECT_EQ(TipoSistemaOperativo, "");
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(servicios.UltimoTexto(), kSinSistemaOperativo);

    // Un número que no llega a 101 queda como texto sin clasificar.
    ClasificarSistemaOperativo("0.5");
    // 0.5 becomes 50, written with three digits. It still triggers the warning, which is why the
    // message count rises to 2.
    EXPECT_EQ(TipoSistemaOperativo, "050");
    EXPECT_EQ(servicios.Mensajes().size(), 2u);
}

TEST(Computadora, FormatosDeVelocidadYMemoria)
{
    EXPECT_EQ(FormatearVelocidadProcesador(3000), "3.00 GHz");
    EXPECT_EQ(FormatearVelocidadProcesador(2400), "2.40 GHz");
    // 1995 MHz is 1.995 GHz, which rounds to 2.00. An unknown speed of 0 gives an empty text,
    // whereas a memory of 0 is still written as a figure.
    EXPECT_EQ(FormatearVelocidadProcesador(1995), "2.00 GHz");
    EXPECT_EQ(FormatearVelocidadProcesador(0), "");
    // The argument is in bytes and a GB is 1024 MB: 2048 shifted by 20 bits is 2048 MB, or 2.00
    // GB.
    EXPECT_EQ(FormatearMemoria(qint64(2048) << 20), "2.00 GB");
    EXPECT_EQ(FormatearMemoria(qint64(1536) << 20), "1.50 GB");
    EXPECT_EQ(FormatearMemoria(qint64(64) << 30), "64.00 GB");
    EXPECT_EQ(FormatearMemoria(0), "0.00 GB");
}

TEST(Computadora, LeeLosArchivosDelSistema)
{
    const QString intel =
        "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i5-8250U CPU @ "
        "1.60GHz\ncpu MHz\t\t: 1799.998\n\nprocessor\t: 1\nmodel name\t: otro\ncpu MHz\t\t: 900.000\n";
    EXPECT_EQ(InformacionEquipo::ProcesadorDeCpuinfo(intel), "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz");
    // Only the first processor counts, and 1799.998 is rounded to 1800 instead of cut to 1799.
    EXPECT_EQ(InformacionEquipo::MHzDeCpuinfo(intel), 1800);

    // ARM de 32 bits: el nombre está en "Processor" y la placa en "Hardware"; "processor" es un número.
    const QString arm = "processor\t: 0\nBogoMIPS\t: 38.40\n\nHardware\t: BCM2835\nProcessor\t: ARMv7 rev 4\n";
    // When both names are present, the board in Hardware wins over Processor.
    EXPECT_EQ(InformacionEquipo::ProcesadorDeCpuinfo(arm), "BCM2835");
    const QString arm64 = "processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\n";
    EXPECT_EQ(InformacionEquipo::ProcesadorDeCpuinfo(arm64), "");
    EXPECT_EQ(InformacionEquipo::MHzDeCpuinfo(arm64), 0);

    // The file gives kB, so the value is multiplied by 1024 to obtain bytes. If the line is
    // missing the result is 0.
    EXPECT_EQ(InformacionEquipo::MemoriaDeMeminfo("MemTotal:       16318480 kB\nMemFree:  1 kB\n"),
              qint64(16318480) * 1024);
    EXPECT_EQ(InformacionEquipo::MemoriaDeMeminfo("MemFree:  1 kB\n"), 0);
}

TEST_F(ComputadoraPrueba, LeeLaInformacionDeEstaComputadora)
{
    const QString nombre = NombreComputadora();
    EXPECT_FALSE(nombre.isEmpty());
    // Zero means connected. The name is compared without regard to case, as the next check shows.
    ASSERT_EQ(ConectarRegistro(nombre), 0);
    EXPECT_EQ(ConectarRegistro(nombre.toUpper()), 0);
    EXPECT_TRUE(servicios.Mensajes().empty());

    // These calls fill the shared variables checked below, so they must run first.
    DetectarSistemaOperativo();
    DetectarVersionWindows();
    EXPECT_EQ(LeerSistemaProcesador(), 0);
    EXPECT_FALSE(NombreProcesador.trimmed().isEmpty());
    EXPECT_FALSE(NombreSistemaOperativo.trimmed().isEmpty());
    EXPECT_TRUE(LeerMemoria().contains(QRegularExpression(R"(^\d+\.\d\d GB$)")));
    EXPECT_NE(LeerMemoria(), "0.00 GB");
    const QString velocidad = LeerVelocidadProcesador();
    // An empty speed is accepted because some processors do not report one, like the 64-bit ARM
    // sample above.
    EXPECT_TRUE(velocidad.isEmpty() || velocidad.contains(QRegularExpression(R"(^\d+\.\d\d GHz$)")));
    if (!InformacionEquipo::EsWindows()) {
        EXPECT_EQ(TipoSistemaOperativo, "NT");
        EXPECT_TRUE(WindowsPosteriorXP);
    }
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(ComputadoraPrueba, OtraComputadoraNoSeConecta)
{
    EXPECT_EQ(ConectarRegistro(NombreComputadora() + "-OTRA"), 1);
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(servicios.UltimoTexto(), "No se pudo conectar con el registro de su computadora.");
}

}  // namespace
