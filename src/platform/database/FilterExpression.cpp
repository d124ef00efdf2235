#include "qxmaterial/platform/FilterExpression.h"

#include <cstdlib>

#include "SqlDialect.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {

namespace {

enum class TokenKind { End, Column, Text, Integer, Real, Keyword, Symbol };

struct Token {
    TokenKind kind = TokenKind::End;
    std::wstring text;  // column name, text value, keyword (upper case) or symbol
    std::int64_t integer = 0;
    double real = 0;
    std::size_t position = 0;  // 1-based character position in the filter
};

constexpr std::size_t kMaxDepth = 100;

// Filter text as a message shows it: an embedded NUL would end the message wherever it is
// shown as a C string, so it appears as \0.
std::wstring visible(std::wstring_view text) {
    std::wstring shown;
    for (const wchar_t c : text) {
        if (c == L'\0')
            shown += L"\\0";
        else
            shown += c;
    }
    return shown;
}

constexpr const wchar_t* kKeywords[] = {L"AND",  L"OR", L"NOT",  L"LIKE",  L"IS",
                                        L"NULL", L"IN", L"TRUE", L"FALSE", L"BETWEEN"};

bool isKeyword(const std::wstring& upper) {
    for (const wchar_t* keyword : kKeywords)
        if (upper == keyword) return true;
    return false;
}

// Character classes that do not depend on the locale: names may hold any letter beyond
// ASCII, digits and spaces are ASCII.
bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
bool isSpace(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}
bool isNameStart(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c >= 0x80;
}
bool isNameChar(wchar_t c) {
    return isNameStart(c) || isDigit(c);
}

// A LIKE pattern with the host-filter wildcards * and ? spelt as SQL's % and _.
std::wstring sqlWildcards(std::wstring pattern) {
    for (wchar_t& c : pattern) {
        if (c == L'*')
            c = L'%';
        else if (c == L'?')
            c = L'_';
    }
    return pattern;
}

}  // namespace

// Reads the filter text token by token and writes the condition as it goes.
class FilterParser {
public:
    FilterParser(const std::wstring& text, const std::vector<std::wstring>& columns,
                 const SqlDialect& dialect)
        : text_(text), columns_(columns), dialect_(dialect) {
        advance();
    }

    FilterExpression run() {
        expression(0);
        if (token_.kind != TokenKind::End) fail(L"expected AND, OR or the end of the filter");
        result_.sql_ = "(" + result_.sql_ + ")";
        return std::move(result_);
    }

private:
    [[noreturn]] void fail(const std::wstring& what) const {
        std::wstring shown = text_.size() > 80 ? text_.substr(0, 80) + L"..." : text_;
        throw DbError(L"Syntax error in the filter expression \"" + visible(shown) +
                      L"\" at character " + std::to_wstring(token_.position) + L": " +
                      visible(what) + L".");
    }

    // --- tokens ---

    void advance() {
        while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
        token_ = Token{};
        token_.position = pos_ + 1;
        if (pos_ >= text_.size()) return;
        const wchar_t c = text_[pos_];
        if (c == L'[') {
            const auto close = text_.find(L']', pos_ + 1);
            if (close == std::wstring::npos) fail(L"the column name has no closing ]");
            token_.kind = TokenKind::Column;
            token_.text = text_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
        } else if (c == L'\'' || c == L'"') {
            readText(c);
        } else if (isDigit(c) ||
                   (c == L'.' && pos_ + 1 < text_.size() && isDigit(text_[pos_ + 1]))) {
            readNumber();
        } else if (isNameStart(c)) {
            std::size_t end = pos_;
            while (end < text_.size() && isNameChar(text_[end])) ++end;
            token_.text = text_.substr(pos_, end - pos_);
            const std::wstring upper = toUpperAscii(token_.text);
            if (isKeyword(upper)) {
                token_.kind = TokenKind::Keyword;
                token_.text = upper;
            } else {
                token_.kind = TokenKind::Column;
            }
            pos_ = end;
        } else {
            static const wchar_t* kSymbols[] = {L"<>", L"!=", L"<=", L">=", L"=", L"<",
                                                L">",  L"(",  L")",  L",",  L"-", L"+"};
            for (const wchar_t* symbol : kSymbols) {
                const std::wstring_view s(symbol);
                if (text_.compare(pos_, s.size(), s) == 0) {
                    token_.kind = TokenKind::Symbol;
                    token_.text = s;
                    pos_ += s.size();
                    return;
                }
            }
            fail(std::wstring(L"unexpected character '") + c + L"'");
        }
    }

