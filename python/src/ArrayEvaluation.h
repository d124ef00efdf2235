#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "LibraryCall.h"

namespace qxmpy {

namespace py = pybind11;

using NumberArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// A Python float (NumPy's float64 included) or int as a double; nothing for anything else.
std::optional<double> plainNumber(py::handle value);

// Values as a contiguous float64 array, through NumPy's own conversion (lists, nested lists,
// integer and floating arrays of any shape and NumPy's scalars); nothing when they are not
// numbers (text, booleans, None, complex numbers, objects).
std::optional<NumberArray> asNumberArray(py::handle values);

// The same, with a TypeError that names the values as `what` when they are not numbers.
NumberArray numberArray(py::handle values, const char* what);

// One number of any of those kinds (a Python float or int, a NumPy scalar) as a double.
std::optional<double> asNumber(py::handle value);

// The interpreter lock is released for an array of at least this many values, where the
// call takes longer than releasing and taking back the lock.
constexpr py::ssize_t kReleaseAtValues = 1024;

// The interpreter lock, released for the life of the object where released is true.
class ReleasedLock {
public:
    explicit ReleasedLock(bool released) {
        if (released) released_.emplace();
    }

private:
    std::optional<py::gil_scoped_release> released_;
};

// Evaluates f at one value, or fills an array's values by whole(T, out), one call over spans
// of the contiguous input (no copy of a C-contiguous float64 array) and the output (the library's
// array form of the property).
template <class F, class Whole>
py::object evaluateWhole(py::handle values, const char* what, const F& f, const Whole& whole) {
    if (const std::optional<double> x = plainNumber(values)) {
        const std::lock_guard lock(libraryMutex());
        return py::float_(f(*x));
    }
    const NumberArray in = numberArray(values, what);
    if (in.ndim() == 0) {
        const std::lock_guard lock(libraryMutex());
        return py::float_(f(*in.data()));
    }
    py::array_t<double> out(std::vector<py::ssize_t>(in.shape(), in.shape() + in.ndim()));
    const auto count = static_cast<std::size_t>(in.size());
    const std::span<const double> T(in.data(), count);
    const std::span<double> target(out.mutable_data(), count);
    {
        const ReleasedLock released(in.size() >= kReleaseAtValues);
        const std::lock_guard lock(libraryMutex());
        whole(T, target);
    }
    return out;
}

// Evaluates f at one value or at every value of an array-like, holding the library lock: a
// number gives a float, an array an array of float64 of the same shape, filled in one C++
// loop, with the interpreter lock released for a large array.
template <class F>
py::object evaluateEach(py::handle values, const char* what, const F& f) {
    return evaluateWhole(values, what, f, [&f](std::span<const double> T, std::span<double> out) {
        for (std::size_t i = 0; i < T.size(); ++i) out[i] = f(T[i]);
    });
}

}  // namespace qxmpy
