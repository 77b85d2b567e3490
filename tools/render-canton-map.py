#!/usr/bin/env python3
"""Renders the outline map of the canton picker (771 x 542 pixels) from real canton boundaries.

Source: the npm package swiss-maps (BSD-3-Clause, Interactive Things GmbH; boundaries of
swisstopo), its shapefiles in the Swiss LV95 grid, which is planar, so no projection is needed.

    cd /tmp && npm pack swiss-maps && tar xzf swiss-maps-*.tgz
    tools/render-canton-map.py /tmp/package/2024 resources/maps/cantons.png

The map is placed so that the picker's click spots (top-left corners in the content area, 33
pixels square) lie on their cantons: the middle of each spot inside its canton, or for the
smallest ones within a few pixels of it (Basel-Stadt is smaller than a spot). Needs ImageMagick's
convert.
"""

import random
import struct
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 771, 542
SPOT = 33
MISS = 8

# Canton number (BFS) -> code
CODES = {1: "ZH", 2: "BE", 3: "LU", 4: "UR", 5: "SZ", 6: "OW", 7: "NW", 8: "GL", 9: "ZG", 10: "FR", 11: "SO",
         12: "BS", 13: "BL", 14: "SH", 15: "AR", 16: "AI", 17: "SG", 18: "GR", 19: "AG", 20: "TG", 21: "TI",
         22: "VD", 23: "VS", 24: "NE", 25: "GE", 26: "JU"}

# The picker's spots: code -> top-left corner.
SPOTS = {"BE": (272, 264), "VS": (272, 408), "FR": (192, 280), "VD": (88, 312), "TI": (464, 368),
         "GR": (592, 288), "UR": (448, 256), "LU": (352, 192), "JU": (200, 128), "SO": (288, 152),
         "AG": (368, 120), "ZG": (416, 176), "SH": (440, 56), "ZH": (440, 120), "SZ": (464, 200),
         "GL": (512, 216), "SG": (528, 168), "TG": (504, 72), "BL": (272, 112), "BS": (272, 72),
         "GE": (24, 400), "NE": (144, 216), "OW": (368, 248), "NW": (408, 248), "AI": (576, 144),
         "AR": (536, 120)}


def read_dbf_ids(path):
    data = open(path, "rb").read()
    count, header, record = struct.unpack("<IHH", data[4:12])
    fields, offset, pos = [], 1, 32
    while data[pos] != 0x0D:
        name = data[pos:pos + 11].split(b"\0")[0].decode()
        length = data[pos + 16]
        fields.append((name, offset, length))
        offset += length
        pos += 32
    ids = []
    for i in range(count):
        rec = data[header + i * record:header + (i + 1) * record]
        for name, off, length in fields:
            if name == "id":
                ids.append(int(rec[off:off + length].decode().strip()))
    return ids


def read_polygons(path):
    """Each shape: a list of rings, each a list of (east, north)."""
    data = open(path, "rb").read()
    pos, shapes = 100, []
    while pos < len(data):
        _, length = struct.unpack(">II", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length * 2]
        pos += 8 + length * 2
        (kind,) = struct.unpack("<i", body[:4])
        if kind not in (5, 15, 25):
            raise SystemExit(f"shape type {kind} is no polygon")
        parts_count, points_count = struct.unpack("<ii", body[36:44])
        parts = list(struct.unpack(f"<{parts_count}i", body[44:44 + 4 * parts_count]))
        start = 44 + 4 * parts_count
        points = [struct.unpack("<dd", body[start + 16 * i:start + 16 * i + 16]) for i in range(points_count)]
        parts.append(points_count)
        shapes.append([points[parts[i]:parts[i + 1]] for i in range(parts_count)])
    return shapes


def ring_area_centroid(ring):
    a = cx = cy = 0.0
    for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]):
        cross = x0 * y1 - x1 * y0
        a += cross
        cx += (x0 + x1) * cross
        cy += (y0 + y1) * cross
    a /= 2
    return abs(a), (cx / (6 * a), cy / (6 * a)) if a else ring[0]


def inside(point, rings):
    x, y = point
    hit = False
    for ring in rings:
        for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
    return hit


