// Benchmark of the page's norms path in headless Chromium, against `lire_normes` alone on bytes
// already in a module's memory (the same decoder built like the page by the page tree,
// bench/page), so that what the page adds is a number:
//  - start: navigation → state built and → main view drawn, with nothing stored and with the
//    norms stored (runs interleaved, a new browser context each);
//  - import: the file input's change → the message shown, for the norms file and for a 100 MiB
//    norms file (its `edition` padded), with the page's throughput and each step of the import
//    (the marks the page sets, pre.js).
//   node tests/navigateur/banc_normes.mjs [runs] [parts: demarrage,decodeur,import]
// (run by the `bancs_navigateur` target, which gives the paths).
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';

import {
  ARGUMENTS_CHROMIUM, CHROMIUM, chargerPlaywright, cheminDonne, mediane, servir,
  texteNormesFictives,
} from './outils.mjs';

const ESSAIS = Number(process.argv[2] ?? 11);
const PARTIES = (process.argv[3] ?? 'demarrage,decodeur,import').split(',');
const GRAND = 100 * 1024 * 1024;
const MODULE_DECODEUR = cheminDonne('VIDU_BANC_DECODEUR');

// The steps of an import: each the time between two marks the page sets (pre.js), the last one
// up to the message seen.
const ETAPES = [
  ['lecture du fichier dans le module', 'vidu-import-debut', 'vidu-import-lu'],
  ['ligne « Lecture du fichier… » dessinée', 'vidu-import-lu', 'vidu-import-traitement'],
  ['vérification UTF-8', 'vidu-import-traitement', 'vidu-import-verifie'],
  ['lire_normes et contrôles', 'vidu-import-verifie', 'vidu-stockage-debut'],
  ['texte à enregistrer', 'vidu-stockage-debut', 'vidu-stockage-texte'],
  ['enregistrement tenté', 'vidu-stockage-texte', 'vidu-stockage-fin'],
  ['état et vue', 'vidu-stockage-fin', 'vidu-import-fin'],
  ['→ message vu', 'vidu-import-fin', 'message'],
];

const etendue = (v) => `min ${Math.min(...v).toFixed(1)}, max ${Math.max(...v).toFixed(1)}`;
const debit = (octets, ms) => `${(octets / 1e6 / (ms / 1000)).toFixed(0)} Mo/s`;

// In the page: the norms text made `taille` bytes long by padding its `edition` (UTF-8 text with
// accents, as a user's file may hold), as a Blob: what the file input hands over. Fulfilled once
// the engine can read it: a file picked on the disk has no bytes still on their way into the
// engine's storage of files when the import starts.
async function fabriquerFichier([texte, taille]) {
  const octets = new TextEncoder().encode(texte).length;
  const motif = 'Édition recopiée à la main — ';
  const unite = new TextEncoder().encode(motif).length;
  const bourrage = motif.repeat(Math.max(0, Math.floor((taille - octets) / unite)));
  const grand = texte.replace('"edition": "', '"edition": "' + bourrage);
  window.viduFichierBanc = new File([grand], 'normes.json', { type: 'application/json' });
  await window.viduFichierBanc.slice(0, 1).arrayBuffer();
  return window.viduFichierBanc.size;
}

