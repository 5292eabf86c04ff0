#pragma once
// Folders a test writes into. Every one lies inside the process's own folder under the system's
// temporary folder, which goes when the process ends, so a test leaves nothing behind however
// it returns; what a crashed or killed test left is cleared by the next test that starts.

#include <filesystem>
#include <string_view>

namespace mavo::testing {

/// "mavo-test-<pid>" under the system's temporary folder, made on first use and removed with
/// all it holds when the process exits normally. The first use also removes the folders of
/// test processes that no longer run.
const std::filesystem::path& ProcessScratch();

/// A fresh, empty folder `name` inside the process's folder (what it held before is removed).
std::filesystem::path ScratchFolder(std::string_view name);

}  // namespace mavo::testing
