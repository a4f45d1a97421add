// The page checked by axe-core (WCAG 2.0 to 2.2 A and AA, and best practices) on sixteen
// screens: the first screen, each tab with a full case file, the results and the notes after an
// import, a refused import, a start with stored norms, each tab with invalid fields, the
// warning that the case file could not be stored, and the dialog of « Nouveau dossier ». Only two rules may fail: `color-contrast`,
// on the colours of the stylesheet kept as they are, and `heading-order`, since the card's
// headings are h3 and the banner's h2 exists only without norms. Then the focus of a text field
// in forced colours and with more contrast asked, the normal look unchanged.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';

import { fichier, ouvrir } from './outils.mjs';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const REGLES_ADMISES = new Set(['color-contrast', 'heading-order']);

// The fifteen raw scores of a whole profile (band 9:4-9:7 of the generated norms), a direct
// score beside each, and every identity and context field filled in.
const BRUTES = ['25', '26', '11', '16', '21', '33', '12', '12', '16', '15', '15', '9', '44', '18', '14'];
const CODES = ['CU', 'SI', 'MA', 'MC', 'CO', 'VO', 'BA', 'PV', 'MI', 'SY', 'IN', 'LC', 'BR', 'CP', 'AR'];
const DOSSIER_PLEIN = JSON.stringify({
  format: 'vidu-v/dossier',
  version: 1,
  patient: {
    service: 'Service de psychologie', nom: 'Martin', prenom: 'Lina',
    dateNaissance: '2015-03-14', dateTest: '2024-11-05', sexe: 'F', etablissement: 'École Jaurès',
    classe: 'CM1', examinateur: 'A. Durand', fonction: 'Psychologue', lieu: 'Lyon',
    questionnement: 'Difficultés en classe.', anamnese: 'RAS.', observations: 'Calme, attentive.',
    conclusion: 'À revoir.',
  },
  notesBrutes: Object.fromEntries(CODES.map((c, i) => [c, BRUTES[i]])),
  notesStandard: Object.fromEntries(CODES.map((c) => [c, '10'])),
});

let s;
before(async () => { s = await ouvrir(); });
after(async () => { await s?.fermer(); });

const onglet = (libelle) => s.page.click(`nav.onglets button:text-is("${libelle}")`);

// The violations axe finds on the page as it is now, but the two admitted rules.
async function violations() {
  // Through the DevTools protocol, as a user's own tool would: the page's policy does not apply.
  await s.page.evaluate(AXE);
  const resultat = await s.page.evaluate(() => window.axe.run(document, {
    runOnly: { type: 'tag',
               values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
  }));
  return resultat.violations.filter((v) => !REGLES_ADMISES.has(v.id))
    .map((v) => `${v.id} (${v.impact}) : ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

async function verifier(ecran) {
  assert.deepEqual(await violations(), [], ecran);
}

test('premier écran', async () => {
  await verifier('premier écran');
});

test('import refusé, avec la liste des défauts', async () => {
  await s.page.setInputFiles('.bandeau input[type=file]', fichier('normes-deux-defauts.json'));
  await s.page.waitForSelector('.message.erreur ul');
  await verifier('import refusé');
});

test('notes et résultats après un import', async () => {
  await s.page.setInputFiles('.bandeau input[type=file]', fichier('normes-fictives.json'));
  await s.page.waitForSelector('.message.ok');
  await onglet('2. Notes');
  await verifier('notes après import');
  await onglet('3. Résultats');
  await s.page.waitForSelector('table.resultats');
  await verifier('résultats après import');
});

test('démarrage avec normes stockées, puis chaque onglet avec un dossier plein', async () => {
  await s.page.evaluate((t) => localStorage.setItem('vidu-v.dossier', t), DOSSIER_PLEIN);
  await s.recharger();
  assert.equal(await s.page.$$eval('.bandeau.normes-ok', (l) => l.length), 1);
  await verifier('démarrage avec normes stockées');
  for (const libelle of ['2. Notes', '3. Résultats', '4. Compte-rendu', '1. Identité & contexte']) {
    await onglet(libelle);
    await verifier(libelle);
    // The whole profile was read: the results are complete.
    if (libelle === '3. Résultats') assert.equal(await s.page.textContent('p.qit b'), '104');
  }
  assert.deepEqual(s.problemes(), []);
});

// Fields the program does not use, each saying why under it: a birth date written the French
// way, a sex in full, a raw score above its column, a direct score out of range; the message
// that the case file could not be stored (every field described by it); then the dialog of
// « Nouveau dossier ».
test('chaque onglet avec des champs invalides, l\'avertissement de saisie, le dialogue', async () => {
  const dossier = JSON.parse(DOSSIER_PLEIN);
  dossier.patient.dateNaissance = '14/03/2015';
  dossier.patient.sexe = 'fille';
  dossier.notesBrutes.MC = '99';
  await s.page.evaluate((t) => localStorage.setItem('vidu-v.dossier', t), JSON.stringify(dossier));
  await s.recharger();
  await onglet('2. Notes');
  await s.page.locator('input[aria-labelledby="nom-standard-CU"]').fill('25');
  assert.equal(await s.page.$$eval('.aide-champ', (l) => l.length), 2);
  await verifier('notes invalides');
  for (const libelle of ['3. Résultats', '4. Compte-rendu', '1. Identité & contexte']) {
    await onglet(libelle);
    await verifier(`${libelle}, champs invalides`);
  }
  assert.equal(await s.page.$$eval('.aide-champ', (l) => l.length), 2);
  // A store that refuses the case file, then room again.
  await s.page.evaluate(() => {
    const ecrire = Storage.prototype.setItem;
    Storage.prototype.setItem = function () { throw new DOMException('plein', 'QuotaExceededError'); };
    window.viduRetablir = () => { Storage.prototype.setItem = ecrire; };
  });
  await s.page.locator('label:has(span:text-is("Nom")) input').press('End');
  await s.page.keyboard.type('x');
  await s.page.waitForSelector('.message.erreur');
  await verifier('avertissement de saisie');
  await s.page.evaluate(() => window.viduRetablir());
  await s.page.keyboard.press('Backspace');
  await s.page.click('button.nouveau-dossier');
  await s.page.waitForSelector('dialog[open]');
  await verifier('dialogue « Nouveau dossier »');
  await s.page.keyboard.press('Escape');
  assert.deepEqual(s.problemes(), []);
});

// The outline of a focused text field, and its border colour, in each rendering mode.
async function anneau(media) {
  await s.page.emulateMedia(media);
  await onglet('1. Identité & contexte');
  const champ = s.page.locator('label:has(span:text-is("Nom")) input');
  await champ.focus();
  const style = await champ.evaluate((e) => {
    const c = getComputedStyle(e);
    return { contour: c.outlineStyle, bord: c.borderTopColor, focalise: document.activeElement === e };
  });
  await s.page.emulateMedia({ forcedColors: 'none', contrast: 'no-preference' });
  return style;
}

test('le focus d\'un champ se voit en couleurs forcées et en contraste renforcé, sans rien changer sinon', async () => {
  assert.deepEqual(await anneau({ forcedColors: 'none', contrast: 'no-preference' }),
                   { contour: 'none', bord: 'rgb(37, 99, 235)', focalise: true });
  assert.equal((await anneau({ forcedColors: 'active' })).contour, 'solid');
  assert.equal((await anneau({ contrast: 'more' })).contour, 'solid');
});
