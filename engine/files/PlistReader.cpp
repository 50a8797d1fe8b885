/*
 * Turns the bytes of an XML property list into a Value tree, or into one error with the line where
 * it stands. parsePlist checks in a fixed order: size, conversion to UTF-8 with plain line feeds,
 * character and entity references, then pugixml, whose tree TreeReader walks with a stack of open
 * containers. Each finished value is handed to the container on top of that stack, and the
 * outermost one becomes the result. readPlist logs the error; parsePlist just fills it in, though
 * a duplicate key is logged as a warning from either.
 */
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Plist.h"
#include "engine/files/PlistText.h"

namespace engine {
namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool allSpace(std::string_view text) {
    return trimmed(text).empty();
}

// From -2^63 to 2^64 - 1: above 2^63 - 1 only an unsigned form holds the value exactly.
std::optional<Value> parseInteger(std::string_view text) {
    text = trimmed(text);
    // std::from_chars takes no leading '+', so it is dropped here. "+-5" keeps its plus and so
    // fails, where dropping it would let two signs read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    const char* last = text.data() + text.size();
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), last, value);
    if (!text.empty() && ec == std::errc() && end == last) return Value(value);
    uint64_t big = 0;
    auto [bigEnd, bigEc] = std::from_chars(text.data(), last, big);
    // The second parse counts only when the first one overflowed. 18446744073709551615 is too
    // large for int64_t but fits uint64_t, so it is kept; 2^64 overflows both;
    // -9223372036854775809 overflows the first, and the unsigned parse takes no minus sign, so it
    // is refused.
    if (ec == std::errc::result_out_of_range && bigEc == std::errc() && bigEnd == last)
        return Value::fromUnsigned(big);
    return std::nullopt;
}

// Decimal or exponent form, and "+infinity", "-infinity", "nan" as other tools write them
// (from_chars takes "inf", "infinity" and "nan" in any case).
std::optional<double> parseReal(std::string_view text) {
    text = trimmed(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return readNumber(text);
}

// The base64 text without white space, or nullopt when it is not base64.
std::optional<std::string> base64Text(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (!isXmlSpace(c)) out += c;
    }
    // Everything from the first '=' on counts as padding, so "QUI=" has a body of 3 and padding of
    // 1. A '=' in the middle, as in "QU=I", is then caught by the search for other characters
    // after it.
    size_t body = out.find_first_of('=');
    if (body == std::string::npos) body = out.size();
    size_t padding = out.size() - body;
    bool alphabet =
        std::all_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(body), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '+' || c == '/';
        });
    // Padded text must fill whole groups of four. Unpadded text is taken too, unless it leaves one
    // character over: "QUI" passes (3 % 4 is 3), "QUJDR" does not (5 % 4 is 1), since six bits
    // cannot make a byte. Empty text passes.
    bool padOk = padding <= 2 && out.find_first_not_of('=', body) == std::string::npos &&
                 (padding == 0 ? body % 4 != 1 : out.size() % 4 == 0);
    if (!alphabet || !padOk) return std::nullopt;
    return out;
}

// Walks pugixml's tree into a Value with an explicit stack, so that the depth of the input
// never becomes the depth of our call stack.
class TreeReader {
public:
    // The buffer, the file name and the error must outlive the reader, which copies none of them.
    // `buffer` must be the very text that pugixml parsed, or the node offsets would give wrong
    // lines. `error` may be null.
    TreeReader(const std::string& buffer, std::string_view file, PlistError* error)
        : buffer_(buffer), file_(file), error_(error) {}

    std::optional<Value> read(const pugi::xml_document& doc);

private:
    // One open <dict> or <array>; isDict tells which of map and items is filled. haveKey is true
    // from a <key> until its value is delivered, also while that value is a container still open
    // above this frame.
    struct Frame {
        pugi::xml_node node;
        pugi::xml_node next;  // the next child to read
        bool isDict = false;
        Value::Map map;
        Value::Vector items;
        bool haveKey = false;
        std::string key;
        pugi::xml_node keyNode;
    };

