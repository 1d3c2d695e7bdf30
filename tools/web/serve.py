#!/usr/bin/env python3
"""Serves the game's web page (build/web/) on 127.0.0.1 and prints its address.

    tools/web/serve.py FOLDER [--port N]

Without --port the first free port from 8080 to 8089 is taken, else any free one; --port N
takes N or fails, and --port 0 takes any free one. The first line printed is the address, so
scripts (the browser test) can read it. Stops on Ctrl+C.
"""

import argparse
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile a .wasm as it downloads only when it comes with its own type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def end_headers(self):
        # A rebuilt page is fetched anew, not taken from the browser's cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int)
    options = parser.parse_args()
    handler = functools.partial(PageHandler, directory=options.folder)
    ports = [options.port] if options.port is not None else [*range(8080, 8090), 0]
    for port in ports:
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
            break
        except OSError:
            if port == ports[-1]:
                raise
    with server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
