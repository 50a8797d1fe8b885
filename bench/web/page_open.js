// The web page's figures, measured as a player's browser meets the page (not a test):
//   node bench/web/page_open.js [SITE] [RUNS]   (SITE: build-web/site; RUNS: 5)
// - the download: every file the page fetches, as the server sends it (gzip), in bytes;
// - page open to splash shown: from the navigation's start to the second animation frame
//   after the game's first frame, in headless chromium (software WebGL) from the loopback
//   server, a fresh profile each run (nothing cached); the median of RUNS.
"use strict";

const path = require("path");
const { Browser } = require("../../tests/web/cdp");
const { serve, root } = require("../../tests/web/harness");

const site = path.resolve(process.argv[2] || path.join(root, "build-web/site"));
const runs = Number(process.argv[3] || 5);

(async () => {
  const server = await serve(site);
  const times = [];
  let bytes = 0;
  for (let i = 0; i < runs; i++) {
    const browser = Browser.launch();
    const page = await browser.newPage(540, 810);
    await page.send("Network.enable");
    const sizes = new Map();
    browser.on("Network.loadingFinished", (p) => sizes.set(p.requestId, p.encodedDataLength), page.sessionId);
    await page.goto(server.url);
    await page.waitUntil("window.glamPage && window.glamPage.firstFrameShown > 0", 60000);
    times.push(await page.evaluate("glamPage.firstFrameShown"));
    bytes = [...sizes.values()].reduce((a, b) => a + b, 0);
    await browser.close();
  }
  server.stop();
  times.sort((a, b) => a - b);
  console.log(`download (as sent, gzip): ${(bytes / 1e6).toFixed(2)} MB`);
  console.log(`page open to splash shown: median ${times[times.length >> 1].toFixed(0)} ms ` +
    `(runs: ${times.map((t) => t.toFixed(0)).join(", ")} ms)`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
