/*
 * Drives the form that unhides files on removable drives by clicking its real buttons, against a
 * block-device folder and a mounts table faked inside the test's folder. The fixture points the
 * drive search at those fakes before it creates the form, and each test then adds drives,
 * searches, picks one and accepts. Results are read from the texts that the recorded services
 * captured and from the state of the controls. On Linux a second fixture mounts a real FAT image,
 * because attribute bits can only be checked on a real FAT file system.
 */
#include "platform/UnidadesExtraibles.h"
#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shell/FrmOtrUsb.h"
#include "support/EntornoPrueba.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

using namespace UnidadesExtraibles;

class HerramientaUsb : public PruebaQuma {
protected:
    HerramientaUsb()
    {
        // The block folder and the mounts file must exist before the form does, since the origin
        // set below points at them.
        QDir(carpeta.path()).mkpath(QStringLiteral("block"));
        // This entry has no matching folder under block with a removable mark, so a search in a
        // fresh fixture finds no drives.
        EscribirArchivo("mounts", "/dev/sda1 / ext4 rw 0 0\n");
        FijarOrigen(Ruta("block"), Ruta("mounts"));
        herramienta = new FrmOtrUsb;
        herramienta->show();
    }
    ~HerramientaUsb() override
    {
        // The form goes first, so that it never lives with the origin already changed. The origin
        // is held outside the fixture and would otherwise carry over to the next test.
        delete herramienta;
        FijarOrigen(QString(), QString());
    }

    // Una memoria extraíble montada en una carpeta de la prueba.
    void ConectarMemoria(const QString& dispositivo, const QString& carpetaMontaje, const QString& sistema)
    {
        // A drive needs both halves: a removable file containing 1 under block, and a mounts line
        // for the same device name. For example, sdb on a folder X as vfat adds the line "/dev/sdb
        // X vfat rw 0 0". The mount folder itself is not created here; the caller decides whether
        // it exists.
        QDir(carpeta.path()).mkpath(QStringLiteral("block/") + dispositivo);
        EscribirArchivo(QStringLiteral("block/") + dispositivo + QStringLiteral("/removable"), "1\n");
        QFile montajes(Ruta("mounts"));
        // Appending keeps the lines of drives added earlier. The file is closed when the helper
        // returns, so the next search reads the complete line.
        ASSERT_TRUE(montajes.open(QIODevice::Append));
        montajes.write(QStringLiteral("/dev/%1 %2 %3 rw 0 0\n").arg(dispositivo, carpetaMontaje, sistema).toUtf8());
    }

    template <typename T>
    T* Control(const char* nombre) const
    {
        // Looks the control up by object name and gives null when the name or the type does not
        // match; callers use the result without checking it.
        return herramienta->findChild<T*>(QString::fromLatin1(nombre));
    }
    void Clic(const char* boton) const { QTest::mouseClick(Control<QPushButton>(boton), Qt::LeftButton); }

    FrmOtrUsb* herramienta = nullptr;
};

