// The norms import with the keyboard only: Tab reaches the banner's import button, a ring shows
// it, Enter and Space open the file chooser; the file input itself never shows, and a click
// anywhere on the label still opens the chooser.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { fichier, ouvrir } from './outils.mjs';

let s;
before(async () => { s = await ouvrir(); });
after(async () => { await s?.fermer(); });

const bouton = 'label.bouton';
const champ = 'label.bouton input[type=file]';

// The outline the label draws, and whether the focus is on its file input.
const etat = () => s.page.$eval(bouton, (l) => ({
  anneau: `${getComputedStyle(l).outlineStyle} ${getComputedStyle(l).outlineColor}`,
  focalise: document.activeElement === l.querySelector('input'),
}));

// Presses `touche` on the focused element and answers the chooser it opens with `fichiers`.
async function choisir_au_clavier(touche, fichiers) {
  const choix = s.selecteur();
  await s.page.keyboard.press(touche);
  const selecteur = await choix;
  assert.equal(await selecteur.element().evaluate((e) => e.matches('label.bouton input')), true);
  await selecteur.setFiles(fichiers);
}

test("le champ de fichier n'apparaît jamais : seul le libellé se voit, comme un bouton", async () => {
  const page = s.page;
  const boite = await page.locator(champ).boundingBox();
  assert.ok(boite.width <= 1 && boite.height <= 1, JSON.stringify(boite));
  assert.equal(await page.$eval(champ, (e) => getComputedStyle(e).opacity), '0');
  const libelle = await page.locator(bouton).boundingBox();
  // One line of text with its padding, not a full-width field beside it.
  assert.ok(libelle.height < 60 && libelle.width < 400, JSON.stringify(libelle));
  assert.equal(await page.textContent(bouton), 'Importer les normes (.json)');
  assert.deepEqual(await etat(), { anneau: 'none rgb(255, 255, 255)', focalise: false });
});

test('un clic sur le bord du libellé ouvre le sélecteur, sans anneau', async () => {
  const page = s.page;
  const libelle = await page.locator(bouton).boundingBox();
  const choix = s.selecteur();
  await page.mouse.click(libelle.x + libelle.width - 3, libelle.y + libelle.height - 3);
  const selecteur = await choix;
  await selecteur.setFiles([]);
  assert.equal((await etat()).anneau.startsWith('none'), true);
  await page.evaluate(() => document.activeElement.blur());
  assert.equal(await page.$$eval('.message', (l) => l.length), 0);
});

test("Tab atteint l'import, Entrée puis Espace ouvrent le sélecteur, au clavier seul", async () => {
  const page = s.page;
  await s.recharger();
  await page.keyboard.press('Tab');
  assert.deepEqual(await etat(), { anneau: 'solid rgb(37, 99, 235)', focalise: true });
  await s.ecran('import-clavier.png');

  await choisir_au_clavier('Enter', fichier('normes-deux-defauts.json'));
  await page.waitForSelector('.message.erreur');
  assert.match(await page.textContent('.message.erreur p'),
               /^✗ Ces normes ne passent pas les contrôles d'intégrité : /);
  // The refusal holds the focus, so that a screen reader speaks it; the import field, where it
  // was, is five Shift+Tab back, past the four tabs.
  assert.equal(await page.evaluate(() => document.activeElement.className), 'message erreur');
  assert.deepEqual(await etat(), { anneau: 'none rgb(255, 255, 255)', focalise: false });
  for (let i = 0; i < 5; i += 1) await page.keyboard.press('Shift+Tab');
  assert.deepEqual(await etat(), { anneau: 'solid rgb(37, 99, 235)', focalise: true });

  await choisir_au_clavier(' ', fichier('normes-fictives.json'));
  await page.waitForSelector('.bandeau.normes-ok');
  assert.equal(await page.textContent('.message.ok p'),
               "✓ Normes chargées. Elles restent sur ce poste, l'import ne sera pas à refaire.");
  assert.deepEqual(s.problemes(), []);
});

// The control the keyboard is on: its tag, class and text.
const focalise = () => s.page.evaluate(() => {
  const e = document.activeElement;
  const quoi = e.tagName === 'INPUT' ? e.type : e.textContent;
  return `${e.tagName.toLowerCase()}.${e.className} ${quoi}`;
});

test("le focus ne tombe jamais sur la page : après « Les retirer », un import réussi, " +
     'la fermeture du message ; le message prend le focus', async () => {
  const page = s.page;
  await s.recharger();
  if (await page.$('.bandeau.normes-ok') === null) {
    await page.setInputFiles(champ, fichier('normes-fictives.json'));
    await page.waitForSelector('.bandeau.normes-ok');
  }
  // The removal link, reached by Tab from the start of the page.
  await page.keyboard.press('Tab');
  assert.equal(await focalise(), 'button.lien Les retirer');
  await page.keyboard.press('Enter');
  await page.waitForSelector('.bandeau.normes-absentes');
  assert.equal(await focalise(), 'input. file');

  // The success message takes the focus; four keys back lead to the first tab, a fifth to
  // « Les retirer ».
  await choisir_au_clavier('Enter', fichier('normes-fictives.json'));
  await page.waitForSelector('.bandeau.normes-ok');
  const message = "div.message ok ✓ Normes chargées. Elles restent sur ce poste, l'import ne " +
                  'sera pas à refaire.✕';
  assert.equal(await focalise(), message);
  for (let i = 0; i < 4; i += 1) await page.keyboard.press('Shift+Tab');
  assert.equal(await focalise(), 'button.onglet actif 1. Identité & contexte');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focalise(), 'button.lien Les retirer');

  // Out of the order of Tab: from the tabs, the next stop is the message's close button.
  for (let i = 0; i < 5; i += 1) await page.keyboard.press('Tab');
  assert.equal(await focalise(), 'button.fermer ✕');
  await page.keyboard.press('Enter');
  await page.waitForSelector('.message', { state: 'detached' });
  assert.equal(await focalise(), 'button.onglet actif 1. Identité & contexte');
  assert.deepEqual(s.problemes(), []);
});
