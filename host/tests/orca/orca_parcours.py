#!/usr/bin/python3
"""The walk of a blind user through the vidu-v window, with Orca running, and what Orca must say
at each step. Real key presses (XTEST through xdotool, the window focused first); what Orca said
is read from the file that orca_lanceur.py writes (one "SPEECH OUTPUT: '…'" line per utterance,
with its time); where the focus is, from the AT-SPI bus.

    orca_parcours.py --parole parole.txt --depuis N --sortie DOSSIER
                     --normes VALIDES.json --fautives FAUTIVES.json --pid PID

Checks, in order: the control (Orca speaks the import field when Tab reaches it); Enter on
« 2. Notes » says the tab is now open; Tab to the first score field says « Cubes » and « note
brute », and the card's name « 2. Notes »; a norms file with faults picked in the real chooser
says the refusal and its first fault; a valid file says the success, and the focus stays in the
page; Enter on « 3. Résultats », then Tab, says the card's name and its first heading; a name
typed in « Nom », then Enter on « Nouveau dossier », says the dialog's title and text and
« Annuler », Tab « Effacer et commencer », Escape gives the focus back to the button. With
--partie frappe (a second run, on a full store): « Dupont » typed in « Nom » keeps the focus there,
and Tab to « Prénom » says, as its description, that the case file was not stored. Every wait
polls for the expected speech up to a bound, so that a loaded machine is slower, not wrong.
Prints one line per check and the key counts from the success message; exits 1 when a check
failed.
"""
import argparse
import os
import re
import subprocess
import sys
import time
import warnings

warnings.filterwarnings("ignore", category=DeprecationWarning)

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TITRE_FENETRE = "VIDU-V"
TITRE_SELECTEUR = "Choisir un fichier"
IMPORT = "Importer les normes (.json)"
ONGLETS = ["1. Identité & contexte", "2. Notes", "3. Résultats", "4. Compte-rendu"]
RETIRER = "Les retirer"
PREMIERE_NOTE = "Cubes — note brute"
SUCCES = "Normes chargées. Elles restent sur ce poste"
REFUS = "Ces normes ne passent pas les contrôles d'intégrité"
PREMIER_DEFAUT = "B.1 9 IVS : seuils non décroissants"
PREMIER_TITRE = "Indices primaires"
PREMIER_DOMAINE = "Analyse — Compréhension Verbale"
NOUVEAU_DOSSIER = "Nouveau dossier"
TITRE_DIALOGUE = "Commencer un nouveau dossier ?"
TEXTE_DIALOGUE = "sera effacé de ce poste"
ANNULER = "Annuler"
EFFACER = "Effacer et commencer"
NON_ENREGISTRE = "Le dossier n'a pas pu être enregistré sur ce poste"
# Orca's French words: a pressed toggle button, a landmark.
PRESSE = "pressé"
REPERE = "point de repère"

# A phrase; a key's echo is logged with its voice after it ("{…}").
LIGNE = re.compile(r"^(\d+\.\d+) SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*(\{.*\})?\s*$")
TOUCHE = "⌨ "


class Parole:
    """The utterances of the file written by orca_lanceur.py."""

    def __init__(self, chemin):
        self.chemin = chemin

    def toutes(self):
        try:
            with open(self.chemin, encoding="utf-8", errors="replace") as f:
                lignes = f.read().split("\n")
        except FileNotFoundError:
            return []
        sortie = []
        for ligne in lignes[:-1]:  # the last one may be half written
            m = LIGNE.match(ligne)
            if m:
                texte = m.group(2)
                if m.group(3) is not None:
                    texte = TOUCHE + texte.strip()
                sortie.append((float(m.group(1)), texte))
            elif "SPEECH OUTPUT:" in ligne:
                sortie.append((float(ligne.split(" ", 1)[0]),
                               ligne.split("SPEECH OUTPUT:", 1)[1].strip()))
        return sortie

    def nombre(self):
        return len(self.toutes())

    def depuis(self, rang):
        return [x for _, x in self.toutes()[rang:] if not x.startswith(TOUCHE)]

    def attendre(self, rang, condition=None, maxi=20.0, calme=1.5):
        """What Orca said from `rang` on, once `condition` holds for it (or, without one, once
        Orca has been silent for `calme` seconds), then silent for `calme` seconds; at most
        `maxi` seconds in all."""
        debut = time.monotonic()
        vu, change = -1, debut
        while True:
            time.sleep(0.25)
            dites = self.depuis(rang)
            maintenant = time.monotonic()
            if len(dites) != vu:
                vu, change = len(dites), maintenant
            atteint = condition(dites) if condition is not None else True
            if atteint and maintenant - change >= calme and maintenant - debut >= 0.5:
                return dites
            if maintenant - debut >= maxi:
                return dites


