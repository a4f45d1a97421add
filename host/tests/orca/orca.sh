#!/bin/bash
# What the screen reader Orca speaks on the real window, checked. Starts, each its own: a virtual
# display (Xvfb) with a window manager (openbox), a session bus and the accessibility bus, a
# temporary HOME and XDG folders (empty storage), speech-dispatcher writing each phrase to a file
# instead of a sound card, Orca in French (orca_lanceur.py: the installed Orca, every utterance
# also written with its time), then vidu-v. orca_parcours.py drives the window with real keys
# (XTEST through xdotool) and checks what Orca said after each one. Ends every process it started,
# by PID. Then a second part: the test build of the same window (vidu-v-essai-reel, the only way
# in to the page's storage) fills the storage, and vidu-v starts again on it, where typing is
# refused. Exits 0 when every check passed, 1 otherwise: a missing tool, a missing French locale
# or an Orca that says nothing is a failure, never a skip.
#   orca.sh <vidu-v> <valid norms file> <norms file with faults> <output folder>
#           <vidu-v-essai-reel>
# The output folder receives parole.txt (all Orca spoke, with the time), etapes.txt (every key and
# what followed), resume.txt (one line per check), orca.log, orca-debug.txt and vidu-v.log.
set -u
ici=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 5 ] || { echo "usage : orca.sh <vidu-v> <normes valides> <normes fautives> <sortie> <vidu-v-essai-reel>" >&2; exit 1; }
hote=$1 normes=$2 fautives=$3 sortie=$4 essai=$5
echec() { echo "ÉCHEC : $*" >&2; exit 1; }
[ -x "$hote" ] || echec "vidu-v introuvable : $hote"
[ -x "$essai" ] || echec "vidu-v-essai-reel introuvable : $essai"
[ -f "$normes" ] || echec "fichier de normes introuvable : $normes"
[ -f "$fautives" ] || echec "fichier de normes fautives introuvable : $fautives"
for outil in orca speech-dispatcher xdotool openbox Xvfb dbus-launch dbus-send; do
  command -v "$outil" >/dev/null || echec "manque $outil (scripts/installer-dependances.sh)"
done
locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8' ||
  echec "locale fr_FR.UTF-8 absente (scripts/installer-dependances.sh)"
# Orca refuses to start while another Orca of the same user runs.
pgrep -u "$(id -u)" -x orca >/dev/null && echec "un autre Orca tourne déjà pour cet utilisateur"

export PYTHONDONTWRITEBYTECODE=1
mkdir -p "$sortie"
rm -f "$sortie"/parole.txt "$sortie"/speechd.txt "$sortie"/orca-debug.txt "$sortie"/etapes.txt \
  "$sortie"/resume.txt "$sortie"/orca.log "$sortie"/vidu-v.log
tmp=$(mktemp -d)
mkdir -p "$tmp/home" "$tmp/data" "$tmp/config" "$tmp/cache" "$tmp/run" "$tmp/spd/modules" \
  "$tmp/spd-log"
chmod 700 "$tmp/run"
export HOME=$tmp/home XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config \
       XDG_CACHE_HOME=$tmp/cache XDG_RUNTIME_DIR=$tmp/run LANG=fr_FR.UTF-8
unset WAYLAND_DISPLAY XAUTHORITY NO_AT_BRIDGE SESSION_MANAGER LC_ALL LANGUAGE LC_MESSAGES
# The files picked in the chooser, under short paths typed into its location field.
cp "$normes" "$tmp/home/normes.json"
cp "$fautives" "$tmp/home/fautives.json"

# Every descendant of a PID (children first).
descendants() {
  local p
  for p in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    descendants "$p"
    echo "$p"
  done
}
arreter() {  # arreter PID: ends PID and its descendants, by PID
  [ -n "${1:-}" ] || return 0
  local tous
  tous="$(descendants "$1") $1"
  kill $tous 2>/dev/null
  sleep 1
  kill -9 $tous 2>/dev/null
  wait "$1" 2>/dev/null
}
app='' remplir='' orca='' spd='' wm='' xvfb='' DBUS_SESSION_BUS_PID=''
nettoyer() {
  arreter "$app"
  arreter "$remplir"
  arreter "$orca"
  arreter "$spd"
  arreter "$wm"
  arreter "$DBUS_SESSION_BUS_PID"
  arreter "$xvfb"
  rm -rf "$tmp"
}
trap nettoyer EXIT

mkfifo "$tmp/numero"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$tmp/numero" \
  >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
read -r numero <"$tmp/numero" || { cat "$tmp/xvfb.log" >&2; echec "Xvfb n'a pas démarré"; }
export DISPLAY=":$numero"

eval "$(dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS
[ -n "$DBUS_SESSION_BUS_PID" ] || echec "pas de bus de session"
# Accessibility on, as a desktop does when a screen reader runs (starts the AT-SPI bus).
for cle in IsEnabled ScreenReaderEnabled; do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:$cle \
    variant:boolean:true >/dev/null || echec "bus d'accessibilité injoignable"
done

# A window manager: focus and activation as on a desktop (the file chooser gets the keys).
openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm=$!

