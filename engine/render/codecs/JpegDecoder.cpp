// JPEG decoding through the libjpeg API (not TurboJPEG), because only it reports *why* a
// file is odd: a warning's message code tells a file or a scan that ends early (refused: the
// rest of the picture would be grey) from stray bytes between markers (harmless: decoded).
//
// libjpeg reports fatal errors through a callback that must not return, so we leave through
// longjmp. The function that calls setjmp holds no object with a destructor, and everything
// it fills lives in the caller's frame, so the jump skips nothing that needs cleaning up.
#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jerror.h>
#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/codecs/CodecSupport.h"
#include "engine/render/codecs/Premultiply.h"

namespace engine {
namespace {

// A progressive file may hold any number of scans, each a full pass over the coefficients;
// real encoders write about ten. A crafted file with thousands can take minutes on a large
// picture.
constexpr int kMaxScans = 1000;

struct JpegSession {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf escape{};
    char message[JMSG_LENGTH_MAX] = {};
    bool warned = false;

    JpegSession();
    ~JpegSession() { jpeg_destroy_decompress(&cinfo); }  // safe on a never-created struct
    JpegSession(const JpegSession&) = delete;
    JpegSession& operator=(const JpegSession&) = delete;
};

JpegSession& sessionOf(j_common_ptr cinfo) {
    return *static_cast<JpegSession*>(cinfo->client_data);
}

[[noreturn]] void escapeWith(JpegSession& session) {
    (*session.errors.format_message)(reinterpret_cast<j_common_ptr>(&session.cinfo),
                                     session.message);
    std::longjmp(session.escape, 1);
}

[[noreturn]] void onFatalError(j_common_ptr cinfo) {
    escapeWith(sessionOf(cinfo));
}

// Level -1 is a warning about the data; levels 0 and up are trace notes, ignored.
void onMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    JpegSession& session = sessionOf(cinfo);
    // The source manager says the first when it runs out of data and fakes an end-of-image
    // marker; the entropy decoder says the second when a scan's data stops at a marker before
    // its last block. Either way the rest of the picture is missing, and libjpeg would go on
    // to decode it as blank: from a few hundred bytes claiming megapixels, seconds of work.
    if (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER)
        escapeWith(session);
    ++cinfo->err->num_warnings;
    // A damaged file can warn once per block: say it once.
    if (session.warned) return;
    session.warned = true;
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    codecs::libraryMessage(LogLevel::Warning, "jpeg", text);
}

void onProgress(j_common_ptr cinfo) {
    auto* decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decoder->input_scan_number > kMaxScans) {
        JpegSession& session = sessionOf(cinfo);
        std::snprintf(session.message, sizeof session.message, "more than %d scans", kMaxScans);
        std::longjmp(session.escape, 1);
    }
}

JpegSession::JpegSession() {
    cinfo.err = jpeg_std_error(&errors);
    errors.error_exit = onFatalError;
    errors.emit_message = onMessage;
    progress.progress_monitor = onProgress;
    cinfo.client_data = this;
}

// Four-component files decode as CMYK. Adobe's encoders store the inks inverted
// (0 = full ink) and mark their files with an APP14 segment; without it the values are
// plain ink amounts. Either way, red = (1 - cyan)(1 - black), and so on.
void cmykToRgba(std::vector<uint8_t>& pixels, bool inverted) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        unsigned c = pixels[i], m = pixels[i + 1], y = pixels[i + 2], k = pixels[i + 3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        pixels[i] = codecs::mulDiv255(c, k);
        pixels[i + 1] = codecs::mulDiv255(m, k);
        pixels[i + 2] = codecs::mulDiv255(y, k);
        pixels[i + 3] = 255;
    }
}

enum class Outcome { Decoded, LibraryError, TooLarge, UnknownColourSpace };

// Decodes into `out`; holds the setjmp. A fatal error comes back here as LibraryError, with
// the library's message in session.message.
Outcome runDecoder(JpegSession& session, std::span<const uint8_t> data, Image& out) {
    j_decompress_ptr cinfo = &session.cinfo;
    if (setjmp(session.escape)) return Outcome::LibraryError;
    jpeg_create_decompress(cinfo);
    cinfo->client_data = &session;  // jpeg_create_decompress clears it
    cinfo->progress = &session.progress;
    jpeg_mem_src(cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(cinfo, TRUE);
    if (!codecs::withinPixelLimit(cinfo->image_width, cinfo->image_height)) {
        return Outcome::TooLarge;
    }
    switch (cinfo->jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_YCbCr:
        case JCS_RGB:
            cinfo->out_color_space = JCS_EXT_RGBA;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            cinfo->out_color_space = JCS_CMYK;
            break;
        default:
            return Outcome::UnknownColourSpace;
    }
    jpeg_start_decompress(cinfo);

    out.width = static_cast<int>(cinfo->output_width);
    out.height = static_cast<int>(cinfo->output_height);
    const size_t stride = size_t{cinfo->output_width} * 4;
    out.pixels.resize(stride * cinfo->output_height);
    constexpr JDIMENSION kRowsPerCall = 16;
    JSAMPROW rows[kRowsPerCall];
    while (cinfo->output_scanline < cinfo->output_height) {
        JDIMENSION count = std::min(kRowsPerCall, cinfo->output_height - cinfo->output_scanline);
        for (JDIMENSION r = 0; r < count; ++r) {
            rows[r] = out.pixels.data() + (cinfo->output_scanline + r) * stride;
        }
        jpeg_read_scanlines(cinfo, rows, count);
    }
    if (cinfo->out_color_space == JCS_CMYK) cmykToRgba(out.pixels, cinfo->saw_Adobe_marker);
    jpeg_finish_decompress(cinfo);
    return Outcome::Decoded;
}

}  // namespace

std::optional<Image> decodeJpeg(std::span<const uint8_t> data, std::string* error) {
    if (data.empty()) return codecs::refuse(error, "empty JPEG data");
    JpegSession session;
    Image out;
    switch (runDecoder(session, data, out)) {
        case Outcome::Decoded:
            return out;
        case Outcome::LibraryError:
            return codecs::refuse(error, str("broken JPEG: ", session.message));
        case Outcome::TooLarge:
            return codecs::refuse(
                error, str("JPEG of ", session.cinfo.image_width, "x", session.cinfo.image_height,
                           " pixels is over the size limit"));
        case Outcome::UnknownColourSpace:
            return codecs::refuse(error, str("JPEG with ", session.cinfo.num_components,
                                             " components of unknown colour space"));
    }
    return std::nullopt;
}

}  // namespace engine
