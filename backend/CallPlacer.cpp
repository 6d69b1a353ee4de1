#include "backend/CallPlacer.h"

#include <memory>

#include "platform/foundation/Url.h"
#include "platform/services/WebView.h"

namespace movira {

void placeCall(platform::View& screenView, const Text& number) {
  // An absent number makes no URL (rather than dialling a placeholder text).
  const auto url = number ? platform::Url::fromString("tel://" + *number) : std::nullopt;
  auto webView = std::make_shared<platform::WebView>();
  webView->loadRequest(url);
  screenView.addSubview(webView);
}

}  // namespace movira
