#include "PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace lumen {

namespace {

// Enough to cut a capture's time by about as much; more threads would mostly wait for a CPU.
constexpr int kBands = 4;

struct Band {
    std::unique_ptr<uint8_t[]> deflated;
    size_t deflatedLength = 0;
    uLong adler = 1;
    uLong rawLength = 0;
    bool ok = false;
};

// Filter byte 0 and the row's pixels, without alpha when opaque.
void copyRow(const uint8_t* pixels, int width, bool opaque, uint8_t* out) {
    *out++ = 0;
    if (!opaque) {
        std::memcpy(out, pixels, static_cast<size_t>(width) * 4);
        return;
    }
    for (int x = 0; x < width; ++x, pixels += 4, out += 3) {
        out[0] = pixels[0];
        out[1] = pixels[1];
        out[2] = pixels[2];
    }
}

// One band of rows as raw deflate. All but the last band end on a byte boundary without closing
// the stream, so the bands can be joined.
void compressBand(const uint8_t* rgba, int width, int firstRow, int endRow, bool opaque, bool last,
                  Band& band) {
    const size_t rowBytes = 1 + static_cast<size_t>(width) * (opaque ? 3 : 4);
    const size_t rawLength = static_cast<size_t>(endRow - firstRow) * rowBytes;
    // Written whole below: no need to clear it first.
    std::unique_ptr<uint8_t[]> raw(new uint8_t[rawLength]);
    for (int y = firstRow; y < endRow; ++y)
        copyRow(rgba + static_cast<size_t>(y) * width * 4, width, opaque,
                raw.get() + static_cast<size_t>(y - firstRow) * rowBytes);
    band.rawLength = rawLength;
    band.adler = adler32(1L, raw.get(), static_cast<uInt>(rawLength));

    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    const size_t bound = deflateBound(&stream, rawLength) + 16;
    band.deflated.reset(new uint8_t[bound]);
    stream.next_in = raw.get();
    stream.avail_in = static_cast<uInt>(rawLength);
    stream.next_out = band.deflated.get();
    stream.avail_out = static_cast<uInt>(bound);
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = last ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0;
    band.deflatedLength = stream.total_out;
    deflateEnd(&stream);
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

bool writeChunk(FILE* file, const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> head;
    putBigEndian(head, static_cast<uint32_t>(data.size()));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0L, head.data() + 4, 4);
    // An empty chunk (IEND) has no data: zlib answers a null buffer with a fresh CRC of 0.
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    std::vector<uint8_t> tail;
    putBigEndian(tail, static_cast<uint32_t>(crc));
    return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
           (data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size()) &&
           std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

// The zlib stream of the image data: header, the bands joined, the checksum of them all.
bool imageData(const uint8_t* rgba, int width, int height, bool opaque, std::vector<uint8_t>& out) {
    const int bands = std::min(kBands, height);
    std::vector<Band> parts(bands);
    std::vector<std::thread> helpers;
    for (int b = 0; b < bands; ++b) {
        const int first = height * b / bands, end = height * (b + 1) / bands;
        const bool last = b == bands - 1;
        if (last)
            compressBand(rgba, width, first, end, opaque, true, parts[b]);
        else
            helpers.emplace_back(compressBand, rgba, width, first, end, opaque, false,
                                 std::ref(parts[b]));
    }
    for (std::thread& helper : helpers) helper.join();
    out = {0x78, 0x01};  // deflate, 32 KB window, fastest
    uLong adler = 1;
    for (const Band& band : parts) {
        if (!band.ok) return false;
        out.insert(out.end(), band.deflated.get(), band.deflated.get() + band.deflatedLength);
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawLength));
    }
    putBigEndian(out, static_cast<uint32_t>(adler));
    return true;
}

}  // namespace

bool writePngFile(const std::string& path, const uint8_t* rgba, int width, int height,
                  bool opaque) {
    if (!rgba || width <= 0 || height <= 0) return false;
    std::vector<uint8_t> data;
    if (!imageData(rgba, width, height, opaque, data)) return false;
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    // 8 bits a channel, truecolour with or without alpha, deflate, no filtering choice, no
    // interlace.
    header.insert(header.end(), {8, static_cast<uint8_t>(opaque ? 2 : 6), 0, 0, 0});

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bool ok = std::fwrite(kSignature, 1, sizeof kSignature, file) == sizeof kSignature &&
              writeChunk(file, "IHDR", header) && writeChunk(file, "IDAT", data) &&
              writeChunk(file, "IEND", {});
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace lumen
