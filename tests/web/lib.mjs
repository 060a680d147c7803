// What the browser tests share: the game's test questions on a page opened with ?test=1, real
// fingers through the DevTools protocol, and checked screenshots.
import { execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const started = Date.now();
export const log = (...a) => console.log(`[${((Date.now() - started) / 1000).toFixed(1)}s]`, ...a);
export const fail = (why) => {
  throw new Error(why);
};

export function pictureStats(file) {
  const out = execFileSync("python3", [path.join(root, "tools/png_stats.py"), file], { encoding: "utf8" });
  return JSON.parse(out);
}

// A screenshot into outDir, its pixel counts handed to check.
export async function shot(page, outDir, name, check) {
  const file = path.join(outDir, name + ".png");
  await page.screenshot({ path: file });
  const s = pictureStats(file);
  log(name, file, JSON.stringify(s));
  check(s, file);
  return file;
}

// Chromium's flags for every test: software WebGL, nothing running in the background, sound only
// after a gesture as on a phone.
export function browserArgs() {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-first-run", "--autoplay-policy=user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}

// A phone held upright: 390 x 844 CSS pixels at twice the density, touch only.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  locale: "ja-JP" };

// The running game of one page.
export function game(page) {
  const ccall = (name, ret, types, args) => page.evaluate(([n, r, t, a]) => Module.ccall(n, r, t, a), [name, ret, types, args]);
  // The runner's script language on the running game (see README): its output, or a throw.
  const command = async (line) => {
    const answer = await ccall("shindo7_test_command", "string", ["string"], [line]);
    const [status, ...rest] = answer.split("\n");
    if (status !== "ok") fail(`"${line}": ${rest.join("\n")}`);
    return rest.join("\n").trim();
  };
  // Where an object's centre (or a layout point "@X,Y") is on the page in CSS pixels; null when
  // it is not shown.
  const locate = async (p) => {
    const at = await ccall("shindo7_test_locate", "string", ["string"], [p]);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number);
    return { x, y };
  };
  const frames = () => ccall("shindo7_test_frame_count", "number", [], []);
  // Waits until the page's own frame loop has run `count` more game frames.
  const framesPass = async (count = 1) => {
    const n = await frames();
    await page.waitForFunction(([m, c]) => Module.ccall("shindo7_test_frame_count", "number", [], []) >= m + c,
      [n, count], { polling: 10, timeout: 30000 });
  };
  const dump = async (...records) => JSON.parse(await command("dump " + records.join(" ")));
  return { page, command, locate, frames, framesPass, dump };
}

// A finger of the DevTools protocol's touch screen: down and up on separate frames, as the
// runner's tap does, so a button sees its press before its release.
export async function fingers(g) {
  const cdp = await g.page.context().newCDPSession(g.page);
  let nextId = 1;
  const send = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  const viewport = g.page.viewportSize();
  // The game's control must be on the screen and under no element of the page (a notice, the
  // text field) where the finger lands.
  const reach = async (target) => {
    const at = await g.locate(target);
    if (!at) fail(`${target} is not on the screen`);
    if (at.x < 0 || at.y < 0 || at.x > viewport.width || at.y > viewport.height) {
      fail(`${target} lies off the screen at ${at.x}, ${at.y}`);
    }
    const over = await g.page.evaluate(({ x, y }) => {
      const e = document.elementFromPoint(x, y);
      return e ? e.id || e.tagName : "nothing";
    }, at);
    if (over !== "canvas") fail(`${target} at ${at.x.toFixed(0)}, ${at.y.toFixed(0)} is covered by the page's ${over}`);
    return at;
  };
  const tap = async (target) => {
    const at = await reach(target);
    const id = nextId++;
    await send("touchStart", [{ x: at.x, y: at.y, id }]);
    await g.framesPass(1);
    await send("touchEnd", []);
    await g.framesPass(2);
  };
  // A drag by (dx, dy) layout units over `steps` frames, one move a frame as a browser sends them.
  const drag = async (target, dx, dy, steps) => {
    const at = await reach(target);
    const to = await g.locate(target.startsWith("@") ? shift(target, dx, dy) : target);
    const id = nextId++;
    await send("touchStart", [{ x: at.x, y: at.y, id }]);
    await g.framesPass(1);
    for (let i = 1; i <= steps; ++i) {
      const f = i / steps;
      await send("touchMove", [{ x: at.x + (to.x - at.x) * f, y: at.y + (to.y - at.y) * f, id }]);
      await g.framesPass(1);
    }
    await send("touchEnd", []);
    await g.framesPass(2);
  };
  return { tap, drag, send, reach };
}

function shift(point, dx, dy) {
  const [x, y] = point.slice(1).split(",").map(Number);
  return `@${x + dx},${y + dy}`;
}

// The files of the save folder as IndexedDB holds them (what the next visit will read), by
// path: the page's own storage, read without the game.
export async function storedSaves(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/saves");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) return resolve({});
      const store = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA");
      const files = {};
      const cursor = store.openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) {
          db.close();
          return resolve(files);
        }
        if (c.value.contents) files[c.key] = new TextDecoder().decode(c.value.contents);
        c.continue();
      };
    };
  }));
}
