"""A small HTTP(S) server for the transport tests, on 127.0.0.1 only.

Prints "PORT <n>" once it listens. Paths:
  /files/<name>          a file under --root
  /status/<code>         that status with the body "status <code>"
  /slow?seconds=S        answers after S seconds
  /stall?size=N          announces N bytes, sends half of them, then waits
  /redirect?to=URL       302 to URL
  /echo (POST)           JSON: content type, chosen headers and the decoded fields
"""
import argparse
import email.parser
import email.policy
import json
import os
import ssl
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    root = "."

    def log_message(self, format, *args):
        pass

    def send_body(self, code, body, content_type="text/plain"):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        if url.path.startswith("/files/"):
            path = os.path.join(self.root, url.path[len("/files/"):])
            if not os.path.isfile(path):
                return self.send_body(404, b"missing")
            with open(path, "rb") as f:
                return self.send_body(200, f.read(), "application/octet-stream")
        if url.path.startswith("/status/"):
            code = int(url.path[len("/status/"):])
            return self.send_body(code, b"status %d" % code)
        if url.path == "/slow":
            time.sleep(float(query.get("seconds", "5")))
            return self.send_body(200, b"slow")
        if url.path == "/stall":
            size = int(query.get("size", "1000"))
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            self.wfile.write(b"x" * (size // 2))
            self.wfile.flush()
            time.sleep(20)
            return
        if url.path == "/redirect":
            self.send_response(302)
            self.send_header("Location", query["to"])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_body(404, b"unknown path")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        content_type = self.headers.get("Content-Type", "")
        fields = []
        if content_type.startswith("application/x-www-form-urlencoded"):
            for name, value in urllib.parse.parse_qsl(body.decode(), keep_blank_values=True):
                fields.append([name, value, None])
        elif content_type.startswith("multipart/form-data"):
            message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
                b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + body)
            for part in message.iter_parts():
                payload = part.get_payload(decode=True)
                name = part.get_param("name", header="content-disposition")
                filename = part.get_filename()
                value = payload.hex() if filename else payload.decode()
                fields.append([name, value, filename])
        answer = {
            "contentType": content_type,
            "headers": {k.lower(): v for k, v in self.headers.items() if k.lower().startswith("x-")},
            "body": body.hex(),
            "fields": fields,
        }
        self.send_body(200, json.dumps(answer).encode(), "application/json")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=".")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    Handler.root = args.root
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
