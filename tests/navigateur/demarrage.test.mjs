// The page starts under its security policy: drawn, styled, and without a single error.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { ouvrir, politique } from './outils.mjs';

// Records whether the stylesheet was already in force when the views appeared in #main (the
// observer runs before the browser can paint them).
function observerPremierDessin() {
  new MutationObserver((_, observateur) => {
    const main = document.getElementById('main');
    if (!main || main.children.length === 0) return;
    observateur.disconnect();
    window.viduFeuilleAuPremierDessin = document.querySelector('link[rel=stylesheet]')?.sheet != null;
  }).observe(document, { childList: true, subtree: true });
}

let s;
before(async () => { s = await ouvrir({ avant: observerPremierDessin }); });
after(async () => { await s?.fermer(); });

test('la page démarre sous sa politique de sécurité sans erreur ni violation', async () => {
  assert.equal(s.premiere_reponse.headers()['content-security-policy'], politique());
  assert.match(politique(),
    /^default-src 'self'; style-src 'self' 'unsafe-inline'; script-src 'self' 'wasm-unsafe-eval'( 'sha256-[A-Za-z0-9+/]{43}=')+$/);

  const page = s.page;
  assert.equal(await page.textContent('header.entete h1'), 'VIDU-V');
  // The stylesheet is linked by the logic, at its hashed address, and applied.
  const liens = await page.$$eval('head link[rel=stylesheet]', (l) => l.map((e) => e.getAttribute('href')));
  assert.equal(liens.length, 1);
  assert.match(liens[0], /^\/assets\/style-[0-9a-f]{16}\.css$/);
  const fond = await page.$eval('body', (b) => getComputedStyle(b).backgroundImage);
  assert.match(fond, /^linear-gradient\(135deg, rgb\(240, 249, 255\) 0%, rgb\(224, 242, 254\) 100%\)$/);
  assert.equal(await page.$eval('#main', (m) => m.children[0].tagName), 'HEADER');

  // No frame shows the views unstyled: the first drawing waits for the stylesheet.
  assert.equal(await page.evaluate(() => window.viduFeuilleAuPremierDessin), true);

  await s.ecran('premier-lancement.png');
  assert.deepEqual(s.problemes(), []);
});

// Without this, "no violation" above could mean that violations are not seen.
test('la politique est en vigueur : un script en ligne est refusé et signalé', async () => {
  await s.page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'window.viduEnLigne = true;';
    document.body.appendChild(script);
  });
  await s.page.waitForFunction(() => true);
  await new Promise((r) => setTimeout(r, 200));
  assert.equal(await s.page.evaluate(() => window.viduEnLigne), undefined);
  assert.ok(s.violations.some((v) => v.startsWith('script-src')), s.violations.join('\n'));
});

test('à la largeur minimale de la fenêtre, la grille et la barre d\'onglets se replient', async () => {
  const page = s.page;
  const colonnes = () => page.$eval('.grille', (g) => getComputedStyle(g).gridTemplateColumns.split(' ').length);
  const lignesOnglets = () => page.$eval('nav.onglets', (n) => {
    const hauts = new Set([...n.children].map((b) => b.getBoundingClientRect().top));
    return hauts.size;
  });
  try {
    await page.setViewportSize({ width: 900, height: 600 });
    assert.equal(await colonnes(), 3);
    assert.equal(await lignesOnglets(), 1);
    await page.setViewportSize({ width: 480, height: 600 });
    assert.equal(await colonnes(), 1);
    assert.ok(await lignesOnglets() > 1);
  } finally {
    await page.setViewportSize({ width: 1280, height: 900 });
  }
});