    // Keeps the first error; always false.
    bool fail(pugi::xml_node at, std::string message);
    std::optional<Value> failValue(pugi::xml_node at, std::string message) {
        fail(at, std::move(message));
        return std::nullopt;
    }
    pugi::xml_node failNode(pugi::xml_node at, std::string message) {
        fail(at, std::move(message));
        return {};
    }
    int lineOfNode(pugi::xml_node node) const;
    pugi::xml_node valueElement(const pugi::xml_document& doc);
    bool start(pugi::xml_node element);
    bool readChild(pugi::xml_node child);
    bool finishTop();
    bool deliver(Value value);
    std::optional<Value> scalar(pugi::xml_node element);
    std::optional<std::string> textOf(pugi::xml_node element);

    const std::string& buffer_;
    std::string_view file_;
    PlistError* error_;
    std::vector<Frame> stack_;
    std::optional<Value> result_;
    bool failed_ = false;
};

// The node's line; for text, the line where its first visible character is.
int TreeReader::lineOfNode(pugi::xml_node node) const {
    if (!node) return 1;
    int line = plist_detail::lineOf(buffer_, node.offset_debug());
    if (node.type() == pugi::node_pcdata) {
        std::string_view text = node.value();
        std::string_view lead =
            text.substr(0, std::min(text.find_first_not_of(" \t\n\r"), text.size()));
        line += static_cast<int>(std::count(lead.begin(), lead.end(), '\n'));
    }
    return line;
}

bool TreeReader::fail(pugi::xml_node at, std::string message) {
    if (!failed_ && error_) *error_ = {std::string(file_), lineOfNode(at), std::move(message)};
    failed_ = true;
    return false;
}

// A scalar root is delivered by start and leaves the stack empty, so the loop does not run. The
// result is moved out at the end: a reader serves one document.
std::optional<Value> TreeReader::read(const pugi::xml_document& doc) {
    pugi::xml_node element = valueElement(doc);
    if (!element || !start(element)) return std::nullopt;
    while (!stack_.empty()) {
        Frame& top = stack_.back();
        bool ok = true;
        if (pugi::xml_node child = top.next) {
            // Step on before reading the child: readChild may push a frame, and the vector may
            // then reallocate and leave `top` dangling.
            top.next = child.next_sibling();
            ok = readChild(child);
        } else {
            ok = finishTop();
        }
        if (!ok) return std::nullopt;
    }
    return std::move(result_);
}

// The one element that holds the value: the document's element, or the child of <plist>.
pugi::xml_node TreeReader::valueElement(const pugi::xml_document& doc) {
    std::vector<pugi::xml_node> roots;
    for (pugi::xml_node n : doc.children()) {
        if (n.type() == pugi::node_element) roots.push_back(n);
        bool text = n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
        if (text && !allSpace(n.value())) return failNode(n, "text outside the root element");
    }
    if (roots.empty()) return failNode({}, "no document element");
    if (roots.size() > 1) return failNode(roots[1], "more than one root element");
    pugi::xml_node root = roots[0];
    if (std::string_view(root.name()) != "plist") return root;

    pugi::xml_node value;
    for (pugi::xml_node n : root.children()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            if (!allSpace(n.value())) return failNode(n, "text outside a value");
        } else if (n.type() == pugi::node_element) {
            if (value) return failNode(n, "<plist> holds more than one value");
            value = n;
        }
    }
    if (!value) return failNode(root, "<plist> holds no value");
    return value;
}