def fit(sources, targets):
    """Least-squares affine map (e, n in 100 km) -> pixels: x = a e + b n + c, y = d e + f n + g."""
    rows = [(e / 1e5, n / 1e5, 1.0) for e, n in sources]

    def solve(values):
        m = [[sum(r[i] * r[j] for r in rows) for j in range(3)] for i in range(3)]
        v = [sum(r[i] * t for r, t in zip(rows, values)) for i in range(3)]
        for i in range(3):
            for j in range(i + 1, 3):
                factor = m[j][i] / m[i][i]
                m[j] = [a - factor * b for a, b in zip(m[j], m[i])]
                v[j] -= factor * v[i]
        x = [0.0] * 3
        for i in reversed(range(3)):
            x[i] = (v[i] - sum(m[i][k] * x[k] for k in range(i + 1, 3))) / m[i][i]
        return x

    return solve([t[0] for t in targets]) + solve([t[1] for t in targets])


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: render-canton-map.py SWISS_MAPS_YEAR_FOLDER OUT.png")
    folder, out = sys.argv[1], sys.argv[2]
    cantons = dict(zip((CODES[i] for i in read_dbf_ids(f"{folder}/cantons.dbf")),
                       read_polygons(f"{folder}/cantons.shp")))
    lakes = read_polygons(f"{folder}/lakes.shp")

    # The spots were placed by hand on an older map of another projection: fit an affine map
    # (scale, small rotation and shear) to the cantons' centres by least squares, then walk it
    # (a fixed random seed, so the picture is the same on every run) towards the placement that
    # brings every spot's middle closest to its canton.
    centres = {code: (left + SPOT / 2, top + SPOT / 2) for code, (left, top) in SPOTS.items()}
    middle = {code: max(ring_area_centroid(r) for r in cantons[code])[1] for code in SPOTS}
    box = {code: (min(x for r in rings for x, _ in r), max(x for r in rings for x, _ in r),
                  min(y for r in rings for _, y in r), max(y for r in rings for _, y in r))
           for code, rings in cantons.items()}
    params = fit([middle[code] for code in SPOTS], [centres[code] for code in SPOTS])

    def to_px(e, n):
        a, b, c, d, f, g = params
        return a * e / 1e5 + b * n / 1e5 + c, d * e / 1e5 + f * n / 1e5 + g

    def to_map(x, y, p=None):
        a, b, c, d, f, g = p or params
        det = a * f - b * d
        x, y = x - c, y - g
        return (f * x - b * y) / det * 1e5, (-d * x + a * y) / det * 1e5

    # Offsets from a spot's middle, nearest first; a spot "lies on" its canton within MISS pixels.
    offsets = sorted(((dx, dy) for dx in range(-MISS, MISS + 1, 2) for dy in range(-MISS, MISS + 1, 2)),
                     key=lambda o: o[0] ** 2 + o[1] ** 2)

    def miss(p, code):
        x, y = centres[code]
        left, right, bottom, top = box[code]
        for dx, dy in offsets:
            e, n = to_map(x + dx, y + dy, p)
            if left <= e <= right and bottom <= n <= top and inside((e, n), cantons[code]):
                return (dx * dx + dy * dy) ** 0.5
        return None

    def score(p):
        misses = [miss(p, code) for code in SPOTS]
        return -sum(m is None for m in misses), -sum(m for m in misses if m is not None)

    random.seed(2)
    best = score(params)
    steps = (2, 0.5, 2, 0.5, 2, 2)
    for _ in range(4000):
        candidate = [v + random.gauss(0, step) * random.choice((0, 1)) for v, step in zip(params, steps)]
        candidate_score = score(candidate)
        if candidate_score > best:
            best, params = candidate_score, candidate
    off = {code: miss(params, code) for code in SPOTS}
    if any(m is None for m in off.values()):
        raise SystemExit("spots not on their cantons: " + ", ".join(c for c, m in off.items() if m is None))
    near = ", ".join(f"{code} {m:.1f} px" for code, m in off.items() if m)

    def path(rings):
        return " ".join("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in (to_px(*p) for p in ring)) + " Z"
                        for ring in rings)

    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}">']
    for code, rings in sorted(cantons.items()):
        svg.append(f'<path d="{path(rings)}" fill="#f4f1e6" stroke="#6b6b6b" stroke-width="1" '
                   'fill-rule="evenodd" stroke-linejoin="round"/>')
    for rings in lakes:
        svg.append(f'<path d="{path(rings)}" fill="#c6dcef" stroke="#8fb3d3" stroke-width="0.6" fill-rule="evenodd"/>')
    svg.append("</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write("\n".join(svg))
    subprocess.run(["convert", "-background", "none", f.name, "-depth", "8", "-strip", out], check=True)
    print(f"all 26 spots on their cantons (middle beside the canton: {near or 'none'}); written {out}")


if __name__ == "__main__":
    main()
