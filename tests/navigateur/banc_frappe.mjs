// Benchmark of one keystroke in a raw-score field, with the complete fictional norms and a full
// case file, in headless Chromium: from the input event to the patched page (the handler, the
// new case file stored, the view rebuilt and diffed, the DOM patched), all of which runs inside
// the event's dispatch.   node tests/navigateur/banc_frappe.mjs [series]
import {
  ARGUMENTS_CHROMIUM, CHROMIUM, chargerPlaywright, servir, texteNormesFictives,
} from './outils.mjs';

const SERIES = Number(process.argv[2] ?? 60);
const FRAPPES_PAR_SERIE = 20;  // performance.now() is coarse: a series is timed as a whole

const CODES = ['CU', 'SI', 'MA', 'MC', 'CO', 'VO', 'BA', 'PV', 'MI', 'SY', 'IN', 'LC', 'BR', 'CP', 'AR'];
const BRUTES = ['25', '26', '11', '16', '21', '33', '12', '12', '16', '15', '15', '9', '44', '18', '14'];

// Every field filled, the fifteen raw scores and fifteen direct scores.
function dossierComplet() {
  const patient = {};
  for (const champ of ['anamnese', 'classe', 'conclusion', 'etablissement', 'examinateur',
                       'fonction', 'lieu', 'nom', 'observations', 'prenom', 'questionnement', 'service']) {
    patient[champ] = `Texte de ${champ} `.repeat(8).trim();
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
  const page = await (await navigateur.newContext()).newPage();
  await page.goto(serveur.url);
  await page.waitForSelector('header.entete');
  await page.evaluate(([n, d]) => {
    localStorage.setItem('vidu-v.normes', n);
    localStorage.setItem('vidu-v.dossier', d);
  }, [texteNormesFictives(), dossierComplet()]);
  await page.reload();
  await page.waitForSelector('.bandeau.normes-ok');
  await page.click('nav.onglets button:text-is("2. Notes")');

  const mesures = await page.evaluate(([series, n]) => {
    const champ = document.querySelector('table.notes tbody tr:nth-child(1) td:nth-child(2) input');
    const cellule = document.querySelector('table.notes tbody tr:nth-child(1) td.note-standard');
    const valeurs = ['25', '26', '2', '30'];
    const sortie = [];
    let k = 0;
    for (let s = 0; s <= series; ++s) {
      const t0 = performance.now();
      for (let i = 0; i < n; ++i) {
        champ.value = valeurs[k++ % valeurs.length];
        champ.dispatchEvent(new Event('input', { bubbles: true }));
      }
      const t1 = performance.now();
      if (s > 0) sortie.push((t1 - t0) / n);  // the first series warms the code up
    }
    // The page followed: the last value typed is stored and its standard score drawn.
    const dossier = JSON.parse(localStorage.getItem('vidu-v.dossier'));
    return { sortie, stocke: dossier.notesBrutes.CU, affiche: champ.value, note: cellule.textContent };
  }, [SERIES, FRAPPES_PAR_SERIE]);

  if (mesures.stocke !== mesures.affiche || mesures.note === '—') {
    throw new Error(`la page n'a pas suivi la frappe : ${JSON.stringify(mesures)}`);
  }
  const t = mesures.sortie.sort((a, b) => a - b);
  const q = (p) => t[Math.min(t.length - 1, Math.floor(p * t.length))];
  console.log(`frappe dans une note brute (normes complètes, dossier plein), ${t.length} séries de ` +
              `${FRAPPES_PAR_SERIE} frappes : médiane ${q(0.5).toFixed(3)} ms (cible < 2 ms), ` +
              `p90 ${q(0.9).toFixed(3)} ms, min ${t[0].toFixed(3)} ms, max ${t[t.length - 1].toFixed(3)} ms`);
} finally {
  await navigateur.close();
  await serveur.fermer();
}
