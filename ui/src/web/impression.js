// Runs before the module starts: the printed sheet cut into pages by the page itself, for an
// engine that repeats no header on a new page (WebKitGTK repeats neither a table's header group
// nor a fixed element). Just before it prints, the desktop host hands the size of one printed
// page in CSS pixels (`viduPapier`); when the print rules come into force, the sheet is laid
// out at that width and, before whatever would cross a page's bottom, a forced break and a copy
// of the line naming the child are put in: every page then starts with that line. All of it is
// undone when printing ends; the screen never shows it. Without the host's size (a browser,
// which repeats the line itself), nothing here acts.
// Nothing here evaluates text as code.

var viduPage = null;        // { largeur, hauteur } of the next print, in CSS pixels
var viduDefaire = [];       // what undoes the last cutting, in the order it was done

// The host's one call: the printed page's content box, numbers only.
window.viduPapier = function (largeur, hauteur) {
  var juste = function (n) { return typeof n === 'number' && isFinite(n) && n >= 100 && n < 1e5; };
  viduPage = juste(largeur) && juste(hauteur) ? { largeur: largeur, hauteur: hauteur } : null;
  return viduPage !== null;
};

// The sheet cut into pages of `page.hauteur` pixels, `fil` the line that heads the first one.
// Held blocks (break-inside: avoid) that fit on a page go whole to the next page; a block that
// does not fit, or that is not held, is gone into: its blocks one by one, or its text, cut
// between two lines. What already starts a page (just under the line) is cut inside, never
// pushed on: no page holds the line alone.
function viduDecouper(page, fil, racine) {
  var html = document.documentElement;
  var y0 = function () { return html.getBoundingClientRect().top; };
  var hauteurFil = fil.getBoundingClientRect().height;
  var haut = 0;
  var bas = page.hauteur;
  var boite = function (e) {
    var r = e.getBoundingClientRect();
    var o = y0();
    return { haut: r.top - o, bas: r.bottom - o, hauteur: r.height };
  };
  // The copy of the line, with the break before it, put in `parent` before `avant`: a new page.
  var nouvellePage = function (parent, avant) {
    var copie = fil.cloneNode(true);
    copie.classList.add('repete');
    parent.insertBefore(copie, avant);
    viduDefaire.push(function () { copie.remove(); });
    haut = boite(copie).haut;
    bas = haut + page.hauteur;
  };
  // Less than 3rem under the line that heads its page (a heading's margin): pushing it on would
  // leave that page nearly empty.
  var presDuHaut = 3 * parseFloat(getComputedStyle(html).fontSize);
  var enHaut = function (b) { return b.haut < haut + hauteurFil + presDuHaut; };
  var niveauBloc = function (e) {
    var d = getComputedStyle(e).display;
    return d !== 'none' && d.indexOf('inline') !== 0 && d !== 'contents';
  };
  // A box laid out as a plain block (not a grid, a table or a flex box).
  var enBloc = function (e) {
    var d = getComputedStyle(e).display;
    return d === 'block' || d === 'flow-root' || d === 'list-item';
  };
  // A block whose children are blocks, which a copy may join.
  var deBlocs = function (e) {
    if (!enBloc(e)) return false;
    for (var n = e.firstChild; n; n = n.nextSibling) {
      if (n.nodeType === Node.TEXT_NODE && n.data.trim() !== '') return false;
      if (n.nodeType === Node.ELEMENT_NODE && getComputedStyle(n).display !== 'none' && !niveauBloc(n)) return false;
    }
    return true;
  };
  // The text node that is a block's only content, or null.
  var texteSeul = function (e) {
    if (!enBloc(e)) return null;
    return e.childNodes.length === 1 && e.firstChild.nodeType === Node.TEXT_NODE ? e.firstChild : null;
  };
  // The box of the character at `i` of `texte`, or of the next one that shows. (A character
  // that starts a line also has an empty box at the end of the line before.)
  var intervalle = document.createRange();
  var caractere = function (texte, i) {
    for (var j = i; j < texte.length; ++j) {
      intervalle.setStart(texte, j);
      intervalle.setEnd(texte, j + 1);
      var boites = intervalle.getClientRects();
      for (var k = boites.length - 1; k >= 0; --k) {
        var r = boites[k];
        if (r.width > 0 && r.height > 0) return { haut: r.top - y0(), bas: r.bottom - y0() };
      }
    }
    return null;
  };
  // `texte` (a block's only content) cut before its first line that crosses the bottom, as many
  // times as it crosses.
  var couperTexte = function (bloc, texte) {
    for (;;) {
      if (boite(bloc).bas <= bas) return;
      var n = texte.length;
      // The first character below the page's bottom…
      var bas_ = 0, haut_ = n;
      while (bas_ < haut_) {
        var m = (bas_ + haut_) >> 1;
        var c = caractere(texte, m);
        if (c === null || c.bas > bas) haut_ = m; else bas_ = m + 1;
      }
      if (bas_ >= n) return;
      var ligne = caractere(texte, bas_);
      if (ligne === null) return;
      // …then the first one of its line.
      var debut = 0, fin = bas_;
      while (debut < fin) {
        var k = (debut + fin) >> 1;
        var d = caractere(texte, k);
        if (d !== null && d.haut >= ligne.haut - 1) fin = k; else debut = k + 1;
      }
      var code = texte.data.charCodeAt(debut);
      if (debut > 0 && code >= 0xdc00 && code <= 0xdfff) --debut;
      if (debut === 0) {
        // Its first line already crosses: the whole text goes to the next page.
        if (texte !== bloc.firstChild || enHaut(boite(bloc))) return;
        nouvellePage(bloc.parentNode, bloc);
        continue;
      }
      var suite = texte.splitText(debut);
      (function (avant, apres) {
        viduDefaire.push(function () {
          avant.appendData(apres.data);
          apres.remove();
        });
      })(texte, suite);
      nouvellePage(bloc, suite);
      texte = suite;
    }
  };
  var placer = function (e) {
    var style = getComputedStyle(e);
    if (style.display === 'none' || style.position === 'absolute' || style.position === 'fixed') return;
    var b = boite(e);
    if (b.hauteur === 0 || b.bas <= bas) return;
    var tenu = style.breakInside.indexOf('avoid') === 0 || style.pageBreakInside === 'avoid';
    if (tenu && b.hauteur <= page.hauteur - hauteurFil && !enHaut(b)) {
      nouvellePage(e.parentNode, e);
      b = boite(e);
      if (b.bas <= bas) return;  // else its margin above it did not leave it room: gone into
    }
    var texte = texteSeul(e);
    if (texte !== null) {
      couperTexte(e, texte);
    } else if (deBlocs(e)) {
      var enfants = Array.prototype.slice.call(e.children);
      for (var i = 0; i < enfants.length; ++i) placer(enfants[i]);
    } else {
      // Whole to the next page (a grid, a table, mixed text: WebKit honours no forced break
      // inside them), with the headings just above it.
      var debut = e;
      while (debut.previousElementSibling && /^H[1-6]$/.test(debut.previousElementSibling.tagName)) {
        debut = debut.previousElementSibling;
      }
      if (!enHaut(boite(debut))) nouvellePage(e.parentNode, debut);
    }
  };
  var parties = Array.prototype.slice.call(racine.children);
  for (var i = 0; i < parties.length; ++i) placer(parties[i]);
}

// When the print rules come into force, the sheet is cut, if the host gave the page's size.
function viduImprimer() {
  var page = viduPage;
  viduPage = null;  // each print is told its own size
  var fil = document.querySelector('.fil-impression');
  var racine = fil && fil.parentElement;
  if (page === null || racine === null) return;
  var html = document.documentElement;
  var style = html.getAttribute('style');
  html.style.setProperty('--largeur-page', page.largeur + 'px');
  html.classList.add('pages-decoupees');
  viduDefaire.push(function () {
    html.classList.remove('pages-decoupees');
    if (style === null) html.removeAttribute('style'); else html.setAttribute('style', style);
  });
  viduDecouper(page, fil, racine);
}

// Printing ended: the sheet as it was.
function viduFinImpression() {
  while (viduDefaire.length) viduDefaire.pop()();
}

(function () {
  var impression = window.matchMedia('print');
  impression.addEventListener('change', function (e) {
    if (e.matches) viduImprimer(); else viduFinImpression();
  });
  window.addEventListener('afterprint', viduFinImpression);
})();
