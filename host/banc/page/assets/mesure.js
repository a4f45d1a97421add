// Bench page script, loaded before the page's boot script in a copy of its host page: once the
// main view is drawn, reports the page's marks (ms from navigation start) in the title,
// "mesure: debut=…;etat=…;dessin=…". With ?import=normes|grand it then imports the norms file
// (or the same padded to 100 MiB) through the norms input and adds ";import=<ms>;octets=<n>;
// etape0=<ms>;…;etape7=<ms>;message=<start of the message>", the steps being the times between
// the marks the page sets during an import (pre.js), the last one up to the message seen. With ?coller it then pastes 1 MB into « Anamnèse » (empty,
// the storage being empty) and into a copy of that text area put beside it, which nothing
// listens to: ";colle=<input → handled>;colle_dessin=<input → drawn>;copie=…;copie_dessin=…".
// With ?exporter it times the report's two exports (see `exporter`).
(function () {
  var params = new URLSearchParams(location.search);
  var GRAND = 100 * 1024 * 1024;
  function marque(nom) {
    var e = performance.getEntriesByName(nom)[0];
    return e ? e.startTime.toFixed(1) : 'NaN';
  }
  function rapporter(texte) { document.title = 'mesure: ' + texte; }

  // How the module was compiled: as it streamed in, or from its bytes after streaming failed,
  // and when each began and ended (ms from navigation start).
  var compilation = '';
  ['instantiateStreaming', 'instantiate'].forEach(function (nom) {
    var original = WebAssembly[nom];
    if (typeof original !== 'function') return;
    WebAssembly[nom] = function () {
      var debut = performance.now();
      var p = original.apply(WebAssembly, arguments);
      p.then(function () {
        compilation += ';' + nom + '=' + debut.toFixed(0) + '-' + performance.now().toFixed(0);
      }, function (e) {
        compilation += ';' + nom + '=échec ' + String(e).slice(0, 30);
      });
      return p;
    };
  });

  // The norms text padded in its `edition` up to `taille` bytes, as a picked file.
  function fichier(texte, taille) {
    var motif = 'Édition recopiée à la main — ';
    var unite = new TextEncoder().encode(motif).length;
    var octets = new TextEncoder().encode(texte).length;
    var grand = taille > octets
      ? texte.replace('"edition": "', '"edition": "' + motif.repeat(Math.floor((taille - octets) / unite)))
      : texte;
    return new File([grand], 'normes.json', { type: 'application/json' });
  }

  var ETAPES = [
    ['vidu-import-debut', 'vidu-import-lu'], ['vidu-import-lu', 'vidu-import-traitement'],
    ['vidu-import-traitement', 'vidu-import-verifie'],
    ['vidu-import-verifie', 'vidu-stockage-debut'], ['vidu-stockage-debut', 'vidu-stockage-texte'],
    ['vidu-stockage-texte', 'vidu-stockage-fin'], ['vidu-stockage-fin', 'vidu-import-fin'],
    ['vidu-import-fin', null]];
  function etapes(vu) {
    var texte = '';
    ETAPES.forEach(function (e, i) {
      var de = performance.getEntriesByName(e[0], 'mark');
      var a = e[1] ? performance.getEntriesByName(e[1], 'mark') : [{ startTime: vu }];
      var ms = de.length && a.length ? a[a.length - 1].startTime - de[de.length - 1].startTime : NaN;
      texte += ';etape' + i + '=' + ms.toFixed(1);
    });
    return texte;
  }

  function importer(cas, debut) {
    var f = null;
    fetch('/assets/normes-fictives.json').then(function (r) { return r.text(); }).then(function (t) {
      f = fichier(t, cas === 'grand' ? GRAND : 0);
      // Timed once the engine can read the file it has just been given: a file picked on the disk
      // has no bytes still on their way into the engine's storage of files (WebKit takes about a
      // second to take in 100 MiB made by a script, and reads nothing of it meanwhile).
      return f.slice(0, 1).arrayBuffer();
    }).then(function () {
      var champ = document.querySelector('.bandeau.normes-absentes input[type=file]');
      var transfert = new DataTransfer();
      transfert.items.add(f);
      champ.files = transfert.files;
      var t0 = 0;
      var occupe = NaN;  // when the line "Lecture du fichier…" appeared
      var observateur = new MutationObserver(function () {
        if (isNaN(occupe) && document.querySelector('.lecture-fichier')) occupe = performance.now() - t0;
        var message = document.querySelector('.message');
        if (!message) return;
        var vu = performance.now();
        observateur.disconnect();
        rapporter(debut + ';import=' + (vu - t0).toFixed(1) + ';octets=' + f.size +
                  ';occupe=' + occupe.toFixed(1) + etapes(vu) +
                  ';message=' + message.textContent.slice(0, 40));
      });
      observateur.observe(document.body, { childList: true, subtree: true });
      t0 = performance.now();
      champ.dispatchEvent(new Event('change', { bubbles: true }));
    }).catch(function (e) { rapporter('échec ' + e); });
  }

  // One paste of `texte` into `champ`: input → handled, input → drawn (the next frame's start,
  // then a task after it).
  function coller_dans(champ, texte, suite) {
    var t0 = performance.now();
    champ.value = texte;
    champ.dispatchEvent(new Event('input', { bubbles: true }));
    var traite = performance.now() - t0;
    requestAnimationFrame(function () {
      setTimeout(function () { suite(traite, performance.now() - t0); }, 0);
    });
  }

  // The report's exports of a full case file whose four text areas and five domain texts hold
  // 10 000 characters each: stored first, then the page is loaded again to start from it. Each
  // click is timed (the report drafted, the file written, the blob made); the link is not
  // followed. ";export_odt=<ms>;export_docx=<ms>", medians of 9.
  function exporter(debut) {
    if (params.get('exporter') !== 'pret') {
      var long = function (mot) {
        return (mot + ', accentué : é — « guillemets » & <balises>.\n').repeat(400).slice(0, 10000);
      };
      fetch('/assets/dossier-plein.json').then(function (r) { return r.json(); }).then(function (d) {
        ['anamnese', 'conclusion', 'observations', 'questionnement'].forEach(function (c) {
          d.patient[c] = long(c);
        });
        d.compteRendu = {};
        ['ICV', 'IMT', 'IRF', 'IVS', 'IVT'].forEach(function (c) { d.compteRendu[c] = long('Analyse ' + c); });
        localStorage.setItem('vidu-v.dossier', JSON.stringify(d));
        location.search = '?exporter=pret';
      }).catch(function (e) { rapporter('échec ' + e); });
      return;
    }
    HTMLAnchorElement.prototype.click = function () {};
    var onglet = [].filter.call(document.querySelectorAll('nav.onglets button'), function (b) {
      return b.textContent === '4. Compte-rendu';
    })[0];
    onglet.click();
    setTimeout(function () {
      var texte = debut;
      ['odt', 'docx'].forEach(function (format) {
        var bouton = [].filter.call(document.querySelectorAll('button'), function (b) {
          return b.textContent === 'Exporter (.' + format + ')';
        })[0];
        var t = [];
        for (var i = 0; i < 10; ++i) {
          var t0 = performance.now();
          bouton.click();
          if (i > 0) t.push(performance.now() - t0);
        }
        t.sort(function (a, b) { return a - b; });
        texte += ';export_' + format + '=' + t[4].toFixed(1);
      });
      rapporter(texte);
    }, 0);
  }

  function coller(debut) {
    var trouver = function (selecteur, prefixe) {
      return Array.prototype.filter.call(document.querySelectorAll(selecteur), function (e) {
        return e.textContent.indexOf(prefixe) === 0;
      })[0];
    };
    trouver('nav.onglets button', '1.').click();
    setTimeout(function () {
      var champ = trouver('label', 'Anamnèse').querySelector('textarea');
      var ligne = "Ligne d'anamnèse, accentuée : é à ç — fin.\n";
      var texte = ligne.repeat(Math.ceil(1e6 / ligne.length)).slice(0, 1e6);
      coller_dans(champ, texte, function (traite, dessine) {
        var copie = champ.cloneNode(false);
        copie.value = '';
        champ.parentNode.insertBefore(copie, champ.nextSibling);
        requestAnimationFrame(function () {
          setTimeout(function () {
            coller_dans(copie, texte, function (traite2, dessine2) {
              rapporter(debut + ';colle=' + traite.toFixed(1) + ';colle_dessin=' + dessine.toFixed(1) +
                        ';copie=' + traite2.toFixed(1) + ';copie_dessin=' + dessine2.toFixed(1));
            });
          }, 0);
        });
      });
    }, 50);
  }

  function attendre() {
    if (!performance.getEntriesByName('vidu-premier-dessin').length) {
      setTimeout(attendre, 2);
      return;
    }
    // Where the time went before the drawing: each file received, then the page's marks.
    var fin = function (motif) {
      var e = performance.getEntriesByType('resource').filter(function (r) { return motif.test(r.name); })[0];
      return e ? e.responseEnd.toFixed(1) : 'NaN';
    };
    var debut = 'html=' + performance.getEntriesByType('navigation')[0].responseEnd.toFixed(1) +
                ';script=' + fin(/\.js$/) + ';module=' + fin(/\.wasm$/) + ';css=' + fin(/\.css$/) +
                ';debut=' + marque('vidu-debut') + ';etat=' + marque('vidu-etat') +
                ';feuille=' + marque('vidu-feuille') + ';dessin=' + marque('vidu-premier-dessin') +
                compilation;
    if (params.has('import')) importer(params.get('import'), debut);
    else if (params.has('coller')) coller(debut);
    else if (params.has('exporter')) exporter(debut);
    else rapporter(debut);
  }
  attendre();
})();
