// The way in as a player on a phone makes it, by real fingers on the page: the title, a new game
// on NORMAL, the first-time settings, the room's story, the name typed through the page's text
// field, the quiz, the office's four requests with the carousel dragged between them, five own
// picks at the store, and the elevator's first turn. Then the page is loaded again, continue is
// tapped on the title, and the run goes on from its save. Waiting (the stories, the animations) is
// done by the game's own runner commands inside the page; every action is a touch of the screen.
import fs from "node:fs";
import path from "node:path";
import { fail, fingers, game, log, phone, root, shot, storedSaves } from "./lib.mjs";

const W = "GameMainObj/InputCanvas/InputNameWindow/Window";
const Q = "GameMainObj/InputCanvas/InputParamWindow/Window";
const YES = "GameMainObj/PopUpWindow/Window/YesBtn";
const AUTO = "GameMainObj/ZnNovelObj/NovelUi/Buttons/AutoBtn";
const NEXT_MARK = "GameMainObj/ZnNovelObj/NovelUi/TextWindow/NextMark";

export async function playWayIn(browser, base, outDir, errors) {
  // No service worker here: its copy is tested on its own, and requests it passes on would
  // escape the answer given to the title's below.
  const context = await browser.newContext({ ...phone, serviceWorkers: "block" });
  const page = await context.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push("uncaught: " + e.message));
  const noErrors = (when) => {
    if (errors.length) fail(`console errors ${when}:\n  ` + errors.join("\n  "));
  };
  // The title asks the game's server for the review address before it shows its logo; here the
  // server answers with an empty page (the game then uses its own fallback address).
  await context.route("https://**/review_url_*.html", (route) => route.fulfill({ status: 200, body: "",
    headers: { "content-type": "text/html", "access-control-allow-origin": "*" } }));
  // The title's music is held back on its way, as on a slow network, until the test lets it go.
  let releaseTitleMusic = null;
  const titleMusicAsked = new Promise((resolve) => {
    context.route("**/assets/audio/bgm/title.ogg", (route) => {
      releaseTitleMusic = () => route.continue();
      resolve();
    });
  });
  const url = base + "?test=1";
  const open = async () => {
    await page.goto(url);
    await page.waitForFunction(() => window.shindo7FirstFrameAt !== undefined, null, { timeout: 120000 });
    log(`first frame ${(await page.evaluate(() => window.shindo7FirstFrameAt)).toFixed(0)} ms after the page's start`);
  };
  await open();
  const g = game(page);
  const finger = await fingers(g);
  const { command } = g;
  // The game runs ahead inside the page a stretch at a time, and the page's own events (a fetch's
  // answer, a touch) come in between stretches.
  const until = async (what, max) => {
    for (let spent = 0; ; spent += 120) {
      const answer = await page.evaluate((l) => Module.ccall("shindo7_test_command", "string", ["string"], [l]),
        `until ${what} max ${Math.min(120, max - spent)}`);
      if (answer.startsWith("ok")) return;
      if (spent + 120 >= max) fail(`${what} did not hold within ${max} frames: ${answer.split("\n")[1]}`);
    }
  };
  const frames = (n) => command(`frames ${n}`);
  // Every screenshot of the way has the phone's size and more than a blank screen.
  const look = (name, minColours, extra = () => {}) => shot(page, outDir, name, (s) => {
    if (s.width !== 780 || s.height !== 1688) fail(`${name}: the screenshot is ${s.width} x ${s.height}, not the phone's`);
    if (s.colours < minColours) fail(`${name}: only ${s.colours} colours; the screen is (nearly) blank`);
    extra(s);
  });
  // The reader turns the story's auto-forward on once in each scene.
  const auto = async () => {
    await until(`exists ${NEXT_MARK}`, 4000);
    await finger.tap(AUTO);
  };
  const tapWhenShown = async (target, max = 600, settle = 12) => {
    await until(`exists ${target}`, max);
    await frames(settle);
    await finger.tap(target);
  };

  // The title: the logo's touch, then new game.
  await until("exists GameObjTop/TitleLogo/TouchTheScreen", 900);
  await look("10-title", 100);

  // The music comes per scene: the start-up download holds none, the title fetches its own track
  // and no other. While its file is still on the way the track counts as playing, its position
  // running on the clock, so the game's waits on it are as if it were there; once it arrives it
  // sounds from where the clock has got to, not from its start.
  await titleMusicAsked;
  const musicState = async () => JSON.parse(await command("call SoundManager.GetSourceState BGM"));
  const inFiles = (p) => page.evaluate((q) => FS.analyzePath(q).exists, p);
  if (await inFiles("/assets/audio/bgm/title.ogg")) fail("the title's music was there before it was fetched");
  if (!(await inFiles("/assets/audio/music_lengths.json"))) fail("the start-up download has no table of the music's lengths");
  await page.waitForTimeout(600);
  const waiting = await musicState();
  if (!waiting.playing || waiting.position < 0.3) fail(`the title's music, not here yet, is not timed as playing: ${JSON.stringify(waiting)}`);
  releaseTitleMusic();
  await page.waitForFunction(() => (Module.shindo7MusicFetched || []).some((u) => u.endsWith("title.ogg")), null,
    { timeout: 30000 });
  await g.framesPass(3);
  const arrived = await musicState();
  if (!arrived.playing || arrived.position < waiting.position) {
    fail(`once it arrived the title's music went from ${JSON.stringify(waiting)} to ${JSON.stringify(arrived)}`);
  }
  const fetched = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => e.name)
    .filter((n) => n.includes("/assets/audio/")));
  if (fetched.length !== 1 || !fetched[0].endsWith("/assets/audio/bgm/title.ogg")) {
    fail(`the title fetched other music than its own: ${JSON.stringify(fetched)}`);
  }
  log(`the title's music, fetched when the title played it: at ${waiting.position.toFixed(2)} s while on its way, ` +
    `${arrived.position.toFixed(2)} s once here`);
  await finger.tap("GameObjTop/TitleLogo/TouchTheScreen");
  await frames(200);
  await finger.tap("GameObjTop/TitleMainMenu/Btns/NewGameBtn");
  await until("scene gamestart", 600);
  await until("exists GameMainObj/GameLevelCanvas/Window/CloseBtn", 600);
  await frames(12);
  await look("11-level", 100);
  await finger.tap("GameMainObj/GameLevelCanvas/Window/NormalBtn");
  await finger.tap("GameMainObj/GameLevelCanvas/Window/CloseBtn");
  for (const canvas of ["DisplayBrightnessSettingCanvas", "CameraSettingCanvas", "NovelSettingCanvas"]) {
    await tapWhenShown(`GameMainObj/${canvas}/Window/CloseBtn`, 60);
  }
  await until("scene player_input", 1200);
  await until("gone CommonSceneLoader", 600);
  await auto();

  // The name, through the page's own text field over each of the game's two fields. The player
  // moves to the second field with the keyboard still open: the page's field follows it and
  // starts empty there, so the family name stays in the first.
  await until(`exists ${W}/OkBtn`, 40000);
  await frames(12);
  const fieldText = async (n) => JSON.parse(await command(`call Ui.GetText ${W}/InputField${n}/Text`));
  const typeInto = async (n, text) => {
    await finger.tap(`${W}/ClearBtn${n}`);
    const box = await page.locator("#text-field").boundingBox();
    const centre = await g.locate(`${W}/InputField${n}`);
    if (!box || Math.abs(box.x + box.width / 2 - centre.x) > 2 || Math.abs(box.y + box.height / 2 - centre.y) > 2) {
      fail(`the page's text field (${JSON.stringify(box)}) does not lie over the name's field ${n} (${JSON.stringify(centre)})`);
    }
    if (await page.inputValue("#text-field") !== "") fail(`the page's field shows "${await page.inputValue("#text-field")}" over an emptied field`);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.keyboard.type(text);
    await page.waitForFunction(([p, want]) => {
      const a = Module.ccall("shindo7_test_command", "string", ["string"], ["call Ui.GetText " + p]);
      return a.startsWith("ok") && JSON.parse(a.split("\n")[1]) === want;
    }, [`${W}/InputField${n}/Text`, text], { timeout: 10000, polling: 50 })
      .catch(async () => fail(`the name's field ${n} holds "${await fieldText(n)}", not "${text}"`));
  };
  await typeInto(1, "佐藤");
  await typeInto(2, "一郎");
  if ((await fieldText(1)) !== "佐藤") fail(`typing the given name changed the family name to "${await fieldText(1)}"`);
  await look("12-name", 100);
  await page.keyboard.press("Enter");
  await finger.tap(`${W}/OkBtn`);
  await tapWhenShown(YES, 60);

  // The quiz: a first touch previews an answer, a second on it confirms; answers 0, 1, 0, 1, ...
  const quiz = JSON.parse(fs.readFileSync(path.join(root, "assets/data/quiz.json"), "utf8")).m_ParamInputMasterData;
  for (let i = 0; i < quiz.length; ++i) {
    const answer = `${Q}/KaitouBtn0${i % 2}`;
    await until(`exists ${answer}`, 6000);
    await frames(12);
    if (i === 0) await look("13-quiz", 100);
    await finger.tap(answer);
    await finger.tap(answer);
    await frames(20);
  }
  await tapWhenShown(YES, 600);

  // The office: the boss's story, four co-workers' requests with the carousel turned by a drag
  // between them, then the store.
  await until("scene office", 40000);
  await auto();
  await until("exists GameMainObj/OfficeCanvas/BuyBtn", 40000);
  await frames(60);
  await look("14-office", 100);
  for (let i = 0; i < 4; ++i) {
    await finger.tap("GameMainObj/OfficeCanvas/BuyBtn");
    await tapWhenShown("GameMainObj/ItemCanvas/Window/UseBtn", 20000, 20);
    await until("gone GameMainObj/ItemCanvas", 2000);
    await frames(2);
    await until("novel-idle", 20000);
    await frames(2);
    if (i < 3) {
      await finger.drag("@360,480", -300, 0, 10);
      await frames(60);
    }
  }
  await finger.tap("GameMainObj/OfficeCanvas/NextBtn");
  await tapWhenShown(YES, 200, 20);
  await until("gone GameMainObj/PopUpWindow", 200);
  await until("gone GameMainObj/OfficeCanvas/CountePlate", 2000);
  await until("exists GameMainObj/OfficeCanvas/BuyBtn", 40000);
  await frames(30);
  await finger.tap("GameMainObj/OfficeCanvas/BuyBtn");
  await until("exists GameMainObj/ItemCanvas/Window/UseBtn", 2000);
  await frames(20);
  await look("15-store", 100);
  for (const [plate, item] of [[0, 0], [0, 1], [0, 2], [1, 0], [1, 3]]) {
    await finger.tap(`GameMainObj/ItemCanvas/Window/List/Content/ItemPlate${plate}/ItemBtn${item}`);
    await finger.tap("GameMainObj/ItemCanvas/Window/UseBtn");
  }
  await finger.tap("GameMainObj/ItemCanvas/Window/CloseBtn");
  await until("gone GameMainObj/ItemCanvas", 200);
  await finger.tap("GameMainObj/OfficeCanvas/NextBtn");
  await tapWhenShown(YES, 200, 20);

  // The elevator's first turn.
  await until("scene ZN_Novel", 40000);
  await auto();
  await until("idle", 40000);
  await page.waitForTimeout(800);
  // Before the quake: the lit cabin with the floor indicator, under the story's text.
  await look("16-elevator", 200);
  const before = await g.dump("GameData", "PeopleData", "ItemData");
  const gd = before.GameData;
  if (gd.m_PlayerName !== "佐藤\u3000一郎") fail(`the run's name is ${gd.m_PlayerName}`);
  if (gd.m_gameLevel !== "NORMAL" || gd.m_NowScene !== "ELEVATOR") fail(`the run is at ${gd.m_gameLevel} / ${gd.m_NowScene}`);
  const accepted = before.PeopleData.m_selectPeopleId;
  if (accepted.length !== 4 || new Set(accepted).size !== 4) fail(`the co-workers accepted: ${JSON.stringify(accepted)}`);
  const picks = before.PeopleData.m_MyBuyItemIdList;
  const inventory = before.ItemData.m_itemNowParamData.map((e) => e.itemId);
  if (picks.length !== 5 || JSON.stringify(inventory.slice(0, 5)) !== JSON.stringify(picks)) {
    fail(`the inventory ${JSON.stringify(inventory)} does not start with the own picks ${JSON.stringify(picks)}`);
  }
  log(`the way in reached the elevator: ${gd.m_PlayerName}, ${gd.m_gameLevel}, co-workers ${accepted}, ${inventory.length} items`);
  noErrors("on the way in");

  // What the next visit will read: the browser's own copy of the save folder, once every save
  // made so far has been copied there.
  await page.waitForFunction(() => !Module.shindo7SyncBusy && Module.shindo7SavesSynced > 0, null, { timeout: 30000 });
  const stored = await storedSaves(page);
  const withName = Object.entries(stored).filter(([, text]) => text.includes("佐藤\u3000一郎"));
  if (withName.length === 0) fail(`no file in IndexedDB holds the player's name (files: ${Object.keys(stored).join(", ")})`);
  log(`IndexedDB holds ${Object.keys(stored).length} save files; the name is in ${withName.map(([k]) => k).join(", ")}`);

  // The page loaded again: the title's continue takes the run on from its save.
  await open();
  await until("exists GameObjTop/TitleLogo/TouchTheScreen", 3000);
  log(`the title's logo after ${await g.frames()} frames`);
  await finger.tap("GameObjTop/TitleLogo/TouchTheScreen");
  await frames(200);
  await finger.tap("GameObjTop/TitleMainMenu/Btns/ContinueBtn");
  await until("exists GameObjTop/ConfirmContenueCanvas/Window/OkBtn", 60);
  await frames(12);
  await look("17-continue", 100);
  await finger.tap("GameObjTop/ConfirmContenueCanvas/Window/OkBtn");
  await until("scene ZN_Novel", 2000);
  await until("gone CommonSceneLoader", 600);
  const resumed = await g.dump("GameData", "PeopleData", "ItemData");
  for (const [record, key] of [["GameData", "m_PlayerName"], ["GameData", "m_gameLevel"], ["GameData", "m_NowScene"],
    ["GameData", "m_PlayerAddMaxParam"], ["GameData", "m_nNowDay"], ["PeopleData", "m_selectPeopleId"],
    ["PeopleData", "m_MyBuyItemIdList"], ["ItemData", "m_itemNowParamData"]]) {
    const was = JSON.stringify(before[record][key]), is = JSON.stringify(resumed[record][key]);
    if (was !== is) fail(`continued after a reload, ${record}.${key} is ${is}, saved as ${was}`);
  }
  await until("idle", 40000);
  await page.waitForTimeout(800);
  await look("18-elevator-continued", 200);
  log(`continued after a reload in the elevator on day ${resumed.GameData.m_nNowDay}, the run's records whole`);
  noErrors("continuing the run");
  await context.close();
}
