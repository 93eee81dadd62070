#include "platform/widgets/ServiciosQt.h"

#include "shared/Conexion.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTranslator>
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
    QMessageBox caja(IconoQt(icono), kTitulo, texto, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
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

QString CompletarExtension(const QString& ruta, const QString& filtroElegido)
{
    if (ruta.isEmpty()) return ruta;
    // Las extensiones fijas del filtro, en el orden en que las nombra.
    static const QRegularExpression kPatron(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    QStringList extensiones;
    for (auto coincidencia = kPatron.globalMatch(filtroElegido); coincidencia.hasNext();)
        extensiones << coincidencia.next().captured(1);
    if (extensiones.isEmpty()) return ruta;
    const QString sufijo = QFileInfo(ruta).suffix();
    for (const QString& extension : extensiones)
        if (sufijo.compare(extension, Qt::CaseInsensitive) == 0) return ruta;
    return ruta + QLatin1Char('.') + extensiones.front();
}

bool CargarTraduccionesQt()
{
    auto* traduccion = new QTranslator(QCoreApplication::instance());
    if (!traduccion->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduccion;
        return false;
    }
    return QCoreApplication::installTranslator(traduccion);
}

QString ArchivosQt::ElegirArchivoAbrir(const QString& titulo, const QString& filtro, const QString& carpeta)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, carpeta, FiltroQt(filtro));
}

QString ArchivosQt::ElegirArchivoGuardar(const QString& titulo, const QString& filtro, const QString& rutaPropuesta)
{
    // Quien guarda hace su propia pregunta antes de reemplazar un archivo. Un nombre
    // escrito sin extensión toma la del tipo elegido: sin ella, abrir no lo encontraría.
    QString elegido;
    const QString ruta = QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, rutaPropuesta,
                                                      FiltroQt(filtro), &elegido, QFileDialog::DontConfirmOverwrite);
    return CompletarExtension(ruta, elegido.isEmpty() ? FiltroQt(filtro).section(QStringLiteral(";;"), 0, 0) : elegido);
}

QString ArchivosQt::ElegirCarpeta(const QString& titulo, const QString& carpeta)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, carpeta);
}

bool EscritorioQt::AbrirArchivo(const QString& ruta) { return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)); }

void EscritorioQt::TerminarPrograma()
{
    CerrarBaseDatos();
    std::exit(0);
}
