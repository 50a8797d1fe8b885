// The makeup scene's frame in the page against the native runner's, in the same run (a
// figure, not a test):
//   node bench/web/frame_time.js [SITE] [RUNS] [FRAMES]   (build-web/site, 3, 300)
// Both play the same script: demo/makeup.run up to its foundation stroke on page 3, the
// finger still down (the tool held over the girl, its emitter running, the pages before
// painted), at 1080 x 1920. Then FRAMES frames more are stepped where the script left the
// game and the last is read back, so drawing counts and not only handing frames over: the
// native runner with --time-frames, the page through glam_script_time_frames (the same
// runner code, timed with the browser's performance clock). Both decode on the main thread
// (--threads 0 natively, as the page must). The native runner's software GL uses
// LP_NUM_THREADS rasteriser threads as set in the environment (unset: one per core);
// chromium's software WebGL runs in its GPU process with its own threads.
// Printed: each run's milliseconds a frame, the medians and the page over native.
"use strict";

const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { Browser } = require("../../tests/web/cdp");
const { serve, root } = require("../../tests/web/harness");

const site = path.resolve(process.argv[2] || path.join(root, "build-web/site"));
const runs = Number(process.argv[3] || 3);
const frames = Number(process.argv[4] || 300);
const runner = path.join(root, "build/bin/glamparlor-run");

// demo/makeup.run as far as the stroke on page 3 goes, without lifting the finger.
function benchScript() {
  const lines = fs.readFileSync(path.join(root, "demo/makeup.run"), "utf8").split("\n");
  const page3 = lines.findIndex((l) => l.startsWith("# Page 3"));
  const lift = lines.findIndex((l, i) => i > page3 && l.startsWith("up "));
  if (page3 < 0 || lift < 0) throw new Error("demo/makeup.run has no stroke on page 3 to stop in");
  return lines.slice(0, lift).join("\n") + "\nwait 0.5\n";
}

function nativeFrame(scriptFile, out) {
  const r = spawnSync(runner, [scriptFile, "--out", out, "--size", "1080x1920", "--threads", "0",
    "--time-frames", String(frames)], { encoding: "utf8" });
  const m = /^frame: ([\d.]+) ms/m.exec(r.stdout || "");
  if (r.status !== 0 || !m) throw new Error(`the native runner failed: ${r.stderr}${r.stdout}`);
  return Number(m[1]);
}

async function pageFrame(url, script) {
  const browser = Browser.launch();
  try {
    const page = await browser.newPage(540, 810);
    await page.goto(`${url}?test`);
    await page.waitUntil("window.glamPage && window.glamPage.state === 'ready'");
    const result = await page.evaluate(`glamTest.runScript(${JSON.stringify(script)}, { size: "1080x1920" })`);
    if (result.status !== 0) throw new Error(`the script stopped in the page: ${result.message}`);
    return await page.evaluate(`Module.ccall("glam_script_time_frames", "number", ["number"], [${frames}])`);
  } finally {
    await browser.close();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

(async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "glam-frame-"));
  const scriptFile = path.join(work, "makeup-frame.run");
  const script = benchScript();
  fs.writeFileSync(scriptFile, script);
  const server = await serve(site);
  const native = [], page = [];
  for (let i = 0; i < runs; i++) {
    native.push(nativeFrame(scriptFile, path.join(work, `native-${i}`)));
    page.push(await pageFrame(server.url, script));
    console.log(`run ${i + 1}: native ${native[i].toFixed(2)} ms, page ${page[i].toFixed(2)} ms a frame`);
  }
  server.stop();
  fs.rmSync(work, { recursive: true, force: true });
  const n = median(native), p = median(page);
  console.log(`makeup frame at 1080 x 1920 (${frames} frames, median of ${runs}): native ${n.toFixed(2)} ms, ` +
    `page ${p.toFixed(2)} ms; page over native ${(p / n).toFixed(2)}`);
  console.log(`LP_NUM_THREADS=${process.env.LP_NUM_THREADS || "(unset: one per core)"}, cores ${os.cpus().length}, ` +
    `load ${os.loadavg().map((l) => l.toFixed(1)).join(" ")}`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
