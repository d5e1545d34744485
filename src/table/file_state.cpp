/*
 * Maps header-check outcomes to fixed names; a value outside the enumeration matches no case and
 * ends up as "Unknown".
 */
#include "table/file_state.h"

namespace tabfile {

std::string_view toString(FileState state) {
  switch (state) {
    case FileState::OK:
      return "OK";
    case FileState::InvalidTag:
      return "InvalidTag";
    case FileState::InvalidVersion:
      return "InvalidVersion";
    case FileState::InvalidType:
      return "InvalidType";
    case FileState::InvalidData:
      return "InvalidData";
  }
  return "Unknown";
}

}  // namespace tabfile
