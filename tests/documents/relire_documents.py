#!/usr/bin/env python3
"""Reads the report's files back with readers that share nothing with their writers.

For every NAME.json in DOSSIER (the description of a document: its page header and blocks, as
`ecrire_documents` writes it), checks NAME.docx with python3-docx, NAME.odt with odfpy, or both
with LibreOffice (text and PDF conversions): the headings with their levels and styles, the
paragraphs with their bold runs, the tables' cells, the page header on every page, A4 portrait,
French. Expected texts are the description's without the characters XML forbids.

  relire_documents.py docx|odt|libreoffice DOSSIER
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

INTERDITS = re.compile('[\x00-\x08\x0b-\x1f\ufffe\uffff]')
FAUTES = []


def propre(texte):
    return INTERDITS.sub('', texte)


def verifier(condition, message):
    if not condition:
        FAUTES.append(message)


def egal(lu, attendu, ou):
    verifier(lu == attendu, f'{ou} : lu {lu!r}, attendu {attendu!r}'[:2000])


def runs(segments):
    """Runs as (text, bold): empty ones dropped, neighbours of the same weight merged."""
    fusion = []
    for texte, gras in segments:
        if not texte:
            continue
        if fusion and fusion[-1][1] == gras:
            fusion[-1] = (fusion[-1][0] + texte, gras)
        else:
            fusion.append((texte, gras))
    return fusion


def blocs_attendus(description, intercalaires=False):
    """The blocks a reader must find: ('titre', level, text), ('paragraphe', runs) or
    ('tableau', rows). With `intercalaires`, the empty paragraph a .docx needs after a table
    that another table or the end follows."""
    blocs = []
    source = description['blocs']
    for i, b in enumerate(source):
        if 'titre' in b:
            blocs.append(('titre', min(max(b['titre'], 1), 3), propre(b['texte'])))
        elif 'paragraphe' in b:
            blocs.append(('paragraphe', runs((propre(t), g) for t, g in b['paragraphe'])))
        else:
            lignes = [b['entete']] + b['lignes']
            colonnes = max(len(l) for l in lignes)
            if colonnes == 0:
                continue
            blocs.append(('tableau', [[propre(c) for c in l] + [''] * (colonnes - len(l))
                                      for l in lignes]))
            if intercalaires and (i + 1 == len(source) or 'entete' in source[i + 1]):
                blocs.append(('paragraphe', []))
    return blocs


def comparer_blocs(lus, attendus, fichier):
    egal(len(lus), len(attendus), f'{fichier} : nombre de blocs')
    for n, (lu, attendu) in enumerate(zip(lus, attendus)):
        egal(lu, attendu, f'{fichier}, bloc {n + 1}')


# ---- python3-docx ----

def relire_docx(chemin, description):
    import docx
    from docx.enum.section import WD_ORIENT
    from docx.table import Table
    from docx.text.paragraph import Paragraph
    w = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
    fichier = os.path.basename(chemin)
    d = docx.Document(chemin)
    blocs = []
    for el in d.element.body.iterchildren():
        if el.tag == w + 'p':
            p = Paragraph(el, d)
            m = re.fullmatch(r'Heading (\d)', p.style.name)
            if m:
                niveau = int(m.group(1))
                egal(p.style.style_id, f'Heading{niveau}', f'{fichier} : identifiant de style')
                blocs.append(('titre', niveau, p.text))
            else:
                blocs.append(('paragraphe', runs((r.text, bool(r.bold)) for r in p.runs)))
        elif el.tag == w + 'tbl':
            t = Table(el, d)
            lignes = t.rows
            blocs.append(('tableau', [[c.text for c in l.cells] for l in lignes]))
            def marquees(marque):
                return [n + 1 for n, l in enumerate(lignes)
                        if l._tr.trPr is not None and l._tr.trPr.find(w + marque) is not None]
            egal(marquees('cantSplit'), list(range(1, len(lignes) + 1)),
                 f'{fichier} : lignes marquées cantSplit')
            egal(marquees('tblHeader'), [1], f'{fichier} : lignes marquées tblHeader')
    comparer_blocs(blocs, blocs_attendus(description, intercalaires=True), fichier)

    # The heading styles: names, outline levels, kept with the next paragraph.
    for niveau in (1, 2, 3):
        style = d.styles[f'Heading {niveau}']
        egal(style.style_id, f'Heading{niveau}', f'{fichier} : style Heading {niveau}')
        p_pr = style.element.pPr
        contour = p_pr.find(w + 'outlineLvl') if p_pr is not None else None
        egal(contour.get(w + 'val') if contour is not None else None, str(niveau - 1),
             f'{fichier} : niveau de plan du style Heading {niveau}')
        egal(style.paragraph_format.keep_with_next, True, f'{fichier} : keepNext Heading {niveau}')

    sections = d.sections
    egal(len(sections), 1, f'{fichier} : sections')
    s = sections[0]
    egal((s.page_width.emu // 635, s.page_height.emu // 635), (11906, 16838),
         f'{fichier} : page (twips)')
    egal(s.orientation, WD_ORIENT.PORTRAIT, f'{fichier} : orientation')
    egal(s.header.is_linked_to_previous, False, f'{fichier} : en-tête présent')
    egal('\n'.join(p.text for p in s.header.paragraphs), propre(description['enTetePage']),
         f'{fichier} : en-tête de page')
    langues = d.styles.element.xpath('./w:docDefaults/w:rPrDefault/w:rPr/w:lang/@w:val')
    egal(langues, ['fr-FR'], f'{fichier} : langue')


# ---- odfpy ----

def relire_odt(chemin, description):
    from odf import teletype
    from odf.namespaces import FONS, STYLENS, TABLENS, TEXTNS
    from odf.opendocument import load
    fichier = os.path.basename(chemin)
    d = load(chemin)
    egal(d.mimetype, 'application/vnd.oasis.opendocument.text', f'{fichier} : type')

    styles = {}
    for conteneur in (d.styles, d.automaticstyles):
        for s in conteneur.childNodes:
            if s.qname in ((STYLENS, 'style'), (STYLENS, 'default-style')):
                styles[s.getAttrNS(STYLENS, 'name')] = s

    def propriete(style, famille, ns, nom):
        for p in style.childNodes if style is not None else []:
            if p.qname == (STYLENS, famille):
                return p.getAttrNS(ns, nom)
        return None

    def gras(element):
        style = styles.get(element.getAttrNS(TEXTNS, 'style-name'))
        return style is not None and propriete(style, 'text-properties', FONS, 'font-weight') == 'bold'

    def segments(p):
        # teletype reads text:s, text:tab and text:line-break inside an element, not as one.
        for n in p.childNodes:
            if n.nodeType != n.ELEMENT_NODE:
                yield str(n), False
            elif n.qname == (TEXTNS, 'span'):
                yield teletype.extractText(n), gras(n)
            elif n.qname == (TEXTNS, 's'):
                yield ' ' * int(n.getAttrNS(TEXTNS, 'c') or 1), False
            else:
                yield {'tab': '\t', 'line-break': '\n'}.get(n.qname[1], ''), False

    def cellules(ligne):
        return ['\n'.join(teletype.extractText(p) for p in c.childNodes)
                for c in ligne.childNodes if c.qname == (TABLENS, 'table-cell')]

    blocs = []
    for el in d.text.childNodes:
        if el.qname == (TEXTNS, 'h'):
            niveau = int(el.getAttrNS(TEXTNS, 'outline-level'))
            egal(el.getAttrNS(TEXTNS, 'style-name'), f'Heading_20_{niveau}',
                 f'{fichier} : style du titre')
            blocs.append(('titre', niveau, teletype.extractText(el)))
        elif el.qname == (TEXTNS, 'p'):
            blocs.append(('paragraphe', runs(segments(el))))
        elif el.qname == (TABLENS, 'table'):
            entetes = [n for n in el.childNodes if n.qname == (TABLENS, 'table-header-rows')]
            egal(len(entetes), 1, f'{fichier} : table-header-rows')
            lignes = [l for n in entetes for l in n.childNodes
                      if l.qname == (TABLENS, 'table-row')]
            egal(len(lignes), 1, f'{fichier} : lignes d\'en-tête')
            lignes += [l for l in el.childNodes if l.qname == (TABLENS, 'table-row')]
            secables = [n + 1 for n, l in enumerate(lignes)
                        if propriete(styles.get(l.getAttrNS(TABLENS, 'style-name')),
                                     'table-row-properties', FONS, 'keep-together') != 'always']
            egal(secables[:5], [], f'{fichier} : lignes sécables')
            blocs.append(('tableau', [cellules(l) for l in lignes]))
    comparer_blocs(blocs, blocs_attendus(description), fichier)

    for niveau in (1, 2, 3):
        style = styles.get(f'Heading_20_{niveau}')
        verifier(style is not None, f'{fichier} : style Heading_20_{niveau} absent')
        if style is None:
            continue
        egal(style.getAttrNS(STYLENS, 'display-name'), f'Heading {niveau}',
             f'{fichier} : nom affiché du style {niveau}')
        egal(style.getAttrNS(STYLENS, 'default-outline-level'), str(niveau),
             f'{fichier} : niveau de plan du style {niveau}')
        egal(propriete(style, 'paragraph-properties', FONS, 'keep-with-next'), 'always',
             f'{fichier} : keep-with-next du style {niveau}')

    pages = [m for m in d.masterstyles.childNodes if m.qname == (STYLENS, 'master-page')]
    egal(len(pages), 1, f'{fichier} : pages maîtresses')
    entete = [h for h in pages[0].childNodes if h.qname == (STYLENS, 'header')]
    egal(['\n'.join(teletype.extractText(p) for p in h.childNodes) for h in entete],
         [propre(description['enTetePage'])], f'{fichier} : en-tête de page')
    nom_mise_en_page = pages[0].getAttrNS(STYLENS, 'page-layout-name')
    for m in d.automaticstyles.childNodes:
        if m.qname == (STYLENS, 'page-layout') and m.getAttrNS(STYLENS, 'name') == nom_mise_en_page:
            p = [n for n in m.childNodes if n.qname == (STYLENS, 'page-layout-properties')][0]
            egal((p.getAttrNS(FONS, 'page-width'), p.getAttrNS(FONS, 'page-height'),
                  p.getAttrNS(STYLENS, 'print-orientation')), ('21cm', '29.7cm', 'portrait'),
                 f'{fichier} : page')
            break
    else:
        FAUTES.append(f'{fichier} : mise en page {nom_mise_en_page!r} introuvable')
    defaut = [s for s in d.styles.childNodes if s.qname == (STYLENS, 'default-style')
              and s.getAttrNS(STYLENS, 'family') == 'paragraph']
    egal([(propriete(s, 'text-properties', FONS, 'language'),
           propriete(s, 'text-properties', FONS, 'country')) for s in defaut], [('fr', 'FR')],
         f'{fichier} : langue')


# ---- LibreOffice ----

def soffice(profil, format_, sortie, fichiers):
    commande = ['soffice', '--headless', '--norestore', f'-env:UserInstallation=file://{profil}',
                '--convert-to', format_, '--outdir', sortie] + fichiers
    r = subprocess.run(commande, capture_output=True, text=True, timeout=300)
    verifier(r.returncode == 0, f'soffice {format_} : code {r.returncode} {r.stderr}')


def lignes_attendues(description, intercalaires):
    """Writer's text export: one line per paragraph or heading, one per table cell."""
    lignes = []
    for b in blocs_attendus(description, intercalaires):
        if b[0] == 'titre':
            lignes.append(b[2])
        elif b[0] == 'paragraphe':
            lignes.append(''.join(t for t, _ in b[1]))
        else:
            lignes += [c for l in b[1] for c in l]
    return lignes


