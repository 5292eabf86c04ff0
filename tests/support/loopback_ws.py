"""A WebSocket server on 127.0.0.1 for tests: an ephemeral port printed as "PORT n", optional TLS."""
import argparse
import asyncio
import ssl

import websockets


async def _serve(handler):
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    context = None
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
    async with websockets.serve(handler, "127.0.0.1", 0, ssl=context, max_size=None, ping_interval=None) as server:
        port = next(iter(server.sockets)).getsockname()[1]
        print("PORT %d" % port, flush=True)
        await asyncio.Future()


def serve(handler):
    """Serves `handler` until the test ends the process."""
    asyncio.run(_serve(handler))
