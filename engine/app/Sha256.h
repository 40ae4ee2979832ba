// SHA-256 and HMAC-SHA-256 for the identifiers the application derives from machine facts:
// a machine's id is never handed out as it is, only keyed by the application's identifier.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// An incremental SHA-256 digest (FIPS 180-4).
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void Update(std::string_view bytes);
    // The digest of everything given so far; the object must not be updated afterwards.
    Digest Finish();

    static Digest Of(std::string_view bytes);
    // HMAC (RFC 2104) over SHA-256.
    static Digest Hmac(std::string_view key, std::string_view message);
    // Lower-case hexadecimal of the first `bytes` bytes of a digest (all 32 by default).
    static std::string Hex(const Digest& digest, std::size_t bytes = 32);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> _state;
    std::array<std::uint8_t, 64> _buffer{};
    std::size_t _buffered = 0;
    std::uint64_t _length = 0; // bytes
};

} // namespace Engine
