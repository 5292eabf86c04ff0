"""A WebSocket server for the transport tests, on 127.0.0.1 only.

Prints "PORT <n>" once it listens, and "closed <code>" whenever a connection ends.
Paths:
  /echo                   sends every message back as it came
  /close?code=C&reason=R  closes at once with that code and reason
  /fragments              sends a text and a binary message in several fragments, then echoes
  /ping                   pings the client and says "pong received" once it answers
  /drop                   drops the TCP connection without a close handshake
"""
import asyncio
import os
import sys
import urllib.parse

import websockets

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../..", "support"))
from loopback_ws import serve  # noqa: E402


async def echo(ws):
    async for message in ws:
        await ws.send(message)


async def handler(ws, path):
    url = urllib.parse.urlsplit(path)
    query = dict(urllib.parse.parse_qsl(url.query))
    try:
        if url.path == "/echo":
            await echo(ws)
        elif url.path == "/close":
            await ws.close(int(query["code"]), query.get("reason", ""))
        elif url.path == "/fragments":
            await ws.send(["frag", "ment", "ed"])
            await ws.send([b"\x00\x01", b"\x02", b"\x03\x04"])
            await echo(ws)
        elif url.path == "/ping":
            waiter = await ws.ping()
            await asyncio.wait_for(waiter, 5)
            await ws.send("pong received")
            await echo(ws)
        elif url.path == "/drop":
            ws.transport.abort()
    except websockets.ConnectionClosed:
        pass
    finally:
        await ws.wait_closed()
        print("closed %s" % ws.close_code, flush=True)


if __name__ == "__main__":
    serve(handler)
