#pragma once

#include <string>

#include "qxmaterial/export.h"

namespace qxm {

// A connect string of the form ";DATABASE=" + path + ";PWD=" + password + ";". Keys are
// matched without regard to case, in any order; a value runs to the next ";" that starts
// another known key (so a path may hold ";") or to the closing ";". SQLite takes no
// password: it is carried for engines that use one and is never put into any text.
struct QXM_API ConnectString {
    std::wstring database;
    std::wstring password;

    // Throws DbError (without echoing the text) when there is no DATABASE part.
    static ConnectString parse(const std::wstring& text);
    // Throws DbError (without echoing the password) when the string would not read back
    // as path and password, so that no path can name another file through it.
    static std::wstring make(const std::wstring& path, const std::wstring& password);
};

}  // namespace qxm
