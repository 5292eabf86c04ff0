#pragma once
// Writes of the version records into the download cache, off the main thread and in the
// order they were asked for: each file is replaced atomically (temporary, flush, rename),
// so a crash leaves either the old record or the new one, never a torn or empty file.

#include <filesystem>
#include <string>

namespace mavo::record_files {

/// Queues the bytes to replace `path`; a failure is logged and leaves the old file.
void Write(std::filesystem::path path, std::string bytes);
/// Waits until every queued write has landed (tests and shutdown).
void Flush();

}  // namespace mavo::record_files
