// The browser game end to end, in Debian's Chromium on a phone-sized touch screen: the whole way
// in by touch and a reload that continues it (way_in.mjs), then the page loads and draws, a
// finger's tap reaches the game, the game's own saves survive a reload, and nothing reaches the
// console as an error on the way.
//
//   node tests/web/e2e.mjs URL HAS_FIRST_SCENE OUTDIR
// URL: where tools/web/serve.py serves the build; HAS_FIRST_SCENE: 1 when the build has the scene
// a player starts in (the way in is then played); OUTDIR: where the screenshots go. Exits
// non-zero on the first fault.
import fs from "node:fs";
import path from "node:path";
import { chromium } from "playwright-core";
import { browserArgs, fail, game, log, phone, root, shot as shotInto } from "./lib.mjs";
import { saveCutShort } from "./save_cut.mjs";
import { playWayIn } from "./way_in.mjs";

const [base, hasFirstScene, outDir] = process.argv.slice(2);
const shot = (page, name, check) => shotInto(page, outDir, name, check);

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args: browserArgs() });
const errors = [];
try {
  // 0. The whole way in by touch, and a reload that continues the run (its own storage).
  if (hasFirstScene === "1") {
    await playWayIn(browser, base, outDir, errors);
    errors.length = 0;
  }
  // A save whose copy into the browser's storage is cut short.
  await saveCutShort(browser, base);
  {
    // A browser without WebGL 2 hears so on the page, in place of a loading bar that never ends.
    const bare = await browser.newContext({ ...phone, serviceWorkers: "block" });
    await bare.addInitScript(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : get.call(this, kind, ...rest);
      };
    });
    const p = await bare.newPage();
    await p.goto(base + "?test=1&scene=");
    await p.waitForSelector("#notice", { state: "visible", timeout: 60000 });
    const said = await p.textContent("#notice");
    if (!said.includes("WebGL 2")) fail(`without WebGL 2 the page says "${said}"`);
    if (await p.isVisible("#loading")) fail("without WebGL 2 the loading screen is still shown");
    await shot(p, "06-no-webgl2", (s) => {
      if (s.colours < 10) fail("without WebGL 2 the page shows nothing");
    });
    log(`without WebGL 2: "${said}"`);
    await bare.close();
  }
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push("uncaught: " + e.message));
  const noErrors = (when) => {
    if (errors.length) fail(`console errors ${when}:\n  ` + errors.join("\n  "));
  };
  const { command, locate, frames } = game(page);

  let url = base + "?test=1";
  const firstFrame = async () => {
    const t0 = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => window.shindo7FirstFrameAt !== undefined, null, { timeout: 120000 });
    const pageMs = await page.evaluate(() => window.shindo7FirstFrameAt);
    log(`first frame ${pageMs.toFixed(0)} ms after the page's start (${Date.now() - t0} ms after navigating)`);
  };

  const loads = async (name) => {
    await firstFrame();
    const f0 = await frames();
    await page.waitForFunction((n) => Module.ccall("shindo7_test_frame_count", "number", [], []) > n + 10, f0,
      { timeout: 30000 });
    if (await page.isVisible("#loading")) fail("the loading screen is still shown after the first frame");
    noErrors("while loading");
    await shot(page, name, (s) => {
      if (s.width !== 780 || s.height !== 1688) fail(`the screenshot is ${s.width} x ${s.height}, not the phone's`);
      if (s.colours < 100) fail("the first screen is (nearly) blank");
    });
  };

  // 1. The page loads, the loading screen goes and the game draws frames in the canvas, in the
  // elevator.
  url = base + "?test=1&scene=ZN_Novel";
  await loads("01-elevator-start");
  // Installable: the page names a manifest for a portrait, full-screen app whose icons are there.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const r = await fetch(link.href);
    const m = await r.json();
    const icons = await Promise.all(m.icons.map(async (i) => {
      const ir = await fetch(new URL(i.src, link.href));
      return { sizes: i.sizes, ok: ir.ok, type: ir.headers.get("content-type"), bytes: (await ir.arrayBuffer()).byteLength };
    }));
    return { type: r.headers.get("content-type"), display: m.display, orientation: m.orientation, name: m.name, icons };
  });
  if (manifest.type !== "application/manifest+json") fail(`the manifest is served as ${manifest.type}`);
  if (manifest.display !== "standalone" || manifest.orientation !== "portrait" || manifest.name !== "震度7") {
    fail(`the manifest says ${JSON.stringify(manifest)}`);
  }
  if (!manifest.icons.some((i) => i.sizes === "512x512") || manifest.icons.some((i) => !i.ok || i.type !== "image/png" || i.bytes < 500)) {
    fail(`the manifest's icons are not all there: ${JSON.stringify(manifest.icons)}`);
  }
  {
    // 2. Through the prologue to the panel's question, run back to back inside the page; then a
    // real finger on the pop-up's yes button.
    for (const line of ["until idle max 2000", "frames 2", "call ZnNovelMain.SetAuto true",
      // The movement tutorial waits for what it asks: a look round, a few steps, a crouch. All
      // are done while it waits after its first scene (the view is clear of its text then).
      "until novel-idle max 20000",
      "frames 2",
      "tap Player3DInput/TatiSuwariBtn",
      "frames 40",
      "tap Player3DInput/TatiSuwariBtn",
      "frames 40",
      "key up down",
      "frames 40",
      "key up up",
      "key down down",
      "frames 40",
      "key down up",
      "drag @360,500 80 0 12",
      "drag @360,500 -80 0 12",
      "until gone GameMainObj/TutorialObj max 20000", "frames 2", "call ElMainProc.TouchArrow ELEVATOR_PANEL",
      "until exists GameMainObj/PopUpWindow max 100", "frames 20"]) {
      await command(line);
    }
    const yes = "GameMainObj/PopUpWindow/Window/YesBtn";
    const at = await locate(yes);
    if (!at) fail(`${yes} is not on the screen`);
    if (at.x < 0 || at.y < 0 || at.x > 390 || at.y > 844) fail(`${yes} lies off the screen at ${at.x}, ${at.y}`);
    await shot(page, "02-question", (s) => {
      if (s.colours < 100) fail("the pop-up screen is (nearly) blank");
    });
    await page.touchscreen.tap(at.x, at.y);
    // The finger's touch reaches the game at its next frame: the button counts the click and the
    // window closes.
    await page.waitForFunction((p) => {
      const a = Module.ccall("shindo7_test_command", "string", ["string"], ["call Ui.GetClickCount " + p]);
      return a.startsWith("error") || Number(a.split("\n")[1]) >= 1;
    }, yes, { timeout: 30000, polling: 100 });
    await page.waitForFunction((p) => Module.ccall("shindo7_test_locate", "string", ["string"], [p]) === "", yes,
      { timeout: 30000, polling: 100 });
    log("the tap on the yes button reached the game");
    // Sound is off until the player first touches the page; that tap switched it on.
    await page.waitForFunction(() => window.shindo7AudioContexts.length > 0 &&
      window.shindo7AudioContexts.every((c) => c.state === "running"), null, { timeout: 10000 })
      .catch(async () => fail("the first touch did not switch the sound on: " +
        JSON.stringify(await page.evaluate(() => window.shindo7AudioContexts.map((c) => c.state)))));

    // 3. The quake and the first turn after it, as a player sees the cabin.
    await command("until idle max 40000");
    await page.waitForTimeout(1500);
    await shot(page, "03-cabin", (s) => {
      if (s.colours < 200) fail("the cabin is (nearly) blank");
      if (s.warm < 2000) fail("the shout button and the floor indicator were not drawn");
    });
    // A finger dragged down the cabin's view looks around: the look's pitch moves with it.
    const look = async () => JSON.parse(await command("dump Player3DInput")).Player3DInput.m_totalAddY;
    const pitch0 = await look();
    const cdp = await context.newCDPSession(page);
    const touch = (type, y) => cdp.send("Input.dispatchTouchEvent",
      { type, touchPoints: type === "touchEnd" ? [] : [{ x: 195, y, id: 7 }] });
    // One touch event a game frame, as a browser sends them (it aligns moves to frames); the
    // engine applies every event queued since the last frame in that frame.
    const nextFrame = async () => {
      const n = await frames();
      await page.waitForFunction((m) => Module.ccall("shindo7_test_frame_count", "number", [], []) > m, n,
        { polling: 10 });
    };
    await touch("touchStart", 300);
    await nextFrame();
    for (let y = 310; y <= 420; y += 10) {
      await touch("touchMove", y);
      await nextFrame();
    }
    await touch("touchEnd", 420);
    await nextFrame();
    await nextFrame();
    const pitch1 = await look();
    if (pitch1 === pitch0) fail(`dragging on the cabin did not move the look (pitch ${pitch0})`);
    log(`a drag moved the look's pitch from ${pitch0} to ${pitch1}`);

    // Sharing the result: where the browser has no share sheet (Chromium on Linux) the text and
    // link go to the clipboard and the game says so on screen; where it has one, the sheet gets
    // the text, the link and the captured picture.
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(base).origin });
    const capture = async () => {
      const file = await page.evaluate(() => Module.ccall("shindo7_test_capture", "string", [], []));
      const f = await frames();
      await page.waitForFunction((n) => Module.ccall("shindo7_test_frame_count", "number", [], []) > n + 2, f);
      return file;
    };
    const share = (file) => page.evaluate((p) => Module.ccall("shindo7_test_share_result", null, ["string"], [p]), file);
    if (await page.evaluate(() => typeof navigator.share === "function")) fail("expected a browser without a share sheet");
    const picture = await capture();
    await share(picture);
    await page.waitForFunction(() => navigator.clipboard.readText().then((t) => t.includes("https://")), null,
      { timeout: 10000, polling: 200 }).catch(() => fail("the share text did not reach the clipboard"));
    await command("until exists GameMainObj/ShareNotice max 5").catch(() => fail("the game did not say that the text was copied"));
    log("shared to the clipboard:", JSON.stringify(await page.evaluate(() => navigator.clipboard.readText())));
    await command("until gone GameMainObj/ShareNotice max 1000");
    await page.evaluate(() => {
      window.shindo7Shared = null;
      navigator.canShare = (d) => true;
      navigator.share = async (d) => {
        const files = await Promise.all((d.files || []).map(async (f) => ({ name: f.name, type: f.type,
          head: Array.from(new Uint8Array(await f.slice(0, 8).arrayBuffer())) })));
        window.shindo7Shared = { text: d.text, url: d.url, files };
      };
    });
    await share(await capture());
    const shared = await page.waitForFunction(() => window.shindo7Shared, null, { timeout: 10000 }).then((h) => h.jsonValue());
    if (!shared.url || !shared.url.startsWith("https://")) fail(`the share sheet got no link: ${JSON.stringify(shared)}`);
    if (!shared.text) fail("the share sheet got no text");
    const png = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
    if (shared.files.length !== 1 || shared.files[0].type !== "image/png" || JSON.stringify(shared.files[0].head) !== JSON.stringify(png)) {
      fail(`the share sheet did not get the captured picture: ${JSON.stringify(shared.files)}`);
    }
    if (await command("until exists GameMainObj/ShareNotice max 30").then(() => true, () => false)) {
      fail("the game said it copied the text although a share sheet was shown");
    }
    log("shared through the share sheet:", shared.text.slice(0, 40), shared.url, shared.files[0].name);

    // A name of the player's, saved the way the game saves at its save points, and copied to
    // IndexedDB after the frame that flushes it.
    const synced = await page.evaluate(() => Module.shindo7SavesSynced || 0);
    await command('set GameData.m_PlayerName "試験　花子"');
    await command("save");
    await page.waitForFunction((n) => (Module.shindo7SavesSynced || 0) > n, synced, { timeout: 30000 });
    const before = JSON.parse(await command("dump GameData")).GameData;
    noErrors("while playing");

    // 4. A reload: the page starts at the title, as a player's does, and the title loads the save
    // as it starts (the save its continue window offers).
    errors.length = 0;
    url = base + "?test=1&scene=";
    await firstFrame();
    const after = JSON.parse(await command("dump GameData")).GameData;
    for (const key of ["m_PlayerName", "m_PlayStatus", "m_nNowDay", "m_nNowTime", "m_nNowTurn", "m_PlayerParam"]) {
      if (JSON.stringify(after[key]) !== JSON.stringify(before[key])) {
        fail(`after a reload ${key} is ${JSON.stringify(after[key])}, saved as ${JSON.stringify(before[key])}`);
      }
    }
    log(`the save survived the reload (${after.m_PlayerName}, ${after.m_PlayStatus}, day ${after.m_nNowDay}, turn ${after.m_nNowTurn})`);
    noErrors("after the reload");

    // 5. Offline: the service worker has kept a copy of the build, so the game starts with no
    // network at all.
    await page.waitForFunction(async () => {
      const reg = await navigator.serviceWorker.ready;
      const keys = await caches.keys();
      return reg.active && keys.some((k) => k.startsWith("shindo7-"));
    }, null, { timeout: 60000, polling: 250 });
    await context.setOffline(true);
    url = base + "?test=1&scene=ZN_Novel";
    await loads("04-offline");
    if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
      fail("the offline page was not served by the service worker");
    }
    await context.setOffline(false);
    noErrors("offline");
    log("the game started with the network off");

    // A new build: its service worker installs a copy of its own, takes over the open page and
    // drops the old copy, and the game goes on (and starts offline again) from the new one. The
    // new build is the same files with another build name in the worker, as the build script
    // names a build after its files.
    {
      const swFile = path.join(root, "build/web/site/sw.js");
      const oldWorker = fs.readFileSync(swFile, "utf8");
      const oldName = /const BUILD = "([^"]+)"/.exec(oldWorker)[1];
      const newName = oldName + "-next";
      const oldCaches = await page.evaluate(() => caches.keys());
      if (JSON.stringify(oldCaches) !== JSON.stringify(["shindo7-" + oldName])) {
        fail(`before the update the copies are ${JSON.stringify(oldCaches)}`);
      }
      fs.writeFileSync(swFile, oldWorker.replace(`const BUILD = "${oldName}"`, `const BUILD = "${newName}"`));
      try {
        await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
        await page.waitForFunction(async (want) => {
          const keys = await caches.keys();
          return keys.length === 1 && keys[0] === want;
        }, "shindo7-" + newName, { timeout: 60000, polling: 250 })
          .catch(async () => fail(`after the update the copies are ${JSON.stringify(await page.evaluate(() => caches.keys()))}`));
      } finally {
        fs.writeFileSync(swFile, oldWorker);
      }
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
      const f = await frames();
      await page.waitForFunction((n) => Module.ccall("shindo7_test_frame_count", "number", [], []) > n + 10, f,
        { timeout: 10000 }).catch(() => fail("the game stopped when the new build's worker took over"));
      await context.setOffline(true);
      await loads("04b-offline-after-update");
      await context.setOffline(false);
      noErrors("updating the offline copy");
      log(`a new build replaced the offline copy: ${oldCaches[0]} -> shindo7-${newName}`);
    }

    // 6. Name entry: while the game shows a text field, the page's own field lies over it, and
    // what is typed there (a phone's keyboard and input method) becomes the game's text. A small
    // layout with one field is put into the page's asset folder and loaded as a scene.
    // The layout also measures the safe area: a notch and a home bar are given to the page as
    // insets of 100 and 120 CSS pixels.
    const layout = fs.readFileSync(path.join(root, "tests/web/fixtures/web_text_field.json"), "utf8");
    await page.evaluate((text) => FS.writeFile("/assets/scenes/web_text_field.json", text), layout);
    await page.addStyleTag({ content: "#safe-area-probe { padding: 100px 0 120px 0 !important; }" });
    const f1 = await frames();
    await page.waitForFunction((n) => Module.ccall("shindo7_test_frame_count", "number", [], []) > n + 1, f1);
    await command("scene web_text_field");
    await command("frames 2");
    await page.waitForSelector("#text-field", { state: "visible", timeout: 10000 });
    const box = await page.locator("#text-field").boundingBox();
    const centre = await locate("Main/Field");
    if (Math.abs(box.x + box.width / 2 - centre.x) > 2 || Math.abs(box.y + box.height / 2 - centre.y) > 2) {
      fail(`the page's field (${JSON.stringify(box)}) does not lie over the game's (${JSON.stringify(centre)})`);
    }
    const gameText = async () => JSON.parse(await command("call Ui.GetText Main/Field/Text"));
    const typed = async (want) => {
      await page.waitForFunction(async (w) => {
        const a = Module.ccall("shindo7_test_command", "string", ["string"], ["call Ui.GetText Main/Field/Text"]);
        return a.startsWith("ok") && JSON.parse(a.split("\n")[1]) === w;
      }, want, { timeout: 10000, polling: 100 }).catch(async () => fail(`the game's field holds "${await gameText()}", not "${want}"`));
    };
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.keyboard.type("吉田");
    await typed("吉田");
    // A correction, and more than the field's six characters.
    await page.keyboard.press("Backspace");
    await page.keyboard.type("abcdefgh");
    await typed("吉abcde");
    await page.keyboard.press("Enter");
    if (await page.evaluate(() => document.activeElement && document.activeElement.id === "text-field")) {
      fail("Enter did not close the phone's keyboard");
    }
    await shot(page, "05-name-field", (s) => {
      if (s.colours < 20) fail("the name field screen is blank");
    });
    noErrors("typing a name");
    log("typed text reached the game's field");

    // 7. The safe area: the insets in layout units, past the letterbox band that already keeps
    // the 720 x 1280 layout clear of part of them.
    {
      const W = 780, H = 1688, scale = Math.min(W / 720, H / 1280), band = (H - 1280 * scale) / 2;
      const want = { top: Math.max(0, (100 * 2 - band) / scale), bottom: Math.max(0, (120 * 2 - band) / scale) };
      const tmp = JSON.parse(await command("dump TmpData")).TmpData;
      if (Math.abs(tmp.m_TopSafeArea - want.top) > 0.5 || Math.abs(tmp.m_BottomSafeArea - want.bottom) > 0.5) {
        fail(`safe area ${tmp.m_TopSafeArea} / ${tmp.m_BottomSafeArea}, expected ${want.top} / ${want.bottom}`);
      }
      log(`safe area: top ${tmp.m_TopSafeArea.toFixed(1)}, bottom ${tmp.m_BottomSafeArea.toFixed(1)} layout units`);
    }

    // 8. A hidden page does not play: no frames pass until it is shown again.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    const hiddenAt = await frames();
    await page.waitForTimeout(800);
    if ((await frames()) !== hiddenAt) fail("the game went on while the page was hidden");
    if (!(await page.evaluate(() => window.shindo7AudioContexts.every((c) => c.state !== "running")))) {
      fail("the sound went on while the page was hidden");
    }
    await setHidden(false);
    await page.waitForFunction((n) => Module.ccall("shindo7_test_frame_count", "number", [], []) > n + 5, hiddenAt,
      { timeout: 10000 }).catch(() => fail("the game did not go on when the page was shown again"));
    log("a hidden page paused the game, and showing it resumed it");
    noErrors("at the end");
  }
  fs.writeFileSync(path.join(outDir, "ok"), "");
  log("passed");
} finally {
  await browser.close();
}
