#include "platform/widgets/ServiciosQt.h"

#include "shared/Conexion.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include <cstdlib>

namespace {

const QString kTitulo = QStringLiteral("QUMA");

QMessageBox::Icon IconoQt(IconoMensaje icono)
{
    switch (icono) {
    case IconoMensaje::Informacion: return QMessageBox::Information;
    case IconoMensaje::Exclamacion: return QMessageBox::Warning;
    case IconoMensaje::Critico: return QMessageBox::Critical;
    case IconoMensaje::Pregunta: break;
    }
    return QMessageBox::Question;
}

}  // namespace

void MensajesQt::Mostrar(IconoMensaje icono, const QString& texto)
{
    QMessageBox caja(IconoQt(icono), kTitulo, texto, QMessageBox::Ok, QApplication::activeWindow());
    caja.exec();
}

bool MensajesQt::Preguntar(IconoMensaje icono, const QString& texto)
{
    QMessageBox caja(IconoQt(icono), kTitulo, texto, QMessageBox::Yes | QMessageBox::No,
                     QApplication::activeWindow());
    caja.setDefaultButton(QMessageBox::Yes);
    return caja.exec() == QMessageBox::Yes;
}

QString FiltroQt(const QString& filtro)
{
    const QStringList partes = filtro.split('|');
    QStringList filtros;
    for (int i = 0; i + 1 < partes.size(); i += 2) filtros << partes[i];
    if (filtros.isEmpty() && !filtro.isEmpty()) filtros << filtro;
    return filtros.join(QStringLiteral(";;"));
}

QString ArchivosQt::ElegirArchivoAbrir(const QString& titulo, const QString& filtro, const QString& carpeta)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, carpeta, FiltroQt(filtro));
}

QString ArchivosQt::ElegirArchivoGuardar(const QString& titulo, const QString& filtro,
                                         const QString& rutaPropuesta)
{
    // Quien guarda hace su propia pregunta antes de reemplazar un archivo.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, rutaPropuesta, FiltroQt(filtro),
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

QString ArchivosQt::ElegirCarpeta(const QString& titulo, const QString& carpeta)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, carpeta);
}

bool EscritorioQt::AbrirArchivo(const QString& ruta)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

void EscritorioQt::TerminarPrograma()
{
    CerrarBaseDatos();
    std::exit(0);
}
