"""The four model girls: face geometry, head, hair and body drawing.

Face geometry (shared by the spa close-up, the makeup face and, scaled, the
dress-up face). All values are in close-up pixels measured from the shared
face centre C, x to the right, y DOWNWARD (picture convention):

    face oval        through (0, -196) forehead, (+-180, -30) widest,
                     (0, 202) chin
    eyes             centres (+-72, -10); opening radii 34 x 40
    irises           centres (+-72, -6); radius 27, pupil 13
    brows            centres (+-74, -70); 62 wide
    nose             tip (0, 55)
    mouth / lips     centre (0, 120); lips 80 x 32 (radii 40 x 16)
    cheeks (blusher) centres (+-100, 60); radius ~46
    ears             centres (+-176, 10); ear lobes (earrings) at (+-178, 44)
    neck (necklace)  short necklace from (+-62, 226) down to (0, 244), pendant
                     under it to about y 272

Where C sits:
    spa      armature origin; the armature is placed at (320, 480)
    makeup   armature origin; the armature is placed at (320, 550); the five
             painted category bones ("eye_shadow", "eyeliner", "eyelash",
             "blusher", "lipstick") all sit at C and their pictures are
             400 x 412 with C at the picture centre (200, 206)
    dress    the finished makeup is those five canvases drawn centred at
             (30.5, 31.5) at scale 0.153 into a 61 x 63 picture shown on the
             bone "make": a feature at (dx, dy) here lands at
             (dx * 0.153, -dy * 0.153) armature units from "make" (y up).

Armature space is y UP, so a face point (x, y) is the armature point (x, -y).
"""

import math

import style as S

# --- Geometry ----------------------------------------------------------------

EYE_DX, EYE_Y = 72.0, -10.0
EYE_RX, EYE_RY = 34.0, 40.0
IRIS_Y, IRIS_R, PUPIL_R = -6.0, 27.0, 13.0
BROW_DX, BROW_Y, BROW_W = 74.0, -70.0, 62.0
NOSE = (0.0, 55.0)
MOUTH = (0.0, 120.0)
LIP_RX, LIP_RY = 40.0, 16.0
CHEEK_DX, CHEEK_Y, CHEEK_R = 100.0, 60.0, 46.0
EAR_DX, EAR_Y = 176.0, 10.0
LOBE_DX, LOBE_Y = 178.0, 44.0
# The necklace hugs the base of the neck, so on the makeup scene it stays
# above the category shelf (which reaches face y ~276 on a 640 x 960 screen).
NECKLACE_TOP, NECKLACE_Y, NECKLACE_HALF_W = 226.0, 244.0, 62.0

CANVAS_W, CANVAS_H = 400, 412          # painted makeup pictures, C at centre

FACE_POINTS = [
    (0, -196), (70, -192), (128, -168), (166, -118), (180, -40), (176, 40),
    (158, 110), (118, 165), (62, 196), (0, 204), (-62, 196), (-118, 165),
    (-158, 110), (-176, 40), (-180, -40), (-166, -118), (-128, -168), (-70, -192),
]


def eye_centres():
    return [(-EYE_DX, EYE_Y), (EYE_DX, EYE_Y)]


# --- The four models ---------------------------------------------------------

MODELS = [
    {"id": 1, "style": "waves", "skin": S.SKIN[0], "shade": S.SKIN_SHADE[0],
     "hair": S.HAIR[0], "shine": S.HAIR_SHINE[0], "iris": S.IRIS[0],
     "accent": S.PINK_DEEP, "top": S.PINK, "brow": S.hex_color("#b98a4e")},
    {"id": 2, "style": "pigtails", "skin": S.SKIN[1], "shade": S.SKIN_SHADE[1],
     "hair": S.HAIR[1], "shine": S.HAIR_SHINE[1], "iris": S.IRIS[2],
     "accent": S.MINT_DEEP, "top": S.MINT, "brow": S.hex_color("#8e4426")},
    {"id": 3, "style": "bun", "skin": S.SKIN[2], "shade": S.SKIN_SHADE[2],
     "hair": S.HAIR[2], "shine": S.HAIR_SHINE[2], "iris": S.IRIS[1],
     "accent": S.LILAC_DEEP, "top": S.LILAC, "brow": S.hex_color("#2e1f33")},
    {"id": 4, "style": "curls", "skin": S.SKIN[3], "shade": S.SKIN_SHADE[3],
     "hair": S.HAIR[3], "shine": S.HAIR_SHINE[3], "iris": S.IRIS[5],
     "accent": S.LEMON_DEEP, "top": S.SKY, "brow": S.hex_color("#3f2522")},
]

