// The helpers of namespace corvel beyond the bulk mappings: the frames of
// <corvel/frames.h> and the version of the shared library.

#include <string>

#include <corvel/frames.h>
#include <corvel/version.h>

#include "bindings.h"
#include "corvel_members.h"

namespace corvel_python {

void bindFrames(py::module_& m)
{
    // The free functions of namespace corvel that Python takes as C++ does.
    generated::bindFunctions(m);

    // A named tuple, as sys.version_info: compared with a tuple
    // (corvel.version() >= (1, 2)), unpacked, hashed and pickled by every
    // protocol as Python's own values are.
    const py::object versionType = py::module_::import("collections")
                                       .attr("namedtuple")("Version", py::make_tuple("major", "minor", "patch", "text"),
                                                           py::arg("module") = "corvel");
    versionType.attr("__doc__") = doc("corvel::Version");
    versionType.attr("major").attr("__doc__") = doc("corvel::Version::major");
    versionType.attr("minor").attr("__doc__") = doc("corvel::Version::minor");
    versionType.attr("patch").attr("__doc__") = doc("corvel::Version::patch");
    versionType.attr("text").attr("__doc__") = doc("corvel::Version::text");
    m.attr("Version") = versionType;
    m.def(
        "version",
        [versionType]() {
            const corvel::Version running = corvel::version();
            return versionType(running.major, running.minor, running.patch, std::string(running.text));
        },
        withNote(doc("corvel::version()"), "In Python: returns the named tuple (major, minor, patch, text).").c_str());
}

}  // namespace corvel_python
