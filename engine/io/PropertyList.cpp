/*
 * Turns XML property lists into PropertyValue trees and back. Reading has two stages: pugixml
 * parses the text into a document, then a recursive walk checks its structure and builds the
 * value. File reads pass their bytes to the in-memory entry point, and the map and list variants
 * then narrow the root kind. Both directions count container depth from 1 against the same limit.
 * Faults thrown deep in either recursion become the reason of a Result, and no state is kept
 * between calls.
 */
#include "engine/io/PropertyList.h"

#include "engine/base/FloatText.h"

#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace engine::plist {

namespace {

// Thrown inside the reader and the writer only, caught at their entry points: it lets
// the recursive walk stop at the first fault without threading a status through every
// frame. No exception leaves this file.
struct Fault {
    // Faults from the reader usually begin with a line and column; those from the writer have no
    // position to give.
    std::string reason;
};

// Exactly the four characters XML counts as white space, whatever the C locale says.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns a view into the caller's characters, so it must not outlive them.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool isBlank(std::string_view s)
{
    return trim(s).empty();
}

// Walks one parsed document. The text given here must be the same buffer the document was parsed
// from, because node offsets are looked up in it to report positions.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    PropertyValue readDocument(const pugi::xml_document& doc)
    {
        pugi::xml_node root = doc.document_element();
        for (pugi::xml_node top : doc.children()) {
            // document_element() gives the first element only, so a second one would be silently
            // ignored without this check.
            if (top != root && top.type() == pugi::node_element) fail(top, "more than one root element");
            if (top.type() == pugi::node_pcdata && !isBlank(top.value()))
                fail(top, "text outside the root element");
        }
        if (std::string_view(root.name()) != "plist")
            fail(root, "root element is <" + std::string(root.name()) + ">, not <plist>");
        // A null node converts to false and so stands for "no value seen yet".
        pugi::xml_node valueNode;
        for (pugi::xml_node child : root.children()) {
            if (skippable(child)) continue;
            if (child.type() != pugi::node_element) fail(child, "text directly inside <plist>");
            if (valueNode) fail(child, "<plist> holds more than one value");
            valueNode = child;
        }
        if (!valueNode) fail(root, "<plist> holds no value");
        // The outermost value is level 1, as in toXml, so both sides draw the nesting limit at the
        // same place.
        return readValue(valueNode, 1);
    }

