// How a picked file's text reaches the page: a file whose bytes are not the UTF-8 of its text
// (a byte order mark, a byte that is not UTF-8) is read as the file reader decodes it, however
// many pieces it is read in; a large file shows that it is being read, then the message, without
// a leftover line; a file that does not hold the bytes its size says is not read; a very large
// text that the store refuses leaves the stored value as it was.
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

const CHARGEES = "✓ Normes chargées. Elles restent sur ce poste, l'import ne sera pas à refaire.";
const POUR_LA_SEANCE = '✗ Normes chargées pour cette séance seulement : ce poste a refusé de les ' +
                       "enregistrer, l'import sera à refaire au prochain lancement.";

// The page reads a file in pieces of 4 MiB: the file with `octets` put at the start of its
// `edition`, after enough letters that they begin on the last byte of the first piece.
const PIECE = 4 * 1024 * 1024;
function aCheval(octets) {
  const debut = normes().indexOf(EDITION) + EDITION.length;
  return avecEdition(Buffer.concat([Buffer.alloc(PIECE - 1 - debut, 'a'), octets]));
}

// A norms file of `taille` bytes or a few more, its `edition` padded with letters.
const tresGrand = (taille) => avecEdition(Buffer.alloc(taille - normes().length, 'a'));

async function importer(nom, octets, session = s) {
  const chemin = join(dossier, nom);
  writeFileSync(chemin, octets);
  await session.page.setInputFiles(champ, chemin);
  await session.page.waitForSelector('.message');
}

async function retirer(session = s) {
  await session.page.click('.bandeau.normes-ok button.lien');
  await session.page.click('.message .fermer');
  await session.page.waitForSelector(champ, { state: 'attached' });
}

test('un fichier dont les octets ne sont pas tels quels de l\'UTF-8 est lu comme le décode le lecteur de fichiers', async () => {
  const cas = [
    { nom: 'marque d\'ordre des octets', octets: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), normes()]) },
    { nom: 'octet hors UTF-8', octets: avecEdition(Buffer.from([0xff, 0x41])) },
    { nom: 'séquence tronquée', octets: avecEdition(Buffer.from([0xe2, 0x80, 0x41])) },
    { nom: 'UTF-8 bien formé', octets: avecEdition(Buffer.from('« é — 𝄞 »')) },
    // Read in two pieces or more: the pieces join up before the text is checked or decoded.
    { nom: 'caractère à cheval sur deux pièces', octets: aCheval(Buffer.from('€ — 𝄞')) },
    { nom: 'grand, octet hors UTF-8 dans la deuxième pièce', octets: aCheval(Buffer.from('aa\xff')) },
    { nom: 'grand, marque d\'ordre des octets',
      octets: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), aCheval(Buffer.from('€'))]) },
  ];
  for (const c of cas) {
    await importer(`${c.nom}.json`, c.octets);
    assert.equal(await s.page.textContent('.message p'), CHARGEES, c.nom);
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

test('un fichier qui ne donne pas les octets que dit sa taille n\'est pas lu, comme un fichier illisible', async () => {
  await retirer();
  await s.page.evaluate((octets) => {
    window.messagesVus = 0;
    new MutationObserver((changements) => {
      for (const c of changements) {
        for (const n of c.addedNodes) if (n.classList?.contains('message')) ++window.messagesVus;
      }
    }).observe(document.body, { childList: true, subtree: true });
    // Said longer than it is: a file cut short since it was chosen.
    const f = new File([new Uint8Array(octets)], 'normes.json', { type: 'application/json' });
    Object.defineProperty(f, 'size', { value: f.size + 1000 });
    const input = document.querySelector('.bandeau.normes-absentes input[type=file]');
    const transfert = new DataTransfer();
    transfert.items.add(f);
    input.files = transfert.files;
    input.dispatchEvent(new Event('change', { bubbles: true }));
  }, [...normes()]);
  // Nothing said about it; the next file is read as usual.
  await importer('normes.json', normes());
  assert.equal(await s.page.textContent('.message p'), CHARGEES);
  assert.equal(await s.page.evaluate(() => window.messagesVus), 1);
  assert.equal(await s.stockage('vidu-v.normes'), normes().toString());
  assert.equal(await s.page.$$eval('.lecture-fichier', (l) => l.length), 0);
  assert.deepEqual(s.problemes(), []);
});

test('un très grand fichier que le stockage refuse y laisse la valeur enregistrée', async () => {
  await retirer();
  await s.page.evaluate(() => window.localStorage.setItem('vidu-v.normes', 'ancien texte'));
  await importer('tres-grand.json', tresGrand(26 * 1024 * 1024));
  assert.equal(await s.page.textContent('.message p'), POUR_LA_SEANCE);
  assert.ok(await s.page.isVisible('.bandeau.normes-ok'));
  assert.equal(await s.stockage('vidu-v.normes'), 'ancien texte');
  assert.deepEqual(s.problemes(), []);
});

// A store in memory that refuses what would make it hold more than `window.viduQuota` code units,
// keys and values together: larger than a browser's, so that a store may take what the page first
// offers in a very large text's place and then refuse the text, or take the text.
function stockageBorne() {
  const valeurs = new Map();
  const poids = () => [...valeurs].reduce((n, [c, v]) => n + c.length + v.length, 0);
  const stockage = {
    getItem: (c) => (valeurs.has(String(c)) ? valeurs.get(String(c)) : null),
    setItem(c, v) {
      const cle = String(c);
      const valeur = String(v);
      const avant = valeurs.has(cle) ? cle.length + valeurs.get(cle).length : 0;
      if (poids() - avant + cle.length + valeur.length > (window.viduQuota ?? Infinity)) {
        throw new DOMException('plein', 'QuotaExceededError');
      }
      valeurs.set(cle, valeur);
    },
    removeItem: (c) => { valeurs.delete(String(c)); },
  };
  Object.defineProperty(window, 'localStorage', { get: () => stockage });
}

test('un très grand fichier : le stockage garde le texte entier, ou la valeur d\'avant', async () => {
  const texte = tresGrand(26 * 1024 * 1024);
  const cas = [
    { nom: 'refusé, une valeur avant', quota: 20e6, avant: 'ancien texte', garde: 'ancien texte',
      message: POUR_LA_SEANCE },
    { nom: 'refusé, rien avant', quota: 20e6, avant: null, garde: null, message: POUR_LA_SEANCE },
    { nom: 'accepté', quota: 60e6, avant: 'ancien texte', garde: texte.toString(), message: CHARGEES },
  ];
  const b = await ouvrir({ avant: stockageBorne });
  try {
    for (const c of cas) {
      await b.page.evaluate(([quota, avant]) => {
        window.viduQuota = quota;
        if (avant === null) window.localStorage.removeItem('vidu-v.normes');
        else window.localStorage.setItem('vidu-v.normes', avant);
      }, [c.quota, c.avant]);
      await importer('tres-grand.json', texte, b);
      assert.equal(await b.page.textContent('.message p'), c.message, c.nom);
      assert.ok(await b.stockage('vidu-v.normes') === c.garde, c.nom);
      await retirer(b);
    }
    assert.deepEqual(b.problemes(), []);
  } finally {
    await b.fermer();
  }
});
