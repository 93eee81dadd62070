#!/usr/bin/env bash
# Instala lo que la construcción necesita, configura y construye. Lo usan run.sh y test.sh.
# Uso: preparar.sh [opciones de CMake]
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

paquetes=(cmake g++ pkg-config ninja-build ccache qt6-base-dev libsqlcipher-dev
          libxlsxwriter-dev libsodium-dev nlohmann-json3-dev googletest libgtest-dev
          libbenchmark-dev libminizip-dev
          libssl-dev             # PBKDF2 de OpenSSL: la clave de cada archivo se deriva una vez
          mold                   # enlaza los programas de prueba mucho antes que ld
          qt6-translations-l10n  # los botones y diálogos de Qt en castellano
          libglib2.0-bin         # gio open: abrir los reportes con la hoja de cálculo del escritorio
          xdg-utils              # xdg-open, donde no está gio
          clang-format           # la prueba "formato"
          locales                # los datos de es_BO.UTF-8, que las pruebas compilan en build/locales
          dosfstools)  # mkfs.fat: la prueba de la herramienta de archivos ocultos USB sobre una imagen FAT

faltantes=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltantes+=("$p")
done
if [ ${#faltantes[@]} -gt 0 ]; then
  echo "Instalando paquetes: ${faltantes[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${faltantes[@]}"
fi

# Las opciones de CMake que se le pasan (test.sh pide los avisos como errores) se fijan en
# la caché de build/; sin opciones se configura sólo la primera vez y se conserva lo fijado.
construccion="$raiz/build"
if [ ! -f "$construccion/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S "$raiz" -B "$construccion" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
fi
cmake --build "$construccion" -j "${QUMA_TAREAS:-$(nproc)}"
