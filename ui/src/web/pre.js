// Runs before the module starts: the start of the fetches, how the compiled module is
// instantiated, the JavaScript side of the DOM binding (a table of the nodes the module names by
// handle, and of their listeners), and the reading of a chosen file into the module's memory
// (`viduLireFichier`), with the busy line shown meanwhile.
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
var viduStocke = null;  // a stored text between its reading and its encoding into the module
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

// Delivers an event whose value is a text of `taille` bytes that the module made
// (`vidu_texte_nouveau`) and JavaScript filled in place: handed over as it is, then freed. A
// digest of that text asked for by the handler (`viduEmpreinte`) starts once the view the handler
// changed has been drawn: copying a large text for the digest then comes after its message.
var viduTexteRecu = null;  // while the handler runs: where the text lies, the digests deferred
function viduEmettreTexte(poignee, evenement, texte, taille) {
  var e = viduDom ? viduCopier(evenement) : null;
  var differees = [];
  if (e) {
    var debut = _vidu_texte_octets(texte);
    viduTexteRecu = { debut: debut, fin: debut + taille, empreintes: differees };
    _vidu_evenement_texte(viduDom, poignee, e[0], e[1], texte);
    viduTexteRecu = null;
    _free(e[0]);
  }
  if (!differees.length) {
    _vidu_texte_liberer(texte);
    return;
  }
  viduApresDessin(function () {
    differees.forEach(function (f) { f(); });
    _vidu_texte_liberer(texte);
  });
}

// Runs `f` once the page has been drawn: after the next frame, in a task of its own.
function viduApresDessin(f) {
  requestAnimationFrame(function () { setTimeout(f, 0); });
}

// A very long text offered to the store is first known to be refused without being made into a
// string (a second or more per 100 MB): a string of VIDU_SONDE_STOCKAGE one-byte characters is
// offered under the same key. A text of at least 3 × VIDU_SONDE_STOCKAGE UTF-8 bytes has at least
// that many UTF-16 code units, and each weighs at least as much as one of the probe's characters
// however a store counts (bytes, code units, Latin-1 or UTF-16 storage); a store refuses a larger
// value under the same key when it refuses a smaller one. So a refused probe means a refused text,
// and the store is left as it was. An accepted probe stands under the key until the text replaces
// it, or until the old value is put back should the text be refused. 8 Mi characters are more
// than a whole store holds in Chromium (10 MiB counted in UTF-16) and in WebKit (5 MiB).
var VIDU_SONDE_STOCKAGE = 8 * 1024 * 1024;
function viduPlaceRefusee(stockage, nom) {
  try {
    stockage.setItem(nom, 'x'.repeat(VIDU_SONDE_STOCKAGE));
    return false;
  } catch (e) {
    return true;
  }
}

// The steps of one import, as marks of the page's timeline (read by the benchmarks): the file
// read into the module's memory, its handling begun (after the busy line is drawn), its bytes
// checked, then inside the handler the attempted storage (its text made, the store's answer),
// and the end of the handler, the view patched. Only while a file is handled: the storage of
// every keystroke is not marked.
var VIDU_ETAPES_IMPORT = ['vidu-import-debut', 'vidu-import-lu', 'vidu-import-traitement',
  'vidu-import-verifie', 'vidu-stockage-debut', 'vidu-stockage-texte',
  'vidu-stockage-fin', 'vidu-import-fin'];
var viduImportEnCours = false;
function viduMarquer(nom) {
  if (viduImportEnCours) performance.mark(nom);
}

// The line shown while a large file is read and handled: the page is busy, not frozen. Outside
// the views' tree, which never holds it.
var VIDU_LECTURE = 'Lecture du fichier…';
var VIDU_GRAND_FICHIER = 4 * 1024 * 1024;   // bytes from which handling the text takes a while
var VIDU_ATTENTE_LECTURE = 300;              // ms of reading before the line is shown anyway
var viduLigneLecture = null;
function viduMontrerLecture() {
  if (viduLigneLecture) return;
  viduLigneLecture = document.createElement('p');
  viduLigneLecture.className = 'lecture-fichier';
  viduLigneLecture.setAttribute('role', 'status');
  viduLigneLecture.textContent = VIDU_LECTURE;
  document.body.appendChild(viduLigneLecture);
}
function viduCacherLecture() {
  if (viduLigneLecture) viduLigneLecture.remove();
  viduLigneLecture = null;
}

