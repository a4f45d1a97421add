// A reload changes nothing: dates and a sex in any form, raw scores the norms cannot convert,
// all come back as typed, with the same age, retained scores and results; and a field that
// shows a text the program does not use says so, to the eye with the danger border and what it
// expects right under it (on screen only, nothing else moving), and to a screen reader with its
// description, while a valid field looks exactly as before.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { fichier, ouvrir } from './outils.mjs';

// Raw scores, in the table's order, converted in the generated norms for the band 9:4-9:7.
const BRUTES = ['25', '26', '11', '16', '21', '33', '12', '12', '16', '15', '15', '9', '44', '18', '14'];
const ROUGE = 'rgb(220, 38, 38)';
const BORD = 'rgb(226, 232, 240)';

let s;
let cdp;
before(async () => {
  s = await ouvrir();
  cdp = await s.contexte.newCDPSession(s.page);
});
after(async () => { await s?.fermer(); });

const champ = (libelle) => s.page.locator('label').filter({ has: s.page.locator('span', { hasText: new RegExp(`^${libelle}$`) }) }).locator('input, textarea');
const onglet = (libelle) => s.page.click(`nav.onglets button:text-is("${libelle}")`);
const brute = (i) => s.page.locator(`table.notes tbody tr:nth-child(${i + 1}) td:nth-child(2) input`);
const directe = (i) => s.page.locator(`table.notes tbody tr:nth-child(${i + 1}) td:nth-child(4) input`);

async function remplacer(locator, texte) {
  await locator.click();
  await s.page.keyboard.press('Control+A');
  await s.page.keyboard.press('Delete');
  await locator.pressSequentially(texte);
}

// Everything the three tabs show that the case file decides: each field's value and marking,
// the age, the retained scores, and the whole results card.
async function etat() {
  await onglet('1. Identité & contexte');
  const identite = await s.page.$$eval('main.carte input, main.carte textarea',
    (l) => l.map((e) => [e.value, e.getAttribute('aria-invalid')]));
  await onglet('2. Notes');
  const notes = await s.page.$$eval('table.notes tbody tr', (rangs) => rangs.map((r) => [
    ...[...r.querySelectorAll('input')].map((e) => [e.value, e.getAttribute('aria-invalid')]),
    r.querySelector('td.note-standard').textContent,
  ]));
  await onglet('3. Résultats');
  const resultats = await s.page.$eval('main.carte', (e) => e.innerText);
  await onglet('1. Identité & contexte');
  return { identite, notes, resultats };
}

// The accessible description that the browser gives a screen reader for `locator`'s element.
async function description(locator) {
  await locator.evaluate((e) => e.setAttribute('data-essai', ''));
  try {
    const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '[data-essai]' });
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    return nodes[0].description?.value ?? '';
  } finally {
    await locator.evaluate((e) => e.removeAttribute('data-essai'));
  }
}

const bordure = (locator) => locator.evaluate((e) => getComputedStyle(e).borderTopColor);

test('une date sans le format du fichier, un sexe en toutes lettres, des notes brutes inconvertibles : tout revient après un rechargement', async () => {
  await s.page.setInputFiles('.bandeau.normes-absentes input[type=file]', fichier('normes-fictives.json'));
  await s.page.waitForSelector('.bandeau.normes-ok');
  await champ('Nom').pressSequentially('Martin');
  await champ('Date de naissance').pressSequentially('2015-3-14');
  await champ("Date de l'intervention").pressSequentially('2024-11-05');
  await champ('Sexe \\(M ou F\\)').pressSequentially('fille');
  await onglet('2. Notes');
  for (const [i, note] of BRUTES.entries()) await brute(i).pressSequentially(note);
  // Cubes above its column, Similitudes negative, Matrices with a letter the field may refuse.
  await remplacer(brute(0), '70');
  await remplacer(brute(1), '-3');
  await remplacer(brute(2), '12a');
  await directe(0).pressSequentially('12');

  const avant = await etat();
  assert.equal(avant.identite[3][0], '2015-3-14');
  assert.equal(avant.identite[5][0], 'fille');
  assert.match(avant.identite[11][0], / — 9:4-9:7$/);
  assert.deepEqual(avant.notes[0], [['70', 'true'], ['12', null], '12']);
  assert.deepEqual(avant.notes[1], [['-3', 'true'], ['', null], '—']);
  assert.match(avant.resultats, /ICV — Compréhension Verbale/);

  await s.recharger();
  assert.deepEqual(await etat(), avant);

  // The same with a date that gives no age and a lower-case sex.
  await remplacer(champ('Date de naissance'), '14/03/2015');
  await remplacer(champ('Sexe \\(M ou F\\)'), 'm');
  const sans_age = await etat();
  assert.equal(sans_age.identite[3][0], '14/03/2015');
  assert.equal(sans_age.identite[11][0], 'Calculé automatiquement');
  await s.recharger();
  assert.deepEqual(await etat(), sans_age);
  assert.deepEqual(s.problemes(), []);
});

// The text shown under `locator`'s field, with whether it stands right under it (its top at the
// field's bottom, its left edge at the field's), or null when none is shown.
const aide = (locator) => locator.evaluate((e) => {
  const a = e.parentElement.querySelector('.aide-champ');
  if (a === null || a.offsetParent === null) return null;
  const c = e.getBoundingClientRect();
  const r = a.getBoundingClientRect();
  const sous = Math.abs(r.top - c.bottom) <= 10 && Math.abs(r.left - c.left) <= 10 && r.height > 0;
  return { texte: a.innerText, sous };
});

