#!/usr/bin/env python3
"""Serves the built page (build-web/site) over plain HTTP, as any static web server could:
the game needs no special headers (it is single-threaded).

    serve.py FOLDER [--bind ADDRESS] [--port N]

--bind 0.0.0.0 serves on every address of this machine, so a phone on the same network can
open the game; the URLs to open are printed. Files are sent gzip-compressed to browsers that
accept it, as a production server would, so what the page downloads is what a player's
browser would."""

import argparse
import functools
import gzip
import http.server
import io
import os
import socket
import sys

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream",
         ".js": "text/javascript", ".run": "text/plain; charset=utf-8"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    compressed = {}  # path -> (mtime, gzip bytes)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        mtime = os.path.getmtime(path)
        cached = self.compressed.get(path)
        if not cached or cached[0] != mtime:
            with open(path, "rb") as f:
                cached = (mtime, gzip.compress(f.read(), 6))
            self.compressed[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, format, *args):
        pass


def addresses():
    found = set()
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the route
            found.add(s.getsockname()[0])
    except OSError:
        pass
    return sorted(found) or ["127.0.0.1"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8780)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve: no page in {args.folder} (build it with scripts/web --build-only)")
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    port = server.server_address[1]
    hosts = addresses() if args.bind == "0.0.0.0" else [args.bind]
    for host in hosts:
        print(f"serving the game at http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
