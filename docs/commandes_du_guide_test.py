#!/usr/bin/env python3
"""Runs the commands that the norms guide and the README show, as they are written.

Every ```sh block of the given Markdown files that calls the tool runs with bash (-e: each command must succeed)
in a folder of its own, with the built `vidu-v-normes` first on PATH. The files that its
commands read and that no earlier command of the block wrote are prepared first: a workbook
(.ods, .xlsx) filled from the complete fictional norms, a norms file (.json) that is those
norms. Fails when a block fails, or when a command of the tool is never shown.

  commandes_du_guide_test.py --programme PATH --normes NORMES.json FICHIER.md...
"""
import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile

OUTIL = 'vidu-v-normes'
# The arguments each command reads (by position after the command's name).
LUS = {'modele': [], 'classeur': [0], 'convertir': [0], 'comparer': [0, 1], 'verifier': [0]}


def blocs_sh(chemin):
    """The ```sh blocks of a Markdown file: (line of the fence, text without its indentation)."""
    blocs = []
    lignes = open(chemin, encoding='utf-8').read().split('\n')
    i = 0
    while i < len(lignes):
        m = re.match(r'^( *)```sh\s*$', lignes[i])
        if not m:
            i += 1
            continue
        retrait, debut, corps = len(m.group(1)), i + 1, []
        i += 1
        while i < len(lignes) and lignes[i].strip() != '```':
            corps.append(lignes[i][retrait:] if lignes[i][:retrait].strip() == '' else lignes[i])
            i += 1
        blocs.append((debut, '\n'.join(corps) + '\n'))
        i += 1
    return blocs


def commandes(texte):
    """The tool's commands of a block: (command, its arguments without options)."""
    r = []
    for ligne in texte.split('\n'):
        mots = shlex.split(ligne, comments=True)
        if len(mots) >= 2 and mots[0] == OUTIL:
            r.append((mots[1], [m for m in mots[2:] if not m.startswith('--')]))
    return r


def preparer(dossier, texte, programme, normes):
    """Writes the inputs that the block's commands read before anything of the block wrote them."""
    ecrits = set()
    for commande, args in commandes(texte):
        for rang in LUS.get(commande, []):
            if rang >= len(args) or args[rang] in ecrits:
                continue
            chemin = os.path.join(dossier, args[rang])
            if os.path.exists(chemin):
                continue
            if chemin.endswith('.json'):
                with open(normes, 'rb') as source, open(chemin, 'wb') as cible:
                    cible.write(source.read())
            else:
                subprocess.run([programme, 'classeur', normes, chemin], check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        ecrits.update(a for rang, a in enumerate(args) if rang not in LUS.get(commande, []))


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--programme', required=True)
    p.add_argument('--normes', required=True)
    p.add_argument('fichiers', nargs='+')
    a = p.parse_args()
    programme = os.path.abspath(a.programme)
    echecs, montrees, nombre = [], set(), 0
    with tempfile.TemporaryDirectory(prefix='guide-') as racine:
        chemin_outil = os.path.join(racine, 'bin')
        os.mkdir(chemin_outil)
        os.symlink(programme, os.path.join(chemin_outil, OUTIL))
        env = dict(os.environ, PATH=chemin_outil + os.pathsep + os.environ.get('PATH', ''),
                   LC_ALL='C.UTF-8')
        for fichier in a.fichiers:
            for ligne, texte in blocs_sh(fichier):
                # The README's other blocks (building, testing) are not the tool's.
                if not commandes(texte):
                    continue
                nombre += 1
                nom = f'{os.path.basename(fichier)}:{ligne}'
                dossier = tempfile.mkdtemp(dir=racine)
                montrees.update(c for c, _ in commandes(texte))
                try:
                    preparer(dossier, texte, programme, a.normes)
                except subprocess.CalledProcessError as e:
                    echecs.append(f'{nom} : préparation impossible\n{e.stderr.decode()}')
                    continue
                r = subprocess.run(['bash', '-e', '-o', 'pipefail', '-c', texte], cwd=dossier,
                                   env=env, capture_output=True, text=True)
                print(f'== {nom} (état {r.returncode})\n{texte}{r.stdout}{r.stderr}')
                if r.returncode != 0:
                    echecs.append(f'{nom} : état {r.returncode}\n{texte}{r.stderr}')
    absentes = sorted(set(LUS) - montrees)
    if absentes:
        echecs.append('commandes jamais montrées : ' + ', '.join(absentes))
    print(f'{nombre} blocs exécutés')
    for e in echecs:
        print('ÉCHEC ' + e, file=sys.stderr)
    return 1 if echecs else 0


if __name__ == '__main__':
    sys.exit(main())