TEST_F(HerramientaUsb, SinMemoriasLoDiceYSePuedeBuscarOtraVez)
{
    EXPECT_FALSE(Control<QComboBox>("CboUni")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
    Clic("CmdBuscar");
    EXPECT_EQ(servicios.UltimoTexto(), "No existen unidades USB conectadas a la computadora.");
    EXPECT_FALSE(Control<QComboBox>("CboUni")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdBuscar")->isEnabled());
    // After a search with no result the yellow background is on the search button, the one step
    // still open to the user.
    EXPECT_EQ(ColorFondo(Control<QPushButton>("CmdBuscar")), kColorAmarillo);
}

TEST_F(HerramientaUsb, ListaLasMemoriasSinElegirNingunaYPideElegirUna)
{
    QDir(carpeta.path()).mkpath(QStringLiteral("usbB"));
    QDir(carpeta.path()).mkpath(QStringLiteral("usbA"));
    // The drives are added in reverse, sdc with usbB before sdb with usbA, yet usbA is expected at
    // index 0. The list therefore cannot simply follow the order of the mounts table.
    ConectarMemoria("sdc", Ruta("usbB"), "vfat");
    ConectarMemoria("sdb", Ruta("usbA"), "vfat");
    Clic("CmdBuscar");
    auto* unidades = Control<QComboBox>("CboUni");
    ASSERT_EQ(unidades->count(), 2);
    EXPECT_EQ(unidades->itemText(0), Ruta("usbA"));
    EXPECT_EQ(unidades->itemText(1), Ruta("usbB"));
    // Index -1 means nothing is chosen, even though the list has entries. That is what makes the
    // accept click below ask for a drive.
    EXPECT_EQ(unidades->currentIndex(), -1);
    EXPECT_TRUE(unidades->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdBuscar")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());

    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccione la unidad USB.");
    EXPECT_EQ(ColorFondo(unidades), kColorAmarillo);
}

TEST_F(HerramientaUsb, UnaMemoriaQueNoEsFatNoSeDaPorHabilitada)
{
    QDir(carpeta.path()).mkpath(QStringLiteral("usb/carpeta"));
    ConectarMemoria("sdb", Ruta("usb"), "exfat");
    Clic("CmdBuscar");
    Control<QComboBox>("CboUni")->setCurrentIndex(0);
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(),
              "El Sistema QUMA sólo puede habilitar archivos ocultos en unidades USB con el sistema de archivos FAT; "
              "la unidad USB (" +
                  Ruta("usb") + ") tiene el sistema de archivos exfat.");
    // Goes through every message and not just the last, so a success text shown before the refusal
    // would also fail the test.
    for (const QString& texto : servicios.Textos()) EXPECT_FALSE(texto.contains(QStringLiteral("correctamente")));
    // Se puede elegir otra memoria.
    EXPECT_TRUE(Control<QComboBox>("CboUni")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
}

TEST_F(HerramientaUsb, UnaMemoriaQueYaNoEstaEsUnError)
{
    // The folder is listed in the mounts table but never created, which imitates a drive pulled
    // out after it was mounted. The search still offers it, and the failure only appears on
    // accepting.
    ConectarMemoria("sdb", Ruta("desconectada"), "vfat");
    Clic("CmdBuscar");
    Control<QComboBox>("CboUni")->setCurrentIndex(0);
    Clic("CmdAceptar");
    // Stops here when there is no message, because back() on an empty list is undefined.
    ASSERT_FALSE(servicios.Mensajes().empty());
    EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Critico);
    // Only the start of the text is compared; whatever follows it is left open.
    EXPECT_TRUE(servicios.UltimoTexto().startsWith(
        "No se pudieron habilitar todos los archivos ocultos de la unidad USB (" + Ruta("desconectada") + ")."));
}

#if defined(Q_OS_LINUX)

// Una imagen FAT de verdad, montada por la prueba. Hace falta ser root, que el núcleo
// tenga vfat, dispositivos loop y mkfs.fat (paquete dosfstools).
class MemoriaFat : public HerramientaUsb {
protected:
    void SetUp() override
    {
        // A skip leaves SetUp at once and the test body does not run, so a machine without these
        // means reports a skip and not a failure.
        if (geteuid() != 0) GTEST_SKIP() << "montar una imagen FAT necesita root";
        QFile sistemas(QStringLiteral("/proc/filesystems"));
        if (!sistemas.open(QIODevice::ReadOnly) || !sistemas.readAll().contains("vfat"))
            GTEST_SKIP() << "el núcleo de esta máquina no tiene el sistema de archivos vfat";
        const QString mkfs =
            QStandardPaths::findExecutable(QStringLiteral("mkfs.fat"), {"/sbin", "/usr/sbin", "/usr/bin"});
        if (mkfs.isEmpty()) GTEST_SKIP() << "falta mkfs.fat (paquete dosfstools)";
        const QString imagen = Ruta("memoria.img");
        QFile archivo(imagen);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        // 8 * 1024 * 1024 gives 8388608 bytes, an 8 MiB file of zeros for mkfs.fat to format.
        ASSERT_TRUE(archivo.resize(8 * 1024 * 1024));
        archivo.close();
        ASSERT_EQ(QProcess::execute(mkfs, {imagen}), 0);
        QDir(carpeta.path()).mkpath(QStringLiteral("montaje"));
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-o"), QStringLiteral("loop"), imagen, Ruta("montaje")}) != 0)
            GTEST_SKIP() << "no se pudo montar la imagen FAT (sin dispositivos loop en esta máquina)";
        // Set only after mount has succeeded. TearDown also runs after a skip or a failed
        // assertion in SetUp, and must not unmount what was never mounted.
        montada = true;
    }

    void TearDown() override
    {
        // TearDown runs before the destructors, so the image is unmounted while the test's folder
        // still exists.
        if (montada) QProcess::execute(QStringLiteral("umount"), {Ruta("montaje")});
    }

    // Escribe un archivo o una carpeta en la memoria con esos atributos FAT.
    void Crear(const QString& relativa, bool carpetaFat, __u32 atributos)
    {
        const QString ruta = Ruta(QStringLiteral("montaje/") + relativa);
        if (carpetaFat) {
            ASSERT_TRUE(QDir().mkpath(ruta));
        } else {
            // The file closes at the end of this block, before its attributes are set. Writing
            // must come first, since the attributes may include read-only.
            QFile archivo(ruta);
            ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
            archivo.write("datos");
        }
        const int descriptor = open(QFile::encodeName(ruta).constData(), O_RDONLY);
        ASSERT_GE(descriptor, 0);
        ASSERT_EQ(ioctl(descriptor, FAT_IOCTL_SET_ATTRIBUTES, &atributos), 0);
        close(descriptor);
    }

    __u32 Atributos(const QString& relativa) const
    {
        const int descriptor =
            open(QFile::encodeName(Ruta(QStringLiteral("montaje/") + relativa)).constData(), O_RDONLY);
        // Starting with all eight bits set makes a failed open or ioctl visible: 0xFF masked with
        // hidden, system and read-only gives 7, so a check that expects 0 fails.
        __u32 atributos = 0xFF;
        if (descriptor >= 0) {
            ioctl(descriptor, FAT_IOCTL_GET_ATTRIBUTES, &atributos);
            close(descriptor);
        }
        return atributos;
    }

    bool montada = false;
};

TEST_F(MemoriaFat, QuitaLosAtributosOcultoDeSistemaYSoloLecturaDeArchivosYCarpetas)
{
    // The folder is created before the file inside it, because opening a file for writing does not
    // create its parent folder.
    Crear(QStringLiteral("OCULTA"), true, ATTR_HIDDEN | ATTR_SYS);
    Crear(QStringLiteral("OCULTA/A.TXT"), false, ATTR_HIDDEN | ATTR_RO | ATTR_ARCH);
    Crear(QStringLiteral("VISIBLE.TXT"), false, ATTR_ARCH);
    // La memoria aparece como extraíble: su dispositivo loop, en el /sys/block de la prueba.
    QString dispositivo;
    QFile montajes(QStringLiteral("/proc/mounts"));
    ASSERT_TRUE(montajes.open(QIODevice::ReadOnly));
    // The kernel picks the loop device, so its name is found by mount point: a line with
    // /dev/loop3 on this folder gives "loop3".
    for (const Montaje& montaje : LeerMontajes(montajes.readAll()))
        if (montaje.puntoMontaje == Ruta("montaje")) dispositivo = QFileInfo(montaje.dispositivo).fileName();
    ASSERT_FALSE(dispositivo.isEmpty());
    ConectarMemoria(dispositivo, Ruta("montaje"), "vfat");

    Clic("CmdBuscar");
    Control<QComboBox>("CboUni")->setCurrentIndex(0);
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(),
              "Los archivos ocultos de la unidad USB (" + Ruta("montaje") + ") se habilitaron correctamente.");
    EXPECT_EQ(Atributos(QStringLiteral("OCULTA")) & (ATTR_HIDDEN | ATTR_SYS | ATTR_RO), 0u);
    EXPECT_EQ(Atributos(QStringLiteral("OCULTA/A.TXT")) & (ATTR_HIDDEN | ATTR_SYS | ATTR_RO), 0u);
    // The archive bit must survive. A.TXT starts with hidden, read-only and archive, 0x23, and
    // should end with 0x20.
    EXPECT_EQ(Atributos(QStringLiteral("OCULTA/A.TXT")) & ATTR_ARCH, __u32(ATTR_ARCH));
    // Success closes the operation, unlike the refusal of a drive that is not FAT, where both
    // controls stay enabled for another choice.
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("CboUni")->isEnabled());

    const Resultado otraVez = HabilitarArchivosOcultos(Ruta("montaje"));
    EXPECT_EQ(otraVez.estado, Resultado::Estado::Hecho);
    // The three entries are OCULTA, A.TXT inside it and VISIBLE.TXT. The root is not counted, and
    // nothing is left to change on a second pass.
    EXPECT_EQ(otraVez.revisados, 3);
    EXPECT_EQ(otraVez.habilitados, 0);
}

#endif

}  // namespace
