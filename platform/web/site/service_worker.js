// Keeps the page playable offline once it has been loaded: every answer
// from the server is kept, and used when the server cannot be reached.
'use strict';

const CacheName = 'flonkard';
const SiteFiles = [
  './',
  'index.html',
  'page.css',
  'page.js',
  'address.js',
  'speaker.js',
  'touch_keys.js',
  'gamepad.js',
  'png_picture.js',
  'speaker_worklet.js',
  'flonkard.js',
  'flonkard.wasm',
  'flonkard.data',
  'flonkard.svg',
  'flonkard-192.png',
  'flonkard-512.png',
  'flonkard-maskable.png',
  'manifest.webmanifest',
  'recordings.js',
  'replay_player.js',
  'replay.css',
  'score_server.js',
  'scores_view.js',
  'scores.css',
  'score_server.json',
  'player_name.js',
  'score_client.js',
  'data_sets.js',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CacheName)
      .then((cache) => cache.addAll(SiteFiles))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// The server first, so that a new build is seen at once; the kept copy
// when there is no answer. A score server's answers are never kept: an old
// table is no table, and the page says when the server is out of reach.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const address = new URL(request.url);
  if (request.method !== 'GET' || address.origin !== self.location.origin) return;
  if (address.pathname.startsWith('/api/')) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CacheName).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() =>
        caches
          .match(request, {ignoreSearch: request.mode === 'navigate'})
          .then((kept) => kept || Response.error()),
      ),
  );
});
