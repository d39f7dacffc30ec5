// The report as a page: its frame, what it tells, what it keeps to itself.

#include <array>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "console/report/ReportPage.h"
#include "console/report/ReportStyle.h"
#include "platform/Json.h"
#include "tests/console/report/TimedLog.h"
#include "tests/support/TempFolder.h"

namespace kelvane::console {
namespace {

using platform::Value;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Of a text, as a page's policy names it.
std::string digestOf(const std::string& text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest = {};
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr);
  std::array<unsigned char, 2UL * EVP_MAX_MD_SIZE> encoded = {};
  const int length = EVP_EncodeBlock(encoded.data(), digest.data(), static_cast<int>(size));
  return "sha256-" + std::string(encoded.begin(), encoded.begin() + length);
}

ReportMatter matterOf(const std::string& record) {
  ReportMatter matter;
  matter.subject = {.version = "1.2.3", .places = placesIn("/nowhere/")};
  matter.made = "2026-01-31 14:03:07 +0100";
  matter.record = platform::parseJson(record);
  matter.count = 1;
  return matter;
}

std::string pageOf(const ReportMatter& matter) { return reportPage(matter, false).text; }

constexpr char kDone[] = R"({"log_id": "17", "job_id": "updateFW", "state_id": "FREE",
    "result": 0, "resultStr": "no error",
    "input_parameters": [{"wwn": "50000000000000A1", "file_path": "/Users/ann/a.img"}],
    "output": [{"wwn": "50000000000000A1", "file_path": "/Users/ann/a.img",
                "fw_percentage": 100, "cpld_percentage": 100, "total_percentage": 100}]})";

TEST(ReportPage, ItsPolicyLetsInItsOwnStyleAlone) {
  EXPECT_EQ(digestOf(kReportStyle), kReportStyleDigest);
  EXPECT_THAT(pageOf(matterOf(kDone)),
              HasSubstr("content=\"default-src 'none'; base-uri 'none'; form-action 'none'; "
                        "style-src '" +
                        std::string(kReportStyleDigest) + "'\"/>"));
}

TEST(ReportPage, HasNeitherScriptNorAnythingFromElsewhere) {
  const std::string page = pageOf(matterOf(kDone));
  for (const char* part : {"<script", "src=", "url(", "@import", "href=\"h", " style=", "onload"}) {
    EXPECT_THAT(page, Not(HasSubstr(part)));
  }
}

TEST(ReportPage, SaysItsLanguageItsCharactersAndHowWideItIs) {
  EXPECT_THAT(pageOf(matterOf(kDone)),
              AllOf(StartsWith("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset="),
                    HasSubstr("<meta name=\"viewport\" content=\"width=device-width"),
                    HasSubstr("<title>Report of job 17</title>")));
}

TEST(ReportPage, TellsWhatBecameOfTheJob) {
  EXPECT_THAT(pageOf(matterOf(kDone)),
              AllOf(HasSubstr("<p class=\"banner good\"><strong>Done</strong> job 17 (updateFW)"),
                    HasSubstr("<dd>Every controller has its firmware.</dd>"),
                    HasSubstr("Made on 2026-01-31 14:03:07 +0100 by kelvane-console 1.2.3 of ")));
}

TEST(ReportPage, WhatStandsInFilesIsText) {
  ReportMatter matter =
      matterOf(R"({"log_id": "<b>", "job_id": "</pre><script>", "state_id": "FREE",
      "result": 1, "resultStr": "<img src=x>", "input_parameters": {"<i>": "</td>"}})");
  matter.entries = parseLog("[14:03:07] [x][1][<u>][debug] </li><script>\n");
  matter.findings = {{Code::jobFaulty, Severity::error, "<a>", "<b>", "<c>", "<d>"}};
  matter.standardError = {"</pre><script>"};
  const std::string page = pageOf(matter);
  for (const char* part : {"<script", "<img", "<i>", "<u>", "<a>", "<b><", "<c>"}) {
    EXPECT_THAT(page, Not(HasSubstr(part)));
  }
  EXPECT_THAT(page, HasSubstr("&lt;/pre&gt;&lt;script&gt;"));
}

TEST(ReportPage, OfADamagedJobFileItTellsWhatToDo) {
  ReportMatter matter = matterOf("");
  matter.jobFileFault = "/x is damaged";
  matter.findings = {
      {Code::jobFileDamaged, Severity::error, "line 2, column 7", "No job runs.", "Mend it."}};
  EXPECT_THAT(pageOf(matter),
              AllOf(HasSubstr("<strong>No job can be told</strong> /x is damaged"),
                    HasSubstr("<dd>line 2, column 7</dd>"), HasSubstr("<dd>Mend it.</dd>"),
                    HasSubstr("<title>Report of a shared folder</title>")));
}

