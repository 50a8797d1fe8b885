// What every browser test shares: the page served on the loopback address from a fresh
// server, a fresh browser with an empty profile, and a clear failure with the page's console.
"use strict";

const { spawn } = require("child_process");
const path = require("path");
const { Browser } = require("./cdp");

const root = path.resolve(__dirname, "../..");

// Starts hosts/web/serve.py on a free port; resolves to { url, stop }.
function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "hosts/web/serve.py"), site, "--port", "0"],
      { stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = /(http:\/\/\S+)/.exec(out);
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (exit ${code})`)));
  });
}

// Runs `body({ browser, url })` and exits: 0 when it resolves, 1 with the reason otherwise.
function run(site, body, options = {}) {
  let server, browser;
  const timeout = setTimeout(() => finish(new Error("timed out")), options.timeoutMs || 600000);
  async function finish(error) {
    clearTimeout(timeout);
    if (browser) await browser.close().catch(() => {});
    if (server) server.stop();
    if (error) {
      console.error(`FAILED: ${error.stack || error.message}`);
      process.exit(1);
    }
    process.exit(0);
  }
  (async () => {
    server = await serve(site);
    browser = Browser.launch({ args: options.browserArgs });
    await body({ browser, url: server.url });
  })().then(() => finish(), finish);
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

module.exports = { serve, run, check, root };
