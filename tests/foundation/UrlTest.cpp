/*
 * Checks the URL parser, the file-URL builder and the form and percent codecs against fixed
 * tables. Each parsed case must split into scheme, host, port, path, query and decoded query
 * items, and must rebuild its exact input text. Malformed strings must give an empty result.
 * Encoding followed by decoding must return the original fields unchanged.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Url.h"

namespace foundation {
namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

TEST(UrlTest, ParsesTheParts) {
  struct Case {
    std::string text, scheme, host;
    int port;
    std::string path, query;
    Items items;
  };
  // Port 0 is expected wherever the text names no port. The #top fragment is left out of the query
  // but kept by absoluteString. User info is dropped from the host, and the IPv6 brackets are
  // stripped.
  const Case cases[] = {
      {"http://127.0.0.1:8080/bapp/x.ajax?a=1&b=%E4%B8%AD#top",
       "http",
       "127.0.0.1",
       8080,
       "/bapp/x.ajax",
       "a=1&b=%E4%B8%AD",
       {{"a", "1"}, {"b", "中"}}},
      {"https://example.com", "https", "example.com", 0, "", "", {}},
      // A literal '+' in a callback URL is kept: it is part of signatures.
      {"velmorta://pay?ret=0&sign=a+b%2B&flag",
       "velmorta",
       "pay",
       0,
       "",
       "ret=0&sign=a+b%2B&flag",
       {{"ret", "0"}, {"sign", "a+b+"}, {"flag", ""}}},
      {"file:///tmp/a%20b.png", "file", "", 0, "/tmp/a b.png", "", {}},
      {"http://user:pw@[::1]:99/p", "http", "::1", 99, "/p", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto url = Url::parse(c.text);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), c.scheme);
    EXPECT_EQ(url->host(), c.host);
    EXPECT_EQ(url->port(), c.port);
    EXPECT_EQ(url->path(), c.path);
    EXPECT_EQ(url->query(), c.query);
    EXPECT_EQ(url->queryItems(), c.items);
    // The rebuilt text must keep the input's original escapes and fragment, although queryItems
    // and path hand them back decoded.
    EXPECT_EQ(url->absoluteString(), c.text);
    EXPECT_EQ(url->isFileUrl(), c.scheme == "file");
  }
}

// The cases are: an empty string, a space where the scheme or host should be, a scheme starting
// with a digit, a port above 65535, a port with a letter in it, and an unclosed IPv6 bracket.
TEST(UrlTest, RefusesMalformedText) {
  for (std::string text : {"", "no scheme", "1http://x", "http://host:99999/", "http://host:12a/",
                           "http://a b/", "http://[::1/"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Url::parse(text));
  }
}

TEST(UrlTest, FileUrlsEscapeTheirPath) {
  Url url = Url::fileUrl("/tmp/充 电.png");
  EXPECT_EQ(url.absoluteString(), "file:///tmp/%E5%85%85%20%E7%94%B5.png");
  EXPECT_TRUE(url.isFileUrl());
  auto back = Url::parse(url.absoluteString());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->path(), "/tmp/充 电.png");
}

TEST(UrlTest, FormEncodingEscapesEveryKeyAndValue) {
  const FormFields fields = {{"a&b", "1=2"}, {"plus", "+"}, {"pct", "100%"},      {"sp", "a b"},
                             {"nl", "x\ny"}, {"zh", "中"},  {"safe", "A-z_0.9~"}, {"", ""}};
  const std::string encoded =
      "a%26b=1%3D2&plus=%2B&pct=100%25&sp=a%20b&nl=x%0Ay&zh=%E4%B8%AD&safe=A-z_0.9~&=";
  EXPECT_EQ(formEncode(fields), encoded);
  EXPECT_EQ(formDecode(encoded), fields);
  // What browsers and other clients send: '+' for space, stray '%', empty pieces.
  EXPECT_EQ(formDecode("a=1+2&b=%zz%4&&c&d=%e4%b8%ad"),
            (FormFields{{"a", "1 2"}, {"b", "%zz%4"}, {"c", ""}, {"d", "中"}}));
  // Every reserved character and the space must survive escaping and unescaping unchanged.
  EXPECT_EQ(percentUnescape(percentEscape("/?#[]@!$&'()*+,;= 中")), "/?#[]@!$&'()*+,;= 中");
}

}  // namespace
}  // namespace foundation
