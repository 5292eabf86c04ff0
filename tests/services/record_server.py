#!/usr/bin/env python3
"""A loopback HTTP server for the services tests.

Every request is recorded as one JSON line (method, path, headers, body) in the file
given as the first argument. The rest of the arguments script the answers: "500" or
"500x2" makes the next requests fail with that status, then every request gets 200 and
the body "ok". The port is printed on the first line of output.
"""
import json
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

record_path = sys.argv[1]
plan = []
for arg in sys.argv[2:]:
    status, _, times = arg.partition("x")
    plan += [int(status)] * int(times or 1)


class Recorder(BaseHTTPRequestHandler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", 0))
        body = self.rfile.read(length)
        entry = {
            "method": self.command,
            "path": self.path,
            "headers": {k: v for k, v in self.headers.items()},
            "body": body.decode("utf-8", "replace"),
        }
        with open(record_path, "a", encoding="utf-8") as out:
            out.write(json.dumps(entry) + "\n")
        status = plan.pop(0) if plan else 200
        answer = b"ok" if status == 200 else b"failed"
        self.send_response(status)
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Recorder)
print(server.server_address[1], flush=True)
server.serve_forever()
