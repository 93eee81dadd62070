#include "support/EntornoPrueba.h"

#include "database/CrearBaseDatos.h"
#include "shared/AdelantoProgreso.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"

#include <QDir>
#include <QFile>

#include <map>

PruebaQuma::PruebaQuma()
{
    CerrarBaseDatos();
    ReiniciarValoresCompartidos();
    FijarCarpetaPrograma(carpeta.path());
    FijarAhora(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0)));
    // Un reloj quieto: las barras de progreso siguen sólo lo contado, por cargado que esté el
    // equipo. La prueba que mira cuándo se adelantan mueve el suyo.
    AdelantoProgreso::FijarReloj([] { return AdelantoProgreso::Momento{}; });
}

PruebaQuma::~PruebaQuma()
{
    CerrarBaseDatos();
    FijarCarpetaPrograma(QString());
    FijarAhora(QDateTime());
    AdelantoProgreso::FijarReloj({});
}

QString PruebaQuma::Ruta(const QString& relativa) const { return QDir(carpeta.path()).filePath(relativa); }

void PruebaQuma::CrearBasePrincipal()
{
    // Crear una base cuesta (derivar la clave, cifrar la contraseña inicial): cada
    // programa de prueba la crea una vez por cada combinación de hora, clave y cuenta
    // inicial, y copia el archivo.
    static QTemporaryDir plantillas;
    static std::map<QString, QString> creadas;
    const QString llave = Ahora().toString(Qt::ISODateWithMs) + '|' + Configuracion::ClaveBaseDatos() + '|' +
                          Configuracion::UsuarioInicial() + '|' + Configuracion::ClaveInicial();
    auto it = creadas.find(llave);
    if (it == creadas.end()) {
        const QString plantilla = plantillas.filePath(QString::number(creadas.size()) + ".mdb");
        CrearBaseDatos(plantilla);
        it = creadas.emplace(llave, plantilla).first;
    }
    if (!QFile::copy(it->second, Ruta("bdQuma.mdb")))
        throw std::runtime_error("no se pudo copiar la base de prueba: ya existe bdQuma.mdb");
}

void PruebaQuma::EscribirArchivo(const QString& relativa, const QByteArray& contenido) const
{
    QFile archivo(Ruta(relativa));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(contenido);
}

void PruebaQuma::EscribirConfiguracion(const QString& contenido) const
{
    EscribirArchivo("quma.ini", contenido.toUtf8());
}

int EscribirBase(BaseDatos& bd, std::string_view sql, const QVariantList& valores)
{
    Transaccion transaccion(bd);
    const int cambiadas = bd.Ejecutar(sql, valores);
    transaccion.Confirmar();
    return cambiadas;
}

void EscribirGuionBase(BaseDatos& bd, std::string_view sql)
{
    Transaccion transaccion(bd);
    bd.EjecutarGuion(sql);
    transaccion.Confirmar();
}

void FallarPorDefecto(const QString& defecto) { ADD_FAILURE() << defecto.toStdString(); }
