/*
 * Turns chapter text into commands, labels, parameters and files in one pass, and answers the
 * lookups made on the result. Each line is cut at '\n', checked for length, trimmed and told apart
 * by its first character. A label takes no command slot; it remembers the index of the command
 * that comes after it. The first broken rule ends the pass with an error and no chapter, so a
 * caller never gets half of one. The path check for file names stands apart from that pass: the
 * engine makes it just before a download.
 */
#include "engine/scenario/ChapterParser.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// Returns a view into the caller's characters, so it lives no longer than they do.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits at runs of spaces or tabs.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Blanks at the end of the line leave an empty run here, which must not count as a word.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The rest of the line after the first n words.
std::string_view After(std::string_view s, int n) {
    // Blanks inside the rest survive, unlike in Words: for "@param who text Ann  Lee" and n = 3
    // this gives "Ann  Lee" with both spaces. With no more than n words in the line the result is
    // empty.
    size_t i = 0;
    for (int w = 0; w < n; ++w) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    }
    return Trim(s.substr(i));
}

// Bytes from 0x80 up pass, so UTF-8 names work. The cast to unsigned is what lets them: where char
// is signed, they would compare below the space and be refused.
bool IsName(std::string_view s) {
    if (s.empty() || s.size() > ChapterParser::kMaxNameBytes) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u > ' ' && u != 0x7f;
    });
}

// Setting bit 0x20 maps 'A'-'Z' onto 'a'-'z', so "TRUE" equals "true". Some other pairs fold too,
// such as '[' and '{', so one side should be a plain word of letters.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

}  // namespace

const std::string& ScenarioCommand::cell(size_t index) const {
    // Static, so that the reference handed out past the end outlives the call.
    static const std::string kEmpty;
    return index < cells.size() ? cells[index] : kEmpty;
}

size_t ChapterData::FindLabel(const std::string& label) const {
    for (const auto& [name, index] : labels) {
        if (name == label) return index;
    }
    // A label after the last command has index commands.size(), which is a real place to jump to,
    // so a miss has to lie one higher. With 5 commands, 5 means the end and 6 means no such label.
    return commands.size() + 1;
}

std::string ToText(const ScenarioValue& value) {
    switch (TypeOf(value)) {
        case ScenarioValueType::Bool:
            return std::get<bool>(value) ? "true" : "false";
        case ScenarioValueType::Int:
            return std::to_string(std::get<int32_t>(value));
        case ScenarioValueType::Text:
            return std::get<std::string>(value);
    }
    return {};
}

bool ChapterParser::IsSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxFileNameBytes) return false;
    if (name.front() == '/' || name.find(':') != std::string_view::npos) return false;  // absolute, scheme
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || u < ' ' || u == 0x7f) return false;
    }
    size_t start = 0;
    // The "<=" gives a trailing slash its own turn: for "a/" the second segment starts at 2, the
    // size, comes out empty and refuses the name.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view seg = name.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