INK = 4.0       # outline width of the big close-up pictures
FINE = 2.2      # inner details


# --- Rendering frame ---------------------------------------------------------

def render(w, h, cx, cy, draw, *args, **kw):
    """A w x h surface where the face centre C lies at pixel (cx, cy)."""
    surf, ctx = S.new_canvas(w, h)
    ctx.translate(cx, cy)
    draw(ctx, *args, **kw)
    return surf


# --- Paths -------------------------------------------------------------------

def face_path(ctx, grow=0.0):
    pts = []
    for x, y in FACE_POINTS:
        d = math.hypot(x, y) or 1.0
        pts.append((x + x / d * grow, y + y / d * grow))
    S.smooth_closed(ctx, pts)


def eye_path(ctx, side):
    """Eye opening of one eye (side -1 left, +1 right on the picture)."""
    ex, ey = side * EYE_DX, EYE_Y
    rx, ry = EYE_RX, EYE_RY
    pts = [(-1.0, 0.1), (-0.72, -0.72), (0.0, -1.0), (0.72, -0.74), (1.0, 0.05),
           (0.68, 0.72), (0.0, 0.95), (-0.66, 0.74)]
    S.smooth_closed(ctx, [(ex + side * px * rx, ey + py * ry) for px, py in pts])


def upper_lid_points(side, lift=0.0):
    ex, ey = side * EYE_DX, EYE_Y
    pts = [(-1.04, 0.12), (-0.74, -0.74), (0.0, -1.03), (0.74, -0.76), (1.06, 0.02)]
    return [(ex + side * px * EYE_RX, ey + py * EYE_RY - lift) for px, py in pts]


def lash_root(side, t):
    """Point on the upper lid, t = 0 at the inner corner to 1 at the outer."""
    a = math.pi * t
    return (side * EYE_DX - side * EYE_RX * math.cos(a), EYE_Y - EYE_RY * math.sin(a) - 1.0)


def lips_path(ctx, grow=0.0):
    mx, my = MOUTH
    rx, ry = LIP_RX + grow, LIP_RY + grow
    ctx.new_sub_path()
    ctx.move_to(mx - rx, my)
    # upper lip with its little cupid's bow
    ctx.curve_to(mx - rx * 0.7, my - ry * 1.0, mx - rx * 0.35, my - ry * 1.25, mx, my - ry * 0.7)
    ctx.curve_to(mx + rx * 0.35, my - ry * 1.25, mx + rx * 0.7, my - ry * 1.0, mx + rx, my)
    # lower lip
    ctx.curve_to(mx + rx * 0.7, my + ry * 1.5, mx - rx * 0.7, my + ry * 1.5, mx - rx, my)
    ctx.close_path()


def brow_path(ctx, side, thick=9.0):
    bx, by = side * BROW_DX, BROW_Y
    w = BROW_W / 2.0
    ctx.new_sub_path()
    ctx.move_to(bx - side * w, by + 8)
    ctx.curve_to(bx - side * w * 0.4, by - 8, bx + side * w * 0.4, by - 10, bx + side * w, by + 2)
    ctx.curve_to(bx + side * w * 0.45, by - 10 + thick, bx - side * w * 0.4, by - 8 + thick,
                 bx - side * w, by + 8 + thick * 0.5)
    ctx.close_path()


