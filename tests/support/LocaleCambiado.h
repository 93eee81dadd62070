#pragma once

#include <string>

// Las pruebas corren en es_BO.UTF-8 (coma decimal) y su arranque deja LC_NUMERIC en "C", como
// el del programa. Un tema del escritorio o un diálogo puede después cambiar el locale de todo
// el proceso (GTK llama a setlocale(LC_ALL, "")): las filas que lo hacen a propósito muestran
// que ningún número cambia con eso.

// El locale de C y el de los usuarios.
inline constexpr const char* kLocalesPrueba[] = {"C.UTF-8", "es_BO.UTF-8"};

// Mientras vive, el proceso entero está en ese locale (setlocale(LC_ALL, nombre)); al terminar
// vuelve al de antes. La prueba falla si el locale no está: ctest lo da con LOCPATH.
class LocaleCambiado {
public:
    explicit LocaleCambiado(const char* nombre);
    ~LocaleCambiado();
    LocaleCambiado(const LocaleCambiado&) = delete;
    LocaleCambiado& operator=(const LocaleCambiado&) = delete;

private:
    std::string anterior_;
};
