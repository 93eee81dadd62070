#include "platform/widgets/ServiciosQt.h"

#include "platform/widgets/FocoVentana.h"
#include "shared/Conexion.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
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

// La traducción de Qt llama "Control" a la tecla que los títulos del menú escriben "Ctrl":
// los atajos se leen de una sola forma ("Ctrl+Mayús+M"). Se instala después de la de Qt.
class TeclasAbreviadas : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* fuente, const char*, int) const override
    {
        if (qstrcmp(contexto, "QShortcut") == 0 && qstrcmp(fuente, "Ctrl") == 0) return QStringLiteral("Ctrl");
        return QString();
    }
};

// Qt muestra el tamaño, el tipo y la fecha de los archivos con el idioma del escritorio
// (en inglés o sin tipo conocido en muchos): aquí salen en castellano y legibles.
class ModeloArchivosCastellano : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int rol) const override
    {
        const auto* archivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rol != Qt::DisplayRole || !archivos || indice.column() < 1 || indice.column() > 3)
            return QIdentityProxyModel::data(indice, rol);
        const QFileInfo info = archivos->fileInfo(mapToSource(indice));
        if (indice.column() == 3) return QLocale().toString(info.lastModified(), QStringLiteral("dd/MM/yyyy HH:mm"));
        if (info.isDir())
            return indice.column() == 2 ? QVariant(QStringLiteral("Carpeta")) : QIdentityProxyModel::data(indice, rol);
        if (indice.column() == 1)
            return QLocale().formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
        const QMimeType tipo = QMimeDatabase().mimeTypeForFile(info);
        if (!tipo.isDefault() && !tipo.comment().isEmpty()) return tipo.comment();
        return info.suffix().isEmpty() ? QStringLiteral("Archivo")
                                       : QStringLiteral("Archivo %1").arg(info.suffix().toUpper());
    }
};

// La ventana que muestra un mensaje: la hija de la ventana principal que está al frente, o la
// ventana activa (un diálogo, un selector). Sin ventana activa a la vista (la de progreso se
// acaba de apartar), la principal.
QWidget* VentanaDelMensaje()
{
    QWidget* ventana = QApplication::activeWindow();
    if (!ventana || !ventana->isVisible()) {
        ventana = nullptr;
        for (QWidget* propia : QApplication::topLevelWidgets())
            if (propia->isVisible() && propia->findChild<QMdiArea*>()) ventana = propia;
    }
    const auto* area = ventana ? ventana->findChild<QMdiArea*>() : nullptr;
    if (area && area->activeSubWindow() && area->activeSubWindow()->widget()) return area->activeSubWindow()->widget();
    return ventana;
}

// Una caja modal de mensaje con el título del sistema; el foco vuelve después a la ventana
// que la mostró.
int MostrarCaja(IconoMensaje icono, const QString& texto, QMessageBox::StandardButtons botones)
{
    const QPointer<QWidget> ventana = VentanaDelMensaje();
    const QPointer<QWidget> foco = QApplication::focusWidget();
    QMessageBox caja(IconoQt(icono), kTitulo, texto, botones, ventana ? ventana->window() : nullptr);
    if (botones & QMessageBox::Yes) caja.setDefaultButton(QMessageBox::Yes);
    const int respuesta = caja.exec();
    DevolverFoco(ventana, foco);
    return respuesta;
}

// El diálogo de archivos con columnas que se leen enteras.
void PrepararDialogoArchivos(QFileDialog& dialogo)
{
    dialogo.setProxyModel(new ModeloArchivosCastellano(&dialogo));
    dialogo.resize(860, 500);
    const auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!lista) return;
    const QFontMetrics medida(lista->font());
    QHeaderView* cabecera = lista->header();
    cabecera->resizeSection(0, medida.horizontalAdvance(QLatin1Char('x')) * 40);
    cabecera->resizeSection(1, medida.horizontalAdvance(QStringLiteral("999,9 MB")) + 24);
    cabecera->resizeSection(2, medida.horizontalAdvance(QStringLiteral("Hoja de cálculo de Excel")) + 16);
    cabecera->resizeSection(3, medida.horizontalAdvance(QStringLiteral("00/00/0000 00:00")) + 24);
}

QString ElegirConDialogo(QFileDialog& dialogo, QString* filtroElegido = nullptr)
{
    PrepararDialogoArchivos(dialogo);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return QString();
    if (filtroElegido) *filtroElegido = dialogo.selectedNameFilter();
    return dialogo.selectedFiles().constFirst();
}

}  // namespace

void MensajesQt::Mostrar(IconoMensaje icono, const QString& texto) { MostrarCaja(icono, texto, QMessageBox::Ok); }

