// Opening a snapshot's files: only a regular file is written (created when missing), so that a
// prefix naming a pipe or a device neither blocks the end of a run nor writes into it.
#pragma once

#include <cstdio>
#include <string>

namespace vx {

// The file, emptied and open for writing; nullptr when the name is not a regular file or cannot
// be opened.
std::FILE* open_snapshot_file(const std::string& path);

}  // namespace vx
