/*
 * Checks reading and writing of XML property lists. Text or a file goes through a reader that
 * yields either a value or an error with file and reason; toMap and toList then accept just the
 * matching root and pass earlier errors on. The writer turns a value back into XML or refuses it,
 * and its output is read again to show that nothing was lost. Reading and writing share one limit
 * on nesting depth.
 */
#include "engine/io/PropertyList.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::PropertyList;
using engine::PropertyMap;
using engine::PropertyValue;
using Type = engine::PropertyValue::Type;
namespace plist = engine::plist;

namespace {

std::string doc(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Builds arrays inside one another, the innermost one empty: nested(2) gives
// <array><array></array></array>.
std::string nested(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<array>";
    for (int i = 0; i < depth; ++i)
        s += "</array>";
    return s;
}

} // namespace

TEST(PropertyListTest, reads_every_value_type)
{
    // Blanks around an integer are skipped, while those in a string are content and stay. Dates
    // and data blocks come back as their plain text; nothing is decoded.
    auto r = plist::toMap(plist::readBuffer(doc(R"(<dict>
        <key>name</key><string>Cessna &amp; co &lt;1&gt;</string>
        <key>empty</key><string/>
        <key>spaces</key><string>  </string>
        <key>cdata</key><string>a<![CDATA[<b>]]>c</string>
        <key>count</key><integer> 42 </integer>
        <key>negative</key><integer>-7</integer>
        <key>plus</key><integer>+3</integer>
        <key>big</key><integer>4294967296</integer>
        <key>speed</key><real>1.5</real>
        <key>tiny</key><real>-2.5e-3</real>
        <key>whole</key><real>3</real>
        <key>on</key><true/>
        <key>off</key><false></false>
        <key>when</key><date>2024-05-01T10:00:00Z</date>
        <key>blob</key><data>AAEC</data>
        <key>umlaut</key><string>Grüße</string>
    </dict>)")));
    ASSERT_TRUE(r.ok()) << r.error();
    const PropertyMap& m = r.value;
    EXPECT_EQ(m.at("name"), PropertyValue("Cessna & co <1>"));
    EXPECT_EQ(m.at("empty"), PropertyValue(""));
    EXPECT_EQ(m.at("spaces"), PropertyValue("  "));
    EXPECT_EQ(m.at("cdata"), PropertyValue("a<b>c"));
    EXPECT_EQ(m.at("count"), PropertyValue(42));
    EXPECT_EQ(m.at("negative"), PropertyValue(-7));
    EXPECT_EQ(m.at("plus"), PropertyValue(3));
    // 4294967296 is 2^32 and does not fit a 32-bit int, so the reader hands it over as a double.
    EXPECT_EQ(m.at("big"), PropertyValue(4294967296.0));
    EXPECT_EQ(m.at("speed"), PropertyValue(1.5));
    EXPECT_EQ(m.at("tiny"), PropertyValue(-2.5e-3));
    EXPECT_EQ(m.at("whole"), PropertyValue(3.0));
    EXPECT_EQ(m.at("on"), PropertyValue(true));
    EXPECT_EQ(m.at("off"), PropertyValue(false));
    EXPECT_EQ(m.at("when"), PropertyValue("2024-05-01T10:00:00Z"));
    EXPECT_EQ(m.at("blob"), PropertyValue("AAEC"));
    EXPECT_EQ(m.at("umlaut"), PropertyValue("Grüße"));
    // Catches an additional entry that none of the lookups above would notice.
    EXPECT_EQ(m.size(), 16u);
}

TEST(PropertyListTest, reads_nested_and_empty_containers_in_file_order)
{
    auto r = plist::readBuffer(doc(R"(<array>
        <dict><key>id</key><string>B737</string><key>runways</key><array><integer>2</integer><integer>1</integer></array></dict>
        <dict/>
        <array></array>
        <dict>
        </dict>
        <!-- a comment between values -->
        <string>last</string>
    </array>)"));
    ASSERT_TRUE(r.ok()) << r.error();
    const PropertyList& list = r.value.asList();
    // Line breaks, indentation and the comment between values must not count as entries, which
    // leaves five. This is an ASSERT because the indexing below relies on it.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(lookup(list[0].asMap(), "id").asString(), "B737");
    EXPECT_EQ(lookup(list[0].asMap(), "runways"), PropertyValue(PropertyList{2, 1}));
    EXPECT_EQ(list[1], PropertyValue(PropertyMap{}));
    EXPECT_EQ(list[2], PropertyValue(PropertyList{}));
    EXPECT_EQ(list[3], PropertyValue(PropertyMap{}));
    EXPECT_EQ(list[4].asString(), "last");
}

TEST(PropertyListTest, accepts_a_doctype_and_a_bare_root)
{
    auto r = plist::readBuffer("<!DOCTYPE plist PUBLIC \"-//X//DTD PLIST 1.0//EN\" \"plist.dtd\">"
                               "<plist><integer>5</integer></plist>");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value, PropertyValue(5));
}

TEST(PropertyListTest, rejects_bad_documents_with_file_and_reason)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is a fragment to be found in the message, so the cases do not fix the exact
    // wording or the position in front of it. Broken XML, a wrong frame around the value and
    // well-formed XML that breaks plist rules all have to be refused.
    const Case cases[] = {
        {"", "malformed XML"},
        {"<plist><dict><key>a</key>", "malformed XML at line 1, column"},
        {"<plist><string>a</strin></plist>", "malformed XML"},
        {"<dict/>", "root element is <dict>, not <plist>"},
        {"<plist></plist>", "<plist> holds no value"},
        {"<plist><true/><false/></plist>", "more than one value"},
        {"<plist>stray</plist>", "text directly inside <plist>"},
        {"<plist><dict><key>speed</key></dict></plist>", "key 'speed' has no value"},
        {"<plist><dict><key>a</key><key>b</key><true/></dict></plist>", "key 'a' has no value"},
        {"<plist><dict><string>x</string></dict></plist>", "<string> in a dict without a key"},
        {"<plist><dict><key>a</key><true/><key>a</key><false/></dict></plist>", "key 'a' is given twice"},
        {"<plist><dict>text</dict></plist>", "text directly inside <dict>"},
        {"<plist><array>1</array></plist>", "text directly inside <array>"},
        {"<plist><array><key>a</key></array></plist>", "<key> outside a dict"},
        {"<plist><float>1</float></plist>", "unknown element <float>"},
        {"<plist><string>a<b/></string></plist>", "<string> holds an element <b>"},
        {"<plist><true>yes</true></plist>", "<true> takes no content"},
        {"<plist><integer>1</integer></plist><extra/>", "more than one root element"},
    };
    for (const Case& c : cases) {
        auto r = plist::readBuffer(c.text, "level.xml");
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.file, "level.xml");
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.text << "\n  gave: " << r.error();
        // rfind with position 0 can match only at the start, so 0 means that the message begins
        // with the file name.
        EXPECT_EQ(r.error().rfind("level.xml: ", 0), 0u) << r.error();
        // A failed read must not hand out the part that was parsed before the fault.
        EXPECT_TRUE(r.value.isNull()) << c.text;
    }
}

TEST(PropertyListTest, reads_malformed_numbers_as_the_c_library_does)
{
    struct Case {
        const char* text;
        PropertyValue expected;
    };
    // Bad digits are no error: the leading part that reads as a number counts, and 0 stands in
    // when there is none. So "12x" gives 12 and "1.5" as an integer gives 1. 99999999999 is too
    // big for an int and becomes a double, while a real that is not finite, like nan or the
    // overflowing 1e999, gives 0.
    const Case cases[] = {
        {"<plist><integer>12x</integer></plist>", 12},
        {"<plist><integer>1.5</integer></plist>", 1},
        {"<plist><integer/></plist>", 0},
        {"<plist><integer>99999999999</integer></plist>", 99999999999.0},
        {"<plist><real>fast</real></plist>", 0.0},
        {"<plist><real></real></plist>", 0.0},
        {"<plist><real>1.5.2</real></plist>", 1.5},
        {"<plist><real>nan</real></plist>", 0.0},
        {"<plist><real>1e999</real></plist>", 0.0},
    };
    for (const Case& c : cases) {
        auto r = plist::readBuffer(c.text, "level.xml");
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.error();
        EXPECT_EQ(r.value, c.expected) << c.text;
    }
}

TEST(PropertyListTest, names_the_line_of_a_fault)
{
    auto r = plist::readBuffer("<plist>\n<dict>\n  <key>speed</key>\n</dict>\n</plist>\n", "a.xml");
    // The position is that of the key without a value, on the third line behind two blanks, not
    // that of the closing tag where the lack shows.
    EXPECT_EQ(r.error(), "a.xml: line 3, column 3: key 'speed' has no value");
}

TEST(PropertyListTest, caps_the_nesting_depth)
{
    // The limit is inclusive: MAX_DEPTH arrays inside one another are accepted, and one more is
    // refused. Both documents are otherwise well formed, so depth alone decides.
    auto atCap = plist::readBuffer(doc(nested(plist::MAX_DEPTH)));
    EXPECT_TRUE(atCap.ok()) << atCap.error();

    auto overCap = plist::readBuffer(doc(nested(plist::MAX_DEPTH + 1)));
    EXPECT_NE(overCap.reason.find("nested deeper than 256"), std::string::npos) << overCap.error();

    // Far past the cap: still an error, not a blown stack.
    auto hostile = plist::readBuffer(doc(nested(200000)));
    EXPECT_FALSE(hostile.ok());
}

TEST(PropertyListTest, narrows_to_the_expected_root)
{
    auto map = plist::toMap(plist::readBuffer(doc("<array/>"), "x.xml"));
    EXPECT_EQ(map.error(), "x.xml: the root is an array, not a dict");
    auto list = plist::toList(plist::readBuffer(doc("<dict/>"), "x.xml"));
    EXPECT_EQ(list.error(), "x.xml: the root is a dict, not an array");
    // The failure happened in the reader, so toList has to return that first error unchanged
    // instead of complaining about the type of a value that was never read.
    auto passOn = plist::toList(plist::readBuffer("<plist/>", "x.xml"));
    EXPECT_EQ(passOn.error(), "x.xml: line 1, column 1: <plist> holds no value");
}

TEST(PropertyListTest, reads_files_and_reports_missing_ones)
{
    TempDir dir;
    // The stream is a temporary and is closed at the end of this statement, so the content is on
    // disk before readMap opens the file.
    std::ofstream(dir.file("a.plist")) << doc("<dict><key>k</key><integer>1</integer></dict>");
    auto map = plist::readMap(dir.file("a.plist"));
    ASSERT_TRUE(map.ok()) << map.error();
    EXPECT_EQ(map.value.at("k"), PropertyValue(1));

    auto missing = plist::readList(dir.file("none.plist"));
    EXPECT_EQ(missing.error(), dir.file("none.plist") + ": file not found");
    // A folder exists but cannot be read as a document, so it gets a reason of its own rather than
    // "file not found".
    auto folder = plist::readFile(dir.path.string());
    EXPECT_EQ(folder.reason, "not a regular file");
}

TEST(PropertyListTest, written_text_reads_back_to_the_same_value)
{
    PropertyMap inner{{"x", 0.1f}, {"flag", false}};
    // Picked for what XML tends to lose. A raw CR LF would come back as a plain LF under XML's
    // line-end rules, so the carriage return survives only if the writer escapes it. Markup
    // characters occur in a key as well as in a value. The smallest int is written as a difference
    // because 2147483648 does not fit an int.
    PropertyMap root{
        {"text", "a & b < c > d\r\n\t\"quoted\" 'single' ü"},
        {"empty", ""},
        {"int", -2147483647 - 1},
        {"double", 0.1},
        {"list", PropertyList{1, "two", PropertyList{}, PropertyMap{}, inner}},
        {"<odd key&>", true},
    };
    auto xml = plist::toXml(root);
    ASSERT_TRUE(xml.ok()) << xml.error();
    auto back = plist::toMap(plist::readBuffer(xml.value));
    ASSERT_TRUE(back.ok()) << back.error() << "\n" << xml.value;

    // Floats come back as doubles that narrow to the same float.
    const PropertyValue& x = lookup(back.value.at("list").asList()[4].asMap(), "x");
    EXPECT_EQ(x.getType(), Type::Double);
    EXPECT_EQ(x.asFloat(), 0.1f);
    // The text does not record that x was a float. Putting the float back, after the value was
    // checked above, lets the whole tree be compared at once.
    back.value["list"].asList()[4].asMap()["x"] = 0.1f;
    EXPECT_EQ(back.value, root);
}

TEST(PropertyListTest, writer_leaves_out_null_entries_and_refuses_what_it_cannot_express)
{
    // In a dict a null entry can be dropped without touching the others. In a list, below, that
    // would shift the entries after it, so the writer refuses instead.
    auto xml = plist::toXml(PropertyMap{{"gone", PropertyValue()}, {"kept", 1}});
    ASSERT_TRUE(xml.ok());
    auto back = plist::toMap(plist::readBuffer(xml.value));
    EXPECT_EQ(back.value, (PropertyMap{{"kept", 1}}));

    EXPECT_FALSE(plist::toXml(PropertyList{PropertyValue()}).ok());
    // The length 3 keeps the NUL inside the string; XML has no way to write that character, not
    // even as a reference.
    EXPECT_FALSE(plist::toXml(std::string("a\0b", 3)).ok());
    EXPECT_FALSE(plist::toXml(1.0 / 0.0).ok());

    PropertyValue deep;
    PropertyValue* at = &deep;
    // Each pass appends an empty value to the current list and steps into it, which makes
    // MAX_DEPTH + 1 nested lists, one over the limit. The pointer stays valid because a list is
    // never appended to again once the loop has moved inside it.
    for (int i = 0; i < plist::MAX_DEPTH + 1; ++i) {
        at->asList().emplace_back();
        at = &at->asList().back();
    }
    *at = 1;
    EXPECT_NE(plist::toXml(deep).reason.find("nested deeper"), std::string::npos);
}