# --- Head --------------------------------------------------------------------

def draw_ear(ctx, m, side):
    x, y = side * EAR_DX, EAR_Y
    S.ellipse(ctx, x, y, 24, 38)
    S.fill_shaded(ctx, m["skin"], x, y, 38, light=0.2, shade=0.12)
    S.stroke(ctx, INK)
    ctx.new_path()
    S.smooth_open(ctx, [(x + side * 6, y - 22), (x + side * 12, y - 4), (x + side * 4, y + 18)])
    S.stroke(ctx, FINE, S.darken(m["shade"], 0.25))


def draw_skin(ctx, m):
    """Ears, face oval and its soft shading (no features)."""
    for side in (-1, 1):
        draw_ear(ctx, m, side)
    face_path(ctx)
    S.fill_shaded(ctx, m["skin"], 0, 0, 215, light=0.25, shade=0.1)
    S.stroke(ctx, INK)


def draw_features(ctx, m, eyes=True, iris=None, lips=None):
    """Brows, eyes, nose, natural cheeks and lips."""
    brow = m["brow"]
    for side in (-1, 1):
        brow_path(ctx, side)
        S.fill(ctx, brow, preserve=False)
    for side in (-1, 1):
        S.soft_glow(ctx, side * CHEEK_DX, CHEEK_Y, CHEEK_R, S.PINK_DEEP, alpha=0.22)
    # nose: a small soft hook
    nx, ny = NOSE
    ctx.new_path()
    ctx.move_to(nx - 6, ny - 16)
    ctx.curve_to(nx - 12, ny, nx - 6, ny + 6, nx + 6, ny + 2)
    S.stroke(ctx, FINE * 1.3, S.darken(m["shade"], 0.3))
    # lips, natural colour
    lips_path(ctx)
    S.fill_shaded(ctx, lips or S.mix(S.LIP, m["skin"], 0.35), MOUTH[0], MOUTH[1], 40)
    S.stroke(ctx, FINE * 1.2, S.darken(S.LIP, 0.45))
    ctx.new_path()
    ctx.move_to(MOUTH[0] - LIP_RX * 0.85, MOUTH[1] + 1)
    ctx.curve_to(MOUTH[0] - 10, MOUTH[1] + 6, MOUTH[0] + 10, MOUTH[1] + 6, MOUTH[0] + LIP_RX * 0.85, MOUTH[1] + 1)
    S.stroke(ctx, FINE, S.darken(S.LIP, 0.55))
    S.gloss(ctx, MOUTH[0] - 12, MOUTH[1] + 10, 8, 3, alpha=0.5, angle=0)
    if eyes:
        draw_eye_whites(ctx)
        if iris is not None:
            draw_irises(ctx, iris)


def draw_eye_whites(ctx):
    for side in (-1, 1):
        eye_path(ctx, side)
        pat_col = S.hex_color("#fbfaff")
        S.fill_shaded(ctx, pat_col, side * EYE_DX, EYE_Y + 10, 44, light=0.2, shade=0.12)
        S.stroke(ctx, FINE, S.OUTLINE_LIGHT)


