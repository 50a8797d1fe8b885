// Plays demo/NAME.run in the page at 640 x 960, as the native suite plays every demo, and
// writes what it left (the event log, the screenshots and a "played" mark) into OUT/NAME, where
// the native golden comparison reads it (GLAM_DEMO_RUNS=OUT).
//   node play_demo.js SITE NAME OUT
"use strict";

const fs = require("fs");
const path = require("path");
const { run, check } = require("./harness");

const [site, name, outRoot] = process.argv.slice(2);
const out = path.join(outRoot, name);

run(site, async ({ browser, url }) => {
  fs.rmSync(out, { recursive: true, force: true });
  const page = await browser.newPage(480, 720);
  await page.goto(`${url}?test`);
  await page.waitUntil("window.glamPage && window.glamPage.state === 'ready'");
  const script = fs.readFileSync(path.join(site, "demo", `${name}.run`), "utf8");
  const result = await page.evaluate(
    `glamTest.runScript(${JSON.stringify(script)}, { size: "640x960" })`);
  if (process.env.GLAM_WEB_VERBOSE) console.log(page.console.join("\n"));
  check(result.status === 0, `demo/${name}.run stopped: ${result.message}\n${page.console.join("\n")}`);
  fs.mkdirSync(out, { recursive: true });
  fs.writeFileSync(path.join(out, "events.jsonl"), await page.evaluate("glamTest.events()"));
  for (const shot of await page.evaluate("glamTest.shots()")) {
    fs.writeFileSync(path.join(out, shot),
      Buffer.from(await page.evaluate(`glamTest.shot(${JSON.stringify(shot)})`), "base64"));
  }
  fs.writeFileSync(path.join(out, "played"), "");
});
