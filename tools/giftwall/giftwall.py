#!/usr/bin/env python3
"""A gift wall of one's own: a dozen sample apps served over HTTPS on 127.0.0.1.

    python3 tools/giftwall/giftwall.py [--port 8443] [--dir build/giftwall]

makes (once) a certificate authority and a certificate for 127.0.0.1 signed by it, draws the
sample icons and animated posters with the content generator, writes the catalogue
giftListGame.xml and a small store page per app, and serves them until stopped (Ctrl-C). The
game trusts the authority through the build setting caFile:

    ./run.sh --set giftwallHost=127.0.0.1:8443 --set caFile=build/giftwall/ca.pem

Only the standard library, the openssl program and the content generator are used; programs are
started without a shell.
"""

import argparse
import functools
import html
import http.server
import os
import pathlib
import ssl
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
OWN_PACKAGE = "org.fruitstack.game"

# (id, title); the icons are lettered A..L in this order. Ids are not in document order on
# purpose: the game lists them by id.
APPS = [
    (41, "Astro Hop"), (7, "Bubble Garden"), (23, "Comet Courier"), (2, "Dune Drifter"),
    (15, "Echo Lanterns"), (36, "Fox Trails"), (11, "Glacier Golf"), (29, "Harbor Lights"),
    (4, "Ink Runner"), (18, "Jelly Works"), (33, "Kite Story"), (9, "Lumen Maze"),
]


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_certificates(folder):
    """The authority (ca.pem) and the server's certificate for 127.0.0.1, made once."""
    ca, ca_key = folder / "ca.pem", folder / "ca.key"
    cert, key = folder / "server.pem", folder / "server.key"
    if ca.exists() and cert.exists() and key.exists():
        return cert, key
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    run(["openssl", "req", "-x509", *ec, "-keyout", str(ca_key), "-out", str(ca), "-days", "365",
         "-subj", "/CN=Fruit Stack local gift wall CA",
         "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"])
    csr, ext = folder / "server.csr", folder / "server.ext"
    run(["openssl", "req", "-new", *ec, "-keyout", str(key), "-out", str(csr), "-subj", "/CN=127.0.0.1"])
    ext.write_text("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\n"
                   "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n")
    run(["openssl", "x509", "-req", "-in", str(csr), "-CA", str(ca), "-CAkey", str(ca_key),
         "-set_serial", "1", "-days", "365", "-out", str(cert), "-extfile", str(ext)])
    return cert, key


def find_contentgen():
    for build in ("build/release", "build/test"):
        program = ROOT / build / "tools/contentgen/contentgen"
        if program.exists():
            return program
    build = ROOT / "build/release"
    run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
         "-DFRUITSTACK_TESTS=OFF", "-DFRUITSTACK_BENCH=OFF"])
    run(["cmake", "--build", str(build), "--target", "contentgen"])
    return build / "tools/contentgen/contentgen"


def package(title):
    return "org.giftwall.sample." + "".join(c for c in title.lower() if c.isalnum())


def write_site(site, port):
    entries = []
    for index, (game_id, title) in enumerate(APPS, start=1):
        name = "app%02d" % index
        poster = "<posterPath>posters/%s.gif</posterPath>" % name if (site / "posters" / (name + ".gif")).exists() else ""
        entries.append(
            '  <gift id="%d">\n    <packageName>%s</packageName>\n    <title>%s</title>\n'
            "    <detailed>A sample app of the local gift wall.</detailed>\n"
            "    <icon_imagePath>icons/%s.png</icon_imagePath>\n"
            "    <marketUrl>https://127.0.0.1:%d/store/%s.html</marketUrl>\n    %s\n  </gift>\n"
            % (game_id, package(title), html.escape(title), name, port, package(title), poster))
    # The game's own entry, which it leaves out.
    entries.insert(3, '  <gift id="1">\n    <packageName>%s</packageName>\n    <title>Fruit Stack</title>\n'
                      "    <detailed>This game.</detailed>\n    <icon_imagePath>icons/app01.png</icon_imagePath>\n"
                      "    <marketUrl>https://127.0.0.1:%d/store/self.html</marketUrl>\n  </gift>\n" % (OWN_PACKAGE, port))
    (site / "giftListGame.xml").write_text('<?xml version="1.0" encoding="utf-8"?>\n<giftList>\n' + "".join(entries) +
                                           "</giftList>\n", encoding="utf-8")
    store = site / "store"
    store.mkdir(exist_ok=True)
    for index, (game_id, title) in enumerate(APPS, start=1):
        (store / (package(title) + ".html")).write_text(
            "<!doctype html><meta charset=utf-8><title>%s</title><body style='font-family:sans-serif;text-align:center'>"
            "<h1>%s</h1><img src='../icons/app%02d.png'><p>The store page of a sample app of the local gift wall.</p>"
            % (html.escape(title), html.escape(title), index), encoding="utf-8")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        sys.stderr.write("giftwall: %s\n" % (fmt % args))


def main():
    parser = argparse.ArgumentParser(description="Serves a sample gift wall over HTTPS on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=8443)
    parser.add_argument("--dir", default=str(ROOT / "build/giftwall"), help="where the certificates and the site go")
    options = parser.parse_args()

    folder = pathlib.Path(options.dir).resolve()
    site = folder / "site"
    site.mkdir(parents=True, exist_ok=True)
    cert, key = make_certificates(folder)
    run([str(find_contentgen()), "--giftwall", str(site), "--font", FONT])
    write_site(site, options.port)

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(str(cert), str(key))
    handler = functools.partial(QuietHandler, directory=str(site))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("giftwall: serving %s on https://127.0.0.1:%d/giftListGame.xml" % (site, options.port))
    print("giftwall: start the game with\n  ./run.sh --set giftwallHost=127.0.0.1:%d --set caFile=%s"
          % (options.port, folder / "ca.pem"))
    sys.stdout.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
