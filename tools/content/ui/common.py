"""The small UI pictures: round buttons, check-box marks, the settings box,
dialog, item box, shelf dots, item frame, selection border, category
buttons, and the root pictures "transparent.png", "solid_brush.png",
"soft_brush.png", "star.png"."""

import math

import style as S
from . import buttons as B
from . import glyphs as G
from . import icons, lettering

UI = "content/ui"
# The plum of the titles' outline (style.BERRY), as a text colour.
TITLE_INK = (194, 74, 126)

# Colour of each kind of control, so that a child learns them by colour:
# back is pink, next is green, settings lilac, more games sky blue.
BACK, NEXT, SETTINGS, MORE, HOME, RESET, MUSIC = (S.PINK_DEEP, S.MINT_DEEP, S.LILAC_DEEP, S.SKY_DEEP,
                                                  S.PEACH_DEEP, S.LEMON_DEEP, S.LILAC_DEEP)

# Paths the layouts use (and the content test checks).
PICTURES = {
    "back": UI + "/common/btn_back.png",
    "next": UI + "/common/btn_next.png",
    "more": UI + "/common/btn_more.png",
    "settings": UI + "/common/btn_settings.png",
    "settings_open": UI + "/common/btn_settings_open.png",
    "music": UI + "/common/btn_music.png",
    "music_off": UI + "/common/btn_music_off.png",
    "effects": UI + "/common/btn_effects.png",
    "effects_off": UI + "/common/btn_effects_off.png",
    "home": UI + "/common/btn_home.png",
    "reset": UI + "/common/btn_reset.png",
    "up": UI + "/common/btn_up.png",
    "down": UI + "/common/btn_down.png",
    "close": UI + "/common/btn_close.png",
    "settings_box": UI + "/common/settings_box.png",
    "popup_panel": UI + "/popup/panel.png",
    "yes": UI + "/popup/btn_yes.png",
    "no": UI + "/popup/btn_no.png",
    "play": UI + "/home/btn_play.png",
    "play_pressed": UI + "/home/btn_play_p.png",
    "home_title": UI + "/home/title.png",
    "item_box": UI + "/item/box.png",
    "dress_list": UI + "/dressup/list_panel.png",
    "photo": UI + "/share/btn_photo.png",
    "makeup_box": UI + "/makeup/box.png",
    "shelf_selected": UI + "/makeup/cb_selected.png",
    "gate_panel": UI + "/gate/panel.png",
    "hint_hand": UI + "/common/hint_hand.png",
    "album": UI + "/album/btn_album.png",
    "delete": UI + "/album/btn_delete.png",
    "album_prev": UI + "/album/btn_prev.png",
    "album_next": UI + "/album/btn_next.png",
    "album_card": UI + "/album/card.png",
    "album_frame": UI + "/album/frame.png",
}
# The idle hint's pointing hand; its fingertip is at HINT_TIP (pixels from
# the picture's top-left corner), which the game puts on what it points at.
HINT_HAND_SIZE = (112, 152)
HINT_TIP = (40, 6)
# The album page: a card with three rows of three photo frames, each frame
# a white snapshot border around its photo.
ALBUM_CARD_SIZE = (620, 900)
ALBUM_FRAME_SIZE = (164, 210)
# The grown-up gate's card and its number buttons (104 units, 112 apart, two
# rows of five).
GATE_SIZE = (600, 620)
GATE_DIGIT_SIZE = 104
# Home and reset over music and sound effects, 104 units each, 116 apart.
SETTINGS_BOX_SIZE = (250, 250)
# The item grid needs 4 x 120 + 3 x 25 = 555 units inside its 50-unit border,
# and the scene puts the 112-unit close button on the box's top-right corner,
# so box and button together are 652 units across: more than the 640 of the
# narrowest screens. The layout therefore draws the box (with its grid and
# button) at ITEM_BOX_SCALE, centred, which leaves the button whole on screen
# with a margin: 0.86 x (606 / 2 + 56) = 309 < 320 - 8, and the button
# still 0.86 x 112 = 96 units across, a child's fingertip.
ITEM_BOX_SIZE = (606, 640)
ITEM_BOX_SCALE = 0.86
# The colour box hangs under the back button, above the girl's left ear and
# earring on phones (on wider screens it stands clear of her face); it shows
# almost four icons and its grid scrolls to the rest.
MAKEUP_BOX_SIZE = (150, 400)
DRESS_LIST_SIZE = (136, 440)
# The makeup shelf's badges: big enough for a child's finger (104 at least),
# small enough that the shelf leaves the model's neck and necklace in view.
CHECKBOX_SIZE = 108
CATEGORY_SIZE = 112


