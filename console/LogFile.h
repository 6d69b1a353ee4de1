#pragma once

#include <filesystem>

namespace movira {

// Sends the log's lines to a file that only its owner may read (made with mode 0600), each
// line after the local time it was written, appended to the lines of earlier runs. False,
// with the log left as it was, when the file cannot be opened.
bool logToFile(const std::filesystem::path& file);

}  // namespace movira
