"""A tiny writer of XML property lists (dict, array, string, integer, real,
true/false), with sorted dictionary keys so the bytes never change."""

from xml.sax.saxutils import escape

HEADER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
          '<plist version="1.0">\n')


def _number(value):
    if isinstance(value, bool):
        return "<true/>" if value else "<false/>"
    if isinstance(value, int):
        return "<integer>%d</integer>" % value
    text = ("%.6f" % value).rstrip("0").rstrip(".")
    return "<real>%s</real>" % (text if text not in ("", "-0") else "0")


def _write(value, indent, out):
    pad = "    " * indent
    if isinstance(value, dict):
        out.append(pad + "<dict>")
        for key in (sorted(value) if not getattr(value, "keep_order", False) else value):
            out.append(pad + "    <key>%s</key>" % escape(key))
            _write(value[key], indent + 1, out)
        out.append(pad + "</dict>")
    elif isinstance(value, (list, tuple)):
        out.append(pad + "<array>")
        for item in value:
            _write(item, indent + 1, out)
        out.append(pad + "</array>")
    elif isinstance(value, str):
        out.append(pad + "<string>%s</string>" % escape(value))
    else:
        out.append(pad + _number(value))


def dumps(value):
    out = []
    _write(value, 0, out)
    return HEADER + "\n".join(out) + "\n</plist>\n"


def write(value, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dumps(value), encoding="utf-8")
