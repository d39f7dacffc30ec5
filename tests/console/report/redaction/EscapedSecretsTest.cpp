// Secrets in texts that are written with escapes.

#include <string>

#include <gtest/gtest.h>

#include "console/report/redaction/Redaction.h"

namespace kelvane::console {
namespace {

// The text, learnt from itself, with this user.
std::string redactedForNeil(const std::string& text) {
  Redaction redaction;
  redaction.addUser("neil");
  redaction.learn(text);
  return redaction.applied(text);
}

TEST(EscapedSecrets, OfJson) {
  EXPECT_EQ(redactedForNeil(R"("\/Users\/kim\/x")"), R"("[home-1]\/x")");
  EXPECT_EQ(redactedForNeil(R"("{\"a\":\"\\\/Users\\\/kim\\\/x\"}")"),
            R"("{\"a\":\"[home-1]\\\/x\"}")");
  EXPECT_EQ(redactedForNeil(R"(\u002FUsers\u002fk\u0069m, kim)"), "[home-1], [user-1]");
  EXPECT_EQ(redactedForNeil(R"({\"password\": \"ab\", \"x\": 7})"),
            R"({\"password\": \"[credentials-1]\", \"x\": 7})");
}

TEST(EscapedSecrets, OfLineEndsInDumps) {
  EXPECT_EQ(redactedForNeil(R"(a\nneil\t50000000000000A1\n/Users/kim\nkim)"),
            R"(a\n[user-1]\t[wwn-1]\n[home-1]\n[user-2])");
  EXPECT_EQ(redactedForNeil(R"(\neil)"), R"(\[user-1])");
}

TEST(EscapedSecrets, OfAddresses) {
  EXPECT_EQ(redactedForNeil("file:%2F%2F%2fUsers%2Fkim%2Fx"), "file:%2F%2F[home-1]%2Fx");
  EXPECT_EQ(redactedForNeil("%252FUsers%252Fkim"), "[home-1]");
  EXPECT_EQ(redactedForNeil("?next=https%3A%2F%2Fann%3Apw%40x.example%2F&b=2"),
            "?next=https%3A%2F%2F[credentials-1]%40x.example%2F&b=2");
  EXPECT_EQ(redactedForNeil("/Users/ann%20lee/x"), "[home-1]/x");
  EXPECT_EQ(redactedForNeil("https://ann:a%20b@x.example"), "https://[credentials-1]@x.example");
}

TEST(EscapedSecrets, OfMarkup) {
  EXPECT_EQ(redactedForNeil("?a=1&amp;token=abc&amp;b=2"),
            "?a=1&amp;token=[credentials-1]&amp;b=2");
  EXPECT_EQ(redactedForNeil("&#47;Users&#x2f;kim &quot;password&quot;: &quot;ab&quot;"),
            "[home-1] &quot;password&quot;: &quot;[credentials-1]&quot;");
}

TEST(EscapedSecrets, ALongEscapeIsReadOnce) {
  EXPECT_EQ(asItIsMeant(std::string(1000, '\\')).size(), 1U);
  EXPECT_EQ(asItIsMeant(std::string(1000, '\\') + "/").size(), 1U);
  std::string percent = "%";
  std::string ampersand = "&";
  for (int i = 0; i < 1000; ++i) {
    percent += "25";
    ampersand += "amp;";
  }
  EXPECT_EQ(asItIsMeant(percent).size(), 1U);
  EXPECT_EQ(asItIsMeant(ampersand).size(), 1U);
}

TEST(EscapedSecrets, WhatIsNoEscapeStays) {
  const std::string text = "100% of 5%, a & b; \\ &x; %zz &#xx; \\";
  EXPECT_EQ(redactedForNeil(text), text);
}

}  // namespace
}  // namespace kelvane::console
