#!/bin/sh
# Runs a command on its own virtual X display (1600 × 1200, 24 bits) with its own session bus,
# as xvfb-run -a does, except that Xvfb picks a free display number itself (-displayfd): several
# virtual displays starting at once never fight over a number. -noreset: by default an X server
# resets when its last client leaves, and refuses connections meanwhile; a test that opens the
# display right after one program ended could then find no display.
#   sous_xvfb.sh command [arguments…]
set -eu
dossier=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || :; wait "$xvfb" 2>/dev/null || :; rm -rf "$dossier"' EXIT
mkfifo "$dossier/numero"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$dossier/numero" \
  >"$dossier/xvfb.log" 2>&1 &
xvfb=$!
read -r numero <"$dossier/numero" || { cat "$dossier/xvfb.log" >&2; exit 1; }
DISPLAY=":$numero"
export DISPLAY
unset WAYLAND_DISPLAY XAUTHORITY
set +e
dbus-run-session -- "$@"
code=$?
exit "$code"
