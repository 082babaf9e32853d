/*
 * Builds two texts from the flat list of setting fields: a listing under section titles, and a
 * list of differences. For the listing, pointers to the visible fields are collected first, then
 * cut into runs that share a section and a record kind, and each run becomes label lines or one
 * table. Nothing is sorted, so both texts rely on the order of the list: a section that came back
 * later would get its title a second time. Widths are counted in bytes, which equal columns
 * because the texts are CP437.
 */
#include "cli/settings_text.h"

#include <algorithm>
#include <vector>

namespace kt3 {

namespace {

constexpr std::string_view kIndent = "  ";
constexpr std::string_view kColumnGap = "  ";
constexpr std::string_view kLabelEnd = " : ";

bool shown(const SettingField& field) {
    return !field.jsonOnly && field.inUse;
}

std::string_view heading(const SettingField& field) {
    return field.heading.empty() ? field.label : field.heading;
}

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

// Takes the line by value so that the padding of its last column can be trimmed before it is
// added.
void endLine(std::string& text, std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line;
    text += '\n';
}

// Settings of their own, one after the other: labels padded to the longest.
void writeSettings(std::string& text, std::span<const SettingField* const> fields) {
    std::size_t width = 0;
    for (const SettingField* field : fields) width = std::max(width, field->label.size());
    for (const SettingField* field : fields)
        endLine(text, std::string(kIndent) + padded(field->label, width) + std::string(kLabelEnd) +
                          field->text);
}

// Records of one kind: a column for the record's name, then one per
// heading in the order they first come.
void writeTable(std::string& text, std::span<const SettingField* const> fields) {
    struct Row {
        std::string name;
        std::vector<std::string> cells;
    };
    std::vector<std::string_view> headings;
    std::vector<Row> rows;
    for (const SettingField* field : fields) {
        auto column = std::find(headings.begin(), headings.end(), heading(*field));
        // insert returns an iterator to the new heading; the one from find may dangle once the
        // vector has grown.
        if (column == headings.end()) column = headings.insert(headings.end(), heading(*field));
        // A row lasts while the name stays the same, so a record's fields must follow one another:
        // names 12, 13, 12 would give two rows for 12.
        if (rows.empty() || rows.back().name != field->recordName)
            rows.push_back({field->recordName, {}});
        Row& row = rows.back();
        const auto index = static_cast<std::size_t>(column - headings.begin());
        // Rows grow only to the last column they fill: a record with a value in column 2 alone
        // holds three cells, the first two empty.
        if (row.cells.size() <= index) row.cells.resize(index + 1);
        row.cells[index] = field->text;
    }
    // Needs at least one field. The kind heads the name column, so its length is the least width.
    std::size_t nameWidth = fields.front()->recordKind.size();
    std::vector<std::size_t> widths;
    for (const std::string_view h : headings) widths.push_back(h.size());
    for (const Row& row : rows) {
        nameWidth = std::max(nameWidth, row.name.size());
        for (std::size_t i = 0; i < row.cells.size(); ++i)
            widths[i] = std::max(widths[i], row.cells[i].size());
    }
    const auto line = [&](std::string_view name, const auto& cells) {
        std::string out = std::string(kIndent) + padded(name, nameWidth);
        // Runs over the widths rather than the cells, since a row may be shorter than the heading
        // line; its absent cells are written as blanks.
        for (std::size_t i = 0; i < widths.size(); ++i)
            out += std::string(kColumnGap) +
                   padded(i < cells.size() ? std::string_view(cells[i]) : std::string_view(),
                          widths[i]);
        endLine(text, std::move(out));
    };
    line(fields.front()->recordKind, headings);
    for (const Row& row : rows) line(row.name, row.cells);
}

}  // namespace

std::string settingsText(std::span<const SettingField> fields) {
    std::vector<const SettingField*> visible;
    for (const SettingField& field : fields)
        if (shown(field)) visible.push_back(&field);

    std::string text;
    std::size_t i = 0;
    while (i < visible.size()) {
        const std::string_view section = visible[i]->section;
        if (!text.empty()) text += '\n';
        text += section;
        text += '\n';
        while (i < visible.size() && visible[i]->section == section) {
            // A run of settings of their own, or of records of one kind.
            const std::string_view kind = visible[i]->recordKind;
            std::size_t end = i;
            // The field at i matches itself, so a run holds at least one field and the outer loops
            // always advance.
            while (end < visible.size() && visible[end]->section == section &&
                   visible[end]->recordKind == kind)
                ++end;
            const std::span<const SettingField* const> run(visible.data() + i, end - i);
            if (kind.empty())
                writeSettings(text, run);
            else
                writeTable(text, run);
            i = end;
        }
    }
    return text;
}

std::vector<std::string> settingDifferences(std::span<const SettingField> a,
                                            std::span<const SettingField> b) {
    std::vector<std::string> lines;
    const std::size_t count = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < count; ++i) {
        // One side in use is enough to compare, so a channel defined in a single configuration is
        // still reported when its texts differ.
        if (a[i].jsonOnly || (!a[i].inUse && !b[i].inUse) || a[i].text == b[i].text) continue;
        lines.push_back(fieldTitle(a[i]) + std::string(kLabelEnd) + a[i].text + " / " + b[i].text);
    }
    return lines;
}

}  // namespace kt3
