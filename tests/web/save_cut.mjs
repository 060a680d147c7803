// A save whose copy into IndexedDB is cut short: the next visit must load the last save that
// reached the browser's storage whole, and nothing of it may be missing or mixed with the save
// that was cut. Two saves are made; the second one's copy is cut, each case its own way:
//   - the tab is closed while the copy's transaction is being written (it is aborted halfway),
//   - the browser is killed (SIGKILL) with the copy's transaction in flight,
//   - the copy went through, but the newest file of the save holds only its first half.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { browserArgs, fail, game, log, phone, storedSaves } from "./lib.mjs";

// Each save sets the player's name (savedata.es3) and the brightness (SaveFile.es3), so a mix of
// the two saves shows; the first also sets an event flag (savedata9.es3) the second leaves alone.
const FIRST = { name: "一回目\u3000保存", brightness: 1 };
const SECOND = { name: "二回目\u3000保存", brightness: 5 };

async function openGame(page, base) {
  await page.goto(base + "?test=1&scene=");
  await page.waitForFunction(() => window.shindo7FirstFrameAt !== undefined, null, { timeout: 120000 });
  return game(page);
}

const synced = (page) => page.evaluate(() => Module.shindo7SavesSynced || 0);

async function save(g, s) {
  const before = await synced(g.page);
  await g.command(`set GameData.m_PlayerName "${s.name}"`);
  await g.command(`set SettingData.m_BrightressNum ${s.brightness}`);
  await g.command("save");
  return before;
}

async function saveAndCopy(g, s) {
  const before = await save(g, s);
  await g.page.waitForFunction((n) => (Module.shindo7SavesSynced || 0) > n && !Module.shindo7SyncBusy, before,
    { timeout: 30000 });
}

// The first save made and copied whole; its event flags as the game holds them.
let flagsOfFirstSave = "";
async function firstSave(g) {
  await g.command("flag SYOKAI_KEHAI on");
  await saveAndCopy(g, FIRST);
  flagsOfFirstSave = JSON.stringify((await g.dump("GameData")).GameData.m_eventFlag);
  if (!flagsOfFirstSave.includes("true")) fail("the event flag was not set");
}

// The next visit: what the game loads is the first save, whole.
async function expectFirstSave(g, why) {
  await g.command("load");
  const r = await g.dump("GameData", "SettingData");
  const got = { name: r.GameData.m_PlayerName, brightness: r.SettingData.m_BrightressNum };
  if (JSON.stringify(got) !== JSON.stringify(FIRST)) {
    fail(`${why}: the next visit loaded ${JSON.stringify(got)}, not the last whole save ${JSON.stringify(FIRST)}`);
  }
  if (JSON.stringify(r.GameData.m_eventFlag) !== flagsOfFirstSave) fail(`${why}: the event flags of the first save were lost`);
  log(`${why}: the next visit loaded the last whole save (${got.name}, brightness ${got.brightness})`);
}

// The page's next IndexedDB write transaction is cut after its first write: `how` is "abort"
// (the tab closing aborts it) or "hold" (it stays open, never committed, until the browser dies).
function cutTheNextCopy(page, how) {
  return page.evaluate((mode) => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      IDBObjectStore.prototype.put = put;
      const req = put.apply(this, args);
      const tx = this.transaction;
      if (mode === "abort") {
        req.addEventListener("success", () => {
          window.shindo7CopyAborted = true;
          tx.abort();
        });
      } else {
        // Requests on the transaction keep it from committing.
        const store = this;
        const keep = () => {
          store.get("/no such file").onsuccess = keep;
        };
        req.addEventListener("success", () => {
          window.shindo7CopyHeld = true;
          keep();
        });
      }
      return req;
    };
  }, how);
}

