#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running VIDU-V need, only those missing.
# One `apt-get update`, non-interactive; through sudo when not run as root.
set -euo pipefail

paquets=(
  build-essential cmake pkg-config g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev rapidjson-dev
  libfmt-dev libfast-float-dev libzip-dev libpugixml-dev libreoffice-calc-nogui
  libreoffice-writer-nogui python3-docx python3-odf
  emscripten nodejs npm
  libgtk-3-dev libwebkit2gtk-4.1-dev xvfb xauth dbus-x11
  chromium fonts-dejavu-core fonts-cantarell fonts-noto-core
  libxtst-dev poppler-utils python3-pyatspi at-spi2-core
  orca speech-dispatcher xdotool openbox locales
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

# The screen reader's test speaks French: the locale must exist (package locales).
locale_fr() { locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; }

[ ${#manquants[@]} -eq 0 ] && locale_fr && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  echo "Impossible d'installer sans droits d'administration. Installez puis relancez :" >&2
  [ ${#manquants[@]} -eq 0 ] || echo "  sudo apt-get install ${manquants[*]}" >&2
  locale_fr || echo "  sudo localedef -i fr_FR -f UTF-8 fr_FR.UTF-8" >&2
  exit 1
fi
if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation des paquets manquants : ${manquants[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq "${manquants[@]}"
fi
if ! locale_fr; then
  echo "Création de la locale fr_FR.UTF-8"
  "${sudo[@]}" localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