    void readText(wchar_t quote) {
        std::wstring value;
        std::size_t i = pos_ + 1;
        for (;;) {
            if (i >= text_.size()) fail(L"the text has no closing quote");
            if (text_[i] == quote) {
                if (i + 1 < text_.size() && text_[i + 1] == quote) {
                    value += quote;
                    i += 2;
                    continue;
                }
                break;
            }
            value += text_[i++];
        }
        token_.kind = TokenKind::Text;
        token_.text = std::move(value);
        pos_ = i + 1;
    }

    void readNumber() {
        std::size_t end = pos_;
        bool real = false;
        while (end < text_.size() && isDigit(text_[end])) ++end;
        if (end < text_.size() && text_[end] == L'.') {
            real = true;
            ++end;
            while (end < text_.size() && isDigit(text_[end])) ++end;
        }
        if (end < text_.size() && (text_[end] == L'e' || text_[end] == L'E')) {
            std::size_t exponent = end + 1;
            if (exponent < text_.size() && (text_[exponent] == L'+' || text_[exponent] == L'-'))
                ++exponent;
            if (exponent < text_.size() && isDigit(text_[exponent])) {
                real = true;
                end = exponent;
                while (end < text_.size() && isDigit(text_[end])) ++end;
            }
        }
        if (end < text_.size() && isNameChar(text_[end])) fail(L"a number runs into a name");
        const std::string digits = toUtf8(text_.substr(pos_, end - pos_));
        token_.text = text_.substr(pos_, end - pos_);
        if (!real) {
            if (const auto value = parseInteger(digits)) {
                token_.kind = TokenKind::Integer;
                token_.integer = *value;
                pos_ = end;
                return;
            }
        }
        const auto value = parseNumber(digits);
        if (!value) fail(L"the number is out of range");
        token_.kind = TokenKind::Real;
        token_.real = *value;
        pos_ = end;
    }

    bool isKeywordToken(const wchar_t* keyword) const {
        return token_.kind == TokenKind::Keyword && token_.text == keyword;
    }
    bool isSymbol(const wchar_t* symbol) const {
        return token_.kind == TokenKind::Symbol && token_.text == symbol;
    }
    void expectKeyword(const wchar_t* keyword) {
        if (!isKeywordToken(keyword)) fail(std::wstring(L"expected ") + keyword);
        advance();
    }
    void expectSymbol(const wchar_t* symbol) {
        if (!isSymbol(symbol)) fail(std::wstring(L"expected ") + symbol);
        advance();
    }

    void emit(const char* sql) { result_.sql_ += sql; }

    // The SQL written since from, taken back out.
    std::string takeFrom(std::size_t from) {
        std::string taken = result_.sql_.substr(from);
        result_.sql_.resize(from);
        return taken;
    }

    // --- grammar ---

    void expression(std::size_t depth) {
        if (depth > kMaxDepth) fail(L"the filter is nested too deeply");
        term(depth);
        while (isKeywordToken(L"OR")) {
            advance();
            emit(" OR ");
            term(depth);
        }
    }

    void term(std::size_t depth) {
        factor(depth);
        while (isKeywordToken(L"AND")) {
            advance();
            emit(" AND ");
            factor(depth);
        }
    }

    void factor(std::size_t depth) {
        if (depth > kMaxDepth) fail(L"the filter is nested too deeply");
        if (isKeywordToken(L"NOT")) {
            advance();
            emit("NOT ");
            factor(depth + 1);
            return;
        }
        if (isSymbol(L"(")) {
            advance();
            emit("(");
            expression(depth + 1);
            expectSymbol(L")");
            emit(")");
            return;
        }
        const std::size_t start = result_.sql_.size();
        operand();
        test(start);
    }