TEST(ReportPage, WithoutALogItSaysSo) {
  ReportMatter matter = matterOf(kDone);
  matter.logAbsence = "the log does not exist";
  EXPECT_THAT(pageOf(matter), HasSubstr("<p>the log does not exist</p>"));
}

TEST(ReportPage, AnInstallationThatDidNothingIsNoSuccess) {
  ReportMatter matter = matterOf(R"({"log_id": "17", "job_id": "updateSW", "state_id": "FREE",
      "result": 0, "resultStr": "no error", "input_parameters": {"file_path": "/a"}})");
  matter.installationFault = "what stands at /b is not the package: x differs";
  matter.standardError = {"/bin/rm: Permission denied"};
  EXPECT_THAT(pageOf(matter),
              AllOf(HasSubstr("<strong>Failed</strong>"),
                    HasSubstr("but what stands at /b is not the package: x"),
                    HasSubstr("<li>standard error: /bin/rm: Permission denied</li>")));
}

TEST(ReportPage, AnInstallationThatWasComparedIsDone) {
  ReportMatter matter = matterOf(R"({"log_id": "17", "job_id": "updateSW", "state_id": "FREE",
      "result": 0, "resultStr": "no error", "input_parameters": {"file_path": "/a"}})");
  EXPECT_THAT(pageOf(matter), AllOf(HasSubstr("<strong>Ended</strong>"),
                                    HasSubstr("<dd>Look whether the application stands")));
  matter.isInstalled = true;
  EXPECT_THAT(pageOf(matter), AllOf(HasSubstr("<strong>Done</strong>"),
                                    HasSubstr("what stands in its place is the package.</dd>"),
                                    Not(HasSubstr("Look whether"))));
}

TEST(ReportPage, OfAJobThatMayHaveBeenDoneItDoesNotSayThatItWasNot) {
  ReportMatter matter = matterOf(R"({"log_id": "17", "job_id": "updateSW", "state_id": "WAIT",
      "input_parameters": {"file_path": "/a"}})");
  EXPECT_THAT(pageOf(matter), HasSubstr("<strong>Not done</strong> job 17 (updateSW): waiting"));
  matter.log.isFound = true;
  matter.log.hasStarted = true;
  EXPECT_THAT(pageOf(matter), HasSubstr("<strong>Unclear</strong> job 17 (updateSW): waiting, "
                                        "though a worker took it"));
}

TEST(ReportPage, OfACopyItDoesNotSayThatWhatTheLogSawEndIsNotFinished) {
  ReportMatter matter = matterOf(R"({"log_id": "17", "job_id": "updateFW", "state_id": "RUN",
      "input_parameters": []})");
  matter.subject.places.isCopy = true;
  EXPECT_THAT(pageOf(matter), HasSubstr("<strong>Not finished</strong>"));
  matter.log.isFound = true;
  matter.log.hasEnded = true;
  EXPECT_THAT(pageOf(matter), HasSubstr("<strong>Ended, and not written</strong>"));
  matter.record.set("state_id", "WAIT");
  EXPECT_THAT(pageOf(matter), HasSubstr("<strong>Not finished</strong>"));
  matter.log.isMixed = true;
  EXPECT_THAT(pageOf(matter), HasSubstr("<strong>Unclear</strong>"));
}

TEST(ReportPage, WhereAnotherWorkerWroteItWarns) {
  ReportMatter matter = matterOf(kDone);
  matter.log.isFound = true;
  matter.log.isMixed = true;
  matter.history = test::TimedLog({"A1"}).history();
  EXPECT_THAT(pageOf(matter), HasSubstr("what is drawn of them may be wrong."));
}

TEST(ReportPage, ATimeWithoutAChangeIsToldAtTheTop) {
  test::TimedLog log({"50000000000000A1"});
  log.step("updateFW", "devId = 0, filePath = a.img");
  log.pass(600).written({{0, 10, 55}});
  log.end();
  ReportMatter matter = matterOf(kDone);
  matter.entries = parseLog(log.text());
  matter.history = log.history();
  EXPECT_THAT(pageOf(matter), HasSubstr("<li>50000000000000A1: no change for 10:00 from 14:00:00 "
                                        "on"));
}

TEST(ReportPage, ATimeWithoutAChangeThatEndsWithAnErrorDidNotGoOn) {
  test::TimedLog log({"50000000000000A1"});
  log.step("updateFW", "devId = 0, filePath = a.img");
  log.pass(600).step("updateFW", "Flash Error");
  log.end();
  ReportMatter matter = matterOf(kDone);
  matter.entries = parseLog(log.text());
  matter.history = log.history();
  EXPECT_THAT(pageOf(matter), HasSubstr(" on; then came 14:10:00 updateFW: Flash Error</li>"));
}