bool MensajesQt::Preguntar(IconoMensaje icono, const QString& texto)
{
    return MostrarCaja(icono, texto, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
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

void FijarIdiomaCastellano() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Bolivia)); }

bool CargarTraduccionesQt()
{
    auto* traduccion = new QTranslator(QCoreApplication::instance());
    if (!traduccion->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduccion;
        return false;
    }
    return QCoreApplication::installTranslator(traduccion) &&
           QCoreApplication::installTranslator(new TeclasAbreviadas(QCoreApplication::instance()));
}

QString ArchivosQt::ElegirArchivoAbrir(const QString& titulo, const QString& filtro, const QString& carpeta)
{
    QFileDialog dialogo(QApplication::activeWindow(), titulo, carpeta, FiltroQt(filtro));
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    return ElegirConDialogo(dialogo);
}

QString ArchivosQt::ElegirArchivoGuardar(const QString& titulo, const QString& filtro, const QString& rutaPropuesta)
{
    // Quien guarda hace su propia pregunta antes de reemplazar un archivo. Un nombre
    // escrito sin extensión toma la del tipo elegido: sin ella, abrir no lo encontraría.
    QFileDialog dialogo(QApplication::activeWindow(), titulo, rutaPropuesta, FiltroQt(filtro));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    QString elegido;
    const QString ruta = ElegirConDialogo(dialogo, &elegido);
    return CompletarExtension(ruta, elegido.isEmpty() ? FiltroQt(filtro).section(QStringLiteral(";;"), 0, 0) : elegido);
}

QString ArchivosQt::ElegirCarpeta(const QString& titulo, const QString& carpeta)
{
    QFileDialog dialogo(QApplication::activeWindow(), titulo, carpeta);
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    return ElegirConDialogo(dialogo);
}

// "gio open" sólo arranca el programa del archivo y termina: su estado dice si pudo.
// "xdg-open" sin un escritorio que reconozca espera al programa y termina con el estado de
// éste (4 si no fue 0); sólo 1, 2 y 3 dicen que no hubo con qué abrir el archivo.
EscritorioQt::EscritorioQt()
    : abridores_{{.programa = QStringLiteral("gio"), .argumentos = {QStringLiteral("open")}, .sinPrograma = {}},
                 {.programa = QStringLiteral("xdg-open"), .argumentos = {}, .sinPrograma = {1, 2, 3}}}
{}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
namespace {

// Abre el archivo con el primero de los abridores que está en el sistema; si no arranca o
// no halla programa, con el siguiente, y sin más abridores corre siNoAbre.
void AbrirConAbridores(QList<EscritorioQt::Abridor> abridores, const QString& ruta,
                       const std::function<void()>& siNoAbre)
{
    EscritorioQt::Abridor abridor;
    QString programa;
    while (programa.isEmpty() && !abridores.isEmpty()) {
        abridor = abridores.takeFirst();
        programa = QStandardPaths::findExecutable(abridor.programa);
    }
    if (programa.isEmpty()) {
        siNoAbre();
        return;
    }
    const auto siguiente = [abridores, ruta, siNoAbre] { AbrirConAbridores(abridores, ruta, siNoAbre); };
    // Qt lanza el abridor sin esperar su respuesta y siempre dice que lo abrió; el abridor
    // puede tardar, así que su fin se atiende después.
    auto* proceso = new QProcess(QCoreApplication::instance());
    proceso->setProgram(programa);
    proceso->setArguments(abridor.argumentos + QStringList{ruta});
    proceso->setStandardOutputFile(QProcess::nullDevice());
    proceso->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(proceso, &QProcess::finished, proceso,
                     [proceso, siguiente, sinPrograma = abridor.sinPrograma](int codigo, QProcess::ExitStatus fin) {
                         proceso->deleteLater();
                         // Un abridor cortado (el programa que se cierra) no dice nada.
                         if (fin != QProcess::NormalExit || codigo == 0) return;
                         if (sinPrograma.isEmpty() || sinPrograma.contains(codigo)) siguiente();
                     });
    QObject::connect(proceso, &QProcess::errorOccurred, proceso, [proceso, siguiente](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        proceso->deleteLater();
        siguiente();
    });
    proceso->start();
}

}  // namespace
#endif

void EscritorioQt::AbrirArchivo(const QString& ruta, const std::function<void()>& siNoAbre)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const bool hayAbridor = std::any_of(abridores_.cbegin(), abridores_.cend(), [](const Abridor& abridor) {
        return !QStandardPaths::findExecutable(abridor.programa).isEmpty();
    });
    if (hayAbridor) {
        AbrirConAbridores(abridores_, ruta, siNoAbre);
        return;
    }
#endif
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ruta))) siNoAbre();
}

void EscritorioQt::TerminarPrograma()
{
    CerrarBaseDatos();
    std::exit(0);
}
