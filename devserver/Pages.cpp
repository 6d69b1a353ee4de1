/*
 * Serves three fixed HTML pages from constants compiled into the program, looked up by file name.
 * The returned views point at those constants, so they stay valid for the whole run.
 */
#include "devserver/Pages.h"

#include <array>
#include <utility>

namespace devserver {
namespace {

constexpr std::string_view kPrice = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>平台价</title></head>
<body>
<h1>平台价</h1>
<table border="1">
<tr><th>区域</th><th>首重(1公斤)</th><th>续重(每公斤)</th></tr>
<tr><td>同城</td><td>8元</td><td>2元</td></tr>
<tr><td>省内</td><td>10元</td><td>3元</td></tr>
<tr><td>邻省</td><td>12元</td><td>5元</td></tr>
<tr><td>其他省份</td><td>15元</td><td>8元</td></tr>
</table>
<p>现金或网上支付均可。</p>
</body></html>
)";

constexpr std::string_view kPromotions = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>活动</title></head>
<body>
<h1>活动</h1>
<ul>
<li>每次评价快递员送10积分。</li>
<li>绑定支付宝账号，领取活动返利。</li>
</ul>
</body></html>
)";

constexpr std::string_view kDownload = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>下载</title></head>
<body><h1>Movira</h1><p>请下载最新版本。</p></body></html>
)";

// Names are compared exactly and case-sensitively, one after another. Any other name, or a path
// with a directory, finds nothing.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kPages = {{
    {"price.html", kPrice},
    {"huodong.html", kPromotions},
    {"download.html", kDownload},
}};

}  // namespace

std::optional<std::string_view> page(std::string_view fileName) {
  for (const auto& [name, html] : kPages) {
    if (name == fileName) return html;
  }
  return std::nullopt;
}

}  // namespace devserver
