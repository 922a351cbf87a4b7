#pragma once
// Replacing a whole file so that a reader sees the old or the new content, never half of it, and
// so that a folder others can write to cannot redirect the write.
#include <string>

namespace zen {

// Writes `bytes` to a fresh temporary file beside `path` (created exclusively, never through a
// link), flushes it to the disk and renames it over `path`. An existing file keeps its mode (and
// owner, where we may set it); a new one gets 0666 less the umask, never less than the owner's
// read and write. Temporary files that killed writers left beside `path` are removed first.
// False with `error` naming the file.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Removes the temporaries of `name` in `folder` ("NAME.tmp.PID" and "NAME.tmp.PID.XXXXXX") whose
// writer is no longer running.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name);

}  // namespace zen