    std::string where(ptrdiff_t offset) const
    {
        // A negative offset means the position is unknown. An offset equal to the size is valid:
        // it is a fault at the very end of the text.
        if (offset < 0 || size_t(offset) > text_.size()) return "";
        int line = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i < size_t(offset); ++i) {
            if (text_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(size_t(offset) - lineStart + 1);
    }

private:
    // Never returns, which is why readValue can end in a call to it without a return statement.
    [[noreturn]] void fail(pugi::xml_node node, const std::string& reason) const
    {
        ptrdiff_t offset = node.offset_debug();
        // An element's offset is that of its name; the '<' before it reads better.
        if (node.type() == pugi::node_element && offset > 0 && size_t(offset) <= text_.size() &&
            text_[offset - 1] == '<')
            --offset;
        std::string at = where(offset);
        throw Fault{at.empty() ? reason : at + ": " + reason};
    }

    // Whitespace between elements; comments and processing instructions are not kept
    // by the parse options at all.
    static bool skippable(pugi::xml_node node)
    {
        auto t = node.type();
        // A CDATA section holding only white space is passed over here as well.
        return (t == pugi::node_pcdata || t == pugi::node_cdata) ? isBlank(node.value()) : false;
    }

    // The text of a leaf element: its character data and CDATA sections joined.
    std::string textOf(pugi::xml_node node) const
    {
        // One text can arrive as several nodes: a dropped comment splits it, so "a<!-- x -->b"
        // comes as "a" and "b" and is joined to "ab". White space is kept as written.
        std::string text;
        for (pugi::xml_node child : node.children()) {
            auto t = child.type();
            if (t == pugi::node_pcdata || t == pugi::node_cdata)
                text += child.value();
            else if (t == pugi::node_element)
                fail(child, "<" + std::string(node.name()) + "> holds an element <" + child.name() + ">");
        }
        return text;
    }

    // Picks the reading by element name, matched case-sensitively. The depth is the level of this
    // node itself, and only the two container readers check it.
    PropertyValue readValue(pugi::xml_node node, int depth)
    {
        std::string_view name = node.name();
        if (name == "dict") return readDict(node, depth);
        if (name == "array") return readArray(node, depth);
        if (name == "string" || name == "date" || name == "data") return textOf(node);
        if (name == "integer") return readInteger(node);
        if (name == "real") return readReal(node);
        if (name == "true" || name == "false") {
            // White space inside is tolerated; a nested element already fails in textOf.
            if (!isBlank(textOf(node))) fail(node, "<" + std::string(name) + "> takes no content");
            return name == "true";
        }
        if (name == "key") fail(node, "<key> outside a dict");
        fail(node, "unknown element <" + std::string(name) + ">");
    }

    // Called before a container's children are visited, which is what bounds the recursion. A
    // container at level 256 passes and may hold plain values at 257, but not another container.
    void checkDepth(pugi::xml_node node, int depth) const
    {
        if (depth > MAX_DEPTH)
            fail(node, "containers nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }

    // Alternates between two states: no key held, where only a <key> is accepted, and a key held,
    // where only a value is. For key a, integer 1, key b, the pair a=1 is stored, then b is still
    // waiting at the end and is reported.
    PropertyValue readDict(pugi::xml_node node, int depth)
    {
        checkDepth(node, depth);
        PropertyMap map;
        // Optional rather than an empty string, because an empty <key></key> is a valid key and
        // must differ from "no key yet".
        std::optional<std::string> key;
        // Remembered so that faults about a key point at the key and not at the element after it.
        pugi::xml_node keyNode;
        for (pugi::xml_node child : node.children()) {
            if (skippable(child)) continue;
            if (child.type() != pugi::node_element) fail(child, "text directly inside <dict>");
            std::string_view name = child.name();
            if (!key) {
                if (name != "key")
                    fail(child, "<" + std::string(name) + "> in a dict without a key before it");
                key = textOf(child);
                keyNode = child;
                continue;
            }
            if (name == "key") fail(keyNode, "key '" + *key + "' has no value");
            PropertyValue value = readValue(child, depth + 1);
            // emplace leaves an existing entry alone and reports false, which is how a repeated
            // key is noticed.
            if (!map.emplace(*key, std::move(value)).second)
                fail(keyNode, "key '" + *key + "' is given twice");
            key.reset();
        }
        // The children ran out while a key was still waiting for its value.
        if (key) fail(keyNode, "key '" + *key + "' has no value");
        return map;
    }

    PropertyValue readArray(pugi::xml_node node, int depth)
    {
        checkDepth(node, depth);
        PropertyList list;
        for (pugi::xml_node child : node.children()) {
            if (skippable(child)) continue;
            if (child.type() != pugi::node_element) fail(child, "text directly inside <array>");
            list.push_back(readValue(child, depth + 1));
        }
        return list;
    }

    // Numbers read as the C library reads them: the longest leading number counts and a
    // malformed one reads as 0, so "10" and "10.0" give the same and a typo never stops
    // the game. Whole numbers outside int range stay doubles.
    PropertyValue readInteger(pugi::xml_node node) const
    {
        std::string raw = textOf(node);
        // strtoll sets errno on overflow but does not clear it on success, so an old error would
        // otherwise be taken for one of this call.
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(raw.c_str(), &end, 10);
        // 3000000000 fits long long but not int, so it goes on to strtod and becomes the double
        // 3000000000.0. A number too long even for long long sets errno and takes the same way.
        if (errno == 0 && v >= INT_MIN && v <= INT_MAX) return int(v);
        double d = std::strtod(raw.c_str(), nullptr);
        return std::isfinite(d) ? d : 0.0;
    }

    PropertyValue readReal(pugi::xml_node node) const
    {
        std::string raw = textOf(node);
        double d = std::strtod(raw.c_str(), nullptr);
        // "nan", "inf" and an overflowing "1e999" all become 0.0, so the reader yields only
        // numbers that numberText accepts.
        return std::isfinite(d) ? d : 0.0;
    }

    // Borrowed, not copied: the caller's text must outlive the Reader.
    std::string_view text_;
};

// --- writer -------------------------------------------------------------------------

void escape(std::string& out, const std::string& s)
{
    // Serves strings and keys alike. Each source character is looked at once, so an ampersand
    // produced by an escape is not escaped again: "a<b&c" gives "a&lt;b&amp;c".
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // A raw carriage return would be read back as a line feed.
        case '\r':
            out += "&#13;";
            break;
        case '\0':
            throw Fault{"a string holds a NUL character, which XML cannot carry"};
        default:
            out += c;
        }
    }
}

// Refuses infinities and NaN, since the reader would turn them into 0 and the value would change
// unnoticed.
std::string numberText(double d)
{
    if (!std::isfinite(d)) throw Fault{"a number is not finite"};
    return shortestText(d);
}

// Appends the value to out as whole lines, indented by depth tabs. A Fault can leave out half
// written, so the caller has to discard it.
void writeValue(std::string& out, const PropertyValue& v, int depth)
{
    std::string indent(size_t(depth), '\t');
    using Type = PropertyValue::Type;
    switch (v.getType()) {
    case Type::Null:
        // Dropping a null from an array would shift the items after it, so it is refused. Dict
        // entries that are null are skipped before the recursion and do not get here.
        throw Fault{"a null value in an array has no property-list form"};
    case Type::Bool:
        out += indent + (v.asBool() ? "<true/>\n" : "<false/>\n");
        break;
    case Type::Int:
        out += indent + "<integer>" + std::to_string(v.asInt()) + "</integer>\n";
        break;
    // Through double: its shortest text reads back to the same double, which narrows
    // back to the same float.
    case Type::Float:
    case Type::Double:
        out += indent + "<real>" + numberText(v.asDouble()) + "</real>\n";
        break;
    case Type::String:
        // No line break or indent may go between the tags and the text, because the reader would
        // keep it as part of the string.
        out += indent + "<string>";
        escape(out, v.asString());
        out += "</string>\n";
        break;
    case Type::List:
        // Tested before the empty case, so an empty array that is too deep is refused here just as
        // the reader would refuse it.
        if (depth > MAX_DEPTH)
            throw Fault{"containers nested deeper than " + std::to_string(MAX_DEPTH) + " levels"};
        if (v.asList().empty()) {
            out += indent + "<array/>\n";
            break;
        }
        out += indent + "<array>\n";
        for (const PropertyValue& item : v.asList())
            writeValue(out, item, depth + 1);
        out += indent + "</array>\n";
        break;
    case Type::Map:
        if (depth > MAX_DEPTH)
            throw Fault{"containers nested deeper than " + std::to_string(MAX_DEPTH) + " levels"};
        if (v.asMap().empty()) {
            out += indent + "<dict/>\n";
            break;
        }
        out += indent + "<dict>\n";
        for (const auto& [key, item] : v.asMap()) {
            // The key goes with its null value; a key alone would be rejected on reading.
            if (item.isNull()) continue;
            // The extra tab lines the key up with its value, which is written one level deeper.
            out += indent + "\t<key>";
            escape(out, key);
            out += "</key>\n";
            writeValue(out, item, depth + 1);
        }
        out += indent + "</dict>\n";
        break;
    }
}

// Carries a result's file and fault over to a result of another kind.
template <class T> Result<T> failedAs(const Result<PropertyValue>& from, const std::string& reason)
{
    Result<T> r;
    r.file = from.file;
    // Must not be empty, because an empty reason is what marks a Result as a success.
    r.reason = reason;
    return r;
}

const char* kindName(PropertyValue::Type t)
{
    switch (t) {
    case PropertyValue::Type::Map:
        return "a dict";
    case PropertyValue::Type::List:
        return "an array";
    case PropertyValue::Type::String:
        return "a string";
    case PropertyValue::Type::Bool:
        return "a boolean";
    // Covers Int, Float and Double. Null would land here too, but the reader never produces one
    // for a successful read.
    default:
        return "a number";
    }
}

} // namespace

