// Runs before the module starts: the start of the fetches, how the compiled module is
// instantiated, and the JavaScript side of the DOM binding (a table of the nodes the module
// names by handle, and of their listeners).
// Nothing here evaluates text as code.

// The start is two fetches and a compile, all begun here before anything else: the compiled
// module, compiled as it arrives, and the stylesheet, linked at once so that it loads while the
// module compiles. (Their addresses are written in at assembly.) The first drawing still waits
// for the stylesheet: the entry point asks `viduFeuilleChargee` and, if need be, listens.
var viduModule = fetch('@@MODULE@@', { credentials: 'same-origin' });
var viduFeuille = document.createElement('link');
var viduFeuilleChargee = false;
(function () {
  // A stylesheet that fails to load does not stop the application: drawn unstyled.
  function chargee() { viduFeuilleChargee = true; }
  viduFeuille.addEventListener('load', chargee);
  viduFeuille.addEventListener('error', chargee);
  viduFeuille.rel = 'stylesheet';
  viduFeuille.href = '@@FEUILLE@@';
  document.head.appendChild(viduFeuille);
})();

// Where the compiled module is found, should the runtime ever ask.
Module['locateFile'] = function (chemin) { return '/assets/' + chemin; };

// The runtime instantiates the module from the fetch started above, compiling while it streams
// (the server sends it as application/wasm); from the bytes, fetched again, where streaming
// compilation is missing or fails.
Module['instantiateWasm'] = function (imports, recevoir) {
  function finir(resultat) { recevoir(resultat.instance, resultat.module); }
  viduModule.then(function (reponse) {
    var flux = typeof WebAssembly.instantiateStreaming === 'function'
      ? WebAssembly.instantiateStreaming(reponse, imports) : Promise.reject();
    return flux.catch(function () {
      return fetch('@@MODULE@@', { credentials: 'same-origin' }).then(function (r) {
        return r.arrayBuffer();
      }).then(function (octets) {
        return WebAssembly.instantiate(octets, imports);
      });
    });
  }).then(finir, function (raison) {
    abort('module illisible : ' + raison);
  });
  return {};
};

var viduDom = 0;               // address of the module's DomWeb, which receives the events
var viduSuivante = 1;          // next handle; handles are never reused
var viduNoeuds = new Map();    // handle -> Node
var viduEcoutes = new Map();   // handle -> Map(event name -> listener)

function viduNouvelle(noeud) {
  var poignee = viduSuivante++;
  viduNoeuds.set(poignee, noeud);
  return poignee;
}

// A JavaScript string copied into the module's memory as UTF-8 (the caller frees it), or null
// when the memory cannot hold it (a huge file). The browser's encoder does the work: a stored
// norms file is a few hundred kilobytes, read at every start.
var viduEncodeur = new TextEncoder();
function viduCopier(texte) {
  var octets = viduEncodeur.encode(texte);
  var adresse = _malloc(octets.length + 1);
  if (!adresse) return null;
  HEAPU8.set(octets, adresse);
  HEAPU8[adresse + octets.length] = 0;
  return [adresse, octets.length];
}

// The `n` bytes at `adresse` as text, NUL bytes included (UTF8ToString stops at the first NUL:
// a case-file field holding U+0000 would show cut short, and the next keystroke would store it so).
var viduDecodeur = new TextDecoder();
function viduLire(adresse, n) {
  return n ? viduDecodeur.decode(HEAPU8.subarray(adresse, adresse + n)) : '';
}

// Delivers an event to the module (its handler runs, then the view is patched).
function viduEmettre(poignee, evenement, valeur) {
  if (!viduDom) return;
  var e = viduCopier(evenement);
  var v = viduCopier(valeur);
  // An event whose value does not fit is dropped, as a file that cannot be read.
  if (e && v) _vidu_evenement(viduDom, poignee, e[0], e[1], v[0], v[1]);
  if (e) _free(e[0]);
  if (v) _free(v[0]);
}

// The first chosen file, read as UTF-8 text; nothing when no file was chosen or it cannot be
// read. The input is emptied at once, so that choosing the same file again is a new change.
function viduLireFichier(poignee, input) {
  var fichier = input.files && input.files.length > 0 ? input.files[0] : null;
  input.value = '';
  if (!fichier) return;
  fichier.text().then(function (texte) { viduEmettre(poignee, 'fichier', texte); },
                      function () {});
}
