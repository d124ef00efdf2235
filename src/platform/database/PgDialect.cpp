#include "PgDialect.h"
namespace qxm::pg {
std::string translateScript(std::string_view script) {
    return std::string(script);
}
std::string translateStatement(std::string_view sql) {
    std::string out;
    int n = 0;
    bool inString = false, inIdent = false;
    for (char c : sql) {
        if (c == '\'' && !inIdent) inString = !inString;
        if (c == '"' && !inString) inIdent = !inIdent;
        if (c == '?' && !inString && !inIdent) {
            out += "$" + std::to_string(++n);
            continue;
        }
        out += c;
    }
    return out;
}
}  // namespace qxm::pg
