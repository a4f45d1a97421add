// « Nouveau dossier »: disabled on the empty case file; with a full one, a modal dialog that
// keeps the focus, which « Annuler » and Escape close with nothing changed; confirmed, the next
// child's case file (the practice's four fields kept, the norms untouched), stored, with the
// focus on « Nom », and the same after a restart; with a store that refuses it, the warning,
// and the new case file holds in memory.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { fichier, NOTES_BRUTES_COMPLETES, ouvrir } from './outils.mjs';

const PATIENT = {
  service: 'Service de psychologie', nom: 'Martin', prenom: 'Lina',
  dateNaissance: '2015-03-14', dateTest: '2024-11-05', sexe: 'F', etablissement: 'École Jaurès',
  classe: 'CM1', examinateur: 'A. Durand', fonction: 'Psychologue', lieu: 'Lyon',
  questionnement: 'Difficultés en classe.', anamnese: 'RAS.', observations: 'Calme, attentive.',
  conclusion: 'À revoir.',
};
const PLEIN = JSON.stringify({
  format: 'vidu-v/dossier', version: 1, patient: PATIENT,
  notesBrutes: NOTES_BRUTES_COMPLETES, notesStandard: { CU: '10', SI: '12' },
});
// What the next child starts with: the practice's four fields, nothing else.
const GARDES = { service: PATIENT.service, examinateur: PATIENT.examinateur,
                 fonction: PATIENT.fonction, lieu: PATIENT.lieu };
const TEXTE = 'Le dossier de Lina Martin sera effacé de ce poste : identité, notes et ' +
              "compte-rendu. Imprimez ou exportez d'abord ce que vous voulez garder.";
const AVERTISSEMENT = "✗ Le dossier n'a pas pu être enregistré sur ce poste : ce qui est saisi " +
                      'sera perdu à la fermeture.';

// Every identity field's value, by its name in the case file.
const identite = (s) => s.page.$$eval('main.carte label', (l) => l
  .filter((e) => e.querySelector('input:not([readonly]), textarea'))
  .map((e) => e.querySelector('input, textarea').value));
const ORDRE = Object.keys(PATIENT);
const valeurs = (patient) => ORDRE.map((c) => patient[c] ?? '');
// What holds the focus: a button's text, or a field's label.
const focus = (s) => s.page.evaluate(() => {
  const e = document.activeElement;
  if (e.tagName === 'BUTTON') return `bouton ${e.textContent}`;
  const nom = e.getAttribute('aria-labelledby');
  return nom ? `champ ${document.getElementById(nom)?.textContent}` : e.tagName;
});

async function ouvrir_plein(avant) {
  const s = await ouvrir({ avant });
  await s.page.setInputFiles('.bandeau input[type=file]', fichier('normes-fictives.json'));
  await s.page.waitForSelector('.bandeau.normes-ok');
  await s.page.evaluate((t) => localStorage.setItem('vidu-v.dossier', t), PLEIN);
  await s.recharger();
  return s;
}

test('désactivé sur le dossier vide', async () => {
  const s = await ouvrir();
  try {
    assert.equal(await s.page.isDisabled('button.nouveau-dossier'), true);
    await s.page.locator('label:has(span:text-is("Nom")) input').fill('M');
    assert.equal(await s.page.isDisabled('button.nouveau-dossier'), false);
    await s.page.keyboard.press('Backspace');
    assert.equal(await s.page.isDisabled('button.nouveau-dossier'), true);
    assert.deepEqual(s.problemes(), []);
  } finally {
    await s.fermer();
  }
});