async function tabClosedMidCopy(browser, base) {
  const context = await browser.newContext({ ...phone, serviceWorkers: "block" });
  const page = await context.newPage();
  const g = await openGame(page, base);
  await firstSave(g);
  await cutTheNextCopy(page, "abort");
  await save(g, SECOND);
  // The aborted copy reports a storage failure to the game, as a closing tab would if it lived.
  await page.waitForFunction(() => window.shindo7CopyAborted === true && !Module.shindo7SyncBusy, null,
    { timeout: 30000 });
  await page.close();
  await expectFirstSave(await openGame(await context.newPage(), base), "a tab closed in the middle of a copy");
  await context.close();
}

async function tornNewestFile(browser, base) {
  const context = await browser.newContext({ ...phone, serviceWorkers: "block" });
  const page = await context.newPage();
  const g = await openGame(page, base);
  await firstSave(g);
  await saveAndCopy(g, SECOND);
  const stored = await storedSaves(page);
  const key = Object.keys(stored).find((k) => k.endsWith("/savedata.es3"));
  if (!key || !stored[key].includes(SECOND.name)) fail(`the second save's savedata.es3 is not in IndexedDB: ${Object.keys(stored)}`);
  await page.evaluate((k) => new Promise((resolve, reject) => {
    const open = indexedDB.open("/saves");
    open.onsuccess = () => {
      const tx = open.result.transaction("FILE_DATA", "readwrite");
      const store = tx.objectStore("FILE_DATA");
      store.get(k).onsuccess = (e) => {
        const entry = e.target.result;
        entry.contents = entry.contents.slice(0, Math.floor(entry.contents.length / 2));
        store.put(entry, k);
      };
      tx.oncomplete = () => {
        open.result.close();
        resolve();
      };
      tx.onerror = () => reject(tx.error);
    };
    open.onerror = () => reject(open.error);
  }), key);
  await page.close();
  const next = await context.newPage();
  const errors = [];
  next.on("console", (m) => errors.push(m.text()));
  await expectFirstSave(await openGame(next, base), "the newest file torn in half");
  if (!errors.some((e) => e.includes("savedata.es3"))) fail(`the torn file was not reported: ${JSON.stringify(errors)}`);
  await context.close();
}

// Debian's Chromium started on its own, so it can be killed like a crashing browser; its
// profile folder (and IndexedDB in it) outlives it.
async function launchKillable(profile) {
  const proc = spawn("/usr/bin/chromium", ["--headless=new", "--remote-debugging-port=0", `--user-data-dir=${profile}`,
    ...browserArgs(), "about:blank"], { stdio: ["ignore", "ignore", "pipe"], detached: true });
  // Its own process group: a kill takes the browser with its renderers, as a crash of it would.
  const exited = new Promise((resolve) => proc.on("exit", resolve));
  const kill = async () => {
    try {
      process.kill(-proc.pid, "SIGKILL");
    } catch {
      // already gone
    }
    await exited;
  };
  const ws = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("Chromium did not start: " + text)), 60000);
    proc.stderr.on("data", (d) => {
      text += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    proc.on("exit", (code) => reject(new Error(`Chromium exited (${code}): ${text}`)));
  });
  const browser = await chromium.connectOverCDP(ws);
  return { kill, browser };
}

async function browserKilledMidCopy(base) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "shindo7-web-kill-"));
  try {
    let { kill, browser } = await launchKillable(profile);
    let page = await browser.contexts()[0].newPage();
    const g = await openGame(page, base);
    await firstSave(g);
    await cutTheNextCopy(page, "hold");
    await save(g, SECOND);
    await page.waitForFunction(() => window.shindo7CopyHeld === true, null, { timeout: 30000 });
    await kill();
    await browser.close().catch(() => {});
    ({ kill, browser } = await launchKillable(profile));
    try {
      page = await browser.contexts()[0].newPage();
      await expectFirstSave(await openGame(page, base), "the browser killed in the middle of a copy");
    } finally {
      await browser.close().catch(() => {});
      await kill();
    }
  } finally {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}

export async function saveCutShort(browser, base) {
  await tabClosedMidCopy(browser, base);
  await browserKilledMidCopy(base);
  await tornNewestFile(browser, base);
}
