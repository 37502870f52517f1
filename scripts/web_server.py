#!/usr/bin/python3
"""Serves the built site on 127.0.0.1 as a host should: the header set the
build wrote (_headers: a path pattern, then its headers indented, later
blocks adding to earlier ones) and the precompressed twins of each file
(.br, then .gz) with their Content-Encoding when the browser accepts them.

    web_server.py SITE_DIR PORT"""
import fnmatch
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json"}


def header_rules(site):
    rules = []
    try:
        with open(os.path.join(site, "_headers"), encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError:
        return rules
    for line in lines:
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if not line[0].isspace():
            rules.append((line.strip(), []))
        elif rules:
            name, _, value = line.strip().partition(":")
            rules[-1][1].append((name.strip(), value.strip()))
    return rules


class Handler(http.server.BaseHTTPRequestHandler):
    site = "."
    rules = []

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def answer(self, body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        file = os.path.realpath(os.path.join(self.site, path.lstrip("/")))
        if not file.startswith(self.site + os.sep) or not os.path.isfile(file):
            self.send_error(404)
            return
        headers = {}
        for pattern, values in self.rules:
            if fnmatch.fnmatchcase(path, pattern):
                headers.update(values)
        headers["Content-Type"] = TYPES.get(os.path.splitext(file)[1], "application/octet-stream")
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, ext in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(file + ext):
                file += ext
                headers["Content-Encoding"] = encoding
                headers["Vary"] = "Accept-Encoding"
                break
        with open(file, "rb") as f:
            data = f.read()
        headers["Content-Length"] = str(len(data))
        self.send_response(200)
        for name, value in headers.items():
            self.send_header(name, value)
        self.end_headers()
        if body:
            self.wfile.write(data)


def main():
    site, port = os.path.realpath(sys.argv[1]), int(sys.argv[2])
    Handler.site = site
    Handler.rules = header_rules(site)
    http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()


if __name__ == "__main__":
    main()
