// Benchmark of the page: cold start in headless Chromium, from navigation start to the main
// view drawn (the mark the entry point sets after the first drawing), and the size of the page
// files, raw and gzipped.   node tests/navigateur/banc_page.mjs [essais]
import {
  mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';

import {
  ARGUMENTS_CHROMIUM, CHROMIUM, DOSSIER_PAGE, chargerPlaywright, mediane, servir,
  texteNormesFictives,
} from './outils.mjs';

const ESSAIS = Number(process.argv[2] ?? 15);

function fichiers(dossier) {
  return readdirSync(dossier).flatMap((nom) => {
    const chemin = join(dossier, nom);
    return statSync(chemin).isDirectory() ? fichiers(chemin) : [chemin];
  });
}

function tailles() {
  let brut = 0;
  let gzip = 0;
  for (const chemin of fichiers(DOSSIER_PAGE)) {
    if (relative(DOSSIER_PAGE, chemin) === 'csp.txt') continue;  // not a page file
    const contenu = readFileSync(chemin);
    brut += contenu.length;
    gzip += gzipSync(contenu, { level: 9 }).length;
    console.log(`  ${relative(DOSSIER_PAGE, chemin).padEnd(40)} ${String(contenu.length).padStart(8)} o`);
  }
  return { brut, gzip };
}

// Moments of one start, in ms from navigation start: each file received, start of the logic,
// first drawing complete.
async function mesurer(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('vidu-premier-dessin').length > 0);
  return page.evaluate(() => {
    const fin = (motif) => performance.getEntriesByType('resource')
      .find((e) => motif.test(e.name))?.responseEnd ?? NaN;
    return {
      html: performance.getEntriesByType('navigation')[0].responseEnd,
      script: fin(/\.js$/),
      module: fin(/\.wasm$/),
      debut: performance.getEntriesByName('vidu-debut')[0]?.startTime ?? NaN,
      feuille: performance.getEntriesByName('vidu-feuille')[0]?.startTime ?? NaN,
      dessin: performance.getEntriesByName('vidu-premier-dessin')[0].startTime,
    };
  });
}

// Two series: a new browser context each time (new profile, new renderer process: the real first
// start of a window), and the same page loaded again (renderer already up; the server forbids
// caching, so every file is fetched and compiled again).
// `stockees`: norms text put in local storage before the page starts (the usual start, once the
// norms were imported), or nothing.
async function demarrages(dossier, stockees) {
  const { chromium } = await chargerPlaywright();
  const serveur = await servir(dossier);
  const navigateur = await chromium.launch({ executablePath: CHROMIUM, headless: true,
                                              args: ARGUMENTS_CHROMIUM });
  const neufs = [];
  const recharges = [];
  try {
    // The first run warms Chromium's own start-up, not the page's: it is not counted.
    for (let i = 0; i <= ESSAIS; ++i) {
      const contexte = await navigateur.newContext();
      if (stockees) {
        await contexte.addInitScript((texte) => {
          window.localStorage.setItem('vidu-v.normes', texte);
        }, stockees);
      }
      const page = await contexte.newPage();
      const m = await mesurer(page, serveur.url);
      if (i > 0) neufs.push(m);
      await contexte.close();
    }
    const contexte = await navigateur.newContext();
    const page = await contexte.newPage();
    for (let i = 0; i <= ESSAIS; ++i) {
      const m = await mesurer(page, serveur.url);
      if (i > 0) recharges.push(m);
    }
    await contexte.close();
  } finally {
    await navigateur.close();
    await serveur.fermer();
  }
  return { neufs, recharges };
}

const { brut, gzip } = tailles();
const ko = (o) => (o / 1024).toFixed(1);
console.log(`taille de la page : ${ko(brut)} Ko (cible < 400 Ko), gzip ${ko(gzip)} Ko (cible < 150 Ko)`);

// The floor: a page of the same shape whose script only sets the two marks, served the same way.
// What the real page takes above it is the page's own cost.
function pageVide() {
  const dossier = mkdtempSync(join(tmpdir(), 'vidu-plancher-'));
  mkdirSync(join(dossier, 'assets'));
  writeFileSync(join(dossier, 'index.html'), readFileSync(join(DOSSIER_PAGE, 'index.html'), 'utf8')
    .replace(/\/assets\/vidu-[0-9a-f]+\.js/g, '/assets/vide.js'));
  writeFileSync(join(dossier, 'assets', 'vide.js'),
                "performance.mark('vidu-debut'); performance.mark('vidu-premier-dessin');");
  writeFileSync(join(dossier, 'csp.txt'), readFileSync(join(DOSSIER_PAGE, 'csp.txt'), 'utf8')
    .replace(/ 'sha256-[^']*'/g, ''));
  return dossier;
}

const vide = pageVide();
let plancher;
try {
  plancher = await demarrages(vide);
} finally {
  rmSync(vide, { recursive: true, force: true });
}
const { neufs, recharges } = await demarrages();
const avecNormes = await demarrages(undefined, texteNormesFictives());
for (const [titre, essais] of [['contexte neuf', neufs], ['page rechargée', recharges],
                                ['normes enregistrées, contexte neuf', avecNormes.neufs],
                                ['plancher de Chromium, contexte neuf', plancher.neufs],
                                ['plancher de Chromium, page rechargée', plancher.recharges]]) {
  const m = essais.map((e) => e.dessin).sort((a, b) => a - b);
  console.log(`démarrage à froid (${titre}), navigation → vue principale dessinée, ${m.length} essais : ` +
              `médiane ${mediane(m).toFixed(1)} ms, min ${m[0].toFixed(1)}, max ${m[m.length - 1].toFixed(1)} ` +
              '(cible < 150 ms)');
  // Where the time goes: medians of the moment each step ends, from navigation start.
  const etapes = ['html', 'script', 'module', 'debut', 'feuille', 'dessin'];
  console.log('  étapes (médianes, ms depuis la navigation) : ' +
              etapes.map((k) => `${k} ${mediane(essais.map((e) => e[k])).toFixed(1)}`).join(' · '));
}
