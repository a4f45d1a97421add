// Paper and the smallest window: intervals and « IC 95 % » never break on screen at 900 × 600;
// in Chromium every printed page starts with the line naming the child; a success message
// scrolls with the page, an error stays in sight and a field reached under it stops below it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  fichier, lignes_d_observations, NOTES_BRUTES_COMPLETES, ouvrir, pages_imprimees, premiere_ligne,
} from './outils.mjs';

let s;
before(async () => { s = await ouvrir(); });
after(async () => { await s?.fermer(); });

const LIGNES = lignes_d_observations(40);
const DOSSIER = {
  format: 'vidu-v/dossier',
  version: 1,
  notesBrutes: NOTES_BRUTES_COMPLETES,
  notesStandard: {},
  patient: {
    nom: 'Delacroix', prenom: 'Léonie', dateNaissance: '2015-03-14', dateTest: '2024-11-05',
    service: 'Éducation nationale — Circonscription de Villeurbanne, service de psychologie scolaire',
    observations: LIGNES.join('\n'),
  },
};

const onglet = (libelle) => s.page.click(`nav.onglets button:text-is("${libelle}")`);

test('à 900 × 600, aucun intervalle ni « IC 95 % » ne passe à la ligne', async () => {
  await s.page.setInputFiles('.bandeau input[type=file]', fichier('normes-fictives.json'));
  await s.page.waitForSelector('.message.ok');
  await s.page.evaluate((d) => window.localStorage.setItem('vidu-v.dossier', JSON.stringify(d)), DOSSIER);
  await s.recharger();
  await s.page.setViewportSize({ width: 900, height: 600 });
  try {
    await onglet('3. Résultats');
    const mesure = await s.page.evaluate(() => {
      // The lines a piece of text spans: its rectangles' distinct tops.
      const lignes = (e) => {
        const r = document.createRange();
        r.selectNodeContents(e);
        return new Set([...r.getClientRects()].map((x) => Math.round(x.top))).size;
      };
      return {
        unites: [...document.querySelectorAll('.insecable')].map((e) => [e.textContent, lignes(e)]),
        debord: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      };
    });
    // Ten intervals, the two column headings, the QIT's interval.
    assert.equal(mesure.unites.length, 13);
    for (const [texte, n] of mesure.unites) assert.equal(n, 1, `« ${texte} » sur ${n} lignes`);
    assert.equal(mesure.debord, 0, 'la page déborde en largeur');
  } finally {
    await s.page.setViewportSize({ width: 1280, height: 900 });
  }
});

// Chromium repeats a table's header group on every page: the line naming the child heads each
// printed page of a long identity sheet.
test('chaque page imprimée par Chromium commence par le nom de l’enfant', async () => {
  await onglet('1. Identité & contexte');
  const pages = await pages_imprimees(s.page);
  assert.ok(pages.length >= 2, `${pages.length} page(s)`);
  pages.forEach((p, i) => {
    assert.equal(premiere_ligne(p), 'Delacroix Léonie · Date de l\'intervention : 05/11/2024', `page ${i + 1}`);
  });
  // The whole letterhead, once, at the top of the first page.
  assert.match(pages[0].replace(/\s+/g, ' '), /Éducation nationale — Circonscription de Villeurbanne, service de psychologie scolaire/);
});

test('un succès défile avec la page, une erreur reste en vue sans cacher le champ atteint', async () => {
  await s.page.setViewportSize({ width: 900, height: 600 });
  try {
    await s.page.click('button.lien');  // "Les retirer": back to the import field
    const haut = async (sel) => s.page.$eval(sel, (e) => e.getBoundingClientRect().top);
    // A success: gone from sight once the page is scrolled down.
    await s.page.setInputFiles('.bandeau input[type=file]', fichier('normes-fictives.json'));
    await s.page.waitForSelector('.message.ok');
    await onglet('1. Identité & contexte');
    await s.page.evaluate(() => window.scrollTo(0, 600));
    assert.ok(await haut('.message.ok') < 0, 'le message de réussite reste en vue');
    // An error: in sight after the same scroll.
    await s.page.evaluate(() => window.scrollTo(0, 0));
    await s.page.click('button.lien');
    await s.page.setInputFiles('.bandeau input[type=file]', fichier('normes-deux-defauts.json'));
    await s.page.waitForSelector('.message.erreur');
    await s.page.evaluate(() => window.scrollTo(0, 600));
    assert.ok(await haut('.message.erreur') >= 0, 'le message d’erreur sort de la vue');
    // Each field reached by the keyboard stops below the message.
    await s.page.focus('main.carte input');
    for (let i = 0; i < 14; ++i) {
      await s.page.keyboard.press('Tab');
      const r = await s.page.evaluate(() => {
        const m = document.querySelector('.message.erreur').getBoundingClientRect();
        const f = document.activeElement.getBoundingClientRect();
        return { tag: document.activeElement.tagName, champ: f.top, message: m.bottom };
      });
      if (r.tag !== 'INPUT' && r.tag !== 'TEXTAREA') continue;
      assert.ok(r.champ >= r.message, `champ à ${r.champ}, sous le message qui finit à ${r.message}`);
    }
  } finally {
    await s.page.setViewportSize({ width: 1280, height: 900 });
  }
});

test('aucune erreur ni violation de la politique', () => {
  assert.deepEqual(s.problemes(), []);
});