def draw_irises(ctx, color, lid=True):
    """Irises clipped to the eye openings, pupils, shine and the lash line.

    This is also the whole content of the makeup "eye" pictures, so it
    carries the upper lid line: the iris must lie under it.
    """
    for side in (-1, 1):
        ex = side * EYE_DX
        ctx.save()
        eye_path(ctx, side)
        ctx.clip()
        ctx.arc(ex, IRIS_Y, IRIS_R, 0, 2 * math.pi)
        S.fill_shaded(ctx, color, ex, IRIS_Y + 6, IRIS_R, light=0.45, shade=0.35)
        S.stroke(ctx, FINE, S.darken(color, 0.55))
        ctx.arc(ex, IRIS_Y, IRIS_R * 0.62, 0, 2 * math.pi)
        S.set_color(ctx, S.with_alpha(S.lighten(color, 0.5), 0.35))
        ctx.set_line_width(3)
        ctx.stroke()
        ctx.arc(ex, IRIS_Y + 1, PUPIL_R, 0, 2 * math.pi)
        S.fill(ctx, S.darken(color, 0.85), preserve=False)
        # shadow of the upper lid over the eye
        S.ellipse(ctx, ex, EYE_Y - EYE_RY - 6, EYE_RX * 1.3, 22)
        S.fill(ctx, S.with_alpha(S.OUTLINE, 0.16), preserve=False)
        ctx.restore()
        S.gloss(ctx, ex + side * -10 - 2, IRIS_Y - 10, 8, 7, alpha=0.95, angle=0)
        S.gloss(ctx, ex + side * 10, IRIS_Y + 12, 4, 4, alpha=0.8, angle=0)
        if lid:
            ctx.new_path()
            S.smooth_open(ctx, upper_lid_points(side))
            S.stroke(ctx, 5.0, S.OUTLINE)
            # three little natural lashes at the outer corner, rooted on the lid
            for t in (0.78, 0.88, 0.97):
                rx_, ry_ = lash_root(side, t)
                out = -math.pi / 2 + side * (t - 0.35) * 1.6
                ctx.move_to(rx_, ry_)
                ctx.line_to(rx_ + math.cos(out + side * 0.4) * 11, ry_ + math.sin(out + side * 0.4) * 11)
            S.stroke(ctx, 3.0, S.OUTLINE)


def draw_head(ctx, m, iris=True):
    """Ears, face and all features, with the model's own eye colour."""
    draw_skin(ctx, m)
    draw_features(ctx, m, eyes=True, iris=m["iris"] if iris else None)


# --- Body --------------------------------------------------------------------

def draw_body(ctx, m, outfit="top"):
    """Neck and shoulders; outfit "top" (makeup) or "towel" (spa)."""
    skin, shade = m["skin"], m["shade"]
    # neck
    ctx.new_path()
    ctx.move_to(-58, 120)
    ctx.line_to(-62, 330)
    ctx.line_to(62, 330)
    ctx.line_to(58, 120)
    ctx.close_path()
    S.fill(ctx, skin)
    S.stroke(ctx, INK)
    # shoulders
    pts_top = [(-62, 250), (-150, 282), (-236, 330), (-270, 420), (-280, 560)]
    ctx.new_path()
    S.smooth_open(ctx, pts_top)
    S.smooth_open(ctx, [(280, 560), (270, 420), (236, 330), (150, 282), (62, 250)], join=True)
    ctx.close_path()
    S.fill_shaded(ctx, skin, 0, 330, 300, light=0.15, shade=0.1)
    S.stroke(ctx, INK)
    # shadow under the chin
    ctx.save()
    ctx.rectangle(-60, 100, 120, 120)
    ctx.clip()
    S.ellipse(ctx, 0, 150, 80, 46)
    S.fill(ctx, S.with_alpha(shade, 0.9), preserve=False)
    ctx.restore()
    if outfit == "towel":
        # a fluffy spa towel wrapped round the shoulders; it runs on down
        # past the bottom of the tallest screen (9:21 puts the screen's
        # bottom edge 747 units below the face centre), so no screen shows
        # where it ends
        ctx.new_path()
        S.smooth_open(ctx, [(-280, 380), (-200, 330), (-90, 345), (0, 380), (90, 345), (200, 330), (280, 380)], join=True)
        ctx.line_to(290, 560)
        ctx.line_to(300, TOWEL_BOTTOM)
        ctx.line_to(-300, TOWEL_BOTTOM)
        ctx.line_to(-290, 560)
        ctx.close_path()
        S.fill_shaded(ctx, S.lighten(m["top"], 0.4), 0, 420, 300, light=0.3, shade=0.12)
        S.stroke(ctx, INK)
        for i in range(-3, 4):
            x = i * 70
            ctx.move_to(x - 14, 395 + abs(i) * 6)
            ctx.curve_to(x - 4, 388 + abs(i) * 6, x + 4, 388 + abs(i) * 6, x + 14, 395 + abs(i) * 6)
        S.stroke(ctx, FINE, S.with_alpha(S.OUTLINE_LIGHT, 0.7))
    else:
        ctx.new_path()
        S.smooth_open(ctx, [(-284, 420), (-200, 352), (-120, 356), (-70, 392), (0, 420)])
        S.smooth_open(ctx, [(0, 420), (70, 392), (120, 356), (200, 352), (284, 420)], join=True)
        ctx.line_to(290, 560)
        ctx.line_to(-290, 560)
        ctx.close_path()
        S.fill_shaded(ctx, m["top"], 0, 450, 300, light=0.25, shade=0.15)
        S.stroke(ctx, INK)
        # a little bow at the neckline
        S.heart_path(ctx, 0, 432, 30)
        S.fill(ctx, m["accent"])
        S.stroke(ctx, FINE)


