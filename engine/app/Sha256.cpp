/*
 * Computes SHA-256 digests incrementally, with the keyed HMAC and the hexadecimal text built on
 * top. Update gathers input in a 64-byte buffer and passes each full one to Block, which folds it
 * into the eight state words; Finish pads what is left, runs the last one or two blocks and writes
 * the state out as bytes. Of wraps that sequence for a single string, and Hmac runs it twice over
 * differently keyed prefixes. Finish pads in the same buffer and state that Update fills, so each
 * message needs its own object.
 */
#include "engine/app/Sha256.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr std::array<std::uint32_t, 64> kRound{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// The count must stay between 1 and 31: at 0 the left shift would be by 32, which is undefined for
// a 32-bit value.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

} // namespace

Sha256::Sha256()
    : _state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::Block(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w;
    // Words are assembled big-endian from single bytes, so neither the host's byte order nor the
    // block's alignment matters: 61 62 63 80 gives 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t(block[i * 4]) << 24) | (std::uint32_t(block[i * 4 + 1]) << 16) |
               (std::uint32_t(block[i * 4 + 2]) << 8) | std::uint32_t(block[i * 4 + 3]);
    // Each word depends on words 2 to 16 places back, so the schedule has to be filled in
    // ascending order.
    for (int i = 16; i < 64; ++i) {
        std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3];
    std::uint32_t e = _state[4], f = _state[5], g = _state[6], h = _state[7];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t s1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
        std::uint32_t choice = (e & f) ^ (~e & g);
        std::uint32_t t1 = h + s1 + choice + kRound[i] + w[i];
        std::uint32_t s0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
        std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        std::uint32_t t2 = s0 + majority;
        // The shift runs from h down to a so that each value is copied before it is overwritten; e
        // takes the old d before d changes.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding to the previous state chains the blocks together; the unsigned sums wrap modulo 2^32,
    // as the algorithm requires.
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
    _state[4] += e;
    _state[5] += f;
    _state[6] += g;
    _state[7] += h;
}

void Sha256::Update(std::string_view bytes) {
    _length += bytes.size();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t left = bytes.size();
    while (left > 0) {
        // Fewer than 64 bytes wait here on entry, so each pass takes at least one. With 60 waiting
        // and 10 given, the first pass takes 4 and hashes the block, the second keeps 6.
        std::size_t take = std::min(left, _buffer.size() - _buffered);
        std::copy_n(data, take, _buffer.begin() + static_cast<std::ptrdiff_t>(_buffered));
        _buffered += take;
        data += take;
        left -= take;
        if (_buffered == _buffer.size()) {
            Block(_buffer.data());
            _buffered = 0;
        }
    }
}

Sha256::Digest Sha256::Finish() {
    // Taken from the message length alone; the padding below is not counted.
    const std::uint64_t bits = _length * 8;
    _buffer[_buffered++] = 0x80;
    // The last 8 bytes are reserved for the bit length. A 55-byte message reaches 56 with its
    // marker and fits one block; a 56-byte one reaches 57 and needs a second.
    if (_buffered > 56) {
        std::fill(_buffer.begin() + static_cast<std::ptrdiff_t>(_buffered), _buffer.end(), 0);
        Block(_buffer.data());
        _buffered = 0;
    }
    std::fill(_buffer.begin() + static_cast<std::ptrdiff_t>(_buffered), _buffer.begin() + 56, 0);
    for (int i = 0; i < 8; ++i) _buffer[56 + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    Block(_buffer.data());
    Digest digest;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) digest[i * 4 + j] = static_cast<std::uint8_t>(_state[i] >> (24 - 8 * j));
    return digest;
}

Sha256::Digest Sha256::Of(std::string_view bytes) {
    Sha256 hash;
    hash.Update(bytes);
    return hash.Finish();
}

Sha256::Digest Sha256::Hmac(std::string_view key, std::string_view message) {
    std::array<std::uint8_t, 64> block{};
    // A key longer than a block is replaced by its 32-byte digest; a shorter one keeps the zeros
    // that fill the rest of the block.
    if (key.size() > block.size()) {
        Digest hashed = Of(key);
        std::copy(hashed.begin(), hashed.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    std::string inner(64, '\0'), outer(64, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) {
        inner[i] = static_cast<char>(block[i] ^ 0x36);
        outer[i] = static_cast<char>(block[i] ^ 0x5c);
    }
    Sha256 first;
    first.Update(inner);
    first.Update(message);
    Digest innerDigest = first.Finish();
    Sha256 second;
    second.Update(outer);
    second.Update(std::string_view(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
    return second.Finish();
}

std::string Sha256::Hex(const Digest& digest, std::size_t bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    bytes = std::min(bytes, digest.size());
    std::string text;
    text.reserve(bytes * 2);
    for (std::size_t i = 0; i < bytes; ++i) {
        text.push_back(kDigits[digest[i] >> 4]);
        text.push_back(kDigits[digest[i] & 0x0f]);
    }
    return text;
}

} // namespace Engine