def gate_digit(d):
    return UI + "/gate/btn_%d.png" % d


def _digit_button(path, digit, color):
    """A round candy button with its number in the game's lettering."""
    B.round_button(path, color, None, size=GATE_DIGIT_SIZE)
    from PIL import Image
    base = Image.open(path).convert("RGBA")
    lettering.paste_center(base, lettering.title(str(digit), 58, pad=6, shadow=False),
                           GATE_DIGIT_SIZE / 2, GATE_DIGIT_SIZE / 2 - 2)
    S.save_image(base, path)


def makeup_checkbox(name):
    return UI + "/makeup/cb_%s.png" % name


def dress_category(name):
    return UI + "/dressup/cat_%s.png" % name


def _badge(path, draw, size, color, rounded_square=False):
    surf, ctx = S.new_canvas(size, size)
    c = size / 2.0
    S.drop_shadow(ctx, c, c + 3, c - 5, c - 6, alpha=0.22)
    if rounded_square:
        S.rounded_rect(ctx, 5, 4, size - 10, size - 11, size * 0.22)
    else:
        ctx.arc(c, c - 1, c - 6, 0, 2 * math.pi)
    S.fill_shaded(ctx, color, c, c, c, light=0.6, shade=0.06)
    S.stroke(ctx, S.outline_width(size))
    draw(ctx, c, c - 1, size * 0.56)
    S.save_png(surf, path)


def _dot(path, size, color, ring):
    surf, ctx = S.new_canvas(size, size)
    c = size / 2.0
    ctx.arc(c, c, c - 2.5, 0, 2 * math.pi)
    S.fill_shaded(ctx, color, c, c, c, light=0.5, shade=0.1)
    S.stroke(ctx, 2.0, ring)
    S.save_png(surf, path)


def _soft_brush(path):
    """The stamp of powders (blusher, finishing powder). The painting core
    takes a stamp's alpha as coverage, so this one is opaque out to three
    fifths of its radius and then fades smoothly (a smoothstep) to nothing
    at its rim: a stroke's sides dust the colour on gradually,
    and a stroke that only grazes a cheek glow blends into it without a
    line. It is wider than a whole glow (144 px against the blusher's and
    the powder's cheek glows of up to 124 px), so one stroke through a
    cheek lays the glow's middle on whole."""
    import cairo
    size = 144
    surf, ctx = S.new_canvas(size, size)
    c = size / 2.0
    solid = 0.6
    pat = cairo.RadialGradient(c, c, 0, c, c, c)
    pat.add_color_stop_rgba(0.0, 1, 1, 1, 1)
    steps = 16
    for i in range(steps + 1):
        t = i / steps
        fade = 1 - t * t * (3 - 2 * t)
        pat.add_color_stop_rgba(solid + (1 - solid) * t, 1, 1, 1, fade)
    ctx.set_source(pat)
    ctx.arc(c, c, c, 0, 2 * math.pi)
    ctx.fill()
    S.save_png(surf, path)


def _solid_brush(path):
    """The painting stamp: a round brush, opaque in the middle with a soft
    rim so strokes have smooth edges."""
    size = 48
    surf, ctx = S.new_canvas(size, size)
    import cairo
    pat = cairo.RadialGradient(size / 2, size / 2, 0, size / 2, size / 2, size / 2)
    pat.add_color_stop_rgba(0.0, 1, 1, 1, 1)
    pat.add_color_stop_rgba(0.7, 1, 1, 1, 1)
    pat.add_color_stop_rgba(1.0, 1, 1, 1, 0)
    ctx.set_source(pat)
    ctx.arc(size / 2, size / 2, size / 2, 0, 2 * math.pi)
    ctx.fill()
    S.save_png(surf, path)


def _star(path):
    """The powder's flying star: gold with a gloss, about 120 units, large
    enough over the face to be seen as the reward."""
    size = 124
    c = size / 2.0
    surf, ctx = S.new_canvas(size, size)
    S.soft_glow(ctx, c, c, c - 1, S.LEMON, alpha=0.6)
    S.star_path(ctx, c, c + 3, 52, 22)
    S.fill_shaded(ctx, S.GOLD, c, c + 3, 52, light=0.5)
    S.stroke(ctx, 3.5)
    S.gloss(ctx, c - 12, c - 12, 8, 5)
    S.save_png(surf, path)


