"""A static resource server for the hot-update tests, on 127.0.0.1 only.

Serves the files under --root as any static web server would (the query is ignored), and
can be told to misbehave for chosen files. Prints "PORT <n>" once it listens.

  --faults FILE   a JSON object read on every request: {"<substring of the path>": "<mode>"}
                  modes: "404", "500", "stall" (half the body, then silence), "cut" (half the
                  body, then the connection closes), "corrupt" (the body with its bytes changed),
                  "hang" (no answer at all)
  --log FILE      every request path is appended to this file, one a line
"""
import argparse
import json
import os
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    root = "."
    faults = None
    log = None

    def log_message(self, format, *args):
        pass

    def fault_for(self, path):
        if not self.faults or not os.path.isfile(self.faults):
            return None
        try:
            with open(self.faults) as f:
                table = json.load(f)
        except (OSError, ValueError):
            return None
        for part, mode in table.items():
            if part in path:
                return mode
        return None

    def answer(self, code, body):
        self.send_response(code)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if self.log:
            with open(self.log, "a") as f:
                f.write(path + "\n")
        mode = self.fault_for(path)
        if mode == "hang":
            time.sleep(3600)
            return
        if mode in ("404", "500"):
            return self.answer(int(mode), b"status " + mode.encode())
        file = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if not file.startswith(os.path.realpath(self.root) + os.sep) or not os.path.isfile(file):
            return self.answer(404, b"missing")
        with open(file, "rb") as f:
            body = f.read()
        if mode == "corrupt":
            return self.answer(200, bytes(b ^ 0x5A for b in body))
        if mode in ("stall", "cut"):
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            if mode == "stall":
                time.sleep(3600)
            self.close_connection = True
            return
        return self.answer(200, body)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--faults")
    parser.add_argument("--log")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    Handler.root = args.root
    Handler.faults = args.faults
    Handler.log = args.log
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
