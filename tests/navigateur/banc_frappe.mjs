// Benchmark of one keystroke in a raw-score field, with the complete fictional norms and a full
// case file, in headless Chromium: from the input event to the patched page (the handler, the
// new case file stored, the view rebuilt and diffed, the DOM patched), all of which runs inside
// the event's dispatch. The same keystrokes with 10 000 characters in each of the four text
// areas, series interleaved with the first page's: typing costs the same whatever the texts
// hold. Then a paste of 1 MB into « Anamnèse »: input → handled and input → drawn, beside the
// same paste into a text area of the same page that nothing listens to (the engine's own cost).
//   node tests/navigateur/banc_frappe.mjs [series]
import {
  ARGUMENTS_CHROMIUM, CHROMIUM, chargerPlaywright, servir, texteNormesFictives,
} from './outils.mjs';

const SERIES = Number(process.argv[2] ?? 60);
const FRAPPES_PAR_SERIE = 20;  // performance.now() is coarse: a series is timed as a whole

const CODES = ['CU', 'SI', 'MA', 'MC', 'CO', 'VO', 'BA', 'PV', 'MI', 'SY', 'IN', 'LC', 'BR', 'CP', 'AR'];
const BRUTES = ['25', '26', '11', '16', '21', '33', '12', '12', '16', '15', '15', '9', '44', '18', '14'];

const ZONES = ['anamnese', 'conclusion', 'observations', 'questionnement'];
const LONGUEUR_ZONE = 10000;
const COLLE = 1000000;
const ESSAIS_COLLE = 5;

// Every field filled, the fifteen raw scores and fifteen direct scores; with `zones`, each text
// area holds LONGUEUR_ZONE characters.
function dossierComplet(zones = false) {
  const patient = {};
  for (const champ of ['anamnese', 'classe', 'conclusion', 'etablissement', 'examinateur',
                       'fonction', 'lieu', 'nom', 'observations', 'prenom', 'questionnement', 'service']) {
    patient[champ] = zones && ZONES.includes(champ)
      ? `Texte de ${champ}, accentué : é — `.repeat(LONGUEUR_ZONE).slice(0, LONGUEUR_ZONE)
      : `Texte de ${champ} `.repeat(8).trim();
  }
  Object.assign(patient, { dateNaissance: '2015-03-14', dateTest: '2024-11-05', sexe: 'F' });
  const notesBrutes = Object.fromEntries(CODES.map((c, i) => [c, BRUTES[i]]));
  const notesStandard = Object.fromEntries(CODES.map((c) => [c, '10']));
  return JSON.stringify({ format: 'vidu-v/dossier', notesBrutes, notesStandard, patient, version: 1 });
}

