#!/usr/bin/env python3
"""Serves the browser version's site on 127.0.0.1, as `quickstart web` and
the browser tests do: python3's own file server, but every text and
WebAssembly file is sent gzip-compressed to a browser that asks for it
(Accept-Encoding), compressed once per version of the file.

Usage: serve_site.py [--bind ADDRESS] [--port PORT] FOLDER
"""
import argparse
import gzip
import http.server
import io
import os

# What is worth compressing; pictures already are.
COMPRESSED = {'.html', '.css', '.js', '.wasm', '.data', '.svg', '.webmanifest', '.keys', '.json'}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.keys': 'text/plain'}
    kept = {}  # path -> (mtime, size, gzipped bytes)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split('?')[0].endswith('/'):
            path = os.path.join(path, 'index.html')
        wants_gzip = 'gzip' in self.headers.get('Accept-Encoding', '')
        if (not wants_gzip or os.path.splitext(path)[1] not in COMPRESSED or
                not os.path.isfile(path)):
            return super().send_head()
        status = os.stat(path)
        kept = self.kept.get(path)
        if not kept or kept[:2] != (status.st_mtime_ns, status.st_size):
            with open(path, 'rb') as file:
                kept = (status.st_mtime_ns, status.st_size, gzip.compress(file.read(), 9))
            self.kept[path] = kept
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(kept[2])))
        self.send_header('Last-Modified', self.date_time_string(int(status.st_mtime)))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return io.BytesIO(kept[2])


def main():
    parser = argparse.ArgumentParser(description='Serves the site, compressed where asked.')
    parser.add_argument('--bind', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8000)
    parser.add_argument('folder')
    options = parser.parse_args()
    os.chdir(options.folder)
    with http.server.ThreadingHTTPServer((options.bind, options.port), SiteHandler) as server:
        host, port = server.server_address[:2]
        print(f'Serving HTTP on {host} port {port} (http://{host}:{port}/) ...', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
