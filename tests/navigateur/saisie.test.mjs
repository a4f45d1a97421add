// Typing in the real page: the caret never jumps while the view is patched, every keystroke is
// stored, and a reload finds the case file again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { ouvrir } from './outils.mjs';

let s;
before(async () => { s = await ouvrir(); });
after(async () => { await s?.fermer(); });

const champNom = () => s.page.locator('label', { hasText: /^Nom$/ }).locator('input');

test('taper au milieu d\'un champ laisse le curseur où il est', async () => {
  const champ = champNom();
  await champ.click();
  await s.page.keyboard.type('Durand');
  await s.page.keyboard.press('Home');
  await s.page.keyboard.press('ArrowRight');
  await s.page.keyboard.type('xy');
  assert.equal(await champ.inputValue(), 'Dxyurand');
  assert.deepEqual(await champ.evaluate((e) => [e.selectionStart, e.selectionEnd]), [3, 3]);
  const dossier = JSON.parse(await s.stockage('vidu-v.dossier'));
  assert.equal(dossier.patient.nom, 'Dxyurand');
});

test('après un rechargement, le dossier est relu tel quel', async () => {
  await s.recharger();
  assert.equal(await champNom().inputValue(), 'Dxyurand');
  assert.deepEqual(s.problemes(), []);
});

test('un caractère nul venu du dossier reste affiché et enregistré', async () => {
  const dossier = JSON.parse(await s.stockage('vidu-v.dossier'));
  dossier.patient.nom = 'A\u0000B';
  await s.page.evaluate((t) => window.localStorage.setItem('vidu-v.dossier', t),
    JSON.stringify(dossier));
  await s.recharger();
  const champ = champNom();
  assert.equal(await champ.inputValue(), 'A\u0000B');
  await champ.click();
  await s.page.keyboard.press('End');
  await s.page.keyboard.type('C');
  assert.equal(JSON.parse(await s.stockage('vidu-v.dossier')).patient.nom, 'A\u0000BC');
});