const { chromium } = await chargerPlaywright();
const serveur = await servir();
const navigateur = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: ARGUMENTS_CHROMIUM });
try {
  // One page per case file, each in its own context.
  const ouvrir = async (dossier) => {
    const page = await (await navigateur.newContext()).newPage();
    await page.goto(serveur.url);
    await page.waitForSelector('header.entete');
    await page.evaluate(([n, d]) => {
      localStorage.setItem('vidu-v.normes', n);
      localStorage.setItem('vidu-v.dossier', d);
    }, [texteNormesFictives(), dossier]);
    await page.reload();
    await page.waitForSelector('.bandeau.normes-ok');
    await page.click('nav.onglets button:text-is("2. Notes")');
    return page;
  };
  const pages = { courts: await ouvrir(dossierComplet()), longs: await ouvrir(dossierComplet(true)) };

  // One series of `n` keystrokes in the first raw score (the first call also warms the code up).
  const serie = (page) => page.evaluate((n) => {
    const champ = document.querySelector('table.notes tbody tr:nth-child(1) td:nth-child(2) input');
    const valeurs = ['25', '26', '2', '30'];
    const t0 = performance.now();
    for (let i = 0; i < n; ++i) {
      champ.value = valeurs[i % valeurs.length];
      champ.dispatchEvent(new Event('input', { bubbles: true }));
    }
    return (performance.now() - t0) / n;
  }, FRAPPES_PAR_SERIE);
  const mesures = { courts: [], longs: [] };
  for (let s = 0; s <= SERIES; ++s) {
    for (const cas of ['courts', 'longs']) {
      const ms = await serie(pages[cas]);
      if (s > 0) mesures[cas].push(ms);
    }
  }
  for (const [cas, page] of Object.entries(pages)) {
    // The page followed: the last value typed is stored and its standard score drawn.
    const fin = await page.evaluate(() => {
      const champ = document.querySelector('table.notes tbody tr:nth-child(1) td:nth-child(2) input');
      const cellule = document.querySelector('table.notes tbody tr:nth-child(1) td.note-standard');
      const dossier = JSON.parse(localStorage.getItem('vidu-v.dossier'));
      return { stocke: dossier.notesBrutes.CU, affiche: champ.value, note: cellule.textContent,
               anamnese: dossier.patient.anamnese.length };
    });
    if (fin.stocke !== fin.affiche || fin.note === '—') {
      throw new Error(`la page n'a pas suivi la frappe (${cas}) : ${JSON.stringify(fin)}`);
    }
  }
  const q = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(p * v.length))];
  const t = mesures.courts;
  console.log(`frappe dans une note brute (normes complètes, dossier plein), ${t.length} séries de ` +
              `${FRAPPES_PAR_SERIE} frappes : médiane ${q(t, 0.5).toFixed(3)} ms (cible < 2 ms), ` +
              `p90 ${q(t, 0.9).toFixed(3)} ms, min ${q(t, 0).toFixed(3)} ms, max ${q(t, 1).toFixed(3)} ms`);
  const l = mesures.longs;
  console.log(`  avec ${ZONES.length} × ${LONGUEUR_ZONE} caractères dans les zones de texte : médiane ` +
              `${q(l, 0.5).toFixed(3)} ms, rapport ${(q(l, 0.5) / q(t, 0.5)).toFixed(2)} (cible ≤ 1.3)`);

  // A paste of COLLE characters into « Anamnèse », emptied first (the engine takes several times
  // longer to replace a long text than to fill an empty field), then the same text into a copy
  // of that text area put beside it, which nothing listens to (the engine alone, same size and
  // style): input → handled, input → drawn (the next frame's start, then a task after it).
  const page = pages.courts;
  await page.click('nav.onglets button:text-is("1. Identité & contexte")');
  const prochaineImage = () => page.evaluate(() => new Promise((fini) => {
    requestAnimationFrame(() => setTimeout(fini, 0));
  }));
  const coller = async (nue) => {
    await page.evaluate((nue) => {
      const etiquette = [...document.querySelectorAll('label')]
        .find((l) => l.textContent.startsWith('Anamnèse'));
      const champ = etiquette.querySelector('textarea');
      if (nue) {
        window.viduCopieNue = champ.cloneNode(false);
        window.viduCopieNue.value = '';
        champ.after(window.viduCopieNue);
      } else {
        champ.value = '';
        champ.dispatchEvent(new Event('input', { bubbles: true }));
      }
    }, nue);
    await prochaineImage();
    return page.evaluate(([taille, nue]) => new Promise((fini) => {
      const etiquette = [...document.querySelectorAll('label')]
        .find((l) => l.textContent.startsWith('Anamnèse'));
      const champ = nue ? window.viduCopieNue : etiquette.querySelector('textarea');
      const ligne = `Ligne ${Math.random()} d'anamnèse, accentuée : é à ç — fin.\n`;
      const texte = ligne.repeat(Math.ceil(taille / ligne.length)).slice(0, taille);
      const t0 = performance.now();
      champ.value = texte;
      champ.dispatchEvent(new Event('input', { bubbles: true }));
      const traite = performance.now() - t0;
      requestAnimationFrame(() => setTimeout(() => {
        const dessine = performance.now() - t0;
        if (nue) champ.remove();
        fini({ traite, dessine });
      }, 0));
    }), [COLLE, nue]);
  };
  const colles = { vue: [], nue: [] };
  for (let i = 0; i <= ESSAIS_COLLE; ++i) {
    for (const [cas, nue] of [['vue', false], ['nue', true]]) {
      const m = await coller(nue);
      if (i > 0) colles[cas].push(m);
    }
  }
  const stocke = await page.evaluate(() => JSON.parse(localStorage.getItem('vidu-v.dossier')).patient.anamnese.length);
  if (stocke !== COLLE) throw new Error(`collage non enregistré : ${stocke} caractères`);
  const med = (v, k) => q(v.map((e) => e[k]), 0.5);
  console.log(`collage de ${COLLE / 1e6} Mo dans « Anamnèse » vide, ${ESSAIS_COLLE} essais : saisie → traitée ` +
              `${med(colles.vue, 'traite').toFixed(1)} ms, saisie → dessinée ${med(colles.vue, 'dessine').toFixed(1)} ms ` +
              `(cible ≤ 150 ms) ; sa copie sans écoute : ${med(colles.nue, 'traite').toFixed(1)} ms, ` +
              `${med(colles.nue, 'dessine').toFixed(1)} ms ; rapport dessinée / copie ` +
              `${(med(colles.vue, 'dessine') / med(colles.nue, 'dessine')).toFixed(2)}`);
} finally {
  await navigateur.close();
  await serveur.fermer();
}