// Where every field of the card and every column of the score table stand.
const places = () => s.page.$$eval('main.carte input, main.carte textarea, main.carte th', (l) =>
  l.map((e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; }));

test('un champ invalide a la bordure rouge et dit pourquoi, à l\'écran et à la lecture ; un champ valide rien', async () => {
  const naissance = champ('Date de naissance');
  const sexe = champ('Sexe \\(M ou F\\)');
  const nom = champ('Nom');
  const DATE = 'date attendue au format AAAA-MM-JJ (par exemple 2015-03-14)';
  assert.equal(await naissance.getAttribute('aria-invalid'), 'true');
  assert.equal(await bordure(naissance), ROUGE);
  assert.equal(await description(naissance), DATE);
  assert.deepEqual(await aide(naissance), { texte: DATE, sous: true });
  assert.equal(await bordure(sexe), ROUGE);
  assert.equal(await description(sexe), 'M ou F attendu');
  assert.deepEqual(await aide(sexe), { texte: 'M ou F attendu', sous: true });
  assert.equal(await nom.getAttribute('aria-invalid'), null);
  assert.equal(await bordure(nom), BORD);
  assert.equal(await description(nom), '');
  assert.equal(await aide(nom), null);
  // Focused, the field keeps its border and shows the focus with a ring.
  await naissance.focus();
  assert.equal(await bordure(naissance), ROUGE);
  assert.equal(await naissance.evaluate((e) => getComputedStyle(e).outlineStyle), 'solid');

  // Valid again: the words go, and nothing else moves.
  const avant = await places();
  await remplacer(naissance, '2015-03-14');
  assert.equal(await naissance.getAttribute('aria-invalid'), null);
  assert.equal(await description(naissance), '');
  assert.equal(await aide(naissance), null);
  assert.deepEqual(await places(), avant);
  await naissance.blur();
  assert.equal(await bordure(naissance), BORD);

  await onglet('2. Notes');
  assert.equal(await bordure(brute(0)), ROUGE);
  assert.equal(await description(brute(0)), 'note brute de 0 à 58');
  assert.deepEqual(await aide(brute(0)), { texte: 'note brute de 0 à 58', sous: true });
  assert.equal(await bordure(brute(3)), BORD);
  assert.equal(await description(brute(3)), '');
  assert.equal(await aide(brute(3)), null);
  // The table keeps its columns and its rows as a field turns invalid.
  const table = await places();
  await remplacer(directe(4), '25');
  assert.equal(await directe(4).inputValue(), '25');
  assert.equal(await bordure(directe(4)), ROUGE);
  assert.equal(await description(directe(4)), 'note standard de 1 à 19');
  assert.deepEqual(await aide(directe(4)), { texte: 'note standard de 1 à 19', sous: true });
  assert.deepEqual(await places(), table);
  assert.equal(await bordure(directe(5)), BORD);
  assert.equal(await description(directe(5)), '');
  assert.equal(await aide(directe(5)), null);
  // The cell's visible text: the field's name, there for screen readers only, left out; what
  // the field expects.
  assert.equal(await s.page.locator('table.notes tbody tr:nth-child(5) td:nth-child(4)').evaluate((td) => {
    const copie = td.cloneNode(true);
    copie.querySelectorAll('.pour-lecteur').forEach((e) => e.remove());
    document.body.append(copie);
    const texte = copie.innerText;
    copie.remove();
    return texte;
  }), 'note standard de 1 à 19');
  // Not on paper.
  await s.page.emulateMedia({ media: 'print' });
  const sur_papier = await s.page.$$eval('.aide-champ', (l) => l.map((e) => getComputedStyle(e).display));
  assert.ok(sur_papier.length >= 3 && sur_papier.every((d) => d === 'none'), String(sur_papier));
  await s.page.emulateMedia({ media: 'screen' });
  assert.deepEqual(s.problemes(), []);
});

test('la bordure rouge ne change rien à l\'aspect d\'un champ valide', async () => {
  // Each field's pixels with the stylesheet as shipped, then without its rules for invalid
  // fields: a valid field is the same, an invalid one is not (the comparison sees the border).
  await onglet('1. Identité & contexte');
  await remplacer(champ('Sexe \\(M ou F\\)'), 'fille');
  await s.page.locator('h3').first().click();
  const champs = {
    valide: champ('Nom'),
    'valide vide': champ('Classe'),
    invalide: champ('Sexe \\(M ou F\\)'),
  };
  const images = async () => Object.fromEntries(await Promise.all(
    Object.entries(champs).map(async ([nom, c]) => [nom, await c.screenshot()])));
  const avant = await images();
  const retirees = await s.page.evaluate(() => {
    let n = 0;
    for (const feuille of document.styleSheets) {
      for (let i = feuille.cssRules.length - 1; i >= 0; i--) {
        if (feuille.cssRules[i].cssText.includes('aria-invalid')) {
          feuille.deleteRule(i);
          n++;
        }
      }
    }
    return n;
  });
  assert.ok(retirees > 0);
  const apres = await images();
  assert.ok(avant.valide.equals(apres.valide), 'un champ valide a changé');
  assert.ok(avant['valide vide'].equals(apres['valide vide']), 'un champ valide vide a changé');
  assert.ok(!avant.invalide.equals(apres.invalide), 'la bordure rouge ne se voit pas');
  await s.recharger();
});
