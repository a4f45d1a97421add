// A web view whose local storage refuses every access: the page starts and works in memory,
// says that what is typed or imported will not be kept, and nothing survives a reload.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { fichier, ouvrir } from './outils.mjs';

let s;
before(async () => {
  s = await ouvrir({
    avant: () => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('accès refusé', 'SecurityError'); },
      });
    },
  });
});
after(async () => { await s?.fermer(); });

const champNom = () => s.page.locator('label', { hasText: /^Nom$/ }).locator('input');

test('sans stockage, la saisie et l\'import marchent en mémoire, sans erreur', async () => {
  await champNom().fill('Martin');
  assert.equal(await s.page.textContent('.message.erreur p'),
               "✗ Le dossier n'a pas pu être enregistré sur ce poste : ce qui est saisi sera " +
               'perdu à la fermeture.');
  await s.page.setInputFiles('.bandeau input[type=file]', fichier('normes-fictives.json'));
  await s.page.waitForSelector('.bandeau.normes-ok');
  assert.equal(await champNom().inputValue(), 'Martin');
  // The refused write reaches the application, which says the norms are for this run only.
  assert.equal(await s.page.textContent('.message.erreur p'),
               '✗ Normes chargées pour cette séance seulement : ce poste a refusé de les ' +
               'enregistrer, l\'import sera à refaire au prochain lancement.');
  assert.deepEqual(s.problemes(), []);
});

test('sans stockage, un rechargement repart de rien', async () => {
  await s.recharger();
  assert.equal(await champNom().inputValue(), '');
  assert.ok(await s.page.isVisible('.bandeau.normes-absentes'));
  assert.deepEqual(s.problemes(), []);
});
