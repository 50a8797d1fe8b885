// A small client of the browser's DevTools protocol over the pipe chromium opens with
// --remote-debugging-pipe (messages are JSON, each ended by a NUL byte; the browser reads
// file descriptor 3 and writes 4). Enough for the page tests: pages, script evaluation,
// touch and key input, navigation, downloads and the console.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

class Browser {
  // options.args: more switches (e.g. --disable-3d-apis for a browser without WebGL).
  static launch(options = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "glam-browser-"));
    const args = [
      "--headless=new",
      "--use-gl=swiftshader",
      "--enable-unsafe-swiftshader",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-timer-throttling",
      "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows",
      `--user-data-dir=${profile}`,
      "--remote-debugging-pipe",
      ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
      ...(options.args || []),
      "about:blank",
    ];
    const child = spawn(options.executable || "chromium", args, {
      stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
    });
    return new Browser(child, profile);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = "";
    let buffered = "";
    child.stdio[4].on("data", (chunk) => {
      buffered += chunk.toString("utf8");
      let end;
      while ((end = buffered.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.dispatch(message);
      }
    });
    child.stderr.on("data", (chunk) => {
      this.stderr = (this.stderr + chunk.toString("utf8")).slice(-4000);
    });
    this.exited = new Promise((resolve) => child.on("exit", resolve));
    this.exited.then(() => {
      for (const { reject, method } of this.pending.values()) {
        reject(new Error(`the browser exited during ${method}:\n${this.stderr}`));
      }
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.error) {
        waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      } else {
        waiting.resolve(message.result);
      }
      return;
    }
    for (const listener of this.listeners.slice()) listener(message);
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  // Calls `listener(params)` for every event named `method` (of `sessionId`, when given).
  on(method, listener, sessionId) {
    const wrapped = (message) => {
      if (message.method === method && (!sessionId || message.sessionId === sessionId)) {
        listener(message.params);
      }
    };
    this.listeners.push(wrapped);
    return () => {
      this.listeners = this.listeners.filter((l) => l !== wrapped);
    };
  }

  waitFor(method, sessionId, timeoutMs = 30000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        off();
        reject(new Error(`no ${method} within ${timeoutMs} ms`));
      }, timeoutMs);
      const off = this.on(method, (params) => {
        clearTimeout(timer);
        off();
        resolve(params);
      }, sessionId);
    });
  }

  async newPage(width = 480, height = 720) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    await page.send("Emulation.setDeviceMetricsOverride",
      { width, height, deviceScaleFactor: 1, mobile: false });
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send("Browser.close"), this.exited]);
    } catch (e) { /* gone already */ }
    if (this.child.exitCode === null) this.child.kill("SIGKILL");
    await this.exited;
    // The browser's helper processes may still be writing into the profile as it goes.
    for (let attempt = 0; ; attempt++) {
      try {
        fs.rmSync(this.profile, { recursive: true, force: true });
        return;
      } catch (e) {
        if (attempt >= 20) throw e;
        await new Promise((r) => setTimeout(r, 250));
      }
    }
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    browser.on("Runtime.consoleAPICalled", (params) => {
      const text = params.args.map((a) => a.value !== undefined ? a.value : a.description).join(" ");
      this.console.push(`${params.type}: ${text}`);
    }, sessionId);
    browser.on("Runtime.exceptionThrown", (params) => {
      const d = params.exceptionDetails;
      this.console.push(`exception: ${d.exception ? d.exception.description : d.text}`);
    }, sessionId);
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  async goto(url) {
    const loaded = this.browser.waitFor("Page.loadEventFired", this.sessionId);
    await this.send("Page.navigate", { url });
    await loaded;
  }

  async reload() {
    const loaded = this.browser.waitFor("Page.loadEventFired", this.sessionId);
    await this.send("Page.reload");
    await loaded;
  }

  // The value of a page expression (promises awaited); a thrown error fails the call.
  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate",
      { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) {
      const d = result.exceptionDetails;
      throw new Error(`${expression}: ${d.exception ? d.exception.description : d.text}`);
    }
    return result.result.value;
  }

  async waitUntil(expression, timeoutMs = 60000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      if (await this.evaluate(expression)) return;
      if (Date.now() > until) {
        throw new Error(`not true within ${timeoutMs} ms: ${expression}\n${this.console.join("\n")}`);
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // Touch points: [{x, y, id}] in CSS pixels of the page.
  touch(type, touchPoints) {
    return this.send("Input.dispatchTouchEvent", { type, touchPoints });
  }

  key(type, key, code, keyCode) {
    return this.send("Input.dispatchKeyEvent",
      { type, key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
  }

  // What the browser's own back button does: the previous entry of the tab's history.
  async historyBack() {
    const { currentIndex, entries } = await this.send("Page.getNavigationHistory");
    if (currentIndex < 1) throw new Error("no history entry to go back to");
    await this.send("Page.navigateToHistoryEntry", { entryId: entries[currentIndex - 1].id });
  }
}

module.exports = { Browser, Page };
