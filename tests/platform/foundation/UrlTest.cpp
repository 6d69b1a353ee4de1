/*
 * Tests percent coding, where every byte but letters, digits and -._~ becomes an uppercase %XX and
 * decoding needs whole escapes that yield valid UTF-8, and Url::fromString, which splits scheme,
 * host, path and query while keeping the given text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/Url.h"

using namespace platform;

TEST(PercentCoding, EncodesEveryByteButTheUnreservedOnes) {
  const struct {
    std::string text, encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a&b=c+d%e", "a%26b%3Dc%2Bd%25e"},
      {"one two/three?", "one%20two%2Fthree%3F"},
      {"快递费", "%E5%BF%AB%E9%80%92%E8%B4%B9"},
      {std::string("nul\0", 4), "nul%00"},
  };
  // Each row is checked both ways, so decoding must give back the exact bytes, a NUL included.
  for (const auto& c : cases) {
    EXPECT_EQ(percentEncode(c.text), c.encoded);
    EXPECT_EQ(percentDecode(c.encoded), c.text) << c.encoded;
  }
}

TEST(PercentCoding, DecodesOnlyWholeEscapesIntoValidUtf8) {
  const struct {
    std::string text;
    std::optional<std::string> decoded;
  } cases[] = {
      {"a+b", "a+b"},  // a plus sign is no space here
      {"%e5%bf%ab", "快"},
      {"100%", std::nullopt},
      {"%4", std::nullopt},
      {"%zz", std::nullopt},
      {"%E5%BF", std::nullopt},  // a cut character
      {"%FF", std::nullopt},
      {"plain", "plain"},
  };
  // Lowercase hex is accepted; a % without two hex digits after it, or escapes that end in a cut
  // or invalid sequence, make the whole result nullopt.
  for (const auto& c : cases) EXPECT_EQ(percentDecode(c.text), c.decoded) << c.text;
}

TEST(Url, SplitsSchemeHostPathAndQuery) {
  const struct {
    std::string text, scheme, host, path;
    std::optional<std::string> query;
  } cases[] = {
      {"http://localhost:8080/qmx_server/cus/place.do?", "http", "localhost", "/qmx_server/cus/place.do", ""},
      {"http://127.0.0.1:9/a/b?x=1&y=%20#top", "http", "127.0.0.1", "/a/b", "x=1&y=%20"},
      {"safepay://safepay?%7B%22memo%22%7D", "safepay", "safepay", "", "%7B%22memo%22%7D"},
      {"tel://13800138000", "tel", "13800138000", "", std::nullopt},
      {"https://user:pw@[::1]:443/", "https", "[::1]", "/", std::nullopt},
      {"mailto:a@b.c", "mailto", "", "a@b.c", std::nullopt},
      {"price.html", "", "", "price.html", std::nullopt},
  };
  // A trailing '?' gives an empty query and no '?' gives nullopt; the fragment stays out of the
  // query, userinfo and port stay out of the host, an IPv6 host keeps its brackets, and without
  // "//" the rest is the path.
  for (const auto& c : cases) {
    const auto url = Url::fromString(c.text);
    ASSERT_TRUE(url) << c.text;
    EXPECT_EQ(url->string(), c.text);
    EXPECT_EQ(url->scheme(), c.scheme) << c.text;
    EXPECT_EQ(url->host(), c.host) << c.text;
    EXPECT_EQ(url->path(), c.path) << c.text;
    EXPECT_EQ(url->query(), c.query) << c.text;
  }
}

TEST(Url, TextThatNoUrlCanHoldMakesNoUrl) {
  for (const std::string text : {"", "tel://138 0013 8000", "http://host/快递", "http://host/a%2", "http://host/%zz",
                                 "http://host/a#b#c", "http://host/<b>", "http://host/\"q\"", "http://host/a|b",
                                 "http://host/a\\b", "http://host/{}"}) {
    EXPECT_FALSE(Url::fromString(text)) << text;
  }
}