# ------------------------------------------------------------------------------------ AT-SPI
def application(pid):
    bureau = Atspi.get_desktop(0)
    for i in range(bureau.get_child_count()):
        try:
            app = bureau.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # noqa: BLE001
            continue
    return None


def parcourir(noeud, visiter, profondeur=0, compte=None):
    compte = compte if compte is not None else [0]
    if noeud is None or profondeur > 60 or compte[0] > 8000:
        return
    compte[0] += 1
    try:
        visiter(noeud)
        n = noeud.get_child_count()
    except Exception:  # noqa: BLE001
        return
    for i in range(n):
        try:
            enfant = noeud.get_child_at_index(i)
        except Exception:  # noqa: BLE001
            continue
        parcourir(enfant, visiter, profondeur + 1, compte)


def focalise(pid):
    """(role, name) of the deepest focused node of the application, or None."""
    app = application(pid)
    if app is None:
        return None
    try:
        app.clear_cache()
    except Exception:  # noqa: BLE001
        pass
    trouves = []

    def visiter(n):
        if n.get_state_set().contains(Atspi.StateType.FOCUSED):
            trouves.append((n.get_role_name(), n.get_name() or ""))

    parcourir(app, visiter)
    return trouves[-1] if trouves else None


def description_focalisee(pid):
    """The accessible description of the deepest focused node of the application, or None."""
    app = application(pid)
    if app is None:
        return None
    trouves = []

    def visiter(n):
        if n.get_state_set().contains(Atspi.StateType.FOCUSED):
            trouves.append(n.get_description() or "")

    parcourir(app, visiter)
    return trouves[-1] if trouves else None


def nom_focalise(pid):
    f = focalise(pid)
    return f[1] if f else None


def present(pid, texte, secondes):
    fin = time.monotonic() + secondes
    while time.monotonic() < fin:
        app = application(pid)
        if app is not None:
            trouve = []
            parcourir(app, lambda n: trouve.append(1) if texte in (n.get_name() or "") else None)
            if trouve:
                return True
        time.sleep(1)
    return False


# ------------------------------------------------------------------------------ X and keys
def xdotool(*args, timeout=30):
    r = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=timeout)
    return r.stdout.strip()


def fenetre(titre, secondes):
    """The id of a visible window titled exactly `titre`, or None."""
    fin = time.monotonic() + secondes
    motif = "^" + re.escape(titre) + "$"
    while True:
        try:
            ids = xdotool("search", "--onlyvisible", "--name", motif).split()
        except subprocess.TimeoutExpired:
            ids = []
        if ids:
            return ids[-1]
        if time.monotonic() >= fin:
            return None
        time.sleep(0.5)


def activer(wid):
    try:
        xdotool("windowactivate", "--sync", wid, timeout=15)
    except subprocess.TimeoutExpired:
        xdotool("windowfocus", "--sync", wid, timeout=15)
    time.sleep(0.5)


def touche(nom):
    xdotool("key", "--delay", "80", nom)


