// What a printed page holds, for both forms of the norms banner: the header and the card only;
// the banner (whatever its state class), the tab bar, the message and its close button are not
// displayed, and the background is white.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { fichier, ouvrir } from './outils.mjs';

let s;
before(async () => { s = await ouvrir(); });
after(async () => { await s?.fermer(); });

const CACHES = ['nav.onglets', '.bandeau', '.message', '.fermer'];
const MONTRES = ['header.entete', 'main.carte'];
const champ = '.bandeau.normes-absentes input[type=file]';

// The computed display of every element matching each selector, in print media.
async function affichages_imprimes() {
  await s.page.emulateMedia({ media: 'print' });
  try {
    const r = {};
    for (const sel of [...CACHES, ...MONTRES]) {
      r[sel] = await s.page.$$eval(sel, (l) => l.map((e) => getComputedStyle(e).display));
    }
    r.fond = await s.page.$eval('body', (b) => {
      const st = getComputedStyle(b);
      return `${st.backgroundColor} ${st.backgroundImage}`;
    });
    return r;
  } finally {
    await s.page.emulateMedia({ media: 'screen' });
  }
}

function verifier(affichages) {
  for (const sel of CACHES) {
    assert.ok(affichages[sel].length > 0, `${sel} absent de la page : le cas ne montre rien`);
    assert.deepEqual(affichages[sel], affichages[sel].map(() => 'none'), sel);
  }
  for (const sel of MONTRES) {
    assert.equal(affichages[sel].length, 1, sel);
    assert.notEqual(affichages[sel][0], 'none', sel);
  }
  assert.equal(affichages.fond, 'rgb(255, 255, 255) none');
}

// Each state is reached from the previous one: no norms with a refusal message, then norms
// loaded with the success message.
const CAS = [
  {
    nom: 'sans normes, bandeau « normes-absentes » et message d’erreur',
    bandeau: '.bandeau.normes-absentes',
    message: '.message.erreur',
    fichier: 'normes-deux-defauts.json',
  },
  {
    nom: 'normes chargées, bandeau « normes-ok » et message de réussite',
    bandeau: '.bandeau.normes-ok',
    message: '.message.ok',
    fichier: 'normes-fictives.json',
  },
];

for (const c of CAS) {
  test(`à l'impression, seuls l'en-tête et la carte restent : ${c.nom}`, async () => {
    await s.page.setInputFiles(champ, fichier(c.fichier));
    await s.page.waitForSelector(c.message);
    assert.ok(await s.page.isVisible(c.bandeau));
    // On screen the banner keeps its own layout: the print rule changes nothing there.
    assert.notEqual(await s.page.$eval(c.bandeau, (e) => getComputedStyle(e).display), 'none');
    verifier(await affichages_imprimes());
  });
}

test('aucune erreur ni violation de la politique', () => {
  assert.deepEqual(s.problemes(), []);
});
