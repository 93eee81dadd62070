#pragma once

#include "shared/Configuracion.h"

#include <QFile>
#include <QString>
#include <sqlcipher/sqlite3.h>

#include <stdexcept>
#include <string>

// La vara de medida: el mismo archivo cifrado abierto con el motor tal cual, sin la
// colación ES ni el like(), upper() y lower() propios. Lo que cuesta una consulta aquí es
// lo menos que puede costar.
class ConexionCruda {
public:
    explicit ConexionCruda(const QString& ruta)
    {
        if (sqlite3_open_v2(ruta.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("no se pudo abrir la base cruda");
        const QByteArray clave = Configuracion::ClaveBaseDatos().toUtf8();
        sqlite3_key(db_, clave.constData(), int(clave.size()));
        sqlite3_exec(db_,
                     "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000; PRAGMA cipher_use_hmac = ON;"
                     "PRAGMA cipher_hmac_algorithm = HMAC_SHA1; PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;",
                     nullptr, nullptr, nullptr);
    }
    ~ConexionCruda() { sqlite3_close_v2(db_); }
    ConexionCruda(const ConexionCruda&) = delete;
    ConexionCruda& operator=(const ConexionCruda&) = delete;

    // Corre la consulta con un texto enlazado (o ninguno) hasta el final, como el banco
    // corre las de las listas; devuelve las filas leídas.
    int Leer(const char* sql, const QByteArray& texto = QByteArray())
    {
        sqlite3_stmt* sentencia = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &sentencia, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("consulta cruda: ") + sqlite3_errmsg(db_));
        if (!texto.isNull()) sqlite3_bind_text(sentencia, 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        int filas = 0;
        while (sqlite3_step(sentencia) == SQLITE_ROW) ++filas;
        sqlite3_finalize(sentencia);
        return filas;
    }

    sqlite3* Manejador() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// La vara de una copia comprobada: copiar el archivo y correr su quick_check con el motor tal
// cual; true si la copia pasó.
inline bool CopiarYComprobarArchivoCrudo(const QString& origen, const QString& copia)
{
    QFile::remove(copia);
    QFile::copy(origen, copia);
    ConexionCruda cruda(copia);
    sqlite3_stmt* sentencia = nullptr;
    sqlite3_prepare_v2(cruda.Manejador(), "PRAGMA quick_check", -1, &sentencia, nullptr);
    const bool sana = sqlite3_step(sentencia) == SQLITE_ROW &&
                      qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(sentencia, 0)), "ok") == 0;
    sqlite3_finalize(sentencia);
    return sana;
}
