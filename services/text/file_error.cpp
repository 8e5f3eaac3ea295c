// The error numbers of the operating system's failures met while saving.
#include <array>
#include <cerrno>
#include <utility>

#include "services/failure.h"
#include "services/text/file_io.h"

namespace vx {
namespace {

constexpr std::array<std::pair<int, int>, 18> kFileErrors = {{
    {ENOSPC, error::disk_full},
    {EDQUOT, error::disk_full},
    {EFBIG, error::disk_full},  // the file size limit, as a full disk would stop the write
    {ENAMETOOLONG, error::bad_file_name},
    {EILSEQ, error::bad_file_name},
    {ELOOP, error::bad_file_name},
    {EMFILE, error::too_many_files},
    {ENFILE, error::too_many_files},
    {EBUSY, error::permission_denied},
    {ETXTBSY, error::permission_denied},
    {EPERM, error::permission_denied},
    {ENOENT, error::path_not_found},
    {ENOTDIR, error::path_not_found},
    {EIO, error::device_io_error},
    {EPIPE, error::device_io_error},  // the reader of a pipe went away
    {EACCES, error::path_file_access_error},
    {EROFS, error::path_file_access_error},
    {ENXIO, error::path_file_access_error},  // a pipe that nobody reads, a device not there
}};

}  // namespace

int file_error_number(int os_error) {
  for (const auto& [os, number] : kFileErrors)
    if (os == os_error) return number;
  return error::path_file_access_error;  // EISDIR and the rest
}

}  // namespace vx
