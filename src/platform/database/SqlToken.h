#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qxm::pg {

// One token of SQL text in the SQLite dialect the schema and test scripts are written in.
struct SqlToken {
    enum class Kind { Space, Comment, String, Identifier, Number, Word, Parameter, Symbol };

    Kind kind;
    // The text as written; for an Identifier the bare name ([x], `x` and "x" give x).
    std::string text;

    bool significant() const { return kind != Kind::Space && kind != Kind::Comment; }
    // A word of that spelling, without regard to ASCII case.
    bool isWord(std::string_view word) const;
    bool isSymbol(std::string_view symbol) const { return kind == Kind::Symbol && text == symbol; }
    // A name: a quoted identifier or a bare word.
    bool isName() const { return kind == Kind::Identifier || kind == Kind::Word; }
};

// Splits SQL text into tokens; the texts of all tokens together give the input again
// (identifiers aside, which lose their quotes). Throws DbError for a string or quoted
// identifier that is not closed.
std::vector<SqlToken> tokenizeSql(std::string_view sql);

// ASCII upper case: SQL keywords compare without regard to case.
std::string upperAscii(std::string_view text);

}  // namespace qxm::pg
