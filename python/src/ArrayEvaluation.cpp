#include "ArrayEvaluation.h"

#include <string>

namespace qxmpy {

std::optional<double> plainNumber(py::handle value) {
    PyObject* object = value.ptr();
    if (PyFloat_Check(object)) return PyFloat_AS_DOUBLE(object);
    if (PyLong_Check(object) && !PyBool_Check(object)) {
        const double x = PyLong_AsDouble(object);
        if (x == -1.0 && PyErr_Occurred()) throw py::error_already_set();  // beyond a double
        return x;
    }
    return std::nullopt;
}

NumberArray numberArray(py::handle values, const char* what) {
    const py::array any = py::array::ensure(values);
    const char kind = any ? any.dtype().kind() : '?';
    if (kind != 'f' && kind != 'i' && kind != 'u') {
        const std::string given =
            any && any.ndim() > 0
                ? "an array of " + py::str(any.dtype()).cast<std::string>()
                : py::str(py::type::handle_of(values).attr("__name__")).cast<std::string>();
        throw py::type_error(std::string(what) + " must be a number or an array of numbers, not " +
                             given);
    }
    return NumberArray::ensure(any);
}

}  // namespace qxmpy
