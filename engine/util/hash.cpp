/*
 * Checksums and hex text: CRC-32 from a table built at compile time, and MD5 through OpenSSL,
 * whose digest can be written out as hex digits.
 */
#include <openssl/evp.h>

#include <array>

#include "engine/util/codec.hpp"

namespace eng {

namespace {

// Reflected polynomial 0xEDB88320, the one zlib and Ethernet use.
constexpr std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Runs the eight bits of n through the polynomial in advance, so crc32 can take a whole
        // byte per step.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr auto kCrcTable = make_crc_table();

}  // namespace

// `start` is a previous result, so a long buffer can be fed in pieces.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t start) {
    // Undoes the inversion that ended the previous call; with start 0 the register begins as all
    // ones.
    std::uint32_t c = ~start;
    for (std::size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

std::uint32_t crc32(std::string_view data) {
    return crc32(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

Bytes md5_raw(std::string_view data) {
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    // On failure the digest comes back empty, and md5_hex then returns an empty string.
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) length = 0;
    digest.resize(length);
    return digest;
}

std::string md5_hex(std::string_view data) {
    const Bytes digest = md5_raw(data);
    return hex_lower(digest.data(), digest.size());
}

std::string hex_lower(const std::uint8_t* data, std::size_t size) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: 0xAF becomes "af".
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 15];
    }
    return out;
}

}  // namespace eng
