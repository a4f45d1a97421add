// A local storage filled up to its real quota by another key: the first writes of the case file
// pass, a long paste is refused by the browser, and the page says that the typing will be lost,
// once for the whole series of refused writes; once room is made again, the next keystroke
// stores everything and the warning goes.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { ouvrir } from './outils.mjs';

const AVERTISSEMENT = "✗ Le dossier n'a pas pu être enregistré sur ce poste : ce qui est saisi " +
                      'sera perdu à la fermeture.';
const REMPLISSAGE = 'autre-chose';
const COLLE = 'a'.repeat(5000);

let s;
before(async () => { s = await ouvrir(); });
after(async () => { await s?.fermer(); });

const champ = (libelle) => s.page.locator('label', { hasText: new RegExp(`^${libelle}$`) })
  .locator('input, textarea');
const messages = () => s.page.$$eval('.message', (l) => l.map((e) => `${e.className} ${e.querySelector('p').textContent}`));
const dossier = async () => JSON.parse(await s.stockage('vidu-v.dossier'));

// Fills the storage with one other key until only about `marge` characters are left.
function remplir(marge) {
  return s.page.evaluate(([cle, reste]) => {
    let bas = 0;
    let haut = 1 << 25;
    while (bas < haut) {
      const milieu = Math.ceil((bas + haut) / 2);
      try {
        window.localStorage.setItem(cle, 'x'.repeat(milieu));
        bas = milieu;
      } catch {
        haut = milieu - 1;
      }
    }
    window.localStorage.setItem(cle, 'x'.repeat(bas - reste));
    return bas;
  }, [REMPLISSAGE, marge]);
}

test('un poste plein : le dossier non enregistré est signalé une fois par série', async () => {
  const page = s.page;
  await champ('Nom').fill('Martin');
  assert.equal((await dossier()).patient.nom, 'Martin');
  assert.ok(await remplir(1000) > 100000, 'the quota was reached');

  await champ('Anamnèse').fill(COLLE);
  assert.deepEqual(await messages(), [`message erreur ${AVERTISSEMENT}`]);
  assert.equal((await dossier()).patient.anamnese, '', 'the refused text did not reach storage');

  // Closed, and the writes are still refused: not said again for the same series.
  await page.click('.message .fermer');
  await champ('Anamnèse').press('End');
  await page.keyboard.type('bc');
  assert.deepEqual(await messages(), []);
  assert.equal(await champ('Anamnèse').inputValue(), `${COLLE}bc`);

  // Room again: the next keystroke stores the whole case file, typing of the series included.
  await page.evaluate((cle) => window.localStorage.removeItem(cle), REMPLISSAGE);
  await page.keyboard.type('d');
  assert.equal((await dossier()).patient.anamnese, `${COLLE}bcd`);

  // A new series warns again, and the warning goes as soon as a write passes.
  await remplir(1000);
  await page.keyboard.type('e'.repeat(10));
  await champ('Observations').fill(COLLE);
  assert.deepEqual(await messages(), [`message erreur ${AVERTISSEMENT}`]);
  await page.evaluate((cle) => window.localStorage.removeItem(cle), REMPLISSAGE);
  await champ('Observations').press('End');
  await page.keyboard.type('f');
  assert.deepEqual(await messages(), []);
  assert.deepEqual(s.problemes(), []);
});

// Typing at the bottom of the first tab, the page scrolled down: the warning is in sight there,
// beside the field, and stays while the writes are refused.
test('l’avertissement se voit là où l’on tape, en bas de la page', async () => {
  const page = s.page;
  // The window at its smallest height.
  await page.setViewportSize({ width: 1280, height: 600 });
  await remplir(1000);
  await champ('Conclusion').fill(COLLE);
  await champ('Conclusion').press('End');
  await page.keyboard.type('g');
  const vus = await page.evaluate(() => {
    const dans_la_vue = (e) => {
      const r = e.getBoundingClientRect();
      return r.top >= 0 && r.bottom <= window.innerHeight;
    };
    return { defilement: window.scrollY, message: dans_la_vue(document.querySelector('.message')),
      champ: dans_la_vue(document.activeElement) };
  });
  assert.ok(vus.defilement > 0, 'the page did not need scrolling: the case shows nothing');
  assert.deepEqual([vus.message, vus.champ], [true, true]);
  assert.deepEqual(await messages(), [`message erreur ${AVERTISSEMENT}`]);
  await page.evaluate((cle) => window.localStorage.removeItem(cle), REMPLISSAGE);
  await page.keyboard.type('h');
  assert.deepEqual(await messages(), []);
  await page.setViewportSize({ width: 1280, height: 900 });
});

test('après un rechargement, tout ce qui a été enregistré revient, sans message', async () => {
  await s.recharger();
  assert.equal(await champ('Nom').inputValue(), 'Martin');
  assert.equal(await champ('Anamnèse').inputValue(), `${COLLE}bcd${'e'.repeat(10)}`);
  assert.equal(await champ('Observations').inputValue(), `${COLLE}f`);
  assert.deepEqual(await messages(), []);
  assert.deepEqual(s.problemes(), []);
});
