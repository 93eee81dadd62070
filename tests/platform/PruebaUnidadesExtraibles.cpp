/*
 * Checks the parsing of the mount table, the listing of removable units and the enabling of hidden
 * files, using made-up disks in the test's folder instead of real hardware. A listing test builds
 * its disks, writes the mounts text and passes both paths to FijarOrigen before it calls Buscar.
 * The parsing test takes its text directly and runs on every platform; the others are compiled
 * only for Linux.
 */
#include "platform/UnidadesExtraibles.h"
#include "support/EntornoPrueba.h"

#include <QDir>
#include <QFile>

namespace {

using namespace UnidadesExtraibles;

class Unidades : public PruebaQuma {
protected:
    // FijarOrigen is a free function, so the paths it receives outlive the fixture; without this
    // call a later test would still look in this one's folder.
    ~Unidades() override { FijarOrigen(QString(), QString()); }

    // Un /sys/block de prueba: cada disco con su marca de extraíble y sus particiones.
    void CrearDisco(const QString& disco, bool extraible, const QStringList& particiones = {})
    {
        QDir(carpeta.path()).mkpath(QStringLiteral("block/") + disco);
        EscribirArchivo(QStringLiteral("block/") + disco + QStringLiteral("/removable"), extraible ? "1\n" : "0\n");
        for (const QString& particion : particiones) {
            QDir(carpeta.path()).mkpath(QStringLiteral("block/") + disco + QLatin1Char('/') + particion);
            // Every partition gets the same 1, sda2 included, so these tests do not show whether
            // the number is read.
            EscribirArchivo(QStringLiteral("block/") + disco + QLatin1Char('/') + particion +
                                QStringLiteral("/partition"),
                            "1\n");
        }
    }
};

TEST_F(Unidades, LosMontajesResuelvenLosEscapesDeLosNombres)
{
    // The parser receives a backslash and three octal digits: 040 is a space and 011 a tab. 303
    // and 221 are the two UTF-8 bytes of Ñ, so they must be joined before decoding. The one-field
    // line gives no entry, hence 3 from 4 lines.
    const QList<Montaje> montajes = LeerMontajes(
        "/dev/sdb1 /media/ana/MI\\040USB vfat rw,nosuid 0 0\n"
        "/dev/sdc1 /media/ana/A\\303\\221O\\011X exfat rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "incompleta\n");
    ASSERT_EQ(montajes.size(), 3);
    EXPECT_EQ(montajes[0].dispositivo, "/dev/sdb1");
    EXPECT_EQ(montajes[0].puntoMontaje, "/media/ana/MI USB");
    EXPECT_EQ(montajes[0].sistemaArchivos, "vfat");
    EXPECT_EQ(montajes[1].puntoMontaje, "/media/ana/AÑO\tX");
    EXPECT_EQ(montajes[2].dispositivo, "proc");
}

#if defined(Q_OS_LINUX)
TEST_F(Unidades, SoloListaLasParticionesMontadasDeDiscosExtraiblesEnOrden)
{
    CrearDisco("sda", false, {"sda1", "sda2"});  // disco fijo (también un disco USB que se declara fijo)
    CrearDisco("sdb", true, {"sdb1"});
    CrearDisco("sdc", true);  // memoria sin particiones
    CrearDisco("mmcblk0", true, {"mmcblk0p1"});
    CrearDisco("sdd", true, {"sdd1"});  // conectada y sin montar
    EscribirArchivo("mounts",
                    "/dev/sda1 / ext4 rw 0 0\n"
                    "/dev/sda2 /media/ana/FIJO vfat rw 0 0\n"
                    "/dev/sdb1 /media/ana/USB\\040B vfat rw 0 0\n"
                    "/dev/sdb1 /mnt/otra vfat rw 0 0\n"
                    "/dev/sdc /media/ana/A exfat rw 0 0\n"
                    "/dev/mmcblk0p1 /media/ana/TARJETA vfat rw 0 0\n"
                    "tmpfs /tmp tmpfs rw 0 0\n");
    FijarOrigen(Ruta("block"), Ruta("mounts"));

    const QList<Unidad> unidades = Buscar();
    QStringList nombres;
    QStringList sistemas;
    for (const Unidad& unidad : unidades) {
        nombres << unidad.nombre;
        sistemas << unidad.sistemaArchivos;
        EXPECT_EQ(unidad.raiz, unidad.nombre);
    }
    // Sorted by path, not in mounts order, which would start with USB B. sdb1 is mounted twice and
    // appears once, under its first mount; sdc has no partitions and is listed as a whole disk.
    EXPECT_EQ(nombres, QStringList({"/media/ana/A", "/media/ana/TARJETA", "/media/ana/USB B"}));
    EXPECT_EQ(sistemas, QStringList({"exfat", "vfat", "vfat"}));
}

TEST_F(Unidades, SinDiscosExtraiblesNoHayUnidades)
{
    CrearDisco("sda", false, {"sda1"});
    EscribirArchivo("mounts", "/dev/sda1 / ext4 rw 0 0\n");
    FijarOrigen(Ruta("block"), Ruta("mounts"));
    EXPECT_TRUE(Buscar().isEmpty());
}

TEST_F(Unidades, UnSistemaDeArchivosQueNoEsFatNoSeDaPorHabilitado)
{
    QDir(carpeta.path()).mkpath(QStringLiteral("unidad/carpeta"));
    EscribirArchivo("unidad/carpeta/a.txt", "a");
    // The expected state depends on the disk under the test's folder, which must not be FAT.
    const Resultado resultado = HabilitarArchivosOcultos(Ruta("unidad"));
    EXPECT_EQ(resultado.estado, Resultado::Estado::SinAtributos);
    EXPECT_EQ(resultado.habilitados, 0);
}

TEST_F(Unidades, UnaUnidadQueYaNoEstaEsUnFallo)
{
    const Resultado resultado = HabilitarArchivosOcultos(Ruta("no-existe"));
    EXPECT_EQ(resultado.estado, Resultado::Estado::Fallo);
    ASSERT_EQ(resultado.fallidos.size(), 1);
    EXPECT_TRUE(resultado.fallidos[0].endsWith(QStringLiteral("ya no existe")));
}
#endif

}  // namespace