# --- Hair --------------------------------------------------------------------

def _hair_fill(ctx, m, cx, cy, r):
    S.fill_shaded(ctx, m["hair"], cx, cy, r, light=0.3, shade=0.2)
    S.stroke(ctx, INK)


def _strands(ctx, m, lines):
    for pts in lines:
        ctx.new_path()
        S.smooth_open(ctx, pts)
        S.stroke(ctx, FINE, S.with_alpha(S.darken(m["hair"], 0.35), 0.8))


def _shine(ctx, m, cx, cy, rx, ry, angle=-0.35):
    ctx.save()
    ctx.set_line_width(9)
    S.set_color(ctx, S.with_alpha(m["shine"], 0.85))
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, math.pi * 1.15, math.pi * 1.55)
    ctx.restore()
    ctx.stroke()


def draw_hair_back(ctx, m, spa=False):
    """Hair behind the head (drawn before the face)."""
    st = m["style"]
    top = -300 if spa else -285
    if st == "waves":
        pts = [(0, top), (150, top + 30), (225, -150), (240, 0), (238, 160), (250, 300),
               (205, 360), (150, 300), (90, 340), (-90, 340), (-150, 300), (-205, 360),
               (-250, 300), (-238, 160), (-240, 0), (-225, -150), (-150, top + 30)]
        S.smooth_closed(ctx, pts)
        _hair_fill(ctx, m, 0, -60, 330)
        _strands(ctx, m, [[(-215, 60), (-225, 180), (-205, 300)], [(215, 60), (225, 180), (205, 300)]])
    elif st == "pigtails":
        for side in (-1, 1):
            cx = side * 250
            pts = [(side * 190, -170), (cx + side * 60, -140), (cx + side * 80, 0),
                   (cx + side * 40, 150), (cx - side * 10, 260), (cx - side * 50, 150),
                   (cx - side * 50, 0), (side * 190, -60)]
            S.smooth_closed(ctx, pts)
            _hair_fill(ctx, m, cx, 0, 200)
            _strands(ctx, m, [[(cx, -80), (cx + side * 30, 60), (cx, 200)]])
        pts = [(0, top), (150, top + 35), (222, -160), (236, -20), (218, 60),
               (-218, 60), (-236, -20), (-222, -160), (-150, top + 35)]
        S.smooth_closed(ctx, pts)
        _hair_fill(ctx, m, 0, -100, 300)
    elif st == "bun":
        ctx.arc(0, top + 5, 80, 0, 2 * math.pi)
        _hair_fill(ctx, m, 0, top, 80)
        _shine(ctx, m, -10, top, 55, 55)
        pts = [(0, top + 60), (150, top + 80), (218, -160), (232, 0), (230, 150), (226, 300),
               (-226, 300), (-230, 150), (-232, 0), (-218, -160), (-150, top + 80)]
        S.smooth_closed(ctx, pts)
        _hair_fill(ctx, m, 0, -60, 320)
        _strands(ctx, m, [[(-205, 40), (-208, 280)], [(205, 40), (208, 280)]])
    else:  # curls: a cloud of soft curls
        g = S.rng("curls-back", spa)
        ring = []
        n = 18
        for i in range(n):
            a = math.pi * 0.5 + 2 * math.pi * i / n
            rx, ry = 235, (300 if spa else 285)
            x = math.cos(a) * rx
            y = math.sin(a) * ry * (0.82 if math.sin(a) > 0 else 1.0) - 30
            ring.append((x, y, 58 + g.uniform(-6, 8)))
        S.smooth_closed(ctx, [(x * 0.8, y * 0.8) for x, y, _ in ring])
        S.fill(ctx, m["hair"], preserve=False)
        for x, y, r in ring:
            ctx.arc(x, y, r, 0, 2 * math.pi)
            S.fill_shaded(ctx, m["hair"], x, y, r, light=0.25, shade=0.18)
            S.stroke(ctx, INK)
        S.smooth_closed(ctx, [(x * 0.8, y * 0.8) for x, y, _ in ring])
        S.fill(ctx, m["hair"], preserve=False)


