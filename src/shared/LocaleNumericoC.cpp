/*
 * Switches number formatting to "C" process-wide, or for one thread while an object lives,
 * restoring it on destruction.
 */
#include "shared/LocaleNumericoC.h"

#include <clocale>
#include <locale.h>

void FijarLocaleNumericoC() { std::setlocale(LC_NUMERIC, "C"); }

#ifdef _WIN32

LocaleNumericoC::LocaleNumericoC()
    : modoAnterior_(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)),
      numericoAnterior_(std::setlocale(LC_NUMERIC, nullptr))
{
    std::setlocale(LC_NUMERIC, "C");
}

LocaleNumericoC::~LocaleNumericoC()
{
    // Must precede the mode change, or it could alter the global locale.
    std::setlocale(LC_NUMERIC, numericoAnterior_.c_str());
    _configthreadlocale(modoAnterior_);
}

#else

LocaleNumericoC::LocaleNumericoC()
    : anterior_(uselocale(locale_t(0))),
      // Una copia del locale en uso con LC_NUMERIC de "C": newlocale se queda con la copia.
      propio_(newlocale(LC_NUMERIC_MASK, "C", duplocale(anterior_)))
{
    if (propio_) uselocale(propio_);
}

LocaleNumericoC::~LocaleNumericoC()
{
    if (!propio_) return;
    // The thread must stop using propio_ before it is freed.
    uselocale(anterior_);
    freelocale(propio_);
}

#endif
