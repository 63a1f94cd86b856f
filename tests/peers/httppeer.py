#!/usr/bin/env python3
"""The HTTP test peer: serves the routes of a JSON file on 127.0.0.1.

Usage: httppeer.py ROUTES.json PORTFILE
Each route: {"path": "/status", "status": 200, "body": "text", "delay_ms": 0,
"user": "u", "password": "p", "raw": "bytes instead of an HTTP answer",
"echo": true (answer with the request's path and query)}. Bodies are latin-1
text. The port the server listens on is written to PORTFILE once it listens.
"""
import base64
import json
import os
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        routes = {route["path"]: route for route in json.load(f)}

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_GET(self):
            route = routes.get(urlsplit(self.path).path)
            if route is None:
                self.answer(404, b"not found")
                return
            time.sleep(route.get("delay_ms", 0) / 1000.0)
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
            body = self.path if route.get("echo") else route.get("body", "")
            self.answer(route.get("status", 200), body.encode("latin-1"))

        def answer(self, status, body):
            self.send_response(status)
            self.send_header("Content-Type", "text/xml")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    partial = sys.argv[2] + ".part"
    with open(partial, "w", encoding="ascii") as f:
        f.write(str(server.server_address[1]))
    os.rename(partial, sys.argv[2])
    server.serve_forever()


if __name__ == "__main__":
    main()
