// A pybind11 module other than quendrake, for the tests: one class that
// pickles and copies through pybind11's own support.

#include <pybind11/pybind11.h>

namespace py = pybind11;

namespace {

struct Point {
  int x = 0;
};

}  // namespace

PYBIND11_MODULE(companion, m) {
  py::class_<Point>(m, "Point")
      .def(py::init([](int x) { return Point{x}; }), py::arg("x"))
      .def_readonly("x", &Point::x)
      .def(py::pickle([](const Point& point) { return point.x; },
                      [](int x) { return Point{x}; }));
}
