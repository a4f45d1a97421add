// Assembles the page folder from the compiled logic: content-hashed names under assets/, the
// host page pointing at the boot script, and csp.txt, the security policy for these exact files.
//   node assembler_page.mjs --js vidu.js --wasm vidu.wasm --css style.css
//        --feuille style-<hash>.css --html index.html --sortie <page folder>
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

function argument(nom) {
  const i = process.argv.indexOf(`--${nom}`);
  if (i < 0 || i + 1 >= process.argv.length) arreter(`argument --${nom} manquant`);
  return process.argv[i + 1];
}

function arreter(message) {
  console.error(`assembler_page : ${message}`);
  process.exit(1);
}

const empreinte = (contenu) => createHash('sha256').update(contenu).digest('hex').slice(0, 16);

// Replaces every occurrence, refusing a count other than the expected one: a changed template or
// toolchain must stop the build rather than produce a page that loads the wrong file.
function remplacer(texte, avant, apres, attendu, ou) {
  const morceaux = texte.split(avant);
  if (morceaux.length - 1 !== attendu) {
    arreter(`${ou} : ${morceaux.length - 1} occurrence(s) de « ${avant} », ${attendu} attendue(s)`);
  }
  return morceaux.join(apres);
}

const sortie = argument('sortie');
const css = readFileSync(argument('css'));
const feuille = argument('feuille');
if (feuille !== `style-${empreinte(css)}.css`) {
  arreter(`la feuille de style a changé depuis la configuration (${feuille}) : relancez cmake`);
}

const wasm = readFileSync(argument('wasm'));
const nomWasm = `vidu-${empreinte(wasm)}.wasm`;
let js = remplacer(readFileSync(argument('js'), 'utf8'), 'vidu.wasm', nomWasm, 1, 'vidu.js');
js = remplacer(js, '@@MODULE@@', `/assets/${nomWasm}`, 2, 'vidu.js');
js = remplacer(js, '@@FEUILLE@@', `/assets/${feuille}`, 1, 'vidu.js');
const nomJs = `vidu-${empreinte(js)}.js`;
const html = remplacer(readFileSync(argument('html'), 'utf8'), '/assets/vidu.js',
                       `/assets/${nomJs}`, 2, 'index.html');

const hachage = createHash('sha256').update(js).digest('base64');
const csp = "default-src 'self'; style-src 'self' 'unsafe-inline'; " +
            `script-src 'self' 'wasm-unsafe-eval' 'sha256-${hachage}'`;

// Old hashed names must not linger: the host embeds the whole folder.
rmSync(sortie, { recursive: true, force: true });
mkdirSync(join(sortie, 'assets'), { recursive: true });
writeFileSync(join(sortie, 'assets', feuille), css);
writeFileSync(join(sortie, 'assets', nomWasm), wasm);
writeFileSync(join(sortie, 'assets', nomJs), js);
writeFileSync(join(sortie, 'csp.txt'), csp);
writeFileSync(join(sortie, 'index.html'), html);
