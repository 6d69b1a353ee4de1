#pragma once

#include <chrono>
#include <string>

namespace testsupport {

// Pages of 1 MB on which the parser works out of all measure with their size, so that only
// the reading's limits end it.

// Bold elements left open in a closed paragraph, copied by the parser into every paragraph
// after it: gigabytes, were the reading not bounded.
std::string copyingPage();
// A paragraph of attributes that the parser compares each with all before it (about a
// minute's reading), then the text.
std::string manyAttributesPage(const std::string& text);

// The CPU time of the processes that this one started and has reaped.
std::chrono::microseconds reapedChildrenCpuTime();

}  // namespace testsupport
