// The older file store's XML content: the bytes of an XML stream and of an XML document,
// what reads back, documents refused on load (a document type declaration among them, so
// no entity of the input is ever expanded), writer calls refused before they write, and
// failed saves that keep both copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "StorageTestSupport.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "framework/host/CairnFoundation.h"
#include "storage/serialization/XmlStreams.h"
#include "storage/storages/Storage.h"

namespace {

using Cairn::Storage;
using Cairn::XmlDocument;
using Cairn::XmlReader;
using Cairn::XmlWriter;
using StorageTesting::Present;
using StorageTesting::ReadFile;
using StorageTesting::WriteFile;

// These tests run the store's XML save and load calls on real files in the internal storage folder
// and compare the bytes found there. Content passes through small serializable types: one drives
// the writer and reader call by call, one builds and reads a document tree, and one plays whatever
// calls a case hands it. A save over an existing profile.xml leaves the previous content in
// profile_old.xml, so a save that must fail is judged by both files. The stream and document
// layouts begin with the same preamble, a UTF-8 byte order mark and the XML declaration, and
// differ after it.
constexpr const char* PREAMBLE = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// A profile kept as an XML stream: a root with an attribute, a text element, an empty one.
struct StreamProfile final : Cairn::IXmlSerializable {
    std::string name;
    int level = 0;
    // Starts at 0 so that the -1 handed over by a plain LoadXml can be told from a field that was
    // not set.
    int version = 0;
    std::function<void(XmlWriter&)> extra; // more content before the root ends

    void Serialize(XmlWriter& writer) override {
        writer.WriteStartElement("profile");
        writer.WriteAttributeString("level", std::to_string(level));
        writer.WriteElementString("name", name);
        writer.WriteElementString("empty", "");
        // Runs while the root is still open. WriteEndElement ends the innermost open element, so
        // if extra leaves "open" and "inner" unended, the call below ends "inner", and closing the
        // writer ends "open" and "profile".
        if (extra) extra(writer);
        writer.WriteEndElement();
    }
    void Deserialize(XmlReader& reader, int readVersion) override {
        version = readVersion;
        // Moves onto the root's start tag. The attribute has to be taken there, because
        // ReadStartElement steps past the tag into its content.
        reader.Read();
        level = std::stoi(reader.GetAttribute("level").value());
        reader.ReadStartElement("profile");
        name = reader.ReadElementString("name");
        // The text is dropped, but the element must be consumed so that the reader stands at the
        // end of the root for ReadEndElement.
        reader.ReadElementString("empty");
        reader.ReadEndElement();
    }
};

// Content that makes the writer calls a case asks for.
struct Scripted final : Cairn::IXmlSerializable {
    // Must be set before a save: calling an empty std::function throws std::bad_function_call. A
    // case that writes nothing passes a lambda with an empty body instead.
    std::function<void(XmlWriter&)> calls;
    void Serialize(XmlWriter& writer) override { calls(writer); }
    void Deserialize(XmlReader&, int) override {}
};

// The same profile kept as an XML document.
struct DocumentProfile final : Cairn::IXmlDocumentSerializable {
    std::string name;
    bool refuse = false;

    void Serialize(XmlDocument& xml) override {
        if (refuse) throw std::runtime_error("cannot describe itself");
        pugi::xml_node root = xml.append_child("profile");
        // A fixed level that Deserialize does not read back; it shows up in the compared bytes.
        root.append_attribute("level") = 3;
        root.append_child("name").text() = name.c_str();
    }
    // pugixml returns null handles for missing children and an empty text from them, so a document
    // without these elements gives an empty name, not an error.
    void Deserialize(const XmlDocument& xml) override { name = xml.child("profile").child("name").text().get(); }
};

class LegacyStorageXmlTest : public ::testing::Test {
protected:
    LegacyStorageXmlTest() {
        Cairn::CairnFoundation::Instance()->RunStage1();
        folder = Cairn::CairnFoundation::Instance()->InternalStoragePath();
    }
    std::string At(const std::string& file) const { return (std::filesystem::path(folder) / file).string(); }

