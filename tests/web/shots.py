"""Looks at screenshots: enough distinct colours, not one colour everywhere, and the cube's
sticker colours where a cube shows. The PNG is decoded by the browser (a 2D canvas) so no
image library is needed."""

import base64
import json

# Screens on which the 3D cube (or a picture of one) shows.
CUBE_SCREENS = {"welcome", "scan", "manual", "playback", "error"}

# Sticker hues (degrees) of the colours a cube shows besides white; shaded stickers keep them.
STICKER_HUES = {"red": (345, 12), "orange": (18, 40), "yellow": (46, 68), "green": (90, 160), "blue": (205, 250)}

ANALYSE_JS = """(async (b64, hues) => {
  const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
  const bmp = await createImageBitmap(blob);
  const c = new OffscreenCanvas(bmp.width, bmp.height);
  const g = c.getContext('2d');
  g.drawImage(bmp, 0, 0);
  const d = g.getImageData(0, 0, bmp.width, bmp.height).data;
  const n = bmp.width * bmp.height;
  const counts = new Map();
  const hueCounts = Object.fromEntries(Object.keys(hues).map(k => [k, 0]));
  for (let i = 0; i < d.length; i += 4) {
    const r = d[i], gr = d[i + 1], b = d[i + 2];
    const key = (r >> 4) << 8 | (gr >> 4) << 4 | (b >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
    const max = Math.max(r, gr, b), min = Math.min(r, gr, b);
    if (max < 90 || max - min < 0.45 * max) continue;
    let h;
    if (max === r) h = ((gr - b) / (max - min)) * 60;
    else if (max === gr) h = (2 + (b - r) / (max - min)) * 60;
    else h = (4 + (r - gr) / (max - min)) * 60;
    if (h < 0) h += 360;
    for (const [k, [lo, hi]] of Object.entries(hues))
      if (lo <= hi ? (h >= lo && h <= hi) : (h >= lo || h <= hi)) hueCounts[k]++;
  }
  let top = 0, distinct = 0;
  for (const v of counts.values()) { top = Math.max(top, v); if (v >= n * 0.0005) distinct++; }
  const share = {};
  for (const k in hueCounts) share[k] = hueCounts[k] / n;
  return {width: bmp.width, height: bmp.height, distinct, top: top / n, hues: share};
})"""


def analyse(page, png):
    b64 = base64.b64encode(png).decode()
    return page.eval(f"{ANALYSE_JS}({json.dumps(b64)}, {json.dumps(STICKER_HUES)})")


def sticker_colours(stats, least=0.0015):
    return sorted(k for k, v in stats["hues"].items() if v >= least)


def problems(stats, shows_cube):
    out = []
    if stats["distinct"] < 8:
        out.append(f"only {stats['distinct']} distinct colours")
    if stats["top"] > 0.97:
        out.append(f"one colour covers {stats['top']:.0%}")
    if shows_cube and len(sticker_colours(stats)) < 3:
        out.append(f"sticker colours seen: {sticker_colours(stats) or 'none'} (a cube shows at least 3)")
    return out


def describe(stats):
    return (f"{stats['width']}x{stats['height']}, {stats['distinct']} colours, top {stats['top']:.0%}, "
            f"stickers {','.join(sticker_colours(stats)) or '-'}")
