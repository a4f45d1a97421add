// The report tab in Chromium: the five domain texts come back after a reload, each export is
// offered as a file named after the child (the same bytes twice), and the tab prints as the
// report alone, the child's line heading every page.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  cheminDonne, fichier, NOTES_BRUTES_COMPLETES, ouvrir, pages_imprimees, premiere_ligne,
} from './outils.mjs';

let s;
before(async () => { s = await ouvrir(); });
after(async () => { await s?.fermer(); });

const onglet = (libelle) => s.page.click(`nav.onglets button:text-is("${libelle}")`);
const champ = (libelle) => s.page.locator('label').filter({ has: s.page.locator('span', { hasText: new RegExp(`^${libelle}$`) }) }).locator('input, textarea');

const DOMAINES = ['Compréhension Verbale', 'Visuo-Spatial', 'Raisonnement Fluide', 'Mémoire de Travail',
                  'Vitesse de Traitement'];
const TEXTES = [
  'Vocabulaire riche & précis <sans> "guillemets".',
  'Bonne construction.\nDeuxième ligne.',
  'Raisonnement 😀 fluide',
  'Empan « court » — שלום עולם',
  "L'attention fluctue.",
];

async function remplir() {
  await s.page.setInputFiles('.bandeau.normes-absentes input[type=file]', fichier('normes-fictives.json'));
  await s.page.waitForSelector('.bandeau.normes-ok');
  for (const [libelle, valeur] of [['Nom', 'Martin'], ['Prénom', 'Lina'], ['Date de naissance', '2015-03-14'],
    ["Date de l'intervention", '2024-11-05'], ['Examinateur', 'J. Durand']]) {
    await champ(libelle).fill(valeur);
  }
  await onglet('2. Notes');
  const rangs = s.page.locator('table.notes tbody tr');
  for (const [i, note] of Object.values(NOTES_BRUTES_COMPLETES).entries()) {
    await rangs.nth(i).locator('td:nth-child(2) input').fill(note);
  }
  await onglet('4. Compte-rendu');
  for (const [i, domaine] of DOMAINES.entries()) {
    await champ(`Analyse — ${domaine}`).fill(TEXTES[i]);
  }
}

test('les cinq analyses restent après un rechargement', async () => {
  await remplir();
  await s.recharger();
  await onglet('4. Compte-rendu');
  for (const [i, domaine] of DOMAINES.entries()) {
    assert.equal(await champ(`Analyse — ${domaine}`).inputValue(), TEXTES[i], domaine);
  }
  assert.match(await s.page.locator('main.carte').innerText(), /Compréhension Verbale \(ICV\) : note composite \d+/);
  assert.deepEqual(s.problemes(), []);
});

test('chaque export est proposé comme un fichier au nom de l’enfant, identique d’un export à l’autre et au fichier natif', async () => {
  const dossier = mkdtempSync(join(tmpdir(), 'vidu-export-'));
  // The same case file, norms and day, written by the native build of the same code.
  writeFileSync(join(dossier, 'dossier.json'), await s.stockage('vidu-v.dossier'));
  writeFileSync(join(dossier, 'normes.json'), await s.stockage('vidu-v.normes'));
  const aujourdhui = await s.page.evaluate(() => {
    const d = new Date();
    const deux = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}-${deux(d.getMonth() + 1)}-${deux(d.getDate())}`;
  });
  for (const [bouton, extension, partie] of [['Exporter (.docx)', 'docx', 'word/document.xml'],
    ['Exporter (.odt)', 'odt', 'content.xml']]) {
    const octets = [];
    for (let fois = 0; fois < 2; ++fois) {
      const attente = s.page.waitForEvent('download');
      await s.page.click(`button:text-is("${bouton}")`);
      const telechargement = await attente;
      assert.equal(telechargement.suggestedFilename(), `Compte-rendu Martin Lina 2024-11-05.${extension}`);
      const chemin = join(dossier, `${fois}.${extension}`);
      await telechargement.saveAs(chemin);
      octets.push(readFileSync(chemin));
    }
    assert.equal(octets[0].subarray(0, 2).toString('latin1'), 'PK', extension);
    assert.ok(octets[0].includes(partie), `${partie} absent du .${extension}`);
    assert.ok(octets[0].equals(octets[1]), `deux exports du même dossier diffèrent (.${extension})`);
    const natif = join(dossier, `natif.${extension}`);
    execFileSync(cheminDonne('VIDU_ECRIRE_COMPTE_RENDU'), [join(dossier, 'dossier.json'),
      join(dossier, 'normes.json'), aujourdhui, extension, natif]);
    assert.ok(octets[0].equals(readFileSync(natif)), `l’export de Chromium diffère du fichier natif (.${extension})`);
  }
  assert.deepEqual(s.problemes(), []);
});

test('l’onglet s’imprime comme le compte-rendu seul, le nom de l’enfant en tête de chaque page', async () => {
  // Long enough to run over several pages.
  await champ('Analyse — Vitesse de Traitement').fill(Array.from({ length: 120 }, (_, i) => `Ligne ${i + 1} de l'analyse.`).join('\n'));
  const pages = await pages_imprimees(s.page);
  assert.ok(pages.length >= 2, `${pages.length} page(s)`);
  pages.forEach((p, i) => {
    assert.equal(premiere_ligne(p), 'Martin Lina · Date de l\'intervention : 05/11/2024', `page ${i + 1}`);
  });
  const tout = pages.join('\n').replace(/[ \t]+/g, ' ');
  for (const attendu of ['Compte-rendu du bilan psychométrique', 'Analyse par domaine cognitif',
    'Vocabulaire riche & précis <sans> "guillemets".', 'Ligne 120 de l\'analyse.', 'Fait le']) {
    assert.ok(tout.includes(attendu), `« ${attendu} » manque sur le papier`);
  }
  for (const absent of ['Exporter', 'Cotation et compte-rendu psychologique', 'Date d\'impression']) {
    assert.ok(!tout.includes(absent), `« ${absent} » imprimé`);
  }
});