def _item_frame(path):
    """The frame behind every dress-up item icon: its size is the grid's cell pitch."""
    size = 120
    surf, ctx = S.new_canvas(size, size)
    S.rounded_rect(ctx, 4, 4, size - 8, size - 8, 26)
    S.fill_shaded(ctx, S.CREAM, size / 2, size / 2, size / 2, light=0.4, shade=0.05)
    S.stroke(ctx, 3.0, S.PINK_DEEP)
    S.rounded_rect(ctx, 11, 11, size - 22, size - 22, 20)
    ctx.set_dash([6, 5])
    S.stroke(ctx, 1.6, S.with_alpha(S.PINK, 0.9))
    S.save_png(surf, path)


def _photo_frame(path, w, h):
    """A snapshot's white border with a soft shadow; the photo goes on top,
    and a photo that cannot be shown leaves it blank."""
    surf, ctx = S.new_canvas(w, h)
    S.drop_shadow(ctx, w / 2, h / 2 + 4, w / 2 - 6, h / 2 - 6, alpha=0.22)
    S.rounded_rect(ctx, 4, 4, w - 8, h - 10, 12)
    S.fill(ctx, S.WHITE)
    S.stroke(ctx, 3.0)
    S.rounded_rect(ctx, 12, 12, w - 24, h - 26, 6)
    S.fill(ctx, S.CREAM, preserve=False)
    S.save_png(surf, path)


def _border(path):
    """The selection border drawn around the chosen eye-colour icon."""
    size = 120
    surf, ctx = S.new_canvas(size, size)
    S.rounded_rect(ctx, 4, 4, size - 8, size - 8, 28)
    ctx.set_line_width(7)
    S.set_color(ctx, S.GOLD)
    ctx.stroke_preserve()
    S.stroke(ctx, 1.8)
    S.sparkle(ctx, size - 16, 16, 14)
    S.sparkle(ctx, 16, size - 18, 9, S.LEMON)
    S.save_png(surf, path)


def _hint_hand(path):
    """The idle hint: a friendly cartoon hand pointing up with its index
    finger, in a sky-blue cuff, with a white glow so it reads on any
    background."""
    import cairo
    w, h = HINT_HAND_SIZE
    tip_x, tip_y = HINT_TIP
    surf, ctx = S.new_canvas(w, h)

    def hand_shape():
        ctx.new_path()
        # Index finger from the tip down to the palm.
        S.rounded_rect(ctx, tip_x - 15, tip_y, 30, 92, 15)
        # The palm, with the three curled fingers as bumps on top.
        S.rounded_rect(ctx, tip_x - 20, 62, 78, 66, 24)
        for i, r in enumerate((14, 13, 12)):
            ctx.new_sub_path()
            ctx.arc(tip_x + 24 + i * 13, 70 + i * 3, r, 0, 2 * math.pi)
        # The thumb, across the palm's left side.
        ctx.new_sub_path()
        S.ellipse(ctx, tip_x - 18, 96, 13, 22, angle=-0.5)

    # A soft white halo first, so the hand stands out on pale and dark art.
    ctx.save()
    hand_shape()
    ctx.set_line_width(14)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    S.set_color(ctx, S.with_alpha(S.WHITE, 0.75))
    ctx.stroke()
    ctx.restore()
    # The parts back to front, each outlined, so overlaps read as a hand.
    parts = [
        lambda: [ctx.arc(tip_x + 24 + i * 13, 70 + i * 3, (14, 13, 12)[i], 0, 2 * math.pi) or ctx.new_sub_path()
                 for i in range(3)],
        lambda: S.rounded_rect(ctx, tip_x - 20, 62, 78, 66, 24),
        lambda: S.rounded_rect(ctx, tip_x - 15, tip_y, 30, 92, 15),
        lambda: S.ellipse(ctx, tip_x - 18, 96, 13, 22, angle=-0.5),
    ]
    for part in parts:
        ctx.new_path()
        part()
        S.fill_shaded(ctx, S.PEACH, tip_x + 6, 80, 70, light=0.45, shade=0.12)
        S.stroke(ctx, 3.5)
    # Fingernail.
    ctx.new_path()
    S.rounded_rect(ctx, tip_x - 8, tip_y + 6, 16, 14, 6)
    S.fill(ctx, S.with_alpha(S.WHITE, 0.7))
    S.stroke(ctx, 1.6, S.OUTLINE_LIGHT)
    # The cuff.
    ctx.new_path()
    S.rounded_rect(ctx, tip_x - 20, 124, 78, 24, 10)
    S.fill_shaded(ctx, S.SKY_DEEP, tip_x + 18, 130, 40, light=0.4)
    S.stroke(ctx, 3.0)
    S.gloss(ctx, tip_x - 6, tip_y + 22, 4, 10, alpha=0.6, angle=0.0)
    S.save_png(surf, path)


