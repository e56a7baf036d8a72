#pragma once
// The syntax of the definition language in one place: its directive patterns, character
// for character, which define it; the keywords; and the byte facts and hand scanners
// that the fast paths use in place of a pattern, each beside the pattern it stands for.
// "%1%" and "%2%" in a pattern are placeholders filled by literal replace-all before use.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tesvindo {

// `{: import(PATH) :}` alone on its line. 1: line break before, indentation and
// directive (the text replaced); 2: the indentation followed by "{"; 3: the path.
inline constexpr std::string_view ptnImportLine =
    R"ptn((\r?\n([\t ]*\{): *import\(([^\{]+?)\) *:})\s*\n)ptn";
// `{: include(NAME) :}` alone on its line; groups as ptnImportLine, 3: the name.
inline constexpr std::string_view ptnIncludeLine =
    R"ptn((\r?\n([\t ]*\{): *include\(([^\{]+?)\) *:})\s*\n)ptn";
// `{: import(PATH) :}` anywhere. 1: the directive; 2: the path.
inline constexpr std::string_view ptnImportInline = R"ptn((\{: *?import\(([^\{]+?)\) *?:}))ptn";
// `{: include(NAME) :}` anywhere. 1: the directive; 2: the name.
inline constexpr std::string_view ptnIncludeInline = R"ptn((\{: *?include\(([^\{]+?)\) *?:}))ptn";
// `{: loop(ALIAS.COLUMN) :}`; %1%: the alias, %2%: the column name.
inline constexpr std::string_view ptnLoopRef = R"ptn(\{: *?loop\(%1%\.%2%\) *?:})ptn";
// Begin lines of the kinds the stages walk; 2: the argument.
inline constexpr std::string_view ptnBeginExecLoop =
    R"ptn(([\t ]*\{:\W*?begin\-exec\-loop\((.+?)\)\W*?:}\s*\n))ptn";
inline constexpr std::string_view ptnBeginExecConvert =
    R"ptn(([\t ]*\{:\W*?begin\-exec\-convert\((.+?)\)\W*?:}\s*\n))ptn";
inline constexpr std::string_view ptnBeginDefineExport =
    R"ptn(([\t ]*\{:\W*?begin\-define\-export\((.+?)\)\W*?:}\s*\n))ptn";
// Begin lines of a named definition; %1%: the name, or "(.+?)" for any name.
inline constexpr std::string_view ptnBeginDefineTable =
    R"ptn(([\t ]*\{:\W*?begin\-define\-table\(%1%\)\W*?:}\s*\n))ptn";
inline constexpr std::string_view ptnBeginDefineComponent =
    R"ptn(([\t ]*\{:\W*?begin\-define\-component\(%1%\)\W*?:}\s*\n))ptn";
// A begin line of any kind; 2: the kind with its leading "-".
inline constexpr std::string_view ptnAnyBegin =
    R"ptn(([\t ]*\{:\W*?begin(\-exec\-loop|\-exec\-convert|\-define\-export|\-define\-table|\-define\-component)\(.+?\)\W*?:}\s*\n))ptn";
// An end line of any kind; 2: the kind with its leading "-", or empty.
inline constexpr std::string_view ptnAnyEnd =
    R"ptn(([\t ]*\{:\W*?end(\-exec\-loop|\-exec\-convert|\-define\-export|\-define\-table|\-define\-component|)\W*?:}\s*\n))ptn";

// Splits an exec-loop argument: 1: the table, 3: the alias (empty without " as ").
inline constexpr std::string_view ptnLoopArgument = R"ptn(^(.+?)( as (.+?))?$)ptn";
// Fills "%1%" of a definition pattern so it matches any name.
inline constexpr std::string_view ptnAnyName = "(.+?)";
// One line break at the very end of a text.
inline constexpr std::string_view ptnFinalLineBreak = R"ptn(\r?\n$)ptn";
// The start of a text and every LF in it: where inserted lines get their indentation.
inline constexpr std::string_view ptnLineStarts = R"ptn(^|\n)ptn";

// What opens and closes every directive. The begin, end and reference patterns above
// all hold the opening; a text without it holds no directive.
inline constexpr std::string_view kOpening = "{:";
inline constexpr std::string_view kClosing = ":}";

// Every keyword a directive is written with, in the kinds of ptnAnyBegin and ptnAnyEnd
// and the names of the import, include and loop patterns.
inline constexpr std::array<std::string_view, 14> kKeywords = {"import",
                                                               "include",
                                                               "loop",
                                                               "begin-define-table",
                                                               "begin-exec-loop",
                                                               "begin-define-component",
                                                               "begin-exec-convert",
                                                               "begin-define-export",
                                                               "end",
                                                               "end-define-table",
                                                               "end-exec-loop",
                                                               "end-define-component",
                                                               "end-exec-convert",
                                                               "end-define-export"};

// The bytes keywords are made of: ASCII letters and "-".
constexpr bool isKeywordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

// The length of the longest keyword.
inline constexpr std::size_t kLongestKeyword =
    std::max_element(kKeywords.begin(), kKeywords.end(),
                     [](std::string_view a, std::string_view b) { return a.size() < b.size(); })
        ->size();

// The single bytes that mean themselves in a pattern, so that a name made of them (and
// of double-byte characters) can be matched byte for byte: ASCII letters, digits, "_",
// "-" and the space.
constexpr bool isPlainNameByte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         c == '-' || c == ' ';
}

// Where a search for a begin line (ptnAnyBegin and the patterns of each kind) must start
// again once the text after `front` has changed: a begin line that the change could
// complete starts at the earliest where the keyword bytes that end `front` begin (as
// many as the longest keyword holds), after the blanks, line breaks, "{:" and other
// non-word bytes (\W) that stand before them.
std::size_t beginLineResume(std::string_view front);

// The length of the loop reference at `at` of `text` that ptnLoopRef, with `name`
// ("ALIAS.COLUMN" of plain name bytes, in a text whose double-byte characters hold no
// ASCII byte) in place of its placeholders, matches there; 0 when there is none.
std::size_t loopReferenceAt(std::string_view text, std::size_t at, std::string_view name);

}  // namespace tesvindo
