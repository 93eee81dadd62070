/*
 * Defines fsync, fdatasync and sync_file_range in the test program, so calls to them arrive here
 * first. Each asks LlevadasSistema::Error, which consults the live objects, and then either fails
 * with that errno or goes on to the real function.
 */
#include "support/LlevadasSistema.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Held while mirar runs, so a mirar must not flush to disk itself nor create or destroy a
// LlevadasSistema: it would wait for itself.
std::mutex mutexLlevadas;
std::vector<LlevadasSistema*> llevadasVivas;

using Llevar = int (*)(int);

int LlevarMirando(const char* llamada, int descriptor)
{
    if (const int error = LlevadasSistema::Error(llamada, descriptor)) return errno = error, -1;
    // RTLD_NEXT finds the next definition; calling by name would come back here.
    return reinterpret_cast<Llevar>(dlsym(RTLD_NEXT, llamada))(descriptor);
}

}  // namespace

LlevadasSistema::LlevadasSistema(Mirar mirar) : mirar_(std::move(mirar))
{
    const std::lock_guard<std::mutex> guarda(mutexLlevadas);
    llevadasVivas.push_back(this);
}

LlevadasSistema::~LlevadasSistema()
{
    const std::lock_guard<std::mutex> guarda(mutexLlevadas);
    llevadasVivas.erase(std::find(llevadasVivas.begin(), llevadasVivas.end(), this));
}

int LlevadasSistema::Error(std::string_view llamada, int descriptor)
{
    const std::lock_guard<std::mutex> guarda(mutexLlevadas);
    int error = 0;
    for (LlevadasSistema* vivas : llevadasVivas)
        if (const int suyo = vivas->mirar_(llamada, descriptor); error == 0) error = suyo;
    return error;
}

extern "C" int fsync(int descriptor) { return LlevarMirando("fsync", descriptor); }

extern "C" int fdatasync(int descriptor) { return LlevarMirando("fdatasync", descriptor); }

extern "C" int sync_file_range(int descriptor, off64_t desde, off64_t largo, unsigned int banderas)
{
    if (const int error = LlevadasSistema::Error("sync_file_range", descriptor)) return errno = error, -1;
    using Adelantar = int (*)(int, off64_t, off64_t, unsigned int);
    return reinterpret_cast<Adelantar>(dlsym(RTLD_NEXT, "sync_file_range"))(descriptor, desde, largo, banderas);
}
