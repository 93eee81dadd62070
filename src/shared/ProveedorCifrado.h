#pragma once

#include <QString>

// El cifrado de las páginas de las bases de datos. SQLCipher 3.4 pide a OpenSSL 3 el
// cifrado AES-256-CBC y el HMAC-SHA1 en cada página, y ese pedido (con el candado del
// almacén global de OpenSSL) cuesta más que cifrar: las lecturas grandes y los lectores en
// paralelo se quedan en eso. El programa registra en SQLCipher un proveedor propio que pide
// los algoritmos una sola vez y guarda sus contextos de OpenSSL en cada contexto de cifrado.
//
// Contrato:
// - Mismo formato que el proveedor de OpenSSL de la biblioteca, byte por byte: IV al azar,
//   claves con PBKDF2-HMAC-SHA1, mismos tamaños. Un archivo escrito por uno lo lee el otro.
// - El azar de las páginas (IV y resto de la reserva) sale de una tanda de 4 KB de cada
//   contexto, pedida con un RAND_bytes: uno por página costaba casi la mitad de escribirla.
//   Tras un fork el hijo tira la tanda copiada del padre (la generación que sube en el hijo,
//   vigilada con pthread_atfork desde la instalación) y pide otra: nunca da los bytes que da
//   el padre. Dos contextos no comparten tanda. La tanda se borra al tirarla y al liberarse.
// - Cada contexto de cifrado (SQLCipher tiene uno de lectura y uno de escritura por base,
//   adjuntas incluidas) tiene su contexto de cifrar y el de descifrar de OpenSSL, creados al
//   abrir (si falta memoria, la apertura falla), y los estados de SHA-1 de su MAC; se vuelven
//   a preparar sólo cuando cambian los bytes de la clave, y cifrar una página no reserva
//   memoria. Copiar un contexto copia sólo la elección del cifrado.
// - SQLCipher no mira lo que devuelven el cifrado ni el MAC: una página que no se pudo
//   cifrar se escribe con un MAC que no verifica, y al leerla se rechaza.
// - Las copias de las claves se borran al liberarse y nunca se escriben ni se registran.
// - Se instala sólo sobre un SQLCipher 3.4.x (la estructura del proveedor es la de esa
//   versión); con otro queda el de la biblioteca, que lee y escribe los mismos archivos.
namespace ProveedorCifrado {

// Lo que PRAGMA cipher_provider dice de una base abierta con el proveedor propio.
constexpr const char* kNombre = "quma-openssl";

// Si una biblioteca que dice esa versión (PRAGMA cipher_version) admite el proveedor propio.
bool VersionAdmitida(const QString& version);

// Registra el proveedor propio para las bases que se abran desde ahora; devuelve si quedó.
// El programa lo llama al empezar, antes de abrir el primer archivo y de crear otro hilo
// (también inicia SQLite, sin su estadística de memoria). Se puede llamar más de una vez.
bool Instalar();

// Vuelve a registrar el proveedor de OpenSSL de la biblioteca para las bases que se abran
// desde ahora (las abiertas siguen con el suyo): para medir uno contra otro y comprobar que
// cada uno lee lo que escribe el otro. Devuelve false si no puede elegirse (la biblioteca
// no admite el propio y ya usa el suyo).
bool UsarElDeLaBiblioteca();

}  // namespace ProveedorCifrado

// El arranque del motor en cada programa (el sistema, las pruebas, las capturas, los bancos),
// antes de abrir el primer archivo y de crear otro hilo, en este orden: el proveedor propio
// (que inicia SQLite sin su estadística de memoria) y después la capa de archivos propia, que
// envuelve a la de omisión. Devuelve si quedaron las dos.
bool IniciarMotor();
