#pragma once

#include <stdexcept>
#include <string>

#include "qxmaterial/export.h"

namespace qxm {

// The one error of the database layer: the engine's own text (or the layer's, worded like
// it) and the engine's result code (0 for errors the layer finds itself). what() gives the
// text in UTF-8. No text ever carries the password of a connect string.
class QXM_API DbError : public std::runtime_error {
public:
    explicit DbError(const std::wstring& text, int code = 0);

    const std::wstring& text() const { return text_; }
    int code() const { return code_; }

private:
    std::wstring text_;
    int code_;
};

}  // namespace qxm
