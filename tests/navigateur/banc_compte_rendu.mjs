// Benchmark of the report tab in headless Chromium, with the complete fictional norms and a full
// case file whose four identity text areas and five domain texts hold 10 000 characters each:
// the time to build each export (the click's handler: the report drafted, the file written, the
// blob made; the browser's download itself is left out), and one keystroke in a domain field
// beside one keystroke in a raw score of the same case file (series interleaved).
//   node tests/navigateur/banc_compte_rendu.mjs [series]
import {
  ARGUMENTS_CHROMIUM, CHROMIUM, chargerPlaywright, servir, texteNormesFictives,
} from './outils.mjs';

const SERIES = Number(process.argv[2] ?? 40);
const FRAPPES_PAR_SERIE = 20;
const EXPORTS = 15;
const LONGUEUR = 10000;

const CODES = ['CU', 'SI', 'MA', 'MC', 'CO', 'VO', 'BA', 'PV', 'MI', 'SY', 'IN', 'LC', 'BR', 'CP', 'AR'];
const BRUTES = ['25', '26', '11', '16', '21', '33', '12', '12', '16', '15', '15', '9', '44', '18', '14'];
const long = (mot) => `${mot}, accentué : é — « guillemets » & <balises>.\n`.repeat(LONGUEUR).slice(0, LONGUEUR);

function dossierComplet() {
  const patient = {};
  for (const champ of ['classe', 'etablissement', 'examinateur', 'fonction', 'lieu', 'nom', 'prenom', 'service']) {
    patient[champ] = `Texte de ${champ}`;
  }
  for (const zone of ['anamnese', 'conclusion', 'observations', 'questionnement']) patient[zone] = long(zone);
  Object.assign(patient, { dateNaissance: '2015-03-14', dateTest: '2024-11-05', sexe: 'F' });
  const compteRendu = Object.fromEntries(['ICV', 'IMT', 'IRF', 'IVS', 'IVT'].map((c) => [c, long(`Analyse ${c}`)]));
  const notesBrutes = Object.fromEntries(CODES.map((c, i) => [c, BRUTES[i]]));
  return JSON.stringify({ compteRendu, format: 'vidu-v/dossier', notesBrutes, notesStandard: {}, patient, version: 1 });
}

const q = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(p * v.length))];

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
  // The download's link is not followed: only the page's own work is timed.
  await page.evaluate(() => {
    window.viduTailles = [];
    HTMLAnchorElement.prototype.click = function () { window.viduTailles.push(this.download); };
  });

  const onglet = (libelle) => page.click(`nav.onglets button:text-is("${libelle}")`);
  await onglet('4. Compte-rendu');
  const exporter = (bouton) => page.evaluate((texte) => {
    const b = [...document.querySelectorAll('button')].find((e) => e.textContent === texte);
    const t0 = performance.now();
    b.click();
    return performance.now() - t0;
  }, bouton);
  for (const [bouton, format] of [['Exporter (.odt)', 'odt'], ['Exporter (.docx)', 'docx']]) {
    const t = [];
    for (let i = 0; i <= EXPORTS; ++i) {
      const ms = await exporter(bouton);
      if (i > 0) t.push(ms);
    }
    console.log(`export .${format} du dossier plein (9 × ${LONGUEUR} caractères), ${t.length} essais : ` +
                `médiane ${q(t, 0.5).toFixed(1)} ms (cible ≤ 50 ms), max ${q(t, 1).toFixed(1)} ms`);
  }
  const proposes = await page.evaluate(() => window.viduTailles.length);
  if (proposes !== 2 * (EXPORTS + 1)) throw new Error(`${proposes} fichiers proposés`);

  // Series of keystrokes in the first domain field, then in the first raw score, interleaved.
  const serie = (selecteur) => page.evaluate(([sel, n]) => {
    const champ = document.querySelector(sel);
    const base = champ.value;
    const t0 = performance.now();
    for (let i = 0; i < n; ++i) {
      champ.value = i % 2 ? base : `${base}x`;
      champ.dispatchEvent(new Event('input', { bubbles: true }));
    }
    return (performance.now() - t0) / n;
  }, [selecteur, FRAPPES_PAR_SERIE]);
  const mesures = { domaine: [], brute: [] };
  for (let s = 0; s <= SERIES; ++s) {
    await onglet('4. Compte-rendu');
    const d = await serie('label.domaine textarea');
    await onglet('2. Notes');
    const b = await serie('table.notes tbody tr:nth-child(1) td:nth-child(2) input');
    if (s > 0) { mesures.domaine.push(d); mesures.brute.push(b); }
  }
  const md = q(mesures.domaine, 0.5);
  const mb = q(mesures.brute, 0.5);
  console.log(`frappe dans « Analyse — Compréhension Verbale », ${SERIES} séries de ${FRAPPES_PAR_SERIE} : ` +
              `médiane ${md.toFixed(3)} ms ; dans une note brute, même dossier : ${mb.toFixed(3)} ms ; ` +
              `rapport ${(md / mb).toFixed(2)} (cible ≤ 1.3)`);
} finally {
  await navigateur.close();
  await serveur.fermer();
}