// Opens a container on the stack, or reads a scalar and hands it to the container on top.
bool TreeReader::start(pugi::xml_node element) {
    std::string_view name = element.name();
    if (name == "dict" || name == "array") {
        // Checked before the push, so 256 nested containers pass and the 257th is refused. Scalars
        // take no frame.
        if (stack_.size() >= static_cast<size_t>(kMaxPlistDepth)) {
            return fail(element, str("nested deeper than ", kMaxPlistDepth, " levels"));
        }
        Frame frame;
        frame.node = element;
        // An empty container has no first child, so the next turn of the loop finishes it as an
        // empty map or vector.
        frame.next = element.first_child();
        frame.isDict = name == "dict";
        stack_.push_back(std::move(frame));
        return true;
    }
    auto value = scalar(element);
    return value && deliver(std::move(*value));
}

bool TreeReader::readChild(pugi::xml_node child) {
    Frame& top = stack_.back();
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        // The parse options keep white space that is a container's only content, so <dict> </dict>
        // arrives here with a text node and must still read as empty.
        if (allSpace(child.value())) return true;
        return fail(child, str("text in <", top.node.name(), "> outside a value"));
    }
    if (child.type() != pugi::node_element) return true;
    std::string_view name = child.name();
    if (name == "key") {
        if (!top.isDict) return fail(child, "<key> outside a dictionary");
        if (top.haveKey) {
            return fail(top.keyNode, str("key \"", top.key, "\" has no value"));
        }
        auto key = textOf(child);
        if (!key) return false;
        if (top.map.contains(*key)) {
            // Other tools keep the last value; so do we, and say where.
            report(LogLevel::Warning, "plist",
                   str(file_, ":", lineOfNode(child), ": duplicate key \"", *key,
                       "\": the last value is kept"));
        }
        top.key = std::move(*key);
        top.keyNode = child;
        top.haveKey = true;
        return true;
    }
    // Delivering a value uses up the key, so a second <string> after one key fails here too.
    if (top.isDict && !top.haveKey) {
        return fail(child, str("<", name, "> in a dictionary without a <key>"));
    }
    return start(child);
}

bool TreeReader::finishTop() {
    Frame& top = stack_.back();
    // Catches a dictionary that ends on a key, as in <dict><key>a</key></dict>.
    if (top.haveKey) return fail(top.keyNode, str("key \"", top.key, "\" has no value"));
    // The contents are moved out before the pop destroys the frame, and delivered after it, so
    // that deliver finds the parent on top.
    Value done = top.isDict ? Value(std::move(top.map)) : Value(std::move(top.items));
    stack_.pop_back();
    return deliver(std::move(done));
}

bool TreeReader::deliver(Value value) {
    if (stack_.empty()) {
        result_ = std::move(value);
        return true;
    }
    Frame& top = stack_.back();
    if (top.isDict) {
        // insert_or_assign and not insert, because the last value of a duplicate key must win.
        // Clearing haveKey makes the next value ask for a key of its own.
        top.map.insert_or_assign(std::move(top.key), std::move(value));
        top.key.clear();
        top.haveKey = false;
    } else {
        top.items.push_back(std::move(value));
    }
    return true;
}

// Joins the text and CDATA pieces: "a<![CDATA[b]]>c" gives "abc", and a comment between two pieces
// leaves no trace. No children gives empty text, which is not a failure.
std::optional<std::string> TreeReader::textOf(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_node n : element.children()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            text += n.value();
        } else if (n.type() == pugi::node_element) {
            fail(n, str("<", element.name(), "> holds an element <", n.name(), ">"));
            return std::nullopt;
        }
    }
    return text;
}

std::optional<Value> TreeReader::scalar(pugi::xml_node element) {
    std::string_view name = element.name();
    // Read before the name is looked at, so an element inside is refused for every kind, and
    // <x><y/></x> is reported as holding <y>, not as unknown.
    auto text = textOf(element);
    if (!text) return std::nullopt;
    if (name == "string") return Value(std::move(*text));
    if (name == "integer") {
        if (auto i = parseInteger(*text)) return std::move(*i);
        return failValue(element, str("\"", *text, "\" is not an integer (from -2^63 to 2^64-1)"));
    }
    if (name == "real") {
        if (auto r = parseReal(*text)) return Value(*r);
        return failValue(element, str("\"", *text, "\" is not a real number"));
    }
    if (name == "true" || name == "false") {
        if (!allSpace(*text)) return failValue(element, str("<", name, "> holds text"));
        return Value(name == "true");
    }
    if (name == "date") return Value(std::string(trimmed(*text)));
    if (name == "data") {
        if (auto b = base64Text(*text)) return Value(std::move(*b));
        return failValue(element, "<data> is not base64");
    }
    return failValue(element, str("unknown element <", name, ">"));
}

}  // namespace

