// The page as a player meets it, in a real browser: input dispatched as the browser's own
// touch, mouse and key events, the back gesture, reloads, downloads.
//   node page_tests.js SITE CASE
// CASE: no-webgl | back-gesture | settings-reload | sound | touch-paint | photo-download
// The page is opened at 640 x 960 CSS pixels, so the canvas and the game are 640 x 960 and a
// reference point (x, y up) is the page point (x, 960 - y).
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { run, check } = require("./harness");

const [site, name] = process.argv.slice(2);
const W = 640, H = 960;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const page_ = (x, y) => ({ x, y: H - y });

// The play's event log (the writable folder's, kept in the browser's storage).
async function events(page) {
  const text = await page.evaluate("glamTest.text('/data/events.jsonl')");
  return text.split("\n").filter((l) => l).map((l) => JSON.parse(l));
}

async function waitForEvent(page, test, what, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const found = (await events(page)).find(test);
    if (found) return found;
    check(Date.now() < until, `no ${what} in the event log within ${timeoutMs} ms\n${page.console.join("\n")}`);
    await sleep(100);
  }
}

async function openPlay(browser, url, query = "seed=7") {
  const page = await browser.newPage(W, H);
  await page.goto(`${url}?${query}`);
  await page.waitUntil("window.glamPage && window.glamPage.state === 'playing'");
  return page;
}

async function mainMenu(page) {
  await waitForEvent(page, (e) => e.kind === "scene" && e.layer === "MainMenu", "main menu");
  await sleep(1300); // its fade-in
  // The app-open ad's placard over it closes by itself.
  await page.waitUntil("document.getElementById('placard').hidden", 5000);
}

async function click(page, x, y) {
  const p = page_(x, y);
  for (const type of ["mouseMoved", "mousePressed", "mouseReleased"]) {
    await page.send("Input.dispatchMouseEvent", { type, x: p.x, y: p.y, button: "left", clickCount: 1 });
    await sleep(60);
  }
}

async function tap(page, x, y) {
  await page.touch("touchStart", [{ ...page_(x, y), id: 0 }]);
  await sleep(50);
  await page.touch("touchEnd", []);
}

// The game's last frame, decoded: { width, height, pixels } (RGBA, top row first).
async function frame(page) {
  return decodePng(Buffer.from(await page.evaluate("glamTest.capture()"), "base64"));
}

// PNGs as the engine writes them: 8-bit RGB or RGBA, not interlaced; pixels come out RGBA.
function decodePng(png) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos);
    const type = png.toString("ascii", pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      check(body[8] === 8 && (body[9] === 6 || body[9] === 2) && body[12] === 0,
        "not an 8-bit RGB or RGBA PNG");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, rows = Buffer.alloc(stride * height);
  const pixels = rows;
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  if (channels === 4) return { width, height, pixels: rows };
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; i++) rows.copy(rgba, i * 4, i * 3, i * 3 + 3);
  return { width, height, pixels: rgba };
}

// How much a square of the frame around a reference point changed between two frames.
function changeAround(before, after, x, y, radius = 6) {
  let most = 0;
  const cy = Math.round((H - y) * before.height / H), cx = Math.round(x * before.width / W);
  for (let py = cy - radius; py <= cy + radius; py++) {
    for (let px = cx - radius; px <= cx + radius; px++) {
      const i = (py * before.width + px) * 4;
      for (let c = 0; c < 3; c++) most = Math.max(most, Math.abs(before.pixels[i + c] - after.pixels[i + c]));
    }
  }
  return most;
}

