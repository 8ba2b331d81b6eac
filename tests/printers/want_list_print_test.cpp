// A set's want list and checklist printed from the year list: through a
// real print spooler (a cupsd of the test's own with a raw queue whose
// device is a socket), and in pages on the test host's printer.

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <fstream>

#include "cards/search_fixture.h"
#include "cards/year_search.h"
#include "printers/host_printers.h"
#include "shell/print_form.h"
#include "support/private_spooler.h"
#include "support/socket_sink.h"

namespace vantrel {
namespace {

constexpr std::string_view kCards =
    "Griffey Jr.,Ken,Upper Deck,1989,1\n"
    "Sheffield,Gary,Upper Deck,1989,13\n"
    "Abbott,Jim,Upper Deck,1989,755\n";

// A search rig whose year list prints through PrintTextJob, with the
// collection file `owned`.
struct PrintRig {
  explicit PrintRig(std::string_view cards, std::string_view owned) : rig(cards) {
    std::ofstream(home / "collection.csv") << owned;
    EXPECT_EQ(collection.Load(), std::nullopt);
    rig.marks.Use(collection, rig.tables, rig.database.Reader(), [this](const ListPrint& list) {
      return PrintTextJob(rig.m, {list.what, list.part, list.help, list.title}, list.text);
    });
  }
  test::SearchRig rig;
  const test::TempDir home;
  Collection collection{home / "collection.csv"};
};

TEST(WantList, PrintsTheCardsNotOwnedUnderAHeadingAsOneTitledJobAndSaysWhere) {
  test::PrivateSpooler spooler;
  if (spooler.Missing()) GTEST_SKIP() << "cupsd is not installed";
  ASSERT_TRUE(spooler.Available()) << "the private cupsd did not start";
  test::SocketSink sink;
  ASSERT_TRUE(spooler.AddQueue("Q", sink.Uri()));
  PrinterSetup setup;
  setup.named = "Q";
  HostPrinters printers(setup);
  PrintRig print(kCards, "Abbott,Jim,Upper Deck,1989,755\n");
  print.rig.host.UsePrinters(&printers);
  // 1989 has the one set: its list at once. Griffey marked (the bar moves
  // on to Sheffield), then P and Enter at the printing box.
  EXPECT_FALSE(print.rig.Run(SearchByYear, "1989{Enter} P{Enter}"));
  EXPECT_EQ(sink.Received(),
            "Want list: Upper Deck 1989, 2 of 3 owned                            Page 1 of 1\r\n"
            "\r\n"
            "[ ] Gary Sheffield             13\r\n"
            "\f\r\n");
  EXPECT_EQ(sink.Connections(), 1);
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(jobs[0].title, "Vantrel want list: Upper Deck 1989");
  cupsFreeJobs(count, jobs);
  // The list is back as it was before the printing box, and the status rows
  // say where it went until the next key.
  EXPECT_EQ(test::Text(print.rig.screen(), 3, 43, 72), "[Player List: 2 of 3 owned]═══");
  EXPECT_EQ(test::Rows(print.rig.screen(), 23, 24), R"(
                         The want list was printed on:
                                       Q)");
}

// 130 players: three pages, each under its heading and number; C prints
// every card with its box.
TEST(WantList, PagesBeginWithTheHeadingAndANumberAndTheChecklistHasEveryCard) {
  std::string cards;
  std::string owned;
  for (int i = 1; i <= 130; ++i) {
    const std::string row = "Player" + std::string(1, static_cast<char>('a' + (i - 1) / 26)) +
                            std::string(1, static_cast<char>('a' + (i - 1) % 26)) +
                            ",Al,Topps,1985," + std::to_string(i) + "\n";
    cards += row;
    if (i == 2) owned += row;
  }
  PrintRig print(cards, owned);
  EXPECT_FALSE(print.rig.Run(SearchByYear, "1985{Enter}P{Enter}"));
  const std::string& job = print.rig.host.Printed(1);
  EXPECT_TRUE(job.starts_with(
      "Want list: Topps 1985, 1 of 130 owned                               Page 1 of 3\r\n"
      "\r\n"
      "[ ] Al Playeraa                 1\r\n"
      "[ ] Al Playerac                 3\r\n"))
      << job.substr(0, 200);
  // Page 2 begins with a form feed and the heading, after 60 cards.
  EXPECT_NE(job.find("[ ] Al Playerci                61\r\n"
                     "\fWant list: Topps 1985, 1 of 130 owned                               "
                     "Page 2 of 3\r\n\r\n[ ] Al Playercj                62\r\n"),
            std::string::npos);
  EXPECT_TRUE(job.ends_with("[ ] Al Playerez               130\r\n\f\r\n"));
  EXPECT_EQ(print.rig.host.JobTitles(), std::vector<std::string>{"Vantrel want list: Topps 1985"});
  EXPECT_FALSE(print.rig.Run(SearchByYear, "1985{Enter}C{Enter}"));
  EXPECT_EQ(print.rig.host.JobTitles().back(), "Vantrel checklist: Topps 1985");
  const std::string checklist = job.substr(job.find("Checklist: "));
  EXPECT_TRUE(checklist.starts_with(
      "Checklist: Topps 1985, 1 of 130 owned                               Page 1 of 3\r\n"
      "\r\n"
      "[ ] Al Playeraa                 1\r\n"
      "[x] Al Playerab                 2\r\n"));
}

// While the want list waits at the printing box, the status rows say that
// it is the want list that prints; a title whose counts have three digits
// still closes before the scroll bar; a set owned whole has no want list.
TEST(WantList, TheStatusRowsNameTheWantListAndASetOwnedWholeHasNone) {
  std::string cards;
  std::string owned;
  for (int i = 1; i <= 117; ++i) {
    const std::string row = "Player" + std::string(1, static_cast<char>('a' + (i - 1) / 26)) +
                            std::string(1, static_cast<char>('a' + (i - 1) % 26)) +
                            ",Al,Topps,1985," + std::to_string(i) + "\n";
    cards += row;
    if (i <= 100) owned += row;
  }
  PrintRig print(cards, owned);
  EXPECT_FALSE(print.rig.Run(SearchByYear, "1985{Enter}P"));
  EXPECT_EQ(test::Rows(print.rig.screen(), 23, 24), R"(
               This Option prints the want list of the Card Set:
         the cards not owned, with the set and the count on every page.)");
  EXPECT_FALSE(print.rig.Run(SearchByYear, "1985{Enter}"));
  EXPECT_EQ(test::Text(print.rig.screen(), 3, 40, 76), "╔══[Player List: 100 of 117 owned]╦═╗");

  PrintRig whole(kCards, kCards);
  EXPECT_FALSE(whole.rig.Run(SearchByYear, "1989{Enter}P"));
  EXPECT_NE(test::Text(whole.rig.screen(), 12, 1, 80).find("Every card of this set is owned"),
            std::string::npos);
  EXPECT_EQ(whole.rig.host.PrintJobs(), 0);
}

}  // namespace
}  // namespace vantrel
