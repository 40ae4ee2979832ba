// Audio clips: WAV decoding of every supported sample format, refusal of malformed or
// truncated files, and wrapping sample access.
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"

#include "ResourcesTestSupport.h"

namespace {

using namespace Engine;
using EngineTests::BuildWav;
using EngineTests::WavSpec;

// One sample format: the bytes of three mono samples and the floats they stand for.
struct FormatCase {
    // Doubles as the test's name in GoogleTest, so it must be unique and hold just letters, digits
    // and underscores.
    const char* label;
    // The format tag of the WAV header: 1 is integer PCM, 3 is floating point.
    std::uint16_t format;
    std::uint16_t bits;
    std::vector<std::uint8_t> bytes;
    std::vector<float> expected;
};

// Copies each float's bytes in the machine's own order, which is the little-endian order of WAV
// files on platforms such as x86.
std::vector<std::uint8_t> FloatBytes(std::initializer_list<float> values) {
    std::vector<std::uint8_t> out;
    for (float v : values) {
        std::uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        out.insert(out.end(), raw, raw + 4);
    }
    return out;
}

class AudioClipFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AudioClipFormatTest, AudioClip_WavSamplesBecomeFloatsInUnitRange) {
    const FormatCase& c = GetParam();
    WavSpec spec;
    spec.format = c.format;
    spec.bits = c.bits;
    spec.samples = c.bytes;
    auto clip = AudioClip::DecodeWav(BuildWav(spec), "tone");
    ASSERT_NE(clip, nullptr);
    // An ASSERT, because the loop below indexes the decoded data by the expected length.
    ASSERT_EQ(clip->Data().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip->Data()[i], c.expected[i], 1e-6f) << i;
}

// Signed formats are divided by half their range: 16384 / 32768 gives 0.5, and the 24-bit bytes FF
// FF FF are -1, giving -1 / 8388608. The 8-bit format is unsigned around 128, so 0 becomes -1 and
// 255 becomes 127 / 128. Floats pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Formats, AudioClipFormatTest,
    ::testing::Values(
        FormatCase{"pcm8", 1, 8, {0, 128, 255}, {-1.0f, 0.0f, 127 / 128.0f}},
        FormatCase{"pcm16", 1, 16, EngineTests::Pcm16({-32768, 0, 16384}), {-1.0f, 0.0f, 0.5f}},
        FormatCase{"pcm24", 1, 24, {0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x40}, {-1.0f, -1 / 8388608.0f, 0.5f}},
        FormatCase{"pcm32", 1, 32, {0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x40}, {-1.0f, 0.0f, 0.5f}},
        FormatCase{"float32", 3, 32, FloatBytes({-0.25f, 0.75f, 1.0f}), {-0.25f, 0.75f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AudioClipTest, AudioClip_StereoWavKeepsFramesRateAndInterleaving) {
    WavSpec spec;
    spec.channels = 2;
    spec.frequency = 44100;
    spec.samples = EngineTests::Pcm16({16384, -16384, 8192, -8192});
    // The decoder must step over a chunk it does not need to reach the format and the data.
    spec.junkChunkFirst = true;
    auto clip = AudioClip::DecodeWav(BuildWav(spec), "ui_button");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "ui_button");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    // Samples counts frames, not single values: four values over two channels make two frames. The
    // data stays left, right, left, right, so index 1 is the first right value, -16384 / 32768 =
    // -0.5, and index 2 the second left one.
    EXPECT_EQ(clip->Samples(), 2);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f / 44100.0f);
    EXPECT_FLOAT_EQ(clip->Data()[1], -0.5f);
    EXPECT_FLOAT_EQ(clip->Data()[2], 0.25f);
}

