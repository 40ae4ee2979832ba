// Manifest elements of the Android build records: values of digits only are escaped into
// UTF-16 escapes in the caller's own vector (so several elements share one escape each), the
// format is filled with the values, and an empty value list changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "platform/build/AndroidBuildSettings.h"
#include "platform/build/AndroidManifestElement.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

TEST(AndroidManifestElementTest, ConvertToUnicode_WritesEveryNonZeroUtf16ByteAsAnEscape) {
    struct Case {
        std::string value;
        std::string escaped;
    };
    const Case cases[] = {
        {"", ""},
        {"7", "\\u0037"},
        {"12345", "\\u0031\\u0032\\u0033\\u0034\\u0035"},
        {"Ab", "\\u0041\\u0062"},
        // U+00E9: bytes E9 00; the zero byte is dropped.
        {"\xC3\xA9", "\\u00E9"},
        // U+20AC: bytes AC 20, low byte first.
        {"\xE2\x82\xAC", "\\u00AC\\u0020"},
        // U+1F600 is the surrogate pair D83D DE00: bytes 3D D8 00 DE.
        {"\xF0\x9F\x98\x80", "\\u003D\\u00D8\\u00DE"},
    };
    for (const Case& c : cases) EXPECT_EQ(AndroidManifestElement::ConvertToUnicode(c.value), c.escaped) << c.value;
}

TEST(AndroidManifestElementTest, IsDigitsOnly_AcceptsOnlyZeroToNine) {
    struct Case {
        std::string text;
        bool digits;
    };
    const Case cases[] = {{"", true}, {"0123456789", true}, {"12a", false}, {"-1", false}, {"1.5", false},
                          {" 1", false}, {"\\u0031", false}, {"\xD9\xA3", false}};
    for (const Case& c : cases) EXPECT_EQ(AndroidManifestElement::IsDigitsOnly(c.text), c.digits) << c.text;
}

TEST(AndroidManifestElementTest, SetValues_EscapesDigitValuesInTheCallersVectorAndFillsTheFormat) {
    AndroidManifestElement element(AndroidManifestParent::Application, "{0}/{1}");
    std::vector<std::string> values = {"12345", "abc"};
    element.SetValues(values);
    EXPECT_EQ(element.Content(), "\\u0031\\u0032\\u0033\\u0034\\u0035/abc");
    EXPECT_EQ(values, (std::vector<std::string>{"\\u0031\\u0032\\u0033\\u0034\\u0035", "abc"}));
}

TEST(AndroidManifestElementTest, SetKeysToManifest_EscapesAValueOnceForEveryElement) {
    AndroidBuildSettings settings;
    settings.SetAndroidManifestElements({
        {AndroidManifestParent::Application, "<meta-data android:name=\"app_id\" android:value=\"{0}\"/>"},
        {AndroidManifestParent::MainActivity, "{1}:{0}"},
    });
    std::vector<std::string> keys = {"42", "key"};
    settings.SetKeysToManifest(keys);
    const std::vector<AndroidManifestElement>& elements = settings.AndroidManifestElements();
    EXPECT_EQ(elements[0].Content(), "<meta-data android:name=\"app_id\" android:value=\"\\u0034\\u0032\"/>");
    EXPECT_EQ(elements[1].Content(), "key:\\u0034\\u0032") << "the escaped value is not escaped again";
    EXPECT_EQ(keys[0], "\\u0034\\u0032");
}

TEST(AndroidManifestElementTest, SetValues_WithoutValuesLogsAndKeepsTheFormat) {
    TestSupport::ScopedDebugBuild debugBuild(true);
    Engine::LogCapture log;
    AndroidManifestElement element(AndroidManifestParent::Manifest, "<uses-permission android:name=\"{0}\"/>");
    std::vector<std::string> none;
    element.SetValues(none);
    EXPECT_TRUE(log.Contains("Values is null"));
    EXPECT_EQ(element.content, "");
    EXPECT_EQ(element.Content(), "<uses-permission android:name=\"{0}\"/>");

    // A filled element keeps its filling when it is later given no values.
    std::vector<std::string> values = {"x"};
    element.SetValues(values);
    element.SetValues(none);
    EXPECT_EQ(element.Content(), "<uses-permission android:name=\"x\"/>");
}

} // namespace
