#include "support/EscriturasCapturadas.h"

#include <sqlcipher/sqlite3.h>

#include <unistd.h>

#include <cstring>

EscriturasCapturadas::EscriturasCapturadas()
{
    actual_ = this;
    sqlite3_vfs* capa = sqlite3_vfs_find("unix");
    pwrite_ = reinterpret_cast<decltype(pwrite_)>(capa->xGetSystemCall(capa, "pwrite"));
    pwrite64_ = reinterpret_cast<decltype(pwrite64_)>(capa->xGetSystemCall(capa, "pwrite64"));
    write_ = reinterpret_cast<decltype(write_)>(capa->xGetSystemCall(capa, "write"));
    capa->xSetSystemCall(capa, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite));
    capa->xSetSystemCall(capa, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite64));
    capa->xSetSystemCall(capa, "write", reinterpret_cast<sqlite3_syscall_ptr>(&Write));
}

EscriturasCapturadas::~EscriturasCapturadas()
{
    sqlite3_vfs* capa = sqlite3_vfs_find("unix");
    for (const char* llamada : {"pwrite", "pwrite64", "write"}) capa->xSetSystemCall(capa, llamada, nullptr);
    actual_ = nullptr;
}

std::map<std::string, QByteArray> EscriturasCapturadas::Archivos()
{
    const std::lock_guard guarda(mutex_);
    return archivos_;
}

void EscriturasCapturadas::Anotar(int descriptor, const void* datos, size_t largo, off_t desde)
{
    char ruta[4096];
    const ssize_t leido = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), ruta, sizeof(ruta));
    if (leido <= 0 || desde < 0) return;
    const std::lock_guard guarda(mutex_);
    QByteArray& archivo = archivos_[std::string(ruta, size_t(leido))];
    if (archivo.size() < qsizetype(desde + off_t(largo))) archivo.resize(qsizetype(desde + off_t(largo)), '\0');
    std::memcpy(archivo.data() + desde, datos, largo);
}

ssize_t EscriturasCapturadas::Pwrite(int descriptor, const void* datos, size_t largo, off_t desde)
{
    actual_->Anotar(descriptor, datos, largo, desde);
    return actual_->pwrite_(descriptor, datos, largo, desde);
}

ssize_t EscriturasCapturadas::Pwrite64(int descriptor, const void* datos, size_t largo, off64_t desde)
{
    actual_->Anotar(descriptor, datos, largo, desde);
    return actual_->pwrite64_(descriptor, datos, largo, desde);
}

ssize_t EscriturasCapturadas::Write(int descriptor, const void* datos, size_t largo)
{
    actual_->Anotar(descriptor, datos, largo, lseek(descriptor, 0, SEEK_CUR));
    return actual_->write_(descriptor, datos, largo);
}
