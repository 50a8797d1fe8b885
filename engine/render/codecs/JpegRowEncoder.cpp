// The streaming JPEG encoder, on the libjpeg API: TurboJPEG's one-call encoder takes a whole
// picture, and its own code is this API with the settings set below, so the output matches.
//
// libjpeg reports fatal errors through a callback that must not return, so we leave through
// longjmp, as the decoder does: each function that calls setjmp holds no object with a
// destructor, and everything the library fills lives in the session.
#include "engine/render/JpegRowEncoder.h"

#include <algorithm>
#include <cassert>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <new>

#include <jerror.h>
#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/render/codecs/CodecSupport.h"

namespace engine {

struct JpegRowEncoder::Session {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    jpeg_destination_mgr destination{};
    std::jmp_buf escape{};
    std::vector<uint8_t> bytes;
    size_t firstChunk = 0;
    bool failed = false;
    bool started = false;

    Session();
    ~Session() { jpeg_destroy_compress(&cinfo); }  // safe on a never-created struct
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

namespace {

using Session = JpegRowEncoder::Session;

Session& sessionOf(j_common_ptr cinfo) {
    return *static_cast<Session*>(cinfo->client_data);
}

[[noreturn]] void onFatalError(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, message);
    codecs::libraryMessage(LogLevel::Error, "jpeg", str("JPEG encode failed: ", message));
    std::longjmp(sessionOf(cinfo).escape, 1);
}

// The encoder writes no warnings worth a line; trace notes are dropped as well.
void onMessage(j_common_ptr, int) {}

}  // namespace

JpegRowEncoder::Session::Session() {
    cinfo.err = jpeg_std_error(&errors);
    errors.error_exit = onFatalError;
    errors.emit_message = onMessage;
    cinfo.client_data = this;
}

namespace {

// The output grows in place: one buffer, doubled when full, handed out whole at the end.
void startOutput(j_compress_ptr cinfo) {
    Session& session = sessionOf(reinterpret_cast<j_common_ptr>(cinfo));
    session.bytes.resize(session.firstChunk);
    cinfo->dest->next_output_byte = session.bytes.data();
    cinfo->dest->free_in_buffer = session.bytes.size();
}

boolean growOutput(j_compress_ptr cinfo) {
    Session& session = sessionOf(reinterpret_cast<j_common_ptr>(cinfo));
    const size_t used = session.bytes.size();  // called only when the buffer is full
    bool grown = true;
    try {
        session.bytes.resize(used * 2);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    cinfo->dest->next_output_byte = session.bytes.data() + used;
    cinfo->dest->free_in_buffer = session.bytes.size() - used;
    return TRUE;
}

void endOutput(j_compress_ptr cinfo) {
    Session& session = sessionOf(reinterpret_cast<j_common_ptr>(cinfo));
    session.bytes.resize(session.bytes.size() - cinfo->dest->free_in_buffer);
}

// TurboJPEG's settings for an RGBX picture with 2x2 chroma subsampling.
bool startPicture(Session& session, int width, int height, int quality) {
    j_compress_ptr cinfo = &session.cinfo;
    if (setjmp(session.escape)) return false;
    jpeg_create_compress(cinfo);
    cinfo->client_data = &session;  // jpeg_create_compress clears it
    session.destination.init_destination = startOutput;
    session.destination.empty_output_buffer = growOutput;
    session.destination.term_destination = endOutput;
    cinfo->dest = &session.destination;
    cinfo->image_width = JDIMENSION(width);
    cinfo->image_height = JDIMENSION(height);
    cinfo->input_components = 4;
    cinfo->in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    cinfo->dct_method = quality >= 96 ? JDCT_ISLOW : JDCT_FASTEST;
    jpeg_set_colorspace(cinfo, JCS_YCbCr);
    cinfo->comp_info[0].h_samp_factor = 2;
    cinfo->comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo->comp_info[c].h_samp_factor = 1;
        cinfo->comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(cinfo, TRUE);
    return true;
}

bool writeScanlines(Session& session, const uint8_t* const* rows, int count) {
    j_compress_ptr cinfo = &session.cinfo;
    if (setjmp(session.escape)) return false;
    // libjpeg's row type is not const, but the encoder only reads the rows.
    auto* next = reinterpret_cast<JSAMPARRAY>(const_cast<uint8_t**>(rows));
    for (JDIMENSION left = JDIMENSION(count); left > 0;) {
        JDIMENSION done = jpeg_write_scanlines(cinfo, next, left);
        next += done, left -= done;
    }
    return true;
}

bool finishPicture(Session& session) {
    if (setjmp(session.escape)) return false;
    jpeg_finish_compress(&session.cinfo);
    return true;
}

}  // namespace

JpegRowEncoder::JpegRowEncoder(int width, int height, int quality)
    : session_(std::make_unique<Session>()) {
    assert(quality >= 1 && quality <= 100 && "JPEG quality runs from 1 to 100");
    // A photo compresses to well under a byte a pixel; an eighth is a first guess that a
    // picture of ours outgrows at most once or twice.
    session_->firstChunk =
        std::max<size_t>(4096, size_t(std::max(width, 0)) * size_t(std::max(height, 0)) / 8);
    session_->started = width > 0 && height > 0 && startPicture(*session_, width, height, quality);
    session_->failed = !session_->started;
}

JpegRowEncoder::~JpegRowEncoder() = default;

int JpegRowEncoder::rowsWritten() const {
    return session_->started ? int(session_->cinfo.next_scanline) : 0;
}

bool JpegRowEncoder::writeRows(const uint8_t* const* rows, int count) {
    Session& session = *session_;
    if (session.failed) return false;
    if (count < 0 || JDIMENSION(count) > session.cinfo.image_height - session.cinfo.next_scanline) {
        assert(!"JpegRowEncoder::writeRows: more rows than the picture has");
        session.failed = true;
        return false;
    }
    session.failed = !writeScanlines(session, rows, count);
    return !session.failed;
}

std::vector<uint8_t> JpegRowEncoder::finish() {
    Session& session = *session_;
    if (session.failed || session.cinfo.next_scanline < session.cinfo.image_height) return {};
    session.failed = !finishPicture(session);
    if (session.failed) return {};
    return std::move(session.bytes);
}

}  // namespace engine