Result<PropertyValue> readBuffer(std::string_view text, const std::string& name)
{
    Result<PropertyValue> result;
    result.file = name;
    // Made before parsing, as it also translates the offset of a parse error.
    Reader reader(text);
    pugi::xml_document doc;
    // Whitespace-only text is kept so that <string>  </string> reads as two spaces; the
    // walk skips it between elements.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    // load_buffer parses a private copy, so the caller's text stays unchanged for position
    // lookups. Text without any element already fails at this stage.
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (!parsed) {
        std::string at = reader.where(parsed.offset);
        result.reason = "malformed XML" + (at.empty() ? "" : " at " + at) + ": " + parsed.description();
        return result;
    }
    try {
        result.value = reader.readDocument(doc);
    } catch (const Fault& f) {
        result.reason = f.reason;
        result.value = PropertyValue();
    }
    return result;
}

Result<PropertyValue> readFile(const std::string& path)
{
    Result<PropertyValue> result;
    result.file = path;
    std::error_code ec;
    // Checked before opening, as some platforms let a directory be opened as a stream. The
    // error_code overloads keep file system errors from throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        result.reason = std::filesystem::exists(path, ec) ? "not a regular file" : "file not found";
        return result;
    }
    // Binary mode avoids line-end translation, so reported columns match the bytes on disk.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open shows up here. An empty file does not: it sets the fail bit on text, not on
    // in, and is then reported by the parser as malformed XML.
    if (!in || in.bad()) {
        result.reason = "cannot be read";
        return result;
    }
    return readBuffer(text.str(), path);
}