# ------------------------------------------------------------------------------- the walk
class Parcours:
    def __init__(self, args):
        self.args = args
        self.pid = args.pid
        self.parole = Parole(args.parole)
        # The second part (a second run of the window) adds to what the first wrote.
        mode = "a" if args.partie == "frappe" else "w"
        self.journal = open(os.path.join(args.sortie, "etapes.txt"), mode, encoding="utf-8")
        self.resume = open(os.path.join(args.sortie, "resume.txt"), mode, encoding="utf-8")
        self.echecs = 0
        self.rang_touche = 0  # where the speech after the last key begins

    def noter(self, action, dites, focus=None):
        self.journal.write(f"== {action}" + (f" → focus {focus}" if focus else "") + "\n")
        for x in dites:
            self.journal.write(f"   « {x} »\n")
        self.journal.flush()

    def verifier(self, ok, intitule, dites, note=""):
        texte = " | ".join(dites) or "(rien)"
        if len(texte) > 400:
            texte = texte[:397] + "…"
        ligne = f"{'ok   ' if ok else 'ÉCHEC'} {intitule} — Orca : « {texte} »" + (
            f" ({note})" if note else "")
        print(ligne, flush=True)
        self.resume.write(ligne + "\n")
        self.resume.flush()
        if not ok:
            self.echecs += 1
        return ok

    def appuyer(self, nom, condition=None, maxi=12.0, calme=1.2):
        """Presses a key, waits for what Orca says after it; returns that and the focus."""
        rang = self.rang_touche = self.parole.nombre()
        touche(nom)
        dites = self.parole.attendre(rang, condition, maxi=maxi, calme=calme)
        f = focalise(self.pid)
        self.noter(nom, dites, f"[{f[0]}] « {f[1]} »" if f else None)
        return dites, f

    def aller_a(self, cible, direction="Tab", maxi=16):
        """Presses Tab (or Shift+Tab) until the focus is on the node named `cible`. Returns all
        that was said on the way, what was said at the last key, and the number of keys; None
        for the count when the focus never got there."""
        tout, dernier = [], []
        if nom_focalise(self.pid) == cible:
            return tout, dernier, 0
        for n in range(1, maxi + 1):
            dernier, f = self.appuyer(direction, lambda d: bool(d), maxi=6.0, calme=1.0)
            tout += dernier
            if f is not None and f[1] == cible:
                return tout, dernier, n
        return tout, dernier, None

    def choisir_fichier(self, chemin):
        """Opens the chooser from the focused import field (Space), types the path in its
        location field and presses Enter. Returns the speech rank at Enter, or None when the
        chooser never came or never closed."""
        touche("space")
        dialogue = fenetre(TITRE_SELECTEUR, 30)
        if dialogue is None:
            self.noter("le sélecteur ne s'est pas ouvert", [])
            return None
        activer(dialogue)
        touche("ctrl+l")
        time.sleep(1.0)
        xdotool("type", "--delay", "60", chemin, timeout=120)
        time.sleep(1.5)
        rang = self.parole.nombre()
        touche("Return")
        fin = time.monotonic() + 30
        while fenetre(TITRE_SELECTEUR, 0) is not None:
            if time.monotonic() > fin:
                self.noter("le sélecteur ne s'est pas fermé", [])
                return None
            time.sleep(0.3)
        return rang

    # ---- the steps
    def demarrer(self):
        if not present(self.pid, ONGLETS[0], 120):
            self.verifier(False, "la page apparaît sur le bus d'accessibilité", [])
            return None
        wid = fenetre(TITRE_FENETRE, 60)
        if wid is None:
            self.verifier(False, "la fenêtre « VIDU-V » apparaît", [])
            return None
        activer(wid)
        return wid

    def temoin(self):
        tout, dernier, n = self.aller_a(IMPORT, "Tab", maxi=6)
        return self.verifier(n is not None and any(IMPORT in x for x in dernier),
                             "témoin : Tab jusqu'au champ d'import, Orca le nomme", dernier)

    def notes(self):
        _, _, n = self.aller_a(ONGLETS[1], "Tab", maxi=8)
        if n is None:
            return self.verifier(False, f"Tab jusqu'à « {ONGLETS[1]} »", [])
        dites, _ = self.appuyer("Return", lambda d: any(PRESSE in x for x in d), maxi=10)
        self.verifier(any(PRESSE in x for x in dites), f"Entrée sur « {ONGLETS[1]} » : l'onglet "
                      "est dit ouvert", dites, note=f"attendu : « {PRESSE} »")
        rang = self.parole.nombre()
        tout, dernier, n = self.aller_a(PREMIERE_NOTE, "Tab", maxi=10)
        if n is not None:
            # Orca may still be busy with the new card: what it says on arrival, in time.
            dernier = self.parole.attendre(
                self.rang_touche, lambda d: any("note brute" in x for x in d), maxi=30)
            tout = self.parole.depuis(rang)
        arrivee = " ".join(dernier)
        self.verifier(n is not None and "Cubes" in arrivee and "note brute" in arrivee,
                      "Tab jusqu'au premier champ de note : « Cubes » et « note brute »", dernier)
        reperes = [x for x in tout if x.startswith(REPERE)]
        self.verifier(any(ONGLETS[1] in x for x in reperes)
                      and not any(ONGLETS[0] in x for x in reperes),
                      f"en entrant dans la carte, son nom « {ONGLETS[1]} »", reperes or tout)

    def refus(self):
        _, _, n = self.aller_a(IMPORT, "shift+Tab", maxi=20)
        if n is None:
            return self.verifier(False, "Maj+Tab jusqu'au champ d'import", [])
        rang = self.choisir_fichier(self.args.fautives)
        if rang is None:
            return self.verifier(False, "refus d'un fichier fautif (sélecteur)", [])
        dites = self.parole.attendre(
            rang, lambda d: any(REFUS in x for x in d) and any(PREMIER_DEFAUT in x for x in d),
            maxi=25, calme=2.0)
        f = focalise(self.pid)
        self.noter("Entrée dans le sélecteur (fichier fautif)", dites,
                   f"[{f[0]}] « {f[1]} »" if f else None)
        self.verifier(any(REFUS in x for x in dites) and any(PREMIER_DEFAUT in x for x in dites),
                      "fichier fautif : le refus et son premier défaut", dites)

    def succes(self):
        _, _, n = self.aller_a(IMPORT, "shift+Tab", maxi=20)
        if n is None:
            _, _, n = self.aller_a(IMPORT, "Tab", maxi=20)
        if n is None:
            return self.verifier(False, "jusqu'au champ d'import", [])
        rang = self.choisir_fichier(self.args.normes)
        if rang is None:
            return self.verifier(False, "import de normes valides (sélecteur)", [])
        dites = self.parole.attendre(rang, lambda d: any(SUCCES in x for x in d),
                                     maxi=25, calme=2.0)
        f = focalise(self.pid)
        self.noter("Entrée dans le sélecteur (normes valides)", dites,
                   f"[{f[0]}] « {f[1]} »" if f else None)
        self.verifier(any(SUCCES in x for x in dites), "normes valides : le succès", dites)
        self.verifier(f is not None and f[0] not in ("document web", "document frame", "frame"),
                      "après le succès, le focus reste dans la page", [],
                      note=f"focus : {f}")
        # How many keys lead from there to the removal link and to the first tab (for the
        # record): the link comes just before the tabs in the page.
        if f is not None and f[1] == RETIRER:
            _, _, n = self.aller_a(ONGLETS[0], "Tab", maxi=4)
            compte = f"0 touche jusqu'à « {RETIRER} », {n} Tab jusqu'à « {ONGLETS[0]} »"
        else:
            _, _, n = self.aller_a(ONGLETS[0], "shift+Tab", maxi=10)
            _, _, m = self.aller_a(RETIRER, "shift+Tab", maxi=4)
            total = n + m if n is not None and m is not None else None
            compte = f"{n} Maj+Tab jusqu'à « {ONGLETS[0]} », {total} jusqu'à « {RETIRER} »"
        print(f"info  depuis le focus après le succès ({f[1] if f else None}) : {compte}",
              flush=True)

    def resultats(self):
        _, _, n = self.aller_a(ONGLETS[2], "Tab", maxi=12)
        if n is None:
            _, _, n = self.aller_a(ONGLETS[2], "shift+Tab", maxi=16)
        if n is None:
            return self.verifier(False, f"jusqu'à « {ONGLETS[2]} »", [])
        dites, _ = self.appuyer("Return", lambda d: any(PRESSE in x for x in d), maxi=10)
        self.verifier(any(PRESSE in x for x in dites), f"Entrée sur « {ONGLETS[2]} » : l'onglet "
                      "est dit ouvert", dites, note=f"attendu : « {PRESSE} »")
        rang = self.parole.nombre()
        _, _, n = self.aller_a(PREMIER_TITRE, "Tab", maxi=6)
        attendu = lambda d: f"{REPERE} {ONGLETS[2]}" in " ".join(d) and PREMIER_TITRE in " ".join(d)
        tout = self.parole.attendre(rang, attendu, maxi=30) if n is not None else []
        dit = " ".join(tout)
        self.verifier(n is not None and f"{REPERE} {ONGLETS[2]}" in dit and PREMIER_TITRE in dit,
                      f"Tab dans « {ONGLETS[2]} » : le nom de la carte et son premier titre", tout)

    def compte_rendu(self):
        _, _, n = self.aller_a(ONGLETS[3], "shift+Tab", maxi=8)
        if n is None:
            _, _, n = self.aller_a(ONGLETS[3], "Tab", maxi=16)
        if n is None:
            return self.verifier(False, f"jusqu'à « {ONGLETS[3]} »", [])
        dites, _ = self.appuyer("Return", lambda d: any(PRESSE in x for x in d), maxi=10)
        self.verifier(any(PRESSE in x for x in dites), f"Entrée sur « {ONGLETS[3]} » : l'onglet "
                      "est dit ouvert", dites, note=f"attendu : « {PRESSE} »")
        tout, dernier, n = self.aller_a(PREMIER_DOMAINE, "Tab", maxi=8)
        self.verifier(n is not None and any(PREMIER_DOMAINE in x for x in dernier),
                      f"Tab jusqu'au premier champ d'analyse : son nom entier « {PREMIER_DOMAINE} »",
                      dernier or tout)
    def dialogue(self):
        """A name typed in « Nom », then « Nouveau dossier »: the dialog's title and text said as
        it opens, its buttons by name; Escape closes it."""
        _, _, n = self.aller_a(ONGLETS[0], "shift+Tab", maxi=12)
        if n is None:
            return self.verifier(False, f"Maj+Tab jusqu'à « {ONGLETS[0]} »", [])
        self.appuyer("Return", lambda d: any(PRESSE in x for x in d), maxi=10)
        _, _, n = self.aller_a("Nom", "Tab", maxi=8)
        if n is None:
            return self.verifier(False, "jusqu'au champ « Nom »", [])
        xdotool("type", "--delay", "120", "Martin")
        time.sleep(1.0)
        _, _, n = self.aller_a(NOUVEAU_DOSSIER, "shift+Tab", maxi=12)
        if n is None:
            return self.verifier(False, f"Maj+Tab jusqu'à « {NOUVEAU_DOSSIER} »", [])
        ouvert = lambda d: TITRE_DIALOGUE in " ".join(d) and TEXTE_DIALOGUE in " ".join(d)
        dites, f = self.appuyer("Return", ouvert, maxi=15, calme=2.0)
        self.verifier(ouvert(dites) and any(ANNULER in x for x in dites),
                      "le dialogue « Nouveau dossier » : son titre et son texte en s'ouvrant, "
                      "puis « Annuler »", dites, note=f"focus : {f}")
        dites, f = self.appuyer("Tab", lambda d: any(EFFACER in x for x in d), maxi=8)
        self.verifier(any(EFFACER in x for x in dites), f"Tab : « {EFFACER} »", dites)
        dites, f = self.appuyer("Escape", lambda d: any(NOUVEAU_DOSSIER in x for x in d), maxi=8)
        self.verifier(f is not None and f[1] == NOUVEAU_DOSSIER,
                      f"Échap : le focus revient sur « {NOUVEAU_DOSSIER} »", dites,
                      note=f"focus : {f}")

    def frappe_refusee(self):
        """The store is full: a letter typed in « Nom » is refused, the message does not take the
        focus; Tab to « Prénom » says its name and, as its description, the message."""
        _, _, n = self.aller_a("Nom", "Tab", maxi=16)
        if n is None:
            return self.verifier(False, "Tab jusqu'au champ « Nom »", [])
        # After what the field holds (Tab selected it): the case file grows with each letter.
        touche("End")
        rang = self.parole.nombre()
        xdotool("type", "--delay", "150", "Dupont")
        time.sleep(2.0)
        tape = self.parole.depuis(rang)
        f = focalise(self.pid)
        self.noter("Dupont tapé dans « Nom »", tape, f"[{f[0]}] « {f[1]} »" if f else None)
        self.verifier(f is not None and f[1] == "Nom",
                      "en tapant malgré le refus, le focus reste dans « Nom »", tape,
                      note=f"focus : {f}")
        decrit = description_focalisee(self.pid) or ""
        self.verifier(NON_ENREGISTRE in decrit, "le champ « Nom » est décrit par le message d'échec",
                      [], note=f"description : « {decrit} »")
        dites, f = self.appuyer("Tab", lambda d: any(NON_ENREGISTRE in x for x in d), maxi=12,
                                calme=2.0)
        self.verifier(any(NON_ENREGISTRE in x for x in dites) and any("Prénom" in x for x in dites),
                      "Tab vers « Prénom » : son nom, puis le message d'échec en description",
                      dites, note=f"focus : {f}")

    def lancer(self):
        try:
            wid = self.demarrer()
            if wid is None:
                return 1
            if self.args.partie == "frappe":
                activer(wid)
                self.frappe_refusee()
                return 1 if self.echecs else 0
            if not self.temoin():
                return 1
            for etape in (self.notes, self.refus, self.succes, self.resultats, self.compte_rendu,
                          self.dialogue):
                activer(wid)
                etape()
        finally:
            self.journal.close()
            self.resume.close()
        return 1 if self.echecs else 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--parole", required=True)
    p.add_argument("--depuis", type=int, default=0)
    p.add_argument("--sortie", required=True)
    p.add_argument("--normes", required=True)
    p.add_argument("--fautives", required=True)
    p.add_argument("--pid", type=int, required=True)
    p.add_argument("--partie", choices=["parcours", "frappe"], default="parcours")
    return Parcours(p.parse_args()).lancer()


if __name__ == "__main__":
    sys.exit(main())
