// A whole session in the real page: import the fictional norms, type both dates and the fifteen
// raw scores, read the results, reload and find everything again. Screenshots of the three
// filled tabs go to build/natif/ecrans/.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { fichier, ouvrir } from './outils.mjs';

// Raw scores, in the table's order, that give in the generated norms for the band 9:4-9:7 the
// standard scores below (the same profile as the application's native tests).
const BRUTES = ['25', '26', '11', '16', '21', '33', '12', '12', '16', '15', '15', '9', '44', '18', '14'];
const STANDARD = ['12', '14', '9', '8', '6', '15', '10', '11', '9', '7', '13', '8', '10', '12', '11'];
const PRIMAIRES = [
  ['ICV — Compréhension Verbale', '29', '125', '95', '115–131', '+24,6', 'p<.01'],
  ['IVS — Visuo-Spatial', '23', '109', '73', '99–117', '+8,6', 'p<.15'],
  ['IRF — Raisonnement Fluide', '19', '97', '42', '90–105', '-3,4', 'non'],
  ['IMT — Mémoire de Travail', '17', '91', '27', '83–100', '-9,4', 'p<.15'],
  ['IVT — Vitesse de Traitement', '13', '80', '9', '73–92', '-20,4', 'p<.01'],
];
const ADDITIONNELS = [
  ['IRQ — Raisonnement Quantitatif (C.1)', '21', '103', '58', '95–110'],
  ['IMTA — Mémoire de Travail Auditive (C.2)', '16', '89', '23', '82–98'],
  ['INV — Non Verbal (C.3)', '57', '97', '42', '91–104'],
  ['IAG — Aptitude Générale (C.4)', '60', '113', '81', '106–119'],
  ['ICC — Compétence Cognitive (C.5)', '30', '84', '14', '78–93'],
];
const QIT = 'QIT 104 (Moyen) · rang percentile 61 · IC 95 % 98–110 · somme des sept notes standard = 74';
const SITUATION =
  "Le QIT s'établit à 104 (Moyen), ce qui situe l'enfant dans les normes de sa tranche d'âge. " +
  'Le profil est dispersé (indices de 80 à 125) : le score global ne résume pas le ' +
  "fonctionnement, l'analyse indice par indice prime.";

let s;
before(async () => { s = await ouvrir(); });
after(async () => { await s?.fermer(); });

const champ = (libelle) => s.page.locator('label').filter({ has: s.page.locator('span', { hasText: new RegExp(`^${libelle}$`) }) }).locator('input, textarea');
const onglet = (libelle) => s.page.click(`nav.onglets button:text-is("${libelle}")`);
const cellules = (table) => s.page.$$eval(`${table} tbody tr`, (rangs) => rangs.map((r) => [...r.children].map((c) => c.textContent)));
const brute = (i) => s.page.locator(`table.notes tbody tr:nth-child(${i + 1}) td:nth-child(2) input`);
const directe = (i) => s.page.locator(`table.notes tbody tr:nth-child(${i + 1}) td:nth-child(4) input`);

async function lireResultats() {
  await onglet('3. Résultats');
  const tables = await s.page.$$('table.resultats');
  assert.equal(tables.length, 2);
  assert.deepEqual(await cellules('table[aria-labelledby="titre-indices-primaires"]'), PRIMAIRES);
  assert.deepEqual(await cellules('table[aria-labelledby="titre-analyses-complementaires"]'), ADDITIONNELS);
  assert.equal(await s.page.textContent('p.qit'), QIT);
  assert.equal(await s.page.textContent('p.qit b'), '104');
  assert.equal(await s.page.textContent('p.situation'), SITUATION);
  assert.match(await s.page.textContent('p.avertissement'), /^Écart de 45 points entre les indices/);
}

