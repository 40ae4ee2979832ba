// The digest behind the device identifier, against the published test vectors.
#include "engine/app/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Sha256;

struct DigestCase {
    std::string input;
    const char* hex;
};

class Sha256Test : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Sha256Test, Sha256_MatchesPublishedVectors) {
    EXPECT_EQ(Sha256::Hex(Sha256::Of(GetParam().input)), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, Sha256Test,
    ::testing::Values(
        DigestCase{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        DigestCase{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        DigestCase{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                   "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        DigestCase{std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}));

TEST(Sha256Hmac, Sha256_HmacMatchesRfc4231) {
    // Test case 2 of RFC 4231.
    EXPECT_EQ(Sha256::Hex(Sha256::Hmac("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Test case 6: a key longer than the block is hashed first.
    EXPECT_EQ(Sha256::Hex(Sha256::Hmac(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Sha256Hmac, Sha256_IncrementalUpdatesAcrossBlockEdgesAgreeWithOneShot) {
    const std::string text(200, 'x');
    Sha256 parts;
    parts.Update(text.substr(0, 55));
    parts.Update(text.substr(55, 9));
    parts.Update(text.substr(64));
    EXPECT_EQ(parts.Finish(), Sha256::Of(text));
}

} // namespace
