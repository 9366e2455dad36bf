// The substance database run in the whole workbench: F2 opens the browser
// on a copy of data/, records are chosen, deleted and saved by keys.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "scenario.h"

namespace {

// The title screen waits for a key; Enter takes the shell there.
const std::string kStart = "key Enter\nwait 100\n";

ScenarioResult RunWorkbench(const std::string& script) {
  return RunScenario(VORD_PROGRAM, kStart + script);
}

std::string Original() {
  std::ifstream in(VORD_DATABASE_FILE, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(SubstdbScenario, F2ChoosesARecordThatDrivesTheCalculations) {
  // Typing "Ni" finds the record; Enter chooses it and closes the browser;
  // F3 shows it in the cell dialog; F6 computes with its cell.
  ScenarioResult r = RunWorkbench(
      "key F2\nwait 50\nsnap browser\ntype Ni\nkey Enter\nwait 50\nsnap chosen\n"
      "key F3\nwait 50\nsnap cell\nkey Esc\nkey F6\nwait 50\nsnap params\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  const std::string browser = r.Snapshot("browser");
  EXPECT_TRUE(Contains(browser, "VORDDANE")) << browser;
  EXPECT_TRUE(Contains(browser, "Substancje w bazie")) << browser;
  EXPECT_TRUE(Contains(browser, "Al - glin")) << browser;
  EXPECT_FALSE(Contains(r.Snapshot("chosen"), "Substancje w bazie"));
  const std::string cell = r.Snapshot("cell");
  EXPECT_TRUE(Contains(cell, "Ni - nikiel")) << cell;
  EXPECT_TRUE(Contains(cell, "3.524")) << cell;
  EXPECT_TRUE(Contains(r.Snapshot("params"), "Ni - nikiel")) << r.Snapshot("params");
  EXPECT_TRUE(Contains(r.Snapshot("params"), "3.52")) << r.Snapshot("params");
}

TEST(SubstdbScenario, DeleteAndSaveKeepsTheOldFileAsBackup) {
  ScenarioResult r = RunWorkbench(
      "key F2\nwait 50\nkey Alt+U\nwait 50\nsnap ask\nkey Enter\nkey Alt+Z\nwait 50\n"
      "key Esc\nwait 50\nsnap closed\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_TRUE(Contains(r.Snapshot("ask"), "Are you sure")) << r.Snapshot("ask");
  EXPECT_FALSE(Contains(r.Snapshot("closed"), "Database has been modified"));
  const std::string original = Original();
  EXPECT_TRUE(r.File("VordDane.BAK") == original);
  // The saved file keeps the name's case on the host.
  EXPECT_EQ(r.File("VordDane.TVF").size() + 344, original.size());  // one record fewer
  EXPECT_TRUE(r.File("VORDDANE.TVF").empty());
}

TEST(SubstdbScenario, ClosingWithUnsavedChangesAsks) {
  // Delete, Esc: the question; No closes the browser and keeps the file.
  ScenarioResult r = RunWorkbench(
      "key F2\nwait 50\nkey Alt+U\nkey Enter\nkey Esc\nwait 50\nsnap ask\nkey N\n"
      "wait 50\nsnap closed\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_TRUE(Contains(r.Snapshot("ask"), "Database has been modified")) << r.Snapshot("ask");
  EXPECT_FALSE(Contains(r.Snapshot("closed"), "Substancje w bazie"));
  EXPECT_TRUE(r.File("VordDane.TVF") == Original());
}

TEST(SubstdbScenario, EditAndAddThenSaveWritesBothAndKeepsTheOldFile) {
  // Ni: Popraw opens the form behind the browser; a click brings it to the
  // front; a = 3.600 and Zapisz in the form. Ins: a new record "Xx - test".
  // Alt+Z saves the database; F3 shows the last saved record.
  ScenarioResult r = RunWorkbench(
      "key F2\nwait 50\ntype Ni\nkey Alt+P\nwait 50\nclick 20 200\nwait 50\n"
      "key Tab\nkey Tab\nkey Tab\ntype 3.600\nkey Alt+Z\nwait 50\n"
      "key Ins\nwait 50\ntype Xx - test\nkey Alt+Z\nwait 50\n"
      "key Alt+Z\nwait 50\nsnap saved\nkey Esc\nwait 50\nsnap closed\n"
      "key F3\nwait 50\nsnap cell\nkey Esc\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_FALSE(Contains(r.Snapshot("closed"), "Database has been modified"))
      << r.Snapshot("closed");
  EXPECT_TRUE(Contains(r.Snapshot("cell"), "Xx - test")) << r.Snapshot("cell");
  const std::string original = Original();
  EXPECT_TRUE(r.File("VordDane.BAK") == original);
  const std::string saved = r.File("VordDane.TVF");
  EXPECT_EQ(saved.size(), original.size() + 344);  // one record more
  EXPECT_NE(saved.find("Xx - test"), std::string::npos);
  // Ni's record holds the new a and keeps b and c.
  const size_t ni = saved.find("Ni - nikiel");
  ASSERT_NE(ni, std::string::npos);
  EXPECT_EQ(saved.substr(ni - 1 + 51, 6), std::string("\x05"
                                                      "3.600",
                                                      6));
  EXPECT_EQ(saved.substr(ni - 1 + 57, 6), std::string("\x05"
                                                      "3.524",
                                                      6));
}
