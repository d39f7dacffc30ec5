// Stand-ins for users, homes, WWNs and credentials.

#include <string>

#include <gtest/gtest.h>

#include "console/report/Redaction.h"

namespace kelvane::console {
namespace {

// The text, learnt from itself.
std::string redacted(const std::string& text) {
  Redaction redaction;
  redaction.learn(text);
  return redaction.applied(text);
}

TEST(Redaction, AHomeFolderAndItsUser) {
  EXPECT_EQ(redacted("/Users/ann/Shared is ann's"), "[home-1]/Shared is [user-1]'s");
  EXPECT_EQ(redacted("file:///home/ann"), "file://[home-1]");
  EXPECT_EQ(redacted("\"/Users/ann\""), "\"[home-1]\"");
}

TEST(Redaction, AHomeFolderWithABlankInItsName) {
  EXPECT_EQ(redacted("/Users/ann lee/Shared"), "[home-1]/Shared");
  EXPECT_EQ(redacted("/Users/ann is there"), "[home-1] is there");
}

TEST(Redaction, OfTwoHomesTheLongerNameIsNotTakenForTheShorter) {
  EXPECT_EQ(redacted("/home/ann/a /home/anna/b /home/ann-old/c"),
            "[home-1]/a [home-2]/b [home-3]/c");
}

TEST(Redaction, AUserIsReplacedAsAWholeWordOnly) {
  Redaction redaction;
  redaction.addUser("ann");
  EXPECT_EQ(redaction.applied("ann, annex, Joann, ann_x, /tmp/ann-image"),
            "[user-1], annex, Joann, ann_x, /tmp/[user-1]-image");
}

TEST(Redaction, TheSystemsOwnUsersAreNoSecret) {
  Redaction redaction;
  redaction.addUser("root");
  EXPECT_EQ(redaction.applied("root"), "root");
  EXPECT_EQ(redacted("/Users/Shared/x"), "/Users/Shared/x");
}

TEST(Redaction, AHomeElsewhereIsTold) {
  Redaction redaction;
  redaction.addHome("/var/lib/kelvane/");
  EXPECT_EQ(redaction.applied("/var/lib/kelvane/x, /var/lib/kelvane2"),
            "[home-1]/x, /var/lib/kelvane2");
  redaction.addHome("/");
  EXPECT_EQ(redaction.applied("/x"), "/x");
}

TEST(Redaction, AWwnIsTheSameInEveryForm) {
  EXPECT_EQ(redacted("50000000000000A1 50000000000000a1 0x50000000000000A1 "
                     "50:00:00:00:00:00:00:A1 50000000000000B2"),
            "[wwn-1] [wwn-1] [wwn-1] [wwn-1] [wwn-2]");
}

TEST(Redaction, LongerAndShorterDigitsAreNoWwn) {
  const std::string hash(64, 'a');
  EXPECT_EQ(redacted(hash), hash);
  EXPECT_EQ(redacted("50000000000000A 50000000000000A1F x50000000000000A1"),
            "50000000000000A 50000000000000A1F x50000000000000A1");
  EXPECT_EQ(redacted("14:03:07 50:00"), "14:03:07 50:00");
}

TEST(Redaction, AWwnInAFormOfItsOwnIsKnownFromTheRecord) {
  Redaction redaction;
  redaction.addWwn("enclosure 7");
  EXPECT_EQ(redaction.applied("\"enclosure 7\" failed, enclosure 70 did not"),
            "\"[wwn-1]\" failed, enclosure 70 did not");
}

TEST(Redaction, CredentialsInUrls) {
  EXPECT_EQ(redacted("https://ann:s3cret@updates.example/a"),
            "https://[credentials-1]@updates.example/a");
  EXPECT_EQ(redacted("https://token@updates.example"), "https://[credentials-1]@updates.example");
  EXPECT_EQ(redacted("https://updates.example:8080/a@b"), "https://updates.example:8080/a@b");
  EXPECT_EQ(redacted("https://x.example/?a=1&token=abc&b=2#c"),
            "https://x.example/?a=1&token=[credentials-1]&b=2#c");
}

TEST(Redaction, APasswordWithSignsThatEndAnAddressIsReplacedWhole) {
  EXPECT_EQ(redacted("https://ann:a/b?c#d@x.example/"), "https://[credentials-1]@x.example/");
  EXPECT_EQ(redacted("https://ann:a@b;c)@x.example/"), "https://[credentials-1]@x.example/");
}

TEST(Redaction, APasswordIsReplacedWhereverItStands) {
  EXPECT_EQ(redacted("https://ann:s3cret@x.example refused s3cret"),
            "https://[credentials-1]@x.example refused [credentials-2]");
}

TEST(Redaction, NumbersWhatIsKnownBeforehandInItsOrder) {
  Redaction redaction;
  redaction.addWwn("50000000000000A1");
  redaction.addWwn("50000000000000B2");
  EXPECT_EQ(redaction.applied("50000000000000b2"), "[wwn-2]");
  EXPECT_EQ(redaction.count(Secret::wwn).different, 1U);
}

TEST(Redaction, CountsWhatItReplaced) {
  Redaction redaction;
  redaction.learn("/home/ann/x");
  redaction.applied("/home/ann/a /home/ann/b ann 50000000000000A1");
  EXPECT_EQ(redaction.count(Secret::home).different, 1U);
  EXPECT_EQ(redaction.count(Secret::home).places, 2U);
  EXPECT_EQ(redaction.count(Secret::user).places, 1U);
  EXPECT_EQ(redaction.count(Secret::wwn).different, 1U);
  EXPECT_EQ(redaction.count(Secret::credentials).places, 0U);
}

TEST(Redaction, EveryPrefixOfATextCanBeRead) {
  const std::string text = "https://a:b@c/?token=d /Users/e f/g 50:00:00:00:00:00:00:A1 0x";
  for (std::size_t length = 0; length <= text.size(); ++length) {
    const std::string part = text.substr(0, length);
    EXPECT_EQ(redacted(part).empty(), part.empty()) << length;
  }
}

}  // namespace
}  // namespace kelvane::console
