// The page's side of hosts/web/PageCalls.h, linked into the web build with --js-library.
// Each call forwards to window.glamPage (hosts/web/site/glam.js), which owns the page.
mergeInto(LibraryManager.library, {
  glam_page_online: function () {
    return navigator.onLine ? 1 : 0;
  },
  glam_page_notice: function (title, text) {
    window.glamPage.notice(UTF8ToString(title), UTF8ToString(text));
  },
  glam_page_interstitial: function (name) {
    window.glamPage.interstitial(UTF8ToString(name));
  },
  glam_page_video: function (handler, seconds) {
    window.glamPage.video(UTF8ToString(handler), seconds);
  },
  glam_page_download: function (path, name) {
    window.glamPage.download(UTF8ToString(path), UTF8ToString(name));
  },
  glam_page_vibrate: function (milliseconds) {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
  },
  glam_page_persist: function () {
    window.glamPage.persist();
  },
  glam_page_game_ended: function () {
    window.glamPage.gameEnded();
  },
  glam_page_script_done: function (status, message) {
    window.glamPage.scriptDone(status, UTF8ToString(message));
  },
});
