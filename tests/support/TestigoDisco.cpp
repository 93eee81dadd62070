/*
 * Checks the order in which files and folders reach the disk. While an object lives, a hook adds
 * one step per flush, and the test adds the notices; a step stores the inode that each watched
 * name had at that moment. QuedoEnDisco then searches those steps for the first one that saw the
 * name in its present state and judges the order around it.
 */
#include "support/TestigoDisco.h"

#include "shared/copias/CopiaArchivo.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include <sys/stat.h>

namespace {

// El número de nodo del archivo que la ruta nombra ahora; 0 si no nombra ninguno.
quint64 NodoTestigo(const QString& ruta)
{
    struct stat datos {};
    return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? quint64(datos.st_ino) : 0;
}

}  // namespace

TestigoDisco::TestigoDisco(QStringList mirados) : mirados_(std::move(mirados))
{
    // Made absolute so that QuedoEnDisco, which converts its argument the same way, finds the name
    // by plain comparison.
    for (QString& mirado : mirados_) mirado = QFileInfo(mirado).absoluteFilePath();
    FijarTestigoDisco([this](LlevadoADisco llevado, const QString& ruta) {
        Agregar(llevado == LlevadoADisco::Archivo ? Clase::Archivo : Clase::Carpeta, ruta);
    });
}

// The hook captures this object, so it is replaced by an empty one on destruction.
TestigoDisco::~TestigoDisco() { FijarTestigoDisco({}); }

void TestigoDisco::Anotar(const QString& aviso) { Agregar(Clase::Aviso, aviso); }

void TestigoDisco::Agregar(Clase clase, const QString& texto)
{
    Paso paso{clase, texto, clase == Clase::Aviso ? 0 : NodoTestigo(texto), {}};
    // Same order as mirados_, so an index in that list is valid in the step of any notice or
    // flush.
    for (const QString& mirado : mirados_) paso.mirados.push_back(NodoTestigo(mirado));
    // Flushes may be reported from several threads, and they share this list.
    const std::lock_guard<std::mutex> guarda(mutex_);
    pasos_.push_back(std::move(paso));
}

testing::AssertionResult TestigoDisco::QuedoEnDisco(const QString& mirado, const QString& aviso) const
{
    const QString ruta = QFileInfo(mirado).absoluteFilePath();
    const auto indice = mirados_.indexOf(ruta);
    if (indice < 0) return testing::AssertionFailure() << ruta.toStdString() << " no se mira";
    const quint64 nodo = NodoTestigo(ruta);
    const std::lock_guard<std::mutex> guarda(mutex_);
    // Example: a temporary file with inode 25 is flushed while the name still points to inode 10,
    // then it is renamed and the folder is flushed. The first step that sees 25 under the name is
    // the folder's, as required.
    const auto conNombre =
        std::find_if(pasos_.begin(), pasos_.end(), [&](const Paso& paso) { return paso.mirados[indice] == nodo; });
    if (conNombre == pasos_.end())
        return testing::AssertionFailure() << "nada llegó al disco con " << ruta.toStdString() << " como está ahora";
    if (conNombre->clase != Clase::Carpeta || conNombre->texto != QFileInfo(ruta).absolutePath())
        return testing::AssertionFailure()
               << "lo primero con " << ruta.toStdString() << " como está ahora no fue su carpeta sino "
               << conNombre->texto.toStdString();
    // The search stops before the folder step and compares inodes, not paths, because the content
    // was flushed under its earlier name. Inode 0 means the name was deleted, so there is no
    // content to look for.
    if (nodo != 0 && std::none_of(pasos_.begin(), conNombre,
                                  [&](const Paso& paso) { return paso.clase == Clase::Archivo && paso.nodo == nodo; }))
        return testing::AssertionFailure()
               << "el contenido de " << ruta.toStdString() << " no llegó al disco antes de tomar su nombre";
    if (!aviso.isEmpty()) {
        const auto avisado = std::find_if(pasos_.begin(), pasos_.end(), [&](const Paso& paso) {
            return paso.clase == Clase::Aviso && paso.texto == aviso;
        });
        if (avisado == pasos_.end()) return testing::AssertionFailure() << "no se avisó " << aviso.toStdString();
        // Both iterators point into the same vector, so the smaller one is the earlier step.
        if (avisado < conNombre)
            return testing::AssertionFailure()
                   << "se avisó antes de que la carpeta de " << ruta.toStdString() << " llegara al disco";
    }
    return testing::AssertionSuccess();
}