test('une séance complète : normes, dates, notes brutes, résultats', async () => {
  await s.page.setInputFiles('.bandeau.normes-absentes input[type=file]', fichier('normes-fictives.json'));
  await s.page.waitForSelector('.bandeau.normes-ok');

  await champ('Nom').pressSequentially('Martin');
  await champ('Prénom').pressSequentially('Lina');
  await champ('Date de naissance').pressSequentially('2015-03-14');
  await champ('Date de l\'intervention').pressSequentially('2024-11-05');
  await champ('Observations').pressSequentially('Calme, attentive.');
  assert.equal(await champ('Âge chronologique').inputValue(), '9 ans 7 mois 22 j — 9:4-9:7');
  await s.ecran('seance-identite.png');

  await onglet('2. Notes');
  assert.equal(await s.page.textContent('.carte p.mention'), 'Conversion par la table A.1, tranche 9:4-9:7.');
  for (let i = 0; i < BRUTES.length; ++i) await brute(i).pressSequentially(BRUTES[i]);
  assert.deepEqual(await s.page.$$eval('td.note-standard', (l) => l.map((e) => e.textContent)), STANDARD);
  await s.ecran('seance-notes.png');

  await lireResultats();
  await s.ecran('seance-resultats.png');
  assert.deepEqual(s.problemes(), []);
});

test('après un rechargement tout est là, sur le premier onglet', async () => {
  await s.recharger();
  assert.equal(await s.page.getAttribute('nav.onglets button.actif', 'class'), 'onglet actif');
  assert.equal(await s.page.textContent('nav.onglets button.actif'), '1. Identité & contexte');
  assert.equal(await s.page.$('.message'), null);
  assert.equal(await champ('Nom').inputValue(), 'Martin');
  assert.equal(await champ('Observations').inputValue(), 'Calme, attentive.');
  assert.equal(await champ('Âge chronologique').inputValue(), '9 ans 7 mois 22 j — 9:4-9:7');
  await onglet('2. Notes');
  for (let i = 0; i < BRUTES.length; ++i) assert.equal(await brute(i).inputValue(), BRUTES[i]);
  await lireResultats();
  assert.deepEqual(s.problemes(), []);
});

test('taper au milieu du prénom laisse le curseur en place', async () => {
  await onglet('1. Identité & contexte');
  const prenom = champ('Prénom');
  await prenom.click();
  await s.page.keyboard.press('End');
  for (let i = 0; i < 2; ++i) await s.page.keyboard.press('ArrowLeft');
  await s.page.keyboard.type('-Rose', { delay: 5 });
  assert.equal(await prenom.inputValue(), 'Li-Rosena');
  assert.deepEqual(await prenom.evaluate((e) => [e.selectionStart, e.selectionEnd]), [7, 7]);
});

test('une saisie directe hors bornes reste affichée, la note retenue ne change pas', async () => {
  await onglet('2. Notes');
  const champ25 = directe(10);  // Information, converted from its raw score
  await champ25.pressSequentially('25');
  assert.equal(await champ25.inputValue(), '25');
  const dossier = JSON.parse(await s.stockage('vidu-v.dossier'));
  assert.equal(dossier.notesStandard.IN, '2');
  assert.equal(await s.page.textContent('table.notes tbody tr:nth-child(11) td.note-standard'), '13');
});

test('une note stockée « +9 » s\'affiche 9 dans son champ', async () => {
  const dossier = JSON.parse(await s.stockage('vidu-v.dossier'));
  dossier.notesStandard = { MC: '+9' };
  delete dossier.notesBrutes.MC;
  await s.page.evaluate((t) => localStorage.setItem('vidu-v.dossier', t), JSON.stringify(dossier));
  await s.recharger();
  await onglet('2. Notes');
  assert.equal(await directe(3).inputValue(), '9');
  assert.equal(await s.page.textContent('table.notes tbody tr:nth-child(4) td.note-standard'), '9');
  // Shown as a number; the stored entry is left as it was until the next edit.
  assert.equal(JSON.parse(await s.stockage('vidu-v.dossier')).notesStandard.MC, '+9');
  assert.deepEqual(s.problemes(), []);
});
