#!/usr/bin/env bash
# Prepara, construye y abre QUMA.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$raiz/scripts/preparar.sh"
exec "$raiz/build/programa/quma" "$@"
