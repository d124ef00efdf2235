/*
 * Cuts SQL text into tokens in one pass from left to right, without judging whether the statement
 * makes sense. The first one or two characters at the current position choose the kind of token,
 * and the helper for that kind finds its end, copies the text and moves the position past it.
 * Keywords are not told apart from other words here; callers ask isWord, which ignores ASCII case.
 * The tokens own their text, so they may outlive the input.
 */
#include "SqlToken.h"

#include <cctype>

#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::pg {
namespace {

using Kind = SqlToken::Kind;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes of UTF-8 sequences belong to words, as SQLite takes them.
bool isWordChar(char c) {
    // The cast matters: std::isalnum is undefined for the negative values a plain char can have.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Serves one call: run() moves the tokens out. It only views the SQL text, which must stay alive
// until then.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view sql) : sql_(sql) {}

    // The loop ends because next() consumes at least one character each time; a new kind of token
    // must do so too.
    std::vector<SqlToken> run() {
        while (pos_ < sql_.size()) tokens_.push_back(next());
        return std::move(tokens_);
    }

private:
    // Past the end this gives '\0', so next() can look ahead without checking the length.
    char at(std::size_t offset) const {
        return pos_ + offset < sql_.size() ? sql_[pos_ + offset] : '\0';
    }

    // end is a position in the whole text, not a length.
    SqlToken take(Kind kind, std::size_t end) {
        SqlToken token{kind, std::string(sql_.substr(pos_, end - pos_))};
        pos_ = end;
        return token;
    }

    std::size_t endWhile(std::size_t from, bool (*belongs)(char)) const {
        while (from < sql_.size() && belongs(sql_[from])) ++from;
        return from;
    }

    // The order of the tests matters: comments go before the symbols "-" and "/", and numbers
    // before words, since digits are word characters too.
    SqlToken next() {
        const char c = at(0);
        if (isSpace(c)) return take(Kind::Space, endWhile(pos_, isSpace));
        if (c == '-' && at(1) == '-') {
            const std::size_t newline = sql_.find('\n', pos_);
            return take(Kind::Comment, newline == std::string_view::npos ? sql_.size() : newline);
        }
        if (c == '/' && at(1) == '*') return blockComment();
        if (c == '\'') return quoted(Kind::String, '\'', true);
        if (c == '"') return quoted(Kind::Identifier, '"', false);
        if (c == '`') return quoted(Kind::Identifier, '`', false);
        if (c == '[') return bracketed();
        // ".5" is a number, but the dot in "t.a" is a symbol.
        if (isDigit(c) || (c == '.' && isDigit(at(1)))) return number();
        if (c == '?') return take(Kind::Parameter, endWhile(pos_ + 1, isDigit));
        // "a$b" is one word, but a word cannot begin with "$": "$1" gives the symbol "$" and the
        // number "1".
        if (isWordChar(c) && c != '$') return take(Kind::Word, endWhile(pos_, isWordChar));
        // Pairs are tried before single characters, or "<=" would come out as "<" and "=".
        for (std::string_view pair : {"==", "!=", "<>", "<=", ">=", "||", "<<", ">>"})
            if (sql_.substr(pos_, 2) == pair) return take(Kind::Symbol, pos_ + 2);
        return take(Kind::Symbol, pos_ + 1);
    }

    // SQLite ends an unclosed block comment at the end of the text; it is closed here so
    // that the text stays valid for a server that does not.
    SqlToken blockComment() {
        const std::size_t close = sql_.find("*/", pos_ + 2);
        if (close != std::string_view::npos) return take(Kind::Comment, close + 2);
        SqlToken token = take(Kind::Comment, sql_.size());
        token.text += " */";
        return token;
    }

    // A string keeps its quotes; an identifier keeps only its name. A quote written twice
    // stands for one.
    SqlToken quoted(Kind kind, char quote, bool keepQuotes) {
        // 'it''s' keeps its text unchanged, while "a""b" gives the name a"b.
        std::string text = keepQuotes ? std::string(1, quote) : std::string();
        for (std::size_t i = pos_ + 1; i < sql_.size(); ++i) {
            if (sql_[i] != quote) {
                text += sql_[i];
                continue;
            }
            if (i + 1 < sql_.size() && sql_[i + 1] == quote) {
                text += keepQuotes ? std::string(2, quote) : std::string(1, quote);
                ++i;
                continue;
            }
            if (keepQuotes) text += quote;
            // The position is set directly because the token's text can be shorter than its
            // source.
            pos_ = i + 1;
            return {kind, std::move(text)};
        }
        // The position is still at the opening quote, so the message quotes the text from there.
        throw unclosed(kind == Kind::String ? "string" : "quoted identifier");
    }

    SqlToken bracketed() {
        // The first "]" ends the name; doubling does not escape it.
        const std::size_t close = sql_.find(']', pos_ + 1);
        if (close == std::string_view::npos) throw unclosed("quoted identifier");
        SqlToken token{Kind::Identifier, std::string(sql_.substr(pos_ + 1, close - pos_ - 1))};
        pos_ = close + 1;
        return token;
    }

    SqlToken number() {
        if (at(0) == '0' && (at(1) == 'x' || at(1) == 'X'))
            return take(Kind::Number, endWhile(pos_ + 2, [](char c) {
                            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                        }));
        // For ".5" this run is empty and the digits follow the dot.
        std::size_t end = endWhile(pos_, isDigit);
        if (end < sql_.size() && sql_[end] == '.') end = endWhile(end + 1, isDigit);
        // An exponent counts only when a digit follows: "1e+5" is one number, but "1e+" gives "1",
        // "e" and "+".
        if (end < sql_.size() && (sql_[end] == 'e' || sql_[end] == 'E')) {
            std::size_t exponent = end + 1;
            if (exponent < sql_.size() && (sql_[exponent] == '+' || sql_[exponent] == '-'))
                ++exponent;
            if (exponent < sql_.size() && isDigit(sql_[exponent]))
                end = endWhile(exponent, isDigit);
        }
        return take(Kind::Number, end);
    }

    DbError unclosed(const char* what) const {
        return DbError(fromUtf8(std::string("The SQL text has a ") + what +
                                " that is not closed: " + std::string(sql_.substr(pos_, 40))));
    }

    std::string_view sql_;
    std::size_t pos_ = 0;
    std::vector<SqlToken> tokens_;
};

}  // namespace

// Bytes outside a to z stay as they are, so UTF-8 sequences are kept whole, whatever the locale.
std::string upperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Comparing the lengths first spares the two copies for most words. A quoted "select" is an
// Identifier and never matches.
bool SqlToken::isWord(std::string_view word) const {
    return kind == Kind::Word && text.size() == word.size() && upperAscii(text) == upperAscii(word);
}

std::vector<SqlToken> tokenizeSql(std::string_view sql) {
    return Tokenizer(sql).run();
}

}  // namespace qxm::pg
