#pragma once

#include <filesystem>

namespace kam {

// Asks the system to put a file's bytes, or a folder's entries, on the disk before it returns,
// so that a rename that follows cannot reach the disk before what it names. False when that
// cannot be done.
bool SyncToDisk(const std::filesystem::path& path);

// Makes `copy` a second name of `original` (a hard link), or a copy written to the disk where
// the file system has no links. False, with the system's error number, when neither works.
bool LinkOrCopy(const std::filesystem::path& original, const std::filesystem::path& copy,
                int& error);

} // namespace kam