def _transparent(path):
    surf, _ = S.new_canvas(4, 4)
    S.save_png(surf, path)


def generate(out_dir):
    P = {k: out_dir / v for k, v in PICTURES.items()}
    B.round_button(P["back"], BACK, G.arrow, direction="left")
    B.round_button(P["next"], NEXT, G.arrow, direction="right")
    B.round_button(P["more"], MORE, G.app_grid)
    B.round_button(P["settings"], SETTINGS, G.gear)
    B.overlay(P["settings_open"], B.selected_ring)
    B.round_button(P["music"], MUSIC, G.music)
    B.overlay(P["music_off"], lambda ctx, cx, cy, s: G.slash(ctx, cx, cy, s * 0.62))
    B.round_button(P["effects"], MORE, G.speaker)
    B.overlay(P["effects_off"], lambda ctx, cx, cy, s: G.slash(ctx, cx, cy, s * 0.62))
    B.round_button(P["home"], HOME, G.house)
    B.round_button(P["reset"], RESET, G.reset)
    B.round_button(P["up"], MORE, G.arrow, size=96, direction="up")
    B.round_button(P["down"], MORE, G.arrow, size=96, direction="down")
    B.round_button(P["close"], S.ROSE, G.cross, size=112)
    B.round_button(P["yes"], NEXT, G.tick, size=120)
    B.round_button(P["no"], S.ROSE, G.cross, size=120)
    B.round_button(P["play"], S.PINK_DEEP, G.play, size=220)
    B.round_button(P["play_pressed"], S.PINK_DEEP, G.play, size=220, pressed=True)
    B.round_button(P["photo"], S.SKY_DEEP, G.camera, size=150)
    B.pill_panel(P["settings_box"], *SETTINGS_BOX_SIZE, S.LILAC)
    B.pill_panel(P["popup_panel"], 540, 400, S.PINK)
    B.pill_panel(P["item_box"], *ITEM_BOX_SIZE, S.PEACH, border=S.PEACH_DEEP)
    B.pill_panel(P["makeup_box"], *MAKEUP_BOX_SIZE, S.LILAC, border=S.LILAC_DEEP)
    B.pill_panel(P["dress_list"], *DRESS_LIST_SIZE, S.MINT, border=S.MINT_DEEP)
    B.overlay(P["shelf_selected"], B.selected_ring, size=CHECKBOX_SIZE)
    B.pill_panel(P["gate_panel"], *GATE_SIZE, S.SKY, border=S.SKY_DEEP)
    _hint_hand(P["hint_hand"])
    B.round_button(P["album"], S.PEACH_DEEP, G.photos)
    B.round_button(P["delete"], S.ROSE, G.bin)
    B.round_button(P["album_prev"], MORE, G.arrow, size=96, direction="left")
    B.round_button(P["album_next"], MORE, G.arrow, size=96, direction="right")
    B.pill_panel(P["album_card"], *ALBUM_CARD_SIZE, S.PINK)
    _photo_frame(P["album_frame"], *ALBUM_FRAME_SIZE)
    digit_colors = [S.PINK_DEEP, S.LILAC_DEEP, S.SKY_DEEP, S.MINT_DEEP, S.PEACH_DEEP]
    for d in range(10):
        _digit_button(out_dir / gate_digit(d), d, digit_colors[d % 5])

    S.save_image(lettering.title("Beauty\nSalon", 96, fill=S.hex_color("#fff3f8"), ink=S.BERRY),
                 P["home_title"])

    colors = [S.PINK, S.LILAC, S.SKY, S.MINT, S.PEACH, S.LEMON, S.PINK, S.LILAC]
    for (name, draw), color in zip(icons.MAKEUP.items(), colors):
        _badge(out_dir / makeup_checkbox(name), draw, CHECKBOX_SIZE, color)
    for (name, draw), color in zip(icons.DRESS.items(), colors):
        _badge(out_dir / dress_category(name), draw, CATEGORY_SIZE, color, rounded_square=True)

    _dot(out_dir / "content/page_default.png", 22, S.WHITE, S.PINK_DEEP)
    _dot(out_dir / "content/page_active.png", 22, S.PINK_DEEP, S.OUTLINE)
    _item_frame(out_dir / "content/item_icon.png")
    _border(out_dir / "content/border.png")
    _transparent(out_dir / "transparent.png")
    _solid_brush(out_dir / "solid_brush.png")
    _soft_brush(out_dir / "soft_brush.png")
    _star(out_dir / "star.png")
