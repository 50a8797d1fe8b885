// The page's side of engine/platform/web/WebAudio.cpp: Web Audio, linked into the web build.
// The AudioContext is made suspended and resumed by glamAudio.unlock(), which the page calls
// on the first touch or click; what should be playing by then starts then.
mergeInto(LibraryManager.library, {
  $glamAudio__postset: "window.glamAudio = glamAudio;",
  $glamAudio: {
    context: null,
    unlocked: false,
    buffers: {},  // path -> AudioBuffer, or a list of callbacks while it decodes
    music: { path: "", loop: true, state: 0, source: null, gain: null, offset: 0, started: 0, volume: 1 },
    effects: {},  // id -> { source, gain, ended }
    effectsGain: null,
    effectsVolume: 1,
    ctx: function () {
      if (!glamAudio.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        glamAudio.context = new Context();
        glamAudio.effectsGain = glamAudio.context.createGain();
        glamAudio.effectsGain.connect(glamAudio.context.destination);
      }
      return glamAudio.context;
    },
    unlock: function () {
      const ctx = glamAudio.ctx();
      if (!ctx || glamAudio.unlocked) return;
      glamAudio.unlocked = true;
      // What is started now sounds as soon as the context runs.
      ctx.resume();
      glamAudio.startMusic();
    },
    // The page hidden (true) or shown: the browser's sound is held, not the game's state.
    hold: function (hidden) {
      if (!glamAudio.context || !glamAudio.unlocked) return;
      if (hidden) glamAudio.context.suspend(); else glamAudio.context.resume();
    },
    decoded: function (path, then) {
      const known = glamAudio.buffers[path];
      if (known instanceof AudioBuffer) return then(known);
      if (known) return known.push(then);
      glamAudio.buffers[path] = [then];
      let bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        console.warn("glamparlor: no sound file " + path);
        delete glamAudio.buffers[path];
        return;
      }
      const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      glamAudio.ctx().decodeAudioData(copy, function (buffer) {
        const waiting = glamAudio.buffers[path];
        glamAudio.buffers[path] = buffer;
        waiting.forEach(function (f) { f(buffer); });
      }, function () {
        console.warn("glamparlor: the browser cannot decode " + path);
        delete glamAudio.buffers[path];
      });
    },
    startMusic: function () {
      const m = glamAudio.music;
      if (m.state !== 1 || m.source || !glamAudio.unlocked || !m.path) return;
      const path = m.path;
      glamAudio.decoded(path, function (buffer) {
        if (m.state !== 1 || m.source || m.path !== path) return;
        const ctx = glamAudio.ctx();
        m.gain = ctx.createGain();
        m.gain.gain.value = m.volume;
        m.gain.connect(ctx.destination);
        m.source = ctx.createBufferSource();
        m.source.buffer = buffer;
        m.source.loop = m.loop;
        m.source.connect(m.gain);
        const source = m.source;
        source.onended = function () {
          if (m.source === source && !m.loop) { m.source = null; m.state = 0; m.offset = 0; }
        };
        m.started = ctx.currentTime - m.offset;
        source.start(0, m.offset % buffer.duration);
      });
    },
    stopSource: function () {
      const m = glamAudio.music;
      if (m.source) {
        const buffer = m.source.buffer;
        m.offset = (glamAudio.context.currentTime - m.started) % buffer.duration;
        m.source.onended = null;
        m.source.stop();
        m.source.disconnect();
        m.source = null;
      }
    },
  },
  glam_audio_music_play__deps: ["$glamAudio"],
  glam_audio_music_play: function (path, loop) {
    const m = glamAudio.music;
    glamAudio.stopSource();
    m.path = UTF8ToString(path);
    m.loop = !!loop;
    m.offset = 0;
    m.state = 1;
    glamAudio.startMusic();
  },
  glam_audio_music_pause__deps: ["$glamAudio"],
  glam_audio_music_pause: function () {
    if (glamAudio.music.state !== 1) return;
    glamAudio.stopSource();
    glamAudio.music.state = 2;
  },
  glam_audio_music_resume__deps: ["$glamAudio"],
  glam_audio_music_resume: function () {
    if (glamAudio.music.state !== 2) return;
    glamAudio.music.state = 1;
    glamAudio.startMusic();
  },
  glam_audio_music_stop__deps: ["$glamAudio"],
  glam_audio_music_stop: function () {
    glamAudio.stopSource();
    glamAudio.music.state = 0;
    glamAudio.music.offset = 0;
  },
  glam_audio_music_volume__deps: ["$glamAudio"],
  glam_audio_music_volume: function (volume) {
    glamAudio.music.volume = volume;
    if (glamAudio.music.gain) glamAudio.music.gain.gain.value = volume;
  },
  glam_audio_music_state__deps: ["$glamAudio"],
  glam_audio_music_state: function () {
    return glamAudio.music.state;
  },
  glam_audio_effect_play__deps: ["$glamAudio"],
  glam_audio_effect_play: function (id, path, loop, pitch, pan, gain) {
    const file = UTF8ToString(path);
    try {
      FS.stat(file);
    } catch (e) {
      return 0;
    }
    // Browsers play nothing before a touch: an effect asked for then is over before it could be.
    if (!glamAudio.unlocked || !glamAudio.ctx()) return 1;
    const effect = { source: null, gain: null, ended: false, paused: false };
    glamAudio.effects[id] = effect;
    glamAudio.decoded(file, function (buffer) {
      if (effect.ended) return;
      const ctx = glamAudio.ctx();
      effect.gain = ctx.createGain();
      effect.gain.gain.value = gain;
      let last = effect.gain;
      if (ctx.createStereoPanner) {
        const panner = ctx.createStereoPanner();
        panner.pan.value = pan;
        effect.gain.connect(panner);
        last = panner;
      }
      last.connect(glamAudio.effectsGain);
      effect.source = ctx.createBufferSource();
      effect.source.buffer = buffer;
      effect.source.loop = !!loop;
      effect.source.playbackRate.value = pitch;
      effect.source.connect(effect.gain);
      effect.source.onended = function () {
        effect.ended = true;
        delete glamAudio.effects[id];
      };
      effect.source.start();
    });
    return 1;
  },
  glam_audio_effect_stop__deps: ["$glamAudio"],
  glam_audio_effect_stop: function (id) {
    const effect = glamAudio.effects[id];
    if (!effect) return;
    effect.ended = true;
    if (effect.source) effect.source.stop();
    delete glamAudio.effects[id];
  },
  glam_audio_effects_pause__deps: ["$glamAudio"],
  glam_audio_effects_pause: function (paused) {
    // One gain for every effect: pausing silences them where they are.
    if (glamAudio.effectsGain) glamAudio.effectsGain.gain.value = paused ? 0 : glamAudio.effectsVolume;
  },
  glam_audio_effects_stop: function () {
    Object.keys(glamAudio.effects).forEach(function (id) { _glam_audio_effect_stop(Number(id)); });
  },
  glam_audio_effects_stop__deps: ["$glamAudio", "glam_audio_effect_stop"],
  glam_audio_effect_preload__deps: ["$glamAudio"],
  glam_audio_effect_preload: function (path) {
    if (glamAudio.ctx()) glamAudio.decoded(UTF8ToString(path), function () {});
  },
  glam_audio_effects_volume__deps: ["$glamAudio"],
  glam_audio_effects_volume: function (volume) {
    glamAudio.effectsVolume = volume;
    if (glamAudio.effectsGain) glamAudio.effectsGain.gain.value = volume;
  },
  glam_audio_effect_live__deps: ["$glamAudio"],
  glam_audio_effect_live: function (id) {
    return glamAudio.effects[id] ? 1 : 0;
  },
});
