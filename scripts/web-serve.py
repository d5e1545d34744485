#!/usr/bin/env python3
"""Serves the web player's folder on 127.0.0.1 (web.sh serve).

Usage: web-serve.py FOLDER [PORT]

A browser that takes gzip gets a file's .gz sibling with Content-Encoding: gzip, as a static
host set up for it would send; others get the file itself. Port 0 picks a free port. The
address is printed once the server listens.
"""
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.data': 'application/octet-stream'}

    def send_head(self):
        path = self.translate_path(self.path)
        gz = path + '.gz'
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not accepts or os.path.isdir(path) or not os.path.isfile(gz):
            return super().send_head()
        try:
            f = open(gz, 'rb')
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        return f

    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8028
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    print(f'Serving the web player at http://127.0.0.1:{server.server_address[1]}/', flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
