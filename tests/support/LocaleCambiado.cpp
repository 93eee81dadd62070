/*
 * Switches the process locale, keeping its own copy of the old name because the next setlocale may
 * overwrite that string.
 */
#include "support/LocaleCambiado.h"

#include <gtest/gtest.h>

#include <clocale>

LocaleCambiado::LocaleCambiado(const char* nombre) : anterior_(std::setlocale(LC_ALL, nullptr))
{
    if (!std::setlocale(LC_ALL, nombre))
        ADD_FAILURE() << "No está el locale " << nombre << ": corra la prueba con ctest, que fija LOCPATH.";
}

LocaleCambiado::~LocaleCambiado() { std::setlocale(LC_ALL, anterior_.c_str()); }
