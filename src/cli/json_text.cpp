/*
 * Turns a flat list of fields into nested JSON in two passes. jsonDocument first walks each
 * field's place down a tree of nodes, creating what is missing, then the append functions write
 * that tree recursively. Members keep the order in which they first came, so the order of the
 * fields decides the layout. A leaf's text is copied as it stands and must already be valid JSON;
 * keys are escaped by jsonString.
 */
#include "cli/json_text.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace kt3 {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kIndent = "  ";
constexpr unsigned char kNoBreakSpace = 0xFF;

// A value being nested: a leaf's text, or members in the order they first
// came (an array's members are its indices, in order).
struct Node {
    std::string leaf;
    bool array = false;
    std::vector<std::pair<JsonStep, std::unique_ptr<Node>>> members;

    // The steps under one node must all be of one kind: the latest sets array, and the writers
    // read an object's keys with std::get, which throws on an index. Indices are not written, so 0
    // and 2 alone come out as two adjacent elements.
    Node& member(const JsonStep& step) {
        array = std::holds_alternative<std::size_t>(step);
        for (auto& [key, node] : members)
            if (key == step) return *node;
        members.emplace_back(step, std::make_unique<Node>());
        return *members.back().second;
    }
    bool container() const { return !members.empty(); }
    bool holdsContainers() const {
        for (const auto& member : members)
            if (member.second->container()) return true;
        return false;
    }
};

void appendInline(std::string& out, const Node& node);

void appendMember(std::string& out, const Node& parent, const JsonStep& key, const Node& value) {
    if (!parent.array) {
        out += jsonString(std::get<std::string_view>(key));
        out += ": ";
    }
    appendInline(out, value);
}

void appendInline(std::string& out, const Node& node) {
    if (!node.container()) {
        // A node with neither members nor text still needs a value to keep the JSON valid.
        out += node.leaf.empty() ? "null" : node.leaf;
        return;
    }
    out += node.array ? '[' : '{';
    bool first = true;
    for (const auto& [key, value] : node.members) {
        if (!first) out += ", ";
        first = false;
        appendMember(out, node, key, *value);
    }
    out += node.array ? ']' : '}';
}

// A top member: inline, except an array of records, one record a line.
void appendTopMember(std::string& out, const JsonStep& key, const Node& value) {
    out += kIndent;
    out += jsonString(std::get<std::string_view>(key));
    out += ": ";
    // An array of plain values stays on one line, as in [1, 2]; a single nested container is
    // enough to split it.
    if (!value.array || !value.holdsContainers()) {
        appendInline(out, value);
        return;
    }
    out += "[\n";
    bool first = true;
    for (const auto& member : value.members) {
        if (!first) out += ",\n";
        first = false;
        out += kIndent;
        out += kIndent;
        appendInline(out, *member.second);
    }
    out += "\n";
    out += kIndent;
    out += "]";
}

}  // namespace

std::string jsonString(std::string_view cp437) {
    std::string out = "\"";
    for (const char c : cp437) {
        // A plain char may be signed: without the cast, bytes from 0x80 up could be negative and
        // pass for control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\u00";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        } else if (byte == kNoBreakSpace) {
            out += "\\u00a0";
        } else {
            appendUtf8(out, kCp437Glyphs[byte]);
        }
    }
    return out + "\"";
}

std::string jsonDocument(std::span<const SettingField> fields) {
    Node top;
    for (const SettingField& field : fields) {
        Node* node = &top;
        // The place "a", 1, "b" goes from top to "a", to its element 1, to "b". Two fields with
        // the same place share a node, and the later text replaces the earlier.
        for (const JsonStep& step : field.place) node = &node->member(step);
        node->leaf = field.json;
    }
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : top.members) {
        if (!first) out += ",\n";
        first = false;
        appendTopMember(out, key, *value);
    }
    return out + "\n}\n";
}

}  // namespace kt3