def draw_hair_front(ctx, m, spa=False):
    """Fringe and hair accessories (drawn over the face)."""
    st = m["style"]
    if st == "waves":
        # side-swept fringe with soft scallops
        ctx.new_path()
        ctx.move_to(-186, -20)
        ctx.curve_to(-200, -160, -120, -236, 0, -238)
        ctx.curve_to(120, -236, 200, -160, 186, -20)
        ctx.curve_to(170, -80, 150, -110, 120, -120)
        ctx.curve_to(100, -100, 70, -95, 50, -110)
        ctx.curve_to(20, -90, -10, -92, -30, -112)
        ctx.curve_to(-60, -95, -90, -96, -110, -122)
        ctx.curve_to(-150, -110, -172, -80, -186, -20)
        ctx.close_path()
        _hair_fill(ctx, m, -20, -180, 220)
        _strands(ctx, m, [[(-40, -220), (-70, -160), (-100, -125)], [(40, -222), (60, -160), (48, -112)]])
        _shine(ctx, m, -40, -150, 90, 60)
        # pink bow
        for side in (-1, 1):
            S.smooth_closed(ctx, [(120, -228), (120 + side * 46, -262), (120 + side * 52, -216),
                                  (120 + side * 40, -196)])
            S.fill_shaded(ctx, m["accent"], 120 + side * 30, -230, 40)
            S.stroke(ctx, FINE * 1.4)
        ctx.arc(120, -228, 12, 0, 2 * math.pi)
        S.fill_shaded(ctx, m["accent"], 120, -228, 12)
        S.stroke(ctx, FINE * 1.4)
    elif st == "pigtails":
        ctx.new_path()
        ctx.move_to(-190, -40)
        ctx.curve_to(-205, -170, -120, -240, 0, -240)
        ctx.curve_to(130, -240, 205, -170, 190, -40)
        ctx.curve_to(175, -100, 150, -130, 110, -140)
        ctx.curve_to(60, -120, -20, -110, -100, -90)
        ctx.curve_to(-150, -85, -180, -70, -190, -40)
        ctx.close_path()
        _hair_fill(ctx, m, 0, -180, 220)
        _strands(ctx, m, [[(90, -225), (30, -160), (-60, -108)], [(140, -200), (120, -150)]])
        _shine(ctx, m, 20, -160, 100, 60)
        for side in (-1, 1):   # hair ties
            ctx.arc(side * 212, -150, 17, 0, 2 * math.pi)
            S.fill_shaded(ctx, m["accent"], side * 212, -150, 17)
            S.stroke(ctx, FINE * 1.4)
    elif st == "bun":
        # straight blunt bangs
        ctx.new_path()
        ctx.move_to(-190, -10)
        ctx.curve_to(-205, -170, -120, -242, 0, -242)
        ctx.curve_to(120, -242, 205, -170, 190, -10)
        ctx.line_to(172, -60)
        ctx.line_to(160, -106)
        ctx.curve_to(60, -100, -60, -100, -160, -106)
        ctx.line_to(-172, -60)
        ctx.close_path()
        _hair_fill(ctx, m, 0, -180, 220)
        _strands(ctx, m, [[(-90, -200), (-96, -110)], [(-20, -215), (-22, -104)],
                          [(50, -212), (52, -104)], [(120, -190), (126, -108)]])
        _shine(ctx, m, -10, -165, 110, 50, angle=0)
        # star hair clip
        S.star_path(ctx, -128, -168, 26, 12)
        S.fill_shaded(ctx, S.LEMON, -128, -168, 26)
        S.stroke(ctx, FINE * 1.4)
    else:
        # hair cap, headband, then a row of soft curls over the forehead
        ctx.new_path()
        ctx.move_to(-192, -30)
        ctx.curve_to(-205, -170, -120, -246, 0, -246)
        ctx.curve_to(120, -246, 205, -170, 192, -30)
        ctx.curve_to(170, -100, 120, -130, 0, -130)
        ctx.curve_to(-120, -130, -170, -100, -192, -30)
        ctx.close_path()
        _hair_fill(ctx, m, 0, -190, 220)
        ctx.new_path()
        ctx.arc(0, 10, 238, math.pi * 1.13, math.pi * 1.87)
        S.stroke(ctx, 30, S.darken(m["accent"], 0.2))
        ctx.arc(0, 10, 238, math.pi * 1.13, math.pi * 1.87)
        S.stroke(ctx, 22, m["accent"])
        g = S.rng("curls-front")
        n = 8
        for i in range(n):
            t = (i + 0.5) / n
            a = math.pi + math.pi * t
            x = math.cos(a) * 160
            y = math.sin(a) * 60 - 100
            r = 34 + g.uniform(-3, 4)
            ctx.arc(x, y, r, 0, 2 * math.pi)
            S.fill_shaded(ctx, m["hair"], x, y, r, light=0.3, shade=0.15)
            S.stroke(ctx, INK * 0.8)
            ctx.new_path()
            ctx.arc(x - 4, y - 4, r * 0.5, math.pi * 1.1, math.pi * 1.6)
            S.stroke(ctx, 5, S.with_alpha(m["shine"], 0.9))


