#!/usr/bin/python3
# The real window as assistive technology reads it: its accessibility tree through AT-SPI, on
# the accessibility bus that the test's own session bus starts (run under sous_xvfb.sh).
# Every button and field has a non-empty name, the import button one name only, the tab buttons
# are toggle buttons with the open one pressed, the score fields of « 2. Notes » (opened by
# pressing its tab button through AT-SPI) are named after their row and column, and the card's
# name follows the open tab.
#   accessibilite.py <vidu-v>
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

IDENTITE = ['En-tête du service', 'Nom', 'Prénom', 'Date de naissance', "Date de l'intervention",
            'Sexe (M ou F)', 'Établissement', 'Classe', 'Examinateur', 'Fonction', 'Lieu',
            'Âge chronologique', "Questionnement à l'origine de l'intervention", 'Anamnèse',
            'Observations', 'Conclusion']
SUBTESTS = ['Cubes', 'Similitudes', 'Matrices', 'Mémoire des chiffres', 'Code', 'Vocabulaire',
            'Balances', 'Puzzles visuels', 'Mémoire des images', 'Symboles', 'Information',
            'Séquence lettres-chiffres', 'Barrage', 'Compréhension', 'Arithmétique']
# The roles of what a user acts on.
CONTROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON,
             pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_COMBO_BOX,
             pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_LINK}
DELAI = 60

echecs = []


def verifier(condition, texte):
    print(('ok   ' if condition else 'ÉCHEC ') + texte, flush=True)
    if not condition:
        echecs.append(texte)


def attendre(trouver, quoi):
    fin = time.monotonic() + DELAI
    while time.monotonic() < fin:
        try:
            trouve = trouver()
        except GLib.GError:
            # An object gone meanwhile: the web process that showed the first, empty document
            # is replaced when the page loads.
            trouve = None
        if trouve:
            return trouve
        time.sleep(0.25)
    sys.exit(f'ÉCHEC au bout de {DELAI} s : {quoi}')


def attributs(objet):
    try:
        return dict(a.split(':', 1) for a in objet.getAttributes())
    except Exception:
        return {}


def descendants(objet):
    for i in range(objet.childCount):
        enfant = objet.getChildAtIndex(i)
        if enfant is None:
            continue
        yield enfant
        yield from descendants(enfant)


def application(pid):
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        app = bureau.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def document(app):
    for o in descendants(app):
        if o.getRole() == pyatspi.ROLE_DOCUMENT_WEB:
            return o
    return None


def carte(doc):
    for o in descendants(doc):
        if attributs(o).get('xml-roles') == 'main':
            return o
    return None


def controles(doc):
    return [o for o in descendants(doc) if o.getRole() in CONTROLES]


def decrire(o):
    return f"{o.getRoleName()} « {o.name} » ({attributs(o).get('tag', '?')})"


def main():
    programme = sys.argv[1]
    donnees = tempfile.mkdtemp(prefix='vidu-a11y-')
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(donnees, 'data'),
               XDG_CONFIG_HOME=os.path.join(donnees, 'config'),
               XDG_CACHE_HOME=os.path.join(donnees, 'cache'))
    fenetre = subprocess.Popen([programme], env=env)
    try:
        def page_dessinee():
            app = application(fenetre.pid)
            doc = document(app) if app is not None else None
            c = carte(doc) if doc is not None else None
            return doc if c is not None and c.name else None
        doc = attendre(page_dessinee, 'la page dessinée, sa carte nommée')

        # The mount element is the live region that announces a message; the banner and the
        # card, whose content changes as the user works, are kept out of it.
        racines = [o for o in descendants(doc) if attributs(o).get('id') == 'main']
        verifier([attributs(o).get('live') for o in racines] == ['polite'],
                 'la racine de la page est une région vivante polie')
        for o in controles(doc):
            if attributs(o).get('tag') in ('input', 'textarea'):
                verifier(attributs(o).get('container-live') == 'off',
                         f'hors de la région vivante : {decrire(o)}')
        verifier(carte(doc).name == '1. Identité & contexte',
                 f'la carte porte le nom de l\'onglet ouvert : « {carte(doc).name} »')
        tous = controles(doc)
        verifier(len(tous) >= 20, f'{len(tous)} contrôles au premier écran')
        for o in tous:
            verifier(o.name.strip() != '', f'nom non vide : {decrire(o)}')
        imports = [o for o in tous if attributs(o).get('tag') == 'input'
                   and o.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        verifier([o.name for o in imports] == ['Importer les normes (.json)'],
                 f'le bouton d\'import a un seul nom : {[o.name for o in imports]}')

        # Each field named by its label alone: the age field, which always shows a text, too.
        champs = [o.name for o in controles(carte(doc))]
        verifier(champs == IDENTITE, f'les champs nommés par leur libellé seul : {champs}')

        # The tab button pressed as assistive technology does, through its action.
        # The tab buttons are toggle buttons, the open one pressed.
        def onglets():
            return {o.name: o.getState().contains(pyatspi.STATE_PRESSED) for o in controles(doc)
                    if o.getRole() == pyatspi.ROLE_TOGGLE_BUTTON}
        attendus = ['1. Identité & contexte', '2. Notes', '3. Résultats', '4. Compte-rendu']
        verifier(onglets() == {n: n == attendus[0] for n in attendus},
                 f'les onglets, le premier pressé : {onglets()}')
        notes = [o for o in tous if o.getRole() == pyatspi.ROLE_TOGGLE_BUTTON and o.name == '2. Notes']
        verifier(len(notes) == 1, 'un bouton « 2. Notes »')
        notes[0].queryAction().doAction(0)
        attendre(lambda: carte(doc).name == '2. Notes', 'la carte nommée « 2. Notes »')
        verifier(True, 'la carte suit l\'onglet ouvert : « 2. Notes »')
        attendre(lambda: onglets().get('2. Notes'), '« 2. Notes » pressé')
        verifier(onglets() == {n: n == attendus[1] for n in attendus},
                 f'« 2. Notes » seul pressé : {onglets()}')

        def champs_de_notes():
            c = [o for o in controles(carte(doc)) if attributs(o).get('tag') == 'input']
            return c if len(c) == 30 else None
        champs = attendre(champs_de_notes, 'les 30 champs de notes')
        attendus = [f'{s} — {colonne}' for s in SUBTESTS
                    for colonne in ('note brute', 'saisie directe')]
        verifier([o.name for o in champs] == attendus,
                 f'les 30 champs nommés par ligne et colonne : {[o.name for o in champs]}')
        for o in controles(doc):
            verifier(o.name.strip() != '', f'nom non vide : {decrire(o)}')
    finally:
        fenetre.terminate()
        try:
            fenetre.wait(timeout=10)
        except subprocess.TimeoutExpired:
            fenetre.kill()
            fenetre.wait()
        shutil.rmtree(donnees, ignore_errors=True)

    if echecs:
        print(f'{len(echecs)} échec(s)', file=sys.stderr)
    return 1 if echecs else 0


if __name__ == '__main__':
    sys.exit(main())
