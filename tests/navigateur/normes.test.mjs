// Import of a norms file through the real file input, under the page's security policy: a
// refusal with its list, the same file name picked again once corrected, the norms kept after a
// reload, and what a printed page holds.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { fichier, ouvrir } from './outils.mjs';

const DEFAUTS = [
  'B.1 9 IVS : seuils non décroissants (3.5 2.5 2 2)',
  'B.1 : ligne « tout » absente',
];

let s;
let dossier;
before(async () => {
  s = await ouvrir();
  dossier = mkdtempSync(join(tmpdir(), 'vidu-normes-'));
});
after(async () => {
  await s?.fermer();
  if (dossier) rmSync(dossier, { recursive: true, force: true });
});

// The user's file, always under the same name: refused first, then corrected in place.
const choisi = () => join(dossier, 'normes.json');
const visible = (selecteur) => s.page.isVisible(selecteur);
const champ = '.bandeau.normes-absentes input[type=file]';

test('un fichier refusé affiche le message rouge et la liste de ses défauts', async () => {
  const page = s.page;
  assert.ok(await visible('.bandeau.normes-absentes'));
  // A choice confirmed with no file does nothing.
  await page.setInputFiles(champ, []);
  await new Promise((r) => setTimeout(r, 100));
  assert.equal(await page.$$eval('.message', (l) => l.length), 0);

  copyFileSync(fichier('normes-deux-defauts.json'), choisi());
  await page.setInputFiles(champ, choisi());
  await page.waitForSelector('.message.erreur');

  assert.equal(await page.textContent('.message.erreur p'),
               `✗ Ces normes ne passent pas les contrôles d'intégrité : ${DEFAUTS.join(' · ')}`);
  assert.deepEqual(await page.$$eval('.message.erreur li', (l) => l.map((e) => e.textContent)),
                   DEFAUTS);
  assert.equal(await page.$eval('.message.erreur', (e) => getComputedStyle(e).color),
               'rgb(153, 27, 27)');
  assert.ok(await visible('.bandeau.normes-absentes'));
  assert.equal(await s.stockage('vidu-v.normes'), null);
  // Emptied after the pick, so that choosing the same file again is a new change.
  assert.equal(await page.$eval(champ, (e) => e.value), '');
  await s.ecran('refus.png');
});

test('le même fichier, corrigé et choisi de nouveau, est relu et accepté', async () => {
  const page = s.page;
  copyFileSync(fichier('normes-fictives.json'), choisi());
  await page.setInputFiles(champ, choisi());
  await page.waitForSelector('.bandeau.normes-ok');

  assert.equal(await page.textContent('.bandeau.normes-ok span'),
               '✓ Normes du manuel chargées sur ce poste.');
  assert.equal(await page.textContent('.message.ok p'),
               "✓ Normes chargées. Elles restent sur ce poste, l'import ne sera pas à refaire.");
  assert.equal(await page.$$eval('.message li', (l) => l.length), 0);
  const bord = await page.$eval('.bandeau.normes-ok', (e) => getComputedStyle(e).borderLeftColor);
  assert.equal(bord, 'rgb(22, 163, 74)');
  assert.equal(await s.stockage('vidu-v.normes'), readFileSync(choisi(), 'utf8'));
  await s.ecran('normes-chargees.png');
});

test("à l'impression, la barre d'onglets, le bandeau et le message disparaissent", async () => {
  const page = s.page;
  assert.ok(await visible('.message.ok'));
  await page.emulateMedia({ media: 'print' });
  try {
    for (const cache of ['nav.onglets', '.bandeau', '.message', '.fermer']) {
      assert.equal(await visible(cache), false, cache);
    }
    assert.ok(await visible('header.entete'));
    assert.ok(await visible('main.carte'));
    const fond = await page.$eval('body', (b) => {
      const st = getComputedStyle(b);
      return `${st.backgroundColor} ${st.backgroundImage}`;
    });
    assert.equal(fond, 'rgb(255, 255, 255) none');
  } finally {
    await page.emulateMedia({ media: 'screen' });
  }
});

test('après un rechargement, les normes sont toujours là, sans message', async () => {
  await s.recharger();
  assert.ok(await visible('.bandeau.normes-ok'));
  assert.equal(await s.page.$$eval('.message', (l) => l.length), 0);
  assert.deepEqual(s.problemes(), []);
});
