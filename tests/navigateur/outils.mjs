// Harness of the browser tests: serves the built page from a local static server with its
// security policy, drives Debian's Chromium through playwright-core, and records every console
// error, page error and security-policy violation.
//
// A test file:
//   const s = await ouvrir();            // fresh profile, page loaded and drawn
//   await s.page.click('text=2. Notes');
//   await s.ecran('notes.png');          // build/natif/ecrans/notes.png
//   const choix = s.selecteur();         // then the action that opens the file chooser
//   await (await choix).setFiles([]);
//   assert.deepEqual(s.problemes(), []); // no console error, no violation
//   await s.fermer();
// The norms files written by the native tool are under fichier('normes-fictives.json').
// A new test file <nom>.test.mjs is registered in CTest by adding <nom> to the list in
// CMakeLists.txt beside this file.

import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import {
  existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const ICI = dirname(fileURLToPath(import.meta.url));
const RACINE = resolve(ICI, '..', '..');

// Where the native tree put what these tools read: set by CTest for the tests and by the
// `bancs_navigateur` target for the benchmarks (tests/navigateur/CMakeLists.txt).
export function cheminDonne(variable) {
  const chemin = process.env[variable];
  if (!chemin) {
    throw new Error(`${variable} manque : lancez ces outils par ctest ou par make bench`);
  }
  return chemin;
}

export const DOSSIER_PAGE = cheminDonne('VIDU_PAGE');
export const DOSSIER_ECRANS =
  process.env.VIDU_ECRANS ?? join(RACINE, 'build', 'natif', 'ecrans');
export const DOSSIER_FICHIERS =
  process.env.VIDU_FICHIERS ?? join(RACINE, 'build', 'natif', 'tests', 'navigateur', 'fichiers');

export const CHROMIUM = '/usr/bin/chromium';
export const ARGUMENTS_CHROMIUM = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

let playwright;
export async function chargerPlaywright() {
  if (!playwright) {
    try {
      playwright = await import('playwright-core');
    } catch {
      throw new Error(`playwright-core manque : lancez « npm ci » dans ${ICI} (make test le fait)`);
    }
  }
  return playwright;
}

// The exact policy computed when the page was built.
export function politique() {
  const chemin = join(DOSSIER_PAGE, 'csp.txt');
  if (!existsSync(chemin)) {
    throw new Error(`${chemin} manque : construisez la page d'abord (make page)`);
  }
  return readFileSync(chemin, 'utf8').trim();
}

// The text of each page of `page` printed by Chromium on A4 (pdftotext's layout), blank pages
// left out.
export async function pages_imprimees(page) {
  const dossier = mkdtempSync(join(tmpdir(), 'vidu-papier-'));
  const pdf = join(dossier, 'fiche.pdf');
  try {
    writeFileSync(pdf, await page.pdf({ format: 'A4' }));
    return execFileSync('pdftotext', ['-layout', '-enc', 'UTF-8', pdf, '-'], { encoding: 'utf8' })
      .split('\f').filter((p) => p.trim() !== '');
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
}

// The first line of text of a printed page.
export const premiere_ligne = (p) => p.split('\n').find((l) => l.trim() !== '').trim();

// The median of a list of numbers (the upper one of the two middle values for an even count).
// Every subtest's raw score of one complete protocol, as the case file stores them.
export const NOTES_BRUTES_COMPLETES = Object.freeze({
  CU: '25', SI: '26', MA: '11', MC: '16', CO: '21', VO: '33', BA: '12', PV: '12',
  MI: '16', SY: '15', IN: '15', LC: '9', BR: '44', CP: '18', AR: '14',
});

// `n` lines of observations, each long enough to fill the printed width.
export const lignes_d_observations = (n) =>
  Array.from({ length: n }, (_, i) => `Ligne ${i + 1} des observations, assez longue pour occuper la largeur.`);

export const mediane = (valeurs) =>
  [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];

// The fictional norms' text, for the benchmarks: from the browser tests' files when ctest has
// written them, else written here by their tool.
export function texteNormesFictives() {
  const chemin = join(DOSSIER_FICHIERS, 'normes-fictives.json');
  if (existsSync(chemin)) return readFileSync(chemin, 'utf8');
  const dossier = mkdtempSync(join(tmpdir(), 'vidu-banc-'));
  try {
    execFileSync(join(RACINE, 'build', 'natif', 'tests', 'navigateur', 'ecrire_normes'), [dossier]);
    return readFileSync(join(dossier, 'normes-fictives.json'), 'utf8');
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
}

export function fichier(nom) {
  const chemin = join(DOSSIER_FICHIERS, nom);
  if (!existsSync(chemin)) throw new Error(`${chemin} manque : lancez les tests par ctest`);
  return chemin;
}

// Serves the page files (index.html at "/", the rest by path) with the policy; anything else,
// csp.txt included, is a 404. Resolves to { url, fermer }.
export function servir(dossier = DOSSIER_PAGE) {
  const csp = politique();
  const base = resolve(dossier);
  const serveur = createServer((requete, reponse) => {
    const chemin = decodeURIComponent(new URL(requete.url, 'http://x').pathname);
    // Chromium asks for an icon on its own; the page never does (no icon among its files).
    if (chemin === '/favicon.ico') {
      reponse.writeHead(204).end();
      return;
    }
    const cible = normalize(join(base, chemin === '/' ? 'index.html' : chemin));
    const servable = cible.startsWith(base + sep) && TYPES[extname(cible)] !== undefined &&
                     existsSync(cible) && statSync(cible).isFile();
    if (requete.method !== 'GET' || !servable) {
      reponse.writeHead(404, { 'Content-Type': 'text/plain' }).end('introuvable');
      return;
    }
    reponse.writeHead(200, {
      'Content-Type': TYPES[extname(cible)],
      'Content-Security-Policy': csp,
      'Cache-Control': 'no-store',
    }).end(readFileSync(cible));
  });
  return new Promise((resoudre) => {
    serveur.listen(0, '127.0.0.1', () => {
      resoudre({
        url: `http://127.0.0.1:${serveur.address().port}/`,
        fermer: () => new Promise((fin) => serveur.close(fin)),
      });
    });
  });
}

// Starts a server and Chromium on a fresh profile, opens the page and waits for the main view.
// Options: attendre, the css selector drawn at start (default 'header.entete'); avant, a
// function run in every document before the page's own script (to break local storage…).
export async function ouvrir({ attendre = 'header.entete', avant } = {}) {
  const { chromium } = await chargerPlaywright();
  const serveur = await servir();
  const profil = mkdtempSync(join(tmpdir(), 'vidu-chromium-'));
  const contexte = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM,
    headless: true,
    args: ARGUMENTS_CHROMIUM,
    viewport: { width: 1280, height: 900 },
  });
  const erreurs = [];
  const violations = [];
  await contexte.exposeBinding('viduViolation', (_source, texte) => violations.push(texte));
  await contexte.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      window.viduViolation(`${e.violatedDirective} ${e.blockedURI} ${e.sourceFile}:${e.lineNumber}`);
    });
  });
  if (avant) await contexte.addInitScript(avant);
  const page = contexte.pages()[0] ?? (await contexte.newPage());
  page.on('console', (m) => { if (m.type() === 'error') erreurs.push(`console : ${m.text()}`); });
  page.on('pageerror', (e) => erreurs.push(`page : ${e.message}`));
  page.on('crash', () => erreurs.push('page : plantage'));
  // File choosers are intercepted from before the first document on, each handed to the test
  // waiting for it. A listener added just before a key press is not enough: Playwright turns
  // the interception on without waiting for the browser, which can get the press first, and
  // headless Chromium then cancels the chooser unseen.
  const attentes_selecteur = [];
  page.on('filechooser', (selecteur) => {
    const attente = attentes_selecteur.shift();
    if (attente) attente(selecteur);
    else erreurs.push('sélecteur de fichier ouvert sans que le test l\'attende');
  });

  const session = {
    page,
    contexte,
    url: serveur.url,
    erreurs,
    violations,
    // Every console error, page error and policy violation seen so far.
    problemes: () => [...erreurs, ...violations.map((v) => `politique : ${v}`)],
    // Loads (or reloads) the page and waits until the main view is drawn.
    async charger() {
      const reponse = await page.goto(serveur.url);
      await page.waitForSelector(attendre);
      return reponse;
    },
    async recharger() {
      await page.reload();
      await page.waitForSelector(attendre);
    },
    async ecran(nom) {
      mkdirSync(DOSSIER_ECRANS, { recursive: true });
      await page.screenshot({ path: join(DOSSIER_ECRANS, nom), fullPage: true });
    },
    // The next file chooser the page opens after this call; fails after `delai` ms without one.
    selecteur(delai = 5000) {
      return new Promise((resoudre, rejeter) => {
        const attente = (selecteur) => {
          clearTimeout(minuterie);
          resoudre(selecteur);
        };
        const minuterie = setTimeout(() => {
          attentes_selecteur.splice(attentes_selecteur.indexOf(attente), 1);
          rejeter(new Error(`aucun sélecteur de fichier ouvert en ${delai} ms`));
        }, delai);
        attentes_selecteur.push(attente);
      });
    },
    async stockage(cle) {
      return page.evaluate((c) => window.localStorage.getItem(c), cle);
    },
    async fermer() {
      await contexte.close();
      await serveur.fermer();
      rmSync(profil, { recursive: true, force: true });
    },
  };
  session.premiere_reponse = await session.charger();
  return session;
}
