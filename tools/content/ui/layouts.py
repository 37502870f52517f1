"""The ten UI layouts under "studio/ui/" (docs/formats/layout.md).

Every root fills the visible area ("fillVisible"), so the controls can be
docked to the screen's corners and edges on any aspect ratio; what belongs
to the picture in the middle is docked to the centre with its offset from
the design box's centre (320, 480). Buttons are at least 104 units across.

Widget names and kinds are the ones the scenes look up; the code routes the
buttons that are direct children of a root (or of "home_abs",
"settings_box", "share_abs", "dressup_list"), so those stay direct children.
"""

import json

from . import common as C

FORMAT = {"format": "salon-layout", "version": 1, "designSize": [640, 960]}
P = C.PICTURES

MAKEUP_PAGES = [["eye", "eye_shadow", "eyeliner"], ["eyelash", "blusher", "lipstick"],
                ["earring", "necklace"]]
DRESS_CATEGORIES = ["hair", "top", "buttom", "dress", "shoes", "glove", "headwear", "bag"]

BACK_TEXT = "Do you want to go back and choose another girl? Your current progress will be lost."


# --- widget helpers --------------------------------------------------------------

def at_design(x, y):
    """Position keys for a design-box point, kept centred on every screen."""
    return {"position": [x - 320, y - 480], "dock": ["center", "center"]}


def docked(h, v, x, y):
    return {"position": [x, y], "dock": [h, v]}


def button(name, normal, place, pressed=None, **extra):
    w = {"type": "Button", "name": name, "normal": normal}
    if pressed:
        w["pressed"] = pressed
    w.update(place)
    w.update(extra)
    return w


def checkbox(name, background, cross, place, **extra):
    w = {"type": "CheckBox", "name": name, "background": background, "cross": cross}
    w.update(place)
    w.update(extra)
    return w


def image(name, picture, place, **extra):
    w = {"type": "ImageView", "name": name, "image": picture}
    w.update(place)
    w.update(extra)
    return w


