// Keeps a copy of the game so it starts with no network after the first visit. The build writes
// its own version into BUILD below; a new build installs a new copy and the old one is dropped.
const BUILD = "@SHINDO7_BUILD@";
const CACHE = "shindo7-" + BUILD;
const FILES = ["./", "index.html", "game.js", "game.wasm", "game.data", "manifest.webmanifest",
  "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("shindo7-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The game's own files come from the copy; anything else (the review address) goes to the network.
// A music track joins the copy the first time a scene fetches it, so a track heard once plays
// offline too.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  const music = url.pathname.includes("/assets/audio/");
  event.respondWith(caches.open(CACHE).then((c) =>
    c.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request).then((r) => {
      if (music && r.ok) c.put(event.request, r.clone());
      return r;
    }))));
});
