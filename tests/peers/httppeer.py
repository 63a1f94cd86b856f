#!/usr/bin/env python3
"""The HTTP test peer: serves the routes of a JSON file on 127.0.0.1.

Usage: httppeer.py ROUTES.json PORTFILE JOURNAL [CERTIFICATE KEY]
Each route: {"path": "/status", "query": "text the query must contain",
"status": 200, "body": "text", "repeat": 1 (the body this many times),
"delay_ms": 0, "user": "u", "password": "p",
"raw": "bytes instead of an HTTP answer", "echo": true (answer with the
request's path and query), "truncate": true (announce more bytes than are
sent, then close), "refuse": true (close the connection without a word)}.
The first route whose path and query match answers. Bodies are latin-1
text. The routes file is read again whenever it changes. Every request's
path and query is appended to JOURNAL. The port the server listens on is
written to PORTFILE once it listens. With a certificate and its key the
server speaks HTTPS only. HTTPPEER_PORT in the environment asks for that
port in place of one the system picks; with HTTPPEER_STAMPS naming a file,
each request is also appended there after the time it came, in seconds of
the system's monotonic clock (the clock programs' steady clocks read).
"""
import base64
import json
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit


class Routes:
    def __init__(self, path):
        self.path = path
        self.stamp = None
        self.routes = []
        self.lock = threading.Lock()

    def find(self, target):
        with self.lock:
            info = os.stat(self.path)
            stamp = (info.st_mtime_ns, info.st_ino, info.st_size)
            if stamp != self.stamp:
                with open(self.path, encoding="utf-8") as f:
                    self.routes = json.load(f)
                self.stamp = stamp
            parts = urlsplit(target)
            for route in self.routes:
                if route["path"] == parts.path and route.get("query", "") in parts.query:
                    return route
        return None


def main():
    routes = Routes(sys.argv[1])
    journal = sys.argv[3]
    stamps = os.environ.get("HTTPPEER_STAMPS")
    journal_lock = threading.Lock()

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_GET(self):
            came = time.monotonic()
            with journal_lock:
                with open(journal, "a", encoding="latin-1") as f:
                    f.write(self.path + "\n")
                if stamps:
                    with open(stamps, "a", encoding="latin-1") as f:
                        f.write("%.6f %s\n" % (came, self.path))
            route = routes.find(self.path)
            if route is None:
                self.answer(404, b"not found")
                return
            time.sleep(route.get("delay_ms", 0) / 1000.0)
            if route.get("refuse"):
                self.close_connection = True
                return
            if "raw" in route:
                self.wfile.write(route["raw"].encode("latin-1"))
                self.wfile.flush()
                self.close_connection = True
                return
            if "user" in route:
                expected = "Basic " + base64.b64encode(
                    (route["user"] + ":" + route["password"]).encode("utf-8")).decode("ascii")
                if self.headers.get("Authorization") != expected:
                    self.send_response(401)
                    self.send_header("WWW-Authenticate", 'Basic realm="device"')
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
            body = self.path if route.get("echo") else route.get("body", "") * route.get("repeat", 1)
            self.answer(route.get("status", 200), body.encode("latin-1"), route.get("truncate", False))

        def answer(self, status, body, truncate=False):
            self.send_response(status)
            self.send_header("Content-Type", "text/xml")
            self.send_header("Content-Length", str(len(body) * 2 + 16 if truncate else len(body)))
            self.end_headers()
            try:
                self.wfile.write(body)
                self.wfile.flush()
            except OSError:
                pass  # the client went first
            if truncate:
                self.close_connection = True

    server = ThreadingHTTPServer(("127.0.0.1", int(os.environ.get("HTTPPEER_PORT", "0"))), Handler)
    server.daemon_threads = True
    if len(sys.argv) > 5:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[4], sys.argv[5])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    partial = sys.argv[2] + ".part"
    with open(partial, "w", encoding="ascii") as f:
        f.write(str(server.server_address[1]))
    os.rename(partial, sys.argv[2])
    server.serve_forever()


if __name__ == "__main__":
    main()
