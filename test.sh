#!/usr/bin/env bash
# Prepara, construye y corre todas las pruebas.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Un aviso del compilador detiene la construcción de las pruebas: el árbol se mantiene sin
# avisos. run.sh no lo pide: un compilador más nuevo, con avisos nuevos, no impide usar el
# programa.
"$raiz/scripts/preparar.sh" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cd "$raiz/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
