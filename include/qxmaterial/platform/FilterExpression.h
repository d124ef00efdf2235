#pragma once

#include <string>
#include <vector>

#include "qxmaterial/export.h"
#include "qxmaterial/platform/DbValue.h"
#include "qxmaterial/platform/SqlEngine.h"

namespace qxm {

// A filter expression of a record set ("[MaterialName] = 'Water' AND [MaterialTypeID] <> 2"),
// parsed into an SQL condition whose literals are parameters: the text of a filter never
// becomes SQL. The grammar:
//
//   expression := term { OR term }
//   term       := factor { AND factor }
//   factor     := NOT factor | "(" expression ")" | operand test
//   test       := comparison operand | [NOT] LIKE operand | IS [NOT] NULL
//               | [NOT] BETWEEN operand AND operand | [NOT] IN "(" operand { "," operand } ")"
//   comparison := = | <> | != | < | <= | > | >=
//   operand    := column | 'text' | "text" | number | -number | TRUE | FALSE
//   column     := [any name] | name
//
// Keywords are case-insensitive; a quote inside a text is doubled. Texts compare exactly
// (= is case-sensitive); LIKE ignores the case of ASCII letters, and its pattern takes the
// SQL wildcards % (any run of characters) and _ (one character) as well as their
// host-filter spellings * and ?, so LIKE 'Eth*' is LIKE 'Eth%'; none of the four can be
// matched as itself. Columns must be columns of the record set (names compare without
// regard to case).
class QXM_API FilterExpression {
public:
    // The condition in the SQL of engine. Throws DbError for text that does not parse or
    // names an unknown column.
    static FilterExpression parse(const std::wstring& text,
                                  const std::vector<std::wstring>& columns,
                                  SqlEngine engine = SqlEngine::Sqlite);

    // The condition, in parentheses, with "?" for each parameter.
    const std::string& sql() const { return sql_; }
    const std::vector<DbValue>& parameters() const { return parameters_; }

private:
    std::string sql_;
    std::vector<DbValue> parameters_;
    friend class FilterParser;
};

}  // namespace qxm
