/*
 * Drives libtiff through client callbacks that treat a growing byte vector as the file. The write
 * method puts a TiffWriter on its stack and passes its address as the handle, so each callback
 * that touches the data reaches the same bytes and the same file position. Tags go in first, then
 * the rows from the top, and closing the handle finishes the file before the bytes are returned.
 * If libtiff can't open the handle, the result is an empty vector.
 */
#pragma once
// Writes small TIFF files into memory with libtiff, so the decoder tests need no binary
// fixtures and can choose every field (alpha kind, photometric, bit depth, compression).
#include <tiffio.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::test {

struct TiffLayout {
    int width = 0, height = 0;
    uint16_t samples = 4;  // per pixel, alpha last
    uint16_t bits = 8;
    uint16_t photometric = PHOTOMETRIC_RGB;
    uint16_t extra = EXTRASAMPLE_UNASSALPHA;  // meaning of the last sample when there is alpha
    bool hasAlpha = true;
    uint16_t compression = COMPRESSION_NONE;
};

class TiffWriter {
public:
    // `samples` holds width * height * layout.samples values of layout.bits each, rows top down.
    static std::vector<uint8_t> write(const TiffLayout& layout,
                                      const std::vector<uint8_t>& samples) {
        TiffWriter out;
        TIFF* tif = TIFFClientOpen("test", "w", &out, readProc, writeProc, seekProc, closeProc,
                                   sizeProc, nullptr, nullptr);
        if (!tif) return {};
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(layout.width));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(layout.height));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, layout.bits);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, layout.photometric);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, layout.compression);
        TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        // One strip holds the whole image, however tall it is.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(layout.height));
        if (layout.hasAlpha) {
            uint16_t extra = layout.extra;
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
        }
        // Exact only when the bits of a row fill whole bytes. Three RGBA pixels of 16 bits give 3
        // * 4 * 16 / 8 = 24 bytes.
        size_t rowBytes = static_cast<size_t>(layout.width) * layout.samples * layout.bits / 8;
        std::vector<uint8_t> row(rowBytes);
        for (int y = 0; y < layout.height; ++y) {
            // libtiff takes a non-const buffer and may change it while encoding, so it gets a copy
            // and the caller's samples stay as they were.
            std::memcpy(row.data(), samples.data() + y * rowBytes, rowBytes);
            TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
        }
        // Closing flushes the strip and writes the directory through writeProc, so bytes_ is
        // complete only after this call.
        TIFFClose(tif);
        return out.bytes_;
    }

private:
    std::vector<uint8_t> bytes_;
    uint64_t position_ = 0;

    static TiffWriter& self(thandle_t h) { return *static_cast<TiffWriter*>(h); }
    static tmsize_t readProc(thandle_t h, void* buffer, tmsize_t size) {
        auto& w = self(h);
        // At or past the end nothing is read. The test also keeps the unsigned subtraction below
        // from wrapping.
        if (w.position_ >= w.bytes_.size()) return 0;
        size_t n = std::min<uint64_t>(static_cast<uint64_t>(size), w.bytes_.size() - w.position_);
        std::memcpy(buffer, w.bytes_.data() + w.position_, n);
        w.position_ += n;
        return static_cast<tmsize_t>(n);
    }
    static tmsize_t writeProc(thandle_t h, void* buffer, tmsize_t size) {
        auto& w = self(h);
        size_t end = w.position_ + static_cast<size_t>(size);
        // Grows but never shrinks, because libtiff seeks back to patch offsets in bytes already
        // written. After a seek past the end, the gap is filled with zeros.
        if (end > w.bytes_.size()) w.bytes_.resize(end);
        std::memcpy(w.bytes_.data() + w.position_, buffer, static_cast<size_t>(size));
        w.position_ = end;
        return size;
    }
    static toff_t seekProc(thandle_t h, toff_t offset, int whence) {
        auto& w = self(h);
        uint64_t base = whence == SEEK_CUR ? w.position_ : whence == SEEK_END ? w.bytes_.size() : 0;
        w.position_ = base + offset;
        return w.position_;
    }
    static int closeProc(thandle_t) { return 0; }
    static toff_t sizeProc(thandle_t h) { return self(h).bytes_.size(); }
};

}  // namespace engine::test
