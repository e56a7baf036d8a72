#pragma once
// The directive patterns of the definition language, character for character.
// "%1%" and "%2%" are placeholders filled by literal replace-all before use.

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

}  // namespace tesvindo
