/*
 * Replaces three write calls of SQLite's "unix" layer with static functions that consult a
 * callback before writing. SQLite takes plain function pointers, so they reach the object through
 * actual_, which holds a single instance: two must not be alive at once.
 */
#include "support/EscriturasSistema.h"

#include <sqlcipher/sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <utility>

EscriturasSistema::EscriturasSistema(Mirar mirar) : mirar_(std::move(mirar))
{
    // Set before the replacements are installed, because they use it without checking it.
    actual_ = this;
    sqlite3_vfs* capa = sqlite3_vfs_find("unix");
    // The current functions must be saved before they are replaced; otherwise each replacement
    // would call itself.
    pwrite_ = reinterpret_cast<decltype(pwrite_)>(capa->xGetSystemCall(capa, "pwrite"));
    pwrite64_ = reinterpret_cast<decltype(pwrite64_)>(capa->xGetSystemCall(capa, "pwrite64"));
    write_ = reinterpret_cast<decltype(write_)>(capa->xGetSystemCall(capa, "write"));
    capa->xSetSystemCall(capa, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite));
    capa->xSetSystemCall(capa, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite64));
    capa->xSetSystemCall(capa, "write", reinterpret_cast<sqlite3_syscall_ptr>(&Write));
}

EscriturasSistema::~EscriturasSistema()
{
    sqlite3_vfs* capa = sqlite3_vfs_find("unix");
    // A null pointer makes SQLite restore its default call.
    for (const char* llamada : {"pwrite", "pwrite64", "write"}) capa->xSetSystemCall(capa, llamada, nullptr);
    actual_ = nullptr;
}

std::string EscriturasSistema::Archivo(int descriptor)
{
    char ruta[4096];
    const ssize_t largo = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), ruta, sizeof(ruta));
    return largo > 0 ? std::string(ruta, size_t(largo)) : std::string();
}

int EscriturasSistema::Error(int descriptor, const void* datos, size_t largo, off_t desde)
{
    return mirar_(Archivo(descriptor), datos, largo, desde);
}

ssize_t EscriturasSistema::Pwrite(int descriptor, const void* datos, size_t largo, off_t desde)
{
    // SQLite sees an ordinary failed call: -1 with the reason in errno.
    if (const int error = actual_->Error(descriptor, datos, largo, desde)) return errno = error, -1;
    return actual_->pwrite_(descriptor, datos, largo, desde);
}

ssize_t EscriturasSistema::Pwrite64(int descriptor, const void* datos, size_t largo, off64_t desde)
{
    if (const int error = actual_->Error(descriptor, datos, largo, desde)) return errno = error, -1;
    return actual_->pwrite64_(descriptor, datos, largo, desde);
}

ssize_t EscriturasSistema::Write(int descriptor, const void* datos, size_t largo)
{
    // write carries no offset, so the current position is queried without moving it.
    if (const int error = actual_->Error(descriptor, datos, largo, lseek(descriptor, 0, SEEK_CUR)))
        return errno = error, -1;
    return actual_->write_(descriptor, datos, largo);
}
