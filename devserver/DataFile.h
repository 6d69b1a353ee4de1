#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "devserver/Database.h"
#include "devserver/Options.h"

namespace devserver {

// Why the back end's data cannot be used: the file is not ours, is damaged, comes from a newer
// version, or cannot be opened or written. The file is left as it was.
class DataFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens the back end's data, creating the file (readable by its owner only) and its tables at
// the first start. Throws DataFileError.
std::unique_ptr<Database> openDataFile(const std::string& path);

}  // namespace devserver