TEST(ReportPage, ALargeRecordIsCutAndSaysSo) {
  ReportMatter matter = matterOf(kDone);
  matter.record.set("more", Value(std::string(1UL << 20U, 'x')));
  const std::string page = pageOf(matter);
  EXPECT_LT(page.size(), 700000U);
  EXPECT_THAT(page, HasSubstr(" bytes are left out)</pre>"));
}

TEST(ReportPage, RedactedItHoldsNoneOfTheSecrets) {
  ReportMatter matter = matterOf(kDone);
  matter.entries = parseLog(
      "[14:03:07] [x][1][run][debug] quintus at /Users/quintus asks "
      "https://quintus:s3cret@x.example\n");
  const ReportPage page = reportPage(matter, true);
  for (const char* secret : {"quintus", "/Users", "50000000000000A1", "s3cret"}) {
    EXPECT_THAT(page.text, Not(HasSubstr(secret)));
  }
  EXPECT_THAT(page.text, AllOf(HasSubstr("[home-1]/a.img"), HasSubstr("[wwn-1]"),
                               HasSubstr("https://[credentials-1]@x.example"),
                               HasSubstr("WWNs 1 ("), HasSubstr("credentials 1 (1 place)")));
}

TEST(ReportPage, RedactedItHidesWhatATableHasUnderATellingName) {
  ReportMatter matter = matterOf(R"({"log_id": "17", "job_id": "updateSW", "state_id": "FREE",
      "result": 0, "input_parameters": {"file_path": "/a", "password": "hunter"}})");
  const std::string page = reportPage(matter, true).text;
  EXPECT_THAT(page, AllOf(Not(HasSubstr("hunter")),
                          HasSubstr("<th scope=\"row\">password</th><td class=\"short\">"
                                    "[credentials-1]</td>")));
}

TEST(ReportPage, RedactedItHidesWhatIsCutInTheMiddle) {
  ReportMatter matter = matterOf(kDone);
  for (std::size_t blanks = 4080; blanks < 4100; ++blanks) {
    matter.standardError = {"/Users/quintus"};
    matter.entries =
        parseLog("[14:03:07] [x][1][run][debug] " + std::string(blanks, '-') + " quintus\n");
    EXPECT_THAT(reportPage(matter, true).text, Not(HasSubstr("- q"))) << blanks;
  }
}

TEST(ReportPage, IsKnownAgain) {
  const kelvane::test::TempFolder folder;
  EXPECT_TRUE(isReport(folder.write("a.html", pageOf(matterOf(kDone)))));
  EXPECT_FALSE(isReport(folder.write("b.html", "<!DOCTYPE html>\n<html lang=\"en\">\n")));
  EXPECT_FALSE(isReport(folder / "none.html"));
  EXPECT_FALSE(isReport(folder.path()));
}

TEST(ReportPage, AnInstallationThatTheToolsComplainedOfHasFailed) {
  ReportMatter matter = matterOf(R"({"log_id": "17", "job_id": "updateSW", "state_id": "FREE",
      "result": 0, "resultStr": "no error", "input_parameters": {"file_path": "/a"}})");
  matter.subject.places.isCopy = true;
  matter.standardError = {"cp: /x: Permission denied"};
  EXPECT_THAT(pageOf(matter), AllOf(HasSubstr("<strong>Ended</strong>"),
                                    HasSubstr("<p>Mind: the log has no lines of this job: ")));
  matter.log.isFound = true;
  EXPECT_THAT(pageOf(matter), AllOf(HasSubstr("<strong>Failed</strong>"),
                                    HasSubstr("cp: /x: Permission denied&quot;. It failed"),
                                    Not(HasSubstr("Mind: the log"))));
}

TEST(ReportPage, WhereTheJobFileCannotBeReadItTellsTheJobOfTheLog) {
  ReportMatter matter = matterOf(kDone);
  matter.jobFileFault = "/f is damaged";
  matter.isFromLog = true;
  EXPECT_THAT(pageOf(matter),
              AllOf(HasSubstr("<strong>Done</strong> job 17"),
                    HasSubstr("<dd>/f is damaged. What is told here of the job is as the log"),
                    HasSubstr("No. 0, counted from 0, of 1 as the log shows them last.")));
}

TEST(ReportPage, AJobThatStandsStillDoesNotEndInTheLog) {
  test::TimedLog log({"50000000000000A1"});
  log.step("updateFW", "devId = 0, filePath = a.img");
  log.pass(600).step("updateFW", "fshProg.fp_u8Status = 0");
  ReportMatter matter = matterOf(kDone);
  matter.record.set("state_id", "RUN");
  matter.entries = parseLog(log.text());
  matter.history = log.history();
  matter.workerRuns = true;
  EXPECT_THAT(pageOf(matter), HasSubstr(" on, and its worker is still at it</li>"));
  matter.workerRuns = false;
  EXPECT_THAT(pageOf(matter), HasSubstr(" on, and the job&#39;s lines in the log end there</li>"));
}

}  // namespace
}  // namespace kelvane::console
