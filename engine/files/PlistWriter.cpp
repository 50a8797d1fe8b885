/*
 * Turns a Value tree into the text of an XML property list. The public function writes the header
 * and the outer element, and a recursive walk between them adds the values, one tab deeper per
 * level. Strings and dictionary keys pass through the same escaping step, while tags go out as
 * they are. Nothing is kept between calls; the helpers append to one string handed down by
 * reference.
 */
#include <cmath>
#include <string>

#include "engine/base/NumberText.h"
#include "engine/files/Plist.h"

namespace engine {
namespace {

// The depth must not be negative: the cast would turn it into a huge count. The walk starts at 0
// and only adds.
void indent(std::string& out, int depth) {
    out.append(static_cast<size_t>(depth), '\t');
}

// Text as XML character data. CR is written as a reference because readers turn a literal
// CR into LF; other control characters likewise, so that any text reads back unchanged.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            // XML forbids the sequence ]]> in text; escaping each > saves looking for it.
            case '>':
                out += "&gt;";
                break;
            default:
                // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass
                // for control characters without the cast. A CR, 13, comes out as &#13;.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
                    out += "&#";
                    out += std::to_string(static_cast<int>(c));
                    out += ';';
                } else {
                    out += c;
                }
        }
    }
}

// The text sits right against the tags, since added blanks would become part of a string. The name
// is not escaped, so it must be a plain tag name.
void appendElement(std::string& out, std::string_view name, std::string_view text) {
    out += '<';
    out += name;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

std::string realText(double r) {
    // As other tools write them, and as parsePlist reads them.
    if (std::isnan(r)) return "nan";
    if (std::isinf(r)) return r > 0 ? "+infinity" : "-infinity";
    return shortestText(r);
}

// Recursive: values written here are built by code or read by parsePlist, which limits
// their depth to kMaxPlistDepth.
void writeValue(std::string& out, const Value& value, int depth) {
    switch (value.type()) {
        case Value::Type::Null:
            return;
        case Value::Type::Boolean:
            indent(out, depth);
            out += value.asBool() ? "<true/>\n" : "<false/>\n";
            return;
        case Value::Type::Integer:
            indent(out, depth);
            appendElement(out, "integer", std::to_string(value.asInt()));
            return;
        case Value::Type::Unsigned:
            indent(out, depth);
            appendElement(out, "integer", std::to_string(value.asUnsigned()));
            return;
        case Value::Type::Real:
            indent(out, depth);
            appendElement(out, "real", realText(value.asReal()));
            return;
        case Value::Type::String:
            indent(out, depth);
            appendElement(out, "string", value.asString());
            return;
        case Value::Type::Map:
            indent(out, depth);
            out += "<dict>\n";
            for (const auto& [key, item] : value.asMap()) {
                // A null writes no element, which would leave its key without a value, so the pair
                // is dropped whole.
                if (item.isNull()) continue;
                indent(out, depth + 1);
                appendElement(out, "key", key);
                writeValue(out, item, depth + 1);
            }
            indent(out, depth);
            out += "</dict>\n";
            return;
        case Value::Type::Vector:
            indent(out, depth);
            out += "<array>\n";
            for (const auto& item : value.asVector()) writeValue(out, item, depth + 1);
            indent(out, depth);
            out += "</array>\n";
            return;
    }
}

}  // namespace

std::string writePlist(const Value& value) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
