// Memory over a long monkey play in the page (a figure, not a test):
//   glamparlor-run --monkey 1200 --out D        (the native runner writes D/monkey.run)
//   node bench/web/monkey_memory.js D/monkey.run [SITE] [CSV]
// The page plays the monkey's script with the runner's own player (as it plays the demos),
// in headless chromium. Every 10 s of wall time the browser collects its garbage and the
// JS heap in use and the WebAssembly memory are read, with the game time played so far.
// Printed: both at the end of the first minute of game time and at the end, and the growth;
// CSV (optional) gets every sample. The page itself keeps the play's event log in memory
// (its file system), so the log's size is printed beside the heap.
"use strict";

const fs = require("fs");
const path = require("path");
const { Browser } = require("../../tests/web/cdp");
const { serve, root } = require("../../tests/web/harness");

const [scriptPath, siteArg, csvPath] = process.argv.slice(2);
if (!scriptPath) {
  console.error("usage: node bench/web/monkey_memory.js MONKEY.run [SITE] [CSV]");
  process.exit(2);
}
const site = path.resolve(siteArg || path.join(root, "build-web/site"));
const script = fs.readFileSync(scriptPath, "utf8");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const MB = (bytes) => (bytes / 1048576).toFixed(2);

(async () => {
  const server = await serve(site);
  const browser = Browser.launch();
  const page = await browser.newPage(540, 810);
  await page.send("HeapProfiler.enable");
  await page.goto(`${server.url}?test`);
  await page.waitUntil("window.glamPage && window.glamPage.state === 'ready'");
  // Not awaited: the play resolves when the script ends, sampled meanwhile.
  page.evaluate(`glamTest.runScript(${JSON.stringify(script)}).then((r) => { window.monkeyResult = r; })`)
    .catch((e) => { console.error(e); });
  const started = Date.now();
  const samples = [];
  const sample = async () => {
    await page.send("HeapProfiler.collectGarbage");
    const heap = await page.send("Runtime.getHeapUsage");
    const m = await page.evaluate(`({
      frames: Module.ccall("glam_script_frames", "number", [], []),
      wasm: Module.HEAPU8.buffer.byteLength,
      log: (() => { try { return FS.stat("/run/events.jsonl").size; } catch (e) { return 0; } })(),
      done: !!window.monkeyResult })`);
    const s = { wall: (Date.now() - started) / 1000, game: m.frames / 60, heap: heap.usedSize,
                wasm: m.wasm, log: m.log, done: m.done };
    samples.push(s);
    console.log(`${s.wall.toFixed(0)} s wall, ${s.game.toFixed(0)} s game: JS heap ${MB(s.heap)} MB, ` +
      `wasm ${MB(s.wasm)} MB, event log ${MB(s.log)} MB`);
    return s;
  };
  for (;;) {
    const s = await sample();
    if (s.done) break;
    await sleep(10000);
  }
  const result = await page.evaluate("window.monkeyResult");
  await browser.close();
  server.stop();
  if (csvPath) {
    fs.writeFileSync(csvPath, "wall_s,game_s,js_heap_bytes,wasm_bytes,event_log_bytes\n" +
      samples.map((s) => [s.wall, s.game.toFixed(1), s.heap, s.wasm, s.log].join(",")).join("\n") + "\n");
  }
  if (result.status !== 0) {
    console.error(`the monkey's script stopped: ${result.message}`);
    process.exit(1);
  }
  const first = samples.find((s) => s.game >= 60) || samples[0];
  const last = samples[samples.length - 1];
  const growth = (a, b) => `${(100 * (b - a) / a).toFixed(1)} %`;
  console.log(`played ${last.game.toFixed(0)} s of game time in ${last.wall.toFixed(0)} s`);
  console.log(`JS heap: ${MB(first.heap)} MB after ${first.game.toFixed(0)} s of play, ` +
    `${MB(last.heap)} MB at the end (${growth(first.heap, last.heap)})`);
  console.log(`wasm memory: ${MB(first.wasm)} MB after ${first.game.toFixed(0)} s of play, ` +
    `${MB(last.wasm)} MB at the end (${growth(first.wasm, last.wasm)})`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
