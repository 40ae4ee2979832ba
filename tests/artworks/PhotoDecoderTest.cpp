// A player's photo as the generator's input: row 0 at the bottom, RGBA, and the files whose
// claimed size or content is refused before they can cost memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artworks/photo/PhotoDecoder.h"
#include "engine/ImageTestEncoders.h"
#include "engine/ResourcesTestImages.h"

namespace {

using PhotoImport::PhotoDecoder;

TEST(PhotoDecoder, FilesBecomePicturesWithRowZeroAtTheBottom) {
    std::string problem;
    const auto png = PhotoDecoder::Decode(EngineTests::RedOverBluePng(), problem);
    ASSERT_TRUE(png) << problem;
    ASSERT_EQ(png->Width, 1);
    ASSERT_EQ(png->Height, 2);
    EXPECT_EQ(png->Colors[0], Engine::Color32(0, 0, 255, 255)) << "the file's last row is row 0";
    EXPECT_EQ(png->Colors[1], Engine::Color32(255, 0, 0, 255));

    std::vector<std::uint8_t> rgb(8 * 4 * 3, 200);
    const auto jpeg = PhotoDecoder::Decode(EngineTests::MakeJpeg(8, 4, rgb), problem);
    ASSERT_TRUE(jpeg) << problem;
    EXPECT_EQ(jpeg->Colors.size(), 32u);
    EXPECT_EQ(jpeg->Colors[5].a, 255) << "JPEG has no alpha; the picture is opaque";
    EXPECT_NEAR(jpeg->Colors[5].r, 200, 3);
}

TEST(PhotoDecoder, PhonePhotosComeOutTheWayTheyWereTaken) {
    // A portrait photo as a phone stores it: the sensor's landscape rows, tagged to be shown a
    // quarter turn clockwise. The stored left half (red) is the shown top; the file is CMYK.
    EngineTests::JpegFile file = EngineTests::Jpeg(16, 8, JCS_CMYK, JCS_CMYK, true);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            for (int ink : {x < 8 ? 0 : 255, 255, x < 8 ? 255 : 0, 0}) file.pixels.push_back(static_cast<std::uint8_t>(255 - ink));
    file.app1 = EngineTests::ExifWithOrientation(6, false);
    std::string problem;
    const auto photo = PhotoDecoder::Decode(EngineTests::WriteJpeg(file), problem);
    ASSERT_TRUE(photo) << problem;
    ASSERT_EQ(photo->Width, 8);
    ASSERT_EQ(photo->Height, 16);
    const Engine::Color32 top = photo->Colors[static_cast<std::size_t>(12 * 8 + 4)], bottom = photo->Colors[4 * 8 + 4];
    EXPECT_NEAR(top.r, 255, 4);
    EXPECT_NEAR(top.b, 0, 4);
    EXPECT_NEAR(bottom.r, 0, 4);
    EXPECT_NEAR(bottom.b, 255, 4);
}

TEST(PhotoDecoder, RefusesWhatIsNotAUsablePicture) {
    const std::vector<std::uint8_t> whole = EngineTests::MakePng(30, 30, 3, std::vector<std::uint8_t>(30 * 30 * 3, 5));
    const std::vector<std::uint8_t> truncated(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    // A 1 x 40000 strip: each side within what a file may claim, but one side above MAX_SIDE.
    std::vector<std::uint8_t> strip = EngineTests::MakePng(1, 40000, 1, std::vector<std::uint8_t>(40000, 1));
    const std::vector<std::vector<std::uint8_t>> files = {{}, {0xFF, 0xD8, 0xFF}, {'G', 'I', 'F', '8', '9', 'a'}, truncated, strip};
    for (const auto& file : files) {
        std::string problem;
        EXPECT_FALSE(PhotoDecoder::Decode(file, problem)) << file.size() << " bytes";
        EXPECT_FALSE(problem.empty()) << file.size() << " bytes";
    }
}

} // namespace
