#pragma once
// What the C++ side of the web host asks of the page, implemented in JavaScript
// (page_calls.js, linked into the build). Strings are UTF-8 and only read during the call.

extern "C" {
// Whether the browser says it is online (navigator.onLine).
int glam_page_online();
// A notice over the game, closed by a tap: the system message box.
void glam_page_notice(const char* title, const char* text);
// A full-screen placard for an interstitial ad, closed after 2 s or by a tap.
void glam_page_interstitial(const char* name);
// A rewarded video's countdown placard; when it ends the page calls glam_video_watched
// with `handler`.
void glam_page_video(const char* handler, double seconds);
// Offers the file at `path` (in the build's file system) as a download named `name`.
void glam_page_download(const char* path, const char* name);
// Makes the phone vibrate for `milliseconds` (0 stops it), where the browser can.
void glam_page_vibrate(int milliseconds);
// Writes the writable folder to the browser's storage now (settings, progress, photos).
void glam_page_persist();
// A script run in the page has ended: status 0 done, 1 a step failed, 2 a bad script.
void glam_page_script_done(int status, const char* message);
}

extern "C" {
// The game has ended itself (the exit dialog's yes): the page offers to start again.
void glam_page_game_ended();
}
