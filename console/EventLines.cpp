#include "console/EventLines.h"

#include <functional>
#include <vector>

#include "console/ViewText.h"
#include "platform/foundation/Text.h"
#include "platform/services/SharingKit.h"
#include "platform/services/Telephony.h"
#include "platform/ui/Application.h"

namespace movira {

namespace {

// The lines for the items after the first `told`, which then counts them all. A list that
// was emptied since starts over. Each stays one tamed line, whatever the item holds.
template <typename Item>
void tellNew(const std::vector<Item>& items, std::size_t& told, const std::function<std::string(const Item&)>& line,
             std::string& out) {
  if (told > items.size()) told = 0;
  for (; told < items.size(); ++told) out += platform::terminalLine(line(items[told])) + "\n";
}

}  // namespace

std::string EventLines::takeNew() {
  std::string out;
  tellNew<std::string>(platform::Telephony::shared().calls(), calls_,
                       [](const std::string& number) { return "call: " + number; }, out);
  tellNew<std::string>(platform::Application::shared().openedURLs(), openedUrls_,
                       [](const std::string& url) { return "opened: " + url; }, out);
  tellNew<platform::SharingKit::Share>(
      platform::SharingKit::shared().shares(), shares_,
      [](const platform::SharingKit::Share& share) {
        return "shared to " + platform::sharePlatformName(share.platform) + ": " +
               ViewText::quoted(share.content.title) + " " + share.content.url;
      },
      out);
  return out;
}

}  // namespace movira
