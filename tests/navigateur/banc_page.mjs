// Benchmark of the page: cold start in headless Chromium, from navigation start to the main
// view drawn (the mark the entry point sets after the first drawing), and the size of the page
// files, raw and gzipped.   node tests/navigateur/banc_page.mjs [essais]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';

import { ARGUMENTS_CHROMIUM, CHROMIUM, DOSSIER_PAGE, chargerPlaywright, servir } from './outils.mjs';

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

async function demarrages() {
  const { chromium } = await chargerPlaywright();
  const serveur = await servir();
  const navigateur = await chromium.launch({ executablePath: CHROMIUM, headless: true,
                                              args: ARGUMENTS_CHROMIUM });
  const mesures = [];
  try {
    // The first run warms Chromium's own start-up, not the page's: it is not counted.
    for (let i = 0; i <= ESSAIS; ++i) {
      const contexte = await navigateur.newContext();  // empty cache and storage each time
      const page = await contexte.newPage();
      await page.goto(serveur.url);
      await page.waitForFunction(() => performance.getEntriesByName('vidu-premier-dessin').length > 0);
      const ms = await page.evaluate(() => performance.getEntriesByName('vidu-premier-dessin')[0].startTime);
      if (i > 0) mesures.push(ms);
      await contexte.close();
    }
  } finally {
    await navigateur.close();
    await serveur.fermer();
  }
  return mesures.sort((a, b) => a - b);
}

const { brut, gzip } = tailles();
const ko = (o) => (o / 1024).toFixed(1);
console.log(`taille de la page : ${ko(brut)} Ko (cible < 400 Ko), gzip ${ko(gzip)} Ko (cible < 150 Ko)`);

const m = await demarrages();
const mediane = m[Math.floor(m.length / 2)];
console.log(`démarrage à froid, navigation → vue principale dessinée, ${m.length} essais : ` +
            `médiane ${mediane.toFixed(1)} ms, min ${m[0].toFixed(1)}, max ${m[m.length - 1].toFixed(1)} ` +
            '(cible < 150 ms)');
