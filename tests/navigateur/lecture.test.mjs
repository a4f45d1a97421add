// How a picked file's text reaches the page: a file whose bytes are not the UTF-8 of its text
// (a byte order mark, a byte that is not UTF-8) is read as the file reader decodes it, and a
// large file shows that it is being read, then the message, without a leftover line.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { fichier, ouvrir } from './outils.mjs';

let s;
let dossier;
before(async () => {
  s = await ouvrir();
  dossier = mkdtempSync(join(tmpdir(), 'vidu-lecture-'));
});
after(async () => {
  await s?.fermer();
  if (dossier) rmSync(dossier, { recursive: true, force: true });
});

const champ = '.bandeau.normes-absentes input[type=file]';
const normes = () => readFileSync(fichier('normes-fictives.json'));
const EDITION = Buffer.from('"edition": "');

// The norms file with `octets` put at the start of its `edition`.
function avecEdition(octets) {
  const texte = normes();
  const i = texte.indexOf(EDITION) + EDITION.length;
  return Buffer.concat([texte.subarray(0, i), octets, texte.subarray(i)]);
}

async function importer(nom, octets) {
  const chemin = join(dossier, nom);
  writeFileSync(chemin, octets);
  await s.page.setInputFiles(champ, chemin);
  await s.page.waitForSelector('.message');
}

async function retirer() {
  await s.page.click('.bandeau.normes-ok button.lien');
  await s.page.click('.message .fermer');
  await s.page.waitForSelector(champ, { state: 'attached' });
}

test('un fichier dont les octets ne sont pas tels quels de l\'UTF-8 est lu comme le décode le lecteur de fichiers', async () => {
  const cas = [
    { nom: 'marque d\'ordre des octets', octets: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), normes()]) },
    { nom: 'octet hors UTF-8', octets: avecEdition(Buffer.from([0xff, 0x41])) },
    { nom: 'séquence tronquée', octets: avecEdition(Buffer.from([0xe2, 0x80, 0x41])) },
    { nom: 'UTF-8 bien formé', octets: avecEdition(Buffer.from('« é — 𝄞 »')) },
  ];
  for (const c of cas) {
    await importer(`${c.nom}.json`, c.octets);
    assert.equal(await s.page.textContent('.message p'),
                 "✓ Normes chargées. Elles restent sur ce poste, l'import ne sera pas à refaire.", c.nom);
    // What the file reader gives: the mark dropped, each fault replaced by U+FFFD.
    assert.equal(await s.stockage('vidu-v.normes'), new TextDecoder().decode(c.octets), c.nom);
    await retirer();
  }
  assert.deepEqual(s.problemes(), []);
});

test('un grand fichier affiche « Lecture du fichier… » pendant sa lecture, puis le message', async () => {
  // Watches the lines shown while the file is read; none may stay after the message.
  await s.page.evaluate(() => {
    window.lignesLecture = [];
    new MutationObserver((changements) => {
      for (const c of changements) {
        for (const n of c.addedNodes) {
          if (n.classList?.contains('lecture-fichier')) {
            window.lignesLecture.push(`${n.getAttribute('role')} ${n.textContent}`);
          }
        }
      }
    }).observe(document.body, { childList: true });
  });
  const grand = avecEdition(Buffer.from('Édition recopiée — '.repeat(400000)));
  assert.ok(grand.length > 6 * 1024 * 1024);
  await importer('grand.json', grand);
  // Accepted (too large for local storage, which the message says).
  assert.ok(await s.page.isVisible('.bandeau.normes-ok'));
  assert.deepEqual(await s.page.evaluate(() => window.lignesLecture),
                   ['status Lecture du fichier…']);
  assert.equal(await s.page.$$eval('.lecture-fichier', (l) => l.length), 0);
  assert.deepEqual(s.problemes(), []);
});