test('« Annuler » et Échap ne changent rien ; le dialogue garde le focus', async () => {
  const s = await ouvrir_plein();
  try {
    const page = s.page;
    await page.click('nav.onglets button:text-is("2. Notes")');
    const avant = await s.stockage('vidu-v.dossier');
    for (const fermer of [() => page.click('dialog button:text-is("Annuler")'),
                          () => page.keyboard.press('Escape')]) {
      await page.click('button.nouveau-dossier');
      await page.waitForSelector('dialog[open]');
      assert.equal(await focus(s), 'bouton Annuler');
      const dialogue = await page.$eval('dialog', (d) => ({
        titre: document.getElementById(d.getAttribute('aria-labelledby')).textContent,
        texte: document.getElementById(d.getAttribute('aria-describedby').split(' ')[0]).textContent,
        modal: d.matches(':modal'),
      }));
      assert.deepEqual(dialogue, { titre: 'Commencer un nouveau dossier ?', texte: TEXTE, modal: true });
      // Tab and Shift+Tab go round the two buttons, never out of the dialog.
      const tours = [];
      for (const touche of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab']) {
        await page.keyboard.press(touche);
        tours.push(await focus(s));
      }
      assert.deepEqual(tours, ['bouton Effacer et commencer', 'bouton Annuler',
                               'bouton Effacer et commencer', 'bouton Annuler',
                               'bouton Effacer et commencer']);
      await fermer();
      await page.waitForSelector('dialog', { state: 'detached' });
      assert.equal(await focus(s), 'bouton Nouveau dossier');
      assert.equal(await s.stockage('vidu-v.dossier'), avant);
      assert.equal(await page.textContent('nav.onglets .actif'), '2. Notes');
    }
    assert.deepEqual(s.problemes(), []);
  } finally {
    await s.fermer();
  }
});

test('confirmer commence le dossier suivant, gardé après un redémarrage', async () => {
  const s = await ouvrir_plein();
  try {
    const page = s.page;
    await page.click('nav.onglets button:text-is("3. Résultats")');
    await page.click('button.nouveau-dossier');
    await page.click('dialog button:text-is("Effacer et commencer")');
    await page.waitForSelector('dialog', { state: 'detached' });
    assert.equal(await page.textContent('nav.onglets .actif'), '1. Identité & contexte');
    assert.equal(await focus(s), 'champ Nom');
    assert.equal(await page.textContent('.message p'), '✓ Nouveau dossier.');
    const stocke = JSON.parse(await s.stockage('vidu-v.dossier'));
    assert.deepEqual(valeurs(stocke.patient), valeurs(GARDES));
    assert.deepEqual([stocke.notesBrutes ?? {}, stocke.notesStandard ?? {}], [{}, {}]);
    for (const moment of ['après confirmation', 'après redémarrage']) {
      assert.deepEqual(await identite(s), valeurs(GARDES), moment);
      assert.equal(await page.isDisabled('button.nouveau-dossier'), false, moment);
      assert.ok(await page.isVisible('.bandeau.normes-ok'), moment);
      await page.click('nav.onglets button:text-is("2. Notes")');
      assert.deepEqual(await page.$$eval('table.notes input', (l) => l.filter((e) => e.value).length), 0);
      assert.deepEqual(await page.$$eval('td.note-standard', (l) => [...new Set(l.map((e) => e.textContent))]), ['—']);
      await page.click('nav.onglets button:text-is("1. Identité & contexte")');
      await s.recharger();
    }
    // The document no longer names the first child.
    assert.equal(await page.title(), 'VIDU-V — Identité');
    assert.deepEqual(s.problemes(), []);
  } finally {
    await s.fermer();
  }
});

// The case file's writes refused from the moment the flag is set.
function stockageRefusant() {
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (c, v) {
    if (window.viduRefuser && String(c) === 'vidu-v.dossier') {
      throw new DOMException('plein', 'QuotaExceededError');
    }
    return setItem.call(this, c, v);
  };
}

test('un stockage qui refuse : l\'avertissement, et la mémoire tient', async () => {
  const s = await ouvrir_plein(stockageRefusant);
  try {
    const page = s.page;
    await page.evaluate(() => { window.viduRefuser = true; });
    await page.click('button.nouveau-dossier');
    await page.click('dialog button:text-is("Effacer et commencer")');
    await page.waitForSelector('dialog', { state: 'detached' });
    assert.equal(await page.textContent('.message p'), AVERTISSEMENT);
    assert.equal(await focus(s), 'champ Nom');
    assert.deepEqual(await identite(s), valeurs(GARDES));
    assert.equal(await s.stockage('vidu-v.dossier'), PLEIN);
    // The store works again: the next keystroke stores the new case file with it.
    await page.evaluate(() => { window.viduRefuser = false; });
    await page.keyboard.type('D');
    assert.deepEqual(JSON.parse(await s.stockage('vidu-v.dossier')).patient,
                     { ...Object.fromEntries(ORDRE.map((c) => [c, ''])), ...GARDES, nom: 'D' });
    assert.deepEqual(s.problemes(), []);
  } finally {
    await s.fermer();
  }
});
