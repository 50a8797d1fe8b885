// The page around the game (glamparlor.js and .wasm, built from hosts/web/WebMain.cpp).
// It checks for WebGL, shows the download's progress, keeps the writable folder in the
// browser's storage, sizes the canvas, hands touch, mouse, keys, the back gesture and the
// page's visibility to the game, and shows the stand-ins for the app's other half.
//
// Opened with ?script=demo/NAME.run it plays that script as the native runner does (also
// ?size=WxH); window.glamTest lets a test hand in a script and read the event log and shots.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const $ = (id) => document.getElementById(id);
  const GAME_SHAPE = 2 / 3; // width / height
  // Drawing-buffer pixels are capped: past this a phone spends its fill rate on detail
  // nobody sees, and misses frames.
  const MAX_BUFFER_WIDTH = 1080;
  const MAX_PIXEL_RATIO = 3;
  const WRITABLE = "/data";
  const RUN = "/run";

  function show(id, on) {
    $(id).hidden = !on;
  }

  function fatal(text) {
    console.error("glamparlor: " + text);
    show("loading", false);
    $("notice-title").textContent = "Glam Parlor";
    $("notice-text").textContent = text;
    $("notice").querySelector(".hint").textContent = "Reload the page to try again.";
    show("notice", true);
  }

  // --- WebGL before anything is downloaded ---------------------------------------------
  function hasWebGl() {
    try {
      const probe = document.createElement("canvas");
      return !!(probe.getContext("webgl") || probe.getContext("experimental-webgl"));
    } catch (e) {
      return false;
    }
  }
  if (!hasWebGl()) {
    fatal("This game draws with WebGL, which this browser does not offer or has turned off.");
    window.glamPage = { state: "no-webgl" };
    return;
  }

  // --- Canvas size: 2:3 portrait between bars, sharp on dense screens -------------------
  function layout() {
    const view = window.visualViewport;
    const areaW = view ? view.width : window.innerWidth;
    const areaH = view ? view.height : window.innerHeight;
    let w = areaW, h = areaW / GAME_SHAPE;
    if (h > areaH) {
      h = areaH;
      w = areaH * GAME_SHAPE;
    }
    w = Math.floor(w);
    h = Math.floor(h);
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    canvas.style.left = Math.floor((areaW - w) / 2) + "px";
    canvas.style.top = Math.floor((areaH - h) / 2) + "px";
    const ratio = Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO, MAX_BUFFER_WIDTH / w);
    canvas.width = Math.max(1, Math.round(w * ratio));
    canvas.height = Math.max(1, Math.round(h * ratio));
  }
  layout();
  window.addEventListener("resize", layout);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", layout);

  // --- Persistence: the writable folder in IndexedDB -------------------------------------
  let storage = "none";
  let syncing = false, syncAgain = false;
  let synced = [];  // resolvers waiting for the next write to finish
  function persist() {
    if (storage !== "ok" || typeof FS === "undefined") {
      synced.splice(0).forEach((resolve) => resolve(false));
      return;
    }
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    const waiting = synced.splice(0);
    FS.syncfs(false, (error) => {
      syncing = false;
      waiting.forEach((resolve) => resolve(!error));
      if (error) {
        storage = "refused";
        console.warn("glamparlor: the browser refused to keep the game's progress: " + error);
        notice("Progress", "This browser will not keep your progress (private mode or full storage).");
      } else if (syncAgain) {
        syncAgain = false;
        persist();
      }
    });
  }

  // --- Stand-ins for the app's other half ------------------------------------------------
  let noticeOpen = false;
  function notice(title, text) {
    $("notice-title").textContent = title;
    $("notice-text").textContent = text;
    show("notice", true);
    noticeOpen = true;
  }
  $("notice").addEventListener("click", () => {
    if (page.state === "failed") return;
    show("notice", false);
    noticeOpen = false;
  });

  let placardTimer = null;
  function placard(title, text, seconds, closable, done) {
    clearInterval(placardTimer);
    $("placard-title").textContent = title;
    show("placard", true);
    let left = seconds;
    const tick = () => {
      $("placard-text").textContent = text(left);
      if (left <= 0) {
        clearInterval(placardTimer);
        show("placard", false);
        $("placard").onclick = null;
        if (done) done();
      }
      left -= 1;
    };
    $("placard").onclick = closable ? () => { left = 0; tick(); } : null;
    tick();
    placardTimer = setInterval(tick, 1000);
  }

  function download(path, name) {
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.warn("glamparlor: no photo at " + path);
      return;
    }
    const blob = new Blob([bytes], { type: "image/jpeg" });
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    page.downloads.push(name);
  }

  // --- Scripts ---------------------------------------------------------------------------
  let scriptResolve = null;
  function runScript(text, options) {
    options = options || {};
    const size = options.size || params.get("size") || "";
    const [w, h] = size ? size.split("x").map(Number) : [0, 0];
    try {
      FS.mkdir(RUN);
    } catch (e) { /* there already */ }
    return new Promise((resolve) => {
      scriptResolve = resolve;
      page.state = "script";
      Module.ccall("glam_run_script", "number", ["string", "string", "number", "number"],
        [text, RUN, w || 0, h || 0]);
    });
  }

  function listShots() {
    return FS.readdir(RUN).filter((name) => name.endsWith(".png")).sort();
  }

  function base64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  // --- Input -----------------------------------------------------------------------------
  function bufferPoint(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    return [(clientX - box.left) * canvas.width / box.width,
            (clientY - box.top) * canvas.height / box.height];
  }
  function finger(phase, id, clientX, clientY) {
    const [x, y] = bufferPoint(clientX, clientY);
    Module._glam_touch(phase, id, x, y, canvas.width, canvas.height);
  }
  // Touch identifiers can be any numbers; the game's fingers are 0 and up, the lowest free.
  const fingers = new Map();
  function fingerFor(identifier, starting) {
    if (fingers.has(identifier)) return fingers.get(identifier);
    if (!starting) return -1;
    const used = new Set(fingers.values());
    let id = 0;
    while (used.has(id)) id++;
    fingers.set(identifier, id);
    return id;
  }
  function onTouch(phase) {
    return (event) => {
      event.preventDefault();
      startAudioOnce();
      for (const touch of event.changedTouches) {
        const id = fingerFor(touch.identifier, phase === 0);
        if (id < 0) continue;
        finger(phase, id, touch.clientX, touch.clientY);
        if (phase >= 2) fingers.delete(touch.identifier);
      }
    };
  }
  let mouseDown = false;
  function startInput() {
    const options = { passive: false };
    canvas.addEventListener("touchstart", onTouch(0), options);
    canvas.addEventListener("touchmove", onTouch(1), options);
    canvas.addEventListener("touchend", onTouch(2), options);
    canvas.addEventListener("touchcancel", onTouch(3), options);
    canvas.addEventListener("mousedown", (event) => {
      if (event.button !== 0) return;
      startAudioOnce();
      mouseDown = true;
      finger(0, 0, event.clientX, event.clientY);
    });
    window.addEventListener("mousemove", (event) => {
      if (mouseDown) finger(1, 0, event.clientX, event.clientY);
    });
    window.addEventListener("mouseup", (event) => {
      if (!mouseDown || event.button !== 0) return;
      mouseDown = false;
      finger(2, 0, event.clientX, event.clientY);
    });
    window.addEventListener("keydown", (event) => {
      if (event.key !== "Escape" && event.key !== "Backspace") return;
      event.preventDefault();
      if (noticeOpen) {
        show("notice", false);
        noticeOpen = false;
        return;
      }
      startAudioOnce();
      if (!event.repeat) Module._glam_back_key(1);
    });
    window.addEventListener("keyup", (event) => {
      if (event.key !== "Escape" && event.key !== "Backspace") return;
      event.preventDefault();
      Module._glam_back_key(0);
    });
    // The browser's back gesture is the phone's back key: a history entry of our own takes
    // it, and is put back each time, so the page is never left by accident.
    history.pushState({ glamparlor: true }, "");
    window.addEventListener("popstate", () => {
      history.pushState({ glamparlor: true }, "");
      Module._glam_back_key(1);
      requestAnimationFrame(() => Module._glam_back_key(0));
    });
    document.addEventListener("visibilitychange", () => {
      const shown = document.visibilityState === "visible";
      Module._glam_lifecycle(shown ? 1 : 0);
      if (window.glamAudio) window.glamAudio.hold(!shown);
      if (!shown) persist();
    });
    window.addEventListener("pagehide", persist);
    setInterval(persist, 3000);
  }
  // Browsers start sound only after a touch, a click or a key: the first of them starts it,
  // with the music that should be playing by then.
  function startAudioOnce() {
    if (window.glamAudio) window.glamAudio.unlock();
  }

  function startPlay() {
    const seed = Number(params.get("seed")) || Math.floor(Math.random() * 0xffffffff);
    page.state = "playing";
    const status = Module.ccall("glam_play", "number", ["number", "number", "number"],
      [canvas.width, canvas.height, seed]);
    if (status !== 0) {
      fatal("The game could not start (see the browser's console).");
      page.state = "failed";
      return;
    }
    startInput();
    canvas.focus();
    // The first animation frame runs the game's first frame (the splash): when it is shown.
    requestAnimationFrame(() => requestAnimationFrame(() => {
      page.firstFrameShown = performance.now();
    }));
  }

  // --- The page's side of PageCalls.h, and what tests read -------------------------------
  const page = {
    state: "loading",
    downloads: [],
    storage: () => storage,
    notice,
    interstitial(name) {
      placard("Advertisement", (left) => `${name} — closes in ${Math.max(left, 0)} s`, 2, true);
    },
    video(handler, seconds) {
      placard("Video", (left) => left > 0 ? `Your reward in ${left} s…` : "Unlocked!", seconds,
        false, () => Module.ccall("glam_video_watched", null, ["string"], [handler]));
    },
    download,
    persist,
    gameEnded() {
      page.state = "ended";
      notice("Glam Parlor", "Thanks for playing! Tap to play again.");
      $("notice").addEventListener("click", () => location.reload(), { once: true });
    },
    scriptDone(status, message) {
      page.state = status === 0 ? "script-done" : "script-failed";
      if (status !== 0) console.error("glamparlor: the script stopped: " + message);
      if (scriptResolve) scriptResolve({ status, message });
      scriptResolve = null;
    },
  };
  window.glamPage = page;
  window.glamTest = {
    runScript,
    events: () => FS.readFile(RUN + "/events.jsonl", { encoding: "utf8" }),
    shots: listShots,
    shot: (name) => base64(FS.readFile(RUN + "/" + name)),
    file: (path) => base64(FS.readFile(path)),
    text: (path) => FS.readFile(path, { encoding: "utf8" }),
    // What the page's sound is doing: whether it may sound, and the music's track and state.
    audio: () => {
      const a = window.glamAudio;
      return a ? { unlocked: a.unlocked, running: !!a.context && a.context.state === "running",
                   music: a.music.path, state: a.music.state, sounding: !!a.music.source } : null;
    },
    // Resolves once what the game has written is in the browser's storage.
    persisted: () => new Promise((resolve) => {
      synced.push(resolve);
      persist();
    }),
    photoName: () => Module.ccall("glam_photo_name", "string", [], []),
    // The play's last frame as a PNG, in base64.
    capture: () => {
      const file = "/tmp/capture.png";
      if (Module.ccall("glam_capture", "number", ["string"], [file]) !== 0) return null;
      return base64(FS.readFile(file));
    },
    touch: finger,
    canvasBox: () => {
      const box = canvas.getBoundingClientRect();
      return { left: box.left, top: box.top, width: box.width, height: box.height,
               bufferWidth: canvas.width, bufferHeight: canvas.height };
    },
  };

  // --- Loading ---------------------------------------------------------------------------
  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus(text) {
      // emcc's loader says "Downloading data... (LOADED/TOTAL)" as the asset pack arrives.
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) $("progress").style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
      if (text) $("status").textContent = text.replace(/\.\.\. \(.*\)/, "…");
    },
    preRun: [() => {
      FS.mkdir(WRITABLE);
      FS.mount(IDBFS, {}, WRITABLE);
      Module.addRunDependency("storage");
      FS.syncfs(true, (error) => {
        if (error) {
          storage = "refused";
          console.warn("glamparlor: the browser's storage cannot be read (" + error +
            "); the game starts from its defaults and will not keep progress");
        } else {
          storage = "ok";
        }
        Module.removeRunDependency("storage");
      });
    }],
    onRuntimeInitialized() {
      show("loading", false);
      const script = params.get("script");
      if (script) {
        fetch(script).then((r) => r.ok ? r.text() : Promise.reject(new Error(r.status + " " + r.statusText)))
          .then((text) => runScript(text))
          .catch((e) => { fatal("The script " + script + " cannot be read: " + e.message); });
      } else if (!params.has("test")) {
        startPlay();
      } else {
        page.state = "ready";
      }
    },
    onAbort(what) {
      fatal("The game stopped: " + what);
      page.scriptDone(1, "the game stopped: " + what);
      page.state = "failed";
    },
  };
  const code = document.createElement("script");
  code.src = "glamparlor.js";
  code.onerror = () => fatal("The game's code could not be downloaded.");
  document.body.appendChild(code);
})();