// The first chosen file, handed to the module as its UTF-8 text; nothing when no file was chosen
// or it cannot be read. The input is emptied at once, so that choosing the same file again is a
// new change. The file's bytes are read straight into a text the module made for them, of the
// file's size, piece by piece as they arrive (`viduLireOctets`): no copy of the whole file is made
// outside the module. When they already are the UTF-8 of the text the file reader would give
// (well-formed, no byte order mark), that text is what the handler receives: a large file is
// neither decoded into a string nor encoded back, nor copied again. Any other file is decoded as
// the reader does it (the mark dropped, each fault replaced by U+FFFD), then encoded.
function viduLireFichier(poignee, input) {
  var fichier = input.files && input.files.length > 0 ? input.files[0] : null;
  input.value = '';
  if (!fichier) return;
  VIDU_ETAPES_IMPORT.forEach(function (nom) { performance.clearMarks(nom); });
  performance.mark('vidu-import-debut');
  var minuterie = setTimeout(viduMontrerLecture, VIDU_ATTENTE_LECTURE);
  function finir() {
    clearTimeout(minuterie);
    viduCacherLecture();
  }
  var taille = fichier.size;
  var texte = _vidu_texte_nouveau(taille);
  // A file that does not fit in memory is dropped, as one that cannot be read.
  if (!texte) {
    finir();
    return;
  }
  var adresse = _vidu_texte_octets(texte);
  // The bytes are copied as they arrive, which keeps the page busy: a large file's line is shown
  // at once rather than when the page is next free.
  if (taille >= VIDU_GRAND_FICHIER) viduMontrerLecture();
  function traiter() {
    viduImportEnCours = true;
    viduMarquer('vidu-import-traitement');
    var telQuel = _vidu_texte_tel_quel(adresse, taille);
    viduMarquer('vidu-import-verifie');
    if (telQuel) {
      viduEmettreTexte(poignee, 'fichier', texte, taille);
    } else {
      var decode = viduDecodeur.decode(HEAPU8.subarray(adresse, adresse + taille));
      _vidu_texte_liberer(texte);
      viduEmettre(poignee, 'fichier', decode);
    }
    viduMarquer('vidu-import-fin');
    viduImportEnCours = false;
  }
  viduLireOctets(fichier, adresse, taille).then(function () {
    performance.mark('vidu-import-lu');
    if (taille < VIDU_GRAND_FICHIER && !viduLigneLecture) {
      traiter();
      finir();
      return;
    }
    // Handling the text blocks the page: the line is drawn first (a frame, then a task).
    viduMontrerLecture();
    viduApresDessin(function () {
      traiter();
      finir();
    });
  }, function () {
    _vidu_texte_liberer(texte);
    finir();
  });
}

// How a file's bytes are read: as a stream where the engine streams the file in pieces (the bytes
// are copied while the next ones are read), else in slices of VIDU_TRANCHE bytes, up to
// VIDU_EN_COURS of them asked for at once. WebKit hands over a file held in memory (made by a
// script) in one piece, once it has read it whole, three times slower than it reads it in slices;
// a file on disk it streams. The first slice is read as a stream and tells which.
var VIDU_TRANCHE = 4 * 1024 * 1024;
var VIDU_EN_COURS = 4;

// Reads the `taille` bytes of `fichier` into the module's memory at `adresse` as they arrive.
// Fulfilled once they all have; rejected when the reading fails or when the file does not hold
// exactly `taille` bytes (it changed since it was chosen): a file read otherwise than whole is
// not read.
function viduLireOctets(fichier, adresse, taille) {
  // Once the reading has failed the text is freed: a slice that arrives later writes nothing.
  var abandonnee = false;
  function ecrire(octets, position, fin) {
    if (abandonnee) throw new Error('lecture abandonnée');
    if (position + octets.length > fin) throw new Error('plus long que prévu');
    // Read again each time: the memory, and so its view, may have grown meanwhile.
    HEAPU8.set(octets, adresse + position);
    return position + octets.length;
  }
  // The stream of the bytes from `debut` to `fin`; fulfilled with the number of pieces it came in.
  function flux(debut, fin) {
    var lecteur = fichier.slice(debut, fin).stream().getReader();
    var position = debut;
    var pieces = 0;
    function suite(lu) {
      if (lu.done) {
        if (position !== fin) throw new Error('plus court que prévu');
        return pieces;
      }
      position = ecrire(lu.value, position, fin);
      ++pieces;
      return lecteur.read().then(suite);
    }
    return lecteur.read().then(suite);
  }
  function tranches(debut) {
    var suivante = debut;
    function une() {
      if (suivante >= taille) return Promise.resolve();
      var de = suivante;
      var a = Math.min(taille, de + VIDU_TRANCHE);
      suivante = a;
      return fichier.slice(de, a).arrayBuffer().then(function (tampon) {
        if (ecrire(new Uint8Array(tampon), de, a) !== a) throw new Error('plus court que prévu');
        return une();
      });
    }
    var lectures = [];
    for (var i = 0; i < VIDU_EN_COURS; ++i) lectures.push(une());
    return Promise.all(lectures);
  }
  var premiere = Math.min(taille, VIDU_TRANCHE);
  return flux(0, premiere).then(function (pieces) {
    if (premiere === taille) return;
    return pieces > 1 ? flux(premiere, taille) : tranches(premiere);
  }).catch(function (raison) {
    abandonnee = true;
    throw raison;
  });
}

// The SHA-256 of the `n` bytes at `adresse` in the module's memory (a text's UTF-8 bytes, which
// the digest copies when asked) by the browser's own digest, handed to the module's
// `PlateformeWeb` at `plateforme` as 64 lowercase hexadecimal digits once it is ready, under the
// number the module gave it. Where the page has no Web Crypto (not a secure context) or the digest
// fails, the module is told with an empty text. Asked while a chosen file's handler runs, of that
// file's text, it starts once the view is drawn (`viduEmettreTexte`).
function viduEmpreinte(plateforme, numero, adresse, n) {
  var recu = viduTexteRecu;
  if (recu && adresse >= recu.debut && adresse + n <= recu.fin) {
    recu.empreintes.push(function () { viduEmpreinte(plateforme, numero, adresse, n); });
    return;
  }
  function rendre(hex) {
    var c = hex ? viduCopier(hex) : null;
    _vidu_empreinte(plateforme, numero, c ? c[0] : 0, c ? c[1] : 0);
    if (c) _free(c[0]);
  }
  var subtil = window.crypto && window.crypto.subtle;
  if (!subtil) {
    setTimeout(function() { rendre(''); }, 0);
    return;
  }
  subtil.digest('SHA-256', HEAPU8.subarray(adresse, adresse + n))
      .then(
          function(tampon) {
            var hex = '';
            new Uint8Array(tampon).forEach(function(
                o) { hex += (o < 16 ? '0' : '') + o.toString(16); });
            rendre(hex);
          },
          function() { rendre(''); });
}
