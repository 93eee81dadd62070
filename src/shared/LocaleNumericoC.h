#pragma once

#ifdef _WIN32
#include <string>
#else
#include <locale.h>
#endif

// Los números del programa no dependen de la configuración regional del escritorio. El
// código propio los lee y los escribe sin la biblioteca de C (Decimales, QString::number);
// lo que queda es lo que una biblioteca ajena escribe con el printf de C, que usa la coma
// decimal de es_BO: libxlsxwriter escribía 0,75 en las celdas y en los anchos del libro.

// Al arrancar, después de construir la aplicación (Qt toma entonces la configuración del
// entorno con setlocale(LC_ALL, "")): los números de la biblioteca de C vuelven a "C" y el
// resto de la configuración regional sigue siendo la del usuario.
void FijarLocaleNumericoC();

// Mientras vive, el hilo que la construyó lee y escribe números con el locale "C" (sólo
// LC_NUMERIC; lo demás queda como estaba), aunque después alguien llame a setlocale: un
// tema del escritorio o un diálogo lo hace (GTK llama a setlocale(LC_ALL, "") al iniciarse).
// Al terminar el hilo vuelve al locale que tenía. Se anidan como las llaves: la última en
// construirse es la primera en terminar.
class LocaleNumericoC {
public:
    LocaleNumericoC();
    ~LocaleNumericoC();
    LocaleNumericoC(const LocaleNumericoC&) = delete;
    LocaleNumericoC& operator=(const LocaleNumericoC&) = delete;

private:
#ifdef _WIN32
    // Windows no tiene uselocale: el hilo toma un locale propio y cambia sólo su LC_NUMERIC.
    int modoAnterior_;
    std::string numericoAnterior_;
#else
    locale_t anterior_;
    locale_t propio_;
#endif
};