def sans_fin_vide(lignes):
    while lignes and lignes[-1] == '':
        lignes.pop()
    return lignes


def relire_libreoffice(dossier, descriptions):
    with tempfile.TemporaryDirectory(prefix='vidu-documents-') as tmp:
        profil = os.path.join(tmp, 'profil')
        for ext in ('docx', 'odt'):
            fichiers = [os.path.join(dossier, f'{nom}.{ext}') for nom in descriptions]
            texte, pdf = os.path.join(tmp, ext, 'txt'), os.path.join(tmp, ext, 'pdf')
            soffice(profil, 'txt:Text (encoded):UTF8', texte, fichiers)
            soffice(profil, 'pdf', pdf, fichiers)
            for nom, description in descriptions.items():
                fichier = f'{nom}.{ext}'
                chemin = os.path.join(texte, f'{nom}.txt')
                if not os.path.exists(chemin):
                    FAUTES.append(f'{fichier} : pas de conversion en texte')
                    continue
                lu = open(chemin, encoding='utf-8-sig').read().split('\n')
                attendu = lignes_attendues(description, intercalaires=ext == 'docx')
                lu, attendu = sans_fin_vide(lu), sans_fin_vide(attendu)
                egal(len(lu), len(attendu), f'{fichier} (LibreOffice, texte) : nombre de lignes')
                for n, (a, b) in enumerate(zip(lu, attendu)):
                    egal(a, b, f'{fichier} (LibreOffice, texte), ligne {n + 1}')
                verifier_pdf(os.path.join(pdf, f'{nom}.pdf'), description, fichier)