// In the page: picks the prepared file in the norms input and times change → message shown.
function importer(etapes) {
  return new Promise((fini) => {
    const champ = document.querySelector('.bandeau.normes-absentes input[type=file]');
    const transfert = new DataTransfer();
    transfert.items.add(window.viduFichierBanc);
    champ.files = transfert.files;
    let debut = 0;
    let occupe = NaN;  // when the line "Lecture du fichier…" appeared
    const observateur = new MutationObserver(() => {
      if (Number.isNaN(occupe) && document.querySelector('.lecture-fichier')) {
        occupe = performance.now() - debut;
      }
      const message = document.querySelector('.message');
      if (!message) return;
      const vu = performance.now();
      observateur.disconnect();
      const marques = { message: vu };
      for (const nom of etapes) {
        const e = performance.getEntriesByName(nom, 'mark');
        marques[nom] = e.length ? e[e.length - 1].startTime : NaN;
      }
      fini({ ms: vu - debut, occupe, texte: message.textContent.slice(0, 80), marques });
    });
    observateur.observe(document.body, { childList: true, subtree: true });
    debut = performance.now();
    champ.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

const { chromium } = await chargerPlaywright();
const serveur = await servir();
const navigateur = await chromium.launch({ executablePath: CHROMIUM, headless: true,
                                            args: ARGUMENTS_CHROMIUM });
const texte = texteNormesFictives();
const octetsNormes = Buffer.byteLength(texte);
try {
  // Start with nothing stored, then with the norms stored, interleaved; the first pair warms up.
  const demarrages = { rien: [], normes: [] };
  for (let i = 0; PARTIES.includes('demarrage') && i <= ESSAIS; ++i) {
    for (const cas of ['rien', 'normes']) {
      const contexte = await navigateur.newContext();
      if (cas === 'normes') {
        await contexte.addInitScript((t) => localStorage.setItem('vidu-v.normes', t), texte);
      }
      const page = await contexte.newPage();
      await page.goto(serveur.url);
      await page.waitForFunction(() => performance.getEntriesByName('vidu-premier-dessin').length);
      const m = await page.evaluate(() => {
        const t = (n) => performance.getEntriesByName(n)[0].startTime;
        return { etat: t('vidu-etat') - t('vidu-debut'), dessin: t('vidu-premier-dessin'),
                 ok: document.querySelector('.bandeau.normes-ok') !== null };
      });
      if (m.ok !== (cas === 'normes')) throw new Error(`bandeau inattendu (${cas})`);
      if (i > 0) demarrages[cas].push(m);
      await contexte.close();
    }
  }

  // The decoder alone, in a module built like the page, on bytes already in its memory.
  const decodeur = { premier: [], second: [], suivants: [], grand: NaN };
  if (PARTIES.includes('decodeur') && existsSync(MODULE_DECODEUR)) {
    const source = readFileSync(MODULE_DECODEUR, 'utf8') + '\n;window.BancLireNormes = BancLireNormes;';
    // A new context each time: the module is compiled afresh, so its first call is a cold one.
    for (let i = 0; i < ESSAIS; ++i) {
      const contexte = await navigateur.newContext();
      const page = await contexte.newPage();
      await page.evaluate(source);
      const m = await page.evaluate(async ([t, taille]) => {
        const m = await window.BancLireNormes();
        const copier = (s) => {
          const o = new TextEncoder().encode(s);
          const a = m._malloc(o.length);
          m.HEAPU8.set(o, a);
          return [a, o.length];
        };
        const [a, n] = copier(t);
        const premier = m._banc_lire_normes(a, n);
        const second = m._banc_lire_normes(a, n);
        // Warm: the engine compiles hot functions again, optimised, in the background; twenty
        // calls with a pause every five give its compiler a turn on a machine of two cores, then
        // ten calls in a row are the steady state.
        const suivants = [];
        for (let k = 0; k < 30; ++k) {
          const ms = m._banc_lire_normes(a, n);
          if (k >= 20) suivants.push(ms);
          if (k < 20 && k % 5 === 4) await new Promise((r) => setTimeout(r, 20));
        }
        m._free(a);
        if (!taille) return { premier, second, suivants };
        const motif = 'Édition recopiée à la main — ';
        const grand = t.replace('"edition": "', '"edition": "' +
          motif.repeat(Math.floor((taille - n) / new TextEncoder().encode(motif).length)));
        const [b, g] = copier(grand);
        return { premier, second, suivants, grand: m._banc_lire_normes(b, g), octetsGrand: g };
      }, [texte, i === 0 ? GRAND : 0]);
      decodeur.premier.push(m.premier);
      decodeur.second.push(m.second);
      decodeur.suivants.push(...m.suivants);
      if (i === 0) Object.assign(decodeur, { grand: m.grand, octetsGrand: m.octetsGrand });
      await contexte.close();
    }
  }

  // Imports: a new context and page each time; the file is made in the page before timing.
  const imports = { normes: [], grand: [] };
  let octetsGrand = 0;
  for (let i = 0; PARTIES.includes('import') && i < ESSAIS; ++i) {
    for (const [cas, taille] of [['normes', 0], ['grand', GRAND]]) {
      if (cas === 'grand' && i >= 3) continue;  // three runs are enough for 100 MiB
      const contexte = await navigateur.newContext();
      const page = await contexte.newPage();
      await page.goto(serveur.url);
      await page.waitForSelector('.bandeau.normes-absentes');
      const octets = await page.evaluate(fabriquerFichier, [texte, taille]);
      if (cas === 'grand') octetsGrand = octets;
      imports[cas].push(await page.evaluate(importer,
        [...new Set(ETAPES.flatMap((e) => e.slice(1)))].filter((nom) => nom !== 'message')));
      await contexte.close();
    }
  }

  const ms = (v) => (v.length ? mediane(v) : NaN);
  const r = demarrages.rien;
  const n = demarrages.normes;
  const etatR = ms(r.map((e) => e.etat));
  const etatN = ms(n.map((e) => e.etat));
  if (r.length) {
    console.log(`normes (${(octetsNormes / 1024).toFixed(0)} Ko), démarrage, ${ESSAIS} essais entrelacés, contexte neuf :`);
    console.log(`  état construit (début du module → état) : rien ${etatR.toFixed(1)} ms, ` +
                `normes enregistrées ${etatN.toFixed(1)} ms (${etendue(n.map((e) => e.etat))})`);
    const dR = ms(r.map((e) => e.dessin));
    const dN = ms(n.map((e) => e.dessin));
    console.log(`  navigation → vue dessinée : rien ${dR.toFixed(1)} ms, normes enregistrées ` +
                `${dN.toFixed(1)} ms, écart ${(dN - dR).toFixed(1)} ms (cible ≤ 10 ms)`);
  }
  if (decodeur.premier.length) {
    const p = ms(decodeur.premier);
    const d = ms(decodeur.second);
    const s = ms(decodeur.suivants);
    // The same file read natively (Google Benchmark, median of 5 repetitions, wall time).
    const natif = process.env.VIDU_BANC_NATIF;
    if (natif) {
      const sortie = JSON.parse(execFileSync(natif, [
        '--benchmark_filter=^lire_normes_complet$', '--benchmark_repetitions=5',
        '--benchmark_format=json'], { encoding: 'utf8' }));
      const mediane = sortie.benchmarks.find((b) => b.aggregate_name === 'median');
      const natifMs = mediane.real_time / (mediane.time_unit === 'us' ? 1000 : 1e6);
      console.log(`lire_normes natif ${natifMs.toFixed(2)} ms : page en régime établi / natif ` +
                  `${(s / natifMs).toFixed(2)} (cible ≤ 2), second appel / natif ${(d / natifMs).toFixed(2)} ; ` +
                  `premier appel ${p.toFixed(1)} ms (cible ≤ 8 ms), ${(p / natifMs).toFixed(1)} × natif`);
    }
    console.log(`lire_normes seul, octets déjà dans le module : premier appel ${p.toFixed(1)} ms ` +
                `(${etendue(decodeur.premier)}), second ${d.toFixed(1)} ms, régime établi ${s.toFixed(1)} ms ` +
                `(${debit(octetsNormes, s)})` +
                (r.length ? ` ; la page ajoute ${(etatN - etatR - p).toFixed(1)} ms au démarrage` : ''));
    console.log(`lire_normes seul, ${(decodeur.octetsGrand / 1048576).toFixed(0)} Mio : ` +
                `${Math.abs(decodeur.grand).toFixed(0)} ms (${debit(decodeur.octetsGrand, Math.abs(decodeur.grand))})` +
                `${decodeur.grand < 0 ? ' — refusé' : ''}`);
  } else if (PARTIES.includes('decodeur')) {
    console.log(`(${MODULE_DECODEUR} absent : make bench le construit)`);
  }
  if (imports.normes.length) {
    const im = imports.normes.map((e) => e.ms);
    console.log(`import du fichier de normes, changement → message : médiane ${ms(im).toFixed(1)} ms ` +
                `(${etendue(im)}), ${debit(octetsNormes, ms(im))} — « ${imports.normes[0].texte} »`);
    const ig = imports.grand.map((e) => e.ms);
    console.log(`import de ${(octetsGrand / 1048576).toFixed(0)} Mio, changement → message : médiane ` +
                `${ms(ig).toFixed(0)} ms (${etendue(ig)}), ${debit(octetsGrand, ms(ig))} ` +
                `(cible ≥ 50 Mo/s, ≤ 3 s) — « ${imports.grand[0].texte} »`);
    const occupe = imports.grand.map((e) => e.occupe);
    console.log(`  « Lecture du fichier… » affiché après ${ms(occupe).toFixed(0)} ms (médiane)`);
    for (const [cas, liste] of [['normes', imports.normes], ['100 Mio', imports.grand]]) {
      const parties = ETAPES.map(([nom, de, a]) => {
        const d = ms(liste.map((e) => e.marques[a] - e.marques[de]));
        return `${nom} ${Number.isNaN(d) ? '—' : d.toFixed(d < 10 ? 1 : 0)}`;
      });
      console.log(`  étapes, ${cas} (médianes, ms) : ${parties.join(' · ')}`);
    }
  }
} finally {
  await navigateur.close();
  await serveur.fermer();
}
