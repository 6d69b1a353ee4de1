// A 5 MB web page read as the text a person sees, beside the bare parse by gumbo (told to
// record no errors) that the reading stands on, its process included; and crafted pages of
// 1 MB that the reading's limits end.
#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/services/PageText.h"
#include "support/PageReading.h"

namespace {

constexpr std::size_t kPageBytes = 5 << 20;

// A price page of many ordinary blocks: headings, paragraphs with links, tables and lists.
struct PricePage {
  std::string html;
  std::size_t regions = 0;
};

const PricePage& pricePage() {
  static const PricePage page = [] {
    PricePage made;
    std::string& html = made.html;
    html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>平台价</title>"
           "<style>td { padding: 2px }</style></head><body>";
    for (; html.size() < kPageBytes; ++made.regions) {
      const std::string n = std::to_string(made.regions);
      html += "<div class=\"region\"><h2>区域 " + n + "</h2><p>现金或<b>网上</b>支付均可，<a href=\"/price?id=" + n +
              "\">详情</a>。</p><table><tr><th>重量</th><th>价格</th></tr><tr><td>首重(1公斤)</td><td>8元</td></tr>"
              "<tr><td>续重</td><td>2元</td></tr></table><ul><li>每次评价送10积分。</li><li>绑定支付宝&amp;领取返利。"
              "</li></ul></div>\n";
    }
    html += "</body></html>";
    return made;
  }();
  return page;
}

void pageToText(benchmark::State& state) {
  const PricePage& page = pricePage();
  for (auto _ : state) {
    const auto text = platform::PageText::of(page.html, "text/html");
    const auto headings = std::count_if(text.lines.begin(), text.lines.end(),
                                        [](const std::string& line) { return line.starts_with("区域 "); });
    if (static_cast<std::size_t>(headings) != page.regions) state.SkipWithError("the page was not read to its end");
  }
  state.SetBytesProcessed(static_cast<long>(state.iterations() * page.html.size()));
}

void bareParse(benchmark::State& state) {
  const PricePage& page = pricePage();
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  for (auto _ : state) {
    GumboOutput* output = gumbo_parse_with_options(&options, page.html.data(), page.html.size());
    // The body holds a block per region, besides the text between them.
    const GumboVector& parts = output->root->v.element.children;
    const auto* body = parts.length == 2 ? static_cast<const GumboNode*>(parts.data[1]) : nullptr;
    if (!body || body->v.element.children.length < page.regions) state.SkipWithError("the page was not parsed to its end");
    gumbo_destroy_output(&options, output);
  }
  state.SetBytesProcessed(static_cast<long>(state.iterations() * page.html.size()));
}

void toTheLimit(benchmark::State& state, const std::string& page) {
  const std::vector<std::string> refused{"(the page is too large to show as text)"};
  for (auto _ : state) {
    if (platform::PageText::of(page, "text/html").lines != refused) state.SkipWithError("no limit ended the reading");
  }
}

BENCHMARK_CAPTURE(toTheLimit, copying, testsupport::copyingPage())
    ->Name("page/limit/copying")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(toTheLimit, attributes, testsupport::manyAttributesPage("x"))
    ->Name("page/limit/attributes")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(pageToText)->Name("page/movira")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(bareParse)->Name("page/library")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