ChapterParser::Result ChapterParser::Parse(std::string_view text) {
    Result result;
    if (text.size() > kMaxChapterBytes) {
        result.error =
            "chapter of " + std::to_string(text.size()) + " bytes, over " + std::to_string(kMaxChapterBytes);
        return result;
    }
    ChapterData data;
    // Both sets hold views into text, which stays in place for the whole call; what goes into the
    // chapter is copied to strings.
    std::unordered_set<std::string_view> labels, params;
    int lineNo = 0;
    size_t pos = 0;
    // Reads lineNo when called, so the message names the line being read. result.chapter is still
    // empty then, as it is set only after the loop.
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(lineNo) + ": " + why;
        return result;
    };
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Measured before trimming, so blanks and a CR count towards the limit.
        if (raw.size() > kMaxLineBytes) return fail("line over " + std::to_string(kMaxLineBytes) + " bytes");
        if (raw.find('\0') != std::string_view::npos) return fail("NUL byte");
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;

        if (line.front() == '*') {
            std::string_view label = line.substr(1);
            if (!IsName(label)) return fail("bad label");
            if (!labels.insert(label).second) return fail("label " + std::string(label) + " twice");
            if (labels.size() > kMaxLabels)
                return fail("more than " + std::to_string(kMaxLabels) + " labels");
            // No command is added, so two labels in a row share one index and both lead to the
            // same command.
            data.labels.emplace_back(std::string(label), data.commands.size());
            continue;
        }

        ScenarioCommand command;
        command.line = lineNo;
        if (line.front() == '@') {
            std::vector<std::string_view> words = Words(line);
            std::string_view op = words[0];
            if (op == "@param") {
                if (words.size() < 3 || !IsName(words[1])) return fail("@param NAME TYPE VALUE");
                if (!params.insert(words[1]).second)
                    return fail("parameter " + std::string(words[1]) + " twice");
                if (params.size() > kMaxParams)
                    return fail("more than " + std::to_string(kMaxParams) + " parameters");
                // Taken from the line rather than from the words, to keep the spaces inside a text
                // value. "@param NAME text" with nothing after it gives an empty text; the other
                // two types refuse an empty value.
                std::string_view value = After(line, 3);
                ScenarioParamDef def{std::string(words[1]), {}};
                if (words[2] == "bool") {
                    if (EqualsNoCase(value, "true"))
                        def.initial = true;
                    else if (EqualsNoCase(value, "false"))
                        def.initial = false;
                    else
                        return fail("bool value must be true or false");
                } else if (words[2] == "int") {
                    int32_t n = 0;
                    // from_chars stops at the first character that doesn't fit, so "12x" parses as
                    // 12 with ptr at the 'x'. Only a ptr at the very end proves that the whole
                    // value was a number.
                    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                    if (value.empty() || ec != std::errc() || ptr != value.data() + value.size())
                        return fail("int value out of range or not a number");
                    def.initial = n;
                } else if (words[2] == "text") {
                    def.initial = std::string(value);
                } else {
                    return fail("unknown parameter type " + std::string(words[2]));
                }
                data.params.push_back(std::move(def));
                continue;
            }
            if (op == "@file") {
                if (words.size() != 3 || !IsName(words[1])) return fail("@file KIND NAME");
                if (words[2].size() > kMaxFileNameBytes) return fail("file name too long");
                ScenarioFile file{std::string(words[2]),
                                  words[1] == "asset" ? ScenarioFile::Kind::Asset : ScenarioFile::Kind::Other,
                                  std::string(words[1])};
                // Files compare by name alone, so a repeat is dropped even with another kind and
                // the first kind stays. Testing this before the limit lets a full list still
                // accept repeats.
                if (std::find(data.files.begin(), data.files.end(), file) != data.files.end()) continue;
                if (data.files.size() >= kMaxFiles)
                    return fail("more than " + std::to_string(kMaxFiles) + " files");
                data.files.push_back(std::move(file));
                continue;
            }
            if (op == "@pause" || op == "@end") {
                if (words.size() != 1) return fail(std::string(op) + " takes nothing");
                command.kind = op == "@pause" ? ScenarioCommand::Kind::Pause : ScenarioCommand::Kind::End;
            } else if (op == "@call") {
                if (words.size() < 3) return fail("@call OBJECT METHOD [VALUE...]");
                // The object and method count as cells, which leaves 14 values out of 16.
                if (words.size() - 1 > kMaxCells)
                    return fail("more than " + std::to_string(kMaxCells) + " cells");
                if (!IsName(words[1]) || !IsName(words[2])) return fail("bad object or method name");
                command.kind = ScenarioCommand::Kind::Call;
                for (size_t i = 1; i < words.size(); ++i) command.cells.emplace_back(words[i]);
            } else {
                return fail("unknown statement " + std::string(op.substr(0, kMaxNameBytes)));
            }
        } else {
            // Only one backslash goes: "\@home" shows as "@home", and two in front leave one.
            if (line.front() == '\\') line.remove_prefix(1);
            command.kind = ScenarioCommand::Kind::Text;
            command.text = std::string(line);
        }
        if (data.commands.size() >= kMaxCommands)
            return fail("more than " + std::to_string(kMaxCommands) + " statements");
        data.commands.push_back(std::move(command));
    }
    result.chapter = std::move(data);
    return result;
}

}  // namespace engine