def title(name, text, font_size, size, place):
    """A title in the game's lettering: white letters over eight plum
    copies a few units around them (an outline), all named `name`, so that
    the game sets every copy to the shown language's text of that name."""
    ring = max(2, font_size // 14)
    copies = []
    for dx, dy in ((-1, -1), (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1)):
        at = dict(place)
        at["position"] = [place["position"][0] + dx * ring, place["position"][1] + dy * ring]
        copies.append({"type": "Text", "name": name, "text": text, "fontSize": font_size, "size": list(size),
                       "color": list(C.TITLE_INK)} | {k: v for k, v in at.items() if k != "type"})
    copies.append({"type": "Text", "name": name, "text": text, "fontSize": font_size, "size": list(size),
                   "color": [255, 255, 255]} | {k: v for k, v in place.items()})
    return copies


def panel(name, size, place, children, **extra):
    w = {"type": "Layout", "name": name, "size": list(size), "children": children}
    w.update(place)
    w.update(extra)
    return w


def root(name, children, **extra):
    r = {"type": "Layout", "name": name, "size": [640, 960], "fillVisible": True,
         "children": children}
    r.update(extra)
    return dict(FORMAT, root=r)


# --- shared controls of the three play scenes ------------------------------------------

def back_button():
    return button("public_btn_back", P["back"], docked("left", "top", 70, 70))


def more_button():
    return button("public_btn_more", P["more"], docked("left", "top", 186, 70))


def settings_controls():
    """The settings button in the top-right corner and, under it, the box
    with home and reset above the music and sound-effect switches (two by
    two, so that the box ends above the next button). The box's own
    position is (0, 0) in a holder panel: that is where the game slides it
    back to when it opens; closed, it is 285 units up, under the button
    (drawn on top), and hidden."""
    bw, bh = C.SETTINGS_BOX_SIZE
    left, right, top, bottom = bw / 2 - 58, bw / 2 + 58, bh - 66, 66
    box = panel("settings_box", (bw, bh), {"position": [0, 0]}, [
        button("settings_btn_home", P["home"], {"position": [left, top]}),
        button("settings_btn_reset", P["reset"], {"position": [right, top]}),
        checkbox("settings_btn_bgmusic", P["music"], P["music_off"], {"position": [left, bottom]}),
        checkbox("settings_btn_effects", P["effects"], P["effects_off"], {"position": [right, bottom]}),
    ], backgroundImage=P["settings_box"])
    holder = panel("settings_holder", (bw, bh), docked("right", "top", bw + 10, bh + 128), [box])
    settings = checkbox("public_btn_settings", P["settings"], P["settings_open"],
                        docked("right", "top", 70, 70), z=10)
    return [holder, settings]


# --- the layouts -----------------------------------------------------------------

def home():
    abs_panel = panel("home_abs", (640, 960), {"fillParent": True}, [
        image("home_title", P["home_title"], at_design(320, 790)),
        button("home_btn_play", P["play"], at_design(320, 230), pressed=P["play_pressed"]),
        button("home_btn_more", P["more"], docked("left", "bottom", 70, 70)),
        checkbox("home_btn_music", P["music"], P["music_off"], docked("right", "top", 70, 70)),
        button("home_btn_album", P["album"], docked("right", "bottom", 70, 70)),
    ])
    return root("home_root", [abs_panel])


def popup():
    text_box = [440, 190]
    card = panel("popup_card", (540, 400), {"position": [-270, -200], "dock": ["center", "center"]}, [
        {"type": "Text", "name": "text1", "text": BACK_TEXT, "fontSize": 32, "size": text_box,
         "color": [255, 255, 255], "position": [271, 258]},
        {"type": "Text", "name": "text2", "text": BACK_TEXT, "fontSize": 32, "size": text_box,
         "color": [122, 68, 103], "position": [270, 260]},
        button("popup_btn_no", P["no"], {"position": [150, 95]}),
        button("popup_btn_yes", P["yes"], {"position": [390, 95]}),
    ], backgroundImage=P["popup_panel"])
    # The dimmed full-screen root takes the touches around the card, so that
    # nothing behind an open dialog reacts.
    return root("popup_root", [card], backgroundColor=[70, 30, 60, 110], touchEnabled=True)


def select():
    children = title("select_title", "Choose your\nmodel!", 46, (560, 150), at_design(320, 845))
    from .selection import LAYOUT, select_path
    for n in (4, 3, 2, 1):  # placeholders the scene hides; the shape buttons replace them
        (x, y), _, _ = LAYOUT[n]
        children.append(button("select_%d" % n, select_path(n), at_design(x, y), z=5 - n))
    children += [
        button("public_btn_back", P["back"], docked("left", "top", 70, 70), z=10),
        button("public_btn_more", P["more"], docked("right", "top", 70, 70), z=10),
    ]
    return root("select_root", children)


def spa():
    return root("spa_root", [
        back_button(),
        more_button(),
        # right edge, just above the tool shelf (which spans 115..285 from the bottom)
        button("public_btn_next", P["next"], docked("right", "bottom", 70, 360)),
    ] + settings_controls())


def makeup():
    bw, bh = C.MAKEUP_BOX_SIZE
    box = panel("makeup_box", (bw, bh), docked("left", "top", 10, 120 + bh), [],
                backgroundImage=P["makeup_box"])
    # A slim strip (the badges are 108): it ends below the model's necklace.
    pw, ph = 620, 112
    pages = []
    for i, names in enumerate(MAKEUP_PAGES):
        boxes = [checkbox(n, C.makeup_checkbox(n), P["shelf_selected"],
                          {"position": [pw * (k + 1) / (len(names) + 1), ph / 2]})
                 for k, n in enumerate(names)]
        pages.append(panel("page_%d" % (i + 1), (pw, ph), {"position": [0, 0]}, boxes))
    # The shelf sits right above the row of page dots the scene draws at y 100.
    shelf = {"type": "PageView", "name": "PageView", "size": [pw, ph],
             "position": [-pw / 2, 112], "dock": ["center", "bottom"], "children": pages}
    return root("makeup_root", [
        back_button(),
        more_button(),
        button("public_btn_next", P["next"], docked("right", "bottom", 70, 340)),
        box,
        shelf,
    ] + settings_controls())


def dressup():
    lw, lh = C.DRESS_LIST_SIZE
    items = [button(c, C.dress_category(c), {"position": [lw / 2, 0]}) for c in DRESS_CATEGORIES]
    listing = {"type": "ListView", "name": "dressup_list", "size": [lw, lh],
               "position": [10, -lh / 2], "dock": ["left", "center"],
               "itemMargin": 12, "children": items}
    back_panel = image("dressup_list_panel", P["dress_list"], docked("left", "center", lw / 2 + 10, 0),
                       size=[lw + 12, lh + 24])
    return root("dressup_root", [
        back_button(),
        more_button(),
        button("public_btn_next", P["next"], docked("right", "bottom", 70, 70)),
        back_panel,
        listing,
        button("page_btn_prev", P["up"], docked("left", "center", lw / 2 + 10, lh / 2 + 62)),
        button("page_btn_next", P["down"], docked("left", "center", lw / 2 + 10, -lh / 2 - 62)),
    ] + settings_controls())


def item():
    bw, bh = C.ITEM_BOX_SIZE
    k = C.ITEM_BOX_SCALE
    # Scaled about its lower-left corner (a panel's anchor), so the position
    # that centres the scaled box is half the scaled size.
    box = panel("item_box", (bw, bh), {"position": [-bw * k / 2, -bh * k / 2 - 20], "dock": ["center", "center"]},
                [], backgroundImage=P["item_box"], scale=[k, k])
    return root("item_root", [box], backgroundColor=[70, 30, 60, 90], touchEnabled=True)


def gate():
    """The grown-up gate: a card with a title, the sum, the answer typed so
    far, ten number buttons and a close button; the dimmed root takes the
    touches around it."""
    gw, gh = C.GATE_SIZE
    step = C.GATE_DIGIT_SIZE + 8
    digits = []
    for d in range(10):
        row, col = divmod((d + 9) % 10, 5)  # 1 to 5 on top, 6 to 9 and 0 below
        digits.append(button("gate_btn_%d" % d, C.gate_digit(d),
                             {"position": [gw / 2 + (col - 2) * step, 200 - row * step]}))
    card = panel("gate_card", (gw, gh), {"position": [-gw / 2, -gh / 2], "dock": ["center", "center"]}, [
    ] + title("gate_title", "For grown-ups", 40, (400, 60), {"position": [gw / 2 - 45, gh - 66]}) + [
        {"type": "Text", "name": "gate_hint", "text": "Type the answer:", "fontSize": 28, "size": [440, 40],
         "color": [122, 68, 103], "position": [gw / 2, gh - 140]},
        {"type": "Text", "name": "gate_question", "text": "12 + 3 = ?", "fontSize": 54, "size": [440, 70],
         "color": [122, 68, 103], "position": [gw / 2, gh - 205]},
        {"type": "Text", "name": "gate_answer", "text": "_ _", "fontSize": 54, "size": [200, 70],
         "color": [214, 51, 132], "position": [gw / 2, gh - 280]},
    ] + digits + [
        button("gate_btn_close", P["close"], {"position": [gw - 60, gh - 60]}),
    ], backgroundImage=P["gate_panel"])
    return root("gate_root", [card], backgroundColor=[70, 30, 60, 130], touchEnabled=True)


def share():
    abs_panel = panel("share_abs", (640, 960), {"fillParent": True}, [
    ] + title("share_banner", "So pretty!", 64, (600, 96), docked("center", "top", 0, 70)) + [
        button("public_btn_back", P["back"], docked("left", "top", 70, 70)),
        button("share_btn_home", P["home"], docked("right", "top", 70, 70)),
        button("share_btn_bg", P["more"], docked("left", "bottom", 70, 70)),
        button("share_btn_photo", P["photo"], docked("right", "bottom", 90, 90)),
        button("share_btn_album", P["album"], docked("right", "bottom", 90, 236)),
    ])
    return root("share_root", [abs_panel])


def album():
    """The album page: a card with the title between the back and delete-all
    buttons, the photo grid (the game fills "album_grid" with frames, three
    by three), the text for an album with no photos, and the page arrows
    with the page number. "album_view" shows one photo large over it, with
    its own back and delete buttons; hidden until a photo is opened."""
    cw, ch = C.ALBUM_CARD_SIZE
    fw, fh = C.ALBUM_FRAME_SIZE
    gap = 10
    gw, gh = 3 * fw + 2 * gap, 3 * fh + 2 * gap
    ink = [122, 68, 103]
    card = panel("album_card", (cw, ch), {"position": [-cw / 2, -ch / 2], "dock": ["center", "center"]}, [
        button("album_btn_back", P["back"], {"position": [76, ch - 70]}),
        {"type": "Text", "name": "album_title", "text": "My looks", "fontSize": 50, "size": [340, 70],
         "color": ink, "position": [cw / 2, ch - 70]},
        button("album_btn_delete_all", P["delete"], {"position": [cw - 76, ch - 70]}),
        panel("album_grid", (gw, gh), {"position": [(cw - gw) / 2, 116]}, []),
        {"type": "Text", "name": "album_empty", "text": "No photos yet!", "fontSize": 40, "size": [480, 120],
         "color": ink, "position": [cw / 2, ch / 2]},
        button("album_btn_prev", P["album_prev"], {"position": [130, 62]}),
        {"type": "Text", "name": "album_page", "text": "1 / 1", "fontSize": 36, "size": [200, 60],
         "color": ink, "position": [cw / 2, 62]},
        button("album_btn_next", P["album_next"], {"position": [cw - 130, 62]}),
    ], backgroundImage=P["album_card"])
    view = panel("album_view", (640, 960), {"fillParent": True}, [
        button("album_view_btn_back", P["back"], docked("left", "top", 70, 70)),
        button("album_view_btn_delete", P["delete"], docked("right", "top", 70, 70)),
    ], backgroundColor=[40, 20, 40, 235], touchEnabled=True, visible=False)
    return root("album_root", [card, view], backgroundColor=[70, 30, 60, 150], touchEnabled=True)


LAYOUTS = {
    "home": home, "popup": popup, "select": select, "spa": spa, "makeup": makeup,
    "dressup": dressup, "item": item, "share": share, "gate": gate, "album": album,
}


def layout_path(name):
    return "studio/ui/%s.json" % name


def generate(out_dir):
    for name, build in sorted(LAYOUTS.items()):
        path = out_dir / layout_path(name)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(build(), indent=1, sort_keys=True) + "\n", encoding="utf-8")
