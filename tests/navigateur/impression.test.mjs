// What a printed page holds, for both forms of the norms banner: the header and the card only;
// the banner (whatever its state class), the tab bar, the message and its close button are not
// displayed, and the background is white.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { fichier, lignes_d_observations, NOTES_BRUTES_COMPLETES, ouvrir } from './outils.mjs';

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

// Norms loaded, the printed identification names them: their edition, then « empreinte » and
// the first 16 digits of the SHA-256 of the file (the browser's digest, on this local origin),
// after the import and again after a restart from the stored text. Not on screen.
test('la fiche imprimée nomme les normes par leur édition et leur empreinte', async () => {
  const empreinte = createHash('sha256').update(readFileSync(fichier('normes-fictives.json'))).digest('hex');
  const edition = JSON.parse(readFileSync(fichier('normes-fictives.json'), 'utf8')).edition;
  const attendu = `Normes : ${edition} · empreinte ${empreinte.slice(0, 16)}`;
  for (const moment of ['après l’import', 'après un redémarrage']) {
    if (moment !== 'après l’import') await s.recharger();
    const ligne = await s.page.waitForSelector('.identification > p.normes-imprimees:last-child',
      { state: 'attached' });
    assert.equal(await ligne.textContent(), attendu, moment);
    assert.equal(await s.page.isVisible('.normes-imprimees'), false, moment);
  }
});

// A long case file: long names, fifteen lines of observations, every score.
const LIGNES = lignes_d_observations(15);
const DOSSIER_LONG = {
  format: 'vidu-v/dossier',
  version: 1,
  notesBrutes: NOTES_BRUTES_COMPLETES,
  notesStandard: {},
  patient: {
    nom: 'De La Fontaine-Saint-Exupéry-Montmorency', prenom: 'Marie-Léopoldine-Éléonore',
    dateNaissance: '2015-03-14', dateTest: '2024-11-05', examinateur: 'Anne-Sophie Marchal-Dubreuil',
    service: 'Service de psychologie de l’enfant et de l’adolescent', observations: LIGNES.join('\n'),
  },
};

// Printable width of A4 portrait with 1 cm margins, in CSS pixels (190 mm at 96 per inch).
const LARGEUR_A4 = Math.floor((190 / 25.4) * 96);

test('à la largeur d’une page A4, aucun tableau ni texte ne déborde et le dossier est identifié', async () => {
  await s.page.evaluate((d) => window.localStorage.setItem('vidu-v.dossier', JSON.stringify(d)), DOSSIER_LONG);
  await s.recharger();
  await s.page.setViewportSize({ width: LARGEUR_A4, height: 1000 });
  await s.page.emulateMedia({ media: 'print' });
  try {
    for (const onglet of ['3. Résultats', '2. Notes', '1. Identité & contexte']) {
      await s.page.emulateMedia({ media: 'screen' });
      await s.page.click(`nav.onglets button:text-is("${onglet}")`);
      await s.page.emulateMedia({ media: 'print' });
      const mesure = await s.page.evaluate(() => {
        const largeur = document.documentElement.clientWidth;
        const debords = [...document.querySelectorAll('table, .identification, .texte-imprime, p')]
          .filter((e) => e.getBoundingClientRect().right > largeur + 0.5 || e.scrollWidth > e.clientWidth + 1)
          .map((e) => `${e.tagName}.${e.className} ${e.getBoundingClientRect().right} ${e.scrollWidth}/${e.clientWidth}`);
        const identification = document.querySelector('.identification');
        return {
          page: document.documentElement.scrollWidth - largeur,
          debords,
          identification: identification.innerText.replace(/\s+/g, ' '),
          affiche: getComputedStyle(identification).display,
          textes: [...document.querySelectorAll('.texte-imprime')].map((e) => e.innerText),
          zones: [...document.querySelectorAll('textarea')].map((e) => getComputedStyle(e).display),
        };
      });
      assert.equal(mesure.page, 0, `${onglet} : la page déborde`);
      assert.deepEqual(mesure.debords, [], onglet);
      assert.notEqual(mesure.affiche, 'none');
      for (const attendu of ['De La Fontaine-Saint-Exupéry-Montmorency', 'Marie-Léopoldine-Éléonore',
        '14/03/2015', '05/11/2024', '9 ans 7 mois 22 j — 9:4-9:7', 'Anne-Sophie Marchal-Dubreuil']) {
        assert.ok(mesure.identification.includes(attendu), `${attendu} : ${mesure.identification}`);
      }
      if (onglet.startsWith('1.')) {
        // Each text area prints its first line held with its label, then the rest.
        assert.equal(mesure.textes[4], LIGNES[0]);
        assert.equal(mesure.textes[5], LIGNES.slice(1).join('\n'));
        assert.deepEqual(mesure.zones, ['none', 'none', 'none', 'none']);
      }
    }
    // On screen the identification and the printed texts do not show.
    await s.page.emulateMedia({ media: 'screen' });
    assert.equal(await s.page.isVisible('.identification'), false);
    assert.equal(await s.page.isVisible('.texte-imprime'), false);
  } finally {
    await s.page.emulateMedia({ media: 'screen' });
    await s.page.setViewportSize({ width: 1280, height: 900 });
  }
});

test('aucune erreur ni violation de la politique', () => {
  assert.deepEqual(s.problemes(), []);
});
