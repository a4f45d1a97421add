// Test page of the host: reports through the document title what the page can and cannot do.
// ?ecrire=V stores V under "essai.valeur" just before the report.
const cle = "essai.valeur";
const lu = localStorage.getItem(cle);

let evaluation = "refusée";
try {
  eval("1 + 1");
  evaluation = "permise";
} catch (e) {
  evaluation = "refusée";
}

// The smallest valid module: allowed by 'wasm-unsafe-eval'.
let wasm = "refusé";
try {
  await WebAssembly.compile(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
  wasm = "permis";
} catch (e) {
  wasm = "refusé";
}

let absent = "introuvable";
try {
  const r = await fetch("/assets/absent.js");
  absent = "servi " + r.status;
} catch (e) {
  absent = "introuvable";
}

// The headers the host sends with its files.
const entetes = [];
for (const chemin of ["/index.html", "/assets/essai-5f3a9c.js"]) {
  const r = await fetch(chemin);
  const politique = r.headers.get("Content-Security-Policy") || "";
  const csp = politique.startsWith("default-src 'self'; ") ? "+csp" : "";
  entetes.push(r.headers.get("Content-Type") + csp);
}

const enLigne = window.scriptEnLigne === true ? "exécuté" : "bloqué";

const ecrire = new URLSearchParams(location.search).get("ecrire");
if (ecrire !== null) localStorage.setItem(cle, ecrire);

document.title = [
  "lu=" + (lu === null ? "rien" : lu),
  "eval=" + evaluation,
  "wasm=" + wasm,
  "absent=" + absent,
  "types=" + entetes.join(","),
  "en-ligne=" + enLigne,
  "écrit=" + (ecrire === null ? "rien" : ecrire),
].join(";");
