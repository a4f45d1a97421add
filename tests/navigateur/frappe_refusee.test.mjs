// A store that refuses the case file from its fourth write on, while the user types: every
// keystroke stays in the field and in the case file, the warning is shown without taking the
// focus (the field is described by it instead), and once the store works again one keystroke
// stores the whole case file.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { ouvrir } from './outils.mjs';

const AVERTISSEMENT = "✗ Le dossier n'a pas pu être enregistré sur ce poste : ce qui est saisi " +
                      'sera perdu à la fermeture.';
const LIGNE = "Né à terme, marche à 13 mois ; suivi en orthophonie depuis le CP.";

// Before the page's script: a store in memory that refuses the case file's writes from the
// fourth on, until `viduReparer()`; and a log of every focus move (what left, what came).
function stockageRefusant() {
  const valeurs = new Map();
  let ecritures = 0;
  let repare = false;
  window.viduReparer = () => { repare = true; };
  const stockage = {
    getItem: (c) => (valeurs.has(String(c)) ? valeurs.get(String(c)) : null),
    setItem(c, v) {
      if (String(c) === 'vidu-v.dossier' && ++ecritures >= 4 && !repare) {
        throw new DOMException('refusé', 'QuotaExceededError');
      }
      valeurs.set(String(c), String(v));
    },
    removeItem: (c) => { valeurs.delete(String(c)); },
  };
  Object.defineProperty(window, 'localStorage', { get: () => stockage });
  window.viduFocus = [];
  const nom = (e) => (e instanceof Element ? `${e.tagName} ${e.getAttribute('aria-labelledby') ?? e.className}` : String(e));
  document.addEventListener('focusout', (e) => window.viduFocus.push(`quitte ${nom(e.target)}`), true);
}

const cas = [
  { nom: 'touche par touche', delai: 60 },
  { nom: 'à pleine vitesse', delai: 0 },
];

for (const c of cas) {
  test(`le stockage refuse en cours de frappe, ${c.nom} : aucune frappe perdue`, async () => {
    const s = await ouvrir({ avant: stockageRefusant });
    try {
      const page = s.page;
      const champ = (libelle) => page.locator('label', { hasText: new RegExp(`^${libelle}$`) })
        .locator('input, textarea');
      const cubes = page.locator('input[aria-labelledby="nom-brute-CU"]');
      // Types `texte` into `locator`, focused first; then checks that the focus never moved.
      const taper = async (locator, texte) => {
        await locator.click();
        await page.evaluate(() => { window.viduFocus = []; });
        await page.keyboard.type(texte, { delay: c.delai });
        assert.deepEqual(await page.evaluate(() => window.viduFocus), [], 'the focus left the field');
        assert.ok(await locator.evaluate((e) => e === document.activeElement));
        assert.equal(await locator.inputValue(), texte);
        // Described by the warning, for a screen reader, while it is shown.
        assert.match(await locator.getAttribute('aria-describedby'), /message-texte/);
      };

      await taper(champ('Nom'), 'Dupont');
      assert.equal(await page.textContent('.message p'), AVERTISSEMENT);
      // The case file in memory names the document.
      assert.equal(await page.title(), 'VIDU-V Dupont — Identité');
      const stocke = JSON.parse(await s.stockage('vidu-v.dossier'));
      assert.equal(stocke.patient.nom, 'Dup', 'the last stored write was the third');

      await page.click('nav.onglets button:text-is("2. Notes")');
      await taper(cubes, '123');
      await page.click('nav.onglets button:text-is("1. Identité & contexte")');
      await taper(champ('Anamnèse'), LIGNE);
      assert.equal(await champ('Nom').inputValue(), 'Dupont');
      assert.equal(await page.$$eval('.message', (l) => l.length), 1);

      // The store works again: one keystroke stores the whole case file, and the warning goes.
      await page.evaluate(() => window.viduReparer());
      await page.keyboard.type('.');
      const dossier = JSON.parse(await s.stockage('vidu-v.dossier'));
      assert.deepEqual([dossier.patient.nom, dossier.notesBrutes.CU, dossier.patient.anamnese],
                       ['Dupont', '123', `${LIGNE}.`]);
      assert.equal(await page.$$eval('.message', (l) => l.length), 0);
      assert.deepEqual(s.problemes(), []);
    } finally {
      await s.fermer();
    }
  });
}
