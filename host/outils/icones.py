#!/usr/bin/env python3
"""Draws the application icon (a white V on a blue rounded square) and writes
icons/48x48.png, icons/64x64.png, icons/128x128.png, icons/vidu-v.svg (the same drawing as
vector shapes, for the desktop's scalable icons), icons/icon.ico and icons/icon.icns.
Standard library only.

    python3 host/outils/icones.py host/icons
"""
import math
import struct
import sys
import zlib

HAUT = (0x3B, 0x82, 0xF6)  # gradient, top
BAS = (0x1D, 0x4E, 0xD8)  # gradient, bottom
SOUS_ECHANTILLONS = 4  # per axis, for smooth edges


def dans_carre_arrondi(x, y, rayon):
    """(x, y) in the unit square with rounded corners of `rayon`."""
    cx = min(max(x, rayon), 1 - rayon)
    cy = min(max(y, rayon), 1 - rayon)
    return 0 <= x <= 1 and 0 <= y <= 1 and (x - cx) ** 2 + (y - cy) ** 2 <= rayon**2


def distance_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


# The V: two strokes meeting at the bottom, and a short bar under it (a score line).
TRAITS = [
    ((0.27, 0.25), (0.50, 0.70), 0.065),
    ((0.73, 0.25), (0.50, 0.70), 0.065),
    ((0.36, 0.82), (0.64, 0.82), 0.035),
]


def dans_v(x, y):
    return any(distance_segment(x, y, *a, *b) <= e for a, b, e in TRAITS)


def dessiner(taille):
    """RGBA rows of the icon at `taille` × `taille` pixels."""
    n = SOUS_ECHANTILLONS
    lignes = []
    for py in range(taille):
        ligne = bytearray()
        for px in range(taille):
            fond = blanc = 0
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / taille
                    y = (py + (sy + 0.5) / n) / taille
                    if dans_carre_arrondi(x, y, 0.2):
                        fond += 1
                        if dans_v(x, y):
                            blanc += 1
            total = n * n
            t = py / max(1, taille - 1)
            bleu = [HAUT[i] + (BAS[i] - HAUT[i]) * t for i in range(3)]
            if fond == 0:
                ligne += bytes(4)
                continue
            part_blanc = blanc / fond
            couleur = [round(c + (255 - c) * part_blanc) for c in bleu]
            ligne += bytes(couleur + [round(255 * fond / total)])
        lignes.append(bytes(ligne))
    return lignes


def png(taille):
    lignes = dessiner(taille)
    brut = b"".join(b"\0" + l for l in lignes)

    def bloc(type_, donnees):
        corps = type_ + donnees
        return struct.pack(">I", len(donnees)) + corps + struct.pack(">I", zlib.crc32(corps))

    entete = struct.pack(">IIBBBBB", taille, taille, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + bloc(b"IHDR", entete)
            + bloc(b"IDAT", zlib.compress(brut, 9)) + bloc(b"IEND", b""))


def ico(images):
    """Windows icon holding PNG images: [(size, png bytes)]."""
    entete = struct.pack("<HHH", 0, 1, len(images))
    decalage = 6 + 16 * len(images)
    repertoire = b""
    for taille, donnees in images:
        cote = 0 if taille >= 256 else taille
        repertoire += struct.pack("<BBBBHHII", cote, cote, 0, 0, 1, 32, len(donnees), decalage)
        decalage += len(donnees)
    return entete + repertoire + b"".join(d for _, d in images)


def icns(images):
    """macOS icon holding PNG images: [(OSType, png bytes)]."""
    corps = b"".join(t + struct.pack(">I", 8 + len(d)) + d for t, d in images)
    return b"icns" + struct.pack(">I", 8 + len(corps)) + corps


def svg():
    """The icon as SVG on a 128 × 128 canvas: each stroke of TRAITS is a round-capped line
    twice its half-width wide, as the pixel drawing above measures it."""
    cote = 128

    def couleur(c):
        return "#%02x%02x%02x" % c

    traits = "".join(
        f'  <line x1="{a[0] * cote:g}" y1="{a[1] * cote:g}" x2="{b[0] * cote:g}" '
        f'y2="{b[1] * cote:g}" stroke-width="{2 * e * cote:g}"/>\n'
        for a, b, e in TRAITS)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{cote}" height="{cote}" '
        f'viewBox="0 0 {cote} {cote}">\n'
        '  <defs>\n'
        '    <linearGradient id="fond" x1="0" y1="0" x2="0" y2="1">\n'
        f'      <stop offset="0" stop-color="{couleur(HAUT)}"/>\n'
        f'      <stop offset="1" stop-color="{couleur(BAS)}"/>\n'
        '    </linearGradient>\n'
        '  </defs>\n'
        f'  <rect width="{cote}" height="{cote}" rx="{0.2 * cote:g}" fill="url(#fond)"/>\n'
        '  <g stroke="#ffffff" stroke-linecap="round">\n'
        + traits.replace("  <line", "    <line") +
        '  </g>\n'
        '</svg>\n')


def main():
    dossier = sys.argv[1] if len(sys.argv) > 1 else "icons"
    tailles = {t: png(t) for t in (32, 48, 64, 128, 256)}
    for t in (48, 64, 128):
        with open(f"{dossier}/{t}x{t}.png", "wb") as f:
            f.write(tailles[t])
    with open(f"{dossier}/vidu-v.svg", "w", encoding="utf-8") as f:
        f.write(svg())
    with open(f"{dossier}/icon.ico", "wb") as f:
        f.write(ico([(t, tailles[t]) for t in (32, 48, 128, 256)]))
    with open(f"{dossier}/icon.icns", "wb") as f:
        f.write(icns([(b"ic07", tailles[128]), (b"ic08", tailles[256])]))


if __name__ == "__main__":
    main()
