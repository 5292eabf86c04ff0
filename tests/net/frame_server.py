"""A game-server stand-in for the connection tests, on 127.0.0.1 only.

Prints "PORT <n>" once it listens. Frames are a 10-byte little-endian header (u16 id,
u32 length = body + 10, u32 188) and a body. Paths:
  /echo     sends every message back as it came
  /reply    checks each frame's header, prints "frame <id> <body hex>", and answers with
            a frame of id + 1 and the same body, built here
  /text     sends a text message and then a frame of id 3 with the body 08 01, then replies
  /short    sends 9 bytes, then a frame of id 6 with an empty body, then replies
  /drop     drops the TCP connection at the first message, without a close handshake
Every connection that ends prints "closed".
"""
import struct
import os
import sys

import websockets

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback_ws import serve  # noqa: E402

CONSTANT = 188


def frame(msg_id, body):
    return struct.pack("<HII", msg_id & 0xFFFF, len(body) + 10, CONSTANT) + body


async def reply(ws):
    async for message in ws:
        if isinstance(message, str):
            continue
        msg_id, length, constant = struct.unpack_from("<HII", message)
        body = message[10:]
        if length != len(message) or constant != CONSTANT:
            await ws.close(4001, "bad header")
            return
        print("frame %d %s" % (msg_id, body.hex()), flush=True)
        await ws.send(frame(msg_id + 1, body))


async def handler(ws, path):
    try:
        if path == "/echo":
            async for message in ws:
                await ws.send(message)
        elif path == "/reply":
            await reply(ws)
        elif path == "/text":
            await ws.send("hello")
            await ws.send(frame(3, b"\x08\x01"))
            await reply(ws)
        elif path == "/short":
            await ws.send(b"\x05" * 9)
            await ws.send(frame(6, b""))
            await reply(ws)
        elif path == "/drop":
            await ws.recv()
            ws.transport.abort()
    except websockets.ConnectionClosed:
        pass
    finally:
        print("closed", flush=True)


if __name__ == "__main__":
    serve(handler)
