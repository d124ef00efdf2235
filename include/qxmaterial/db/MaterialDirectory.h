#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"

namespace qxm {

// One material as the master rows of the materials database list it.
struct MaterialListing {
    long id = 0;
    std::wstring name;
    std::wstring casCode;      // empty when none is stored
    std::wstring formula;      // [Alias]: an imported compound's structure formula
    long typeID = kNotSetInt;  // [MaterialTypeID]: 1 a pure component, 2 a mixture, ...
};

// The materials of the project's materials database (a file or a server database), read
// once, by identifier, and the ways a user names one of them. Every lookup is made on the
// rows read: no text of the user ever reaches the engine. Names compare without regard to
// the case of ASCII letters; leading and trailing blanks of a text do not count.
class QXM_API MaterialDirectory {
public:
    // Reads every master row through the plain common query. When the engine refuses, its
    // message is shown, the directory is empty and readable() is false.
    MaterialDirectory();

    bool readable() const { return readable_; }
    const std::vector<MaterialListing>& materials() const { return materials_; }

    // The materials text names: a whole number, the material of that identifier; otherwise
    // those whose CAS code is text ("64-17-5"), else those named text, else those whose
    // name contains it. One material is the answer, several are the candidates to choose
    // from; a blank text names none.
    std::vector<MaterialListing> find(std::wstring_view text) const;
    // The materials whose CAS code is casCode.
    std::vector<MaterialListing> withCasCode(std::wstring_view casCode) const;
    // The materials named name; when none is, those whose name contains it.
    std::vector<MaterialListing> named(std::wstring_view name) const;
    // The materials whose name, CAS code or formula contains text; every one for a blank
    // text.
    std::vector<MaterialListing> matching(std::wstring_view text) const;

private:
    template <class Keep>
    std::vector<MaterialListing> where(Keep keep) const;

    std::vector<MaterialListing> materials_;
    bool readable_ = false;
};

}  // namespace qxm
