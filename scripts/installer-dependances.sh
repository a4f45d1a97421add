#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running VIDU-V need, only those missing.
# One `apt-get update`, non-interactive; through sudo when not run as root.
set -euo pipefail

paquets=(
  build-essential cmake pkg-config g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev rapidjson-dev
  libfmt-dev libfast-float-dev libzip-dev libpugixml-dev libreoffice-calc-nogui
  emscripten nodejs npm
  libgtk-3-dev libwebkit2gtk-4.1-dev xvfb xauth dbus-x11
  chromium fonts-dejavu-core fonts-cantarell fonts-noto-core
  libxtst-dev poppler-utils python3-pyatspi at-spi2-core
  dpkg-dev desktop-file-utils appstream lintian
  nettle-dev
)

manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    manquants+=("$p")
  fi
done
# npm may come with a nodejs package from elsewhere: accept a working command.
if command -v npm >/dev/null 2>&1; then
  filtres=(); for p in "${manquants[@]}"; do [ "$p" = npm ] || filtres+=("$p"); done
  manquants=("${filtres[@]+"${filtres[@]}"}")
fi

[ ${#manquants[@]} -eq 0 ] && exit 0

echo "Installation des paquets manquants : ${manquants[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  echo "Impossible d'installer les paquets sans droits d'administration. Installez-les puis relancez :" >&2
  echo "  sudo apt-get install ${manquants[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${manquants[@]}"