    // The test of the operand written from start on.
    void test(std::size_t start) {
        static const wchar_t* kComparisons[] = {L"=", L"<>", L"!=", L"<", L"<=", L">", L">="};
        for (const wchar_t* comparison : kComparisons) {
            if (isSymbol(comparison)) {
                advance();
                emit(" ");
                emit(comparison[0] == L'!' ? "<>" : toUtf8(comparison).c_str());
                emit(" ");
                operand();
                return;
            }
        }
        if (isKeywordToken(L"IS")) {
            advance();
            emit(" IS ");
            if (isKeywordToken(L"NOT")) {
                advance();
                emit("NOT ");
            }
            expectKeyword(L"NULL");
            emit("NULL");
            return;
        }
        const bool negated = isKeywordToken(L"NOT");
        if (negated) advance();
        if (isKeywordToken(L"LIKE")) {
            advance();
            const std::string value = takeFrom(start);
            if (token_.kind == TokenKind::Text) token_.text = sqlWildcards(token_.text);
            const std::size_t patternStart = result_.sql_.size();
            operand();
            const std::string pattern = takeFrom(patternStart);
            result_.sql_ += dialect_.like(value, pattern, negated);
            return;
        }
        if (negated) emit(" NOT");
        if (isKeywordToken(L"BETWEEN")) {
            advance();
            emit(" BETWEEN ");
            operand();
            expectKeyword(L"AND");
            emit(" AND ");
            operand();
        } else if (isKeywordToken(L"IN")) {
            advance();
            emit(" IN (");
            expectSymbol(L"(");
            operand();
            while (isSymbol(L",")) {
                advance();
                emit(", ");
                operand();
            }
            expectSymbol(L")");
            emit(")");
        } else {
            fail(L"expected a comparison, LIKE, IS, BETWEEN or IN");
        }
    }

    void operand() {
        bool negative = false;
        if (isSymbol(L"-") || isSymbol(L"+")) {
            negative = token_.text == L"-";
            advance();
            if (token_.kind != TokenKind::Integer && token_.kind != TokenKind::Real)
                fail(L"expected a number after the sign");
        }
        switch (token_.kind) {
            case TokenKind::Column: {
                int found = -1;
                for (std::size_t i = 0; i < columns_.size(); ++i)
                    if (equalsNoCase(columns_[i], token_.text)) found = static_cast<int>(i);
                if (found < 0)
                    throw DbError(L"The filter expression names the unknown column [" +
                                  visible(token_.text) + L"].");
                result_.sql_ += dialect_.quoted(columns_[static_cast<std::size_t>(found)]);
                break;
            }
            case TokenKind::Text:
                parameter(toUtf8(token_.text));
                break;
            case TokenKind::Integer:
                parameter(negative ? -token_.integer : token_.integer);
                break;
            case TokenKind::Real:
                parameter(negative ? -token_.real : token_.real);
                break;
            case TokenKind::Keyword:
                if (token_.text == L"TRUE" || token_.text == L"FALSE") {
                    parameter(static_cast<std::int64_t>(token_.text == L"TRUE" ? 1 : 0));
                    break;
                }
                [[fallthrough]];
            case TokenKind::End:
            case TokenKind::Symbol:
                fail(L"expected a column, a text or a number");
        }
        advance();
    }

    void parameter(DbValue value) {
        emit("?");
        result_.parameters_.push_back(std::move(value));
    }

    const std::wstring& text_;
    const std::vector<std::wstring>& columns_;
    const SqlDialect& dialect_;
    std::size_t pos_ = 0;
    Token token_;
    FilterExpression result_;
};

FilterExpression FilterExpression::parse(const std::wstring& text,
                                         const std::vector<std::wstring>& columns,
                                         SqlEngine engine) {
    return FilterParser(text, columns, SqlDialect::of(engine)).run();
}

}  // namespace qxm
