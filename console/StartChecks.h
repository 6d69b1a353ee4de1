#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace movira {

// What a person should hear of before the app starts. Each answers the problem in a few
// words, or nothing when all is well; none changes what the app does.

// The back end's base address must be http or https with a host and end in "/", since the
// app puts the endpoint's path right after it.
std::optional<std::string> serverAddressProblem(const std::string& address);

// The first setting with a form (the back end, a number, digits, a web or mail address) that
// is set to a value not in it, as "NAME what it must be". An empty setting counts as unset, as
// its reader takes it: it keeps its default.
std::optional<std::string> settingsProblem();

// Why the home folder cannot be written (the user defaults and the history would be lost).
std::optional<std::string> homeFolderProblem(const std::filesystem::path& home);

// Asks the back end once, briefly: nothing when it answers anything at all.
std::optional<std::string> backEndProblem(const std::string& address);

}  // namespace movira
