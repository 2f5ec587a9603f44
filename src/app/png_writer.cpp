/*
 * Builds a complete PNG in memory: the signature, then a header, an image data and an end chunk,
 * framed by one helper that adds the length and the checksum. The pixel rows are gathered into a
 * single buffer, a filter byte before each, and wrapped in a zlib stream of stored blocks, so no
 * compression library is needed. The nearest-pixel scaler is independent of the encoder; both
 * answer an invalid bitmap with an empty result.
 */
#include "app/png_writer.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourTypeRgba = 6;
constexpr uint8_t kFilterNone = 0;
constexpr uint8_t kZlibMethod = 0x78;  // deflate, 32 KiB window
constexpr uint8_t kZlibFlags = 0x01;   // no dictionary, fastest; (0x78 * 256 + 0x01) % 31 == 0
constexpr std::size_t kMaxStoredBlock = 65535;
constexpr uint32_t kAdlerModulus = 65521;

// Takes the bits lowest first. The inversion on entry undoes the one on exit, so passing an
// earlier result as `crc` continues that checksum over further bytes.
uint32_t Crc32(const uint8_t* bytes, std::size_t count, uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // `0u - (crc & 1u)` is all ones when the low bit is set and 0 otherwise, which applies
            // the polynomial without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Reducing after each addition keeps both sums below 65521, so they fit the two 16-bit halves of
// the result. Empty input gives 1.
uint32_t Adler32(const std::vector<uint8_t>& bytes) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : bytes) {
        a = (a + byte) % kAdlerModulus;
        b = (b + a) % kAdlerModulus;
    }
    return (b << 16) | a;
}

void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void PutLittle16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The length counts `data` alone, while the CRC covers the type and the data; hence the joined
// copy.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBig32(out, Crc32(typed.data(), typed.size()));
}

// The zlib stream of `raw` in stored (uncompressed) deflate blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out{kZlibMethod, kZlibFlags};
    std::size_t offset = 0;
    // The test comes last so that empty input still gets its one final block. 70000 bytes give a
    // block of 65535 with flag 0 and one of 4465 with flag 1.
    do {
        const std::size_t count = std::min(kMaxStoredBlock, raw.size() - offset);
        const bool last = offset + count == raw.size();
        out.push_back(last ? 1 : 0);
        PutLittle16(out, static_cast<uint32_t>(count));
        // A stored block repeats its length as a ones' complement, which decoders check.
        PutLittle16(out, static_cast<uint32_t>(~count & 0xFFFF));
        out.insert(out.end(), raw.begin() + static_cast<long>(offset),
                   raw.begin() + static_cast<long>(offset + count));
        offset += count;
    } while (offset < raw.size());
    // The checksum is taken over the unwrapped bytes and is big-endian, unlike the block lengths.
    PutBig32(out, Adler32(raw));
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const platform::Bitmap& bitmap) {
    if (!bitmap.IsValid()) {
        return {};
    }
    std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(bitmap.width));
    PutBig32(header, static_cast<uint32_t>(bitmap.height));
    // The three zeros are the compression method, the filter method and no interlacing.
    header.insert(header.end(), {kBitDepth, kColourTypeRgba, 0, 0, 0});
    PutChunk(out, "IHDR", header);

    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(bitmap.height));
    for (int row = 0; row < bitmap.height; ++row) {
        raw.push_back(kFilterNone);
        const auto start = bitmap.rgba.begin() + static_cast<long>(rowBytes) * row;
        raw.insert(raw.end(), start, start + static_cast<long>(rowBytes));
    }
    PutChunk(out, "IDAT", StoredZlib(raw));
    PutChunk(out, "IEND", {});
    return out;
}

platform::Bitmap ScaleToSize(const platform::Bitmap& bitmap, int size) {
    platform::Bitmap scaled;
    if (!bitmap.IsValid() || size < 1) {
        return scaled;
    }
    scaled.width = size;
    scaled.height = size;
    scaled.rgba.resize(static_cast<std::size_t>(scaled.width) * scaled.height * 4);
    for (int y = 0; y < scaled.height; ++y) {
        for (int x = 0; x < scaled.width; ++x) {
            // Multiplying before dividing keeps the integer ratio exact: from 32 to 16 pixels
            // column 5 reads column 10, from 32 to 64 it reads column 2.
            const std::size_t from =
                (static_cast<std::size_t>(y * bitmap.height / size) * bitmap.width +
                 static_cast<std::size_t>(x * bitmap.width / size)) *
                4;
            const std::size_t to = (static_cast<std::size_t>(y) * scaled.width + x) * 4;
            std::copy_n(bitmap.rgba.begin() + static_cast<long>(from), 4,
                        scaled.rgba.begin() + static_cast<long>(to));
        }
    }
    return scaled;
}
