#pragma once
// Runs the project's packer, as built beside the tests, the way the content tests use it.

#include <string>

namespace mavo::testing {

/// Runs mavo-pack with `arguments` (a command line after the program's name); returns its exit
/// status (-1 when it did not exit) and, when asked, what it printed.
int RunPacker(const std::string& arguments, std::string* output = nullptr);

}  // namespace mavo::testing