# speech-dispatcher, its own, with a module that writes each phrase to a file. Orca's client
# would otherwise start a daemon of its own: SPEECHD_CMD points nowhere.
export SPEECHD_CMD=$tmp/aucun-speechd SPEECHD_ADDRESS=unix_socket:$tmp/run/speechd.sock
cat >"$tmp/spd/speechd.conf" <<EOF
LogLevel 3
LogDir "$tmp/spd-log"
AudioOutputMethod "libao"
AddModule "fichier" "sd_generic" "fichier.conf"
DefaultModule fichier
DefaultLanguage "fr"
EOF
cat >"$tmp/spd/modules/fichier.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> '$sortie/speechd.txt'"
GenericMaxChunkLength 100000
GenericDelimiters "¦"
GenericLanguage "fr" "fr" "utf-8"
AddVoice "fr" "MALE1" "fr"
EOF
echo "default_driver=null" >"$HOME/.libao"  # no sound card: libao's null output
speech-dispatcher -s -t 0 -C "$tmp/spd" -c unix_socket -S "$tmp/run/speechd.sock" \
  -P "$tmp/spd.pid" >"$tmp/spd-log/sortie.log" 2>&1 &
spd=$!
for _ in $(seq 1 40); do [ -S "$tmp/run/speechd.sock" ] && break; sleep 0.5; done
[ -S "$tmp/run/speechd.sock" ] || echec "speech-dispatcher n'a pas démarré"

# Orca, its utterances written to parole.txt as they are spoken. The control: Orca greets the
# session in speech; an Orca whose speech is not captured fails here.
: >"$sortie/parole.txt"
ORCA_PAROLE=$sortie/parole.txt /usr/bin/python3 "$ici/orca_lanceur.py" \
  --debug-file "$sortie/orca-debug.txt" >"$sortie/orca.log" 2>&1 &
orca=$!
for _ in $(seq 1 240); do
  grep -q 'SPEECH OUTPUT' "$sortie/parole.txt" 2>/dev/null && break
  kill -0 "$orca" 2>/dev/null || break
  sleep 0.5
done
if ! grep -q 'SPEECH OUTPUT' "$sortie/parole.txt"; then
  tail -20 "$sortie/orca.log" >&2
  echec "témoin : Orca n'a rien dit au démarrage, sa parole n'est pas captée"
fi
echo "ok   témoin : Orca parle au démarrage ($(grep -m1 -o "SPEECH OUTPUT: .*" "$sortie/parole.txt"))"
sleep 2
avant=$(grep -c 'SPEECH OUTPUT' "$sortie/parole.txt")

"$hote" >"$sortie/vidu-v.log" 2>&1 &
app=$!
/usr/bin/python3 "$ici/orca_parcours.py" --parole "$sortie/parole.txt" --depuis "$avant" \
  --sortie "$sortie" --normes "$HOME/normes.json" --fautives "$HOME/fautives.json" --pid "$app"
code=$?

# Second part: a store too full to take the case file. The test build of the same window fills
# the page's local storage with another key (nothing else can), then goes; vidu-v starts again
# on that storage, and typing is refused from the first letter on.
arreter "$app"
mkfifo "$tmp/commandes"
"$essai" <"$tmp/commandes" >"$tmp/remplir.log" 2>&1 &
remplir=$!
exec 4>"$tmp/commandes"
for _ in $(seq 1 120); do grep -q '^titre: ' "$tmp/remplir.log" && break; sleep 0.5; done
echo "script let bas = 0, haut = 1 << 25; while (bas < haut) { const m = Math.ceil((bas + haut) / 2); try { localStorage.setItem('remplissage', 'x'.repeat(m)); bas = m; } catch (e) { haut = m - 1; } } return String(bas);" >&4
for _ in $(seq 1 120); do grep -q '^script' "$tmp/remplir.log" && break; sleep 0.5; done
exec 4>&-
kill -TERM "$remplir" 2>/dev/null
wait "$remplir" 2>/dev/null
remplir=''
cp "$tmp/remplir.log" "$sortie/remplir.log"
grep -q '^script: [1-9]' "$tmp/remplir.log" ||
  { code=1; echo "ÉCHEC le stockage n'a pas pu être rempli : $(tail -3 "$tmp/remplir.log")"; }
"$hote" >>"$sortie/vidu-v.log" 2>&1 &
app=$!
/usr/bin/python3 "$ici/orca_parcours.py" --parole "$sortie/parole.txt" \
  --depuis "$(grep -c 'SPEECH OUTPUT' "$sortie/parole.txt")" --sortie "$sortie" \
  --normes "$HOME/normes.json" --fautives "$HOME/fautives.json" --pid "$app" --partie frappe ||
  code=1
# What vidu-v logged meanwhile: nothing critical, the file chooser's closings included.
if grep -q 'CRITICAL' "$sortie/vidu-v.log"; then
  echo "ÉCHEC vidu-v a journalisé une erreur critique :"
  grep 'CRITICAL' "$sortie/vidu-v.log"
  code=1
else
  echo "ok    vidu-v n'a journalisé aucune erreur critique"
fi
echo "Orca $(dpkg-query -W -f '${Version}' orca 2>/dev/null) · LANG=$LANG · sorties : $sortie"
exit "$code"