std::string PlistError::describe() const {
    return line > 0 ? str(file, ":", line, ": ", message) : str(file, ": ", message);
}

bool opensAsPlist(std::span<const uint8_t> bytes) {
    constexpr std::string_view kBinary = "bplist";
    if (bytes.size() >= kBinary.size() &&
        std::equal(kBinary.begin(), kBinary.end(), bytes.begin(),
                   [](char a, uint8_t b) { return uint8_t(a) == b; }))
        return true;
    // The opening has one character for each code unit, so the plain comparisons below work for
    // UTF-16 too. When blanks fill all 512 units, the bytes do not count as a property list.
    std::string text = plist_detail::openingText(bytes, 512);
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return false;
    std::string_view rest = std::string_view(text).substr(start);
    return rest.starts_with("<?xml") || rest.starts_with("<!DOCTYPE plist") ||
           rest.starts_with("<plist");
}

std::optional<Value> parsePlist(std::span<const uint8_t> bytes, std::string_view fileName,
                                PlistError* error) {
    if (bytes.size() > kMaxPlistBytes) {
        if (error)
            *error = {std::string(fileName), 0, str("larger than ", kMaxPlistBytes, " bytes")};
        return std::nullopt;
    }
    plist_detail::TextError textError;
    std::optional<std::string> utf8 = plist_detail::utf8Text(bytes, &textError);
    if (!utf8) {
        if (error) *error = {std::string(fileName), textError.line, textError.message};
        return std::nullopt;
    }
    // pugixml parses a copy of this text, so its offsets index `text` too and count lines.
    const std::string& text = *utf8;
    // Has to come before the parser, which leaves a reference it does not know in the text as it
    // stands and reports nothing.
    if (auto bad = plist_detail::badReference(text)) {
        if (error) *error = {std::string(fileName), bad->line, bad->message};
        return std::nullopt;
    }
    // Without parse_eol (done above) and with white space kept where it is an element's only
    // content, so that <string> </string> keeps its space. As a fragment, so that text beside
    // the root element is kept in the tree, where the reader refuses it, rather than dropped.
    constexpr unsigned kOptions = pugi::parse_cdata | pugi::parse_escapes |
                                  pugi::parse_ws_pcdata_single | pugi::parse_fragment;
    // The nodes that the reader holds are handles into this document, so it must stay alive until
    // read returns. The Value has its own copies of the text.
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), kOptions, pugi::encoding_utf8);
    if (!parsed) {
        if (error)
            *error = {std::string(fileName), plist_detail::lineOf(text, parsed.offset),
                      parsed.description()};
        return std::nullopt;
    }
    TreeReader reader(text, fileName, error);
    // `error` is left untouched on success, so callers must go by the returned optional.
    return reader.read(doc);
}

std::optional<Value> readPlist(const FileSystem& files, std::string_view assetPath,
                               PlistError* error) {
    PlistError local;
    PlistError& err = error ? *error : local;
    std::optional<Value> value;
    if (auto bytes = files.read(assetPath, kMaxPlistBytes)) {
        value = parsePlist(*bytes, assetPath, &err);
    } else {
        // The file system has logged why (refused, missing, too large).
        err = {std::string(assetPath), 0, "cannot be read"};
    }
    if (!value) report(LogLevel::Error, "plist", err.describe());
    return value;
}

}  // namespace engine
