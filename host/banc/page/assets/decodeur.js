// Bench page script: `lire_normes` alone (the page's decoder in a bench module) on the norms
// text already in the module's memory, first call then five more, reported in the title as
// "decodeur: premier=<ms>;suivants=<ms>,…;octets=<n>".
(function () {
  fetch('/assets/normes-fictives.json').then(function (r) { return r.text(); }).then(function (t) {
    return BancLireNormes().then(function (m) {
      var o = new TextEncoder().encode(t);
      var a = m._malloc(o.length);
      m.HEAPU8.set(o, a);
      var premier = m._banc_lire_normes(a, o.length);
      var suivants = [];
      for (var k = 0; k < 5; ++k) suivants.push(m._banc_lire_normes(a, o.length).toFixed(2));
      document.title = 'decodeur: premier=' + premier.toFixed(2) + ';suivants=' + suivants.join(',') +
                       ';octets=' + o.length;
    });
  }).catch(function (e) { document.title = 'decodeur: échec ' + e; });
})();
