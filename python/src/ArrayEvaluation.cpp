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

std::optional<NumberArray> asNumberArray(py::handle values) {
    const py::array any = py::array::ensure(values);
    const char kind = any ? any.dtype().kind() : '?';
    if (kind != 'f' && kind != 'i' && kind != 'u') return std::nullopt;
    return NumberArray::ensure(any);
}

NumberArray numberArray(py::handle values, const char* what) {
    if (std::optional<NumberArray> numbers = asNumberArray(values)) return std::move(*numbers);
    const py::array any = py::array::ensure(values);
    const std::string given =
        any && any.ndim() > 0
            ? "an array of " + py::str(any.dtype()).cast<std::string>()
            : py::str(py::type::handle_of(values).attr("__name__")).cast<std::string>();
    throw py::type_error(std::string(what) + " must be a number or an array of numbers, not " +
                         given);
}

std::optional<double> asNumber(py::handle value) {
    if (const std::optional<double> x = plainNumber(value)) return x;
    const std::optional<NumberArray> numbers = asNumberArray(value);
    if (!numbers || numbers->ndim() != 0) return std::nullopt;
    return *numbers->data();
}

}  // namespace qxmpy