def verifier_pdf(chemin, description, fichier):
    if not os.path.exists(chemin):
        FAUTES.append(f'{fichier} : pas de conversion en PDF')
        return
    info = subprocess.run(['pdfinfo', chemin], capture_output=True, text=True).stdout
    taille = re.search(r'Page size:\s+([\d.]+) x ([\d.]+) pts', info)
    verifier(taille and abs(float(taille.group(1)) - 595.3) < 1
             and abs(float(taille.group(2)) - 841.9) < 1, f'{fichier} (PDF) : pas A4 portrait')
    pages = int(re.search(r'Pages:\s+(\d+)', info).group(1))
    # The header's words in Latin script, which text extraction gives back in order.
    mots = [m for m in propre(description['enTetePage']).split()
            if all(ord(c) < 0x250 or c in '—«»' for c in m)]
    tableaux = [b for b in description['blocs'] if 'entete' in b and len(b['lignes']) > 40]
    pages_avec_entete_de_tableau = 0
    for p in range(1, pages + 1):
        texte = subprocess.run(['pdftotext', '-f', str(p), '-l', str(p), '-layout', chemin, '-'],
                               capture_output=True, text=True).stdout
        for mot in mots:
            verifier(mot in texte, f'{fichier} (PDF) : page {p} sans {mot!r} dans son en-tête')
        if tableaux and all(c in texte for c in tableaux[0]['entete']):
            pages_avec_entete_de_tableau += 1
    if tableaux:
        print(f'{fichier} (PDF) : {pages} pages, en-tête du long tableau sur '
              f'{pages_avec_entete_de_tableau}')
        # The long table spans pages, its header row on each of them.
        verifier(pages_avec_entete_de_tableau >= 3,
                 f'{fichier} (PDF) : en-tête du long tableau sur {pages_avec_entete_de_tableau} '
                 'page(s)')


def main():
    lecteur, dossier = sys.argv[1], sys.argv[2]
    descriptions = {}
    for chemin in sorted(glob.glob(os.path.join(dossier, '*.json'))):
        nom = os.path.splitext(os.path.basename(chemin))[0]
        descriptions[nom] = json.load(open(chemin, encoding='utf-8'))
    if not descriptions:
        print(f'aucune description dans {dossier}')
        return 1
    if lecteur == 'libreoffice':
        relire_libreoffice(dossier, descriptions)
    else:
        relire = relire_docx if lecteur == 'docx' else relire_odt
        for nom, description in descriptions.items():
            relire(os.path.join(dossier, f'{nom}.{lecteur}'), description)
    for faute in FAUTES:
        print(faute)
    print(f'{len(descriptions)} document(s), {len(FAUTES)} faute(s)')
    return 1 if FAUTES else 0


if __name__ == '__main__':
    sys.exit(main())
