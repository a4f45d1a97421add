// Puts the page's local storage in the state named by the query (?etat=vide|normes|complet),
// from the texts beside this script, then reports "amorce: fait" (or the failure) in the title.
(function () {
  var etat = new URLSearchParams(location.search).get('etat');
  function texte(nom) {
    return fetch('/assets/' + nom).then(function (r) {
      if (!r.ok) throw new Error(nom + ' ' + r.status);
      return r.text();
    });
  }
  Promise.all([texte('normes-fictives.json'), texte('dossier-plein.json')]).then(function (t) {
    localStorage.clear();
    if (etat === 'normes' || etat === 'complet') localStorage.setItem('vidu-v.normes', t[0]);
    if (etat === 'complet') localStorage.setItem('vidu-v.dossier', t[1]);
    document.title = 'amorce: fait ' + etat + ' ' + localStorage.length;
  }).catch(function (e) {
    document.title = 'amorce: échec ' + e;
  });
})();