// A WAV file the decoder must refuse, with a word its error line carries.
struct BadWavCase {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

// The base that the bad cases alter; since the rest stays valid, the reason in the log can be tied
// to the altered part.
WavSpec Valid() {
    WavSpec spec;
    spec.samples = EngineTests::Pcm16({1, 2, 3, 4});
    return spec;
}

// Works on its own copy, so the caller's bytes stay whole. The length to keep must not exceed the
// size, or resize would add zeros instead of cutting.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

std::vector<BadWavCase> BadWavCases() {
    std::vector<BadWavCase> cases;
    cases.push_back({"empty", {}, "not a RIFF WAVE"});
    cases.push_back({"not_riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF WAVE"});
    WavSpec claimsMore = Valid();
    claimsMore.dataSizeOverride = 0x7FFFFFF0;  // a truncated file still claiming its full length
    cases.push_back({"data_claims_more_than_present", BuildWav(claimsMore), "truncated"});
    // The RIFF header takes 12 bytes and a chunk header 8, so 24 bytes end 4 bytes into the
    // 16-byte format body.
    cases.push_back({"cut_inside_format", Cut(BuildWav(Valid()), 24), "format chunk is truncated"});
    // 12 + 8 + 16 = 36 bytes end exactly behind the format chunk, so the format is whole and no
    // data chunk follows.
    cases.push_back({"cut_before_data", Cut(BuildWav(Valid()), 36), "data chunk is missing"});
    WavSpec twelveBits = Valid();
    twelveBits.bits = 12;
    cases.push_back({"twelve_bit", BuildWav(twelveBits), "unsupported sample format"});
    WavSpec float16 = Valid();
    float16.format = 3;
    cases.push_back({"float16", BuildWav(float16), "unsupported sample format"});
    WavSpec adpcm = Valid();
    adpcm.format = 2;
    cases.push_back({"adpcm", BuildWav(adpcm), "unsupported sample format"});
    WavSpec noChannels = Valid();
    noChannels.channels = 0;
    // The block size is set by hand to a plausible 2, so that the channel count is what gets
    // refused.
    noChannels.blockAlignOverride = 2;
    cases.push_back({"no_channels", BuildWav(noChannels), "channel count"});
    WavSpec badBlock = Valid();
    // Three bytes cannot hold a whole number of 16-bit samples.
    badBlock.blockAlignOverride = 3;
    cases.push_back({"block_mismatch", BuildWav(badBlock), "block size"});
    WavSpec zeroRate = Valid();
    zeroRate.frequency = 0;
    cases.push_back({"zero_rate", BuildWav(zeroRate), "sample rate"});
    WavSpec silent = Valid();
    // The data chunk is present but empty, which is reported differently from a missing one.
    silent.samples.clear();
    cases.push_back({"no_samples", BuildWav(silent), "no samples"});
    return cases;
}

class AudioClipBadWavTest : public ::testing::TestWithParam<BadWavCase> {};

TEST_P(AudioClipBadWavTest, AudioClip_MalformedWavGivesNullWithOneError) {
    LogCapture log;
    EXPECT_EQ(AudioClip::DecodeWav(GetParam().bytes, "bad"), nullptr);
    // Exactly one error: a refusal must neither pass silently nor be reported twice.
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    // On failure the first logged message is printed; the empty check keeps that from indexing an
    // empty log.
    EXPECT_TRUE(log.Contains(GetParam().reason)) << (log.Entries().empty() ? "" : log.Entries()[0].message);
}

INSTANTIATE_TEST_SUITE_P(Files, AudioClipBadWavTest, ::testing::ValuesIn(BadWavCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(AudioClipTest, AudioClip_NonFiniteFloatSamplesAreAFormatError) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The bad value stands first, in the middle or last, so checking just one end of the data
    // would not be enough.
    const struct { const char* label; std::vector<std::uint8_t> samples; } cases[] = {
        {"NaN first", FloatBytes({nan, 0.25f, 0.5f})},
        {"infinity last", FloatBytes({0.25f, 0.5f, inf})},
        {"minus infinity", FloatBytes({0.25f, -inf, 0.5f})},
        {"signalling NaN", FloatBytes({0.25f, std::numeric_limits<float>::signaling_NaN()})},
    };
    for (const auto& c : cases) {
        WavSpec spec;
        spec.format = 3;
        spec.bits = 32;
        spec.samples = c.samples;
        // A new capture for each case, so the error count belongs to that case alone.
        LogCapture log;
        EXPECT_EQ(AudioClip::DecodeWav(BuildWav(spec), "nan"), nullptr) << c.label;
        EXPECT_EQ(log.Count(LogType::Error), 1u) << c.label;
        EXPECT_TRUE(log.Contains("not a finite number")) << c.label;
    }
    // The largest finite values still decode as they are.
    WavSpec spec;
    spec.format = 3;
    spec.bits = 32;
    // These values lie far outside -1 to 1 but are finite, so they must be neither refused nor
    // clamped.
    spec.samples = FloatBytes({std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()});
    auto clip = AudioClip::DecodeWav(BuildWav(spec), "large");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Data()[0], std::numeric_limits<float>::max());
}

TEST(AudioClipTest, AudioClip_DataAccessWrapsAtTheEnd) {
    // Three frames of two channels make six values. Offsets count frames, so writing at frame 2
    // starts at index 4: 1 and 2 land in indices 4 and 5, then 3 and 4 in 0 and 1.
    AudioClip clip("loop", 3, 2, 8000);
    const std::vector<float> written = {1, 2, 3, 4};
    ASSERT_TRUE(clip.SetData(written, 2));  // frame 2, then around to frame 0
    EXPECT_EQ(clip.Data(), (std::vector<float>{3, 4, 0, 0, 1, 2}));

    // Eight values are more than the clip holds. From frame 1 the read takes indices 2 to 5, then
    // 0 to 3. The -1 filling would show up wherever nothing was written.
    std::vector<float> read(8, -1.0f);
    ASSERT_TRUE(clip.GetData(read, 1));
    EXPECT_EQ(read, (std::vector<float>{0, 0, 1, 2, 3, 4, 0, 0}));

    LogCapture log;
    // Offset 3 equals the frame count and is the first one out of range; offsets are refused, not
    // wrapped.
    EXPECT_FALSE(clip.GetData(read, 3));
    EXPECT_FALSE(clip.SetData(written, -1));
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST(AudioClipTest, AudioClip_CreateRefusesBadShapes) {
    Harness harness;
    LogCapture log;
    EXPECT_EQ(AudioClip::Create("a", 0, 1, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("b", 10, 0, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("c", 10, 1, 0), nullptr);
    EXPECT_EQ(AudioClip::Create("d", 0x7FFFFFFF, 8, 44100), nullptr);  // would be 64 GiB of samples
    EXPECT_EQ(log.Count(LogType::Error), 4u);

    AudioClip* clip = AudioClip::Create("beep", 4410, 1, 44100);
    ASSERT_NE(clip, nullptr);
    // 4410 frames at 44100 per second last a tenth of a second.
    EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
    EXPECT_EQ(clip->Data().size(), 4410u);
}

} // namespace
