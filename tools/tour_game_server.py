"""The tour's game server on 127.0.0.1: answers a login and a line of chat as the real one would.

Prints "PORT <n>" once it listens. Frames are a 10-byte little-endian header (u16 id,
u32 length = body + 10, u32 188) and a protobuf body. It understands three messages, by the
ids the sample's scripts give them:
  101 login.LoginSubmit    -> 102 login.LoginSubmitRet: accepted, one server, a user id
  201 role.ChatSend        -> 202 chat.ChatSendRet (accepted), then 203 with the same line,
                              as every listener of the channel hears it
Every frame it hears is printed as "frame <id> <field>=<value>...", so the tour can show it.
"""
import os
import struct
import sys

import websockets

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from loopback_ws import serve  # noqa: E402

CONSTANT = 188
LOGIN, LOGIN_RET, CHAT, CHAT_RET, CHAT_NTF = 101, 102, 201, 202, 203
USER_ID = 4242


def frame(msg_id, body):
    return struct.pack("<HII", msg_id, len(body) + 10, CONSTANT) + body


def varint(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def number(field, value):
    return varint(field << 3) + varint(value)


def text(field, value):
    data = value.encode() if isinstance(value, str) else value
    return varint(field << 3 | 2) + varint(len(data)) + data


def read_varint(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, at


def fields(body):
    """The top-level fields of a protobuf body: {number: value}, the last of each kept."""
    found, at = {}, 0
    while at < len(body):
        key, at = read_varint(body, at)
        kind = key & 7
        if kind == 0:
            found[key >> 3], at = read_varint(body, at)
        elif kind == 2:
            size, at = read_varint(body, at)
            found[key >> 3] = body[at:at + size]
            at += size
        elif kind == 1:
            at += 8
        elif kind == 5:
            at += 4
        else:
            raise ValueError("wire type %d" % kind)
    return found


def login_ret(user):
    server = text(1, "loopback") + number(2, 1) + number(3, 1) + number(4, 1) + text(5, "") + number(6, 1)
    return (number(1, 0) + text(3, server) + text(7, "") + text(8, "") + number(9, USER_ID) + number(11, 0)
            + text(12, "sample") + text(2, "welcome " + user))


async def handler(ws, path):
    try:
        async for message in ws:
            if isinstance(message, str):
                continue
            msg_id, length, constant = struct.unpack_from("<HII", message)
            if length != len(message) or constant != CONSTANT:
                await ws.close(4001, "bad header")
                return
            body = message[10:]
            heard = fields(body)
            print("frame %d %s" % (msg_id, " ".join("%d=%r" % item for item in sorted(heard.items()))), flush=True)
            if msg_id == LOGIN:
                user = heard.get(3, b"").decode(errors="replace")
                await ws.send(frame(LOGIN_RET, login_ret(user)))
            elif msg_id == CHAT:
                await ws.send(frame(CHAT_RET, number(1, 0)))
                await ws.send(frame(CHAT_NTF, body))
    except websockets.ConnectionClosed:
        pass


if __name__ == "__main__":
    serve(handler)