// An earlier failure passes through with its own file and reason, so calls can be chained without
// a check in between.
Result<PropertyMap> toMap(Result<PropertyValue> result)
{
    if (!result.ok()) return failedAs<PropertyMap>(result, result.reason);
    if (result.value.getType() != PropertyValue::Type::Map)
        return failedAs<PropertyMap>(result, std::string("the root is ") + kindName(result.value.getType()) +
                                                 ", not a dict");
    Result<PropertyMap> r;
    r.file = std::move(result.file);
    r.value = std::move(result.value.asMap());
    return r;
}

// The counterpart of toMap for an array root, with the same handling of earlier failures.
Result<PropertyList> toList(Result<PropertyValue> result)
{
    if (!result.ok()) return failedAs<PropertyList>(result, result.reason);
    if (result.value.getType() != PropertyValue::Type::List)
        return failedAs<PropertyList>(result, std::string("the root is ") + kindName(result.value.getType()) +
                                                  ", not an array");
    Result<PropertyList> r;
    r.file = std::move(result.file);
    r.value = std::move(result.value.asList());
    return r;
}

Result<PropertyMap> readMap(const std::string& path)
{
    return toMap(readFile(path));
}

Result<PropertyList> readList(const std::string& path)
{
    return toList(readFile(path));
}

Result<std::string> toXml(const PropertyValue& root)
{
    Result<std::string> result;
    // There is no file here, so this label fills its place in error messages.
    result.file = "<xml>";
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    try {
        writeValue(out, root, 1);
    } catch (const Fault& f) {
        result.reason = f.reason;
        // The partly built text is dropped and the value stays empty.
        return result;
    }
    out += "</plist>\n";
    result.value = std::move(out);
    return result;
}

} // namespace engine::plist
