#pragma once
// The video memory size, for diagnostics. GL ES has no query for it; two vendor extensions
// report it, and without either the size is simply not known.

namespace mavo {

/// The video memory in MB as the current context's driver reports it, or 0 when it tells none.
int QueryVideoMemoryMB();

}  // namespace mavo