const cases = {
  // No WebGL: the page says so in words, and downloads no game code.
  "no-webgl": {
    browserArgs: ["--disable-3d-apis"],
    async run(browser, url) {
      const page = await browser.newPage(W, H);
      await page.goto(url);
      await page.waitUntil("window.glamPage && window.glamPage.state === 'no-webgl'", 10000);
      const text = await page.evaluate("document.getElementById('notice').innerText");
      check(/WebGL/.test(text) && await page.evaluate("!document.getElementById('notice').hidden"),
        `the page does not say WebGL is missing: "${text}"`);
      check(await page.evaluate("typeof Module === 'undefined' || !Module.calledRun"),
        "the game's code was started without WebGL");
    },
  },

  // The browser's back gesture on the main menu is the back key: the exit dialog opens (its
  // sound and the music lowered) and the page is not left.
  "back-gesture": {
    async run(browser, url) {
      const page = await openPlay(browser, url);
      await mainMenu(page);
      const before = await page.evaluate("location.href");
      await page.historyBack();
      await waitForEvent(page, (e) => e.kind === "effect" && e.file === "mfx/diapop.mp3",
        "exit dialog's sound");
      check(await page.evaluate("location.href") === before, "the back gesture left the page");
      check(await page.evaluate("window.glamPage.state") === "playing", "the game stopped");
      // Escape is the back key too: it closes the dialog.
      await page.key("keyDown", "Escape", "Escape", 27);
      await page.key("keyUp", "Escape", "Escape", 27);
      await waitForEvent(page, (e) => e.kind === "effect" && e.file === "mfx/diaclose.mp3",
        "exit dialog closing");
    },
  },

  // Music switched off with the mouse is still off after a reload.
  "settings-reload": {
    async run(browser, url) {
      let page = await openPlay(browser, url);
      await mainMenu(page);
      check((await events(page)).some((e) => e.kind === "music" && e.action === "play"),
        "the main menu's music did not start");
      await click(page, 570, 662);
      await waitForEvent(page, (e) => e.kind === "setting" && e.key === "MfxOff" && e.value === true,
        "music switched off");
      await page.evaluate("glamTest.persisted()");
      await page.reload();
      await page.waitUntil("window.glamPage && window.glamPage.state === 'playing'");
      await mainMenu(page);
      // The game starts the menu's music and, with the switch off, pauses it at once.
      const music = (await events(page)).filter((e) => e.kind === "music" &&
        ["play", "pause", "resume", "stop"].includes(e.action));
      check(music.length > 0 && ["pause", "stop"].includes(music[music.length - 1].action),
        `after the reload the menu's music plays: the switch was not kept (${JSON.stringify(music)})`);
      check(await page.evaluate("glamPage.storage()") === "ok", "the browser's storage was refused");
    },
  },

  // The browser lets sound start only on a touch: the menu's music, asked for before it, is
  // held until then and starts with it; the music switch stops it.
  "sound": {
    async run(browser, url) {
      const page = await openPlay(browser, url);
      await mainMenu(page);
      let audio = await page.evaluate("glamTest.audio()");
      check(audio && audio.music.endsWith("mfx/menu.mp3") && audio.state === 1 && !audio.sounding,
        `before any touch the music should be asked for and silent: ${JSON.stringify(audio)}`);
      await tap(page, 320, 930); // the banner's place: takes no touch
      // Started and decoded; whether the browser then lets the context run is its own
      // affair (touches sent over the DevTools protocol do not count as a user's here).
      await page.waitUntil("glamTest.audio().sounding && glamTest.audio().unlocked", 10000);
      await tap(page, 570, 662); // music off
      await waitForEvent(page, (e) => e.kind === "setting" && e.key === "MfxOff" && e.value === true,
        "music switched off");
      audio = await page.evaluate("glamTest.audio()");
      check(!audio.sounding && audio.state !== 1, `the music plays on after its switch: ${JSON.stringify(audio)}`);
    },
  },

  // Two fingers as real touch events: a stroke paints where the finger passed; on the
  // dressing page a second finger while the bag is dragged toggles the bar.
  "touch-paint": {
    async run(browser, url) {
      const page = await openPlay(browser, url, "seed=11");
      await mainMenu(page);
      await tap(page, 530, 226); // play
      await waitForEvent(page, (e) => e.kind === "scene" && e.layer === "Selection", "selection", 20000);
      await sleep(1200);
      await tap(page, 200, 600); // girl 1
      await waitForEvent(page, (e) => e.kind === "setting" && e.key === "Scene" && e.value === "Makeup",
        "makeup scene", 20000);
      await sleep(6000);
      await tap(page, 500, 335); // no to the video offered on arrival
      await sleep(1500);
      const swipe = async () => {
        await page.touch("touchStart", [{ ...page_(500, 40), id: 0 }]);
        for (let x = 480; x >= 300; x -= 20) {
          await page.touch("touchMove", [{ ...page_(x, 40), id: 0 }]);
          await sleep(16);
        }
        await page.touch("touchEnd", []);
        await sleep(700);
      };
      await swipe();
      await swipe(); // page 3: foundation
      const before = await frame(page);
      const stroke = [[150, 66], [150, 300], [200, 420], [250, 420], [300, 420], [350, 420], [390, 420]];
      await page.touch("touchStart", [{ ...page_(...stroke[0]), id: 0 }]);
      for (const [x, y] of stroke.slice(1)) {
        await sleep(30);
        await page.touch("touchMove", [{ ...page_(x, y), id: 0 }]);
      }
      await page.touch("touchEnd", []);
      await sleep(800);
      const after = await frame(page);
      for (const [x, y] of [[250, 420], [300, 420], [350, 420]]) {
        check(changeAround(before, after, x, y) > 8, `the stroke painted nothing at (${x}, ${y})`);
      }
      check(changeAround(before, after, 300, 700) <= 8, "the stroke painted far from the finger");
      // Page 12 (the dress), then the bag on page 13.
      for (let i = 0; i < 9; i++) await swipe();
      await tap(page, 420, 68);
      await sleep(800);
      await tap(page, 545, 459);
      await sleep(800);
      await tap(page, 420, 68);
      await sleep(800);
      // Where the bag lies and its drag, as demo/dress-and-photo.run plays them.
      await page.touch("touchStart", [{ ...page_(110, 300), id: 0 }]);
      for (const [x, y] of [[220, 320], [330, 340], [440, 360]]) {
        await sleep(30);
        await page.touch("touchMove", [{ ...page_(x, y), id: 0 }]);
      }
      await sleep(300);
      const dragging = await frame(page);
      await page.touch("touchStart", [{ ...page_(440, 360), id: 0 }, { ...page_(100, 600), id: 1 }]);
      await sleep(800);
      const toggled = await frame(page);
      await page.touch("touchEnd", [{ ...page_(440, 360), id: 0 }]);
      await page.touch("touchEnd", []);
      // The utility bar (zoom and turn) that the dragged bag brought, above the dress.
      check(changeAround(dragging, toggled, 280, 280, 15) > 8, "the second finger did not toggle the bar");
    },
  },

  // A photo taken on the final screen (the photo walk-through played in the page) is offered
  // as a download the way the page's stand-in answers "saveScreenShot", named as on the
  // desktop, and the file the browser saved decodes.
  "photo-download": {
    async run(browser, url) {
      const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "glam-downloads-"));
      await browser.send("Browser.setDownloadBehavior",
        { behavior: "allow", downloadPath: downloads, eventsEnabled: true });
      const page = await browser.newPage(W, H);
      await page.goto(`${url}?test`);
      await page.waitUntil("window.glamPage && window.glamPage.state === 'ready'");
      const script = fs.readFileSync(path.join(site, "demo", "dress-and-photo.run"), "utf8");
      const result = await page.evaluate(`glamTest.runScript(${JSON.stringify(script)}, { size: "640x960" })`);
      check(result.status === 0, `the photo script stopped: ${result.message}`);
      const progress = [];
      browser.on("Browser.downloadProgress", (p) => progress.push(p.state));
      await page.evaluate("glamPage.download('/run/PhotoKeepsake.jpg', glamTest.photoName())");
      const names = await page.evaluate("glamPage.downloads");
      check(names.length === 1 && /^GlamParlor-\d{8}-\d{6}\.jpg$/.test(names[0]),
        `no photo offered as a download named as on the desktop: ${JSON.stringify(names)}`);
      for (const until = Date.now() + 60000; !progress.includes("completed");) {
        check(!progress.includes("canceled"), "the download was cancelled");
        check(Date.now() < until, `the download did not complete: ${progress}`);
        await sleep(100);
      }
      const files = fs.readdirSync(downloads);
      check(files.length === 1, `downloaded: ${files}`);
      const jpeg = fs.readFileSync(path.join(downloads, files[0]));
      check(jpeg[0] === 0xff && jpeg[1] === 0xd8 && jpeg.length > 10000, "the download is no JPEG");
      const decoded = await page.evaluate(`new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
        image.onerror = () => resolve(null);
        image.src = "data:image/jpeg;base64,${jpeg.toString("base64")}";
      })`);
      check(decoded && decoded[0] > 0 && decoded[1] > 0, "the downloaded photo does not decode");
      fs.rmSync(downloads, { recursive: true, force: true });
    },
  },
};

const test = cases[name];
if (!test) {
  console.error(`unknown case '${name}'; cases: ${Object.keys(cases).join(", ")}`);
  process.exit(2);
}
run(site, ({ browser, url }) => test.run(browser, url), { browserArgs: test.browserArgs });
