#pragma once

#include <optional>
#include <string_view>

namespace devserver {

// The HTML page served under this file name ("price.html", "huodong.html", "download.html").
std::optional<std::string_view> page(std::string_view fileName);

}  // namespace devserver
