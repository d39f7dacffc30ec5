// Stand-ins for users, homes, WWNs and credentials.

#include <string>

#include <gtest/gtest.h>

#include "console/report/redaction/Redaction.h"

namespace kelvane::console {
namespace {

// The text, learnt from itself.
std::string learntAndRedacted(const std::string& text) {
  Redaction redaction;
  redaction.learn(text);
  return redaction.applied(text);
}

TEST(Redaction, AHomeFolderAndItsUser) {
  EXPECT_EQ(learntAndRedacted("/Users/ann/Shared is ann's"), "[home-1]/Shared is [user-1]'s");
  EXPECT_EQ(learntAndRedacted("file:///home/ann"), "file://[home-1]");
  EXPECT_EQ(learntAndRedacted("\"/Users/ann\""), "\"[home-1]\"");
}

TEST(Redaction, AHomeFolderWithABlankInItsName) {
  EXPECT_EQ(learntAndRedacted("/Users/ann lee/Shared"), "[home-1]/Shared");
  EXPECT_EQ(learntAndRedacted("/Users/ann is there"), "[home-1] is there");
}

TEST(Redaction, ABlankBehindAHomeSwallowsNoWords) {
  EXPECT_EQ(learntAndRedacted("/Users/kim is asked for /tmp/x by kim"),
            "[home-1] is asked for /tmp/x by [user-1]");
  EXPECT_EQ(learntAndRedacted("/Users/kim has more than three words/x"),
            "[home-1] has more than three words/x");
  EXPECT_EQ(learntAndRedacted("\"/Users/kim lee\" is kim's"), "\"[home-1]\" is [user-1]'s");
}

TEST(Redaction, AHomeIsTheSameWhateverSlashesItHas) {
  EXPECT_EQ(learntAndRedacted("/Users//kim/a /Users/./kim/b /users/Kim/c"),
            "[home-1]/a [home-1]/b [home-1]/c");
}

TEST(Redaction, AHomeBehindOtherFoldersIsOne) {
  EXPECT_EQ(learntAndRedacted("/Volumes/Old/Users/kim/x"), "/Volumes/Old[home-1]/x");
}

TEST(Redaction, AHomeAtTheEndOfASentence) {
  EXPECT_EQ(learntAndRedacted("It is in /Users/kim. So is kim."),
            "It is in [home-1]. So is [user-1].");
  EXPECT_EQ(learntAndRedacted("/Users/o'neil/x, /Users/kim's"), "[home-1]/x, [home-2]'s");
}

TEST(Redaction, OfTwoHomesTheLongerNameIsNotTakenForTheShorter) {
  EXPECT_EQ(learntAndRedacted("/home/ann/a /home/anna/b /home/ann-old/c"),
            "[home-1]/a [home-2]/b [home-3]/c");
}

TEST(Redaction, AUserIsReplacedBesideEverythingButALetter) {
  Redaction redaction;
  redaction.addUser("ann");
  EXPECT_EQ(redaction.applied("ann, annex, Joann, ann_x, img_ann2, /tmp/ann-image"),
            "[user-1], annex, Joann, [user-1]_x, img_[user-1]2, /tmp/[user-1]-image");
}

TEST(Redaction, ALongNameIsReplacedWithinAWordToo) {
  Redaction redaction;
  redaction.addUser("quintusk");
  EXPECT_EQ(redaction.applied("macofquintusk2"), "macof[user-1]2");
}

TEST(Redaction, AUserIsTheSameInOtherCapitals) {
  Redaction redaction;
  redaction.addUser("Jürgen");
  EXPECT_EQ(redaction.applied("jürgen, JÜRGEN and Jürgen"), "[user-1], [user-1] and [user-1]");
}

TEST(Redaction, AShortNumberIsNoUserButAHome) {
  EXPECT_EQ(learntAndRedacted("job 17 of /home/17/x"), "job 17 of [home-1]/x");
  EXPECT_EQ(learntAndRedacted("4711234 of /home/4711234"), "[user-1] of [home-1]");
}

TEST(Redaction, TheSystemsOwnUsersAreNoSecret) {
  Redaction redaction;
  redaction.addUser("root");
  EXPECT_EQ(redaction.applied("root"), "root");
  EXPECT_EQ(learntAndRedacted("/Users/Shared/x"), "/Users/Shared/x");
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
  EXPECT_EQ(learntAndRedacted("50000000000000A1 50000000000000a1 0x50000000000000A1 "
                              "50:00:00:00:00:00:00:A1 50000000000000B2"),
            "[wwn-1] [wwn-1] [wwn-1] [wwn-1] [wwn-2]");
}

TEST(Redaction, LongerAndShorterDigitsAreNoWwn) {
  const std::string hash(64, 'a');
  EXPECT_EQ(learntAndRedacted(hash), hash);
  EXPECT_EQ(learntAndRedacted("50000000000000A 50000000000000A1F"),
            "50000000000000A 50000000000000A1F");
  EXPECT_EQ(learntAndRedacted("14:03:07 50:00 1:2:3:4:5:6:7:8"), "14:03:07 50:00 1:2:3:4:5:6:7:8");
  EXPECT_EQ(learntAndRedacted("50:00:00:00:00:00:00:A1:02"), "50:00:00:00:00:00:00:A1:02");
  EXPECT_EQ(learntAndRedacted("50-00-00-00:00-00-00-A1"), "50-00-00-00:00-00-00-A1");
}

TEST(Redaction, AWwnStandsInALongerWord) {
  EXPECT_EQ(learntAndRedacted("img_50000000000000A1, x50000000000000A1z"),
            "img_[wwn-1], x[wwn-1]z");
}

TEST(Redaction, AWwnInPairsStandsBehindPairsWithAnotherSign) {
  EXPECT_EQ(learntAndRedacted("0a-50:00:00:00:00:00:00:A1, 11-23:50-00-00-00-00-00-00-A1:01"),
            "0a-[wwn-1], 11-23:[wwn-1]:01");
}

TEST(Redaction, AKnownWwnIsFoundAmongOtherDigits) {
  Redaction redaction;
  redaction.addWwn("50000000000000A1");
  EXPECT_EQ(redaction.applied("image50000000000000A1F"), "image[wwn-1]F");
  EXPECT_EQ(redaction.applied("port aB:50:00:00:00:00:00:00:a1, 50-00-00-00-00-00-00-A1-02"),
            "port aB:[wwn-1], [wwn-1]-02");
}

TEST(Redaction, AWwnInAFormOfItsOwnIsKnownFromTheRecord) {
  Redaction redaction;
  redaction.addWwn("enclosure 7");
  EXPECT_EQ(redaction.applied("\"enclosure 7\" failed, enclosure 70 did not"),
            "\"[wwn-1]\" failed, enclosure 70 did not");
}

TEST(Redaction, CredentialsInUrls) {
  EXPECT_EQ(learntAndRedacted("https://ann:s3cret@updates.example/a"),
            "https://[credentials-1]@updates.example/a");
  EXPECT_EQ(learntAndRedacted("https://token@updates.example"),
            "https://[credentials-1]@updates.example");
  EXPECT_EQ(learntAndRedacted("https://updates.example/@a/b@c"), "https://updates.example/@a/b@c");
  EXPECT_EQ(learntAndRedacted("https://updates.example:8080/a"), "https://updates.example:8080/a");
  EXPECT_EQ(learntAndRedacted("http://[::1]:8080/a"), "http://[::1]:8080/a");
}

TEST(Redaction, APasswordWithSignsThatEndAnAddressIsReplacedWhole) {
  for (const char* password : {"a/b?c#d", "a@b;c)", "123/x", "/abc", "?x", "#", "@", "12@34"}) {
    EXPECT_EQ(learntAndRedacted(std::string("to https://ann:") + password + "@x.example/ it goes"),
              "to https://[credentials-1]@x.example/ it goes");
  }
}

TEST(Redaction, WhatMayBeAPortOrAPasswordIsTakenForAPassword) {
  EXPECT_EQ(learntAndRedacted("https://updates.example:8080/a@b"), "https://[credentials-1]@b");
}

TEST(Redaction, AnAddressThatIsCutHasNoPasswordLeft) {
  EXPECT_EQ(learntAndRedacted("https://ann:s3cr"), "https://[credentials-1]");
  EXPECT_EQ(learntAndRedacted("\"https://ann:s3\"cret\""), "\"https://[credentials-1]\"cret\"");
}

TEST(Redaction, EachAddressOfSeveralHasItsOwn) {
  EXPECT_EQ(learntAndRedacted("https://a.example?next=https://ann:x1@b.example,http://c@d"),
            "https://a.example?next=https://[credentials-1]@b.example,http://[credentials-2]@d");
}

TEST(Redaction, APasswordIsReplacedWhereverItStands) {
  EXPECT_EQ(learntAndRedacted("https://ann:s3cret@x.example refused s3cret"),
            "https://[credentials-1]@x.example refused [credentials-2]");
}

TEST(Redaction, ALongPasswordIsReplacedWithinAWordToo) {
  EXPECT_EQ(learntAndRedacted("https://ann:s3cr3tpw@x.example refused xs3cr3tpwx"),
            "https://[credentials-1]@x.example refused x[credentials-2]x");
}

TEST(Redaction, AUserIsReplacedBesideAStandIn) {
  Redaction redaction;
  redaction.addUser("bob");
  redaction.learn("?token=http1234xy");
  EXPECT_EQ(redaction.applied("http1234xybob"), "[credentials-1][user-1]");
  EXPECT_EQ(redaction.applied("bobhttp1234xy"), "[user-1][credentials-1]");
  EXPECT_EQ(redaction.applied("http1234xybobhttp1234xy"), "[credentials-1][user-1][credentials-1]");
  EXPECT_EQ(redaction.applied("http1234xybobby"), "[credentials-1]bobby");
  EXPECT_EQ(redaction.applied("abobhttp1234xy"), "abob[credentials-1]");
}

TEST(Redaction, AHomeIsReplacedBesideAStandIn) {
  Redaction redaction;
  redaction.addHome("/srv/kim");
  redaction.learn("?token=http1234xy");
  EXPECT_EQ(redaction.applied("/srv/kimhttp1234xy"), "[home-1][credentials-1]");
  EXPECT_EQ(redaction.applied("/srv/kimberhttp1234xy"), "/srv/kimber[credentials-1]");
}

TEST(Redaction, AUserIsReplacedBesideAStandInThatWasEscaped) {
  Redaction redaction;
  redaction.addUser("bob");
  redaction.learn("?token=http12/34xy");
  EXPECT_EQ(redaction.applied("%20http12%2F34xybob"), "%20[credentials-1][user-1]");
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

TEST(Redaction, WhatIsShownOfATextEndsWithoutAPartOfASecret) {
  Redaction redaction;
  const std::string text = "50000000000000A1, https://ann:s3cret@x";
  EXPECT_EQ(redaction.applied(text, "", 10), "[wwn-1]");
  EXPECT_EQ(redaction.applied(text, "", 17), "[wwn-1],");
  EXPECT_EQ(redaction.applied(text, "", 28), "[wwn-1], https://[credentials-1]");
}

TEST(Redaction, EveryPrefixOfATextCanBeRead) {
  const std::string text =
      "https://a:b@c/?token=d /Users/e f/g 50:00:00:00:00:00:00:A1 0x \"key\": \"%2F%25\\u0041"
      "&amp;&#47;<password>x</password><key>key</key> <string>y</string> --pw 'z' Bearer basic q";
  for (std::size_t length = 0; length <= text.size(); ++length) {
    const std::string part = text.substr(0, length);
    EXPECT_EQ(learntAndRedacted(part).empty(), part.empty()) << length;
  }
}

}  // namespace
}  // namespace kelvane::console
