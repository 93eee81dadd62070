#pragma once

// Lo que el motor pide leer de los archivos de base y lo que el sistema lee de verdad para
// dárselo, contado mientras vive un LecturasBanco: la lectura anticipada lee de más cuando
// lee por adelantado lo que después no se usa o vuelve a leer lo que ya tenía. Cuenta por
// debajo de las capas del programa (en la capa de archivos de SQLite de siempre) y por
// encima (una capa que queda como la de omisión al crearlo), así mide igual el programa de
// hoy y el de antes. Las bases se abren después de crearlo.
//
// "Principales" son los archivos de base (no los diarios ni los temporales del motor), que
// son los únicos que la lectura anticipada lee por adelantado.

#include "shared/disco/PasoArchivos.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <string_view>

#include <sys/types.h>

class LecturasBanco {
public:
    struct Cuenta {
        long long pedidos = 0;       // lo que se pidió a los archivos principales
        long long leidos = 0;        // lo que el sistema leyó de ellos
        long long pedidosTodos = 0;  // lo mismo con diarios y temporales
        long long leidosTodos = 0;
        long long llamadas = 0;  // lecturas al sistema de los archivos principales
    };

    LecturasBanco()
    {
        actual_ = this;
        sqlite3_vfs* siempre = sqlite3_vfs_find("unix");
        Enganchar(siempre, "open", reinterpret_cast<sqlite3_syscall_ptr>(&Abrir), open_);
        Enganchar(siempre, "close", reinterpret_cast<sqlite3_syscall_ptr>(&Cerrar), close_);
        Enganchar(siempre, "pread", reinterpret_cast<sqlite3_syscall_ptr>(&Pread), pread_);
        Enganchar(siempre, "pread64", reinterpret_cast<sqlite3_syscall_ptr>(&Pread64), pread64_);
        Enganchar(siempre, "read", reinterpret_cast<sqlite3_syscall_ptr>(&Read), read_);
        anterior_ = sqlite3_vfs_find(nullptr);
        capa_ = CapaContada::Sistema(anterior_, "quma-banco-lecturas", sizeof(ArchivoContado));
        sqlite3_vfs_register(&capa_, 1);
    }
    ~LecturasBanco()
    {
        sqlite3_vfs_unregister(&capa_);
        sqlite3_vfs_register(anterior_, 1);
        sqlite3_vfs* siempre = sqlite3_vfs_find("unix");
        for (const char* llamada : {"open", "close", "pread", "pread64", "read"})
            if (siempre->xGetSystemCall(siempre, llamada)) siempre->xSetSystemCall(siempre, llamada, nullptr);
        actual_ = nullptr;
    }
    LecturasBanco(const LecturasBanco&) = delete;
    LecturasBanco& operator=(const LecturasBanco&) = delete;

    Cuenta Tomar() const
    {
        return {pedidos_.load(), leidos_.load(), pedidosTodos_.load(), leidosTodos_.load(), llamadas_.load()};
    }

    // Lo contado desde "desde", en GB, y cuánto leyó el sistema por cada byte pedido.
    static void Informar(benchmark::State& estado, const char* prefijo, const Cuenta& desde, const Cuenta& hasta)
    {
        const auto gb = [](long long bytes) { return double(bytes) / 1e9; };
        const std::string p = prefijo;
        estado.counters[p + "pedido_GB"] = gb(hasta.pedidos - desde.pedidos);
        estado.counters[p + "leido_GB"] = gb(hasta.leidos - desde.leidos);
        estado.counters[p + "leido_sobre_pedido"] =
            double(hasta.leidos - desde.leidos) / double(std::max(1LL, hasta.pedidos - desde.pedidos));
        estado.counters[p + "leido_todos_GB"] = gb(hasta.leidosTodos - desde.leidosTodos);
        estado.counters[p + "lecturas_sistema"] = double(hasta.llamadas - desde.llamadas);
    }

private:
    struct ArchivoContado {
        ArchivoPaso paso;
        bool principal;
    };