def draw_close_up(ctx, m, spa=False, outfit="top"):
    """The whole girl, for previews: hair, body, head, fringe."""
    draw_hair_back(ctx, m, spa)
    draw_body(ctx, m, outfit)
    draw_head(ctx, m)
    draw_hair_front(ctx, m, spa)


# --- Spa close-up pictures ----------------------------------------------------

# Where the spa towel ends, below the face centre: lower than the bottom
# edge of any screen from 1:1 to 9:21.
TOWEL_BOTTOM = 830

# Picture boxes of the spa close-up parts, in face space: (left, top, w, h).
SPA_PARTS = {
    "hair_back": (-330, -400, 660, 780),
    "body": (-310, 100, 620, TOWEL_BOTTOM + 10 - 100),
    "face": (-210, -260, 420, 480),
    "hair": (-270, -300, 540, 380),
}


def spa_part_path(model_id, part):
    return "content/spa/model_%d/%s.png" % (model_id, part)


def _draw_spa_part(ctx, m, part):
    if part == "hair_back":
        draw_hair_back(ctx, m, spa=True)
    elif part == "body":
        draw_body(ctx, m, outfit="towel")
    elif part == "face":
        # the irises are a bone of their own, so they can look about
        draw_head(ctx, m, iris=False)
    else:
        draw_hair_front(ctx, m, spa=True)


def generate(out_dir):
    """The four girls' spa close-ups, one picture per armature part, and
    their moving face parts."""
    import face_parts
    face_parts.generate(out_dir)
    for m in MODELS:
        for part, (x, y, w, h) in sorted(SPA_PARTS.items()):
            surf = render(w, h, -x, -y, _draw_spa_part, m, part)
            S.save_png(surf, out_dir / spa_part_path(m["id"], part))