    // A member, so it is constructed before the fixture's constructor body calls RunStage1 and
    // asks for the storage path.
    Engine::Harness harness;
    std::string folder;
};

TEST_F(LegacyStorageXmlTest, StreamContentHasTheDefaultLayoutAndReadsBack) {
    StreamProfile saved;
    saved.name = "Ada & \"Bo\" <3";
    saved.level = 3;
    Storage::SaveXml("profile.xml", &saved);
    // In element text & and < are escaped while double quotes stay as they are. An element with
    // empty text is written in the short form, with a space before the slash.
    EXPECT_EQ(ReadFile(At("profile.xml")), std::string(PREAMBLE) +
                                               "<profile level=\"3\"><name>Ada &amp; \"Bo\" &lt;3</name><empty /></profile>");
    StreamProfile loaded;
    EXPECT_TRUE(Storage::LoadXml("profile.xml", &loaded, nullptr, nullptr));
    EXPECT_EQ(loaded.name, saved.name);
    EXPECT_EQ(loaded.level, 3);
    EXPECT_EQ(loaded.version, -1);

    // Elements left open are ended when the writer closes.
    saved.extra = [](XmlWriter& writer) {
        writer.WriteStartElement("open");
        writer.WriteStartElement("inner");
    };
    // Taken before the next save, which moves exactly these bytes into profile_old.xml.
    const std::string first = ReadFile(At("profile.xml"));
    Storage::SaveXml("profile.xml", &saved);
    EXPECT_EQ(ReadFile(At("profile_old.xml")), first);
    EXPECT_NE(ReadFile(At("profile.xml")).find("<open><inner /></open></profile>"), std::string::npos);

    // Saving null content removes the file and does not write an empty one.
    Storage::SaveXml("profile.xml", nullptr);
    EXPECT_FALSE(Storage::FileExists("profile.xml"));
}

TEST_F(LegacyStorageXmlTest, DocumentContentIsIndentedAndReadsBack) {
    DocumentProfile saved;
    saved.name = "Ada";
    Storage::SaveXmlDocument("profile.xml", &saved);
    // Unlike the stream layout, each element starts on its own line, children are indented by two
    // spaces, and the text ends with a line break.
    EXPECT_EQ(ReadFile(At("profile.xml")),
              std::string(PREAMBLE) + "\n<profile level=\"3\">\n  <name>Ada</name>\n</profile>\n");
    DocumentProfile loaded;
    EXPECT_TRUE(Storage::LoadXmlDocument("profile.xml", &loaded, nullptr, nullptr));
    EXPECT_EQ(loaded.name, "Ada");

    // The document is made before any file is touched: a failure leaves no temporary copy.
    DocumentProfile refusing;
    refusing.refuse = true;
    EXPECT_THROW(Storage::SaveXmlDocument("profile.xml", &refusing), std::runtime_error);
    EXPECT_FALSE(Present(At("profile_tmp.xml")));
    EXPECT_NE(ReadFile(At("profile.xml")).find("Ada"), std::string::npos);
}

TEST_F(LegacyStorageXmlTest, RefusedDocumentsCountAsBrokenCopiesAndExpandNothing) {
    // The first two texts are refused for their document type declaration alone, one with an
    // internal entity and one with an external identifier. The others have a second root, text
    // before the root, a root that is not ended, and no bytes at all.
    const char* const cases[] = {
        "<!DOCTYPE profile [<!ENTITY who \"Mallory\">]><profile level=\"1\"><name>&who;</name><empty/></profile>",
        "<!DOCTYPE profile SYSTEM \"file:///etc/passwd\"><profile level=\"1\"><name>x</name><empty/></profile>",
        "<profile level=\"1\"><name>x</name><empty/></profile><second/>",
        "junk<profile level=\"1\"><name>x</name><empty/></profile>",
        "<profile level=\"1\"><name>x</name>",
        "",
    };
    for (const char* bytes : cases) {
        SCOPED_TRACE(bytes);
        WriteFile(At("profile.xml"), bytes);
        // The same callback fills both failure positions of both loads, so 2 stands for one report
        // from each load; a load that reported twice would push the count higher.
        int failures = 0;
        const auto failed = [&failures](const std::exception& error) {
            ++failures;
            EXPECT_NE(dynamic_cast<const Cairn::XmlException*>(&error), nullptr) << error.what();
        };
        // Created anew for each case, so a message logged by an earlier case cannot satisfy the
        // check below.
        Engine::LogCapture log;
        StreamProfile stream;
        EXPECT_FALSE(Storage::LoadXml("profile.xml", &stream, failed, failed));
        DocumentProfile document;
        EXPECT_FALSE(Storage::LoadXmlDocument("profile.xml", &document, failed, failed));
        EXPECT_EQ(failures, 2);
        EXPECT_TRUE(log.Contains("File 'profile.xml' is corrupted"));
        EXPECT_EQ(ReadFile(At("profile.xml")), bytes) << "a broken copy stays as it is";
    }
}

TEST_F(LegacyStorageXmlTest, WriterRefusesBadCallsAndTheSaveKeepsBothCopies) {
    struct Case {
        const char* name;
        std::function<void(XmlWriter&)> calls;
        // True where the text itself cannot be written (a bad name, character or encoding), false
        // where the call comes at the wrong moment. std::invalid_argument derives from
        // std::logic_error.
        bool badArgument; // std::invalid_argument, else std::logic_error
    };
    // Cases that open "r" first do so to reach the call under test. The lone \xC3 starts a
    // two-byte UTF-8 sequence that has no second byte. In the last case no call throws, so the
    // refusal comes when the save finishes a document without a root.
    const Case cases[] = {
        {"name with a space", [](XmlWriter& w) { w.WriteStartElement("two words"); }, true},
        {"name starting with a digit", [](XmlWriter& w) { w.WriteStartElement("r"); w.WriteElementString("1st", "x"); }, true},
        {"control character", [](XmlWriter& w) { w.WriteStartElement("r"); w.WriteString(std::string("a\x01", 2)); }, true},
        {"ill-formed UTF-8", [](XmlWriter& w) { w.WriteStartElement("r"); w.WriteAttributeString("a", "\xC3"); }, true},
        {"attribute after content", [](XmlWriter& w) { w.WriteStartElement("r"); w.WriteString("t"); w.WriteAttributeString("a", "1"); }, false},
        {"repeated attribute", [](XmlWriter& w) { w.WriteStartElement("r"); w.WriteAttributeString("a", "1"); w.WriteAttributeString("a", "2"); }, false},
        {"end without start", [](XmlWriter& w) { w.WriteEndElement(); }, false},
        {"second root", [](XmlWriter& w) { w.WriteElementString("r", ""); w.WriteStartElement("s"); }, false},
        {"no root", [](XmlWriter&) {}, false},
    };
    // Two saves with different names give the active file "second" and the backup "first". Since
    // the two differ, a failed save that moved one copy over the other would be noticed.
    StreamProfile profile;
    profile.name = "first";
    Storage::SaveXml("profile.xml", &profile);
    profile.name = "second";
    Storage::SaveXml("profile.xml", &profile);
    const std::string active = ReadFile(At("profile.xml"));
    const std::string backup = ReadFile(At("profile_old.xml"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scripted failing;
        failing.calls = c.calls;
        if (c.badArgument) EXPECT_THROW(Storage::SaveXml("profile.xml", &failing), std::invalid_argument);
        else EXPECT_THROW(Storage::SaveXml("profile.xml", &failing), std::logic_error);
        EXPECT_EQ(ReadFile(At("profile.xml")), active);
        EXPECT_EQ(ReadFile(At("profile_old.xml")), backup);
    }

    // Nothing of a refused call reaches the stream.
    std::ostringstream out;
    XmlWriter writer(out);
    writer.WriteStartElement("root");
    EXPECT_THROW(writer.WriteStartElement("bad name"), std::invalid_argument);
    EXPECT_THROW(writer.WriteString("\x02"), std::invalid_argument);
    // Close ends the root. Had a refused call written anything, the start tag would already have
    // been finished and the short form <root /> could not appear.
    writer.Close();
    EXPECT_EQ(out.str(), std::string(PREAMBLE) + "<root />");
}

} // namespace