    struct CapaContada : PasoArchivos<CapaContada> {
        static int Leer(sqlite3_file* f, void* datos, int largo, sqlite3_int64 desde)
        {
            if (actual_) {
                actual_->pedidosTodos_ += largo;
                if (reinterpret_cast<ArchivoContado*>(f)->principal) actual_->pedidos_ += largo;
            }
            return PasoArchivos::Leer(f, datos, largo, desde);
        }
        static int Abrir(sqlite3_vfs* sistema, const char* nombre, sqlite3_file* f, int banderas, int* salida)
        {
            auto* propio = reinterpret_cast<ArchivoContado*>(f);
            propio->principal = (banderas & SQLITE_OPEN_MAIN_DB) != 0;
            return AbrirReal(sistema, nombre, &propio->paso, Desplazamiento(sizeof(ArchivoContado)), banderas, salida);
        }
    };

    template <typename Funcion>
    static void Enganchar(sqlite3_vfs* siempre, const char* llamada, sqlite3_syscall_ptr propia, Funcion& original)
    {
        sqlite3_syscall_ptr antes = siempre->xGetSystemCall(siempre, llamada);
        if (!antes) return;
        original = reinterpret_cast<Funcion>(antes);
        siempre->xSetSystemCall(siempre, llamada, propia);
    }

    // Un archivo principal por su nombre: ni diario, ni WAL, ni temporal del motor.
    static bool NombrePrincipal(const char* ruta)
    {
        const std::string_view nombre(ruta);
        for (const std::string_view fin : {"-journal", "-wal", "-shm"})
            if (nombre.size() >= fin.size() && nombre.substr(nombre.size() - fin.size()) == fin) return false;
        return nombre.find("etilqs_") == std::string_view::npos && nombre.find("-mj") == std::string_view::npos;
    }

    static void Anotar(int descriptor, ssize_t leidos)
    {
        if (!actual_ || leidos <= 0) return;
        actual_->leidosTodos_ += leidos;
        if (descriptor >= 0 && size_t(descriptor) < principales_.size() && principales_[size_t(descriptor)]) {
            actual_->leidos_ += leidos;
            ++actual_->llamadas_;
        }
    }

    static int Abrir(const char* ruta, int banderas, int modo)
    {
        const int descriptor = open_(ruta, banderas, modo);
        if (descriptor >= 0 && size_t(descriptor) < principales_.size())
            principales_[size_t(descriptor)] = NombrePrincipal(ruta);
        return descriptor;
    }
    static int Cerrar(int descriptor)
    {
        if (descriptor >= 0 && size_t(descriptor) < principales_.size()) principales_[size_t(descriptor)] = false;
        return close_(descriptor);
    }
    static ssize_t Pread(int d, void* b, size_t n, off_t o)
    {
        const ssize_t leidos = pread_(d, b, n, o);
        Anotar(d, leidos);
        return leidos;
    }
    static ssize_t Pread64(int d, void* b, size_t n, off64_t o)
    {
        const ssize_t leidos = pread64_(d, b, n, o);
        Anotar(d, leidos);
        return leidos;
    }
    static ssize_t Read(int d, void* b, size_t n)
    {
        const ssize_t leidos = read_(d, b, n);
        Anotar(d, leidos);
        return leidos;
    }

    static inline LecturasBanco* actual_ = nullptr;
    static inline std::array<std::atomic<bool>, 4096> principales_{};
    static inline int (*open_)(const char*, int, int) = nullptr;
    static inline int (*close_)(int) = nullptr;
    static inline ssize_t (*pread_)(int, void*, size_t, off_t) = nullptr;
    static inline ssize_t (*pread64_)(int, void*, size_t, off64_t) = nullptr;
    static inline ssize_t (*read_)(int, void*, size_t) = nullptr;

    sqlite3_vfs* anterior_ = nullptr;
    sqlite3_vfs capa_{};
    std::atomic<long long> pedidos_ = 0;
    std::atomic<long long> leidos_ = 0;
    std::atomic<long long> pedidosTodos_ = 0;
    std::atomic<long long> leidosTodos_ = 0;
    std::atomic<long long> llamadas_ = 0;
};
